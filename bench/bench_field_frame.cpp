// One field frame on a populated area map: the map effects and map objects drawn on the
// headless kit (painter's pass over 600 fixtures and walkers, blots, glows and rain),
// then 21 world steps (the most fast forward runs per frame). Reports frames per second;
// the frame budget is 30 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/scene/field_loop.h"
#include "field/scene/map_effects.h"
#include "field/scene/map_objects.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

constexpr int MAP = 60;
constexpr int PEOPLE = 2000;
constexpr int FIXTURES = 400;
constexpr int WALKERS = 200;

// Cell 520 of map 60 becomes 1600520; the cell is y * 64 + x on a 64-wide map.
int area_location(int cell) { return 1000000 + MAP * 10000 + cell; }

void populate() {
    headless::reset();
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_map_objects, 0, sizeof g_map_objects);
    std::memset(g_map_effects, 0, sizeof g_map_effects);
    std::memset(g_visible_map_objects, 0, sizeof g_visible_map_objects);
    g_settings[SETTING_BGM_OFF] = 1;
    g_settings[SETTING_SE_OFF] = 1;
    g_scene = SCENE_FIELD;
    g_clock_hour = 10;
    g_weather = WEATHER_RAIN;
    g_player = 1;
    g_player_map_kind = 1;
    g_current_area_map = MAP;
    g_area_places[MAP].kind = 5;
    g_area_places[MAP].light = 1000000;
    g_local_camera_x = 256;
    g_local_camera_y = 256;
    // One picture serves all 23 sprite slots of every person, so the loop below creates no further
    // graphs.
    int sprite = headless::make_test_graph(48, 48, 0xC08040);
    for (int i = 0; i < 20; ++i) g_map_pictures[i] = headless::make_test_graph(32, 48, 0x405060 + i);
    for (int i = 0; i < EFFECT_PICTURE_COUNT; ++i)
        g_effect_pictures[i] = headless::make_test_graph(32, 32, 0x808080);
    for (int c = 1; c <= PEOPLE; ++c) {
        CharacterRecord& ch = g_characters[c];
        ch.state = 1;
        ch.party = c;
        // 37 shares no factor with 4096, so the 2000 people start on 2000 different cells. The
        // first 200 are moved again below as walkers.
        ch.location = area_location((c * 37) % 4096);
        g_parties[c].members[0] = c;
        g_character_stats[c].current_hp = 50;
        g_character_stats[c].max_hp = 50;
        for (int f = 0; f < 23; ++f) g_character_sprites[c][f] = sprite;
    }
    int n = 0;
    for (int k = 0; k < FIXTURES; ++k) {
        int row = 1 + k;
        MapObjectRecord& o = g_map_objects[row];
        o.code = 1000000 + (k % 7 == 0 ? 6 : 0) * 1000;
        o.draw_offset = MAP_OBJECT_NO_OFFSET;
        // Picture numbers run from 1 to 19, within the 20 graphs made above.
        o.picture = (1 + k % 19) * 1000000;
        // Fixtures fill a block 24 cells wide from x = 8, y = 8. The last, k = 399, stands at x =
        // 23, y = 24.
        o.location = area_location(8 * 64 + 8 + (k % 24) + (k / 24) * 64);
        o.scale = MAP_OBJECT_NATURAL_SCALE;
        o.tint = MAP_OBJECT_OPAQUE_WHITE;
        g_visible_map_objects[n++] = row;
    }
    for (int k = 0; k < WALKERS; ++k) {
        int c = 1 + k;
        // Walker rows 1000 .. 1199 keep clear of the fixture rows 1 .. 400.
        int row = 1000 + k;
        MapObjectRecord& o = g_map_objects[row];
        o.code = 2000000;
        o.draw_offset = MAP_OBJECT_NO_OFFSET;
        o.picture = 3 * 1000000;
        // The walkers' block starts two rows lower and lies over the fixtures. They are listed
        // after all fixtures although many stand higher on the map, so the list is not in drawing
        // order and the sort has work to do.
        o.location = area_location(8 * 64 + 8 + (k % 24) + (k / 24) * 64 + 64 * 2);
        o.scale = MAP_OBJECT_NATURAL_SCALE;
        o.tint = MAP_OBJECT_OPAQUE_WHITE;
        o.link = c;
        // Object and character point at each other and must hold the same location, so the
        // scattered one from the first loop is replaced here.
        g_characters[c].map_object = row;
        g_characters[c].location = o.location;
        g_visible_map_objects[n++] = row;
    }
    // Read only after the walkers are placed, because character 1 is the first of them and now
    // stands on cell 648.
    g_player_location = g_characters[1].location;
    rebuild_map_effects();
}

void BM_FieldFrame(benchmark::State& state) {
    populate();
    for (auto _ : state) {
        SetDrawScreen(DX_SCREEN_BACK);
        // Covers the previous frame; the passes after it paint over one another, so their order
        // decides what lies on top.
        headless::fill_back(0x203020);
        draw_map_effects(1, 0);
        draw_map_objects_sorted(0, 0);
        draw_map_effects(2, 0);
        draw_map_objects_sorted(1, 0);
        draw_map_effects(4, 0);
        draw_map_effects(5, 0);
        ScreenFlip();
        for (int k = 0; k < 21; ++k) run_world_step();
        // Runs 0 .. 40 and then starts again, one step a frame whatever the number of world steps.
        g_anim_counter = (g_anim_counter + 1) % 41;
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The painter's pass alone over the 600 listed objects.
void BM_PainterPass(benchmark::State& state) {
    populate();
    // No world step runs here, so each pass sorts and draws the same standing scene.
    for (auto _ : state) draw_map_objects_sorted(0, 0);
}
BENCHMARK(BM_PainterPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
