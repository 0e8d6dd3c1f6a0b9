/*
 * Draws the small interface pieces (buttons, gauges, captions, selectable text), runs the number
 * entry and formats dates and play times. Buttons and hover texts share one rule for highlighting:
 * while g_mouse_idle is 0 the pointer decides and writes its index to *hover, and while it is 1
 * the index already in *hover decides. The number entry holds six decimal digits in a
 * NumberSpinner, which spinner_init must set up before the other spinner functions are used.
 * input_number runs its own frame loop around them, drawing first and then reading input, and
 * clamps the number after each change.
 */
#include "shell/widgets.h"

#include <cstdio>
#include <cstring>

#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/window_frames.h"

namespace {

// colour packs three decimal groups as RRRGGGBBB: 255105055 gives red 255, green 105 and blue 55.
unsigned int rgb_colour(int colour) {
    return GetColor(colour / 1000000, colour % 1000000 / 1000, colour % 1000);
}

// DxLib keeps the blend mode between calls, so it is reset here; otherwise the text would be drawn
// in whatever mode the previous box or picture left behind.
void text_in(int x, int y, const char* text, unsigned int colour, int font) {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    DrawStringToHandle(x, y, text, colour, font, 0, FALSE);
}

// The whole picture stretched over (x, y) w x h, skipped like every picture piece.
void stretch_picture(int handle, int alpha, int blend, int x, int y, int w, int h) {
    int pw = 0, ph = 0;
    GetGraphSize(handle, &pw, &ph);
    draw_graph_rect_scaled(alpha, blend, x, y, 0, 0, pw, ph, handle, w, h, 0, 0);
}

// All four edges count as inside, so callers pass x + width - 1 for an area of a given width.
bool pointer_in(int x1, int y1, int x2, int y2) {
    return g_mouse_x >= x1 && g_mouse_x <= x2 && g_mouse_y >= y1 && g_mouse_y <= y2;
}

}  // namespace

// ---------------------------------------------------------------- menu button

int draw_menu_button(int colour, int y, const char* text, int x, int width, int kind, int* hover, int index,
                     int style, int value, int max) {
    // The result is 1 just for a highlighted button of kind 0, 11 or 12. The other kinds return 0
    // even under the pointer, although *hover is updated for them as well.
    if (text == nullptr) text = "";
    // p is the distance from the frame to the text and also sets the heights: the panel is 3 * p
    // high, and the highlight box is 17 high for p = 14 and 12 for p = 10.
    int p = 14, h = 42, font = g_font_main;
    if (style == 1) {
        p = 10;
        h = 30;
        font = g_font_small;
    }
    draw_panel(x, y, width, h);

    bool highlighted = false;
    // The active area leaves out 5 pixels at the left and right edges. Vertically it runs from y +
    // 5 to y + 33 in the normal style and to y + 25 in the small one.
    if (g_mouse_idle == 0 && g_mouse_x >= x + 5 && g_mouse_x < x + width - 5 && g_mouse_y >= y + 5 &&
        g_mouse_y <= y + 2 * p + 5) {
        highlighted = true;
        if (hover != nullptr) *hover = index;
    } else if (g_mouse_idle == 1 && hover != nullptr && *hover == index) {
        highlighted = true;
    }

    const int box_w = width - 2 * p, box_h = p * 125 / 100;
    // The translucent red bar shows value as a share of max inside the frame. It is a lambda
    // because its place in the drawing order differs: kinds 0, 11 and 12 draw it over the text,
    // the others under it.
    auto draw_fill = [&]() {
        if (value > 0)
            draw_filled_box(100, DX_BLENDMODE_ALPHA, x + 5, y + 5, scale_by_ratio(width - 10, value, max),
                            h - 10, GetColor(255, 5, 5));
    };
    const unsigned int grey55 = GetColor(55, 55, 55);
    switch (kind) {
        case 0:
        case 11:
        case 12: {
            unsigned int c = rgb_colour(colour);
            if (kind == 11) c = grey55;
            if (kind == 12) c = GetColor(255, 105, 105);
            // The box is opaque white, so the text colour chosen above is replaced by dark grey,
            // for kind 12 too.
            if (highlighted) {
                draw_filled_box(255, 0, x + p, y + p, box_w, box_h, GetColor(255, 255, 255));
                c = grey55;
            }
            text_in(x + p, y + p, text, c, font);
            // The second, darker copy is shifted by one pixel and lies on top of the first, which
            // makes the text look doubled.
            if (kind == 11) text_in(x + p + 1, y + p + 1, text, GetColor(35, 35, 35), font);
            draw_fill();
            return highlighted ? 1 : 0;
        }
        // Kind 1 still shows where the selection stands, with a reddish box, but reports 0, so the
        // caller sees no selection. Kind 2 shows no highlight at all.
        case 1:
            if (highlighted) draw_filled_box(255, 0, x + p, y + p, box_w, box_h, GetColor(205, 105, 105));
            draw_fill();
            text_in(x + p, y + p, text, grey55, font);
            return 0;
        case 2:
            draw_fill();
            text_in(x + p, y + p, text, GetColor(255, 105, 105), font);
            return 0;
        default:
            draw_fill();
            text_in(x + p, y + p, text, rgb_colour(colour), font);
            return 0;
    }
}

