// The monthly chest restock of the dungeons: the recount, the five-chest limit, the cells
// kept clear around the way in and out, repeated draws, private cells, the dungeon's level
// and draws that make no item.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/model/location.h"
#include "items/chests.h"
#include "items/item_value.h"
#include "items/items_fixture.h"
#include "kit.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"
#include "world_ai/dungeon_chests.h"

namespace {

constexpr int DUNGEON = 350;
constexpr int GENERATED = 520;
constexpr int ENTRY = 32 + 62 * 64;
constexpr int EXIT = 32 + 2 * 64;
constexpr int TREASURE = 70;  // the only item type a chest can hold

constexpr int area(int map, int cell) { return 1000000 + map * 10000 + cell; }

class DungeonChests : public ::testing::Test {
  protected:
    void SetUp() override {
        items_test::clear_item_world();
        std::memset(g_item_types, 0, sizeof g_item_types);
        std::memset(g_recipes, 0, sizeof g_recipes);
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        for (int m : {DUNGEON, GENERATED}) {
            std::memset(g_area_cells[m], 0, sizeof g_area_cells[m]);
            for (MapCell& c : g_area_cells[m]) c.tiles[0] = 140000000, c.terrain = 14000000;
            g_area_cells[m][ENTRY].link = 400 * 1024 + 500;
            g_area_cells[m][EXIT].link = area(m + 1, 100);
            g_area_places[m].kind = PLACE_KIND_DUNGEON;
        }
        items_test::define_type(TREASURE, ITEM_KIND_SWORD, 300);
        g_item_types[TREASURE].rarity = 1;
    }
    void TearDown() override {
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        items_test::clear_item_world();
    }
    static std::vector<int> chests_on(int map) {
        std::vector<int> cells;
        for (int row = 1; row <= MAP_OBJECT_EMPTY_ROW; ++row) {
            const MapObjectRecord& o = g_map_objects[row];
            if (o.code > 0 && map_object_subtype(o) == CHEST_SUBTYPE && o.location / 10000 == 100 + map)
                cells.push_back(o.location % 10000);
        }
        return cells;
    }
    static void put_chest(int row, int location) {
        g_map_objects[row].code = CHEST_CODE;
        g_map_objects[row].location = location;
    }
};

TEST_F(DungeonChests, LockedChestsClearOfTheWayInAndOut) {
    for (int seed = 0; seed < 12; ++seed) {
        SetUp();
        SeedRand(seed);
        g_roll_bonuses[ROLL_BONUS_ATTACK] = 50;
        restock_dungeon_chests();
        EXPECT_EQ(g_roll_bonuses[ROLL_BONUS_ATTACK], 0);
        const std::vector<int> cells = chests_on(DUNGEON);
        EXPECT_GE(cells.size(), 2u) << seed;
        EXPECT_LE(cells.size(), 5u) << seed;
        EXPECT_EQ(g_place_economy[DUNGEON].chest_count, static_cast<int>(cells.size()));
        for (int cell : cells) {
            EXPECT_GT(cell_distance(cell, MAP_KIND_AREA, ENTRY), DUNGEON_CHEST_CLEARANCE) << cell;
            EXPECT_GT(cell_distance(cell, MAP_KIND_AREA, EXIT), DUNGEON_CHEST_CLEARANCE) << cell;
            EXPECT_GE(cell, DUNGEON_CHEST_FIRST_CELL);
            EXPECT_LE(cell, DUNGEON_CHEST_LAST_CELL);
            const int object = g_area_cells[DUNGEON][cell].object;
            ASSERT_GT(object, 0);
            EXPECT_GE(map_object_state(g_map_objects[object]), CHEST_LOCK_BASE);  // locked
            EXPECT_EQ(g_items[g_map_objects[object].link].type, TREASURE);
        }
    }
}

TEST_F(DungeonChests, TheRecountDecidesWhoIsRestocked) {
    // Five chests already: none more. Chests inside a building or on the world map do not
    // count for the area map of the same number.
    for (int k = 0; k < 5; ++k) put_chest(10 + k, area(DUNGEON, 1000 + k));
    for (int k = 0; k < 4; ++k) put_chest(20 + k, area(GENERATED, 1000 + k));
    put_chest(30, 10000000 + GENERATED * 10000 + 100);
    put_chest(31, 5000);
    restock_dungeon_chests();
    EXPECT_EQ(chests_on(DUNGEON).size(), 5u);
    EXPECT_EQ(g_place_economy[DUNGEON].chest_count, 5);
    // Four: one more at most.
    EXPECT_EQ(chests_on(GENERATED).size(), 5u);
    EXPECT_EQ(g_place_economy[GENERATED].chest_count, 5);
    // Places that are no dungeon are left alone.
    g_area_places[DUNGEON].kind = PLACE_KIND_TOWN;
    for (int k = 0; k < 5; ++k) g_map_objects[10 + k] = MapObjectRecord{};
    restock_dungeon_chests();
    EXPECT_TRUE(chests_on(DUNGEON).empty());
    EXPECT_EQ(g_place_economy[DUNGEON].chest_count, 0);
}

TEST_F(DungeonChests, ACellDrawnTwiceSpendsTheAttempt) {
    // One open cell: the first draw puts a chest there, the other 99 find it taken.
    for (MapCell& c : g_area_cells[DUNGEON]) c.terrain = 20000000;
    g_area_cells[DUNGEON][30 * 64 + 10].terrain = 14000000;
    place_dungeon_chest(DUNGEON);
    EXPECT_EQ(chests_on(DUNGEON), std::vector<int>{30 * 64 + 10});
    EXPECT_EQ(g_place_economy[DUNGEON].chest_count, 1);
    // No open cell at all: nothing happens.
    g_area_cells[DUNGEON][30 * 64 + 10].terrain = 20000000;
    place_dungeon_chest(GENERATED + 1);
    for (MapCell& c : g_area_cells[GENERATED]) c.object = WALL_OBJECT;
    place_dungeon_chest(GENERATED);
    EXPECT_TRUE(chests_on(GENERATED).empty());
    place_dungeon_chest(0);
    place_dungeon_chest(AREA_PLACE_ROWS);
}

TEST_F(DungeonChests, PrivateCellsOnlyInGeneratedDungeons) {
    for (int m : {DUNGEON, GENERATED})
        for (MapCell& c : g_area_cells[m]) c.terrain = 14001000;
    SeedRand(3);
    place_dungeon_chest(DUNGEON);
    place_dungeon_chest(GENERATED);
    EXPECT_TRUE(chests_on(DUNGEON).empty());
    EXPECT_GE(chests_on(GENERATED).size(), 2u);
}

TEST_F(DungeonChests, TheDungeonRankSetsTheLevelAndADrawWithoutItemMakesNoChest) {
    // A rarity-3 type needs level 18 or more: rank 0 (level 5) and a negative rank find
    // no type, so no chest is made, yet every draw counts toward the five.
    g_item_types[TREASURE].rarity = 3;
    for (int rank : {0, -4}) {
        g_area_places[DUNGEON].rank = rank;
        g_place_economy[DUNGEON].chest_count = 0;
        SeedRand(5);
        place_dungeon_chest(DUNGEON);
        EXPECT_TRUE(chests_on(DUNGEON).empty()) << rank;
        EXPECT_GE(g_place_economy[DUNGEON].chest_count, 2) << rank;
        EXPECT_LE(g_place_economy[DUNGEON].chest_count, 5) << rank;
    }
    // Rank 3 draws at level 20: the type qualifies.
    g_area_places[DUNGEON].rank = 3;
    g_place_economy[DUNGEON].chest_count = 0;
    place_dungeon_chest(DUNGEON);
    EXPECT_FALSE(chests_on(DUNGEON).empty());
}

}  // namespace
