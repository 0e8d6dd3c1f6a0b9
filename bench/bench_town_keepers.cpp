// The shops and the warehouse of a busy town: an arms smith's turn at 13:00, steady and the
// first of the hour (a full chest, 25 own items, 60 in stock, 499 item types of which 120
// have recipes, four other shops), and a lord's warehouse stocking at 10:00 for 30 men over
// a store of 1000 items.
#include <benchmark/benchmark.h>

#include <cstring>

#include "items/item_ops.h"
#include "items/item_tables.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "world_ai/keepers.h"
#include "world_ai/territory_stock.h"

namespace {

constexpr int PLACE = 70;
constexpr int SMITH = 20;
constexpr int LORD = 100;
constexpr int MEN = 30;
constexpr int CHEST = 500;

// The building goes in the ten thousands: building 40 gives 2400003.
int inside(int building) { return 2000000 + building * 10000 + 3; }

void define_types() {
    std::memset(g_item_types, 0, sizeof g_item_types);
    std::memset(g_recipes, 0, sizeof g_recipes);
    for (int type = 1; type <= 499; ++type) {
        ItemTypeRecord& t = g_item_types[type];
        t.type = type;
        // Types up to 300 spread over kinds 1 to 17, the rest over 19 to 21; kind 18 does not
        // occur.
        t.kind = type <= 300 ? 1 + type % 17 : 19 + type % 3;
        t.rarity = 1 + type % 8;
        t.value = 100 + type * 10;
        t.defence = (type % 50) * 1000000;
        t.durability = 50050000;
        // Every fourth type below 480 gets a recipe, and the materials come from 480 to 498, so no
        // material has a recipe of its own. Type 8 gets facility 40014 and the materials 488001000
        // and 489002000, with the type in the millions and the amount in the thousands.
        if (type % 4 == 0 && type < 480) {
            g_recipes[type].facility = (1 + type % 5) * 10000 + 10 + 1 + type % 5;
            g_recipes[type].materials[0] = (480 + type % 19) * 1000000 + 1000;
            g_recipes[type].materials[1] = (481 + type % 17) * 1000000 + 2000;
        }
    }
}

// The types must be defined before the first create_item, and the used item index is rebuilt last,
// once the items are in their final places.
void populate_town() {
    std::memset(g_items, 0, sizeof g_items);
    std::memset(g_character_items, 0, sizeof g_character_items);
    std::memset(g_place_interiors, 0, sizeof g_place_interiors);
    std::memset(g_map_objects, 0, sizeof g_map_objects);
    std::memset(g_used_item_index, 0, sizeof g_used_item_index);
    define_types();
    g_clock_hour = 13;
    for (int k = 0; k < 5; ++k) {
        const int building = 40 + k, keeper = SMITH + k;
        // Shop and town refer to each other: the town lists the building here and the building
        // names the town as parent below. Keepers 20 to 24 run buildings 40 to 44.
        g_place_interiors[PLACE][k] = building;
        g_interiors[building] = PlaceRecord{};
        g_interiors[building].kind = 1;
        g_interiors[building].parent = PLACE;
        g_interiors[building].building_kind = k + 1;
        g_interiors[building].lord = keeper;
        g_interiors[building].gold = 50000;
        g_characters[keeper] = CharacterRecord{};
        g_characters[keeper].state = CHARACTER_STATE_NORMAL;
        g_characters[keeper].party = keeper;
        // The fourth and the fifth shop are both general stores, although their building kinds
        // differ.
        g_characters[keeper].job = (k == 0   ? JOB_ARMS_SMITH
                                    : k == 1 ? JOB_APOTHECARY
                                    : k == 2 ? JOB_MAGIC_SHOP
                                             : JOB_GENERAL_STORE) *
                                   1000000;
        g_characters[keeper].home = g_characters[keeper].location = inside(building);
        g_characters[keeper].gold = 8000;
        // The step of 7 gives 60 different types per shop, from 1 to 414 for the smith; the k
        // shifts the next shop by one type.
        for (int n = 0; n < 60; ++n) create_item(1 + (n * 7 + k) % 499, keeper, CREATE_ITEM_SHOP_STOCK);
    }
    // The chest and its owner are linked in both directions before the first move_item, which is
    // given the chest's object number.
    g_map_objects[CHEST].code = 1017000;
    g_map_objects[CHEST].link = SMITH;
    g_character_items[SMITH].chest_object = CHEST;
    for (int n = 0; n < 300; ++n) {
        const int item = create_item(1 + (n * 13) % 499, SMITH, CREATE_ITEM_OWN);
        // Each item is moved to the chest as soon as it is made, so the smith's own slots do not
        // fill up over the 300 rounds. The 25 items he keeps on him are made only afterwards.
        move_item(CHEST, SMITH, item, MOVE_OWN_TO_STORAGE);
    }
    for (int n = 0; n < 25; ++n) create_item(1 + n * 11, SMITH, CREATE_ITEM_OWN);
    rebuild_used_item_index();
}

void BM_KeeperTurn(benchmark::State& state) {
    // The town is built once and the loop does not move the clock, so after the first turn the
    // smith goes on working in the same hour. That is the steady case.
    populate_town();
    for (auto _ : state) {
        run_keeper_ai(SMITH);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KeeperTurn)->Unit(benchmark::kMicrosecond);

// The first turn of the hour on a fresh town: the chest sorted into the stock and the other
// shops, then the materials and the goods.
void BM_KeeperFirstTurn(benchmark::State& state) {
    for (auto _ : state) {
        // A turn changes the town, so a new one is built for every iteration with the timer
        // stopped.
        state.PauseTiming();
        populate_town();
        state.ResumeTiming();
        run_keeper_ai(SMITH);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KeeperFirstTurn)->Unit(benchmark::kMicrosecond);

LordDecisionContext g_context;

void populate_territory() {
    std::memset(g_items, 0, sizeof g_items);
    std::memset(g_character_items, 0, sizeof g_character_items);
    std::memset(g_place_stores, 0, sizeof g_place_stores);
    define_types();
    g_clock_hour = 10;
    g_area_places[PLACE] = PlaceRecord{};
    g_area_places[PLACE].kind = 1;
    g_area_places[PLACE].gold = 5000000;
    g_area_places[PLACE].commerce_food = g_area_places[PLACE].industry_magic = 500050000;
    g_context = LordDecisionContext{};
    g_context.actor = LORD;
    g_context.home_place = PLACE;
    // Runs to MEN inclusive: k = 0 is the lord himself in the first member entry, followed by his
    // 30 men, 101 to 130.
    for (int k = 0; k <= MEN; ++k) {
        const int c = LORD + k;
        g_characters[c] = CharacterRecord{};
        g_characters[c].state = CHARACTER_STATE_NORMAL;
        g_characters[c].party = c;
        g_characters[c].home = g_characters[c].location = 1000000 + PLACE * 10000 + 100;
        g_characters[c].rank = (k % 8) * 1000000;
        // The lord's relation to each member, himself included, is 800, held in the millions.
        g_relations[LORD][c] = 800 * 1000000;
        g_context.members[k].id = c;
    }
    // 499 is prime, so the step of 31 passes through all types before repeating. 1000 items give
    // two of each type, and a third of types 1 and 32.
    for (int n = 0; n < 1000; ++n) create_item(1 + (n * 31) % 499, PLACE, CREATE_ITEM_PLACE_STORE);
}

void BM_StockTerritory(benchmark::State& state) {
    for (auto _ : state) {
        // Stocking draws on the store and the men's slots, so both are rebuilt untimed; otherwise
        // only the first iteration would meet a full store.
        state.PauseTiming();
        populate_territory();
        state.ResumeTiming();
        stock_territory(g_context);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StockTerritory)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
