// can_make_item in every mode and get_recipe_main_skill.
#include "items_fixture.h"

#include "items/recipes.h"

using namespace items_test;

namespace {

// These tests check whether one recipe can be made, first by skill or development levels alone,
// then with the materials at hand, and finally which skill a recipe mainly needs. The fixture
// rebuilds the item world, the recipe and two characters before each case, since all of them live
// in shared global tables. A test then moves one input across its limit and expects the answer to
// flip between 0 and 1. In the calls, the second argument names whose items are counted and the
// third names the maker or the place.
constexpr int MAKER = 3;
constexpr int MEMBER = 4;  // in MAKER's party
constexpr int PLACE = 70;
constexpr int BLADE = 60;  // the type to make: smithing 30, magic 5, two ORE and one HERB

class RecipeMake : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_item_world();
        std::memset(g_recipes, 0, sizeof g_recipes);
        make_character(MAKER);
        make_character(MEMBER, MAKER);
        define_type(BLADE, ITEM_KIND_SWORD, 100);
        RecipeRecord& r = g_recipes[BLADE];
        r.facility = 10010;  // smithy, craftable
        // Four two-digit levels packed in the order smithing, magic, medicine, cooking: 30 05 00
        // 00.
        r.skill_levels = 30050000;
        // The item type sits in the millions and the count in the thousands.
        r.materials[0] = ORE * 1000000 + 2 * 1000;
        r.materials[1] = HERB * 1000000 + 1 * 1000;
        // No test here creates a SWORD, so a material check that passes also proves that this
        // entry asks for nothing.
        r.materials[2] = SWORD * 1000000 + 0 * 1000;  // a count of 0 is no material
        // Smithing meets the recipe exactly while magic stays at 0, so a test that needs every
        // level met must raise magic to 5 first.
        set_skills(MAKER, 30, 0, 0, 0);
    }
    static void set_skills(int c, int smithing, int magic, int medicine, int cooking) {
        g_character_growth[c][27] = smithing * 100 + 99;  // hundredths: the fraction never counts
        g_character_growth[c][30] = magic * 100;
        g_character_growth[c][31] = medicine * 100;
        g_character_growth[c][32] = cooking * 100;
    }
    // Each assignment replaces the whole packed value, so whatever else shared that field becomes
    // 0. Smithing 30 with magic 4 is stored as 30000400.
    static void set_place_levels(int p, int smithing, int magic, int medicine, int cooking) {
        g_area_places[p].industry_magic = smithing * 1000000 + magic * 100;
        g_area_places[p].medical_security = medicine * 1000000;
        g_area_places[p].commerce_food = cooking * 100;
    }
};

}  // namespace

TEST_F(RecipeMake, MainSkillModesIgnoreTheOtherLevels) {
    // Smithing 30 and no magic: the main skill (smithing) suffices, all four do not.
    EXPECT_EQ(can_make_item(BLADE, 0, MAKER, MAKE_CHECK_MAKER_MAIN_SKILL), 1);
    EXPECT_EQ(can_make_item(BLADE, 0, MAKER, MAKE_CHECK_CHEST_MAIN_SKILL), 1);
    EXPECT_EQ(can_make_item(BLADE, 0, MAKER, MAKE_CHECK_MERCHANT_SKILLS), 0);
    EXPECT_EQ(can_make_item(BLADE, 0, MAKER, MAKE_CHECK_MAKER_SKILLS), 0);
    set_skills(MAKER, 30, 5, 0, 0);
    EXPECT_EQ(can_make_item(BLADE, 0, MAKER, MAKE_CHECK_MERCHANT_SKILLS), 1);
    // Smithing is stored as 29 * 100 + 99 = 2999, one short of 3000. The refusals below show that
    // the level is cut down, not rounded up, and that high levels elsewhere do not make up for it.
    set_skills(MAKER, 29, 99, 99, 99);
    EXPECT_EQ(can_make_item(BLADE, 0, MAKER, MAKE_CHECK_MAKER_SKILLS), 0);
    EXPECT_EQ(can_make_item(BLADE, 0, MAKER, MAKE_CHECK_MAKER_MAIN_SKILL), 0);
}

