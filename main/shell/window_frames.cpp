/*
 * Draws frames and bars by stretching rectangles cut from the skin pictures in g_window_skins. The
 * tinted functions first replace -1 with a settings word or built-in value, then set the draw
 * brightness, draw their pieces and put the brightness back to white. That brightness is shared
 * drawing state, so a return between setting and resetting it would tint whatever is drawn next.
 * The balloon and the 14-pixel frame do not set it and are drawn at whatever brightness is
 * current.
 */
#include "shell/window_frames.h"

#include "kit.h"
#include "shell/draw.h"
#include "shell/settings.h"
#include "shell/run_state.h"

namespace {

// Splits a decimal-packed colour into its three channels: 255128064 gives 255, then 128064 / 1000
// = 128, then 64.
void set_bright_from_colour(int colour) {
    SetDrawBright(colour / 1000000, colour % 1000000 / 1000, colour % 1000);
}

void reset_bright() { SetDrawBright(255, 255, 255); }

// Exactly -1 selects the built-in value. A stored 0 is kept, so an opacity or colour of 0 remains
// a usable setting.
int setting_or(int word, int built_in) {
    int v = g_settings[word];
    return v == -1 ? built_in : v;
}

// One piece of a skin: the source rectangle stretched over (x1, y1)-(x2, y2) at alpha with
// black transparent; skipped as every picture piece is (quitting, opacity below 1, wholly
// off the left or top, starting beyond the right or bottom limits).
void draw_piece(int skin, int alpha, int sx, int sy, int sw, int sh, int x1, int y1, int x2, int y2) {
    draw_graph_rect_scaled(alpha, BLEND_KIND_ALPHA_TRANS, x1, y1, sx, sy, sw, sh, g_window_skins[skin],
                           x2 - x1, y2 - y1, 0, 0);
}

// The eight border pieces of a skin laid out as corners of c x c, edges t thick, with the
// skin's inner length (skin_w - 2c by skin_h - 2c).
void draw_border(int skin, int alpha, int skin_w, int skin_h, int c, int t, int x, int y, int w, int h) {
    // For the window border (102 x 67, c = 15) the right corners start at 87, the bottom ones at
    // 52, and the edges are 72 and 37 long. Corners keep their size and only the edges stretch, so
    // w and h should exceed 2c: otherwise corners overlap and the edge lengths fall to zero or
    // below.
    int rx = skin_w - c, by = skin_h - c;
    int ew = skin_w - 2 * c, eh = skin_h - 2 * c;
    draw_piece(skin, alpha, 0, 0, c, c, x, y, x + c, y + c);
    draw_piece(skin, alpha, rx, 0, c, c, x + w - c, y, x + w, y + c);
    draw_piece(skin, alpha, 0, by, c, c, x, y + h - c, x + c, y + h);
    draw_piece(skin, alpha, rx, by, c, c, x + w - c, y + h - c, x + w, y + h);
    draw_piece(skin, alpha, c, 0, ew, t, x + c, y, x + w - c, y + t);
    draw_piece(skin, alpha, c, skin_h - t, ew, t, x + c, y + h - t, x + w - c, y + h);
    draw_piece(skin, alpha, 0, c, t, eh, x, y + c, x + t, y + h - c);
    draw_piece(skin, alpha, skin_w - t, c, t, eh, x + w - t, y + c, x + w, y + h - c);
}

// Stretches the middle 60 columns of the skin between two 20-pixel caps, which keep their width
// but scale in height from 100 to h. With w = 200 the middle is 160 wide; w must exceed 40 for it
// to have any width.
void draw_three_piece_bar(int blend, int alpha, int x, int y, int w, int h) {
    int skin = g_window_skins[SKIN_BAR];
    draw_graph_rect_scaled(alpha, blend, x + 20, y, 20, 0, 60, 100, skin, w - 40, h, 0, 0);
    draw_graph_rect_scaled(alpha, blend, x, y, 0, 0, 20, 100, skin, 20, h, 0, 0);
    draw_graph_rect_scaled(alpha, blend, x + w - 20, y, 80, 0, 20, 100, skin, 20, h, 0, 0);
}

}  // namespace

void draw_window(int alpha, int x, int y, int w, int h) {
    int a = alpha;
    if (a == -1) a = setting_or(SETTING_WINDOW_ALPHA, BUILT_IN_WINDOW_ALPHA);
    // The cap covers both the argument and the settings word. There is no lower limit, so a
    // negative opacity other than -1 goes on to the draw calls.
    if (a >= 255) a = 255;
    set_bright_from_colour(setting_or(SETTING_WINDOW_TINT, BUILT_IN_WINDOW_TINT));
    // The fill is inset by 2 pixels so that its edge lies beneath the 5-pixel border drawn after
    // it. It is skipped when its right or bottom edge is negative: x = -50 with w = 40 gives -12.
    if (x + w - 2 >= 0 && y + h - 2 >= 0)
        draw_graph_scaled(a, BLEND_KIND_ALPHA_TRANS, x + 2, y + 2, g_window_skins[SKIN_WINDOW_FILL], w - 4,
                          h - 4, 0, 0);
    draw_border(SKIN_WINDOW_BORDER, a, 102, 67, 15, 5, x, y, w, h);
    reset_bright();
}

// Opening runs 12, 24, ... 72 per cent over steps 0 to 5, and closing runs 88, 76, ... 28 over
// steps 10 to 15. Step 6 also gives 0 here, because draw_balloon_frame handles the open balloon
// before asking for a percentage.
int balloon_step_percent(int step) {
    if (step >= 0 && step <= 5) return 12 * step + 12;
    if (step >= 10 && step <= 15) return 208 - 12 * step;
    return 0;
}

