// Art scripts in a shown battle: the frames in which three great-spell hits (type 56) send
// their 450 streaks (frame 10: the spawn and one run of the object layers; frame 34: all
// of them in flight), and the busiest frames of
// the grand art (type 57) with nine hits: its last bolts at 260, the closing bursts at 285
// and the thirty sparks at 320.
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

// Times single battle frames while an effect script is under way. prepare rebuilds the global
// battle tables with one unit a side, spawn_script enters a script in the object table, and
// run_frame steps the object layers until the script reaches the frame given as the benchmark
// argument. The object table is then copied; each iteration runs one frame and puts the copy back
// outside the timing. Since prepare zeroes the object table, it has to run before a script is
// spawned.
constexpr int BATTLE = 5;
constexpr int SIDES[2] = {21, 22};
constexpr int USER_CHARACTER = 100;
constexpr int TARGET_CHARACTER = 101;
constexpr int SLOT = 1;
constexpr int TARGET_CELL = 15;

// No resolution: the benchmark measures the scripts and their particles.
void no_resolution(int, int, int, int, int) { std::memset(g_hit_results, 0, sizeof g_hit_results); }

void prepare(int hits) {
    headless::reset();
    std::memset(g_battles, 0, sizeof g_battles);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        // Ten cells to a grid row, 40 apart: cell 15 lies at x 200, y 40, so its actor is placed
        // at 313 + 200 = 513, 270 + 40 = 310.
        g_battle_grid[cell].x = cell % 10 * 40;
        g_battle_grid[cell].y = cell / 10 * 40;
    }
    g_current_battle = BATTLE;
    BattleRecord& b = g_battles[BATTLE];
    b.kind = BATTLE_KIND_ENCOUNTER;
    b.mode = BATTLE_MODE_SHOWN;
    b.side0 = SIDES[0];
    b.side1 = SIDES[1];
    const int cells[2] = {12, TARGET_CELL};
    const int characters[2] = {USER_CHARACTER, TARGET_CHARACTER};
    for (int k = 0; k < 2; ++k) {
        BattleUnitRecord& u = g_battle_sides[SIDES[k]].slots[0];
        u.character = characters[k];
        u.side_flag = k;
        u.cell = cells[k];
        u.actor = 1 + k;
        // The unit names its cell and the cell names its unit; the two entries have to agree.
        g_battle_grid[cells[k]].occupant = make_unit_code(SIDES[k], 0);
        BattleObjectRecord& a = g_battle_objects[u.actor];
        a.type = OBJECT_TYPE_ACTOR;
        a.owner = make_unit_code(SIDES[k], 0);
        a.alpha = 255;
        a.scale_x = a.scale_y = 100;
        a.lifetime = BATTLE_OBJECT_PERMANENT;
        a.x = 313 + g_battle_grid[cells[k]].x;
        a.y = 270 + g_battle_grid[cells[k]].y;
        g_characters[characters[k]].state = 1;
    }
    ArtRecord& art = g_arts[USER_CHARACTER][SLOT];
    art.art_type = 1;
    art.action_frames = 20;
    art.hits = hits;
    art.effect_colour = 255205055;
    g_script_resolver = no_resolution;
}

// Returns the row so that the caller can follow the script's frame. Owner and art slot together
// lead to the art filled by prepare: side 21, slot 0 is character 100, whose art 1 holds the hit
// count.
int spawn_script(int type, int frame, int lifetime) {
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = type;
    o.frame = frame;
    o.lifetime = lifetime;
    o.layer = EFFECT_LAYER_LOGIC;
    o.owner = make_unit_code(SIDES[0], 0);
    o.target = TARGET_CELL;
    o.art_slot = SLOT;
    o.colour = 255205055;
    return row;
}

// The count includes the two actors in rows 1 and 2 as long as they are live, not just what the
// scripts made.
int live_rows() {
    int n = 0;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) n += g_battle_objects[r].type > 0 ? 1 : 0;
    return n;
}

void run_frame() {
    // The logic layer goes first, so streaks it adds to the later layers can have their first run
    // in the same frame.
    run_object_layer(EFFECT_LAYER_LOGIC);
    run_object_layer(EFFECT_LAYER_UNDER);
    run_object_layer(EFFECT_LAYER_OVER);
}

void BM_NovaThreeHitsSendTheirStreaks(benchmark::State& state) {
    prepare(3);
    int hit = 0;
    // All three start at frame 0 and go through the same passes, so the wait below follows only
    // the last row.
    for (int k = 0; k < 3; ++k) hit = spawn_script(56, 0, 100);
    while (g_battle_objects[hit].frame < state.range(0)) run_frame();
    std::vector<BattleObjectRecord> before(g_battle_objects, g_battle_objects + BATTLE_OBJECT_ROWS);
    for (auto _ : state) {
        run_frame();
        state.PauseTiming();
        state.counters["rows"] = live_rows();  // the streaks, flashes, rings and cores made
        // Without this copy the next iteration would time the following frame instead of the same
        // one again.
        std::memcpy(g_battle_objects, before.data(), sizeof g_battle_objects);
        state.ResumeTiming();
    }
    g_script_resolver = nullptr;
}
BENCHMARK(BM_NovaThreeHitsSendTheirStreaks)->Arg(10)->Arg(34)->Unit(benchmark::kMillisecond);

// The wait also ends when the row no longer has type 57, so a script that finishes early cannot
// keep it looping.
void BM_GrandArtFrame(benchmark::State& state) {
    prepare(9);
    const int row = spawn_script(57, -1, 0);
    g_battle_sides[SIDES[0]].slots[0].action_object = row;
    while (g_battle_objects[row].type == 57 && g_battle_objects[row].frame < state.range(0)) run_frame();
    std::vector<BattleObjectRecord> before(g_battle_objects, g_battle_objects + BATTLE_OBJECT_ROWS);
    for (auto _ : state) {
        run_frame();
        state.PauseTiming();
        state.counters["rows"] = live_rows();
        std::memcpy(g_battle_objects, before.data(), sizeof g_battle_objects);
        state.ResumeTiming();
    }
    g_script_resolver = nullptr;
}
BENCHMARK(BM_GrandArtFrame)->Arg(260)->Arg(285)->Arg(320)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
