/*
 * Runs the modal choice boxes, the text entry at the pointer and the progress window.
 * choose_from_menu and choose_from_long_list each hold their own frame loop: draw, end the frame,
 * test the input, and leave with an entry number from 1 or with 0 for a cancel. Both treat the
 * text "0" as a hidden entry and call update_input on the way out, so the press that closed them
 * does not reach the next screen. The progress functions share counters and a pending pause, which
 * finish_progress_pause settles before the next window is drawn.
 */
#include "shell/menus.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"

// An extra key record and pad button that cancel the long list; -1 switches each off.
int g_list_cancel_key = -1;
int g_list_cancel_button = -1;
// The progress code only counts the steps up and never sets them back, so each run depends on
// values set before it begins.
int g_progress_steps = 0;
int g_progress_total = 0;
int g_progress_countdown = 0;
int g_progress_interval = 0;

namespace {

// A fixed-width name as a terminated string (names read from files may fill their width).
struct NameText {
    char text[LONG_LIST_BYTES + 1];
};
// The width must not exceed LONG_LIST_BYTES, the room in the buffer. The copy is returned by
// value, so its text lives only as long as the caller's NameText.
NameText name_text(const char* name, int width) {
    NameText t;
    copy_text_bounded(t.text, width + 1, name, width);
    return t;
}

// Matches the exact text "0" only: "01" stays visible, and so does an empty name, which takes up a
// blank row.
bool is_hidden(const char* name, int width) { return std::strncmp(name, "0", width) == 0; }

bool has_title(const char* title) { return title != nullptr && std::strcmp(title, "0") != 0; }

// The lower bound is tested last and therefore wins when hi is below lo: a box 1100 wide gets hi =
// -76 and still lands at 0.
int clamp_int(int v, int lo, int hi) {
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

void draw_entry(int x, int y, int w, const char* text, bool highlighted, int font) {
    // The bar goes down before the text, which would otherwise be covered; the text turns dark to
    // stay readable on white.
    if (highlighted) draw_filled_box(255, 0, x, y, w, 15, GetColor(255, 255, 255));
    int grey = highlighted ? 55 : 255;
    draw_text(x, y, text, grey, grey, grey, font);
}

}  // namespace

// ---------------------------------------------------------------- menu

MenuLayout measure_menu(const char* title, const char (*names)[MENU_NAME_BYTES], int count, int x, int y) {
    MenuLayout m{};
    m.has_title = has_title(title) ? 1 : 0;
    int cw = title != nullptr ? GetDrawStringWidthToHandle(title, -1, g_font_main) : 0;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (is_hidden(names[i], MENU_NAME_BYTES)) continue;
        ++n;
        // strnlen is needed because a name that fills its width has no terminator.
        int w = GetDrawStringWidthToHandle(names[i], static_cast<int>(strnlen(names[i], MENU_NAME_BYTES)),
                                           g_font_main);
        if (w > cw) cw = w;
    }
    // The width grows by one column plus a 20-pixel gap per 30 entries. With 45 entries and a
    // column width of 100, the block is 2 * 100 + 20 = 220 wide and 600 high; with margins and a
    // title the box is 260 x 655.
    int block_w = cw, block_h = n * 20;
    if (n > 30) {
        block_h = 600;
        if (n <= 60)
            block_w = 2 * cw + 20;
        else if (n <= 90)
            block_w = 3 * cw + 40;
        else
            block_w = 4 * cw + 60;
    }
    m.w = block_w + 40;
    m.h = block_h + (m.has_title ? 55 : 25);
    if (x == MENU_AT_POINTER && y == MENU_AT_POINTER) {
        // These offsets match the margins of a titled menu, so its first entry starts right at the
        // pointer unless the clamp below moves the box.
        x = g_mouse_x - 20;
        y = g_mouse_y - 40;
    } else {
        if (x == MENU_CENTRED) x = 512 - m.w / 2;
        if (y == MENU_CENTRED) y = 384 - m.h / 2;
    }
    m.x = clamp_int(x, 0, 1024 - m.w);
    m.y = clamp_int(y, 0, 768 - m.h);
    m.column_width = cw;
    m.shown = n;
    return m;
}

