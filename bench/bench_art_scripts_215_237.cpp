// The volley timeline (type 230) with 10 hits in a shown battle of 20 units, drawn headless
// with 64 x 64 effect pictures: its first hit (60), a hit with several volleys of stray shots
// in flight (165), the last volley (239) and the last hit (249). One iteration is one battle
// frame: every object layer in the battle view's order.
#include <benchmark/benchmark.h>

#include <vector>

#include "shown_battle_bench.h"

namespace {

using namespace shown_battle_bench;

void BM_VolleyTimelineFrame(benchmark::State& state) { bench_timeline_frame(state, 230); }
BENCHMARK(BM_VolleyTimelineFrame)->Arg(60)->Arg(165)->Arg(239)->Arg(249)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
