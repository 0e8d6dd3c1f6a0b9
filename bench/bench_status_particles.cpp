// Statuses in a shown battle: a frame in which 50 units with six statuses each show their
// particles (the spawn and one run of the object layers), and the status tick of one unit.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "battle/statuses.h"
#include "battle_objects/object_runtime.h"
#include "kit/kit_headless.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace {

constexpr int BATTLE = 5;
constexpr int SIDES[2] = {21, 22};
constexpr int STATUSES[6] = {STATUS_POISON, STATUS_PARALYSIS, STATUS_STUN,
                             STATUS_BLIND,  STATUS_STR,       STATUS_SLEEP};
// Paired by index with STATUSES, so the 70 belongs to STATUS_STR and the others get 20. The two
// arrays must keep the same length and order.
constexpr int VALUES[6] = {20, 20, 20, 20, 70, 20};

void prepare() {
    headless::reset();
    std::memset(g_battles, 0, sizeof g_battles);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    g_current_battle = BATTLE;
    BattleRecord& b = g_battles[BATTLE];
    b.kind = BATTLE_KIND_ENCOUNTER;
    b.mode = BATTLE_MODE_SHOWN;
    b.side0 = SIDES[0];
    b.side1 = SIDES[1];
    b.cycle = 1;  // no tick: only the particles
    for (int k = 0; k < 2; ++k)
        for (int slot = 0; slot < 25; ++slot) {
            // Side 0 takes characters 100 to 124 and side 1 takes 125 to 149, so no character row
            // is shared.
            const int c = 100 + k * 25 + slot;
            BattleUnitRecord& u = g_battle_sides[SIDES[k]].slots[slot];
            u.character = c;
            u.side_flag = k;
            // Cells count ten to a row. Side 0 fills columns 5 to 9 and side 1 columns 0 to 4,
            // five rows deep: slot 7 stands in cell 17 on side 0 and in cell 12 on side 1.
            u.cell = k == 0 ? 5 + slot % 5 + slot / 5 * 10 : slot % 5 + slot / 5 * 10;
            // Actors take object rows 1 to 50, leaving row 0 free. The unit points to its object
            // here and the object points back through owner below, so both must be set together.
            u.actor = 1 + k * 25 + slot;
            BattleObjectRecord& a = g_battle_objects[u.actor];
            a.type = OBJECT_TYPE_ACTOR;
            a.owner = make_unit_code(SIDES[k], slot);
            a.alpha = 255;
            a.scale_x = a.scale_y = 100;
            a.lifetime = BATTLE_OBJECT_PERMANENT;
            // Cells are 40 pixels apart: cell 17 is column 7 of row 1, at x 580 and y 310.
            a.x = 300 + u.cell % 10 * 40;
            a.y = 270 + u.cell / 10 * 40;
            g_characters[c].state = 1;
            g_character_stats[c].current_hp = g_character_stats[c].max_hp = 500;
            for (int s = 0; s < 6; ++s) set_character_status(g_characters[c], STATUSES[s], VALUES[s]);
        }
}

void BM_FiftyUnitsShowTheirStatusParticles(benchmark::State& state) {
    prepare();
    // A copy of the object table while it holds the 50 actors and no particles. It has to span all
    // BATTLE_OBJECT_ROWS, since the restore below copies the full size of the table out of it.
    std::vector<BattleObjectRecord> actors_only(g_battle_objects, g_battle_objects + BATTLE_OBJECT_ROWS);
    for (auto _ : state) {
        // The units spawn their particles first and the layers run afterwards, so the new
        // particles are part of the measured frame.
        for (int k = 0; k < 2; ++k)
            for (int slot = 0; slot < 25; ++slot) tick_unit_statuses(SIDES[k], slot, 0, 0);
        run_object_layer(EFFECT_LAYER_LOGIC);
        run_object_layer(EFFECT_LAYER_OVER);
        // Without the restore the particles of earlier frames would pile up in the table and each
        // iteration would measure a fuller one. It is kept out of the timing because it copies the
        // whole table.
        state.PauseTiming();
        std::memcpy(g_battle_objects, actors_only.data(), sizeof g_battle_objects);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FiftyUnitsShowTheirStatusParticles)->Unit(benchmark::kMillisecond);

void BM_TickUnitStatuses(benchmark::State& state) {
    prepare();
    // prepare leaves the cycle at 1, which gives particles and no tick; 0 turns this into the tick
    // case.
    g_battles[BATTLE].cycle = 0;
    BattleUnitRecord& u = g_battle_sides[SIDES[0]].slots[0];
    u.cycle_61 = 5;  // a tick without particles
    CharacterRecord& c = g_characters[u.character];
    int status[8];
    std::memcpy(status, c.status, sizeof status);
    for (auto _ : state) {
        tick_unit_statuses(SIDES[0], 0, 0, 0);
        // Puts back the eight status cells and the hit points, so every tick meets the same unit
        // instead of one whose statuses run down. This small copy stays inside the timing, as
        // pausing the timer would cost more than the tick itself.
        std::memcpy(c.status, status, sizeof status);
        g_character_stats[u.character].current_hp = 500;
        benchmark::DoNotOptimize(c.status[0]);
    }
}
BENCHMARK(BM_TickUnitStatuses)->Unit(benchmark::kNanosecond);

}  // namespace
BENCHMARK_MAIN();