// ---------------------------------------------------------------- gauge

void draw_gauge(int picture_kind, int x, int y, int blend, int width, int height, int alpha, int r, int g,
                int b, int type, int state, int value, int max) {
    // u is the width of the filled part; the full width is still needed for the background and the
    // frame.
    int u = scale_by_ratio(width, value, max);
    int picture = g_hud_pictures[type == 1 ? HUD_GAUGE_2 : HUD_GAUGE_0];
    // Type 1 has its own picture and blend kind, so the caller's blend has no effect on it.
    int pic_blend = type == 1 ? BLEND_KIND_ALPHA_TRANS : blend;

    // The gauge area of each type, with the filled part's width in place of the width.
    auto area = [&](int w, int* ax, int* ay, int* aw, int* ah) {
        // The insets leave room for the frame edges. Type 0 with width 100 and height 20 gives an
        // area of 96 x 16 at (x + 2, y + 2). Type 3 leaves 2 pixels free on the right and type 4
        // on the left, matching the single end each of them gets below.
        switch (type) {
            case 0:
                *ax = x + 2;
                *ay = y + 2;
                *aw = w - 4;
                *ah = height - 4;
                break;
            case 2:
                *ax = x + 2;
                *ay = y;
                *aw = w - 4;
                *ah = height;
                break;
            case 3:
                *ax = x;
                *ay = y;
                *aw = w - 2;
                *ah = height;
                break;
            case 4:
                *ax = x + 2;
                *ay = y;
                *aw = w - 2;
                *ah = height;
                break;
            default:
                *ax = x;
                *ay = y;
                *aw = w;
                *ah = height;
                break;
        }
    };
    int ax, ay, aw, ah;
    // The background covers the full width and goes down first, so the filled part lies over it.
    // State 2 makes it red, 99 gives it the gauge's own colour except for type 1, and other values
    // from 1 up make it dark grey. Below 1 the unfilled part stays open.
    if (state >= 1) {
        if (state == 2)
            SetDrawBright(255, 55, 55);
        else if (state == 99 && type != 1)
            SetDrawBright(r, g, b);
        else
            SetDrawBright(50, 50, 50);
        area(width, &ax, &ay, &aw, &ah);
        stretch_picture(picture, alpha, pic_blend, ax, ay, aw, ah);
    }
    if (u > 0) {
        SetDrawBright(r, g, b);
        area(u, &ax, &ay, &aw, &ah);
        stretch_picture(picture, alpha, pic_blend, ax, ay, aw, ah);
    }
    // SetDrawBright tints all later drawing until it is changed, so full brightness is restored
    // before the frame is drawn and the function returns.
    SetDrawBright(255, 255, 255);
    if (type == 0 || type == 3 || type == 4) {
        int frame = g_hud_pictures[HUD_GAUGE_1];
        // Takes the destination as two corners and turns them into a width and height. The source
        // is cut as a 20 x 20 frame: 5 x 5 corners keep their size, while the edges between them,
        // 10 long and 3 thick, are stretched.
        auto piece = [&](int sx, int sy, int sw, int sh, int x1, int y1, int x2, int y2) {
            draw_graph_rect_scaled(alpha, BLEND_KIND_ALPHA_TRANS, x1, y1, sx, sy, sw, sh, frame, x2 - x1,
                                   y2 - y1, 0, 0);
        };
        const int w = width, h = height;
        const bool left = type != 3, right = type != 4;
        // Type 3 has no left end and type 4 no right end, so a type 4 gauge followed by a type 3
        // gauge looks like one bar. At an open end the strips run to the very edge: type 3 at x =
        // 10 with width 100 has strips from 10 to 105.
        int strip_x1 = left ? x + 5 : x;
        int strip_x2 = right ? x + w - 5 : x + w;
        if (left) {
            piece(0, 0, 5, 5, x, y, x + 5, y + 5);
            piece(0, 15, 5, 5, x, y + h - 5, x + 5, y + h);
            piece(0, 5, 3, 10, x, y + 5, x + 3, y + h - 5);
        }
        if (right) {
            piece(15, 0, 5, 5, x + w - 5, y, x + w, y + 5);
            piece(15, 15, 5, 5, x + w - 5, y + h - 5, x + w, y + h);
            piece(17, 5, 3, 10, x + w - 3, y + 5, x + w, y + h - 5);
        }
        piece(5, 0, 10, 3, strip_x1, y, strip_x2, y + 3);
        piece(5, 17, 10, 3, strip_x1, y + h - 3, strip_x2, y + h);
    }
}

