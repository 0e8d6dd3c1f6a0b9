// Hunt targets of the lair and robber-hunt quests.
#pragma once

// Spawns or frees the targets of running hunts by where their takers stand.
void update_hunt_targets();

// Credits the kills of the beaten side's fallen to the running tasks of the other side's
// fighters (side rows of the current battle).
void collect_battle_kills(int beaten_side, int other_side);
