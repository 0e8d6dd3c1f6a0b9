// Trades at the player's own shop made by someone else: the player hears sound 94 and reads
// a line naming the place of the shop's building, the item, the customer, the price and the
// building's Gold after the trade. Small fixture: building 40 of place 60 "リーベ".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/run_state.h"
#include "state/government.h"
#include "talk/shop_trade.h"
#include "talk/talk_fixture.h"

namespace {

using namespace talk_test;

constexpr int CUSTOMER = 20;
constexpr int SHOP = 40;   // the player's shop, an interior
constexpr int PLACE = 60;  // the area place holding it

class OwnShopTrades : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        field_test::load_effects({94});
        items_test::make_character(CUSTOMER);
        std::snprintf(g_character_names[CUSTOMER], NAME_BYTES, "%s", "ハンス");
        g_interiors[SHOP].parent = PLACE;
        g_interiors[SHOP].lord = LEADER;
        g_area_places[PLACE].kind = PLACE_KIND_TOWN;
        std::snprintf(g_place_names[PLACE], PLACE_NAME_BYTES, "%s", "リーベ");
    }
    static std::string line(const char* format, int item, int price) {
        char text[256];
        std::snprintf(text, sizeof text, format, g_item_names[item], price, g_interiors[SHOP].gold);
        return text;
    }
};

TEST_F(OwnShopTrades, SaleAndPurchaseAreLoggedWithThePlaceOfTheBuilding) {
    const int sword = create_item(items_test::SWORD, LEADER, CREATE_ITEM_SHOP_STOCK);  // value 500
    ASSERT_GT(sword, 0);
    g_characters[CUSTOMER].gold = 800;
    g_interiors[SHOP].gold = 100;
    ASSERT_EQ(shop_trade(STORE_MODE_CHARACTER, SHOP, CUSTOMER, LEADER, sword, TRADE_BUY), 1);
    EXPECT_EQ(g_interiors[SHOP].gold, 600);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 300);
    EXPECT_EQ(last_log(), line("リーベの店で販売中の%sをハンスが購入しました。：+ %dGold(%d)", sword, 500));
    EXPECT_EQ(last_log_colour(), COLOUR_EVENT);
    EXPECT_EQ(played(94), 1);

    // Bought back at a quarter.
    ASSERT_EQ(shop_trade(STORE_MODE_CHARACTER, SHOP, CUSTOMER, LEADER, sword, TRADE_SELL), 1);
    EXPECT_EQ(g_interiors[SHOP].gold, 475);
    EXPECT_EQ(last_log(), line("リーベの店で%sをハンスから買い取りました。：- %dGold(%d)", sword, 125));
    EXPECT_EQ(last_log_colour(), COLOUR_EVENT);
}

// A building that lies in no place names none.
TEST_F(OwnShopTrades, ABuildingOutsideAnyPlaceLeavesTheNameOut) {
    g_interiors[SHOP].parent = 0;
    const int sword = create_item(items_test::SWORD, LEADER, CREATE_ITEM_SHOP_STOCK);
    ASSERT_GT(sword, 0);
    g_characters[CUSTOMER].gold = 500;
    ASSERT_EQ(shop_trade(STORE_MODE_CHARACTER, SHOP, CUSTOMER, LEADER, sword, TRADE_BUY), 1);
    EXPECT_EQ(last_log(), line("の店で販売中の%sをハンスが購入しました。：+ %dGold(%d)", sword, 500));
}

}  // namespace
