// The set-up of an unseen battle between two sides of 25 units each (five members and
// twenty soldier units a side) on the sample world, and the organisation refresh that every
// set-up runs first, measured on its own to give its share.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/battle_end.h"
#include "battle/battle_setup.h"
#include "characters/creatures.h"
#include "characters/organisation.h"
#include "program/world_setup.h"
#include "sample_game.h"
#include "shell/master_data.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

namespace {

constexpr int MEMBER_TYPE = 102;              // goblins lead and fill each party
constexpr int SOLDIER_TYPES[3] = {8, 9, 11};  // one of each position class
constexpr int FIRST_UNIT_ROW = 39000;

bool g_ready = false;
int g_leaders[2] = {};

// The sample world, and two parties of five with twenty soldier units each.
bool prepare(benchmark::State& state) {
    if (g_ready) return true;
    std::filesystem::path game;
    if (!bench::enter_sample_game(state, game)) return false;
    load_master_data();
    start_new_world();
    bench::leave_sample_game(game);
    for (int side = 0; side < 2; ++side) {
        int leader = 0;
        for (int k = 0; k < 5; ++k) {
            const int m = create_character_from_unit_type(MEMBER_TYPE, 0);
            if (leader == 0) leader = m;
            g_characters[m].party = leader;
            g_characters[m].formation_cell = k * 5;
            g_parties[leader].members[k] = m;
        }
        g_parties[leader].count = 5;
        FollowerListRecord& followers = g_followers[leader];
        for (int k = 0; k < FOLLOWER_SLOTS; ++k) {
            const int row = FIRST_UNIT_ROW + side * FOLLOWER_SLOTS + k;
            g_soldier_units[row].type_owner = SOLDIER_TYPES[k % 3] * 10000 + leader;
            g_soldier_units[row].condition = 50505005;
            followers.units[k] = row;
        }
        followers.count = FOLLOWER_SLOTS;
        g_leaders[side] = leader;
    }
    g_player = 1;
    g_ready = true;
    return true;
}

// start_encounter_battle of the two parties (an attack, unseen since neither is the
// player's), ended again outside the timing.
void BM_unseen_battle_setup(benchmark::State& state) {
    if (!prepare(state)) return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(start_encounter_battle(g_leaders[0], g_leaders[1], 3, 14));
        state.PauseTiming();
        if (g_current_battle == 0 || g_battles[g_current_battle].mode != BATTLE_MODE_UNSEEN) {
            state.SkipWithError("the battle was not set up unseen");
            break;
        }
        // Followers are compacted by the set-up and rebuilt by the refresh; the end returns
        // the units and frees every row.
        end_battle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_unseen_battle_setup)->Unit(benchmark::kMicrosecond);

// The organisation refresh that the set-up calls once, alone.
void BM_refresh_organisation(benchmark::State& state) {
    if (!prepare(state)) return;
    for (auto _ : state) refresh_organisation();
}
BENCHMARK(BM_refresh_organisation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
