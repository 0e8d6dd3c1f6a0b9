// Draws the map views and minimaps of the field on the headless kit, on a world
// built in memory with three tile layers in every cell and a glow and a link here
// and there. Goal: a whole field frame's drawing under 8 ms on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "field/model/location.h"
#include "field/scene/map_views.h"
#include "field/scene/minimaps.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/vocabulary.h"
#include "state/field.h"

namespace {

// Sets a pixel to 0 wherever x + y is a multiple of 7, such as (3, 4), so each picture has
// diagonal stripes of zeros through its gradient.
int textured(int w, int h, uint32_t base) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * w + x] = ((x + y) % 7 == 0) ? 0 : (base + static_cast<uint32_t>(x * 3 + y * 0x500));
    return headless::make_test_graph_pixels(w, h, px);
}

// Derives a cell from its index alone, so the world is the same on every run. Cell 97 gets ground
// 2, upper 62 and top 157, plus the glow: tiles 2030000, 62000 and 157000, with terrain 7000000.
MapCell sample_cell(int i) {
    MapCell c{};
    int ground = 1 + i % 16;
    int upper = 61 + i % 16;
    int top = 150 + i % 10;
    c.tiles[0] = ground * 1000000;                      // layer 0
    c.tiles[1] = upper * 1000;                          // layer 4
    c.tiles[2] = top * 1000 + (i % 13 == 0 ? 100 : 0);  // layer 7, some layer 8
    if (i % 97 == 0) c.tiles[0] += 30 * 1000;           // a glow in layer 1
    c.terrain = (i % 30) * 1000000;
    // Links to area 60, the one area map that set_up_world fills.
    if (i % 211 == 0) c.link = make_location(MAP_KIND_AREA, 0, 60);
    return c;
}

void set_up_world() {
    // Later calls return at once, so values a benchmark changes afterwards are not put back here.
    // Each benchmark sets the globals it depends on itself.
    static bool done = false;
    if (done) return;
    done = true;
    headless::reset();
    for (int t = 1; t < MAP_PICTURE_SLOTS; ++t) g_map_pictures[t] = textured(32, 32, 0x204060u + t);
    for (int i = 0; i < ETC_PICTURE_COUNT; ++i) g_etc_pictures[i] = textured(32, 32, 0x606060u);
    for (int i = 0; i < GRADE_PICTURE_COUNT; ++i) g_grade_pictures[i] = textured(512, 101, 0x4080C0u);
    g_minimap_palette = textured(32, 4, 0x10A010u);
    for (int i = 0; i < EFFECT_PICTURE_COUNT; ++i) g_effect_pictures[i] = textured(64, 64, 0x808080u);
    // Fills only the 200 x 200 corner of a map 1024 cells wide. WORLD_AT and the world camera have
    // to stay well inside it for the view to show these cells.
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 200; ++c) g_world_cells[r * 1024 + c] = sample_cell(r * 1024 + c);
    for (int i = 0; i < AREA_MAP_CELLS; ++i) g_area_cells[60][i] = sample_cell(i);
    // Takes every seventh sample, so neighbouring cells differ more than in the area map: cell 2
    // uses sample 14, with ground 15 and upper 75.
    for (int i = 0; i < INTERIOR_MAP_CELLS; ++i) g_interior_cells[61][i] = sample_cell(i * 7);
    std::fill(std::begin(g_area_explored[60]), std::end(g_area_explored[60]), 1);
    g_area_places[60].kind = PLACE_KIND_TOWN;
    g_area_places[60].flags = 10000;
    g_area_places[60].light = 1000000;
    g_area_places[60].ground_tint = 200180160;
    g_interiors[61].light = 0;
    g_visible_map_objects[0] = 0;
    // Camera positions are counted in pixels of 32-pixel tiles, so this is column 100, with row 60
    // below.
    g_world_camera_x = 100 * 32;
    g_world_camera_y = 60 * 32;
    g_local_camera_x = 300;
    g_local_camera_y = 400;
    g_current_area_map = 60;
    g_current_interior = 61;
    g_arrival_scroll = 24;
    g_entering_location = 0;
    g_weather = WEATHER_CLEAR;
}

