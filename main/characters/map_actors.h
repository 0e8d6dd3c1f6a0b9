// Map actors (walkers) of characters: the class-2 rows of g_map_objects that carry a
// character's location, pixel offset, pose and scale on the map it stands on.
#pragma once

// Pixel offset of a walker at rest on its cell (x group 492, y group 468).
constexpr int WALKER_IDLE_OFFSET = 492468000;
// Facings of a walker (units digit of its pose).
constexpr int FACING_UP = 0;
constexpr int FACING_DOWN = 1;
constexpr int FACING_LEFT = 2;
constexpr int FACING_RIGHT = 3;
// A facing argument of FACE_CHARACTER + id turns toward that character.
constexpr int FACE_CHARACTER = 10000;

// The character's walker, created when it has none; 0 when the table is full.
int create_map_actor(int character);
// Sets the walker's location from its parts and its offset to the idle value.
void set_actor_location(int actor, int map_kind, int cell, int map);
// Updates the walker's location and lists it for drawing when it is on the player's map.
void show_map_actor(int character);
// Takes the character off its cell and its walker out of the drawn list.
void hide_map_actor(int character);
// hide_map_actor for a party that leaves the drawn map but stays on its cell (it starts work,
// or it stands on another map than the player's): the cell keeps counting it, as a load
// counts it. While time is passed it does nothing, as hide_map_actor.
void hide_map_actor_keeping_cell(int character);
// After time was skipped: only party leaders on the player's map are listed again.
void reshow_party_leader_actors();
// World set-up: gives back every walker row and creates walkers for all present characters.
void rebuild_all_map_actors();
// Turns the walker (0..3, or FACE_CHARACTER + id) and sets the facing-held flag.
void set_character_facing(int facing, int character);
// Facing 0..3 from one character toward another.
int face_toward(int character, int other);
