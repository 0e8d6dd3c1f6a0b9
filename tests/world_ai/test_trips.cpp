// Shopping and repair trips on a small town: a general store and an arms shop on area map 70,
// a customer of the world who is not in the player's party, and the player's party on the
// town map (members ask the player for errands).
#include <gtest/gtest.h>

#include <cstring>

#include "field/model/location.h"
#include "items/repair.h"
#include "items/recipes.h"
#include "items/shop_stock.h"
#include "shell/message_log.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/text_slots.h"
#include "state/government.h"
#include "talk/shop_trade.h"
#include "talk/talk_fixture.h"
#include "world_ai/repair_trips.h"
#include "world_ai/self_equipping.h"
#include "world_ai/shopping_trips.h"
#include "world_ai/town_shops.h"

namespace {

using namespace talk_test;
using namespace town_shops_test;

constexpr int RULER = 22;       // the force holding the settlement
constexpr int SETTLEMENT = 71;  // an area place of kind 2
constexpr int COUNTER = DOOR + 2 * INTERIOR_MAP_WIDTH;
constexpr int LIGHT = ITEM_TYPE_LIGHT;
constexpr int FOOD_THIN = 61;  // relieves 199 hunger
constexpr int FOOD_FULL = 62;  // relieves 200 hunger

class Trips : public TownShops {
  protected:
    void SetUp() override {
        TownShops::SetUp();
        g_characters[CUSTOMER].location = inside(STORE, COUNTER);
        items_test::define_type(LIGHT, ITEM_KIND_FOOD, 10);
        g_recipes[LIGHT].facility = FACILITY_GENERAL_WORKSHOP * 10000;
        for (int type : {FOOD_THIN, FOOD_FULL}) {
            items_test::define_type(type, ITEM_KIND_FOOD, 20);
            g_recipes[type].facility = FACILITY_GENERAL_WORKSHOP * 10000;
        }
        g_item_types[FOOD_THIN].bonus_hp = 199;
        g_item_types[FOOD_THIN].value = 40;  // the better score: only the hunger rule keeps it out
        g_item_types[FOOD_FULL].bonus_hp = 200;
    }
    void TearDown() override {
        std::memset(g_place_interiors[SETTLEMENT], 0, sizeof g_place_interiors[SETTLEMENT]);
        TownShops::TearDown();
    }
    static int own(int c, int type) {
        const int item = create_item(type, c, CREATE_ITEM_OWN);
        set_item_settled(g_items[item], 1);
        return item;
    }
    static int own_count(int c) {
        int n = 0;
        while (n < OWN_ITEM_SLOTS && g_character_items[c].own[n] != 0) ++n;
        return n;
    }
    static int stock_count(int c) {
        int n = 0;
        while (n < SHOP_STOCK_SLOTS && g_character_items[c].shop_stock[n] != 0) ++n;
        return n;
    }
    static std::string last_log() {
        for (int row = MESSAGE_LOG_LINES - 1; row >= 0; --row)
            if (std::strcmp(g_message_log[row], "0") != 0) return g_message_log[row];
        return "";
    }
};

TEST_F(Trips, SpareLightsAreSoldDownToAboutHalfAndPaidOnlyByTheCashBox) {
    struct Case {
        int lights, sold;
    };
    for (const Case& t : {Case{5, 3}, Case{4, 2}, Case{2, 1}, Case{1, 0}}) {
        SCOPED_TRACE(t.lights);
        std::memset(g_character_items[CUSTOMER].own, 0, sizeof g_character_items[CUSTOMER].own);
        std::memset(g_character_items[KEEPER].shop_stock, 0, sizeof g_character_items[KEEPER].shop_stock);
        g_character_items[CUSTOMER].own_count = g_character_items[KEEPER].stock_count = 0;
        int expected_pay = 0;
        for (int k = 0; k < t.lights; ++k) {
            const int item = own(CUSTOMER, LIGHT);
            if (k < t.sold)
                expected_pay += shop_trade_price(STORE_MODE_CHARACTER, TRADE_SELL, CUSTOMER, KEEPER, item);
        }
        const int first = g_character_items[CUSTOMER].own[0];
        const int gold = g_characters[CUSTOMER].gold;
        const int cash = g_interiors[STORE].gold;
        sell_surplus_to_shop(CUSTOMER, KEEPER, STORE);
        EXPECT_EQ(stock_count(KEEPER), t.sold);
        EXPECT_EQ(own_count(CUSTOMER), t.lights - t.sold);
        if (t.sold > 0) {
            EXPECT_EQ(g_character_items[KEEPER].shop_stock[0], first);  // list order
        }
        EXPECT_GT(expected_pay, t.sold > 0 ? 0 : -1);
        EXPECT_EQ(g_characters[CUSTOMER].gold - gold, expected_pay);
        EXPECT_EQ(cash - g_interiors[STORE].gold, expected_pay);
    }
}

TEST_F(Trips, NothingIsSoldToAStockOfAHundredAndLockedOrQuestItemsStay) {
    for (int k = 0; k < 3; ++k) own(CUSTOMER, LIGHT);
    items_test::fill_list(KEEPER, ITEM_LIST_SHOP_STOCK);
    ASSERT_EQ(stock_count(KEEPER), 100);
    EXPECT_EQ(sell_surplus_to_shop(CUSTOMER, KEEPER, STORE), 0);
    EXPECT_EQ(own_count(CUSTOMER), 3);

    // With room again, locked, quest and unsettled lights do not count or move.
    delete_item(g_character_items[KEEPER].shop_stock[99]);
    const int locked = g_character_items[CUSTOMER].own[0];
    set_item_locked(g_items[locked], 1);
    const int quest = g_character_items[CUSTOMER].own[1];
    set_task_item(g_items[quest], 1);
    EXPECT_EQ(is_item_tradeable(locked, CUSTOMER, 1), 0);
    EXPECT_EQ(is_item_tradeable(quest, CUSTOMER, 1), 0);
    sell_surplus_to_shop(CUSTOMER, KEEPER, STORE);
    EXPECT_EQ(own_count(CUSTOMER), 3);

    // Equipped items are tradeable only when allowed.
    const int sword = own(CUSTOMER, items_test::SWORD);
    g_characters[CUSTOMER].equipment[0] = sword;
    EXPECT_EQ(is_item_tradeable(sword, CUSTOMER, 0), 0);
    EXPECT_EQ(is_item_tradeable(sword, CUSTOMER, 1), 1);
    set_item_settled(g_items[sword], 0);
    EXPECT_EQ(is_item_tradeable(sword, CUSTOMER, 1), 0);
    EXPECT_EQ(is_item_tradeable(0, CUSTOMER, 1), 0);
}

TEST_F(Trips, FoodIsBoughtOnlyOfTypesRelievingMoreThan199Hunger) {
    const int thin = create_item(FOOD_THIN, KEEPER, CREATE_ITEM_SHOP_STOCK);
    const int full = create_item(FOOD_FULL, KEEPER, CREATE_ITEM_SHOP_STOCK);
    const int price = compute_trade_price(TRADE_BUY_FROM_SHOP, CUSTOMER, g_items[full], KEEPER);
    buy_needed_items(CUSTOMER, ITEM_KIND_FOOD, 0, 3);
    EXPECT_EQ(g_character_items[CUSTOMER].own[0], full);
    EXPECT_EQ(own_count(CUSTOMER), 1);
    EXPECT_EQ(g_items[thin].owner, KEEPER);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 1000 - price);
    EXPECT_EQ(g_interiors[STORE].gold, 100000 + price);

