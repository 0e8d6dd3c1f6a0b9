// The small lights of lamp tiles in the darkness overlay: which tiles count, which cells of
// an area map are scanned under the camera, every cell of an interior, and the light states
// that have them.
#include <gtest/gtest.h>

#include <cstring>

#include "field/model/location.h"
#include "field/scene/map_views.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

constexpr int AREA = 20;
constexpr int INTERIOR = 30;
constexpr int BAND_TOP = 96;

int red_at(int x, int y) { return static_cast<int>(headless::back_pixel(x, y) >> 16 & 255); }

class LampLights : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        saved_light_ = g_effect_pictures[1];
        g_effect_pictures[1] = headless::make_test_graph(32, 32, 0xFFFFFF);
        g_visible_map_objects[0] = 0;
        g_anim_counter = 0;  // flicker 100: lamp lights of 64 pixels
        g_developer_switches[22] = 0;
        g_region_fade = 0;
        clear_cells();
        g_current_area_map = AREA;
        g_current_interior = INTERIOR;
        g_local_camera_x = g_local_camera_y = 0;
        SetDrawScreen(DX_SCREEN_BACK);
    }
    void TearDown() override {
        g_effect_pictures[1] = saved_light_;
        clear_cells();
        g_area_places[AREA] = PlaceRecord{};
        g_interiors[INTERIOR] = PlaceRecord{};
        g_current_area_map = g_current_interior = 0;
        g_local_camera_x = g_local_camera_y = 0;
    }
    static void clear_cells() {
        std::memset(g_area_cells[AREA], 0, sizeof g_area_cells[AREA]);
        std::memset(g_interior_cells[INTERIOR], 0, sizeof g_interior_cells[INTERIOR]);
    }
    // Over a white screen, the overlay of the player's location at the hour.
    static void overlay(int location, int hour) {
        g_player_location = location;
        g_clock_hour = hour;
        headless::fill_back(0xFFFFFF);
        draw_light_overlay();
    }
    int saved_light_ = -1;
};

// tiles[0] holds layers 0..2 and tiles[2] layers 6..8, three digits each: layer 1 and layer 7
// are their thousands groups.
void set_layer(MapCell& c, int layer, int tile) {
    c.tiles[layer / 3] += tile * (layer % 3 == 0 ? 1000000 : layer % 3 == 1 ? 1000 : 1);
}

TEST_F(LampLights, LampTilesOfLayersOneAndSevenLightTheOpenAreaAtNight) {
    g_area_places[AREA].light = 1000000;  // open air: light state 0 at night, darkness 32
    struct Tile {
        int column, row, layer, tile;
        bool lamp;
    };
    const Tile tiles[] = {
        {2, 2, 1, 374, true},   {6, 2, 7, 377, true},   {10, 2, 1, 414, true},
        {14, 2, 7, 417, true},  {2, 6, 1, 375, false},  // not a lamp
        {6, 6, 0, 374, false},                          // a lamp code in another layer
        {10, 6, 8, 414, false}, {14, 6, 4, 377, false},
    };
    for (const Tile& t : tiles)
        set_layer(g_area_cells[AREA][t.row * AREA_MAP_WIDTH + t.column], t.layer, t.tile);
    overlay(make_location(MAP_KIND_AREA, 0, AREA), 0);
    for (const Tile& t : tiles) {
        // The light is centred on the cell's centre 8 pixels lower, 64 pixels wide.
        const int cx = t.column * 32 + 16, cy = BAND_TOP + t.row * 32 + 24;
        EXPECT_EQ(red_at(cx, cy), t.lamp ? 255 : 223) << t.column << "," << t.row;
        if (!t.lamp) continue;
        EXPECT_EQ(red_at(cx - 31, cy - 31), 255);
        EXPECT_EQ(red_at(cx + 31, cy + 31), 255);
        EXPECT_EQ(red_at(cx - 34, cy), 223);
        EXPECT_EQ(red_at(cx, cy + 34), 223);
    }
    EXPECT_EQ(red_at(900, 600), 223);
}

TEST_F(LampLights, AreaLampsFollowTheCameraAndOnlyTheShownCellsAreScanned) {
    g_area_places[AREA].light = 1000000;
    set_layer(g_area_cells[AREA][10 * AREA_MAP_WIDTH + 20], 1, 374);
    const int location = make_location(MAP_KIND_AREA, 0, AREA);
    struct Case {
        int camera_x, camera_y;
        bool shown;
    };
    // The view scans 33 columns and 18 rows from the cell under the camera.
    const Case cases[] = {
        {0, 0, true}, {100, 40, true}, {20 * 32, 10 * 32, true}, {21 * 32, 0, false}, {0, 11 * 32, false},
    };
    for (const Case& c : cases) {
        g_local_camera_x = c.camera_x;
        g_local_camera_y = c.camera_y;
        overlay(location, 0);
        const int cx = 20 * 32 - c.camera_x + 16, cy = BAND_TOP + 10 * 32 - c.camera_y + 24;
        if (c.shown) {
            EXPECT_EQ(red_at(cx, cy), 255) << c.camera_x << "," << c.camera_y;
            EXPECT_EQ(red_at(cx + 40, cy), 223) << c.camera_x << "," << c.camera_y;
        }
        int lit = 0;
        for (int y = BAND_TOP; y < 640; y += 4)
            for (int x = 0; x < 1024; x += 4) lit += red_at(x, y) == 255;
        EXPECT_EQ(lit > 0, c.shown) << c.camera_x << "," << c.camera_y;
    }
}

TEST_F(LampLights, EveryInteriorCellUnderARoofByDayAndNoneInTheDark) {
    // The first and the last cell: left of and right of the roof's large light.
    set_layer(g_interior_cells[INTERIOR][0], 1, 374);
    set_layer(g_interior_cells[INTERIOR][INTERIOR_MAP_CELLS - 1], 7, 417);
    const int location = make_location(MAP_KIND_INTERIOR, 0, INTERIOR);
    g_interiors[INTERIOR].light = 0;  // under a roof: light state 2 by day, darkness 40
    overlay(location, 12);
    EXPECT_EQ(red_at(16, BAND_TOP + 24), 255);
    EXPECT_EQ(red_at(1008, BAND_TOP + 16 * 32 + 24), 255);
    EXPECT_EQ(red_at(1008, BAND_TOP + 300), 215) << "dark between the lamp and the large light";
    EXPECT_EQ(red_at(100, BAND_TOP + 300), 215);
    // At night under the roof (state 3) and in an always dark interior the lamps stay dark.
    overlay(location, 0);
    EXPECT_EQ(red_at(16, BAND_TOP + 24), 191);
    g_interiors[INTERIOR].light = 10000;
    overlay(location, 12);
    EXPECT_EQ(red_at(1008, BAND_TOP + 16 * 32 + 24), 191);
}

}  // namespace
