// Dungeon sites, names and populations on small fixtures: the terrain-kind rules, the
// population and special-monster picks, gathering points by rarity, the nearness of
// sites, entrances, retheming, and whole dungeons on a small island.
#include <gtest/gtest.h>

#include <cstdint>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/dungeon_floors.h"
#include "frontend/dungeon_sites.h"
#include "kit.h"
#include "kit_headless.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"

namespace {

// Exercises dungeon building from single rules up to whole dungeons, against the game's own global
// tables. Fixtures save and blank shared tables, each test plants the few rows it needs, and
// teardown puts the saved tables back. Nearly all the tests build in area row 590. Where a result
// is drawn at random, a test seeds the generator and checks ranges, membership or counts over many
// seeds instead of one exact draw.
constexpr int PLACE = 590;
constexpr int W = AREA_MAP_WIDTH;

// All other layers and the terrain stay zero, so a kind derived from this cell can come only from
// the one layer given.
MapCell cell_with(int layer, int code) {
    MapCell c{};
    set_cell_tile_layer(c, layer, code);
    return c;
}

// Every rule on its own, the later rules over the earlier ones, and the kinds of the
// five tile families.
TEST(DungeonTerrainKinds, RulesAsATable) {
    struct Case {
        int layer, code, kind;
    };
    // Many rows sit in pairs on either side of a range's end, such as layer 1 code 182 giving kind
    // 14 and 186 giving 0. Changing a range in the rules should move such a pair too.
    const Case cases[] = {
        {1, 1, 1},    {1, 16, 1},   {2, 5, 2},    {1, 121, 5},  {2, 136, 6},  {1, 700, 5},  {2, 740, 6},
        {5, 242, 29}, {5, 243, 0},  {5, 254, 29}, {3, 31, 3},   {3, 460, 19}, {1, 140, 14}, {1, 177, 14},
        {1, 182, 14}, {1, 186, 0},  {1, 666, 14}, {1, 670, 0},  {1, 678, 14}, {1, 742, 14}, {1, 142, 15},
        {1, 168, 15}, {1, 169, 21}, {1, 170, 15}, {1, 171, 22}, {1, 172, 0},  {1, 173, 20}, {1, 744, 15},
        {1, 653, 20}, {1, 660, 26}, {1, 663, 27}, {3, 209, 16}, {3, 217, 16}, {3, 346, 16}, {4, 40, 4},
        {6, 61, 7},   {6, 192, 11}, {6, 211, 11}, {7, 350, 13}, {7, 379, 0},  {7, 419, 0},  {7, 426, 13},
        {7, 480, 25}, {7, 525, 23}, {7, 435, 24}, {7, 470, 24}, {7, 100, 8},  {8, 100, 9},  {7, 281, 17},
        {8, 296, 17}, {8, 85, 18},  {8, 200, 10}, {8, 204, 12}, {8, 205, 12}, {8, 52, 0},   {9, 376, 13},
        {9, 377, 0},  {7, 30, 28},  {9, 108, 20}, {1, 0, 0},
    };
    for (const Case& c : cases) {
        MapCell cell = cell_with(c.layer, c.code);
        // The kind occupies the millions and up, and the low six digits hold other data that must
        // survive. The stale 99 has to be replaced: for kind 16 the result is 16123456.
        cell.terrain = 99123456;
        set_cell_terrain_kind(cell);
        EXPECT_EQ(cell.terrain, c.kind * 1000000 + 123456) << "L" << c.layer << " " << c.code;
    }
    // Order: water over grass, layer 2 grass over layer 1 grass, a road over a forest.
    MapCell water_on_grass = cell_with(1, 1);
    set_cell_tile_layer(water_on_grass, 2, 121);
    EXPECT_EQ(derive_terrain_kind(water_on_grass), 6);
    MapCell forest_road = cell_with(6, 61);
    set_cell_tile_layer(forest_road, 7, 281);
    EXPECT_EQ(derive_terrain_kind(forest_road), 17);
    MapCell barrier_on_rock = cell_with(1, 653);
    set_cell_tile_layer(barrier_on_rock, 9, 108);
    EXPECT_EQ(derive_terrain_kind(barrier_on_rock), 20);

    // The same offset gives the same kind in every family, so retheming keeps kinds.
    for (int offset : {0, 1, 2, 3, 28, 29, 30, 31, 33}) {
        const int cave = derive_terrain_kind(cell_with(1, 620 + offset));
        for (int base : {140, 540, 580, 741})
            EXPECT_EQ(derive_terrain_kind(cell_with(1, base + offset)), cave) << base << "+" << offset;
    }

    // The world-cell form stores into the world table and ignores cells off the map.
    MapCell saved = g_world_cells[5];
    // Cell 5 belongs to the shared world table, so it is put back after the check. The planted
    // cell has zero terrain, which leaves exactly 10 * 1000000 for layer 8 code 200.
    g_world_cells[5] = cell_with(8, 200);
    set_cell_terrain_kind(5);
    EXPECT_EQ(g_world_cells[5].terrain, 10000000);
    g_world_cells[5] = saved;
    set_cell_terrain_kind(-1);
    set_cell_terrain_kind(WORLD_MAP_CELLS);
}

TEST(DungeonNames, EpithetsAndSiteWords) {
    EXPECT_STREQ(dungeon_epithet(0), "忘却の");
    EXPECT_STREQ(dungeon_epithet(68), "決別の");
    // Some epithets occur at two indexes, so a name does not identify the index that was drawn. A
    // name check can only ask whether some pair of epithet and word matches.
    EXPECT_STREQ(dungeon_epithet(2), dungeon_epithet(15));
    EXPECT_STREQ(dungeon_epithet(28), dungeon_epithet(65));
    EXPECT_STREQ(dungeon_epithet(35), dungeon_epithet(41));
    EXPECT_STREQ(dungeon_epithet(69), "");
    EXPECT_STREQ(dungeon_site_word(THEME_CAVE, 0), "洞窟");
    EXPECT_STREQ(dungeon_site_word(THEME_CAVE, 7), "魔窟");
    EXPECT_STREQ(dungeon_site_word(THEME_MANSION_2, 3), "廃墟");
    EXPECT_STREQ(dungeon_site_word(THEME_CASTLE, 5), "廃墟");
    EXPECT_STREQ(dungeon_site_word(THEME_TOWER, 1), "監視所");
    // An empty word marks the end of a theme's list, and a theme out of range gives an empty word
    // at once. Loops over the words depend on this to stop or to skip.
    EXPECT_STREQ(dungeon_site_word(THEME_TOWER, 2), "");
    EXPECT_STREQ(dungeon_site_word(5, 0), "");
}

// ---------------------------------------------------------------- populations

UnitTypeRecord g_saved_unit_types[UNIT_TYPE_ROWS];
// Each backup has a single slot, so a fixture must finish its teardown before another one that
// uses the same slot sets up.
int g_saved_spawn_tables[SPAWN_TABLE_ROWS][SPAWN_TABLE_INTS];
PlaceRecord g_saved_places[AREA_PLACE_ROWS];
MapCell g_saved_world[WORLD_CELL_ROWS];

// Starts each test with no unit types and no spawn rows, so the candidates are exactly those the
// test plants. The place row is blanked before and after, not saved.
class DungeonPopulation : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();  // no draws queued by an earlier test: they come before any seed's
        std::memcpy(g_saved_unit_types, g_unit_types, sizeof g_unit_types);
        std::memcpy(g_saved_spawn_tables, g_spawn_tables, sizeof g_spawn_tables);
        std::memset(g_unit_types, 0, sizeof g_unit_types);
        std::memset(g_spawn_tables, 0, sizeof g_spawn_tables);
        g_area_places[PLACE] = PlaceRecord{};
    }
    void TearDown() override {
        g_area_places[PLACE] = PlaceRecord{};
        std::memcpy(g_unit_types, g_saved_unit_types, sizeof g_unit_types);
        std::memcpy(g_spawn_tables, g_saved_spawn_tables, sizeof g_spawn_tables);
    }
    // The family is the ten-thousands part of the species: family 5 is stored as 50001. The
    // default class 0 keeps a unit out of the special-monster pick.
    static void unit(int row, int family, int level, int unit_class = 0) {
        g_unit_types[row].species = family * 10000 + 1;
        g_unit_types[row].level = level;
        g_unit_types[row].unit_class = unit_class;
    }
    PlaceRecord& place() { return g_area_places[PLACE]; }
};

