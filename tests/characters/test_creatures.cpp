// Characters made from unit types.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "characters/character_tables.h"
#include "characters/creatures.h"
#include "characters/greetings.h"
#include "creation_fixture.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"

namespace {

using creation_test::DrawLog;

// Sets up one unit type, row 84, for every test here. Its numbers are mostly distinct, so a field
// copied to the wrong place shows up, and it mixes in ids without a master to check that such
// slots stay empty. Tests that need another case change single fields of the row before creating a
// character.
class Creatures : public ::testing::Test {
  protected:
    void SetUp() override {
        creation_test::clear_creation_world();
        // Arts 200 and 9 get a master here because the type lists both. Its third art id, 450,
        // gets none.
        creation_test::set_art_master(200, 14, 1, 0, 0);
        creation_test::set_art_master(9, 29, 1, 0, 0);
        UnitTypeRecord& u = g_unit_types[84];
        // Packed decimal: the millions hold the group, the lower six digits the race in three
        // pairs. The character keeps them apart: 7 becomes template_group, and the rest times 100
        // becomes race.
        u.species = 7 * 1000000 + RACE_HUMAN * 10000 + 3 * 100 + 42;
        u.level = 5;
        u.base_hp = 160;
        u.base_mp = 20;
        u.base_st = 130;
        u.base_str = 13;
        u.base_vit = 14;
        u.base_dex = 15;
        u.base_agi = 16;
        u.base_mag = 17;
        u.base_cha = 18;
        u.base_ap = 130;
        u.base_int = 19;
        u.base_com = 21;
        u.equipment[0] = 8;
        u.equipment[1] = 3;
        u.equipment[2] = 2;
        u.equipment[3] = 700;  // not an item type: skipped
        u.appearance = 4011008;
        u.appearance2 = 3002000;
        u.element = 2;
        u.speech_type = 16;
        u.ai_type = 2000005;
        u.gold = 1000;
        u.extra_word_1 = 41000;
        u.extra_word_2 = 32500;
        u.portrait_scale = 100100000;
        u.resist_kinds = 2003000;
        u.resist_values = 20030000;
        u.personality = 50050500;
        u.template_class = 123456789;
        std::strcpy(g_unit_type_names[84], "門番");
        for (int k = 0; k < 14; ++k) g_unit_type_colours[84][k] = 100100100 + k;
        // A fifteenth colour that must not reach the character: the copy test expects 0 there.
        g_unit_type_colours[84][14] = 77;
        g_unit_type_abilities[84][SKILL_SPEAR] = 15;
        g_unit_type_abilities[84][SKILL_DEFENCE] = 8;
        g_unit_type_skills[84][0] = 2;
        g_unit_type_skills[84][1] = 999;  // not a trait master: skipped
        g_unit_type_skills[84][UNIT_TYPE_ART_FIRST] = 9;
        // The gap at UNIT_TYPE_ART_FIRST + 1 is deliberate: arts keep their slot numbers, so 200
        // has to arrive in slot 2 and slot 1 stays erased.
        g_unit_type_skills[84][UNIT_TYPE_ART_FIRST + 2] = 200;
        g_unit_type_skills[84][UNIT_TYPE_ART_FIRST + 3] = 450;  // not an art master: skipped
    }
};

TEST_F(Creatures, CopiesTheUnitType) {
    // The draw is added to 80 %, so 40 gives 120 % and 1000 gold becomes 1200.
    headless::queue_rand(40);  // Gold 120 %
    DrawLog log;
    const int n = create_character_from_unit_type(84, 0);
    ASSERT_EQ(n, FIRST_GENERATED_CHARACTER);
    // One draw, for the gold. The type's element is fixed at 2, so none is made for it.
    EXPECT_EQ(log.ranges, (std::vector<int>{40}));
    const CharacterRecord& ch = g_characters[n];
    EXPECT_STREQ(g_character_names[n], "門番");
    EXPECT_EQ(ch.state, CHARACTER_STATE_NORMAL);
    EXPECT_EQ(ch.kind, CHARACTER_KIND_TEMPLATE);
    // 10000 plus the unit type's number.
    EXPECT_EQ(ch.identity, 10084);
    EXPECT_EQ(ch.profile_id, 0);
    EXPECT_EQ(ch.age_sex, 999999000);
    // The last four digits of the type's value are cleared: 123456789 becomes 123450000.
    EXPECT_EQ(ch.template_class, 123450000);
    EXPECT_EQ(ch.template_group, 7);
    EXPECT_EQ(ch.race, RACE_HUMAN * 1000000 + 3 * 10000 + 42 * 100);
    // Level argument 0 takes the level of the type.
    EXPECT_EQ(ch.level, 5);
    const int bases[12] = {160, 20, 130, 13, 14, 15, 16, 17, 18, 130, 19, 21};
    // The twelve base values lie side by side in the record from index 9, with AP after Cha rather
    // than beside St.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(ch[9 + k], bases[k]) << k;
    EXPECT_EQ(ch.appearance, 4011008);
    EXPECT_EQ(ch.appearance2, 3002000);
    EXPECT_EQ(ch.speech_type, 16);
    EXPECT_EQ(ch.ai_type, 2000005);
    EXPECT_EQ(ch.gold, 1200);
    EXPECT_EQ(ch.personality, 50050500);
    EXPECT_EQ(ch.spoils[0], 41000);
    EXPECT_EQ(ch.spoils[1], 32500);
    EXPECT_EQ(ch.portrait_scale, 100100000);
    EXPECT_EQ(ch.resist_kinds, 2003000);
    EXPECT_EQ(ch.resist_values, 20030000);
    EXPECT_EQ(ch.formation_cell, 10);
    EXPECT_EQ(ch.element, 2);
    EXPECT_EQ(ch.location, 0);
    EXPECT_EQ(ch.party, 0);
    // Equipment: new own items of the slots' types.
    EXPECT_EQ(g_items[ch.equipment[0]].type, 8);
    EXPECT_EQ(g_items[ch.equipment[1]].type, 3);
    EXPECT_EQ(g_items[ch.equipment[2]].type, 2);
    EXPECT_EQ(ch.equipment[3], 0);
    EXPECT_EQ(g_items[ch.equipment[0]].owner, n);
    // Colours, skills in hundredths, traits, arts.
    for (int k = 0; k < 14; ++k) EXPECT_EQ(g_sprite_colours[n][k], 100100100 + k);
    EXPECT_EQ(g_sprite_colours[n][14], 0);
    EXPECT_EQ(g_character_growth[n][SKILL_SPEAR], 1500);
    EXPECT_EQ(g_character_growth[n][SKILL_DEFENCE], 800);
    EXPECT_EQ(g_traits[n][0], 2);
    EXPECT_EQ(g_traits[n][1], 0);
    EXPECT_EQ(g_arts[n][0].art_type, 9);
    EXPECT_STREQ(g_art_names[n][0], "art9");
    EXPECT_EQ(g_arts[n][1].art_type, 0);
    EXPECT_STREQ(g_art_names[n][1], ERASED_ART_NAME);
    EXPECT_EQ(g_arts[n][2].art_type, 200);
    EXPECT_STREQ(g_art_descriptions[n][2], "artdesc200");
    EXPECT_EQ(g_arts[n][3].art_type, 0);
    // Its stats are full.
    EXPECT_GT(g_character_stats[n].max_hp, 0);
    EXPECT_EQ(g_character_stats[n].current_hp, g_character_stats[n].max_hp);
    EXPECT_EQ(g_character_stats[n].current_st, g_character_stats[n].max_st);
}

TEST_F(Creatures, LevelArgumentGoldAndElement) {
    g_unit_types[84].element = UNIT_TYPE_ELEMENT_ROLLED;
    struct Case {
        int r;
        int element;
    };
    // The draw runs from 0 to 459: a hundred values each for elements 1 to 4, twenty each for 5
    // and 6, and the last twenty for none. The cases sit mostly on the edges of these bands.
    const Case cases[] = {{0, 1},   {99, 1},  {100, 2}, {250, 3}, {399, 4}, {400, 5},
                          {419, 5}, {420, 6}, {439, 6}, {440, 0}, {459, 0}};
    for (const Case& k : cases) {
        // The order matters: the first value goes to the gold (0 gives 80 %, so 800), the second
        // to the element.
        for (int v : {0, k.r}) headless::queue_rand(v);
        DrawLog log;
        const int n = create_character_from_unit_type(84, 33);
        ASSERT_GT(n, 0);
        EXPECT_EQ(log.ranges, (std::vector<int>{40, 459}));
        EXPECT_EQ(g_characters[n].element, k.element) << k.r;
        EXPECT_EQ(g_characters[n].level, 33);
        EXPECT_EQ(g_characters[n].gold, 800);
        erase_character(n);
    }
    g_unit_types[84].gold = 0;
    const int n = create_character_from_unit_type(84, 0);
    EXPECT_EQ(g_characters[n].gold, 0);
}

// Creating from the same type twice takes the next character row and makes new item rows, so the
// two share a name and item types but no item.
TEST_F(Creatures, TwoOfOneTypeGetSeparateItems) {
    const int a = create_character_from_unit_type(84, 0);
    const int b = create_character_from_unit_type(84, 0);
    ASSERT_EQ(b, a + 1);
    EXPECT_STREQ(g_character_names[a], g_character_names[b]);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_NE(g_characters[a].equipment[slot], g_characters[b].equipment[slot]);
        EXPECT_EQ(g_items[g_characters[a].equipment[slot]].type,
                  g_items[g_characters[b].equipment[slot]].type);
    }
}

