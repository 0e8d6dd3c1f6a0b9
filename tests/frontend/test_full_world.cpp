// The full-size world (<build>/game-full): a new game on it holds at least 40 castles and
// towns, 20 villages and 2,500 people; every road joins two places, every force has a
// monarch living in a castle of his own, every person's home lies on a map that exists; and
// a game hour of the world tick runs on it; the daily pass hands out the beds and chests a
// search of every bed for each person in turn would.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "characters/beds.h"
#include "characters/character_tables.h"
#include "characters/map_actors.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/passing_time.h"
#include "field/scene/rest.h"
#include "field/scene/world_clock.h"
#include "frontend/new_game.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"
#include "state/map_objects.h"
#include "state/world_ai.h"
#include "support/sample_world.h"
#include "world_ai/npc_ai.h"

namespace {

// A person of the world: one about his life, or one at work on an order (hidden while he works,
// as a town lord's men are once he has them repair his town).
bool is_person(int c) {
    const CharacterRecord& ch = g_characters[c];
    return (ch.state == CHARACTER_STATE_NORMAL || ch.state == CHARACTER_STATE_AT_WORK) &&
           ch.kind == CHARACTER_KIND_PERSON;
}

// The map a location names exists: a world cell, a place with a kind, or a building of one.
bool on_existing_map(int code) {
    if (code <= 0) return false;
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    switch (kind) {
        case MAP_KIND_WORLD: return cell > 0 && cell < WORLD_MAP_CELLS;
        case MAP_KIND_AREA:
            return map > 0 && map < AREA_PLACE_ROWS && g_area_places[map].kind != 0 && cell >= 0 &&
                   cell < AREA_MAP_CELLS;
        case MAP_KIND_INTERIOR:
            return map > 0 && map < INTERIOR_ROWS && g_interiors[map].kind != 0 && cell >= 0 &&
                   cell < INTERIOR_MAP_CELLS;
        default: return false;
    }
}

// The place whose gate a world cell is: the area place its link leads into, 0 when none.
int gate_place(int cell) {
    if (cell <= 0 || cell >= WORLD_MAP_CELLS) return 0;
    const int link = g_world_cells[cell].link;
    if (link <= 0) return 0;
    int map = 0, kind = 0, c = 0;
    decode_location(link, map, kind, c);
    return kind == MAP_KIND_AREA && map > 0 && map < AREA_PLACE_ROWS && g_area_places[map].kind != 0 ? map
                                                                                                     : 0;
}

TEST(FullWorld, NewGameHoldsTheRealmAndItsWorldTickRuns) {
    headless::reset();
    test_support::SampleWorld world("game-full");
    if (!world.enter()) GTEST_FAIL() << "no full-size world under " << world.game();
    test_support::SampleWorld::load(test_support::LOAD_MAP_PICTURES | test_support::LOAD_MASTER_DATA |
                                    test_support::LOAD_NEW_WORLD);
    std::memset(g_settings, 0, sizeof(int) * 52);
    SeedRand(81);
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    set_up_new_game(0);

    int castles_and_towns = 0, villages = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        const PlaceRecord& r = g_area_places[p];
        if (r.kind == PLACE_KIND_CASTLE || (r.kind == PLACE_KIND_TOWN && r.rank > 1)) ++castles_and_towns;
        if (r.kind == PLACE_KIND_TOWN && r.rank == 1) ++villages;
    }
    EXPECT_GE(castles_and_towns, 40);
    EXPECT_GE(villages, 20);

