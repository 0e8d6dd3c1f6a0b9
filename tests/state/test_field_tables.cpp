// The shared map tables: sizes, the game-state words and the cell and place readers.
#include <gtest/gtest.h>

#include "field/model/places.h"
#include "state/field.h"

namespace {

// Checks the shared map tables from the raw bytes up to the readers. First the sizes are compared
// with fixed numbers and the named game-state words are matched to their ints in the block. Then
// cells and places get packed decimal values, and the readers must return the right digits, and a
// null pointer, 0 or -1 for rows and cells out of range. Tests that write to the global tables
// reset those records at the end, since later tests share them.
TEST(StateFieldTables, RecordAndTableSizesMatchTheFiles) {
    struct Case {
        const char* name;
        size_t actual;
        size_t expected;
    };
    // The sizes include spare cells: 23855168 / 32 gives 745474 world cells, two more than the
    // map's 745472. An area has 4098 cells for 4096, and an interior 546 for 544.
    const Case cases[] = {
        {"MapCell", sizeof(MapCell), 32},
        {"PlaceRecord", sizeof(PlaceRecord), 168},
        {"GameStateRecord (adata01)", sizeof(GameStateRecord), 328},
        {"g_world_cells (wmap.dat)", sizeof g_world_cells, 23855168},
        {"g_area_cells (idmap.dat)", sizeof g_area_cells, 78943872},
        {"g_interior_cells (hdmap.dat)", sizeof g_interior_cells, 21001344},
        {"g_place_names (idnem.dat)", sizeof g_place_names, 19264},
        {"g_interior_names (hdnem.dat)", sizeof g_interior_names, 38464},
        {"g_area_places (idsty.dat)", sizeof g_area_places, 101136},
        {"g_interiors (hdsty.dat)", sizeof g_interiors, 201936},
        {"g_danger_grid (wen00.dat)", sizeof g_danger_grid, 2952},
        {"g_area_explored", sizeof g_area_explored, 602u * 4098 * 4},
        {"g_area_route_marks", sizeof g_area_route_marks, 4096u * 4},
        {"g_interior_route_marks", sizeof g_interior_route_marks, 544u * 4},
        {"g_visible_map_objects", sizeof g_visible_map_objects, 80000u * 4},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(StateFieldTables, GameStateWordsAreTheIntsOfTheBlock) {
    g_game_state = GameStateRecord{};
    g_player = 1;
    g_player_location = 1050123;
    g_clock_hour = 9;
    g_weather = WEATHER_RAIN;
    g_clock_cycle121 = 120;
    g_new_day = 1;
    g_new_hour = 1;
    g_day_counter = 42;
    g_clock_year = 1399;
    g_clock_month = 4;
    g_clock_day = 1;
    g_clock_weekday = 6;
    g_double_gains = 1;
    // The words are set by name and read by position, so a field that moves within the block fails
    // here.
    const int* words = reinterpret_cast<const int*>(&g_game_state);
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 1050123);
    EXPECT_EQ(words[5], 9);
    EXPECT_EQ(words[9], 2);
    EXPECT_EQ(words[11], 120);
    EXPECT_EQ(words[12], 1);
    EXPECT_EQ(words[13], 1);
    EXPECT_EQ(words[19], 42);
    EXPECT_EQ(words[20], 1399);
    EXPECT_EQ(words[21], 4);
    EXPECT_EQ(words[22], 1);
    EXPECT_EQ(words[23], 6);
    EXPECT_EQ(words[40], 1);
    // Goes the other way, written by index and read by name, to show that both reach the same int.
    g_game_state[30] = 103;
    EXPECT_EQ(g_save_version, 103);
    g_game_state = GameStateRecord{};
}

TEST(StateFieldTables, CellBoundsIncludeTheFirstSpareCellOnly) {
    struct Case {
        int kind, map, cell;
        bool inside;
    };
    // For each kind of map the last accepted cell equals the number of real cells, such as 4096
    // for an area, and one more is refused. Rows end at 601 for areas and 1201 for interiors, and
    // kind 3 does not exist.
    const Case cases[] = {
        {MAP_KIND_WORLD, 0, 0, true},         {MAP_KIND_WORLD, 0, 745472, true},
        {MAP_KIND_WORLD, 0, 745473, false},   {MAP_KIND_WORLD, 0, -1, false},
        {MAP_KIND_AREA, 7, 4096, true},       {MAP_KIND_AREA, 7, 4097, false},
        {MAP_KIND_AREA, 601, 0, true},        {MAP_KIND_AREA, 602, 0, false},
        {MAP_KIND_INTERIOR, 1201, 544, true}, {MAP_KIND_INTERIOR, 3, 545, false},
        {MAP_KIND_INTERIOR, 1202, 0, false},  {3, 0, 0, false},
    };
    for (const Case& c : cases) {
        MapCell* cell = get_map_cell(c.kind, c.map, c.cell);
        EXPECT_EQ(cell != nullptr, c.inside) << c.kind << " " << c.map << " " << c.cell;
    }
    EXPECT_EQ(get_map_cell(MAP_KIND_AREA, 7, 4096), &g_area_cells[7][4096]);
    // A location number packs map and cell: 10120040 is interior 12, cell 40. The next one is area
    // 3 with cell 9999, past the area's end, so it gives null.
    EXPECT_EQ(get_location_cell(10000000 + 12 * 10000 + 40), &g_interior_cells[12][40]);
    EXPECT_EQ(get_location_cell(1000000 + 3 * 10000 + 9999), nullptr);
}

TEST(StateFieldTables, CellDigitGroups) {
    MapCell cell{};
    cell.tiles[0] = 1002003;
    // Each int holds three layers of three digits, so layer 8 is the last group of tiles[2], 108.
    // Layer 9 does not exist and reads as 0.
    cell.tiles[2] = 7008108;
    cell.terrain = 17456003;
    // Splits as 58 | 001 | 777: the item and the available flag. The 777 is filler that must not
    // leak into either.
    cell.resource_point = 58001777;
    EXPECT_EQ(get_cell_tile(cell, 0), 1);
    EXPECT_EQ(get_cell_tile(cell, 1), 2);
    EXPECT_EQ(get_cell_tile(cell, 2), 3);
    EXPECT_EQ(get_cell_tile(cell, 8), 108);
    EXPECT_EQ(get_cell_tile(cell, 9), 0);
    EXPECT_EQ(get_cell_terrain_kind(cell), 17);
    EXPECT_EQ(get_cell_party_count(cell), 3);
    EXPECT_EQ(get_cell_resource_item(cell), 58);
    EXPECT_EQ(is_cell_resource_available(cell), 1);
}

TEST(StateFieldTables, WallTerrainKinds) {
    const int walls[] = {0, 5, 6, 9, 11, 13, 15, 16, 20, 23, 24, 25, 27, 29};
    int wall_count = 0;
    for (int k = 0; k < TERRAIN_KIND_COUNT; ++k) wall_count += is_wall_terrain(k);
    // The count makes sure that no kind besides those listed is a wall. Numbers outside the kinds,
    // such as 30 and -1, also count as walls.
    EXPECT_EQ(wall_count, 14);
    for (int k : walls) EXPECT_EQ(is_wall_terrain(k), 1) << k;
    EXPECT_EQ(is_wall_terrain(30), 1);
    EXPECT_EQ(is_wall_terrain(-1), 1);
}

TEST(StateFieldTables, DangerRegions) {
    EXPECT_EQ(get_danger_region(0), 0);
    EXPECT_EQ(get_danger_region(31), 0);
    EXPECT_EQ(get_danger_region(32), 1);
    // A region is 32 by 32 cells on a map 1024 cells wide, so each row has 32 regions. Cell 745471
    // is row 727, column 1023: 727 / 32 * 32 + 31 = 735.
    EXPECT_EQ(get_danger_region(1023), 31);
    EXPECT_EQ(get_danger_region(32768), 32);
    EXPECT_EQ(get_danger_region(745471), 735);
    // The spare cell that get_map_cell accepts has no region.
    EXPECT_EQ(get_danger_region(745472), -1);
}

TEST(StateFieldTables, PlaceDigitGroupsAndMusicKind) {
    PlaceRecord& p = g_area_places[77];
    p = PlaceRecord{};
    p.flags = 10100;
    p.population = 70001234;
    p.commerce_food = 12003456;
    p.medical_security = 3002999;
    // Two posts share an int, so posts 2 and 3 are the halves 1234 and 0567 of members[1].
    // Neighbours go three to an int, which puts 6 to 8 in neighbours[2].
    p.members[1] = 12340567;
    p.neighbours[2] = 51052053;
    p.music_kind = 3;
    EXPECT_EQ(is_place_discovered(77), 1);
    EXPECT_EQ(is_dungeon_content_in_place(77), 1);
    set_place_discovered(77, 0);
    // Only the ten-thousands pair is cleared; the dungeon flag in the hundreds pair remains.
    EXPECT_EQ(p.flags, 100);
    EXPECT_EQ(get_place_population(77), 7000);
    EXPECT_EQ(get_place_thp(77), 1234);
    EXPECT_EQ(get_place_commerce(77), 12);
    EXPECT_EQ(get_place_food(77), 3456);
    EXPECT_EQ(get_place_security(77), 2999);
    EXPECT_EQ(get_place_post_cell(MAP_KIND_AREA, 77, 2), 1234);
    EXPECT_EQ(get_place_post_cell(MAP_KIND_AREA, 77, 3), 567);
    EXPECT_EQ(get_place_neighbour(77, 6), 51);
    EXPECT_EQ(get_place_neighbour(77, 8), 53);
    EXPECT_EQ(get_place_population(700), 0);

    // An interior without its own music takes its place's.
    g_interiors[40] = PlaceRecord{};
    g_interiors[40].parent = 77;
    EXPECT_EQ(get_place_music_kind(MAP_KIND_INTERIOR, 40), 3);
    g_interiors[40].music_kind = 6;
    EXPECT_EQ(get_place_music_kind(MAP_KIND_INTERIOR, 40), 6);
    g_interiors[40].music_kind = 0;
    g_interiors[40].parent = 5000;  // damaged parent row
    EXPECT_EQ(get_place_music_kind(MAP_KIND_INTERIOR, 40), 0);
    EXPECT_EQ(get_place_music_kind(MAP_KIND_AREA, 602), 0);
    p = PlaceRecord{};
    g_interiors[40] = PlaceRecord{};
}

TEST(StateFieldTables, LightClasses) {
    g_area_places[80] = PlaceRecord{};
    // Open sky is read from the millions and always dark from the ten-thousands pair, so each
    // place sets one flag and must fail the other test.
    g_area_places[80].light = 1000000;
    g_area_places[81] = PlaceRecord{};
    g_area_places[81].light = 10000;
    EXPECT_EQ(is_open_sky_place(MAP_KIND_AREA, 80), 1);
    EXPECT_EQ(is_always_dark_place(MAP_KIND_AREA, 80), 0);
    EXPECT_EQ(is_open_sky_place(MAP_KIND_AREA, 81), 0);
    EXPECT_EQ(is_always_dark_place(MAP_KIND_AREA, 81), 1);
    g_area_places[80] = PlaceRecord{};
    g_area_places[81] = PlaceRecord{};
}

}  // namespace
