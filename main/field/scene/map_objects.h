// Map objects: the update at map entry, the usability of fixtures and the drawing of
// fixtures, figures and walkers (with shadows, boats and the escort of a marching
// column) in the painter's order. The table itself is declared in state/map_objects.h.
#pragma once

#include "state/map_objects.h"

// Subtypes of fixtures (class 1) the code tests.
constexpr int FIXTURE_DOOR_A = 1;
constexpr int FIXTURE_DOOR_B = 2;
constexpr int FIXTURE_GLOWING = 6;
constexpr int FIXTURE_ENTRANCE = 7;
constexpr int FIXTURE_DOOR_C = 11;
constexpr int FIXTURE_DOOR_D = 12;
constexpr int FIXTURE_STORAGE = 17;
constexpr int FIXTURE_BED = 18;
constexpr int FIXTURE_SHOP_STORE = 21;
constexpr int DOOR_CLOSE_SOUND = 105;

// Runs at every map entry, at a new game and after loading: pending changes are applied
// and rows of classes 5, 998 and 999 are cleared.
void update_map_objects();
// Applies the pending change of a row (new class and/or picture) and clears it.
void apply_map_object_change(int row);
// Clears ints 0 .. 9 of a row.
void clear_map_object(int row);
// 1 when the character may use the fixture (door_flag 1: doors and entrances never).
int is_object_usable(int character, int object, int door_flag);
// Screen point of an object (flag 0: below the 96-pixel band, 1: map canvas).
void get_map_object_screen_point(int object, int flag, int& x, int& y);
// 1 when the object lies off the view.
int is_map_object_offscreen(int object, int flag);

void draw_map_objects_of_layer(int flag, int layer);
// The painter's pass over layer 0: filter 0 classes 1 and 2, 1 class 3, other all classes;
// top to bottom by the y of the objects' cells, ties in list order.
void draw_map_objects_sorted(int filter, int flag);
void draw_map_object(int flag, int object);
void draw_fixture_object(int object, int flag, int blend);
void draw_walker_object(int object, int flag);
void draw_walker_sprite(int character, int x, int y, int pose, int facing, int alpha, int w, int h);
// Screen point of a world-map object in the current world view style.
void get_object_view_point(int object, int& x, int& y);
