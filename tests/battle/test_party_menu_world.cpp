// The party screens on the test game's party (52 leading 53..56), driven by keys: the party
// menu's own orders entry and member entries with each member command, the priority art of a
// character without arts and a clicked orders row, an item given as a gift (and the gift that
// finds no room), and in battle the orders panel's Position, Control and "Action ALL" rows and
// the target chooser. Pictures go to <build>/screens/party_menu_*.png.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/backdrop.h"
#include "battle/battle_orders.h"
#include "battle/battle_transitions.h"
#include "battle/party_menu.h"
#include "items/item_ops.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/items.h"
#include "party_world_fixture.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace {

using namespace party_world;
using test_support::Press;

class PartyMenuWorld : public PartyWorldFixture {
  protected:
    // The pointer rests on (x, y), putting a menu's cursor on the entry there (the party menu
    // keeps its cursor from its last use), then goes away; then the keys and pictures, counted
    // from there.
    void run_after_hover(int x, int y, const Keys& keys,
                         std::vector<std::pair<int, std::string>> shots = {}) {
        test_support::PumpScript s{4};
        s.call([x, y] { headless::set_mouse(x, y, 0); }, 6).away();
        const int from = s.at;
        for (const Press& p : keys.presses) {
            const int code = p.key;
            s.events.push_back({from + p.pump, [code] { headless::set_key(code, true); }});
            s.events.push_back({from + p.pump + 1, [code] { headless::set_key(code, false); }});
        }
        for (const auto& shot : shots) {
            const std::string path = (world_.screens() / shot.second).string();
            s.events.push_back({from + shot.first, [path] { headless::save_back_png(path.c_str()); }});
        }
        s.at = from + keys.pump;
        g_last_frame_tick = 0;
        g_close_menus = 0;
        s.install(600);
    }
    // A new item of the first item type as the leader's only own item.
    static int only_own_item() {
        std::memset(g_character_items[LEADER].own, 0, sizeof g_character_items[LEADER].own);
        for (int& e : g_characters[LEADER].equipment) e = 0;
        return create_item(1, LEADER, CREATE_ITEM_OWN);
    }
    static bool owns(int character, int item) {
        for (int e : g_character_items[character].own)
            if (e == item) return true;
        return false;
    }
};

TEST_F(PartyMenuWorld, TheOrdersEntryEditsThePlayersOwnOrdersAndHisEntryShowsHisSheet) {
    ASSERT_EQ(g_player, LEADER);
    // "指示設定" under the pointer, then Return on it and on Position; Esc back to the menu,
    // Esc closes it.
    const int before = g_characters[LEADER].battle_orders;
    {
        Keys k;
        k.wait(4).press(KEY_INPUT_RETURN).wait(4).press(KEY_INPUT_RETURN);
        const int orders_shot = k.pump;
        k.wait(2).press(KEY_INPUT_ESCAPE).wait(6).press(KEY_INPUT_ESCAPE);
        run_after_hover(650, 487, k, {{orders_shot, "party_menu_own_orders.png"}});
        run_party_menu();
    }
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(battle_orders_position(g_characters[LEADER].battle_orders),
              (battle_orders_position(before) + 1) % 3);
    EXPECT_EQ(battle_orders_action(g_characters[LEADER].battle_orders), battle_orders_action(before));

    // The player's own member command is his character sheet.
    run(Keys{}.wait(10).press(KEY_INPUT_ESCAPE), {{8, "party_menu_player_sheet.png"}});
    const int flips = headless::flip_count();
    run_member_command_menu(LEADER);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_GT(headless::flip_count(), flips);
}

