// Random character generation: the exact draws of a whole character, and the
// rules of the number generators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "characters/random_characters.h"
#include "characters/starting_kit.h"
#include "creation_fixture.h"
#include "kit_headless.h"
#include "state/characters.h"

namespace {

using creation_test::DrawLog;
using creation_test::queue_zeros;

class RandomCharacter : public ::testing::Test {
  protected:
    void SetUp() override {
        creation_test::clear_creation_world();
        creation_test::set_art_master(8, 1, 1, 0, 1);
        creation_test::set_art_master(3, 30, 1, 1, 1);
        creation_test::set_trait(1, 5, TRAIT_CATEGORY_BATTLE);
        creation_test::set_trait(5, 1, TRAIT_CATEGORY_EXTRA);
    }
    int skill(int c, int k) { return g_character_growth[c][k]; }
};

void append(std::vector<int>& v, std::initializer_list<int> draws, int times = 1) {
    for (int t = 0; t < times; ++t) v.insert(v.end(), draws);
}

// Every draw of a commoner of random age and growth type made when every draw
// gives 0, alone in the world, with two art masters and two traits to choose from.
std::vector<int> expected_zero_draws(std::initializer_list<int> name_draws, int head, int eye) {
    std::vector<int> v;
    append(v, {11999, 1099, 24, 128, 20, 128, 1024, 599});  // age 4, span, element
    append(v, name_draws);
    append(v, {30, 128, 240, 10, 4, 1024, 100, 4, 1024, 100, 2048, 6000});  // karma, ego, courage, AI
    append(v, {1200, 599, 1299, 9999, 12, 10});                             // disliked race, growth, build
    append(v, {30, 256}, 12);                                               // the twelve base stats
    append(v, {899}, 20);                                                   // a weak build's points
    append(v, {15}, 4);                                                     // potential
    append(v, {11}, 6);                                                     // stats toward 280
    append(v, {800});                                                       // no resistances
    append(v, {30, 256, 256, 50, 499, 48, 1000, 1});  // level, civilian skills, element school, talent
    append(v, {48, 1000}, 11);                        // talent tries
    append(v, {256});                                 // no shield
    append(v, {1}, 60);                               // random arts: tier 1 needs level 3
    append(v, {1, 1, 11240});                         // one battle trait try
    append(v, {1}, 10);                               // extra trait tries
    append(v, {10, 10});                              // fame, Gold
    append(v, {head, eye, 299, 1024, 299, 800, 1599});
    append(v, {165, 165, 165, 8, 8, 8});  // hair
    append(v, {3999, 8, 8, 8});           // skin
    append(v, {165, 165, 165, 8, 8, 8}, 10);
    append(v, {90000000});
    return v;
}

TEST_F(RandomCharacter, OneCharacterPerCultureAndSexMakesExactlyItsDraws) {
    struct Case {
        int culture;
        int sex;
        std::initializer_list<int> name_draws;
        int head;
        int eye;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, {9699, 1299, 13399}, 699, 699, "アーク"},
        {0, 1, {9699, 1299, 13499}, 999, 899, "アーリ"},
        {1, 0, {5399, 4999}, 699, 699, "ノブナガ"},
        {1, 1, {5799, 1000, 1599}, 999, 899, "サヤコ"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        RandomCharacterTemplate t{k.sex, 0, k.culture, JOB_COMMONER, TEMPLATE_RANDOM, 0, 0, 0};
        queue_zeros(2000);
        DrawLog log;
        const int c = create_random_character(&t);
        ASSERT_EQ(c, FIRST_GENERATED_CHARACTER);
        EXPECT_EQ(log.ranges, expected_zero_draws(k.name_draws, k.head, k.eye));
        EXPECT_STREQ(g_character_names[c], k.name);
        EXPECT_EQ(t.race, RACE_HUMAN);
        const CharacterRecord& ch = g_characters[c];
        EXPECT_EQ(ch.age_sex, 4 * 1000000 + 16 * 1000 + k.sex);
        EXPECT_EQ(ch.speech_type, 12 + k.sex);
        EXPECT_EQ(ch.element, 1);
        EXPECT_EQ(ch.level, 1);
        EXPECT_EQ(ch.talents, 1000000);
        EXPECT_EQ(skill(c, 1), 3);
        EXPECT_EQ(skill(c, 15), 100);
        EXPECT_EQ(ch.party, c);
        EXPECT_EQ(g_parties[c].members[0], c);
        EXPECT_EQ(g_parties[c].count, 1);
        EXPECT_EQ(ch.personality / 1000000, 14);  // 35 - 16, then - 5
    }
}

TEST_F(RandomCharacter, NoFreeRowWritesNothing) {
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) g_characters[c].state = 1;
    RandomCharacterTemplate t{TEMPLATE_RANDOM, 0, 0, 0, TEMPLATE_RANDOM, 0, 0, 0};
    DrawLog log;
    EXPECT_EQ(create_random_character(&t), 0);
    EXPECT_TRUE(log.ranges.empty());
    EXPECT_EQ(t.sex, TEMPLATE_RANDOM);
}

