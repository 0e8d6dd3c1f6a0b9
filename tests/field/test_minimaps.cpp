// The world and local minimaps: terrain colours, explored cells, markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "field/model/location.h"
#include "field/scene/minimaps.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/field.h"
#include "support/sample_world.h"

namespace {

class MinimapsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        g_quit_requested = 0;  // a quit left by an earlier test stops the minimaps' drawing
        saved_palette_ = g_minimap_palette;
        saved_glow_ = g_map_pictures[232];
        // A 32 x 4 palette whose pixel (x, y) has colour x * 4 + 1 in red and y + 1 in blue.
        std::vector<uint32_t> pixels(32 * 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 32; ++x) pixels[y * 32 + x] = ((x * 4 + 1) << 16) | (y + 1);
        g_minimap_palette = headless::make_test_graph_pixels(32, 4, pixels);
        g_map_pictures[232] = headless::make_test_graph(16, 16, 0x808080);
        g_entering_location = 0;
        g_anim_counter = 0;
        saved_player_ = g_player;
        g_player = 1;
        saved_location_ = g_characters[1].location;
        headless::fill_back(0);
        SetDrawScreen(DX_SCREEN_BACK);
    }
    void TearDown() override {
        g_minimap_palette = saved_palette_;
        g_map_pictures[232] = saved_glow_;
        g_characters[1].location = saved_location_;
        g_player = saved_player_;
    }
    // The player stands at `here`, having entered its map at `entered` (g_player_location),
    // which stays while he walks that map.
    static void stand_player_at(int here, int entered) {
        g_characters[g_player].location = here;
        g_player_location = entered;
    }
    static uint32_t colour_of(int px, int py) { return ((px * 4 + 1) << 16) | (py + 1); }
    int saved_palette_ = -1;
    int saved_glow_ = -1;
    int saved_player_ = 0;
    int saved_location_ = 0;
};

TEST_F(MinimapsTest, TerrainPalette) {
    const std::array<std::array<int, 3>, 12> cases = {{
        {0, 22, 0},
        {16, 22, 0},
        {1, 0, 0},
        {4, 6, 0},
        {11, 8, 0},
        {29, 14, 0},
        {13, 18, 0},
        {14, 20, 0},
        {20, 30, 0},
        {21, 0, 2},
        {27, 12, 2},
        {28, 22, 2},
    }};
    for (const auto& c : cases) {
        int x = -1, y = -1;
        ASSERT_TRUE(minimap_palette_pixel(c[0], x, y)) << c[0];
        EXPECT_EQ(x, c[1]) << "kind " << c[0];
        EXPECT_EQ(y, c[2]) << "kind " << c[0];
    }
    int x, y;
    EXPECT_FALSE(minimap_palette_pixel(30, x, y));
    EXPECT_FALSE(minimap_palette_pixel(-1, x, y));

    draw_minimap_dot(4, 300, 200);
    EXPECT_EQ(headless::back_pixel(200, 300), colour_of(6, 0));
    EXPECT_EQ(headless::back_pixel(201, 300), 0u) << "one pixel";
    draw_minimap_dot(30, 300, 210);
    EXPECT_EQ(headless::back_pixel(210, 300), 0u) << "a kind without colour draws nothing";
    draw_terrain_swatch(21, 400, 100);
    EXPECT_EQ(headless::back_pixel(100, 400), colour_of(0, 2));
    EXPECT_EQ(headless::back_pixel(107, 407), colour_of(0, 2));
    EXPECT_EQ(headless::back_pixel(108, 400), 0u);
    g_quit_requested = 1;
    draw_minimap_dot(4, 310, 200);
    g_quit_requested = 0;
    EXPECT_EQ(headless::back_pixel(200, 310), 0u);
}

