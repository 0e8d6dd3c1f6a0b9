// Setting up battles.
#pragma once

// A battle of a's party (side 0) against b's party (side 1) of kind type + 1
// carrying the event; the battle's result, 0 when it is not shown.
int start_encounter_battle(int a, int b, int type, int event);

// Runs the battle of g_current_battle; re_entered 1 when a reinforcement brings the player
// into a running battle. The battle's result (0 for an unseen battle). Battles in the
// developer modes hand over to the test harness: mode 1 to setup_test_battle_units, mode 3
// to update_battle_units.
int start_battle(int re_entered);
// Puts a unit on its grid cell.
void place_unit_on_grid(int side, int slot);
// Puts a unit's sprite on the screen at its grid cell.
void place_unit_sprite(int unit_code);
