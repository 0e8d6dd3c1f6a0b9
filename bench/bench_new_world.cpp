// The world population and the 90 generated dungeons of a new game on the sample world,
// headless, on one core. Run from the build folder (the sample world in ./game). Each
// iteration starts from a freshly loaded world with the template protagonist as an
// adventurer moved into row 1. BM_PopulateWorld times populate_world alone; BM_Dungeons
// times generate_dungeon for the empty rows 500..589 alone (after an untimed
// populate_world); BM_PopulationAndDungeons times both, as the new game runs them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "characters/character_tables.h"
#include "frontend/dungeon_sites.h"
#include "frontend/protagonist_editor.h"
#include "frontend/protagonist_settings.h"
#include "frontend/world_population.h"
#include "kit.h"
#include "program/world_setup.h"
#include "sample_game.h"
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

// Loads the masters once and changes into the game folder; false without a sample world.
bool open_game(benchmark::State& state, fs::path& game) {
    if (!bench::enter_sample_game(state, game)) return false;
    reset_vocabulary_tables();
    load_master_data();
    return true;
}

void fresh_world() {
    start_new_world();
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    g_characters[SCRATCH_CHARACTER].home = find_interior_cell(0, BUILDING_TYPE_INN_TAVERN, first_town());
    apply_protagonist_settings({0, 0});
    copy_character(PLAYER_CHARACTER, SCRATCH_CHARACTER);
    erase_character(SCRATCH_CHARACTER);
    SeedRand(2828);
}

void generate_dungeons() {
    for (int p = FIRST_GENERATED_DUNGEON; p <= LAST_GENERATED_DUNGEON; ++p)
        if (g_area_places[p].kind == 0) generate_dungeon(p);
}

int built_dungeons() {
    int n = 0;
    for (int p = FIRST_GENERATED_DUNGEON; p <= LAST_GENERATED_DUNGEON; ++p)
        n += g_area_places[p].kind == PLACE_KIND_DUNGEON;
    return n;
}

int generated_people() {
    int people = 0;
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) people += g_characters[c].age_sex > 0;
    return people;
}

// Each iteration starts from a fresh world (untimed), then runs populate_world and, with
// `with_dungeons`, generate_dungeons; `time_population` says whether populate_world is timed.
void run_new_world(benchmark::State& state, bool time_population, bool with_dungeons) {
    fs::path game;
    if (!open_game(state, game)) return;
    for (auto _ : state) {
        state.PauseTiming();
        fresh_world();
        if (time_population) state.ResumeTiming();
        populate_world();
        if (!time_population) state.ResumeTiming();
        if (with_dungeons) generate_dungeons();
    }
    state.counters["people"] = generated_people();
    if (with_dungeons) state.counters["dungeons"] = built_dungeons();
    bench::leave_sample_game(game);
}

void BM_PopulateWorld(benchmark::State& state) { run_new_world(state, true, false); }
BENCHMARK(BM_PopulateWorld)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Dungeons(benchmark::State& state) { run_new_world(state, false, true); }
BENCHMARK(BM_Dungeons)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PopulationAndDungeons(benchmark::State& state) { run_new_world(state, true, true); }
BENCHMARK(BM_PopulationAndDungeons)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
