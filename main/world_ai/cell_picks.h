// Random cells for homes and walkers, and training sessions.
#pragma once

// Location code of a random walkable cell of an area map; 0 if none.
int pick_random_area_cell(int character, int area_map, int layer);
// Location code of a random standing cell of an interior; 0 if none.
int pick_random_interior_cell(int character, int interior, int layer);
// One session of training in the building the character is in.
void do_training_session(int character);
