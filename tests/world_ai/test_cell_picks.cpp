// Random cells for homes and walkers: the cells an area-map pick and an interior pick may
// give, on small hand-made maps.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "kit.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/world_ai.h"
#include "world_ai/cell_picks.h"

namespace {

constexpr int MAP = 595;
constexpr int INTERIOR = 1190;
constexpr int RULER = 40;
constexpr int KIN = 41;
constexpr int STRANGER = 42;
constexpr int HOME = 10000000 + 5 * 10000 + 7;

class CellPicks : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(g_area_cells[MAP], 0, sizeof g_area_cells[MAP]);
        std::memset(g_interior_cells[INTERIOR], 0, sizeof g_interior_cells[INTERIOR]);
        g_area_route_nodes[MAP] = AreaRouteList{};
        g_area_places[MAP] = PlaceRecord{};
        g_interiors[INTERIOR] = InteriorRecord{};
        for (int c : {RULER, KIN, STRANGER}) {
            g_characters[c].home = HOME;
            for (int o : {RULER, KIN, STRANGER}) g_relations[c][o] = 0;
        }
        g_relations[KIN][RULER] = 50000000 + 3;  // a kin code
        g_area_places[MAP].ruler = RULER;
        g_interiors[INTERIOR].lord = RULER;
    }
    void TearDown() override {
        g_area_route_nodes[MAP] = AreaRouteList{};
        g_area_places[MAP] = PlaceRecord{};
        g_interiors[INTERIOR] = InteriorRecord{};
        for (int c : {RULER, KIN, STRANGER}) g_characters[c] = CharacterRecord{};
        g_relations[KIN][RULER] = 0;
    }
    // A street cell of the area map on the route list.
    void street(int cell, int l1 = 180, int terrain = 14000000) {
        MapCell& c = g_area_cells[MAP][cell];
        c.tiles[0] = l1 * 1000000;
        c.terrain = terrain;
        int* route = g_area_route_nodes[MAP].cells;
        int n = 0;
        while (route[n] > 0) ++n;
        route[n] = cell;
    }
    std::set<int> area_picks(int character, int kind = 1) {
        std::set<int> seen;
        for (int seed = 0; seed < 60; ++seed) {
            SeedRand(seed);
            seen.insert(pick_random_area_cell(character, MAP, kind));
        }
        return seen;
    }
    std::set<int> interior_picks(int character) {
        std::set<int> seen;
        for (int seed = 0; seed < 60; ++seed) {
            SeedRand(seed);
            seen.insert(pick_random_interior_cell(character, INTERIOR, 2));
        }
        return seen;
    }
    static int area(int cell) { return 1000000 + MAP * 10000 + cell; }
};

TEST_F(CellPicks, AreaCellsOfTheRouteListThatAreFree) {
    const int good_a = 10 * 64 + 10, good_b = 12 * 64 + 30;
    street(good_a);
    street(good_b, 673);
    street(14 * 64 + 10, 140);            // no standing tile
    street(15 * 64 + 10, 180, 15000000);  // a wall
    street(16 * 64 + 10, 180, 14000002);  // occupied
    street(50 * 64 + 10);                 // in the gate rows
    street(50 * 64 + 30);                 // gate rows, middle columns: allowed
    street(18 * 64 + 10, 180, 14001000);  // private
    street(20 * 64 + 10);
    g_area_cells[MAP][20 * 64 + 10].link = 5;  // linked
    street(22 * 64 + 10);
    g_area_places[MAP].members[1] = (22 * 64 + 10) * 10000;  // a seat cell of the place
    const std::set<int> expected = {area(good_a), area(good_b), area(50 * 64 + 30)};
    EXPECT_EQ(area_picks(STRANGER), expected);
    // The ruler and his kin may also stand on the private cell.
    std::set<int> with_private = expected;
    with_private.insert(area(18 * 64 + 10));
    EXPECT_EQ(area_picks(RULER), with_private);
    EXPECT_EQ(area_picks(KIN), with_private);
    // The code follows the map kind asked for.
    EXPECT_EQ(area_picks(STRANGER, 0), (std::set<int>{good_a, good_b, 50 * 64 + 30}));
    EXPECT_EQ(area_picks(STRANGER, 5), std::set<int>{0});
}

TEST_F(CellPicks, FewerThanTwoAreaCellsGiveTheHome) {
    EXPECT_EQ(area_picks(STRANGER), std::set<int>{HOME});
    street(10 * 64 + 10);
    EXPECT_EQ(area_picks(STRANGER), std::set<int>{HOME});
    EXPECT_EQ(pick_random_area_cell(STRANGER, 0, 1), HOME);
    EXPECT_EQ(pick_random_area_cell(STRANGER, 600, 1), HOME);
    EXPECT_EQ(pick_random_area_cell(-1, 600, 1), 0);
}

TEST_F(CellPicks, InteriorCellsByOwnerKinAndOthers) {
    MapCell* cells = g_interior_cells[INTERIOR];
    auto floor = [cells](int cell, int terrain = 14000000) {
        cells[cell].tiles[0] = 180 * 1000000;
        cells[cell].terrain = terrain;
    };
    floor(40);
    floor(41);
    floor(42, 14001000);  // private
    floor(43, 14001000);
    floor(44, 15000000);  // a wall
    floor(45);
    cells[45].link = 7;
    floor(46, 14000001);  // occupied
    floor(47);
    g_interiors[INTERIOR].members[0] = 47 * 10000;  // a seat of the building
    auto code = [](int cell) { return 10000000 + INTERIOR * 10000 + cell; };
    EXPECT_EQ(interior_picks(STRANGER), (std::set<int>{code(40), code(41)}));
    EXPECT_EQ(interior_picks(RULER), (std::set<int>{code(42), code(43)}));
    EXPECT_EQ(interior_picks(KIN), (std::set<int>{code(40), code(41), code(42), code(43)}));

    // A table tile in layer 2 is the seat the draws look for.
    cells[41].tiles[0] += 198 * 1000;
    EXPECT_EQ(interior_picks(STRANGER), std::set<int>{code(41)});

    // One cell is not a choice: the home.
    cells[41].terrain = 15000000;
    EXPECT_EQ(interior_picks(STRANGER), std::set<int>{HOME});
    EXPECT_EQ(pick_random_interior_cell(STRANGER, 0, 2), HOME);
    EXPECT_EQ(pick_random_interior_cell(STRANGER, 1200, 2), HOME);
}

}  // namespace
