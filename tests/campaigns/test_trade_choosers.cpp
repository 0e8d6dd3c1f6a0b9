// The trade screen driven through its choosers on a hand-made castle: the partner picked on
// the world map, the caravan leader from the list, the order and the cleared leader after it;
// the temporary-workers question of the domain commands; the profit told to the player who
// gave the order. Saved as PNGs.
#include <cstring>
#include <filesystem>

#include "campaigns/divisions.h"
#include "campaigns/trade.h"
#include "division_screens.h"
#include "field/model/location.h"
#include "field/model/places.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/location_code.h"
#include "state/talk.h"
#include "support/field_screens.h"
#include "support/pump_script.h"

using namespace division_test;
namespace fs = std::filesystem;

namespace {

using test_support::count_se;
using test_support::logged;
using test_support::PumpScript;
using test_support::start_keyboard_script;

constexpr int NEAR_TOWN = 90;  // another town of the force, its cell leading nowhere
constexpr int CASTLE_SITE = 300 * WORLD_MAP_WIDTH + 300;
constexpr int TOWN_SITE = 300 * WORLD_MAP_WIDTH + 420;
constexpr int RIVAL_SITE = 420 * WORLD_MAP_WIDTH + 300;
constexpr int NEAR_SITE = 420 * WORLD_MAP_WIDTH + 420;
int pin_x(int site) { return site % WORLD_MAP_WIDTH; }
int pin_y(int site) { return site / WORLD_MAP_WIDTH + 20; }

class TradeChoosers : public campaigns_test::DivisionScreens {
  protected:
    void SetUp() override {
        DivisionScreens::SetUp();
        clear_message_log();
        g_characters[LORD].job = JOB_MONARCH * 1000000;
        g_characters[RIVAL].job = JOB_MONARCH * 1000000;
        make_place(NEAR_TOWN, PLACE_KIND_TOWN, LORD, LORD, 1);
        pins_.pin(CASTLE, CASTLE_SITE);
        pins_.pin(TOWN, TOWN_SITE);
        pins_.pin(OTHER_CASTLE, RIVAL_SITE);
        // NEAR_TOWN's cell leads nowhere: the map labels it as an exit one can point at.
        pins_.pin(NEAR_TOWN, NEAR_SITE, /*linked=*/false);
        name_people();
        std::strcpy(g_place_names[TOWN], "Town");
        // Berta is the only vassal free to lead: the others serve someone else.
        for (int c : {PLAYER, OFFICER, SQUIRE}) g_characters[c].superiors = RIVAL * 10000;
    }
    int refused_ = -1;
};

TEST_F(TradeChoosers, TheScreenOrdersACaravanToThePickedPartnerAndClearsTheLeader) {
    set_place_order_count(CASTLE, 0);  // no unnamed officer to fall back on
    headless::clear_sound_calls();
    PumpScript s;
    // 対象: the map; the rival castle at war is no pin, the town is.
    s.key(KEY_INPUT_RETURN, 12).click(pin_x(RIVAL_SITE), pin_y(RIVAL_SITE));
    s.shot(fs::path("screens") / "trade_target_map.png");
    s.click(pin_x(TOWN_SITE), pin_y(TOWN_SITE)).away();
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);  // 隊長: Berta
    s.shot(fs::path("screens") / "trade_screen_chosen.png");
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);  // 決定, はい
    // The leader is cleared and the pool is empty: 決定 refuses now.
    s.call([] { headless::clear_sound_calls(); }, 2);
    s.key(KEY_INPUT_RETURN, 12);
    s.call([this] { refused_ = count_se(SE_REFUSED); }, 2);
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12);  // 中止
    start_keyboard_script(s);
    show_trade_screen(CASTLE);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(refused_, 1);

    const int row = g_characters[OFFICER_B].task;
    ASSERT_GT(row, 0);
    EXPECT_EQ(g_tasks[row].aux_id, TOWN);
    EXPECT_EQ(g_tasks[row].aux3, MARCH_MODE_CARAVAN);
    EXPECT_EQ(g_tasks[row].aux2, 5) << "Food days";
    EXPECT_EQ(g_tasks[row].hunt_target, 3) << "Medical days";
}

TEST_F(TradeChoosers, APickThatLeadsToNoPartnerChoosesNothing) {
    // NEAR_TOWN's pin is offered, but its cell links to no place; a closed map chooses nothing.
    for (bool close : {false, true}) {
        PumpScript s;
        if (close)
            s.key(KEY_INPUT_E, 12);
        else
            s.click(pin_x(NEAR_SITE), pin_y(NEAR_SITE));
        start_keyboard_script(s);
        EXPECT_EQ(choose_trade_target(CASTLE), 0) << close;
        EXPECT_FALSE(headless::frame_limit_hit()) << close;
    }
}

TEST_F(TradeChoosers, TemporaryWorkersAreRefusedOrAskedFor) {
    struct Case {
        const char* what;
        int resource, gold, key;
        const char* log;
        int resource_after, gold_after;
    };
    const Case cases[] = {
        {"Resource at the cap", 300, 100000, 0, "領地のResourceはすでに最大です", 300, 100000},
        {"Gold short", 100, 9999, 0, "Goldが足りません", 100, 9999},
        {"declined", 100, 10000, KEY_INPUT_E, nullptr, 100, 10000},
        {"hired, capped at 300", 280, 10000, KEY_INPUT_RETURN, "領地のResourceが増加しました", 300, 0},
    };
    for (const Case& k : cases) {
        clear_message_log();
        headless::clear_sound_calls();
        set_place_resource(CASTLE, k.resource);
        g_area_places[CASTLE].gold = k.gold;
        PumpScript s;
        if (k.key == KEY_INPUT_RETURN) s.shot(fs::path("screens") / "temporary_workers_question.png");
        if (k.key != 0) s.key(k.key, 12);
        start_keyboard_script(s);
        hire_temporary_workers(CASTLE);
        EXPECT_FALSE(headless::frame_limit_hit()) << k.what;
        if (k.log != nullptr) {
            EXPECT_EQ(logged(k.log), 1) << k.what;
        }
        EXPECT_EQ(count_se(SE_REFUSED), k.key == 0 ? 1 : 0) << k.what;
        EXPECT_EQ(get_place_resource(CASTLE), k.resource_after) << k.what;
        EXPECT_EQ(g_area_places[CASTLE].gold, k.gold_after) << k.what;
    }
}

TEST_F(TradeChoosers, AProfitComingHomeIsToldToThePlayerWhoGaveTheOrder) {
    const int row = 7;
    g_tasks[row] = {};
    g_tasks[row].code = TASK_KIND_CARAVAN * 1000000;
    g_tasks[row].client = PLAYER;  // his home is the castle
    g_tasks[row].taker = OFFICER_B;
    g_tasks[row].target = TOWN;
    g_tasks[row].aux_code = 1234;  // the profit held
    g_tasks[row].hours_left = 100;
    g_characters[OFFICER_B].task = row;
    const int gold = g_area_places[CASTLE].gold;
    headless::clear_sound_calls();
    caravan_home(OFFICER_B);
    EXPECT_EQ(g_area_places[CASTLE].gold, gold + 1234);
    EXPECT_EQ(logged("交易により1234の利益を得ました。"), 1);
    EXPECT_EQ(count_se(SE_GOLD), 1);
    EXPECT_EQ(g_characters[OFFICER_B].task, 0);
}

}  // namespace
