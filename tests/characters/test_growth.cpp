// Experience, levels, skills, attributes, trait progress and arts.
#include <cstring>

#include "characters/growth.h"
#include "characters/trait_queries.h"
#include "characters_fixture.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/master.h"

using namespace characters_test;

namespace {

constexpr int SE_HANDLE_BASE = 70000;  // fake handles: effect n plays as 70000 + n

// Counts the plays of one effect since SetUp cleared the recorded calls. The count adds up within
// a test, so a later check that still expects 1 proves that nothing played in between.
int plays_of(int effect) {
    int n = 0;
    for (const auto& c : headless::sound_calls())
        if (c.kind == headless::SoundCall::PLAY && c.handle == SE_HANDLE_BASE + effect) ++n;
    return n;
}

// Fixture for the growth rules. Character 1 is the player, whose gains reach the log and the sound
// calls, and character 2 grows silently. Random draws are queued by hand just before the call that
// uses them, which makes each expected number exact.
class CharGrowth : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_character_world();
        reset_vocabulary_tables();
        std::memset(g_trait_types, 0, sizeof g_trait_types);
        std::memset(g_trait_names, 0, sizeof g_trait_names);
        for (int i = 0; i < SOUND_EFFECT_COUNT; ++i) g_sound_effects[i] = SE_HANDLE_BASE + i;
        headless::clear_sound_calls();
        // Several tests switch this global on and leave it on, so it has to be reset before each
        // test.
        g_double_gains = 0;
        make_character(1, 10);  // the player
        make_character(2, 10);  // not in the player's party
        std::strcpy(g_character_names[1], "アレン");
    }
    void TearDown() override {
        // The fake handles are withdrawn so that tests outside this fixture do not find them in
        // the global table.
        for (int& h : g_sound_effects) h = -1;
    }
    int skill(int c, int s) { return g_character_growth[c][s]; }
};

// ---------------------------------------------------------------- caps

TEST_F(CharGrowth, SkillCapsFollowAttributesTalentsAndElement) {
    // The expected levels fit a / 3 + 20 in whole numbers: 45 gives 35, 60 gives 40 and 65 gives
    // 41. The cap is that level in hundredths.
    CharacterRecord& r = g_characters[2];
    r.base_str = 20;
    r.base_dex = 20;
    EXPECT_EQ(get_skill_cap(2, SKILL_SWORD), 4000);  // a = 60, level 40
    // The field packs three skill codes, and a match in any group tried by these tests counts as a
    // talent. Sword is in the thousands here and adds 10 levels, 40 + 10 = 50.
    r.talents = 5 * 1000000 + SKILL_SWORD * 1000 + 7;
    EXPECT_EQ(get_skill_cap(2, SKILL_SWORD), 5000);
    // Without a formula the cap is a flat 2500, whatever the attributes are.
    EXPECT_EQ(get_skill_cap(2, 9), 2500);  // no formula
    EXPECT_EQ(get_skill_cap(2, 0), 2500);
    r.base_str = 99;
    r.base_dex = 99;
    EXPECT_EQ(get_skill_cap(2, SKILL_GREAT_SWORD), 4500);  // level kept at 45 without a talent
    EXPECT_EQ(get_skill_cap(2, SKILL_SWORD), 5000);        // 45 + 10, at most 50
    // A school: (Int + Mag) x 150 / 100, + 20 with the matching element.
    r.base_int = 20;
    r.base_mag = 10;
    EXPECT_EQ(get_skill_cap(2, SKILL_WATER), 3500);  // a 45: level 35
    // The element adds its 20 to a, not to the level: 45 + 20 = 65 lifts the cap by 6 levels. Fire
    // does not match and keeps 3500.
    r.element = ELEMENT_WATER;
    EXPECT_EQ(get_skill_cap(2, SKILL_WATER), 4100);  // a 65: level 41
    EXPECT_EQ(get_skill_cap(2, SKILL_FIRE), 3500);
}

// ---------------------------------------------------------------- skills

