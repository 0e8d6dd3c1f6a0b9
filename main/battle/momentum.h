// The momentum of the two sides of a battle.
#pragma once

// Moves the battle's momentum pair (which sums to 2000) by change for that unit's side.
void shift_momentum(int side, int slot, int change);
