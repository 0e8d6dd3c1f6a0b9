// Timing inputs during the battle animations.
#pragma once

// The charging pose of a unit that charges an art.
void show_charge_pose(int side, int slot);

// Judges a press of the art key `slot` by the unit (unit code) against its chain-input window.
void judge_chain_input(int unit_code, int slot);
// 1 when the input code makes the unit counter-attack, else 0.
int check_counter_input(int input_code, int unit_code);
