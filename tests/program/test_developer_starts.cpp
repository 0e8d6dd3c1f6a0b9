// The developer harness outside battle: the command-line option, the test block file and
// the field hot keys, which do nothing in a normal run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "field/scene/field_debug_keys.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/data_files.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/test_harness.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/saves.h"
#include "support/temp_game_folder.h"

namespace {

TEST(DeveloperOption, OnlyTheTwoDeveloperStartsAreAccepted) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        int mode;
    };
    // The return value and the stored start are separate results: a misspelled option leaves the
    // title start, while a surplus argument is refused although the test game start has already
    // been stored.
    const Case cases[] = {
        {{"main"}, true, DEV_START_TITLE},
        {{"main", "--test-game"}, true, DEV_START_TEST_GAME},
        {{"main", "--test-battle"}, true, DEV_START_TEST_BATTLE},
        {{"main", "--test-gam"}, false, DEV_START_TITLE},
        {{"main", "--test-game", "x"}, false, DEV_START_TEST_GAME},
    };
    for (const Case& c : cases) {
        // The request outlives a call, so without this the battle start of the third case would
        // still stand when the misspelled option is checked.
        request_developer_start(DEV_START_TITLE);
        EXPECT_EQ(parse_developer_option(static_cast<int>(c.args.size()), c.args.data()), c.ok)
            << c.args.back();
        EXPECT_EQ(requested_developer_start(), c.mode) << c.args.back();
    }
    // The last case left the test game start stored, so reading the title here shows that an
    // out-of-range value is replaced by the title and not merely ignored.
    request_developer_start(7);
    EXPECT_EQ(requested_developer_start(), DEV_START_TITLE);
}

class TestBlock : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        // write_ints only writes values from 1 up, so a -7 found later marks an int that the load
        // did not touch.
        for (int i = 0; i < RESERVED_BLOCK_INTS; ++i) g_reserved_block[i] = -7;
        std::filesystem::create_directories("savedata/save1");
    }
    // Index i holds i + 1, so a value tells its position in the file. The stream is a temporary:
    // it closes at the end of the statement, and the file is complete before load_test_block reads
    // it. A second call replaces the earlier file.
    void write_ints(int count) {
        std::vector<int> v(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) v[static_cast<size_t>(i)] = i + 1;
        std::ofstream("savedata/save1/hdata00.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(v.data()),
                   static_cast<std::streamsize>(v.size() * sizeof(int)));
    }
    test_support::TempGameFolder folder_;
};

TEST_F(TestBlock, ShortFileFillsAPrefixLongFileIsCut) {
    // Five ints fill indexes 0 to 4 and the load still reports success; index 5 is the first to
    // keep its -7.
    write_ints(5);
    EXPECT_EQ(load_test_block(), 1);
    EXPECT_EQ(g_reserved_block[0], 1);
    EXPECT_EQ(g_reserved_block[4], 5);
    EXPECT_EQ(g_reserved_block[5], -7);
    EXPECT_EQ(g_reserved_block[RESERVED_BLOCK_INTS - 1], -7);

    // With 500 ints too many, the last int of the block must be its own position plus one, which
    // equals RESERVED_BLOCK_INTS.
    write_ints(RESERVED_BLOCK_INTS + 500);
    EXPECT_EQ(load_test_block(), 1);
    EXPECT_EQ(g_reserved_block[RESERVED_BLOCK_INTS - 1], RESERVED_BLOCK_INTS);
}

TEST_F(TestBlock, MissingFileShowsTheNoticeAndKeepsTheBlock) {
    // Supplies Return presses while the notice is up: nothing until frame 20, then down on odd
    // frames and up on even ones (down at 21, up at 22), so that separate presses arrive.
    headless::set_pump_callback(
        [](int, int flips) { headless::set_key(KEY_INPUT_RETURN, flips > 20 && flips % 2); });
    EXPECT_EQ(load_test_block(), 0);
    EXPECT_EQ(std::string(last_missing_data_file_notice()), "hdata00.datがありません");
    EXPECT_EQ(g_reserved_block[0], -7);
}

class FieldDebugKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        set_default_key_bindings();
        for (int& w : g_developer_switches) w = 0;
        for (int& w : g_settings) w = 0;
        clear_message_log();
        g_player = 2;
        g_characters[2].state = CHARACTER_STATE_NORMAL;
        // Any non-zero value would do: the reset key must turn it into 0, and without the switch
        // it must stay.
        g_characters[2].policy_state = 345;
        g_weather = WEATHER_CLEAR;
        SetMainWindowText("Vellmora");
    }
    // The hot keys and the switches they turn on would stay on for a later test in the same
    // process (the screen walk's Escape then meets the developer keys).
    void TearDown() override {
        for (int& w : g_developer_switches) w = 0;
        headless::release_all_keys();
    }
    // Presses the key for one frame and runs the hot keys.
    void press(int key) {
        // One input update with every key up comes before the one with the key down, so pressing
        // the same key again counts as a new press. The key stays down on return, until the next
        // press or TearDown.
        headless::release_all_keys();
        ProcessMessage();
        update_input();
        headless::set_key(key, true);
        ProcessMessage();
        update_input();
        handle_field_debug_keys();
    }
    int log_lines() {
        int n = 0;
        while (n < MESSAGE_LOG_LINES && std::strcmp(g_message_log[n], "0") != 0) ++n;
        // Unused log lines hold the text "0", so the count stops at the first of them. The newest
        // line is at this count minus one, an index that is valid only once something has been
        // logged.
        return n;
    }
};

TEST_F(FieldDebugKeys, NothingHappensWithoutTheSwitch) {
    // The same six keys that take effect in the next test; here SetUp has left DEV_HOT_KEYS at 0.
    for (int key : {KEY_INPUT_HOME, KEY_INPUT_2, KEY_INPUT_3, KEY_INPUT_4, KEY_INPUT_5, KEY_INPUT_8})
        press(key);
    EXPECT_EQ(g_weather, WEATHER_CLEAR);
    EXPECT_EQ(g_settings[SETTING_WORLD_VIEW_STYLE], 0);
    EXPECT_EQ(g_developer_switches[21], 0);
    EXPECT_EQ(g_characters[2].policy_state, 345);
    EXPECT_EQ(log_lines(), 0);
    EXPECT_EQ(headless::window_caption_utf8(), "Vellmora");
}

TEST_F(FieldDebugKeys, WeatherViewSwitchesPolicyAndCounts) {
    g_developer_switches[DEV_HOT_KEYS] = 1;
    press(KEY_INPUT_5);
    EXPECT_EQ(g_weather, WEATHER_DULL);
    press(KEY_INPUT_5);
    press(KEY_INPUT_5);
    // Three presses come full circle: clear, dull, one more weather, then clear again.
    EXPECT_EQ(g_weather, WEATHER_CLEAR);
    press(KEY_INPUT_HOME);
    EXPECT_EQ(g_settings[SETTING_WORLD_VIEW_STYLE], SETTING_WORLD_VIEW_NARROW);
    press(KEY_INPUT_HOME);
    EXPECT_EQ(g_settings[SETTING_WORLD_VIEW_STYLE], SETTING_WORLD_VIEW_FULL);
    press(KEY_INPUT_2);
    EXPECT_EQ(g_developer_switches[21], 1);
    EXPECT_EQ(std::string(g_message_log[log_lines() - 1]), "enemy 1");
    press(KEY_INPUT_3);
    EXPECT_EQ(g_developer_switches[22], 1);
    press(KEY_INPUT_4);
    EXPECT_EQ(g_characters[2].policy_state, 0);
    EXPECT_EQ(std::string(g_message_log[log_lines() - 1]), "方針リセット");
    press(KEY_INPUT_8);
    const std::string caption = headless::window_caption_utf8();
    EXPECT_EQ(std::count(caption.begin(), caption.end(), '/'), 4) << caption;
    // Four slashes separate five fields, and this requires the last "/0" to be the final two
    // characters, so the fifth field is exactly 0. A caption ending in "/10" would fail.
    EXPECT_EQ(caption.rfind("/0"), caption.size() - 2) << caption;
}

}  // namespace
