// The party screens on the test game's party (52 leading 53..56): the party menu, the
// formation screen, the orders screens, the member commands with talk, gifts and leaving,
// and the in-battle orders panel with its choosers on a battle set up by hand (the battle
// scene that opens the panel with Space is the battle loop's). Pictures go to
// <build>/screens/party_*.png.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/backdrop.h"
#include "battle/battle_orders.h"
#include "battle/battle_transitions.h"
#include "battle/formation_screen.h"
#include "battle/party_menu.h"
#include "field/model/location.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "party_world_fixture.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace {

using namespace party_world;

constexpr int OTHER = 54;

bool log_has(const char* text) {
    for (int k = 0; k < MESSAGE_LOG_LINES; ++k)
        if (std::strcmp(g_message_log[k], text) == 0) return true;
    return false;
}

class PartyScreensWorld : public PartyWorldFixture {
  protected:
    void SetUp() override {
        PartyWorldFixture::SetUp();
        if (IsSkipped()) return;
        headless::set_frame_limit(headless::flip_count() + 1500);
    }
};

// Key presses that take the formation cursor from one cell to another.
void walk(Keys& k, int from, int to) {
    const int dx = to % 5 - from % 5, dy = to / 5 - from / 5;
    for (int i = 0; i < dx; ++i) k.press(KEY_INPUT_RIGHT);
    for (int i = 0; i < -dx; ++i) k.press(KEY_INPUT_LEFT);
    for (int i = 0; i < dy; ++i) k.press(KEY_INPUT_DOWN);
    for (int i = 0; i < -dy; ++i) k.press(KEY_INPUT_UP);
}

