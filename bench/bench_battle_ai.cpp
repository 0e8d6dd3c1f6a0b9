// The battle AI's frame pass (run_battle_ai) for two shown sides of 25 units with 30 arts
// each: attack arts of one unit, of areas and of the whole field, heals and hostile support
// arts. Every iteration is one battle frame: the action the AI started is cleared again
// outside the timing so that the next frame decides anew, and every 50 frames the whole
// battle returns to its start (fresh cool-downs and think counters). The worst and the
// median frame are reported as counters (milliseconds of the thread's CPU time, so that other
// programs on the machine do not show up as slow frames), with the page faults of the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <vector>

#include "battle/battle_ai.h"
#include "battle/battle_grid.h"
#include "kit/kit.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int BATTLE = 3;
constexpr int SIDES[2] = {5, 6};
constexpr int UNITS = 25;
constexpr int FRAMES_PER_ROUND = 50;

void make_art(ArtRecord& a, int s) {
    std::memset(&a, 0, sizeof a);
    a.art_type = 1 + s;
    a.grade = 1;
    a.power = 10 + s;
    a.hit = 90;
    a.hits = 1 + s % 3;
    a.usability = 1000000;  // battle only
    a.range = 9000;         // every column
    a.action_frames = 20;
    a.support_rate = 100;
    a.skill_scaling = 4000000;
    if (s >= 5 && s < 10) a.area = 5 * 1000000 + 1000;  // a circle around the aimed cell
    if (s >= 10 && s < 12) a.area = 3 * 1000000;        // the whole field
    if (s >= 12 && s < 15) a.en_ap_cost = 20 * 1000;    // AP arts
    if (s >= 15 && s < 20) {                            // heals
        a.form = 1000000;
        a.side_rule = 1;
        a.power = 80;
        a.support_rate = 999;
        a.support_codes = 1000000;
    }
    if (s >= 20 && s < 23) {  // hostile support: slow
        a.form = 1000000;
        a.support_codes = 54000000;
    }
    if (s == 26) a.art_type = 7;   // guard
    if (s == 27) a.art_type = 92;  // withdrawal
}

void build_battle() {
    std::memset(g_battles, 0, sizeof g_battles);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    g_current_battle = BATTLE;
    BattleRecord& b = g_battles[BATTLE];
    b.kind = BATTLE_KIND_ATTACK;
    b.mode = BATTLE_MODE_SHOWN;
    b.side0 = SIDES[0];
    b.side1 = SIDES[1];
    b.momentum[0] = b.momentum[1] = 1000;
    b.depth[0] = b.depth[1] = 5;
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        g_battle_grid[cell].x = cell % BATTLE_GRID_COLUMNS * 40;
        g_battle_grid[cell].y = cell / BATTLE_GRID_COLUMNS * 40;
    }
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < UNITS; ++k) {
            const int c = 1 + side * UNITS + k;
            CharacterRecord& ch = g_characters[c];
            std::memset(&ch, 0, sizeof ch);
            ch.state = CHARACTER_STATE_NORMAL;
            ch.level = 20;
            ch.party = c;
            ch.ai_type = make_ai_type(k % 4, k % 2 == 0 ? 0 : 20, k % 3);
            CharacterStatsRecord& st = g_character_stats[c];
            std::memset(&st, 0, sizeof st);
            st.max_hp = 300;
            st.current_hp = 150 + 5 * k;  // some want healing
            st.current_mp = 200;
            st.current_st = 200;
            st.current_ap = st.max_ap = 150;
            st.str = st.vit = st.dex = st.agi = st.mag = 20;
            for (int s = 0; s < 30; ++s) make_art(g_arts[c][s], s);
            BattleUnitRecord& u = g_battle_sides[SIDES[side]].slots[k];
            u.character = c;
            u.side_flag = side;
            u.queued_command = -1;
            // Side 0 on the left half (columns 0..4), side 1 on the right (5..9).
            const int col = side == 0 ? 4 - k / 5 : 5 + k / 5;
            u.cell = (k % 5) * BATTLE_GRID_COLUMNS + col;
            u.orders = make_battle_orders(k % 3, k % 5 == 4 ? 0 : k % 4, 0, 1);
            g_battle_grid[u.cell].occupant = make_unit_code(SIDES[side], k);
            ch.battle_unit = g_battle_grid[u.cell].occupant;
        }
    }
}

// Clears the action the last frame started, so that the next frame may decide again.
void release_actions() {
    for (int side : SIDES)
        for (BattleUnitRecord& u : g_battle_sides[side].slots) {
            u.action_object = 0;
            u.wait_counter = 0;
            u.charge = 0;
        }
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    g_battles[BATTLE].action_hold = 0;
    g_battles[BATTLE].paused = 0;
}

// The frames are replayed REPLAYS times from the same seed, so each frame does the same work
// every time; a frame's time is its fastest replay. A single slow replay of one frame (the
// machine took the core away: on a shared virtual machine that time still counts as the
// thread's) then no longer passes for a slow frame. worst_single_ms is the slowest frame of
// any replay; worst_replay_diff counts frames whose action differed between replays (0:
// the replays are the same battle).
constexpr int FRAMES = 2000;
constexpr int REPLAYS = 5;

void BM_run_battle_ai_25_against_25(benchmark::State& state) {
    g_settings[SETTING_TIMING_INPUTS] = 0;
    std::vector<double> best(FRAMES, 1e9);
    std::vector<long> faults(FRAMES, 0);
    std::vector<int> acting(FRAMES, -1);
    double worst_single = 0;
    int n = 0, acted = 0, differing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int frame = n % FRAMES;
        if (frame == 0) SeedRand(48);
        if (frame % FRAMES_PER_ROUND == 0)
            build_battle();
        else
            release_actions();
        ++n;
        state.ResumeTiming();
        timespec t0{}, t1{};
        rusage r0{}, r1{};
        getrusage(RUSAGE_THREAD, &r0);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
        run_battle_ai();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
        getrusage(RUSAGE_THREAD, &r1);
        const double ms = (t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6;
        best[frame] = std::min(best[frame], ms);
        worst_single = std::max(worst_single, ms);
        faults[frame] += r1.ru_minflt - r0.ru_minflt + r1.ru_majflt - r0.ru_majflt;
        int who = 0;
        for (int side : SIDES)
            for (const BattleUnitRecord& u : g_battle_sides[side].slots) {
                who = who * 31 + (u.action_object > 0 ? 1 : 0);
                acted += u.action_object > 0;
            }
        if (acting[frame] >= 0 && acting[frame] != who) ++differing;
        acting[frame] = who;
    }
    const int frames = std::min(n, FRAMES);
    if (frames == 0) return;
    const auto worst = std::max_element(best.begin(), best.begin() + frames) - best.begin();
    state.counters["worst_at"] = static_cast<double>(worst);
    state.counters["worst_faults"] = static_cast<double>(faults[worst]);
    state.counters["worst_single_ms"] = worst_single;
    state.counters["worst_replay_diff"] = differing;
    std::vector<double> sorted(best.begin(), best.begin() + frames);
    std::sort(sorted.begin(), sorted.end());
    state.counters["worst_ms"] = sorted.back();
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["acting_frames"] = static_cast<double>(acted) / REPLAYS;
}
BENCHMARK(BM_run_battle_ai_25_against_25)->Unit(benchmark::kMicrosecond)->Iterations(FRAMES* REPLAYS);

}  // namespace

BENCHMARK_MAIN();
