// The volley timeline (type 230) with 10 hits in a shown battle of 20 units, drawn headless
// with 64 x 64 effect pictures: its first hit (60), a hit with several volleys of stray shots
// in flight (165), the last volley (239) and the last hit (249). One iteration is one battle
// frame: every object layer in the battle view's order.
#include <benchmark/benchmark.h>

#include <vector>

#include "shown_battle_bench.h"

namespace {

using namespace shown_battle_bench;

void BM_VolleyTimelineFrame(benchmark::State& state) {
    prepare(10);
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = 230;
    o.frame = -1;
    o.layer = EFFECT_LAYER_LOGIC;
    o.owner = make_unit_code(SIDES[0], 0);
    o.target = g_battle_sides[SIDES[1]].slots[0].cell;
    o.art_slot = SLOT;
    g_battle_sides[SIDES[0]].slots[0].action_object = row;
    while (g_battle_objects[row].type == 230 && g_battle_objects[row].frame < state.range(0)) run_frame();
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
BENCHMARK(BM_VolleyTimelineFrame)->Arg(60)->Arg(165)->Arg(239)->Arg(249)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
