// Self-equipping on a synthetic world: 2999 persons with 30 own items each (weapons,
// armour, accessories and consumables) in parties of ten whose leaders hold full shared
// bags. The hourly re-equipping of every person is spread over the 1860 ticks of a game
// hour; target: at most 0.05 ms added to the mean world tick. score_item: at most 1 us.
#include <benchmark/benchmark.h>

#include <cstring>

#include "items/item_ops.h"
#include "items/item_tables.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "world_ai/self_equipping.h"

namespace {

constexpr int TICKS_AN_HOUR = 1860;
constexpr int PARTY_SIZE = 10;

void define_type(int row, int kind, int attack, int defence, int art) {
    ItemTypeRecord& t = g_item_types[row];
    t = ItemTypeRecord{};
    t.type = row;
    t.kind = kind;
    t.rarity = 1 + row % 5;
    t.attack = attack;
    t.defence = defence;
    t.attack_types = (row % 7) * 1000000 + 40 * 10000 + 50 * 100 + 30;
    t.bonus_str = row % 3;
    t.traits_art = art;
    t.durability = 50050000;
}

void build_world() {
    std::memset(g_items, 0, sizeof g_items);
    std::memset(g_character_items, 0, sizeof g_character_items);
    std::memset(g_item_types, 0, sizeof g_item_types);
    for (int k = 0; k < 8; ++k) define_type(10 + k, 1 + k, (50 + k * 10) * 1000000 + 5000, 0, 0);
    for (int k = 0; k < 4; ++k) define_type(20 + k, ITEM_KIND_ARMOUR, 0, (20 + k * 5) * 1000000 + 10000, 0);
    for (int k = 0; k < 4; ++k) define_type(30 + k, ITEM_KIND_ACCESSORY, 0, (5 + k) * 1000000, 0);
    for (int k = 0; k < 4; ++k) define_type(40 + k, ITEM_KIND_SHIELD, 0, (10 + k) * 1000000, 0);
    g_art_types[50].art_type = 50;
    g_art_types[50].usability = 3000000;
    g_art_types[50].form = 1000000;
    g_art_types[50].support_codes = 1000000;
    define_type(60, ITEM_KIND_CONSUMABLE, 0, 0, 50);
    const int kinds[30] = {10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 30, 31, 32,
                           33, 40, 41, 42, 43, 60, 60, 60, 10, 20, 30, 40, 60, 11, 21};
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& r = g_characters[c];
        r = CharacterRecord{};
        g_character_stats[c] = CharacterStatsRecord{};
        r.state = CHARACTER_STATE_NORMAL;
        r.party = (c - 1) / PARTY_SIZE * PARTY_SIZE + 1;
        g_character_stats[c].near_arts = 1;
        g_character_stats[c].combat_stance = 1;
        g_character_growth[c][SKILL_SWORD] = 300;
        for (int k = 0; k < 30; ++k) create_item(kinds[(k + c) % 30], c, CREATE_ITEM_OWN);
    }
    // The bags: whatever rows are left, shared by the leaders in turn (the lists only name
    // the rows; scoring reads them).
    int next = 1;
    for (int leader = 1; leader <= CHARACTER_LAST; leader += PARTY_SIZE) {
        CharacterItemsRecord& bag = g_character_items[leader];
        for (int k = 0; k < SHARED_BAG_SLOTS; ++k) {
            while (next < ITEM_ROWS - 2 && g_items[next].type != 0 &&
                   get_container_kind(g_items[next]) != CONTAINER_SHARED_BAG)
                ++next;
            if (next >= ITEM_ROWS - 2) next = 1;
            bag.shared_bag[k] = next++;
        }
        bag.bag_count = SHARED_BAG_SLOTS;
    }
    g_player = 0;
}

// One iteration is one world tick: the persons whose hourly turn falls on it (every person
// once in 1860 ticks) re-equip, so the time of an iteration is what the tick gains.
void BM_HourlyReequippingPerTick(benchmark::State& state) {
    build_world();
    for (int c = 1; c <= CHARACTER_LAST; ++c) equip_best_items(c, 1);  // settle first
    int tick = 0;
    for (auto _ : state) {
        for (int c = 1 + tick; c <= CHARACTER_LAST; c += TICKS_AN_HOUR) equip_best_items(c, 1);
        tick = (tick + 1) % TICKS_AN_HOUR;
    }
    int dressed = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) dressed += g_characters[c].equipment[2] != 0 ? 1 : 0;
    state.counters["persons_in_armour"] = dressed;
}
BENCHMARK(BM_HourlyReequippingPerTick)->Unit(benchmark::kMicrosecond);

void BM_ScoreItem(benchmark::State& state) {
    build_world();
    ItemTypeRecord sword = g_item_types[10];
    sword.traits_art = 120 * 1000000 + 50;
    sword.extra_effect = 4 * 1000000 + 50 * 1000 + 3;
    sword.resist_kinds = 1 * 1000000 + 2 * 1000;
    sword.resist_values = 10 * 1000000 + 11 * 1000;
    int score = 0, total = 0;
    for (auto _ : state) {
        total += score_item(sword, 5, 0, 0, SCORE_CLASS_MAIN_HAND, score) + score;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ScoreItem)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
