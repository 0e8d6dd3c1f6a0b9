// The trade screen on the sample world: 決定 refused without an officer (line 248), then the
// help line with an officer in the pool; the partners of アルヴェン城 and their values.
#include <gtest/gtest.h>

#include <filesystem>

#include "campaigns/divisions.h"
#include "campaigns/trade.h"
#include "characters/place_staff.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;
using test_support::PumpScript;

constexpr int ALVEN = 50;  // アルヴェン城
constexpr int LIEBE = 52;  // リーベの町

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
}

}  // namespace
