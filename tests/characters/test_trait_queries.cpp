#include "characters/trait_queries.h"
#include "characters_fixture.h"

using namespace characters_test;

namespace {

class CharTraitQueries : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_character_world();
        make_character(2);
    }
};

TEST_F(CharTraitQueries, SlotsItemsAndTheGroup) {
    g_traits[2][7] = 105;  // counts as 21, which brings 1, 10, 22, 23 and 61
    EXPECT_EQ(find_trait(2, 23), 7);
    EXPECT_EQ(find_trait(2, 21), 7);
    EXPECT_EQ(find_own_trait(2, 61), 7);
    EXPECT_EQ(find_trait(2, 24), -1);

    make_item(5, 16).traits_art = 44 * 1000000 + 45 * 1000;
    g_characters[2].equipment[8] = 5;  // the ninth slot still carries traits
    EXPECT_EQ(find_trait(2, 44), TRAIT_FROM_ITEM);
    EXPECT_EQ(find_trait(2, 45), TRAIT_FROM_ITEM);
    EXPECT_EQ(find_own_trait(2, 44), -1);
    g_traits[2][3] = 44;  // a slot wins over an item
    EXPECT_EQ(find_trait(2, 44), 3);
}

TEST_F(CharTraitQueries, EitherTraitAnswersAsTwoSearches) {
    struct Case {
        int slot_trait, item_in_slot, a, b;
        bool found;
    };
    const Case cases[] = {
        {0, 0, 174, 175, false},    // nothing
        {175, 0, 174, 175, true},   // own slot, second trait
        {0, 8, 45, 175, true},      // the item's second trait, from the ninth slot
        {0, 8, 174, 44, true},      // the item's first trait
        {0, 8, 174, 175, false},    // an item without either
        {105, 0, 174, 61, true},    // the alias of the group brings 61
        {22, 0, 21, 174, false},    // a member does not bring the group
    };
    for (const Case& t : cases) {
        clear_character_world();
        make_character(2);
        make_item(5, 16).traits_art = 44 * 1000000 + 45 * 1000;
        g_traits[2][4] = t.slot_trait;
        if (t.item_in_slot > 0) g_characters[2].equipment[t.item_in_slot] = 5;
        const bool two = find_trait(2, t.a) != -1 || find_trait(2, t.b) != -1;
        EXPECT_EQ(two, t.found) << t.slot_trait << " " << t.a << " " << t.b;
        EXPECT_EQ(has_either_trait(2, t.a, t.b), t.found) << t.slot_trait << " " << t.a << " " << t.b;
    }
    EXPECT_FALSE(has_either_trait(-1, 174, 175));
    EXPECT_FALSE(has_either_trait(5000, 174, 175));
}

// The one-pass search answers every trait as its own find_trait would: own slots, either
// trait of two equipped items, the group and its alias, and traits found nowhere.
TEST_F(CharTraitQueries, ManyTraitsAnswerAsOneSearchEach) {
    const int slot_traits[] = {0, 167, 105, 22};
    const int traits[] = {166, 167, 170, 44, 45, 109, 110, 21, 61, 23};
    for (const int slot_trait : slot_traits)
        for (const int equipped : {0, 5, 6}) {
            clear_character_world();
            make_character(2);
            make_item(5, 16).traits_art = 44 * 1000000 + 45 * 1000;
            make_item(6, 3).traits_art = 170 * 1000000 + 166 * 1000;
            g_traits[2][9] = slot_trait;
            g_characters[2].equipment[2] = equipped;
            g_characters[2].equipment[7] = equipped == 6 ? 5 : 0;
            unsigned expected = 0;
            for (int k = 0; k < 10; ++k)
                if (find_trait(2, traits[k]) != -1) expected |= 1u << k;
            EXPECT_EQ(find_traits(2, traits, 10), expected) << slot_trait << " " << equipped;
        }
    EXPECT_EQ(find_traits(-1, traits, 10), 0u);
    EXPECT_EQ(find_traits(5000, traits, 10), 0u);
}

