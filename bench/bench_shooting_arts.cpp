// The barrage (type 150) of ten shots in a shown battle of 20 units, drawn headless with
// 64 x 64 effect pictures, the user holding a gun: its busiest frame, found by playing the
// whole barrage once and timing every frame. One iteration is one battle frame: every object
// layer in the battle view's order, from the state just before that frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstring>
#include <vector>

#include "battle_objects/shooting_arts_137_143.h"
#include "shown_battle_bench.h"

namespace {

using namespace shown_battle_bench;

constexpr int GUN = ITEM_LAST_ROW;

int start_barrage() {
    prepare(10);
    g_items[GUN] = ItemRecord{};
    g_items[GUN].type = 14;
    g_items[GUN].kind = ITEM_KIND_GUN;
    BattleUnitRecord& u = g_battle_sides[SIDES[0]].slots[0];
    u.action_item = GUN;
    u.action_slot = SLOT;
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = 150;
    o.frame = -1;
    o.layer = EFFECT_LAYER_LOGIC;
    o.owner = make_unit_code(SIDES[0], 0);
    o.target = g_battle_sides[SIDES[1]].slots[0].cell;
    o.art_slot = SLOT;
    u.action_object = row;
    return row;
}

// The frame (counted from the start) that took longest in one play of the barrage.
int busiest_frame() {
    const int row = start_barrage();
    int best = 0, frame = 0;
    long long best_ns = -1;
    for (; frame < 400 && g_battle_objects[row].type == 150; ++frame) {
        timespec t0{}, t1{};
        clock_gettime(CLOCK_MONOTONIC, &t0);
        run_frame();
        clock_gettime(CLOCK_MONOTONIC, &t1);
        const long long ns = (t1.tv_sec - t0.tv_sec) * 1000000000LL + (t1.tv_nsec - t0.tv_nsec);
        if (ns > best_ns) {
            best_ns = ns;
            best = frame;
        }
    }
    return best;
}

void BM_BarrageBusiestFrame(benchmark::State& state) {
    const int busiest = busiest_frame();
    const int row = start_barrage();
    for (int f = 0; f < busiest; ++f) run_frame();
    std::vector<BattleObjectRecord> before(g_battle_objects, g_battle_objects + BATTLE_OBJECT_ROWS);
    std::vector<BattleSideRecord> sides(g_battle_sides, g_battle_sides + BATTLE_SIDE_ROWS);
    const BattleRecord battle = g_battles[BATTLE];
    for (auto _ : state) {
        run_frame();
        state.PauseTiming();
        state.counters["rows"] = live_rows();
        state.counters["frame"] = busiest;
        std::memcpy(g_battle_objects, before.data(), sizeof g_battle_objects);
        std::memcpy(g_battle_sides, sides.data(), sizeof g_battle_sides);
        g_battles[BATTLE] = battle;
        state.ResumeTiming();
    }
    (void)row;
    g_items[GUN] = ItemRecord{};
    g_script_resolver = nullptr;
}
BENCHMARK(BM_BarrageBusiestFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
