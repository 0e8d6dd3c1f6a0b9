// Shop and guild keepers on a small town without an arms shop: an apothecary, a general store
// and a smith's workshop on area map 70, each keeper living in his building with a chest.
#include <gtest/gtest.h>

#include <cstring>

#include "field/model/location.h"
#include "items/recipes.h"
#include "items/shop_stock.h"
#include "state/government.h"
#include "state/talk.h"
#include "talk/shop_trade.h"
#include "talk/talk_fixture.h"
#include "world_ai/keepers.h"

namespace {

using namespace talk_test;

constexpr int HEALER = 20;  // apothecary
constexpr int GROCER = 21;  // general store
constexpr int SMITH = 22;   // arms smith (his workshop is a house: no shop of type 1)
constexpr int APOTHECARY = 40;
constexpr int STORE = 41;
constexpr int WORKSHOP = 42;
// An arbitrary but recognisable location, 2450302: SetUp stores it as the town's hall_location,
// and the delivery quest test expects the same number back in report_location.
constexpr int HALL_CODE = 2000000 + 45 * 10000 + 302;
// Row 5, column 10 of an interior map, as a single cell index; building() stores it multiplied by
// 10000 in the first member entry of each building.
constexpr int DOOR = 5 * INTERIOR_MAP_WIDTH + 10;
constexpr int LIGHT = 32;
constexpr int STEEL = 33;  // a material no shop sells

int inside(int building, int cell) { return make_location(MAP_KIND_INTERIOR, cell, building); }

// Fixture that lays three keepers and their buildings over the world of TalkTest. A test puts
// items into a keeper's own list, shop stock, shared bag or chest, calls one step of the keeper's
// turn, and reads back containers, gold and tasks.
class Keepers : public TalkTest {
  protected:
    int saved_hour_ = 0;
    void SetUp() override {
        // The base fixture goes first because the lines below overwrite parts of its world;
        // TearDown undoes them in the reverse order, the base last.
        TalkTest::SetUp();
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        saved_hour_ = g_clock_hour;
        // Noon lies within shop hours. At 19 the sell-off of duplicates does nothing, so the trade
        // tests depend on this hour.
        g_clock_hour = 12;
        g_area_places[AREA].kind = PLACE_KIND_TOWN;
        g_place_economy[AREA].hall_location = HALL_CODE;
        std::memset(g_place_interiors[AREA], 0, sizeof g_place_interiors[AREA]);
        // The building types 2, 4 and 7 decide what list_other_shops can find. With no building of
        // type 1 in the town, a sword from a chest has to go to the general store.
        building(0, APOTHECARY, 2, HEALER, JOB_APOTHECARY, 301);
        building(1, STORE, 4, GROCER, JOB_GENERAL_STORE, 302);
        building(2, WORKSHOP, 7, SMITH, JOB_ARMS_SMITH, 303);
        g_recipes[items_test::SWORD].facility = FACILITY_SMITHY * 10000 + 1;  // bought by arms shops
        g_recipes[items_test::HERB].facility = FACILITY_APOTHECARY * 10000 + 2;
        items_test::define_type(LIGHT, ITEM_KIND_CONSUMABLE, 20);
        items_test::define_type(STEEL, ITEM_KIND_MATERIAL, 2000);
    }
    void TearDown() override {
        g_clock_hour = saved_hour_;
        std::memset(g_place_interiors[AREA], 0, sizeof g_place_interiors[AREA]);
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        TalkTest::TearDown();
    }
    // Links a building both ways, from the place's slot to the row and from the row's parent to
    // the place, and makes the keeper its lord. Home and location are the same cell, so a keeper
    // counts as being at home until a test moves him. The job, home and purse are written after
    // make_character, on top of whatever it sets.
    static void building(int slot, int row, int type, int keeper, int job, int chest) {
        g_place_interiors[AREA][slot] = row;
        g_interiors[row].parent = AREA;
        g_interiors[row].kind = 1;
        g_interiors[row].building_kind = type;
        g_interiors[row].lord = keeper;
        g_interiors[row].members[0] = DOOR * 10000;
        g_interiors[row].gold = 50000;
        items_test::make_character(keeper);
        g_characters[keeper].job = job * 1000000;
        g_characters[keeper].home = inside(row, 3);
        g_characters[keeper].location = inside(row, 3);
        g_characters[keeper].gold = 5000;
        items_test::make_chest(chest, keeper);
    }
    static int own(int c, int type) { return create_item(type, c, CREATE_ITEM_OWN); }
    // A value of 0 means that the item keeps the value create_item gave it, so this helper cannot
    // make a worthless item. The rarity is overwritten on every call, with 1 by default.
    static int stocked(int c, int type, int rarity = 1, int value = 0) {
        const int item = create_item(type, c, CREATE_ITEM_SHOP_STOCK);
        g_items[item].rarity = rarity;
        if (value > 0) g_items[item].value = value;
        return item;
    }
    // Makes the item among the keeper's belongings and then moves it, since the move names its
    // source list. The result of the move is not looked at, so callers must leave room in the
    // chest.
    static int chest_item(int c, int type) {
        const int item = own(c, type);
        move_item(g_character_items[c].chest_object, c, item, MOVE_OWN_TO_STORAGE);
        return item;
    }
    // Counts filled slots over the whole array rather than stopping at the first empty one, so
    // gaps left by sold items do not cut the count short.
    static int count_stock(int c) {
        int n = 0;
        for (int item : g_character_items[c].shop_stock) n += item != 0 ? 1 : 0;
        return n;
    }
    static int count_own(int c) {
        int n = 0;
        for (int item : g_character_items[c].own) n += item != 0 ? 1 : 0;
        return n;
    }
    // Row 0 is left out because a task number of 0 means no task; rows 1 to TASK_LAST count as
    // open while their code is not zero.
    static int open_tasks() {
        int n = 0;
        for (int row = 1; row <= TASK_LAST; ++row) n += g_tasks[row].code != 0 ? 1 : 0;
        return n;
    }
};

TEST_F(Keepers, ThePurseIsBalancedWithTheTreasury) {
    struct Case {
        int gold, treasury, gold_after, treasury_after;
    };
    // A purse of 12000 gives 5000 to the treasury, and one of 30000 gives 20000. A purse of 2000
    // is filled up to 5000 from a treasury of 9000, while 1500 with only 500 in the treasury is
    // left alone.
    for (const Case& t :
         {Case{12000, 3000, 7000, 8000}, Case{2000, 9000, 5000, 6000}, Case{9000, 0, 4000, 5000},
          Case{1500, 500, 1500, 500}, Case{30000, 0, 10000, 20000}}) {
        SCOPED_TRACE(testing::Message() << t.gold << " / " << t.treasury);
        g_characters[GROCER].gold = t.gold;
        g_interiors[STORE].gold = t.treasury;
        stow_keeper_items(GROCER);
        EXPECT_EQ(g_characters[GROCER].gold, t.gold_after);
        EXPECT_EQ(g_interiors[STORE].gold, t.treasury_after);
        // Whatever the direction of the transfer, the two sums together must not change: balancing
        // neither makes nor loses gold.
        EXPECT_EQ(g_characters[GROCER].gold + g_interiors[STORE].gold, t.gold + t.treasury);
    }
}

TEST_F(Keepers, SurplusBelongingsGoIntoTheChest) {
    for (int k = 0; k < 8; ++k) own(GROCER, items_test::HERB);
    own(GROCER, LIGHT);
    own(GROCER, LIGHT);
    const int ore = own(GROCER, items_test::ORE);
    const int sword = own(GROCER, items_test::SWORD);
    g_characters[GROCER][SLOT_RIGHT_HAND] = sword;  // worn: stays
    const int locked = own(GROCER, items_test::ORE);
    set_item_locked(g_items[locked], 1);
    // Bag items move only once they are settled: these two ores go to the chest, while the third
    // one, left unsettled below, has to stay in the shared bag.
    for (int k = 0; k < 2; ++k)
        set_item_settled(g_items[create_item(items_test::ORE, GROCER, CREATE_ITEM_SHARED_BAG)], 1);
    const int unsettled = create_item(items_test::ORE, GROCER, CREATE_ITEM_SHARED_BAG);

    int list[OTHER_SHOP_LIST_INTS];
    list_other_shops(GROCER, list);
    stow_keeper_items(GROCER);
    EXPECT_EQ(count_own(GROCER), 6 + 1 + 2);  // six herbs, one light, the sword and the locked ore
    // The chest list gains two of the eight herbs, one of the two lights, the loose ore and the
    // two settled ores from the bag, six entries in all.
    EXPECT_EQ(g_chest_list_count, 2 + 1 + 1 + 2);
    EXPECT_EQ(get_container_kind(g_items[ore]), CONTAINER_STORAGE_OBJECT);
    EXPECT_EQ(get_container_kind(g_items[sword]), CONTAINER_OWN);
    EXPECT_EQ(get_container_kind(g_items[locked]), CONTAINER_OWN);
    EXPECT_EQ(get_container_kind(g_items[unsettled]), CONTAINER_SHARED_BAG);
}

TEST_F(Keepers, OtherShopsAreListedOnlyWithTheKeepersOwnChest) {
    int list[OTHER_SHOP_LIST_INTS];
    list_other_shops(HEALER, list);
    // Types 1, 3, 4, 5/14, 6/14 and 14: only the general store exists.
    EXPECT_EQ(list[OTHER_SHOP_SLOTS], 6);
    // The count of 6 is the number of shop types looked for, not of shops found. A type without a
    // building keeps its place in the list as 0, so the position tells the type: slot 0 is type 1
    // and slot 2 is type 4.
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(list[2], STORE);
    g_map_objects[g_character_items[HEALER].chest_object].link = GROCER;  // not his
    // The same array is used again on purpose. The store's row from the first call must be gone
    // from slot 2, so the function has to clear old entries even when it refuses to list anything.
    list_other_shops(HEALER, list);
    EXPECT_EQ(list[OTHER_SHOP_SLOTS], 0);
    EXPECT_EQ(list[2], 0);
}

TEST_F(Keepers, ChestItemsGoOnSaleOrToAnotherShopOfTheTown) {
    const int herb = chest_item(HEALER, items_test::HERB);
    const int sword = chest_item(HEALER, items_test::SWORD);
    // The index of used items is brought up to date after the chest is filled and before it is
    // sorted; the second half of the test repeats this after adding another sword.
    rebuild_used_item_index();
    int list[OTHER_SHOP_LIST_INTS];
    list_other_shops(HEALER, list);
    // The price is worked out before the sale, while the sword still belongs to the healer, with
    // the healer as seller and the grocer as buyer.
    const int price = compute_trade_price(TRADE_SELL_TO_SHOP, HEALER, g_items[sword], GROCER);
    const int gold = g_characters[HEALER].gold;
    sort_chest_items(HEALER, list);
    EXPECT_EQ(g_character_items[HEALER].shop_stock[0], herb);
    EXPECT_EQ(g_character_items[GROCER].shop_stock[0], sword);  // no arms shop: the store buys it
    EXPECT_EQ(g_characters[HEALER].gold, gold + price);
    // The buyer pays from the treasury of his building and not from his own purse, while the
    // seller's money goes into the purse.
    EXPECT_EQ(g_interiors[STORE].gold, 50000 - price);
    // Both entries are marked as taken, the herb put on the healer's own shelves as well as the
    // sword sold elsewhere, so that a later step does not use an item that has left the chest.
    EXPECT_EQ(g_chest_list[0], CHEST_LIST_TAKEN);
    EXPECT_EQ(g_chest_list[1], CHEST_LIST_TAKEN);

    // A buyer that cannot pay keeps the item in the chest.
    const int second = chest_item(HEALER, items_test::SWORD);
    rebuild_used_item_index();
    list_other_shops(HEALER, list);
    g_interiors[STORE].gold = 0;
    sort_chest_items(HEALER, list);
    EXPECT_EQ(get_container_kind(g_items[second]), CONTAINER_STORAGE_OBJECT);
}

TEST_F(Keepers, SellOffValueFollowsTheCondition) {
    struct Case {
        int kind, power, current, max, value;
    };
    // With a value of 400, a sword in full condition brings 100, a quarter. At 50 of 100 it brings
    // 75, so losing half the condition costs a quarter of the price. A maximum of 0 counts as full
    // condition, which also keeps the division from failing. The consumable with a bonus of 10
    // brings 120.
    for (const Case& t :
         {Case{ITEM_KIND_SWORD, 0, 100, 100, 100}, Case{ITEM_KIND_SWORD, 0, 50, 100, 75},
          Case{ITEM_KIND_SWORD, 0, 0, 0, 100}, Case{ITEM_KIND_CONSUMABLE, 10, 100, 100, 120}}) {
        const int item = own(GROCER, items_test::SWORD);
        g_items[item].kind = t.kind;
        g_items[item].value = 400;
        g_items[item].bonus_hp = t.power;
        // Current and maximum durability share one number: 50 of 100 is stored as 50100000.
        g_items[item].durability = t.current * 1000000 + t.max * 1000;
        EXPECT_EQ(sell_off_value(item), t.value) << t.current << "/" << t.max;
    }
}

TEST_F(Keepers, ClearingSellsTheLowestRarityTradeableStock) {
    // The two rarity 0 ores would be the first to go by rarity alone. One is locked and the other
    // is a task item, so both have to be passed over.
    const int locked = stocked(GROCER, items_test::ORE, 0);
    set_item_locked(g_items[locked], 1);
    const int quest = stocked(GROCER, items_test::ORE, 0);
    set_task_item(g_items[quest], 1);
    for (int k = 0; k < 69; ++k) stocked(GROCER, items_test::HERB, 5);
    const int cheap = stocked(GROCER, items_test::ORE, 2);
    // The protected ores hold slots 0 and 1, so slot 2 is the first of the 69 herbs. Of equally
    // rare items the earliest slot is sold first.
    const int next = g_character_items[GROCER].shop_stock[2];
    // Both values must be read before the clearing, because a sold item is deleted and its record
    // no longer holds them.
    const int expected = sell_off_value(cheap) + sell_off_value(next);
    ASSERT_EQ(count_stock(GROCER), 72);
    const int gold = g_characters[GROCER].gold;
    clear_cheap_stock(GROCER);
    // The stock began at 1 + 1 + 69 + 1 = 72. Clearing stops as soon as 70 are left, so exactly
    // two items are sold.
    EXPECT_EQ(count_stock(GROCER), 70);
    EXPECT_EQ(g_items[cheap].type, 0);
    EXPECT_EQ(g_items[next].type, 0);  // then the first of the rarity-5 herbs
    EXPECT_NE(g_items[locked].type, 0);
    EXPECT_NE(g_items[quest].type, 0);
    EXPECT_EQ(g_characters[GROCER].gold, gold + expected);
}

TEST_F(Keepers, OfFourSwordsTheDearestIsSoldOff) {
    for (int k = 0; k < 27; ++k) set_item_locked(g_items[stocked(GROCER, items_test::ORE)], 1);
    stocked(GROCER, items_test::SWORD, 1, 100);
    const int dearest = stocked(GROCER, items_test::SWORD, 1, 300);
    // Two swords share the highest value of 300. Only the one in the earlier slot may be sold,
    // which leaves three swords.
    const int same = stocked(GROCER, items_test::SWORD, 1, 300);
    stocked(GROCER, items_test::SWORD, 1, 200);
    const int gold = g_characters[GROCER].gold;
    const int value = sell_off_value(dearest);
    sell_off_duplicates(GROCER);
    EXPECT_EQ(g_items[dearest].type, 0);
    EXPECT_NE(g_items[same].type, 0);
    EXPECT_EQ(count_stock(GROCER), 30);  // the locked ore stays though 27 exceed 9
    EXPECT_EQ(g_characters[GROCER].gold, gold + value);

    // Outside shop hours nothing is sold.
    g_clock_hour = 19;
    // This makes four swords again, the same surplus that led to a sale above. The hour is the
    // only difference, and the stock stays at 30 + 1 = 31.
    stocked(GROCER, items_test::SWORD, 1, 100);
    sell_off_duplicates(GROCER);
    EXPECT_EQ(count_stock(GROCER), 31);
}

TEST_F(Keepers, AMissingMaterialIsBoughtOrPostedAsOneDeliveryQuest) {
    // Two ores on sale at the general store go into the smith's chest.
    const int a = stocked(GROCER, items_test::ORE);
    const int b = stocked(GROCER, items_test::ORE);
    int list[OTHER_SHOP_LIST_INTS];
    list_other_shops(SMITH, list);
    const int treasury = g_interiors[STORE].gold;
    buy_material_from_shops(SMITH, list, items_test::ORE, 2);
    EXPECT_EQ(get_container_kind(g_items[a]), CONTAINER_STORAGE_OBJECT);
    EXPECT_EQ(get_container_kind(g_items[b]), CONTAINER_STORAGE_OBJECT);
    // Bought pieces are also entered in the chest list, so the steps of the turn that work from
    // that list can see them without another scan.
    EXPECT_EQ(g_chest_list_count, 2);
    EXPECT_GT(g_interiors[STORE].gold, treasury);
    EXPECT_EQ(open_tasks(), 0);

    // Steel nobody sells: one quest of at most three pieces on the town's board.
    g_characters[SMITH].gold = 20000;
    headless::queue_rand(10);  // R: reward 3 x 2000 x 120 / 100
    buy_material_from_shops(SMITH, list, STEEL, 5);
    ASSERT_EQ(open_tasks(), 1);
    const TaskRecord& t = g_tasks[1];
    EXPECT_EQ(t.code, TASK_KIND_DELIVERY * 1000000 + 1000);
    EXPECT_EQ(t.client, SMITH);
    EXPECT_EQ(t.taker, 0);
    // The amount is packed into the objective: five pieces were asked for, but the 3 in the
    // thousands shows that the quest is cut to three.
    EXPECT_EQ(t.objective, 5003000);
    EXPECT_EQ(t.target, STEEL);
    EXPECT_EQ(t.reward, 7200);
    EXPECT_EQ(t.report_location, HALL_CODE);
    EXPECT_EQ(t.report_to, IDENTITY_BOARD_KEEPER);
    EXPECT_EQ(t.hours_left, -1);
    // The counter of running tasks in the client's stats has to rise together with the new task
    // row.
    EXPECT_EQ(running_tasks_given(g_character_stats[SMITH]), 1);

    // With an open task no second quest.
    buy_material_from_shops(SMITH, list, STEEL, 5);
    EXPECT_EQ(open_tasks(), 1);
}

TEST_F(Keepers, NoQuestWithoutFiveThousandGoldOrTwoThousandLeftOver) {
    struct Case {
        int gold, value, posted;
    };
    // Reward 1 x value x 110 / 100 with R = 0.
    for (const Case& t : {Case{5000, 2730, 0}, Case{5000, 2727, 1}, Case{4999, 10, 0}}) {
        SCOPED_TRACE(t.gold);
        std::memset(g_tasks, 0, sizeof g_tasks);
        // The task table and the counter are cleared together, so that a quest posted in one case
        // cannot block the next.
        set_running_tasks_given(g_character_stats[SMITH], 0);
        g_characters[SMITH].gold = t.gold;
        g_item_types[STEEL].value = t.value;
        headless::queue_rand(0);
        post_material_quest(1, SMITH, STEEL);
        EXPECT_EQ(open_tasks(), t.posted);
    }
}

TEST_F(Keepers, GoodsArePaidOnlyWhenMade) {
    g_area_places[AREA].trade_prices = 4 * 1000000 + 999 * 1000 + 998;  // the herb is a speciality
    struct Case {
        int type, gold, have, want, stopped, bought, paid;
    };
    // The result is 1 when buying stopped early and 0 when the wanted number was reached. Six
    // lights at 15 take 1100 down to 1010; a seventh would leave 995, below the 1000 the keeper
    // holds back.
    for (const Case& t : {Case{items_test::HERB, 5000, 2, 4, 0, 2, 2 * 22},  // 75 x 30 / 100
                          Case{items_test::SWORD, 1300, 0, 9, 1, 0, 0},      // 375 leaves less than 1000
                          Case{LIGHT, 1100, 0, 12, 1, 6, 6 * 15}}) {
        SCOPED_TRACE(t.type);
        std::memset(g_character_items[GROCER].shop_stock, 0, sizeof g_character_items[GROCER].shop_stock);
        // The slots and the separate count describe the same stock, so a test that wipes one
        // directly has to reset the other.
        g_character_items[GROCER].stock_count = 0;
        g_characters[GROCER].gold = t.gold;
        EXPECT_EQ(buy_goods_of_type(AREA, GROCER, t.type, t.have, t.want), t.stopped);
        EXPECT_EQ(count_stock(GROCER), t.bought);
        EXPECT_EQ(g_characters[GROCER].gold, t.gold - t.paid);
    }
    // A full stock takes nothing and is charged nothing.
    g_characters[GROCER].gold = 5000;
    items_test::fill_list(GROCER, ITEM_LIST_SHOP_STOCK);
    // The result is 1, as with a lack of gold: the keeper wanted four more but could not take
    // them.
    EXPECT_EQ(buy_goods_of_type(AREA, GROCER, items_test::HERB, 0, 4), 1);
    EXPECT_EQ(g_characters[GROCER].gold, 5000);
    // A blank master row (its row number in the type int, no kind) is nothing to buy: the
    // store would fill with nameless goods at no price.
    constexpr int BLANK = 497;
    g_item_types[BLANK] = ItemTypeRecord{};
    g_item_types[BLANK].type = BLANK;
    std::memset(g_character_items[GROCER].shop_stock, 0, sizeof g_character_items[GROCER].shop_stock);
    g_character_items[GROCER].stock_count = 0;
    // The result is 0 and not 1: an unusable type does not count as a stop. Its type number is not
    // zero, so a check of that field alone would let it through.
    EXPECT_EQ(buy_goods_of_type(AREA, GROCER, BLANK, 0, 4), 0);
    EXPECT_EQ(count_stock(GROCER), 0);
}

TEST_F(Keepers, AKeeperAwayBusyOrAlreadyServedThisHourDoesNothing) {
    // Uses the purse as a sign that the turn ran: 12000 with 3000 in the treasury becomes 7000
    // when the keeper acts and stays 12000 when he does not. Both sums are reset on each call, but
    // what prepare changes stays in force for the following calls.
    const auto purse_after_turn = [](auto prepare) {
        g_characters[GROCER].gold = 12000;
        g_interiors[STORE].gold = 3000;
        prepare(g_characters[GROCER]);
        run_keeper_ai(GROCER);
        return g_characters[GROCER].gold;
    };
    EXPECT_EQ(purse_after_turn([](CharacterRecord& c) { c.location = area_code(cell_at(4, 4)); }), 12000);
    EXPECT_EQ(purse_after_turn([](CharacterRecord& c) {
                  c.location = c.home;
                  c.activity = ACTIVITY_ASLEEP * 1000000;
              }),
              12000);
    EXPECT_EQ(purse_after_turn([](CharacterRecord& c) {
                  c.activity = 0;
                  // The thousands digit of policy_state marks a character who has already had his
                  // turn this hour.
                  c.policy_state = 1000;
              }),
              12000);
    // The last call removes the only obstacle left, which shows that the earlier ones failed for
    // their own reasons and not because of the set-up.
    EXPECT_EQ(purse_after_turn([](CharacterRecord& c) { c.policy_state = 0; }), 7000);
}

}  // namespace

