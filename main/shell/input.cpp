/*
 * Polls keyboard, mouse and pad, answers whether an input fires, and builds menu, list and pointer
 * control on those answers. A test that fires notes a pending guard or a repeat countdown in the
 * input's record; the next update_input turns that into the guard that blocks further presses.
 * Several tests between two updates can therefore see the same press. g_mouse_idle is shared by
 * the mouse, key and pad code and tells which side leads the cursor: 0 the mouse, 1 the keys or
 * pad.
 */
#include "shell/input.h"

#include <algorithm>

#include "shell/numbers.h"
#include "shell/sound_effects.h"

KeyRecord g_key_records[KEY_RECORD_COUNT];
KeyRecord g_mouse_buttons[2];
KeyRecord g_pad_records[PAD_RECORD_COUNT];
XINPUT_STATE g_pad_state;
int g_pad_connected;
int g_mouse_x;
int g_mouse_y;
// 1 while keys or pad lead the cursor or the mouse is outside the screen; mouse_clicked sets it
// back to 0 on a press or after enough movement.
int g_mouse_idle;
int g_mouse_press_x;
int g_mouse_press_y;
// Raised by ESC in menu_cursor_input and read_page_dismissal, and by pad START in the former;
// nothing here lowers it again.
int g_close_menus;

