// The log lines of a dismissal or a departure, for the player as the lord, as the one who
// goes and as a bystander of the same force or of another; a reward the player receives;
// an item reward to a subordinate whose own items are full.
#include <cstring>
#include <string>

#include "government/rewards.h"
#include "items/items_fixture.h"
#include "orders_fixture.h"

using namespace economy_test;

namespace {

class RewardsAndPartings : public OrdersWorld {
  protected:
    void SetUp() override {
        OrdersWorld::SetUp();
        std::memset(g_character_origins, 0, sizeof g_character_origins);
        std::memset(g_character_items, 0, sizeof g_character_items);
        make_place(CASTLE, PLACE_KIND_CASTLE, KING, KING, 2);
        make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, OTHER_KING, OTHER_KING, 2);
        // KNIGHT serves LORD, who serves KING.
        g_characters[KNIGHT].superiors = LORD * 10000;
        make_all_relations_neutral();
    }
    // The last line of the log and its colour; "" and -1 when the log is empty.
    static std::pair<std::string, int> last_line() {
        for (int row = MESSAGE_LOG_LINES - 1; row >= 0; --row)
            if (std::strcmp(g_message_log[row], "0") != 0)
                return {g_message_log[row], g_message_log_stamps[row][LOG_STAMP_COLOUR]};
        return {"", -1};
    }
};

constexpr int WHITE = 255255255, RED = 255155155, BLUE = 155155255;

TEST_F(RewardsAndPartings, APartingIsToldToThePlayerAndHisForceOnly) {
    struct Case {
        const char* what;
        int mode, player, lord, subordinate;
        const char* line;
        int colour;
    };
    const Case cases[] = {
        {"the player dismisses", REWARD_MODE_DISMISS, LORD, LORD, KNIGHT, "Knightを解雇しました。", WHITE},
        {"the player is dismissed", REWARD_MODE_DISMISS, KNIGHT, LORD, KNIGHT,
         "Lordから解雇通知が届きました！", RED},
        {"dismissed in the player's force", REWARD_MODE_DISMISS, SQUIRE, LORD, KNIGHT,
         "KnightがLordから解雇されました。", WHITE},
        {"dismissed in another force", REWARD_MODE_DISMISS, 1, LORD, KNIGHT, "", -1},
        {"the player's vassal leaves", REWARD_MODE_LEAVE, LORD, LORD, KNIGHT, "Knightが出奔しました！",
         WHITE},
        {"the player leaves", REWARD_MODE_LEAVE, KNIGHT, LORD, KNIGHT, "Lordの元から去りました。", WHITE},
        {"one leaves in the player's force", REWARD_MODE_LEAVE, SQUIRE, LORD, KNIGHT,
         "KnightがLordの元から去りました。", WHITE},
        {"one leaves in another force", REWARD_MODE_LEAVE, 1, LORD, KNIGHT, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_player = c.player;
        apply_reward_or_dismissal(c.lord, c.subordinate, 0, c.mode);
        EXPECT_EQ(last_line(), std::make_pair(std::string(c.line), c.colour));
        EXPECT_EQ(g_characters[c.subordinate].superiors, 0);
    }
}

TEST_F(RewardsAndPartings, ARewardToThePlayerAndAnItemToFullHands) {
    g_player = KNIGHT;
    g_area_places[CASTLE].gold = 5000;
    g_characters[LORD].home = 1000000 + CASTLE * 10000 + 100;
    apply_reward_or_dismissal(LORD, KNIGHT, 1000, REWARD_MODE_REWARD);
    EXPECT_EQ(last_line(),
              std::make_pair(std::string("Lord様より日頃の働きを賞され1000Goldが下賜されました。"), BLUE));
    EXPECT_EQ(g_characters[KNIGHT].gold, 1000);
    EXPECT_EQ(g_area_places[CASTLE].gold, 4000);

    // An item from the store to a subordinate whose own items are full: a quarter of its
    // value in Gold, and the item is gone.
    items_test::define_type(items_test::ORE, ITEM_KIND_MATERIAL, 10);
    items_test::define_type(items_test::SWORD, ITEM_KIND_SWORD, 800);
    items_test::fill_list(KNIGHT, ITEM_LIST_OWN);
    const int sword = create_item(items_test::SWORD, CASTLE, CREATE_ITEM_PLACE_STORE);
    ASSERT_GT(sword, 0);
    g_items[sword].value = 800;
    apply_reward_or_dismissal(LORD, KNIGHT, REWARD_ITEM_BASE + sword, REWARD_MODE_REWARD);
    EXPECT_EQ(g_characters[KNIGHT].gold, 1000 + 200);
    EXPECT_EQ(g_items[sword].type, 0);
}

}  // namespace
