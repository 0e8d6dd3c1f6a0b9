#include "frontend/dungeon_sites.h"

// PLACEHOLDER: the choice of a dungeon population.
void pick_dungeon_population(int place) {}
