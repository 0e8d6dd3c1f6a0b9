// A shop after its keeper's turn, as the player sees it: on a new sample world ハンス, the
// general store keeper of リーベの町, tends his shop at 13:00 with a sold-down stock, and the
// player opens his shop; the list holds the staples he bought, none beyond what he keeps of
// a type, and nothing of the staple types the master leaves blank. The screen is saved as a
// PNG under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "field/model/location.h"
#include "field/scene/entering.h"
#include "frontend/world_population.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "support/sample_world.h"
#include "support/town_day.h"
#include "talk/shop_screen.h"
#include "talk/shop_trade.h"
#include "talk/talk_menu.h"
#include "world_ai/keepers.h"

namespace {

constexpr int HANS = 200;  // the general store's keeper

int copies_in_stock(int keeper, int type) {
    int n = 0;
    for (int item : g_character_items[keeper].shop_stock)
        n += item != 0 && g_items[item].type == type ? 1 : 0;
    return n;
}

using RestockedShopScreen = test_support::TownDay;

TEST_F(RestockedShopScreen, TheStoreListAfterTheKeepersTurn) {
    if (!open_world()) GTEST_SKIP() << "no sample world";
    populate(28);
    const int saved_hour = g_clock_hour;

    // Sold down to nothing, with Gold to spend.
    while (g_character_items[HANS].stock_count > 0) delete_item(g_character_items[HANS].shop_stock[0]);
    CharacterRecord& hans = g_characters[HANS];
    hans.gold = 9000;
    hans.location = hans.home;
    hans.activity = 0;
    hans.policy_state = 0;
    g_clock_hour = 13;
    run_keeper_ai(HANS);
    const int stocked = g_character_items[HANS].stock_count;
    EXPECT_GT(stocked, 0);
    EXPECT_LE(stocked, KEEPER_STOCK_CLEAR);
    EXPECT_LT(hans.gold, 9000);
    // The staples are bought four at a time and the repair kits three.
    for (int type : {16, 28, 19}) EXPECT_LE(copies_in_stock(HANS, type), 4) << type;
    EXPECT_LE(copies_in_stock(HANS, 231), 3);

    // The player at the counter opens the shop: the buying list shows the new goods.
    int map = 0, kind = 0, cell = 0;
    decode_location(hans.home, map, kind, cell);
    ASSERT_EQ(kind, MAP_KIND_INTERIOR);
    g_characters[1].location = make_location(MAP_KIND_INTERIOR, 15 + 14 * INTERIOR_MAP_WIDTH, map);
    enter_location(g_characters[1].location, 1);
    g_close_menus = 0;
    static ShopList list;
    list.page = 0;
    EXPECT_EQ(build_shop_lists(1, HANS, TRADE_BUY, STORE_MODE_CHARACTER, list), stocked);
    for (int k = 0; k < list.count; ++k) {
        const int type = g_items[list.entries[k].item].type;
        EXPECT_GT(g_item_types[type].kind, 0) << "a good of the blank type " << type;
        EXPECT_GT(list.entries[k].price, 0) << type;
    }
    test_support::script_keys({{12, KEY_INPUT_ESCAPE}}, {{8, "restocked_shop_list.png"}}, world_.screens());
    open_keeper_shop(HANS);
    headless::set_pump_callback(nullptr);
    headless::release_all_keys();

    EXPECT_TRUE(std::filesystem::exists(world_.screens() / "restocked_shop_list.png"));
    g_clock_hour = saved_hour;
    g_scene = 0;
}

}  // namespace
