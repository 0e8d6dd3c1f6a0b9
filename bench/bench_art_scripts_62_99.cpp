// Art scripts 62 to 99 in a shown battle: the thunderstorm's (type 73) busiest frames with 50
// units on the field (frame 130: every unit and the aura sink; 315: every cloud fades; 340:
// every unit is put back under its cell; 370: the great bolt and its 40 fragments), each
// timed from a snapshot of the table one frame before; and every member start type played
// end to end (no drawing) with the hit counts of the sample arts.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/script_steps.h"
#include "kit/kit_headless.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int BATTLE = 5;
constexpr int SIDES[2] = {21, 22};
constexpr int FIRST_CHARACTER = 100;
constexpr int SLOT = 1;
constexpr int TARGET_CELL = 15;
constexpr int PER_SIDE = 25;

void no_resolution(int, int, int, int, int) { std::memset(g_hit_results, 0, sizeof g_hit_results); }

// 25 units a side, every one with an actor on its own cell; the user is side 0's slot 0.
void prepare(int hits) {
    headless::reset();
    std::memset(g_battles, 0, sizeof g_battles);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        g_battle_grid[cell].x = cell % 10 * 40;
        g_battle_grid[cell].y = cell / 10 * 40;
    }
    g_current_battle = BATTLE;
    BattleRecord& b = g_battles[BATTLE];
    b.kind = BATTLE_KIND_ENCOUNTER;
    b.mode = BATTLE_MODE_SHOWN;
    b.side0 = SIDES[0];
    b.side1 = SIDES[1];
    int actor = 1;
    for (int k = 0; k < 2; ++k)
        for (int slot = 0; slot < PER_SIDE; ++slot) {
            // side 0 in columns 0 .. 4, side 1 in columns 5 .. 9
            const int cell = slot / 5 * 10 + slot % 5 + 5 * k;
            const int c = FIRST_CHARACTER + k * PER_SIDE + slot;
            BattleUnitRecord& u = g_battle_sides[SIDES[k]].slots[slot];
            u.character = c;
            u.side_flag = k;
            u.cell = cell;
            u.actor = actor;
            g_battle_grid[cell].occupant = make_unit_code(SIDES[k], slot);
            BattleObjectRecord& a = g_battle_objects[actor++];
            a.type = OBJECT_TYPE_ACTOR;
            a.owner = make_unit_code(SIDES[k], slot);
            a.alpha = 255;
            a.scale_x = a.scale_y = 100;
            a.lifetime = BATTLE_OBJECT_PERMANENT;
            a.x = 313 + g_battle_grid[cell].x;
            a.y = 270 + g_battle_grid[cell].y;
            a.flicker = a.y;
            g_characters[c].state = 1;
        }
    ArtRecord& art = g_arts[FIRST_CHARACTER][SLOT];
    art = ArtRecord{};
    art.art_type = 1;
    art.action_frames = 20;
    art.hits = hits;
    art.range = 9 * 1000;
    art.effect_colour = 255205055;
    g_script_resolver = no_resolution;
}

int start(int type) {
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = type;
    o.frame = -1;
    o.layer = EFFECT_LAYER_LOGIC;
    o.owner = make_unit_code(SIDES[0], 0);
    o.target = TARGET_CELL;
    o.art_slot = SLOT;
    g_battle_sides[SIDES[0]].slots[0].action_object = row;
    return row;
}

void one_frame() {
    run_object_layer(EFFECT_LAYER_LOGIC);
    run_object_layer(EFFECT_LAYER_UNDER);
    run_layer0_by_depth();
    run_object_layer(EFFECT_LAYER_OVER);
    run_object_layer(EFFECT_LAYER_NUMBERS);
}

void BM_StormFrame(benchmark::State& state) {
    const int at = static_cast<int>(state.range(0));
    prepare(1);
    start(73);
    for (int f = -1; f < at; ++f) one_frame();
    std::vector<BattleObjectRecord> objects(g_battle_objects, g_battle_objects + BATTLE_OBJECT_ROWS);
    std::vector<BattleSideRecord> sides(g_battle_sides, g_battle_sides + BATTLE_SIDE_ROWS);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(g_battle_objects, objects.data(), sizeof g_battle_objects);
        std::memcpy(g_battle_sides, sides.data(), sizeof g_battle_sides);
        state.ResumeTiming();
        one_frame();
    }
    g_script_resolver = nullptr;
}
BENCHMARK(BM_StormFrame)->Arg(130)->Arg(315)->Arg(340)->Arg(370)->Unit(benchmark::kMillisecond);

// Every member start type with the sample arts' hit counts, each until it and everything it
// made are gone.
void BM_AllMembersEndToEnd(benchmark::State& state) {
    const int members[][2] = {{62, 1}, {63, 1}, {64, 3}, {66, 4}, {68, 1},  {69, 3}, {71, 2}, {73, 1},
                              {74, 5}, {77, 2}, {79, 1}, {80, 6}, {82, 3},  {84, 1}, {86, 4}, {88, 2},
                              {90, 1}, {91, 3}, {94, 2}, {95, 8}, {97, 10}, {98, 7}};
    long frames = 0;
    for (auto _ : state) {
        for (const auto& m : members) {
            prepare(m[1]);
            const int row = start(m[0]);
            for (int f = 0; f < 12000; ++f) {
                one_frame();
                ++frames;
                if (g_battle_objects[row].type != m[0]) break;
            }
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    g_script_resolver = nullptr;
}
BENCHMARK(BM_AllMembersEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
