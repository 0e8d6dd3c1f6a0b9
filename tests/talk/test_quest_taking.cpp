// Taking a courier quest and handing in an item-rewarded delivery on a small fixture: where
// the parcel goes (own items, else the shared bag, else refused), what the player is told, and
// that a full bag refuses an item reward before anything is handed over.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/input.h"
#include "shell/run_state.h"
#include "state/talk.h"
#include "talk/quest_board_screen.h"
#include "talk/tasks.h"
#include "talk_fixture.h"

namespace {

using namespace talk_test;

constexpr int KEEPER = 40;
constexpr int CLIENT = 41;
constexpr int NPC = 42;
constexpr int QUEST = 7;

class QuestTaking : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        ready_menus();
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_player_task_list, 0, sizeof g_player_task_list);
        for (int c : {KEEPER, CLIENT, NPC}) items_test::make_character(c, c);
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        std::memset(g_tasks, 0, sizeof g_tasks);  // as in a fresh process
        std::memset(g_player_task_list, 0, sizeof g_player_task_list);
        TalkTest::TearDown();
    }
    // Every question is answered with `key` (on every fourth pump).
    static void answer(int key) {
        g_close_menus = 0;
        headless::set_pump_callback([key](int pump, int) { headless::set_key(key, pump % 4 == 2); });
    }
    // An open courier quest whose parcel is a new item of type LOOT.
    static int courier() {
        TaskRecord& t = g_tasks[QUEST];
        t = TaskRecord{};
        t.code = TASK_KIND_COURIER * 1000000 + 1000;
        t.client = CLIENT;
        t.hours_left = -1;
        t.aux_id = create_item(LOOT, 0, CREATE_ITEM_UNPLACED);
        std::strcpy(g_task_titles[QUEST], "荷物の配達");
        return t.aux_id;
    }
    static void fill_own(int c) {
        while (create_item(items_test::ORE, c, CREATE_ITEM_OWN) != 0) {}
    }
    static bool listed(const int* list, int n, int item) {
        for (int i = 0; i < n; ++i)
            if (list[i] == item) return true;
        return false;
    }
};

TEST_F(QuestTaking, TheParcelGoesToOwnItemsThenTheBagElseTheQuestIsRefused) {
    struct Case {
        bool own_full, bag_full;
        int result;
        const char* told;  // after the parcel's name, or the whole refusal
    } cases[] = {
        {false, false, QUEST_TAKEN, "を入手した。"},
        {true, false, QUEST_TAKEN, "が共有品にストックされました。"},
        {true, true, QUEST_NOTHING, "これ以上アイテムが持てないため配達アイテムが受け取れません。"},
    };
    for (const Case& c : cases) {
        SetUp();  // a fresh fixture for each case
        if (c.own_full) fill_own(LEADER);
        if (c.bag_full) fill_bag(SHARED_BAG_SLOTS);
        const int parcel = courier();
        ASSERT_GT(parcel, 0);
        ASSERT_STRNE(g_item_names[parcel], "");
        answer(KEY_INPUT_RETURN);
        EXPECT_EQ(take_or_deliver_quest(LEADER, KEEPER, QUEST), c.result) << c.told;
        const CharacterItemsRecord& items = g_character_items[LEADER];
        if (c.result == QUEST_TAKEN) {
            EXPECT_EQ(last_log(), std::string(g_item_names[parcel]) + c.told);
            EXPECT_EQ(last_log_colour(), COLOUR_EVENT);
            EXPECT_EQ(played(97), 1);
            EXPECT_EQ(listed(items.own, OWN_ITEM_SLOTS, parcel), !c.own_full);
            EXPECT_EQ(listed(items.shared_bag, SHARED_BAG_SLOTS, parcel), c.own_full);
            EXPECT_EQ(g_tasks[QUEST].taker, LEADER);
            EXPECT_EQ(g_player_task_list[0], QUEST);
        } else {
            EXPECT_EQ(last_log(), c.told);
            EXPECT_EQ(last_log_colour(), COLOUR_FAILURE);
            EXPECT_EQ(played(99), 1);
            EXPECT_EQ(played(97), 0);
            EXPECT_EQ(g_tasks[QUEST].taker, 0);
            EXPECT_EQ(g_items[parcel].type, LOOT);  // the parcel still waits, unsold
            EXPECT_EQ(g_player_task_list[0], 0);
        }
    }
}

TEST_F(QuestTaking, OthersTakeWithoutQuestionsAndThePlayerMayDecline) {
    const int parcel = courier();
    answer(KEY_INPUT_ESCAPE);
    EXPECT_EQ(take_or_deliver_quest(LEADER, KEEPER, QUEST), QUEST_NOTHING);
    EXPECT_EQ(g_tasks[QUEST].taker, 0);
    EXPECT_FALSE(listed(g_character_items[LEADER].own, OWN_ITEM_SLOTS, parcel));

    headless::set_pump_callback(nullptr);
    const int pumps = headless::pump_count();
    clear_message_log();
    EXPECT_EQ(take_or_deliver_quest(NPC, KEEPER, QUEST), QUEST_TAKEN);
    EXPECT_EQ(headless::pump_count(), pumps);  // nothing was asked
    EXPECT_EQ(g_tasks[QUEST].taker, NPC);
    EXPECT_TRUE(listed(g_character_items[NPC].own, OWN_ITEM_SLOTS, parcel));
    EXPECT_TRUE(log_lines().empty());
    EXPECT_EQ(g_player_task_list[0], 0);
    // A taken quest is not taken again.
    EXPECT_EQ(take_or_deliver_quest(LEADER, KEEPER, QUEST), QUEST_NOTHING);
}

TEST_F(QuestTaking, AFullBagRefusesAnItemRewardBeforeTheHandOver) {
    const int prize = create_item(items_test::SWORD, CLIENT, CREATE_ITEM_OWN);
    TaskRecord& t = g_tasks[QUEST];
    t.code = TASK_KIND_DELIVERY * 1000000 + 1000;
    t.client = CLIENT;
    t.objective = 5001000;  // one item
    t.target = LOOT;
    t.reward = 100000 + prize;
    t.hours_left = -1;
    const int wanted = give(LEADER, LOOT);
    fill_bag(SHARED_BAG_SLOTS);
    answer(KEY_INPUT_RETURN);
    EXPECT_EQ(take_or_deliver_quest(LEADER, KEEPER, QUEST), QUEST_NOTHING);
    EXPECT_EQ(last_log(), "共有袋に空きがないので報酬を受け取れません。");
    EXPECT_EQ(last_log_colour(), COLOUR_FAILURE);
    EXPECT_EQ(played(99), 1);
    EXPECT_TRUE(listed(g_character_items[LEADER].own, OWN_ITEM_SLOTS, wanted));
    EXPECT_GT(g_tasks[QUEST].code, 0);
    // A Gold reward is paid whatever the bag holds.
    t.reward = 100;
    EXPECT_EQ(take_or_deliver_quest(LEADER, KEEPER, QUEST), QUEST_DELIVERED);
    EXPECT_TRUE(listed(g_character_items[CLIENT].own, OWN_ITEM_SLOTS, wanted));
}

}  // namespace