TEST_F(CharGrowth, SkillGrowthLogsOnlyWhenTheWholeLevelChanges) {
    g_characters[1].talents = SKILL_SWORD * 1000000;  // cap 5000 with Str and Dex 10: 3000 + 1000
    // With 30 each a is 90, which would give level 50. It is held at 45, the talent lifts it to
    // 55, and the upper bound of 50 leaves 5000.
    g_characters[1].base_str = g_characters[1].base_dex = 30;
    ASSERT_EQ(get_skill_cap(1, SKILL_SWORD), 5000);
    // w = 100 + 0 - (4398 - 5000 + 10000) / 100 = 7; 58 x 7 / 100 = 4.
    g_character_growth[1][SKILL_SWORD] = 4398;
    // The queued draw is the 0 in the weight above. The gain of 4 carries 4398 over 4400, so the
    // whole level goes from 43 to 44 and is told.
    headless::queue_rand(0);
    grow_skill(1, SKILL_SWORD, 58);
    EXPECT_EQ(skill(1, SKILL_SWORD), 4402);
    EXPECT_EQ(log_lines(), 1);
    EXPECT_TRUE(log_has("アレンの剣Ｕｐ！"));
    EXPECT_EQ(plays_of(SE_LEARNED), 1);

    g_character_growth[1][SKILL_SWORD] = 4301;
    headless::queue_rand(0);
    // The weight is 7 again, and 1400 x 7 / 100 = 98. That gain is far larger than the first, but
    // 4399 is still level 43, so the log and the sound count stay at 1.
    grow_skill(1, SKILL_SWORD, 1400);  // + 98
    EXPECT_EQ(skill(1, SKILL_SWORD), 4399);
    EXPECT_EQ(log_lines(), 1);
    EXPECT_EQ(plays_of(SE_LEARNED), 1);
}

TEST_F(CharGrowth, SkillGrowthStopsAtTheCapAndMendsValuesAboveIt) {
    // Str, Dex 10: sword cap 3000.
    g_character_growth[1][SKILL_SWORD] = 3000;
    grow_skill(1, SKILL_SWORD, 5000);
    EXPECT_EQ(skill(1, SKILL_SWORD), 3000);
    g_character_growth[1][SKILL_SWORD] = 3700;  // attributes fell
    // A value above the cap is pulled down to it instead of growing. The whole level changes from
    // 37 to 30, yet a fall is not announced.
    grow_skill(1, SKILL_SWORD, 10);
    EXPECT_EQ(skill(1, SKILL_SWORD), 3000);
    EXPECT_EQ(log_lines(), 0);
    EXPECT_EQ(plays_of(SE_LEARNED), 0);
    // A big gain ends on the cap; a gain of nothing still gives one hundredth.
    g_character_growth[1][SKILL_SWORD] = 100;
    headless::queue_rand(10);
    // The weight is 100 + 10 - (100 - 3000 + 10000) / 100 = 39, so the raw gain would be 390000.
    // The result is cut to the cap.
    grow_skill(1, SKILL_SWORD, 1000000);
    EXPECT_EQ(skill(1, SKILL_SWORD), 3000);
    g_character_growth[1][SKILL_SWORD] = 100;
    headless::queue_rand(0);
    grow_skill(1, SKILL_SWORD, 0);
    EXPECT_EQ(skill(1, SKILL_SWORD), 101);
}

TEST_F(CharGrowth, EvasionAndFastLearnersGrowFaster) {
    // v 0, cap 3000: w = 100 - 70 = 30 (+150 for evasion, +30 for trait 43).
    struct Case {
        int skill;
        bool fast;
        int expected;
    } cases[] = {
        {SKILL_SWORD, false, 30},
        {SKILL_SWORD, true, 60},
        {SKILL_EVASION, false, 180},
        {SKILL_EVASION, true, 210},
    };
    for (const Case& k : cases) {
        // The weight depends on the current value, so each case has to start from 0 again.
        g_character_growth[2][k.skill] = 0;
        g_traits[2][0] = k.fast ? TRAIT_FAST_LEARNER : 0;
        headless::queue_rand(0);
        // An amount of 100 makes the gain equal to the weight, so the expected column shows the
        // bonuses directly: 30 + 150 + 30 = 210 for a fast learner's evasion.
        grow_skill(2, k.skill, 100);
        EXPECT_EQ(skill(2, k.skill), k.expected) << k.skill << " " << k.fast;
    }
}