namespace {

struct Binding {
    int record;
    int key_code;
};

constexpr Binding DEFAULT_BINDINGS[] = {
    {KEYREC_LSHIFT, KEY_INPUT_LSHIFT},
    {KEYREC_RSHIFT, KEY_INPUT_RSHIFT},
    {KEYREC_SPACE, KEY_INPUT_SPACE},
    {KEYREC_RETURN, KEY_INPUT_RETURN},
    {KEYREC_HOME, KEY_INPUT_HOME},
    {KEYREC_END, KEY_INPUT_END},
    {KEYREC_LEFT, KEY_INPUT_LEFT},
    {KEYREC_RIGHT, KEY_INPUT_RIGHT},
    {KEYREC_UP, KEY_INPUT_UP},
    {KEYREC_DOWN, KEY_INPUT_DOWN},
    {KEYREC_1, KEY_INPUT_1},
    {KEYREC_2, KEY_INPUT_2},
    {KEYREC_3, KEY_INPUT_3},
    {KEYREC_4, KEY_INPUT_4},
    {KEYREC_5, KEY_INPUT_5},
    {KEYREC_6, KEY_INPUT_6},
    {KEYREC_7, KEY_INPUT_7},
    {KEYREC_8, KEY_INPUT_8},
    {KEYREC_9, KEY_INPUT_9},
    {KEYREC_0, KEY_INPUT_0},
    {KEYREC_Z, KEY_INPUT_Z},
    {KEYREC_X, KEY_INPUT_X},
    {KEYREC_C, KEY_INPUT_C},
    {KEYREC_V, KEY_INPUT_V},
    {KEYREC_BACK, KEY_INPUT_BACK},
    {KEYREC_MINUS, KEY_INPUT_MINUS},
    {KEYREC_A, KEY_INPUT_A},
    {KEYREC_S, KEY_INPUT_S},
    {KEYREC_D, KEY_INPUT_D},
    {KEYREC_F, KEY_INPUT_F},
    {KEYREC_ESCAPE, KEY_INPUT_ESCAPE},
    {KEYREC_PGUP, KEY_INPUT_PGUP},
    {KEYREC_PGDN, KEY_INPUT_PGDN},
    {KEYREC_Q, KEY_INPUT_Q},
    {KEYREC_W, KEY_INPUT_W},
    {KEYREC_E, KEY_INPUT_E},
    {KEYREC_DELETE, KEY_INPUT_DELETE},
    {KEYREC_T, KEY_INPUT_T},
    {KEYREC_Y, KEY_INPUT_Y},
    {KEYREC_U, KEY_INPUT_U},
    {KEYREC_I, KEY_INPUT_I},
    {KEYREC_O, KEY_INPUT_O},
    {KEYREC_P, KEY_INPUT_P},
    {KEYREC_LCONTROL, KEY_INPUT_LCONTROL},
    {KEYREC_RCONTROL, KEY_INPUT_RCONTROL},
    {KEYREC_B, KEY_INPUT_B},
    {KEYREC_N, KEY_INPUT_N},
    {KEYREC_M, KEY_INPUT_M},
    {KEYREC_TAB, KEY_INPUT_TAB},
    {KEYREC_R, KEY_INPUT_R},
};

void clear_record(KeyRecord& r) { r = KeyRecord{}; }

// Pending guard into the guard; the repeat countdown keeps the guard at 1 while it runs.
void advance_guards(KeyRecord& r) {
    if (r.pending_guard > 0) {
        r.guard = r.pending_guard;
        r.pending_guard = 0;
    }
    // A countdown of 3 goes 2, 1, 0 over three updates with guard 1, 1, 0, so a held key fires
    // again on the third frame. It overwrites a guard just taken from pending_guard. Letting go
    // does not shorten it: the next update puts the guard back to 1 until the count ends.
    if (r.repeat_countdown > 0) {
        r.repeat_countdown -= 1;
        r.guard = r.repeat_countdown > 0 ? 1 : 0;
    }
}

// A separate bound from STICK_PRESS: where STICK_RELEASE is the smaller, a stick resting between
// the two is neither down nor released, so its guard holds and a trembling thumb does not fire
// twice.
bool stick_released(int axis) { return axis >= -STICK_RELEASE && axis <= STICK_RELEASE; }

bool is_stick_record(int button) { return button >= PAD_LSTICK_UP && button <= PAD_RSTICK_RIGHT; }

// Whether pad record `button` is down in the last pad state read.
bool pad_input_down(int button) {
    const XINPUT_STATE& s = g_pad_state;
    if (button >= 0 && button <= 15) return s.Buttons[button] == 1;
    switch (button) {
        case PAD_LSTICK_UP: return s.ThumbLY >= STICK_PRESS;
        case PAD_LSTICK_DOWN: return s.ThumbLY <= -STICK_PRESS;
        case PAD_LSTICK_LEFT: return s.ThumbLX <= -STICK_PRESS;
        case PAD_LSTICK_RIGHT: return s.ThumbLX >= STICK_PRESS;
        case PAD_RSTICK_UP: return s.ThumbRY >= STICK_PRESS;
        case PAD_RSTICK_DOWN: return s.ThumbRY <= -STICK_PRESS;
        case PAD_RSTICK_LEFT: return s.ThumbRX <= -STICK_PRESS;
        case PAD_RSTICK_RIGHT: return s.ThumbRX >= STICK_PRESS;
        case PAD_LTRIGGER: return s.LeftTrigger >= TRIGGER_PRESS;
        case PAD_RTRIGGER: return s.RightTrigger >= TRIGGER_PRESS;
        default: return false;  // reserved records 16..19
    }
}

// Whether the input of pad record `button` counts as released for its guard.
bool pad_input_released(int button) {
    const XINPUT_STATE& s = g_pad_state;
    if (button >= 0 && button <= 15) return s.Buttons[button] == 0;
    switch (button) {
        case PAD_LSTICK_UP:
        case PAD_LSTICK_DOWN: return stick_released(s.ThumbLY);
        case PAD_LSTICK_LEFT:
        case PAD_LSTICK_RIGHT: return stick_released(s.ThumbLX);
        case PAD_RSTICK_UP:
        case PAD_RSTICK_DOWN: return stick_released(s.ThumbRY);
        case PAD_RSTICK_LEFT:
        case PAD_RSTICK_RIGHT: return stick_released(s.ThumbRX);
        case PAD_LTRIGGER: return s.LeftTrigger < TRIGGER_PRESS;
        case PAD_RTRIGGER: return s.RightTrigger < TRIGGER_PRESS;
        default: return true;
    }
}

// A keyboard or pad action of the toolkit: the keyboard/pad takes the cursor.
void cursor_step_feedback(bool with_sound) {
    g_mouse_idle = 1;
    if (with_sound) play_se(SE_CURSOR, SE_MODE_NORMAL);
}

}  // namespace

void set_default_key_bindings() {
    for (KeyRecord& r : g_key_records) clear_record(r);
    for (KeyRecord& r : g_mouse_buttons) clear_record(r);
    for (KeyRecord& r : g_pad_records) clear_record(r);
    for (const Binding& b : DEFAULT_BINDINGS) g_key_records[b.record].key_code = b.key_code;
}

