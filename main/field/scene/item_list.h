// The item list screen: the items of one container as a grid of 50 names with icons a
// page, with the summary of the item under the cursor.
#pragma once

#include "field/scene/character_list.h"

// The state of the item list: the first four ints are those of ListState.
struct ItemListState {
    int page;             // page shown, from 0
    int last_page;        // last page: (entries - 1) / 50, at least 0
    int column_set;       // not used by this screen
    int last_column_set;  // not used by this screen
    int storage_tab;  // title: 0 "共有品", 1 "収納品", 2 "倉庫", 3 "家倉庫"; 0 also enables V / START
    int no_switch;  // 0: Tab / pad BACK leave the list to switch panels; 1: they do not
};
static_assert(sizeof(ItemListState) == 6 * 4);

constexpr int ITEM_LIST_CAPACITY = 2000;   // entries of an item list
constexpr int ITEM_LIST_CELLS = 50;        // cells a page
constexpr int ITEM_LIST_SWITCH = 999999;   // result: Tab / pad BACK (switch panels)
constexpr int ITEM_LIST_CONFIRM = 999998;  // result: V / pad START ("(V)CFM")

// Modal grid over entries[2000]. Returns the chosen item row, ITEM_LIST_SWITCH,
// ITEM_LIST_CONFIRM, or 0 on cancel, close-all or quit. The cell cursor (0..49) is
// written back on every result but a quit.
int show_item_list(ItemListState& state, ListEntry* entries, int& cursor);
// Fills entries[2000] with the rows of g_items held in container kind holder_kind by holder,
// in row order (at most 100 for kinds 2, 3 and 7, 2000 for kind 8), and sets the state's
// last page (lowering its page to it).
void collect_container_items(ListEntry* entries, int holder_kind, ItemListState& state, int holder);
// Stable reorder of a packed list: kind ascending, rarity descending, type ascending.
void sort_item_list(ListEntry* entries);
// Draws the grid and returns the frame's hover code: cell k + 1, 300 "Back", 301 "Next",
// else default_code.
int draw_item_list_panel(int& cursor, const ListEntry* entries, const ItemListState& state, int default_code);