    // With only thin food left the shop does not sell food: no trip that buys nothing.
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, ITEM_KIND_FOOD, 0), 0);
    EXPECT_EQ(go_shopping(CUSTOMER, ITEM_KIND_FOOD, 0, 1), 0);
    EXPECT_EQ(g_items[thin].owner, KEEPER);

    // A type asked for by number is bought whatever its hunger value.
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, 0, FOOD_THIN), 1);
    buy_needed_items(CUSTOMER, 0, FOOD_THIN, 1);
    EXPECT_EQ(g_items[thin].owner, CUSTOMER);
}

// The world's loops remember a stock holding nothing wanted: the answer must still change
// as soon as a wanted item comes into the stock, and a stock whose wanted item is only out of
// reach is asked again.
TEST_F(Trips, AStockFoundWithoutWhatIsWantedIsAskedAgainOnceItemsArrive) {
    const ShopStockScope scope;
    create_item(FOOD_THIN, KEEPER, CREATE_ITEM_SHOP_STOCK);
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, ITEM_KIND_FOOD, 0), 0);
    const int full = create_item(FOOD_FULL, KEEPER, CREATE_ITEM_SHOP_STOCK);
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, ITEM_KIND_FOOD, 0), 1);

    g_characters[CUSTOMER].gold = 0;
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, ITEM_KIND_FOOD, 0), 0);
    g_characters[CUSTOMER].gold = 1000;
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, ITEM_KIND_FOOD, 0), 1);

    // Bought out, then sold back by a customer.
    buy_needed_items(CUSTOMER, ITEM_KIND_FOOD, 0, 1);
    ASSERT_EQ(g_items[full].owner, CUSTOMER);
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, ITEM_KIND_FOOD, 0), 0);
    sell_item_with_greeting(CUSTOMER, KEEPER, STORE, full);
    ASSERT_EQ(g_items[full].owner, KEEPER);
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, ITEM_KIND_FOOD, 0), 1);
}

