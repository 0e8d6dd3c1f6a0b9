// Diplomacy and conquest on a full synthetic world: 250 rulers, 2,999 present characters
// and 250 castles and towns. start_war with the reactions of every ruler,
// calc_diplomacy_chance of an alliance (with the weight of every third ruler) and
// capture_territory with its rebuilds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "campaigns/attacks.h"
#include "campaigns/diplomacy.h"
#include "kit/kit_headless.h"
#include "shell/message_log.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"

namespace {

constexpr int RULERS = 250;
constexpr int ATTACKER_RULER = 1;
constexpr int TARGET_RULER = 2;
constexpr int PLACE = 51;  // held by TARGET_RULER

// Rulers map to themselves and the rest follow in turn: 251 serves ruler 1, 252 ruler 2, 500 ruler
// 250. Hence ATTACKER_RULER + RULERS is a subordinate of the attacker.
int ruler_of(int c) { return (c - 1) % RULERS + 1; }

void build_world() {
    headless::reset();
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_character_stats, 0, sizeof g_character_stats);
    std::memset(g_relations, 0, sizeof g_relations);
    std::memset(g_area_places, 0, sizeof g_area_places);
    std::memset(g_place_economy, 0, sizeof g_place_economy);
    std::memset(g_faction_stats, 0, sizeof g_faction_stats);
    std::memset(g_tasks, 0, sizeof g_tasks);
    clear_message_log();
    // Character 2999 serves ruler 249, so the player belongs to neither of the two forces that the
    // benchmarks set against each other.
    g_player = 3000 - 1;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& ch = g_characters[c];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.party = c;
        // The same remainder as in ruler_of, so subordinates live in the place their own ruler
        // holds.
        const int place = FIRST_TERRITORY_PLACE + (c - 1) % RULERS;
        ch.home = ch.location = 1000000 + place * 10000 + 100;
        if (c <= RULERS) {
            ch.job = JOB_MONARCH * 1000000;
            ch.rank = RANK_KING * 1000000;
            g_rulers[c - 1] = c;
            std::snprintf(g_force_names[c], NAME_BYTES, "Force%d", c);
        } else {
            ch.superiors = ruler_of(c) * 10000;
            ch.job = JOB_OFFICER * 1000000;
            ch.rank = RANK_KNIGHT * 1000000;
        }
        g_character_stats[c].cha = 30;
    }
    // Both directions get the same cell because the values depend on a + b only: 350 .. 649 for
    // the first and 0 .. 2 for the state. Pairs of two rulers are written twice with equal
    // results.
    for (int a = 1; a <= CHARACTER_LAST; ++a)
        for (int b = 1; b <= RULERS; ++b)
            g_relations[a][b] = g_relations[b][a] = make_relation_cell(350 + (a + b) % 300, (a + b) % 3, 0);
    for (int k = 0; k < RULERS; ++k) {
        PlaceRecord& p = g_area_places[FIRST_TERRITORY_PLACE + k];
        p.kind = k % 3 == 0 ? PLACE_KIND_CASTLE : PLACE_KIND_TOWN;
        p.ruler = p.lord = k + 1;
        p.population = 500 * 10000 + 500;
        p.gold = 50000;
        // Power and units rise with the ruler's number, so no two forces are equal in strength.
        g_faction_stats[k + 1].power = k;
        g_faction_stats[k + 1].units = k;
    }
}

void neutral(int a, int b) {
    g_relations[a][b] = make_relation_cell(450, FORCE_STATE_NEUTRAL, 0);
    g_relations[b][a] = make_relation_cell(450, FORCE_STATE_NEUTRAL, 0);
}

void BM_StartWarWithReactions(benchmark::State& state) {
    build_world();
    for (auto _ : state) {
        // The war would still stand from the previous pass, so the pair is set back to neutral
        // each time. This is two cell writes inside the measured time.
        neutral(ATTACKER_RULER, TARGET_RULER);
        start_war(ATTACKER_RULER + RULERS, TARGET_RULER);  // a subordinate starts it
    }
}
BENCHMARK(BM_StartWarWithReactions)->Unit(benchmark::kMillisecond);

void BM_AllianceChanceAmong250Rulers(benchmark::State& state) {
    build_world();
    neutral(ATTACKER_RULER, TARGET_RULER);
    // The result is not used otherwise, and DoNotOptimize keeps the call from being removed.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            calc_diplomacy_chance(ATTACKER_RULER + RULERS, TARGET_RULER, 5000, PROPOSAL_ALLIANCE));
}
BENCHMARK(BM_AllianceChanceAmong250Rulers)->Unit(benchmark::kMillisecond);

void BM_CaptureWithRebuilds(benchmark::State& state) {
    build_world();
    for (auto _ : state) {
        state.PauseTiming();
        // After a capture the place belongs to the attacker, so without giving it back the next
        // pass would take a place already held. The reset is not timed.
        g_area_places[PLACE].ruler = g_area_places[PLACE].lord = TARGET_RULER;
        state.ResumeTiming();
        capture_territory(PLACE, ATTACKER_RULER + RULERS);
    }
}
BENCHMARK(BM_CaptureWithRebuilds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