void draw_balloon_frame(int step, int style, int x, int y, int w, int h) {
    if (step == 6) {
        switch (style) {
            case 1:
            case 11:
            case 21:
            case 31:
            case 41:
                draw_graph_scaled(220, BLEND_KIND_ALPHA_TRANS, x, y, g_window_skins[SKIN_BALLOON_WHOLE], w, h,
                                  0, 0);
                break;
            case 0:
            case 10:
            case 20:
            case 30:
            case 40: {
                // The fill starts 11 pixels in, within the 19-pixel border, so the border pieces
                // drawn next cover its edge.
                draw_graph_scaled(220, BLEND_KIND_ALPHA_TRANS, x + 11, y + 11,
                                  g_window_skins[SKIN_BALLOON_FILL], w - 22, h - 22, 0, 0);
                draw_border(SKIN_BALLOON_PIECES, 220, 100, 100, 19, 19, x, y, w, h);
                // The ninth piece: the skin's centre over the inside of the border.
                draw_piece(SKIN_BALLOON_PIECES, 220, 19, 19, 62, 62, x + 19, y + 19, x + w - 19, y + h - 19);
                break;
            }
            default: break;
        }
        return;
    }
    int p = balloon_step_percent(step);
    if (p <= 0) return;
    // At step 2 a 200 x 100 box gives 36 per cent, a 72 x 36 picture centred at x + 64, y + 32.
    // The lines below then move it to one side according to the style.
    int sw = w * p / 100, sh = h * p / 100;
    int bx = x + (w - sw) / 2, by = y + (h - sh) / 2;
    if (style == 10 || style == 11) bx = x;
    // Doubling the centring offset puts the picture against the right edge: 2 * 64 + 72 = 200. The
    // halving truncates first, so an odd difference leaves it one pixel short; the bottom case
    // below works the same way.
    if (style == 20 || style == 21) bx = x + 2 * ((w - sw) / 2);
    if (style == 30 || style == 31) by = y;
    if (style == 40 || style == 41) by = y + 2 * ((h - sh) / 2);
    draw_graph_scaled(220, BLEND_KIND_ALPHA_TRANS, bx, by, g_window_skins[SKIN_BALLOON_FILL], sw, sh, 0, 0);
}

void draw_frame_14px(int frame, int alpha, int blend, int x, int y, int w, int h) {
    if (frame != 0 && frame != 1) return;
    // Both skins are cut as 75 x 75 pictures: 14-pixel corners at 0 and 61 with a 47-pixel run
    // between them. No centre is drawn, so what lies behind the frame stays visible.
    int skin = g_window_skins[frame == 0 ? SKIN_FRAME_14PX_0 : SKIN_FRAME_14PX_1];
    int a = alpha > 255 ? 255 : alpha;
    draw_graph_rect_scaled(a, blend, x, y, 0, 0, 14, 14, skin, 14, 14, 0, 0);
    draw_graph_rect_scaled(a, blend, x + w - 14, y, 61, 0, 14, 14, skin, 14, 14, 0, 0);
    draw_graph_rect_scaled(a, blend, x, y + h - 14, 0, 61, 14, 14, skin, 14, 14, 0, 0);
    draw_graph_rect_scaled(a, blend, x + w - 14, y + h - 14, 61, 61, 14, 14, skin, 14, 14, 0, 0);
    draw_graph_rect_scaled(a, blend, x + 14, y, 14, 0, 47, 14, skin, w - 28, 14, 0, 0);
    draw_graph_rect_scaled(a, blend, x + 14, y + h - 14, 14, 61, 47, 14, skin, w - 28, 14, 0, 0);
    draw_graph_rect_scaled(a, blend, x, y + 14, 0, 14, 14, 47, skin, 14, h - 28, 0, 0);
    draw_graph_rect_scaled(a, blend, x + w - 14, y + 14, 61, 14, 14, 47, skin, 14, h - 28, 0, 0);
}

void draw_panel(int x, int y, int w, int h) {
    set_bright_from_colour(setting_or(SETTING_WINDOW2_TINT, BUILT_IN_WINDOW2_TINT));
    // The centre is stretched to meet the inner side of the 5-pixel border. Opacity is fixed at
    // 220 here; the settings supply just the tint.
    draw_piece(SKIN_PANEL, 220, 7, 7, 85, 85, x + 5, y + 5, x + w - 5, y + h - 5);
    draw_border(SKIN_PANEL, 220, 100, 100, 5, 5, x, y, w, h);
    reset_bright();
}

void draw_tinted_bar(int colour, int alpha, int blend, int x, int y, int w, int h) {
    if (colour == -1) colour = setting_or(SETTING_BAR_TINT, BUILT_IN_BAR_TINT);
    if (alpha == -1) alpha = setting_or(SETTING_BAR_ALPHA, BUILT_IN_BAR_ALPHA);
    set_bright_from_colour(colour);
    draw_three_piece_bar(blend, alpha, x, y, w, h);
    reset_bright();
}

// Takes blend, alpha, colour, whereas draw_tinted_bar takes colour, alpha, blend. All are ints, so
// swapped arguments compile without complaint.
void draw_bar(int blend, int alpha, int colour, int x, int y, int w, int h) {
    if (blend == -1) blend = BLEND_KIND_ADD;
    if (alpha == -1) alpha = setting_or(SETTING_HIGHLIGHT_ALPHA, BUILT_IN_HIGHLIGHT_ALPHA);
    if (colour == -1) colour = setting_or(SETTING_HIGHLIGHT_TINT, BUILT_IN_HIGHLIGHT_TINT);
    set_bright_from_colour(colour);
    draw_three_piece_bar(blend, alpha, x, y, w, h);
    reset_bright();
}
