// The big melee timeline (type 102) in a shown battle of 20 units, drawn headless with
// 64 x 64 effect pictures: its busiest frames, the six blows on ten targets (130, 135),
// the beams and rays at 166, the dark finish at 215 and the spark sprays at 228. One
// iteration is one battle frame: every object layer in the battle view's order.
#include <benchmark/benchmark.h>

#include <vector>

#include "shown_battle_bench.h"

namespace {

using namespace shown_battle_bench;

void BM_BigMeleeTimelineFrame(benchmark::State& state) {
    prepare(1);
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = 102;
    o.frame = -1;
    o.layer = EFFECT_LAYER_LOGIC;
    o.owner = make_unit_code(SIDES[0], 0);
    o.target = g_battle_sides[SIDES[1]].slots[0].cell;
    o.art_slot = SLOT;
    g_battle_sides[SIDES[0]].slots[0].action_object = row;
    while (g_battle_objects[row].type == 102 && g_battle_objects[row].frame < state.range(0)) run_frame();
    std::vector<BattleObjectRecord> before(g_battle_objects, g_battle_objects + BATTLE_OBJECT_ROWS);
    std::vector<BattleSideRecord> sides(g_battle_sides, g_battle_sides + BATTLE_SIDE_ROWS);
    const BattleRecord battle = g_battles[BATTLE];
    for (auto _ : state) {
        run_frame();
        state.PauseTiming();
        state.counters["rows"] = live_rows();
        std::memcpy(g_battle_objects, before.data(), sizeof g_battle_objects);
        std::memcpy(g_battle_sides, sides.data(), sizeof g_battle_sides);
        g_battles[BATTLE] = battle;
        state.ResumeTiming();
    }
    g_script_resolver = nullptr;
}
BENCHMARK(BM_BigMeleeTimelineFrame)
    ->Arg(130)
    ->Arg(135)
    ->Arg(166)
    ->Arg(215)
    ->Arg(228)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
