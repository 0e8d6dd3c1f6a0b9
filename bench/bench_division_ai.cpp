// The field AI of divisions and the encounter check on a synthetic world: 2999 characters,
// 100 of them leading attacking marches on the world map (two forces at war, their columns
// far apart), the rest on area maps of 300 places. One iteration is one world tick: the
// characters whose five-tick phase comes up take the field AI (march leaders) or the
// encounter check (everyone else). Goal: at most 0.05 ms a tick on average; the worst 21-tick
// frame is reported as a counter (ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstring>

#include "kit.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "world_ai/characters_by_map.h"
#include "world_ai/division_ai.h"
#include "world_ai/persuasion_errands.h"

namespace {

constexpr int FIRST_LEADER = 1001;
constexpr int LEADERS = 100;
constexpr int RULER_A = 30;
constexpr int RULER_B = 31;
constexpr int TARGET_A = 60;  // the castles each side marches on
constexpr int TARGET_B = 61;

double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int area_code(int map, int cell) { return 1000000 + map * 10000 + cell; }

void populate() {
    SeedRand(77);
    std::memset(g_tasks, 0, sizeof g_tasks);
    std::memset(g_followers, 0, sizeof g_followers);
    std::memset(g_character_items, 0, sizeof g_character_items);
    std::memset(g_battles, 0, sizeof g_battles);
    for (int p = 50; p <= 299; ++p) {
        g_area_places[p] = PlaceRecord{};
        g_area_places[p].kind = p % 2 ? PLACE_KIND_TOWN : PLACE_KIND_CASTLE;
        g_area_places[p].ruler = p % 2 ? RULER_A : RULER_B;
        g_area_places[p].site = (100 + (p - 50) % 25 * 30) + (100 + (p - 50) / 25 * 30) * 1024;
        g_area_places[p].gold = 500000;
    }
    for (int a : {RULER_A, RULER_B})
        for (int b : {RULER_A, RULER_B})
            if (a != b) g_relations[a][b] = make_relation_cell(500, FORCE_STATE_WAR, 0);
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& r = g_characters[c];
        r = CharacterRecord{};
        g_character_stats[c] = CharacterStatsRecord{};
        g_character_stats[c].current_hp = g_character_stats[c].max_hp = 100;
        r.state = 1;
        r.party = c;
        r.age_sex = 30 * 1000000;
        r.personality = 50 * 1000000 + 10 * 10000 + 10 * 100;
        g_parties[c] = PartyRecord{};
        g_parties[c].members[0] = c;
        g_parties[c].count = 1;
        r.location = area_code(50 + c % 250, 100 + c % 3000);
        r.home = r.location;
    }
    for (int c : {RULER_A, RULER_B}) {
        g_characters[c].job = JOB_MONARCH * 1000000;
        g_characters[c].rank = RANK_KING * 1000000;
    }
    for (int k = 0; k < LEADERS; ++k) {
        const int c = FIRST_LEADER + k;
        CharacterRecord& r = g_characters[c];
        const bool side_a = k % 2 == 0;
        r.superiors = (side_a ? RULER_A : RULER_B) * 10000;
        r.march_state = 10000;
        // Columns 40 cells apart: nobody meets within the ticks measured.
        r.location = (50 + k / 2 * 40) + (side_a ? 50 : 900) * 1024;
        r.home = area_code(side_a ? 51 : 50, 100);
        const int row = 100 + k;
        g_tasks[row].code = TASK_KIND_ATTACK_MARCH * 1000000;
        g_tasks[row].taker = c;
        g_tasks[row].target = side_a ? TARGET_A : TARGET_B;
        r.task = row;
        for (int u = 0; u < 10; ++u) {
            const int unit = 1 + k * 10 + u;
            g_soldier_units[unit] = SoldierUnitRecord{};
            g_soldier_units[unit].type_owner = 1 * 10000 + c;
            g_soldier_units[unit].condition = 50 * 1000000 + 50 * 10000 + 50 * 100 + 5;
            g_followers[c].units[u] = unit;
        }
        g_followers[c].count = 10;
        // Provisions for the whole march: the supply search never triggers.
        const int food = 1000 + k * 2, medical = food + 1;
        g_items[food] = ItemRecord{};
        g_items[food].type = 58;
        g_items[food].durability = 999 * 1000000 + 999 * 1000;
        g_items[medical] = ItemRecord{};
        g_items[medical].type = 59;
        g_items[medical].durability = 99 * 1000000 + 999 * 1000;
        g_character_items[c].food_stock = food;
        g_character_items[c].medical_stock = medical;
    }
    g_player = 1;
    g_clock_hour = 12;
}

// As the world tick does, the tick holds the list of characters by map.
void one_tick(int tick) {
    const CharactersByMapScope characters_by_map;
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        if (c % 5 != tick % 5) continue;
        if (character_march_kind(g_characters[c]) > 0)
            run_division_field_ai(c);
        else
            run_encounter_check(c);
    }
}

void BM_FieldAiAndEncounterTick(benchmark::State& state) {
    populate();
    int tick = 0;
    for (auto _ : state) one_tick(tick++);
}
BENCHMARK(BM_FieldAiAndEncounterTick)->Unit(benchmark::kMicrosecond);

// A frame of 21 ticks (the most a field frame runs); the worst one is a counter in ms.
void BM_TwentyOneTickFrame(benchmark::State& state) {
    populate();
    int tick = 0;
    double worst_ms = 0;
    for (auto _ : state) {
        const double t0 = now_ms();
        for (int k = 0; k < 21; ++k) one_tick(tick++);
        const double ms = now_ms() - t0;
        worst_ms = std::max(worst_ms, ms);
    }
    state.counters["worst_frame_ms"] = worst_ms;
}
BENCHMARK(BM_TwentyOneTickFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
