// Automatic formation of a party on the 5 x 5 grid.
#pragma once

#include "battle/formation_rules.h"  // FORMATION_CELLS: cell = row x 5 + column, column 0 the front

constexpr int FORMATION_FRONT_MIDDLE = 10;
constexpr int FORMATION_RANGED_LEADER = 12;

// The first free cell of the grid (25 taken flags) for a close fighter (ranged 0: column 0
// from the middle row outward, then columns 1 to 4) or a ranged one (1: columns 1 to 4
// only), each column in the rows 2, 1, 3, 0, 4; -1 when none of them is free.
int next_formation_cell(const bool grid[FORMATION_CELLS], int ranged);

// Writes CharacterRecord.formation_cell of the leader and the members of his party: a
// leader alone takes 10; with members a ranged leader takes 12 and a close one 10; close
// members fill the grid first, ranged members after them; a member for whom no cell is
// left keeps his cell (rewritten to 10 when it lies outside 0..24). When column 0 ends
// up empty, the party's highest base HP (first in slot order on a tie) moves to 10.
void auto_assign_formation(int leader);
