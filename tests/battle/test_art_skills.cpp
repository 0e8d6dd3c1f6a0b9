// The skill that governs an art (by its override, its weapon kind, the item in hand or the
// best magic school), its level with the mastery traits, and the attribute bonus of each code.
#include <gtest/gtest.h>

#include "battle/hit_tests.h"
#include "battle_fixture.h"

namespace {

using characters_test::make_character;
using characters_test::make_item;

constexpr int C = 5;
constexpr int ITEM = 40;

// Character 5 has level 17 and a different growth for each skill, so a level read from growth also
// tells which skill it came from. The art under test is in slot 0.
class ArtSkills : public ::testing::Test {
  protected:
    void SetUp() override {
        characters_test::clear_character_world();
        make_character(C, 17);
        for (int s = 0; s < 50; ++s) g_character_growth[C][s] = 100 * s;  // skill s grows to 100 s
    }
    static ArtRecord& art() { return g_arts[C][0]; }
    static int level(int item = 0) { return get_art_skill_level(item, C, 0); }
};

TEST_F(ArtSkills, GoverningSkillAndMasteryByKind) {
    struct Case {
        int kind, override_skill, item_kind, trait, index, level;
        const char* what;
    };
    // Two rows traced: a hand-item art with an item of kind 5 and trait 44 + 5 = 49 gets 500 +
    // 1000 = 1500. Kind 31 is school 31 - 15 = 16, and with trait 54 it gets 1600 + 1000 = 2600.
    const Case cases[] = {
        {3, 0, 0, 0, 3, 300, "a weapon kind is its own skill"},
        {3, 0, 0, 47, 3, 1300, "its mastery trait 44 + kind adds 1000"},
        {3, 0, 0, 48, 3, 300, "another kind's mastery does not"},
        {3, 7, 0, 47, 7, 700, "an override skill, no mastery"},
        {0, 0, 0, 0, 0, 1700, "no kind: the level x 100"},
        {27, 0, 5, 49, 5, 1500, "a hand-item art takes the kind of the item in hand"},
        {27, 0, 0, 49, 0, 0, "without an item: no skill"},
        {27, 0, 9, 0, 0, 0, "an item of no weapon kind"},
        {31, 0, 0, 54, 16, 2600, "magic kinds 30..35 are the schools 15..20, mastery 53.."},
        {40, 0, 0, 0, 0, 0, "other kinds: nothing"},
    };
    for (const Case& c : cases) {
        art() = ArtRecord{};
        art().weapon_kind = c.kind;
        // The override skill sits in the thousands of skill_scaling; the millions hold the
        // attribute code.
        art().skill_scaling = c.override_skill * 1000;
        g_traits[C][0] = c.trait;
        int item = 0;
        if (c.item_kind != 0) {
            make_item(ITEM, c.item_kind);
            item = ITEM;
        }
        // Index 0 alone is ambiguous: it goes with 1700 for an art of no kind and with 0 where no
        // skill applies. So the level is checked too.
        EXPECT_EQ(get_art_skill_index(item, art(), C), c.index) << c.what;
        EXPECT_EQ(level(item), c.level) << c.what;
    }
}

TEST_F(ArtSkills, SchoolArtsTakeTheBestSchoolOrTheElementBelowOneHundred) {
    art().weapon_kind = 36;
    // SetUp gave the schools 1500 and more, which would hide the tie set up below.
    for (int s = SKILL_FIRE; s <= SKILL_DARK; ++s) g_character_growth[C][s] = 0;
    g_character_growth[C][17] = 300;
    g_character_growth[C][19] = 300;  // a tie keeps the earlier school
    EXPECT_EQ(get_art_skill_index(0, art(), C), 17);
    // The mastery trait of a school is 38 + its skill, here 55, and adds 1000 to the 300.
    g_traits[C][0] = 38 + 17;
    EXPECT_EQ(level(), 1300);
    // All schools below 100: the character's element decides.
    g_traits[C][0] = 0;
    // At 99 even the best school gives way to the element; element 6 leads to school 20.
    g_character_growth[C][17] = g_character_growth[C][19] = 99;
    g_characters[C].element = 6;
    EXPECT_EQ(get_art_skill_index(0, art(), C), 20);
    g_characters[C].element = 0;
    EXPECT_EQ(get_art_skill_index(0, art(), C), 17) << "no element: the best school stays";
    // One school at 100 is enough to set the element aside, though it is still 6.
    g_character_growth[C][15] = 100;
    g_characters[C].element = 6;
    EXPECT_EQ(get_art_skill_index(0, art(), C), 15);
}

TEST_F(ArtSkills, AttributeBonusByCode) {
    CharacterStatsRecord& s = g_character_stats[C];
    // The attributes are distinct primes, so reading the wrong one shows in the result: codes 1, 2
    // and 3 give 6, 9 and 15, three times Str, Vit and Dex.
    s.str = 2;
    s.vit = 3;
    s.dex = 5;
    s.agi = 7;
    s.mag = 11;
    s.cha = 13;
    s.current_hp = 400;
    s.max_hp = 2000;
    ItemRecord& it = make_item(ITEM, 6);
    it.durability = 33 * 1000000;
    it.rarity = 4;
    struct Case {
        int code, item, expected;
    };
    const Case cases[] = {
        {0, 0, 0},      {1, 0, 6},  {2, 0, 9},      {3, 0, 15},  {4, 0, 12},   {5, 0, 33},  {6, 0, 9},
        {7, 0, 14},     {8, 0, 90}, {9, 0, 35},     {10, 0, 18}, {11, 0, 150}, {12, 0, 57}, {13, 0, 0},
        {14, ITEM, 73}, {14, 0, 0}, {19, ITEM, 12}, {19, 0, 17}, {15, 0, 0},
    };
    for (const Case& c : cases) {
        art().skill_scaling = c.code * 1000000;
        EXPECT_EQ(get_art_stat_bonus(C, 0, c.item), c.expected) << c.code;
    }
    // Item kinds of code 19.
    const int by_kind[9] = {0, 9, 12, 6, 9, 6, 12, 12, 15};
    art().skill_scaling = 19 * 1000000;
    // Entry 0 of the table is only a filler, as kinds start at 1.
    for (int kind = 1; kind <= 8; ++kind) {
        make_item(ITEM, kind);
        EXPECT_EQ(get_art_stat_bonus(C, 0, ITEM), by_kind[kind]) << kind;
    }
    make_item(ITEM, 9);
    EXPECT_EQ(get_art_stat_bonus(C, 0, ITEM), 0);
    // The HP terms: halved by trait 21 before the cap of 50.
    g_traits[C][0] = 21;
    art().skill_scaling = 8 * 1000000;
    EXPECT_EQ(get_art_stat_bonus(C, 0, 0), 45);
    art().skill_scaling = 11 * 1000000;
    // Code 11 falls from 150 to 105, the same 45 that code 8 loses, so only its HP part is halved.
    EXPECT_EQ(get_art_stat_bonus(C, 0, 0), 105);
    // The art still holds code 11, so these zeros come from the bad slot and character.
    EXPECT_EQ(get_art_stat_bonus(C, -1, 0), 0);
    EXPECT_EQ(get_art_stat_bonus(0, 0, 0), 0);
}

}  // namespace
