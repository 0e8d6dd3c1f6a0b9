// The character list's sort over a full list of 3000 entries (2999 characters and the
// list's capacity), by name and by "FS" (the subject's affinity, never met last), each run
// starting from the same shuffled order. The goal is well under one 30-ms frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "field/scene/character_list.h"
#include "kit.h"
#include "state/characters.h"

namespace {

void populate(ListEntry* entries) {
    SeedRand(31);
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& r = g_characters[c];
        std::memset(&r, 0, sizeof r);
        r.state = GetRand(9) == 0 ? 0 : CHARACTER_STATE_NORMAL;  // some rows absent
        r.kind = GetRand(19) == 0 ? CHARACTER_KIND_TEMPLATE : CHARACTER_KIND_PERSON;
        r.level = GetRand(99);
        std::snprintf(g_character_names[c], NAME_BYTES, "%c%c%c name %d", 'A' + GetRand(25),
                      'a' + GetRand(25), 'a' + GetRand(25), c);
        g_relations[1][c] = make_relation_cell(GetRand(4) == 0 ? AFFINITY_NEUTRAL : GetRand(999), 0, 0);
    }
    int n = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) entries[n++] = ListEntry{c, 0};
    for (int i = n - 1; i > 0; --i) {
        const int j = GetRand(i);
        const ListEntry t = entries[i];
        entries[i] = entries[j];
        entries[j] = t;
    }
    entries[n] = ListEntry{0, 0};
}

void run(benchmark::State& bench, int column) {
    static ListEntry start[CHARACTER_LIST_CAPACITY];
    static ListEntry entries[CHARACTER_LIST_CAPACITY];
    populate(start);
    for (auto _ : bench) {
        bench.PauseTiming();
        std::memcpy(entries, start, sizeof entries);
        ListState state{};
        state.subject = 1;
        bench.ResumeTiming();
        sort_character_list(entries, state, column);
        benchmark::DoNotOptimize(entries[0].id);
    }
}

void BM_SortCharacterListByName(benchmark::State& bench) { run(bench, 1); }
void BM_SortCharacterListByAffinity(benchmark::State& bench) { run(bench, 27); }

BENCHMARK(BM_SortCharacterListByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortCharacterListByAffinity)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
