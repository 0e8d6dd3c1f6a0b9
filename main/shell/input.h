// The input layer: keyboard, mouse and one game pad, polled once per 30-ms frame.
//
// Every input source has a KeyRecord that remembers whether its last press was already
// consumed. A test on a record fires in one of five modes (PRESS_*):
//   0 PRESS_EVERY_FRAME  every frame while down, guard ignored
//   1 PRESS_ONCE         once per press (sets the pending guard to 1)
//   2 PRESS_ONCE_SLOW    once per press, and the next press only after 6 updates up
//   3 PRESS_REPEAT       at once, then every 6th frame while held
//   4 PRESS_HELD         every frame while down, guard ignored; sets the held flag
// The pending guard moves into the guard at the next update_input, so every later test
// in the same frame still sees the press, and the next screen does not.
//
// Usage in a frame: update_input() once at the start (the frame helper does it), then
// any number of key_pressed / pad_pressed / mouse_clicked tests.
#pragma once

#include "kit.h"

struct KeyRecord {
    int key_code;          // kit key code (keyboard records only)
    int guard;             // while above 0 the record does not fire in modes 1..3
    int pending_guard;     // moved into the guard by the next update
    int repeat_countdown;  // mode 3: keeps the guard at 1 while above 0
    int held;              // mode 4: 1 while the input is seen down
    int reserved;
};
static_assert(sizeof(KeyRecord) == 24);

// Modes of a test.
constexpr int PRESS_EVERY_FRAME = 0;
constexpr int PRESS_ONCE = 1;
constexpr int PRESS_ONCE_SLOW = 2;
constexpr int PRESS_REPEAT = 3;
constexpr int PRESS_HELD = 4;
constexpr int REPEAT_FRAMES = 6;

// ---------------------------------------------------------------- key records
constexpr int KEY_RECORD_COUNT = 60;
constexpr int KEYREC_LSHIFT = 0;
constexpr int KEYREC_RSHIFT = 1;
constexpr int KEYREC_SPACE = 2;
constexpr int KEYREC_RETURN = 3;
constexpr int KEYREC_HOME = 4;
constexpr int KEYREC_END = 5;
constexpr int KEYREC_LEFT = 7;
constexpr int KEYREC_RIGHT = 8;
constexpr int KEYREC_UP = 9;
constexpr int KEYREC_DOWN = 10;
constexpr int KEYREC_1 = 11;  // 11..19 keys 1..9
constexpr int KEYREC_2 = 12;
constexpr int KEYREC_3 = 13;
constexpr int KEYREC_4 = 14;
constexpr int KEYREC_5 = 15;
constexpr int KEYREC_6 = 16;
constexpr int KEYREC_7 = 17;
constexpr int KEYREC_8 = 18;
constexpr int KEYREC_9 = 19;
constexpr int KEYREC_0 = 20;
constexpr int KEYREC_Z = 21;
constexpr int KEYREC_X = 22;
constexpr int KEYREC_C = 23;
constexpr int KEYREC_V = 24;
constexpr int KEYREC_BACK = 25;
constexpr int KEYREC_MINUS = 26;
constexpr int KEYREC_A = 27;
constexpr int KEYREC_S = 28;
constexpr int KEYREC_D = 29;
constexpr int KEYREC_F = 30;
constexpr int KEYREC_ESCAPE = 31;
constexpr int KEYREC_PGUP = 32;
constexpr int KEYREC_PGDN = 33;
constexpr int KEYREC_Q = 34;
constexpr int KEYREC_W = 35;
constexpr int KEYREC_E = 36;
constexpr int KEYREC_DELETE = 37;
constexpr int KEYREC_T = 38;
constexpr int KEYREC_Y = 39;
constexpr int KEYREC_U = 40;
constexpr int KEYREC_I = 41;
constexpr int KEYREC_O = 42;
constexpr int KEYREC_P = 43;
constexpr int KEYREC_LCONTROL = 44;
constexpr int KEYREC_RCONTROL = 45;
constexpr int KEYREC_B = 46;
constexpr int KEYREC_N = 47;
constexpr int KEYREC_M = 48;
constexpr int KEYREC_TAB = 49;
constexpr int KEYREC_R = 50;

// ---------------------------------------------------------------- pad records
constexpr int PAD_RECORD_COUNT = 30;
constexpr int PAD_UP = 0;
constexpr int PAD_DOWN = 1;
constexpr int PAD_LEFT = 2;
constexpr int PAD_RIGHT = 3;
constexpr int PAD_START = 4;
constexpr int PAD_BACK = 5;
constexpr int PAD_LTHUMB = 6;
constexpr int PAD_RTHUMB = 7;
constexpr int PAD_LB = 8;
constexpr int PAD_RB = 9;
constexpr int PAD_A = 12;
constexpr int PAD_B = 13;
constexpr int PAD_X = 14;
constexpr int PAD_Y = 15;
constexpr int PAD_LSTICK_UP = 20;
constexpr int PAD_LSTICK_DOWN = 21;
constexpr int PAD_LSTICK_LEFT = 22;
constexpr int PAD_LSTICK_RIGHT = 23;
constexpr int PAD_RSTICK_UP = 24;
constexpr int PAD_RSTICK_DOWN = 25;
constexpr int PAD_RSTICK_LEFT = 26;
constexpr int PAD_RSTICK_RIGHT = 27;
constexpr int PAD_LTRIGGER = 28;
constexpr int PAD_RTRIGGER = 29;

