// The world tick on a world that has run for a while: the save named by VELLMORA_YEAR_SAVE
// (see year_save.h). Without the variable the benchmarks report an error and measure nothing.
//
// BM_YearWorldGameDay: one game day (44,640 world ticks in frames of 21, as the field runs
// them while the player waits) with the CPU of each part of the tick, run twice; counters: the
// mean microseconds of a tick and of each part, the worst 21-tick frame in milliseconds (over
// each frame's cheaper run, and over the first run alone), and the
// mean milliseconds of the tick that starts an hour (its clock runs the hourly routines and
// every character's hourly step, the most of any tick but the day's first) and the
// milliseconds of the day's first tick (the daily routines and every character's daily upkeep).
// A table follows the counters: the CPU of each routine of the world clock on the day's first
// tick, on a tick that starts an hour and on any other tick.
// BM_YearWorldRestDay: resting one game day (pass_time of twice 12 hours with its dimmed frames);
// its time is the CPU of the whole rest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "field/model/place_hierarchy.h"
#include "frontend/save_hash.h"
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
#include "year_save.h"

namespace {

namespace fs = std::filesystem;

double cpu_now() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// CPU of the world clock's routines, as reported to its trace: the time from one report to
// the next is the reported routine's. [0] holds the clock's own work before its first report
// (the calendar, the music switch); routine r is at [r + 1].
constexpr int ROUTINE_SLOTS = CLOCK_RUN_OFFICER_JOBS + 2;
struct RoutineTimes {
    double cpu[ROUTINE_SLOTS] = {};
};
RoutineTimes* g_routine_times = nullptr;
int g_routine_slot = 0;
double g_routine_since = 0;

void note_routine(int routine) {
    const double now = cpu_now();
    g_routine_times->cpu[g_routine_slot] += now - g_routine_since;
    g_routine_slot = std::clamp(routine + 1, 0, ROUTINE_SLOTS - 1);
    g_routine_since = now;
}

// advance_world_clock with its routines' CPU added to `times`.
void advance_world_clock_traced(RoutineTimes& times) {
    g_routine_times = &times;
    g_routine_slot = 0;
    g_routine_since = cpu_now();
    g_world_clock_trace = note_routine;
    advance_world_clock();
    g_world_clock_trace = nullptr;
    times.cpu[g_routine_slot] += cpu_now() - g_routine_since;
}

// The CPU of each 21-tick frame of one game day from the loaded save, and the parts of the
// tick summed over the day.
struct DayRun {
    std::vector<double> frames;
    double parts[4] = {};
    double hour_ticks = 0, day_tick = 0;
    int hours = 0;
    // The clock's routines on the day's first tick, on the other ticks that start an hour,
    // and on every other tick (when traced).
    RoutineTimes day_routines, hour_routines, tick_routines;
    std::uint64_t world = 0;  // the world's hash at the end of the day
};

DayRun run_one_day(bool trace_routines) {
    constexpr int TICKS_A_DAY = 24 * TICKS_PER_GAME_HOUR;
    constexpr int TICKS_A_FRAME = 21;
    DayRun run;
    // The random source is not part of a save: both runs start from the same seed.
    SeedRand(180);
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
            RoutineTimes routines;
            if (trace_routines)
                advance_world_clock_traced(routines);
            else
                advance_world_clock();
            const double e = cpu_now();
            RoutineTimes& into = g_new_day == 1 && g_new_hour == 1 ? run.day_routines
                                 : g_new_hour == 1                 ? run.hour_routines
                                                                   : run.tick_routines;
            for (int r = 0; r < ROUTINE_SLOTS; ++r) into.cpu[r] += routines.cpu[r];
            run.parts[0] += b - a;
            run.parts[1] += c - b;
            run.parts[2] += d - c;
            run.parts[3] += e - d;
            if (g_new_hour == 1) {
                run.hour_ticks += e - a;
                ++run.hours;
            }
            if (g_new_day == 1 && g_new_hour == 1) run.day_tick = e - a;
        }
        run.frames.push_back(cpu_now() - start);
    }
    run.world = combine_save_hashes(hash_world_tables());
    return run;
}

// The share of the clock's routines in the traced run, printed after the counters.
void print_routines(const DayRun& run) {
    constexpr int TICKS_A_DAY = 24 * TICKS_PER_GAME_HOUR;
    const int other_ticks = TICKS_A_DAY - std::max(run.hours, 1);
    std::printf("%-24s %12s %12s %12s\n", "clock routine (traced run)", "day tick ms", "hour tick ms",
                "other tick us");
    for (int r = 0; r < ROUTINE_SLOTS; ++r)
        std::printf("%-24s %12.3f %12.3f %12.3f\n",
                    r == 0 ? "the clock itself" : world_run::routine_name(r - 1),
                    run.day_routines.cpu[r] / 1000,
                    run.hours > 1 ? run.hour_routines.cpu[r] / (run.hours - 1) / 1000 : 0.0,
                    run.tick_routines.cpu[r] / other_ticks);
}

// The day is run twice from the same save; the world is the same both times, so each frame
// does the same work twice. The worst frame is taken over each frame's cheaper run: a frame
// the host interrupted in one run (the machines these run on stall a process for 10 to 25 ms
// now and then, at no fixed tick) counts with its other run. The worst frame of the first run
// alone is given too.
void BM_YearWorldGameDay(benchmark::State& state) {
    fs::path home;
    if (!year_save::load(state, home, "year_world_work")) return;
    constexpr int TICKS_A_DAY = 24 * TICKS_PER_GAME_HOUR;
    for (auto _ : state) {
        const DayRun first = run_one_day(false);
        if (load_game(1) != 1) {
            state.SkipWithError("the save did not load a second time");
            break;
        }
        const DayRun second = run_one_day(true);
        if (second.world != first.world || second.frames.size() != first.frames.size()) {
            state.SkipWithError("the second run of the day ended in another world");
            break;
        }
        double total = 0, worst_first = 0, worst = 0;
        for (std::size_t f = 0; f < first.frames.size(); ++f) {
            total += first.frames[f];
            worst_first = std::max(worst_first, first.frames[f]);
            worst = std::max(worst, std::min(first.frames[f], second.frames[f]));
        }
        state.counters["tick_us"] = total / TICKS_A_DAY;
        state.counters["ai_us"] = first.parts[0] / TICKS_A_DAY;
        state.counters["walkers_us"] = first.parts[1] / TICKS_A_DAY;
        state.counters["settle_us"] = first.parts[2] / TICKS_A_DAY;
        state.counters["clock_us"] = first.parts[3] / TICKS_A_DAY;
        state.counters["worst_frame_ms"] = worst / 1000;
        state.counters["worst_frame_one_run_ms"] = worst_first / 1000;
        state.counters["hour_tick_ms"] = first.hours > 0 ? first.hour_ticks / first.hours / 1000 : 0;
        state.counters["day_tick_ms"] = first.day_tick / 1000;
        print_routines(second);
    }
    fs::current_path(home);
}
BENCHMARK(BM_YearWorldGameDay)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_YearWorldRestDay(benchmark::State& state) {
    fs::path home;
    if (!year_save::load(state, home, "year_world_work")) return;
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
