// Place staff: the unnamed guards, officers and clerks posted where the player enters, and
// the roaming creature a dungeon may show.
#pragma once

constexpr int GATE_GUARD_TYPE = 84;
constexpr int SUBSTITUTE_CLERK_TYPE = 59;
constexpr int GATE_TILE = 525;
constexpr int WANDERER_CHANCE = 100;  // in GetRand(1000)

// Erases every staff character (serial STAFF_SERIAL) and posts the staff of the location
// entered: gate and post guards of castles and towns, the staff of settlements and public
// halls, a clerk in a shop whose keeper cannot serve; then may show a dungeon wanderer.
// A post whose cell lies outside the map, or whose gate is missing, stays empty.
void post_place_staff(int location);

// On an area map of a dungeon that may still show wanderers, places one wanderer of the
// place's wanderer type on a random free cell with a chance of 100 in 1001.
void spawn_dungeon_wanderer(int location);

// Facing of a guard posted at an area-map cell: up, or down near the bottom edge, left near
// the left edge, right near the right edge (a later rule wins).
int guard_facing(int cell);
