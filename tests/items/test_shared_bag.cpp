// The shared bag of a party: taking and putting items, the entry states of the workshop
// modes of the own-items list, who joins a lottery by his growth type, the lottery the
// player is asked to join, and what choosing an unsettled bag item does.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "items_fixture.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"
#include "support/pump_script.h"

using namespace items_test;

namespace {

constexpr int ARMOUR = 14;  // kind 16
constexpr int RING = 15;    // kind 17

class SharedBag : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_item_world();
        std::memset(g_recipes, 0, sizeof g_recipes);
        std::memset(g_parties, 0, sizeof g_parties);
        clear_message_log();
        std::memcpy(saved_keys_, g_key_records, sizeof saved_keys_);
        set_default_key_bindings();
        g_quit_requested = 0;
        g_close_menus = 0;
        define_type(ARMOUR, ITEM_KIND_ARMOUR, 100);
        define_type(RING, ITEM_KIND_ACCESSORY, 100);
        // The player leads a party of two; 5 leads a party of two without him.
        for (int c : {1, 2}) make_character(c, 1);
        for (int c : {5, 6}) make_character(c, 5);
        g_parties[1].members[0] = 1;
        g_parties[1].members[1] = 2;
        g_parties[5].members[0] = 5;
        g_parties[5].members[1] = 6;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        std::memcpy(g_key_records, saved_keys_, sizeof saved_keys_);
        g_close_menus = 0;
    }
    KeyRecord saved_keys_[KEY_RECORD_COUNT];

    static bool log_has(const char* text) {
        for (int r = 0; r < MESSAGE_LOG_LINES; ++r)
            if (std::strcmp(g_message_log[r], text) == 0) return true;
        return false;
    }
    static int log_count() {
        int n = 0;
        while (n < MESSAGE_LOG_LINES && std::strcmp(g_message_log[n], "0") != 0) ++n;
        return n;
    }
    // Answers the yes/no boxes to come: RETURN takes the answer under the cursor ("はい"),
    // E cancels.
    static void answer(std::vector<int> keys) {
        test_support::PumpScript script;
        for (int key : keys) script.key(key, 12);
        script.install();
    }
};

TEST_F(SharedBag, TakingFromTheLeadersBag) {
    const int sword = create_item(SWORD, 1, CREATE_ITEM_SHARED_BAG);
    EXPECT_EQ(take_from_shared_bag(2, sword), 1);
    EXPECT_EQ(list_entry_count(2, ITEM_LIST_OWN, sword), 1);
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_SHARED_BAG, sword), 0);
    EXPECT_EQ(get_container_kind(g_items[sword]), CONTAINER_OWN);
    EXPECT_EQ(g_items[sword].owner, 2);
    // Taken again: it is no longer in the bag.
    EXPECT_EQ(take_from_shared_bag(2, sword), 0);
    EXPECT_EQ(list_entry_count(2, ITEM_LIST_OWN, sword), 1);

    // A full own list keeps the item in the bag; a member of the player's party says why.
    const int herb = create_item(HERB, 1, CREATE_ITEM_SHARED_BAG);
    fill_list(2, ITEM_LIST_OWN);
    clear_message_log();
    EXPECT_EQ(take_from_shared_bag(2, herb), 0);
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_SHARED_BAG, herb), 1);
    EXPECT_TRUE(log_has("chara2はこれ以上アイテムを持てません。"));
    EXPECT_EQ(g_message_log_stamps[0][LOG_STAMP_COLOUR], 255155155);

    // Outside the player's party the refusal is silent.
    const int other = create_item(HERB, 5, CREATE_ITEM_SHARED_BAG);
    fill_list(6, ITEM_LIST_OWN);
    clear_message_log();
    EXPECT_EQ(take_from_shared_bag(6, other), 0);
    EXPECT_EQ(log_count(), 0);
    EXPECT_EQ(list_entry_count(5, ITEM_LIST_SHARED_BAG, other), 1);

    // Rows that hold nobody or nothing.
    EXPECT_EQ(take_from_shared_bag(0, other), 0);
    EXPECT_EQ(take_from_shared_bag(5, 0), 0);
    delete_item(other);
    EXPECT_EQ(take_from_shared_bag(5, other), 0);
}

