// Item value, random item types and the rolling of new instances.
#include <cstdint>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "items/books.h"
#include "items/item_value.h"
#include "kit_headless.h"
#include "rolls_fixture.h"

using namespace rolls_test;

namespace {

// These ids are used directly as row numbers in g_item_types, g_recipes and g_item_type_names. The
// sword and potion ids also serve RollItem below, which fills their rows with other data.
constexpr int SWORD_TYPE = 100;
constexpr int FOOD_TYPE = 101;
constexpr int POTION_TYPE = 102;
constexpr int BOOK_TYPE = 103;

// Prices are checked as deviations: a new instance starts equal to its type row and is worth the
// type's price, so a test changes one field and reads off what that change adds or takes away.
class ItemValue : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_roll_world();
        ItemTypeRecord& sword = put_type(SWORD_TYPE, ITEM_KIND_SWORD, 2, 1000);
        // Three numbers share one int in groups of three decimal digits, 20 * 1000000 + 5 * 1000 +
        // 10. Adding 1000 to an instance therefore raises Crt alone, as long as no group passes
        // 999.
        sword.attack = 20005010;       // WAt 20, Crt 5, MAt 10
        sword.defence = 4002000;       // PDf 4, MDf 2
        sword.resist_kinds = 2003000;  // poison, paralysis
        sword.resist_values = 10020000;
        // Current durability 50, maximum 50, then the single-use digit in the last group.
        sword.durability = 50050000;
        // This field is packed differently from the others: the element counts in millions, then
        // each share takes two digits, 30 * 10000 + 50 * 100 + 0.
        sword.attack_types = 305000;  // element 0, blunt 30, slash 50, pierce 0
        sword.guard = 5010100;        // Blck 5, Gard 10, GP 100
        sword.bonus_hp = 10;
        ItemTypeRecord& food = put_type(FOOD_TYPE, ITEM_KIND_FOOD, 1, 100);
        food.bonus_hp = 40;
        ItemTypeRecord& potion = put_type(POTION_TYPE, ITEM_KIND_CONSUMABLE, 1, 100);
        // For a consumable the same layout counts uses: 3 left, 3 at most, single-use digit 1.
        potion.durability = 3003001;
        put_type(BOOK_TYPE, ITEM_KIND_OTHER, 1, 300);
        put_trait(7, 3, 1);
        put_trait(8, 2, 1);
        put_art(9, 2, 2, 29);
    }

    // The value of a sword instance changed by `change`.
    int sword_value(const std::function<void(ItemRecord&)>& change) {
        int item = make_instance(SWORD_TYPE);
        change(g_items[item]);
        compute_item_value(item);
        return g_items[item].value;
    }
};

TEST_F(ItemValue, EquipmentTermsPriceEachDeviation) {
    struct Case {
        const char* what;
        std::function<void(ItemRecord&)> change;
        int value;
    };
    // Each row isolates one rate on the base of 1000: WAt +3 adds 30, so 10 a point, and MAt +2
    // adds 30, so 15 a point. Some terms are negative, such as Gard +2 taking off 50. The trait
    // row adds 700, which is 100 for each grade given in SetUp (3 + 2 + 2). Rows that expect 1000
    // pin down fields that must not affect the price.
    const Case cases[] = {
        {"same as type", [](ItemRecord&) {}, 1000},
        {"WAt +3", [](ItemRecord& i) { i.attack += 3000000; }, 1030},
        {"Crt +1", [](ItemRecord& i) { i.attack += 1000; }, 1050},
        {"MAt +2", [](ItemRecord& i) { i.attack += 2; }, 1030},
        {"PDf +1 MDf +1", [](ItemRecord& i) { i.defence += 1001000; }, 1030},
        {"third resistance value", [](ItemRecord& i) { i.resist_values += 5; }, 1050},
        {"resistance kind alone", [](ItemRecord& i) { i.resist_kinds += 7; }, 1000},
        {"HP MP ST AP",
         [](ItemRecord& i) { i.bonus_hp += 1, i.bonus_mp += 1, i.bonus_st += 1, i.bonus_ap += 1; }, 1100},
        {"Str and Com", [](ItemRecord& i) { i.bonus_str += 1, i.bonus_com += 2; }, 1600},
        {"max durability +10", [](ItemRecord& i) { i.durability += 10000; }, 1100},
        {"current durability and single-use digit", [](ItemRecord& i) { i.durability -= 40000000 - 1; },
         1000},
        {"blunt share +5", [](ItemRecord& i) { i.attack_types += 50000; }, 900},
        {"none -> single element", [](ItemRecord& i) { i.attack_types += 3000000; }, 1250},
        {"none -> compound element", [](ItemRecord& i) { i.attack_types += 13000000; }, 2000},
        {"new extra effect", [](ItemRecord& i) { i.extra_effect = 5030004; }, 1500},
        {"Gard +2", [](ItemRecord& i) { i.guard += 2000; }, 950},
        {"GP +100", [](ItemRecord& i) { i.guard += 100; }, 900},
        {"Blck +5", [](ItemRecord& i) { i.guard += 5000000; }, 1000},
        {"two traits and an art", [](ItemRecord& i) { i.traits_art = 7008009; }, 1700},
        {"unknown trait and art ids", [](ItemRecord& i) { i.traits_art = 500600450; }, 1000},
        {"weight, speed, lock, level",
         [](ItemRecord& i) { i.weight_hands = 9000000, i.speed = 7, i.lock = 1000000, i.level = 5000000; },
         1000},
        {"floor at a quarter", [](ItemRecord& i) { i.bonus_str -= 5; }, 250},
    };
    for (const Case& c : cases) EXPECT_EQ(sword_value(c.change), c.value) << c.what;
}

