// The rules of the derived stats that the other stats tests leave out: the attribute traits,
// the home-battle trait, double and all-kinds element codes, the resistance to every status,
// the arts that follow the character's element, the art school of double codes and the
// ranged test of a staff fighter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "characters/derived_stats.h"
#include "characters_fixture.h"
#include "state/battle.h"

using namespace characters_test;

namespace {

class DerivedStatsRules : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_character_world();
        make_character(2);
    }
    CharacterStatsRecord& s() { return g_character_stats[2]; }
    int power(int element) { return s().elements[element - 1] / 1000000; }
    int resist(int element) { return s().elements[element - 1] / 1000 % 1000; }
    int resist_of(int code) { return s().resistances[code - 1]; }
    std::vector<int> attributes() {
        return {s().str, s().vit, s().dex, s().agi, s().mag, s().cha, s().intelligence, s().com};
    }
};

TEST_F(DerivedStatsRules, AttributeTraits) {
    struct Case {
        int trait;
        std::vector<int> expected;  // Str, Vit, Dex, Agi, Mag, Cha, Int, Com from 10 each
    } cases[] = {
        {180, {10, 10, 10, 10, 10, 8, 12, 10}}, {184, {10, 9, 10, 11, 10, 11, 10, 10}},
        {185, {10, 12, 10, 10, 10, 8, 10, 10}}, {76, {12, 12, 12, 12, 12, 11, 11, 10}},
        {84, {13, 13, 13, 13, 13, 13, 13, 13}}, {159, {13, 13, 13, 13, 13, 10, 10, 10}},
    };
    for (const Case& k : cases) {
        g_traits[2][0] = k.trait;
        compute_derived_stats(2, 0);
        EXPECT_EQ(attributes(), k.expected) << "trait " << k.trait;
    }
}

// Trait 81 lifts every attribute by 4 while the character fights on the side at home.
TEST_F(DerivedStatsRules, HomeBattleTrait) {
    constexpr int BATTLE = 7;
    const BattleRecord saved = g_battles[BATTLE];
    g_battles[BATTLE].home_place = 60 * 1000000 + 1 * 1000;  // side flag 1 fights at home
    g_traits[2][0] = 81;
    CharacterRecord& ch = g_characters[2];
    struct Case {
        int hold, join, expected;
    } cases[] = {
        {1, BATTLE * 1000000 + 1 * 1000, 14},  // held, on the home side
        {1, BATTLE * 1000000 + 0 * 1000, 10},  // the other side
        {0, BATTLE * 1000000 + 1 * 1000, 10},  // not held in a battle
        {1, 0 * 1000000 + 1 * 1000, 10},       // no battle named
        {1, 400 * 1000000 + 1 * 1000, 10},     // a row beyond the battle table
    };
    for (const Case& k : cases) {
        ch.march_state = k.hold * 1000000;
        ch.battle_join = k.join;
        compute_derived_stats(2, 0);
        EXPECT_EQ(attributes(), std::vector<int>(8, k.expected)) << k.hold << " " << k.join;
    }
    g_battles[BATTLE].home_place = 0;  // nobody at home
    ch.march_state = 1000000;
    ch.battle_join = BATTLE * 1000000;
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().str, 10);
    g_battles[BATTLE] = saved;
}

TEST_F(DerivedStatsRules, DoubleMixedAndAllKindsElementCodes) {
    struct Case {
        int source, code;
        std::vector<std::pair<int, int>> changed;  // working percentage, value; the rest stay 100
    } cases[] = {
        // An item's double fire: strength 3.
        {1, 11, {{0, 110}, {1, 96}, {2, 96}, {10, 130}, {11, 96}, {12, 130}}},
        // An item's fire and water: each at strength 1, fire first.
        {1, 12, {{0, 101}, {1, 101}, {2, 96}, {3, 96}, {10, 140}, {11, 116}, {12, 120}, {13, 96}}},
        // The own element of all kinds: the six elements at strength 0.
        {0,
         90,
         {{0, 94},
          {1, 94},
          {2, 94},
          {3, 94},
          {4, 80},
          {5, 80},
          {10, 152},
          {11, 152},
          {12, 152},
          {13, 152},
          {15, 160}}},
        {0, 7, {}},
        {0, 17, {}},
        {0, 70, {}},
        {1, 91, {}},
        {1, -11, {}},
    };
    for (const Case& k : cases) {
        int m[ELEMENT_MODIFIER_COUNT];
        std::fill(m, m + ELEMENT_MODIFIER_COUNT, 100);
        int expected[ELEMENT_MODIFIER_COUNT];
        std::fill(expected, expected + ELEMENT_MODIFIER_COUNT, 100);
        for (auto [index, value] : k.changed) expected[index] = value;
        s().resistances[0] = 0;
        apply_element_modifiers(k.source, k.code, m, 2);
        EXPECT_EQ(std::vector<int>(m, m + ELEMENT_MODIFIER_COUNT),
                  std::vector<int>(expected, expected + ELEMENT_MODIFIER_COUNT))
            << "source " << k.source << " code " << k.code;
        // Light among the elements adds 5 to the resistance to every status.
        EXPECT_EQ(s().resistances[0], k.code == 90 ? 5 : 0) << k.code;
    }
}

