#include "shell/boxes.h"
#include "shell/notice_trace.h"

#include <cstring>

#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/text_buffers.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/items.h"

char g_text_slot_m[TEXT_SLOT_BYTES];
char g_text_slot_k[TEXT_SLOT_BYTES];
char g_text_slot_e[TEXT_SLOT_BYTES];
char g_text_slot_w[TEXT_SLOT_BYTES];
char g_text_slot_p[TEXT_SLOT_BYTES];
char g_text_slot_a[TEXT_SLOT_BYTES];
char g_text_slot_i[TEXT_SLOT_BYTES];

// ---------------------------------------------------------------- backgrounds

int capture_back_screen() {
    SetDrawScreen(DX_SCREEN_BACK);
    int picture = MakeGraph(1024, 768);
    GetDrawScreenGraph(0, 0, 1024, 768, picture);
    return picture;
}

void draw_frozen_background(int picture) {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    if (!g_quit_requested) DrawGraph(0, 0, picture, FALSE);
    draw_filled_box(105, DX_BLENDMODE_ALPHA, 0, 0, 1024, 768, GetColor(0, 0, 0));
}

namespace {

void draw_box_background(int background, int frozen) {
    if (background == BOX_BACKGROUND_FROZEN)
        draw_frozen_background(frozen);
    else
        draw_modal_scene_background();
}

}  // namespace

// ---------------------------------------------------------------- notice

void (*g_notice_trace)(const char* text) = nullptr;

void show_notice(const char* text, int background) {
    if (text == nullptr) text = "";
    if (g_notice_trace != nullptr) g_notice_trace(text);
    int tw = GetDrawStringWidthToHandle(text, -1, g_font_main);
    int bw = tw + 45;
    int x = (1024 - bw) / 2;
    int frozen = background == BOX_BACKGROUND_FROZEN ? capture_back_screen() : -1;
    FrameLoop frame;
    int frames = 0;
    while (begin_frame(frame)) {
        draw_box_background(background, frozen);
        draw_window(-1, x, 356, bw, 55);
        draw_text(x + 20, 376, text, 255, 255, 255, g_font_main);
        end_frame();
        if (frames >= NOTICE_DEAF_FRAMES) {
            if (mouse_clicked(MOUSE_LEFT) || mouse_clicked(MOUSE_RIGHT) || pad_pressed(PRESS_ONCE, PAD_A) ||
                pad_pressed(PRESS_ONCE, PAD_B) || key_pressed(KEYREC_RETURN, PRESS_ONCE))
                break;
        }
        ++frames;
        if (frames >= NOTICE_FRAMES) break;
    }
    if (frozen != -1) DeleteGraph(frozen);
}

// ---------------------------------------------------------------- yes / no