TEST_F(PartyScreensWorld, PartyMenuFormationOrdersCommandsGiftsAndLeaving) {
    ASSERT_EQ(g_player, LEADER);
    ASSERT_EQ(g_parties[LEADER].members[1], MEMBER);

    // The party menu: the members, "位置指示設定" and "指示設定".
    run(Keys{}.wait(10).press(KEY_INPUT_ESCAPE), {{8, "party_menu.png"}});
    run_party_menu();
    EXPECT_FALSE(headless::frame_limit_hit());

    // The formation screen: a shared cell is split on opening; 53 picked up and put on 54's
    // cell swaps the two; V asks, C opens 53's orders.
    g_characters[OTHER].formation_cell = g_characters[MEMBER].formation_cell;
    {
        // The screen's own clash pass gives the cells the keys below walk to.
        const int saved_cell = g_characters[OTHER].formation_cell;
        resolve_formation_clashes(LEADER);
        const int c53 = g_characters[MEMBER].formation_cell, c54 = g_characters[OTHER].formation_cell;
        ASSERT_NE(c53, c54);
        g_characters[OTHER].formation_cell = saved_cell;
        Keys k;
        walk(k, 0, c53);
        k.press(KEY_INPUT_RETURN);
        walk(k, c53, c54);
        k.press(KEY_INPUT_RETURN);
        const int held_shot = k.pump;
        k.wait(4).press(KEY_INPUT_SPACE);  // puts him down
        walk(k, c54, c53);                 // 54 now stands on 53's old cell
        k.press(KEY_INPUT_V);
        const int question_shot = k.pump + 2;
        k.wait(4).press(KEY_INPUT_RIGHT).press(KEY_INPUT_RETURN);  // "いいえ"
        walk(k, c53, c54);
        k.press(KEY_INPUT_C);
        const int orders_shot = k.pump + 2;
        k.wait(4).press(KEY_INPUT_ESCAPE).press(KEY_INPUT_ESCAPE);
        run(k, {{held_shot, "party_formation_holding.png"},
                {question_shot, "party_formation_auto_question.png"},
                {orders_shot, "party_orders_from_formation.png"}});
        run_formation_screen();
        EXPECT_FALSE(headless::frame_limit_hit());
        EXPECT_EQ(g_characters[MEMBER].formation_cell, c54);
        EXPECT_EQ(g_characters[OTHER].formation_cell, c53);
        EXPECT_TRUE(std::filesystem::exists(world_.screens() / "party_orders_from_formation.png"));
    }

    // "指示設定" for 53: Position and Action cycle, the priority art is chosen from the list.
    const int before = g_characters[MEMBER].battle_orders;
    {
        Keys k;
        k.press(KEY_INPUT_RETURN).press(KEY_INPUT_DOWN).press(KEY_INPUT_RETURN).press(KEY_INPUT_DOWN);
        k.press(KEY_INPUT_RETURN);
        const int list_shot = k.pump + 4;
        k.wait(8).press(KEY_INPUT_DOWN).press(KEY_INPUT_RETURN);
        const int screen_shot = k.pump + 2;
        k.wait(4).press(KEY_INPUT_ESCAPE);
        run(k, {{list_shot, "party_priority_chooser.png"}, {screen_shot, "party_orders_screen.png"}});
        edit_battle_orders(MEMBER);
        const int after = g_characters[MEMBER].battle_orders;
        EXPECT_EQ(battle_orders_position(after), (battle_orders_position(before) + 1) % 3);
        EXPECT_EQ(battle_orders_action(after), (battle_orders_action(before) + 1) % 6);
        EXPECT_EQ(battle_orders_priority(after), 2);  // the second listed art, slot 1
    }
    // The player's own screen has Control (the Target row is passed over).
    run(Keys{}.press(KEY_INPUT_UP).press(KEY_INPUT_RETURN).press(KEY_INPUT_ESCAPE));
    const int control = battle_orders_control(g_characters[LEADER].battle_orders);
    edit_battle_orders(LEADER);
    EXPECT_EQ(battle_orders_control(g_characters[LEADER].battle_orders), 1 - control);

    // Member commands of 53 with the talk window; "話す" shows a line.
    run(Keys{}.wait(12).press(KEY_INPUT_RETURN).wait(6).press(KEY_INPUT_RETURN).press(KEY_INPUT_ESCAPE),
        {{12, "party_member_commands.png"}, {26, "party_member_talk.png"}});
    run_member_command_menu(MEMBER);
    EXPECT_FALSE(headless::frame_limit_hit());

    // Gifts: 300 Gold is refused, 1000 is given.
    g_characters[LEADER].gold = 5000;
    g_characters[MEMBER].gold = 100;
    {
        // The gift menu keeps its cursor from the last gift, so "金" is picked with the pointer.
        test_support::PumpScript s{4};
        s.click(512, 385).away().key(KEY_INPUT_RIGHT).keys(KEY_INPUT_UP, 3).key(KEY_INPUT_RETURN);
        s.install(1500);
        g_close_menus = 0;
        run_gift_menu(MEMBER);
    }
    EXPECT_TRUE(log_has("金は500以上でないと贈れません。"));
    EXPECT_EQ(g_characters[LEADER].gold, 5000);
    {
        Keys k;
        // The entry starts at its minimum 1: the thousands up, the ones down, 1000.
        k.press(KEY_INPUT_RETURN).press(KEY_INPUT_UP).press(KEY_INPUT_RIGHT, 3).press(KEY_INPUT_DOWN);
        k.press(KEY_INPUT_RETURN);
        const int shot = k.pump + 2;
        k.wait(4).press(KEY_INPUT_RETURN);
        run(k, {{shot, "party_gift_question.png"}});
        run_gift_menu(MEMBER);
    }
    EXPECT_EQ(g_characters[LEADER].gold, 4000);
    EXPECT_EQ(g_characters[MEMBER].gold, 1100);

    // "別れる" (the seventh command here) is refused while the leader's shared bag holds an
    // unsettled item, then 53 leaves to a free cell near 52.
    int item = 0;
    for (int row = ITEM_ROWS - 10; row > 1 && item == 0; --row)
        if (g_items[row].type == 0) item = row;
    ASSERT_GT(item, 0);
    g_items[item] = g_item_types[1];
    g_items[item].type = 1;
    g_items[item].container = 2 * 1000000;  // shared bag, not settled
    g_items[item].owner = LEADER;
    g_character_items[LEADER].shared_bag[0] = item;
    run(Keys{}.press(KEY_INPUT_DOWN, 6).press(KEY_INPUT_RETURN).press(KEY_INPUT_ESCAPE));
    run_member_command_menu(MEMBER);
    EXPECT_TRUE(log_has("別れる前に未確定の共有品を分配して下さい"));
    EXPECT_EQ(g_characters[MEMBER].party, LEADER);
    g_character_items[LEADER].shared_bag[0] = 0;
    g_items[item] = ItemRecord{};
    note_item_row_freed(item);
    run(Keys{}.press(KEY_INPUT_DOWN, 6).press(KEY_INPUT_RETURN).wait(4).press(KEY_INPUT_RETURN));
    run_member_command_menu(MEMBER);
    EXPECT_EQ(g_characters[MEMBER].party, MEMBER);
    for (int m : g_parties[LEADER].members) EXPECT_NE(m, MEMBER);
    EXPECT_NE(g_characters[MEMBER].location, g_characters[LEADER].location);
    EXPECT_LE(location_distance(g_characters[MEMBER].location, g_characters[LEADER].location), 64);
    EXPECT_TRUE(log_has((std::string(g_character_names[MEMBER]) + "がＰＴから抜けました。").c_str()));
}

