// Per-tick queries over a populated world: decoding locations, finding the
// place that holds a location, and the stance between two characters.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "kit.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

// Fills the world tables once, then times four lookups, one query per iteration. The location
// queries walk a shared list of 4,096 codes drawn in advance, which keeps the random draws out of
// the timing; the stance query steps through character numbers instead. The list length is a power
// of two, so a mask of 4095 wraps the index.
std::vector<int> g_codes;

// 40 forces of rulers with three-level master chains, places with parents,
// interiors on two floors, and locations spread over every map kind.
void populate() {
    static bool done = false;
    if (done) return;
    done = true;
    SeedRand(12345);
    for (int p = 50; p < 300; ++p) {
        g_area_places[p].kind = 1 + GetRand(4);
        // Multiples of five are top places and the four after each hang from it (57 gives 50 + 5 *
        // 1 = 55), so no chain of parents loops.
        g_area_places[p].parent = p % 5 == 0 ? 0 : 50 + 5 * ((p - 50) / 5);
        g_area_places[p].ruler = 1 + GetRand(39);
        g_area_places[p].site = GetRand(745471);
    }
    for (int i = 1; i < 1200; ++i) {
        g_interiors[i].parent = i % 3 == 0 ? 0 : 50 + GetRand(249);
        // Every third interior hangs from the one before it, which has a place as its parent.
        g_interiors[i].parent_interior = i % 3 == 0 ? i - 1 : 0;
    }
    for (int c = 1; c < 3000; ++c) {
        CharacterRecord& r = g_characters[c];
        r.state = 1;
        r.rank = GetRand(9) * 1000000;
        if (c <= 40) {
            r.job = JOB_MONARCH * 1000000;
        } else {
            // Masters have lower numbers than their vassals, so each chain ends at a monarch: 1500
            // leads to 41 + 64 = 105, and 105 to 1 + 25 = 26.
            int master = c < 400 ? 1 + c % 40 : 41 + c % 359;
            r.superiors = master * 10000;
        }
        r.served_place = 50 + GetRand(249);
    }
    for (int a = 1; a <= 40; ++a)
        for (int b = 1; b <= 40; ++b) g_relations[a][b] = 500000000 + GetRand(2) * 1000;
    g_codes.resize(4096);
    for (int& code : g_codes) {
        switch (GetRand(2)) {
            case 0: code = GetRand(745471); break;
            case 1: code = make_location(1, GetRand(4095), 50 + GetRand(249)); break;
            default: code = make_location(2, GetRand(543), 1 + GetRand(1198)); break;
        }
    }
}

void BM_decode_location(benchmark::State& state) {
    populate();
    std::size_t i = 0;
    for (auto _ : state) {
        int map, kind, cell;
        decode_location(g_codes[i++ & 4095], map, kind, cell);
        benchmark::DoNotOptimize(map + kind + cell);
    }
}
BENCHMARK(BM_decode_location);

void BM_location_distance(benchmark::State& state) {
    populate();
    std::size_t i = 0;
    for (auto _ : state) {
        // The two indices never match, since their difference 6i + 1 is odd.
        benchmark::DoNotOptimize(location_distance(g_codes[i & 4095], g_codes[(i * 7 + 1) & 4095]));
        ++i;
    }
}
BENCHMARK(BM_location_distance);

void BM_get_location_place(benchmark::State& state) {
    populate();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(get_location_place(g_codes[i++ & 4095]));
}
BENCHMARK(BM_get_location_place);

void BM_get_character_stance(benchmark::State& state) {
    populate();
    int a = 1, b = 1500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(get_character_stance(a, b));
        a = a % 2999 + 1;
        // Both numbers wrap within 1 to 2999, so row 0 is not queried.
        b = (b + 37) % 2999 + 1;
    }
}
BENCHMARK(BM_get_character_stance);

}  // namespace

BENCHMARK_MAIN();
