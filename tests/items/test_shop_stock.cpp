// Shop stock: restocking a merchant, what shop kinds deal in, and trade prices.
#include <gtest/gtest.h>

#include <cstdint>

#include <cstring>
#include <map>
#include <set>

#include "items/shop_stock.h"
#include "kit_headless.h"
#include "rolls_fixture.h"

using namespace rolls_test;

namespace {

// Builds a tiny world by hand and checks what a restock puts into a merchant's stock, which goods
// each shop kind stocks or buys, and what a trade costs. The ShopStock fixture defines a few item
// types and one general store whose keeper lives in an interior of a town; a test then alters a
// table row, calls the shop function and reads back the stock slots and the interior's gold.
// TradePrice runs the same setup first and adds a buying party, a shopkeeper and a seller. The
// tables are global, so each setup has to clear them before filling them.
constexpr int MERCHANT = 10;
constexpr int TOWN = 52;
constexpr int SHOP_INTERIOR = 60;
// Comes to 10600005: interior row 60 sits above the lowest four digits, which is how a restock
// finds the interior that gets the gold. A bare 12345 is a world cell instead.
constexpr int SHOP_HOME = 10000000 + SHOP_INTERIOR * 10000 + 5;

// Types 32, 231 and 4 double as the store's fixed goods, at least 4, 2 and 3 of them, which make
// up the 9 that the tests subtract from the stock count.
constexpr int GENERAL_GOODS[] = {4, 29, 32, 107, 231};
constexpr int TOOL = 41;       // general workshop goods
constexpr int BLADE = 42;      // smithy goods
constexpr int JEWEL = 43;      // general workshop goods of rarity 5
constexpr int CLOTH = 44;      // a general workshop material
constexpr int HARD_TOOL = 45;  // needs smithing 20 to make

class ShopStock : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_roll_world();
        // After the kind come rarity and value. The value of 20 is what the place prices of types
        // 4, 29 and 231 are worked out from further down.
        for (int type : GENERAL_GOODS) put_type(type, ITEM_KIND_CONSUMABLE, 1, 20, facility(4, 0, 0, 1, 0));
        put_type(TOOL, ITEM_KIND_OTHER, 2, 50, facility(4, 0, 0, 1, 0));
        put_type(BLADE, ITEM_KIND_SWORD, 1, 300, facility(1, 0, 1, 1, 1));
        put_type(JEWEL, ITEM_KIND_ACCESSORY, 5, 900, facility(4, 0, 1, 1, 0));
        put_type(CLOTH, ITEM_KIND_MATERIAL, 2, 15, facility(4, 0, 0, 0, 0));
        put_type(HARD_TOOL, ITEM_KIND_OTHER, 1, 80, facility(4, 0, 0, 1, 0));
        // The smithing level stands in the millions, so this is 20. Growth values hold hundredths,
        // so a maker needs 2000 there to qualify.
        g_recipes[HARD_TOOL].skill_levels = 20000000;

        items_test::make_character(MERCHANT);
        // The shop kind is the part of the job above the lowest six digits; job / 1000000 gives it
        // back.
        g_characters[MERCHANT].job = JOB_GENERAL_STORE * 1000000;
        g_characters[MERCHANT].home = SHOP_HOME;
        g_character_growth[MERCHANT][34] = 2000;  // negotiation 20: N = 16, materials up to rarity 4
        g_area_places[TOWN].kind = PLACE_KIND_TOWN;
        g_area_places[TOWN].rank = 2;
        // The chain home, interior, parent leads from the keeper to his town; with a home outside
        // it the restock has neither an interior to pay nor a place.
        g_interiors[SHOP_INTERIOR].parent = TOWN;
        g_interiors[SHOP_INTERIOR].lord = MERCHANT;
    }

    std::map<int, int> stock_by_type() {
        std::map<int, int> counts;
        // Slots hold item ids and 0 marks a free one, so empty slots must be passed over before
        // the id indexes g_items.
        for (int id : g_character_items[MERCHANT].shop_stock)
            if (id != 0) counts[g_items[id].type]++;
        return counts;
    }
    int stock_count() {
        int n = 0;
        for (int id : g_character_items[MERCHANT].shop_stock) n += id != 0;
        return n;
    }
};

