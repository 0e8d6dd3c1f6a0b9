// The labels of the cells around the player: which fixtures, links and resource points get
// which text, where they stand on the screen, and the stop while the player steps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/model/location.h"
#include "field/scene/cell_labels.h"
#include "field/scene/map_objects.h"
#include "field_test_support.h"
#include "kit_headless.h"
#include "state/items.h"

namespace {

constexpr int P = 2;          // the player
constexpr int INTERIOR = 5;   // a building floor
constexpr int DUNGEON = 310;  // a dungeon area place
constexpr int TOWN = 60;      // an area place

class CellLabels : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        field_test::clear_map_tables();
        std::memset(g_interior_cells[INTERIOR], 0, sizeof g_interior_cells[INTERIOR]);
        std::memset(g_area_cells[DUNGEON], 0, sizeof g_area_cells[DUNGEON]);
        std::memset(g_area_cells[TOWN], 0, sizeof g_area_cells[TOWN]);
        std::memset(g_recipes, 0, sizeof g_recipes);
        g_area_places[DUNGEON].kind = PLACE_KIND_DUNGEON;
        g_area_places[TOWN].kind = PLACE_KIND_TOWN;
        std::strcpy(g_character_names[P], "アレン");
        std::strcpy(g_interior_names[INTERIOR], "宿屋");
        std::strcpy(g_place_names[TOWN], "リーベの町");
        g_player = P;
        g_characters[P].state = CHARACTER_STATE_NORMAL;
        g_characters[P].party = P;
        g_parties[P].members[0] = P;
        next_object_ = 1;
    }

    void stand_at(int kind, int map, int cell) {
        g_characters[P].location = make_location(kind, cell, map);
        g_player_location = g_characters[P].location;
    }

    MapCell& cell_of(int kind, int map, int cell) { return *find_map_cell(map, kind, cell); }

    // A class-1 fixture of the subtype on the cell, linked to owner.
    int put_fixture(int kind, int map, int cell, int subtype, int owner) {
        const int row = next_object_++;
        MapObjectRecord& o = g_map_objects[row];
        o.code = 1 * 1000000 + subtype * 1000;
        o.location = make_location(kind, cell, map);
        o.link = owner;
        cell_of(kind, map, cell).object = row;
        return row;
    }

    std::vector<CellLabel> labels() {
        CellLabel out[CELL_LABEL_CELLS];
        const int n = collect_cell_labels(out);
        return std::vector<CellLabel>(out, out + n);
    }

    int next_object_ = 1;
};

TEST_F(CellLabels, FixturesWithAndWithoutOwnerInTheFiveCellOrder) {
    const int own = 10 + 8 * INTERIOR_MAP_WIDTH;
    stand_at(MAP_KIND_INTERIOR, INTERIOR, own);
    put_fixture(MAP_KIND_INTERIOR, INTERIOR, own - INTERIOR_MAP_WIDTH, 18, P);  // above: his bed
    put_fixture(MAP_KIND_INTERIOR, INTERIOR, own + INTERIOR_MAP_WIDTH, 8, 0);   // below: a dummy
    put_fixture(MAP_KIND_INTERIOR, INTERIOR, own - 1, 1, 0);                    // left: a door
    put_fixture(MAP_KIND_INTERIOR, INTERIOR, own + 1, 55, 0);                   // right: a chest
    // A fixture on the player's own cell is never labelled.
    put_fixture(MAP_KIND_INTERIOR, INTERIOR, own, 8, 0);

    const std::vector<CellLabel> got = labels();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(std::string(got[0].text), "ベッド(アレン)");
    EXPECT_EQ(std::string(got[1].text), "稽古人形");
    EXPECT_EQ(std::string(got[2].text), "宝箱");
    // Interior cells stand at their own pixel, 80 lower.
    EXPECT_EQ(got[0].x, 10 * 32);
    EXPECT_EQ(got[0].y, 7 * 32 + 80);
    EXPECT_EQ(got[2].x, 11 * 32);
    EXPECT_EQ(got[2].y, 8 * 32 + 80);
}