// Must run once per frame, before the screen tests input. A second run in the same frame would
// turn pending guards into guards early, and later tests would miss a press that earlier ones saw.
void update_input() {
    GetMousePoint(&g_mouse_x, &g_mouse_y);

    const int buttons = GetMouseInput();
    for (int i = 0; i < 2; ++i) {
        KeyRecord& r = g_mouse_buttons[i];
        const bool down = (buttons & (i == MOUSE_LEFT ? MOUSE_INPUT_LEFT : MOUSE_INPUT_RIGHT)) != 0;
        // The guard falls before the pending one is taken over, the reverse of the key loop. A
        // click therefore blocks the button for the whole next frame even if it is let go at once.
        if (!down && r.guard > 0) r.guard -= 1;
        if (r.pending_guard > 0) {
            r.guard = r.pending_guard;
            r.pending_guard = 0;
        }
    }

    for (KeyRecord& r : g_key_records) {
        advance_guards(r);
        // Runs after advance_guards, so a PRESS_ONCE guard taken over in this pass drops to 0 at
        // once if the key is already up. A guard of 5 from PRESS_ONCE_SLOW would need five updates
        // with the key up.
        if (r.guard > 0 && CheckHitKey(r.key_code) == 0) r.guard -= 1;
    }

    // Without a pad the records keep the last state read, and their guards count down
    // from it.
    XINPUT_STATE state{};
    if (GetJoypadXInputState(DX_INPUT_PAD1, &state) != -1) {
        g_pad_state = state;
        g_pad_connected = 1;
    } else {
        g_pad_connected = 0;
    }

    for (int i = 0; i < PAD_RECORD_COUNT; ++i) {
        KeyRecord& r = g_pad_records[i];
        advance_guards(r);
        if (r.guard > 0 && pad_input_released(i)) r.guard -= 1;
    }
}

// Fires while the button is down, not on its release, and reads the button afresh. A mouse outside
// the screen gives up the cursor; the edges 1024 and 768 still count as inside.
int mouse_clicked(int button) {
    if (g_mouse_x < 0 || g_mouse_x > 1024 || g_mouse_y < 0 || g_mouse_y > 768) {
        g_mouse_idle = 1;
        return 0;
    }
    if (button != MOUSE_LEFT && button != MOUSE_RIGHT) return 0;
    KeyRecord& r = g_mouse_buttons[button];
    if (r.guard > 0) return 0;
    // While the mouse leads, the press position follows it. Once g_mouse_idle is set the position
    // stays put, and the mouse must get MOUSE_IDLE_DISTANCE away from it to lead again, so a
    // nudged mouse does not steal the cursor.
    if (g_mouse_idle == 0) {
        g_mouse_press_x = g_mouse_x;
        g_mouse_press_y = g_mouse_y;
    } else if (manhattan_distance(g_mouse_press_x, g_mouse_press_y, g_mouse_x, g_mouse_y) >=
               MOUSE_IDLE_DISTANCE) {
        g_mouse_idle = 0;
    }
    const int bit = button == MOUSE_LEFT ? MOUSE_INPUT_LEFT : MOUSE_INPUT_RIGHT;
    if ((GetMouseInput() & bit) != 0) {
        g_mouse_idle = 0;
        // Pending rather than guard, so another test of this button in the same frame also sees
        // the click.
        r.pending_guard = 1;
        return 1;
    }
    r.held = 0;
    return 0;
}

// PRESS_EVERY_FRAME and PRESS_HELD ignore the guard and leave it alone; the other modes refuse
// while it is above 0 and arm the record when they fire. An unknown mode never fires.
int key_pressed(int record, int mode) {
    if (record < 0 || record >= KEY_RECORD_COUNT) return 0;
    KeyRecord& r = g_key_records[record];
    if (CheckHitKey(r.key_code) == 0) {
        r.held = 0;
        return 0;
    }
    switch (mode) {
        case PRESS_EVERY_FRAME: return 1;
        case PRESS_ONCE:
        case PRESS_ONCE_SLOW:
        case PRESS_REPEAT:
            if (r.guard > 0) return 0;
            if (mode == PRESS_ONCE)
                r.pending_guard = 1;
            else if (mode == PRESS_ONCE_SLOW)
                r.pending_guard = REPEAT_FRAMES;
            else
                r.repeat_countdown = REPEAT_FRAMES;
            return 1;
        case PRESS_HELD: r.held = 1; return 1;
        default: return 0;
    }
}