TEST_F(ShopStock, GeneralStoreGetsItsFixedGoodsAndUnrolledDraws) {
    SeedRand(12);
    restock_shop(MERCHANT);
    EXPECT_EQ(g_interiors[SHOP_INTERIOR].gold, 10000);
    auto counts = stock_by_type();
    EXPECT_GE(counts[32], 4);
    EXPECT_GE(counts[231], 2);
    EXPECT_GE(counts[4], 3);
    // Without the 9 fixed goods the rest are draws: N is 2000 / 400 + 11 = 16, give or take 5, so
    // 11 to 21 items.
    const int drawn = stock_count() - 9;
    EXPECT_GE(drawn, 16 - 5);
    EXPECT_LE(drawn, 16 + 5);
    // BLADE, JEWEL and HARD_TOOL must not turn up: one belongs to the smithy, one has rarity 5 and
    // one needs smithing that the keeper lacks.
    const std::set<int> stocked = {4, 29, 32, 107, 231, TOOL, CLOTH};
    for (const auto& [type, n] : counts) EXPECT_TRUE(stocked.count(type)) << type;
    for (int id : g_character_items[MERCHANT].shop_stock) {
        if (id == 0) continue;
        const ItemRecord& i = g_items[id];
        const ItemTypeRecord& t = g_item_types[i.type];
        // An instance starts with the same 34 ints as its type row, so equal bytes mean that no
        // property was rolled.
        EXPECT_EQ(std::memcmp(&i, &t, 34 * 4), 0) << "rolled: " << id;
        EXPECT_EQ(i.container / 1000000, CONTAINER_SHOP_STOCK);
        EXPECT_STREQ(g_item_names[id], g_item_type_names[i.type]);
    }
}

TEST_F(ShopStock, ARarityBelowZeroFromTheItemFileCountsAsZero) {
    // The cloth's rarity read as INT_MIN: its weight is that of rarity 0 (200 of 1024 with
    // both makers), not a product that wraps round.
    g_item_types[CLOTH].rarity = INT32_MIN;
    int cloth = 0;
    // One restock may miss the cloth by mere chance, so twenty seeds are tried and a single cloth
    // among them is enough.
    for (int seed = 0; seed < 20; ++seed) {
        // The old stock has to go first. A restock adds some 20 items or more, so the 100 slots
        // would be full after about five seeds, and cloth from earlier rounds would be counted
        // again.
        for (int id : g_character_items[MERCHANT].shop_stock)
            if (id != 0) delete_item(id);
        SeedRand(seed);
        restock_shop(MERCHANT);
        cloth += stock_by_type()[CLOTH];
    }
    EXPECT_GT(cloth, 0);
}

TEST_F(ShopStock, FullStockGetsNothingNotEvenItsFixedGoods) {
    // create_item returns 0 once the list has no free slot, which ends the loop.
    while (create_item(TOOL, MERCHANT, CREATE_ITEM_SHOP_STOCK) != 0) {}
    ASSERT_EQ(stock_count(), 100);
    restock_shop(MERCHANT);
    EXPECT_EQ(stock_by_type().size(), 1u);
    // No gold either: a full stock ends the restock before the interior is paid.
    EXPECT_EQ(g_interiors[SHOP_INTERIOR].gold, 0);
}

TEST_F(ShopStock, FewerThanTwoCandidatesGetNothing) {
    // A type without a facility is no candidate, and this covers the fixed goods too, as the check
    // on type 32 confirms.
    for (int type : {4, 29, 32, 107, 231, TOOL, CLOTH}) g_recipes[type].facility = 0;
    ASSERT_EQ(is_excluded_from_shop(SHOP_DEAL_STOCKS, 32, JOB_GENERAL_STORE), 1);
    restock_shop(MERCHANT);  // only HARD_TOOL is left, and neither maker qualifies
    EXPECT_EQ(stock_count(), 0);
    // The gold arrives although nothing was stocked, so it does not depend on the number of
    // candidates, unlike the case of a full stock.
    EXPECT_EQ(g_interiors[SHOP_INTERIOR].gold, 10000);

    // One candidate is still too few.
    g_character_growth[MERCHANT][27] = 2000;
    // Smithing is now 2000 / 100 = 20, just what HARD_TOOL asks for, which makes it the one
    // candidate.
    restock_shop(MERCHANT);
    EXPECT_EQ(stock_count(), 0);
}

