#include "world_ai/dungeon_groups.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: recounts the monster groups and spawns new ones in thin dungeons; nothing yet.
void respawn_dungeon_groups() {}
