// The cell drawing, brightness, cameras, strip geometry and transitions of the map views.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "field/model/location.h"
#include "field/scene/map_views.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

// Pixels are packed as 0xRRGGBB, so 0x204080 splits into 32, 64 and 128.
int red(uint32_t p) { return (p >> 16) & 255; }
int green(uint32_t p) { return (p >> 8) & 255; }
int blue(uint32_t p) { return p & 255; }

// Saves the picture tables and the two view settings around each test, so pictures a test installs
// do not leak into the next. World cells, characters and developer switches are not saved here; a
// test that changes them puts them back at its own end.
class WorldViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        // The copies must come before the fill below, or TearDown would restore a table of -1
        // handles.
        std::copy(std::begin(g_map_pictures), std::end(g_map_pictures), saved_maps_.begin());
        std::copy(std::begin(g_etc_pictures), std::end(g_etc_pictures), saved_etc_.begin());
        std::fill(std::begin(g_map_pictures), std::end(g_map_pictures), -1);
        saved_settings_ = {g_settings[SETTING_WORLD_VIEW_STYLE], g_settings[SETTING_SKIP_TRANSITIONS]};
        g_anim_counter = 0;
        g_quit_requested = 0;  // an earlier test may have asked to quit
        // No map effects of an earlier test: the views draw them over the tiles (those left by
        // a walk into town covered the whole band).
        std::memset(g_map_effects, 0, sizeof g_map_effects);
        // A black back screen lets the tests read a pixel of 0 as "nothing was drawn here".
        headless::fill_back(0);
        SetDrawScreen(DX_SCREEN_BACK);
    }
    void TearDown() override {
        std::copy(saved_maps_.begin(), saved_maps_.end(), std::begin(g_map_pictures));
        std::copy(saved_etc_.begin(), saved_etc_.end(), std::begin(g_etc_pictures));
        g_settings[SETTING_WORLD_VIEW_STYLE] = saved_settings_[0];
        g_settings[SETTING_SKIP_TRANSITIONS] = saved_settings_[1];
        // Place 7 is the link target of the hidden-link test, which leaves it marked as
        // discovered.
        g_area_places[7] = PlaceRecord{};
        g_quit_requested = 0;  // the fade test ends by asking to quit
    }
    // A cell with tile t in layer h.
    static MapCell cell_with(int h, int t, int terrain_kind = 0) {
        MapCell c{};
        // Three layers share one int, in its millions, thousands and units. Layer 7 with tile 50
        // goes to tiles[2] as 50000; layer 8 with the same tile goes there as 50.
        int mul = h % 3 == 0 ? 1000000 : h % 3 == 1 ? 1000 : 1;
        c.tiles[h / 3] = t * mul;
        // The terrain kind sits in the millions as well: kind 15 is stored as 15000000.
        c.terrain = terrain_kind * 1000000;
        return c;
    }
    std::array<int, MAP_PICTURE_SLOTS> saved_maps_{};
    std::array<int, ETC_PICTURE_COUNT> saved_etc_{};
    std::array<int, 2> saved_settings_{};
};