TEST_F(DungeonPopulation, RowsWithinTenLevelsOfTheFamily) {
    unit(100, 2, 10);
    unit(101, 5, 20);
    unit(102, 5, 31);
    // The first int of a spawn row names a unit type, and that unit's level and family decide
    // whether the row fits the dungeon.
    g_spawn_tables[1][0] = 100;
    g_spawn_tables[2][0] = 101;
    g_spawn_tables[3][0] = 102;
    g_spawn_tables[4][0] = 400;  // no such unit type: never a candidate
    g_spawn_tables[5][0] = -3;

    // Depth 3 (level 20), family 5: row 2 only (row 3 lies 11 levels off).
    place().rank = 3;
    // The family sits in the millions of the ecology and the rest is unrelated data. The 77 is
    // there to show that a pick leaves those digits alone.
    place().ecology = 5 * 1000000 + 77;
    place().monsters = 4321;
    for (int seed = 0; seed < 20; ++seed) {
        SeedRand(seed);
        place().monsters = 4321;
        pick_dungeon_population(PLACE);
        // The chosen row goes into the millions: 4321 becomes 2004321 for spawn row 2.
        EXPECT_EQ(place().monsters / 1000000, 2);
        EXPECT_EQ(place().monsters % 1000, 321);  // no special monster fits: low digits kept
        EXPECT_EQ(place().monsters % 1000000, 4321);
    }
    EXPECT_EQ(place().ecology, 5 * 1000000 + 77);

    // No family yet: any row within 10 levels, and the family comes from the row.
    place().ecology = 77;
    // The limit of 10 levels is inclusive: row 2's unit has level 20, exactly 10 above, while row
    // 3's at level 31 is 21 off.
    place().rank = 1;  // level 10: rows 1 and 2
    bool seen[3] = {};
    for (int seed = 0; seed < 40; ++seed) {
        SeedRand(seed);
        place().monsters = 0;
        // Both fields are reset for each seed because the pick writes the family back. Without
        // this, the first seed's family would restrict all later seeds to one row.
        place().ecology = 77;
        pick_dungeon_population(PLACE);
        const int row = place().monsters / 1000000;
        ASSERT_TRUE(row == 1 || row == 2) << row;
        seen[row] = true;
        // Row 1 leads to unit 100 of family 2, giving 2000077, and row 2 to unit 101 of family 5,
        // giving 5000077.
        EXPECT_EQ(place().ecology, (row == 1 ? 2 : 5) * 1000000 + 77);
    }
    EXPECT_TRUE(seen[1] && seen[2]);

    // Nothing within 10 levels: nothing changes.
    place().rank = 8;  // level 45
    place().ecology = 0;
    place().monsters = 0;
    pick_dungeon_population(PLACE);
    EXPECT_EQ(place().monsters, 0);
    EXPECT_EQ(place().ecology, 0);
}