TEST_F(PartyMenuWorld, AMembersEntryOpensHisCommandsAndEachCommandItsScreen) {
    ASSERT_EQ(g_parties[LEADER].members[1], MEMBER);
    const int before = g_characters[MEMBER].battle_orders;
    std::vector<std::pair<int, std::string>> shots;
    Keys k;
    k.wait(4).press(KEY_INPUT_RETURN);                            // the second member
    k.wait(12).press(KEY_INPUT_DOWN, 5).press(KEY_INPUT_RETURN);  // "戦闘時の指示"
    k.wait(8).press(KEY_INPUT_RETURN);                            // Position
    shots.push_back({k.pump + 2, "party_menu_member_orders.png"});
    k.wait(4).press(KEY_INPUT_ESCAPE);
    k.wait(8).press(KEY_INPUT_DOWN, 2).press(KEY_INPUT_RETURN);  // "ステータス", past "別れる"
    shots.push_back({k.pump + 10, "party_menu_member_sheet.png"});
    k.wait(12).press(KEY_INPUT_SPACE);                         // Esc would close every menu
    k.wait(8).press(KEY_INPUT_UP, 6).press(KEY_INPUT_RETURN);  // "アーツ使用"
    shots.push_back({k.pump + 10, "party_menu_member_arts.png"});
    k.wait(12).press(KEY_INPUT_SPACE);
    k.wait(8).press(KEY_INPUT_DOWN).press(KEY_INPUT_RETURN);  // "所持品を見る"
    shots.push_back({k.pump + 10, "party_menu_member_items.png"});
    k.wait(12).press(KEY_INPUT_SPACE);
    k.wait(8).press(KEY_INPUT_DOWN, 2).press(KEY_INPUT_RETURN);  // "修理を頼む"
    shots.push_back({k.pump + 10, "party_menu_member_repair.png"});
    k.wait(12).press(KEY_INPUT_SPACE);
    shots.push_back({k.pump + 6, "party_menu_member_commands_again.png"});
    k.wait(8).press(KEY_INPUT_SPACE).wait(8).press(KEY_INPUT_ESCAPE);
    run_after_hover(640, 386, k, shots);
    run_party_menu();
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(battle_orders_position(g_characters[MEMBER].battle_orders),
              (battle_orders_position(before) + 1) % 3);
}

TEST_F(PartyMenuWorld, APriorityWithoutArtsIsClearedAtTheNextOpeningAndAClickConfirmsARow) {
    for (ArtRecord& a : g_arts[MEMBER]) a.art_type = 0;
    g_characters[MEMBER].battle_orders = make_battle_orders(0, 0, 0, 0);
    clear_message_log();
    // "priority" with nothing to list gives slot 0 (priority 1).
    run(Keys{}.wait(4).press(KEY_INPUT_DOWN, 2).press(KEY_INPUT_RETURN).wait(4).press(KEY_INPUT_ESCAPE));
    edit_battle_orders(MEMBER);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(battle_orders_priority(g_characters[MEMBER].battle_orders), 1);
    bool logged = false;
    for (const char* line : g_message_log) logged = logged || std::strcmp(line, "対応アーツありません") == 0;
    EXPECT_TRUE(logged);

    // Opened again, the empty slot is taken out; a click on the Action row confirms it.
    test_support::PumpScript s{4};
    s.click(450, 341).shot(world_.screens() / "party_menu_orders_clicked.png").away().key(KEY_INPUT_ESCAPE);
    g_last_frame_tick = 0;
    s.install(300);
    edit_battle_orders(MEMBER);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_characters[MEMBER].battle_orders, make_battle_orders(0, 1, 0, 0));
}

// The gift menu's entries, clicked: its cursor is kept from the last gift.
constexpr int GIFT_GOLD_Y = 385, GIFT_ITEM_Y = 405;

// Clicks the gift menu entry at y, moves the pointer away and presses Return `returns` times,
// saving a picture before each press when its name is given.
void script_gift(int entry_y, std::vector<std::string> shots, const std::filesystem::path& dir) {
    test_support::PumpScript s{4};
    s.click(512, entry_y).away();
    for (const std::string& shot : shots) {
        s.call([] {}, 8);
        if (!shot.empty()) s.shot(dir / shot);
        s.key(KEY_INPUT_RETURN);
    }
    g_last_frame_tick = 0;
    g_close_menus = 0;
    s.install(300);
}

TEST_F(PartyMenuWorld, AnItemGiftMovesTheItemOrPaysAQuarterOfItsValueWhenThereIsNoRoom) {
    const int item = only_own_item();
    ASSERT_GT(item, 0);
    ASSERT_TRUE(owns(LEADER, item));
    g_relations[LEADER][16] = 0;
    // "アイテム", the first (only) item, then "はい".
    script_gift(GIFT_ITEM_Y, {"party_menu_gift_pick.png", "party_menu_gift_item_question.png"},
                world_.screens());
    run_gift_menu(MEMBER);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_TRUE(owns(MEMBER, item));
    EXPECT_FALSE(owns(LEADER, item));
    EXPECT_EQ(thousands_group(g_relations[LEADER][16]), 1) << "the gift of the day is marked";

    // The receiver's own items full: he gets a quarter of the value in Gold, the item goes.
    const int second = only_own_item();
    ASSERT_GT(second, 0);
    g_items[second].value = 1000;
    const CharacterItemsRecord kept = g_character_items[MEMBER];
    for (int& e : g_character_items[MEMBER].own) e = item;
    const int gold = g_characters[MEMBER].gold;
    script_gift(GIFT_ITEM_Y, {"", ""}, world_.screens());
    run_gift_menu(MEMBER);
    g_character_items[MEMBER] = kept;
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_characters[MEMBER].gold, gold + 250);
    EXPECT_EQ(g_items[second].type, 0) << "deleted";
    EXPECT_FALSE(owns(LEADER, second));
}

