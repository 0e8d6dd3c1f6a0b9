// The lords' decision frame on a synthetic world: 250 lords at their seats in castles 50 to
// 299, the other 2748 characters their subordinates (the first lord with a full list of 300
// entries), rich places whose development, store, garrison and danger make every decision
// fire at 9 o'clock. The world is kept as a running game keeps it: masters and vassals get
// on (affinity 600 both ways, above the line below which vassals desert or are dismissed);
// officers live in their lord's inner area and soldiers on his castle's area map, homes the
// hourly home check keeps; each castle holds the 19 garrison units its economy row counts and
// the vassals carry about 31,000 more, so about 35,000 of the 39,999 unit rows are in use
// and a raised unit finds a free row. Targets: one lord's 9 o'clock role turn with every
// decision firing at most 2 ms; the worst fast-forward frame at 9 o'clock (21 world ticks in
// which all 250 lords decide) at most 15 ms; the role turns of all 250 lords in one hour for
// comparison.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "kit.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/world_clock.h"
#include "characters/organisation.h"
#include "world_ai/lord_decisions.h"
#include "world_ai/npc_ai.h"

namespace {

constexpr int LORDS = 250;
constexpr int FIRST_LORD = 2;
constexpr int FIRST_PLACE = 50;
constexpr int FIRST_INNER = 300;  // the inner areas of the castles

constexpr int GARRISON = 19;       // garrison units of each castle
constexpr int CARRIED_UNITS = 11;  // units each vassal carries
constexpr int REGARD = 600;        // master-vassal affinity, both ways

int inner_code(int lord_index) { return 1000000 + (FIRST_INNER + lord_index) * 10000 + 100; }
int castle_code(int lord_index) { return 1000000 + (FIRST_PLACE + lord_index) * 10000 + 100; }

void get_on(int a, int b) {
    g_relations[a][b] = make_relation_cell(REGARD, 0, KIN_NONE);
    g_relations[b][a] = make_relation_cell(REGARD, 0, KIN_NONE);
}

void populate() {
    SeedRand(76);
    std::memset(g_relations, 0, sizeof g_relations);
    std::memset(g_followers, 0, sizeof g_followers);
    g_player = 1;
    g_characters[1] = CharacterRecord{};
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& r = g_characters[c];
        r = CharacterRecord{};
        g_character_stats[c] = CharacterStatsRecord{};
        r.state = 1;
        r.party = c;
        g_character_stats[c].current_hp = 50;
        g_character_stats[c].intelligence = 20 + c % 30;
        g_character_stats[c].com = 20 + c % 17;
    }
    for (int i = 0; i < LORDS; ++i) {
        const int lord = FIRST_LORD + i;
        const int place = FIRST_PLACE + i;
        const int inner = FIRST_INNER + i;
        CharacterRecord& r = g_characters[lord];
        r.job = (i % 10 == 0 ? JOB_MONARCH : JOB_CASTLE_LORD) * 1000000;
        r.rank = 8 * 1000000;
        r.home = inner_code(i);
        r.location = inner_code(i);
        r.personality = 60 * 1000000 + 8 * 10000 + 5 * 100;
        if (i % 10 != 0) {
            r.superiors = (FIRST_LORD + i / 10 * 10) * 10000;
            get_on(lord, FIRST_LORD + i / 10 * 10);
        }
        PlaceRecord& p = g_area_places[place];
        p = PlaceRecord{};
        p.kind = PLACE_KIND_CASTLE;
        p.ruler = FIRST_LORD + i / 10 * 10;
        p.lord = lord;
        p.site = (100 + i / 16 * 30) * 1024 + 100 + i % 16 * 30;
        p.gold = 5000000;
        p.resource = 300 * 1000000;
        p.orders = 99 * 10000;
        p.population = 100;
        g_area_places[inner] = PlaceRecord{};
        g_area_places[inner].kind = PLACE_KIND_SETTLEMENT;
        g_area_places[inner].parent = place;
        PlaceEconomyRecord& e = g_place_economy[place];
        e = PlaceEconomyRecord{};
        e.income = 50000;
        e.commerce_cap = e.food_cap = e.industry_cap = e.magic_cap = e.medicine_cap = 5000;
        e.soldier_level_cap = e.territory_hp_cap = 5000;
        e.garrison_units = GARRISON;
        g_danger_grid[(p.site % 1024) / 32 + (p.site / 32768) * 32] = 40 * 1000;
        g_rulers[i / 10] = FIRST_LORD + i / 10 * 10;
    }
    // Subordinates: the first lord takes 299, the others share the rest.
    int next = FIRST_LORD + LORDS;
    for (int k = 0; k < 299; ++k, ++next) g_characters[next].superiors = FIRST_LORD * 10000;
    for (int i = 1; next <= CHARACTER_LAST; ++next, i = i % (LORDS - 1) + 1)
        g_characters[next].superiors = (FIRST_LORD + i) * 10000;
    for (int c = FIRST_LORD + LORDS; c <= CHARACTER_LAST; ++c) {
        const int master = g_characters[c].superiors / 10000;
        const bool soldier = c % 3 == 0;
        g_characters[c].home = soldier ? castle_code(master - FIRST_LORD) : g_characters[master].home;
        g_characters[c].location = g_characters[c].home;
        g_characters[c].job = (soldier ? JOB_SOLDIER : JOB_OFFICER) * 1000000;
        get_on(c, master);
        g_characters[c].rank = (1 + c % 6) * 1000000;
        g_characters[c].level = 10 + c % 40;
    }
    for (int t : {8, 9, 16, 56}) {
        g_unit_types[t] = UnitTypeRecord{};
        g_unit_types[t].unit_class = UNIT_CLASS_SOLDIER;
        g_unit_types[t].cost = 100;
    }
    std::memset(g_soldier_units, 0, sizeof g_soldier_units);
    forget_unit_row_hint();
    int u = 1;
    for (int i = 0; i < LORDS; ++i)
        for (int k = 0; k < GARRISON; ++k)
            g_soldier_units[u++].type_owner = 8 * 10000 + GARRISON_OWNER_BASE + FIRST_PLACE + i;
    for (int c = FIRST_LORD + LORDS; c <= CHARACTER_LAST; ++c) {
        FollowerListRecord& f = g_followers[c];
        for (int k = 0; k < CARRIED_UNITS; ++k) {
            g_soldier_units[u].type_owner = 9 * 10000 + c;
            f.units[k] = u++;
        }
        f.count = CARRIED_UNITS;
    }
    std::memset(g_tasks, 0, sizeof g_tasks);
    std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
    // The organisation as the hourly refresh leaves it, and every master and vassal on good
    // terms, as in a game that has run.
    refresh_organisation();
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        const int master = g_characters[c].superiors / 10000;
        if (master > 0 && master <= CHARACTER_LAST && master != c) get_on(c, master);
    }
    g_clock_hour = 9;
}

