// end_battle of an unseen attack battle between two sides of 25 units on a full character
// table (2999 live characters, all scanned by the write-back of reserves, the loot of the
// unseated losers and the follower lists): spoils from 25 fallen losers, reputation and
// affinity for 25 winners, and the write-back of all 50. The headless kit makes waits free.
#include <benchmark/benchmark.h>

#include <cstring>

#include "battle/battle_end.h"
#include "kit_headless.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int BATTLE = 5;
constexpr int SIDES[2] = {21, 22};

BattleRecord g_saved_battle;
BattleSideRecord g_saved_sides[2];

void prepare_world() {
    headless::reset();
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& r = g_characters[c];
        std::memset(&r, 0, sizeof r);
        r.state = CHARACTER_STATE_NORMAL;
        r.level = 10;
        r.party = c;
        g_character_stats[c].current_hp = g_character_stats[c].max_hp = 100;
    }
    BattleRecord& b = g_saved_battle;
    b = BattleRecord{};
    b.kind = BATTLE_KIND_ATTACK;
    b.mode = BATTLE_MODE_UNSEEN;
    b.side0 = SIDES[0];
    b.side1 = SIDES[1];
    b.result = BATTLE_RESULT_SIDE0_WON;
    for (int k = 0; k < 2; ++k) {
        g_saved_sides[k] = BattleSideRecord{};
        for (int slot = 0; slot < 25; ++slot) {
            const int c = 100 + k * 25 + slot;
            BattleUnitRecord& u = g_saved_sides[k].slots[slot];
            u.character = c;
            u.side_flag = k;
            u.cell = k == 0 ? 5 + slot % 5 + slot / 5 * 10 : slot % 5 + slot / 5 * 10;
            u.down_state = k == 1 ? UNIT_FALLEN : UNIT_FIGHTING;
            g_characters[c].party = 100 + k * 25;
        }
    }
}

void reset_battle() {
    g_battles[BATTLE] = g_saved_battle;
    g_battle_sides[SIDES[0]] = g_saved_sides[0];
    g_battle_sides[SIDES[1]] = g_saved_sides[1];
    g_current_battle = BATTLE;
    for (int k = 0; k < 2; ++k)
        for (int slot = 0; slot < 25; ++slot) {
            const int c = 100 + k * 25 + slot;
            g_characters[c].battle_join = make_battle_join(BATTLE, k);
            g_characters[c].march_state = 1000000;
            g_characters[c].battle_unit = make_unit_code(SIDES[k], slot);
            g_characters[c].gold = 1000;
            g_character_stats[c].current_hp = k == 1 ? 0 : 100;
        }
}

void BM_EndBattle(benchmark::State& state) {
    prepare_world();
    for (auto _ : state) {
        state.PauseTiming();
        reset_battle();
        state.ResumeTiming();
        benchmark::DoNotOptimize(end_battle());
    }
}
BENCHMARK(BM_EndBattle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