TEST_F(PartyMenuWorld, GoldGiftsNeedFiveHundredGold) {
    g_characters[LEADER].gold = 499;
    clear_message_log();
    script_gift(GIFT_GOLD_Y, {}, world_.screens());
    run_gift_menu(MEMBER);
    EXPECT_FALSE(headless::frame_limit_hit());
    bool logged = false;
    for (const char* line : g_message_log) logged = logged || std::strcmp(line, "所持金が500以下です。") == 0;
    EXPECT_TRUE(logged);
    EXPECT_EQ(g_characters[LEADER].gold, 499);
}

// A shown battle set up by hand: the party on side row 1 (the player in slot 0
// on cell 4, the others on cells 13, 23, 33 and 43), one officer of the second ruler on side
// row 2 on cell 5.
class PartyBattleWorld : public PartyMenuWorld {
  protected:
    static constexpr int BATTLE = 1, MINE = 1, THEIRS = 2;
    void SetUp() override {
        PartyMenuWorld::SetUp();
        if (IsSkipped()) return;
        start_battle_by_hand(BATTLE, MINE, THEIRS);
        BattleUnitRecord& me = put_unit_by_hand(MINE, 0, LEADER, 4, 0);
        me.player_controlled = 1;
        me.orders = make_battle_orders(0, 3, 0, 0);
        for (int k = 1; k < 5; ++k)
            put_unit_by_hand(MINE, k, LEADER + k, 10 * k + 3, 0).orders = make_battle_orders(2, 1, 0, 1);
        put_unit_by_hand(THEIRS, 0, 60, 5, 1);
    }
    void TearDown() override {
        g_current_battle = 0;
        PartyMenuWorld::TearDown();
    }
};

TEST_F(PartyBattleWorld, InBattlePanelPositionControlAndActionForAll) {
    BattleUnitRecord& me = g_battle_sides[MINE].slots[0];
    // Position (Return), Control (down 3, passing Target, Return), then "Action ALL": "いいえ"
    // first (right, Return), then "はい" with Return, and E closes.
    Keys k;
    k.wait(4).press(KEY_INPUT_RETURN).press(KEY_INPUT_DOWN, 4).press(KEY_INPUT_RETURN);
    k.press(KEY_INPUT_DOWN).press(KEY_INPUT_RETURN);
    const int question_shot = k.pump + 2;
    k.wait(6).press(KEY_INPUT_RIGHT).press(KEY_INPUT_RETURN);
    k.wait(4).press(KEY_INPUT_RETURN).wait(6).press(KEY_INPUT_RETURN);
    const int panel_shot = k.pump + 2;
    k.wait(4).press(KEY_INPUT_E);
    run(k, {{question_shot, "party_menu_action_all_question.png"},
            {panel_shot, "party_menu_unit_orders_all.png"}});
    edit_unit_orders(make_unit_code(MINE, 0));
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(me.orders, make_battle_orders(1, 3, 0, 1));
    for (int s = 1; s < 5; ++s)
        EXPECT_EQ(g_battle_sides[MINE].slots[s].orders, make_battle_orders(2, 3, 0, 1)) << s;
}

TEST_F(PartyBattleWorld, TargetChooserRefusesAnAllyAndTakesAnEnemyOrNothing) {
    // On his own cell Return is refused and the choice goes on; Esc gives 0.
    headless::clear_sound_calls();
    run(Keys{}.wait(4).press(KEY_INPUT_RETURN).wait(4).press(KEY_INPUT_ESCAPE));
    EXPECT_EQ(choose_target_unit(MINE, 0), 0);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(test_support::count_se(SE_REFUSED), 1);
    // The 2 key confirms too: D onto the enemy on cell 5, then 2.
    run(Keys{}.wait(4).press(KEY_INPUT_D).press(KEY_INPUT_2), {{12, "party_menu_target_on_enemy.png"}});
    EXPECT_EQ(choose_target_unit(MINE, 0), make_unit_code(THEIRS, 0));
    EXPECT_FALSE(headless::frame_limit_hit());
}

}  // namespace
