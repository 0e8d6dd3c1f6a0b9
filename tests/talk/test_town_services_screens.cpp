// The shop screen and the tuition menus on the sample world (the build's game folder): a new
// game in リーベの町 at 10:00; the player trades with the 武具屋 smith through the screen and
// the trainer teaches a member. Each screen is saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "characters/derived_stats.h"
#include "field/model/place_hierarchy.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "items/item_ops.h"
#include "field/model/location.h"
#include "support/sample_world.h"
#include "talk/arts_tuition.h"
#include "talk/shop_screen.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOWN = 52;  // リーベの町

int find_keeper(int job) {
    int anywhere = 0;
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state == 0 || character_job(ch) != job) continue;
        if (get_location_place(ch.home) == TOWN) return c;
        if (anywhere == 0) anywhere = c;
    }
    if (anywhere != 0) return anywhere;
    // None in this sample: a stand-in keeper of the job in a free row.
    const int c = job == JOB_TRAINER ? 2981 : 2980;
    g_characters[c] = g_characters[1];
    g_characters[c].map_object = 0;
    g_characters[c].party = c;
    g_characters[c].job = job * 1000000;
    std::snprintf(g_character_names[c], NAME_BYTES, "%s", job == JOB_TRAINER ? "師範" : "鍛冶屋");
    if (job == JOB_ARMS_SMITH)
        for (int t = 1; t <= 60; ++t)
            if (g_item_types[t].type == t) create_item(t, c, CREATE_ITEM_SHOP_STOCK);
    return c;
}

class TownServicesScreens : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    fs::path build_dir_;
    std::string out_;
    void SetUp() override {
        headless::reset();
        if (!world_.open()) GTEST_SKIP() << "no sample world";
        build_dir_ = world_.build_dir();
        out_ = world_.screens().string();
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        headless::set_frame_limit(400);
        test_support::place_player_in_area(TOWN, 32, 32);
        g_clock_hour = 10;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }
};

TEST_F(TownServicesScreens, BuyAndSellPagesOfTheSmith) {
    const int smith = find_keeper(JOB_ARMS_SMITH);
    ASSERT_GT(smith, 0);
    ASSERT_GT(g_character_items[smith].stock_count, 0);
    int where = 0, kind = 0, cell = 0;
    decode_location(g_characters[smith].home, where, kind, cell);
    if (kind != MAP_KIND_INTERIOR) where = INTERIOR_LAST;  // a cash box of its own for the test
    g_characters[1].gold = 100000;
    const int before_box = g_interiors[where].gold;
    // Buy the first entry (RETURN, then RETURN on the question), switch to selling (Tab),
    // leave (Escape).
    test_support::script_keys(
        {{10, KEY_INPUT_RETURN}, {20, KEY_INPUT_RETURN}, {40, KEY_INPUT_TAB}, {60, KEY_INPUT_ESCAPE}},
        {{8, "shop_buy.png"}, {16, "shop_buy_question.png"}, {55, "shop_sell.png"}}, out_);
    show_shop_screen(1, smith, where, 0);
    EXPECT_EQ(g_interiors[where].gold - before_box, 100000 - g_characters[1].gold);
    EXPECT_TRUE(fs::exists(fs::path(out_) / "shop_sell.png"));
}

TEST_F(TownServicesScreens, TrainerMenus) {
    const int trainer = find_keeper(JOB_TRAINER);
    ASSERT_GT(trainer, 0);
    test_support::add_party_member(2990, "ミナ");
    g_characters[2990].gold = 0;
    test_support::script_keys(
        {{10, KEY_INPUT_DOWN}, {18, KEY_INPUT_RETURN}, {40, KEY_INPUT_ESCAPE}, {50, KEY_INPUT_ESCAPE}},
        {{8, "tuition_learner.png"}, {35, "tuition_arts.png"}}, out_);
    choose_arts_learner(1, trainer);
    EXPECT_TRUE(fs::exists(fs::path(out_) / "tuition_arts.png"));
}

}  // namespace
