// Movement on the maps: the player's step input, the walker steps of every party
// leader, moving a party onto a cell and the count of parties standing on each cell.
#pragma once

// Step scales: a step starts at direction (1 up, 2 down, 3 left, 4 right) x scale.
constexpr int STEP_SCALE_WALK = 9;
constexpr int STEP_SCALE_RUN = 90;
constexpr int STEP_SCALE_SLOW = 900;

// One tick of a step, read from the step counter before the tick.
struct StepPhase {
    bool valid = false;  // the counter lies in a step's range
    bool end = false;    // the step completes on this tick
    bool run = false;
    int frame = 0;   // pose frame of the walker
    int facing = 0;  // 0 up, 1 down, 2 left, 3 right
    int dx = 0;      // pixels the walker moves on this tick
    int dy = 0;
};
StepPhase get_step_phase(int counter);

// Turns the player's held direction keys, pad and the continuous-walk toggle into a step
// request of the player's party.
void read_step_input(int map_kind);
// One world tick of every character: act locks, steps in progress, idle walkers.
void step_map_actors();
// One tick of the step of a party leader.
void advance_step(int character);
// Puts a leader and its members on a cell of the leader's map (ran 1 after a run;
// no_cost 1 skips the stamina cost).
void move_party_to_cell(int leader, int cell, int ran, int no_cost);
// op 1 adds a party to the cell's count, op 0 removes one (kept within 0..99).
void adjust_cell_occupancy(int map, int map_kind, int cell, int op);
// A party's count leaves the cell of location `from` for the cell of location `to` (a party
// set down elsewhere without a step).
void move_cell_occupancy(int from, int to);

// 0 off; 1..4 the direction in which the player's party keeps walking by itself. Field
// menus clear it.
extern int g_auto_walk;
