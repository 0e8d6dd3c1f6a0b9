// soak: a long run of the world on a new game (a game year by default), the player standing
// still in his start town while every system runs as the field runs it when he waits. After
// each game day the world invariants are checked and the rows in use of the growing tables
// counted; each game month (30 days) prints a line: the CPU and wall time it took, the peak
// memory, the rows in use of each table and the notices the world showed, then the item rows
// by container and the map object rows by class. The run stops with
// a report at the first table that reaches its last row or the first broken invariant (and,
// in a build with the sanitizers, at their first finding).
//
//   soak --game build/game [--days 365] [--seed 7] [--work DIR] [--period 30]
//        [--save-days] [--from-slot S --from-day K] [--hourly-from D]
//        [--watch-cell LOCATION [--watch-from D]] [--hashes]
//
// --period sets the days a line covers (30: a game month); a shorter one shows a slow world
// (the full-size one takes a minute or more a day) before a whole month has passed.
//
// To narrow down a fault found on a late day:
// --save-days saves the game at the end of every day whose checks held, into slots 1 and 2
//   by turns (day d into slot 1 + d % 2); a stop names the slot holding the day before.
// --from-slot S --from-day K loads slot S of the work folder (saved at the end of day K by
//   --save-days) and runs days K+1 .. --days; each day keeps its own seed, so the loaded
//   game goes on as the one that saved it did.
// --hashes prints after each day a hash of the world (the 40 save files' hashes, computed in
//   memory, play time and computer date left out): two builds that must run the same history
//   (a change meant only to make the tick faster, say) print the same lines.
// --hourly-from D checks the invariants at every game hour from day D on (on the hour's
//   first tick, after the characters' hourly step) and stops at the first hour that breaks
//   them.
// --watch-cell LOCATION prints, from day --watch-from on (default 1), each change of that
//   cell's party count or of the characters standing on it, checked before every routine
//   of the world clock: the routine about to run, the clock, the count, the leaders the
//   count should hold and every character on the cell (row, party, state, battle hold).
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/kit_core.h"
#include "field/scene/world_clock.h"
#include "frontend/save_hash.h"
#include "frontend/world_invariants.h"
#include "items/item_tables.h"
#include "replay/world_run.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"

