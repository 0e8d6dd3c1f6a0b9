// The list of the parties standing at a world cell, opened at the mouse pointer on the
// populated sample world: who is listed, where the box and the pointer go, the division
// panel following the cursor and a leader's sheet opened from it. Screens are saved as PNG
// files under the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "field/scene/nearby_info.h"
#include "frontend/world_population.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "support/pump_script.h"
#include "populated_town.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;
using test_support::count_se;
using test_support::PumpScript;

constexpr int FIRST_FREE_ROW = 2990;  // free character rows for the test's leaders

class PartiesAt : public field_test::PopulatedTown {
  protected:
    void SetUp() override {
        PopulatedTown::SetUp();
        if (IsSkipped()) return;
        headless::clear_sound_calls();
    }
    void TearDown() override {
        PopulatedTown::TearDown();
        g_close_menus = 0;
    }

    // A copy of the player named `name`, leading his own party of one on a world cell.
    static void put_leader(int c, const char* name, int cell) {
        g_characters[c] = g_characters[PLAYER_CHARACTER];
        g_characters[c].map_object = 0;
        g_characters[c].state = CHARACTER_STATE_NORMAL;
        g_characters[c].party = c;
        g_characters[c].location = cell;
        g_parties[c] = PartyRecord{};
        g_parties[c].members[0] = c;
        g_parties[c].count = 1;
        g_character_stats[c] = g_character_stats[PLAYER_CHARACTER];
        std::snprintf(g_character_names[c], NAME_BYTES, "%s", name);
    }
};

TEST_F(PartiesAt, ListsTheLeadersByTheCellAtThePointerAndOpensTheChosenSheet) {
    // A cell of the open world with nobody near it yet.
    int cell = 0;
    for (int row = 100; row < 700 && cell == 0; row += 37)
        for (int column = 100; column < 900 && cell == 0; column += 53) {
            const int c = row * WORLD_MAP_WIDTH + column;
            if (find_leader_near(c) == 0 && find_leader_near(c + 2) == 0 && find_leader_near(c + 5) == 0)
                cell = c;
        }
    ASSERT_GT(cell, 0);
    put_leader(FIRST_FREE_ROW + 1, "Hilde", cell - WORLD_MAP_WIDTH);  // one cell up
    put_leader(FIRST_FREE_ROW, "Gerd", cell);
    put_leader(FIRST_FREE_ROW + 2, "Ida", cell + 2);  // two cells away: not listed

    g_settings[SETTING_NO_POINTER_MOVE] = 0;
    g_mouse_idle = 0;
    headless::set_mouse(300, 400);
    ProcessMessage();
    update_input();
    const size_t warps_before = headless::mouse_warps().size();
    int confirms_at_sheet = -1;
    PumpScript s{3};
    s.shot(out_ / "parties_at_list.png").key(KEY_INPUT_DOWN).shot(out_ / "parties_at_down.png");
    s.key(KEY_INPUT_RETURN).shot(out_ / "parties_at_sheet.png");
    s.call([&] { confirms_at_sheet = count_se(SE_CONFIRM); });
    s.key(KEY_INPUT_ESCAPE).key(KEY_INPUT_ESCAPE);
    // install() sends the pointer away: put it back where the test's mouse lies.
    s.install(300);
    headless::set_mouse(300, 400);
    show_parties_at(cell);
    ASSERT_FALSE(headless::frame_limit_hit());
    // The box opens at the mouse (20 left of it, 40 above) and the pointer goes to its first line.
    ASSERT_GT(headless::mouse_warps().size(), warps_before);
    EXPECT_EQ(headless::mouse_warps()[warps_before].x, 300);
    EXPECT_EQ(headless::mouse_warps()[warps_before].y, 405);
    EXPECT_EQ(confirms_at_sheet, 1);

    // Nobody within one cell: nothing opens, not even for a frame.
    const int flips = headless::flip_count();
    show_parties_at(cell + 5);
    EXPECT_EQ(headless::flip_count(), flips);
}

}  // namespace
