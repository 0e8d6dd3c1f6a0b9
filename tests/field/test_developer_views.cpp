// What the developer switches show in the field of the populated sample world: the system
// menu's header of the profile (id, first and last start, the installation's play time) and
// the hot key that drops a test chest by the player; and the message log opened over the
// system menu. Screens are saved as PNG files under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "field/model/location.h"
#include "field/scene/field_debug_keys.h"
#include "field/scene/field_menus.h"
#include "frontend/world_population.h"
#include "items/chests.h"
#include "items/item_tables.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/test_harness.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "support/pump_script.h"
#include "populated_town.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;
using test_support::PumpScript;

constexpr int TOWN = 52;

class DeveloperViews : public field_test::PopulatedTown {
  protected:
    void SetUp() override {
        PopulatedTown::SetUp();
        if (IsSkipped()) return;
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        std::memcpy(saved_profile_, g_profile, sizeof saved_profile_);
        clear_message_log();
    }
    void TearDown() override {
        PopulatedTown::TearDown();
        headless::release_all_keys();
        for (int& w : g_developer_switches) w = 0;
        std::memcpy(g_profile, saved_profile_, sizeof saved_profile_);
    }

    // The system menu opened and closed with E; its first frames saved as `name`. The white
    // pixels of the header's gap between the start stamps and the play time are counted into
    // gap_white_.
    uint32_t menu_pixel(const std::string& name, int x, int y) {
        uint32_t pixel = 0;
        PumpScript s{2};
        s.shot(out_ / name).call([&] {
            pixel = headless::back_pixel(x, y);
            gap_white_ = 0;
            for (int gx = 546; gx <= 556; ++gx)
                for (int gy = 148; gy <= 198; ++gy) gap_white_ += headless::back_pixel(gx, gy) == 0xFFFFFF;
        });
        s.key(KEY_INPUT_E);
        s.install(200);
        run_system_menu();
        EXPECT_FALSE(headless::frame_limit_hit());
        return pixel;
    }

    // The chest objects (any lock) lying anywhere; the highest row is kept in newest_chest_.
    int count_chests() {
        int n = 0;
        for (int o = 1; o < MAP_OBJECT_ROWS; ++o)
            if (g_map_objects[o].code / 1000 == CHEST_CODE / 1000) {
                ++n;
                if (!seen_chests_.count(o)) newest_chest_ = o;
                seen_chests_.insert(o);
            }
        return n;
    }

    std::set<int> seen_chests_;
    int newest_chest_ = 0;
    int gap_white_ = 0;
    int saved_profile_[PROFILE_WORD_COUNT] = {};
};

TEST_F(DeveloperViews, SystemMenuShowsTheProfileHeaderOnlyWithTheDebugSwitch) {
    g_profile[PROFILE_ID] = 4711;
    g_profile[PROFILE_FIRST_DATE] = 26 * 1000000 + 3 * 10000 + 4 * 100 + 5;    // 2026/ 3/ 4 05
    g_profile[PROFILE_FIRST_TIME] = 7 * 1000000 + 8 * 10000 + 1234;            // :07:08, tag 1234
    g_profile[PROFILE_LAST_DATE] = 26 * 1000000 + 12 * 10000 + 19 * 100 + 23;  // 2026/12/19 23
    g_profile[PROFILE_LAST_TIME] = 59 * 1000000 + 1 * 10000 + 1234;            // :59:01
    g_profile[PROFILE_PLAY_TIME] = 123 * 1000000 + 45 * 1000 + 6;              // 123:45:06
    // A point of the header's window (349, 140, 325 x 75) that none of its texts covers.
    const int x = 660, y = 205;
    const uint32_t plain = menu_pixel("developer_system_menu_plain.png", x, y);
    g_developer_switches[DEV_HOT_KEYS] = 1;
    const uint32_t with_header = menu_pixel("developer_system_menu_header.png", x, y);
    EXPECT_NE(with_header, plain);
    // The stamps end before x 546 and the play time starts after x 556: no text runs into another.
    EXPECT_EQ(gap_white_, 0);
    g_developer_switches[DEV_HOT_KEYS] = 0;
    EXPECT_EQ(menu_pixel("developer_system_menu_plain_again.png", x, y), plain);
}

// The log opened from the HUD's "ALL" link over the system menu and closed with RETURN: the
// menu stays as it was (the RETURN runs none of its buttons), and E then closes it.
TEST_F(DeveloperViews, ClosingTheLogOverTheSystemMenuRunsNoButton) {
    add_log_message(LOG_KIND_EVENT, "記録");
    headless::clear_sound_calls();
    PumpScript s{2};
    s.click(830, 664).away();
    s.shot(out_ / "system_menu_log.png").key(KEY_INPUT_RETURN, 12);
    s.shot(out_ / "system_menu_after_log.png").key(KEY_INPUT_E);
    s.install(200);
    run_system_menu();
    EXPECT_FALSE(headless::frame_limit_hit());
    // One confirm for the link and one for the log's close; a button run would add its own.
    EXPECT_EQ(test_support::count_se(SE_CONFIRM), 2);
}

// Presses the key for one frame and runs the field's hot keys.
void press(int key) {
    headless::release_all_keys();
    ProcessMessage();
    update_input();
    headless::set_key(key, true);
    ProcessMessage();
    update_input();
    handle_field_debug_keys();
    headless::release_all_keys();
}

int last_log_line() {
    int n = 0;
    while (n < MESSAGE_LOG_LINES && std::strcmp(g_message_log[n], "0") != 0) ++n;
    return n - 1;
}

TEST_F(DeveloperViews, KeySevenDropsATestChestByThePlayerAndLogsItsCell) {
    press(KEY_INPUT_7);
    EXPECT_EQ(last_log_line(), -1) << "nothing without the hot keys";
    g_developer_switches[DEV_HOT_KEYS] = 1;
    const int before = count_chests();
    press(KEY_INPUT_7);
    ASSERT_EQ(count_chests(), before + 1);
    const int chest = newest_chest_;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_map_objects[chest].location, map, kind, cell);
    EXPECT_EQ(kind, MAP_KIND_AREA);
    EXPECT_EQ(map, TOWN);
    const int x = cell % AREA_MAP_WIDTH, y = cell / AREA_MAP_WIDTH;
    EXPECT_LE(std::abs(x - 32) + std::abs(y - 32), 2) << "by the player";
    const int line = last_log_line();
    ASSERT_GE(line, 0);
    EXPECT_EQ(std::string(g_message_log[line]),
              "宝箱セット X" + std::to_string(x) + " y" + std::to_string(y) + "/");
    // The chest holds a new item of the test type.
    const int held = g_map_objects[chest].link;
    ASSERT_GT(held, 0);
    EXPECT_EQ(g_items[held].type, 1);
    EXPECT_EQ(get_container_kind(g_items[held]), CONTAINER_ON_MAP);
    EXPECT_EQ(g_items[held].owner, chest);
}

}  // namespace