TEST_F(MinimapsTest, LocalMinimapMarksTheThirteenCellsAround) {
    const int area = 9;
    std::fill(std::begin(g_area_explored[area]), std::end(g_area_explored[area]), 0);
    g_current_area_map = area;
    g_local_camera_x = 32;
    g_local_camera_y = 32;
    g_entering_location = 1;
    // Entered at cell 0, walked on to (10, 10): the cells around where he stands are explored.
    stand_player_at(make_location(MAP_KIND_AREA, 10 * 64 + 10, area), make_location(MAP_KIND_AREA, 0, area));
    draw_local_minimap();
    EXPECT_EQ(std::count(std::begin(g_area_explored[area]), std::end(g_area_explored[area]), 1), 0)
        << "nothing while entering";
    g_entering_location = 0;
    draw_local_minimap();
    int c = 10 * 64 + 10;
    for (int off : {0, 1, -1, 2, -2, 64, -64, 128, -128, 63, 65, -63, -65})
        EXPECT_EQ(g_area_explored[area][c + off], 1) << off;
    EXPECT_EQ(std::count(std::begin(g_area_explored[area]), std::end(g_area_explored[area]), 1), 13);

    // Near the top, offsets before cell 0 are skipped.
    std::fill(std::begin(g_area_explored[area]), std::end(g_area_explored[area]), 0);
    stand_player_at(make_location(MAP_KIND_AREA, 1, area), make_location(MAP_KIND_AREA, 10 * 64 + 10, area));
    draw_local_minimap();
    EXPECT_EQ(std::count(std::begin(g_area_explored[area]), std::end(g_area_explored[area]), 1), 8);
    std::fill(std::begin(g_area_explored[area]), std::end(g_area_explored[area]), 0);
}

TEST_F(MinimapsTest, LocalMinimapShowsExploredCellsOnly) {
    const int area = 9;
    std::fill(std::begin(g_area_explored[area]), std::end(g_area_explored[area]), 0);
    for (int i = 0; i < AREA_MAP_CELLS; ++i) g_area_cells[area][i].terrain = 1 * 1000000;
    g_current_area_map = area;
    g_local_camera_x = 0;
    g_local_camera_y = 0;
    stand_player_at(make_location(MAP_KIND_WORLD, 5, 0),
                    make_location(MAP_KIND_WORLD, 5, 0));  // not on the area map
    g_area_explored[area][3 * 64 + 4] = 1;
    draw_local_minimap();
    // Cell (row 3, column 4) is a 2 x 2 block at (912 + 8, 653 + 6), at brightness 155.
    uint32_t p = headless::back_pixel(921, 660);
    EXPECT_NEAR(static_cast<int>(p >> 16), 1 * 155 / 255, 1);
    EXPECT_NEAR(static_cast<int>(p & 255), 155 / 255 + 0, 1);
    EXPECT_NE(headless::back_pixel(920, 659), 0u);
    EXPECT_EQ(headless::back_pixel(924, 659), 0u) << "unexplored cells stay undrawn";
    for (int i = 0; i < AREA_MAP_CELLS; ++i) g_area_cells[area][i] = MapCell{};
    g_area_explored[area][3 * 64 + 4] = 0;
}

TEST_F(MinimapsTest, WorldMinimapHidesUndiscoveredDungeons) {
    // Two linked cells side by side: an undiscovered dungeon and a discovered one.
    g_world_camera_x = 1536;
    g_world_camera_y = 816;
    stand_player_at(700 * 1024 + 1000, 700 * 1024 + 1000);  // elsewhere
    const int hidden = 40 * 1024 + 20, shown = 40 * 1024 + 60;
    g_area_places[301].kind = PLACE_KIND_DUNGEON;
    g_area_places[301].flags = 0;
    g_area_places[302].kind = PLACE_KIND_DUNGEON;
    g_area_places[302].flags = 10000;
    g_world_cells[hidden].link = make_location(MAP_KIND_AREA, 0, 301);
    g_world_cells[shown].link = make_location(MAP_KIND_AREA, 0, 302);
    g_anim_counter = 0;
    draw_world_minimap();
    // Glow of a 16 x 16 picture at size 20: top-left (x - 10, y - 10) with x = 866 + j, y = 637 + i.
    uint32_t plain = headless::back_pixel(866 + 100 - 2, 637 + 40 - 2);
    EXPECT_EQ(headless::back_pixel(866 + 20 - 2, 637 + 40 - 2), plain);
    EXPECT_NE(headless::back_pixel(866 + 60 - 2, 637 + 40 - 2), plain);
    g_world_cells[hidden] = MapCell{};
    g_world_cells[shown] = MapCell{};
    g_area_places[301] = PlaceRecord{};
    g_area_places[302] = PlaceRecord{};
}

