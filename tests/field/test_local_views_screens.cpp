// Renders the map views of the sample world (the build's game folder) into PNG
// files under the build folder and checks that they show something and that
// night is darker than noon.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "field/model/location.h"
#include "field/scene/map_views.h"
#include "field/scene/minimaps.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/vocabulary.h"
#include "program/world_setup.h"
#include "shell/world_data.h"
#include "state/field.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;

struct BandStats {
    double lit_fraction;  // pixels of the view band that are not black
    double mean;          // mean of r + g + b over the band
};

// Every second pixel in both directions is read, 512 * 272 = 139264 samples. The mean runs from 0
// to 765 because it adds the three channels.
BandStats band_stats() {
    long long lit = 0, total = 0;
    double sum = 0;
    for (int y = 96; y < 640; y += 2) {
        for (int x = 0; x < 1024; x += 2) {
            uint32_t p = headless::back_pixel(x, y);
            int s = ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
            // Nearly black counts as black: (8, 8, 8) sums to 24 and is not lit, (9, 8, 8) is.
            if (s > 24) ++lit;
            sum += s;
            ++total;
        }
    }
    return {static_cast<double>(lit) / total, sum / total};
}

// The test puts the player, the camera and the screen mode in place, and shot() then draws the
// frame, saves it and measures it. SetUp() starts a new world from the sample data, so the places
// and interiors are looked up and not fixed by number.
class LocalViewsScreens : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        // A skip returns from SetUp() at once and the test body does not run, but TearDown() still
        // does, with build_dir_ empty.
        if (!world_.enter()) GTEST_SKIP() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        out_dir_ = world_.screens();
        load_shared_pictures();
        load_map_pictures();
        start_new_world();
        g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
        g_entering_location = 0;
        g_arrival_scroll = 24;
        g_weather = WEATHER_CLEAR;
        g_anim_counter = 0;
    }
    void TearDown() override {
        // Later tests need the build folder as working directory again. After a skip there is no
        // path to go back to, and setting an empty one would throw.
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }

    // Draws one frame of the view for the hour, saves it and returns its statistics.
    BandStats shot(int hour, const std::string& name) {
        g_clock_hour = hour;
        // Starting from black makes every spot the view fails to paint count as unlit.
        headless::fill_back(0);
        SetDrawScreen(DX_SCREEN_BACK);
        draw_scene_background();
        // The screen mode decides which minimap goes on top; an interior gets none. The caller has
        // to set the mode before calling shot().
        if (g_screen_mode == SCREEN_WORLD_MAP) draw_world_minimap();
        if (g_screen_mode == SCREEN_AREA_MAP) draw_local_minimap();
        BandStats s = band_stats();
        std::string path = (out_dir_ / name).string();
        EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
        return s;
    }

    // A castle serves when the world has no town. Places are numbered from 1, so 0 is free to mean
    // that neither was found.
    int first_town() {
        for (int p = 1; p <= AREA_PLACE_LAST; ++p)
            if (g_area_places[p].kind == PLACE_KIND_TOWN) return p;
        for (int p = 1; p <= AREA_PLACE_LAST; ++p)
            if (g_area_places[p].kind == PLACE_KIND_CASTLE) return p;
        return 0;
    }

    fs::path build_dir_;
    fs::path out_dir_;
};

TEST_F(LocalViewsScreens, WorldAreaAndInteriorOfTheFirstTown) {
    int town = first_town();
    ASSERT_GT(town, 0);
    int site = g_area_places[town].site;
    ASSERT_GE(site, 0);
    ASSERT_LT(site, WORLD_MAP_CELLS);

    // The world view around the town.
    g_screen_mode = SCREEN_WORLD_MAP;
    g_player_location = site;
    // The site's column and row become pixels at 32 per cell, less half the screen width across. A
    // site in column 10 gives 320 - 512 = -192, left of the map, so clamp_camera() has to follow.
    g_world_camera_x = site % WORLD_MAP_WIDTH * 32 - 512;
    g_world_camera_y = site / WORLD_MAP_WIDTH * 32 - 480;
    clamp_camera();
    BandStats world_noon = shot(12, "world_noon.png");
    BandStats world_night = shot(0, "world_night.png");
    EXPECT_GT(world_noon.lit_fraction, 0.6);
    EXPECT_LT(world_night.mean, world_noon.mean);

    // The town's area map, camera on its middle.
    g_screen_mode = SCREEN_AREA_MAP;
    g_current_area_map = town;
    // Row 32, column 32 of a 64 cell wide map. Its pixel is (1024, 1024), and taking off half the
    // band, 512 and 272, puts it in the middle of the view.
    int cell = 32 * AREA_MAP_WIDTH + 32;
    g_player_location = make_location(MAP_KIND_AREA, cell, town);
    g_local_camera_x = 32 * 32 - 512;
    g_local_camera_y = 32 * 32 - 272;
    clamp_camera();
    // The list holds the objects of one map, so it is rebuilt whenever the test moves to another
    // map.
    rebuild_map_object_list(g_player_location);
    BandStats area_noon = shot(12, "area_noon.png");
    BandStats area_night = shot(22, "area_night.png");
    EXPECT_GT(area_noon.lit_fraction, 0.6);
    EXPECT_LT(area_night.mean, area_noon.mean);

    // The first interior of the town with any floor, else the first interior with any.
    int interior = 0;
    // The first pass skips interiors of other places and the second takes any. The break leaves
    // only the loop over cells; the tests for interior == 0 then end the two outer loops and keep
    // the first match.
    for (int pass = 0; pass < 2 && interior == 0; ++pass) {
        for (int i = 1; i <= INTERIOR_LAST && interior == 0; ++i) {
            if (pass == 0 && g_interiors[i].parent != town) continue;
            for (int c = 0; c < INTERIOR_MAP_CELLS; ++c) {
                // One cell with a first tile layer other than 0 is enough to count as having a
                // floor.
                if (g_interior_cells[i][c].tiles[0] != 0) {
                    interior = i;
                    break;
                }
            }
        }
    }
    ASSERT_GT(interior, 0);
    g_screen_mode = SCREEN_INTERIOR;
    g_current_interior = interior;
    // Row 8, column 16 is the middle of an interior of 17 rows and 32 columns.
    g_player_location = make_location(MAP_KIND_INTERIOR, 8 * 32 + 16, interior);
    rebuild_map_object_list(g_player_location);
    BandStats inside_noon = shot(12, "interior_noon.png");
    BandStats inside_night = shot(22, "interior_night.png");
    EXPECT_GT(inside_noon.lit_fraction, 0.5);
    EXPECT_LT(inside_night.mean, inside_noon.mean);
    std::printf("world %.2f/%.0f -> %.0f, area %.2f/%.0f -> %.0f, interior %.2f/%.0f -> %.0f\n",
                world_noon.lit_fraction, world_noon.mean, world_night.mean, area_noon.lit_fraction,
                area_noon.mean, area_night.mean, inside_noon.lit_fraction, inside_noon.mean,
                inside_night.mean);
}

}  // namespace
