// The dungeons of a new game on the sample world with a fixed seed: after the world
// population, generate_dungeon for every empty row 500..589. Every built dungeon has its
// floor in the carving box, an entrance linked both ways, a site at least 21 cells from
// every castle, town and other dungeon, and an epithet-and-word name; every failed row is
// cleared. Then a dungeon of each method and theme is drawn in the area-map view, and the
// world map around dungeons of each theme, as PNGs under <build>/screens.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "field/scene/map_views.h"
#include "frontend/dungeon_floors.h"
#include "frontend/dungeon_sites.h"
#include "frontend/world_population.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "state/digits.h"
#include "state/field.h"
#include "support/sample_world.h"

namespace {

constexpr int W = AREA_MAP_WIDTH;
constexpr int ICONS[THEME_COUNT] = {52, 52, 200, 77, 53};
const char* const THEME_NAMES[THEME_COUNT] = {"mansion", "mansion2", "castle", "cave", "tower"};

int world_x(int cell) { return cell % WORLD_MAP_WIDTH; }
int world_y(int cell) { return cell / WORLD_MAP_WIDTH; }

bool is_named(int place, int theme) {
    const std::string name = g_place_names[place];
    for (int e = 0; e < EPITHET_COUNT; ++e)
        for (int w = 0; *dungeon_site_word(theme, w) != '\0'; ++w)
            if (name == std::string(dungeon_epithet(e)) + dungeon_site_word(theme, w)) return true;
    return false;
}

// The lit share of the map band of the back screen.
double lit_fraction() {
    long lit = 0, total = 0;
    for (int y = 96; y < 640; y += 4)
        for (int x = 0; x < 1024; x += 4) {
            const uint32_t p = headless::back_pixel(x, y);
            lit += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) > 30;
            ++total;
        }
    return double(lit) / double(total);
}

class DungeonScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world";
        g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
        g_entering_location = 0;
        g_arrival_scroll = 24;
        g_weather = WEATHER_CLEAR;
        g_anim_counter = 0;
        g_clock_hour = 12;
    }
    void shot(const std::string& name) {
        headless::fill_back(0);
        SetDrawScreen(DX_SCREEN_BACK);
        draw_scene_background();
        const std::string path = (world_.screens() / name).string();
        EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
        EXPECT_GT(lit_fraction(), 0.3) << name;
    }
    void show_area(int place, int cell) {
        g_screen_mode = SCREEN_AREA_MAP;
        g_current_area_map = place;
        g_player_location = 1000000 + place * 10000 + cell;
        g_local_camera_x = cell % W * 32 - 512;
        g_local_camera_y = cell / W * 32 - 272;
        clamp_camera();
        rebuild_map_object_list(g_player_location);
    }
    void show_world(int cell) {
        g_screen_mode = SCREEN_WORLD_MAP;
        g_current_area_map = 0;
        g_player_location = cell;
        g_world_camera_x = world_x(cell) * 32 - 512;
        g_world_camera_y = world_y(cell) * 32 - 400;
        clamp_camera();
        rebuild_map_object_list(cell);
    }
    test_support::SampleWorld world_;
};