TEST_F(Trips, ShoppingKeepsTheShopHoursAndTheMinimumGold) {
    struct Case {
        int hour, gold, trip;
    };
    for (const Case& t : {Case{8, 1000, 0}, Case{9, 1000, 1}, Case{19, 1000, 1}, Case{20, 1000, 0},
                          Case{12, 29, 0}, Case{12, 30, 1}}) {
        SCOPED_TRACE(t.hour * 10000 + t.gold);
        std::memset(g_character_items[CUSTOMER].own, 0, sizeof g_character_items[CUSTOMER].own);
        g_character_items[CUSTOMER].own_count = 0;
        const int full = create_item(FOOD_FULL, KEEPER, CREATE_ITEM_SHOP_STOCK);
        g_items[full].value = 20;
        g_clock_hour = t.hour;
        g_characters[CUSTOMER].gold = t.gold;
        EXPECT_EQ(go_shopping(CUSTOMER, ITEM_KIND_FOOD, 0, 1), t.trip);
        // Standing on the counter, a trip is the purchase itself.
        EXPECT_EQ(g_items[full].owner == CUSTOMER ? 1 : 0, t.trip);
        if (g_items[full].owner == KEEPER) delete_item(full);
    }
    // Off duty the shop sells nothing even to someone standing in it.
    g_clock_hour = 20;
    g_characters[CUSTOMER].gold = 1000;
    create_item(FOOD_FULL, KEEPER, CREATE_ITEM_SHOP_STOCK);
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, ITEM_KIND_FOOD, 0), 0);
    g_clock_hour = 10;
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, ITEM_KIND_FOOD, 0), 1);
    EXPECT_EQ(shop_sells(ARMS, CUSTOMER, ITEM_KIND_FOOD, 0), 0);
}

TEST_F(Trips, AnAdventurerTakesSettledFoodFromTheBagFirstAndBuysTheRest) {
    g_characters[CUSTOMER].job = JOB_ADVENTURER * 1000000;
    own(CUSTOMER, FOOD_FULL);
    own(CUSTOMER, FOOD_FULL);
    for (int k = 0; k < 3; ++k) {
        const int item = create_item(FOOD_FULL, CUSTOMER, CREATE_ITEM_SHARED_BAG);
        set_item_settled(g_items[item], k < 2 ? 1 : 0);  // the third is not settled yet
    }
    for (int k = 0; k < 5; ++k) create_item(FOOD_FULL, KEEPER, CREATE_ITEM_SHOP_STOCK);
    const int gold = g_characters[CUSTOMER].gold;
    EXPECT_EQ(run_shopping_needs(CUSTOMER), 1);
    EXPECT_EQ(own_count(CUSTOMER), 6);
    EXPECT_EQ(g_character_items[CUSTOMER].shared_bag[0] != 0 ? 1 : 0, 1);  // the unsettled one stays
    EXPECT_EQ(g_character_items[CUSTOMER].shared_bag[1], 0);
    EXPECT_EQ(stock_count(KEEPER), 3);  // two bought
    EXPECT_LT(g_characters[CUSTOMER].gold, gold);
}