// The extra is the difference between two steps: no element 0, a single element 250, a compound
// one (two digits) 1000. Going from 2 to 23 thus adds 1000 - 250 = 750, while a change within the
// same step, 2 to 4 or 12 to 23, adds nothing.
TEST_F(ItemValue, ElementTermsDependOnTheTypesElement) {
    struct Case {
        int type_element, instance_element, extra;
    } cases[] = {{0, 0, 0}, {0, 4, 250}, {0, 23, 1000}, {2, 23, 750}, {2, 4, 0}, {12, 23, 0}};
    for (const Case& c : cases) {
        // The type row is rewritten before sword_value makes the instance. Both sides end up with
        // zero blunt, slash and pierce shares, so no share term mixes into the element's extra.
        g_item_types[SWORD_TYPE].attack_types = c.type_element * 1000000;
        EXPECT_EQ(sword_value([&](ItemRecord& i) { i.attack_types = c.instance_element * 1000000; }),
                  1000 + c.extra)
            << c.type_element << " -> " << c.instance_element;
    }
}

TEST_F(ItemValue, FoodConsumablesAndOtherKinds) {
    int food = make_instance(FOOD_TYPE);
    // The type already gives 40 HP, and only the 10 above that are priced.
    g_items[food].bonus_hp += 10;
    g_items[food].bonus_mp += 2;
    g_items[food].bonus_st += 3;
    g_items[food].attack = 99000000;  // not a term for food
    compute_item_value(food);
    // 10 HP add 10, 2 MP add 6 at 3 each, and 3 ST add 6 at 2 each, giving 122.
    EXPECT_EQ(g_items[food].value, 100 + 10 + 6 + 6);

    int potion = make_instance(POTION_TYPE);
    g_items[potion].durability = 5005001;  // two more uses
    compute_item_value(potion);
    EXPECT_EQ(g_items[potion].value, 100 + 2 * 10);
    // Zero uses against the type's three is a deviation of -3; the trailing 1 is the single-use
    // digit, not a use.
    g_items[potion].durability = 1;  // no uses at all
    compute_item_value(potion);
    EXPECT_EQ(g_items[potion].value, 100 - 3 * 10);
    // Raising the type's count moves the baseline under an existing instance: 100 - 9 * 10 = 10,
    // which is lifted to 100 / 4 = 25.
    g_item_types[POTION_TYPE].durability = 9009001;  // nine fewer uses: the quarter floor
    compute_item_value(potion);
    EXPECT_EQ(g_items[potion].value, 25);

    int book = make_instance(BOOK_TYPE);
    g_items[book].bonus_hp = 50;
    // A wrong starting value shows that the price is really written, and the 50 HP above must not
    // count for this kind.
    g_items[book].value = 1;
    compute_item_value(book);
    EXPECT_EQ(g_items[book].value, 300);

    // A type row outside the master reads as empty: value 0.
    g_items[book].type = 777;
    compute_item_value(book);
    EXPECT_EQ(g_items[book].value, 0);
    compute_item_value(0);  // nothing for row 0
    EXPECT_EQ(g_items[0].value, 0);
}