TEST_F(DerivedStatsRules, ResistanceToEveryStatus) {
    // Three packed groups: every status 10, poison 20, and a kind that does not exist.
    add_resistances(10 * 1000000 + 20 * 1000 + 30, RESIST_ALL * 1000000 + RESIST_POISON * 1000 + 15, 2);
    EXPECT_EQ(s().resistances[0], 20);
    EXPECT_EQ(resist_of(RESIST_POISON), 40);
    for (int code = RESIST_PARALYSIS; code <= RESIST_ITEM_DOWN; ++code) EXPECT_EQ(resist_of(code), 0) << code;
    add_resistances(10 * 1000000, RESIST_ALL * 1000000, 5000);  // a row beyond the table: nothing

    // A light character: 20 for the element, 5 from its modifiers, 20 of its own resistances.
    CharacterRecord& ch = g_characters[2];
    ch.element = ELEMENT_LIGHT;
    ch.resist_kinds = RESIST_ALL * 1000000;
    ch.resist_values = 10 * 1000000;
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().resistances[0], 45);
    g_traits[2][0] = 159;  // every status - 50
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().resistances[0], -5);
}

TEST_F(DerivedStatsRules, TraitsOnResistancesAndElements) {
    g_traits[2][0] = 183;
    g_traits[2][1] = 109;
    compute_derived_stats(2, 0);
    EXPECT_EQ(resist_of(RESIST_SILENCE), 10);
    EXPECT_EQ(resist_of(RESIST_SEAL), 10);
    EXPECT_EQ(resist_of(RESIST_PANIC), 10);
    EXPECT_EQ(resist_of(RESIST_SLEEP), 35);
    EXPECT_EQ(resist_of(RESIST_STUN), 0);

    // No element: 80 % power, 110 % resistance, then the traits.
    g_traits[2][0] = 84;
    g_traits[2][1] = 169;
    compute_derived_stats(2, 0);
    const int powers[6] = {85, 85, 85, 85, 35, 115};
    const int resists[6] = {120, 120, 120, 120, 80, 160};
    for (int e = 1; e <= 6; ++e) {
        EXPECT_EQ(power(e), powers[e - 1]) << e;
        EXPECT_EQ(resist(e), resists[e - 1]) << e;
    }
}

TEST_F(DerivedStatsRules, AnEquipmentSlotBeyondTheItemTableIsPassedOver) {
    make_item(5, 1).bonus_str = 7;
    g_characters[2].equipment[0] = ITEM_ROWS + 5;
    g_characters[2].equipment[1] = 5;
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().str, 17);
}

TEST_F(DerivedStatsRules, ArtsFollowTheCharactersElement) {
    g_characters[2].element = 4;
    g_art_types[3].art_type = 3;
    g_art_types[3].element = 7;  // the character's own element
    g_art_types[4].art_type = 4;
    g_art_types[4].weapon_kind = 36;  // the element of the highest magic skill
    g_arts[2][0].art_type = 3;
    g_arts[2][1].art_type = 4;
    g_arts[2][1].element = 3;
    CharacterGrowthRecord& g = g_character_growth[2];
    struct Case {
        int fire, water, light, expected;
    } cases[] = {
        {0, 0, 0, 1},        // all equal: fire
        {250, 299, 0, 1},    // water is not above fire in hundreds
        {250, 300, 0, 2},    // now it is
        {250, 300, 399, 2},  // light 3 is not above water 3
        {250, 300, 400, 5},  // light above both
    };
    for (const Case& k : cases) {
        g[15] = k.fire;
        g[16] = k.water;
        g[19] = k.light;
        compute_derived_stats(2, 0);
        EXPECT_EQ(g_arts[2][1].element, k.expected) << k.fire << " " << k.water << " " << k.light;
        EXPECT_EQ(g_arts[2][0].element, 4);
    }
}

TEST_F(DerivedStatsRules, ArtSchoolOfDoubleAndAllKindsCodes) {
    struct Case {
        std::vector<int> elements;
        int expected;
    } cases[] = {
        {{34, 90}, 3},         // fire 1, water 1, wind 2, earth 2: the earlier of the highest
        {{34, 90, 66}, 3},     // dark 2 is not above 2
        {{34, 90, 66, 6}, 6},  // dark 3 is
        {{55}, 5},
    };
    for (const Case& k : cases) {
        std::memset(g_arts[2], 0, sizeof g_arts[2]);
        for (size_t i = 0; i < k.elements.size(); ++i) {
            ArtRecord& art = g_arts[2][i];
            art.art_type = 3;
            art.weapon_kind = 30;  // a school: needs no item
            art.element = k.elements[i];
        }
        update_combat_style(2);
        EXPECT_EQ(s().art_school, k.expected) << k.elements.size();
        EXPECT_EQ(s().near_arts, 1 + static_cast<int>(k.elements.size()));
    }
}

TEST_F(DerivedStatsRules, AStaffFighterIsRangedByHisStaffsMagic) {
    ItemRecord& staff = make_item(5, 7);
    staff.attack = 100 * 1000000 + 50;  // weapon attack 100, magic attack 50
    make_item(6, 1);
    CharacterRecord& ch = g_characters[2];
    s().combat_stance = 2;
    struct Case {
        int right, left, magic, expected;
    } cases[] = {
        {5, 0, 50, 1}, {5, 0, 49, 0},
        {0, 5, 50, 1}, {6, 5, 50, 1},  // a sword in the right hand: the left-hand staff decides
        {0, 0, 50, 0},                 // no staff in either hand
    };
    for (const Case& k : cases) {
        staff.attack = 100 * 1000000 + k.magic;
        ch.equipment[0] = k.right;
        ch.equipment[1] = k.left;
        EXPECT_EQ(is_ranged_fighter(2), k.expected) << k.right << " " << k.left << " " << k.magic;
    }
}

}  // namespace
