// The party screens on the test game's party (52 leading 53..56): the key scripts that drive
// them, the fixture that starts the test game on the sample world with the built-in colours
// and a still pointer, and a shown battle set up by hand for the in-battle orders panel.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "battle/backdrop.h"
#include "battle/battle_display.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/run_state.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/characters.h"
#include "support/sample_world.h"

namespace party_world {

constexpr int LEADER = 52;
constexpr int MEMBER = 53;

// Key presses eight pumps apart from pump 3 on, with waits between them; `pump` is the pump
// after the last press or wait.
struct Keys {
    std::vector<test_support::Press> presses;
    int pump = 3;
    Keys& press(int key, int times = 1) {
        for (int k = 0; k < times; ++k, pump += 8) presses.push_back({pump, key});
        return *this;
    }
    Keys& wait(int pumps) {
        pump += pumps;
        return *this;
    }
};

// The test game started on the sample world (skipped without one), every setting 0 but the
// built-in colours and the pointer kept still, no menu closing and the pointer off the screen.
class PartyWorldFixture : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_SKIP() << "no sample world";
        test_support::SampleWorld::load(test_support::LOAD_ALL & ~test_support::LOAD_NEW_WORLD);
        for (int& w : g_settings) w = 0;
        for (int w : SETTINGS_COLOUR_WORDS) g_settings[w] = SETTING_BUILT_IN_COLOUR;
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        start_test_game();
        g_quit_requested = 0;
        g_close_menus = 0;
        headless::set_mouse(-100, -100);
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }
    // Plays the keys, saving the pictures named at their pumps, for the screen called next.
    void run(const Keys& keys, std::vector<std::pair<int, std::string>> shots = {}) {
        g_last_frame_tick = 0;
        g_close_menus = 0;
        headless::set_frame_limit(headless::flip_count() + 1500);
        test_support::script_keys(keys.presses, std::move(shots), world_.screens());
    }
};

// A shown encounter set up by hand in battle row `battle` with the side rows `mine` (side 0)
// and `theirs` (side 1), made current: the battle and side tables emptied, the grid laid
// out, the view at rest as a battle's set-up leaves it (unzoomed, on its black ground), the
// backdrop loaded and the field screen captured by the fade into battle as the band around
// the view, on the battle screen.
inline BattleRecord& start_battle_by_hand(int battle, int mine, int theirs) {
    std::memset(g_battles, 0, sizeof g_battles);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        g_battle_grid[cell].x = cell % 10 * 40;
        g_battle_grid[cell].y = cell / 10 * 40;
    }
    BattleRecord& b = g_battles[battle];
    b.kind = BATTLE_KIND_ENCOUNTER;
    b.side0 = mine;
    b.side1 = theirs;
    b.camera_zoom = b.view_zoom = 100;
    b.backdrop_alpha = b.tint_alpha = 255;
    b.momentum[0] = b.momentum[1] = MOMENTUM_START;
    g_current_battle = battle;
    load_battle_backdrop();
    fade_battle_screen(0);
    g_screen_mode = SCREEN_BATTLE;
    return b;
}

// Character c in the slot of the side row, standing on the cell with the side flag.
inline BattleUnitRecord& put_unit_by_hand(int side, int slot, int c, int cell, int flag) {
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    u.character = c;
    u.cell = cell;
    u.side_flag = flag;
    g_battle_grid[cell].occupant = make_unit_code(side, slot);
    g_characters[c].battle_unit = make_unit_code(side, slot);
    return u;
}

}  // namespace party_world
