// The world tick on the full-size world (./game-full: 15 forces, about 2,600 people after a
// new game): the mean of one world tick (the world AI, the walkers, the clock and its hourly
// and daily routines) over three game hours, and the CPU of one whole game day (44,640
// ticks, no frames drawn). Run from the build folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/character_tables.h"
#include "characters/map_actors.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/passing_time.h"
#include "field/scene/rest.h"
#include "field/scene/world_clock.h"
#include "field/scene/field_loop.h"
#include "frontend/new_game.h"
#include "frontend/protagonist_settings.h"
#include "government/store_lists.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/master_data.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "world_ai/daily_routine.h"
#include "world_ai/movement.h"
#include "world_ai/npc_ai.h"
#include "world_ai/shopping_trips.h"

namespace {

namespace fs = std::filesystem;

bool set_up_full_world(benchmark::State& state, fs::path& game) {
    game = fs::current_path() / "game-full";
    if (!fs::exists(game / "mdata")) {
        state.SkipWithError("no full-size world in ./game-full");
        return false;
    }
    fs::current_path(game);
    headless::reset();
    // The game's clock counters and the computer's local time as a fresh process has them, so
    // that every set-up makes the same world (a new game sets the hour and the date but keeps
    // the frame and cycle counters, and the player's identity stamp reads the local time).
    g_game_state = GameStateRecord{};
    std::memset(g_local_time, 0, sizeof g_local_time);
    load_shared_pictures();
    load_map_pictures();
    load_master_data();
    start_new_world();
    SeedRand(81);
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    apply_protagonist_settings({0, 0});
    set_up_new_game(0);
    int people = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        people +=
            g_characters[c].state == CHARACTER_STATE_NORMAL && g_characters[c].kind == CHARACTER_KIND_PERSON;
    int rows = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) rows += g_characters[c].state != 0;
    state.counters["people"] = people;
    state.counters["rows"] = rows;
    int free_rows = 0;  // rows a new character can still take (500 .. 2999)
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) free_rows += g_characters[c].state == 0;
    state.counters["free_rows"] = free_rows;
    return true;
}

void BM_FullWorldTick(benchmark::State& state) {
    fs::path game;
    if (!set_up_full_world(state, game)) return;
    for (auto _ : state) run_world_step();
    fs::current_path(game.parent_path());
}
BENCHMARK(BM_FullWorldTick)->Unit(benchmark::kMicrosecond)->Iterations(3 * TICKS_PER_GAME_HOUR);

// The share of each part of the world tick over three game hours: the world AI (every
// person's turn), the walkers' steps, the moving characters settling on their maps, and the
// clock with its hourly and daily routines (economy, lords, tasks). Counters: mean microseconds
// per tick of each part.
double cpu_now() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

void BM_FullWorldTickShares(benchmark::State& state) {
    fs::path game;
    if (!set_up_full_world(state, game)) return;
    double parts[4] = {};
    int ticks = 0;
    for (auto _ : state) {
        for (int t = 0; t < 3 * TICKS_PER_GAME_HOUR; ++t) {
            double a = cpu_now();
            tick_npc_ai();
            double b = cpu_now();
            step_map_actors();
            double c = cpu_now();
            settle_moving_characters();
            double d = cpu_now();
            advance_world_clock();
            double e = cpu_now();
            parts[0] += b - a;
            parts[1] += c - b;
            parts[2] += d - c;
            parts[3] += e - d;
            ++ticks;
        }
    }
    state.counters["ai_us"] = parts[0] / ticks;
    state.counters["walkers_us"] = parts[1] / ticks;
    state.counters["settle_us"] = parts[2] / ticks;
    state.counters["clock_us"] = parts[3] / ticks;
    fs::current_path(game.parent_path());
}
BENCHMARK(BM_FullWorldTickShares)->Unit(benchmark::kMillisecond)->Iterations(1);

// The daily refresh of the object links (storage and shop links, every bed and chest handed
// out again) on the full world after a new game.
void BM_FullWorldObjectLinks(benchmark::State& state) {
    fs::path game;
    if (!set_up_full_world(state, game)) return;
    for (auto _ : state) refresh_object_links();
    fs::current_path(game.parent_path());
}
BENCHMARK(BM_FullWorldObjectLinks)->Unit(benchmark::kMillisecond);

// The hourly item indexes on the full world: the used-item index and the place stores.
void BM_FullWorldItemIndexes(benchmark::State& state) {
    fs::path game;
    if (!set_up_full_world(state, game)) return;
    for (auto _ : state) rebuild_item_indexes();
    fs::current_path(game.parent_path());
}
BENCHMARK(BM_FullWorldItemIndexes)->Unit(benchmark::kMillisecond);

// Counters: the mean CPU of one tick and the worst fast-forward frame (21 ticks run in one
// frame while the player waits) over the day, in CPU milliseconds, and the worst frame that
// starts in hours 9, 10 and 15. The day is run three times from the same new game, and each
// frame counts with the least it took: the runs repeat the same world, so what the machine's
// other work adds to one run falls out.
void BM_FullWorldGameDay(benchmark::State& state) {
    constexpr int TICKS_A_DAY = 24 * TICKS_PER_GAME_HOUR;
    constexpr int TICKS_A_FRAME = 21;
    constexpr int FRAMES = (TICKS_A_DAY + TICKS_A_FRAME - 1) / TICKS_A_FRAME;
    constexpr int RUNS = 3;
    std::vector<double> least(FRAMES, 0);
    std::vector<int> hour_of(FRAMES, 0);
    double total = 0;
    for (auto _ : state) {
        for (int run = 0; run < RUNS; ++run) {
            fs::path game;
            if (!set_up_full_world(state, game)) return;
            double run_total = 0;
            for (int f = 0; f < FRAMES; ++f) {
                const int t = f * TICKS_A_FRAME;
                hour_of[f] = g_clock_hour >= 0 && g_clock_hour < 24 ? g_clock_hour : 0;
                const double start = cpu_now();
                // The field loop holds these over a frame's fast-forward ticks.
                const MealSeatScope meal_seats;
                const ShopStockScope shop_stocks;
                const LinkingMapScope linking_maps;
                for (int k = t; k < TICKS_A_DAY && k < t + TICKS_A_FRAME; ++k) run_world_step();
                const double spent = cpu_now() - start;
                run_total += spent;
                if (run == 0 || spent < least[f]) least[f] = spent;
            }
            if (run == 0 || run_total < total) total = run_total;
            fs::current_path(game.parent_path());
        }
    }
    double worst_frame = 0;
    double worst_at_hour[24] = {};
    for (int f = 0; f < FRAMES; ++f) {
        worst_frame = std::max(worst_frame, least[f]);
        worst_at_hour[hour_of[f]] = std::max(worst_at_hour[hour_of[f]], least[f]);
    }
    state.counters["tick_us"] = total / TICKS_A_DAY;
    state.counters["worst_frame_ms"] = worst_frame / 1000;
    // The hours when the lords decide and stock their stores.
    for (int hour : {9, 10, 15})
        state.counters["worst_h" + std::to_string(hour) + "_ms"] = worst_at_hour[hour] / 1000;
}
BENCHMARK(BM_FullWorldGameDay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
