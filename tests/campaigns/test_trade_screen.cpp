// The trade screen on the sample world: 決定 refused without an officer (line 248), then the
// help line with an officer in the pool; the partners of アルヴェン城 and their values; the
// first frame of a siege battle the player fights for エルムの町.
#include <gtest/gtest.h>

#include <filesystem>

#include "campaigns/attacks.h"
#include "campaigns/divisions.h"
#include "campaigns/trade.h"
#include "characters/place_staff.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/entering.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;
using test_support::PumpScript;

constexpr int ALVEN = 50;  // アルヴェン城
constexpr int LIEBE = 52;  // リーベの町

constexpr int ELM = 59;                   // エルムの町 of カルド連合
constexpr int SIEGE_SHOT_FRAME = 45;      // the fade-in is over: the opening speech
constexpr int SIEGE_CAPTAIN_FRAME = 100;  // the garrison captain answers

// Every unit of the side the player does not fight on falls; nobody is left acting.
void down_the_other_side(BattleRecord& b) {
    const int other = unit_code_side(b.player_unit) == b.side0 ? b.side1 : b.side0;
    for (int side : {b.side0, b.side1})
        for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = u.action_object = 0;
    for (BattleUnitRecord& u : g_battle_sides[other].slots)
        if (u.character != 0) u.down_state = UNIT_FALLEN;
    b.reserves[unit_code_side(b.player_unit) == b.side0 ? 1 : 0] = 0;
}

class TradeSampleWorld : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open()) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        headless::set_frame_limit(20000);
        clear_message_log();
        g_quit_requested = 0;
        g_close_menus = 0;
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }
};

TEST_F(TradeSampleWorld, ScreenRefusesWithoutAnOfficerAndPartnersHaveValues) {
    // In the castle's inner area, where its staff officer is posted.
    test_support::place_player_in_area(find_child_place_kind2(ALVEN), 32, 40);
    post_place_staff(g_characters[1].location);
    PlaceRecord& castle = g_area_places[ALVEN];
    castle.gold = 200000;
    set_place_resource(ALVEN, 100);
    set_place_order_count(ALVEN, 0);

    // No officer and no leader: 決定 is greyed and refused; with one officer the help line.
    PumpScript p;
    p.shot(world_.screens() / "trade_screen_no_officer.png")
        .key(KEY_INPUT_RIGHT)
        .key(KEY_INPUT_RIGHT)
        .key(KEY_INPUT_RETURN, 12)
        .call([] { set_place_order_count(ALVEN, 2); }, 4)
        .shot(world_.screens() / "trade_screen.png")
        .key(KEY_INPUT_E);
    headless::clear_sound_calls();
    test_support::start_keyboard_script(p);
    show_trade_screen(ALVEN);
    EXPECT_EQ(test_support::count_se(99), 1);
    EXPECT_TRUE(fs::exists(world_.screens() / "trade_screen_no_officer.png"));
    EXPECT_TRUE(fs::exists(world_.screens() / "trade_screen.png"));
    EXPECT_EQ(get_place_resource(ALVEN), 100);  // nothing ordered

    int places[LAST_TERRITORY_PLACE + 2];
    ASSERT_GT(list_trade_targets(places, ALVEN), 0);
    bool liebe = false;
    for (int i = 0; places[i] != 0; ++i) {
        EXPECT_GT(calc_trade_value(ALVEN, places[i]), 0) << places[i];
        if (places[i] == LIEBE) liebe = true;
    }
    EXPECT_TRUE(liebe);

    // A siege battle: the player's party attacks エルムの町 from the world map and its garrison
    // captain comes out. Its first frame once the fade-in is over, then the captain's answer;
    // then the defenders fall.
    int frames = 0, kind = 0, home = 0;
    const std::string siege_png = (world_.screens() / "siege_battle_first_frame.png").string();
    const std::string captain_png = (world_.screens() / "siege_battle_captain.png").string();
    headless::set_pump_callback([&](int, int) {
        BattleRecord* live = find_current_battle();
        if (live == nullptr || live->mode != BATTLE_MODE_SHOWN || g_scene != SCENE_BATTLE) return;
        if (++frames == 1) kind = live->kind, home = live->home_place;
        if (frames == SIEGE_SHOT_FRAME) {
            EXPECT_TRUE(headless::save_back_png(siege_png.c_str()));
        }
        if (frames == SIEGE_CAPTAIN_FRAME) {
            EXPECT_TRUE(headless::save_back_png(captain_png.c_str()));
        }
        if (frames == SIEGE_CAPTAIN_FRAME + 1) down_the_other_side(*live);
    });
    g_clock_month = 4, g_clock_day = 1, g_clock_hour = 10;
    move_character_to(g_player, g_area_places[ELM].site);  // at the town on the world map
    enter_location(-1, 1);
    attack_territory(g_player, ELM);
    headless::set_pump_callback(nullptr);
    EXPECT_GT(frames, SIEGE_CAPTAIN_FRAME) << "the siege battle was shown";
    EXPECT_EQ(kind, BATTLE_KIND_ATTACK);
    EXPECT_GT(home, 0) << "the battle is fought for the town";
    EXPECT_TRUE(fs::exists(siege_png));
    EXPECT_TRUE(fs::exists(captain_png));
}

}  // namespace
