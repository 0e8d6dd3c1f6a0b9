// World population: garrisons of places.
#pragma once

// Replaces the garrison of a castle or town.
void rebuild_place_garrison(int place);
