/*
 * Puts the story monsters on the manor and tower maps. run_spot_event reads the player's spot and
 * hands over to one of two spawners. Each checks its story flags and the live characters first and
 * creates only what is lacking, so entering again does not double them.
 */
#include "talk/spot_events.h"

#include "characters/creatures.h"
#include "characters/map_actors.h"
#include "government/stations.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/story_flags.h"
#include "talk/story_rules.h"

namespace {

// 1 when a live manor creature stands on the cell of map 305.
bool creature_on(int cell) {
    // Cell 2698 of map 305 gives 1000000 + 3050000 + 2698 = 4052698.
    const int here = 1000000 + MANOR_INNER_MAP * 10000 + cell;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].location == here && is_live_creature(c, MANOR_CREATURE_UNIT_TYPE)) return true;
    return false;
}

}  // namespace

void spawn_manor_creatures() {
    if (story_flag_set(STORY_MANOR_GHOST_BEATEN)) return;
    const PlayerSpot at = player_spot();
    int live = count_manor_creatures();
    for (int cell : MANOR_CREATURE_CELLS) {
        // The count covers the whole map, so a creature that has left its cell still fills a
        // place: with three alive, one free cell is filled and the loop ends.
        if (live >= MANOR_CREATURES_WANTED) return;
        if (creature_on(cell)) continue;
        const int c = create_character_from_unit_type(MANOR_CREATURE_UNIT_TYPE, 0);
        if (c == 0) continue;
        station_character(at.kind, cell, c, at.map);
        g_characters[c].stay = STAY_CHALLENGER;
        show_map_actor(c);
        ++live;
    }
}

void spawn_tower_monster() {
    if (story_flag_set(STORY_TOWER_ENDED) || story_flag_set(STORY_TOWER_MONSTER_BEATEN)) return;
    // A begun fight blocks a new monster even when no live one is found.
    if (story_flag(STORY_TOWER_FIGHT_BEGUN) != 0 || find_tower_monster() != 0) return;
    const int c = create_character_from_unit_type(TOWER_MONSTER_UNIT_TYPE, 0);
    if (c == 0) return;
    station_character(MAP_KIND_AREA, TOWER_MONSTER_CELL, c, TOWER_TOP);
    g_characters[c].stay = STAY_TOWER_MONSTER;
    show_map_actor(c);
}

void run_spot_event() {
    if (player_is_held()) return;
    const PlayerSpot at = player_spot();
    if (at.kind != MAP_KIND_AREA) return;
    if (at.map == MANOR_INNER_MAP) spawn_manor_creatures();
    if (at.map == TOWER_TOP) spawn_tower_monster();
}
