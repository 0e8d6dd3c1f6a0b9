// Idle destinations by job, age, hour, weather and siege, and the public cells of a town,
// on a small town with a house, a shop and a barracks.
#include <gtest/gtest.h>

#include <cstring>

#include "core/kit_core.h"
#include "kit.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/world_ai.h"
#include "world_ai/cell_picks.h"
#include "world_ai/idle_destinations.h"

namespace {

constexpr int TOWN = 596;
constexpr int CASTLE = 597;
constexpr int SETTLE = 598;
constexpr int HOUSE = 1191;
constexpr int SHOP = 1192;
constexpr int BARRACKS = 1193;
constexpr int WHO = 45;
constexpr int OWNER = 46;

constexpr int inside(int map, int cell) { return 10000000 + map * 10000 + cell; }
constexpr int area(int map, int cell) { return 1000000 + map * 10000 + cell; }
constexpr int acell(int x, int y) { return x + y * 64; }
constexpr int icell(int x, int y) { return x + y * 32; }

class IdleDestinations : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_state_ = g_game_state;
        for (int m : {TOWN, CASTLE, SETTLE}) {
            std::memset(g_area_cells[m], 0, sizeof g_area_cells[m]);
            g_area_route_nodes[m] = AreaRouteList{};
            g_area_places[m] = PlaceRecord{};
            g_place_economy[m] = PlaceEconomyRecord{};
        }
        for (int b : {HOUSE, SHOP, BARRACKS}) {
            std::memset(g_interior_cells[b], 0, sizeof g_interior_cells[b]);
            g_interiors[b] = InteriorRecord{};
            g_interiors[b].kind = 4;
            g_interiors[b].parent = TOWN;
            for (int cell = 0; cell < INTERIOR_MAP_CELLS; ++cell)
                g_interior_cells[b][cell].terrain = 14000000;
        }
        g_interiors[SHOP].building_kind = 4;
        g_interiors[BARRACKS].building_kind = 11;
        g_area_places[TOWN].kind = PLACE_KIND_TOWN;
        g_area_places[CASTLE].kind = PLACE_KIND_CASTLE;
        g_area_places[SETTLE].kind = PLACE_KIND_SETTLEMENT;
        g_area_places[SETTLE].parent = CASTLE;
        // Public streets of the town and a floor in the settlement.
        for (int x = 10; x <= 20; ++x) street(TOWN, acell(x, 30));
        for (int x = 10; x <= 20; ++x) street(SETTLE, acell(x, 20));
        for (int c : {WHO, OWNER}) {
            g_characters[c] = CharacterRecord{};
            g_characters[c].state = 1;
            g_characters[c].party = c;
            set_character_age_sex(g_characters[c], 30, 80, 0);
        }
        g_characters[WHO].home = inside(HOUSE, icell(5, 5));
        g_characters[WHO].location = inside(HOUSE, icell(5, 5));
        g_weather = 0;
        g_clock_hour = 12;
    }
    void TearDown() override {
        for (int m : {TOWN, CASTLE, SETTLE}) {
            g_area_route_nodes[m] = AreaRouteList{};
            g_area_places[m] = PlaceRecord{};
            g_place_economy[m] = PlaceEconomyRecord{};
        }
        for (int b : {HOUSE, SHOP, BARRACKS}) g_interiors[b] = InteriorRecord{};
        for (int c : {WHO, OWNER}) g_characters[c] = CharacterRecord{};
        g_game_state = saved_state_;
    }
    static void street(int map, int cell) {
        g_area_cells[map][cell].tiles[0] = 180000000;
        g_area_cells[map][cell].terrain = 14000000;
        int* route = g_area_route_nodes[map].cells;
        int n = 0;
        while (route[n] > 0) ++n;
        route[n] = cell;
    }
    static void job(int job) { g_characters[WHO].job = job * 1000000; }
    // Where WHO heads with the next draws pinned: the indoors draw GetRand(128) first.
    static int destination(int indoors_draw = 100) {
        kit_clear_rand_queue();
        headless::queue_rand(indoors_draw);
        return choose_idle_destination(WHO);
    }
    static bool in_building(int code, int b) { return code / 10000 == 1000 + b; }
    static bool on_area(int code, int m) { return code / 10000 == 100 + m; }
    GameStateRecord saved_state_{};
};

