// Automatic formation of a party on the 5 x 5 grid.
#pragma once

// Fills CharacterRecord.formation_cell (row x 5 + column, column 0 the front) of the
// leader and the members of the leader's party.
void auto_assign_formation(int leader);