TEST_F(RecipeMake, PlacesUseTheirDevelopmentLevels) {
    set_place_levels(PLACE, 30, 4, 0, 0);
    EXPECT_EQ(can_make_item(BLADE, 0, PLACE, MAKE_CHECK_PLACE_MAIN_SKILL), 1);
    EXPECT_EQ(can_make_item(BLADE, 0, PLACE, MAKE_CHECK_PLACE_SKILLS), 0);
    set_place_levels(PLACE, 30, 5, 0, 0);
    EXPECT_EQ(can_make_item(BLADE, 0, PLACE, MAKE_CHECK_PLACE_SKILLS), 1);

    // Medicine and cooking come from their own development values.
    g_recipes[BLADE].skill_levels = 207;  // medicine 2, cooking 7
    set_place_levels(PLACE, 0, 0, 2, 6);
    EXPECT_EQ(can_make_item(BLADE, 0, PLACE, MAKE_CHECK_PLACE_SKILLS), 0);
    set_place_levels(PLACE, 0, 0, 2, 7);
    EXPECT_EQ(can_make_item(BLADE, 0, PLACE, MAKE_CHECK_PLACE_SKILLS), 1);
}

TEST_F(RecipeMake, UncraftableTypesAndBadRowsAreNeverMade) {
    // Every level is far above the recipe's needs, so low skill cannot explain the maker's
    // refusals below.
    set_skills(MAKER, 99, 99, 99, 99);
    g_recipes[BLADE].facility = 10000;  // craftable digit 0
    EXPECT_EQ(can_make_item(BLADE, 0, MAKER, MAKE_CHECK_MAKER_MAIN_SKILL), 0);
    g_recipes[BLADE].facility = 10010;
    EXPECT_EQ(can_make_item(0, 0, MAKER, MAKE_CHECK_MAKER_SKILLS), 0);
    EXPECT_EQ(can_make_item(RECIPE_ROWS, 0, MAKER, MAKE_CHECK_MAKER_SKILLS), 0);
    // The row counts are the first indexes past the end of their tables, and must be refused
    // rather than read.
    EXPECT_EQ(can_make_item(BLADE, 0, CHARACTER_ROWS, MAKE_CHECK_MAKER_SKILLS), 0);
    EXPECT_EQ(can_make_item(BLADE, 0, AREA_PLACE_ROWS, MAKE_CHECK_PLACE_SKILLS), 0);
    EXPECT_EQ(can_make_item(BLADE, 0, MAKER, static_cast<MakeCheckMode>(3)), 0);
}

TEST_F(RecipeMake, OwnMaterialsCountUnequippedUnlockedAndSettledOnly) {
    set_skills(MAKER, 30, 5, 0, 0);
    int ore1 = create_item(ORE, MAKER, CREATE_ITEM_OWN);
    EXPECT_EQ(can_make_item(BLADE, MAKER, MAKER, MAKE_CHECK_OWN_MATERIALS), 0);

    // Materials of the member's own items and the leader's bag.
    int ore2 = create_item(ORE, MAKER, CREATE_ITEM_SHARED_BAG);  // unsettled
    int herb = create_item(HERB, MEMBER, CREATE_ITEM_OWN);
    create_item(ORE, MEMBER, CREATE_ITEM_OWN);
    // MEMBER has one ore and the herb. The bag ore is still unsettled, and the leader's own ore is
    // not borrowed, or the count would already reach two.
    EXPECT_EQ(can_make_item(BLADE, MEMBER, MAKER, MAKE_CHECK_OWN_MATERIALS), 0);
    set_item_settled(g_items[ore2], 1);
    EXPECT_EQ(can_make_item(BLADE, MEMBER, MAKER, MAKE_CHECK_OWN_MATERIALS), 1);

    // An equipped or locked own item does not count.
    g_characters[MEMBER].equipment[SLOT_ITEM_1 - SLOT_RIGHT_HAND] = herb;
    EXPECT_EQ(can_make_item(BLADE, MEMBER, MAKER, MAKE_CHECK_OWN_MATERIALS), 0);
    g_characters[MEMBER].equipment[SLOT_ITEM_1 - SLOT_RIGHT_HAND] = 0;
    // The locked ore is the one in the bag, which leaves one usable ore of the two needed.
    set_item_locked(g_items[ore2], 1);
    EXPECT_EQ(can_make_item(BLADE, MEMBER, MAKER, MAKE_CHECK_OWN_MATERIALS), 0);
    (void)ore1;
}