TEST_F(DungeonPopulation, LevelsAtTheIntsEndsFromDamagedFiles) {
    // Unit levels and ranks from damaged files: each end is near only itself, with no overflow.
    unit(100, 5, INT32_MIN);
    unit(101, 5, INT32_MAX);
    unit(102, 5, 20);
    unit(110, 5, INT32_MAX, UNIT_CLASS_SPECIAL_MONSTER);
    g_spawn_tables[1][0] = 100;
    g_spawn_tables[2][0] = 101;
    g_spawn_tables[3][0] = 102;
    place().ecology = 5 * 1000000;
    struct Case {
        int rank, row, special;
    };
    // Depth 3 means level 20 and so row 3. The extreme ranks must reach a level near the matching
    // end of the int range, so the conversion from rank to level has to stop at that end instead
    // of wrapping. The special monster at INT32_MAX is then found for the highest rank only.
    for (const Case& c : {Case{3, 3, 0}, Case{INT32_MAX, 2, 110}, Case{INT32_MIN, 1, 0}}) {
        place().rank = c.rank;
        place().monsters = 0;
        pick_dungeon_population(PLACE);
        EXPECT_EQ(place().monsters / 1000000, c.row) << c.rank;
        EXPECT_EQ(pick_special_monster(PLACE), c.special) << c.rank;
    }
}

