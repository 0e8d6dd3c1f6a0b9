// The hits of a shown battle: one damage evaluation (compute_art_damage with timing 999) of a
// weapon art, and one execute_art of an art over the whole grid that reaches 49 units (two
// sides of 25 and 24 units, every unit armoured and armed).
#include <benchmark/benchmark.h>

#include <cstring>

#include "battle/art_execution.h"
#include "battle/damage.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

// Times the damage formula alone and then a whole art execution on the same field. prepare fills
// the global battle, grid, item and character tables once per benchmark run, giving every unit the
// same sword, armour, stats and art. The damage benchmark then repeats one call with fixed
// arguments, while the execution benchmark resets momentum, object rows and banner texts between
// its calls, outside the timing.
constexpr int BATTLE = 5;
constexpr int SIDES[2] = {21, 22};
constexpr int SWORD = 1;
constexpr int ARMOUR = 2;

void prepare() {
    std::memset(g_battles, 0, sizeof g_battles);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    for (auto& line : g_battle_banner_texts) std::strcpy(line, "0");
    g_current_battle = BATTLE;
    BattleRecord& b = g_battles[BATTLE];
    b.kind = BATTLE_KIND_ENCOUNTER;
    b.mode = BATTLE_MODE_SHOWN;
    b.side0 = SIDES[0];
    b.side1 = SIDES[1];
    b.momentum[0] = b.momentum[1] = 1000;
    g_settings[SETTING_TIMING_INPUTS] = 0;
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        g_battle_grid[cell].x = cell % 10 * 40;
        g_battle_grid[cell].y = cell / 10 * 40;
    }
    g_items[SWORD].type = 1;
    g_items[SWORD].kind = 1;
    g_items[SWORD].attack = 30005000;
    g_items[SWORD].weight_hands = 4000000;
    g_items[SWORD].attack_types = 107020;
    g_items[SWORD].durability = 100100000;
    g_items[ARMOUR].type = 2;
    g_items[ARMOUR].kind = 16;
    g_items[ARMOUR].defence = 8002000;
    g_items[ARMOUR].attack_types = 505050;
    g_items[ARMOUR].durability = 100100000;
    // Runs on across both sides, so no two units share a cell: side 0 takes cells 0 to 24, side 1
    // cells 25 to 48.
    int cell = 0;
    for (int k = 0; k < 2; ++k)
        for (int slot = 0; slot < 25 - k; ++slot) {
            // Side 0 gets characters 100 to 124 and side 1 125 to 148; side 1, slot 4 is 100 + 25
            // + 4 = 129.
            const int c = 100 + k * 25 + slot;
            BattleUnitRecord& u = g_battle_sides[SIDES[k]].slots[slot];
            u.character = c;
            u.side_flag = k;
            u.cell = cell;
            // Unit code: side times 10000 plus slot, so side 21, slot 3 is 210003. The benchmarks
            // build their user and target the same way.
            g_battle_grid[cell++].occupant = SIDES[k] * 10000 + slot;
            CharacterRecord& ch = g_characters[c];
            ch.state = 1;
            ch.level = 10;
            // Equipment holds item numbers, so all 49 units share the two item records filled
            // above.
            ch.equipment[0] = SWORD;
            ch.equipment[2] = ARMOUR;
            CharacterStatsRecord& s = g_character_stats[c];
            // HP is not refilled between iterations, so any damage adds up over the run; the large
            // pool keeps it from running out early.
            s.current_hp = s.max_hp = 1000000;
            s.max_ap = 150;
            s.current_st = s.max_st = 100;
            s.str = s.vit = s.dex = s.agi = s.mag = s.cha = 20;
            for (int& e : s.elements) e = 100100000;
            ArtRecord& a = g_arts[c][0];
            a.art_type = 2;
            a.weapon_kind = 1;
            a.grade = 1;
            a.power = 20;
            a.hit = 90;
            a.skill_scaling = 1000000;
            a.support_rate = 100;
            a.battle_data_b = 1001;
            a.action_frames = 10030;
            a.break_push = 20100010;
            a.hits = 1;
            a.area = 3000000;  // every unit on the grid
            a.side_rule = 2;
        }
}

void BM_DamageEvaluation(benchmark::State& state) {
    prepare();
    // 210003 is character 103 on cell 3, and 220004 is character 129 on cell 29, so the pair
    // stands on opposite sides.
    const int user = SIDES[0] * 10000 + 3, target = SIDES[1] * 10000 + 4;
    for (auto _ : state) {
        const int damage = compute_art_damage(user, target, 0, 0, 0, DAMAGE_EVALUATION);
        benchmark::DoNotOptimize(damage);
    }
}
BENCHMARK(BM_DamageEvaluation)->Unit(benchmark::kNanosecond);

void BM_ExecuteArtOn49Units(benchmark::State& state) {
    prepare();
    const int user = SIDES[0] * 10000 + 3;
    for (auto _ : state) {
        execute_art(user, 30, 0, 0, 0);
        // Index 48 is the last of 49 results, one for each unit on the field.
        benchmark::DoNotOptimize(g_hit_results[48].target);
        state.PauseTiming();
        // Back to the value set by prepare, so that a shift from one execution does not carry into
        // the next.
        for (int& line_start : g_battles[BATTLE].momentum) line_start = 1000;
        // Type 0 marks a row as free; otherwise objects left by earlier executions could pile up
        // in the table. The other fields keep their old values.
        for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) g_battle_objects[row].type = 0;
        for (auto& line : g_battle_banner_texts) std::strcpy(line, "0");
        state.ResumeTiming();
    }
    // Counts the results still standing from the last execution, as the loop does not clear them;
    // an art that reached the whole field gives 49.
    state.counters["targets"] = 0;
    for (const HitResultRecord& r : g_hit_results) state.counters["targets"] += r.target != 0 ? 1 : 0;
}
BENCHMARK(BM_ExecuteArtOn49Units)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