TEST_F(CharGrowth, TemplatesGarrisonAndBadNumbersNeverGrow) {
    for (int kind : {CHARACTER_KIND_TEMPLATE, CHARACTER_KIND_GARRISON}) {
        g_characters[2].kind = kind;
        // With no potential left grow_attribute would stop anyway. The allowance makes sure that
        // the kind is what blocks it.
        g_characters[2].potential = 5;
        grow_skill(2, SKILL_SWORD, 500);
        grow_skill_by_growth_type(50, 2, SKILL_SWORD, 500);
        grow_attribute(2, STAT_STR, 100000);
        gain_experience(50, 2, 100000);
        level_up(2, LEVEL_UP_RAISE);
        add_trait_progress(2, 45, 500);
        EXPECT_EQ(skill(2, SKILL_SWORD), 0);
        EXPECT_EQ(g_character_growth[2].attribute_points[STAT_STR], 0);
        EXPECT_EQ(g_character_growth[2].experience, 0);
        EXPECT_EQ(g_characters[2].level, 10);
        EXPECT_EQ(g_character_growth[2].trait_progress[0], 0);
    }
    // From here on the character may grow, so an unchanged record can only be due to the bad
    // numbers.
    g_characters[2].kind = CHARACTER_KIND_PERSON;
    // The snapshot covers the whole record, so a bad index that writes into a neighbouring field
    // shows up in the comparison as well.
    CharacterGrowthRecord before = g_character_growth[2];
    for (int s : {-1, 0, 50, 1000}) grow_skill(2, s, 500);
    for (int s : {-1, 12, 99}) grow_attribute(2, s, 500);
    for (int t : {0, -4, 400, 100000}) add_trait_progress(2, t, 500);
    grow_skill(3000, SKILL_SWORD, 10);
    grow_skill(-5, SKILL_SWORD, 10);
    EXPECT_EQ(std::memcmp(&before, &g_character_growth[2], sizeof before), 0);
}

TEST_F(CharGrowth, PracticeIsWeightedByTheGrowthType) {
    // rate = (20 - 0 + 10) x 10 = 300; g = 100 x 300 / 100 = 300, then the weight.
    struct Case {
        int type;
        int skill;
        int weight;
    } cases[] = {
        {GROWTH_NORMAL, SKILL_MINING, 110},
        {GROWTH_HEAVY_WARRIOR, SKILL_DEFENCE, 120},
        {GROWTH_HEAVY_WARRIOR, SKILL_BOW, 100},
        {GROWTH_SORCERER, SKILL_MARTIAL_ARTS, 120},
        {GROWTH_SORCERER, SKILL_MAGIC, 110},
        {GROWTH_COMMANDER, SKILL_SPEAR, 115},
        {GROWTH_COMMANDER, SKILL_AXE, 100},
        {GROWTH_MAGIC_WARRIOR, SKILL_DARK, 110},
        {GROWTH_MAGIC_WARRIOR, SKILL_MARTIAL_ARTS, 100},
        {GROWTH_PRIEST, SKILL_35, 125},
        {GROWTH_THIEF, SKILL_THIEVERY, 130},
        {GROWTH_GATHERER, SKILL_GATHERING, 125},
        {13, SKILL_SWORD, 100},
    };
    // Pairs without an entry of their own weigh 100, as does the unlisted type 13.
    for (const Case& k : cases) {
        EXPECT_EQ(skill_growth_weight(k.type, k.skill), k.weight) << k.type << " " << k.skill;
    }
    // One practice end to end: type 1 on defence (cap 3000 with Vit 10).
    g_characters[2].job = 2 * 1000000 + GROWTH_HEAVY_WARRIOR * 10000;
    // Draws are used in the order they are queued: the practice takes one for its rate, then
    // passes its gain to grow_skill, which takes the second for its weight.
    headless::queue_rand(0);  // practice draw
    headless::queue_rand(0);  // grow_skill draw
    grow_skill_by_growth_type(20, 2, SKILL_DEFENCE, 100);
    // g = 360; w = 100 - (0 - 3000 + 10000) / 100 = 30; 360 x 30 / 100 = 108.
    EXPECT_EQ(skill(2, SKILL_DEFENCE), 108);
    // Doubling, and nothing at a value of 50000 or more.
    g_double_gains = 1;
    // Back to 0, so that the weight is 30 again and the result is exactly twice the 108 above: 720
    // x 30 / 100 = 216.
    g_character_growth[2][SKILL_DEFENCE] = 0;
    headless::queue_rand(0);
    headless::queue_rand(0);
    grow_skill_by_growth_type(20, 2, SKILL_DEFENCE, 100);
    EXPECT_EQ(skill(2, SKILL_DEFENCE), 216);
    // The value stays at 50000 although the cap is 3000. The practice therefore ends before
    // grow_skill, which would pull a value above the cap down.
    g_character_growth[2][SKILL_DEFENCE] = 50000;
    grow_skill_by_growth_type(20, 2, SKILL_DEFENCE, 100);
    EXPECT_EQ(skill(2, SKILL_DEFENCE), 50000);
}

