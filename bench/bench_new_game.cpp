// The new-game set-up (moving the protagonist into row 1 through the last fade) on the
// sample world, headless. Run from the build folder (the sample world in ./game). Each
// iteration starts from a freshly loaded world with an edited adventurer in the scratch
// row; only the set-up itself is timed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

#include "characters/character_tables.h"
#include "field/model/place_hierarchy.h"
#include "frontend/new_game.h"
#include "frontend/protagonist_editor.h"
#include "frontend/protagonist_settings.h"
#include "program/world_setup.h"
#include "sample_game.h"
#include "shell/master_data.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

namespace fs = std::filesystem;

int first_town() {
    for (int cell = 0; cell < WORLD_MAP_CELLS; ++cell) {
        const int link = g_world_cells[cell].link;
        if (link <= 0) continue;
        const int place = get_location_place(link);
        if (place > 0 && g_area_places[place].kind == PLACE_KIND_TOWN) return place;
    }
    return 0;
}

void BM_NewGameSetUp(benchmark::State& state) {
    fs::path game;
    if (!bench::enter_sample_game(state, game)) return;
    load_shared_pictures();
    load_map_pictures();
    load_master_data();
    for (auto _ : state) {
        state.PauseTiming();
        start_new_world();
        copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
        int tavern = find_interior_cell(0, 6, first_town());
        if (tavern == 0) tavern = find_interior_cell(0, 14, first_town());
        g_characters[SCRATCH_CHARACTER].home = tavern;
        apply_protagonist_settings({0, 0});
        state.ResumeTiming();
        set_up_new_game(0);
    }
    bench::leave_sample_game(game);
}
BENCHMARK(BM_NewGameSetUp)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
