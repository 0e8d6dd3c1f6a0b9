#include "characters/monster_zones.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: the per-tick regrowth of the monster populations of the zones; nothing yet.
void regrow_monster_populations() {}
