// Reaction and prompt objects of the battle: the tint of a unit's actor (type 29), an
// orbit with afterimages (30), the fall of a knocked-out unit (31), the knock back by one
// cell (32), a guard break (33), a speech balloon (34), the counter prompt (35), the hit
// stop (36) and the button of a prompt (37). Each handler plays one frame of its row.
// Types 32, 34, 35 and 37 count their frames also while frozen.
#pragma once


// Tints the owner's actor with the row's colour until the lifetime, then back to white.
void run_actor_tint(int row);
// A running particle orbits in period `pose` (motion 0, 1 or 2, steps vx, vy), in front
// of the actors on the near half of the orbit and behind them on the far half, leaving
// afterimages while pose_end is 0.
void run_lunge_afterimages(int row);
// The fall of a knocked-out unit (value 1: the long fall of 150 frames, else 16): its
// actor fades in its element's colour; at the end knock_out_unit takes it out of the
// fight and its allies and the attacker's allies may speak.
void run_element_aura_charge(int row);
// Pushes the owner one cell in four frames, from cell `value` to cell `pose`; then the
// grid, the actor and the momentum follow.
void run_knock_back(int row);
// The guard break of the owner: shards, a flash, a banner; the unit is held.
void run_block_break(int row);
// The speaker's line `value` in a balloon at (x, y) for its lifetime; a new balloon
// replaces the speaker's older one. Empty speakers and lines outside 0 .. 91 end it.
void run_speech_balloon(int row);
// The counter prompt over the owner: a hit stop, a darkened screen and the button to
// press; a unit of the battle AI answers itself by a roll on Dex, Agi and level.
void run_counter_prompt(int row);
// Lets every other row (unless unfreezable) run only one frame in five.
void run_hit_stop(int row);
// The pulsing button of a prompt with its key or pad label (value 1 .. 6, 99 none).
void run_button_prompt(int row);

// The label of button value 1 .. 6 (pad 1: game pad names); "" for any other value.
const char* button_label(int value, int pad);
