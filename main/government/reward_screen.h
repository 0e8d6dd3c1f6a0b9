// The player's reward screen (賞罰) of the domain command menu and its target list.
#pragma once

#include "field/scene/character_list.h"

// The modal reward screen: choose a subordinate, a gift (Gold from the territory of the
// player's home, or an item of its store) or dismissal, and carry it out.
void show_reward_screen();

// The player's subordinates (master or lender the player) on the character list, sorted by
// their task; the chosen id, 0 on cancel.
int choose_reward_target(ListState& state);
