/*
 * Draws text, pictures, boxes and clickable texts on the current screen through the DxLib drawing
 * calls. The picture functions turn a blend kind into a library mode plus a black-transparent
 * flag, draw once, and then put the mode back to none so that the next drawing starts clean.
 * Stretched pictures share one helper that mirrors by swapping corners. The clickable texts test
 * the pointer in the same call that draws them and return 1 while highlighted. They do not look at
 * mouse buttons, so acting on a click is left to the caller.
 */
#include "shell/draw.h"

#include <cstdio>
#include <cstring>

#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"

namespace {

// Sets the kit's blend mode for a blend kind of the picture functions and tells whether
// black is drawn transparent. Kinds outside 0..6 draw as kind 0.
bool apply_blend_kind(int blend, int alpha) {
    // Alpha is held to 0..255 here, but only the alpha, add and subtract kinds use it; the
    // unblended kinds pass 255 whatever the caller gave.
    if (alpha > 255) alpha = 255;
    if (alpha < 0) alpha = 0;
    switch (blend) {
        case BLEND_KIND_TRANS: SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); return true;
        case BLEND_KIND_ALPHA: SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha); return false;
        case BLEND_KIND_ALPHA_TRANS: SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha); return true;
        case BLEND_KIND_ADD: SetDrawBlendMode(DX_BLENDMODE_ADD, alpha); return false;
        case BLEND_KIND_SUB: SetDrawBlendMode(DX_BLENDMODE_SUB, alpha); return false;
        default: SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); return false;
    }
}

// The blend mode stays set in the library between calls, so a path that changes it must end here
// or later drawings would be blended too.
void reset_blend() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); }