// ---------------------------------------------------------------- caption box

void draw_caption_box(int y, int x, const char* text, int width, int align) {
    if (text == nullptr) text = "";
    int t = GetDrawStringWidthToHandle(text, -1, g_font_main);
    int bw = t + 35;
    // Align 1 without a width centres the box on x. With a width, a box that is too wide is moved
    // left by half the excess: a text of 100 makes a box of 135, which moves 20 left for a width
    // of 95. Align 2 moves it by the whole excess, 40, so that the right edges meet. A box that
    // fits stays at x.
    if (align == 1) {
        if (width < 1)
            x -= bw / 2;
        else if (width < bw)
            x -= (bw - width) / 2;
    } else if (align == 2) {
        if (width < bw) x -= bw - width;
    }
    draw_window(-1, x, y, bw, 35);
    draw_bar(-1, -1, -1, x + 5, y + 8, t + 25, 18);
    draw_text(x + 10, y + 10, text, 255, 255, 255, g_font_main);
}

// ---------------------------------------------------------------- hover text

void draw_hover_text(int font, int x, const char* text, int y, int* hover, int* chosen, int style,
                     int index) {
    if (text == nullptr) text = "";
    int handle = g_font_main, height = 14;
    if (font == 2) {
        handle = g_font_title;
        height = 26;
    }
    // Counts half the font height per byte, so a two-byte Shift-JIS character is as wide as it is
    // high: 6 bytes at height 14 give 42 pixels.
    int w = static_cast<int>(std::strlen(text)) * height / 2;
    bool highlighted = false;
    if (g_mouse_idle == 0 && pointer_in(x, y, x + w - 1, y + height - 1)) {
        highlighted = true;
        if (hover != nullptr) *hover = index;
    } else if (g_mouse_idle == 1 && hover != nullptr && *hover == index) {
        highlighted = true;
    }
    if (highlighted) {
        // *chosen is one more than the index, so index 0 differs from 0. It is not written when
        // there is no highlight, so an earlier value stays until the caller clears it.
        if (chosen != nullptr) *chosen = index + 1;
        unsigned int box = style == 0 ? GetColor(255, 255, 255) : GetColor(205, 105, 105);
        draw_filled_box(220, DX_BLENDMODE_ALPHA, x, y, w, height, box);
        int grey = style == 1 ? 125 : 55;
        draw_text(x, y, text, grey, grey, grey, handle);
        return;
    }
    int grey = style == 1 ? 125 : 255;
    draw_text(x, y, text, grey, grey, grey, handle);
    // The underline marks selectable text of style 0 while it is not highlighted; the highlighted
    // case has already returned.
    if (style == 0) DrawLine(x, y + height - 1, x + w, y + height - 1, GetColor(255, 255, 255));
}

// ---------------------------------------------------------------- quantity entry