TEST_F(PartyScreensWorld, InBattleOrdersPanelAndTargetChooser) {
    // A shown battle without escape: the party on side row 1 (cells 2..6 of the left half),
    // two officers of the second ruler on side row 2.
    constexpr int BATTLE = 1, MINE = 1, THEIRS = 2;
    start_battle_by_hand(BATTLE, MINE, THEIRS).no_escape = 1;
    put_unit_by_hand(MINE, 0, LEADER, 4, 0).player_controlled = 1;
    for (int k = 1; k < 5; ++k) put_unit_by_hand(MINE, k, LEADER + k, 10 * k + 3, 0);
    put_unit_by_hand(THEIRS, 0, 60, 5, 1);
    put_unit_by_hand(THEIRS, 1, 61, 16, 1);
    const int me = make_unit_code(MINE, 0);

    // Action cycles 1, 2, 3, 4 and then back to 0: retreat is skipped without escape.
    g_battle_sides[MINE].slots[0].orders = 0;
    Keys k;
    k.press(KEY_INPUT_DOWN);
    for (int i = 0; i < 5; ++i) k.press(KEY_INPUT_RETURN);
    const int panel_shot = k.pump;
    // Target: D moves the cursor onto the enemy at cell 5; a second press onto an ally first
    // is refused, then Return confirms the enemy.
    k.press(KEY_INPUT_DOWN, 2).press(KEY_INPUT_RETURN).wait(4).press(KEY_INPUT_D);
    const int chooser_shot = k.pump + 2;
    k.wait(4).press(KEY_INPUT_RETURN);
    // Target ALL, answered yes.
    k.press(KEY_INPUT_DOWN, 3)
        .press(KEY_INPUT_RETURN)
        .wait(4)
        .press(KEY_INPUT_RETURN)
        .press(KEY_INPUT_ESCAPE);
    run(k, {{panel_shot, "party_unit_orders.png"}, {chooser_shot, "party_target_chooser.png"}});
    std::vector<int> actions;
    edit_unit_orders(me);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(unit_orders_action(g_battle_sides[MINE].slots[0]), 0);
    EXPECT_EQ(g_battle_sides[MINE].slots[0].target, make_unit_code(THEIRS, 0));
    for (int s = 1; s < 5; ++s)
        EXPECT_EQ(g_battle_sides[MINE].slots[s].target, make_unit_code(THEIRS, 0)) << s;

    // The panel returns at once when the battle has ended.
    g_battle_sides[THEIRS].slots[0].down_state = UNIT_OUT_OF_FIELD;
    g_battle_sides[THEIRS].slots[1].down_state = UNIT_OUT_OF_FIELD;
    run(Keys{});
    const int flips = headless::flip_count();
    edit_unit_orders(me);
    EXPECT_EQ(headless::flip_count(), flips);
    g_current_battle = 0;
}

}  // namespace