// Corners of a stretched picture for a flip code; false for an unknown flip.
bool flip_corners(int flip, int x, int y, int w, int h, int* x1, int* y1, int* x2, int* y2) {
    *x1 = x;
    *y1 = y;
    *x2 = x + w;
    *y2 = y + h;
    // DrawExtendGraph mirrors when its corners are given in reverse. With x = 10 and w = 50, flip
    // 1 yields x1 = 60 and x2 = 10; flip 2 does the same vertically and flip 3 does both.
    switch (flip) {
        case 0: return true;
        case 1:
            *x1 = x + w;
            *x2 = x;
            return true;
        case 2:
            *y1 = y + h;
            *y2 = y;
            return true;
        case 3:
            *x1 = x + w;
            *x2 = x;
            *y1 = y + h;
            *y2 = y;
            return true;
        default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- text and numbers

void draw_text(int x, int y, const char* text, int r, int g, int b, int font) {
    reset_blend();
    if (text == nullptr) return;
    DrawStringToHandle(x, y, text, GetColor(r, g, b), font, 0, FALSE);
}

void draw_number_at(int n, int x, int y, int r, int g, int b, int font) {
    // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so it fits.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", n);
    draw_text(x, y, buf, r, g, b, font);
}

int draw_number(int n, int font, int x, int y, int r, int g, int b) {
    draw_number_at(n, x, y, r, g, b, font);
    return 0;
}

int full_width_char_width(int font) { return GetDrawStringWidthToHandle("あ", -1, font); }

// ---------------------------------------------------------------- pictures

void draw_graph_rect(int alpha, int blend, int x, int y, int src_x, int src_y, int w, int h, int handle,
                     int turn) {
    if (g_quit_requested) return;
    // This applies to the unblended kinds as well: alpha 0 hides a picture that would otherwise be
    // drawn opaque.
    if (alpha < 1) return;
    if (x + w < 0 || y + h < 0 || x > DRAW_LIMIT_X || y > DRAW_LIMIT_Y) return;
    bool trans = apply_blend_kind(blend, alpha);
    DrawRectGraph(x, y, src_x, src_y, w, h, handle, trans ? TRUE : FALSE, turn ? TRUE : FALSE);
    reset_blend();
}

void draw_graph_rect_scaled(int alpha, int blend, int x, int y, int src_x, int src_y, int src_w, int src_h,
                            int handle, int w, int h, int flip, int centred) {
    if (g_quit_requested) return;
    if (x + w < 0 || y + h < 0 || x > DRAW_LIMIT_X || y > DRAW_LIMIT_Y) return;
    if (alpha <= 0) return;
    // Centring keeps the middle of the unscaled piece in place: a piece 100 wide drawn 150 wide
    // moves 25 left, and one drawn 50 wide moves 25 right.
    if (centred == 1) {
        x -= (w - src_w) / 2;
        y -= (h - src_h) / 2;
    }
    int x1, y1, x2, y2;
    // The flip is checked before the piece is made, so this return has no handle to release.
    if (!flip_corners(flip, x, y, w, h, &x1, &y1, &x2, &y2)) return;
    // DrawExtendGraph stretches a whole picture, so the source rectangle first becomes a temporary
    // handle of its own. It must be deleted after the drawing, or each call would use up another
    // handle.
    int piece = DerivationGraph(src_x, src_y, src_w, src_h, handle);
    if (piece == -1) return;
    bool trans = apply_blend_kind(blend, alpha);
    DrawExtendGraph(x1, y1, x2, y2, piece, trans ? TRUE : FALSE);
    reset_blend();
    DeleteGraph(piece);
}

void draw_graph_scaled(int alpha, int blend, int x, int y, int handle, int w, int h, int flip, int centred) {
    int pw = 0, ph = 0;
    GetGraphSize(handle, &pw, &ph);
    if (centred == 1) {
        x -= (w - pw) / 2;
        y -= (h - ph) / 2;
    }
    if (x + w < 0 || y + h < 0) return;
    int x1, y1, x2, y2;
    if (!flip_corners(flip, x, y, w, h, &x1, &y1, &x2, &y2)) return;
    bool trans = apply_blend_kind(blend, alpha);
    DrawExtendGraph(x1, y1, x2, y2, handle, trans ? TRUE : FALSE);
    reset_blend();
}

void draw_graph_rotated(int angle, int blend, int alpha, int x, int y, int handle, int turn, int w_percent,
                        int h_percent, int anchor) {
    int pw = 0, ph = 0;
    GetGraphSize(handle, &pw, &ph);
    int sw = pw * w_percent / 100;
    int sh = ph * h_percent / 100;
    // With anchor 0, x and y name the top left corner of the scaled, unrotated picture and are
    // moved to its middle: 200 pixels at 150 percent give sw = 300 and shift x by 150. With other
    // anchors they are already the pivot.
    if (anchor == 0) {
        x += sw / 2;
        y += sh / 2;
    }
    if (x + sw < 0 || y + sh < 0 || x > DRAW_LIMIT_ROTATED_X || y > DRAW_LIMIT_ROTATED_Y) return;
    // The game's degree-to-radian factor: 57324 / 3280000 (a little more than pi / 180).
    double radians = static_cast<double>(static_cast<long long>(angle) * 57324LL) / 3280000.0;
    // The pivot is given in unscaled picture pixels, hence pw and ph rather than sw and sh. Anchor
    // 2 turns the picture about the middle of its bottom edge.
    int cx = pw / 2;
    int cy = anchor == 2 ? ph : ph / 2;
    bool trans = apply_blend_kind(blend, alpha);
    DrawRotaGraph3(x, y, cx, cy, w_percent / 100.0, h_percent / 100.0, radians, handle, trans ? TRUE : FALSE,
                   turn ? TRUE : FALSE);
    reset_blend();
}

void draw_filled_box(int alpha, int blend, int x, int y, int w, int h, unsigned int colour) {
    int a = alpha > 255 ? 255 : alpha;
    if (a < 0) a = 0;
    // These numbers differ from the picture blend kinds: 2 adds here, but there it means unblended
    // with black transparent.
    switch (blend) {
        case 0: SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); break;
        case 1: SetDrawBlendMode(DX_BLENDMODE_ALPHA, a); break;
        case 2: SetDrawBlendMode(DX_BLENDMODE_ADD, a); break;
        case 3: SetDrawBlendMode(DX_BLENDMODE_SUB, a); break;
        case 4: SetDrawBlendMode(DX_BLENDMODE_MUL, a); break;
        default: break;  // any other kind keeps the current mode
    }
    DrawBox(x, y, x + w, y + h, colour, TRUE);
    reset_blend();
}

// ---------------------------------------------------------------- clickable texts

int draw_text_link(int x, int y, const char* text, int r, int g, int b, int font, int style) {
    reset_blend();
    if (text == nullptr) return 0;
    const bool underlined = style == 0 || style == 2;
    int tw = 0, th = 0;
    if (underlined) {
        tw = GetDrawStringWidthToHandle(text, -1, font);
        th = full_width_char_width(font);
    }
    // At least 10 pixels respond to the pointer, so an empty underlined text can still be hovered.
    int hot_w = tw < 10 ? 10 : tw;
    if (underlined && g_mouse_x >= x && g_mouse_x <= x + hot_w - 1 && g_mouse_y >= y &&
        g_mouse_y <= y + th - 1) {
        SetDrawBlendMode(DX_BLENDMODE_ADD, 200);
        DrawBox(x, y, x + hot_w, y + th, GetColor(255, 255, 255), TRUE);
        reset_blend();
        DrawStringToHandle(x, y, text, GetColor(55, 55, 55), font, 0, FALSE);
        return 1;
    }
    unsigned int colour = style == 1 ? GetColor(155, 155, 155) : GetColor(r, g, b);
    DrawStringToHandle(x, y, text, colour, font, 0, FALSE);
    int line_y = y + th - 1;
    if (style == 0) {
        DrawLine(x, line_y, x + hot_w, line_y, colour);
    } else if (style == 2) {
        int len = static_cast<int>(strnlen(text, 100));
        // One dash is drawn per byte, up to 100, so a two-byte character gets two. With th = 24,
        // dashes start every 12 pixels and run 8.
        for (int i = 0; i < len; ++i) {
            int x1 = x + i * (th / 2);
            DrawLine(x1, line_y, x1 + th / 3, line_y, colour);
        }
    }
    return 0;
}

int draw_text_button(int x, int y, const char* text, int plain, int index, int hover_index) {
    reset_blend();
    if (text == nullptr) text = "";
    int width = 10, height = 0;
    if (plain == 0) {
        int tw = GetDrawStringWidthToHandle(text, -1, g_font_main);
        width = tw < 10 ? 10 : tw;
        height = full_width_char_width(g_font_main);
    }
    bool highlighted = false;
    // While g_mouse_idle is 1 the highlight follows hover_index and the pointer position is
    // ignored. Otherwise only buttons with plain 0 can be highlighted, by the pointer.
    if (g_mouse_idle == 1) {
        highlighted = index == hover_index;
    } else if (plain == 0) {
        highlighted =
            g_mouse_x >= x && g_mouse_x <= x + width - 1 && g_mouse_y >= y && g_mouse_y <= y + height - 1;
    }
    unsigned int colour = GetColor(255, 255, 255);
    if (highlighted) {
        SetDrawBlendMode(DX_BLENDMODE_ADD, 200);
        DrawBox(x, y, x + width, y + height, GetColor(255, 255, 255), TRUE);
        reset_blend();
        colour = GetColor(55, 55, 55);
    }
    DrawStringToHandle(x, y, text, colour, g_font_main, 0, FALSE);
    if (plain == 0) DrawLine(x, y + height - 1, x + width, y + height - 1, colour);
    return highlighted ? 1 : 0;
}
