// load_registered_list over the 100 registry slots, as every opening of the registered
// characters list runs it: two small files read per slot. Run from the build folder: the
// slots are those of the sample world (./game/favorite), copied into a temporary folder.
// Goal: under 20 ms on one core. BM_LoadRegistryIndex is the start-up read of the index.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "frontend/registered_screens.h"
#include "frontend/registry.h"
#include "kit_headless.h"
#include "sample_game.h"
#include "state/characters.h"

namespace {

namespace fs = std::filesystem;

bool g_ready = false;

void set_up() {
    if (g_ready) return;
    g_ready = true;
    const fs::path favorite = fs::current_path() / "game" / "favorite";
    const fs::path dir = bench::fresh_temp_game_folder("registry");
    fs::copy(favorite, dir / "favorite", fs::copy_options::recursive);
    fs::current_path(dir);
    headless::reset();
    headless::set_frame_limit(0);
}

char g_names[REGISTRY_SLOTS + 1][NAME_BYTES];
int g_flags[REGISTRY_SLOTS + 1];

void BM_LoadRegisteredList(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        load_registered_list(g_names, g_flags);
        benchmark::DoNotOptimize(g_flags[1]);
    }
}
BENCHMARK(BM_LoadRegisteredList)->Unit(benchmark::kMillisecond);

void BM_LoadRegistryIndex(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        load_registry_index();
        benchmark::DoNotOptimize(g_registry_index[1].serial);
    }
}
BENCHMARK(BM_LoadRegistryIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