TEST_F(DungeonPopulation, SpecialMonsterOfTheFamilyAndLevel) {
    // At depth 3 the wanted level is 20, so unit 110 at level 24 is within reach. Units 100 and
    // 113 match the family and level exactly and fail on class alone.
    unit(100, 5, 20);
    unit(110, 5, 24, UNIT_CLASS_SPECIAL_MONSTER);
    unit(111, 5, 40, UNIT_CLASS_SPECIAL_MONSTER);  // 20 levels off
    unit(112, 2, 20, UNIT_CLASS_SPECIAL_MONSTER);  // another family
    unit(113, 5, 20, 1);                           // a soldier
    place().rank = 3;
    place().ecology = 5 * 1000000;
    EXPECT_EQ(pick_special_monster(PLACE), 110);
    place().ecology = 0;  // any family
    for (int seed = 0; seed < 10; ++seed) {
        SeedRand(seed);
        const int u = pick_special_monster(PLACE);
        EXPECT_TRUE(u == 110 || u == 112) << u;
    }
    place().ecology = 6 * 1000000;
    // Zero means that no special monster fits.
    EXPECT_EQ(pick_special_monster(PLACE), 0);

    // The population sometimes carries it in its low three digits.
    g_spawn_tables[1][0] = 100;
    place().ecology = 5 * 1000000;
    int with_special = 0;
    for (int seed = 0; seed < 200; ++seed) {
        SeedRand(seed);
        // The low digits are kept when no special monster is added, so a 110 left from an earlier
        // seed would be counted again.
        place().monsters = 0;
        pick_dungeon_population(PLACE);
        ASSERT_EQ(place().monsters / 1000000, 1);
        const int low = place().monsters % 1000;
        ASSERT_TRUE(low == 0 || low == 110) << low;
        with_special += low == 110;
    }
    // The bounds allow between 5 and 30 percent of the 200 seeds, wide enough not to depend on the
    // exact draws.
    EXPECT_GT(with_special, 10);
    EXPECT_LT(with_special, 60);
}

// ---------------------------------------------------------------- gathering points

TEST(DungeonGathering, RarityAgainstDepth) {
    headless::reset();  // no draws queued by an earlier test: they come before any seed's
    constexpr int TYPE = 97;
    const ItemTypeRecord saved = g_item_types[TYPE];
    g_area_places[PLACE] = PlaceRecord{};
    const int cell = 20 * W + 20;
    // Counts how many of 300 seeds place a point for one rarity and depth. The cell starts at 555
    // each time, so an unchanged value means that nothing was placed.
    auto placed_count = [&](int rarity, int depth) {
        g_item_types[TYPE].rarity = rarity;
        g_area_places[PLACE].rank = depth;
        int placed = 0;
        for (int seed = 0; seed < 300; ++seed) {
            SeedRand(seed);
            g_area_cells[PLACE][cell].resource_point = 555;
            try_place_resource_point(TYPE, PLACE, cell);
            const int point = g_area_cells[PLACE][cell].resource_point;
            if (point != 555) {
                // Placing adds to the cell's old value: type 97 on 555 gives 97001555.
                EXPECT_EQ(point, TYPE * 1000000 + 1000 + 555);
                ++placed;
            }
        }
        return placed;
    };
    EXPECT_GT(placed_count(1, 1), 100);  // 1650 against 600: about two in three
    // The dungeon's depth must be at least the item's rarity: rarity 4 fails at depth 3 and can
    // succeed at depth 4.
    EXPECT_EQ(placed_count(4, 3), 0);    // too deep for the dungeon
    EXPECT_GT(placed_count(4, 4), 0);
    EXPECT_GT(placed_count(8, 8), 0);
    EXPECT_EQ(placed_count(9, 8), 0);  // rarity 9 is never placed
    EXPECT_EQ(placed_count(12, 8), 0);
    // Rarities from the item file beyond any sense: bounded to 0 .. 99 before the threshold.
    EXPECT_EQ(placed_count(INT32_MAX, INT32_MAX), 0);
    EXPECT_GT(placed_count(INT32_MIN, 1), 100);  // as rarity 0: 1650 against 500
    g_item_types[TYPE] = saved;
    // Zero makes a wrongly placed point visible. Type 0 stands for no item, and AREA_MAP_CELLS is
    // one past the last cell.
    g_area_cells[PLACE][cell].resource_point = 0;
    try_place_resource_point(0, PLACE, cell);
    try_place_resource_point(TYPE, PLACE, AREA_MAP_CELLS);
    EXPECT_EQ(g_area_cells[PLACE][cell].resource_point, 0);
}

// ---------------------------------------------------------------- sites and entrances

