// The scripted war: from the fifth day of the fourth month on, the monarch of row 20 is
// pushed into war with the monarch of row 10, and his capital is reinforced once.
#pragma once

#include "items/gold_transfer.h"

constexpr int WAR_AGGRESSOR = 20;
constexpr int WAR_TARGET = 10;
constexpr int WAR_START_MONTH = 4;
constexpr int WAR_START_DAY = 5;
constexpr int WAR_REINFORCEMENT_UNIT_TYPE = 91;
constexpr int WAR_REINFORCEMENT_UNITS = 4;
constexpr int WAR_REINFORCEMENT_GOLD = 100000;
constexpr int POLICY_DECLARE_WAR = 5;
constexpr int POLICY_WAR_HOLD = 6;
constexpr int POLICY_TARGET_WAR = 100000;

// 1 when the character row holds a living character (not free, not gone).
int is_story_character_present(int character);

// Once the date has come (month 4 or later and day 5 or later) and rows 20 and 10 are both
// monarchs: records the war as begun when they are at war, otherwise sets row 20's policy
// to a declaration of war (held) against target 100000. Nothing once the war has begun.
void push_scripted_war();

// The one reinforcement: while it has not been given, row 20 is a monarch and at war with
// row 10, the place holding row 20's home gets four garrison units of type 91 and 100000
// Gold (its Gold kept within 0 .. 9999999). Nothing without such a place.
void give_war_reinforcement();
