// Timing inputs during the battle animations: the chain-input window of an action and
// its judgement, the counter prompt's input and the counter-attack it starts, the
// resets of a unit's timing, and the screen tint, hit stop and charging look that the
// art animations spawn. The chain window and both judgements exist only while the
// timing-input setting (settings word 28) is on.
#pragma once

constexpr int CHAIN_RING_TAG = 7777;  // parent of the chain rings
constexpr int CHAIN_RING_WHITE = 255255255;
constexpr int CHAIN_RING_RED = 255055055;
constexpr int CHAIN_RING_BLUE = 55055255;
constexpr int COUNTER_BUTTON_RED = 205035035;
constexpr int COUNTER_BUTTON_BLUE = 35035205;
constexpr int CHAIN_TIMER_AFTER_CHAIN = 600;
constexpr int COUNTER_PAD_BASE = 1000;  // input codes: key record, or 1000 + pad button


// Opens the chain window of the unit's action (row) from frame start to end: five white
// rings at the unit's cell for the player's unit, and the unit's chain_window and
// chain_ring. Nothing with the setting off.
void open_chain_window(int unit_code, int action_row, int start, int end);
// Judges a chain press of the art slot by the unit: the action object's chain_state
// becomes 1 (rings blue) inside the window, 2 (rings red) outside it, on a second
// press, or at once for a player's slot outside the action's key group.
void judge_chain_input(int unit_code, int pressed_slot);
// 1 when the art slot may follow an action of the key group 1 .. 6.
int is_chain_key(int key_group, int art_slot);
// A chained hit: a burst on the cell, the unit's window closed and chain_timer 600.
void close_chain_window(int cell, int side, int slot);
// Judges a press (key record, or 1000 + pad button) at the unit's counter prompt;
// returns 1 when the unit counter-attacks.
int check_counter_input(int input_code, int unit_code);
// The counter-attack of unit on target with the art slot.
void perform_counter(int unit_code, int target_code, int art_slot);
// A new reaction (row) replaces the older ones of its unit: the actor back on its cell,
// its hold and recoil timers cleared, its other reaction rows vanish.
void cancel_unit_reactions(int reaction_row);
// Clears the unit's timing counters and turns every row owned by or aimed at the unit
// (but its actor, miss signs and cell pointers) into a vanishing row, after undoing
// what each row changed outside itself.
void reset_unit_timing(int unit_code);
// Undoes what a live row changed outside itself while its timeline ran (an actor moved
// off its cell, a freeze or tint on the battle), as before the row is cut short.
void clean_up_object_row(int row);
// clean_up_object_row for every live row; the end of a shown battle runs it before it
// clears the table.
void clean_up_battle_objects();
// The one screen tint (type 25); any earlier tint is freed. Returns its row.
int spawn_screen_tint(int blend, int colour, int alpha, int frames, int pose, int pose_end, int flicker,
                      int link);
// The one hit stop (type 36) of the creator row; any earlier one is freed. Returns its row.
int spawn_hit_stop(int creator_row, int frames);
// The charging pose of the unit in the side slot, with its aura or flash.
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
