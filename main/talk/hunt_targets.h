// Hunt targets of the lair and robber-hunt quests, and the kills of shown battles credited to
// fighting quests.
#pragma once

// Spawns or frees the targets of running hunts by where their takers stand. Visits only the
// rows of the hunt kinds, listed again whenever g_task_rows_version has changed.
void update_hunt_targets();
// One running hunt: the target is made at the place's spawn cell when the taker is in the
// place, and released (its treasure left without a container) when they are on different maps.
void update_hunt_target(int task);

// Credits the kills of the beaten side's fallen (the combatants before the first survivor)
// to the running tasks of the other side's fighters (side rows of the current battle).
void collect_battle_kills(int beaten_side, int other_side);
// The kills of the defeated list (up to its first 0) for an extermination quest, and a won
// battle within 40 cells of the place for a patrol.
void credit_task_kills(int task, int side, int slot, const int* defeated);
