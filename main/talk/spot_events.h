// Spot events: the story maps are peopled with their monsters when the player arrives.
#pragma once

// Runs after a map is entered: on area map 305 the manor creatures, on area map 309 the
// tower monster, each only while its story is open. Nothing while the player is held in a
// battle, an activity or an NPC event, or off the area maps.
void run_spot_event();

// Stations the manor creatures (type 66, challengers) on their cells of the player's map
// until four of them live on map 305; nothing once the ghost lord is beaten.
void spawn_manor_creatures();

// Stations the tower monster (type 61, resting) on cell 292 of map 309, unless one lives
// already or its fight has begun.
void spawn_tower_monster();
