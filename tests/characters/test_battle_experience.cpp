// What one resolved target of an art teaches the attacker and the target.
#include <algorithm>
#include <cstring>

#include "characters/battle_experience.h"
#include "characters/growth.h"
#include "characters_fixture.h"
#include "state/battle.h"
#include "state/master.h"

using namespace characters_test;

namespace {

constexpr int A = 2;  // attacker
constexpr int B = 3;  // target
// A unit code is the side times UNIT_CODE_SIDE plus the slot, so these two must match the slots
// SetUp fills: side 1 slot 0 for the attacker, side 2 slot 4 for the target.
constexpr int UNIT_A = 1 * UNIT_CODE_SIDE + 0;
constexpr int UNIT_B = 2 * UNIT_CODE_SIDE + 4;

// Puts one attacker and one target of equal level in an encounter battle. Tests change a single
// input, queue zero draws where exact figures matter, and read the growth records afterwards.
class CharBattleExperience : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_character_world();
        // clear_character_world leaves the battle, side and trait type tables alone, so they are
        // blanked here; rows left by an earlier test would change the results.
        std::memset(g_battles, 0, sizeof g_battles);
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        std::memset(g_trait_types, 0, sizeof g_trait_types);
        // Also untouched by the shared clearing. A test that ends with it at 1 would double the
        // figures of the next one.
        g_double_gains = 0;
        // make_character blanks the whole record, so potential has to be set after it, through the
        // reference it returns.
        make_character(A, 10).potential = 10;
        make_character(B, 10).potential = 10;
        g_battle_sides[1].slots[0].character = A;
        g_battle_sides[2].slots[4].character = B;
        g_battles[1].kind = BATTLE_KIND_ENCOUNTER;
        g_current_battle = 1;
        art().art_type = 50;
        art().weapon_kind = SKILL_SWORD;
        // One hit with area 1 gives the full share of 100, which keeps the other tests' figures
        // free of a share factor.
        art().hits = 1;
        art().area = 1 * 1000000;
        art().skill_scaling = 2 * 1000000;  // Str, Str, Dex
    }
    // The battle tables are global, so the current battle is dropped for whatever test runs next.
    void TearDown() override { g_current_battle = 0; }
    // Slot 0 of the attacker's arts, the one picked by the 0 passed as third argument to
    // gain_battle_experience.
    ArtRecord& art() { return g_arts[A][0]; }
    // Fixes the random part of a gain, so exact numbers can be asserted. Queue again before each
    // further call that needs exact figures, since the draws are used up.
    void zeros(int n = 80) {
        for (int k = 0; k < n; ++k) headless::queue_rand(0);
    }
    int points(int c, int stat) { return g_character_growth[c].attribute_points[stat]; }
    int skill(int c, int s) { return g_character_growth[c][s]; }
    int experience(int c) { return g_character_growth[c].experience; }
};

TEST_F(CharBattleExperience, OneHitWithEveryDrawAtZero) {
    zeros();
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    EXPECT_EQ(experience(A), 120);         // h 120 x share 100 / 100
    // The factor is (10 - 0) x 2 + 20 = 40, so 100 becomes 40 practice; w is 30 at skill 0, and 40
    // x 30 / 100 = 12.
    EXPECT_EQ(skill(A, SKILL_SWORD), 12);  // practice 40, w 30
    // C = 100 x 180 / 100 = 180 for Str, Str, Dex (base 200) and the body of nature 0.
    EXPECT_EQ(points(A, STAT_STR), 2 * 432);
    // Dex stands once in the triple and earns one award: 200 x 180 / 100 = 360, then x 120 / 100 =
    // 432. Str stands twice and earns two.
    EXPECT_EQ(points(A, STAT_DEX), 432);
    EXPECT_EQ(points(A, STAT_HP), 648);
    EXPECT_EQ(points(A, STAT_ST), 302);
    EXPECT_EQ(points(A, STAT_AP), 367);  // (C + r10) / 2
    // Nature 0 grows HP, ST and AP but not MP.
    EXPECT_EQ(points(A, STAT_MP), 0);
    // The target: Vit and HP from the attacker's level.
    EXPECT_EQ(points(B, STAT_VIT), 432);
    EXPECT_EQ(points(B, STAT_HP), 648);
    // A plain hit trains neither of the target's defensive skills; those come from a miss, a parry
    // or a block. The target gets no battle experience either.
    EXPECT_EQ(skill(B, SKILL_EVASION), 0);
    EXPECT_EQ(skill(B, SKILL_DEFENCE), 0);
    EXPECT_EQ(experience(B), 0);
}