TEST_F(IdleDestinations, CommonersByAgeHourAndWeather) {
    job(0);
    // An adult at 17:00 goes out to a public street of his town; a child goes home.
    g_clock_hour = 17;
    EXPECT_TRUE(on_area(destination(), TOWN));
    set_character_age_sex(g_characters[WHO], 12, 80, 0);
    EXPECT_EQ(destination(), g_characters[WHO].home);
    g_clock_hour = 16;
    EXPECT_TRUE(on_area(destination(), TOWN));
    // Rain, the coin of indoors and the evening keep him inside his house.
    set_character_age_sex(g_characters[WHO], 30, 80, 0);
    g_clock_hour = 12;
    g_weather = WEATHER_RAIN;
    EXPECT_TRUE(in_building(destination(), HOUSE));
    g_weather = 0;
    EXPECT_TRUE(in_building(destination(10), HOUSE));
    g_clock_hour = 19;
    EXPECT_EQ(destination(), g_characters[WHO].home);
    g_clock_hour = 6;
    EXPECT_EQ(destination(), g_characters[WHO].home);
    // Homed on the town map he walks its public streets; on the world map he stays home.
    g_clock_hour = 12;
    g_characters[WHO].home = area(TOWN, acell(40, 40));
    EXPECT_TRUE(on_area(destination(10), TOWN));
    g_characters[WHO].home = 300 * 1024 + 400;
    EXPECT_EQ(destination(), 300 * 1024 + 400);
    // Not a person: home.
    g_characters[WHO].kind = CHARACTER_KIND_TEMPLATE;
    EXPECT_EQ(choose_idle_destination(WHO), 300 * 1024 + 400);
    EXPECT_EQ(choose_idle_destination(0), 0);
}

TEST_F(IdleDestinations, KeepersAtTheirCounterByDayAndAboutTheirBuildingOtherwise) {
    g_characters[WHO].home = inside(SHOP, icell(15, 11));
    g_interior_cells[SHOP][icell(15, 11)].terrain += 1;  // he stands at his counter
    struct Case {
        int job, hour;
        bool home;
    };
    const Case cases[] = {
        {4, 12, true}, {4, 20, false}, {4, 8, false},  {2, 19, true},   {6, 9, false},
        {6, 10, true}, {9, 23, true},  {15, 18, true}, {15, 19, false}, {1, 3, true},
    };
    for (const Case& k : cases) {
        job(k.job);
        g_clock_hour = k.hour;
        const int d = destination();
        if (k.home)
            EXPECT_EQ(d, g_characters[WHO].home) << k.job << " at " << k.hour;
        else
            EXPECT_TRUE(in_building(d, SHOP) && d != g_characters[WHO].home)
                << k.job << " at " << k.hour << " " << d;
    }
    // A keeper homed on an area map wanders its streets.
    job(4);
    g_clock_hour = 22;
    g_characters[WHO].home = area(TOWN, acell(40, 40));
    EXPECT_TRUE(on_area(destination(), TOWN));
}

