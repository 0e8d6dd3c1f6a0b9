// Residents of castles and towns: the slot layout round the place's world cell, the number
// of figures per kind, the top-up and the table brought in line with loaded figures.
#include <gtest/gtest.h>

#include <cstring>

#include "government/residents.h"
#include "kit_headless.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"

namespace {

constexpr int TOWN = 60;
constexpr int CASTLE = 61;
constexpr int cell_at(int x, int y) { return y * WORLD_MAP_WIDTH + x; }

class Residents : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        std::memset(g_world_cells, 0, sizeof g_world_cells);
        std::memset(g_map_objects, 0, sizeof g_map_objects);
        std::memset(g_area_places, 0, sizeof g_area_places);
        std::memset(g_place_residents, 0, sizeof g_place_residents);
    }
    void TearDown() override {
        std::memset(g_world_cells, 0, sizeof g_world_cells);
        std::memset(g_map_objects, 0, sizeof g_map_objects);
        std::memset(g_area_places, 0, sizeof g_area_places);
        std::memset(g_place_residents, 0, sizeof g_place_residents);
    }
    // A place on the world cell (x, y) whose 5 x 5 neighbourhood has terrain of `terrain`.
    static void make_place(int place, int kind, int rank, int x, int y, int terrain = 1) {
        PlaceRecord& p = g_area_places[place];
        p.kind = kind;
        p.rank = rank;
        p.site = cell_at(x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int c = p.site + dx + dy * WORLD_MAP_WIDTH;
                if (c >= 0 && c < WORLD_MAP_CELLS) g_world_cells[c].terrain = terrain * 1000000;
            }
    }
    // Development values in hundredths (Popul as it stands) of all six kinds.
    static void set_values(int place, int popul, int other) {
        PlaceRecord& p = g_area_places[place];
        p.population = popul * 10000;
        p.commerce_food = other * 10000 + other;
        p.industry_magic = other * 10000 + other;
        p.medical_security = other * 10000;
    }
    static int figures(int place) {
        int n = 0;
        for (const MapObjectRecord& o : g_map_objects)
            if (map_object_class(o) == MAP_OBJECT_RESIDENT && o.link == place) ++n;
        return n;
    }
    static int taken(int place, int kind = -1) {
        int n = 0;
        for (int s = 0; s < RESIDENT_SLOTS; ++s) {
            const int mark = millions_part(g_place_residents[place][s]);
            if (mark >= 1 && (kind < 0 || mark == kind + 1)) ++n;
        }
        return n;
    }
};

TEST_F(Residents, PopulationOf12000GetsSixThenTheOtherThree) {
    make_place(TOWN, PLACE_KIND_TOWN, 5, 200, 200);
    set_values(TOWN, 12000, 0);
    EXPECT_EQ(resident_target(TOWN, RESIDENT_KIND_POPULATION), 9);
    spawn_place_residents(TOWN);
    EXPECT_EQ(taken(TOWN, RESIDENT_KIND_POPULATION), 6);
    EXPECT_EQ(figures(TOWN), 6 + 5);  // one of each other kind
    top_up_place_residents(TOWN);
    EXPECT_EQ(taken(TOWN, RESIDENT_KIND_POPULATION), 9);
    EXPECT_EQ(figures(TOWN), 9 + 5);
    top_up_place_residents(TOWN);
    EXPECT_EQ(figures(TOWN), 14);

    // A figure: class 3, its slot's offset, a town person's picture, the place's cell.
    for (int row = 1; row < MAP_OBJECT_ROWS; ++row) {
        const MapObjectRecord& o = g_map_objects[row];
        if (map_object_class(o) != MAP_OBJECT_RESIDENT) continue;
        EXPECT_EQ(o.code, 3000000);
        EXPECT_EQ(o.location, cell_at(200, 200));
        EXPECT_EQ(o.scale, 100100000);
        EXPECT_EQ(o.tint, 85858585);
        const int slot = o.extra - 1;
        ASSERT_GE(slot, 0);
        // The top-ups jitter the slot points anew; the figure stays where it was made.
        const int value = g_place_residents[TOWN][slot];
        EXPECT_NEAR(map_object_offset_x(o) + 500, value / 1000 % 1000, 6);
        EXPECT_NEAR(map_object_offset_y(o) + 500, value % 1000, 6);
        const int picture = map_object_picture(o);
        const int kind = millions_part(g_place_residents[TOWN][slot]) - 1;
        if (kind <= RESIDENT_KIND_COMMERCE) {
            EXPECT_GE(picture, 17);
            EXPECT_LE(picture, 22);
        }
    }
}

