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

void BM_StormTimelineFrame(benchmark::State& state) {
    prepare(10);
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = 122;
    o.frame = -1;
    o.layer = EFFECT_LAYER_LOGIC;
    o.owner = make_unit_code(SIDES[0], 0);
    o.target = g_battle_sides[SIDES[1]].slots[0].cell;
    o.art_slot = SLOT;
    g_battle_sides[SIDES[0]].slots[0].action_object = row;
    while (g_battle_objects[row].type == 122 && g_battle_objects[row].frame < state.range(0)) run_frame();
    std::vector<BattleObjectRecord> before(g_battle_objects, g_battle_objects + BATTLE_OBJECT_ROWS);
    std::vector<BattleSideRecord> sides(g_battle_sides, g_battle_sides + BATTLE_SIDE_ROWS);
    const BattleRecord battle = g_battles[BATTLE];
    const ArtRecord art = g_arts[FIRST_CHARACTER][SLOT];
    for (auto _ : state) {
        run_frame();
        state.PauseTiming();
        state.counters["rows"] = live_rows();
        std::memcpy(g_battle_objects, before.data(), sizeof g_battle_objects);
        std::memcpy(g_battle_sides, sides.data(), sizeof g_battle_sides);
        g_battles[BATTLE] = battle;
        g_arts[FIRST_CHARACTER][SLOT] = art;
        state.ResumeTiming();
    }
    g_script_resolver = nullptr;
}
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
