// Random cells for homes and walkers, and training sessions.
#pragma once

// A random free cell of the area map's route list: a standing floor tile (or a seat)
// outside the gate rows, passable, unlinked, unoccupied, no seat cell of the place, and
// private only for the place's ruler and his kin. Returned as a location code of the
// map kind given (0 world, 1 area, 2 interior; 0 for another kind); the character's home
// when fewer than two cells qualify.
int pick_random_area_cell(int character, int area_map, int layer);
// A random free cell 1..543 of the interior: passable, unlinked, unoccupied, no seat
// cell of the building; its owner takes only private cells, his kin any, others only
// public ones. A seat (table tile) is preferred over 20 draws. Returned as a location
// code of the map kind given; the character's home when fewer than two cells qualify.
int pick_random_interior_cell(int character, int interior, int layer);
// One session of training in the building the character is in.
void do_training_session(int character);