TEST_F(DungeonScenario, NinetyRowsOnTheSampleWorld) {
    const PlaceRecord row0 = g_area_places[0];
    SeedRand(28);
    populate_world();
    for (int p = FIRST_GENERATED_DUNGEON; p <= LAST_GENERATED_DUNGEON; ++p)
        if (g_area_places[p].kind == 0) generate_dungeon(p);

    int built = 0;
    int per_theme[THEME_COUNT] = {};
    int example[THEME_COUNT] = {};
    for (int p = FIRST_GENERATED_DUNGEON; p <= LAST_GENERATED_DUNGEON; ++p) {
        SCOPED_TRACE("row " + std::to_string(p));
        const PlaceRecord& row = g_area_places[p];
        if (row.kind == 0) {
            for (int i = 0; i < 40; ++i) ASSERT_EQ(row[i], 0) << i;
            continue;
        }
        ++built;
        ASSERT_EQ(row.kind, PLACE_KIND_DUNGEON);
        const int theme = row.layout_type - 1;
        ASSERT_TRUE(theme >= 0 && theme < THEME_COUNT) << theme;
        ++per_theme[theme];
        if (example[theme] == 0) example[theme] = p;
        EXPECT_TRUE(is_named(p, theme)) << g_place_names[p];
        ASSERT_GT(row.site, 0);
        ASSERT_LT(row.site, WORLD_MAP_CELLS);
        EXPECT_EQ(cell_tile_layer(g_world_cells[row.site], 8), ICONS[theme]);

        // Linked both ways: the world cell leads onto the floor below the entrance.
        const int link = g_world_cells[row.site].link;
        const int arrival = link - 1000000 - p * 10000;
        ASSERT_GE(arrival, W);
        ASSERT_LT(arrival, AREA_MAP_CELLS);
        EXPECT_EQ(g_area_cells[p][arrival - W].link, row.site);
        EXPECT_EQ(g_area_cells[p][arrival].terrain / 1000000, 14);

        for (int c = 0; c < AREA_MAP_CELLS; ++c) {
            if (g_area_cells[p][c].terrain / 1000000 == 14) {
                ASSERT_EQ(is_in_carving_box(c), 1) << c;
            }
        }
        // No castle, town or other dungeon within 21 cells.
        for (int q = 50; q <= AREA_PLACE_LAST; ++q) {
            const PlaceRecord& other = g_area_places[q];
            if (q == p || other.site <= 0 || other.site >= WORLD_MAP_CELLS) continue;
            if (other.kind != PLACE_KIND_CASTLE && other.kind != PLACE_KIND_TOWN &&
                other.kind != PLACE_KIND_DUNGEON)
                continue;
            const int d = std::abs(world_x(other.site) - world_x(row.site)) +
                          std::abs(world_y(other.site) - world_y(row.site));
            EXPECT_GE(d, 21) << "place " << q;
        }
        // The area-place set-up ran: a population and monsters present.
        EXPECT_GT(row.monsters / 1000000, 0);
    }
    std::printf("built %d of 90 dungeons; themes %d %d %d %d %d\n", built, per_theme[0], per_theme[1],
                per_theme[2], per_theme[3], per_theme[4]);
    EXPECT_GT(built, 10);
    EXPECT_EQ(std::memcmp(&row0, &g_area_places[0], sizeof row0), 0);

    // The world map around a dungeon of each theme present, icons and all (a dungeon's icon
    // shows once it is discovered: the ten-thousands pair of its flags).
    for (int p = FIRST_GENERATED_DUNGEON; p <= LAST_GENERATED_DUNGEON; ++p)
        if (g_area_places[p].kind == PLACE_KIND_DUNGEON)
            g_area_places[p].flags = set_ten_thousands_pair(g_area_places[p].flags, 1);
    for (int theme = 0; theme < THEME_COUNT; ++theme) {
        if (example[theme] == 0) continue;
        show_world(g_area_places[example[theme]].site);
        shot(std::string("dungeon_world_") + THEME_NAMES[theme] + ".png");
    }

    // A dungeon of each method and theme in spare rows 590..599, drawn around its entrance.
    for (int method = 0; method <= 1; ++method) {
        for (int theme = 0; theme < THEME_COUNT; ++theme) {
            const int place = 590 + method * THEME_COUNT + theme;
            PlaceRecord& row = g_area_places[place];
            row = PlaceRecord{};
            row.kind = PLACE_KIND_DUNGEON;
            row.rank = 5;
            row.site = 3 * WORLD_MAP_WIDTH + 3 + place;  // a sea cell far from the island
            row.ground_tint = 200200200;
            row.upper_tint = 180170160;
            row.flags = 1 * 10000;
            SeedRand(100 + place);
            generate_dungeon_floor(place, method, 1);
            retheme_dungeon_map(place, theme);
            ASSERT_EQ(place_dungeon_entrance(place), 1);
            const int arrival = g_world_cells[row.site].link - 1000000 - place * 10000;
            show_area(place, arrival);
            char name[64];
            std::snprintf(name, sizeof name, "dungeon_area_m%d_%s.png", method, THEME_NAMES[theme]);
            shot(name);
        }
    }
}

}  // namespace