TEST_F(CharBattleExperience, ShareByHitsAndArea) {
    // B two levels below: h = 100, so the experience gained is the share.
    g_characters[B].level = 8;
    struct Case {
        int hits, area, share;
    } cases[] = {
        {5, 1, 25}, {1, 1, 100}, {1, 2, 60}, {10, 4, 15}, {1, 3, 40}, {20, 3, 10},
        {1, 5, 70}, {10, 5, 20}, {1, 6, 50}, {3, 7, 16},  {9, 8, 12}, {1, 9, 100},
    };
    for (const Case& k : cases) {
        // Starting from 0 makes each reading the gain of a single call.
        g_character_growth[A].experience = 0;
        art().hits = k.hits;
        // The area sits in the millions. The 5 in the low digits shows that the rest of the number
        // does not disturb the share.
        art().area = k.area * 1000000 + 5;
        // One fixed draw is enough here, as only the experience is compared; skills and attributes
        // may vary.
        headless::queue_rand(0);
        gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
        EXPECT_EQ(experience(A), k.share) << k.hits << " hits, area " << k.area;
    }
}

TEST_F(CharBattleExperience, NoHitsNoBadUnitsNothing) {
    // Whole records are kept and compared byte by byte, so a change to any skill, attribute, trait
    // progress or experience would show.
    CharacterGrowthRecord ga = g_character_growth[A], gb = g_character_growth[B];
    art().hits = 0;
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    art().hits = 1;
    gain_battle_experience(UNIT_A, 2 * UNIT_CODE_SIDE + 5, 0, 0, BATTLE_OUTCOME_HIT);  // empty slot
    gain_battle_experience(UNIT_A, 400 * UNIT_CODE_SIDE, 0, 0, BATTLE_OUTCOME_HIT);
    gain_battle_experience(-1, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    // Art slots 32 and -1 are refused just like the unit codes above that name nobody.
    gain_battle_experience(UNIT_A, UNIT_B, 32, 0, BATTLE_OUTCOME_HIT);
    gain_battle_experience(UNIT_A, UNIT_B, -1, 0, BATTLE_OUTCOME_HIT);
    // This overwrites the target's slot, so it has to stay the last case.
    g_battle_sides[2].slots[4].character = 3000;  // not a character id
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    EXPECT_EQ(std::memcmp(&ga, &g_character_growth[A], sizeof ga), 0);
    EXPECT_EQ(std::memcmp(&gb, &g_character_growth[B], sizeof gb), 0);
}

TEST_F(CharBattleExperience, LevelsAndThresholds) {
    // Lv x 200 + 2500: 4500 at Lv 10; the excess is lost.
    EXPECT_EQ(battle_level_threshold(10), 4500);
    g_character_growth[A].experience = 4490;
    zeros();
    // 4490 + 120 = 4610 passes the threshold by 110. The level goes up by one and those 110 are
    // not carried over.
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    EXPECT_EQ(g_characters[A].level, 11);
    EXPECT_EQ(experience(A), 0);

    // Lv 50: no experience, but skills and attributes still grow.
    g_characters[A].level = 50;
    // Raised along with the attacker: a target 40 levels lower would stop the attribute growth
    // that is checked below.
    g_characters[B].level = 60;
    zeros();
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    EXPECT_EQ(experience(A), 0);
    EXPECT_GT(skill(A, SKILL_SWORD), 0);
    EXPECT_GT(points(A, STAT_STR), 0);

    // A template's Lv 120 is set to 99 by its first battle growth.
    g_characters[A].level = 120;
    // No draws are queued because only the level is read. The level is corrected even though the
    // target is 60 levels lower.
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    EXPECT_EQ(g_characters[A].level, 99);
}

TEST_F(CharBattleExperience, MuchLowerTargets) {
    // 12 levels lower: no experience, the skill still grows.
    g_characters[A].level = 22;
    zeros();
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    EXPECT_EQ(experience(A), 0);
    EXPECT_GT(skill(A, SKILL_SWORD), 0);
    // 15 lower: no attribute points for the attacker; the target grows Vit and HP.
    std::memset(&g_character_growth[A], 0, sizeof g_character_growth[A]);
    // 25 against 10 is the gap of 15. The growth record was cleared just before, so points from
    // the earlier call cannot hide a failure.
    g_characters[A].level = 25;
    zeros();
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    for (int s = 0; s < STAT_COUNT; ++s) EXPECT_EQ(points(A, s), 0) << s;
    EXPECT_GT(points(B, STAT_VIT), 0);
    EXPECT_GT(points(B, STAT_HP), 0);
}

TEST_F(CharBattleExperience, BringingTheTargetDown) {
    g_characters[B].level = 8;  // h 100
    zeros();
    // Bringing the target down adds a flat 200 to the share and still trains the weapon skill, but
    // neither side gets attribute points, not even the target's usual Vit and HP.
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_DOWN);
    EXPECT_EQ(experience(A), 300);  // share 100 + 200
    EXPECT_GT(skill(A, SKILL_SWORD), 0);
    for (int s = 0; s < STAT_COUNT; ++s) {
        EXPECT_EQ(points(A, s), 0) << s;
        EXPECT_EQ(points(B, s), 0) << s;
    }
    EXPECT_EQ(skill(B, SKILL_EVASION), 0);
}