TEST_F(WorldViewTest, CellBrightnessByTileLayerAndTint) {
    struct Case {
        int layer, tile, terrain, ground, upper, r, g, b;
    };
    // Tints are packed as three decimal digits per channel: 100150200 is red 100, green 150, blue
    // 200. 50060070 stands for 050, 060, 070 and is written without its leading zero, which would
    // make the literal octal.
    const Case cases[] = {
        {0, 5, 0, 0, 0, 154, 218, 107},  // grass ground
        {1, 5, 0, 0, 0, 141, 202, 95},
        {2, 40, 0, 0, 0, 221, 189, 147},
        {3, 40, 0, 0, 0, 203, 172, 127},
        {4, 70, 0, 0, 0, 205, 205, 205},  // 61 .. 76 in any layer
        {6, 100, 0, 0, 0, 196, 130, 70},
        {7, 100, 0, 0, 0, 205, 205, 205},
        {1, 125, 0, 0, 0, 215, 215, 215},
        {0, 125, 0, 0, 0, 255, 255, 255},               // animated water, no tint
        {0, 125, 1, 100150200, 0, 100, 150, 200},       // ... takes the ground tint on kind 1
        {0, 200, 15, 100150200, 50060070, 50, 60, 70},  // kind 15 takes the upper tint
        {5, 200, 11, 0, 50060070, 50, 60, 70},          // layer 5 on kind 11
        {6, 150, 0, 0, 50060070, 50, 60, 70},           // upper tile range
        {6, 150, 0, 0, 0, 255, 255, 255},
        {6, 200, 0, 0, 50060070, 255, 255, 255},  // not an upper tile
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " tile " << c.tile);
        // The picture is pure white, so the pixel read back is the tint itself. The sample point
        // (116, 216) is the middle of the 32-pixel cell drawn at (100, 200).
        g_map_pictures[c.tile] = headless::make_test_graph(32, 32, 0xFFFFFF);
        headless::fill_back(0);
        MapCell cell = cell_with(c.layer, c.tile, c.terrain);
        draw_map_cell(cell, 100, 200, c.layer == 8 ? 2 : 1, 0, c.ground, c.upper);
        uint32_t p = headless::back_pixel(116, 216);
        EXPECT_NEAR(red(p), c.r, 1);
        EXPECT_NEAR(green(p), c.g, 1);
        EXPECT_NEAR(blue(p), c.b, 1);
    }
}

TEST_F(WorldViewTest, CellPassesClipBarrierAndHiddenLinks) {
    g_map_pictures[50] = headless::make_test_graph(32, 32, 0xFFFFFF);
    g_map_pictures[TILE_BARRIER] = headless::make_test_graph(32, 32, 0xFFFFFF);
    MapCell upper = cell_with(8, 50);
    // The wrong pass has to be tried first: both calls draw at the same spot, and after pass 2 the
    // pixel would no longer be black.
    draw_map_cell(upper, 0, 200, 1, 0, 0, 0);
    EXPECT_EQ(headless::back_pixel(10, 210), 0u) << "layer 8 belongs to pass 2";
    draw_map_cell(upper, 0, 200, 2, 0, 0, 0);
    EXPECT_EQ(headless::back_pixel(10, 210), 0xFFFFFFu);

    // The barrier tile was given a real white picture above, so a black pixel here means the tile
    // was skipped, not that its picture was missing.
    MapCell barrier = cell_with(8, TILE_BARRIER);
    draw_map_cell(barrier, 100, 200, 2, 0, 0, 0);
    EXPECT_EQ(headless::back_pixel(110, 210), 0u) << "the barrier is never drawn";

    MapCell low = cell_with(0, 50);
    // Row 650 lies past the band's last row, 639. The fifth argument alone decides: 0 drops the
    // cell, 1 draws it.
    draw_map_cell(low, 100, 650, 1, 0, 0, 0);
    EXPECT_EQ(headless::back_pixel(110, 660), 0u) << "below the view without clip";
    draw_map_cell(low, 100, 650, 1, 1, 0, 0);
    EXPECT_EQ(headless::back_pixel(110, 660), 0xFFFFFFu);

    // Layer 7 of a cell leading to an undiscovered area place is hidden.
    g_area_places[7].flags = 0;
    MapCell linked = cell_with(7, 50);
    linked.link = make_location(MAP_KIND_AREA, 100, 7);
    EXPECT_EQ(is_link_hidden(linked.link), 1);
    draw_map_cell(linked, 200, 200, 1, 0, 0, 0);
    EXPECT_EQ(headless::back_pixel(210, 210), 0u);
    g_area_places[7].flags = 10000;  // discovered
    EXPECT_EQ(is_link_hidden(linked.link), 0);
    EXPECT_EQ(is_link_hidden(500), 0) << "a world code is never hidden";
    // Same cell and same position as before; just the place's flags have changed. The check
    // accepts any colour but black, since layer 7 can be tinted.
    draw_map_cell(linked, 200, 200, 1, 0, 0, 0);
    EXPECT_NE(headless::back_pixel(210, 210), 0u);
}

