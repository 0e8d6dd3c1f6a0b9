// Divisions over 40,000 soldier units: the hourly upkeep of every unit (goal: under 2 ms), a
// division's departure (goal: under 1 ms) and the rebuild of every follower list (goal: under
// 1 ms).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "campaigns/division_upkeep.h"
#include "campaigns/divisions.h"
#include "campaigns/followers.h"
#include "campaigns/marches.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"

namespace {

constexpr int FIRST_PLACE = 50;
constexpr int PLACES = 250;            // castles and towns 50 .. 299
constexpr int OWNERS = 500;            // characters 100 .. 599 with 20 units each
constexpr int GARRISON_UNITS = 30000;  // the rest of the 40,000
constexpr int LEADER = 700;
constexpr int LORD = 30;

std::vector<SoldierUnitRecord> g_saved_units;

// Builds everything from zero on each call, since the benchmarks change these tables. Unit rows
// start at 1: garrisons take 1 to 30000, and the characters' units 30001 to 40000.
void build_world() {
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_area_places, 0, sizeof g_area_places);
    std::memset(g_place_economy, 0, sizeof g_place_economy);
    std::memset(g_soldier_units, 0, sizeof g_soldier_units);
    // The hint refers to rows of the table just cleared, so it must not survive the memset.
    forget_unit_row_hint();
    std::memset(g_followers, 0, sizeof g_followers);
    std::memset(g_tasks, 0, sizeof g_tasks);
    std::memset(g_items, 0, sizeof g_items);
    std::memset(g_item_types, 0, sizeof g_item_types);
    std::memset(g_character_items, 0, sizeof g_character_items);
    std::memset(g_parties, 0, sizeof g_parties);
    g_player = 1;
    g_new_day = 0;
    // The food rows below repeat the pair of type 58 and kind 19, so the two places must agree.
    for (int type : {58, 59}) {
        g_item_types[type].type = type;
        g_item_types[type].kind = type == 58 ? 19 : 20;
    }
    for (int t = 1; t <= 20; ++t) g_unit_types[t].cost = 100 + t;
    for (int k = 0; k < PLACES; ++k) {
        PlaceRecord& p = g_area_places[FIRST_PLACE + k];
        p.kind = k % 2 ? PLACE_KIND_TOWN : PLACE_KIND_CASTLE;
        p.ruler = p.lord = LORD;
        p.gold = 9000000;
        p.commerce_food = 2000;
        p.medical_security = 20000000;
    }
    int row = 1;
    for (int k = 0; k < GARRISON_UNITS; ++k, ++row) {
        SoldierUnitRecord& u = g_soldier_units[row];
        // Packs the unit type from the ten thousands up and the owner below it. A place is stored
        // as 5000 plus its number, which keeps it apart from characters: row 1 is type 1 at place
        // 50, or 15050.
        u.type_owner = (1 + k % 20) * 10000 + 5000 + FIRST_PLACE + k % PLACES;
        u.condition = 40404005;
    }
    for (int c = 100; c < 100 + OWNERS; ++c) {
        CharacterRecord& ch = g_characters[c];
        ch.state = 1;
        ch.activity = (c % 2 ? 1 : 3) * 1000000;  // half on the road, half asleep
        ch.home = 1000000 + (FIRST_PLACE + c % PLACES) * 10000 + 100;
        ch.location = ch.home;
        ch.gold = 999999;
        // Each owner has one food row, 99000 for character 100 up to 99499 for 599.
        // BM_HourlyUpkeep40000Units refills the rows by the same formula, so change both together.
        const int food = 99000 + c - 100;
        g_items[food].type = 58;
        g_items[food].kind = 19;
        g_items[food].durability = 999 * 1000000;
        g_character_items[c].food_stock = food;
        // The row counter carries on from the garrison loop, so these units follow the garrisons
        // without a gap.
        for (int k = 0; k < 20; ++k, ++row) {
            SoldierUnitRecord& u = g_soldier_units[row];
            u.type_owner = (1 + k % 20) * 10000 + c;
            u.condition = 50505005;
        }
    }
    // Has to come after all unit rows are filled, since the lists are built from them.
    rebuild_follower_lists();
    CharacterRecord& leader = g_characters[LEADER];
    leader.state = 1;
    leader.party = LEADER;
    leader.superiors = LORD * 10000;
    leader.home = leader.location = 1000000 + FIRST_PLACE * 10000 + 100;
    g_parties[LEADER].members[0] = LEADER;
    g_characters[LORD].state = 1;
    // Keeps a copy of the finished table for the upkeep benchmark to restore from.
    g_saved_units.assign(g_soldier_units, g_soldier_units + SOLDIER_UNIT_ROWS);
}

void BM_HourlyUpkeep40000Units(benchmark::State& state) {
    build_world();
    for (auto _ : state) {
        // Upkeep works on the units and the food, so both are put back before each pass, outside
        // the timing. Otherwise later iterations would measure a different world from the first.
        state.PauseTiming();
        std::memcpy(g_soldier_units, g_saved_units.data(), sizeof g_soldier_units);
        forget_unit_row_hint();
        for (int c = 100; c < 100 + OWNERS; ++c) g_items[99000 + c - 100].durability = 999 * 1000000;
        state.ResumeTiming();
        update_soldier_units_hourly();
    }
}
BENCHMARK(BM_HourlyUpkeep40000Units)->Unit(benchmark::kMicrosecond);

void BM_DepartDivisionAmong40000Units(benchmark::State& state) {
    build_world();
    for (auto _ : state) {
        state.PauseTiming();
        // Ends the march left by the previous iteration before a new order is issued, so the
        // leader and the units can be used again. On the first pass no division has departed yet.
        end_march(LEADER, MARCH_END_DISBANDED);
        SortieSetupRecord s{};
        s.value[SETUP_LEADER] = LEADER;
        s.value[SETUP_TARGET_PLACE] = FIRST_PLACE + 2;
        s.value[SETUP_FOOD_DAYS] = 4;
        s.value[SETUP_MEDICAL_DAYS] = 2;
        for (int k = 0; k < 16; ++k)
            s.value[SETUP_FIRST_UNIT + k] = 1 + k * PLACES;  // the first place's units
        issue_sortie_order(s, FIRST_PLACE, MARCH_MODE_DIVISION);
        state.ResumeTiming();
        // Only the departure is timed; ending the old march and issuing the order stay in the
        // paused part.
        depart_division(LEADER, -1);
    }
}
BENCHMARK(BM_DepartDivisionAmong40000Units)->Unit(benchmark::kMicrosecond);

void BM_RebuildFollowerLists40000Units(benchmark::State& state) {
    build_world();
    for (auto _ : state) rebuild_follower_lists();
}
BENCHMARK(BM_RebuildFollowerLists40000Units)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