void spinner_set(NumberSpinner* s, int number) {
    // digits[0] is the hundred thousands and digits[5] the ones: 1234 becomes 0, 0, 1, 2, 3, 4.
    // The clamp keeps the number within six digits; the spinner's own maximum is not applied here.
    if (number < 0) number = 0;
    if (number > 999999) number = 999999;
    for (int i = 5; i >= 0; --i) {
        s->digits[i] = number % 10;
        number /= 10;
    }
}

void spinner_init(NumberSpinner* s, int number, int max) {
    if (max > 999999) max = 999999;
    if (max < 0) max = 0;
    int max_digits[6];
    int m = max;
    for (int i = 5; i >= 0; --i) {
        max_digits[i] = m % 10;
        m /= 10;
    }
    // highest is the first position the user can change. The loop stops before the ones, so a max
    // below 10, even 0, leaves it at 5.
    s->highest = 5;
    for (int i = 0; i < 5; ++i) {
        if (max_digits[i] != 0) {
            s->highest = i;
            break;
        }
    }
    // For max 2500, highest is 2 and the digit limits are 0, 0, 2, 9, 9, 9. The limits hold per
    // digit, so 2999 is still possible and the caller has to clamp the whole number. The ones
    // always allow 9, even for a max of 7.
    for (int i = 0; i < 6; ++i) {
        if (i < s->highest)
            s->max_digit[i] = 0;
        else if (i == s->highest && i != 5)
            s->max_digit[i] = max_digits[i];
        else
            s->max_digit[i] = 9;
    }
    spinner_set(s, number);
}

int spinner_value(const NumberSpinner* s) {
    int v = 0;
    for (int i = 0; i < 6; ++i) v = v * 10 + s->digits[i];
    return v;
}

namespace {

// Brings each digit back into its limits by wrapping: above the limit it becomes 0, below 0 it
// becomes the limit. The carries and borrows must be finished first, or a digit of 10 would lose
// its carry.
void spinner_fold_to_maxima(NumberSpinner* s) {
    for (int i = 0; i < 6; ++i) {
        if (s->digits[i] > s->max_digit[i]) s->digits[i] = 0;
        if (s->digits[i] < 0) s->digits[i] = s->max_digit[i];
    }
}

}  // namespace

void spinner_raise(NumberSpinner* s, int position) {
    if (position < s->highest || position > 5) return;
    s->digits[position] += 1;
    // Carries move left as far as needed: 1999 raised at the ones becomes 2000. At the highest
    // position there is no shown digit to carry into, so the digit is held at 9 and the fold then
    // applies its limit.
    for (int i = position; i >= s->highest; --i) {
        if (s->digits[i] <= 9) continue;
        if (i == s->highest) {
            s->digits[i] = 9;
        } else {
            s->digits[i] = 0;
            s->digits[i - 1] += 1;
        }
    }
    spinner_fold_to_maxima(s);
}

void spinner_lower(NumberSpinner* s, int position) {
    if (position < s->highest || position > 5) return;
    s->digits[position] -= 1;
    // Borrows move left the same way, so 1000 becomes 999. The highest digit may end at -1, which
    // the fold turns into its limit: with max 2500, lowering 0 at the ones gives 2999, and
    // input_number cuts that to 2500.
    for (int i = position; i > s->highest; --i) {
        if (s->digits[i] >= 0) continue;
        s->digits[i] = 9;
        s->digits[i - 1] -= 1;
    }
    spinner_fold_to_maxima(s);
}

// Changes one digit without carry or borrow, unlike spinner_raise and spinner_lower. With a limit
// of 2, a step up from 2 gives 0 and a step down from 0 gives 2.
void spinner_step_wrap(NumberSpinner* s, int position, int delta) {
    if (position < s->highest || position > 5) return;
    int d = s->digits[position] + delta;
    if (d < 0) d = s->max_digit[position];
    if (d > s->max_digit[position]) d = 0;
    s->digits[position] = d;
}

