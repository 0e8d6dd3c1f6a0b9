// The battle AI on the sample world: the test-game party under auto control against a goblin
// group is played by the AI alone on both sides, never two units starting an action in the
// same frame. A picture mid-way is saved under <build>/screens.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/backdrop.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "characters/creatures.h"
#include "field/model/allocators.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/characters.h"
#include "support/sample_world.h"

namespace {

constexpr int GOBLIN = 102;

TEST(BattleAiWorld, AutoPartyAgainstGoblinsActsOneUnitAtATime) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    SeedRand(4811);
    start_test_game();
    g_settings[SETTING_TIMING_INPUTS] = 0;
    g_settings[SETTING_BATTLE_ANIM] = 0;
    g_characters[g_player].battle_orders = make_battle_orders(0, 0, 0, 1);  // Control 1: auto
    int goblins = 0, k = 0;
    for (int n = 0; n < 3; ++n) {
        const int m = create_character_from_unit_type(GOBLIN, 0);
        ASSERT_GT(m, 0);
        if (goblins == 0) goblins = m;
        g_characters[m].party = goblins;
        g_characters[m].formation_cell = 10 + k;
        g_parties[goblins].members[k++] = m;
    }
    g_parties[goblins].count = k;
    const int row = alloc_battle();
    ASSERT_GT(row, 0);
    g_current_battle = row;
    BattleRecord& b = g_battles[row];
    b.kind = BATTLE_KIND_ENCOUNTER;
    b.mode = BATTLE_MODE_SHOWN;
    b.view_zoom = 100;
    b.backdrop_alpha = 255;
    b.return_point = make_battle_return_point(g_scene, g_screen_mode);
    g_screen_mode = SCREEN_BATTLE;
    g_scene = SCENE_BATTLE;
    load_battle_backdrop();
    b.momentum[0] = b.momentum[1] = MOMENTUM_START;
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        g_battle_grid[cell].x = cell % BATTLE_GRID_COLUMNS * 40;
        g_battle_grid[cell].y = cell / BATTLE_GRID_COLUMNS * 40;
    }
    b.side0 = build_battle_side(g_player, 0);
    b.side1 = build_battle_side(goblins, 1);
    ASSERT_GT(b.side0, 0);
    ASSERT_GT(b.side1, 0);
    place_side_units(b.side0, 0);
    place_side_units(b.side1, 1);
    battle_scene_begin();
    const int sides[2] = {b.side0, b.side1};
    int result = 0, frame = 0, starts = 0;
    bool acted[2] = {false, false};
    for (; frame < 1500 && result == 0; ++frame) {
        int before[2][BATTLE_SIDE_USED_SLOTS];
        for (int i = 0; i < 2; ++i)
            for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s)
                before[i][s] = g_battle_sides[sides[i]].slots[s].action_object;
        result = battle_scene_frame();
        int started = 0;
        for (int i = 0; i < 2; ++i)
            for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
                const int now = g_battle_sides[sides[i]].slots[s].action_object;
                if (now > 0 && now != before[i][s]) ++started;
            }
        ASSERT_LE(started, 1) << "frame " << frame;
        starts += started;
        for (int i = 0; i < 2; ++i)
            for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
                const int now = g_battle_sides[sides[i]].slots[s].action_object;
                if (now > 0 && now != before[i][s]) acted[i] = true;
            }
        if (starts == 2 && started == 1) {
            const std::filesystem::path dir = std::filesystem::current_path() / "screens";
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(headless::save_back_png((dir / "battle_ai_midway.png").string().c_str()));
        }
    }
    EXPECT_GE(starts, 10) << "the AI keeps both sides acting";
    EXPECT_TRUE(acted[0]) << "the party under auto control acts";
    EXPECT_TRUE(acted[1]);
    int goblin_damage = 0;
    for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
        const BattleUnitRecord& u = g_battle_sides[b.side1].slots[s];
        if (u.character > 0)
            goblin_damage +=
                g_character_stats[u.character].max_hp - g_character_stats[u.character].current_hp;
    }
    EXPECT_GT(goblin_damage, 0);
}

}  // namespace