TEST_F(CellLabels, OwnerlessStorageLinksAndAreaMapPositions) {
    const int own = 20 + 30 * AREA_MAP_WIDTH;
    stand_at(MAP_KIND_AREA, DUNGEON, own);
    g_local_camera_x = 100;
    g_local_camera_y = 600;
    put_fixture(MAP_KIND_AREA, DUNGEON, own - AREA_MAP_WIDTH, 17, 0);  // ownerless storage
    cell_of(MAP_KIND_AREA, DUNGEON, own + AREA_MAP_WIDTH).link = 10000000 + INTERIOR * 10000 + 3;
    cell_of(MAP_KIND_AREA, DUNGEON, own - 1).link = 470 + 360 * 1024;            // the world
    cell_of(MAP_KIND_AREA, DUNGEON, own + 1).link = 1000000 + TOWN * 10000 + 5;  // another place

    const std::vector<CellLabel> got = labels();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(std::string(got[0].text), "収納品");
    EXPECT_EQ(got[0].kind, CELL_LABEL_OTHER);
    EXPECT_EQ(std::string(got[1].text), "宿屋へ");
    EXPECT_EQ(got[1].kind, CELL_LABEL_LINK);
    EXPECT_EQ(std::string(got[2].text), "外へ");
    EXPECT_EQ(std::string(got[3].text), "リーベの町へ");
    // Area cells: pixel minus the local camera, 80 lower.
    EXPECT_EQ(got[0].x, 20 * 32 - 100);
    EXPECT_EQ(got[0].y, 29 * 32 - 600 + 80);

    // A fixture on a linked cell replaces the link label.
    put_fixture(MAP_KIND_AREA, DUNGEON, own + AREA_MAP_WIDTH, 9, 0);
    EXPECT_EQ(std::string(labels()[1].text), "鍛冶台");
}

TEST_F(CellLabels, ResourcePointsOnEveryCellAndOverEveryOtherLabel) {
    const int own = 10 + 8 * INTERIOR_MAP_WIDTH;
    stand_at(MAP_KIND_INTERIOR, INTERIOR, own);
    g_recipes[300].material_class = 2;  // ore: mining
    g_recipes[301].material_class = 0;  // wood: gathering
    cell_of(MAP_KIND_INTERIOR, INTERIOR, own).resource_point = 300 * 1000000 + 1 * 1000;
    put_fixture(MAP_KIND_INTERIOR, INTERIOR, own + 1, 8, 0);
    cell_of(MAP_KIND_INTERIOR, INTERIOR, own + 1).resource_point = 301 * 1000000 + 5 * 1000;
    // Nothing left to gather: no label.
    cell_of(MAP_KIND_INTERIOR, INTERIOR, own - 1).resource_point = 300 * 1000000;

    const std::vector<CellLabel> got = labels();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::string(got[0].text), "採掘");
    EXPECT_EQ(std::string(got[1].text), "採取");
}

TEST_F(CellLabels, StepInProgressStopsAtTheFirstLinkLabel) {
    const int own = 20 + 30 * AREA_MAP_WIDTH;
    stand_at(MAP_KIND_AREA, TOWN, own);
    put_fixture(MAP_KIND_AREA, TOWN, own - AREA_MAP_WIDTH, 8, 0);  // above: dummy
    cell_of(MAP_KIND_AREA, TOWN, own + AREA_MAP_WIDTH).link = 10000000 + INTERIOR * 10000 + 3;  // below
    put_fixture(MAP_KIND_AREA, TOWN, own - 1, 9, 0);                                            // left: table
    EXPECT_EQ(labels().size(), 3u);

    g_characters[P].step_phase = 12;
    const std::vector<CellLabel> got = labels();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::string(got[0].text), "稽古人形");
}

TEST_F(CellLabels, OnAMarchTheWorldGatesGetNoLabel) {
    const int own = 470 + 360 * WORLD_MAP_WIDTH;
    std::memset(&g_world_cells[own - WORLD_MAP_WIDTH], 0, sizeof(MapCell) * (2 * WORLD_MAP_WIDTH + 2));
    stand_at(MAP_KIND_WORLD, 0, own);
    g_world_cells[own + 1].link = 1000000 + TOWN * 10000 + 5;
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_NARROW;
    // The walker at the player's cell, no pixel offset; camera left of and above it.
    g_map_objects[1].code = 2 * 1000000;
    g_map_objects[1].location = own;
    g_map_objects[1].draw_offset = MAP_OBJECT_NO_OFFSET;
    g_characters[P].map_object = 1;
    g_world_camera_x = 470 * 32 - 200;
    g_world_camera_y = 360 * 32 - 230;

    std::vector<CellLabel> got = labels();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::string(got[0].text), "リーベの町へ");
    // The walker's view point (200, 230 + 130) cut to 32, one cell right, 8 lower.
    int vx = 0, vy = 0;
    get_object_view_point(1, vx, vy);
    EXPECT_EQ(got[0].x, (vx - g_world_camera_x) / 32 * 32 + 32);
    EXPECT_EQ(got[0].y, (vy - g_world_camera_y) / 32 * 32 + 8);

    g_characters[P].march_state = 1 * 10000;
    EXPECT_TRUE(labels().empty());
}