int ask_yes_no(const char* text, int background) {
    if (text == nullptr) text = "";
    if (g_notice_trace != nullptr) g_notice_trace(text);
    int tw = GetDrawStringWidthToHandle(text, -1, g_font_main);
    int x = (984 - tw) / 2;
    int cursor = 0;  // 0 "はい", 1 "いいえ"
    if (g_settings[SETTING_NO_POINTER_MOVE] == 0 && g_mouse_idle == 0) SetMousePoint(x + 55, 394);
    // An arrow still held from walking onto a town (say) must not pick "いいえ" for the player.
    hold_back_held_cursor_inputs();
    int frozen = background == BOX_BACKGROUND_FROZEN ? capture_back_screen() : -1;
    FrameLoop frame;
    int answer = -1;
    while (answer < 0 && begin_frame(frame)) {
        // A stack of menus being closed (ESC, pad START) answers "いいえ": closing never
        // agrees to a question on the player's behalf.
        if (g_close_menus == 1) {
            answer = 0;
            break;
        }
        draw_box_background(background, frozen);
        draw_window(-1, x, 339, tw + 40, 90);
        draw_text(x + 20, 359, text, 255, 255, 255, g_font_main);
        if (g_mouse_idle == 0 && g_mouse_y >= 389 && g_mouse_y <= 402) {
            if (g_mouse_x >= x + 20 && g_mouse_x <= x + 59) cursor = 0;
            if (g_mouse_x >= x + 70 && g_mouse_x <= x + 109) cursor = 1;
        }
        const unsigned int white = GetColor(255, 255, 255);
        draw_filled_box(255, 0, cursor == 0 ? x + 20 : x + 70, 389, 40, 15, white);
        int yes_grey = cursor == 0 ? 55 : 255, no_grey = cursor == 1 ? 55 : 255;
        draw_text(x + 20, 389, "はい", yes_grey, yes_grey, yes_grey, g_font_main);
        draw_text(x + 70, 389, "いいえ", no_grey, no_grey, no_grey, g_font_main);
        end_frame();

        int current = cursor == 0 ? 1 : 0;
        if (mouse_clicked(MOUSE_LEFT)) {
            answer = current;
        } else if (mouse_clicked(MOUSE_RIGHT)) {
            answer = 0;
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
                   pad_pressed(PRESS_ONCE, PAD_B)) {
            answer = current;
        } else if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE)) {
            g_close_menus = 1;
            answer = 0;
        } else if (key_pressed(KEYREC_E, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_A)) {
            answer = 0;
        } else if (pad_pressed(PRESS_ONCE, PAD_START)) {
            g_close_menus = 1;
            answer = 0;
        } else {
            bool left = key_pressed(KEYREC_LEFT, PRESS_ONCE) | key_pressed(KEYREC_A, PRESS_ONCE) |
                        pad_pressed(PRESS_ONCE, PAD_LEFT) | pad_pressed(PRESS_ONCE, PAD_LSTICK_LEFT);
            bool right = key_pressed(KEYREC_RIGHT, PRESS_ONCE) | key_pressed(KEYREC_D, PRESS_ONCE) |
                         pad_pressed(PRESS_ONCE, PAD_RIGHT) | pad_pressed(PRESS_ONCE, PAD_LSTICK_RIGHT);
            if (left != right) {  // two choices: one step either way changes the choice
                cursor = 1 - cursor;
                g_mouse_idle = 1;
                play_se(SE_CURSOR, SE_MODE_NORMAL);
            }
        }
    }
    if (g_quit_requested && answer < 0) {
        if (frozen != -1) DeleteGraph(frozen);
        return 0;
    }
    if (answer < 0) answer = 0;
    play_se(answer == 1 ? SE_CONFIRM : SE_CANCEL, SE_MODE_NORMAL);
    if (frozen != -1) DeleteGraph(frozen);
    update_input();  // the closing press is consumed before the caller's next test
    return answer;
}

// ---------------------------------------------------------------- text box

