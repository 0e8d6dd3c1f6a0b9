// The character list screen: a paged, sortable table of characters in six column sets, and
// the list frame (state record, entry list, key help) that the city, force, item and soldier
// lists share.
#pragma once

// The state of one list screen. The caller owns it, zeroes it before the first opening and
// keeps it between openings so that page, column set and order persist.
struct ListState {
    int page;             // page shown, from 0
    int last_page;        // index of the last page; set by the screen when it opens
    int column_set;       // column set shown
    int last_column_set;  // highest column set; set by the screen when it opens
    int subject;          // character whose relations are shown (soldier list: place of its panel)
    int sort_column;      // column code of the last sort; 0 before the first
    int keep_direction;   // 1: the next sort does not reverse even on the same column
    int reversed;         // 0: each column's first order; 1: the opposite order
};
static_assert(sizeof(ListState) == 8 * 4);

// One entry of a list. Lists are arrays of fixed capacity packed from entry 0; the first
// entry whose id is 0 ends the list.
struct ListEntry {
    int id;        // character id (place row, ruler, item row, soldier unit); 0 ends the list
    int disabled;  // 0 selectable; non-zero refused when chosen; 1 also greys the text
};
static_assert(sizeof(ListEntry) == 2 * 4);

constexpr int CHARACTER_LIST_CAPACITY = 3000;
constexpr int CHARACTER_LIST_ROWS = 34;  // rows a page
constexpr int CHARACTER_LIST_LAST_COLUMN_SET = 5;

// Modal table over entries[3000]. Returns the id of the chosen entry, or 0 on cancel or
// quit. The row cursor (0..33 on the page) is written back on a choice and on a cancel.
int show_character_list(ListState& state, int& cursor, ListEntry* entries);
// Reorders the entries by a column code and updates the sort fields of the state; a code
// below 1 does nothing. Choosing the same column twice reverses the order unless
// state.keep_direction is set; equal keys keep their order.
void sort_character_list(ListEntry* entries, ListState& state, int column);
// The key-help panel of the table screens: five windows of 135 x 35 from (x, y) down.
// The y-before-x order is the panel's own.
void draw_list_key_help(int y, int x);
// The system menu's browser: mode 0 every known character, 1 those of the player's force,
// 2 the player's subordinates; the player is always the first entry. A chosen row opens
// the character sheet and the list comes back.
void show_character_info_list(int mode);

// The system menu's entry point (mode as show_character_info_list).
void open_character_list(int mode);