TEST_F(CellLabels, OnTheTiltedWorldViewAGateLabelStandsOnTheGateRow) {
    // The player one cell below a dungeon's gate and one cell left of another; the tilted
    // view's rows lie about 20 pixels apart, so a label 32 pixels up would name the row
    // beyond the gate.
    const int own = 470 + 360 * WORLD_MAP_WIDTH;
    std::memset(&g_world_cells[own - WORLD_MAP_WIDTH - 1], 0, sizeof(MapCell) * (2 * WORLD_MAP_WIDTH + 3));
    stand_at(MAP_KIND_WORLD, 0, own);
    g_world_cells[own - WORLD_MAP_WIDTH].link = 1000000 + DUNGEON * 10000 + 5;
    g_world_cells[own + 1].link = 1000000 + TOWN * 10000 + 5;
    std::strcpy(g_place_names[DUNGEON], "北の洞窟");
    g_settings[SETTING_WORLD_VIEW_STYLE] = 0;
    g_map_objects[1].code = 2 * 1000000;
    g_map_objects[1].location = own;
    g_map_objects[1].draw_offset = 492468000;
    g_characters[P].map_object = 1;
    // The camera puts the player's cell in view row 12, column 16.
    g_world_camera_x = (470 - 16) * 32;
    g_world_camera_y = (360 - 12) * 32;
    int ox = 0, oy = 0, ux = 0, uy = 0, rx = 0, ry = 0;
    world_cell_to_tilted_point(own, ox, oy);
    world_cell_to_tilted_point(own - WORLD_MAP_WIDTH, ux, uy);
    world_cell_to_tilted_point(own + 1, rx, ry);
    ASSERT_LT(oy - uy, 32);  // the case only shows on rows closer than a cell

    std::vector<CellLabel> got = labels();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::string(got[0].text), "北の洞窟へ");
    EXPECT_EQ(std::string(got[1].text), "リーベの町へ");
    int vx = 0, vy = 0;
    get_object_view_point(1, vx, vy);
    const int base_x = vx / 32 * 32, base_y = vy / 32 * 32 + 8;
    EXPECT_EQ(got[0].x, base_x + (ux - ox));
    EXPECT_EQ(got[0].y, base_y - (oy - uy));
    EXPECT_EQ(got[1].x, base_x + (rx - ox));
    EXPECT_EQ(got[1].y, base_y);
}

TEST_F(CellLabels, UnterminatedNamesStayWithinTheLabel) {
    const int own = 10 + 8 * INTERIOR_MAP_WIDTH;
    stand_at(MAP_KIND_INTERIOR, INTERIOR, own);
    // 16 two-byte characters fill the 32-byte name without a terminator.
    std::string full;
    for (int i = 0; i < 16; ++i) full += "あ";
    ASSERT_EQ(full.size(), 32u);
    std::memcpy(g_character_names[P], full.data(), 32);
    std::memcpy(g_interior_names[INTERIOR], full.data(), 32);
    put_fixture(MAP_KIND_INTERIOR, INTERIOR, own - INTERIOR_MAP_WIDTH, 21, P);
    g_interiors[INTERIOR].lord = P;
    g_interior_cells[INTERIOR][own + INTERIOR_MAP_WIDTH].link = 10000000 + INTERIOR * 10000 + 3;

    const std::vector<CellLabel> got = labels();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::string(got[0].text), "店倉庫(" + full + ")");
    EXPECT_EQ(std::string(got[1].text), full + "へ");
    for (const CellLabel& l : got) EXPECT_LT(std::strlen(l.text), static_cast<size_t>(CELL_LABEL_BYTES));
}

TEST_F(CellLabels, CellsOffTheMapAndPlayersWithoutARowGetNothing) {
    // The player in the top-left corner of an interior: the cells above and left are off it.
    stand_at(MAP_KIND_INTERIOR, INTERIOR, 0);
    g_recipes[300].material_class = 2;
    put_fixture(MAP_KIND_INTERIOR, INTERIOR, 1, 8, 0);
    const std::vector<CellLabel> got = labels();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::string(got[0].text), "稽古人形");

    g_player = 0;
    EXPECT_TRUE(labels().empty());
    draw_cell_labels();  // draws nothing and does not fail
}

}  // namespace