namespace {

// Top-left of shown entry k: columns of 30 entries, 20 pixels apart.
int menu_entry_x(const MenuLayout& m, int k) {
    // k counts shown entries, not rows of the names table. Entry 34 stands in the second column
    // (34 / 30 = 1), fifth row (34 % 30 = 4).
    return m.x + 20 + (k / MENU_COLUMN_ENTRIES) * (m.column_width + 20);
}
int menu_entry_y(const MenuLayout& m, int k) {
    return m.y + (m.has_title ? 40 : 15) + 20 * (k % MENU_COLUMN_ENTRIES);
}

// The shown entry whose hot area (column width x 15 from its text's top-left) holds
// the pointer, or -1.
int menu_entry_at_pointer(const MenuLayout& m) {
    // Rows are 20 pixels apart but only 15 are hot, so the pointer in the gap between two entries
    // hits neither.
    for (int k = 0; k < m.shown; ++k) {
        int ex = menu_entry_x(m, k), ey = menu_entry_y(m, k);
        if (g_mouse_x >= ex && g_mouse_x < ex + m.column_width && g_mouse_y >= ey && g_mouse_y < ey + 15)
            return k;
    }
    return -1;
}

}  // namespace

// Draws one frame of the menu and returns the shown entry under the pointer, or -1. It also moves
// the cursor there, but only while the mouse has it, so a resting pointer does not override the
// keyboard.
int draw_menu_box(const MenuLayout& m, const char* title, const char (*names)[MENU_NAME_BYTES],
                  const int* shown, int* cursor) {
    draw_window(-1, m.x, m.y, m.w, m.h);
    if (m.has_title) {
        draw_bar(-1, -1, -1, m.x + 5, m.y + 13, m.w - 10, 18);
        draw_text(m.x + 15, m.y + 15, title, 255, 255, 255, g_font_main);
    }
    int pointed = -1;
    if (g_mouse_idle == 0) {
        pointed = menu_entry_at_pointer(m);
        if (pointed >= 0) *cursor = pointed;
    }
    for (int k = 0; k < m.shown; ++k) {
        // While the mouse has the cursor, an entry is lit only with the pointer on it; the cursor
        // keeps its last place unlit. With the keyboard, the cursor entry is lit.
        bool highlighted = k == *cursor && (pointed == k || g_mouse_idle == 1);
        NameText t = name_text(names[shown[k]], MENU_NAME_BYTES);
        draw_entry(menu_entry_x(m, k), menu_entry_y(m, k), m.column_width, t.text, highlighted, g_font_main);
    }
    return pointed;
}

// Returns the chosen entry's index in names plus 1, or 0 on a cancel or quit. The cursor, in
// contrast, counts shown entries only. With the names A, "0", C the second visible entry has
// cursor 1 and returns 3.
int choose_from_menu(const char* title, const char (*names)[MENU_NAME_BYTES],
                     const char (*descriptions)[MENU_DESCRIPTION_BYTES], int count, int x, int y,
                     int* cursor) {
    int local_cursor = 0;
    if (cursor == nullptr) cursor = &local_cursor;
    if (count < 0) count = 0;
    *cursor = clamp_int(*cursor, 0, count > 0 ? count - 1 : 0);

    // The shown list: one row of 12 ints per shown entry (int 0 = index + 1), zero rows after.
    std::vector<int> rows(static_cast<size_t>(count > 0 ? count : 1) * MENU_ENTRY_INTS, 0);
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
        if (is_hidden(names[i], MENU_NAME_BYTES)) continue;
        rows[shown.size() * MENU_ENTRY_INTS] = i + 1;
        shown.push_back(i);
    }
    const int column_length = shown.size() >= MENU_COLUMN_ENTRIES ? MENU_COLUMN_ENTRIES : 0;

    MenuLayout m = measure_menu(title, names, count, x, y);
    // In a titled menu this point lies within the first entry, whose hot area starts at m.x + 20,
    // m.y + 40.
    if (g_settings[SETTING_NO_POINTER_MOVE] == 0 && g_mouse_idle == 0) SetMousePoint(m.x + 20, m.y + 45);

    FrameLoop frame{FRAME_SLEEP_MENU};
    while (begin_frame(frame)) {
        draw_modal_scene_background();
        draw_menu_box(m, title, names, shown.data(), cursor);
        int row = *cursor;
        // The bounds test is needed because the cursor is clamped to count, which hidden entries
        // make larger than the shown list.
        if (descriptions != nullptr && row >= 0 && row < static_cast<int>(shown.size())) {
            const char* d = descriptions[shown[row]];
            if (!is_hidden(d, MENU_DESCRIPTION_BYTES)) {
                NameText t = name_text(d, MENU_DESCRIPTION_BYTES);
                draw_caption_box(m.y + m.h, m.x, t.text, m.w, 1);
            }
        }
        end_frame();

        // All zero means a single tab; the block is rebuilt every frame so that no change carries
        // over.
        int tabs[4] = {0, 0, 0, 0};
        int input = menu_cursor_input(cursor, column_length, count, rows.data(), tabs);
        bool choose = false;
        // A click chooses the entry under the pointer even when the keyboard held the
        // cursor while the frame was drawn: the click itself gives the cursor back to
        // the mouse, so the first click on an entry is never lost.
        int clicked = input == MENU_INPUT_CLICK ? menu_entry_at_pointer(m) : -1;
        if (clicked >= 0) {
            *cursor = clicked;
            choose = true;
        } else if (input == MENU_INPUT_CONFIRM) {
            choose = true;
        } else if (input == MENU_INPUT_CANCEL) {
            break;
        }
        if (choose) {
            int c = *cursor;
            int entry = c >= 0 && c < count ? rows[static_cast<size_t>(c) * MENU_ENTRY_INTS] : 0;
            // A zero row has no entry behind it, so confirming there ends the menu as a cancel.
            if (entry <= 0) break;
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            // Moves the pending guard of the confirming press into its guard, so the next screen
            // does not take the same press.
            update_input();
            return entry;
        }
        // The flag stays set here, which lets the menus below close as well.
        if (g_close_menus == 1) break;
    }
    // On quit the function leaves without the cancel sound or another input update.
    if (g_quit_requested) return 0;
    play_se(SE_CANCEL, SE_MODE_NORMAL);
    update_input();
    return 0;
}