// Copies of the tables the decisions write, so that each measured frame starts alike (the
// copying is outside the measured time), with the same rolls.
struct WorldCopy {
    std::unique_ptr<CharacterRecord[]> characters{new CharacterRecord[CHARACTER_ROWS]};
    std::unique_ptr<PlaceRecord[]> places{new PlaceRecord[AREA_PLACE_ROWS]};
    std::unique_ptr<PlaceEconomyRecord[]> economy{new PlaceEconomyRecord[PLACE_ECONOMY_ROWS]};
    std::unique_ptr<SoldierUnitRecord[]> units{new SoldierUnitRecord[SOLDIER_UNIT_ROWS]};
    std::unique_ptr<FollowerListRecord[]> followers{new FollowerListRecord[CHARACTER_ROWS]};
    std::unique_ptr<FactionStatsRecord[]> factions{new FactionStatsRecord[FACTION_STATS_ROWS]};
    std::vector<char> relations = std::vector<char>(sizeof g_relations);  // the frame may change them
    void save() {
        std::memcpy(relations.data(), g_relations, sizeof g_relations);
        std::memcpy(characters.get(), g_characters, sizeof g_characters);
        std::memcpy(places.get(), g_area_places, sizeof g_area_places);
        std::memcpy(economy.get(), g_place_economy, sizeof g_place_economy);
        std::memcpy(units.get(), g_soldier_units, sizeof g_soldier_units);
        std::memcpy(followers.get(), g_followers, sizeof g_followers);
        keep_factions();
    }
    // The factions' stats are computed when the chain of command is rebuilt, which the set-up
    // does not do and a running game has done: the measured runs start from those a first,
    // unmeasured run leaves.
    void keep_factions() { std::memcpy(factions.get(), g_faction_stats, sizeof g_faction_stats); }
    void restore() {
        std::memcpy(g_relations, relations.data(), sizeof g_relations);
        std::memcpy(g_characters, characters.get(), sizeof g_characters);
        std::memcpy(g_area_places, places.get(), sizeof g_area_places);
        std::memcpy(g_place_economy, economy.get(), sizeof g_place_economy);
        std::memcpy(g_soldier_units, units.get(), sizeof g_soldier_units);
        forget_unit_row_hint();
        std::memcpy(g_followers, followers.get(), sizeof g_followers);
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
        std::memcpy(g_faction_stats, factions.get(), sizeof g_faction_stats);
        SeedRand(76);
    }
};

