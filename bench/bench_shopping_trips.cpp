// A shop visit of a rich customer at a shop with 99 items in stock, none better than what he
// wears: the sale pass over his 30 own items and the six equipment passes over the stock.
#include <benchmark/benchmark.h>

#include <cstring>

#include "items/item_ops.h"
#include "items/item_tables.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "world_ai/shopping_trips.h"

namespace {

constexpr int CUSTOMER = 5;
constexpr int KEEPER = 20;
constexpr int SHOP = 40;
constexpr int PLACE = 70;

// Runs in a fixed order: the tables are emptied and the types defined before any create_item call,
// so the items are made from these type rows and the two characters begin with nothing.
void populate() {
    std::memset(g_items, 0, sizeof g_items);
    std::memset(g_item_types, 0, sizeof g_item_types);
    std::memset(g_character_items, 0, sizeof g_character_items);
    // Type number and kind are the same here, so 1 + k % 17 further down names a defined type
    // whatever k is.
    for (int kind = 1; kind <= 17; ++kind) {
        ItemTypeRecord& t = g_item_types[kind];
        t.type = kind;
        t.kind = kind;
        t.rarity = 1;
        t.value = 10;
        t.durability = 50050000;
    }
    for (int c : {CUSTOMER, KEEPER}) {
        g_characters[c] = CharacterRecord{};
        g_characters[c].state = CHARACTER_STATE_NORMAL;
        g_characters[c].party = c;
    }
    g_characters[KEEPER].job = JOB_ARMS_SMITH * 1000000;
    // The building sits in the ten thousands and the spot inside it in the last four digits: shop
    // 40 gives 10400003 for the keeper and 10400234 for the customer, which puts both in one shop.
    g_characters[KEEPER].location = g_characters[KEEPER].home = 10000000 + SHOP * 10000 + 3;
    g_characters[CUSTOMER].location = 10000000 + SHOP * 10000 + 234;
    g_characters[CUSTOMER].gold = 2500;
    g_interiors[SHOP] = PlaceRecord{};
    g_interiors[SHOP].parent = PLACE;
    g_interiors[SHOP].building_kind = 1;
    g_interiors[SHOP].lord = KEEPER;
    g_interiors[SHOP].gold = 100000;
    // 99 items over 17 types: types 1 to 14 come six times, 15 to 17 five times.
    for (int k = 0; k < 99; ++k) create_item(1 + k % 17, KEEPER, CREATE_ITEM_SHOP_STOCK);
    // Stops five short of the slot count to leave room for the five worn pieces created below.
    for (int k = 0; k < OWN_ITEM_SLOTS - 5; ++k) {
        const int item = create_item(1 + k % 17, CUSTOMER, CREATE_ITEM_OWN);
        // Compares with the 10 that the type rows carry.
        g_items[item].value = 1000;  // worn or kept: nothing in the shop is better
        set_item_locked(g_items[item], 1);
    }
    const int slots[] = {SLOT_RIGHT_HAND, SLOT_BODY, SLOT_ACCESSORY_1, SLOT_ACCESSORY_2, SLOT_ACCESSORY_3};
    const int types[] = {1, 16, 17, 17, 17};
    for (int k = 0; k < 5; ++k) {
        const int item = create_item(types[k], CUSTOMER, CREATE_ITEM_OWN);
        // A result of 0 means no item was made, and row 0 must not receive a value.
        if (item != 0) g_items[item].value = 1000;
        g_characters[CUSTOMER][slots[k]] = item;
    }
}

void BM_VisitShopFullStock(benchmark::State& state) {
    populate();
    for (auto _ : state) {
        benchmark::DoNotOptimize(visit_shop(CUSTOMER));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VisitShopFullStock)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