class DungeonSites : public ::testing::Test {
  protected:
    // Blanks every place row, so only places a test adds can count as neighbours. The area map
    // starts with no tiles, terrain or links.
    void SetUp() override {
        std::memcpy(g_saved_places, g_area_places, sizeof g_area_places);
        for (int p = 0; p < AREA_PLACE_ROWS; ++p) g_area_places[p] = PlaceRecord{};
        std::memset(g_area_cells[PLACE], 0, sizeof g_area_cells[PLACE]);
        g_shallow_dungeons = 0;
    }
    void TearDown() override {
        std::memcpy(g_area_places, g_saved_places, sizeof g_area_places);
        g_shallow_dungeons = 0;
    }
    static int world(int x, int y) { return y * WORLD_MAP_WIDTH + x; }
};

// Distance is the sum of the horizontal and vertical steps: (310, 310) is 10 + 10 = 20 from the
// castle and too near, while (311, 310) is 21 and allowed.
TEST_F(DungeonSites, NearnessToCastlesTownsAndDungeons) {
    g_area_places[60].kind = PLACE_KIND_CASTLE;
    g_area_places[60].site = world(300, 300);
    EXPECT_EQ(is_too_near_a_place(world(320, 300)), 1);  // 20 cells
    EXPECT_EQ(is_too_near_a_place(world(310, 310)), 1);
    EXPECT_EQ(is_too_near_a_place(world(321, 300)), 0);  // 21 cells
    EXPECT_EQ(is_too_near_a_place(world(311, 310)), 0);
    g_area_places[60].kind = PLACE_KIND_SETTLEMENT;  // settlements do not count
    EXPECT_EQ(is_too_near_a_place(world(300, 301)), 0);
    for (int kind : {PLACE_KIND_TOWN, PLACE_KIND_DUNGEON}) {
        g_area_places[60].kind = kind;
        EXPECT_EQ(is_too_near_a_place(world(300, 301)), 1) << kind;
    }
    g_area_places[60].kind = 0;
    // The search begins at row 50, so a town in row 49 is ignored even one cell away. Row 60 was
    // cleared just before so that it cannot answer instead.
    g_area_places[49].kind = PLACE_KIND_TOWN;  // below row 50
    g_area_places[49].site = world(300, 300);
    EXPECT_EQ(is_too_near_a_place(world(300, 301)), 0);
    g_area_places[599].kind = PLACE_KIND_DUNGEON;
    // This is 1050007, a location inside an area map. Its last digits equal the cell asked about
    // below, so reading them as a world cell would wrongly report a neighbour.
    g_area_places[599].site = 1000000 + 5 * 10000 + 7;  // no world cell: skipped
    EXPECT_EQ(is_too_near_a_place(7), 0);
}