// Mode comes first here, record first in key_pressed; both are ints, so the compiler does not
// catch a swap.
int pad_pressed(int mode, int button) {
    if (button < 0 || button >= PAD_RECORD_COUNT) return 0;
    // g_pad_state still holds the last state of a pad that was unplugged, so without this test a
    // button down at that moment would go on firing.
    if (!g_pad_connected) return 0;
    KeyRecord& r = g_pad_records[button];
    if (r.guard > 0 && (mode == PRESS_ONCE || mode == PRESS_ONCE_SLOW || mode == PRESS_REPEAT)) {
        return 0;
    }
    if (!pad_input_down(button)) {
        if (!is_stick_record(button)) r.held = 0;
        return 0;
    }
    // Both fields are rewritten on each press that fires, so a later test of the same button in
    // another mode replaces what an earlier one armed; PRESS_EVERY_FRAME and PRESS_HELD clear
    // both.
    r.pending_guard = mode == PRESS_ONCE ? 1 : mode == PRESS_ONCE_SLOW ? REPEAT_FRAMES : 0;
    r.repeat_countdown = mode == PRESS_REPEAT ? REPEAT_FRAMES : 0;
    if (mode == PRESS_HELD && !is_stick_record(button)) r.held = 1;
    return 1;
}

// The vertical cursor inputs in their fixed order (UP, DOWN, W, S, pad up, pad down,
// left stick up, left stick down), each tested with `move`; every input that fires
// gives the keyboard the cursor and sounds the step. The last one that fires decides.
int read_vertical_step(int move) {
    // There is no early exit, because each test that fires in a guarded mode also arms its own
    // record. UP held with S gives 1 and two sounds.
    int step = 0;
    if (key_pressed(KEYREC_UP, move)) step = -1, cursor_step_feedback(true);
    if (key_pressed(KEYREC_DOWN, move)) step = 1, cursor_step_feedback(true);
    if (key_pressed(KEYREC_W, move)) step = -1, cursor_step_feedback(true);
    if (key_pressed(KEYREC_S, move)) step = 1, cursor_step_feedback(true);
    if (pad_pressed(move, PAD_UP)) step = -1, cursor_step_feedback(true);
    if (pad_pressed(move, PAD_DOWN)) step = 1, cursor_step_feedback(true);
    if (pad_pressed(move, PAD_LSTICK_UP)) step = -1, cursor_step_feedback(true);
    if (pad_pressed(move, PAD_LSTICK_DOWN)) step = 1, cursor_step_feedback(true);
    return step;
}

int read_horizontal_step(int move) {
    int step = 0;
    if (key_pressed(KEYREC_LEFT, move)) step = -1, cursor_step_feedback(true);
    if (key_pressed(KEYREC_RIGHT, move)) step = 1, cursor_step_feedback(true);
    if (key_pressed(KEYREC_A, move)) step = -1, cursor_step_feedback(true);
    if (key_pressed(KEYREC_D, move)) step = 1, cursor_step_feedback(true);
    if (pad_pressed(move, PAD_LEFT)) step = -1, cursor_step_feedback(true);
    if (pad_pressed(move, PAD_RIGHT)) step = 1, cursor_step_feedback(true);
    if (pad_pressed(move, PAD_LSTICK_LEFT)) step = -1, cursor_step_feedback(true);
    if (pad_pressed(move, PAD_LSTICK_RIGHT)) step = 1, cursor_step_feedback(true);
    return step;
}