TEST_F(RandomCharacter, AgesAndLifeSpans) {
    SeedRand(5);
    for (int n = 0; n < 300; ++n) {
        RandomCharacterTemplate adult{TEMPLATE_RANDOM, 0, 0, JOB_SOLDIER, TEMPLATE_RANDOM,
                                      TEMPLATE_RANDOM, 0, 0};
        const int a = create_random_character(&adult);
        RandomCharacterTemplate old{0, 0, 0, JOB_COMMONER, 0, 80, 0, 0};
        const int b = create_random_character(&old);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        const int age_a = g_characters[a].age_sex / 1000000;
        EXPECT_GE(age_a, 20);
        EXPECT_GE(g_characters[a].age_sex / 1000 % 1000, age_a + 5);
        EXPECT_EQ(g_characters[b].age_sex / 1000000, 80);
        const int span_b = g_characters[b].age_sex / 1000 % 1000;
        EXPECT_GE(span_b, 85);
        EXPECT_LE(span_b, 100);
        EXPECT_LT(adult.sex, 2);  // the random sex was written back
        g_characters[a].state = 0;
        g_characters[b].state = 0;
    }
}

TEST_F(RandomCharacter, JobsSetServiceFlagMagicShopSchoolAndTrades) {
    SeedRand(11);
    for (int n = 0; n < 200; ++n) {
        for (int job : {JOB_CASTLE_LORD, JOB_MONARCH, JOB_SOLDIER, JOB_MAGIC_SHOP, JOB_GENERAL_STORE}) {
            RandomCharacterTemplate t{TEMPLATE_RANDOM, 0, n % 2, job, TEMPLATE_RANDOM, 0, 0, 0};
            const int c = create_random_character(&t);
            ASSERT_GT(c, 0);
            const CharacterRecord& ch = g_characters[c];
            // Jobs 17 .. 21 always roll their fighting skills, which flag them open to
            // service; a lord (16) rolls them only as a civilian does, on a draw above 200.
            if (job >= JOB_CASTLE_LORD) {
                EXPECT_EQ(ch.job / 100 % 100, 1) << job;
            }
            if (job == JOB_MAGIC_SHOP) {
                EXPECT_GT(skill(c, ch.element + 14), 0);
            }
            if (job == JOB_GENERAL_STORE) {
                EXPECT_GE(skill(c, SKILL_THIEVERY), 1000);
            }
            EXPECT_EQ(ch.job / 1000000, job);
            const int talents[3] = {ch.talents / 1000000, ch.talents / 1000 % 1000, ch.talents % 1000};
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(talents[k] == 0 || std::strcmp(g_skill_names[talents[k]], "0") != 0);
            g_characters[c].state = 0;
        }
    }
}

TEST_F(RandomCharacter, RaiseSkillComparesHundredthsWithWholeLevels) {
    g_characters[600].state = 1;
    g_character_growth[600][SKILL_SWORD] = 350;
    headless::queue_rand(0);  // r = 20 x (50 + 0) / 100 = 10
    raise_skill_at_least(600, 20, SKILL_SWORD, 50);
    EXPECT_EQ(g_character_growth[600][SKILL_SWORD], 350);
    g_character_growth[600][SKILL_SWORD] = 9;
    headless::queue_rand(0);
    raise_skill_at_least(600, 20, SKILL_SWORD, 50);
    EXPECT_EQ(g_character_growth[600][SKILL_SWORD], 1000);
    headless::queue_rand(50);  // r = 1 x 100 / 100 = 1, raised to the floor 2
    g_character_growth[600][SKILL_BOW] = 0;
    raise_skill_at_least(600, 1, SKILL_BOW, 50);
    EXPECT_EQ(g_character_growth[600][SKILL_BOW], 200);
}