TEST_F(WorldViewTest, GlowTileAndAnimatedWater) {
    g_etc_pictures[3] = headless::make_test_graph(32, 32, 0xFFFFFF);
    g_map_pictures[30] = headless::make_test_graph(32, 32, 0x0000FF);
    // The tile's own picture is pure blue to show that the glow replaces it. Over black, blue
    // comes to 25 * 220 / 255 = 21; with the blue tile underneath, the remaining alpha of 35 would
    // raise it to about 56.
    draw_map_cell(cell_with(2, 30), 0, 200, 1, 0, 0, 0);
    uint32_t p = headless::back_pixel(10, 210);
    EXPECT_NEAR(red(p), 225 * 220 / 255, 2) << "the glow picture in alpha 220, tinted";
    EXPECT_NEAR(blue(p), 25 * 220 / 255, 2);

    // Three pictures in three pure colours stand for the animation frames of one tile. The
    // counters sit on both sides of each switch: 13 to 14, 26 to 27, and 39 to 40, where the first
    // picture returns.
    g_map_pictures[125] = headless::make_test_graph(32, 32, 0x0000FF);
    g_map_pictures[125 + 558] = headless::make_test_graph(32, 32, 0x00FF00);
    g_map_pictures[125 + 589] = headless::make_test_graph(32, 32, 0xFF0000);
    const std::pair<int, uint32_t> frames[] = {{13, 0x0000FF}, {14, 0x00FF00}, {26, 0x00FF00},
                                               {27, 0xFF0000}, {39, 0xFF0000}, {40, 0x0000FF}};
    for (auto [counter, colour] : frames) {
        g_anim_counter = counter;
        draw_map_cell(cell_with(0, 125), 300, 200, 1, 0, 0, 0);
        EXPECT_EQ(headless::back_pixel(310, 210), colour) << "counter " << counter;
    }
}

TEST_F(WorldViewTest, LightByHourAndWeather) {
    struct Case {
        int hour, weather, r, g, b;
    };
    // Bad weather scales the hour's light in whole numbers: at noon 255 * 60 / 100 = 153 for
    // weather 2 and 255 * 70 / 100 = 178 for weather 1. The last row pins the order of scaling and
    // capping: blue at 11 is 257 before the cap, giving 179, while capping to 255 first would give
    // 178.
    const Case cases[] = {
        {0, 0, 145, 145, 185},  {3, 0, 185, 185, 215},  {5, 0, 205, 205, 235},  {6, 0, 192, 192, 222},
        {11, 0, 227, 227, 255}, {12, 0, 255, 255, 255}, {15, 0, 235, 235, 245}, {16, 0, 240, 210, 210},
        {18, 0, 210, 180, 180}, {19, 0, 185, 185, 225}, {23, 0, 145, 145, 185}, {12, 2, 153, 153, 153},
        {12, 1, 178, 178, 178}, {11, 1, 158, 158, 179},  // dull: 257 * 70 / 100 before the cap
    };
    for (const Case& c : cases) {
        int r, g, b;
        world_view_light_values(c.hour, c.weather, r, g, b);
        EXPECT_EQ(r, c.r) << "hour " << c.hour << " weather " << c.weather;
        EXPECT_EQ(g, c.g) << "hour " << c.hour << " weather " << c.weather;
        EXPECT_EQ(b, c.b) << "hour " << c.hour << " weather " << c.weather;
    }
}