// ---------------------------------------------------------------- pick_random_item_type

class RandomItemType : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_roll_world();
        // With every type row empty, the candidates are exactly the rows a test puts in.
        std::memset(g_item_types, 0, sizeof g_item_types);
    }

    // Gathers the distinct results of many picks, with 0 standing for no pick. Reseeding makes
    // each call repeatable. The sets are compared for equality, so runs must be high enough for
    // the rarest candidate to turn up at least once.
    std::set<int> picks(int level, int category, int near_level, int runs = 300) {
        std::set<int> seen;
        SeedRand(77);
        for (int i = 0; i < runs; ++i) seen.insert(pick_random_item_type(level, category, near_level));
        return seen;
    }
};

TEST_F(RandomItemType, LevelRarityAndNearLevelRules) {
    put_type(10, ITEM_KIND_SWORD, 1, 10);
    put_type(11, ITEM_KIND_SWORD, 2, 10);
    put_type(12, ITEM_KIND_SWORD, 3, 10);
    put_type(13, ITEM_KIND_SWORD, 4, 10);
    // The highest rarity allowed is level / 6 in integer division: 17 / 6 = 2 stops at type 11,
    // and 18 / 6 = 3 lets type 12 in.
    EXPECT_EQ(picks(17, ITEM_KIND_SWORD, 0), (std::set<int>{10, 11}));
    EXPECT_EQ(picks(18, ITEM_KIND_SWORD, 0), (std::set<int>{10, 11, 12}));
    // Level 36: level / 6 - 3 = 3, so near-level drops rarity 1 and 2.
    EXPECT_EQ(picks(36, ITEM_KIND_SWORD, 1), (std::set<int>{12, 13}));
    EXPECT_EQ(picks(36, ITEM_KIND_AXE, 0), (std::set<int>{0}));
}

TEST_F(RandomItemType, CategoriesKeepTheirKinds) {
    put_type(10, ITEM_KIND_SWORD, 1, 10);
    put_type(11, ITEM_KIND_SHIELD, 1, 10);
    put_type(12, ITEM_KIND_ARMOUR, 1, 10);
    put_type(13, ITEM_KIND_ACCESSORY, 1, 10);
    put_type(14, ITEM_KIND_CONSUMABLE, 1, 10);
    put_type(15, ITEM_KIND_SWORD, 1, 10, facility(1, 1, 1, 1, 0));  // never random
    put_type(16, ITEM_KIND_FOOD, 2, 10);                            // plain food, class 6
    g_recipes[16].material_class = 6;
    put_type(17, ITEM_KIND_MATERIAL, 1, 10);
    g_recipes[17].material_class = 6;
    put_type(18, ITEM_KIND_MATERIAL, 1, 10);
    g_recipes[18].material_class = 2;
    put_type(19, ITEM_KIND_FOOD, 2, 10, facility(5, 0, 0, 1, 5));  // cooked food: not plain
    g_recipes[19].material_class = 6;
    put_type(20, ITEM_KIND_FOOD, 7, 10);  // rare food counts as any item
    // Level 60 allows rarities up to 10, so none of these rows is held back by level and only
    // kind, recipe class and facility decide.
    EXPECT_EQ(picks(60, RANDOM_WEAPONS, 0), (std::set<int>{10}));
    EXPECT_EQ(picks(60, RANDOM_SHIELD_ARMOUR, 0), (std::set<int>{11, 12}));
    EXPECT_EQ(picks(60, RANDOM_EQUIPMENT, 0), (std::set<int>{10, 11, 12, 13}));
    // Class 6 takes the material and the plain food alike. Type 19 has the same class but is
    // cooked, so it stays out.
    EXPECT_EQ(picks(60, RANDOM_MATERIAL_LAST, 0), (std::set<int>{16, 17}));
    EXPECT_EQ(picks(60, RANDOM_MATERIAL_FIRST + 2, 0), (std::set<int>{18}));
    // Category 30 draws from all kinds, yet the foods of rarity 2 are left out and only the rarity
    // 7 one counts. Eight candidates of unequal weight need more than the usual 300 runs.
    EXPECT_EQ(picks(60, 30, 0, 1000), (std::set<int>{10, 11, 12, 13, 14, 17, 18, 20}));
}