// ---------------------------------------------------------------- long list

int choose_from_long_list(const char* title, const char (*entries)[LONG_LIST_BYTES], int* cursor) {
    // The cursor here indexes the full table of LONG_LIST_ENTRIES rows, hidden ones included, so
    // the result is simply the cursor plus 1.
    int local_cursor = 0;
    if (cursor == nullptr) cursor = &local_cursor;
    // The captured screen is a graphic owned by this function; every way out of the loop must
    // reach the DeleteGraph below it.
    int frozen = capture_back_screen();

    const bool titled = has_title(title);
    int cw = title != nullptr ? GetDrawStringWidthToHandle(title, -1, g_font_small) : 0;
    int shown[LONG_LIST_ENTRIES];
    int n = 0;
    for (int i = 0; i < LONG_LIST_ENTRIES; ++i) {
        if (is_hidden(entries[i], LONG_LIST_BYTES)) continue;
        shown[n++] = i;
        int w = GetDrawStringWidthToHandle(entries[i], static_cast<int>(strnlen(entries[i], LONG_LIST_BYTES)),
                                           g_font_small);
        if (w > cw) cw = w;
    }
    int bw = cw + 40, bh = n * 20 + (titled ? 55 : 25);
    int bx = clamp_int(512 - bw / 2, 0, 1024 - bw);
    int by = clamp_int(384 - bh / 2, 0, 768 - bh);
    int top = titled ? by + 40 : by + 15;

    *cursor = clamp_int(*cursor, 0, LONG_LIST_ENTRIES - 1);
    // A cursor that starts on a hidden row moves to the first visible one; with no visible row it
    // stays, and a confirm then returns 0.
    if (is_hidden(entries[*cursor], LONG_LIST_BYTES) && n > 0) *cursor = shown[0];

    FrameLoop frame{FRAME_SLEEP_MENU};
    // -1 stands for undecided and tells a loop ended from outside apart from a cancel, which is 0.
    int result = -1;
    while (begin_frame(frame)) {
        draw_frozen_background(frozen);
        draw_window(-1, bx, by, bw, bh);
        if (titled) {
            draw_bar(-1, -1, -1, bx + 5, by + 13, cw + 30, 18);
            draw_text(bx + 15, by + 15, title, 255, 255, 255, g_font_main);
        }
        int pointed = -1;
        if (g_mouse_idle == 0) {
            for (int k = 0; k < n; ++k) {
                int ey = top + 20 * k;
                if (g_mouse_x >= bx + 20 && g_mouse_x < bx + 20 + cw && g_mouse_y >= ey &&
                    g_mouse_y < ey + 10) {
                    pointed = shown[k];
                    *cursor = shown[k];
                    break;
                }
            }
        }
        for (int k = 0; k < n; ++k) {
            NameText t = name_text(entries[shown[k]], LONG_LIST_BYTES);
            draw_entry(bx + 20, top + 20 * k, cw, t.text, shown[k] == *cursor, g_font_small);
        }
        end_frame();

        if (mouse_clicked(MOUSE_LEFT)) {
            if (pointed >= 0) {
                result = pointed + 1;
                break;
            }
        } else if (mouse_clicked(MOUSE_RIGHT)) {
            result = 0;
            break;
        }
        if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_B)) {
            result = is_hidden(entries[*cursor], LONG_LIST_BYTES) ? 0 : *cursor + 1;
            break;
        }
        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE)) {
            // Escape and pad START also raise the flag that closes the menus underneath, while E
            // and pad A leave only this list.
            g_close_menus = 1;
            result = 0;
            break;
        }
        if (key_pressed(KEYREC_E, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_A)) {
            result = 0;
            break;
        }
        if (pad_pressed(PRESS_ONCE, PAD_START)) {
            g_close_menus = 1;
            result = 0;
            break;
        }
        // The range tests come first because the values are used as record numbers.
        if ((g_list_cancel_key >= 0 && g_list_cancel_key < KEY_RECORD_COUNT &&
             key_pressed(g_list_cancel_key, PRESS_ONCE)) ||
            (g_list_cancel_button >= 0 && g_list_cancel_button < PAD_RECORD_COUNT &&
             pad_pressed(PRESS_ONCE, g_list_cancel_button))) {
            result = 0;
            break;
        }

        int step = 0;
        // The single | runs both tests even if the first fires, so each held key has its press
        // consumed; with || the second could fire a frame later.
        bool up = key_pressed(KEYREC_UP, PRESS_ONCE_SLOW) | key_pressed(KEYREC_W, PRESS_ONCE_SLOW);
        bool down = key_pressed(KEYREC_DOWN, PRESS_ONCE_SLOW) | key_pressed(KEYREC_S, PRESS_ONCE_SLOW);
        bool pad_up = pad_pressed(PRESS_REPEAT, PAD_UP) | pad_pressed(PRESS_REPEAT, PAD_LSTICK_UP);
        bool pad_down = pad_pressed(PRESS_REPEAT, PAD_DOWN) | pad_pressed(PRESS_REPEAT, PAD_LSTICK_DOWN);
        if (up || pad_up) step = -1;
        // Up and down together cancel out to 0, though the cursor sound still plays.
        if (down || pad_down) step = step == -1 ? 0 : 1;
        if (up || down || pad_up || pad_down) {
            g_mouse_idle = 1;
            play_se(SE_CURSOR, SE_MODE_NORMAL);
        }
        if (step != 0) {
            int c = *cursor;
            for (int tries = 0; tries < LONG_LIST_ENTRIES; ++tries) {
                // Adding the length keeps the remainder from going negative: from row 0 a step of
                // -1 gives the last row. The try limit ends the search when every row is hidden.
                c = (c + step + LONG_LIST_ENTRIES) % LONG_LIST_ENTRIES;
                if (!is_hidden(entries[c], LONG_LIST_BYTES)) break;
            }
            *cursor = c;
        }
        if (g_close_menus == 1) {
            result = 0;
            break;
        }
    }
    DeleteGraph(frozen);
    if (g_quit_requested && result < 0) return 0;
    if (result < 0) result = 0;
    play_se(result > 0 ? SE_CONFIRM : SE_CANCEL, SE_MODE_NORMAL);
    update_input();
    return result;
}

