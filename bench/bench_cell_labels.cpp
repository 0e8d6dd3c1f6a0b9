// The labels of the cells around the player, drawn every field frame, and the inverse of
// the tilted world view that the nearby information screen runs every frame. Goals: the
// labels under 0.1 ms a frame, the screen point to world cell under 50 µs.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/model/location.h"
#include "field/scene/cell_labels.h"
#include "field/scene/nearby_info.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"

namespace {

constexpr int PLAYER = 2;
constexpr int TOWN = 60;

void put_fixture(int row, int cell, int subtype, int owner) {
    MapObjectRecord& o = g_map_objects[row];
    o.code = 1 * 1000000 + subtype * 1000;
    o.location = make_location(MAP_KIND_AREA, cell, TOWN);
    o.link = owner;
    g_area_cells[TOWN][cell].object = row;
}

// The worst frame: five labels, two of them with the owner's name, on an area map.
void set_up_labels() {
    static bool done = false;
    if (done) return;
    done = true;
    headless::reset();
    create_fonts();
    g_area_places[TOWN].kind = PLACE_KIND_TOWN;
    std::strcpy(g_character_names[PLAYER], "ジーク");
    std::strcpy(g_interior_names[5], "修練場");
    g_player = PLAYER;
    CharacterRecord& p = g_characters[PLAYER];
    p.state = CHARACTER_STATE_NORMAL;
    p.party = PLAYER;
    const int own = 30 + 30 * AREA_MAP_WIDTH;
    p.location = make_location(MAP_KIND_AREA, own, TOWN);
    g_recipes[300].material_class = 2;
    g_area_cells[TOWN][own].resource_point = 300 * 1000000 + 3 * 1000;
    put_fixture(1, own - AREA_MAP_WIDTH, 18, PLAYER);
    put_fixture(2, own + AREA_MAP_WIDTH, 17, PLAYER);
    put_fixture(3, own - 1, 8, 0);
    g_area_cells[TOWN][own + 1].link = 10000000 + 5 * 10000 + 3;
    g_local_camera_x = 500;
    g_local_camera_y = 600;
}

void BM_DrawCellLabels(benchmark::State& state) {
    set_up_labels();
    SetDrawScreen(DX_SCREEN_BACK);
    CellLabel check[CELL_LABEL_CELLS];
    if (collect_cell_labels(check) != CELL_LABEL_CELLS) state.SkipWithError("expected five labels");
    for (auto _ : state) draw_cell_labels();
}
BENCHMARK(BM_DrawCellLabels)->Unit(benchmark::kMicrosecond);

void BM_ScreenPointToWorldCell(benchmark::State& state) {
    g_settings[SETTING_WORLD_VIEW_STYLE] = static_cast<int>(state.range(0));
    g_world_camera_x = 470 * 32 - 512;
    g_world_camera_y = 360 * 32 - 480;
    int x = 0, y = 0, sum = 0;
    for (auto _ : state) {
        // Points over the whole screen, inside and below the strips.
        x = (x + 97) % 1024;
        y = (y + 61) % 768;
        sum += screen_point_to_world_cell(x, y);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ScreenPointToWorldCell)
    ->Arg(SETTING_WORLD_VIEW_FULL)
    ->Arg(SETTING_WORLD_VIEW_NARROW)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
