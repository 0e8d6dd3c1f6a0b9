// Discovery, doorways and map changes: what a cell means once a party stands on it, and
// the immediate placement of a character's party on a cell.
#pragma once

// Once per world tick after the steps: ends the steps that just completed and checks the
// doorway of every leader that changed cell.
void settle_moving_characters();
// Follows the link of the character's cell (asking the player on the world map), then
// discovery and the rim exit, then the encounter roll.
void check_doorway(int character);
// Discovery of places near the player's party on the world map; the rim exit of open-sky
// places. 1 when the character was moved out of the place.
int check_discovery_and_edge_exit(int character, int map, int cell, int map_kind);
// 1 when the place (area place for kind 1, interior for kind 2) lies under the open sky
// and the pixel (x, y) lies on the two outer rings of its map.
int is_edge_exit_cell(int place, int map_kind, int x, int y);
// Puts the character's party on a cell of the leader's map and turns the walker; check 1
// runs the doorway check.
void place_character_at(int character, int map, int from, int cell, int map_kind, int check);
// The placement and turn without the clearing of place_character_at.
void move_walker_and_face(int cell, int character, int map_kind, int from);
