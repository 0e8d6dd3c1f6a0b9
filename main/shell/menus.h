// The modal choosers of the toolkit: the vertical menu (choose_from_menu, with its sizing
// measure_menu and drawing draw_menu_box), the long list over a frozen screen, the text
// entry near the pointer, and the progress window of saving and loading.
#pragma once

constexpr int MENU_NAME_BYTES = 32;
constexpr int MENU_DESCRIPTION_BYTES = 128;
constexpr int MENU_COLUMN_ENTRIES = 30;
constexpr int MENU_AT_POINTER = 9999;  // x and y both 9999: the menu opens at the pointer
constexpr int MENU_CENTRED = -1;

constexpr int LONG_LIST_ENTRIES = 30;
constexpr int LONG_LIST_BYTES = 256;

// The input that opened the long list also closes it (-1: none).
extern int g_list_cancel_key;     // key record 0..59 or -1
extern int g_list_cancel_button;  // pad record 0..29 or -1

// Progress of the save and load routines.
extern int g_progress_steps;
extern int g_progress_total;
extern int g_progress_countdown;
extern int g_progress_interval;

// Size and place of a menu box.
struct MenuLayout {
    int x, y;          // top-left corner
    int w, h;          // box size
    int column_width;  // cw: the hot width of an entry; columns step cw + 20
    int shown;         // number of shown entries
    int has_title;
};

// Entry names of 32 bytes; a name of exactly "0" is hidden. descriptions may be nullptr;
// a description "0" shows no caption box. cursor: the caller's shown-list index, kept.
// Returns the chosen entry's index + 1, or 0 on cancel or quit.
int choose_from_menu(const char* title, const char (*names)[MENU_NAME_BYTES],
                     const char (*descriptions)[MENU_DESCRIPTION_BYTES], int count, int x, int y,
                     int* cursor);
MenuLayout measure_menu(const char* title, const char (*names)[MENU_NAME_BYTES], int count, int x, int y);
// Draws the menu for one frame; shown[] lists the entry indices in shown order. Moves
// *cursor to the entry under the pointer while the mouse has the cursor and returns that
// shown index, or -1 when the pointer is over no entry.
int draw_menu_box(const MenuLayout& layout, const char* title, const char (*names)[MENU_NAME_BYTES],
                  const int* shown, int* cursor);

// Up to 30 texts of 256 bytes ("0" hides one); cursor is an entry index. Returns the chosen
// entry's index + 1, or 0 on cancel or quit.
int choose_from_long_list(const char* title, const char (*entries)[LONG_LIST_BYTES], int* cursor);

// The kit's text entry in a small window near the pointer: at most max_bytes bytes (never a
// split two-byte character) are written into buffer, plus the terminator, so buffer must
// hold max_bytes + 1 bytes. split > 0 shows the guide bars.
void input_text_at_pointer(char* buffer, int max_bytes, int split);

// Counts one progress step and, when due, draws the progress window at once; the window then
// stays on the screen for 100 ms before the function returns.
void show_progress_box(const char* text);
// The same, except that the caller's work goes on while the window stays: the function returns
// right after the window is shown, and the 100 ms, counted from then, are waited out (what is
// left of them) before the next progress window replaces it, or by finish_progress_pause. A
// step on the screen lasts as long as the work it covers, and at least 100 ms.
void show_progress_box_while_working(const char* text);
// Waits out what is left of the 100 ms of the last window shown by
// show_progress_box_while_working; nothing when none is pending.
void finish_progress_pause();
