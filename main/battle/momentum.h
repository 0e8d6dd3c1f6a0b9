// The momentum of the two sides of a battle: 2000 points split between side flag 0 and
// side flag 1, scaled and capped by the depth of each side's front.
#pragma once

// Moves points towards the side flag of the unit in that slot of the side row (negative
// points move them away), scaled by the depth lead, then re-applies the caps so that the
// two values sum to MOMENTUM_TOTAL. Nothing when there is no current battle or the slot
// names no slot of a side row.
void shift_momentum(int side, int slot, int points);
// Recomputes both depths from the fighting units (a side with none keeps its depth);
// mode 1 also shifts -75 for a side whose depth grew and +50 for one whose depth shrank.
// Every mode ends by re-applying the caps.
void recount_momentum(int mode);
