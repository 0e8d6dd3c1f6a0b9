#include "world_ai/cell_picks.h"

#include "field/model/location.h"
#include "state/field.h"

// PLACEHOLDER: pick_random_area_cell of the world AI; gives the middle cell of
// the area map until the random pick is built.
int pick_random_area_cell(int character, int area_map, int layer) {
    (void)character;
    (void)layer;
    if (area_map < 1 || area_map > AREA_PLACE_LAST) return 0;
    return make_location(MAP_KIND_AREA, 32 * AREA_MAP_WIDTH + 32, area_map);
}

// PLACEHOLDER: pick_random_interior_cell of the world AI; gives the middle
// cell of the interior until the random pick is built.
int pick_random_interior_cell(int character, int interior, int layer) {
    (void)character;
    (void)layer;
    if (interior < 1 || interior > INTERIOR_LAST) return 0;
    return make_location(MAP_KIND_INTERIOR, 8 * INTERIOR_MAP_WIDTH + 16, interior);
}

// PLACEHOLDER: do_training_session of the world AI.
void do_training_session(int character) { (void)character; }
