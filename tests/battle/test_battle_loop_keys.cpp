// The battle frame's step keys (one step a frame, in the order up, left, right, down), the
// step onto the cursor cell and the animation setting key, read through the battle frame.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle_loop.h"
#include "battle_fixture.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle_objects.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

const int PLAYER = make_unit_code(SIDE0, 0);

class BattleLoopKeys : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        show_as_encounter();
        saved_anim = g_settings[SETTING_BATTLE_ANIM];
        set_default_key_bindings();
        headless::release_all_keys();
        update_input();
        g_player = 1;
        put(SIDE1, 0, 2, 27);
    }
    void TearDown() override {
        g_settings[SETTING_BATTLE_ANIM] = saved_anim;
        headless::release_all_keys();
        update_input();
        BattleFixture::TearDown();
    }
    // The player's unit alone on its side on `cell`, with AP for steps, and a fresh scene.
    void start_on(int cell) {
        for (int c = 0; c < BATTLE_GRID_CELLS; ++c)
            if (g_battle_grid[c].occupant == PLAYER) g_battle_grid[c].occupant = 0;
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        put(SIDE0, 0, 1, cell).player_controlled = 1;
        g_character_stats[1].current_ap = g_character_stats[1].max_ap = 100;
        battle_scene_begin();
    }
    // One frame with the keys held, then released long enough for their repeat to run out.
    static void frame_with(std::initializer_list<int> keys) {
        for (int k : keys) headless::set_key(k, true);
        ProcessMessage();
        update_input();
        battle_scene_frame();
        headless::release_all_keys();
        for (int i = 0; i <= REPEAT_FRAMES; ++i) {
            ProcessMessage();
            update_input();
        }
    }
    // The cells the player's step objects lead to.
    static std::vector<int> steps() {
        std::vector<int> out;
        for (const BattleObjectRecord& o : g_battle_objects)
            if (o.type == OBJECT_TYPE_UNIT_STEP && o.owner == PLAYER) out.push_back(o.value);
        return out;
    }
    int saved_anim = 0;
};

using Cells = std::vector<int>;

TEST_F(BattleLoopKeys, StepKeysMoveOneCellAndOnlyOneStepAFrame) {
    const struct {
        int key, to;
    } cases[] = {{KEY_INPUT_HOME, 13}, {KEY_INPUT_DELETE, 22}, {KEY_INPUT_PGDN, 24}, {KEY_INPUT_END, 33}};
    for (const auto& c : cases) {
        start_on(23);
        frame_with({c.key});
        EXPECT_EQ(steps(), Cells{c.to}) << c.key;
        EXPECT_EQ(g_character_stats[1].current_ap, 95) << "a step costs 5 AP";
    }
    start_on(23);
    frame_with({KEY_INPUT_HOME, KEY_INPUT_DELETE, KEY_INPUT_PGDN, KEY_INPUT_END});
    EXPECT_EQ(steps(), Cells{13}) << "the first step taken ends the step keys";
    // A refused step lets the next key try: off the top row, then down.
    start_on(3);
    frame_with({KEY_INPUT_HOME, KEY_INPUT_END});
    EXPECT_EQ(steps(), Cells{13});
    // Column 0 has no left neighbour in the row above's last cell.
    start_on(10);
    frame_with({KEY_INPUT_DELETE});
    EXPECT_EQ(steps(), Cells{});
}

TEST_F(BattleLoopKeys, FStepsOntoTheCursorCellWhenItIsNextToTheUnit) {
    start_on(24);
    ASSERT_EQ(battle_scene_cursor(), 27) << "the cursor starts on the nearest enemy";
    frame_with({KEY_INPUT_F});
    EXPECT_EQ(steps(), Cells{}) << "three columns away";
    frame_with({KEY_INPUT_A});
    frame_with({KEY_INPUT_A});
    ASSERT_EQ(battle_scene_cursor(), 25);
    frame_with({KEY_INPUT_F});
    EXPECT_EQ(steps(), Cells{25});
}

TEST_F(BattleLoopKeys, TabCyclesTheAnimationSetting) {
    start_on(23);
    g_settings[SETTING_BATTLE_ANIM] = 0;
    for (int expected : {1, 2, 0}) {
        frame_with({KEY_INPUT_TAB});
        EXPECT_EQ(g_settings[SETTING_BATTLE_ANIM], expected);
    }
}

}  // namespace
