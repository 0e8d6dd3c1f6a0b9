#include "characters/map_actors.h"

// PLACEHOLDER: the walkers of every present character.
void rebuild_all_map_actors() {}