TEST_F(Creatures, BadUnitTypesAndAFullTable) {
    DrawLog log;
    EXPECT_EQ(create_character_from_unit_type(0, 0), 0);
    EXPECT_EQ(create_character_from_unit_type(UNIT_TYPE_ROWS, 0), 0);
    EXPECT_EQ(create_character_from_unit_type(-5, 0), 0);
    // A bad type is turned down before any random draw, so the sequence of later draws is not
    // shifted.
    EXPECT_TRUE(log.ranges.empty());
    EXPECT_EQ(g_characters[FIRST_GENERATED_CHARACTER].state, 0);
    // A full item table: the character is made without equipment.
    for (int r = 1; r <= 99999; ++r) g_items[r].type = 1;
    const int n = create_character_from_unit_type(84, 0);
    ASSERT_GT(n, 0);
    for (int slot = 0; slot < 9; ++slot) EXPECT_EQ(g_characters[n].equipment[slot], 0);
    // Every row taken: 0 and nothing written.
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) g_characters[c].state = 1;
    EXPECT_EQ(create_character_from_unit_type(84, 0), 0);
}

TEST_F(Creatures, GreetingOfSituationZero) {
    // A creature keeps job 0 of the erased row: the commoner's line of its speech type.
    const int n = create_character_from_unit_type(84, 0);
    // The first index is the job, the second the speech type, 16 in the fixture.
    EXPECT_STREQ(g_character_lines[n][0], GREETING_LINES[0][16]);
    // A speech type without greetings keeps the dashes of the erased row.
    g_unit_types[84].speech_type = 25;
    const int m = create_character_from_unit_type(84, 0);
    EXPECT_STREQ(g_character_lines[m][0], ERASED_LONG_TEXT);
}

}  // namespace
