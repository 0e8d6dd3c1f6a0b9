// Formation cells of a party (cell = row x 5 + column on the 5 x 5 formation grid): the rules
// that keep every member on a cell of his own.
#pragma once

constexpr int FORMATION_CELLS = 25;

// Cells tried, in order, for a member who must leave a shared cell: column by column, the
// middle row, the row below, the row above, the top row, the bottom row.
extern const int FORMATION_FALLBACK_ORDER[FORMATION_CELLS];

// Moves members of the leader's party off shared formation cells: for slots 9 down to 1,
// a member sharing its cell with a lower slot is relocated.
void resolve_formation_clashes(int leader);
// Moves the character to the first cell of FORMATION_FALLBACK_ORDER no member of its party
// (itself included) holds.
void relocate_formation_member(int character);