TEST_F(CharBattleExperience, TheTargetTrainsByOutcome) {
    struct Case {
        int outcome, skill, stat;
    } cases[] = {
        {BATTLE_OUTCOME_MISS, SKILL_EVASION, STAT_AGI},
        {BATTLE_OUTCOME_PARRIED, SKILL_EVASION, STAT_DEX},
        {BATTLE_OUTCOME_BLOCKED, SKILL_DEFENCE, STAT_VIT},
    };
    for (const Case& k : cases) {
        // The target's record is blanked for each row, so a row's skill and points come from its
        // own outcome.
        std::memset(&g_character_growth[B], 0, sizeof g_character_growth[B]);
        zeros();
        gain_battle_experience(UNIT_A, UNIT_B, 0, 0, k.outcome);
        // Evasion: practice 40, w = 100 + 150 - 70 = 180: 72. Defence: w 30: 12.
        EXPECT_EQ(skill(B, k.skill), k.skill == SKILL_EVASION ? 72 : 12) << k.outcome;
        // Each outcome rewards one attribute with a single award of 432, the same size as the
        // attacker's.
        EXPECT_EQ(points(B, k.stat), 432) << k.outcome;
        // HP comes along only with a block, where Vit grows, as it does when the target is hit.
        EXPECT_EQ(points(B, STAT_HP), k.outcome == BATTLE_OUTCOME_BLOCKED ? 648 : 0) << k.outcome;
    }
}

TEST_F(CharBattleExperience, TheSkillByArtKindAndItem) {
    g_items[7].type = 5;
    g_items[7].kind = SKILL_SHORT_SWORD;
    // Kinds 0 and 27 take the skill from the item, while kind 8 trains its own skill even with an
    // item in hand. Arts 9 and 112 train defence. A skill of 0 means that nothing may grow.
    struct Case {
        int art_id, kind, item, skill;
    } cases[] = {
        {50, 0, 0, 0},  // a generic weapon art without an item trains nothing
        {50, 0, 7, SKILL_SHORT_SWORD},
        {50, 27, 7, SKILL_SHORT_SWORD},
        {50, 8, 7, SKILL_GUN},
        {50, 14, 0, SKILL_MARTIAL_ARTS},
        {50, 32, 0, SKILL_WIND},
        {50, 36, 0, SKILL_FIRE},  // every school at 0: the first
        {9, 33, 0, SKILL_DEFENCE},
        {112, 1, 0, SKILL_DEFENCE},
        {50, 40, 7, 0},
    };
    for (const Case& k : cases) {
        std::memset(&g_character_growth[A], 0, sizeof g_character_growth[A]);
        art().art_type = k.art_id;
        art().weapon_kind = k.kind;
        zeros();
        gain_battle_experience(UNIT_A, UNIT_B, 0, k.item, BATTLE_OUTCOME_HIT);
        // Going through the whole range proves that the expected skill grew and that no other did.
        for (int s = SKILL_FIRST; s <= SKILL_LAST; ++s)
            EXPECT_EQ(skill(A, s) > 0, s == k.skill)
                << "art " << k.art_id << " kind " << k.kind << " skill " << s;
    }
    // Kind 36 takes the best school, the first of equals.
    std::memset(&g_character_growth[A], 0, sizeof g_character_growth[A]);
    g_character_growth[A][SKILL_EARTH] = 800;
    g_character_growth[A][SKILL_DARK] = 800;
    art().art_type = 50;
    art().weapon_kind = 36;
    zeros();
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    EXPECT_GT(skill(A, SKILL_EARTH), 800);
    // The later of two equal schools must stay exactly as it was: only one school is trained per
    // call.
    EXPECT_EQ(skill(A, SKILL_DARK), 800);
}

