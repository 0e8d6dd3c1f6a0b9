// The quest board screen: the open quests a board keeper handles, taking them and handing in
// deliveries.
#pragma once

#include "talk/task_hud.h"

// Results of take_or_deliver_quest.
constexpr int QUEST_NOTHING = 0;
constexpr int QUEST_TAKEN = 1;
constexpr int QUEST_DELIVERED = 2;

// Fills the list with the open quests reported to the partner on the map of his home; a
// delivery the taker cannot make yet gets the pink flag.
void list_board_quests(TaskList& list, int taker, int partner);
// Takes a quest (kinds 2 .. 5) or hands in a delivery (kind 1) for the taker. Questions and
// messages only for the player. Returns QUEST_*.
int take_or_deliver_quest(int taker, int partner, int task);
