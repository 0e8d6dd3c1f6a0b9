#include "frontend/world_population.h"

// PLACEHOLDER: the garrison rebuild of a castle or town.
void rebuild_place_garrison(int place) {}