constexpr int STICK_PRESS = 10000;   // at or beyond: pressed
constexpr int STICK_RELEASE = 5999;  // within -5999..5999: released
constexpr int TRIGGER_PRESS = 100;   // at or above: down

// ---------------------------------------------------------------- mouse
constexpr int MOUSE_LEFT = 0;
constexpr int MOUSE_RIGHT = 1;
constexpr int MOUSE_IDLE_DISTANCE = 20;

// ---------------------------------------------------------------- tables
extern KeyRecord g_key_records[KEY_RECORD_COUNT];
extern KeyRecord g_mouse_buttons[2];
extern KeyRecord g_pad_records[PAD_RECORD_COUNT];
extern XINPUT_STATE g_pad_state;
extern int g_pad_connected;  // 1 when the last read found pad 1
extern int g_mouse_x;
extern int g_mouse_y;
extern int g_mouse_idle;  // 1: the keyboard or pad has the cursor
extern int g_mouse_press_x;
extern int g_mouse_press_y;
extern int g_close_menus;  // 1: every open menu closes in turn; the field loop clears it

// ---------------------------------------------------------------- operations
// Clears every record and writes the default key codes.
void set_default_key_bindings();
// Once at the start of every frame, before any test.
void update_input();
// 1 when button (MOUSE_LEFT / MOUSE_RIGHT) is down and its press is not consumed yet.
int mouse_clicked(int button);
// 1 when key record `record` (0..59) fires in `mode` (0..4).
int key_pressed(int record, int mode);
// 1 when pad record `button` (0..29) fires in `mode`; 0 whenever no pad is connected.
int pad_pressed(int mode, int button);

// Results of menu_cursor_input.
constexpr int MENU_INPUT_NONE = 0;
constexpr int MENU_INPUT_CLICK = 1;
constexpr int MENU_INPUT_CONFIRM = 2;
constexpr int MENU_INPUT_CANCEL = 3;
constexpr int MENU_INPUT_PREV_PAGE = 4;
constexpr int MENU_INPUT_NEXT_PAGE = 5;
constexpr int MENU_ENTRY_INTS = 12;  // ints per row of the entries table

// Tab block of menu_cursor_input.
constexpr int TAB_INDEX = 0;
constexpr int TAB_HIGHEST = 1;
constexpr int TAB_SECOND_INDEX = 2;
constexpr int TAB_SECOND_HIGHEST = 3;

// The shared input step of the vertical menus and lists. cursor: index 0..count-1,
// updated; column_length: entries per column (0 or 1 for one column); count: entries per
// tab; entries: rows of 12 ints for all tabs one after the other, int 0 above 0 marks a
// selectable entry (nullptr: all selectable); tabs: tab index, highest tab index, second
// index, highest second index, updated (nullptr: no tabs). Returns MENU_INPUT_*.
int menu_cursor_input(int* cursor, int column_length, int count, const int* entries, int* tabs);
// The up and down inputs (UP, DOWN, W, S, pad up, pad down, left stick up and down) tested
// with `move` (PRESS_*): -1, 0 or +1, the last input that fires deciding; every input that
// fires gives the keyboard the cursor and sounds the cursor step.
int read_vertical_step(int move);
// The same for left and right (LEFT, RIGHT, A, D, pad left, pad right, left stick).
int read_horizontal_step(int move);
// -1, 0 or +1 from the up and down inputs, also added to *value (no clamping).
int read_updown_step(int* value);
// The pace of the cursor inputs this frame (PRESS_*): every frame while either shift or pad X
// is held, else the key-repeat pace.
int cursor_move_pace();
// The entry the confirm inputs pick this frame on a screen whose entries the pointer can
// choose: a left click picks `pointed` - 1 (`pointed`: the entry under the pointer plus 1, 0
// for none; only while the mouse has the cursor), RETURN, F or pad B pick `cursor`. -1 when
// nothing is picked.
int read_confirmed_entry(int cursor, int pointed);
// Keeps the cursor inputs (arrow keys, W A S D, the pad's cross and left stick) that are down
// now from firing once per press (or repeating) until they have been released: a key held
// from before a screen opened, such as the arrow the player walked with, moves nothing in it.
void hold_back_held_cursor_inputs();
// Keeps every input that fired once this frame (a key, a pad button or a mouse button read
// with a once mode) from firing again until it has been released: a screen that closes on an
// input, such as the message log on RETURN, hands the frame back to the screen below, which
// must not take the same press for its own.
void hold_back_inputs_fired_this_frame();
// True when an input that closes a screen fired this frame: a right click, ESC, E or pad A,
// and pad START as well where `with_pad_start` (screens that give START no other use).
bool read_close_input(bool with_pad_start);
// A page shown over the field (an item's data page, a territory's panel) closes on a confirm
// (SE_CONFIRM) or a cancel (SE_CANCEL); Escape also closes every open menu. True once closed.
bool read_page_dismissal();
// Moves a free pointer on the 1024 x 768 screen with the held arrow keys, W A S D, the pad's
// cross and left stick: `step` pixels a frame, `shift_step` while left shift is held, either
// times 4 while right shift or pad X is held (times 16 with both); the point stays within
// 0..1024 x 0..768. True when any input moved it (the keyboard then has the cursor).
bool step_free_pointer(int& px, int& py, int step, int shift_step);