// Clicks, confirm, cancel and page turns return before the cursor is written, so *cursor changes
// only together with MENU_INPUT_NONE. A click result does not say which entry was hit; the caller
// has to work that out.
int menu_cursor_input(int* cursor, int column_length, int count, const int* entries, int* tabs) {
    // 1. clicks
    if (mouse_clicked(MOUSE_RIGHT)) return MENU_INPUT_CANCEL;
    if (mouse_clicked(MOUSE_LEFT)) return MENU_INPUT_CLICK;

    // 2. confirm
    if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
        pad_pressed(PRESS_ONCE, PAD_B)) {
        g_mouse_idle = 1;
        return MENU_INPUT_CONFIRM;
    }

    // 3. cancel; ESC and pad START close the whole stack of menus
    bool cancel = false;
    // The chain ends at the first input that fires: SPACE pressed together with ESC cancels this
    // menu only and does not raise g_close_menus.
    if (key_pressed(KEYREC_SPACE, PRESS_ONCE))
        cancel = true;
    else if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE))
        cancel = true, g_close_menus = 1;
    else if (key_pressed(KEYREC_E, PRESS_ONCE))
        cancel = true;
    else if (pad_pressed(PRESS_ONCE, PAD_A))
        cancel = true;
    else if (pad_pressed(PRESS_ONCE, PAD_START))
        cancel = true, g_close_menus = 1;
    if (cancel) {
        g_mouse_idle = 1;
        return MENU_INPUT_CANCEL;
    }

    // 4. movement mode
    const int move = cursor_move_pace();

    // 5. vertical step; the last input that fires decides
    int step = read_vertical_step(move);

    // 6. horizontal step
    // The search for a selectable entry (below) runs backwards after an up or left input,
    // even when a column wrap below turns the step itself around.
    bool backwards = step < 0;
    // Entries fill the menu column by column, so index = column * column_length + row, and left or
    // right moves by a whole column; it overrides an up or down of the same frame.
    if (column_length >= 2) {
        const int cl = column_length;
        if (const int across = read_horizontal_step(move); across != 0) step = across * cl;
        backwards = step < 0;
        // A vertical step wraps inside its column (columns 0..4).
        for (int k = 0; k <= 4; ++k) {
            // With 5 rows, down on 4 gives step -4 and lands on 0; up on 5 gives step 4 and lands
            // on 9. A sideways step is at least 2 in size, so it never matches these tests.
            if (step == 1 && *cursor == cl * (k + 1) - 1) {
                step = -(cl - 1);
                break;
            }
            if (step == -1 && *cursor == cl * k) {
                step = cl - 1;
                break;
            }
        }
    } else {
        if (key_pressed(KEYREC_LEFT, move) || key_pressed(KEYREC_A, move) || pad_pressed(move, PAD_LEFT) ||
            pad_pressed(move, PAD_LSTICK_LEFT)) {
            cursor_step_feedback(false);
            return MENU_INPUT_PREV_PAGE;
        }
        if (key_pressed(KEYREC_RIGHT, move) || key_pressed(KEYREC_D, move) || pad_pressed(move, PAD_RIGHT) ||
            pad_pressed(move, PAD_LSTICK_RIGHT)) {
            cursor_step_feedback(false);
            return MENU_INPUT_NEXT_PAGE;
        }
    }

    // 7. tabs and the second index
    if (tabs != nullptr) {
        // Tab and second index are changed straight in the caller's array. The highest values are
        // inclusive: with highest 3 there are four tabs, and going on from 3 gives 0.
        int& tab = tabs[TAB_INDEX];
        const int highest = tabs[TAB_HIGHEST];
        int& second = tabs[TAB_SECOND_INDEX];
        const int second_highest = tabs[TAB_SECOND_HIGHEST];
        if (key_pressed(KEYREC_Z, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_LB)) {
            tab -= 1;
            if (tab < 0) tab = highest;
            cursor_step_feedback(true);
        }
        if (key_pressed(KEYREC_C, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_RB)) {
            tab += 1;
            if (tab > highest) tab = 0;
            cursor_step_feedback(true);
        }
        if (key_pressed(KEYREC_TAB, PRESS_ONCE)) {
            // Shift+TAB steps back once per SHIFT press: the SHIFT press is consumed.
            if (key_pressed(KEYREC_LSHIFT, PRESS_ONCE)) {
                second -= 1;
                if (second < 0) second = second_highest;
            } else {
                second += 1;
                if (second > second_highest) second = 0;
            }
            cursor_step_feedback(false);
        }
        if (pad_pressed(PRESS_ONCE, PAD_LTRIGGER)) {
            second -= 1;
            if (second < 0) second = second_highest;
            cursor_step_feedback(false);
        }
        if (pad_pressed(PRESS_ONCE, PAD_RTRIGGER)) {
            second += 1;
            if (second > second_highest) second = 0;
            cursor_step_feedback(false);
        }
    }

    // Tabs have already been handled, so they work over an empty list; the modulo below would
    // divide by zero.
    if (count <= 0) return MENU_INPUT_NONE;

    // 8. apply the step
    int c = *cursor + step;
    if (c < 0) c += count;
    if (c >= count) c -= count;
    // A cursor handed in far outside the list is brought into it before any entry is read.
    c %= count;
    // % keeps the sign in C++: with 10 entries, -15 % 10 is -5, brought to 5 here.
    if (c < 0) c += count;
    *cursor = c;

    // 9. skip entries that cannot be selected
    if (entries != nullptr) {
        const int tab = tabs != nullptr ? tabs[TAB_INDEX] : 0;
        if (tab >= 0) {
            // Tabs lie one after another with count entries each, and the first int of an entry
            // decides. With count 10, entry 3 of tab 2 is entry 23 of the array.
            const int base = tab * count;
            auto selectable = [&](int i) { return entries[(base + i) * MENU_ENTRY_INTS] > 0; };
            if (!selectable(c)) {
                const int dir = backwards ? -1 : 1;
                int pos = c;
                // After count steps pos is back at c, so when nothing can be selected the cursor
                // stays there. Adding count keeps a backward step from 0 in range: (0 - 1 + 10) %
                // 10 is 9.
                for (int n = 0; n < count; ++n) {
                    pos = (pos + dir + count) % count;
                    if (selectable(pos)) break;
                }
                *cursor = pos;
            }
        }
    }
    return MENU_INPUT_NONE;
}

