// Battle experience and training: what one resolved target of an art teaches
// the attacker and the target. Every change goes through the growth
// operations (characters/growth.h).
#pragma once

// Outcome codes of gain_battle_experience, as the battle resolution passes
// them from its hit result.
constexpr int BATTLE_OUTCOME_HIT = 0;
constexpr int BATTLE_OUTCOME_MISS = 1;
constexpr int BATTLE_OUTCOME_BLOCKED = 2;  // partly blocked or any other result
constexpr int BATTLE_OUTCOME_PARRIED = 3;
constexpr int BATTLE_OUTCOME_DOWN = 10;  // the target was brought down

// Experience at which a battle brings a level: Lv x 200 + 2500.
int battle_level_threshold(int level);

// The whole battle growth of one resolved target: attacker_unit and
// target_unit are unit codes (side x 10000 + slot), art_slot the attacker's
// art slot, item the g_items row used (0 none), outcome a BATTLE_OUTCOME_*.
void gain_battle_experience(int attacker_unit, int target_unit, int art_slot, int item, int outcome);
// Practice of one skill against an opponent: the higher the opponent's level
// above the skill's level, the more it teaches.
void grow_skill_against(int character, int skill, int opponent, int amount);
