// Filling every battle line (situations 0 .. 79, the greeting included) for
// all 2,999 characters, as a new world or a full reset does. Target: under
// 50 ms on one core.
#include <benchmark/benchmark.h>

#include <cstring>

#include "speech/battle_lines.h"
#include "state/characters.h"

namespace {

void set_up_characters() {
    const int types[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                         12, 13, 14, 15, 16, 17, 23, 24, 25, 26, 27, 19};
    for (int c = 1; c <= 2999; ++c) {
        std::memset(&g_characters[c], 0, sizeof g_characters[c]);
        g_characters[c].speech_type = types[c % 24];
        g_characters[c].job = (c % 7) * 1000000;
        g_characters[c].age_sex = 30 * 1000000;
    }
}

void BM_FillAllBattleLines(benchmark::State& state) {
    set_up_characters();
    for (auto _ : state) {
        for (int c = 1; c <= 2999; ++c) fill_battle_lines(-1, c);
        benchmark::DoNotOptimize(g_character_lines[2999][54][0]);
    }
}
BENCHMARK(BM_FillAllBattleLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
