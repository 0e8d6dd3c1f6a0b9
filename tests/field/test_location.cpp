// Location codes, conversions, distances, names and cell accessors.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "field/model/location.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

// Clears the place, interior, name and character tables and both cameras, so each test sees only
// the sites, parents and names it sets. The cell tables are not cleared here, which leaves that to
// the test that writes them. The codec tests need none of this, as they work on numbers alone.
class LocationGeometry : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(g_area_places, 0, sizeof g_area_places);
        std::memset(g_interiors, 0, sizeof g_interiors);
        std::memset(g_place_names, 0, sizeof g_place_names);
        std::memset(g_interior_names, 0, sizeof g_interior_names);
        std::memset(g_characters, 0, sizeof g_characters);
        g_world_camera_x = g_world_camera_y = 0;
        g_local_camera_x = g_local_camera_y = 0;
        g_player = 0;
    }
};

struct DecodeCase {
    int code, map, kind, cell;
};

// Codes below 1000000 are world cells. An area code is 1000000 + map * 10000 + cell and an
// interior code starts from 10000000 in the same way: 7014095 - 1000000 = 6014095 gives map 601
// and cell 4095. Decoding does not check that the map or cell exists, so 9999999 yields map 899,
// cell 9999, and callers must test the range themselves.
TEST(LocationCodec, DecodesTheRangeEdgesOfTheThreeMapKinds) {
    const DecodeCase cases[] = {
        {0, 0, MAP_KIND_WORLD, 0},
        {-5, 0, MAP_KIND_WORLD, -5},
        {745471, 0, MAP_KIND_WORLD, 745471},
        {999999, 0, MAP_KIND_WORLD, 999999},  // no range test
        {1000000, 0, MAP_KIND_AREA, 0},
        {7014095, 601, MAP_KIND_AREA, 4095},
        {9999999, 899, MAP_KIND_AREA, 9999},
        {10000000, 0, MAP_KIND_INTERIOR, 0},
        {10121234, 12, MAP_KIND_INTERIOR, 1234},
        {22010543, 1201, MAP_KIND_INTERIOR, 543},
    };
    for (const DecodeCase& c : cases) {
        // Starting from -1 exposes an output that was never written.
        int map = -1, kind = -1, cell = -1;
        decode_location(c.code, map, kind, cell);
        EXPECT_EQ(map, c.map) << c.code;
        EXPECT_EQ(kind, c.kind) << c.code;
        EXPECT_EQ(cell, c.cell) << c.code;
    }
}

TEST(LocationCodec, EncodesAndRoundTrips) {
    EXPECT_EQ(make_location(1, 4095, 601), 7014095);
    EXPECT_EQ(make_location(2, 543, 1201), 22010543);
    // The world is a single map, so the map number 99 is ignored. An unknown kind, as in the next
    // line, gives 0.
    EXPECT_EQ(make_location(0, 745471, 99), 745471);
    EXPECT_EQ(make_location(3, 5, 5), 0);
    for (int kind = 0; kind <= 2; ++kind) {
        int code = make_location(kind, 17, kind == 0 ? 0 : 33);
        int map, k, cell;
        decode_location(code, map, k, cell);
        EXPECT_EQ(k, kind);
        EXPECT_EQ(cell, 17);
        EXPECT_EQ(map, kind == 0 ? 0 : 33);
    }
    EXPECT_EQ(map_width(0), 1024);
    EXPECT_EQ(map_width(1), 64);
    EXPECT_EQ(map_width(2), 32);
    EXPECT_EQ(map_width(3), 0);
}

