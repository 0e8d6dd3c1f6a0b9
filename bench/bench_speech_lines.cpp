// Composing conversation lines: every situation of a table for every speech type with lines,
// in the polite and the plain register.
#include <benchmark/benchmark.h>

#include <cstring>

#include "shell/boxes.h"
#include "speech/line_composer.h"
#include "state/characters.h"
#include "talk/small_talk.h"

namespace {

// Speakers 1 .. 25 with the speech types 0 .. 19 and 23 .. 27; each serves row 26, so he
// is polite toward it, and is plain toward no one (listener 0).
constexpr int SPEAKER_COUNT = 25;
constexpr int MASTER = 26;

void set_up_speakers() {
    for (int c = 0; c <= MASTER; ++c) {
        std::memset(&g_characters[c], 0, sizeof g_characters[c]);
        std::memset(g_relations[c], 0, sizeof g_relations[c]);
        g_characters[c].state = CHARACTER_STATE_NORMAL;
        g_characters[c].race = RACE_HUMAN * 1000000;
        g_characters[c].age_sex = 30 * 1000000 + 70 * 1000;
        std::strcpy(g_character_names[c], "ヴァレンティーナ");
    }
    for (int k = 0; k < SPEAKER_COUNT; ++k) {
        CharacterRecord& c = g_characters[1 + k];
        c.speech_type = k < 20 ? k : k + 3;
        c.superiors = MASTER * 10000 + MASTER;
        c.rank = RANK_PRIVATE * 1000000;
    }
    g_characters[MASTER].rank = RANK_BARON * 1000000;
}

// Composes situations first .. last for all 25 speakers, toward the master and toward no one.
void compose_range(benchmark::State& state, int first, int last) {
    set_up_speakers();
    char buffer[LINE_BUFFER_BYTES];
    for (auto _ : state) {
        int faces = 0;
        for (int speaker = 1; speaker <= SPEAKER_COUNT; ++speaker)
            for (int listener : {MASTER, 0})
                for (int situation = first; situation <= last; ++situation)
                    faces += compose_line(buffer, speaker, listener, situation);
        benchmark::DoNotOptimize(faces);
        benchmark::DoNotOptimize(buffer);
    }
    state.SetItemsProcessed(state.iterations() * SPEAKER_COUNT * 2 * (last - first + 1));
}

// Situations 0 .. 99: 5000 lines a pass.
void BM_ComposeLines_0_99(benchmark::State& state) { compose_range(state, 0, 99); }
BENCHMARK(BM_ComposeLines_0_99)->Unit(benchmark::kMillisecond);

// Situations 100 .. 299, with an item name, an art name and a skill name to copy or put in
// front: 10000 lines a pass.
void BM_ComposeLines_100_299(benchmark::State& state) {
    std::strcpy(g_text_slot_a, "ミスリルの剣");
    std::strcpy(g_text_slot_w, "ファイアボール");
    std::strcpy(g_talk_skill_name, "剣術");
    compose_range(state, 100, 299);
}
BENCHMARK(BM_ComposeLines_100_299)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
