// The requests step that opens every talk, over a full task table of 9,999 rows that the
// visitor holds none of the settling kinds of (goal: under 1 ms), and the invitation answer
// (the same scan of the table).
#include <benchmark/benchmark.h>

#include <cstring>

#include "state/characters.h"
#include "state/field.h"
#include "state/talk.h"
#include "talk/party_invitation.h"
#include "talk/talk_requests.h"

namespace {

void fill_world() {
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_tasks, 0, sizeof g_tasks);
    std::memset(g_parties, 0, sizeof g_parties);
    g_player = 1;
    for (int c = 1; c <= 3; ++c) {
        g_characters[c].state = 1;
        g_characters[c].party = c;
        g_parties[c].members[0] = c;
    }
    // Rows of other takers, and a tenth of them the visitor's own running quests for others.
    for (int row = 1; row <= TASK_LAST; ++row) {
        TaskRecord& t = g_tasks[row];
        t.code = (1 + row % 5) * 1000000 + 1000;
        t.taker = row % 10 == 0 ? 1 : 100 + row % 2000;
        t.client = 200 + row % 1000;
        t.target = 300 + row % 500;
        t.report_to = 400;
    }
}

void BM_RunTalkRequests9999(benchmark::State& state) {
    fill_world();
    for (auto _ : state) benchmark::DoNotOptimize(run_talk_requests(1, 2));
}
BENCHMARK(BM_RunTalkRequests9999)->Unit(benchmark::kMicrosecond);

void BM_AnswerPartyInvitation9999(benchmark::State& state) {
    fill_world();
    for (auto _ : state) benchmark::DoNotOptimize(answer_party_invitation(1, 3));
}
BENCHMARK(BM_AnswerPartyInvitation9999)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
