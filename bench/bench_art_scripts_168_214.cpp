// The strike rain (type 186) in a shown battle of 20 units, drawn headless with 64 x 64
// effect pictures: its burst frame (105: thirty bursts with their clones, sparkles and a
// ring), and the sure strike that follows (110) on ten targets. One iteration is one battle
// frame: every object layer in the battle view's order.
#include <benchmark/benchmark.h>

#include <vector>

#include "shown_battle_bench.h"

namespace {

using namespace shown_battle_bench;

void BM_StrikeRainFrame(benchmark::State& state) { bench_timeline_frame(state, 186); }
BENCHMARK(BM_StrikeRainFrame)->Arg(105)->Arg(110)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