// ---------------------------------------------------------------- text entry

void input_text_at_pointer(char* buffer, int max_bytes, int split) {
    // The buffer needs max_bytes + 1 bytes, as the copy back adds a terminator.
    if (buffer == nullptr || max_bytes < 1) return;
    if (max_bytes > 255) max_bytes = 255;
    int x = g_mouse_x - 70, y = g_mouse_y - 45;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    // Keeps the box clear of the right edge: 20 bytes allow x up to 775 - 180 = 595.
    if (x > 775 - 9 * max_bytes) x = 775 - 9 * max_bytes;
    if (y > 535) y = 535;

    SetDrawScreen(DX_SCREEN_BACK);
    draw_scene_background();
    // A byte counts as 8.5 pixels; multiplying before dividing keeps the half, so 20 bytes give
    // 170 plus 40 of margin.
    draw_window(-1, x, y, max_bytes * 85 / 10 + 40, 60);
    if (split > 0) {
        // Both coloured fields get the same width: 20 bytes split at 10 give two of 85 pixels,
        // together the 170 of the text.
        int l = (max_bytes - split) * 85 / 10;
        draw_filled_box(255, 0, x + 20, y + 20, l, 15, GetColor(0, 0, 150));
        draw_filled_box(255, 0, x + 20 + l, y + 20, l, 15, GetColor(150, 0, 0));
    }
    // The window must be on screen by now, because KeyInputString blocks in a loop of its own
    // until the entry ends.
    ScreenFlip();
    Sleep(30);

    // White text and cursor; what the input method composes stands on light blue, with a
    // pink cursor and a green underline; every other colour stays as the kit has it.
    const unsigned long long white = GetColor(255, 255, 255), black = GetColor(0, 0, 0);
    const unsigned long long keep = KIT_KEEP_COLOUR;
    SetKeyInputStringColor(white, white, keep, keep, GetColor(155, 155, 255), GetColor(255, 155, 155),
                           GetColor(105, 255, 105), keep, keep, white, white, black, black, black);

    // The entry runs on a scratch copy: the player's text reaches the buffer only as whole
    // characters within max_bytes, whatever the entry returns.
    char scratch[LONG_LIST_BYTES + 2];
    copy_text_bounded(scratch, max_bytes + 1, buffer, max_bytes);
    int result = KeyInputString(x + 20, y + 20, max_bytes, scratch, TRUE);
    scratch[max_bytes + 1] = '\0';
    // Only a finished entry (1) reaches the buffer; a cancelled one leaves the old text untouched.
    if (result == 1) copy_text_bounded(buffer, max_bytes + 1, scratch, max_bytes);
    if (result == -1) g_quit_requested = 1;

    KeyRecord& ret = g_key_records[KEYREC_RETURN];
    if (CheckHitKey(ret.key_code)) {
        // The RETURN that ended the entry may still be down; the pending guard keeps it from
        // confirming something on the next screen.
        if (ret.guard == 0) ret.pending_guard = 1;
    } else {
        ret.held = 0;
    }
}