// Later tests override earlier ones: with both SHIFT keys down the right one wins and each press
// counts once, unless pad X is down too. Up lowers the value, and no range is applied.
int read_updown_step(int* value) {
    int move = PRESS_REPEAT;
    if (key_pressed(KEYREC_LSHIFT, PRESS_EVERY_FRAME)) move = PRESS_EVERY_FRAME;
    if (key_pressed(KEYREC_RSHIFT, PRESS_EVERY_FRAME)) move = PRESS_ONCE;
    if (pad_pressed(PRESS_EVERY_FRAME, PAD_X)) move = PRESS_EVERY_FRAME;

    int step = read_vertical_step(move);
    if (value != nullptr) *value += step;
    return step;
}

int cursor_move_pace() {
    const bool fast = key_pressed(KEYREC_LSHIFT, PRESS_EVERY_FRAME) ||
                      key_pressed(KEYREC_RSHIFT, PRESS_EVERY_FRAME) || pad_pressed(PRESS_EVERY_FRAME, PAD_X);
    return fast ? PRESS_EVERY_FRAME : PRESS_REPEAT;
}

// Gives each cursor input that is down now a guard, so the guarded modes refuse it; update_input
// lowers the guard once the input is up. PRESS_EVERY_FRAME is not held back.
void hold_back_held_cursor_inputs() {
    static constexpr int KEYS[] = {KEYREC_UP, KEYREC_DOWN, KEYREC_LEFT, KEYREC_RIGHT,
                                   KEYREC_W,  KEYREC_S,    KEYREC_A,    KEYREC_D};
    for (int record : KEYS) {
        KeyRecord& r = g_key_records[record];
        if (CheckHitKey(r.key_code) != 0 && r.guard < 1) r.guard = 1;
    }
    if (g_pad_connected == 0) return;
    static constexpr int BUTTONS[] = {PAD_UP,        PAD_DOWN,        PAD_LEFT,        PAD_RIGHT,
                                      PAD_LSTICK_UP, PAD_LSTICK_DOWN, PAD_LSTICK_LEFT, PAD_LSTICK_RIGHT};
    for (int button : BUTTONS) {
        KeyRecord& r = g_pad_records[button];
        if (pad_input_down(button) && r.guard < 1) r.guard = 1;
    }
}

void hold_back_inputs_fired_this_frame() {
    // A press that fired is marked by its pending guard; the guard itself only starts at the
    // next frame's update, so it is set now. It falls again once the input is released.
    auto hold = [](KeyRecord& r) {
        // The pending guard stays, so the next update sets the guard anew. PRESS_REPEAT leaves
        // only a countdown, so such a press is not held back here.
        if (r.pending_guard > 0 && r.guard < 1) r.guard = 1;
    };
    for (KeyRecord& r : g_key_records) hold(r);
    for (KeyRecord& r : g_pad_records) hold(r);
    for (KeyRecord& r : g_mouse_buttons) hold(r);
}