void BM_OneLordNineOClock(benchmark::State& state) {
    populate();
    static WorldCopy copy;
    copy.save();
    const int lord = FIRST_LORD + static_cast<int>(state.range(0));
    run_role_ai(lord);
    copy.keep_factions();
    for (auto _ : state) {
        state.PauseTiming();
        copy.restore();
        state.ResumeTiming();
        run_role_ai(lord);
        benchmark::DoNotOptimize(g_characters[lord].policy_state);
    }
}
// Lord 0 is a monarch with 299 subordinates; lord 1 a castle lord with about ten.
BENCHMARK(BM_OneLordNineOClock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AllLordsNineOClock(benchmark::State& state) {
    populate();
    static WorldCopy copy;
    copy.save();
    for (int i = 0; i < LORDS; ++i) run_role_ai(FIRST_LORD + i);
    copy.keep_factions();
    for (auto _ : state) {
        state.PauseTiming();
        copy.restore();
        state.ResumeTiming();
        for (int i = 0; i < LORDS; ++i) run_role_ai(FIRST_LORD + i);
        benchmark::DoNotOptimize(g_area_places[FIRST_PLACE].gold);
    }
}
BENCHMARK(BM_AllLordsNineOClock)->Unit(benchmark::kMillisecond);

int orders_out() {
    int n = 0;
    for (int t = 1; t <= TASK_LAST; ++t) n += g_tasks[t].code != 0 ? 1 : 0;
    for (int j = 1; j < OFFICER_JOB_ROWS; ++j) n += g_officer_jobs[j].kind != 0 ? 1 : 0;
    return n;
}

// A fast-forward frame at 9 o'clock: 21 world ticks (AI tick, walker steps, walker settling,
// clock). Arg 0: the worst case, every one of the 250 lords has his role turn in the frame
// and decides; arg 1: the lords' role counters spread as the other characters' are (a role
// turn every 62 turns of 5 ticks), the frame taking the lords whose turn falls in it.
void BM_WorstFastForwardFrameAtNine(benchmark::State& state) {
    populate();
    const bool aligned = state.range(0) == 0;
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        CharacterStatsRecord& st = g_character_stats[c];
        const bool lord = c < FIRST_LORD + LORDS && aligned;
        set_ai_pacing_phase(st, lord ? AI_TURN_PHASES - 1 : c % AI_TURN_PHASES);
        set_ai_pacing_routine(st, lord ? AI_ROUTINE_WRAP : c % (AI_ROUTINE_WRAP + 1));
    }
    static WorldCopy copy;
    static std::unique_ptr<CharacterStatsRecord[]> stats{new CharacterStatsRecord[CHARACTER_ROWS]};
    copy.save();
    std::memcpy(stats.get(), g_character_stats, sizeof g_character_stats);
    const GameStateRecord clock = g_game_state;
    const auto start = [&] {
        copy.restore();
        std::memcpy(g_character_stats, stats.get(), sizeof g_character_stats);
        g_game_state = clock;
        g_clock_hour = 9;
        g_clock_minute = 0;
        g_clock_frame = 0;
    };
    const auto frame = [] {
        for (int tick = 0; tick < 21; ++tick) {
            tick_npc_ai();
            step_map_actors();
            settle_moving_characters();
            advance_world_clock();
        }
    };
    start();
    frame();
    copy.keep_factions();
    int decided = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start();
        state.ResumeTiming();
        frame();
        state.PauseTiming();
        decided = orders_out();
        state.ResumeTiming();
    }
    state.counters["orders"] = decided;
}
BENCHMARK(BM_WorstFastForwardFrameAtNine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
