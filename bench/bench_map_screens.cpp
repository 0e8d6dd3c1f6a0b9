// The world map screen on the headless kit: one frame with 600 pins of castles and towns
// (icons, ruler flags of four stances, labels) and the building of the world picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "field/model/location.h"
#include "field/scene/field_menus.h"
#include "field/scene/minimaps.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

// Makes a gradient that adds 3 per column and 0x500 per row. In a 32 x 32 picture the last row
// adds 155 to the second byte, so a base of 0x60 there reaches 251 without a carry.
int textured(int w, int h, uint32_t base) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * w + x] = base + static_cast<uint32_t>(x * 3 + y * 0x500);
    return headless::make_test_graph_pixels(w, h, px);
}

int g_pins[MAP_PIN_LIMIT + 1][MAP_PIN_INTS];

void set_up_world() {
    // The world is built once and shared, because the library may call a benchmark function
    // several times and two benchmarks use it.
    static bool done = false;
    if (done) return;
    done = true;
    headless::reset();
    for (int i = 0; i < ETC_PICTURE_COUNT; ++i) g_etc_pictures[i] = textured(32, 32, 0x606060u);
    g_hud_pictures[HUD_FLAGS] = textured(32, 96, 0x3060A0u);
    g_minimap_palette = textured(32, 4, 0x10A010u);
    // Terrain comes in runs of 37 cells and takes values 0 to 29 in the millions, starting again
    // at cell 1110.
    for (int cell = 0; cell < WORLD_MAP_CELLS; ++cell)
        g_world_cells[cell].terrain = (cell / 37 % 30) * 1000000;
    // 600 pins: 250 castles and towns and their ruler flags, the rest further links to them.
    g_player = 1;
    g_characters[1].state = 1;
    g_characters[1].job = JOB_MONARCH * 1000000;
    for (int k = 0; k < MAP_PIN_LIMIT; ++k) {
        // Pins 0, 250 and 500 share a place, whose record is just rewritten with equal values.
        const int place = FIRST_TERRITORY_PLACE + k % 250;
        // Lays the pins on a grid of 30 columns, 33 cells apart, with rows 34 apart: pin 31 lands
        // at row 54, column 53.
        const int cell = (20 + k / 30 * 34) * WORLD_MAP_WIDTH + 20 + k % 30 * 33;
        g_world_cells[cell].link = make_location(MAP_KIND_AREA, 100, place);
        g_pins[k][0] = cell;
        PlaceRecord& p = g_area_places[place];
        p.kind = place % 2 ? PLACE_KIND_CASTLE : PLACE_KIND_TOWN;
        p.flags = 10000;
        p.ruler = 1 + place % 4;
        std::strcpy(g_place_names[place], "Castle");
    }
    // Ruler 1 is the player, 2 and 3 get differing relations to the player, and 4 gets none here,
    // which makes the four flag cases.
    g_relations[2][1] = 1000;
    g_relations[3][1] = 2000;
    build_world_map_picture();
}

void BM_WorldMapScreenFrame(benchmark::State& state) {
    set_up_world();
    SetDrawScreen(DX_SCREEN_BACK);
    int counter = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(draw_world_map_frame(g_pins, MAP_PIN_LIMIT, 500000, 0, counter, 300, 300));
        // Steps the counter through 0 to ANIM_COUNTER_MAX, so the average covers the whole
        // animation cycle.
        counter = counter >= ANIM_COUNTER_MAX ? 0 : counter + 1;
    }
}
BENCHMARK(BM_WorldMapScreenFrame)->Unit(benchmark::kMillisecond);

void BM_BuildWorldMapPicture(benchmark::State& state) {
    set_up_world();
    for (auto _ : state) build_world_map_picture();
}
BENCHMARK(BM_BuildWorldMapPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