TEST_F(SharedBag, PuttingIntoTheLeadersBag) {
    const int sword = create_item(SWORD, 2, CREATE_ITEM_OWN);
    EXPECT_EQ(put_in_shared_bag(2, sword), 1);
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_SHARED_BAG, sword), 1);
    EXPECT_EQ(list_entry_count(2, ITEM_LIST_OWN, sword), 0);
    EXPECT_EQ(get_container_kind(g_items[sword]), CONTAINER_SHARED_BAG);
    EXPECT_EQ(g_items[sword].owner, 1);

    // A full bag: the player reads why, a member fails silently; nothing moves.
    const int mine = create_item(HERB, 1, CREATE_ITEM_OWN);
    const int his = create_item(HERB, 2, CREATE_ITEM_OWN);
    fill_list(1, ITEM_LIST_SHARED_BAG);
    clear_message_log();
    EXPECT_EQ(put_in_shared_bag(2, his), 0);
    EXPECT_EQ(log_count(), 0);
    EXPECT_EQ(put_in_shared_bag(1, mine), 0);
    EXPECT_TRUE(log_has("共有袋に空きがありません。"));
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_OWN, mine), 1);
    EXPECT_EQ(list_entry_count(2, ITEM_LIST_OWN, his), 1);
    EXPECT_EQ(put_in_shared_bag(-1, mine), 0);
}

TEST_F(SharedBag, EntryStatesOfTheWorkshopModes) {
    const int base = create_item(SWORD, 1, CREATE_ITEM_OWN);
    const int source = create_item(SWORD, 1, CREATE_ITEM_OWN);
    g_items[source].bonus_str = 5;  // a bonus it can give the base
    const int plain = create_item(SWORD, 1, CREATE_ITEM_OWN);
    const int unsettled = create_item(SWORD, 1, CREATE_ITEM_OWN);
    g_items[unsettled].bonus_str = 5;
    set_item_settled(g_items[unsettled], 0);
    const int ring = create_item(RING, 1, CREATE_ITEM_OWN);
    const int herb = create_item(HERB, 1, CREATE_ITEM_OWN);
    struct Case {
        int item;
        int workshop, transfer, enhance;  // 1 selectable in modes 6, 7 (onto base), 8
    } cases[] = {
        {base, 1, 0, 1},      {source, 1, 1, 1}, {plain, 1, 0, 1},
        {unsettled, 0, 0, 0}, {ring, 1, 0, 0},   {herb, 0, 0, 0},
    };
    auto selectable = [](int state) { return state == OWN_ENTRY_SELECTABLE ? 1 : 0; };
    for (const Case& k : cases) {
        EXPECT_EQ(selectable(get_own_item_state(1, OWN_ITEMS_WORKSHOP, 0, 0, k.item)), k.workshop) << k.item;
        EXPECT_EQ(selectable(get_own_item_state(1, OWN_ITEMS_TRANSFER, 0, base, k.item)), k.transfer)
            << k.item;
        EXPECT_EQ(selectable(get_own_item_state(1, OWN_ITEMS_ENHANCE, 0, 0, k.item)), k.enhance) << k.item;
    }
    // An item can be its own source only when it is not the base.
    EXPECT_EQ(get_own_item_state(1, OWN_ITEMS_TRANSFER, 0, source, source), OWN_ENTRY_GREYED);
}

TEST_F(SharedBag, WhoJoinsForArmourByGrowthType) {
    const int armour = create_item(ARMOUR, 1, CREATE_ITEM_SHARED_BAG);
    const int ring = create_item(RING, 1, CREATE_ITEM_SHARED_BAG);
    for (int k = 0; k < 22; ++k) create_item(ORE, 2, CREATE_ITEM_OWN);
    struct Case {
        int growth;
        int classes;  // the armour classes 0 .. 4 taken, one digit each from the left
    } cases[] = {
        {GROWTH_HEAVY_WARRIOR, 100},   {GROWTH_SORCERER, 10001},     {GROWTH_PRIEST, 10001},
        {GROWTH_POLITICIAN, 10000},    {GROWTH_LIGHT_WARRIOR, 1000}, {GROWTH_THIEF, 1000},
        {GROWTH_MAGIC_WARRIOR, 11000}, {GROWTH_MERCHANT, 11000},     {GROWTH_CRAFTSMAN, 11000},
        {GROWTH_GATHERER, 11000},      {GROWTH_NORMAL, 11111},       {GROWTH_COMMANDER, 11111},
    };
    for (const Case& k : cases) {
        g_characters[2].job = k.growth * 10000;
        for (int cls = 0; cls <= 4; ++cls) {
            g_recipes[ARMOUR].material_class = cls;
            int expected = k.classes;
            for (int d = cls; d < 4; ++d) expected /= 10;
            expected %= 10;
            EXPECT_EQ(wants_lottery_item(2, armour), expected) << "growth " << k.growth << " class " << cls;
        }
        EXPECT_EQ(wants_lottery_item(2, ring), 1) << k.growth;  // accessories: always
    }
    // A template character never joins, whatever he holds.
    std::memset(g_character_items[2].own, 0, sizeof g_character_items[2].own);
    g_characters[2].kind = CHARACTER_KIND_TEMPLATE;
    EXPECT_EQ(wants_lottery_item(2, ring), 0);
}

