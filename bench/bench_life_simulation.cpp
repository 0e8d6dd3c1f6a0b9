// The life simulation over a fully populated character table: one game day of
// world ticks (24 x 60 x 31), reported as microseconds per tick.
#include <benchmark/benchmark.h>

#include <cstring>

#include "characters/derived_stats.h"
#include "characters/life_simulation.h"
#include "kit.h"
#include "shell/message_log.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

// Fills the place, character and party tables with seeded values, then steps the simulation
// through whole game days. The benchmark plays the part of the world clock: before a step it sets
// the new-day and new-hour flags and the hour, and afterwards it moves the two cycle counters on.
// The tables are filled once per run, so the second day starts from what the first one left.
constexpr int TICKS_PER_MINUTE = 31;
constexpr int TICKS_PER_DAY = 24 * 60 * TICKS_PER_MINUTE;

// 2999 characters in parties of three, with masters, homes in castles and
// towns, a few statuses, needs, food effects and items.
void populate() {
    SeedRand(777);
    for (int p = 50; p < 300; ++p) {
        PlaceRecord& pl = g_area_places[p];
        pl.kind = (p % 3 == 0) ? PLACE_KIND_CASTLE : (p % 3 == 1 ? PLACE_KIND_TOWN : PLACE_KIND_SETTLEMENT);
        // Rulers fall in 1 to 40 and lords in 41 to 240, the ranges given the monarch and lord
        // jobs below: place 50 has ruler 11 and lord 91.
        pl.ruler = 1 + (p % 40);
        pl.lord = 41 + (p % 200);
        pl.site = GetRand(745471);
        pl.gold = 100000;
    }
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& r = g_characters[c];
        std::memset(&r, 0, sizeof r);
        r.state = 1;
        r.level = 1 + GetRand(30);
        r.base_hp = 100;
        r.base_mp = 50;
        r.base_st = 80;
        r.base_ap = 60;
        r.base_str = r.base_vit = r.base_dex = r.base_agi = r.base_mag = 10;
        r.base_cha = r.base_int = r.base_com = 10;
        r.element = GetRand(6);
        r.rank = GetRand(9) * 1000000;
        r.job = (c <= 40 ? JOB_MONARCH : (c <= 240 ? JOB_LORD : GetRand(21))) * 1000000;
        r.superiors = c <= 40 ? 0 : (1 + c % 40) * 10000;
        r.home = 1000000 + (50 + c % 250) * 10000 + 2000;
        r.location = r.home;
        r.needs = GetRand(600) * 1000000 + GetRand(300) * 1000;
        r.buffs = GetRand(3) * 1000000 + GetRand(20) * 1000 + GetRand(49);
        r.status[0] = GetRand(99) * 1000000;
        r.status[1] = 50505050;
        // Rounds down to the first of each three: character 5 gives 5 - 1 = 4 and takes slot 1 of
        // party 4.
        int leader = c - (c - 1) % 3;
        r.party = leader;
        g_parties[leader].members[(c - 1) % 3] = c;
        g_parties[leader].count = 3;
        g_traits[c][0] = 1 + GetRand(190);
    }
    g_player = 1;
    rebuild_character_items();
    compute_all_derived_stats(0);
}

void BM_SimulateCharactersDay(benchmark::State& state) {
    populate();
    for (auto _ : state) {
        g_clock_cycle31 = 0;
        g_clock_cycle121 = 0;
        for (int tick = 0; tick < TICKS_PER_DAY; ++tick) {
            g_new_day = tick == 0 ? 1 : 0;
            // Set every 1,860 ticks, the first time together with the new day.
            g_new_hour = tick % (60 * TICKS_PER_MINUTE) == 0 ? 1 : 0;
            g_clock_hour = tick / (60 * TICKS_PER_MINUTE);
            simulate_characters_step();
            g_clock_cycle31 = (g_clock_cycle31 + 1) % 31;
            g_clock_cycle121 = (g_clock_cycle121 + 1) % 121;
        }
        g_clock_day = g_clock_day % 30 + 1;
    }
    state.SetItemsProcessed(state.iterations() * TICKS_PER_DAY);
    // Rate and invert together give seconds divided by millions of ticks: two days are 89,280
    // ticks, so 0.8928 s would show as 10 microseconds.
    state.counters["us_per_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * TICKS_PER_DAY * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimulateCharactersDay)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