// ---------------------------------------------------------------- experience and levels

TEST_F(CharGrowth, ExperienceBringsALevelAndLosesTheExcess) {
    g_characters[1].level = 49;
    g_character_growth[1].experience = 9990;
    headless::queue_rand(0);
    // 9990 + 20 = 10010 is enough for a level. Experience restarts at 0 and the 10 left over are
    // not carried on.
    gain_experience(49, 1, 20);  // rate 100: + 20
    EXPECT_EQ(g_characters[1].level, 50);
    EXPECT_EQ(g_character_growth[1].experience, 0);
    EXPECT_TRUE(log_has("アレンＬｖＵｐ！"));
    EXPECT_EQ(plays_of(SE_LEVEL_UP), 1);
    // At Lv 50 nothing more.
    gain_experience(99, 1, 5000);
    EXPECT_EQ(g_character_growth[1].experience, 0);
    EXPECT_EQ(g_characters[1].level, 50);
}

TEST_F(CharGrowth, ExperienceRateHasAFloorAndDoubles) {
    // rate (1 - 10 + 10) x 10 = 10; + 30 with trait 43; r10 adds to it.
    headless::queue_rand(5);
    gain_experience(1, 2, 100);
    EXPECT_EQ(g_character_growth[2].experience, 15);
    g_traits[2][4] = TRAIT_FAST_LEARNER;
    // The 30 of the trait joins the rate before it is applied: 10 + 30 = 40, and 15 + 40 = 55.
    headless::queue_rand(0);
    gain_experience(1, 2, 100);
    EXPECT_EQ(g_character_growth[2].experience, 55);
    g_double_gains = 1;
    headless::queue_rand(0);
    // The floor is applied after the trait's 30 and before the doubling: -470 becomes 10, then 20.
    gain_experience(-50, 2, 100);  // -500 + 30 is raised to the floor of 10
    EXPECT_EQ(g_character_growth[2].experience, 55 + 20);
    // A gain of nothing changes nothing.
    headless::queue_rand(0);
    // Unlike grow_skill, which grants at least one hundredth, experience has no minimum gain.
    gain_experience(1, 2, 0);
    EXPECT_EQ(g_character_growth[2].experience, 75);
}

TEST_F(CharGrowth, LevelUpStopsAtTheTopLevel) {
    g_characters[1].level = 98;
    level_up(1, LEVEL_UP_RAISE);
    EXPECT_EQ(g_characters[1].level, 99);
    EXPECT_EQ(log_lines(), 1);
    level_up(1, LEVEL_UP_RAISE);
    EXPECT_EQ(g_characters[1].level, 99);
    EXPECT_EQ(log_lines(), 1);
    EXPECT_EQ(plays_of(SE_LEVEL_UP), 1);
    // Mode 1 restores the current values and changes no level.
    g_character_stats[1].current_hp = 1;
    level_up(1, LEVEL_UP_RESTORE);
    EXPECT_EQ(g_characters[1].level, 99);
    EXPECT_EQ(g_character_stats[1].current_hp, g_character_stats[1].max_hp);
    // A level gained outside the player's party is not told.
    level_up(2, LEVEL_UP_RAISE);
    EXPECT_EQ(g_characters[2].level, 11);
    EXPECT_EQ(log_lines(), 1);
}