// The keeper's turn counts the chests once and keeps the counts in step: every move, making
// and deleting inside the turn is seen by the next room check.
TEST_F(Keepers, RoomChecksInsideACountScopeFollowEveryChange) {
    const int chest = g_character_items[GROCER].chest_object;
    for (int k = 0; k < STORAGE_OBJECT_CAPACITY - 1; ++k) chest_item(GROCER, items_test::ORE);
    // The scope opens with one free place in the chest and lasts until the end of the test, so
    // every check below relies on counts that are updated and not taken afresh.
    const ItemCountScope counts;
    EXPECT_EQ(is_container_full(chest, ROOM_STORAGE_OBJECT), 0);
    const int last = chest_item(GROCER, items_test::ORE);
    EXPECT_EQ(is_container_full(chest, ROOM_STORAGE_OBJECT), 1);
    const int extra = own(GROCER, items_test::ORE);
    // A move into the full chest returns 0 and leaves the item where it was, which is why the same
    // ore can be moved successfully further down. The destination comes before the source in the
    // arguments.
    EXPECT_EQ(move_item(chest, GROCER, extra, MOVE_OWN_TO_STORAGE), 0);
    EXPECT_EQ(move_item(GROCER, chest, last, MOVE_STORAGE_TO_STOCK), 1);
    EXPECT_EQ(is_container_full(chest, ROOM_STORAGE_OBJECT), 0);
    EXPECT_EQ(move_item(chest, GROCER, extra, MOVE_OWN_TO_STORAGE), 1);
    EXPECT_EQ(is_container_full(chest, ROOM_STORAGE_OBJECT), 1);
    // Deleting an item directly, without a move, must free its place in the kept counts too.
    delete_item(extra);
    EXPECT_EQ(is_container_full(chest, ROOM_STORAGE_OBJECT), 0);
}