namespace {

struct Table {
    const char* name;
    int first, last;  // the rows its allocator hands out
    bool (*used)(int row);
};

const Table TABLES[] = {
    {"characters", 500, CHARACTER_LAST, [](int r) { return g_characters[r].state != 0; }},
    {"items", 1, ITEM_LAST_ROW, [](int r) { return g_items[r].type != 0; }},
    // Rows given up (class 999) wait for reuse, which the allocator does once no row is empty:
    // they are not in use.
    {"map objects", 1, MAP_OBJECT_LAST_ALLOCATED,
     [](int r) { return g_map_objects[r].code != 0 && g_map_objects[r].code / 1000000 != MAP_OBJECT_FREE; }},
    {"battles", 1, BATTLE_LAST_ALLOCATED, [](int r) { return g_battles[r].kind != 0; }},
    {"tasks", 1, TASK_LAST, [](int r) { return g_tasks[r].code != 0; }},
    {"speech bubbles", 1, SPEECH_BUBBLE_ROWS - 1, [](int r) { return g_speech_bubbles[r].speaker != 0; }},
    {"battle objects", 1, BATTLE_OBJECT_ROWS - 1, [](int r) { return g_battle_objects[r].type != 0; }},
};
constexpr int TABLE_COUNT = static_cast<int>(sizeof TABLES / sizeof TABLES[0]);

// Rows in use over the whole table (characters from row 1: the world's own rows count too).
int rows_in_use(const Table& t) {
    int n = 0;
    for (int r = t.name == TABLES[0].name ? 1 : t.first; r <= t.last; ++r) n += t.used(r) ? 1 : 0;
    return n;
}

// The item rows in use by the container that holds them, the first place to look when the
// item table grows. The treasures of lair quests lie in no container while they wait for their
// boss: they are counted apart from the other unplaced rows.
void print_items_by_container() {
    static const char* const NAMES[] = {
        "unplaced", "own",    "shared bag", "shop stock",  "task",
        "5",        "on map", "storage",    "place store", "provisions"};  // by container kind
    std::vector<bool> treasure(ITEM_ROWS, false);
    for (int t = 1; t <= TASK_LAST; ++t) {
        const int item = g_tasks[t].carried_item;
        if (g_tasks[t].code != 0 && item >= 1 && item < ITEM_ROWS) treasure[item] = true;
    }
    int count[10] = {};
    int treasures = 0;
    for (int r = 1; r <= ITEM_LAST_ROW; ++r) {
        if (g_items[r].type == 0) continue;
        const int kind = get_container_kind(g_items[r]);
        if (kind == 0 && treasure[r]) {
            ++treasures;
            continue;
        }
        ++count[kind >= 0 && kind <= 9 ? kind : 5];
    }
    std::printf("      items by container:");
    for (int k = 0; k <= 9; ++k)
        if (count[k] > 0) std::printf(" %s %d", NAMES[k], count[k]);
    if (treasures > 0) std::printf(" lair treasure %d", treasures);
    std::printf("\n");
}

// The map object rows by class (the rows given up, class 999, apart), and the four most
// numerous kinds in use (class and subtype): the first place to look when the table grows.
void print_map_objects_by_class() {
    static const char* const NAMES[] = {"0",        "fixture",   "walker", "resident",
                                        "blocking", "temporary", "other"};
    int by_class[7] = {};
    int given_up = 0;
    std::vector<int> by_kind(1000 * 1000, 0);  // class x 1000 + subtype
    for (int r = 1; r <= MAP_OBJECT_LAST_ALLOCATED; ++r) {
        const int code = g_map_objects[r].code;
        if (code == 0) continue;
        const int cls = code / 1000000;
        if (cls == MAP_OBJECT_FREE) {
            ++given_up;
            continue;
        }
        ++by_class[cls >= 0 && cls <= 5 ? cls : 6];
        if (code > 0 && code / 1000 < 1000 * 1000) ++by_kind[code / 1000];
    }
    std::vector<std::pair<int, int>> kinds;  // (rows, kind)
    for (int k = 0; k < 1000 * 1000; ++k)
        if (by_kind[k] > 0) kinds.emplace_back(by_kind[k], k);
    std::sort(kinds.begin(), kinds.end(), [](auto a, auto b) { return a.first > b.first; });
    std::printf("      map objects by class:");
    for (int c = 0; c <= 6; ++c)
        if (by_class[c] > 0) std::printf(" %s %d", NAMES[c], by_class[c]);
    std::printf(" (given up %d); most:", given_up);
    for (std::size_t k = 0; k < kinds.size() && k < 4; ++k)
        std::printf("%s %d.%d %d", k == 0 ? "" : ",", kinds[k].second / 1000, kinds[k].second % 1000,
                    kinds[k].first);
    std::printf("\n");
}

double wall_seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "soak: %s\nusage: soak [--game DIR] [--work DIR] [--seed S] [--days N] [--period N]\n"
                 "            [--save-days] [--from-slot S --from-day K] [--hourly-from D]\n"
                 "            [--watch-cell LOCATION [--watch-from D]] [--hashes]\n",
                 why);
    std::exit(2);
}

// The checks the world clock's trace runs within a day (--hourly-from, --watch-cell).
struct InDayChecks {
    int day = 0;  // the game day running
    int hourly_from = 0;
    int watch_cell = -1;
    int watch_from = 1;
    bool broke = false;  // an hourly check failed: the day stops being checked
    std::string broken;
    // The watched cell as last seen: its count and the rows standing on it.
    int seen_count = -2;
    std::vector<int> seen_rows;
    int lines_left = 400;
};
InDayChecks g_in_day;