TEST_F(Trips, APartyMemberAsksThePlayerOnceAnHourAndBuysNothingItself) {
    g_characters[SECOND].location = area_code(cell_at(12, 10));
    g_characters[SECOND].gold = 100;  // the minimum for food
    EXPECT_EQ(go_shopping(SECOND, ITEM_KIND_FOOD, 0, 1), 0);
    EXPECT_EQ(last_log(), "chara2は食料が買いたいようです。");
    EXPECT_EQ(request_party_errand(SECOND, ERRAND_REQUEST_FOOD), 0);  // already asked this hour
    g_character_stats[SECOND].countdowns = 0;                         // the next hour
    EXPECT_EQ(request_party_errand(SECOND, ERRAND_REQUEST_REPAIR), 1);
    EXPECT_EQ(last_log(), "chara2は装備の修理をしたいようです。");
    g_character_stats[SECOND].countdowns = 0;
    EXPECT_EQ(request_party_errand(SECOND, ERRAND_REQUEST_MEDICINE), 1);
    EXPECT_EQ(last_log(), "chara2は薬を買いたいようです。");

    struct Case {
        int member, hour, activity, place_kind, kind;
    };
    for (const Case& t :
         {Case{SECOND, 20, 0, PLACE_KIND_TOWN, 1}, Case{SECOND, 8, 0, PLACE_KIND_TOWN, 1},
          Case{SECOND, 12, 1, PLACE_KIND_TOWN, 1}, Case{SECOND, 12, 0, PLACE_KIND_SETTLEMENT, 1},
          Case{SECOND, 12, 0, PLACE_KIND_TOWN, 3}, Case{LEADER, 12, 0, PLACE_KIND_TOWN, 1},
          Case{CUSTOMER, 12, 0, PLACE_KIND_TOWN, 1}}) {
        g_character_stats[t.member].countdowns = 0;
        g_clock_hour = t.hour;
        set_character_activity(g_characters[t.member], t.activity);
        g_area_places[AREA].kind = t.place_kind;
        EXPECT_EQ(request_party_errand(t.member, t.kind), 0) << t.member << " " << t.hour << " " << t.kind;
        set_character_activity(g_characters[t.member], 0);
    }
}

TEST_F(Trips, WornMeansAtMostSeventyPercentOfTheMaximum) {
    const int sword = own(CUSTOMER, items_test::SWORD);
    g_characters[CUSTOMER].equipment[0] = sword;
    struct Case {
        int current, max;
        bool worn;
    };
    for (const Case& t : {Case{35, 50, true}, Case{36, 50, false}, Case{0, 0, false}, Case{69, 99, true}}) {
        g_items[sword].durability = t.current * 1000000 + t.max * 1000;
        EXPECT_EQ(is_item_worn(sword), t.worn) << t.current << "/" << t.max;
        EXPECT_EQ(find_worn_equipment(CUSTOMER, 0), t.worn ? sword : 0);
    }
}

