// Random cells for homes, idle walks and sleepers.
#pragma once

// A random free cell of the area map's route list: a standing floor tile (or a seat)
// outside the gate rows, passable, unlinked, unoccupied, no seat cell of the place, and
// private only for the place's ruler and his kin. Returned as a location code of the
// map kind given (0 world, 1 area, 2 interior; 0 for another kind); the character's home
// when fewer than two cells qualify.
int pick_random_area_cell(int character, int area_map, int kind);
// A random free cell 1..543 of the interior: passable, unlinked, unoccupied, no seat
// cell of the building; its owner takes only private cells, his kin any, others only
// public ones. A seat (table tile) is preferred over 20 draws. Returned as a location
// code of the map kind given; the character's home when fewer than two cells qualify.
int pick_random_interior_cell(int character, int interior, int kind);
// A random free public cell of the area map's route list: not private, passable, unlinked,
// unoccupied, no seat cell of the place, not cell 352, inside columns and rows 2 to 61.
// Returned as a location code of the map kind given; the character's home when fewer
// than two cells qualify.
int pick_public_area_cell(int character, int area_map, int kind);
