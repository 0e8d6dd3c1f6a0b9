// World population: garrisons of places.
#pragma once

// Replaces the garrison of a castle or town.
void rebuild_place_garrison(int place);

// Zeroes the protagonist's relations both ways and places the protagonist, the
// registered characters and the generated population in the places of a new game.
void populate_world();