TEST_F(ShopStock, HomeOutsideAnyPlaceSkipsTheGoldAndThePlace) {
    g_characters[MERCHANT].home = 12345;   // a world cell
    g_character_growth[MERCHANT][34] = 0;  // materials need the place now
    SeedRand(2);
    restock_shop(MERCHANT);
    EXPECT_EQ(g_interiors[SHOP_INTERIOR].gold, 0);
    auto counts = stock_by_type();
    EXPECT_EQ(counts.count(CLOTH), 0u);
    // Negotiation 0 gives N = 11, so at least 6 draws join the 9 fixed goods even without a place.
    EXPECT_GT(stock_count(), 9);
}

TEST_F(ShopStock, NamedShopsAreTheMerchantPersonsOfRowsTwoTo499) {
    items_test::make_character(11);
    // Copying the whole row gives each extra character the keeper's job and home, so that only the
    // one thing changed afterwards, or the row number, can keep him out.
    g_characters[11] = g_characters[MERCHANT];
    g_characters[11].kind = CHARACTER_KIND_TEMPLATE;
    items_test::make_character(12);
    g_characters[12] = g_characters[MERCHANT];
    g_characters[12].job = JOB_TRAINER * 1000000;
    items_test::make_character(600);
    g_characters[600] = g_characters[MERCHANT];
    SeedRand(3);
    restock_named_shops();
    EXPECT_GT(stock_count(), 0);
    EXPECT_EQ(g_character_items[11].stock_count, 0);
    // The trainer is left out for his job and not for lack of goods: is_excluded_from_shop lets
    // TOOL through for him.
    EXPECT_EQ(g_character_items[12].stock_count, 0);
    EXPECT_EQ(g_character_items[600].stock_count, 0);
    restock_other_shops();
    EXPECT_GT(g_character_items[600].stock_count, 0);
}

