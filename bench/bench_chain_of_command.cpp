// A rebellion and a succession in a world of 2,999 characters, the rebuild chain included
// (goal: under 10 ms each).
#include <benchmark/benchmark.h>

#include <cstring>

#include "government/chain_of_command.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

constexpr int KING = 30;
constexpr int LORD = 31;

// 2,999 persons: the king, 100 lords of castles and towns in rows 50..249 (half of them
// serving lord 31), and officers spread among the lords.
void base_world() {
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_area_places, 0, sizeof g_area_places);
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& ch = g_characters[c];
        ch.state = 1;
        ch.job = JOB_OFFICER * 1000000;
        ch.rank = 4 * 1000000;
        ch.personality = 50 * 1000000;
        ch.superiors = KING * 10000;
    }
    g_characters[KING].superiors = 0;
    g_characters[KING].job = JOB_MONARCH * 1000000;
    for (int p = 50; p < 250; ++p) {
        const int lord = 100 + p;
        PlaceRecord& place = g_area_places[p];
        place.kind = p % 2 == 0 ? PLACE_KIND_CASTLE : PLACE_KIND_TOWN;
        place.ruler = KING;
        place.lord = lord;
        g_characters[lord].job = JOB_LORD * 1000000;
        g_characters[lord].superiors = (p < 150 ? LORD : KING) * 10000;
        g_characters[lord].home = 1000000 + p * 10000 + 100;
    }
    g_characters[LORD].job = JOB_CORPS_LEADER * 1000000;
    for (int c = 400; c <= CHARACTER_LAST; ++c) g_characters[c].superiors = (150 + c % 200) * 10000;
    g_player = 1;
}

void BM_DeclareIndependence(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        base_world();
        state.ResumeTiming();
        declare_independence(LORD);
    }
}
BENCHMARK(BM_DeclareIndependence)->Unit(benchmark::kMillisecond);

void BM_OfferSuccession(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        base_world();
        state.ResumeTiming();
        offer_succession(KING, LORD);
    }
}
BENCHMARK(BM_OfferSuccession)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
