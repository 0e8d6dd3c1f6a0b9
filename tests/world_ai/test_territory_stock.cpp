// A lord stocking his territory's warehouse: a castle on area map 70 with its store, the lord
// and two men of ranks 5 and 2, and armour the store holds or the territory can make.
#include <gtest/gtest.h>

#include <cstring>

#include "items/recipes.h"
#include "state/government.h"
#include "talk/talk_fixture.h"
#include "world_ai/keepers.h"
#include "world_ai/self_equipping.h"
#include "world_ai/territory_stock.h"

namespace {

using namespace talk_test;

constexpr int LORD = 30;
constexpr int MAN = 31;    // rank 5, affinity 700
constexpr int YOUTH = 32;  // rank 2
constexpr int MAIL = 61;   // rarity 4, defence 20, only in the store
constexpr int PLATE = 62;  // rarity 6, defence 40, made of one ore
constexpr int WORN = 63;   // rarity 1, defence 30
constexpr int RING = 64;   // accessory, defence 5
constexpr int DISH = 65;   // food with a recipe
constexpr int KIT = 231;

class TerritoryStock : public TalkTest {
  protected:
    int saved_hour_ = 0;
    int saved_cooldowns_ = 0;
    LordDecisionContext context_{};
    void SetUp() override {
        TalkTest::SetUp();
        std::memset(g_relations[LORD], 0, sizeof g_relations[LORD]);
        saved_hour_ = g_clock_hour;
        saved_cooldowns_ = g_proposal_cooldowns;
        g_proposal_cooldowns = 0;
        g_clock_hour = STOCKING_HOUR_MORNING;
        g_area_places[AREA].kind = PLACE_KIND_CASTLE;
        g_area_places[AREA].gold = 30000;
        for (int c : {LORD, MAN, YOUTH}) {
            items_test::make_character(c);
            g_characters[c].home = area_code(cell_at(5, 5));
            g_characters[c].location = area_code(cell_at(5, 5));
        }
        set_character_rank(g_characters[LORD], 6);
        set_character_rank(g_characters[MAN], 5);
        set_character_rank(g_characters[YOUTH], 2);
        g_relations[LORD][MAN] = 700 * 1000000;
        g_relations[LORD][YOUTH] = 999 * 1000000;
        armour(MAIL, 4, 20, 0);
        armour(PLATE, 6, 40, 10 + 1);  // craftable
        armour(WORN, 1, 30, 0);
        g_recipes[PLATE].materials[0] = items_test::ORE * 1000000 + 1000;
        items_test::define_type(RING, ITEM_KIND_ACCESSORY, 100);
        g_item_types[RING].defence = 5 * 1000000;
        items_test::define_type(DISH, ITEM_KIND_FOOD, 100);
        g_recipes[DISH].facility = 10;
        items_test::define_type(KIT, ITEM_KIND_OTHER, 50);
        context_.actor = LORD;
        context_.home_place = AREA;
        context_.members[0].id = LORD;
        context_.members[1].id = MAN;
        context_.members[2].id = YOUTH;
        wear(LORD, WORN, SLOT_BODY);
    }
    void TearDown() override {
        g_clock_hour = saved_hour_;
        g_proposal_cooldowns = saved_cooldowns_;
        std::memset(g_relations[LORD], 0, sizeof g_relations[LORD]);
        TalkTest::TearDown();
    }
    static void armour(int type, int rarity, int defence, int facility) {
        items_test::define_type(type, ITEM_KIND_ARMOUR, 1000);
        g_item_types[type].rarity = rarity;
        g_item_types[type].defence = defence * 1000000;
        g_recipes[type].facility = facility;
    }
    static int stored(int type) { return create_item(type, AREA, CREATE_ITEM_PLACE_STORE); }
    static int wear(int c, int type, int slot) {
        const int item = create_item(type, c, CREATE_ITEM_OWN);
        g_characters[c][slot] = item;
        return item;
    }
    static bool owns(int c, int item) {
        for (int own : g_character_items[c].own)
            if (own == item) return true;
        return false;
    }
};

TEST_F(TerritoryStock, WhoMayReceiveAnItem) {
    struct Case {
        int rank, affinity, rarity, may;
    };
    for (const Case& t : {Case{5, 999, 6, 0}, Case{9, 700, 4, 1}, Case{9, 700, 5, 0}, Case{9, 600, 1, 1},
                          Case{9, 599, 0, 0}, Case{4, 999, 4, 1}, Case{9, 999, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << t.rank << " " << t.affinity << " " << t.rarity);
        set_character_rank(g_characters[MAN], t.rank);
        g_relations[LORD][MAN] = t.affinity * 1000000;
        EXPECT_EQ(may_receive_item(LORD, MAN, t.rarity), t.may);
    }
    EXPECT_EQ(may_receive_item(LORD, LORD, 10), 1);
}

TEST_F(TerritoryStock, StoreGearGoesToMenWhoMayReceiveItAndTheLordWearsWhatIsMade) {
    struct Case {
        int treasury;
        bool plate_made;
    };
    for (const Case& t : {Case{19999, false}, Case{30000, true}}) {
        SCOPED_TRACE(t.treasury);
        if (t.plate_made) {  // a fresh town for the second case
            TearDown();
            SetUp();
        }
        g_area_places[AREA].gold = t.treasury;
        const int mail = stored(MAIL);
        const int ore = stored(items_test::ORE);
        stock_territory(context_);
        EXPECT_TRUE(owns(MAN, mail));  // handed out whatever the treasury
        EXPECT_EQ(g_characters[MAN][SLOT_BODY], 0);
        const int body = g_characters[LORD][SLOT_BODY];
        ASSERT_NE(body, 0);
        EXPECT_EQ(g_items[body].type, t.plate_made ? PLATE : WORN);
        EXPECT_EQ(find_items_of_type(AREA, items_test::ORE, FIND_IN_PLACE_STORE, FIND_FIRST) == 0,
                  t.plate_made);
        (void)ore;
        // Six dishes for the lord's supplies (50 each) are made whatever the treasury.
        int dishes = 0;
        for (int own : g_character_items[LORD].own) dishes += own != 0 && g_items[own].type == DISH ? 1 : 0;
        EXPECT_EQ(dishes, 6);
        EXPECT_EQ(g_area_places[AREA].gold, t.treasury - 300 - (t.plate_made ? 500 : 0));
        EXPECT_EQ(context_.producible_types[0], PLATE);
        // Nobody else gets a plate: the man's rank is 5, the youth's 2.
        for (int c : {MAN, YOUTH})
            for (int own : g_character_items[c].own) EXPECT_NE(own != 0 ? g_items[own].type : 0, PLATE);
    }
}

TEST_F(TerritoryStock, NothingOutsideHoursTenAndFifteenOrAfterTheFirstTurnOfTheHour) {
    const int mail = stored(MAIL);
    g_clock_hour = 11;
    stock_territory(context_);
    g_clock_hour = 15;
    g_characters[LORD].policy_state = 1000;
    stock_territory(context_);
    EXPECT_FALSE(owns(MAN, mail));
    g_characters[LORD].policy_state = 0;
    stock_territory(context_);
    EXPECT_TRUE(owns(MAN, mail));
}

// Every lord living at the seat stocks from its place's store, not only the place's own lord:
// the youth (rank 2) acting as a lord takes and wears the rarity-4 mail himself, whatever the
// castle lord's affinity toward him; as a man of the castle lord he gets nothing above rank 2.
TEST_F(TerritoryStock, ASecondLordAtTheSeatServesHimselfFromTheStore) {
    const int mail = stored(MAIL);
    g_relations[LORD][YOUTH] = 999 * 1000000;
    hand_out_store_item_for_slot(YOUTH, context_, SLOT_BODY, SCORE_CLASS_BODY);
    EXPECT_FALSE(owns(YOUTH, mail)) << "rank 2 below rarity 4";
    LordDecisionContext second{};
    second.actor = YOUTH;
    second.home_place = AREA;
    second.members[0].id = YOUTH;
    hand_out_store_item_for_slot(YOUTH, second, SLOT_BODY, SCORE_CLASS_BODY);
    EXPECT_TRUE(owns(YOUTH, mail));
    EXPECT_EQ(g_characters[YOUTH][SLOT_BODY], mail);
}

// Gear is made only in hours 9 .. 16, and the treasury pays half the type's value for it.
TEST_F(TerritoryStock, GearIsMadeInHoursNineToSixteenAndPaidByTheTreasury) {
    context_.producible_types[0] = PLATE;
    stored(items_test::ORE);
    for (int hour : {8, 17, 9}) {
        SCOPED_TRACE(hour);
        g_clock_hour = hour;
        produce_equipment_for(context_, LORD);
        const int body = g_characters[LORD][SLOT_BODY];
        ASSERT_NE(body, 0);
        EXPECT_EQ(g_items[body].type, hour == 9 ? PLATE : WORN);
        EXPECT_EQ(g_area_places[AREA].gold, hour == 9 ? 30000 - 500 : 30000);
    }
}

TEST_F(TerritoryStock, ThePlayerJustRewardedIsHandedNothing) {
    const int mail = stored(MAIL);
    g_player = MAN;
    g_proposal_cooldowns = 9;
    hand_out_store_equipment(MAN, context_);
    EXPECT_FALSE(owns(MAN, mail));
    g_proposal_cooldowns = 90;  // another countdown digit
    hand_out_store_equipment(MAN, context_);
    EXPECT_TRUE(owns(MAN, mail));
}

TEST_F(TerritoryStock, AnAccessoryWornInAnotherSlotIsNotHandedOut) {
    const int worn = wear(MAN, RING, SLOT_ACCESSORY_1);
    g_items[worn].defence = 50 * 1000000;
    const int ring = stored(RING);
    hand_out_store_equipment(MAN, context_);
    EXPECT_FALSE(owns(MAN, ring));  // worse than the worn one, and of a type worn in slot 38

    g_items[worn].defence = 1 * 1000000;  // now the stored ring is better for slot 38 itself
    hand_out_store_equipment(MAN, context_);
    EXPECT_TRUE(owns(MAN, ring));
}

TEST_F(TerritoryStock, TheLordTakesARepairKitAndTidiesHisBelongings) {
    const int kit = stored(KIT);
    for (int k = 0; k < 3; ++k) stored(KIT);
    hand_out_store_equipment(LORD, context_);
    EXPECT_TRUE(owns(LORD, kit));
    hand_out_store_equipment(LORD, context_);  // one kit is enough
    int kits = 0;
    for (int own : g_character_items[LORD].own) kits += own != 0 && g_items[own].type == KIT ? 1 : 0;
    EXPECT_EQ(kits, 1);

    // Tidying: a spare sword sold, eight dishes down to six, the ore stored.
    const int sword = create_item(items_test::SWORD, LORD, CREATE_ITEM_OWN);
    for (int k = 0; k < 8; ++k) g_items[create_item(DISH, LORD, CREATE_ITEM_OWN)].rarity = k + 1;
    const int ore = create_item(items_test::ORE, LORD, CREATE_ITEM_OWN);
    const int gold = g_characters[LORD].gold;
    const int expected = sell_off_value(sword) + 2 * sell_off_value(g_character_items[LORD].own[3]);
    tidy_lord_belongings(context_);
    EXPECT_EQ(g_items[sword].type, 0);
    int dishes = 0, lowest = 99;
    for (int own : g_character_items[LORD].own)
        if (own != 0 && g_items[own].type == DISH) ++dishes, lowest = std::min(lowest, g_items[own].rarity);
    EXPECT_EQ(dishes, 6);
    EXPECT_EQ(lowest, 3);  // the two of lowest value went
    EXPECT_EQ(get_container_kind(g_items[ore]), CONTAINER_PLACE_STORE);
    EXPECT_TRUE(owns(LORD, g_characters[LORD][SLOT_BODY]));  // the worn armour stays
    EXPECT_EQ(g_characters[LORD].gold, gold + expected);
}

}  // namespace