TEST_F(RecipeMake, StoreAndChestMaterials) {
    set_place_levels(PLACE, 30, 5, 0, 0);
    create_item(ORE, PLACE, CREATE_ITEM_PLACE_STORE);
    create_item(HERB, PLACE, CREATE_ITEM_PLACE_STORE);
    EXPECT_EQ(can_make_item(BLADE, 0, PLACE, MAKE_CHECK_PLACE_MATERIALS), 0);
    int ore = create_item(ORE, PLACE, CREATE_ITEM_PLACE_STORE);
    EXPECT_EQ(can_make_item(BLADE, 0, PLACE, MAKE_CHECK_PLACE_MATERIALS), 1);
    set_item_locked(g_items[ore], 1);
    EXPECT_EQ(can_make_item(BLADE, 0, PLACE, MAKE_CHECK_PLACE_MATERIALS), 0);

    set_skills(MAKER, 30, 5, 0, 0);
    create_item(ORE, MAKER, CREATE_ITEM_OWN);
    int chest_ore = create_item(ORE, 0, CREATE_ITEM_UNPLACED);
    int chest_herb = create_item(HERB, 0, CREATE_ITEM_UNPLACED);
    g_chest_list[0] = chest_ore;
    g_chest_list_count = 1;
    // One own ore and one listed chest ore make two, but the herb is still outside the list, so
    // the recipe fails on it alone.
    EXPECT_EQ(can_make_item(BLADE, MAKER, MAKER, MAKE_CHECK_CHEST_MATERIALS), 0);
    g_chest_list[1] = chest_herb;
    // The count has to grow along with the entry for the herb to be in the list.
    g_chest_list_count = 2;
    EXPECT_EQ(can_make_item(BLADE, MAKER, MAKER, MAKE_CHECK_CHEST_MATERIALS), 1);
    // The chest list is not a material source of mode 0, nor the bag of mode 2.
    EXPECT_EQ(can_make_item(BLADE, MAKER, MAKER, MAKE_CHECK_OWN_MATERIALS), 0);
}

TEST(RecipeMainSkill, LargestRequirementEarlierOnATie) {
    struct Case {
        int levels;
        int expected;
    } cases[] = {
        {10100000, MAKING_SKILL_SMITHING},      // 10, 10, 0, 0
        {0, MAKING_SKILL_SMITHING},             // all zero
        {5060000, MAKING_SKILL_MAGIC_SCIENCE},  // 5, 6, 0, 0
        {1020300, MAKING_SKILL_MEDICINE},       // 1, 2, 3, 0
        {1020399, MAKING_SKILL_COOKING},        // 1, 2, 3, 99
        {99000099, MAKING_SKILL_SMITHING},      // 99, 0, 0, 99
    };
    // Only a strictly larger level takes over from an earlier one: 10, 10 stays with smithing, and
    // so does 99, 0, 0, 99.
    for (const Case& c : cases) {
        g_recipes[5].skill_levels = c.levels;
        EXPECT_EQ(get_recipe_main_skill(5), c.expected) << c.levels;
    }
    EXPECT_EQ(get_recipe_main_skill(0), 0);
    EXPECT_EQ(get_recipe_main_skill(-1), 0);
    EXPECT_EQ(get_recipe_main_skill(RECIPE_ROWS), 0);
}
