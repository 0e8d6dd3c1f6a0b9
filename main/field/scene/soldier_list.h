// The soldier list screen: common soldier units with their type, level and values, 32 a
// page, beside the player's panel and the territory panel of their place.
#pragma once

#include "field/scene/character_list.h"

constexpr int SOLDIER_LIST_CAPACITY = 2000;
constexpr int SOLDIER_LIST_SHOWN = 1984;  // entries at or beyond this index are never shown
constexpr int SOLDIER_LIST_ROWS = 32;

// Modal list over entries[2000] (ids are rows of g_soldier_units; state.subject is the place
// whose territory panel is drawn, 0 none). Returns the chosen unit row, or 0 on cancel,
// close-all, quit or when the scene leaves the field. The row cursor (0..31) is written back
// on a choice, a cancel and a close-all request.
int show_soldier_list(ListEntry* entries, ListState& state, int& cursor);
// Stable reorder of a packed list of up to 2000 entries by unit type ascending.
void sort_soldier_list(ListEntry* entries);
// Draws the table; sets hover to row + 1, 300 or 301 when the pointer is on a row or a page
// link.
void draw_soldier_list_panel(int& cursor, const ListState& state, const ListEntry* entries, int& hover);

// The values the table shows for one unit, by the unit type's base stats, the level and the
// HP, MP and ST conditions (50 = the base value).
struct SoldierValues {
    int level, hp, mp, st;
};
SoldierValues soldier_unit_values(int unit);