int input_number(int value, int min, int max) {
    // The upper bound is tested last, so max wins if min is greater than max.
    auto clamp = [&](int v) {
        if (v < min) v = min;
        if (v > max) v = max;
        return v;
    };
    Sleep(100);
    NumberSpinner s;
    spinner_init(&s, clamp(value), max);
    int number = clamp(value);
    int cursor = s.highest;
    const int arrows = g_hud_pictures[HUD_QUANTITY_ENTRY];
    const bool pad_names = g_settings[SETTING_PAD_HELP] == 1;

    FrameLoop frame;
    while (begin_frame(frame)) {
        draw_scene_background();
        draw_window(255, 427, 339, 170, 90);
        for (int i = s.highest; i <= 5; ++i) {
            // The column depends on the absolute position, so the ones stand at x = 560 however
            // many digits are shown. The click test below repeats this formula and the arrow
            // rectangles; they have to change together.
            int bx = 440 + 24 * i;
            bool on = i == cursor;
            draw_filled_box(220, DX_BLENDMODE_ALPHA, bx + 1, 373, 22, 22,
                            on ? GetColor(255, 255, 255) : GetColor(35, 35, 35));
            // Relies on each digit being 0 to 9, which the spinner functions restore before they
            // return.
            char digit[2] = {static_cast<char>('0' + s.digits[i]), '\0'};
            int grey = on ? 55 : 255;
            draw_text(bx + 7, 374, digit, grey, grey, grey, g_font_large);
            draw_graph_rect(255, BLEND_KIND_TRANS, bx, 354, 44, 0, 22, 12, arrows, 0);
            draw_graph_rect(255, BLEND_KIND_TRANS, bx, 402, 66, 0, 22, 12, arrows, 0);
            if (g_mouse_idle == 0 && pointer_in(bx, 354, bx + 21, 365))
                draw_graph_rect(255, BLEND_KIND_ADD, bx, 354, 44, 0, 22, 12, arrows, 0);
            if (g_mouse_idle == 0 && pointer_in(bx, 402, bx + 21, 413))
                draw_graph_rect(255, BLEND_KIND_ADD, bx, 402, 66, 0, 22, 12, arrows, 0);
        }
        draw_window(-1, 427, 434, 70, 35);
        draw_window(-1, 502, 434, 70, 35);
        draw_text(437, 444, pad_names ? "Mini(LB)" : "Mini(Z)", 255, 255, 255, g_font_main);
        draw_text(512, 444, pad_names ? "Max(RB)" : "Max(C)", 255, 255, 255, g_font_main);
        end_frame();

        bool changed = false;
        // Arrows under the pointer.
        if (g_mouse_y >= 354 && g_mouse_y <= 413 && mouse_clicked(MOUSE_LEFT)) {
            for (int i = s.highest; i <= 5; ++i) {
                int bx = 440 + 24 * i;
                if (pointer_in(bx, 354, bx + 21, 365)) {
                    spinner_step_wrap(&s, i, +1);
                    changed = true;
                } else if (pointer_in(bx, 402, bx + 21, 413)) {
                    spinner_step_wrap(&s, i, -1);
                    changed = true;
                }
            }
            if (changed) play_se(SE_CURSOR, SE_MODE_NORMAL);
        }

        // Cursor over the positions.
        bool left = key_pressed(KEYREC_LEFT, PRESS_ONCE_SLOW) | key_pressed(KEYREC_A, PRESS_ONCE_SLOW) |
                    pad_pressed(PRESS_ONCE_SLOW, PAD_LEFT) | pad_pressed(PRESS_ONCE_SLOW, PAD_LSTICK_LEFT);
        // The single | calls every input source on each pass, as for left; || would stop at the
        // first one that reports a press.
        bool right = key_pressed(KEYREC_RIGHT, PRESS_ONCE_SLOW) | key_pressed(KEYREC_D, PRESS_ONCE_SLOW) |
                     pad_pressed(PRESS_ONCE_SLOW, PAD_RIGHT) | pad_pressed(PRESS_ONCE_SLOW, PAD_LSTICK_RIGHT);
        if (left) {
            // The cursor wraps within the shown digits, between highest and the ones.
            cursor = cursor <= s.highest ? 5 : cursor - 1;
            g_mouse_idle = 1;
            play_se(SE_CURSOR, SE_MODE_NORMAL);
        }
        if (right) {
            cursor = cursor >= 5 ? s.highest : cursor + 1;
            g_mouse_idle = 1;
            play_se(SE_CURSOR, SE_MODE_NORMAL);
        }

        // Digit keys: every frame while a Shift key or pad X is held, else auto-repeat.
        int mode = (key_pressed(KEYREC_LSHIFT, PRESS_EVERY_FRAME) ||
                    key_pressed(KEYREC_RSHIFT, PRESS_EVERY_FRAME) || pad_pressed(PRESS_EVERY_FRAME, PAD_X))
                       ? PRESS_EVERY_FRAME
                       : PRESS_REPEAT;
        bool up = key_pressed(KEYREC_UP, mode) | key_pressed(KEYREC_W, mode) | pad_pressed(mode, PAD_UP) |
                  pad_pressed(mode, PAD_LSTICK_UP);
        bool down = key_pressed(KEYREC_DOWN, mode) | key_pressed(KEYREC_S, mode) |
                    pad_pressed(mode, PAD_DOWN) | pad_pressed(mode, PAD_LSTICK_DOWN);
        if (up) spinner_raise(&s, cursor);
        if (down) spinner_lower(&s, cursor);
        if (up || down) {
            g_mouse_idle = 1;
            play_se(SE_CURSOR, SE_MODE_NORMAL);
            changed = true;
        }

        // The digits alone can leave the allowed range: with max 2500, raising the hundreds of
        // 2500 gives 2600, which is cut back to 2500.
        if (changed) number = clamp(spinner_value(&s));
        // The jumps to min and max come after the digit changes and so override them; if both are
        // pressed in one frame, max stays.
        if (key_pressed(KEYREC_Z, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_LB)) {
            number = min;
            play_se(SE_CURSOR, SE_MODE_NORMAL);
        }
        if (key_pressed(KEYREC_C, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_RB)) {
            number = max;
            play_se(SE_CURSOR, SE_MODE_NORMAL);
        }
        // Writes the clamped number back into the digits, so the next frame shows what a confirm
        // would return and the next step starts from it.
        spinner_set(&s, number);

        // Confirm and cancel, after this frame's changes so that a change made in the same
        // frame as the confirming press is kept.
        if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_B) || pad_pressed(PRESS_ONCE, PAD_START) ||
            mouse_clicked(MOUSE_RIGHT)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            return clamp(number);
        }
        if (key_pressed(KEYREC_END, PRESS_ONCE) || key_pressed(KEYREC_E, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_A)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            // Cancelling returns the value exactly as it was passed in, without clamping, and
            // drops all changes. Confirm is tested first and wins if both come in the same frame.
            return value;
        }
    }
    // Reached when begin_frame ends the loop without a confirm or cancel; the 0 is not clamped to
    // min.
    return 0;
}