TEST_F(CharTraitQueries, StoredNumbersOutsideTheTablesAreSkipped) {
    g_characters[2].equipment[0] = 999999;
    g_characters[2].equipment[1] = -3;
    EXPECT_EQ(find_trait(2, 5), -1);
    EXPECT_EQ(sum_equipment_weight(2), 0);
    EXPECT_EQ(find_trait(-1, 5), -1);
    EXPECT_EQ(find_trait_in_party(5000, 5), -1);
}

TEST_F(CharTraitQueries, PartyAndSoldierUnits) {
    make_character(3).party = 2;
    g_parties[2].members[1] = 3;
    g_traits[3][0] = 77;
    EXPECT_EQ(find_trait_in_party(2, 77), 1);
    EXPECT_EQ(find_trait_in_party(2, 78), -1);

    // A unit soldier searches its owner's party; a garrison soldier only itself.
    CharacterRecord& s = make_character(4);
    s.kind = CHARACTER_KIND_TEMPLATE;
    s.profile_id = 12;
    g_soldier_units[12].type_owner = 5 * 10000 + 2;
    EXPECT_EQ(find_trait_in_party(4, 77), 1);
    g_soldier_units[12].type_owner = 5 * 10000 + 5060;
    EXPECT_EQ(find_trait_in_party(4, 77), -1);
    g_traits[4][0] = 77;
    EXPECT_EQ(find_trait_in_party(4, 77), 1);
}

TEST_F(CharTraitQueries, WeaponTraitsArtsSlotsAndWeight) {
    make_item(6, 1).traits_art = 98 * 1000000 + 12 * 1000 + 40;
    make_item(7, 16).traits_art = 98 * 1000000 + 41;
    EXPECT_EQ(find_weapon_trait(6, 98), 0);
    EXPECT_EQ(find_weapon_trait(6, 12), 1);
    EXPECT_EQ(find_weapon_trait(7, 98), -1);  // armour is no weapon
    EXPECT_EQ(find_weapon_trait(0, 98), -1);

    g_arts[2][3].art_type = 30;
    g_arts[2][9].art_type = 31;
    EXPECT_EQ(find_art(2, 30), 3);
    EXPECT_EQ(find_art(2, 31), -1);  // only the first eight slots
    g_characters[2].equipment[2] = 7;
    g_characters[2].equipment[6] = 6;  // extra slots grant no arts
    EXPECT_EQ(find_art(2, 41), ART_FROM_ITEM);
    EXPECT_EQ(find_art(2, 40), -1);

    EXPECT_EQ(find_equipment_slot(2, 6), 41);
    EXPECT_EQ(find_equipment_slot(2, 8), 0);
    EXPECT_EQ(find_equipment_slot(2, 0), 0);
    g_items[6].weight_hands = 3 * 1000000 + 1000;
    g_items[7].weight_hands = 5 * 1000000;
    EXPECT_EQ(sum_equipment_weight(2), 8);
}

TEST_F(CharTraitQueries, BestHandItem) {
    ItemRecord& right = make_item(10, 1);
    ItemRecord& left = make_item(11, 7);
    g_characters[2].equipment[0] = 10;
    g_characters[2].equipment[1] = 11;
    right.guard = 4 * 1000000 + 20 * 1000;
    left.guard = 6 * 1000000 + 20 * 1000;
    EXPECT_EQ(find_best_hand_item(2, 0, -1), 10);  // equal rating: the right hand
    left.guard = 6 * 1000000 + 21 * 1000;
    EXPECT_EQ(find_best_hand_item(2, 0, -1), 11);
    EXPECT_EQ(find_best_hand_item(2, 2, -1), 0);

    // Mode 1 with an element-bound art (class 4 .. 7) of fire (1).
    g_arts[2][0].battle_data_b = 5 * 1000000;
    g_arts[2][0].element = 1;
    right.block_kinds = 2 * 1000;  // fits fire
    left.block_kinds = 3 * 1000;   // fits water only
    EXPECT_EQ(find_best_hand_item(2, 1, 0), 10);
    left.block_kinds = 1 * 1000;  // fits every element
    EXPECT_EQ(find_best_hand_item(2, 1, 0), 11);
    // Other classes need the flag for arts without element.
    g_arts[2][0].battle_data_b = 1 * 1000000;
    left.block_kinds = 0;
    right.block_kinds = 1000000;
    EXPECT_EQ(find_best_hand_item(2, 1, 0), 10);
}

}  // namespace
