// Unseen battles: one battle of two 25-unit sides resolved from its first pass to its end
// (end_battle included), and one world tick over 50 running unseen battles of ten units
// each, their pass counters spread so that a pass falls due now and then as in play.
#include <benchmark/benchmark.h>

#include <cstring>

#include "battle/battle_end.h"
#include "battle/unseen_battles.h"
#include "battle/unseen_rounds.h"
#include "kit_headless.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int BIG_BATTLE = 5;
constexpr int BIG_SIDES[2] = {21, 22};
constexpr int TICK_BATTLES = 50;
constexpr int TICK_UNITS = 5;

// A fighter with a plain martial-arts attack in art slot 0 and no cool-down.
void make_fighter(int c, int hp) {
    CharacterRecord& r = g_characters[c];
    std::memset(&r, 0, sizeof r);
    r.state = CHARACTER_STATE_NORMAL;
    r.level = 10;
    r.party = c;
    CharacterStatsRecord& s = g_character_stats[c];
    std::memset(&s, 0, sizeof s);
    s.current_hp = s.max_hp = hp;
    s.current_st = s.max_st = 100;
    s.current_ap = s.max_ap = 100;
    s.str = s.vit = s.dex = s.agi = 10 + c % 7;
    s.near_arts = 1;
    ArtRecord& a = g_arts[c][0];
    std::memset(&a, 0, sizeof a);
    a.art_type = 1;
    a.weapon_kind = 14;
    a.grade = 1;
    a.power = 30;
    a.hit = 90;
    a.hits = 1;
}

void fill_side(int side, int flag, int first_character, int units, int battle, int hp) {
    g_battle_sides[side] = BattleSideRecord{};
    for (int slot = 0; slot < units; ++slot) {
        const int c = first_character + slot;
        make_fighter(c, hp);
        BattleUnitRecord& u = g_battle_sides[side].slots[slot];
        u.character = c;
        u.side_flag = flag;
        u.range_class = slot % 3;
        g_characters[c].battle_unit = make_unit_code(side, slot);
        g_characters[c].battle_join = make_battle_join(battle, flag);
        g_characters[c].march_state = 1000000;
    }
    for (int slot = units; slot < BATTLE_SIDE_SLOTS; ++slot)
        g_battle_sides[side].slots[slot].side_flag = flag;
}

void start_unseen_battle(int row, const int sides[2], int first_character, int units, int hp) {
    BattleRecord& b = g_battles[row];
    b = BattleRecord{};
    b.kind = BATTLE_KIND_ATTACK;
    b.mode = BATTLE_MODE_UNSEEN;
    b.side0 = sides[0];
    b.side1 = sides[1];
    b.no_escape = 1;
    b.momentum[0] = b.momentum[1] = MOMENTUM_START;
    fill_side(sides[0], 0, first_character, units, row, hp);
    fill_side(sides[1], 1, first_character + units, units, row, hp);
}

void clear_tables() {
    headless::reset();
    std::memset(g_battles, 0, sizeof g_battles);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    std::memset(g_followers, 0, sizeof g_followers);
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        g_battle_grid[cell].x = cell % 10 * 40;
        g_battle_grid[cell].y = cell / 10 * 40;
    }
}

void BM_UnseenBattleToItsEnd(benchmark::State& state) {
    clear_tables();
    UnseenPassContext context;
    // One battle untimed first: the tables' first touch (the system clearing their pages)
    // belongs to the start of a game, not to every battle.
    start_unseen_battle(BIG_BATTLE, BIG_SIDES, 100, 25, 100);
    g_current_battle = BIG_BATTLE;
    for (int pass = 0; pass < 1000 && g_battles[BIG_BATTLE].result == 0; ++pass)
        run_unseen_battle_pass(context);
    end_battle();
    int passes = 0, battles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start_unseen_battle(BIG_BATTLE, BIG_SIDES, 100, 25, 100);
        g_current_battle = BIG_BATTLE;
        state.ResumeTiming();
        for (int pass = 0; pass < 1000 && g_battles[BIG_BATTLE].result == 0; ++pass) {
            run_unseen_battle_pass(context);
            ++passes;
        }
        benchmark::DoNotOptimize(end_battle());
        ++battles;
    }
    state.counters["passes_per_battle"] = battles > 0 ? static_cast<double>(passes) / battles : 0;
}
BENCHMARK(BM_UnseenBattleToItsEnd)->Unit(benchmark::kMillisecond);

// Each iteration is one full cycle of 181 world ticks over freshly started battles, so every
// battle runs exactly one pass; time_per_tick is the average of one tick.
void BM_WorldTickWithFiftyUnseenBattles(benchmark::State& state) {
    clear_tables();
    int running = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < TICK_BATTLES; ++k) {
            const int sides[2] = {1 + 2 * k, 2 + 2 * k};
            start_unseen_battle(1 + k, sides, 500 + k * 2 * TICK_UNITS, TICK_UNITS, 5000);
            g_battles[1 + k].cycle_61 = k * UNSEEN_PASS_TICKS / TICK_BATTLES;
        }
        state.ResumeTiming();
        for (int tick = 0; tick < UNSEEN_PASS_TICKS; ++tick) run_unseen_battles();
        running = 0;
        for (int k = 1; k <= TICK_BATTLES; ++k) running += g_battles[k].kind > 0 ? 1 : 0;
    }
    state.counters["running_battles"] = running;
    state.counters["time_per_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * UNSEEN_PASS_TICKS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldTickWithFiftyUnseenBattles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