TEST_F(WorldViewTest, StripGeometry) {
    WorldViewStrip s[WORLD_VIEW_STRIPS];
    // At scroll 24 the alpha climbs by 15 per strip from 55: strip 12 has 55 + 180 = 235, strip 13
    // has 250, and strip 14 would reach 265 but is held at 255.
    world_view_strips(24, s);
    EXPECT_EQ(world_view_strip_top(24), 156);
    EXPECT_EQ(s[0].alpha, 55);
    EXPECT_EQ(s[12].alpha, 235);
    EXPECT_EQ(s[13].alpha, 250);
    EXPECT_EQ(s[14].alpha, 255);
    EXPECT_EQ(s[0].height, 4);
    EXPECT_EQ(s[95].height, 7);
    EXPECT_EQ(s[50].inset, 100);
    // The sum catches a wrong height in strips not checked one by one. Heights grow by one every
    // 25 strips, and the last run stops at 21 because there are 96 strips: 100 + 125 + 150 + 147 =
    // 522.
    int total = 0;
    for (const auto& strip : s) total += strip.height;
    EXPECT_EQ(total, 522);  // 25 fours, 25 fives, 25 sixes, 21 sevens

    // At scroll 0 there is no perspective: equal heights, equal alpha and no inset. The tops for
    // scroll 0, 10 and 24 fit 96 + 60 * scroll / 24, which gives 96, 121 and 156.
    world_view_strips(0, s);
    EXPECT_EQ(world_view_strip_top(0), 96);
    for (int k = 0; k < WORLD_VIEW_STRIPS; ++k) {
        EXPECT_EQ(s[k].alpha, 232);
        EXPECT_EQ(s[k].height, 8);
        EXPECT_EQ(s[k].inset, 0);
    }
    world_view_strips(10, s);
    EXPECT_EQ(world_view_strip_top(10), 121);
    EXPECT_EQ(s[0].alpha, 157);  // 232 - 80 + 5
    EXPECT_EQ(s[0].height, 6);   // ((80000 - 16600) / 100) / 100
    EXPECT_EQ(s[95].height, 7);  // ((80000 - 16600 + 15200) / 100) / 100
    EXPECT_EQ(s[95].inset, 76);  // ((102400 + 15200) / 100 - 1024) / 2
}

TEST_F(WorldViewTest, WorldViewShowsTheCanvasThroughTheStrips) {
    // Every world cell around the camera shows a white ground tile; with the scroll at 0
    // the canvas is shown flat in alpha 232 over the white haze.
    g_map_pictures[200] = headless::make_test_graph(32, 32, 0x204080);
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
    // Cells are 32 pixels wide, so 3200 puts the camera exactly on column 100 and row 100, the
    // first cell filled below.
    g_world_camera_x = 3200;
    g_world_camera_y = 3200;
    int c0 = 100, r0 = 100;
    for (int r = r0; r < r0 + 24; ++r)
        for (int c = c0; c < c0 + 33; ++c) g_world_cells[r * 1024 + c].tiles[0] = 200 * 1000000;
    g_player_location = r0 * 1024 + c0;
    // Noon in clear weather gives a light of 255, 255, 255, so the tile colour reaches the canvas
    // unchanged.
    g_clock_hour = 12;
    g_weather = 0;
    g_arrival_scroll = 0;
    g_developer_switches[22] = 1;  // no overlay: the strips alone
    int graphs = headless::live_graph_count();
    draw_world_view();
    EXPECT_EQ(headless::live_graph_count(), graphs) << "canvas and strips are deleted";
    uint32_t p = headless::back_pixel(500, 300);
    // Alpha 232 leaves 23 parts of white: red is (32 * 232 + 255 * 23) / 255 = 52, and blue comes
    // to 139 the same way.
    EXPECT_NEAR(red(p), (0x20 * 232 + 255 * 23) / 255, 2);
    EXPECT_NEAR(blue(p), (0x80 * 232 + 255 * 23) / 255, 2);
    EXPECT_EQ(headless::back_pixel(500, 50), 0u) << "nothing above the view band";

    // Finished scroll: the first strip starts at 156 below the sky band; the strips at the
    // bottom are opaque.
    g_arrival_scroll = 24;
    // Clearing first keeps the previous frame from passing for this one.
    headless::fill_back(0);
    draw_world_view();
    // Row 600 is 444 rows below the top at 156. The first 75 strips take 375 rows, and the other
    // 69 at 7 rows each lead to strip 84, well past strip 14 where alpha reaches 255, so the
    // colour is exact.
    EXPECT_EQ(headless::back_pixel(500, 600), 0x204080u);
    g_developer_switches[22] = 0;
    for (int r = r0; r < r0 + 24; ++r)
        for (int c = c0; c < c0 + 33; ++c) g_world_cells[r * 1024 + c] = MapCell{};
}