// ---------------------------------------------------------------- progress

namespace {

constexpr uint32_t PROGRESS_PAUSE_MS = 100;
bool g_progress_pause_pending = false;
uint32_t g_progress_pause_start = 0;

void draw_progress_box(const char* text, bool pause_here) {
    // Steps count even when nothing is drawn. An interval of 2 starting from countdown 0 runs 2,
    // 1, 0 and draws on the third call; an interval of 0 draws on every call.
    g_progress_steps += 1;
    g_progress_countdown -= 1;
    if (g_progress_countdown < 0) g_progress_countdown = g_progress_interval;
    if (g_progress_countdown > 0) return;
    int p = ceil_percent(g_progress_steps, g_progress_total);
    // The window shown before stays its full time before this one replaces it.
    finish_progress_pause();
    if (ProcessMessage() == -1) {
        g_quit_requested = 1;
        return;
    }
    SetDrawScreen(DX_SCREEN_BACK);
    draw_scene_background();
    draw_window(-1, 402, 351, 220, 65);
    // The full bar is 185 pixels wide, so 40 percent gives 74.
    if (g_progress_steps > 0) draw_filled_box(255, 0, 417, 381, p * 185 / 100, 20, GetColor(100, 100, 250));
    draw_text(412, 361, text != nullptr ? text : "", 255, 255, 255, g_font_main);
    ScreenFlip();
    if (pause_here) {
        Sleep(PROGRESS_PAUSE_MS);
    } else {
        // Instead of sleeping, notes when the window appeared, so the caller's work counts towards
        // its display time.
        g_progress_pause_pending = true;
        g_progress_pause_start = GetTickCount();
    }
}

}  // namespace

void show_progress_box(const char* text) { draw_progress_box(text, true); }

void show_progress_box_while_working(const char* text) { draw_progress_box(text, false); }

// Sleeps only for what is left of the 100 ms: after 30 ms of work it waits 70, after 150 not at
// all. Clearing the flag first makes a repeated call harmless. It is also the call to make after
// the last step, whose window has no successor to wait for it.
void finish_progress_pause() {
    if (!g_progress_pause_pending) return;
    g_progress_pause_pending = false;
    // Unsigned subtraction stays correct when the tick counter wraps around to 0.
    const uint32_t shown = GetTickCount() - g_progress_pause_start;
    if (shown < PROGRESS_PAUSE_MS) Sleep(PROGRESS_PAUSE_MS - shown);
}
