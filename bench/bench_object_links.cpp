// The daily pass over the map objects and items that links storage, beds and chests to their
// owners (refresh_object_links), on a world that has run for a while: the save named by
// VELLMORA_YEAR_SAVE (see bench_year_world.cpp), loaded into a scratch copy of ./game-full.
// The pass gives the same links each time it runs on an unchanged world, so it is repeated.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "field/scene/rest.h"
#include "frontend/save_load.h"
#include "replay/world_run.h"

namespace {

namespace fs = std::filesystem;

void BM_RefreshObjectLinksYearWorld(benchmark::State& state) {
    const char* save = std::getenv("VELLMORA_YEAR_SAVE");
    if (save == nullptr || *save == '\0') {
        state.SkipWithError("VELLMORA_YEAR_SAVE names no save folder");
        return;
    }
    const fs::path from = fs::absolute(save);
    const fs::path home = fs::current_path();
    if (!world_run::enter_scratch_game(home / "game-full", home / "object_links_work", false)) {
        state.SkipWithError("no full-size world in ./game-full");
        return;
    }
    std::error_code ec;
    fs::copy(from, fs::path("savedata") / "save1",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    world_run::load_program_data();
    if (ec || load_game(1) != 1) {
        state.SkipWithError("the save did not load");
        fs::current_path(home);
        return;
    }
    for (auto _ : state) refresh_object_links();
    fs::current_path(home);
}
BENCHMARK(BM_RefreshObjectLinksYearWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
