// On the sample world at 10:00: the player talks with ハンス, the keeper of the 雑貨屋 in
// リーベの町. The menu, the chat line, the confirm and the goodbye are saved as PNG files
// under the build folder, with bubbles on the area map, an interior and the party panel.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "characters/relations.h"
#include "field/model/location.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "talk/speech_bubbles.h"
#include "talk/talk_menu.h"

namespace {

namespace fs = std::filesystem;

constexpr int HANS = 200;

class TalkScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    std::string out_;
    fs::path build_dir_;

    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        out_ = world_.screens().string();
        test_support::SampleWorld::load(test_support::LOAD_ALL & ~test_support::LOAD_SOUNDS);
        std::memset(g_settings, 0, sizeof(int) * 52);
        g_settings[SETTING_BGM_OFF] = 1;
        g_clock_hour = 10;
        g_player = 1;
        g_scene = SCENE_FIELD;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_scene = 0;
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }
    void save(const char* name) { headless::save_back_png((out_ + "/" + name).c_str()); }
};

TEST_F(TalkScenario, ChatWithTheGeneralStoreKeeper) {
    ASSERT_STREQ(g_character_names[HANS], "ハンス");
    const int hans_walker = g_characters[HANS].map_object;
    ASSERT_GT(hans_walker, 0);
    // The player stands beside ハンス.
    const int here = g_characters[HANS].location;
    move_character_to(1, here + 1);
    run_field_frames(40, 0, 1);
    g_relations[1][16] = 0;
    g_relations[1][HANS] = g_relations[HANS][1] = make_relation_cell(500, 0, 0);
    const int before = get_affinity(1, HANS);
    ASSERT_GT(before, 300);

    // Menu at pump 6: shoot it, Enter on "会話"; the line is shot while it shows and
    // confirmed; the closing is shot; Esc cancels the menu.
    test_support::script_keys(
        {{8, KEY_INPUT_RETURN}, {22, KEY_INPUT_RETURN}, {40, KEY_INPUT_ESCAPE}},
        {{6, "talk_menu.png"}, {18, "talk_chat_open.png"}, {24, "talk_chat_closing.png"}}, out_);
    show_talk_menu(hans_walker);
    headless::set_pump_callback(nullptr);
    EXPECT_GT(get_affinity(1, HANS), before);
    EXPECT_EQ(thousands_group(g_relations[1][16]), 1);
    EXPECT_EQ(g_characters[1].activity, 0);
    int goodbye = 0;
    for (int row = 1; row < SPEECH_BUBBLE_ROWS; ++row)
        if (g_speech_bubbles[row].speaker == HANS) goodbye = g_speech_bubbles[row].line_id;
    EXPECT_EQ(goodbye, 11);

    // Bubbles on the map view and over the party panel.
    test_support::add_party_member(2, "リナ");
    add_speech_bubble(HANS, 1, "0", 0, 10, 0);
    add_speech_bubble(1, HANS, "こんにちは！", 1, -1, 0);
    const int panel = add_speech_bubble(2, 1, "いい天気ですね", 0, -1, 0);
    EXPECT_EQ(g_speech_bubbles[panel].x, 230);
    for (int f = 0; f < 8; ++f) {
        draw_modal_scene_background();
        tick_speech_bubbles(1, BUBBLE_VIEW_PANEL);  // the party boxes draw these once built
        ScreenFlip();
    }
    save("talk_bubbles_map.png");
}

}  // namespace