TEST_F(RandomCharacter, CombatSkillsGiveOneWeaponWhenNoneReached100) {
    // A merchant (8) draws a weapon skill, then negotiation; evasion and defence.
    g_characters[600].state = 1;
    g_characters[600].job = JOB_COMMONER * 1000000 + GROWTH_MERCHANT * 10000;
    // weapon 7200+ (martial arts), negotiation + 30, evasion 0 + 50, defence 0 + 50, no service flag.
    for (int v : {8199, 30, 0, 0, 100}) headless::queue_rand(v);
    roll_combat_skills(600, 10);
    EXPECT_EQ(g_character_growth[600][SKILL_MARTIAL_ARTS], 1000);
    EXPECT_EQ(g_character_growth[600][SKILL_NEGOTIATION], 1030);
    EXPECT_EQ(g_character_growth[600][SKILL_EVASION], 500);
    EXPECT_EQ(g_character_growth[600][SKILL_DEFENCE], 500);
    EXPECT_EQ(g_characters[600].job / 100 % 100, 0);

    // Growth type 8 at level 0.5: the weapon skill stays below 100, so one more is set.
    std::memset(&g_character_growth[601], 0, sizeof g_character_growth[601]);
    g_characters[601].state = 1;
    g_characters[601].job = JOB_COMMONER * 1000000 + 8 * 10000;
    DrawLog log;
    for (int v : {0, 0, 0, 300, 0, 600}) headless::queue_rand(v);
    roll_combat_skills(601, 0);
    EXPECT_EQ(log.ranges, (std::vector<int>{8199, 500, 60, 899, 60, 512}));
    EXPECT_EQ(g_character_growth[601][3], 0);  // h = 0: the set skill holds 0
}

TEST_F(RandomCharacter, EarthCharacterGetsEarthForWind) {
    // An adventurer of growth type 0: no school from the combat skills, so the
    // only school is the one of the magic step.
    auto make = []() {
        g_characters[600].state = 1;
        g_characters[600].age_sex = 30 * 1000000;
        g_characters[600].element = ELEMENT_EARTH;
        g_characters[600].job = JOB_ADVENTURER * 1000000;
    };
    make();
    std::vector<int> draws;
    {
        DrawLog log;
        queue_zeros(400);
        roll_level_and_skills(600);
        draws = log.ranges;
    }
    const long school = std::find(draws.begin(), draws.end(), 4199) - draws.begin();
    ASSERT_LT(school, static_cast<long>(draws.size()));
    creation_test::clear_creation_world();
    make();
    queue_zeros(static_cast<int>(school));
    headless::queue_rand(2500);  // wind
    queue_zeros(400);
    roll_level_and_skills(600);
    // Level 10, half 10, v = 10 x 75 / 100 = 7.
    EXPECT_EQ(g_character_growth[600][SKILL_EARTH], 700);
    EXPECT_EQ(g_character_growth[600][SKILL_WIND], 0);
}

TEST_F(RandomCharacter, StatsStayAboveTheirFloorsAndOutOfRangeGrowthUsesTheOtherRow) {
    SeedRand(3);
    for (int n = 0; n < 300; ++n) {
        const int growth = n % 3 == 0 ? 57 : n % 13;
        RandomCharacterTemplate t{TEMPLATE_RANDOM, 0, 0, n % 22, growth, 0, 0, 0};
        const int c = create_random_character(&t);
        ASSERT_GT(c, 0);
        const CharacterRecord& ch = g_characters[c];
        EXPECT_EQ(ch.job / 10000 % 100, growth);
        EXPECT_GE(ch.base_hp, 100);
        EXPECT_GE(ch.base_mp, 10);
        EXPECT_GE(ch.base_st, 50);
        EXPECT_GE(ch.base_ap, 100);
        for (int i : {12, 13, 14, 15, 16, 17, 19, 20}) EXPECT_GE(ch[i], 10);
        EXPECT_GE(ch.potential, 0);
        EXPECT_GE(ch.level, 1);
        EXPECT_LE(ch.level, 50);
        g_characters[c].state = 0;
    }
}

}  // namespace
