// The chance-and-walk engine and the property rollers.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "items/property_rolls.h"
#include "kit_headless.h"
#include "rolls_fixture.h"

using namespace rolls_test;

namespace {

class PropertyRolls : public ::testing::Test {
  protected:
    void SetUp() override { clear_roll_world(); }
};

void queue(std::initializer_list<int> values) {
    for (int v : values) headless::queue_rand(v);
}

// ---------------------------------------------------------------- the engine

TEST_F(PropertyRolls, ChanceAddsTheBonusToTheQuality) {
    g_roll_bonuses[ROLL_BONUS_CRITICAL] = 100;
    // (100 + 0 + 100) x 102 / 100 = 204.
    queue({203});
    EXPECT_EQ(roll_chance(ROLL_BONUS_CRITICAL, 256, 102, 0), 1);
    queue({204});
    EXPECT_EQ(roll_chance(ROLL_BONUS_CRITICAL, 256, 102, 0), 0);
    // Without a bonus quality 0 still rolls: (0 + 100) x 102 / 100 = 102.
    queue({101});
    EXPECT_EQ(roll_chance(ROLL_BONUS_ATTACK, 256, 102, 0), 1);
}

TEST_F(PropertyRolls, WalkStepsAndStops) {
    // Up 5, keep going (0 <= 10), down 3, stop (11 > 10).
    queue({257, 5, 0, 256, 3, 11});
    EXPECT_EQ(walk_value(10, 8, 5, 200, 10, 1), 12);
    // An up bound below 1 adds nothing and takes no draw: up, stop.
    queue({300, 200});
    EXPECT_EQ(walk_value(10, 8, 0, 200, 10, 1), 10);
    // The step limit ends a walk that would go on.
    for (int i = 0; i < 3; ++i) queue({300, 2, 0});
    queue({300, 7});  // never taken
    EXPECT_EQ(walk_value(0, 1, 9, 200, 3, 20), 6);
    EXPECT_EQ(GetRand(1000), 300);
}

TEST_F(PropertyRolls, PickResistanceKindByWeight) {
    EXPECT_EQ(pick_resistance_kind(0), 0);
    // Kind 1 (weight 64) refused at 64, kind 6 (3074) taken at 3073.
    queue({0, 64, 500, 3073});
    EXPECT_EQ(pick_resistance_kind(5), 6);
    queue({1499, 512});
    EXPECT_EQ(pick_resistance_kind(1), 0);
}

// ---------------------------------------------------------------- classes and edge rules

constexpr int SWORD = 10, SHORT_SWORD = 11, GREAT_SWORD = 12, AXE = 13, BOW = 14, GUN = 15, SHIELD = 16;
constexpr int ARMOUR = 17, ACCESSORY = 18, FOOD = 19;

void put_equipment_types() {
    const int kinds[][2] = {{SWORD, ITEM_KIND_SWORD},
                            {SHORT_SWORD, ITEM_KIND_SHORT_SWORD},
                            {GREAT_SWORD, ITEM_KIND_GREAT_SWORD},
                            {AXE, ITEM_KIND_AXE},
                            {BOW, ITEM_KIND_BOW},
                            {GUN, ITEM_KIND_GUN},
                            {SHIELD, ITEM_KIND_SHIELD},
                            {ARMOUR, ITEM_KIND_ARMOUR},
                            {ACCESSORY, ITEM_KIND_ACCESSORY}};
    for (const auto& k : kinds) {
        ItemTypeRecord& t = put_type(k[0], k[1], 2, 500);
        t.attack = 30010020;
        t.defence = 10005000;
        t.weight_hands = 4000000;
        t.durability = 60060000;
        t.attack_types = 302020;
    }
    ItemTypeRecord& food = put_type(FOOD, ITEM_KIND_FOOD, 2, 50);
    food.bonus_hp = 40;
    food.bonus_mp = 5;
    food.bonus_st = 10;
    food.bonus_str = 60;
    food.bonus_vit = 23;
}

TEST_F(PropertyRolls, AxesNeverBlockBowsAndGunsNeitherBlockNorGuard) {
    put_equipment_types();
    SeedRand(11);
    for (int n = 0; n < 300; ++n) {
        for (int type : {AXE, BOW, GUN}) {
            int item = make_instance(type);
            roll_block(item, 100);
            ASSERT_EQ(g_items[item].guard / 1000000, 0);
            ASSERT_EQ(g_items[item].block_kinds, 0);
            if (type != AXE) {
                roll_guard(item, 100);
                ASSERT_EQ(g_items[item].guard, 0);
            }
            delete_item(item);
        }
    }
    // A sword does get blocks and guards over as many rolls.
    int blocks = 0, guards = 0;
    for (int n = 0; n < 300; ++n) {
        int item = make_instance(SWORD);
        roll_block(item, 100);
        roll_guard(item, 100);
        blocks += g_items[item].guard / 1000000 > 0;
        guards += g_items[item].guard / 1000 % 1000 > 0;
        delete_item(item);
    }
    EXPECT_GT(blocks, 0);
    EXPECT_GT(guards, 0);
}

TEST_F(PropertyRolls, OneCandidateTraitOrArtGrantsNothing) {
    put_equipment_types();
    put_trait(5, 1, 1);
    put_trait(6, 1, 3);  // armour only: not for a sword
    put_art(7, 1, 2, 29);
    put_art(8, 1, 5, 0);  // accessories only
    g_roll_bonuses[ROLL_BONUS_TRAITS] = 100000;
    g_roll_bonuses[ROLL_BONUS_ART] = 100000;
    SeedRand(3);
    for (int n = 0; n < 200; ++n) {
        int item = make_instance(SWORD);
        roll_item_traits(item, 100);
        roll_item_art(item, 100);
        ASSERT_EQ(g_items[item].traits_art, 0);
        delete_item(item);
    }
    // With a second candidate the same rolls do grant.
    put_trait(9, 1, 2);
    put_art(10, 1, 2, ITEM_KIND_SWORD);
    int granted_traits = 0, granted_arts = 0;
    for (int n = 0; n < 200; ++n) {
        int item = make_instance(SWORD);
        roll_item_traits(item, 100);
        roll_item_art(item, 100);
        const int t1 = g_items[item].traits_art / 1000000, t2 = g_items[item].traits_art / 1000 % 1000;
        ASSERT_TRUE(t1 == 0 || t1 == 5 || t1 == 9);
        ASSERT_NE(t1 != 0 && t1 == t2, true);
        granted_traits += t1 != 0;
        granted_arts += g_items[item].traits_art % 1000 != 0;
        delete_item(item);
    }
    EXPECT_GT(granted_traits, 0);
    EXPECT_GT(granted_arts, 0);
}

TEST_F(PropertyRolls, ArtsFitTheWeaponKindAndElement) {
    put_equipment_types();
    put_art(1, 1, 2, ITEM_KIND_SPEAR);  // another weapon kind
    put_art(2, 1, 2, 27);               // bows and guns only
    put_art(3, 1, 2, 28, 3);            // swords, wind
    put_art(4, 1, 2, 26, 1);            // not bows and guns, fire
    put_art(5, 1, 3, 0);                // armour only
    g_roll_bonuses[ROLL_BONUS_ART] = 100000;
    SeedRand(4);
    // Only art 3 fits a wind sword, and one candidate grants nothing.
    for (int n = 0; n < 300; ++n) {
        int item = make_instance(SWORD);
        g_items[item].attack_types = 34000000;  // wind + earth: first digit 3
        roll_item_art(item, 100);
        ASSERT_EQ(g_items[item].traits_art, 0);
        delete_item(item);
    }
    put_art(6, 1, 2, 29, 36);  // any weapon, compound wind-dark
    int granted = 0;
    for (int n = 0; n < 300; ++n) {
        int item = make_instance(SWORD);
        g_items[item].attack_types = 34000000;
        roll_item_art(item, 100);
        const int art = g_items[item].traits_art % 1000;
        ASSERT_TRUE(art == 0 || art == 3 || art == 6) << art;
        granted += art != 0;
        delete_item(item);
    }
    EXPECT_GT(granted, 0);
}

TEST_F(PropertyRolls, WrittenGroupsNeverPassNineHundredNinetyNine) {
    put_equipment_types();
    ItemTypeRecord& shield = g_item_types[SHIELD];
    shield.attack = 200000900;   // WAt 200, MAt 900: MAt may walk up to 1170
    shield.defence = 900950000;  // PDf 900, MDf 950
    shield.guard = 20990;        // Gard 20, GP 990: GP may walk up to 1500
    g_roll_bonuses[ROLL_BONUS_MAGIC_ATTACK] = 100000;
    g_roll_bonuses[ROLL_BONUS_PHYSICAL_DEFENCE] = 100000;
    g_roll_bonuses[ROLL_BONUS_MAGIC_DEFENCE] = 100000;
    SeedRand(21);
    for (int n = 0; n < 300; ++n) {
        int item = make_instance(SHIELD);
        roll_magic_attack(item, 500);
        roll_physical_defence(item, 500);
        roll_magic_defence(item, 500);
        roll_guard(item, 500);
        const ItemRecord& i = g_items[item];
        ASSERT_EQ(i.attack / 1000000, 200);  // the neighbours never change
        ASSERT_EQ(i.attack / 1000 % 1000, 0);
        ASSERT_LE(i.defence / 1000000, 999);
        ASSERT_GE(i.defence / 1000 % 1000, 475);
        ASSERT_EQ(i.defence % 1000, 0);
        ASSERT_LE(i.guard / 1000 % 1000, 50);
        ASSERT_GE(i.guard % 1000, 50);
        ASSERT_EQ(i.guard / 1000000, 0);
        delete_item(item);
    }
}

TEST_F(PropertyRolls, FoodBuffKindStaysInItsAttribute) {
    put_equipment_types();
    SeedRand(8);
    for (int n = 0; n < 300; ++n) {
        int item = make_instance(FOOD);
        roll_food_properties(item, 200);
        const int buff = g_items[item].bonus_vit;
        ASSERT_EQ(buff % 10, 3);
        ASSERT_GE(buff, 3);
        ASSERT_LE(buff, 43);
        delete_item(item);
    }
    // A buff kind outside 1..50 becomes 0 once the kind roll happens.
    g_item_types[FOOD].bonus_vit = 77;
    int item = make_instance(FOOD);
    queue({800, 800, 800, 0});  // no hunger, MP, ST walks; the duration roll ...
    queue({257, 0, 151});       // ... walks one step
    queue({0});                 // the kind roll
    roll_food_properties(item, 0);
    EXPECT_EQ(g_items[item].bonus_str, 60);
    EXPECT_EQ(g_items[item].bonus_vit, 0);
    // No buff duration: the roller stops before the duration and kind.
    g_item_types[FOOD].bonus_str = 0;
    int plain = make_instance(FOOD);
    queue({800, 800, 800, 5});
    roll_food_properties(plain, 0);
    EXPECT_EQ(g_items[plain].bonus_vit, 77);
    EXPECT_EQ(GetRand(1000), 5);  // the fourth value was never taken
}

// ---------------------------------------------------------------- golden items

// Ints 5..33 of one item of each class rolled from one seed.
std::vector<std::array<int, 29>> roll_goldens() {
    std::vector<std::array<int, 29>> out;
    for (int type : {SWORD, SHIELD, ARMOUR, ACCESSORY, FOOD}) {
        SeedRand(2024);
        int item = make_instance(type);
        const int kind = g_items[item].kind;
        if (is_hand_item_kind(kind))
            roll_weapon_properties(item, 80, 0);
        else if (kind == ITEM_KIND_ARMOUR)
            roll_armour_properties(item, 80, 0);
        else if (kind == ITEM_KIND_ACCESSORY)
            roll_accessory_properties(item, 80, 0);
        else
            roll_food_properties(item, 200);
        std::array<int, 29> ints{};
        for (int k = 0; k < 29; ++k) ints[k] = item_int(g_items[item], 5 + k);
        out.push_back(ints);
        delete_item(item);
    }
    return out;
}

void put_golden_masters() {
    put_equipment_types();
    for (int t = 1; t <= 12; ++t) put_trait(t, 1 + t % 9, 1 + t % 5);
    for (int a = 1; a <= 12; ++a) put_art(a, 1 + a % 9, 2 + a % 4, a % 2 ? 29 : 0, a % 3);
}

TEST_F(PropertyRolls, SeededGoldenItemsPerClass) {
    put_golden_masters();
    // Ints 5..33 of a sword, a shield, an armour, an accessory and a food rolled at
    // quality 80 (the food at 200) from seed 2024: any change in the order of the draws
    // shows here.
    const std::vector<std::array<int, 29>> golden = {
        {35036020, 27005000, 0, 0, 2000000, 0,        0, 0,      0, 0, 0, 0, 0, 0, 0,
         0,        0,        0, 0, 0,       60060000, 0, 302020, 0, 0, 0, 0, 0, 0},
        {35036020, 27006000, 11000000, 39000000, 4000000, 0,        0, 0,      0, 0, 0, 0,    0, 0, 0,
         0,        0,        0,        0,        0,       69069000, 0, 302020, 0, 0, 0, 3220, 0, 0},
        {30010038, 14026000, 0, 0, 4000000, 0,        0, 0,      0, 0, 0, 0, 0, 0,      0,
         0,        0,        0, 0, 0,       56056000, 0, 302020, 0, 0, 0, 0, 0, 5000000},
        {30010022, 14026000, 0, 0, 7000000, 0,        0, 0,      0, 0, 0, 0, 0, 0, 0,
         0,        0,        0, 0, 0,       70070000, 0, 302020, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 109, 18, 10, 60, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10010000, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    EXPECT_EQ(roll_goldens(), golden);
    EXPECT_EQ(roll_goldens(), roll_goldens());
}

TEST_F(PropertyRolls, RaritiesAtTheIntsEndsRollAsRaritiesFarOutside) {
    // A walk's step count (the quality less the rarity) is clamped to a small range, so a
    // rarity at an end of the int, from a damaged item-type file, rolls as one far outside
    // the sound rarities does.
    put_golden_masters();
    const auto rolls_at = [](int rarity) {
        for (int type : {SWORD, SHIELD, ARMOUR, ACCESSORY}) g_item_types[type].rarity = rarity;
        return roll_goldens();
    };
    EXPECT_EQ(rolls_at(INT32_MIN), rolls_at(-1000));
    EXPECT_EQ(rolls_at(INT32_MAX), rolls_at(1000));
    EXPECT_NE(rolls_at(-1000), rolls_at(1000));  // the rarity does count
}

}  // namespace
