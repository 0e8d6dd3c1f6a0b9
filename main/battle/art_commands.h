// Commands of battle units and the start of their actions.
#pragma once

constexpr int CHAIN_ENDED = 9999999;          // chain_state once the chain's list ran out
constexpr int CHARGE_RELEASE_TAG = 838861;    // charge_command while a finished charge starts
constexpr int ACTION_START_WAIT = 40;         // wait_counter at the start of an action
constexpr int ACTION_OBJECT_SHORT = 159;      // the short animation of commons
constexpr int ACTION_OBJECT_RING_BURST = 26;  // the ring burst beside every full action
constexpr int ACTION_OBJECT_DARK_FLASH = 157;

// Orders unit u (unit code) to use the art in slot on the grid cell: refuses what the unit
// cannot take now, handles the cool-down cancel and charged arts, then starts the action.
void issue_art_command(int unit_code, int cell, int slot);

struct ArtCommandEntry;
// A command of the player from the battle scene: the art of the entry on the cell; key is
// the key record (or 1000 + pad button) that gave it, 0 for a click. Refusals buzz (sound
// effect 99); while another unit acts the command is queued (or unqueued when the same).
void player_art_input(int unit, int cell, const ArtCommandEntry& entry, int key);
// Releases the charged arts that are ready; once per battle frame (at most one starts).
void release_charged_arts();
// Starts the action of unit u with the art in slot on the cell: wait counter, action
// object, costs, cool-down, banner, revive choice and use count.
void start_unit_action(int cell, int unit_code, int slot);
// Starts the art (slot `art`) of the unit in the side slot when it is usable: 1, else 0.
int try_start_art(int side, int slot, int cell, int art);
// One step of the unit's art chain (called by the AI follow-ups). chain_state holds the chain
// index 0..7 x 1000000 + step x 10000 + cell x 100; a step is played once the running art is
// over (is_unit_action_over). Returns 1 when the step started an action, else 0.
int step_art_chain(int side, int slot);
// 1 when the unit's last action is over: its script released it (action_done) or its action
// object is gone, as it is for scripts that never release the unit; 0 while it runs or for no
// unit.
int is_unit_action_over(int unit_code);
// Picks the fallen ally a reviving art of the unit in the side slot brings back.
void choose_revive_target(int slot, int side);
// Empty grid cells on the side's own side of the enemy nearest to its slot 0.
int count_free_own_cells(int side);