TEST_F(RandomItemType, BooksByCategoryAndLevel) {
    put_type(ITEM_TYPE_SKILL_BOOK, ITEM_KIND_OTHER, 5, 10);
    put_type(ITEM_TYPE_ABILITY_BOOK, ITEM_KIND_OTHER, 5, 10);
    // Asking for a book category directly ignores level: level 1 still yields a book of rarity 5.
    EXPECT_EQ(pick_random_item_type(1, RANDOM_SKILL_BOOK, 0), ITEM_TYPE_SKILL_BOOK);
    EXPECT_EQ(pick_random_item_type(1, RANDOM_ABILITY_BOOK, 0), ITEM_TYPE_ABILITY_BOOK);
    // Books follow thresholds of their own within the general kind. Rarity 5 would need level 30
    // by the level / 6 rule, but the ability book appears at 15 and the skill book is in by 25.
    EXPECT_EQ(picks(14, ITEM_KIND_OTHER, 0), (std::set<int>{0}));
    EXPECT_EQ(picks(15, ITEM_KIND_OTHER, 0), (std::set<int>{ITEM_TYPE_ABILITY_BOOK}));
    EXPECT_EQ(picks(25, ITEM_KIND_OTHER, 1), (std::set<int>{ITEM_TYPE_SKILL_BOOK, ITEM_TYPE_ABILITY_BOOK}));
}

TEST_F(RandomItemType, FallbackTakesTheFirstCommonPick) {
    put_type(10, ITEM_KIND_SWORD, 7, 10);
    // 100 picks of the one candidate, each refused (10000 is never below the weight 600) ...
    for (int i = 0; i < 100; ++i) {
        // Each attempt uses two random values, first the candidate's index and then the roll held
        // against its weight.
        headless::queue_rand(0);
        headless::queue_rand(10000);
    }
    // ... then the fallback's first pick has rarity below 8.
    headless::queue_rand(0);
    EXPECT_EQ(pick_random_item_type(42 * 6, ITEM_KIND_SWORD, 0), 10);

    // Rarity 11 carries no weight and fails the fallback too.
    g_item_types[10].rarity = 11;
    // Level 66 gives 66 / 6 = 11, so the type does pass the level check; it is the missing weight
    // and the fallback's rarity limit that leave 0.
    EXPECT_EQ(pick_random_item_type(11 * 6, ITEM_KIND_SWORD, 0), 0);
}

TEST_F(RandomItemType, CarriedWeightMakesALaterPickStick) {
    put_type(10, ITEM_KIND_SWORD, 1, 10);
    put_type(11, ITEM_KIND_SWORD, 8, 10);
    // Pick 1: type 10, W = 1800, refused at 1800. Pick 2: type 11, W = 300, taken at 299.
    // Pick 3: type 10, W = 2100, taken at 2099: the later success replaces the earlier.
    for (int v : {0, 1800, 1, 299, 0, 2099}) headless::queue_rand(v);
    // A success does not end the search, so picks 4 to 100 need queued values too. They choose
    // type 11 and roll too high to be taken, which leaves the third pick standing.
    for (int i = 3; i < 100; ++i) {
        headless::queue_rand(1);
        headless::queue_rand(10000);
    }
    // Level 48 is the lowest that admits rarity 8, since 48 / 6 = 8.
    EXPECT_EQ(pick_random_item_type(48, ITEM_KIND_SWORD, 0), 10);
}

TEST_F(RandomItemType, ARarityAtTheIntsBottomFromADamagedFileWeighsTheMost) {
    // 10 - rarity is far above any roll: the first pick sticks, and the weight carried over
    // 100 picks stays within 64 bits.
    put_type(10, ITEM_KIND_SWORD, INT32_MIN, 10);
    // 10 - INT32_MIN is 2147483658, already beyond INT32_MAX, so the weight has to be worked out
    // in 64 bits. Level 1 allows rarity up to 1 / 6 = 0, which a negative rarity passes.
    headless::queue_rand(0);
    headless::queue_rand(9999);  // the highest roll
    EXPECT_EQ(pick_random_item_type(1, ITEM_KIND_SWORD, 0), 10);
}

// ---------------------------------------------------------------- roll_item_properties

