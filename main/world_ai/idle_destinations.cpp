/*
 * Picks the location an idle character should walk to and returns it as a location code, without
 * moving anyone. The choice is a chain of cases where the first match wins: daytime posts of
 * lords, then crowded cells and guard-like jobs, then the timetable of each trade. The home code
 * is decoded once and steers nearly every branch. A case that does not fit the kind of home falls
 * through to the next, and the home itself is the last resort.
 */
#include "world_ai/idle_destinations.h"

#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "kit.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "world_ai/cell_picks.h"

namespace {

constexpr int BUILDING_GARRISON_HALL = 11;
constexpr int WEATHER_STORM = 3;

struct Where {
    int map = 0;
    int kind = 0;
    int cell = 0;
};

Where where_is(int code) {
    Where w;
    decode_location(code, w.map, w.kind, w.cell);
    return w;
}

// The map number is range-checked here because callers use it directly as an index into the place
// tables.
bool is_area_map(const Where& w) { return w.kind == MAP_KIND_AREA && w.map >= 1 && w.map <= AREA_PLACE_LAST; }
bool is_building(const Where& w) {
    return w.kind == MAP_KIND_INTERIOR && w.map >= 1 && w.map <= INTERIOR_LAST;
}

bool in_hours(int hour, int first, int last) { return hour >= first && hour <= last; }

// The open-sky digit (int 8, millions 1) of the record of the map a location lies on.
bool is_open_sky(int code) {
    const Where w = where_is(code);
    if (w.kind == MAP_KIND_AREA) return millions_part(area_place_row(w.map).light) == 1;
    if (w.kind == MAP_KIND_INTERIOR) return millions_part(interior_row(w.map).light) == 1;
    return false;
}

int occupants_at(int code) {
    const Where w = where_is(code);
    // A negative or out-of-range cell counts as empty instead of being read from the cell arrays.
    if (w.cell < 0) return 0;
    const MapCell* c = nullptr;
    if (w.kind == MAP_KIND_AREA && is_area_map(w) && w.cell < AREA_MAP_CELLS)
        c = &g_area_cells[w.map][w.cell];
    if (w.kind == MAP_KIND_INTERIOR && is_building(w) && w.cell < INTERIOR_MAP_CELLS)
        c = &g_interior_cells[w.map][w.cell];
    if (w.kind == MAP_KIND_WORLD && w.cell < WORLD_MAP_CELLS) c = &g_world_cells[w.cell];
    return c != nullptr ? units_group(c->terrain) : 0;
}

// A random cell of the home's own map: the building's cells, or the street of an area map.
int random_home_map_cell(int character, const Where& home, int fallback) {
    // A home on the world map has no cells of its own to draw from, so it yields the fallback.
    if (is_building(home)) return pick_random_interior_cell(character, home.map, MAP_KIND_INTERIOR);
    if (is_area_map(home)) return pick_random_area_cell(character, home.map, MAP_KIND_AREA);
    return fallback;
}

}  // namespace

int choose_idle_destination(int character) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& c = g_characters[character];
    if (c.kind != CHARACTER_KIND_PERSON) return c.home;

    const int hour = g_clock_hour;
    const Where home = where_is(c.home);
    // The area place around the home, also when the home is a building; commoners use it to go out
    // into the street.
    const int top = get_location_place(c.home);
    const bool besieged = top > 0 && top < PLACE_ECONOMY_ROWS && g_place_economy[top].under_siege == 1;
    // GetRand(128) gives 0 to 128, so the draw alone keeps a person in for 64 of 129 calls; rain
    // or storm does so whatever the draw.
    const bool indoors = GetRand(128) < 64 || g_weather == WEATHER_RAIN || g_weather == WEATHER_STORM ||
                         (home.kind == MAP_KIND_AREA && besieged && is_open_sky(c.location)) || hour >= 19 ||
                         hour <= 4;

    const int job = character_job(c);
    const bool lord_job = job >= JOB_LORD && job <= JOB_MONARCH;
    if (lord_job && in_hours(hour, 9, 20)) {
        const PlaceRecord& place = area_place_row(top);
        // In a castle the post belongs to the lord of the place, and his home must lie on a
        // settlement map; elsewhere it belongs to the lord of the home building. A lord who fails
        // the test goes on to the next block.
        if (place.kind == PLACE_KIND_CASTLE) {
            if (place.lord == character && is_area_map(home) &&
                g_area_places[home.map].kind == PLACE_KIND_SETTLEMENT)
                return make_location(MAP_KIND_AREA, LORD_POST_SETTLEMENT_CELL, home.map);
        } else if (is_building(home) && g_interiors[home.map].lord == character) {
            return make_location(MAP_KIND_INTERIOR, LORD_POST_HALL_CELL, home.map);
        }
    }

    // Two or more units on the current cell send a person of whatever job to a random cell of his
    // home map, which spreads a crowd out.
    if (occupants_at(c.location) >= 2 || job == JOB_GUILD_MEMBER || job == JOB_GUILD_MASTER ||
        job == JOB_OFFICER || job == JOB_SOLDIER || lord_job) {
        if (home.kind == MAP_KIND_WORLD) return c.home;
        // A home on an area map that is no settlement matches nothing in this block and is left to
        // the timetable below.
        if (is_area_map(home) && g_area_places[home.map].kind == PLACE_KIND_SETTLEMENT)
            return pick_random_area_cell(character, home.map, MAP_KIND_AREA);
        if (is_building(home)) {
            const InteriorRecord& b = g_interiors[home.map];
            if (b.lord == character && b.building_kind == BUILDING_GARRISON_HALL)
                return make_location(MAP_KIND_INTERIOR, GARRISON_HALL_POST_CELL, home.map);
            return pick_random_interior_cell(character, home.map, MAP_KIND_INTERIOR);
        }
    }

    switch (job) {
        case JOB_COMMONER: {
            // The last hour is inclusive: a child of 12 is sent home from 17 on, an adult from 19.
            const int last = character_age(c) <= 12 ? 16 : 18;
            if (!in_hours(hour, 7, last)) return c.home;
            if (is_area_map(home)) return pick_public_area_cell(character, home.map, MAP_KIND_AREA);
            if (is_building(home)) {
                if (!indoors && top > 0) return pick_public_area_cell(character, top, MAP_KIND_AREA);
                return pick_random_interior_cell(character, home.map, MAP_KIND_INTERIOR);
            }
            return c.home;
        }
        case JOB_ARMS_SMITH:
        case JOB_APOTHECARY:
        case JOB_MAGIC_SHOP:
        case JOB_GENERAL_STORE:
            // Keepers stand at their home cell in business hours and stroll around the home map
            // outside them; at 19 they are still at their post, at 20 no longer.
            return in_hours(hour, 9, 19) ? c.home : random_home_map_cell(character, home, c.home);
        case JOB_INN:
        // With no upper hour, innkeepers stay at their post from 10 until midnight and stroll from
        // 0 to 9.
        case JOB_TAVERN: return hour < 10 ? random_home_map_cell(character, home, c.home) : c.home;
        case JOB_TRAINER:
            return in_hours(hour, 9, 18) ? c.home : random_home_map_cell(character, home, c.home);
        default: return c.home;
    }
}