TEST_F(Trips, TheSmithMendsForHisFeeAndTheRulingForceMendsForFree) {
    const int sword = own(CUSTOMER, items_test::SWORD);
    g_characters[CUSTOMER].equipment[0] = sword;
    g_items[sword].durability = 20 * 1000000 + 50 * 1000;
    g_characters[CUSTOMER].location = inside(ARMS, SMITHY_CELL);
    const int cost = get_repair_cost(CUSTOMER, sword, REPAIR_PAID);
    ASSERT_GT(cost, 0);
    EXPECT_EQ(run_repair_needs(CUSTOMER), 0);  // already at the counter: repaired in this turn
    EXPECT_EQ(get_durability_current(g_items[sword]), 50);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 1000 - cost);
    EXPECT_EQ(g_characters[SMITH].gold, cost);

    // Too poor: stays worn.
    g_items[sword].durability = 20 * 1000000 + 50 * 1000;
    g_characters[CUSTOMER].gold = cost - 1;
    EXPECT_EQ(repair_at_smithy(CUSTOMER, sword), 0);
    EXPECT_EQ(get_durability_current(g_items[sword]), 20);

    // A soldier of the force ruling the settlement, at its repair spot: free.
    items_test::make_character(RULER);
    g_characters[RULER].job = JOB_MONARCH * 1000000;
    g_characters[CUSTOMER].job = JOB_SOLDIER * 1000000;
    g_characters[CUSTOMER].superiors = RULER * 10000;
    g_area_places[SETTLEMENT].kind = PLACE_KIND_SETTLEMENT;
    g_area_places[SETTLEMENT].ruler = RULER;
    g_characters[CUSTOMER].location = make_location(MAP_KIND_AREA, SETTLEMENT_REPAIR_CELL, SETTLEMENT);
    EXPECT_EQ(run_repair_needs(CUSTOMER), 0);
    EXPECT_EQ(get_durability_current(g_items[sword]), 50);
    EXPECT_EQ(g_characters[CUSTOMER].gold, cost - 1);

    // Held in a battle in a quiet place: nothing at all.
    g_items[sword].durability = 20 * 1000000 + 50 * 1000;
    g_characters[CUSTOMER].march_state = 1000000;
    EXPECT_EQ(run_repair_needs(CUSTOMER), 0);
    EXPECT_EQ(get_durability_current(g_items[sword]), 20);
}

TEST_F(Trips, WithoutAnArmsShopAKitIsBoughtOnlyInShopHours) {
    g_place_interiors[AREA][1] = 0;  // no arms shop
    items_test::define_type(ITEM_TYPE_REPAIR_KIT, ITEM_KIND_OTHER, 50);
    g_recipes[ITEM_TYPE_REPAIR_KIT].facility = FACILITY_GENERAL_WORKSHOP * 10000;
    const int sword = own(CUSTOMER, items_test::SWORD);
    g_characters[CUSTOMER].equipment[0] = sword;
    g_items[sword].durability = 20 * 1000000 + 50 * 1000;
    g_characters[CUSTOMER].location = inside(STORE, SMITHY_CELL);
    const int kit = create_item(ITEM_TYPE_REPAIR_KIT, KEEPER, CREATE_ITEM_SHOP_STOCK);
    g_clock_hour = 20;
    EXPECT_EQ(go_to_smithy(CUSTOMER), 0);
    EXPECT_EQ(g_items[kit].owner, KEEPER);
    g_clock_hour = 18;
    EXPECT_EQ(go_to_smithy(CUSTOMER), 0);
    EXPECT_EQ(g_items[kit].owner, CUSTOMER);
}

}  // namespace

namespace {

TEST_F(Trips, AVisitSellsSurplusAlwaysAndBuysEquipmentOnlyAbove2000Gold) {
    g_recipes[items_test::SWORD].facility = FACILITY_SMITHY * 10000;
    g_characters[CUSTOMER].location = inside(ARMS, COUNTER);
    const int old = own(CUSTOMER, items_test::SWORD);  // spare, not equipped
    g_items[old].value = 100;
    const int offered = create_item(items_test::SWORD, SMITH, CREATE_ITEM_SHOP_STOCK);
    g_items[offered].attack = 30 * 1000000;  // attack 30, slashing 50: it scores above an empty hand
    g_items[offered].attack_types = 50 * 100;
    // The sale brings the Gold to 2000 exactly: nothing is bought.
    g_characters[CUSTOMER].gold =
        2000 - shop_trade_price(STORE_MODE_CHARACTER, TRADE_SELL, CUSTOMER, SMITH, old);
    EXPECT_EQ(visit_shop(CUSTOMER), 1);
    EXPECT_EQ(g_items[old].owner, SMITH);
    EXPECT_EQ(g_items[offered].owner, SMITH);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 2000);

    // Above 2000: the better sword is bought and taken in hand.
    g_characters[CUSTOMER].gold = 2001;
    EXPECT_EQ(visit_shop(CUSTOMER), 1);
    EXPECT_EQ(g_characters[CUSTOMER].equipment[0], offered);
    EXPECT_LT(g_characters[CUSTOMER].gold, 2001);

