// The world tick on a world that has run for a while: a save of the full-size world made by
// the soak program (say `soak --game game-full --days 180 --save-days --work year`, whose slot
// 1 then holds the end of day 180), named by VELLMORA_YEAR_SAVE (the folder holding the save
// files, e.g. year/savedata/save1). The save is loaded into a scratch copy of ./game-full, so
// run from the build folder. Without the variable the benchmarks report an error and measure
// nothing.
//
// BM_YearWorldGameDay: one game day (44,640 world ticks in frames of 21, as the field runs
// them while the player waits) with the CPU of each part of the tick; counters: the mean
// microseconds of a tick and of each part, the worst 21-tick frame in milliseconds, and the
// mean milliseconds of the tick that starts an hour (its clock runs the hourly routines and
// every character's hourly step, the most of any tick but the day's first) and the
// milliseconds of the day's first tick (the daily routines and every character's daily upkeep).
// BM_YearWorldRestDay: resting one game day (pass_time of twice 12 hours with its dimmed frames);
// its time is the CPU of the whole rest.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "field/model/place_hierarchy.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/passing_time.h"
#include "field/scene/world_clock.h"
#include "field/scene/field_loop.h"
#include "replay/world_run.h"
#include "world_ai/npc_ai.h"
#include "world_ai/movement.h"
#include "world_ai/shopping_trips.h"
#include "characters/map_actors.h"
#include "world_ai/daily_routine.h"

namespace {

namespace fs = std::filesystem;

double cpu_now() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Loads the named save into a scratch copy of ./game-full (the process moves into it);
// `home` gets the folder to return to.
bool load_year_world(benchmark::State& state, fs::path& home) {
    const char* save = std::getenv("VELLMORA_YEAR_SAVE");
    if (save == nullptr || *save == '\0') {
        state.SkipWithError("VELLMORA_YEAR_SAVE names no save folder (see the comment at the top)");
        return false;
    }
    const fs::path from = fs::absolute(save);
    std::error_code ec;
    if (!fs::exists(from / "adata00.dat", ec)) {
        state.SkipWithError("VELLMORA_YEAR_SAVE holds no save files");
        return false;
    }
    home = fs::current_path();
    if (!world_run::enter_scratch_game(home / "game-full", home / "year_world_work", false)) {
        state.SkipWithError("no full-size world in ./game-full");
        return false;
    }
    fs::copy(from, fs::path("savedata") / "save1",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    world_run::load_program_data();
    if (ec || load_game(1) != 1) {
        state.SkipWithError("the save did not load");
        fs::current_path(home);
        return false;
    }
    int rows = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) rows += g_characters[c].state != 0;
    state.counters["characters"] = rows;
    return true;
}

void BM_YearWorldGameDay(benchmark::State& state) {
    fs::path home;
    if (!load_year_world(state, home)) return;
    constexpr int TICKS_A_DAY = 24 * TICKS_PER_GAME_HOUR;
    constexpr int TICKS_A_FRAME = 21;
    double worst_frame = 0, total = 0;
    double parts[4] = {};
    double hour_ticks = 0, day_tick = 0;
    int hours = 0;
    for (auto _ : state) {
        for (int t = 0; t < TICKS_A_DAY; t += TICKS_A_FRAME) {
            const double start = cpu_now();
            // The field loop holds these over a frame's fast-forward ticks.
            const MealSeatScope meal_seats;
            const ShopStockScope shop_stocks;
            const LinkingMapScope linking_maps;
            const LodgingIndexScope lodgings;
            for (int k = t; k < TICKS_A_DAY && k < t + TICKS_A_FRAME; ++k) {
                // The parts of run_world_step, timed one by one.
                const double a = cpu_now();
                tick_npc_ai();
                const double b = cpu_now();
                step_map_actors();
                const double c = cpu_now();
                settle_moving_characters();
                const double d = cpu_now();
                advance_world_clock();
                const double e = cpu_now();
                parts[0] += b - a;
                parts[1] += c - b;
                parts[2] += d - c;
                parts[3] += e - d;
                if (g_new_hour == 1) {
                    hour_ticks += e - a;
                    ++hours;
                }
                if (g_new_day == 1 && g_new_hour == 1) day_tick = e - a;
            }
            const double spent = cpu_now() - start;
            total += spent;
            if (spent > worst_frame) worst_frame = spent;
        }
    }
    state.counters["tick_us"] = total / TICKS_A_DAY;
    state.counters["ai_us"] = parts[0] / TICKS_A_DAY;
    state.counters["walkers_us"] = parts[1] / TICKS_A_DAY;
    state.counters["settle_us"] = parts[2] / TICKS_A_DAY;
    state.counters["clock_us"] = parts[3] / TICKS_A_DAY;
    state.counters["worst_frame_ms"] = worst_frame / 1000;
    state.counters["hour_tick_ms"] = hours > 0 ? hour_ticks / hours / 1000 : 0;
    state.counters["day_tick_ms"] = day_tick / 1000;
    fs::current_path(home);
}
BENCHMARK(BM_YearWorldGameDay)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_YearWorldRestDay(benchmark::State& state) {
    fs::path home;
    if (!load_year_world(state, home)) return;
    // In two halves with a meal before each, as the soak rests: a party that waits a whole
    // day unfed starves.
    for (auto _ : state)
        for (int half = 0; half < 2; ++half) {
            world_run::feed_player_party();
            pass_time(12);
        }
    fs::current_path(home);
}
BENCHMARK(BM_YearWorldRestDay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