// ---------------------------------------------------------------- attributes

TEST_F(CharGrowth, AttributeBasePointsByBand) {
    // Growth type 0 weighs every stat 120; amount 100, r10 0: points = base x 120 / 100.
    struct Case {
        int stat;
        int value;
        // The base falls from band to band and can also slide inside one: Str 27 gives 40, 29
        // gives 30, and 30 drops to 15. The last cases of the table probe values just below such
        // an edge.
        int base;
    } cases[] = {
        {STAT_STR, 5, 350}, {STAT_STR, 15, 175}, {STAT_STR, 22, 90},  {STAT_STR, 27, 40}, {STAT_STR, 30, 15},
        {STAT_STR, 29, 30}, {STAT_HP, 100, 300}, {STAT_HP, 200, 160}, {STAT_HP, 300, 75}, {STAT_HP, 380, 35},
        {STAT_HP, 900, 15}, {STAT_MP, 10, 320},  {STAT_MP, 30, 140},  {STAT_MP, 50, 90},  {STAT_MP, 90, 30},
        {STAT_MP, 100, 15}, {STAT_ST, 40, 240},  {STAT_ST, 100, 100}, {STAT_ST, 160, 45}, {STAT_ST, 200, 15},
        {STAT_AP, 50, 300}, {STAT_AP, 100, 100}, {STAT_AP, 200, 75},  {STAT_AP, 300, 38}, {STAT_AP, 400, 15},
        {STAT_MP, 119, 15}, {STAT_ST, 149, 51},  {STAT_ST, 199, 26},
    };
    for (const Case& k : cases) {
        // Points add up across calls, so they are cleared for each case.
        std::memset(&g_character_growth[2], 0, sizeof g_character_growth[2]);
        CharacterRecord& r = g_characters[2];
        // Growth needs some allowance left. The points of one case stay far below 30000, so none
        // of it is spent.
        r.potential = 10;
        switch (k.stat) {
            case STAT_STR: r.base_str = k.value; break;
            case STAT_HP: r.base_hp = k.value; break;
            case STAT_MP: r.base_mp = k.value; break;
            case STAT_ST: r.base_st = k.value; break;
            case STAT_AP: r.base_ap = k.value; break;
        }
        headless::queue_rand(0);
        grow_attribute(2, k.stat, 100);
        // The division drops the fraction: a base of 51 gives 51 x 120 / 100 = 61.
        EXPECT_EQ(g_character_growth[2].attribute_points[k.stat], k.base * 120 / 100)
            << k.stat << " at " << k.value;
    }
}

TEST_F(CharGrowth, AttributeRisesAtThirtyThousandPoints) {
    CharacterRecord& r = g_characters[1];
    r.potential = 1;
    r.base_str = 30;
    g_character_growth[1].attribute_points[STAT_STR] = 29990;
    headless::queue_rand(0);
    // 29990 + 18 = 30008 passes the limit. One rise costs one potential and sets the points to 0,
    // so the 8 left over are lost.
    grow_attribute(1, STAT_STR, 100);  // 15 x 120 / 100 = 18
    EXPECT_EQ(r.base_str, 31);
    EXPECT_EQ(r.potential, 0);
    EXPECT_EQ(g_character_growth[1].attribute_points[STAT_STR], 0);
    EXPECT_TRUE(log_has("アレンのＳｔｒＵｐ！"));
    EXPECT_EQ(plays_of(SE_LEARNED), 1);
    // With the allowance spent nothing moves, however large the amount.
    grow_attribute(1, STAT_STR, 1000000);
    EXPECT_EQ(g_character_growth[1].attribute_points[STAT_STR], 0);
    EXPECT_EQ(r.base_str, 31);
    // HP rises by 14 and the stats are recomputed.
    r.potential = 3;
    r.base_hp = 500;
    g_character_growth[1].attribute_points[STAT_HP] = 29999;
    headless::queue_rand(0);
    // HP 500 is in the lowest band as well, so the gain is 18 again and 29999 + 18 passes the
    // limit. The step of 14 costs one potential, just as a step of 1 in Str does.
    grow_attribute(1, STAT_HP, 100);
    EXPECT_EQ(r.base_hp, 514);
    EXPECT_EQ(r.potential, 2);
    EXPECT_TRUE(log_has("アレンのＨＰＵｐ！"));
}

