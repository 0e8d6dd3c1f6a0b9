/*
 * Posts a character on a map cell and brings the data that depends on his position in line with
 * it. Map kind, map and cell become one code that serves as location, home and link; the lord of
 * the map then gives the master, and the unit type within the identity gives the job. His party
 * and map actor are set up last, once the record is complete.
 */
#include "government/stations.h"

#include "characters/organisation.h"
#include "characters/home_index.h"
#include "characters/map_actors.h"
#include "characters/superiors_index.h"
#include "field/scene/movement.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "world_ai/characters_by_map.h"

namespace {

constexpr int UNIT_TYPE_IDENTITY_BASE = 10000;

bool cell_on_map(int map_kind, int cell, int map) {
    switch (map_kind) {
        case MAP_KIND_WORLD: return cell >= 0 && cell < WORLD_MAP_CELLS;
        case MAP_KIND_AREA: return map >= 1 && map <= AREA_PLACE_LAST && cell >= 0 && cell < AREA_MAP_CELLS;
        case MAP_KIND_INTERIOR:
            return map >= 1 && map <= INTERIOR_LAST && cell >= 0 && cell < INTERIOR_MAP_CELLS;
        default: return false;
    }
}

// Area map 60, cell 2207 gives 1602207; interior 60, cell 302 gives 10600302. World cell 0 has
// code 0 just like a cell off the map, so station_character asks cell_on_map again instead of
// testing the code.
int station_code(int map_kind, int cell, int map) {
    if (!cell_on_map(map_kind, cell, map)) return 0;
    if (map_kind == MAP_KIND_WORLD) return cell;
    if (map_kind == MAP_KIND_AREA) return 1000000 + map * 10000 + cell;
    return 10000000 + map * 10000 + cell;
}

int place_lord(int map_kind, int map) {
    if (map_kind == MAP_KIND_AREA && map >= 1 && map <= AREA_PLACE_LAST) return g_area_places[map].lord;
    if (map_kind == MAP_KIND_INTERIOR && map >= 1 && map <= INTERIOR_LAST) return g_interiors[map].lord;
    return 0;
}

// The staff job of a unit type; -1 keeps the character's job.
int staff_job(int unit_type) {
    if (unit_type == 18) return 10;
    if (unit_type >= 19 && unit_type <= 21) return 20;
    if (unit_type >= 22 && unit_type <= 23) return 11;
    return -1;
}

}  // namespace

void station_character(int map_kind, int cell, int character, int map) {
    if (character < 1 || character >= CHARACTER_ROWS) return;
    CharacterRecord& c = g_characters[character];
    int code = station_code(map_kind, cell, map);
    write_character_location(c.location, code);
    c.home = code;
    note_home_changed();
    c.link = code;
    if (cell_on_map(map_kind, cell, map)) adjust_cell_occupancy(map, map_kind, cell, 1);
    // A post on the world map keeps the character's superiors.
    if (map_kind != 0) {
        // Lord 25 gives 250000: the former superiors are replaced and the last four digits become
        // 0.
        c.superiors = place_lord(map_kind, map) * 10000;
        note_superiors_changed();
    }
    // Identity 10018 is unit type 18 and gets job 10.
    int job = staff_job(c.identity - UNIT_TYPE_IDENTITY_BASE);
    if (job >= 0) c.job = set_millions_part(c.job, job);
    c.serial = STAFF_SERIAL;
    lead_own_party(character);
    create_map_actor(character);
    set_character_facing(FACING_DOWN, character);
}