TEST_F(Residents, RankThreeCastleHasThirtyTwoSlotsForThirtySixAsked) {
    make_place(CASTLE, PLACE_KIND_CASTLE, 3, 300, 300);
    set_values(CASTLE, 9999, 9999);
    spawn_place_residents(CASTLE);
    EXPECT_EQ(figures(CASTLE), 32);
    EXPECT_EQ(taken(CASTLE), 32);
    for (int s = 32; s < RESIDENT_SLOTS; ++s) EXPECT_EQ(g_place_residents[CASTLE][s], 0) << s;
    // The first slot is the top-left neighbour's first point, jittered by at most 3.
    const int x = g_place_residents[CASTLE][0] / 1000 % 1000;
    const int y = g_place_residents[CASTLE][0] % 1000;
    EXPECT_NEAR(x, 468, 3);
    EXPECT_NEAR(y, 468, 3);
    for (const MapObjectRecord& o : g_map_objects)
        if (map_object_class(o) == MAP_OBJECT_RESIDENT &&
            millions_part(g_place_residents[CASTLE][o.extra - 1]) <= 2) {
            EXPECT_GE(map_object_picture(o), 23);
            EXPECT_LE(map_object_picture(o), 28);
        }

    // Reaching rank 5 opens the outer ring at the next top-up.
    g_area_places[CASTLE].rank = 5;
    top_up_place_residents(CASTLE);
    EXPECT_EQ(lay_out_resident_slots(CASTLE, cell_at(300, 300)), 96);
    EXPECT_GT(figures(CASTLE), 32);
}

TEST_F(Residents, UnusableTerrainAndTheMapEdgeGiveNoSlots) {
    make_place(TOWN, PLACE_KIND_TOWN, 4, 200, 200, 5);  // kind 5 all round: no resident
    set_values(TOWN, 3000, 3000);
    spawn_place_residents(TOWN);
    EXPECT_EQ(figures(TOWN), 0);
    make_place(TOWN, PLACE_KIND_TOWN, 4, 200, 200, 17);
    EXPECT_EQ(lay_out_resident_slots(TOWN, cell_at(200, 200)), 32);

    // On the left edge the cells left of it would be the previous row's last: not used.
    make_place(CASTLE, PLACE_KIND_CASTLE, 3, 0, 100);
    for (int dy = -1; dy <= 1; ++dy) g_world_cells[cell_at(WORLD_MAP_WIDTH - 1, 100 + dy)].terrain = 1000000;
    EXPECT_EQ(lay_out_resident_slots(CASTLE, cell_at(0, 100)), 5 * 4);
    make_place(CASTLE, PLACE_KIND_CASTLE, 3, WORLD_MAP_WIDTH - 1, 100);
    for (int dy = -1; dy <= 1; ++dy) g_world_cells[cell_at(0, 101 + dy)].terrain = 1000000;
    EXPECT_EQ(lay_out_resident_slots(CASTLE, cell_at(WORLD_MAP_WIDTH - 1, 100)), 5 * 4);
}

TEST_F(Residents, LoadedFiguresAreTakenOverNotMadeAgain) {
    make_place(TOWN, PLACE_KIND_TOWN, 3, 200, 200);
    make_place(CASTLE, PLACE_KIND_CASTLE, 3, 400, 200);
    set_values(TOWN, 12000, 3000);
    set_values(CASTLE, 1000, 0);
    spawn_place_residents(TOWN);
    spawn_place_residents(CASTLE);
    respawn_all_residents();
    const int town = figures(TOWN), castle = figures(CASTLE);
    ASSERT_EQ(town, 9 + 5 * 3);
    ASSERT_EQ(castle, 6);

    // A load in a new run: the figures come back, the table is empty.
    std::memset(g_place_residents, 0, sizeof g_place_residents);
    respawn_all_residents();
    EXPECT_EQ(figures(TOWN), town);
    EXPECT_EQ(figures(CASTLE), castle);
    EXPECT_EQ(taken(TOWN), town);
    EXPECT_EQ(taken(TOWN, RESIDENT_KIND_POPULATION), 9);

    // A load within the run: the table still holds the old game's slots while the figures
    // of the loaded game stand on other slots; one figure even shares a slot with another.
    for (int s = 0; s < RESIDENT_SLOTS; ++s)
        if (g_place_residents[CASTLE][s] == 0 || millions_part(g_place_residents[CASTLE][s]) == 0)
            g_place_residents[CASTLE][s] += 3000000;
    int moved = 0;
    for (MapObjectRecord& o : g_map_objects)
        if (map_object_class(o) == MAP_OBJECT_RESIDENT && o.link == TOWN && moved++ == 0) o.extra = 2;
    respawn_all_residents();
    EXPECT_EQ(figures(CASTLE), castle);
    EXPECT_EQ(taken(CASTLE), castle);
    EXPECT_EQ(figures(TOWN), town);  // the doubled figure went, the top-up made one anew
    EXPECT_EQ(taken(TOWN), town);
}

}  // namespace