TEST_F(MinimapsTest, WorldMinimapStopsAtTheRightEdge) {
    for (int r = 700; r < 728; ++r)
        for (int c = 900; c < 1024; ++c) g_world_cells[r * 1024 + c].terrain = 1000000;
    g_world_camera_x = 927 * 32 + 1536;  // first column 927: 97 columns left
    g_world_camera_y = 727 * 32 + 816;   // last row only
    stand_player_at(0, 0);
    draw_world_minimap();
    int c0 = (g_world_camera_x - 1536) / 32;
    int r0 = (g_world_camera_y - 816) / 32;
    ASSERT_EQ(c0, 927);
    EXPECT_NE(headless::back_pixel(882 + (1023 - c0), 653), 0u);
    EXPECT_EQ(headless::back_pixel(882 + (1024 - c0), 653 + 1), 0u) << "no column beyond 1023";
    EXPECT_EQ(r0, 727);
    EXPECT_EQ(headless::back_pixel(900, 653 + 1), 0u) << "no row beyond 727";
    for (int r = 700; r < 728; ++r)
        for (int c = 900; c < 1024; ++c) g_world_cells[r * 1024 + c] = MapCell{};
}

// The player's spot follows him as he walks the world map, not the cell he entered it at.
TEST_F(MinimapsTest, WorldMinimapMarksWhereThePlayerStands) {
    g_world_camera_x = 1536;
    g_world_camera_y = 816;  // rows and columns from 0
    const int entered = 10 * 1024 + 10, here = 40 * 1024 + 90;
    // The pixels of the marker box of a minimap cell (row, column) as drawn now.
    const auto box = [](int row, int column) {
        std::vector<uint32_t> pixels;
        for (int y = 637 + row - 12; y < 637 + row + 12; ++y)
            for (int x = 866 + column - 12; x < 866 + column + 12; ++x)
                pixels.push_back(headless::back_pixel(x, y));
        return pixels;
    };
    // Without a spot: the player in an interior.
    stand_player_at(make_location(MAP_KIND_INTERIOR, 5, 30), entered);
    draw_world_minimap();
    const auto bare_here = box(40, 90), bare_entered = box(10, 10);
    headless::fill_back(0);
    stand_player_at(here, entered);
    draw_world_minimap();
    EXPECT_NE(box(40, 90), bare_here) << "the spot where he stands";
    EXPECT_EQ(box(10, 10), bare_entered) << "none where he entered the map";
}

// The sample world's glow: the minimaps place a marker's picture 16 pixels up and left of its
// cell's corner, so the glow must centre on the cell: the middle of the lit pixels lies on
// (x + 16, y + 16) for the marker point (x, y), for the player's spot as for a linked cell.
TEST(MinimapGlow, SampleWorldGlowCentresOnItsCell) {
    headless::reset();
    test_support::SampleWorld world;
    if (!world.enter()) GTEST_FAIL() << "no sample world under " << world.game();
    const int glow = LoadGraph("gdata\\mapg\\map232.bmp");
    ASSERT_GE(glow, 0);
    const int saved = g_map_pictures[232];
    g_map_pictures[232] = glow;
    MapCell cell{};
    cell.link = 5;           // a world link, no dungeon
    cell.terrain = 1000000;  // terrain kind 1: no icon
    for (int counter : {0, 30}) {
        headless::fill_back(0);
        SetDrawScreen(DX_SCREEN_BACK);
        draw_minimap_object(cell, 500, 300, counter, 1);
        long long sx = 0, sy = 0, n = 0;
        for (int y = 250; y < 370; ++y)
            for (int x = 450; x < 570; ++x)
                if (headless::back_pixel(x, y) != 0) sx += x, sy += y, ++n;
        ASSERT_GT(n, 0) << counter;
        EXPECT_NEAR(static_cast<double>(sx) / n, 516, 1.0) << counter;
        EXPECT_NEAR(static_cast<double>(sy) / n, 316, 1.0) << counter;
    }
    g_map_pictures[232] = saved;
    DeleteGraph(glow);
}

}  // namespace
