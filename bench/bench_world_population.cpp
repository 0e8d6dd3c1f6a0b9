// The world population of a new game (lords, officers, garrisons, keepers with their
// families, adventurers, the protagonist) on the sample world, headless. Run from the build
// folder (the sample world in ./game). Each iteration starts from a freshly loaded world
// with the template protagonist as an adventurer in the scratch row moved into row 1; only
// populate_world is timed.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "characters/character_tables.h"
#include "frontend/protagonist_editor.h"
#include "frontend/protagonist_settings.h"
#include "frontend/world_population.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/master_data.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

namespace fs = std::filesystem;

int first_town() {
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p)
        if (g_area_places[p].kind == PLACE_KIND_TOWN) return p;
    return 0;
}

void BM_PopulateWorld(benchmark::State& state) {
    const fs::path game = fs::current_path() / "game";
    if (!fs::exists(game / "mdata")) {
        state.SkipWithError("no sample world in ./game");
        return;
    }
    fs::current_path(game);
    headless::reset();
    reset_vocabulary_tables();
    load_master_data();
    int people = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start_new_world();
        copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
        g_characters[SCRATCH_CHARACTER].home = find_interior_cell(0, BUILDING_TYPE_INN_TAVERN, first_town());
        apply_protagonist_settings({0, 0});
        copy_character(PLAYER_CHARACTER, SCRATCH_CHARACTER);
        erase_character(SCRATCH_CHARACTER);
        SeedRand(2828);
        state.ResumeTiming();
        populate_world();
        state.PauseTiming();
        people = 0;
        for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c)
            people += g_characters[c].age_sex > 0;
        state.ResumeTiming();
    }
    state.counters["people"] = people;
    fs::current_path(game.parent_path());
}
BENCHMARK(BM_PopulateWorld)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