// The maps have 1024 * 728, 64 * 64 and 32 * 17 cells. The index just past the end is still
// accepted, so a table indexed with the result needs one spare cell. A kind outside the three is
// not checked at all and returns its cell unchanged.
TEST(LocationCodec, CheckCellIndexAcceptsTheFirstSpareCellOnly) {
    struct Case {
        int cell, kind, expect;
    };
    const Case cases[] = {
        {745472, 0, 745472}, {745473, 0, -1}, {4096, 1, 4096}, {4097, 1, -1}, {544, 2, 544},
        {545, 2, -1},        {-1, 2, -1},     {-1, 0, -1},     {0, 1, 0},     {123456, 7, 123456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_cell_index(c.cell, c.kind), c.expect) << c.cell << " " << c.kind;
}

TEST_F(LocationGeometry, PixelConversionsKeepTheirArgumentOrders) {
    int y = -1, x = -1;
    // This function gives y before x, while location_to_pixel() gives x before y. Both are plain
    // ints, so swapped arguments would compile. Cell 3077 is row 3, column 5, hence y 96 and x
    // 160.
    cell_to_pixel(MAP_KIND_WORLD, 1024 * 3 + 5, y, x);
    EXPECT_EQ(y, 96);
    EXPECT_EQ(x, 160);
    cell_to_pixel(MAP_KIND_AREA, 64 * 2 + 1, y, x);
    EXPECT_EQ(y, 64);
    EXPECT_EQ(x, 32);
    cell_to_pixel(3, 33, y, x);  // kind 3 measures like an interior
    EXPECT_EQ(y, 32);
    EXPECT_EQ(x, 32);
    // An unknown kind leaves the outputs alone, so callers have to give them a value beforehand.
    y = x = 7;
    cell_to_pixel(4, 33, y, x);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(x, 7);

    g_world_camera_x = 100;
    g_world_camera_y = 50;
    g_local_camera_x = 10;
    g_local_camera_y = 20;
    // The last argument 1 subtracts a camera: the world camera for world codes, the local one for
    // areas. With 0 the result is the plain map pixel.
    location_to_pixel(1024 + 2, x, y, 1);
    EXPECT_EQ(x, 64 - 100);
    EXPECT_EQ(y, 32 - 50);
    location_to_pixel(make_location(1, 65, 3), x, y, 1);
    EXPECT_EQ(x, 32 - 10);
    EXPECT_EQ(y, 32 - 20);
    location_to_pixel(make_location(1, 65, 3), x, y, 0);
    EXPECT_EQ(x, 32);
    location_to_pixel(make_location(2, 33, 3), x, y, 1);  // interiors have no camera
    EXPECT_EQ(x, 32);
    EXPECT_EQ(y, 32);
}

TEST_F(LocationGeometry, TiltedPointsMatchTheTellingRows) {
    g_world_camera_x = 32 * 100;
    g_world_camera_y = 32 * 200;
    // The camera's pixels expressed as a cell, so row and column offsets can be added to it
    // directly.
    const int camera = 200 * 1024 + 100;
    struct Row {
        int r, w_unused, y;
        int x[5];
    };
    // The spacing changes near the middle, so the columns around it are tested. In row 0, columns
    // 0 to 16 average (521 - 25) / 16 = 31 pixels apart, 16 to 17 is 24, and 18 to 32 average 38.
    // Lower rows spread wider: 42 and 52 in row 23.
    const int columns[5] = {0, 16, 17, 18, 32};
    const Row rows[] = {
        {0, 31, 60, {25, 521, 545, 583, 1115}},
        {12, 36, 272, {-68, 508, 535, 580, 1210}},
        {23, 42, 548, {-153, 519, 551, 603, 1331}},
    };
    for (const Row& row : rows) {
        for (int k = 0; k < 5; ++k) {
            int x = 0, y = 0;
            world_cell_to_tilted_point(camera + row.r * 1024 + columns[k], x, y);
            EXPECT_EQ(x, row.x[k]) << "row " << row.r << " column " << columns[k];
            EXPECT_EQ(y, row.y) << "row " << row.r;
        }
    }
    // Outside the 24 x 33 view the outputs stay as they were.
    const int outside[] = {camera - 1024, camera - 1, camera + 33, camera + 24 * 1024};
    for (int cell : outside) {
        int x = 4444, y = 5555;
        world_cell_to_tilted_point(cell, x, y);
        EXPECT_EQ(x, 4444) << cell;
        EXPECT_EQ(y, 5555) << cell;
    }
}

TEST_F(LocationGeometry, DistancesAcrossMapKinds) {
    // Code 0 counts as no location here, although it decodes to the first world cell.
    EXPECT_EQ(location_distance(0, 5), LOCATION_FAR);
    EXPECT_EQ(location_distance(5, 0), LOCATION_FAR);
    // Distance is the row and column differences added, at 32 pixels per cell. Cell 1030 is one
    // row and one column away from cell 5, which gives 64.
    EXPECT_EQ(location_distance(5, 1030), 64);
    EXPECT_EQ(location_distance(make_location(1, 5, 3), make_location(1, 5, 4)), LOCATION_FAR);
    EXPECT_EQ(location_distance(5, make_location(1, 5, 0)), LOCATION_FAR);
    EXPECT_EQ(location_distance(make_location(1, 0, 3), make_location(1, 64 * 2 + 3, 3)), 64 + 96);
    EXPECT_EQ(location_distance(make_location(2, 0, 9), make_location(2, 32 + 1, 9)), 64);
    EXPECT_EQ(cell_distance(0, 7, 5000), 0);
    // Cells far outside any map neither overflow nor go negative.
    EXPECT_EQ(cell_distance(INT_MAX, MAP_KIND_INTERIOR, -INT_MAX), INT_MAX);
    EXPECT_GT(location_distance(-2000000000, 999999), 0);

    // Places count at the world site of their top place.
    g_area_places[60].site = 2 * 1024 + 10;
    // Place 61 has no site of its own, so its distance is measured from its parent's, row 2,
    // column 10. Place 70 lies 3 rows and 6 columns away: 96 + 192 = 288.
    g_area_places[61].parent = 60;
    g_area_places[70].site = 5 * 1024 + 4;
    int in_61 = make_location(1, 100, 61);
    EXPECT_EQ(world_distance(in_61, 2 * 1024 + 12), 64);
    EXPECT_EQ(world_distance(in_61, make_location(1, 0, 70)), 3 * 32 + 6 * 32);
    EXPECT_EQ(world_distance(make_location(1, 0, 70), in_61), world_distance(in_61, make_location(1, 0, 70)));
    EXPECT_EQ(place_world_distance(61, 70), 3 * 32 + 6 * 32);
}

TEST_F(LocationGeometry, SameMapTests) {
    EXPECT_EQ(is_same_map(0, 745471), 1);
    // These codes share cell 5 but lie on areas 0 and 1. The map has to match, and so does the
    // kind.
    EXPECT_EQ(is_same_map(1000005, 1010005), 0);
    EXPECT_EQ(is_same_map(1000005, 1000777), 1);
    EXPECT_EQ(is_same_map(10000005, 1000005), 0);
    EXPECT_EQ(is_same_map_2(1000005, 1010005), 0);

    g_player = 3;
    g_characters[3].location = make_location(2, 4, 8);
    EXPECT_EQ(is_on_player_map(make_location(2, 100, 8)), 1);
    EXPECT_EQ(is_on_player_map(make_location(2, 100, 9)), 0);

    // Interior 5 leads to place 61 and that to place 60, so the parents are followed more than one
    // step.
    g_area_places[61].parent = 60;
    g_interiors[5].parent = 61;
    EXPECT_EQ(is_same_top_place(make_location(2, 1, 5), make_location(1, 1, 60)), 1);
    EXPECT_EQ(is_same_top_place(100, 200), 0);  // world cells have no place
}

TEST_F(LocationGeometry, LocationNames) {
    char buf[128];
    // With 0 the column and row are appended, in that order; with 1 they are left off. Cell 1025
    // is row 1, column 1.
    format_location_name(1025, buf, 0, 128);
    EXPECT_STREQ(buf, "フィールド:1/1");
    format_location_name(1025, buf, 1, 128);
    EXPECT_STREQ(buf, "フィールド");

    std::strcpy(g_place_names[60], "城下町");
    std::strcpy(g_interior_names[7], "宿屋");
    std::strcpy(g_interior_names[8], "洞窟");
    // An interior with a parent is named after it, parent first. Interior 8 keeps parent 0 and
    // shows its own name alone.
    g_interiors[7].parent = 60;
    format_location_name(make_location(1, 64 * 3 + 2, 60), buf, 0, 128);
    EXPECT_STREQ(buf, "城下町:2/3");
    format_location_name(make_location(2, 33, 7), buf, 1, 128);
    EXPECT_STREQ(buf, "城下町:宿屋");
    format_location_name(make_location(2, 33, 8), buf, 1, 128);
    EXPECT_STREQ(buf, "洞窟");

    // A name that fills its 32 bytes without a terminator stays within them.
    std::memset(g_place_names[601], 'A', PLACE_NAME_BYTES);
    format_location_name(make_location(1, 0, 601), buf, 1, 128);
    EXPECT_EQ(std::string(buf), std::string(PLACE_NAME_BYTES, 'A'));
    // An area code naming a map beyond the table gives no name.
    format_location_name(9999999, buf, 1, 128);
    EXPECT_STREQ(buf, "");
}

TEST_F(LocationGeometry, CellAccessorsStayInsideTheTables) {
    set_cell_object(0, 1025, 42, MAP_KIND_WORLD);
    EXPECT_EQ(g_world_cells[1025].object, 42);
    EXPECT_EQ(get_location_object(1025), 42);
    // The write goes through because the range check accepts one cell past the map's 4096.
    set_location_object(make_location(1, 4096, 601), 7);  // first spare cell of the last map
    EXPECT_EQ(g_area_cells[601][4096].object, 7);
    EXPECT_EQ(get_cell_object(601, MAP_KIND_AREA, 4096), 7);
    set_location_object(make_location(2, 544, 1201), 9);
    EXPECT_EQ(g_interior_cells[1201][544].object, 9);

    // Maps and cells outside the tables read 0 and are never written.
    const int outside[] = {make_location(1, 4097, 3), 9999999, make_location(2, 545, 3), 29999999, -1};
    for (int code : outside) {
        set_location_object(code, 5);
        EXPECT_EQ(get_location_object(code), 0) << code;
    }
    EXPECT_EQ(get_cell_object(0, 3, 10), 0);

    g_world_cells[1025].tiles[1] = 12345678;
    g_world_cells[1025].resource_point = 7001002;
    // A field is read as decimal groups: 12345678 splits into 12, 345 and 678 for parts 0, 1 and
    // 2. Field 1 reads tiles[1] and field 6 the resource point, so 7001002 gives 7. An unknown
    // part or field reads 0.
    EXPECT_EQ(get_cell_digits(0, 0, 1, 0, 1025), 12);
    EXPECT_EQ(get_cell_digits(0, 0, 1, 1, 1025), 345);
    EXPECT_EQ(get_cell_digits(0, 0, 1, 2, 1025), 678);
    EXPECT_EQ(get_cell_digits(0, 0, 1, 3, 1025), 0);
    EXPECT_EQ(get_cell_digits(0, 0, 6, 0, 1025), 7);
    EXPECT_EQ(get_cell_digits(0, 0, 5, 2, 1025), 0);  // the object field is not split
    EXPECT_EQ(get_cell_digits(0, 0, 7, 0, 1025), 0);
    EXPECT_EQ(get_cell_digits(0, 9, 1, 0, 1025), 0);
    // SetUp() does not touch the cell tables, so the cells written above are emptied by hand to
    // keep them from later tests.
    set_cell_object(0, 1025, 0, MAP_KIND_WORLD);
    g_world_cells[1025] = MapCell{};
    g_area_cells[601][4096] = MapCell{};
    g_interior_cells[1201][544] = MapCell{};
}

}  // namespace
