// Entering locations: switching the field to the map of a location, moving characters
// to location codes, and the map state rebuilt at every entry (walls, route marks,
// arrival facing, the arrival transition).
#pragma once

// Shows the map of a location (-1: the player's own location); skip_scroll 1 omits the
// departing transition.
void enter_location(int code, int skip_scroll);
// Moves the character (and its party) to a location; nothing for a code below 1.
void move_character_to(int character, int code);
// Re-derives MapCell.object of every cell from terrain and map objects.
void rebuild_cell_walls();
// Rebuilds the route marks of an area map (kind 1) or interior (kind 2).
void mark_route_cells(int kind, int map);
// Moves leaders off blocked arrival cells of the map and ends their route activities.
void clear_arrival_movement(int map, int kind);
// Turns the walker away from the first neighbour holding an object, wall or rim exit.
void set_arrival_facing(int character);
// The shutter transition: mode 0 departing, mode 1 arriving.
void play_arrival_scroll(int mode);
// Ends a fade into a region at once: its map effect is freed and what the fade holds back (the
// daytime haze and sun glare, the followers' panel) is drawn again.
void end_region_fade();