TEST_F(CharGrowth, AttributeWeightsAndTheFastLearner) {
    EXPECT_EQ(attribute_growth_weight(GROWTH_POLITICIAN, STAT_INT), 130);
    EXPECT_EQ(attribute_growth_weight(GROWTH_POLITICIAN, STAT_STR), 100);
    EXPECT_EQ(attribute_growth_weight(GROWTH_CRAFTSMAN, STAT_DEX), 125);
    EXPECT_EQ(attribute_growth_weight(GROWTH_PRIEST, STAT_CHA), 115);
    EXPECT_EQ(attribute_growth_weight(GROWTH_THIEF, STAT_AGI), 120);
    EXPECT_EQ(attribute_growth_weight(40, STAT_AGI), 100);
    // Trait 43: (15 + 10) x 150 / 100 = 37; doubled 74; type 4 Int 130: 96.
    CharacterRecord& r = g_characters[2];
    r.potential = 5;
    r.base_int = 40;
    r.job = GROWTH_POLITICIAN * 10000;
    g_traits[2][1] = TRAIT_FAST_LEARNER;
    g_double_gains = 1;
    headless::queue_rand(10);
    // The order of the steps matters because each division drops its fraction. 25 x 150 / 100 is
    // cut to 37 before the doubling, which leads to 74 and 96. Doubling first would give 75 and
    // then 97.
    grow_attribute(2, STAT_INT, 100);
    EXPECT_EQ(g_character_growth[2].attribute_points[STAT_INT], 96);
}

// ---------------------------------------------------------------- traits

TEST_F(CharGrowth, TraitProgressFillsSlotsAndReplacesTheLeast) {
    g_trait_types[45].category = TRAIT_CATEGORY_BATTLE;
    g_trait_types[45].grade = 99;  // never learned here
    add_trait_progress(2, 45, 30);
    // A slot packs the trait number in the millions and its progress in the thousands.
    EXPECT_EQ(g_character_growth[2].trait_progress[0], 45 * 1000000 + 30 * 1000);
    g_character_growth[2].trait_progress[0] += 7;  // the units group stays
    // 30 + 2000 is held at 999. A larger progress would carry into the millions and turn the slot
    // into another trait's.
    add_trait_progress(2, 45, 2000);
    EXPECT_EQ(g_character_growth[2].trait_progress[0], 45 * 1000000 + 999 * 1000 + 7);
    // The lower bound is 0, which likewise keeps the trait number and the units group intact.
    add_trait_progress(2, 45, -5000);
    EXPECT_EQ(g_character_growth[2].trait_progress[0], 45 * 1000000 + 7);

    // All 35 slots taken: the first with the least progress gives way.
    for (int k = 0; k < 35; ++k) g_character_growth[2].trait_progress[k] = (200 + k) * 1000000 + 500 * 1000;
    g_character_growth[2].trait_progress[9] = 209 * 1000000 + 3 * 1000;
    // Slots 9 and 20 tie at 3, so the test shows that the lower index is the one replaced.
    g_character_growth[2].trait_progress[20] = 220 * 1000000 + 3 * 1000;
    g_trait_types[46].grade = 99;
    add_trait_progress(2, 46, 12);
    // The new trait starts from its own 12 and inherits nothing from the 3 that stood there.
    EXPECT_EQ(g_character_growth[2].trait_progress[9], 46 * 1000000 + 12 * 1000);
    EXPECT_EQ(g_character_growth[2].trait_progress[20], 220 * 1000000 + 3 * 1000);
}

