// The hunt pass every character move makes, over a full task table: 9999 running rows, none
// of them a hunt (the common case), then the same after a row was claimed, when the pass
// lists the hunt rows again first.
#include <benchmark/benchmark.h>

#include <cstring>

#include "state/characters.h"
#include "state/talk.h"
#include "talk/hunt_targets.h"

namespace {

void populate() {
    std::memset(g_tasks, 0, sizeof g_tasks);
    const int kinds[] = {TASK_KIND_DELIVERY,      TASK_KIND_COURIER,        TASK_KIND_EXTERMINATION,
                         TASK_KIND_PATROL,        TASK_KIND_ORDER_COMMERCE, TASK_KIND_ERRAND_PATROL,
                         TASK_KIND_ERRAND_SUMMONS};
    for (int row = 1; row <= TASK_LAST; ++row) {
        TaskRecord& t = g_tasks[row];
        t.code = kinds[row % 7] * 1000000 + 1000;
        t.taker = 100 + row % 2000;
        t.objective = 2005000;
        t.target = 50 + row % 250;
        t.hours_left = -1;
    }
    for (int c = 100; c < 2100; ++c) {
        g_characters[c].state = 1;
        g_characters[c].location = 1000000 + (50 + c % 250) * 10000 + 100;
    }
    ++g_task_rows_version;
}

void BM_UpdateHuntTargetsNoHunt(benchmark::State& state) {
    populate();
    update_hunt_targets();  // lists the hunt rows once, as the first move after a claim does
    for (auto _ : state) {
        update_hunt_targets();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateHuntTargetsNoHunt)->Unit(benchmark::kMicrosecond);

void BM_UpdateHuntTargetsAfterAClaim(benchmark::State& state) {
    populate();
    for (auto _ : state) {
        ++g_task_rows_version;
        update_hunt_targets();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateHuntTargetsAfterAClaim)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