class RollItem : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_roll_world();
        ItemTypeRecord& sword = put_type(SWORD_TYPE, ITEM_KIND_SWORD, 1, 1000, facility(1, 0, 1, 1, 0));
        sword.attack = 20005010;
        sword.defence = 4002000;
        sword.resist_kinds = 2000000;
        sword.resist_values = 30000000;
        sword.bonus_str = 2;
        sword.durability = 50050000;
        sword.attack_types = 2303000;  // water, blunt 30, slash 30
        sword.extra_effect = 5030004;
        sword.block_kinds = 0;
        sword.guard = 7010100;  // Blck 7 without block kinds
        sword.traits_art = 7000000;
        sword.weight_hands = 3000000;
        // Grades run through 1 to 9 and repeat (trait 8 gets 9, trait 9 gets 1), so a roll limited
        // by grade finds rows on both sides of its limit.
        for (int t = 1; t <= 20; ++t) put_trait(t, 1 + t % 9, 1);
        for (int a = 1; a <= 20; ++a) put_art(a, 1 + a % 9, 2, 29);
    }
};

TEST_F(RollItem, ResetOneKeepsTheTypesSpecialProperties) {
    SeedRand(5);
    for (int n = 0; n < 200; ++n) {
        int item = make_instance(SWORD_TYPE);
        // With 1 as the last argument, the type's special properties must survive the roll. The
        // plain numbers are free to change, so they are not compared below.
        roll_item_properties(item, 100, 1);
        const ItemRecord& i = g_items[item];
        const ItemTypeRecord& t = g_item_types[SWORD_TYPE];
        ASSERT_EQ(i.resist_kinds, t.resist_kinds);
        ASSERT_EQ(i.resist_values, t.resist_values);
        for (int k = 10; k <= 21; ++k) ASSERT_EQ(item_int(i, k), item_int(t, k)) << k;
        // Only the element is held fixed, 2303000 / 1000000 = 2; the shares in the lower digits
        // are not checked.
        ASSERT_EQ(i.attack_types / 1000000, 2);
        ASSERT_EQ(i.extra_effect, t.extra_effect);
        ASSERT_EQ(i.block_kinds, 0);
        ASSERT_EQ(i.traits_art, t.traits_art);
        // No block kinds: the Blck group is cleared.
        ASSERT_EQ(i.guard / 1000000, 0);
        delete_item(item);
    }
}

TEST_F(RollItem, QualitiesAtTheIntsEndsRollWithinTheirBounds) {
    // A level from a damaged rank reaches the rolls at the int's ends.
    SeedRand(11);
    for (int quality : {INT32_MAX, INT32_MIN}) {
        for (int n = 0; n < 20; ++n) {
            const int item = make_instance(SWORD_TYPE);
            roll_item_properties(item, quality, 0);
            const ItemRecord& i = g_items[item];
            ASSERT_EQ(i.type, SWORD_TYPE) << quality;
            // Durability is packed into an int, so a calculation that overflowed could surface
            // here as a negative number.
            ASSERT_GE(i.durability, 0) << quality;
            delete_item(item);
        }
    }
}

TEST_F(RollItem, TypesThatDoNotRollStayPlainCopies) {
    // The third argument is the one that differs from the fixture's facility, and clearing it is
    // what stops this type from rolling.
    g_recipes[SWORD_TYPE].facility = facility(1, 0, 0, 1, 0);
    int item = create_item(SWORD_TYPE, 0, CREATE_ITEM_UNPLACED);
    g_items[item].value = 5;
    roll_item_properties(item, 100, 0);
    // The 35 four-byte fields from attack onwards have the same order in both records, so one
    // comparison of raw memory covers them all. A field added or moved in only one record would
    // break it.
    EXPECT_EQ(std::memcmp(&g_items[item].attack, &g_item_types[SWORD_TYPE].attack, 35 * 4), 0);
    EXPECT_EQ(g_items[item].value, 5);  // not even repriced
    EXPECT_STREQ(g_item_names[item], g_item_type_names[SWORD_TYPE]);

    // Materials are never rolled; kind 0 neither.
    put_type(20, ITEM_KIND_MATERIAL, 1, 10, facility(1, 0, 1, 1, 0));
    // This type's facility does allow rolling, so its kind alone must prevent it.
    int ore = make_instance(20);
    roll_item_properties(ore, 100, 0);
    EXPECT_STREQ(g_item_names[ore], g_item_type_names[20]);
}