// Plays no sound and leaves g_close_menus alone, even for ESC. The chain ends at the first input
// that fires, so the ones after it are not armed.
bool read_close_input(bool with_pad_start) {
    return mouse_clicked(MOUSE_RIGHT) || key_pressed(KEYREC_ESCAPE, PRESS_ONCE) ||
           key_pressed(KEYREC_E, PRESS_ONCE) || (with_pad_start && pad_pressed(PRESS_ONCE, PAD_START)) ||
           pad_pressed(PRESS_ONCE, PAD_A);
}

// True for confirm and cancel alike; only the sound tells them apart, and confirm is tested first,
// so RETURN with SPACE sounds as a confirm.
bool read_page_dismissal() {
    if (mouse_clicked(MOUSE_LEFT) == 1 || key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 ||
        key_pressed(KEYREC_F, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_B) == 1) {
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        return true;
    }
    if (mouse_clicked(MOUSE_RIGHT) == 1 || key_pressed(KEYREC_SPACE, PRESS_ONCE) == 1 ||
        key_pressed(KEYREC_E, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_A) == 1) {
        play_se(SE_CANCEL, SE_MODE_NORMAL);
        return true;
    }
    if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1) {
        play_se(SE_CANCEL, SE_MODE_NORMAL);
        g_close_menus = 1;
        return true;
    }
    return false;
}

// pointed counts from 1 with 0 for nothing, cursor from 0: a click with pointed 3 returns 2. A
// click that hits nothing returns -1 without testing the keys.
int read_confirmed_entry(int cursor, int pointed) {
    if (mouse_clicked(MOUSE_LEFT)) return pointed > 0 && g_mouse_idle == 0 ? pointed - 1 : -1;
    if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
        pad_pressed(PRESS_ONCE, PAD_B))
        return cursor;
    return -1;
}

bool step_free_pointer(int& px, int& py, int step, int shift_step) {
    // Left SHIFT replaces the step, then right SHIFT and pad X each multiply it by 4: a shift_step
    // of 2 with all three held gives 32.
    if (key_pressed(KEYREC_LSHIFT, PRESS_EVERY_FRAME)) step = shift_step;
    if (key_pressed(KEYREC_RSHIFT, PRESS_EVERY_FRAME)) step *= 4;
    if (pad_pressed(PRESS_EVERY_FRAME, PAD_X)) step *= 4;
    int dx = 0, dy = 0;
    if (key_pressed(KEYREC_UP, PRESS_EVERY_FRAME) || key_pressed(KEYREC_W, PRESS_EVERY_FRAME) ||
        pad_pressed(PRESS_EVERY_FRAME, PAD_UP) || pad_pressed(PRESS_EVERY_FRAME, PAD_LSTICK_UP))
        dy = -1;
    if (key_pressed(KEYREC_DOWN, PRESS_EVERY_FRAME) || key_pressed(KEYREC_S, PRESS_EVERY_FRAME) ||
        pad_pressed(PRESS_EVERY_FRAME, PAD_DOWN) || pad_pressed(PRESS_EVERY_FRAME, PAD_LSTICK_DOWN))
        dy = 1;
    if (key_pressed(KEYREC_LEFT, PRESS_EVERY_FRAME) || key_pressed(KEYREC_A, PRESS_EVERY_FRAME) ||
        pad_pressed(PRESS_EVERY_FRAME, PAD_LEFT) || pad_pressed(PRESS_EVERY_FRAME, PAD_LSTICK_LEFT))
        dx = -1;
    if (key_pressed(KEYREC_RIGHT, PRESS_EVERY_FRAME) || key_pressed(KEYREC_D, PRESS_EVERY_FRAME) ||
        pad_pressed(PRESS_EVERY_FRAME, PAD_RIGHT) || pad_pressed(PRESS_EVERY_FRAME, PAD_LSTICK_RIGHT))
        dx = 1;
    if (dx == 0 && dy == 0) return false;
    constexpr int SCREEN_W = 1024;
    constexpr int SCREEN_H = 768;
    // Clamped to the same inclusive range that mouse_clicked accepts: x 1020 with step 8 gives
    // 1024.
    px = std::clamp(px + dx * step, 0, SCREEN_W);
    py = std::clamp(py + dy * step, 0, SCREEN_H);
    // The keys have the pointer: the mouse takes it back after moving 20 pixels from here.
    g_mouse_idle = 1;
    g_mouse_press_x = g_mouse_x;
    g_mouse_press_y = g_mouse_y;
    return true;
}
