// The family set-up of a new world over 2999 characters in families of 2 to
// 8, and one battle growth call (a resolved target) between two characters.
#include <benchmark/benchmark.h>

#include <cstring>
#include <initializer_list>

#include "characters/battle_experience.h"
#include "characters/derived_stats.h"
#include "characters/relations.h"
#include "kit.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

// Couples with their children: a family of n is two parents and n - 2 children.
void populate_families() {
    SeedRand(4242);
    std::memset(g_characters, 0, sizeof g_characters);
    int c = 1;
    while (c <= CHARACTER_LAST) {
        int n = 2 + GetRand(6);
        if (c + n - 1 > CHARACTER_LAST) n = CHARACTER_LAST - c + 1;
        const int father = c, mother = c + 1;
        for (int k = 0; k < n; ++k, ++c) {
            CharacterRecord& r = g_characters[c];
            r.state = CHARACTER_STATE_NORMAL;
            r.age_sex = (k < 2 ? 40 + GetRand(20) : 1 + GetRand(25)) * 1000000 + 70 * 1000 + k % 2;
            if (n >= 2 && k == 0 && mother <= CHARACTER_LAST) r.spouses = mother * 10000;
            if (k == 1) r.spouses = father * 10000;
            if (k >= 2) r.parents = father * 10000 + mother;
        }
    }
}

void BM_BuildFamilyRelations(benchmark::State& state) {
    populate_families();
    for (auto _ : state) {
        build_family_relations();
        benchmark::DoNotOptimize(g_relations[5][6]);
    }
}
BENCHMARK(BM_BuildFamilyRelations)->Unit(benchmark::kMillisecond);

// Two Lv 20 fighters with fresh growth rows.
void reset_fighters() {
    for (int c : {2, 3}) {
        std::memset(&g_character_growth[c], 0, sizeof g_character_growth[c]);
        CharacterRecord& r = g_characters[c];
        r.state = CHARACTER_STATE_NORMAL;
        r.level = 20;
        r.base_hp = 200;
        r.base_mp = 50;
        r.base_st = 100;
        r.base_ap = 100;
        r.base_str = r.base_vit = r.base_dex = r.base_agi = r.base_mag = 20;
        r.base_cha = r.base_int = r.base_com = 20;
        r.potential = 1000000;
        r.party = c;
        compute_derived_stats(c, 0);
    }
}

void BM_GainBattleExperience(benchmark::State& state) {
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    reset_fighters();
    g_battle_sides[1].slots[0].character = 2;
    g_battle_sides[2].slots[0].character = 3;
    g_battles[1].kind = BATTLE_KIND_ENCOUNTER;
    g_current_battle = 1;
    g_player = 1;
    ArtRecord& art = g_arts[2][0];
    std::memset(&art, 0, sizeof art);
    art.art_type = 50;
    art.weapon_kind = 1;
    art.hits = 2;
    art.area = 1000000;
    art.skill_scaling = 2000000;
    SeedRand(99);
    int k = 0;
    for (auto _ : state) {
        gain_battle_experience(10000, 20000, 0, 0, k % 4);
        // Keep the fighters from drifting to the level limit and the skill caps.
        if (++k % 500 == 0) {
            state.PauseTiming();
            reset_fighters();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    g_current_battle = 0;
}
BENCHMARK(BM_GainBattleExperience);

}  // namespace

BENCHMARK_MAIN();
