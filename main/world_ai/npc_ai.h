// The world AI tick: the per-character turn of everybody the player does not steer, its
// pacing counters, the walking step on the player's map and the start of assigned tasks.
#pragma once

#include "state/characters.h"

// ai_pacing (CharacterStatsRecord.ai_state, int 66): AA x 1000000 + PP x 10000 + RR x 100
// + SS. PP is the five-tick phase 0..4, RR the routine counter 0..61 (wraps every ten game
// minutes of turns), SS the hour counter 0..5. The tick never changes AA.
inline int ai_pacing_phase(const CharacterStatsRecord& s) { return ten_thousands_pair(s.ai_state); }
inline int ai_pacing_routine(const CharacterStatsRecord& s) { return hundreds_pair(s.ai_state); }
inline int ai_pacing_hour(const CharacterStatsRecord& s) { return units_pair(s.ai_state); }
// Writes PP (0..99) in place; the other groups stay. Plain arithmetic: the tick writes it for
// every character on every tick.
inline void set_ai_pacing_phase(CharacterStatsRecord& s, int phase) {
    s.ai_state += (phase % 100 - s.ai_state / 10000 % 100) * 10000;
}
inline void set_ai_pacing_routine(CharacterStatsRecord& s, int routine) {
    s.ai_state = set_hundreds_pair(s.ai_state, routine);
}
inline void set_ai_pacing_hour(CharacterStatsRecord& s, int hour) {
    s.ai_state = set_units_pair(s.ai_state, hour);
}

// The other per-character words of the AI under their own names (CharacterStatsRecord):
// ai_wait (int 60) holds the character's turns while positive; move_counter (int 57) counts
// blocked steps on the player's map and off-screen move calls; previous_cell (int 58) is the
// cell the walker last stepped from; step_repeats (int 62) counts attempts at the same step.
inline int& ai_wait(int character) { return g_character_stats[character].countdown; }
inline int& move_counter(int character) { return g_character_stats[character].blocked_steps; }
inline int& previous_cell(int character) { return g_character_stats[character].step_hold_cell; }
inline int& step_repeats(int character) { return g_character_stats[character].return_steps; }

constexpr int AI_TURN_PHASES = 5;    // one turn in five ticks
constexpr int AI_ROUTINE_WRAP = 61;  // RR runs 0..61
constexpr int AI_HOUR_WRAP = 5;      // SS runs 0..5
constexpr int AI_WAIT_AFTER_MEAL = 300;
constexpr int AI_WAIT_AFTER_TRAVEL = 30;  // after a step of automatic travel and after a ghost's jump
constexpr int GIVE_UP_BLOCKED_STEPS = 20;
constexpr int JUMP_BLOCKED_STEPS = 10;
constexpr int NEVER_ACTING_CHARACTER = 16;

// One world tick of AI over characters 1 to 2999 in ascending order. Due characters (phase
// wrapping to 0, ai_wait 0 or less, not character 16) take their turn; characters held in a
// battle take hold_battle_pose on every tick. Afterwards, once in 121 ticks, the player's
// automatic meal. Keeps no state outside its loop, so a shown battle started by a turn may
// run it again.
void tick_npc_ai();

// The turn of a character held in a battle: with no step motion under way, the walker takes
// the running motion of its direction and step_cell becomes its own cell.
void hold_battle_pose(int character);

// One walking step of a character whose activity kind is 1, 2 or 6 on the player's map
// (planning the next cell first for automatic travel, giving up after 20 blocked steps,
// jumping past an obstacle from 10). Off the player's map the walking activity ends.
void step_along_route(int character);

// Direction 0 up, 1 down, 2 left, 3 right. Tries the cells 1, 2 and 3 steps away: 1 when
// the character was placed on one, 2 when a wall-like terrain (15, 20, 27) ended the walk,
// 0 when none was taken.
int jump_past_obstacle(int direction, int map_kind, int character, int map, int cell);

// The character's assigned task (orders, persuasion, envoy, errands, divisions) takes its
// turn: 1 when it did, else 0.
int start_assigned_task(int character);

// The order cost of one hour of work for the character (2500 for orders 106..108, else
// 5000, x 70 / 100 with trait 41 held or worn).
int order_work_cost(int character, int task_kind);
