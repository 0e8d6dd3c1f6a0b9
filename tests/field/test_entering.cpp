// The map state rebuilt when a location is entered: walls from terrain and objects, route
// marks, the arrival facing, moving characters between maps and the short cut of entering
// the map already shown.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/map_actors.h"
#include "field/scene/entering.h"
#include "field_test_support.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/world_ai.h"

namespace {

using field_test::area_location;
using field_test::interior_location;

constexpr int TOWN = 61;
constexpr int ROOM = 81;

class Entering : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        field_test::clear_map_tables();
        for (MapCell& c : g_area_cells[TOWN]) c = MapCell{1000000, 0, 0, 0, 1000000, 0, 0, 0};
        for (MapCell& c : g_interior_cells[ROOM]) c = MapCell{};
        for (MapCell& c : g_interior_cells[ROOM]) c.terrain = 14000000;
    }
    void TearDown() override {
        for (MapCell& c : g_area_cells[TOWN]) c = MapCell{};
        for (MapCell& c : g_interior_cells[ROOM]) c = MapCell{};
        g_world_cells[777].tiles[2] = 0;
        g_world_cells[777].terrain = 0;
        g_world_cells[777].object = 0;
    }
};

TEST_F(Entering, WallsFromTerrainAndObjectsInTwoPasses) {
    g_area_cells[TOWN][10].terrain = 15000000;  // a wall kind
    g_area_cells[TOWN][11].terrain = 15000000;
    g_area_cells[TOWN][12].terrain = 31000000;  // no such kind: open
    g_area_cells[TOWN][13].terrain = 7000000;
    g_area_cells[TOWN][13].object = 555;  // stale: cleared
    // A door on a wall keeps its row; a pass-two fixture wins over a later pass-one row.
    g_map_objects[3].code = 1001000;
    g_map_objects[3].location = area_location(TOWN, 10);
    g_map_objects[4].code = 1017000;
    g_map_objects[4].location = area_location(TOWN, 11);
    g_map_objects[9].code = 1018000;  // a bed: pass one
    g_map_objects[9].location = area_location(TOWN, 11);
    g_map_objects[5].code = 2000000;  // walkers never mark cells
    g_map_objects[5].location = area_location(TOWN, 14);
    g_map_objects[6].code = 4013000;  // nor blocking fixtures of subtype 13
    g_map_objects[6].location = area_location(TOWN, 15);
    // The invisible barrier tile of the world is taken away.
    g_world_cells[777].tiles[2] = 5000 + TILE_BARRIER;
    rebuild_cell_walls();
    EXPECT_EQ(g_area_cells[TOWN][10].object, 3);
    EXPECT_EQ(g_area_cells[TOWN][11].object, 4);
    EXPECT_EQ(g_area_cells[TOWN][12].object, 0);
    EXPECT_EQ(g_area_cells[TOWN][13].object, 0);
    EXPECT_EQ(g_area_cells[TOWN][14].object, 0);
    EXPECT_EQ(g_area_cells[TOWN][15].object, 0);
    EXPECT_EQ(g_world_cells[777].tiles[2], 5000);
    for (int k : {3, 4, 5, 6, 9}) g_map_objects[k] = MapObjectRecord{};
}

TEST_F(Entering, RouteMarksOfTheMapEnteredOnly) {
    std::memset(&g_area_route_nodes[TOWN], 0, sizeof g_area_route_nodes[TOWN]);
    g_area_route_nodes[TOWN].cells[0] = 70;
    g_area_route_nodes[TOWN].cells[1] = 0;
    g_area_route_nodes[TOWN].cells[597] = 80;
    g_area_route_nodes[TOWN].cells[598] = 90;  // beyond the first 299 pairs
    g_area_route_marks[5] = 1;
    mark_route_cells(MAP_KIND_AREA, TOWN);
    EXPECT_EQ(g_area_route_marks[5], 0);
    EXPECT_EQ(g_area_route_marks[70], 1);
    EXPECT_EQ(g_area_route_marks[80], 1);
    EXPECT_EQ(g_area_route_marks[90], 0);
    std::memset(&g_area_route_nodes[TOWN], 0, sizeof g_area_route_nodes[TOWN]);
}

TEST_F(Entering, ArrivalFacingTurnsAwayFromTheFirstBlockedNeighbour) {
    CharacterRecord& c = g_characters[4];
    c.state = CHARACTER_STATE_NORMAL;
    c.party = 4;
    c.location = interior_location(ROOM, 10 + 5 * 32);
    const int walker = create_map_actor(4);
    g_interior_cells[ROOM][10 + 6 * 32].object = WALL_OBJECT;  // below
    g_interior_cells[ROOM][11 + 5 * 32].object = 77;           // right (not reached)
    set_arrival_facing(4);
    EXPECT_EQ(g_map_objects[walker].picture % 10, 0);  // faces up
    // On the rim of an open-sky building the rim decides.
    g_interiors[ROOM].light = 1000000;
    c.location = interior_location(ROOM, 3 + 2 * 32);
    set_arrival_facing(4);
    EXPECT_EQ(g_map_objects[walker].picture % 10, 1);  // the rim above: faces down
    EXPECT_EQ(g_map_objects[walker].location, c.location);
    g_interiors[ROOM].light = 0;
}

TEST_F(Entering, MovingOthersBetweenMapsShowsAndHidesTheirWalkers) {
    g_player = 1;
    for (int c : {1, 2}) {
        g_characters[c].state = CHARACTER_STATE_NORMAL;
        g_characters[c].party = c;
        g_parties[c].members[0] = c;
    }
    g_characters[1].location = area_location(TOWN, 300);
    g_player_location = g_characters[1].location;
    g_characters[2].location = interior_location(ROOM, 40);
    g_characters[2].activity = 6 * 1000000 + 5;
    g_characters[2].activity_target = 99;
    const int walker = create_map_actor(2);
    g_sprites_loaded[2] = 1;
    move_character_to(2, area_location(TOWN, 400));
    EXPECT_EQ(g_characters[2].location, area_location(TOWN, 400));
    EXPECT_EQ(g_characters[2].activity, 5);  // auto travel ended
    EXPECT_EQ(g_characters[2].activity_target, 0);
    EXPECT_EQ(g_area_cells[TOWN][400].terrain % 1000, 1);
    EXPECT_EQ(g_visible_map_objects[0], walker);
    move_character_to(2, interior_location(ROOM, 41));
    EXPECT_EQ(g_visible_map_objects[0], MAP_OBJECT_EMPTY_ROW);
    EXPECT_EQ(g_area_cells[TOWN][400].terrain % 1000, 0);
    // Hidden from the player's map, yet counted on the cell he went to.
    EXPECT_EQ(g_interior_cells[ROOM][41].terrain % 1000, 1);
    move_character_to(2, 0);  // nothing
    EXPECT_EQ(g_characters[2].location, interior_location(ROOM, 41));
    g_sprites_loaded[2] = 0;
}

TEST_F(Entering, TheMapAlreadyShownIsNotEnteredAgain) {
    g_current_region = TOWN * 1000000 + MAP_KIND_AREA * 1000;
    g_screen_mode = SCREEN_WORLD_MAP;
    enter_location(area_location(TOWN, 5), 1);
    EXPECT_EQ(g_screen_mode, SCREEN_WORLD_MAP);
    EXPECT_EQ(g_entering_location, 0);
}

}  // namespace