// ---------------------------------------------------------------- date texts

void format_date_time(int year, int month, int day, int hour, int minute, int second, char* buf) {
    // Month and day are padded with a space, the hour with a zero: year 12, month 3, day 5, hour 7
    // gives "12/ 3/ 5 07". buf must hold 256 bytes.
    int n = std::snprintf(buf, 256, "%d/%s%d/%s%d %s%d", year, month < 10 ? " " : "", month,
                          day < 10 ? " " : "", day, hour < 10 ? "0" : "", hour);
    // snprintf returns the length the full text would have had, so 256 or more means it was cut.
    // Going on would put buf + n outside the buffer.
    if (n < 0 || n >= 256) return;
    // -1 leaves a part out. The minutes bring their own closing colon, so minute 4 without seconds
    // ends in ":04:".
    if (minute != -1) {
        int m = std::snprintf(buf + n, 256 - n, ":%s%d:", minute < 10 ? "0" : "", minute);
        if (m < 0 || m >= 256 - n) return;
        n += m;
    }
    if (second != -1) std::snprintf(buf + n, 256 - n, "%s%d", second < 10 ? "0" : "", second);
}

void format_play_time(int hours, int minutes, int seconds, char* buf) {
    // Hours have at least three digits and grow beyond that: 7, 5 and 9 give "007:05:09", and 1234
    // hours are written in full. buf must hold 256 bytes.
    std::snprintf(buf, 256, "%s%d:%s%d:%s%d", hours < 10 ? "00" : (hours < 100 ? "0" : ""), hours,
                  minutes < 10 ? "0" : "", minutes, seconds < 10 ? "0" : "", seconds);
}
