// The formation of a party on the 5 x 5 formation grid.
#pragma once

// Moves members of the leader's party off shared formation cells: each later member that
// shares a cell with an earlier one goes to the first cell of the fallback order that no
// member holds.
void resolve_formation_clashes(int leader);
