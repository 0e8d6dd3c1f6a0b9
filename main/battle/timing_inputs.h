// Timing inputs during the battle animations.
#pragma once

// The charging pose of a unit that charges an art.
void show_charge_pose(int side, int slot);

// ---- services of the timing inputs used by the reaction objects and art scripts
// A screen tint (type 25): frees every other tint, then a new row with the given look;
// returns the row.
int spawn_screen_tint(int blend, int colour, int alpha, int frames, int pose, int pose_end, int flicker,
                      int link);
// The hit stop (type 36) of a creator row: frees every other hit stop; returns the new row.
int spawn_hit_stop(int creator, int frames);
// 1 when the input code answers the unit's counter prompt and the unit counters, else 0.
int check_counter_input(int input, int unit_code);
// The counter-attack of unit_code on target with its art slot.
void perform_counter(int unit_code, int target, int art_slot);
// The chain-input window of an action object (first and last frame).
void open_chain_window(int unit_code, int row, int first, int last);
// Closes the chain-input window of the unit in side, slot after a successful input.
void close_chain_window(int cell, int side, int slot);
// A new reaction of the row's owner replaces its older reactions.
void cancel_unit_reactions(int row);
// Judges a press of the art key `slot` by the unit (unit code) against its chain-input window.
void judge_chain_input(int unit_code, int slot);
