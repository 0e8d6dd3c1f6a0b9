// The force list screen: every force (one row per ruler) with its leader, holdings,
// strength, policy and its relation to one chosen force.
#pragma once

#include "field/scene/character_list.h"

constexpr int FORCE_LIST_CAPACITY = 3000;

// Modal table over entries[3000] (ids are rulers; disabled 1 greys and refuses with a sound,
// 2 refuses silently). Returns the chosen ruler, or 0 on cancel or quit; the cursor is
// written back on a choice and a cancel.
int show_force_list(int& cursor, ListEntry* entries, ListState& state);
// The force sort by a column code (1..9); only present rulers replace a candidate.
void sort_force_list(ListState& state, ListEntry* entries, int column);
// The system menu's browser from the side of the player's ruler; a chosen force opens its
// relations list and the list comes back.
void show_force_info_list();
// The view-only list of the other forces seen from ruler; returns what the list returns.
int show_force_relations_list(int ruler);

// The system menu's entry point.
void open_force_list();
