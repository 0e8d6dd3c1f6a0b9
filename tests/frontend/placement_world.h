// Hand-made places and people for the tests of the new world's placements: world cells and
// location codes, places on the world map's row 100, and people standing at home.
#pragma once

#include "state/characters.h"
#include "state/field.h"
#include "state/location_code.h"

namespace placement_test {

constexpr int PLACE_SEAT = 2000;  // the first seat of every place, a cell of its area map

inline int world_cell(int x, int y) { return x + y * WORLD_MAP_WIDTH; }
inline int area_code(int map, int cell) { return 1000000 + map * 10000 + cell; }
inline int interior_code(int map, int cell) { return 10000000 + map * 10000 + cell; }

// A place of the kind at (x, 100) of the world map, with level 7 soldiers and its first seat
// at PLACE_SEAT.
inline PlaceRecord& place(int row, int kind, int ruler, int lord, int rank, int x) {
    PlaceRecord& p = g_area_places[row];
    p.kind = kind;
    p.ruler = ruler;
    p.lord = lord;
    p.rank = rank;
    p.site = world_cell(x, 100);
    p.soldier_level = 7 * 1000000;
    p.members[0] = PLACE_SEAT * 10000;
    return p;
}

// A present level 10 person at home, leading his own party. Growth type 3 and low digits 12 in
// the job code, which every placement keeps.
inline CharacterRecord& person(int c, int age, int sex, int job, int home) {
    CharacterRecord& ch = g_characters[c];
    ch.state = CHARACTER_STATE_NORMAL;
    ch.age_sex = age * 1000000 + (age + 30) * 1000 + sex;
    ch.job = job * 1000000 + 3 * 10000 + 12;
    ch.level = 10;
    ch.home = home;
    ch.location = home;
    ch.party = c;
    return ch;
}

}  // namespace placement_test
