// A lord stocking one item type in his seat's store: the limit by the type's class, the
// 20000 Gold the treasury keeps, and the goods no shop sells or too rare for the place.
#include <gtest/gtest.h>

#include "support/table_snapshot.h"

#include <cstring>

#include "items/item_ops.h"
#include "state/field.h"
#include "state/items.h"
#include "world_ai/development_decisions.h"
#include "world_ai/lord_decisions.h"

namespace {

// Runs buy_store_item_type against one castle and one item type, then judges it by two results:
// how many items of the type lie in the castle's store and how much Gold has left its treasury.
// The fixture rebuilds the place, the type and its recipe before each test. Several purchases run
// within one test, so clear_store and a fresh sum of Gold must come before each new scenario. The
// price is worked out from the Gold spent and is not written down as a constant.
constexpr int HOME = 286;
constexpr int TYPE = 16;
constexpr int PLACE_RARITY_WORD = 8;

using test_support::Snapshot;

class StoreItemBuying : public ::testing::Test {
  protected:
    Snapshot<PlaceRecord, AREA_PLACE_ROWS> places{g_area_places};
    Snapshot<ItemTypeRecord, ITEM_TYPE_ROWS> item_types{g_item_types};
    Snapshot<RecipeRecord, RECIPE_ROWS> recipes{g_recipes};
    LordDecisionContext context{};

    void SetUp() override {
        // Free item rows to buy into (an earlier test may have left the table full).
        std::memset(g_items, 0, sizeof g_items);
        forget_item_row_hint();
        g_area_places[HOME] = PlaceRecord{};
        g_area_places[HOME].kind = PLACE_KIND_CASTLE;
        g_area_places[HOME].gold = 30000;
        std::memset(g_place_stores[HOME], 0, sizeof g_place_stores[HOME]);
        g_item_types[TYPE] = ItemTypeRecord{};
        g_item_types[TYPE].type = TYPE;
        g_item_types[TYPE].kind = 1;
        g_item_types[TYPE].value = 100;
        g_recipes[TYPE] = RecipeRecord{};
        g_recipes[TYPE].facility = 10000;  // sold by a shop
        context.home_place = HOME;
    }
    void TearDown() override { clear_store(); }
    // Works on slot 0 alone: while delete_item brings another item into that slot the loop goes
    // on, and if the deleted number is still there the slot is zeroed by hand, so the loop cannot
    // run forever. Either way slot 0 ends at 0, which stored() reads as an empty store.
    static void clear_store() {
        while (g_place_stores[HOME][0] != 0) {
            const int before = g_place_stores[HOME][0];
            delete_item(before);
            if (g_place_stores[HOME][0] == before) g_place_stores[HOME][0] = 0;
        }
    }
    // Counting stops at the first zero slot, so the store is taken to be filled from the front
    // without gaps.
    static int stored() {
        int n = 0;
        for (int i = 0; i < PLACE_STORE_SLOTS && g_place_stores[HOME][i] != 0; ++i)
            if (g_items[g_place_stores[HOME][i]].type == TYPE) ++n;
        return n;
    }
};

TEST_F(StoreItemBuying, TheStoreIsFilledUpToTheLimitOfTheTypesClass) {
    struct Case {
        int material_class, limit;
    };
    for (const Case& c : {Case{6, 3}, Case{5, 10}, Case{1, 30}, Case{0, 30}}) {
        SCOPED_TRACE(c.material_class);
        clear_store();
        g_recipes[TYPE].material_class = c.material_class;
        g_area_places[HOME].gold = 200000;
        ASSERT_NE(create_item(TYPE, HOME, CREATE_ITEM_PLACE_STORE), 0);  // one already held
        buy_store_item_type(TYPE, context);
        EXPECT_EQ(stored(), c.limit);
        // The item already held is not paid for, so limit - 1 purchases share the cost. The
        // division drops a remainder, and the check two lines below catches it: 201 Gold for two
        // items would give a price of 100 and expect 199800, not 199799.
        const int price = (200000 - g_area_places[HOME].gold) / (c.limit - 1);
        EXPECT_GT(price, 0);
        EXPECT_EQ(g_area_places[HOME].gold, 200000 - (c.limit - 1) * price);
        // Full: a second call buys nothing.
        buy_store_item_type(TYPE, context);
        EXPECT_EQ(stored(), c.limit);
    }
}

TEST_F(StoreItemBuying, TheTreasuryKeeps20000AndPaysOnlyWhatItCan) {
    // Class 6 has the smallest limit, 3, so from an empty store the Gold spent is three times the
    // price.
    g_recipes[TYPE].material_class = 6;
    buy_store_item_type(TYPE, context);
    ASSERT_EQ(stored(), 3);
    const int price = (30000 - g_area_places[HOME].gold) / 3;
    ASSERT_GT(price, 0);

    // Buying goes on while the treasury holds 20000: the last purchase may take it below.
    clear_store();
    // The first purchase is allowed because the treasury is not below 20000, and it leaves 19999,
    // which stops the second although the limit of 3 is not reached.
    g_area_places[HOME].gold = 20000 + price - 1;
    buy_store_item_type(TYPE, context);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(g_area_places[HOME].gold, 20000 - 1);
    clear_store();
    g_area_places[HOME].gold = 19999;
    buy_store_item_type(TYPE, context);
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(g_area_places[HOME].gold, 19999);

    // An item dearer than the whole treasury is not bought.
    clear_store();
    g_item_types[TYPE].value = 10000000;
    // Above the 20000 mark, so the price alone can refuse the purchase.
    g_area_places[HOME].gold = 25000;
    buy_store_item_type(TYPE, context);
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(g_area_places[HOME].gold, 25000);
}

TEST_F(StoreItemBuying, GoodsNoShopSellsOrTooRareForThePlaceAreNotBought) {
    struct Case {
        const char* what;
        int facility, rarity, place_rarity;
        bool bought;
    };
    // Each refused row fails on one point: the unsold goods have rarity 0 in a place of 9, and
    // rarity 7 is refused even there. Rarity 2 passes in a place of 0, while rarity 3 needs a
    // place of at least 3.
    const Case cases[] = {
        {"sold, common", 10000, 2, 0, true},
        {"sold by no shop", 9999, 0, 9, false},
        {"rare, place rare enough", 10000, 3, 3, true},
        {"rare, place too plain", 10000, 3, 2, false},
        {"rarity 7 never", 10000, 7, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_store();
        g_area_places[HOME].gold = 30000;
        g_recipes[TYPE].facility = c.facility;
        g_recipes[TYPE].material_class = 6;
        g_item_types[TYPE].rarity = c.rarity;
        g_area_places[HOME][PLACE_RARITY_WORD] = c.place_rarity;
        buy_store_item_type(TYPE, context);
        EXPECT_EQ(stored(), c.bought ? 3 : 0);
        EXPECT_EQ(g_area_places[HOME].gold < 30000, c.bought);
    }
}

}  // namespace