TEST_F(ShopStock, WhatEachShopKindStocksAndAccepts) {
    // Here 1 means refused. Stocking and accepting differ: the inn does not stock TOOL but accepts
    // it. The trainer refuses only the undefined type 999, and an unknown mode such as 7 refuses
    // nothing, though the magic shop does not accept BLADE.
    struct Case {
        int mode, type, shop, excluded;
    } cases[] = {
        {SHOP_DEAL_STOCKS, BLADE, JOB_ARMS_SMITH, 0},   {SHOP_DEAL_STOCKS, TOOL, JOB_ARMS_SMITH, 1},
        {SHOP_DEAL_STOCKS, TOOL, JOB_GENERAL_STORE, 0}, {SHOP_DEAL_STOCKS, BLADE, JOB_GENERAL_STORE, 1},
        {SHOP_DEAL_STOCKS, TOOL, JOB_INN, 1},           {SHOP_DEAL_STOCKS, TOOL, JOB_TRAINER, 0},
        {SHOP_DEAL_STOCKS, 999, JOB_TRAINER, 1},        {SHOP_DEAL_ACCEPTS, BLADE, JOB_ARMS_SMITH, 0},
        {SHOP_DEAL_ACCEPTS, BLADE, JOB_MAGIC_SHOP, 1},  {SHOP_DEAL_ACCEPTS, BLADE, JOB_TRAINER, 0},
        {SHOP_DEAL_ACCEPTS, TOOL, JOB_INN, 0},          {7, BLADE, JOB_MAGIC_SHOP, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_excluded_from_shop(static_cast<ShopDealMode>(c.mode), c.type, c.shop), c.excluded)
            << c.mode << " " << c.type << " " << c.shop;

    // Plain food of rarity below 4 is the general store's even from a kitchen.
    put_type(50, ITEM_KIND_FOOD, 3, 5, facility(5, 0, 0, 0, 5));
    // Rarity 4 is the first one past the limit, so this food is no longer the general store's.
    put_type(51, ITEM_KIND_FOOD, 4, 5, facility(5, 0, 0, 0, 5));
    EXPECT_EQ(is_excluded_from_shop(SHOP_DEAL_STOCKS, 50, JOB_GENERAL_STORE), 0);
    EXPECT_EQ(is_excluded_from_shop(SHOP_DEAL_STOCKS, 51, JOB_GENERAL_STORE), 1);
    EXPECT_EQ(is_excluded_from_shop(SHOP_DEAL_ACCEPTS, 50, JOB_TAVERN), 0);
    EXPECT_EQ(is_excluded_from_shop(SHOP_DEAL_ACCEPTS, 50, JOB_APOTHECARY), 1);
}

TEST_F(ShopStock, WhichInstancesAShopBuys) {
    put_type(122, ITEM_KIND_OTHER, 1, 5);
    put_type(15, ITEM_KIND_OTHER, 1, 5);
    put_type(60, ITEM_KIND_MATERIAL, 1, 5);
    // The material class decides the buyer: class 3 goes to the smith and the magic shop, 5 to the
    // apothecary, 6 to the tavern and the inn.
    g_recipes[60].material_class = 3;
    put_type(61, ITEM_KIND_MATERIAL, 1, 5);
    g_recipes[61].material_class = 5;
    put_type(62, ITEM_KIND_MATERIAL, 1, 5);
    g_recipes[62].material_class = 6;
    put_type(63, ITEM_KIND_FOOD, 8, 5);
    // Differs from 63 only in its facility, and that alone makes the inn refuse it.
    put_type(64, ITEM_KIND_FOOD, 8, 5, facility(5, 0, 0, 1, 5));
    put_type(65, ITEM_KIND_FOOD, 9, 5);
    struct Case {
        int type, shop, traded;
    } cases[] = {
        {122, JOB_ARMS_SMITH, 1}, {122, JOB_MAGIC_SHOP, 1}, {15, JOB_MAGIC_SHOP, 1},
        {15, JOB_ARMS_SMITH, 0},  {60, JOB_ARMS_SMITH, 1},  {60, JOB_MAGIC_SHOP, 1},
        {60, JOB_INN, 0},         {61, JOB_APOTHECARY, 1},  {61, JOB_ARMS_SMITH, 0},
        {62, JOB_TAVERN, 1},      {62, JOB_INN, 1},         {63, JOB_INN, 1},
        {64, JOB_INN, 0},         {65, JOB_TAVERN, 0},      {63, JOB_GENERAL_STORE, 0},
    };
    for (const Case& c : cases) {
        // This query takes an item row and not a type, so every case needs an instance. Its answer
        // also runs the other way from is_excluded_from_shop: 1 means the shop buys.
        int item = make_instance(c.type);
        EXPECT_EQ(is_item_traded_by_shop(item, c.shop), c.traded) << c.type << " " << c.shop;
    }
    EXPECT_EQ(is_item_traded_by_shop(0, JOB_INN), 0);
}

// ---------------------------------------------------------------- prices

class TradePrice : public ShopStock {
  protected:
    void SetUp() override {
        // Must come first: it clears the world, which would wipe the characters made below.
        ShopStock::SetUp();
        for (int c : {20, 21, 22, 23}) items_test::make_character(c);
        g_parties[20].members[0] = 20;
        g_parties[20].members[1] = 21;
        g_characters[21].party = 20;
        // The skill is cut to whole levels, 3099 / 100 = 30, and a third of it, 10 points, comes
        // off what the party pays. It belongs to the second member, so a price that looked only at
        // the leader would be wrong.
        g_character_growth[21][34] = 3099;  // the party's best negotiation: 30
        g_character_growth[22][34] = 3000;  // shopkeeper: 3000 / 300 = 10
    }

    ItemRecord item_of(int kind, int value, int current, int maximum, int power = 0) {
        ItemRecord i{};
        i.type = TOOL;
        i.kind = kind;
        i.value = value;
        // Current durability is packed in millions, the maximum in thousands. Prices take half the
        // percentage plus 50: 10 of 10 gives 100, 5 of 10 gives 75, 0 of 10 gives 50.
        i.durability = current * 1000000 + maximum * 1000;
        i.bonus_hp = power;
        return i;
    }
};

TEST_F(TradePrice, BuyingFromACharacterByAffinity) {
    const ItemRecord potion = item_of(ITEM_KIND_CONSUMABLE, 100, 10, 10, 10);
    // Affinity is kept in the millions; 500 is neutral. The potion's power counts double, so the
    // price is 100 x (100 + 2 x 10) / 100 = 120.
    g_relations[22][23] = 500 * 1000000;
    EXPECT_EQ(compute_trade_price(TRADE_BUY_FROM_CHARACTER, 22, potion, 23), 120);
    // (900 - 500) / 8 takes 50 points off: 120 - 50 leaves 70 percent.
    g_relations[22][23] = 900 * 1000000;
    EXPECT_EQ(compute_trade_price(TRADE_BUY_FROM_CHARACTER, 22, potion, 23), 70);
    const ItemRecord half = item_of(ITEM_KIND_SWORD, 200, 5, 10);
    EXPECT_EQ(compute_trade_price(TRADE_BUY_FROM_CHARACTER, 22, half, 23), 200 * (75 - 50) / 100);
    const ItemRecord empty = item_of(ITEM_KIND_SWORD, 200, 0, 10);
    // 50 points for a worn-out sword less (999 - 500) / 8 = 62 is negative, and the price stops at
    // 0.
    g_relations[22][23] = 999 * 1000000;
    EXPECT_EQ(compute_trade_price(TRADE_BUY_FROM_CHARACTER, 22, empty, 23), 0);
}

TEST_F(TradePrice, ShopkeepersPriceByNegotiation) {
    const ItemRecord sword = item_of(ITEM_KIND_SWORD, 200, 10, 10);
    EXPECT_EQ(compute_trade_price(TRADE_BUY_FROM_SHOP, 21, sword, 22), 200 * (10 + 100 - 10) / 100);
    g_character_growth[22][34] = 6000;
    EXPECT_EQ(compute_trade_price(TRADE_BUY_FROM_SHOP, 21, sword, 22), 220);
    // Selling swaps the two skills and divides by 400: 200 x 90 / 400 = 45.
    EXPECT_EQ(compute_trade_price(TRADE_SELL_TO_SHOP, 21, sword, 22), 200 * (10 + 100 - 20) / 400);
    g_character_growth[22][34] = 99999;  // a shopkeeper who takes everything
    EXPECT_EQ(compute_trade_price(TRADE_BUY_FROM_SHOP, 21, sword, 22), 200 * (333 + 100 - 10) / 100);
    // 10 + 100 - 333 is negative, but a sale to a shop brings at least 1.
    EXPECT_EQ(compute_trade_price(TRADE_SELL_TO_SHOP, 21, sword, 22), 1);
    // 1 x 110 / 400 rounds down to 0 and is raised to 1 as well.
    EXPECT_EQ(compute_trade_price(TRADE_SELL_TO_SHOP, 21, item_of(ITEM_KIND_SWORD, 1, 1, 1), 0), 1);
    // The minimum of 1 belongs to the selling mode; an unknown mode gives 0.
    EXPECT_EQ(compute_trade_price(static_cast<TradePriceMode>(4), 21, sword, 22), 0);
}

TEST_F(TradePrice, PlacesSellTheirSpecialitiesCheap) {
    // Three item types share one number, three digits each: 32004231 holds 32, 4 and 231.
    g_area_places[TOWN].trade_prices = 32 * 1000000 + 4 * 1000 + 231;
    EXPECT_EQ(compute_trade_price(TRADE_PLACE_PRICE, TOWN, g_item_types[4], 0), 15);  // 20 x 75 %
    EXPECT_EQ(compute_trade_price(TRADE_PLACE_PRICE, TOWN, g_item_types[231], 0), 15);
    EXPECT_EQ(compute_trade_price(TRADE_PLACE_PRICE, TOWN, g_item_types[29], 0), 30);  // 150 %
    // A row outside the table has no specialities, so type 4 costs the full 150 percent: 30
    // instead of 15.
    EXPECT_EQ(compute_trade_price(TRADE_PLACE_PRICE, 9999, g_item_types[4], 0), 30);
}

}  // namespace