TEST_F(CharBattleExperience, AttributeTriplesAndNatures) {
    g_items[7].type = 5;
    g_items[7].kind = SKILL_SHORT_SWORD;
    // The thousands of form pick the nature: 0 grows HP, ST and AP, 1 grows MP and AP, 2 grows all
    // four and 3 none. Rows with nature 3 therefore show the weapon's triple alone.
    struct Case {
        int scaling, form, item;
        int str, vit, dex, agi, mag, cha;  // how many of each
        int hp, mp, st, ap;                // the nature's body stats that grow
    } cases[] = {
        {1 * 1000000, 0, 0, 3, 0, 0, 0, 0, 0, 1, 0, 1, 1},
        {7 * 1000000, 1000, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 1},
        {9 * 1000000, 2000, 0, 0, 0, 0, 0, 2, 1, 1, 1, 1, 1},
        {8 * 1000000, 3000, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0},
        {12 * 1000000 + 2000, 3000, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0},  // short sword by the art
        {0, 3000, 7, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0},                    // short sword by the item
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1},                       // no weapon: the nature only
        {14 * 1000000, 3000, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         // no triple
    };
    for (const Case& k : cases) {
        std::memset(&g_character_growth[A], 0, sizeof g_character_growth[A]);
        // With no kind on the art, the triple can come only from skill_scaling or, when that is 0,
        // from the item.
        art().weapon_kind = 0;
        art().skill_scaling = k.scaling;
        art().form = k.form;
        zeros();
        gain_battle_experience(UNIT_A, UNIT_B, 0, k.item, BATTLE_OUTCOME_HIT);
        const int per_point = 432;  // base 200 x 180 / 100 x 120 / 100
        // The loop below indexes this by stat number, so the order must stay that of the STAT_
        // constants from Str to Cha.
        int expect[] = {k.str, k.vit, k.dex, k.agi, k.mag, k.cha};
        for (int s = STAT_STR; s <= STAT_CHA; ++s)
            EXPECT_EQ(points(A, s), expect[s] * per_point) << k.scaling << " " << s;
        EXPECT_EQ(points(A, STAT_HP) > 0, k.hp == 1) << k.scaling;
        EXPECT_EQ(points(A, STAT_MP) > 0, k.mp == 1) << k.scaling;
        EXPECT_EQ(points(A, STAT_ST) > 0, k.st == 1) << k.scaling;
        EXPECT_EQ(points(A, STAT_AP) > 0, k.ap == 1) << k.scaling;
    }
}

TEST_F(CharBattleExperience, TraitProgressNeedsStoredSkillAndAStrongTarget) {
    g_trait_types[45].grade = 99;  // progress only
    g_characters[B].level = 45;
    g_characters[A].level = 44;
    g_character_growth[A][SKILL_SWORD] = 44;
    zeros();
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    // The skill grew past 45 in this call, and the test comes after the growth.
    EXPECT_EQ(g_character_growth[A].trait_progress[0], 45 * 1000000 + 1000);
    // The skill is past 45 by now, so the target's level of 44 is the one thing that holds
    // progress back, and the stored value stays the same.
    g_characters[B].level = 44;
    zeros();
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    EXPECT_EQ(g_character_growth[A].trait_progress[0], 45 * 1000000 + 1000);
    // Schools and martial arts.
    g_characters[B].level = 60;
    art().weapon_kind = 35;
    zeros();
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_MISS);
    EXPECT_EQ(g_character_growth[A].trait_progress[1], 0);  // 闇術 still below 45
    g_character_growth[A][SKILL_DARK] = 45;
    // A miss counts too once the stored skill is 45.
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_MISS);
    // An entry holds the trait number in the millions and the progress below it, so the division
    // leaves the trait. New traits take the next free entry: 45, then 58, then 59.
    EXPECT_EQ(g_character_growth[A].trait_progress[1] / 1000000, 58);
    art().weapon_kind = SKILL_MARTIAL_ARTS;
    g_character_growth[A][SKILL_MARTIAL_ARTS] = 4500;
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_PARRIED);
    EXPECT_EQ(g_character_growth[A].trait_progress[2] / 1000000, 59);
}

