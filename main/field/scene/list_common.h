// Pieces shared by the list screens: the page links and page text, the key-name choice,
// and the pointer set-back after a click.
#pragma once

#include <functional>
#include <vector>

#include "field/scene/character_list.h"

namespace list_common {

// True when the key help shows the pad's button names.
bool pad_help();
// The "Back" and "Next" links at (back_x, y) and (next_x, y), greyed (and not clickable)
// when greyed is true. Returns 300 while "Back" and 301 while "Next" is under the pointer,
// else 0.
int draw_page_links(int back_x, int next_x, int y, bool greyed);
// "<page + 1/last_page + 1>" in white at (x, y).
void draw_page_text(int page, int last_page, int x, int y);
// Puts the pointer back where the last click was pressed, unless the settings forbid it.
void put_pointer_back(int x, int y);
// Number of packed entries: up to the first id 0, at most capacity.
int count_entries(const ListEntry* entries, int capacity);
// Bytewise (unsigned) comparison of two 32-byte names; a name may lack its terminator.
int compare_names(const char* a, const char* b);
// A 32-byte name copied into a terminated buffer of 33 bytes.
struct Name {
    char text[33];
};
Name bounded_name(const char* name);
// The force name of a ruler and the name of an area place; empty for an id out of range.
Name force_name(int ruler);
Name place_name(int place);
// The kind of a ruler's current policy: the hundreds digit of its policy_state.
int policy_kind(int ruler);
// A ruler's policy as the city and force lists show it: kind is policy_kind; word is its
// name ("内政", "軍備", "戦争：", "同盟：", "和睦：", "宣戦："), nullptr for a kind outside
// 0..5; for kinds 2..5 target holds the target force's name, followed by "：" and the place
// for a war on a place (empty for kinds 0 and 1). ruler must be a character id.
struct PolicyText {
    int kind;
    const char* word;
    char target[80];
};
PolicyText policy_text(int ruler);
// Steps one page back or forward with wrap over 0..last_page.
int step_page(int page, int last_page, int step);

// ---------------------------------------------------------------- stable selection order
// The list screens order their entries by a repeated selection: take the first entry not yet
// taken as the candidate, let a later entry replace it only when its key is strictly better
// and the entry is eligible (its character present, its place ranked), and append the
// candidate to the new list. apply_selection_order gives exactly that order in
// O(n log n): eligible entries come out in stable key order, and an ineligible entry comes
// out when it is the earliest left and no eligible entry left beats it.
enum class SortCompare {
    NONE,  // no key compares: the order is kept
    NUMBER_DESCENDING,
    NUMBER_ASCENDING,
    NAME_DESCENDING,  // 32-byte names, bytewise
    NAME_ASCENDING,
};
struct SortItem {
    ListEntry entry;
    long long key;     // numeric key
    const char* name;  // 32-byte name key (NAME_*)
    bool eligible;     // may replace a candidate
};
// Takes every entry of entries[0..capacity) whose id is above 0, in order, as an item; the
// caller fills in key, name and eligible.
std::vector<SortItem> gather_sort_items(const ListEntry* entries, int capacity);
// Writes the items back in the selection's order from entry 0 and clears the rest.
void apply_selection_order(ListEntry* entries, int capacity, std::vector<SortItem>& items,
                           SortCompare compare);
// The comparison of a sort: by name when by_name, else by number when by_number, in the
// given direction; NONE (the order is kept) when neither.
SortCompare sort_compare(bool by_name, bool by_number, bool descending);
// The direction rule shared by the sorts: the same column again (without keep_direction)
// flips state.reversed; then sort_column := column and keep_direction := 0.
void update_sort_direction(ListState& state, int column);

// ---------------------------------------------------------------- the table screen frame
// One header of a table: text, x, column code; plain headers have no underline.
struct TableHeader {
    const char* text;
    int x;
    int code;
    bool plain;
};

// The look and behaviour a table screen (character, city, force list) adds to the frame.
class TableScreen {
  public:
    virtual ~TableScreen() = default;
    int capacity = CHARACTER_LIST_CAPACITY;
    int last_column_set = 0;
    int key_help_y = 5, key_help_x = 805;
    int window_w = 800;
    int band_x = 15, band_w = 780;
    int row_right = 790;      // right end of the highlight box and the separator line
    int pointer_right = 769;  // right end of the rows' pointer area

    // True when the entry ends the drawn rows.
    virtual bool ends_rows(const ListEntry& e) const { return e.id < 1; }
    // The headers of a column set, header 0 ("Name") first.
    virtual std::vector<TableHeader> headers(int column_set) const = 0;
    // Highest header the header cursor wraps to (the last header by default).
    virtual int header_wrap(int column_set) const { return static_cast<int>(headers(column_set).size()) - 1; }
    // Colour of the highlight box and of the row's text.
    virtual void row_colours(const ListEntry& e, bool highlighted, int highlight[3], int text[3]) const = 0;
    // Draws the row's content (name and columns) in the text colour.
    virtual void draw_row(const ListEntry& e, int y, const int colour[3], const ListState& state) const = 0;
    virtual void sort(ListEntry* entries, ListState& state, int code) const = 0;
    // What choosing the entry does: 1 accept, 0 refuse with sound 99, -1 nothing.
    virtual int choose(const ListEntry& e) const = 0;
};

// Runs the modal table screen; returns the chosen id, or 0 on cancel or quit. The row cursor
// is written back on a choice and on a cancel.
int run_table_screen(const TableScreen& screen, ListState& state, int& cursor, ListEntry* entries);

// Browses a table screen from its first row: each choice for which `opens` holds opens the
// chosen id's own screen through `open`, then the list shows again with its cursor kept. Ends
// on a cancel or a choice `opens` refuses, on quit, or when the opened screen sets
// g_close_menus (ESC there closes the browser too).
void browse_table_screen(const TableScreen& screen, ListState& state, ListEntry* entries,
                         const std::function<bool(int)>& opens, const std::function<void(int)>& open);

}  // namespace list_common