// A wall of five lower faces over floor: the three inner faces qualify.
TEST_F(DungeonSites, EntranceOnAFaceAboveFloor) {
    MapCell* cells = g_area_cells[PLACE];
    const int site = world(200, 200);
    const MapCell saved = g_world_cells[site];
    // Clears the whole map before drawing, which also removes the link of an earlier entrance; the
    // scans for a linked cell below rely on that. The end faces of the wall do not qualify, so a
    // width of 3 leaves only x = 11 and a width of 5 leaves x = 11 to 13.
    auto build = [&](int width) {
        std::memset(cells, 0, sizeof g_area_cells[PLACE]);
        for (int x = 10; x < 10 + width; ++x) {
            set_cell_tile_layer(cells[10 * W + x], 1, CAVE_TILE_UPPER_FACE);
            cells[10 * W + x].terrain = 15000000;
            set_cell_tile_layer(cells[11 * W + x], 1, CAVE_TILE_LOWER_FACE);
            cells[11 * W + x].terrain = 15000000;
            set_cell_tile_layer(cells[12 * W + x], 1, CAVE_TILE_FLOOR);
            cells[12 * W + x].terrain = 14000000;
        }
    };
    g_area_places[PLACE].site = site;
    g_area_places[PLACE].layout_type = THEME_CAVE + 1;
    build(3);  // one candidate only
    // A single qualifying face is not enough. On refusal the world cell's link must stay as it
    // was.
    EXPECT_EQ(place_dungeon_entrance(PLACE), 0);
    EXPECT_EQ(g_world_cells[site].link, saved.link);

    build(5);
    SeedRand(4);
    ASSERT_EQ(place_dungeon_entrance(PLACE), 1);
    int entrance = -1;
    for (int c = 0; c < AREA_MAP_CELLS; ++c)
        if (cells[c].link != 0) entrance = c;
    ASSERT_GE(entrance, 11 * W + 11);
    ASSERT_LE(entrance, 11 * W + 13);
    EXPECT_EQ(cells[entrance].link, site);
    // The world link points one row below the entrance, so an arrival lands on floor and not on
    // the door. The area link goes the other way, from the door itself to the world site.
    EXPECT_EQ(g_world_cells[site].link, 1000000 + PLACE * 10000 + entrance + W);
    EXPECT_EQ(cell_tile_layer(cells[entrance], 1), 651);  // door
    EXPECT_EQ(cells[entrance].terrain / 1000000, 22);
    // The face above the door changes as well, so the entrance covers two cells in height.
    EXPECT_EQ(cell_tile_layer(cells[entrance - W], 1), 650);
    EXPECT_EQ(cells[entrance + W].terrain / 1000000, 14);

    // A tower gets the stair.
    build(5);
    g_area_places[PLACE].layout_type = THEME_TOWER + 1;
    // The wall is built from cave tiles, so it has to be moved to the tower family before the
    // entrance is placed. The stair is then 741 + 29 = 770, the tile whose kind is 21.
    retheme_dungeon_map(PLACE, THEME_TOWER);
    ASSERT_EQ(place_dungeon_entrance(PLACE), 1);
    for (int c = 0; c < AREA_MAP_CELLS; ++c)
        if (cells[c].link != 0) entrance = c;
    EXPECT_EQ(cell_tile_layer(cells[entrance], 1), 741 + 29);
    EXPECT_EQ(cells[entrance].terrain / 1000000, 21);

    // No world site: no entrance.
    g_area_places[PLACE].site = 0;
    EXPECT_EQ(place_dungeon_entrance(PLACE), 0);
    g_world_cells[site] = saved;
}

TEST_F(DungeonSites, RethemeMovesCaveTilesOnly) {
    MapCell* cells = g_area_cells[PLACE];
    const int shifts[THEME_COUNT] = {-480, -40, -80, 0, 121};
    for (int theme = 0; theme < THEME_COUNT; ++theme) {
        // Refilled for each theme, because tiles already moved out of the cave range would not be
        // moved again. Codes 620 and 659 are the ends of that range, while 660 and 5 lie outside
        // it and must stay. For the castle, with shift -80, they become 540 and 579.
        cells[100].tiles[0] = 620 * 1000000 + 659 * 1000 + 660;
        cells[100].tiles[2] = 644 * 1000000 + 5 * 1000 + 652;
        retheme_dungeon_map(PLACE, theme);
        EXPECT_EQ(g_area_places[PLACE].layout_type, theme + 1);
        const int s = shifts[theme];
        EXPECT_EQ(cells[100].tiles[0], (620 + s) * 1000000 + (659 + s) * 1000 + 660) << theme;
        EXPECT_EQ(cells[100].tiles[2], (644 + s) * 1000000 + 5 * 1000 + 652 + s) << theme;
    }
}

TEST_F(DungeonSites, WorldIconsByTheme) {
    const int site = world(210, 210);
    const MapCell saved = g_world_cells[site];
    g_area_places[PLACE].site = site;
    const int icons[THEME_COUNT] = {52, 52, 200, 77, 53};
    for (int theme = 0; theme < THEME_COUNT; ++theme) {
        // The third tile int packs layers 7, 8 and 9, three digits each. Only the middle one is
        // the icon: a cave turns 7000009 into 7077009.
        g_world_cells[site].tiles[2] = 7 * 1000000 + 0 * 1000 + 9;
        g_area_places[PLACE].layout_type = theme + 1;
        set_dungeon_world_icon(PLACE);
        EXPECT_EQ(g_world_cells[site].tiles[2], 7 * 1000000 + icons[theme] * 1000 + 9) << theme;
    }
    // Layout type 0 means no theme, since themes are stored plus one, so no icon is drawn.
    g_area_places[PLACE].layout_type = 0;
    g_world_cells[site].tiles[2] = 0;
    set_dungeon_world_icon(PLACE);
    EXPECT_EQ(g_world_cells[site].tiles[2], 0);
    g_area_places[PLACE].site = 1000000 + 3;  // not a world cell
    g_area_places[PLACE].layout_type = 4;
    set_dungeon_world_icon(PLACE);
    g_world_cells[site] = saved;
}