TEST_F(IdleDestinations, SoldiersLordsAndCrowds) {
    // A soldier homed in a barracks gets a cell of it at any hour; on the world map, home.
    job(JOB_SOLDIER);
    g_characters[WHO].home = inside(BARRACKS, icell(5, 5));
    for (int hour : {3, 12, 22}) {
        g_clock_hour = hour;
        EXPECT_TRUE(in_building(destination(), BARRACKS)) << hour;
    }
    g_interiors[BARRACKS].lord = WHO;  // its owner stands at its post
    g_interiors[BARRACKS].building_kind = 11;
    EXPECT_EQ(destination(), inside(BARRACKS, GARRISON_HALL_POST_CELL));
    g_characters[WHO].home = 5000;
    EXPECT_EQ(destination(), 5000);

    // The castle lord at his post on the settlement map from 9 to 20, else about it.
    job(JOB_CASTLE_LORD);
    g_area_places[CASTLE].lord = WHO;
    g_characters[WHO].home = area(SETTLE, acell(32, 10));
    g_clock_hour = 9;
    EXPECT_EQ(destination(), area(SETTLE, LORD_POST_SETTLEMENT_CELL));
    g_clock_hour = 21;
    EXPECT_TRUE(on_area(destination(), SETTLE));
    // A town's lord at cell 240 of the hall he owns.
    job(JOB_LORD);
    g_clock_hour = 12;
    g_interiors[HOUSE].lord = WHO;
    g_characters[WHO].home = inside(HOUSE, icell(5, 5));
    EXPECT_EQ(destination(), inside(HOUSE, LORD_POST_HALL_CELL));

    // A commoner in a crowd (two on his cell) on a settlement leaves for a random cell.
    job(0);
    g_characters[WHO].home = area(SETTLE, acell(12, 20));
    g_characters[WHO].location = area(SETTLE, acell(12, 20));
    g_area_cells[SETTLE][acell(12, 20)].terrain += 2;
    const int d = destination();
    EXPECT_TRUE(on_area(d, SETTLE) && d != area(SETTLE, acell(12, 20)));
}

TEST_F(IdleDestinations, PublicCellsOfTheRouteList) {
    const int home = g_characters[WHO].home;
    std::memset(g_area_cells[TOWN], 0, sizeof g_area_cells[TOWN]);
    g_area_route_nodes[TOWN] = AreaRouteList{};
    // Cells that never qualify: 352, the edge rows and columns, private, walls, links,
    // special cells and occupied ones.
    street(TOWN, 352);
    street(TOWN, acell(1, 30));
    street(TOWN, acell(30, 62));
    street(TOWN, acell(20, 20));
    g_area_cells[TOWN][acell(20, 20)].terrain = 14001000;  // private
    street(TOWN, acell(21, 20));
    g_area_cells[TOWN][acell(21, 20)].terrain = 15000000;
    street(TOWN, acell(22, 20));
    g_area_cells[TOWN][acell(22, 20)].link = 5;
    street(TOWN, acell(23, 20));
    g_area_places[TOWN].members[0] = acell(23, 20) * 10000;
    street(TOWN, acell(24, 20));
    g_area_cells[TOWN][acell(24, 20)].terrain += 1;
    street(TOWN, acell(25, 20));  // the one good cell
    for (int seed = 0; seed < 10; ++seed) {
        SeedRand(seed);
        EXPECT_EQ(pick_public_area_cell(WHO, TOWN, MAP_KIND_AREA), home);  // one candidate: home
    }
    street(TOWN, acell(26, 20));
    bool seen[2] = {};
    for (int seed = 0; seed < 40; ++seed) {
        SeedRand(seed);
        const int d = pick_public_area_cell(WHO, TOWN, MAP_KIND_AREA);
        ASSERT_TRUE(d == area(TOWN, acell(25, 20)) || d == area(TOWN, acell(26, 20))) << d;
        seen[d == area(TOWN, acell(26, 20))] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_EQ(pick_public_area_cell(WHO, TOWN, MAP_KIND_INTERIOR) / 10000, 1000 + TOWN);
    EXPECT_EQ(pick_public_area_cell(WHO, 0, MAP_KIND_AREA), home);
    EXPECT_EQ(pick_public_area_cell(WHO, AREA_PLACE_ROWS, MAP_KIND_AREA), home);
}

}  // namespace
