// Counter-attacks: a unit that has just been attacked answers at once with the counter
// art that would deal the most damage.
#pragma once

// The counter prompt object type and its life in frames.
constexpr int COUNTER_PROMPT_OBJECT = 35;
constexpr int COUNTER_PROMPT_FRAMES = 24;
constexpr int COUNTER_ART_SLOTS = 30;  // counter arts stand in slots 0 .. 29

// The counter of target on user (unit codes) after the hit in g_hit_results[row]: when
// both are free to act and the attack may be countered, each counter art of the target
// that may answer the hit is valued by its evaluated damage times its hit count; the first
// candidate valued 0 or less ends the choice, a later one replaces the chosen only when
// strictly higher. With timing inputs off the counter is performed at once; with them on a
// counter prompt (type 35) over the target asks for button 2 .. 5. Rows outside 0 .. 99
// and unknown units do nothing.
void try_counter_attack(int user, int target, int row);

// 1 when the counter art in slot counter_slot of the counter unit may answer the hit of
// the attacker's art in attack_slot recorded in g_hit_results[row]: the counter condition
// allows the result, the AP suffices, the column distance lies in the art's range, and a
// roll of 0 .. 200 falls within the counter chance (a parry answered by a carrier of trait
// 188 and condition 5 need no roll). Else 0.
int can_counter_with_art(int counter_unit, int attacker, int attack_slot, int counter_slot, int row);

// 1 when the counter condition (1 .. 6, others: any) allows the hit result.
int counter_condition_allows(int condition, int result);
