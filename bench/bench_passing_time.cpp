// One game hour of passing time (1860 world ticks with the world AI, the walkers, the
// clock and its routines, and six dimmed frames) on the sample world with its full
// population, headless; and the posting of a settlement's staff. Run from the build folder
// (the sample world in ./game).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "characters/character_tables.h"
#include "characters/place_staff.h"
#include "characters/random_characters.h"
#include "characters/starting_kit.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/passing_time.h"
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

int first_place_of_kind(int kind) {
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p)
        if (g_area_places[p].kind == kind) return p;
    return 0;
}

int count_present_characters() {
    int n = 0;
    for (int c = 1; c < CHARACTER_ROWS - 2; ++c)
        if (g_characters[c].state > 0) ++n;
    return n;
}

bool set_up_sample_game(benchmark::State& state, fs::path& game) {
    if (!bench::enter_sample_game(state, game)) return false;
    load_shared_pictures();
    load_map_pictures();
    load_master_data();
    start_new_world();
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    apply_protagonist_settings({0, 0});
    set_up_new_game(0);
    // Generated people in every free row up to 2999, living in the towns and castles.
    begin_creation_run();
    for (int n = 0; n < 100000; ++n) {
        const int place = FIRST_TERRITORY_PLACE + n % (LAST_TERRITORY_PLACE - FIRST_TERRITORY_PLACE + 1);
        if (g_area_places[place].kind != PLACE_KIND_TOWN && g_area_places[place].kind != PLACE_KIND_CASTLE)
            continue;
        RandomCharacterTemplate t{TEMPLATE_RANDOM, 0, n % 5 == 0 ? 1 : 0, n % 22, TEMPLATE_RANDOM, 0, 0, 0};
        t.home = t.location = 1000000 + place * 10000 + 2000 + n % 30;
        if (create_random_character(&t) == 0) break;
    }
    end_creation_run();
    return true;
}

void BM_PassOneGameHour(benchmark::State& state) {
    fs::path game;
    if (!set_up_sample_game(state, game)) return;
    state.counters["characters"] = count_present_characters();
    for (auto _ : state) pass_time(1);
    bench::leave_sample_game(game);
}
BENCHMARK(BM_PassOneGameHour)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PostSettlementStaff(benchmark::State& state) {
    fs::path game;
    if (!set_up_sample_game(state, game)) return;
    const int settlement = first_place_of_kind(PLACE_KIND_SETTLEMENT);
    const int location = 1000000 + settlement * 10000 + 2000;
    for (auto _ : state) post_place_staff(location);
    bench::leave_sample_game(game);
}
BENCHMARK(BM_PostSettlementStaff)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