    int people = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (!is_person(c)) continue;
        ++people;
        if (c == OFFICER_STAND_IN_ID) continue;  // stands in for lordless places: no home of his own
        EXPECT_TRUE(on_existing_map(g_characters[c].home))
            << "person " << c << " home " << g_characters[c].home;
    }
    EXPECT_GE(people, 2500);

    int roads = 0;
    for (int r = 0; r < ROAD_ROWS; ++r) {
        const RoadRecord& road = g_roads[r];
        if (road.cells[0] <= 0) continue;
        ++roads;
        const int a = gate_place(road.cells[0]), z = gate_place(road.last_cell);
        EXPECT_TRUE(a > 0 && z > 0 && a != z) << "road " << r << " joins " << a << " and " << z;
        EXPECT_EQ(road.cells[road.last_position], road.last_cell) << "road " << r;
    }
    EXPECT_GE(roads, 100);

    // Every force (a ruler of a castle or town) has its monarch, living in his capital: a castle
    // he rules, or the town of a force a new game makes for a place without a ruler.
    std::set<int> rulers;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        const PlaceRecord& r = g_area_places[p];
        if ((r.kind == PLACE_KIND_CASTLE || r.kind == PLACE_KIND_TOWN) && r.ruler > 0) rulers.insert(r.ruler);
    }
    EXPECT_GE(rulers.size(), 15u);
    int castle_capitals = 0;
    for (int ruler : rulers) {
        ASSERT_TRUE(is_person(ruler)) << "ruler " << ruler;
        EXPECT_EQ(character_job(g_characters[ruler]), JOB_MONARCH) << "ruler " << ruler;
        const int capital = get_location_place(g_characters[ruler].home);
        ASSERT_TRUE(capital > 0 && capital < AREA_PLACE_ROWS) << "ruler " << ruler;
        const int kind = g_area_places[capital].kind;
        EXPECT_TRUE(kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN) << "ruler " << ruler;
        EXPECT_EQ(g_area_places[capital].ruler, ruler) << "ruler " << ruler;
        castle_capitals += kind == PLACE_KIND_CASTLE ? 1 : 0;
    }
    EXPECT_GE(castle_capitals, 15);

    // A game hour of the world tick: the world AI, the walkers and the clock with its routines.
    for (int tick = 0; tick < TICKS_PER_GAME_HOUR; ++tick) {
        tick_npc_ai();
        step_map_actors();
        settle_moving_characters();
        advance_world_clock();
    }
    int after = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) after += is_person(c) ? 1 : 0;
    EXPECT_GE(after, 2500);
}

// The daily pass groups the beds by the top place of each person's home and passes over the
// beds of a map that is not his home, or has no bed free, without reading them. Every person
// in id order choosing from all the table's beds, each found afresh, must give the same beds,
// the same chests and the same links, on a realm of many towns and buildings.
TEST(FullWorld, TheDailyBedPassGivesWhatASearchOfEveryBedGives) {
    headless::reset();
    test_support::SampleWorld world("game-full");
    if (!world.enter()) GTEST_FAIL() << "no full-size world under " << world.game();
    test_support::SampleWorld::load(test_support::LOAD_MASTER_DATA | test_support::LOAD_NEW_WORLD);
    std::memset(g_settings, 0, sizeof(int) * 52);
    SeedRand(82);
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    set_up_new_game(0);

    // The links the daily pass starts from: every bed free; chests keep the links they have.
    int beds = 0;
    for (int row = 1; row < MAP_OBJECT_ROWS; ++row) {
        MapObjectRecord& o = g_map_objects[row];
        if (o.code <= 0 || map_object_subtype(o) != OBJECT_SUBTYPE_BED) continue;
        o.link = 0;
        ++beds;
    }
    ASSERT_GT(beds, 1000);
    const std::vector<MapObjectRecord> objects(g_map_objects, g_map_objects + MAP_OBJECT_ROWS);
    struct Given {
        int bed, chest;
    };
    auto given = [] {
        std::vector<Given> v(CHARACTER_LAST + 1);
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            v[c] = {g_character_stats[c].bed, g_character_items[c].chest_object};
        return v;
    };

    reassign_all_beds();
    const std::vector<Given> pass = given();
    const std::vector<MapObjectRecord> pass_objects(g_map_objects, g_map_objects + MAP_OBJECT_ROWS);

    std::copy(objects.begin(), objects.end(), g_map_objects);
    int people = 0, bedded = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.age_sex <= 0 || ch.kind != CHARACTER_KIND_PERSON) continue;
        ++people;
        g_character_stats[c].bed = 0;
        g_character_items[c].chest_object = 0;
        choose_bed(c);
        bedded += g_character_stats[c].bed != 0;
    }
    EXPECT_GE(people, 2500);
    EXPECT_GT(bedded, 500);  // about a thousand beds are given
    const std::vector<Given> search = given();
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        EXPECT_EQ(pass[c].bed, search[c].bed) << "character " << c;
        EXPECT_EQ(pass[c].chest, search[c].chest) << "character " << c;
    }
    for (int row = 1; row < MAP_OBJECT_ROWS; ++row)
        EXPECT_EQ(pass_objects[row].link, g_map_objects[row].link) << "map object " << row;
}

}  // namespace