// Shared body of the view benchmarks. The world is set up first, then the mode, location and hour
// are written over it; the mode also picks the draw call in the loop.
void run(benchmark::State& state, int mode, int location, int hour, bool minimap) {
    set_up_world();
    g_screen_mode = mode;
    g_player_location = location;
    g_clock_hour = hour;
    SetDrawScreen(DX_SCREEN_BACK);
    int frame = 0;
    for (auto _ : state) {
        // Cycles the animation counter through 0 to 40, so every phase is drawn in turn and no
        // single one decides the result.
        g_anim_counter = frame++ % 41;
        switch (mode) {
            case SCREEN_WORLD_MAP:
                if (g_settings[SETTING_WORLD_VIEW_STYLE] == SETTING_WORLD_VIEW_NARROW)
                    draw_world_view_narrow();
                else
                    draw_world_view();
                if (minimap) draw_world_minimap();
                break;
            case SCREEN_AREA_MAP:
                draw_area_map_view();
                if (minimap) draw_local_minimap();
                break;
            // Every other mode draws the interior, and the minimap flag has no effect there.
            default: draw_interior_map_view(); break;
        }
        // Makes the compiler treat memory as read here, so the drawing's writes are not dropped as
        // unused.
        benchmark::ClobberMemory();
    }
    // kIsRate divides the iteration count by the measured time, and one iteration is one frame:
    // 500 iterations in 2 seconds show as 250.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Row 80, column 116 of the world map, cell 82036, which lies inside the filled corner.
const int WORLD_AT = 80 * 1024 + 116;
// Local locations carry the map number in the ten thousands and the cell below it. This is area
// 60, cell 1300, or row 20, column 20 of a map 64 wide: 1601300.
const int AREA_AT = 1000000 + 60 * 10000 + 20 * 64 + 20;
// Interiors start at ten million: interior 61, cell 200 gives 10610200.
const int INTERIOR_AT = 10000000 + 61 * 10000 + 200;

void BM_WorldView(benchmark::State& s) {
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
    run(s, SCREEN_WORLD_MAP, WORLD_AT, 12, false);
}
// Differs from BM_WorldView only in the hour, so the gap between the two is the cost of the night
// drawing.
void BM_WorldViewNight(benchmark::State& s) {
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
    run(s, SCREEN_WORLD_MAP, WORLD_AT, 0, false);
}
void BM_WorldViewNarrow(benchmark::State& s) {
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_NARROW;
    run(s, SCREEN_WORLD_MAP, WORLD_AT, 12, false);
    // The setting is global and outlives this benchmark, so the full view is put back for whatever
    // runs next.
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
}
void BM_AreaView(benchmark::State& s) { run(s, SCREEN_AREA_MAP, AREA_AT, 12, false); }
void BM_AreaViewNight(benchmark::State& s) { run(s, SCREEN_AREA_MAP, AREA_AT, 22, false); }
void BM_InteriorViewNight(benchmark::State& s) { run(s, SCREEN_INTERIOR, INTERIOR_AT, 22, false); }

// Times the minimap alone, which shows its share of BM_FieldFrameWorld.
void BM_WorldMinimap(benchmark::State& s) {
    set_up_world();
    g_player_location = WORLD_AT;
    for (auto _ : s) draw_world_minimap();
}
void BM_LocalMinimap(benchmark::State& s) {
    set_up_world();
    g_player_location = AREA_AT;
    for (auto _ : s) draw_local_minimap();
}
// The whole field frame: the scene background (frame strips, view, view frames) and the minimap.
void BM_FieldFrameWorld(benchmark::State& s) {
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
    set_up_world();
    // draw_scene_background takes no arguments, so the view it draws has to be chosen through
    // these globals before the loop.
    g_screen_mode = SCREEN_WORLD_MAP;
    g_player_location = WORLD_AT;
    g_clock_hour = 12;
    for (auto _ : s) {
        draw_scene_background();
        draw_world_minimap();
    }
    s.counters["fps"] = benchmark::Counter(static_cast<double>(s.iterations()), benchmark::Counter::kIsRate);
}
void BM_FieldFrameArea(benchmark::State& s) {
    set_up_world();
    g_screen_mode = SCREEN_AREA_MAP;
    g_player_location = AREA_AT;
    // A night hour, so the area frame is timed with night drawing, while the world frame above is
    // timed at noon.
    g_clock_hour = 22;
    for (auto _ : s) {
        draw_scene_background();
        draw_local_minimap();
    }
    s.counters["fps"] = benchmark::Counter(static_cast<double>(s.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_WorldView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldViewNight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldViewNarrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaViewNight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InteriorViewNight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldMinimap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocalMinimap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldFrameWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldFrameArea)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
