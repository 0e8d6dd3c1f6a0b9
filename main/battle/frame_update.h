// The per-frame update of the current battle and of its units.
#pragma once

// One frame of the current battle: counters, units, knock-outs and the battle clocks.
void update_battle_frame();
// One frame of one battle unit: pose, cool-downs, charge and statuses.
void update_battle_unit(int side, int slot);
// AP and ST regeneration of one idle unit at the regeneration tick.
void regenerate_unit(int unit_code);
// Ends the wait of a unit that cannot pay for any art.
void clear_wait_if_no_art_affordable(int side, int slot);
// Recounts the fighting units of both sides of the current battle.
void count_fighting_units();
