#include "government/residents.h"

// PLACEHOLDER: the resident walkers of a castle or town (residents of places).
void spawn_place_residents(int place) {}

// PLACEHOLDER: respawn_all_residents of the residents of places; tops up nothing yet.
void respawn_all_residents() {}
