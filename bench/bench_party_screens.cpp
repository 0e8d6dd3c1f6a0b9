// Frames of the formation screen (six members with sprites, the held member drawn twice, the
// info panel) and of the in-battle orders panel (seven rows, the help line, the unit panel)
// on the headless kit. Each iteration runs FRAMES frames of the modal screen, closed by an
// Escape on the last one; frames a second are items_per_second. Goal: under 8 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "battle/battle_orders.h"
#include "battle/formation_screen.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/vocabulary.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

constexpr int FRAMES = 30;
constexpr int LEADER = 700;

void set_up() {
    headless::reset();
    set_default_key_bindings();
    create_fonts();
    headless::set_frame_limit(0);
    reset_vocabulary_tables();
    g_player = LEADER;
    const int sprite = headless::make_test_graph(48, 48, 0xC08040);
    std::memset(&g_parties[LEADER], 0, sizeof g_parties[LEADER]);
    for (int k = 0; k < 6; ++k) {
        const int c = LEADER + k;
        CharacterRecord& ch = g_characters[c];
        std::memset(&ch, 0, sizeof ch);
        ch.state = 1;
        ch.level = 20;
        ch.party = LEADER;
        ch.formation_cell = k * 4;
        ch.portrait_scale = 100 * 1000000 + 100 * 1000;
        std::snprintf(g_character_names[c], NAME_BYTES, "%s", "ベンチ");
        for (int f = 0; f < 23; ++f) g_character_sprites[c][f] = sprite;
        g_sprites_loaded[c] = 1;
        g_character_stats[c].current_hp = g_character_stats[c].max_hp = 300;
        g_parties[LEADER].members[k] = c;
    }
    g_parties[LEADER].count = 6;
    g_screen_mode = 0;
}

// Runs the screen for FRAMES frames with Escape pressed on the last one.
template <typename Screen>
void run_frames(benchmark::State& state, Screen screen) {
    int frames = 0;
    for (auto _ : state) {
        headless::release_all_keys();
        const int base = headless::pump_count();
        headless::set_pump_callback([base](int pump, int) {
            if (pump - base == FRAMES) headless::set_key(KEY_INPUT_ESCAPE, true);
            if (pump - base == FRAMES + 2) headless::set_key(KEY_INPUT_ESCAPE, false);
        });
        g_last_frame_tick = 0;
        g_close_menus = 0;
        g_quit_requested = 0;
        const int before = headless::flip_count();
        screen();
        frames += headless::flip_count() - before;
    }
    headless::set_pump_callback(nullptr);
    state.SetItemsProcessed(frames);
}

void BM_FormationScreenFrame(benchmark::State& state) {
    set_up();
    run_frames(state, [] { run_formation_screen(); });
}

void BM_UnitOrdersPanelFrame(benchmark::State& state) {
    set_up();
    std::memset(g_battles, 0, sizeof(BattleRecord) * 2);
    std::memset(g_battle_sides, 0, sizeof(BattleSideRecord) * 3);
    g_battles[1].kind = BATTLE_KIND_ENCOUNTER;
    g_battles[1].side0 = 1;
    g_battles[1].side1 = 2;
    g_current_battle = 1;
    for (int k = 0; k < 6; ++k) {
        BattleUnitRecord& u = g_battle_sides[1].slots[k];
        u.character = LEADER + k;
        u.cell = k;
        g_battle_grid[k].occupant = make_unit_code(1, k);
    }
    g_battle_sides[1].slots[0].player_controlled = 1;
    g_battle_sides[2].slots[0].character = LEADER + 5;
    g_battle_sides[2].slots[0].side_flag = 1;
    g_battle_sides[2].slots[0].cell = 9;
    run_frames(state, [] { edit_unit_orders(make_unit_code(1, 0)); });
    g_current_battle = 0;
}

}  // namespace

BENCHMARK(BM_FormationScreenFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitOrdersPanelFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
