// The monster groups of the dungeons.
#pragma once

// recounts the monster groups and spawns new ones in thin dungeons; nothing yet.
void respawn_dungeon_groups();