void watch_cell(const char* when) {
    InDayChecks& w = g_in_day;
    if (w.watch_cell < 0 || w.day < w.watch_from || w.lines_left <= 0) return;
    std::vector<int> rows;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].location == w.watch_cell && g_characters[c].state != 0) rows.push_back(c);
    const int count = counted_parties_on(w.watch_cell);
    if (count == w.seen_count && rows == w.seen_rows) return;
    const int want = parties_standing_on(w.watch_cell);
    std::printf("watch: day %d %02d:%02d before %s: cell %d counts %d, %d stand on it%s;", w.day,
                g_clock_hour, g_clock_minute, when, w.watch_cell, count, want,
                count == want ? "" : " (WRONG)");
    for (int c : rows) {
        const CharacterRecord& ch = g_characters[c];
        std::printf(" [%d party %d state %d hold %d%s]", c, ch.party, ch.state, character_battle_hold(ch),
                    is_counted_on_a_cell(c) ? " counted" : "");
    }
    for (int c : w.seen_rows)
        if (g_characters[c].location != w.watch_cell)
            std::printf(" (%d left for %d, party %d)", c, g_characters[c].location, g_characters[c].party);
    std::printf("\n");
    std::fflush(stdout);
    w.seen_count = count;
    w.seen_rows = rows;
    --w.lines_left;
}

