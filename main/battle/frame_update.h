// The per-frame update of the current battle and of its units.
#pragma once

// One frame of the current battle: counters, units, knock-outs and the battle clocks.
void update_battle_frame();
// One frame of one battle unit.
void update_battle_unit(int side, int slot);
