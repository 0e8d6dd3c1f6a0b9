// The formation of a party on the 5 x 5 formation grid (cell = row x 5 + column) and the
// formation screen of the player's party.
#pragma once

constexpr int FORMATION_CELLS = 25;

// Cells tried, in order, for a member who must leave a shared cell: column by column, the
// middle row, the row below, the row above, the top row, the bottom row.
extern const int FORMATION_FALLBACK_ORDER[FORMATION_CELLS];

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
// Moves members of the leader's party off shared formation cells: for slots 9 down to 1,
// a member sharing its cell with a lower slot is relocated.
void resolve_formation_clashes(int leader);
// Moves the character to the first cell of FORMATION_FALLBACK_ORDER no member of its party
// (itself included) holds.
void relocate_formation_member(int character);
// Writes the members' cells into the borrowed grid rows (occupant = character id).
void fill_formation_cells(int leader);
// The cursor cell after a move of step (-5, +5, -1, +1), wrapping below 0 to 24 and above
// 24 to 0.
int step_formation_cursor(int cursor, int step);
