// The daily pass over the map objects and items that links storage, beds and chests to their
// owners (refresh_object_links), on a world that has run for a while: the save named by
// VELLMORA_YEAR_SAVE (see year_save.h).
// The pass gives the same links each time it runs on an unchanged world, so it is repeated.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "field/scene/rest.h"
#include "year_save.h"

namespace {

namespace fs = std::filesystem;

void BM_RefreshObjectLinksYearWorld(benchmark::State& state) {
    fs::path home;
    if (!year_save::load(state, home, "object_links_work")) return;
    for (auto _ : state) refresh_object_links();
    fs::current_path(home);
}
BENCHMARK(BM_RefreshObjectLinksYearWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
