// The formation screen of the player's party.
#pragma once

#include "battle/formation_rules.h"

// What the formation screen keeps between frames.
struct FormationScreenState {
    int cursor;   // cursor cell 0..24
    int held;     // character id of the member being moved; 0 none
    int hovered;  // cell under the pointer; -1 none
};

// The modal formation screen of the party of g_player's party leader. Borrows rows 0..24
// of g_battle_grid as its cell table (occupant = character id).
void run_formation_screen();
// The select or place action on a cell (ignored below 0): picks up the occupant of the
// cursor cell, moves the cursor, or puts the held member on the cell (swapping with its
// occupant).
void formation_select_or_place(int cell, FormationScreenState& state);
// Writes the members' cells into the borrowed grid rows (occupant = character id).
void fill_formation_cells(int leader);
// The cursor cell after a move of step (-5, +5, -1, +1), wrapping below 0 to 24 and above
// 24 to 0.
int step_formation_cursor(int cursor, int step);
