// The territory economy over a full synthetic world: 250 castles, towns and settlements,
// 2999 characters, 40000 soldier units and 99999 items, of which a third lie in stores.
// Measures the economy rebuild, the hourly rebuild of the store lists and one pay day.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/model/places.h"
#include "government/store_lists.h"
#include "government/territory_economy.h"
#include "government/territory_upkeep.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/message_log.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"

namespace {

// Fills the base records first and derives the lists and figures from them at the end. Owners,
// superiors and homes are plain numbers, so the ranges used in one loop must match the rows filled
// in another.
void populate() {
    // A fixed seed gives the same world on each run, so that timings can be compared.
    SeedRand(4242);
    g_player = 1;
    for (int p = 50; p < 300; ++p) {
        PlaceRecord& pl = g_area_places[p];
        // Multiples of 5 are settlements, other even numbers castles and other odd ones towns. A
        // settlement hangs under the number before it: 55 belongs to castle 54, 60 is not its
        // neighbour but belongs to town 59.
        pl.kind = p % 5 == 0 ? PLACE_KIND_SETTLEMENT : (p % 2 == 0 ? PLACE_KIND_CASTLE : PLACE_KIND_TOWN);
        pl.parent = pl.kind == PLACE_KIND_SETTLEMENT ? p - 1 : 0;
        // Rulers fall in 1 to 40 and lords in 41 to 240, the same bands that get the jobs of
        // monarch and lord below.
        pl.ruler = 1 + p % 40;
        pl.lord = 41 + p % 200;
        pl.rank = 1 + p % 9;
        pl.site = GetRand(745471);
        pl.gold = 10000000;
        pl.flags = (1 + p % 7) * 1000000;
        // Three place numbers packed into one int, three digits each: 51, 120 and 299 give
        // 51120299. GetRand includes its upper bound, so 50 + GetRand(249) covers exactly the
        // places 50 to 299.
        pl.neighbours[0] = (50 + GetRand(249)) * 1000000 + (50 + GetRand(249)) * 1000 + 50 + GetRand(249);
        for (int v = 0; v < 9; ++v) set_place_value(p, v, 500 + GetRand(2500));
    }
    for (int i = 50; i < 1200; ++i) {
        g_interiors[i].kind = 4;
        // 1150 interiors over 250 places, so a place has four or five of them.
        g_interiors[i].parent = 50 + i % 250;
        g_interiors[i].building_kind = i % 13;
    }
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& r = g_characters[c];
        r.state = 1;
        r.rank = GetRand(9) * 1000000;
        r.job = (c <= 40 ? JOB_MONARCH : (c <= 240 ? JOB_LORD : GetRand(21))) * 1000000;
        // The superior is one of the 40 monarchs, held in the ten thousands: character 41 serves
        // 2, stored as 20000.
        r.superiors = c <= 40 ? 0 : (1 + c % 40) * 10000;
        r.home = 1000000 + (50 + c % 250) * 10000 + 2000;
        r.march_state = c % 7 == 0 ? 10000 : 0;
        g_character_stats[c].cha = 20 + GetRand(60);
        g_character_stats[c].com = 20 + GetRand(60);
        // Relations are filled only toward characters 1 to 40, the monarchs.
        for (int d = 1; d <= 40; ++d) g_relations[c][d] = make_relation_cell(GetRand(999), GetRand(2), 0);
    }
    for (int t = 1; t <= UNIT_TYPE_LAST; ++t) {
        g_unit_types[t].cost = 10 + t % 90;
        g_unit_types[t].unit_class = UNIT_CLASS_SOLDIER;
        std::strcpy(g_unit_type_names[t], "unit");
    }
    for (int u = 1; u <= 40000 && u <= SOLDIER_UNIT_LAST; ++u) {
        const int type = 1 + GetRand(UNIT_TYPE_LAST - 1);
        // Even units belong to the garrison of a random place, odd ones to a random character; the
        // base added to the place number keeps the two kinds of owner apart.
        const int owner =
            u % 2 == 0 ? GARRISON_OWNER_BASE + 50 + GetRand(249) : 1 + GetRand(CHARACTER_LAST - 1);
        g_soldier_units[u].type_owner = type * 10000 + owner;
        g_soldier_units[u].condition = NEW_UNIT_CONDITION + 5;
    }
    for (int i = 1; i <= ITEM_LAST_ROW; ++i) {
        ItemRecord& it = g_items[i];
        it.type = 1 + i % 400;
        const bool stored = i % 3 == 0;
        set_item_container(it, stored ? CONTAINER_PLACE_STORE : CONTAINER_OWN, 1);
        // What owner means depends on the container set just above: a place number for a stored
        // item, a character number for a carried one.
        it.owner = stored ? 50 + GetRand(249) : 1 + GetRand(CHARACTER_LAST - 1);
    }
    // The loops above wrote straight into the records, so the interior lists, the ownership and
    // the economy are brought in line with them before anything is timed.
    rebuild_place_interiors();
    refresh_territory_ownership();
    recompute_territory_economy();
}

bool g_populated = false;
// The library may call a benchmark function several times while it settles on an iteration count,
// and three benchmarks use this world. The flag builds it once per process, so each starts from
// the state the previous one left.
void ensure_world() {
    if (g_populated) return;
    populate();
    g_populated = true;
}

void BM_RecomputeTerritoryEconomy(benchmark::State& state) {
    ensure_world();
    for (auto _ : state) {
        recompute_territory_economy();
        benchmark::DoNotOptimize(g_place_economy[60].income);
    }
}
BENCHMARK(BM_RecomputeTerritoryEconomy)->Unit(benchmark::kMillisecond);

void BM_RebuildPlaceStores(benchmark::State& state) {
    ensure_world();
    for (auto _ : state) {
        rebuild_place_stores();
        benchmark::DoNotOptimize(g_place_stores[60][0]);
    }
}
BENCHMARK(BM_RebuildPlaceStores)->Unit(benchmark::kMillisecond);

// A pay day disbands what its places cannot pay; every place is refilled and every unit
// restored before each run, outside the timing.
void BM_RunPayday(benchmark::State& state) {
    ensure_world();
    // Static because copies of whole tables are too large to put on the stack.
    static SoldierUnitRecord units[SOLDIER_UNIT_ROWS];
    static PlaceRecord places[AREA_PLACE_ROWS];
    std::memcpy(units, g_soldier_units, sizeof units);
    std::memcpy(places, g_area_places, sizeof places);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(g_soldier_units, units, sizeof units);
        std::memcpy(g_area_places, places, sizeof places);
        // Empties the log along with the restore, so messages do not add up from one pay day to
        // the next.
        clear_message_log();
        state.ResumeTiming();
        run_payday();
        benchmark::DoNotOptimize(g_area_places[60].gold);
    }
}
BENCHMARK(BM_RunPayday)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