TEST_F(CharBattleExperience, TrainersInMockBattlesTeachMore) {
    g_characters[B].level = 8;  // h 100
    g_characters[B].job = JOB_TRAINER * 1000000;
    zeros();
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    EXPECT_EQ(experience(A), 100);  // not a mock battle
    // Kept before the record is cleared, to compare with the same blow in a mock battle.
    int plain_skill = skill(A, SKILL_SWORD);
    std::memset(&g_character_growth[A], 0, sizeof g_character_growth[A]);
    g_battles[1].kind = BATTLE_KIND_MOCK;
    zeros();
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    EXPECT_EQ(experience(A), 200);
    EXPECT_GT(skill(A, SKILL_SWORD), plain_skill);
    // Double gains double h.
    std::memset(&g_character_growth[A], 0, sizeof g_character_growth[A]);
    g_double_gains = 1;
    zeros();
    gain_battle_experience(UNIT_A, UNIT_B, 0, 0, BATTLE_OUTCOME_HIT);
    // Both bonuses multiply: 100 for the share, doubled by the trainer in a mock battle, doubled
    // again by the switch.
    EXPECT_EQ(experience(A), 400);
}

TEST_F(CharBattleExperience, PracticeAgainstAnOpponent) {
    // factor = (opponent Lv - skill level) x 2 + 20; at least 10 of practice.
    struct Case {
        // The skill level is value / 100. At value 1000 against level 0 the factor is (0 - 10) x 2
        // + 20 = 0, and then nothing is learnt, not even the minimum. With an amount of 10, 40
        // percent is 4, raised to 10.
        int opponent_level, value, amount, doubled, expected_practice;
    } cases[] = {
        {10, 0, 100, 0, 40},  {10, 0, 10, 0, 10},   {10, 0, 100, 1, 80},
        {0, 1000, 100, 0, 0}, {0, 900, 100, 0, 10},  // factor 2: 2 practice, raised to 10
    };
    for (const Case& k : cases) {
        g_characters[B].level = k.opponent_level;
        g_character_growth[A][SKILL_AXE] = k.value;
        g_double_gains = k.doubled;
        headless::queue_rand(0);
        grow_skill_against(A, SKILL_AXE, B, k.amount);
        // Axe cap 3000 with Str 10; w = 100 - (v - 3000 + 10000) / 100.
        int w = 100 - (k.value + 7000) / 100;
        // A gain is never less than 1. At value 900, w is 100 - 79 = 21 and 10 x 21 / 100 = 2,
        // giving 902; from 0 with 80 practice it is 80 x 30 / 100 = 24.
        int expected =
            k.expected_practice == 0 ? k.value : k.value + std::max(k.expected_practice * w / 100, 1);
        EXPECT_EQ(skill(A, SKILL_AXE), expected) << k.opponent_level << " " << k.value;
    }
    g_double_gains = 0;
    g_character_growth[A][SKILL_AXE] = 0;
    // From here on nothing may be learnt: no amount, no opponent, a skill number that is not the
    // axe's, and last a garrison character, whose kind stays set afterwards.
    grow_skill_against(A, SKILL_AXE, B, 0);
    grow_skill_against(A, SKILL_AXE, 0, 100);
    grow_skill_against(A, 77, B, 100);
    g_characters[A].kind = CHARACTER_KIND_GARRISON;
    grow_skill_against(A, SKILL_AXE, B, 100);
    EXPECT_EQ(skill(A, SKILL_AXE), 0);
}

}  // namespace
