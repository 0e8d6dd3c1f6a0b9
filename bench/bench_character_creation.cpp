// Filling the generated character rows 500 .. 2999 the way the world population
// does: names, stats, skills, equipment, arts, traits, looks, relations toward
// every character alive and the identity stamp, for 2500 people in one run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "characters/random_characters.h"
#include "characters/starting_kit.h"
#include "kit.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/master.h"

namespace {

constexpr int PLACE_FIRST = 50;
constexpr int PLACE_LAST = 299;

// 499 predefined characters with homes in 250 places, and the masters the
// generators hand out: weapons, shields and armour, 40 art masters, 60 traits.
void set_up_world() {
    // Seeded once per set-up and not per iteration, so the places and predefined characters are
    // the same in every run of the program.
    SeedRand(99);
    reset_vocabulary_tables();
    for (int p = PLACE_FIRST; p <= PLACE_LAST; ++p) {
        PlaceRecord& pl = g_area_places[p];
        pl.kind = p % 3 == 0 ? PLACE_KIND_CASTLE : PLACE_KIND_TOWN;
        // GetRand includes its upper bound, so the site lies in rows 0 to 727 and columns 0 to
        // 1023 of the world map.
        pl.site = GetRand(727) * 1024 + GetRand(1023);
    }
    for (int c = 1; c < FIRST_GENERATED_CHARACTER; ++c) {
        CharacterRecord& r = g_characters[c];
        std::memset(&r, 0, sizeof r);
        r.state = 1;
        r.job = (c <= 20 ? JOB_MONARCH : GetRand(21)) * 1000000;
        // The first 20 characters are monarchs without a superior, and each later one serves one
        // of them: c = 45 gets 1 + 5 = 6, stored as 60000.
        r.superiors = c <= 20 ? 0 : (1 + c % 20) * 10000;
        // Packs place and cell into one number. Character 300 lives in place 50 + 50 = 100, which
        // gives 2002000.
        r.home = 1000000 + (PLACE_FIRST + c % 250) * 10000 + 2000;
    }
    const int item_types[] = {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 22, 27, 33};
    for (int t : item_types) {
        g_item_types[t].type = t;
        g_item_types[t].kind = t <= 14 ? 1 : 16;
        g_item_types[t].weight_hands = 3000000 + (t == 11 || t == 13 || t == 12 || t == 14 ? 1000 : 0);
    }
    // The step of 3 gives 40 masters, alternately odd and even. It also leaves a % 3 at 1, so all
    // of them have grade 2.
    for (int a = 1; a <= 120; a += 3) {
        ArtRecord& m = g_art_types[a];
        m.art_type = a;
        m.weapon_kind = a % 2 ? 1 + a % 8 : 30 + a % 6;
        m.grade = 1 + a % 3;
        m.element = a % 7;
        m.item_rule = (a % 2 + 1) * 10000;
    }
    // Gives 60 traits, whose grades cycle through 2, 5 and 8 and whose category is 1 throughout.
    for (int t = 1; t <= 180; t += 3) {
        g_trait_types[t].grade = 1 + t % 9;
        g_trait_types[t].category = t % 3;
    }
}

// Undoes the previous iteration outside the timing: state 0 marks a character row as free, and the
// items are cleared as well.
void free_generated_rows() {
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) g_characters[c].state = 0;
    std::memset(g_items, 0, sizeof g_items);
}

void BM_FillGeneratedRows(benchmark::State& state) {
    set_up_world();
    for (auto _ : state) {
        state.PauseTiming();
        free_generated_rows();
        state.ResumeTiming();
        begin_creation_run();
        int made = 0;
        // Has no count of its own: it stops when create_random_character returns 0. The made
        // counter then reports how many rows were really filled.
        for (int n = 0;; ++n) {
            RandomCharacterTemplate t{
                TEMPLATE_RANDOM, 0, n % 5 == 0 ? 1 : 0, n % 22, TEMPLATE_RANDOM, 0, 0, 0};
            // Home and location are the same spot, spread over all 250 places. For n = 260 that is
            // place 60 and cell 2020, or 1602020.
            t.home = t.location = 1000000 + (PLACE_FIRST + n % 250) * 10000 + 2000 + n % 30;
            if (create_random_character(&t) == 0) break;
            ++made;
        }
        end_creation_run();
        benchmark::DoNotOptimize(made);
        state.counters["characters"] = made;
    }
}
BENCHMARK(BM_FillGeneratedRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
