// Placing effects at unit actors and grid cells, moving them by angle or towards
// a point, the contact tests of projectiles, bracing the targets of an art, a
// turning step and a random cell of the enemy half.
//
// A sprite argument is the row of a unit actor (object type 1) or 10000 + a grid
// cell 0 .. 49. Divisions truncate toward zero.
#pragma once

constexpr int SPRITE_CELL_BASE = 10000;

// Places row at the sprite, offset by (dx, dy) (scaled by the actor's size and
// mirrored with it); for an actor and a top-left anchored row, the row is centred
// by the drawn size of `picture` (a kit picture handle). Returns the row's new y;
// an unknown sprite or row leaves the row where it is.
int place_object_at_sprite(int sprite, int picture, int row, int dx, int dy);
// The point of a sprite (the actor's centre or the cell's point), dy lower; (0, 0)
// for an unknown sprite.
void get_sprite_point(int sprite, int* x, int* y, int dy);
// Moves row towards (x, y) by at most step pixels on each axis.
void approach_object_point(int row, int x, int step, int y);
// Velocity of speed percent along angle (clockwise from up; -1 random; 360 none),
// stored with the angle. Mode 1 first moves the row lifetime steps out and reverses
// the velocity, mode 2 moves it 3 steps, mode 3 1 .. 10 steps. Returns the new x.
int move_object_by_angle(int angle, int row, int mode, int speed);
// Prepares flight to the row's goal: fx, fy and the velocities in hundredths of a
// pixel (signed towards the goal when is_signed is 1).
void aim_object_at_point(int row, int is_signed, int speed);
// One step of aimed flight: mode 0 steps by (dx, dy) and snaps to the goal when
// closer, mode 2 moves by (dx, dy), others stay; x, y follow fx, fy.
void step_object_to_point(int row, int dx, int dy, int mode);
// 1 when the art performed by row (its owner's art in art_slot) may hit the owner
// of other and their centres lie within dx, dy (bounds included); else 0.
int test_object_contact(int row, int other, int dx, int dy);
// 1 when the centres of the two rows are less than 25 pixels apart on both axes.
int test_objects_touch(int a, int b);
// Every enemy unit that the art of row will reach takes its guard pose.
void brace_art_targets(int row);
// The unit on the cell, when it is not on the side of the unit `owner`: guard pose,
// held 5 frames, not acting, its chain reset timer renewed.
void brace_unit(int cell, int owner);
// Turns row's angle 36 degrees towards angle, never past it.
void turn_object_toward(int row, int angle);
// A random cell of the half of the grid facing the unit: columns 0 .. 4 for side
// flag 0, 5 .. 9 for side flag 1.
int pick_random_enemy_half_cell(int unit_code);
