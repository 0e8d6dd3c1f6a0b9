// The own-items list and the shared-bag screen on the sample world, driven through their
// loops: the entry colours, a click choosing an entry, the data page, and the bag's
// confirm-all, put and panel switches. The screens are saved as PNGs under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/derived_stats.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOWN = 52;
constexpr int MEMBER = 2990;  // a free row of the sample world
constexpr int SWORD = 1, LONG_SWORD = 15, MAIL = 5, HERB = 4;

using test_support::PumpScript;

class SharedBagScreens : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_weather = WEATHER_CLEAR;
        test_support::place_player_in_area(TOWN, 32, 32);
        ASSERT_EQ(g_characters[MEMBER].state, 0);
        test_support::add_party_member(MEMBER, "ミナ");
        for (int& slot : g_characters[MEMBER].equipment) slot = 0;
        std::memset(&g_character_items[MEMBER], 0, sizeof g_character_items[MEMBER]);
        // The player starts with empty lists: the tests know every entry.
        for (int id : g_character_items[1].own)
            if (id > 0) delete_item(id);
        for (int id : g_character_items[1].shared_bag)
            if (id > 0) delete_item(id);
        compact_character_items(1);
        compute_derived_stats(1, 0);
        compute_derived_stats(MEMBER, 0);
        clear_message_log();
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }

    fs::path shot(const char* name) const { return world_.screens() / name; }
    static bool log_has(const char* text) {
        for (int r = 0; r < MESSAGE_LOG_LINES; ++r)
            if (std::strcmp(g_message_log[r], text) == 0) return true;
        return false;
    }
    static int count(const int* list, int size) {
        int n = 0;
        for (int k = 0; k < size; ++k) n += list[k] > 0;
        return n;
    }
};

// The entry under the keyboard cursor is a box of the entry's colour.
TEST_F(SharedBagScreens, EntryColours) {
    const int item = create_item(SWORD, 1, CREATE_ITEM_OWN);
    ASSERT_GT(item, 0);
    struct Case {
        int mode;
        bool settled, equipped;
        uint32_t colour;
        const char* png;
    } cases[] = {
        {OWN_ITEMS_BROWSE, true, false, 0xFFFFFF, "own_items_settled.png"},
        {OWN_ITEMS_BROWSE, false, false, 0xCDCDC3, "own_items_unsettled.png"},
        {OWN_ITEMS_BROWSE, true, true, 0x9B9BFF, "own_items_equipped.png"},
        {OWN_ITEMS_VIEW, true, false, 0x696969, "own_items_greyed.png"},
    };
    for (const Case& k : cases) {
        set_item_settled(g_items[item], k.settled ? 1 : 0);
        g_characters[1].equipment[0] = k.equipped ? item : 0;
        uint32_t seen = 0;
        PumpScript script;
        script.call([&seen] { seen = headless::back_pixel(25 + 160, 135 + 10); }).shot(shot(k.png));
        script.key(KEY_INPUT_E).install();
        int cursor = 0;
        EXPECT_EQ(run_own_items_screen(1, k.mode, 0, 0, &cursor), 0);
        EXPECT_FALSE(headless::frame_limit_hit());
        EXPECT_EQ(seen, k.colour) << k.png;
    }
}

TEST_F(SharedBagScreens, AClickChoosesAnEntryAndQOpensItsDataPage) {
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    const int herb = create_item(HERB, 1, CREATE_ITEM_OWN);
    ASSERT_GT(herb, 0);
    sort_own_items(1);
    ASSERT_EQ(g_character_items[1].own[0], sword);
    // Entry 1 is in the first column, second row.
    PumpScript script;
    script.key(KEY_INPUT_Q, 12).shot(shot("own_items_data_page.png")).key(KEY_INPUT_E, 12);
    // The log button of the status panel opens the message log; E closes it again.
    script.click(832, 664).shot(shot("own_items_message_log.png"));
    script.key(KEY_INPUT_E, 12);
    script.click(25 + 60, 135 + 24 + 10);
    script.install();
    int cursor = 0;
    EXPECT_EQ(run_own_items_screen(1, OWN_ITEMS_PICK, 0, 0, &cursor), herb);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(cursor, 1);
}

TEST_F(SharedBagScreens, TheBagConfirmsAllPutsAndSwitchesPanels) {
    const int first = create_item(SWORD, 1, CREATE_ITEM_SHARED_BAG);
    const int second = create_item(LONG_SWORD, 1, CREATE_ITEM_SHARED_BAG);
    const int mail = create_item(MAIL, 1, CREATE_ITEM_OWN);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ASSERT_GT(mail, 0);
    // V confirms all (yes), the dice give the first to the player and the second to the member;
    // Tab to the own items, RETURN puts the only other own item (the mail is first) back, Tab
    // to the bag, E leaves.
    for (int roll : {50, 10, 20, /**/ 10, 0, 70}) headless::queue_rand(roll);
    PumpScript script;
    script.key(KEY_INPUT_V, 12).key(KEY_INPUT_RETURN, 12).shot(shot("bag_after_lotteries.png"));
    script.key(KEY_INPUT_TAB, 12).shot(shot("bag_own_panel.png"));
    script.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_TAB, 12).key(KEY_INPUT_E, 12);
    script.install();
    run_shared_bag_screen();
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_items[second].owner, MEMBER);
    EXPECT_EQ(get_container_kind(g_items[second]), CONTAINER_OWN);
    EXPECT_TRUE(is_item_settled(g_items[first]));
    // One of the player's two own items went back into the bag, settled.
    EXPECT_EQ(count(g_character_items[1].own, OWN_ITEM_SLOTS), 1);
    EXPECT_EQ(count(g_character_items[1].shared_bag, SHARED_BAG_SLOTS), 1);
    const int put = g_character_items[1].shared_bag[0];
    EXPECT_TRUE(put == first || put == mail);
    EXPECT_EQ(get_container_kind(g_items[put]), CONTAINER_SHARED_BAG);
    EXPECT_EQ(g_items[put].owner, 1);
}

TEST_F(SharedBagScreens, AFullBagRefusesThePut) {
    const int mail = create_item(MAIL, 1, CREATE_ITEM_OWN);
    ASSERT_GT(mail, 0);
    while (create_item(HERB, 1, CREATE_ITEM_SHARED_BAG) != 0) {}
    for (int id : g_character_items[1].shared_bag) set_item_settled(g_items[id], 1);
    PumpScript script;
    script.key(KEY_INPUT_TAB, 12).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_E, 12);
    script.install();
    run_shared_bag_screen();
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_TRUE(log_has("共有袋に空きがありません。"));
    EXPECT_EQ(g_character_items[1].own[0], mail);
    EXPECT_EQ(get_container_kind(g_items[mail]), CONTAINER_OWN);
}

}  // namespace
