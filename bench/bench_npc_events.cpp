// One world tick of 499 running scene rows (goal: under 20 us), and the demotion check over
// 2,999 characters (goal: under 50 us).
#include <benchmark/benchmark.h>

#include <cstring>

#include "government/personnel.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/talk.h"
#include "talk/npc_events.h"

namespace {

void BM_TickNpcEvents499(benchmark::State& state) {
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_npc_events, 0, sizeof g_npc_events);
    g_player = 1;
    // Rows of every type between their spoken ticks, each with its own two participants.
    for (int row = 1; row <= NPC_EVENT_LAST; ++row) {
        NpcEventRecord& e = g_npc_events[row];
        // The three kinds take turns: row 1 gets 2000000, row 2 gets 3000000 and row 3 gets
        // 1000000.
        e.kind = (1 + row % 3) * 1000000;
        // Row 1 takes characters 102 and 103, row 2 takes 104 and 105, so no two rows share a
        // participant.
        e.participants[0] = 100 + 2 * row;
        e.participants[1] = 101 + 2 * row;
        for (int i = 0; i < 2; ++i) {
            CharacterRecord& c = g_characters[e.participants[i]];
            c.state = 1;
            // Points the character back at its row, so that both sides of the pairing agree.
            c.event_link = row * 1000000;
        }
    }
    for (auto _ : state) {
        // Every call starts from the same tick, so the rows don't move on through their scenes
        // between iterations. This reset is inside the timed part.
        for (int row = 1; row <= NPC_EVENT_LAST; ++row) g_npc_events[row].tick = 20;
        tick_npc_events();
        benchmark::DoNotOptimize(g_npc_events[NPC_EVENT_LAST].tick);
    }
}
BENCHMARK(BM_TickNpcEvents499)->Unit(benchmark::kMicrosecond);

void BM_DemotionCheck2999(benchmark::State& state) {
    std::memset(g_characters, 0, sizeof g_characters);
    g_characters[2].rank = 9 * 1000000;
    for (int c = 3; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& ch = g_characters[c];
        ch.state = 1;
        // Every seventh character has no superior; the others get 20000, which stands for
        // character 2, ranked above.
        ch.superiors = (c % 7 == 0 ? 0 : 2) * 10000;
        ch.rank = (c % 9) * 1000000;
        // Spreads the merit over 0 to 9998 ten-thousands: character 3 gets 1110000, while 271
        // wraps round to 280000.
        ch.merit_influence = (c * 37 % 9999) * 10000;
    }
    for (auto _ : state) {
        int due = 0;
        for (int c = 1; c <= CHARACTER_LAST; ++c) {
            const int master = character_master(g_characters[c]);
            if (master > 0 && check_promotion_due(master, c) == DEMOTION_DUE) ++due;
        }
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(BM_DemotionCheck2999)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
