// Hunt targets of the lair and robber-hunt quests.
#pragma once

// Spawns or frees the targets of running hunts by where their takers stand.
void update_hunt_targets();