TEST_F(CharGrowth, TraitIsLearnedIntoAFreeSlotOfItsCategory) {
    g_trait_types[3].category = TRAIT_CATEGORY_POLITICS;
    g_trait_types[3].grade = 2;
    std::strcpy(g_trait_names[3], "話術");
    g_traits[1][6] = 7;  // slot 6 taken, 7 free
    // progress 100: chance 100 - 20 - 20 = 60; a draw of 59 learns, 60 does not.
    headless::queue_rand(60);
    add_trait_progress(1, 3, 100);
    EXPECT_EQ(g_traits[1][7], 0);
    headless::queue_rand(59);
    // The failed try kept the progress of 100, so adding 0 rolls again at the same chance of 60.
    add_trait_progress(1, 3, 0);
    EXPECT_EQ(g_traits[1][7], 3);
    EXPECT_TRUE(log_has("アレンは話術を習得した！"));
    EXPECT_EQ(plays_of(SE_LEARNED), 1);
    // Already had: nothing more.
    add_trait_progress(1, 3, 100);
    // The progress stays at 100 instead of 200: a trait already held collects no more, and
    // learning it does not empty the progress slot.
    EXPECT_EQ(g_character_growth[1].trait_progress[0], 3 * 1000000 + 100 * 1000);
}

TEST_F(CharGrowth, FullCategoryOnlyAccumulates) {
    g_trait_types[5].category = TRAIT_CATEGORY_EXTRA;
    g_traits[2][11] = 90;
    g_traits[2][12] = 91;
    g_traits[2][13] = 92;
    // Five times 200 is 1000, which the upper bound holds at 999. Slots 11 to 13 are those of this
    // category, and all of them are taken.
    for (int k = 0; k < 5; ++k) add_trait_progress(2, 5, 200);  // no draw without a free slot
    EXPECT_EQ(g_character_growth[2].trait_progress[0], 5 * 1000000 + 999 * 1000);
    EXPECT_EQ(find_trait(2, 5), -1);
    g_traits[2][12] = 0;  // a slot is freed
    headless::queue_rand(0);
    // The stored progress was kept while the category was full, so one more point is enough to try
    // for the slot that has come free.
    add_trait_progress(2, 5, 1);
    EXPECT_EQ(g_traits[2][12], 5);
}

// ---------------------------------------------------------------- arts

TEST_F(CharGrowth, LearnArtTakesTheFirstFreeOfEightSlots) {
    ArtRecord art{};
    art.art_type = 12;
    art.power = 40;
    art.reserved_36[5] = 77;  // int 41: not copied
    g_arts[1][0].art_type = 3;
    learn_art(1, "火球", "炎の玉を放つ。", art);
    EXPECT_EQ(g_arts[1][1].art_type, 12);
    EXPECT_EQ(g_arts[1][1].power, 40);
    EXPECT_EQ(g_arts[1][1].reserved_36[5], 0);
    EXPECT_STREQ(g_art_names[1][1], "火球");
    EXPECT_STREQ(g_art_descriptions[1][1], "炎の玉を放つ。");
    EXPECT_TRUE(log_has("アレンは火球を習得しました。"));
    EXPECT_EQ(plays_of(SE_LEARNED), 1);

    // The types run from 1 to 8, so a 12 found afterwards could only come from learn_art.
    for (int k = 0; k < 8; ++k) g_arts[2][k].art_type = 1 + k;
    learn_art(2, "火球", "x", art);
    // All 32 rows are searched because the slots from 8 on are not filled by this test, and
    // learn_art must not fall back on them. Nothing is logged or played when it finds no place.
    for (int k = 0; k < 32; ++k) EXPECT_NE(g_arts[2][k].art_type, 12) << k;
    EXPECT_EQ(log_lines(), 1);
    EXPECT_EQ(plays_of(SE_LEARNED), 1);
}

}  // namespace
