// The city and territory list screen: the castles and towns with their ruler, lord, wealth,
// soldiers, policy and development, in two column sets.
#pragma once

#include "field/scene/character_list.h"

constexpr int CITY_LIST_CAPACITY = 600;
constexpr int CITY_LIST_LAST_COLUMN_SET = 1;
constexpr int CITY_SORT_BY_KIND = 100;  // column code that orders by place kind (no header)

// Modal table over entries[600] (ids are rows of g_area_places). Returns the chosen place
// row, or 0 on cancel or quit; the cursor is written back on a choice and a cancel.
int show_city_list(ListState& state, int& cursor, ListEntry* entries);
// As sort_character_list with the city keys; only places ranked above 0 replace a candidate.
void sort_city_list(ListEntry* entries, ListState& state, int column);
// The system menu's browser: every ruled castle and town, castles first; a chosen row opens
// the territory panel and the list comes back.
void show_city_info_list();

// The system menu's entry point.
void open_city_list();
