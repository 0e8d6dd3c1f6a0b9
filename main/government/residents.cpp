#include "government/residents.h"

// PLACEHOLDER: the resident walkers of a castle or town (residents of places).
void spawn_place_residents(int place) {}