TEST_F(SharedBag, ThePlayerWinningWithFullOwnItemsLeavesTheItemInTheBagSettled) {
    g_characters[2].stay = 999;  // resting: the player is alone in the lottery
    const int sword = create_item(SWORD, 1, CREATE_ITEM_SHARED_BAG);
    fill_list(1, ITEM_LIST_OWN);
    EXPECT_EQ(run_ownership_lottery(sword, 1, 1), 1);
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_SHARED_BAG, sword), 1);
    EXPECT_EQ(get_container_kind(g_items[sword]), CONTAINER_SHARED_BAG);
    EXPECT_TRUE(is_item_settled(g_items[sword]));
    EXPECT_EQ(g_items[sword].type, SWORD);
}

TEST_F(SharedBag, AShownLotteryAsksThePlayerAndLogsTheDice) {
    const int sword = create_item(SWORD, 1, CREATE_ITEM_SHARED_BAG);
    answer({KEY_INPUT_RETURN});
    headless::queue_rand(50);  // the player
    headless::queue_rand(10);  // his bonus: 60
    headless::queue_rand(30);  // member 2
    EXPECT_EQ(run_ownership_lottery(sword, 1, 0), 1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_TRUE(log_has("chara1は60のダイス目を出した。"));
    EXPECT_TRUE(log_has("chara2は30のダイス目を出した。"));
    EXPECT_TRUE(log_has("chara1はtype10を入手した。"));
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_OWN, sword), 1);

    // Cancelling the question is not joining; with member 2 resting nobody joins.
    g_characters[2].stay = 999;
    const int herb = create_item(HERB, 1, CREATE_ITEM_SHARED_BAG);
    answer({KEY_INPUT_E});
    EXPECT_EQ(run_ownership_lottery(herb, 1, 0), 0);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_TRUE(log_has("誰も抽選に参加しなかったのでtype20の所有権はフリーになりました。"));
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_SHARED_BAG, herb), 1);
    EXPECT_TRUE(is_item_settled(g_items[herb]));
}

TEST_F(SharedBag, ALotteryOfAnotherLeadersPartyWithThePlayerInIt) {
    // The player is a member of 5's party: asked too, and the lottery is shown.
    g_parties[5].members[2] = 1;
    g_characters[1].party = 5;
    const int sword = create_item(SWORD, 5, CREATE_ITEM_SHARED_BAG);
    g_characters[6].stay = 999;
    answer({KEY_INPUT_E});
    std::vector<int> ranges;
    headless::record_rand_ranges(&ranges);
    EXPECT_EQ(run_ownership_lottery(sword, 5, 0), 5);  // the leader alone: no dice
    headless::record_rand_ranges(nullptr);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_TRUE(ranges.empty());
    EXPECT_TRUE(log_has("chara5はtype10を入手した。"));
    EXPECT_EQ(list_entry_count(5, ITEM_LIST_OWN, sword), 1);
}

TEST_F(SharedBag, ConfirmAllStopsAtAnItemNoLotteryCanSettle) {
    // A bag entry whose owner is not the bag's leader gets no lottery: one run, then the end.
    const int stray = create_item(SWORD, 5, CREATE_ITEM_SHARED_BAG);
    const int next = create_item(SWORD, 5, CREATE_ITEM_SHARED_BAG);
    g_items[stray].owner = 6;
    EXPECT_EQ(confirm_all_shared_items(5), 1);
    EXPECT_FALSE(is_item_settled(g_items[next]));
    EXPECT_EQ(confirm_all_shared_items(0), 0);
}

TEST_F(SharedBag, ChoosingAnUnsettledBagItemOffersItsLottery) {
    g_characters[2].stay = 999;
    const int sword = create_item(SWORD, 1, CREATE_ITEM_SHARED_BAG);
    answer({KEY_INPUT_E});  // no: nothing happens
    pick_shared_bag_item(sword);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_FALSE(is_item_settled(g_items[sword]));
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_SHARED_BAG, sword), 1);

    answer({KEY_INPUT_RETURN, KEY_INPUT_RETURN});  // settle it, and join: the player alone
    pick_shared_bag_item(sword);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_OWN, sword), 1);
    EXPECT_TRUE(is_item_settled(g_items[sword]));
}

}  // namespace