TEST_F(WorldViewTest, NarrowViewFillsTheBandFlat) {
    g_map_pictures[200] = headless::make_test_graph(32, 32, 0x204080);
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_NARROW;
    // Offsets of 5 and 7 pixels start the first cell at (-5, 89). Part of it falls outside the
    // view, so the edge checks below also cover clipping at the band's top and the filling of the
    // right edge.
    g_world_camera_x = 3200 + 5;
    g_world_camera_y = 3200 + 7;
    for (int r = 100; r < 120; ++r)
        for (int c = 100; c < 134; ++c) g_world_cells[r * 1024 + c].tiles[0] = 200 * 1000000;
    // One link marker cell: the narrow view shows no marker.
    g_etc_pictures[1] = headless::make_test_graph(16, 16, 0xFFFFFF);
    g_world_cells[105 * 1024 + 110].link = 77;
    g_player_location = 100 * 1024 + 100;
    g_clock_hour = 12;
    g_weather = 0;
    draw_world_view_narrow();
    // The samples take the first and last row and column of the band; the two checks after them
    // make sure rows 95 and 640 stay untouched.
    for (int y : {96, 300, 639})
        for (int x : {0, 512, 1023}) EXPECT_EQ(headless::back_pixel(x, y), 0x204080u) << x << "," << y;
    EXPECT_EQ(headless::back_pixel(512, 95), 0u);
    EXPECT_EQ(headless::back_pixel(512, 640), 0u);
    // Cell (105, 110) lies at (320 - 5, 160 - 7 + 96): its marker would sit above it.
    EXPECT_EQ(headless::back_pixel(315 + 16, 249 - 8), 0x204080u);
    for (int r = 100; r < 120; ++r)
        for (int c = 100; c < 134; ++c) g_world_cells[r * 1024 + c] = MapCell{};
}

TEST_F(WorldViewTest, CameraClampsAndCentring) {
    struct Case {
        int style, wx, wy, lx, ly, ewx, ewy, elx, ely;
    };
    // The narrow view may touch the world's edge: 31744 + 1024 pixels of screen = 32768, or 1024
    // cells of 32. The full view stops one cell short on each side, at 32 and 31712. The local
    // limits are the same in both styles.
    const Case cases[] = {
        {SETTING_WORLD_VIEW_FULL, -50, -50, 0, 0, 32, 32, 32, 32},
        {SETTING_WORLD_VIEW_NARROW, -50, -50, 0, 0, 0, 0, 32, 32},
        {SETTING_WORLD_VIEW_FULL, 99999, 99999, 9999, 9999, 31712, 22496, 992, 1472},
        {SETTING_WORLD_VIEW_NARROW, 99999, 99999, 9999, 9999, 31744, 22752, 992, 1472},
    };
    for (const Case& c : cases) {
        g_settings[SETTING_WORLD_VIEW_STYLE] = c.style;
        g_world_camera_x = c.wx;
        g_world_camera_y = c.wy;
        g_local_camera_x = c.lx;
        g_local_camera_y = c.ly;
        clamp_camera();
        EXPECT_EQ(g_world_camera_x, c.ewx);
        EXPECT_EQ(g_world_camera_y, c.ewy);
        EXPECT_EQ(g_local_camera_x, c.elx);
        EXPECT_EQ(g_local_camera_y, c.ely);
    }

    // The camera follows the walker of the party leader, with its pixel offset.
    const int member = 41, leader = 40, walker = 700;
    g_characters[member].party = leader;
    g_characters[leader].party = leader;
    g_characters[leader].map_object = walker;
    g_map_objects[walker].location = 300 * 1024 + 400;  // x 12800, y 9600
    g_map_objects[walker].draw_offset = 510490000;      // dx +10, dy -10
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
    g_arrival_scroll = 24;
    center_camera_on(member, 0);
    // The stored offsets (plus 500) enter as they are: the walker lands mid-band.
    EXPECT_EQ(g_world_camera_x, 12800 + 510 - 988);
    EXPECT_EQ(g_world_camera_y, 9600 + 490 - 404 - 480);
    g_arrival_scroll = 10;
    center_camera_on(member, 0);
    EXPECT_EQ(g_world_camera_y, 9600 + 490 - 404 - 50 - 360);
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_NARROW;
    center_camera_on(member, 0);
    EXPECT_EQ(g_world_camera_y, 9600 + 490 - 404 - 344);
    // Unclamped, this would give 320 + 510 - 988 = -158 and 160 + 490 - 404 - 344 = -98, so both
    // axes hit the lower limit of 32.
    g_map_objects[walker].location = make_location(MAP_KIND_AREA, 5 * 64 + 10, 5);  // x 320, y 160
    center_camera_on(member, 1);
    EXPECT_EQ(g_local_camera_x, 32) << "clamped";
    EXPECT_EQ(g_local_camera_y, 32);
    // This position gives 482 and 1342, inside the local limits of 992 and 1472, so the bare
    // formula shows. The style is still narrow from above.
    g_map_objects[walker].location = make_location(MAP_KIND_AREA, 50 * 64 + 30, 5);  // x 960, y 1600
    center_camera_on(member, 1);
    EXPECT_EQ(g_local_camera_x, 960 + 510 - 988);
    EXPECT_EQ(g_local_camera_y, 1600 + 490 - 404 - 344);
    // The walker's screen point: x 960 - 482 = 478, y 1600 - 1342 + 96 = 354, mid-band.
    g_characters[member] = CharacterRecord{};
    g_characters[leader] = CharacterRecord{};
    g_map_objects[walker] = MapObjectRecord{};
}