TEST_F(RollItem, ConsumablesGainUsesAndPowerAndThePlusSign) {
    ItemTypeRecord& potion = put_type(POTION_TYPE, ITEM_KIND_CONSUMABLE, 1, 100, facility(2, 0, 1, 1, 0));
    potion.durability = 3003001;
    std::strcpy(g_item_type_names[POTION_TYPE], "薬");
    int item = make_instance(POTION_TYPE);
    headless::queue_rand(0);   // the extra use
    headless::queue_rand(20);  // power: 50 x 110 / 100
    roll_item_properties(item, 50, 0);
    // The extra use goes to both the current and the maximum count, a step of 1001000, and the
    // single-use digit stays 1.
    EXPECT_EQ(g_items[item].durability, 4004001);
    // The power percentage starts at 90 and the queued value is added: 90 + 20 = 110, and 50 * 110
    // / 100 = 55.
    EXPECT_EQ(g_items[item].bonus_hp, 55);
    EXPECT_STREQ(g_item_names[item], "薬＋");
    // One extra use adds 10 to the price of 100. The 55 HP add nothing, because power is not a
    // price term for consumables.
    EXPECT_EQ(g_items[item].value, 110);

    // At 99 uses the count stays; a placed item differs from its type by its
    // container, so it is marked even when nothing else changed.
    potion.durability = 99099001;
    // Matches the power rolled below, so that neither uses nor power can be the reason for the
    // plus sign.
    potion.bonus_hp = 45;
    items_test::make_character(3);
    int own = create_item(POTION_TYPE, 3, CREATE_ITEM_OWN);
    headless::queue_rand(0);
    headless::queue_rand(0);  // 50 x 90 / 100 = 45, the type's power
    roll_item_properties(own, 50, 0);
    EXPECT_EQ(g_items[own].durability, 99099001);
    EXPECT_EQ(g_items[own].bonus_hp, 45);
    EXPECT_STREQ(g_item_names[own], "薬＋");
}

TEST_F(RollItem, PlusSignIsCutToFitTheName) {
    ItemTypeRecord& potion = put_type(POTION_TYPE, ITEM_KIND_CONSUMABLE, 1, 100, facility(2, 0, 1, 1, 0));
    potion.durability = 3003001;
    // Fifteen full-width characters: 30 bytes, no room for a 2-byte sign.
    std::strcpy(g_item_type_names[POTION_TYPE], "あいうえおかきくけこさしすせそ");
    int item = make_instance(POTION_TYPE);
    roll_item_properties(item, 50, 0);
    // The sign is left off whole, since a single byte of it would leave a broken character at the
    // end of the name.
    EXPECT_STREQ(g_item_names[item], "あいうえおかきくけこさしすせそ");
}

TEST_F(RollItem, BooksGetTheirContentAndNoPrice) {
    put_type(ITEM_TYPE_SKILL_BOOK, ITEM_KIND_OTHER, 5, 800);
    put_type(ITEM_TYPE_ABILITY_BOOK, ITEM_KIND_OTHER, 5, 900);
    // Only skills 3 and 9 get names, which is why the ability book below may hold just one of
    // those two.
    std::strcpy(g_skill_names[3], "槍");
    std::strcpy(g_skill_names[9], "盾");
    int skill_book = make_instance(ITEM_TYPE_SKILL_BOOK);
    g_items[skill_book].value = 1;
    roll_item_properties(skill_book, 20, 0);
    // The skill book keeps its trait in the top group of traits_art, the first of the two trait
    // places.
    const int trait = g_items[skill_book].traits_art / 1000000;
    EXPECT_GE(trait, 1);
    EXPECT_LE(g_trait_types[trait].grade + 1, 4);
    EXPECT_EQ(std::string(g_item_names[skill_book]), std::string(g_trait_names[trait]) + "の書");
    // The placeholder price survives: books leave the roll without compute_item_value's result
    // being stored.
    EXPECT_EQ(g_items[skill_book].value, 1);

    int ability_book = make_instance(ITEM_TYPE_ABILITY_BOOK);
    roll_item_properties(ability_book, 20, 0);
    // An ability book has no field of its own for its skill; bonus_hp carries the skill's id. Its
    // content is written into the description, whereas the skill book shows its trait in the name.
    EXPECT_TRUE(g_items[ability_book].bonus_hp == 3 || g_items[ability_book].bonus_hp == 9);
    EXPECT_EQ(std::string(g_item_descriptions[ability_book]),
              std::string(g_skill_names[g_items[ability_book].bonus_hp]) + "の秘訣が書かれた書物");
}

}  // namespace
