// One world tick of 999 running officer jobs (goal: under 0.2 ms), and making a lord the
// vassal of another when he heads a chain of 500 vassals (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/model/places.h"
#include "government/officer_jobs.h"
#include "government/vassals.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

namespace {

constexpr int TOWN = 70;

// Wipes all three tables first, because both benchmarks share them and the chain benchmark leaves
// its 501 characters behind.
void base_world() {
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_area_places, 0, sizeof g_area_places);
    std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
    PlaceRecord& p = g_area_places[TOWN];
    p.kind = PLACE_KIND_TOWN;
    p.ruler = p.lord = 30;
    CharacterRecord& lord = g_characters[30];
    lord.state = 1;
    lord.job = JOB_MONARCH * 1000000;
    lord.rank = 10 * 1000000;
    // Comes to 1700100 for town 70.
    lord.home = 1000000 + TOWN * 10000 + 100;
    g_characters[OFFICER_STAND_IN_ID].state = 1;
    g_player = 1;
}

void BM_RunOfficerJobs(benchmark::State& state) {
    base_world();
    // The first field cycles through 1 to 8: row 1 gets 2, row 7 gets 8 and row 8 gets 1. All rows
    // share character 30 and town 70.
    for (int row = 1; row <= OFFICER_JOB_LAST; ++row)
        g_officer_jobs[row] = OfficerJobRecord{1 + row % 8, 30, TOWN, TOWN, 0, 30, 0, {}, {}};
    for (auto _ : state) {
        // Only the tick count is put back between iterations; the other fields are filled once,
        // before the timing.
        for (int row = 1; row <= OFFICER_JOB_LAST; ++row) g_officer_jobs[row].ticks = 0;
        run_officer_jobs();
    }
}
BENCHMARK(BM_RunOfficerJobs)->Unit(benchmark::kMicrosecond);

void BM_MakeVassalChain500(benchmark::State& state) {
    for (auto _ : state) {
        // The world is rebuilt untimed for each iteration, so that every call meets the whole
        // chain and not the result of the call before.
        state.PauseTiming();
        base_world();
        // 100 heads the chain 101 -> 100, 102 -> 101, ... of 500 vassals.
        for (int c = 100; c <= 600; ++c) {
            CharacterRecord& ch = g_characters[c];
            ch.state = 1;
            ch.job = JOB_OFFICER * 1000000;
            ch.rank = 4 * 1000000;
            // The superior is packed in ten-thousands: 101 gets 1000000 and 102 gets 1010000. Only
            // 100 starts without one.
            ch.superiors = c == 100 ? 0 : (c - 1) * 10000;
        }
        state.ResumeTiming();
        make_vassal(30, 100, VASSAL_MODE_SUBMIT);
    }
}
BENCHMARK(BM_MakeVassalChain500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