    // A locked item in the slot is never replaced.
    set_item_locked(g_items[offered], 1);
    const int dearer = create_item(items_test::SWORD, SMITH, CREATE_ITEM_SHOP_STOCK);
    g_items[dearer].value = 5000;
    g_characters[CUSTOMER].gold = 100000;
    EXPECT_EQ(buy_better_equipment(CUSTOMER, SMITH, ARMS, SLOT_RIGHT_HAND, 0), 0);
    EXPECT_EQ(g_characters[CUSTOMER].equipment[0], offered);
    EXPECT_EQ(g_items[dearer].owner, SMITH);
}

}  // namespace

namespace {

TEST_F(Trips, TradesNearThePlayerNameTheItemPlayTheSoundByDistanceAndHoldTheBuyer) {
    field_test::load_effects({SE_SHOP_TRADE});
    g_settings[SETTING_SE_OFF] = 0;
    const int item = create_item(FOOD_FULL, KEEPER, CREATE_ITEM_SHOP_STOCK);
    std::snprintf(g_item_names[item], ITEM_NAME_BYTES, "%s", "黒パン");
    struct Case {
        int cells;  // from the player, along the row
        bool sound, lines;
    };
    for (const Case& t :
         {Case{3, true, true}, Case{10, true, true}, Case{11, false, true}, Case{33, false, false}}) {
        SCOPED_TRACE(t.cells);
        headless::clear_sound_calls();
        g_character_stats[CUSTOMER].countdown = 0;
        g_text_slot_a[0] = '\0';
        g_characters[CUSTOMER].location = area_code(PLAYER_CELL + t.cells);
        greet_trade(CUSTOMER, KEEPER, 0, item, LINE_SHOP_BUY);
        EXPECT_EQ(field_test::played_volumes(SE_SHOP_TRADE).size(), t.sound ? 1u : 0u);
        EXPECT_EQ(std::string(g_text_slot_a), t.lines ? "黒パン" : "");
        const int wait = g_character_stats[CUSTOMER].countdown;
        if (t.lines) {
            EXPECT_GE(wait, 50);
            EXPECT_LE(wait, 100);
        } else {
            EXPECT_EQ(wait, 0);
        }
    }
    // Nearer means louder.
    headless::clear_sound_calls();
    g_characters[CUSTOMER].location = area_code(PLAYER_CELL + 1);
    greet_trade(CUSTOMER, KEEPER, 0, item, LINE_SHOP_BUY);
    g_characters[CUSTOMER].location = area_code(PLAYER_CELL + 9);
    greet_trade(CUSTOMER, KEEPER, 0, item, LINE_SHOP_BUY);
    const std::vector<int> volumes = field_test::played_volumes(SE_SHOP_TRADE);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_GT(volumes[0], volumes[1]);
}

}  // namespace

namespace {

TEST_F(Trips, AShopSellsOnlyWhatTheBuyerWouldBuySoNobodyWaitsAtTheCounterForNothing) {
    // A consumable without an art the score can rate: refused by the purchase, so the shop
    // does not count as selling it and the customer standing at the counter goes no further.
    constexpr int DUD = 63;
    items_test::define_type(DUD, ITEM_KIND_CONSUMABLE, 10);
    g_recipes[DUD].facility = FACILITY_GENERAL_WORKSHOP * 10000;
    const int dud = create_item(DUD, KEEPER, CREATE_ITEM_SHOP_STOCK);
    int score = 0;
    ASSERT_EQ(score_item(g_items[dud], CUSTOMER, dud, dud, SCORE_CLASS_BY_KIND, score), 0);
    g_characters[CUSTOMER].location = inside(STORE, COUNTER);
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, 0, DUD), 0);
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, ITEM_KIND_CONSUMABLE, 0), 0);
    EXPECT_EQ(go_shopping(CUSTOMER, 0, DUD, 1), 0);
    EXPECT_EQ(g_items[dud].owner, KEEPER);
    // Food the score accepts still sells.
    create_item(FOOD_FULL, KEEPER, CREATE_ITEM_SHOP_STOCK);
    EXPECT_EQ(shop_sells(STORE, CUSTOMER, ITEM_KIND_FOOD, 0), 1);
}

}  // namespace
