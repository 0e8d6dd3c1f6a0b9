// The message log opened from the orders screens by a click on the player panel's "ALL"
// link: the log comes up over the screen, and whichever way it is closed the orders screen
// comes back with its orders and its selected row as they were. Pictures go to
// <build>/screens/orders_log_*.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "battle/battle_orders.h"
#include "kit_headless.h"
#include "party_world_fixture.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/characters.h"
#include "support/pump_script.h"

namespace {

using namespace party_world;
using test_support::PumpScript;

constexpr int LINK_X = 830, LINK_Y = 664;  // on the "ALL" link of the player panel
// A point of the selected row's white box, clear of its label.
constexpr int ROW_BOX_X = 590;
constexpr int row_box_y(int row) { return 311 + 20 * row + 10; }

bool dimmed(std::uint32_t rgb) { return (rgb >> 16 & 0xFF) < 0xC0 && (rgb & 0xFF) < 0xC0; }

class OrdersMessageLog : public PartyWorldFixture {
  protected:
    // Samples the selected row's box at the script's current pump into `seen`.
    static void sample(PumpScript& s, int row, std::vector<bool>* seen) {
        s.call([row, seen] { seen->push_back(dimmed(headless::back_pixel(ROW_BOX_X, row_box_y(row)))); });
    }
    // Opens the log from the link and closes it with `close` (a key, or 0 for a left click),
    // sampling the screen while the log is up and once the orders screen is back.
    static void open_and_close_log(PumpScript& s, int close, int row, std::vector<bool>* seen,
                                   const std::filesystem::path& picture = {}) {
        s.click(LINK_X, LINK_Y);
        s.at += 2;
        sample(s, row, seen);
        if (!picture.empty()) s.shot(picture);
        if (close == 0)
            s.click(LINK_X, LINK_Y);
        else
            s.key(close);
        s.at += 2;
        sample(s, row, seen);
    }
};

TEST_F(OrdersMessageLog, InBattlePanelComesBackAsItWasHoweverTheLogIsClosed) {
    constexpr int MINE = 1, THEIRS = 2;
    start_battle_by_hand(1, MINE, THEIRS);
    BattleUnitRecord& me = put_unit_by_hand(MINE, 0, LEADER, 4, 0);
    me.player_controlled = 1;
    put_unit_by_hand(THEIRS, 0, 60, 5, 1);
    me.orders = make_battle_orders(1, 2, 0, 0);
    me.target = make_unit_code(THEIRS, 0);
    add_log_message(0, "ゲルトが現れた！");

    // Action selected; the log is closed by Return, a left click, Esc and E in turn. Return
    // then confirms the selected row once: the panel is still open on it.
    std::vector<bool> seen;
    PumpScript s;
    s.key(KEY_INPUT_DOWN);
    open_and_close_log(s, KEY_INPUT_RETURN, 1, &seen, world_.screens() / "orders_log_in_battle.png");
    s.shot(world_.screens() / "orders_log_back_in_battle.png");
    for (int close : {0, KEY_INPUT_ESCAPE, KEY_INPUT_E}) open_and_close_log(s, close, 1, &seen);
    s.away().key(KEY_INPUT_RETURN).key(KEY_INPUT_SPACE);
    s.install();
    g_mouse_idle = 1;
    headless::clear_sound_calls();
    edit_unit_orders(make_unit_code(MINE, 0));
    EXPECT_FALSE(headless::frame_limit_hit());

    const std::vector<bool> expected = {true, false, true, false, true, false, true, false};
    EXPECT_EQ(seen, expected);  // up while open, gone once closed
    EXPECT_EQ(unit_orders_position(me), 1);
    EXPECT_EQ(unit_orders_action(me), 3);  // one step, by the last Return only
    EXPECT_EQ(me.target, make_unit_code(THEIRS, 0));
    // The log's two confirming closes and the one confirmed row.
    EXPECT_EQ(test_support::count_se(SE_CONFIRM), 3);
    g_current_battle = 0;
}

TEST_F(OrdersMessageLog, ScreenOutsideBattleOpensTheLogOnlyWhereThePanelIsShown) {
    struct Case {
        int screen_mode;
        bool panel_shown;
        const char* picture;
    };
    const Case cases[] = {
        {SCREEN_AREA_MAP, true, "orders_log_area_map.png"},
        {SCREEN_INTERIOR, false, "orders_log_interior.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        g_screen_mode = c.screen_mode;
        g_characters[MEMBER].battle_orders = make_battle_orders(0, 0, 0, 0);
        // Position selected: a click on the link, then Return, then Esc.
        std::vector<bool> seen;
        PumpScript s;
        s.click(LINK_X, LINK_Y).at += 2;
        sample(s, 0, &seen);
        s.shot(world_.screens() / c.picture);
        s.key(KEY_INPUT_RETURN).at += 2;
        sample(s, 0, &seen);
        s.away().key(KEY_INPUT_ESCAPE);
        s.install();
        g_mouse_idle = 1;
        edit_battle_orders(MEMBER);
        EXPECT_FALSE(headless::frame_limit_hit());
        // With the panel the log comes up and Return closes it; without, Return confirms.
        EXPECT_EQ(seen, (std::vector<bool>{c.panel_shown, false}));
        EXPECT_EQ(battle_orders_position(g_characters[MEMBER].battle_orders), c.panel_shown ? 0 : 1);
        headless::set_pump_callback(nullptr);
    }
}

}  // namespace