TEST_F(WorldViewTest, ZoomMagnifiesTheViewCentre) {
    // A 2-pixel white dot in the middle of the band becomes a 10-pixel block at step 0.
    headless::fill_back(0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    // DrawBox leaves out its right and bottom edge, so the dot covers 511 to 512 and 367 to 368.
    // Five times larger around (512, 368), it spans columns 507 to 516 and rows 363 to 372; the
    // samples lie inside and outside that block.
    DrawBox(511, 367, 513, 369, GetColor(255, 255, 255), TRUE);
    capture_view_zoom(0);
    EXPECT_EQ(headless::back_pixel(512, 368), 0xFFFFFFu);
    EXPECT_EQ(headless::back_pixel(509, 366), 0xFFFFFFu);
    EXPECT_EQ(headless::back_pixel(515, 371), 0xFFFFFFu);
    EXPECT_EQ(headless::back_pixel(500, 368), 0u);
    EXPECT_EQ(headless::back_pixel(512, 358), 0u);
    int graphs = headless::live_graph_count();
    capture_view_zoom(24);  // finished: nothing
    capture_view_zoom(5);
    EXPECT_EQ(headless::live_graph_count(), graphs);
}

TEST_F(WorldViewTest, FadeRunsTwentySixFramesUnlessSkipped) {
    g_screen_mode = SCREEN_BLACK;
    g_settings[SETTING_SKIP_TRANSITIONS] = 1;
    play_screen_fade(0);
    EXPECT_EQ(headless::flip_count(), 0);
    g_settings[SETTING_SKIP_TRANSITIONS] = 0;
    // Sleep time is a running total, so the fade is measured as a difference: at least 400 + 25 *
    // 30 = 1150 ms.
    uint64_t slept = headless::total_slept_ms();
    play_screen_fade(0);
    EXPECT_EQ(headless::flip_count(), 26);
    EXPECT_GE(headless::total_slept_ms() - slept, 400u + 25 * 30);
    // The flip count also runs on through the test: 26 frames for each direction make 52, and the
    // call after the quit must add none.
    play_screen_fade(1);
    EXPECT_EQ(headless::flip_count(), 52);
    headless::request_quit();
    play_screen_fade(1);
    EXPECT_EQ(headless::flip_count(), 52) << "a quit ends it at once";
}

}  // namespace