// Whole dungeons on an island of grass in the sea, next to one castle.
class DungeonIsland : public DungeonSites {
  protected:
    // The base setup must run first, as it blanks the place rows and would wipe the castle. Tiles
    // and terrain are written as matching pairs (121 with kind 5, 1 with kind 1), so deriving the
    // kind again from the tiles gives the same land and sea.
    void SetUp() override {
        DungeonSites::SetUp();
        std::memcpy(g_saved_world, g_world_cells, sizeof g_world_cells);
        for (int c = 0; c < WORLD_CELL_ROWS; ++c) {
            MapCell& m = g_world_cells[c];
            m = MapCell{};
            m.tiles[0] = 121 * 1000000;
            m.terrain = 5 * 1000000;
        }
        for (int y = 100; y < 160; ++y)
            for (int x = 100; x < 160; ++x) {
                MapCell& m = g_world_cells[world(x, y)];
                m.tiles[0] = 1 * 1000000;
                m.terrain = 1 * 1000000;
            }
        // The castle stands in the middle of the 60 by 60 island, so sites remain only at 21 steps
        // or more from it, towards the edges and corners.
        g_area_places[50].kind = PLACE_KIND_CASTLE;
        g_area_places[50].site = world(130, 130);
        std::memset(g_place_names[PLACE], 0, PLACE_NAME_BYTES);
    }
    void TearDown() override {
        std::memcpy(g_world_cells, g_saved_world, sizeof g_world_cells);
        DungeonSites::TearDown();
    }
};

TEST_F(DungeonIsland, BuildsANamedLinkedDungeonAwayFromTheCastle) {
    int built = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRand(seed);
        // Blanking the row makes the generator forget the previous seed's site, so it will not
        // tidy that cell. The link is therefore removed by hand at the end of the loop.
        g_area_places[PLACE] = PlaceRecord{};
        generate_dungeon(PLACE);
        const PlaceRecord& row = g_area_places[PLACE];
        if (row.kind == 0) {
            // A failed build must leave the first 40 ints of the row zero.
            for (int i = 0; i < 40; ++i) ASSERT_EQ(row[i], 0) << i;
            continue;
        }
        ++built;
        ASSERT_EQ(row.kind, PLACE_KIND_DUNGEON);
        const int site = row.site;
        const int x = site % WORLD_MAP_WIDTH, y = site / WORLD_MAP_WIDTH;
        ASSERT_TRUE(x >= 100 && x < 160 && y >= 100 && y < 160) << x << "," << y;
        EXPECT_GE(std::abs(x - 130) + std::abs(y - 130), 21);
        EXPECT_GE(row.rank, 1);
        EXPECT_LE(row.rank, 8);
        const int theme = row.layout_type - 1;
        ASSERT_GE(theme, 0);
        ASSERT_LT(theme, THEME_COUNT);
        EXPECT_EQ(row.music_kind, theme == THEME_CASTLE || theme == THEME_TOWER ? 5 : 4);
        EXPECT_EQ(row.light, theme == THEME_CAVE ? 10000 : 0);
        EXPECT_EQ(row.flags / 100 % 100, 1);
        // A tint packs three channels of three digits: 200180170 is 200, 180 and 170.
        for (int tint : {row.ground_tint, row.upper_tint})
            for (int channel : {tint / 1000000, tint / 1000 % 1000, tint % 1000}) {
                EXPECT_GE(channel, 100);
                EXPECT_LE(channel, 250);
            }
        // The name: an epithet followed by a word of the theme.
        const std::string name = g_place_names[PLACE];
        bool named = false;
        // The drawn indexes are not known, so all pairs are tried. Empty words are skipped, or a
        // bare epithet would pass as a full name.
        for (int e = 0; e < EPITHET_COUNT && !named; ++e)
            for (int w = 0; w < 8 && !named; ++w)
                named = *dungeon_site_word(theme, w) != '\0' &&
                        name == std::string(dungeon_epithet(e)) + dungeon_site_word(theme, w);
        EXPECT_TRUE(named);
        // Linked both ways.
        const int link = g_world_cells[site].link;
        ASSERT_GE(link, 1000000 + PLACE * 10000);
        // Taking off the map prefix leaves the arrival cell on the floor. The entrance is the cell
        // one row above it, hence the subtraction of W below.
        const int arrival = link - 1000000 - PLACE * 10000;
        ASSERT_LT(arrival, AREA_MAP_CELLS);
        EXPECT_EQ(g_area_cells[PLACE][arrival - W].link, site);
        EXPECT_EQ(g_area_cells[PLACE][arrival].terrain / 1000000, 14);
        const int icons[THEME_COUNT] = {52, 52, 200, 77, 53};
        EXPECT_EQ(cell_tile_layer(g_world_cells[site], 8), icons[theme]);
        EXPECT_EQ(g_area_cells[PLACE][arrival - W].terrain / 1000000, theme == THEME_TOWER ? 21 : 22);
        // Every floor cell lies in the carving box.
        for (int c = 0; c < AREA_MAP_CELLS; ++c) {
            if (g_area_cells[PLACE][c].terrain / 1000000 == 14) {
                ASSERT_EQ(is_in_carving_box(c), 1) << c;
            }
        }

        // Building again takes the icon and the link off the old site.
        generate_dungeon(PLACE);
        // The second build may choose the same site again, in which case the icon and link rightly
        // remain. If it fails, the site is 0 and the old cell must still have been cleared.
        if (g_area_places[PLACE].site != site) {
            EXPECT_EQ(cell_tile_layer(g_world_cells[site], 8), 0);
            EXPECT_EQ(g_world_cells[site].link, 0);
        }
        g_world_cells[g_area_places[PLACE].site].link = 0;
    }
    EXPECT_GT(built, 6);
}