void check_within_day(int routine) {
    InDayChecks& w = g_in_day;
    watch_cell(world_run::routine_name(routine));
    // Once an hour, on the hour's first tick, after the characters' step that mends the party
    // lists and walkers every hour (between two such mends they may lag behind a march).
    if (routine != CLOCK_REGROW_MONSTER_POPULATIONS || g_new_hour != 1 || w.hourly_from == 0 ||
        w.day < w.hourly_from || w.broke)
        return;
    const InvariantViolations broken = check_world_invariants();
    if (broken.ok()) return;
    w.broke = true;
    char at[64];
    std::snprintf(at, sizeof at, "day %d at %02d:%02d: ", w.day, g_clock_hour, g_clock_minute);
    w.broken = at + broken.summary();
    std::printf("soak: the invariants broke on %s\n", w.broken.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string game = "game", work = "soak_work";
    unsigned seed = 7;
    int days = 365;
    int period = 30;
    bool save_days = false;
    bool hashes = false;
    int from_slot = 0, from_day = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--save-days") {
            save_days = true;
            continue;
        }
        if (a == "--hashes") {
            hashes = true;
            continue;
        }
        if (i + 1 >= argc) usage(("no value after " + a).c_str());
        const std::string v = argv[++i];
        if (a == "--from-slot")
            from_slot = std::stoi(v);
        else if (a == "--from-day")
            from_day = std::stoi(v);
        else if (a == "--hourly-from")
            g_in_day.hourly_from = std::stoi(v);
        else if (a == "--watch-cell")
            g_in_day.watch_cell = std::stoi(v);
        else if (a == "--watch-from")
            g_in_day.watch_from = std::stoi(v);
        else if (a == "--game")
            game = v;
        else if (a == "--work")
            work = v;
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::stoul(v));
        else if (a == "--days")
            days = std::stoi(v);
        else if (a == "--period")
            period = std::stoi(v);
        else
            usage(("unknown option " + a).c_str());
    }
    if (days < 1) usage("--days must be at least 1");
    if (period < 1) usage("--period must be at least 1");
    if ((from_slot != 0) != (from_day != 0)) usage("--from-slot and --from-day go together");
    if (from_slot < 0 || from_slot > SAVE_SLOT_COUNT) usage("slots are 1 .. 10");
    if (from_day < 0 || (from_slot != 0 && from_day >= days)) usage("--from-day must lie below --days");
    if (!world_run::enter_scratch_game(game, work, from_slot != 0)) return 2;

    const auto wall_start = wall_seconds();
    world_run::load_program_data();
    if (from_slot != 0) {
        if (load_game(from_slot) != 1) {
            std::fprintf(stderr, "soak: slot %d of %s did not load\n", from_slot, work.c_str());
            return 2;
        }
        std::printf(
            "soak: seed %u, days %d .. %d on %s from slot %d (day %d); loaded in %.1f s CPU, %ld MiB\n", seed,
            from_day + 1, days, game.c_str(), from_slot, from_day, world_run::cpu_seconds(),
            world_run::peak_memory_kib() / 1024);
    } else {
        world_run::start_new_game_from_seed(seed);
        std::printf("soak: seed %u, %d days on %s; set up in %.1f s CPU, %ld MiB\n", seed, days, game.c_str(),
                    world_run::cpu_seconds(), world_run::peak_memory_kib() / 1024);
    }
    if (g_in_day.hourly_from != 0 || g_in_day.watch_cell >= 0) g_world_clock_trace = check_within_day;
    std::printf("%5s %5s %8s %8s %7s", period == 30 ? "month" : "part", "days", "cpu s", "wall s", "MiB");
    for (const Table& t : TABLES) std::printf(" %*s", static_cast<int>(std::string(t.name).size()), t.name);
    std::printf(" %7s\n", "notices");
    {
        std::printf("%5d %5d %8s %8s %7ld", 0, 0, "", "", world_run::peak_memory_kib() / 1024);
        for (const Table& t : TABLES)
            std::printf(" %*d", static_cast<int>(std::string(t.name).size()), rows_in_use(t));
        std::printf(" %7d\n", world_run::g_notices_shown);
        std::fflush(stdout);
    }

    int peak[TABLE_COUNT] = {};
    double month_cpu = world_run::cpu_seconds();
    auto month_wall = wall_seconds();
    int month_notices = 0;
    int month_first_day = from_day + 1;
    for (int day = from_day + 1; day <= days; ++day) {
        g_in_day.day = day;
        world_run::run_game_day(seed, day);
        watch_cell("the day's end");
        if (g_quit_requested) {
            std::printf("soak: STOP on day %d: the game quit\n", day);
            return 1;
        }
        int in_use[TABLE_COUNT];
        for (int k = 0; k < TABLE_COUNT; ++k) {
            in_use[k] = rows_in_use(TABLES[k]);
            if (in_use[k] > peak[k]) peak[k] = in_use[k];
        }
        if (hashes) {
            std::printf("day %d world %016llx\n", day,
                        static_cast<unsigned long long>(combine_save_hashes(hash_world_tables())));
            std::fflush(stdout);
        }
        InvariantViolations broken = check_world_invariants();
        if (g_in_day.broke && broken.ok())
            broken.add("broken within the day, on %s", g_in_day.broken.c_str());
        const bool month_end = day % period == 0 || day == days;
        if (month_end || !broken.ok()) {
            const double cpu = world_run::cpu_seconds();
            const auto wall = wall_seconds();
            std::printf("%5d %5d %8.1f %8.1f %7ld", (day + period - 1) / period, day - month_first_day + 1,
                        cpu - month_cpu, wall - month_wall, world_run::peak_memory_kib() / 1024);
            for (int k = 0; k < TABLE_COUNT; ++k)
                std::printf(" %*d", static_cast<int>(std::string(TABLES[k].name).size()), in_use[k]);
            std::printf(" %7d\n", world_run::g_notices_shown - month_notices);
            print_items_by_container();
            print_map_objects_by_class();
            if (!world_run::g_notice_texts.empty())
                std::printf("      notices: %s\n",
                            kit_sjis_to_utf8(world_run::g_notice_texts.c_str()).c_str());
            world_run::g_notice_texts.clear();
            month_notices = world_run::g_notices_shown;
            month_cpu = cpu;
            month_wall = wall;
            month_first_day = day + 1;
            std::fflush(stdout);
        }
        if (!broken.ok()) {
            std::printf("soak: STOP on day %d: the world invariants broke: %s\n", day,
                        broken.summary().c_str());
            if (save_days && day > from_day + 1)
                std::printf("soak: slot %d holds the end of day %d\n", 1 + (day - 1) % 2, day - 1);
            return 1;
        }
        if (save_days && save_game(1 + day % 2) != 1) {
            std::printf("soak: STOP on day %d: saving slot %d failed\n", day, 1 + day % 2);
            return 1;
        }
        for (int k = 0; k < TABLE_COUNT; ++k)
            if (TABLES[k].used(TABLES[k].last)) {
                std::printf("soak: STOP on day %d: the %s table reached its last row %d (%d rows in use)\n",
                            day, TABLES[k].name, TABLES[k].last, in_use[k]);
                return 1;
            }
    }
    std::printf("soak: %d days, invariants held every day; peak rows:", days);
    for (int k = 0; k < TABLE_COUNT; ++k)
        std::printf(" %s %d/%d%s", TABLES[k].name, peak[k], TABLES[k].last, k + 1 < TABLE_COUNT ? "," : "");
    std::printf("; %.0f s CPU, %.0f s wall, peak %ld MiB\n", world_run::cpu_seconds(),
                wall_seconds() - wall_start, world_run::peak_memory_kib() / 1024);
    return 0;
}
