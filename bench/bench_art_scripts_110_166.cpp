// The storm timeline (type 122) in a shown battle of 20 units, drawn headless with 64 x 64
// effect pictures: its busiest frames, the first storm frame (137), an intermediate hit on
// ten targets (140) and the final burst and blow (240). One iteration is one battle frame:
// every object layer in the battle view's order. And the wait of the thrown-weapon start
// (117) for its weapons: one scan of the full object table for a live child.
#include <benchmark/benchmark.h>

#include <vector>

#include "shown_battle_bench.h"

namespace {

using namespace shown_battle_bench;

void BM_StormTimelineFrame(benchmark::State& state) { bench_timeline_frame(state, 122); }
BENCHMARK(BM_StormTimelineFrame)->Arg(137)->Arg(140)->Arg(240)->Unit(benchmark::kMillisecond);

// A full table (every row live, none a child of the start): the start's scan finds none.
void BM_ThrowStartChildWait(benchmark::State& state) {
    prepare(10);
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (g_battle_objects[r].type == 0) {
            g_battle_objects[r].type = OBJECT_TYPE_PARTICLE;
            g_battle_objects[r].parent = r - 1;
        }
    const int start = 1;
    g_battle_objects[2].parent = 0;
    for (auto _ : state) benchmark::DoNotOptimize(has_live_child(start));
    g_script_resolver = nullptr;
}
BENCHMARK(BM_ThrowStartChildWait)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
