// Where a character cannot or need not walk to a smith, he mends his worn gear with a repair
// kit: away from quiet places, on a march, or in a town without an arms shop whose store
// sells him no kit. Soldiers of the town's ruling force go to the force's own repair spot.
#include <gtest/gtest.h>

#include <cstring>

#include "field/model/location.h"
#include "items/repair.h"
#include "items/recipes.h"
#include "state/government.h"
#include "talk/talk_fixture.h"
#include "world_ai/repair_trips.h"
#include "world_ai/town_shops.h"

namespace {

using namespace talk_test;
using namespace town_shops_test;

constexpr int RULER = 22;  // the force ruling the town
constexpr int SPOT = 42;   // the building of the force's repair spot

class RepairWithKits : public TownShops {
  protected:
    int sword_ = 0;

    void SetUp() override {
        TownShops::SetUp();
        items_test::define_type(ITEM_TYPE_REPAIR_KIT, ITEM_KIND_OTHER, 50);
        g_characters[CUSTOMER].location = inside(STORE, SMITHY_CELL);
        sword_ = create_item(items_test::SWORD, CUSTOMER, CREATE_ITEM_OWN);
        set_item_settled(g_items[sword_], 1);
        g_characters[CUSTOMER].equipment[0] = sword_;
        g_items[sword_].durability = 20 * 1000000 + 50 * 1000;
    }
    // A repair kit of three uses, the customer's own or in his shared bag.
    static int kit(bool bag, bool locked = false) {
        const int item = give(CUSTOMER, ITEM_TYPE_REPAIR_KIT, bag, true, locked);
        g_items[item].durability = 3 * 1000000 + 3 * 1000;
        return item;
    }
    int sword_durability() const { return get_durability_current(g_items[sword_]); }
};

TEST_F(RepairWithKits, AKitMendsWhereNoSmithIsWithinReach) {
    enum Kit { NONE, OWN, OWN_LOCKED, BAG };
    struct Case {
        const char* what;
        bool road, arms_shop;
        int monsters, march_state, hour;
        Kit kit;
        int durability;  // the sword's after the turn: 30 mended by one kit use
    };
    const Case cases[] = {
        {"a town with encounters, though it has a smith", false, true, 1, 0, 12, OWN, 30},
        {"on the road", true, true, 0, 0, 12, OWN, 30},
        {"marching through a quiet town", false, true, 0, 10000, 12, OWN, 30},
        {"no arms shop, his own kit, at night", false, false, 0, 0, 20, OWN, 30},
        {"no arms shop, a locked kit, at night", false, false, 0, 0, 20, OWN_LOCKED, 20},
        {"no arms shop, the store sells no kit, one in his bag", false, false, 0, 0, 12, BAG, 30},
        {"no arms shop, the store sells no kit, none at all", false, false, 0, 0, 12, NONE, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (!c.arms_shop) g_place_interiors[AREA][1] = 0;
        g_area_places[AREA].monsters = c.monsters;
        g_characters[CUSTOMER].march_state = c.march_state;
        g_clock_hour = c.hour;
        const int start = c.road ? make_location(MAP_KIND_WORLD, 5000, 0) : inside(STORE, SMITHY_CELL);
        g_characters[CUSTOMER].location = start;
        const int k = c.kit == NONE ? 0 : kit(c.kit == BAG, c.kit == OWN_LOCKED);
        EXPECT_EQ(run_repair_needs(CUSTOMER), 0);
        EXPECT_EQ(sword_durability(), c.durability);
        if (c.durability == 30) {
            EXPECT_EQ(get_durability_current(g_items[k]), 2);  // one use of the kit
        }
        EXPECT_EQ(g_characters[CUSTOMER].gold, 1000);
        EXPECT_EQ(g_characters[CUSTOMER].location, start);  // nobody walks off
        TearDown();
    }
}

TEST_F(RepairWithKits, ASoldierOfTheRulingForceIsMendedFreeAtTheTownsRepairSpot) {
    items_test::make_character(RULER);
    g_characters[RULER].job = JOB_MONARCH * 1000000;
    g_characters[CUSTOMER].job = JOB_SOLDIER * 1000000;
    g_characters[CUSTOMER].superiors = RULER * 10000;
    g_area_places[AREA].ruler = RULER;
    g_place_interiors[AREA][2] = SPOT;
    shop_building(SPOT, 8, 0, 0);
    g_characters[CUSTOMER].location = inside(SPOT, TOWN_REPAIR_CELL);
    EXPECT_EQ(go_to_force_repair_spot(CUSTOMER), 0);
    EXPECT_EQ(sword_durability(), 50);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 1000);

    // A soldier of another force has no spot here.
    g_items[sword_].durability = 20 * 1000000 + 50 * 1000;
    g_area_places[AREA].ruler = SMITH;
    EXPECT_EQ(go_to_force_repair_spot(CUSTOMER), 0);
    EXPECT_EQ(sword_durability(), 20);
    g_area_places[AREA].ruler = RULER;

    // Without the spot's building he pays the smith like anybody else.
    g_place_interiors[AREA][2] = 0;
    g_items[sword_].durability = 20 * 1000000 + 50 * 1000;
    g_characters[CUSTOMER].location = inside(ARMS, SMITHY_CELL);
    const int cost = get_repair_cost(CUSTOMER, sword_, REPAIR_PAID);
    ASSERT_GT(cost, 0);
    EXPECT_EQ(run_repair_needs(CUSTOMER), 0);
    EXPECT_EQ(sword_durability(), 50);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 1000 - cost);
}

}  // namespace