namespace {

// One unit of a text as the text box lays it out: a two-byte character, two single-byte
// characters taken together, or one single-byte character standing alone (see unit_length).
struct Unit {
    char bytes[3];
    int length;  // 1 or 2
};

const char* text_slot_for(char code) {
    switch (code) {
        case 'm': return g_text_slot_m;
        case 'k': return g_text_slot_k;
        case 'e': return g_text_slot_e;
        case 'w': return g_text_slot_w;
        case 'p': return g_text_slot_p;
        case 'a': return g_text_slot_a;
        case 'i': return g_text_slot_i;
        default: return nullptr;
    }
}

// The text slots that equal the reserved none rows show nothing.
bool text_slot_suppressed(const char* buffer) {
    return std::strncmp(buffer, g_character_names[0], TEXT_SLOT_BYTES) == 0 ||
           std::strncmp(buffer, g_art_type_names[0], TEXT_SLOT_BYTES) == 0;
}

bool is_text_code(char at, char code) { return at == '@' && (code == 'n' || text_slot_for(code) != nullptr); }

// Byte length of the unit starting at p, reading at most room bytes of it. A two-byte
// character is one unit; single-byte characters are taken in pairs, except that one stands
// alone before a two-byte character, a text code or the end. So a name of odd length (say
// "Bob") never pulls the next character or code out of step: texts whose single-byte runs
// have even length walk in the same pairs as ever.
int unit_length(const char* p, int room) {
    const char b1 = room > 1 ? p[1] : '\0';
    if (b1 == '\0') return 1;
    if (sjis_is_lead_byte(static_cast<unsigned char>(p[0]))) return 2;
    if (sjis_is_lead_byte(static_cast<unsigned char>(b1))) return 1;
    const char b2 = room > 2 ? p[2] : '\0';
    return is_text_code(b1, b2) ? 1 : 2;
}

Unit unit_at(const char* p, int room) {
    Unit u{{p[0], '\0', '\0'}, unit_length(p, room)};
    if (u.length == 2) u.bytes[1] = p[1];
    return u;
}

bool is_uncounted_punctuation(const Unit& u) {
    if (u.length != 2) return false;
    static const char* const marks[] = {"。", "、", "！", "？"};
    for (const char* m : marks)
        if (u.bytes[0] == m[0] && u.bytes[1] == m[1]) return true;
    return false;
}

// Walks a text as the text box lays it out and calls emit for every unit to draw, with the
// line and column position in units of cw. The same walk measures and draws, so the two
// always agree. Returns the measured size.
template <typename Emit>
TextBoxSize walk_text_box(int chars_per_line, const char* text, int cw, Emit emit) {
    int w = 0, h = cw;
    int line_w = 0, count = 0, line = 0, column = 0;
    auto wrap = [&]() {
        h += cw;
        line_w = 0;
        count = 0;
        ++line;
        column = 0;
    };
    auto put = [&](const Unit& u, bool counts) {
        emit(u, line, column);
        line_w += cw;
        ++column;
        if (line_w > w) w = line_w;
        if (counts) ++count;
        if (counts && count >= chars_per_line) wrap();
    };
    if (text != nullptr) {
        for (int i = 0; i < TEXT_BOX_MAX_BYTES && text[i] != '\0';) {
            const int room = TEXT_BOX_MAX_BYTES - i;
            const char b0 = text[i];
            const char b1 = room > 1 ? text[i + 1] : '\0';
            if (b0 == '@' && b1 == 'n') {
                if (line_w > w) w = line_w;
                wrap();
                i += 2;
                continue;
            }
            const char* buffer = b0 == '@' ? text_slot_for(b1) : nullptr;
            if (buffer != nullptr) {
                i += 2;
                if (text_slot_suppressed(buffer)) continue;
                for (int k = 0, units = 0; units < PLACEHOLDER_MAX_UNITS && buffer[k] != '\0'; ++units) {
                    Unit u = unit_at(buffer + k, TEXT_SLOT_BYTES - k);
                    put(u, true);
                    k += u.length;
                }
                continue;
            }
            Unit u = unit_at(text + i, room);
            put(u, !is_uncounted_punctuation(u));
            i += u.length;
        }
    }
    if (line_w == 0 && h > cw) h -= cw;
    return TextBoxSize{w, h};
}

}  // namespace

TextBoxSize measure_text_box(int chars_per_line, const char* text, int font) {
    int cw = full_width_char_width(font);
    return walk_text_box(chars_per_line, text, cw, [](const Unit&, int, int) {});
}

void draw_text_box(int chars_per_line, int y, int x, const char* text, int r, int g, int b, int font,
                   int style, int step) {
    if (g_quit_requested) return;
    int cw = full_width_char_width(font);
    TextBoxSize size = measure_text_box(chars_per_line, text, font);
    int w = size.w, h = size.h;
    if (w <= 13) return;

    int o = (18 - w) / 2;
    auto at_least_0 = [](int v) { return v < 0 ? 0 : v; };
    switch (style) {
        case 1:
        case 2:
            y = at_least_0(y - (h + 40));
            x = at_least_0(x + o);
            break;
        case 11:
        case 12:
        case 21:
        case 22:
            x = at_least_0(x);
            y = at_least_0(y - (h + 40));
            break;
        case 31:
        case 32:
        case 41:
        case 42:
            x = at_least_0(x + o);
            y = at_least_0(y);
            break;
        default: break;
    }
    if (x + w > 987) x = 988 - w;
    if (y + h > 735) y = 736 - h;

    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    int inset = 0;
    switch (style) {
        case 0:
            draw_window(-1, x, y, w + 30, h + 30);
            inset = 15;
            break;
        case 1:
        case 11:
        case 21:
        case 31:
        case 41:
            draw_balloon_frame(step, style - 1, x, y, w + 30, h + 30);
            if (step != BALLOON_OPEN_STEP) return;
            inset = 15;
            break;
        case 2:
        case 12:
        case 22:
        case 32:
        case 42:
            draw_balloon_frame(step, style - 1, x, y, w + 20, h + 20);
            if (step != BALLOON_OPEN_STEP) return;
            inset = 10;
            break;
        default: break;
    }
    const unsigned int colour = GetColor(r, g, b);
    const int left = x + inset, top = y + inset;
    walk_text_box(chars_per_line, text, cw, [&](const Unit& u, int line, int column) {
        DrawStringToHandle(left + column * cw, top + line * cw, u.bytes, colour, font, 0, FALSE);
    });
}