TEST_F(DungeonIsland, ShallowDungeonsStopAtDepthFive) {
    g_shallow_dungeons = 1;
    int deepest = 0;
    for (int seed = 1; seed <= 25; ++seed) {
        SeedRand(seed);
        g_area_places[PLACE] = PlaceRecord{};
        generate_dungeon(PLACE);
        deepest = std::max(deepest, g_area_places[PLACE].rank);
        if (g_area_places[PLACE].site > 0) g_world_cells[g_area_places[PLACE].site].link = 0;
    }
    // A failed build leaves rank 0 and cannot raise the maximum. The lower bound of 3 keeps the
    // test from passing when nothing, or only very shallow dungeons, were built.
    EXPECT_LE(deepest, 5);
    EXPECT_GE(deepest, 3);
}

// No land: the row stays cleared; a row without a site never touches world cell 0, and a
// row that had one loses its icon there.
TEST_F(DungeonIsland, NoSiteLeavesTheRowCleared) {
    // Only the terrain turns to sea while the island keeps its grass tiles, so the search for a
    // site must go by terrain to find no land.
    for (int c = 0; c < WORLD_CELL_ROWS; ++c) g_world_cells[c].terrain = 5 * 1000000;
    // Site 0 means that the row has no site, yet 0 is also a valid index into the world table. The
    // icon planted here would vanish if the generator took it for an old site.
    g_world_cells[0].tiles[2] = 52 * 1000;
    g_world_cells[0].terrain = 1000000;
    g_area_places[PLACE].kind = PLACE_KIND_DUNGEON;
    g_area_places[PLACE].rank = 4;
    g_area_places[PLACE].reserved40[0] = 31;
    generate_dungeon(PLACE);
    EXPECT_EQ(cell_tile_layer(g_world_cells[0], 8), 52);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(g_area_places[PLACE][i], 0) << i;
    EXPECT_EQ(g_area_places[PLACE].reserved40[0], 31);  // ints 40 and 41 stay

    const int old_site = world(120, 120);
    g_world_cells[old_site].tiles[0] = 121 * 1000000;  // a sea cave: no site once the icon goes
    g_world_cells[old_site].tiles[2] = 77 * 1000;
    // The terrain claims land over a sea tile. Removing the icon has to derive the kind again from
    // the tiles, giving 5; if it stayed 1, this cell would still count as land in the search that
    // follows.
    g_world_cells[old_site].terrain = 1000000;
    g_area_places[PLACE].site = old_site;
    generate_dungeon(PLACE);
    EXPECT_EQ(cell_tile_layer(g_world_cells[old_site], 8), 0);
    EXPECT_EQ(g_world_cells[old_site].terrain / 1000000, 5);
    // Row 0 and the row just past the end of the table are not dungeon rows; the calls only have
    // to return.
    generate_dungeon(0);
    generate_dungeon(AREA_PLACE_ROWS);
}

}  // namespace
