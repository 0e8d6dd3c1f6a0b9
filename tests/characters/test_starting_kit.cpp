// Starting equipment, arts, traits, rank and wealth, looks, relations and the
// identity stamp of generated characters.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "characters/starting_kit.h"
#include "creation_fixture.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/master.h"

namespace {

using creation_test::DrawLog;

// Fills a few character rows by hand, runs one generator step on them and compares the packed
// fields it leaves in the global tables. SetUp clears the world for each test, make writes one
// person, and a test then adds skills, homes or superiors before it calls the roll. Chance is
// steered from outside: values queued with headless::queue_rand are handed out in order, so they
// must be queued before the roll and in the order the roll draws. A DrawLog opened before a call
// collects the range of each draw, which shows both the order of draws and that a refusal came
// before any draw.
class StartingKit : public ::testing::Test {
  protected:
    void SetUp() override { creation_test::clear_creation_world(); }
    // A person of the given job, growth type, age, sex and level.
    CharacterRecord& make(int c, int job, int growth, int age = 30, int sex = 0, int level = 10) {
        // The reference points into the global table, so it stays valid while other rows are made.
        // Items, sprite colours and relations are not cleared here; a test that makes the same
        // person twice keeps those from the first round.
        CharacterRecord& ch = g_characters[c];
        std::memset(&ch, 0, sizeof ch);
        std::memset(&g_character_growth[c], 0, sizeof g_character_growth[c]);
        std::memset(g_traits[c], 0, sizeof g_traits[c]);
        std::memset(g_arts[c], 0, sizeof g_arts[c]);
        ch.state = 1;
        // Two values share one int, so growth must stay below 100 or it would spill into the job.
        ch.job = job * 1000000 + growth * 10000;
        // Age 30 and sex 0 give 30050000: age in the millions, age + 20 in the thousands, sex in
        // the last digits.
        ch.age_sex = age * 1000000 + (age + 20) * 1000 + sex;
        ch.level = level;
        return ch;
    }
    int& skill(int c, int k) { return g_character_growth[c][k]; }
    // Equipment slots hold a row of g_items, not a type. Going through the row lets tests compare
    // types without knowing which free row the item landed in; an empty slot gives 0.
    int item_type_in(int c, int slot) {
        const int item = g_characters[c].equipment[slot];
        return item > 0 ? g_items[item].type : 0;
    }
};

TEST_F(StartingKit, OwnItemCopiesTheTypeAndSettlesIt) {
    // Container and owner of the master row are set to values that must not survive: the new item
    // gets its own container 1010000 and the owner passed in.
    g_item_types[1].container = 7123456;
    g_item_types[1].owner = 42;
    g_items[1].type = 9;  // row 1 taken
    const int row = create_own_item(1, 600);
    ASSERT_EQ(row, 2);
    EXPECT_EQ(g_items[row].type, 1);
    EXPECT_EQ(g_items[row].kind, 1);
    EXPECT_EQ(g_items[row].container, 1010000);
    EXPECT_EQ(g_items[row].owner, 600);
    EXPECT_STREQ(g_item_names[row], "item1");
    EXPECT_STREQ(g_item_descriptions[row], "desc1");
    EXPECT_EQ(create_own_item(0, 600), 0);
    EXPECT_EQ(create_own_item(ITEM_TYPE_ROWS, 600), 0);
    EXPECT_EQ(create_own_item(40, 600), 0);  // an empty master row
    // With a type in every row from 1 to 99999 the search finds nothing, and the result is 0, the
    // same answer as for a bad type number.
    for (int r = 1; r <= 99999; ++r) g_items[r].type = 1;
    EXPECT_EQ(create_own_item(1, 600), 0);
}

TEST_F(StartingKit, CreationRunFindsTheSameRows) {
    g_items[1].type = 1;
    g_items[3].type = 1;
    begin_creation_run();
    // Rows 1 and 3 are taken, so the run fills the gap at 2, steps over 3 and goes on with 4 and
    // 5. Its rows must be those a search from row 1 would give.
    EXPECT_EQ(create_own_item(27, 600), 2);
    EXPECT_EQ(create_own_item(27, 600), 4);
    EXPECT_EQ(create_own_item(27, 600), 5);
    end_creation_run();
    g_items[2].type = 0;  // freed after the run: the next search starts from row 1 again
    note_item_row_freed(2);
    EXPECT_EQ(create_own_item(27, 600), 2);
}

TEST_F(StartingKit, WeaponsAndShields) {
    // Martial arts above every weapon skill: no weapon, no shield.
    make(600, JOB_ADVENTURER, 1);
    skill(600, SKILL_SWORD) = 300;
    skill(600, SKILL_MARTIAL_ARTS) = 400;
    roll_starting_weapon(600);
    EXPECT_EQ(g_characters[600].equipment[0], 0);
    EXPECT_EQ(g_characters[600].equipment[1], 0);

    struct Case {
        int skill;
        int growth;
        int weapon;
        int shield;
    };
    // Each row is skill, growth type, expected weapon type and expected shield type. With a
    // one-handed weapon the growth type decides the shield: 1 and 3 give type 3, while 5, 6 and 7
    // give type 6. A shield of 0 marks the two-handed weapons.
    const Case cases[] = {
        {SKILL_SWORD, 1, 1, 3}, {SKILL_SWORD, 3, 1, 3},       {SKILL_SPEAR, 5, 8, 6},
        {SKILL_AXE, 6, 10, 6},  {SKILL_SHORT_SWORD, 7, 7, 6}, {SKILL_GREAT_SWORD, 1, 11, 0},
        {SKILL_BOW, 5, 13, 0},  {SKILL_GUN, 6, 14, 0},        {SKILL_STAFF, 3, 12, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.skill);
        make(601, JOB_SOLDIER, k.growth);
        skill(601, k.skill) = 500;
        skill(601, SKILL_SWORD + (k.skill == SKILL_SWORD ? 1 : 0)) += 100;  // a weaker second skill
        DrawLog log;
        roll_starting_weapon(601);
        // A person with a weapon skill gets the weapon of the best one, 500 against 100 here,
        // without drawing at all.
        EXPECT_TRUE(log.ranges.empty());
        EXPECT_EQ(item_type_in(601, 0), k.weapon);
        EXPECT_EQ(item_type_in(601, 1), k.shield);
    }
}

TEST_F(StartingKit, UnskilledWeaponsByJob) {
    // A caster or a magic shop keeper gets a staff; a soldier draws a weapon; a commoner gets none.
    make(600, JOB_COMMONER, 0);
    skill(600, SKILL_WATER) = 100;
    roll_starting_weapon(600);
    EXPECT_EQ(item_type_in(600, 0), 12);
    make(601, JOB_COMMONER, 0);
    DrawLog log;
    roll_starting_weapon(601);
    EXPECT_EQ(g_characters[601].equipment[0], 0);
    EXPECT_TRUE(log.ranges.empty());
    make(602, JOB_OFFICER, 0);
    for (int v : {10400, 0}) headless::queue_rand(v);  // a gun; two-handed, so no shield draw
    roll_starting_weapon(602);
    EXPECT_EQ(item_type_in(602, 0), 14);
    // The log has been open since person 601, so the single range also proves that the second
    // queued value was not asked for.
    EXPECT_EQ(log.ranges, (std::vector<int>{10499}));
}

TEST_F(StartingKit, ArmourByJobAndGrowthType) {
    struct Case {
        int job;
        int growth;
        int body;
        int piece;
    };
    // Job and growth type decide together: growth 0 gives body armour 27 to a lord but 5 to a
    // soldier, and growth 1 gives 27 to a commoner but 33 to a magic shop keeper. A piece of 0
    // means slot 3 stays empty.
    for (Case k :
         {Case{JOB_COMMONER, 1, 27, 0}, Case{JOB_ADVENTURER, 3, 2, 0}, Case{JOB_TRAINER, 7, 33, 0},
          Case{JOB_SOLDIER, 0, 5, 0}, Case{JOB_MAGIC_SHOP, 1, 33, 0}, Case{JOB_CASTLE_LORD, 5, 2, 22},
          Case{JOB_OFFICER, 2, 33, 22}, Case{JOB_LORD, 0, 27, 0}, Case{JOB_MONARCH, 0, 5, 22}}) {
        make(600, k.job, k.growth);
        roll_starting_armour(600);
        EXPECT_EQ(item_type_in(600, 2), k.body) << k.job;
        EXPECT_EQ(item_type_in(600, 3), k.piece) << k.job;
    }
}

// Adds a small art master to the cleared world, so that the rolls have only these six arts to
// choose from and their outcome can be worked out by hand.
class StartingArts : public StartingKit {
  protected:
    void SetUp() override {
        StartingKit::SetUp();
        // The arguments start with art number, kind and tier, and the last one is the class. Kind
        // 1 is checked against the sword skill in the tests below.
        creation_test::set_art_master(8, 1, 1, 0, 2);
        creation_test::set_art_master(58, 1, 2, 0, 2);
        creation_test::set_art_master(59, 1, 3, 0, 2);
        creation_test::set_art_master(170, 36, 1, 0, 2);  // kind 36 reads the best weapon skill
        creation_test::set_art_master(81, 36, 1, 0, 1);
        creation_test::set_art_master(90, 1, 1, 0, 0);  // never given
    }
};

TEST_F(StartingArts, TrainerLearnsItsFirstTwoArtsEvenOnTheWorstDraws) {
    make(600, JOB_TRAINER, 0, 40, 0, 15);
    skill(600, SKILL_SWORD) = 1000;
    for (int k = 0; k < 10; ++k) headless::queue_rand(999999);
    offer_skill_arts(SKILL_SWORD, 0, 600);
    EXPECT_EQ(g_arts[600][0].art_type, 8);
    EXPECT_EQ(g_arts[600][1].art_type, 58);
    // The chance follows the formula in OfferRefusals: at level 15 it is 200 x (15 + 50) x 50 /
    // 100 = 6500. Skill 1000 covers the 900 that tier 3 asks for, so it is the draw that refuses
    // art 59.
    EXPECT_EQ(g_arts[600][2].art_type, 0);  // chance 6500 against a draw of 12000
    EXPECT_STREQ(g_art_names[600][1], "art58");
    EXPECT_STREQ(g_art_descriptions[600][1], "artdesc58");
}

TEST_F(StartingArts, OfferRefusals) {
    make(600, JOB_ADVENTURER, 0, 30, 0, 5);
    // Both skills are far above any need, so the refusals that follow come from level, class,
    // growth type or art number and not from skill.
    skill(600, SKILL_SWORD) = 3000;
    skill(600, SKILL_STAFF) = 3000;
    DrawLog log;
    EXPECT_EQ(offer_art(600, 58, 0), 0);  // tier 2 needs level 6
    EXPECT_EQ(offer_art(600, 90, 0), 0);  // never given by the generators
    EXPECT_EQ(offer_art(600, 81, 0), 0);  // only for growth types 2 and 7
    EXPECT_EQ(offer_art(600, 0, 0), 0);
    EXPECT_EQ(offer_art(600, 400, 0), 0);
    EXPECT_TRUE(log.ranges.empty());
    // A skill level is 100 points, so tier 1 needs 3 x 1 x 100 = 300 and 299 falls just short.
    skill(600, SKILL_SWORD) = 299;  // below level 3 x tier 1 of skill
    EXPECT_EQ(offer_art(600, 8, 0), 0);
    EXPECT_TRUE(log.ranges.empty());
    skill(600, SKILL_SWORD) = 300;
    headless::queue_rand(0);
    EXPECT_EQ(offer_art(600, 8, 0), 1);
    EXPECT_EQ(offer_art(600, 8, 0), 0);  // already learned
    // Chance: 200 (fighter) x (5 + 50) x 50 / 100 = 5500 against R(4000).
    EXPECT_EQ(log.ranges, (std::vector<int>{4000}));
}

TEST_F(StartingArts, WildGradesAndLevelsFromTheFilesAreBounded) {
    // The grade and the level come from the data files. A grade below 0 is never offered; a
    // level at the int limit gives the highest chance rather than one that wraps below 0.
    make(600, JOB_ADVENTURER, 0, 30, 0, INT32_MAX);
    skill(600, SKILL_SWORD) = 3000;
    headless::queue_rand(3999);
    EXPECT_EQ(offer_art(600, 8, 0), 1);  // the worst draw of R(4000)
    DrawLog log;
    for (int grade : {INT32_MIN, -1, INT32_MAX}) {
        // The art learned above has to go first, or the offer would be refused as already learned
        // and the grade would not be tested.
        std::memset(g_arts[600], 0, sizeof g_arts[600]);
        g_art_types[8].grade = grade;
        EXPECT_EQ(offer_art(600, 8, 0), 0) << grade;
    }
    EXPECT_TRUE(log.ranges.empty());
}

TEST_F(StartingArts, MasteryArtForAStrongFirstSkillThenTheRandomList) {
    make(600, JOB_SOLDIER, 1, 30, 0, 10);
    skill(600, SKILL_SWORD) = 500;
    for (int k = 0; k < 200; ++k) headless::queue_rand(0);
    DrawLog log;
    roll_starting_arts(600);
    EXPECT_EQ(g_arts[600][0].art_type, 170);
    EXPECT_EQ(g_arts[600][1].art_type, 8);
    // Random list: only master 81 (tier 1, class 1); one entry stops the draw.
    EXPECT_EQ(g_arts[600][2].art_type, 0);
    // The two draws belong to arts 170 and 8, both of tier 1. Sword 500 is below the 600 that tier
    // 2 needs, so 58 and 59 are refused before a draw, and 81 is refused for growth type 1.
    EXPECT_EQ(log.ranges, (std::vector<int>{4000, 4000}));
}

// An offer succeeds when the draw is above (10 + cost) x 512: cost 12 gives 22 x 512 = 11264, cost
// 9 gives 19 x 512 = 9728. Each category has its own slots; the first trait lands in slot 0 for
// battle, 6 for politics and 11 for extra.
TEST_F(StartingKit, TraitRules) {
    creation_test::set_trait(45, 3, TRAIT_CATEGORY_BATTLE);
    creation_test::set_trait(7, 12, TRAIT_CATEGORY_POLITICS);
    creation_test::set_trait(8, 9, TRAIT_CATEGORY_POLITICS);
    creation_test::set_trait(174, 1, TRAIT_CATEGORY_EXTRA);
    creation_test::set_trait(120, 9, TRAIT_CATEGORY_BATTLE);
    make(600, JOB_COMMONER, 0, 30, 1);

    // Cost 12: the threshold 11264 is above the largest draw.
    headless::queue_rand(11240);
    EXPECT_EQ(offer_trait(600, 7), 0);
    // Cost 9: 9728 is below it.
    headless::queue_rand(11240);
    EXPECT_EQ(offer_trait(600, 8), 1);
    EXPECT_EQ(g_traits[600][6], 8);
    EXPECT_EQ(offer_trait(600, 8), 0);  // not twice
    // Trait 45 needs sword level 10.
    skill(600, SKILL_SWORD) = 999;
    EXPECT_EQ(offer_trait(600, 45), 0);
    skill(600, SKILL_SWORD) = 1000;
    headless::queue_rand(11240);
    EXPECT_EQ(offer_trait(600, 45), 1);
    EXPECT_EQ(g_traits[600][0], 45);
    // Trait 120 without martial arts: 19 x 512 x 1.4 = 13619 can never pass.
    headless::queue_rand(11240);
    EXPECT_EQ(offer_trait(600, 120), 0);
    // A woman rarely gets 174, and an extra trait needs a coin toss for its slot.
    for (int v : {65}) headless::queue_rand(v);
    EXPECT_EQ(offer_trait(600, 174), 0);
    for (int v : {64, 511}) headless::queue_rand(v);
    EXPECT_EQ(offer_trait(600, 174), 0);
    // In order: 64 passes the check for women where 65 failed, 512 wins the toss where 511 lost,
    // and 11240 beats the threshold (10 + 1) x 512 = 5632.
    for (int v : {64, 512, 11240}) headless::queue_rand(v);
    EXPECT_EQ(offer_trait(600, 174), 1);
    EXPECT_EQ(g_traits[600][11], 174);
    EXPECT_EQ(offer_trait(600, 400), 0);
}

TEST_F(StartingKit, RankFameAndGold) {
    struct Case {
        int job;
        int age;
        int rank;
        int achiev;
        int infl;
    };
    const Case cases[] = {
        {JOB_MONARCH, 20, 9, 9999, 1000}, {JOB_OFFICER, 60, 8, 9999, 500},
        {JOB_OFFICER, 29, 4, 1000, 100},  {JOB_CORPS_LEADER, 39, 7, 6000, 400},
        {JOB_SOLDIER, 25, 2, 250, 0},     {JOB_LORD, 45, 7, 6000, 400},
    };
    // No draws are queued for these cases, so of the gold only the rounding to tens is checked.
    // Merit and influence share one int: 6000 and 400 are stored as 60000400.
    for (const Case& k : cases) {
        make(600, k.job, 0, k.age);
        roll_rank_and_wealth(600);
        const CharacterRecord& ch = g_characters[600];
        EXPECT_EQ(ch.rank / 1000000, k.rank) << k.job;
        EXPECT_EQ(ch.merit_influence / 10000, k.achiev) << k.job;
        EXPECT_EQ(ch.merit_influence % 10000, k.infl) << k.job;
        EXPECT_EQ(ch.gold % 10, 0);
    }
    // A commoner's Achiev is its Fame: (10 + 80 - 60) x 5 = 150, x (50 + 9 - 5) / 100 = 81.
    make(601, JOB_COMMONER, 0, 40);
    g_characters[601].personality = 70 * 1000000;  // karma 70: Evil (350 - 325) x 50 / 100 = 12
    // The first draw is the 9 in the Fame factor, the second sets the gold percentage to 95 + 10 =
    // 105. The child below draws 0 and so gets 95.
    for (int v : {9, 10}) headless::queue_rand(v);
    roll_rank_and_wealth(601);
    EXPECT_EQ(g_characters[601].fame_evil, 81 * 10000 + 12);
    EXPECT_EQ(g_characters[601].merit_influence, 81 * 10000);
    EXPECT_EQ(g_characters[601].gold, 1000 * 105 / 100);
    // A child's Gold: 7 x 25 x 95 / 100 = 166.25, down to 160.
    make(602, JOB_COMMONER, 0, 7);
    for (int v : {0, 0}) headless::queue_rand(v);
    roll_rank_and_wealth(602);
    EXPECT_EQ(g_characters[602].gold, 160);
}

TEST_F(StartingKit, LooksStayWithinTheirTables) {
    SeedRand(8);
    for (int n = 0; n < 400; ++n) {
        // Odd rounds are 70 years old, even rounds run from 8 to 46, so both the child limit of 12
        // and the white hair limit of 65 are met from either side.
        const int age = n % 2 ? 70 : 8 + n % 40;
        const int sex = n % 3 == 0 ? 1 : 0;
        CharacterRecord& ch = make(600, n % 22, n % 13, age, sex);
        roll_appearance_parts(600);
        const int head = ch.appearance / 1000000;
        const int body = ch.appearance / 1000 % 1000;
        const int eye = ch.appearance % 1000;
        EXPECT_TRUE(head >= 1 && head <= 20);
        EXPECT_TRUE(body >= 1 && body <= 24);
        EXPECT_TRUE(eye >= 1 && eye <= 25);
        // A man gets an odd head number, with head 4 as the one exception.
        EXPECT_TRUE(sex != 0 || head % 2 == 1 || head == 4) << head;
        EXPECT_LE(ch.appearance2 / 1000000, 15);
        EXPECT_EQ(ch.portrait_scale, age < 12 ? PORTRAIT_SCALE_CHILD : PORTRAIT_SCALE_ADULT);
        if (age >= 65) {
            const int hair = g_sprite_colours[600][0];
            // A colour is packed as three decimal digits per channel. The lower bound 144 is 150 x
            // 96 / 100.
            for (int channel : {hair / 1000000, hair / 1000 % 1000, hair % 1000}) {
                EXPECT_GE(channel, 144);
                EXPECT_LE(channel, 197);  // 190 x 104 / 100
            }
        }
    }
}

TEST_F(StartingKit, SkinColourOfThePaletteIsZero) {
    make(600, 0, 0);
    // The first draw picks the palette entry, the next three vary red, green and blue by 96 + draw
    // per cent. The zero entry uses up its three draws as well; otherwise the 7s would be left
    // over and shift the draws of the next roll. In the sprite builder a colour of 0 means an
    // unchosen group.
    for (int v : {1000, 7, 7, 7}) headless::queue_rand(v);
    roll_sprite_colour(600, 1);
    EXPECT_EQ(g_sprite_colours[600][1], 0);
    for (int v : {0, 7, 0, 0}) headless::queue_rand(v);
    roll_sprite_colour(600, 1);
    // Draws 7, 0, 0 mean 103, 96 and 96 per cent, each cut down to a whole number: 250, 222 and
    // 185, stored as 250222185.
    EXPECT_EQ(g_sprite_colours[600][1], 243 * 103 / 100 * 1000000 + 232 * 96 / 100 * 1000 + 193 * 96 / 100);
    for (int v : {100, 100, 100, 0, 0, 0}) headless::queue_rand(v);
    roll_sprite_colour(600, 2);  // dark: x 65 %
    // A draw of 100 gives the channel 150; 65 per cent of it is 97, and 96 per cent of that is 93.
    const int d = 150 * 65 / 100 * 96 / 100;
    EXPECT_EQ(g_sprite_colours[600][2], d * 1000000 + d * 1000 + d);
}

// Sets up three places on one map row, at columns 100, 110 and 500. Places 60 and 61 are thus
// neighbours 10 cells apart, and 62 lies 400 cells from 60; a person is put in one of them through
// the home field.
class InitialRelations : public StartingKit {
  protected:
    void SetUp() override {
        StartingKit::SetUp();
        g_area_places[60].site = 100 * 1024 + 100;
        g_area_places[61].site = 100 * 1024 + 110;
        g_area_places[62].site = 100 * 1024 + 500;
    }
    // A location on an area map: 1000000 plus the place times 10000 plus a cell, so place 60 gives
    // 1600065. The distance between two homes comes from the sites of their places.
    static int home_in(int place) { return 1000000 + place * 10000 + 65; }
};

TEST_F(InitialRelations, NeighbouringRulersAndFarRulers) {
    // The home is written on the returned record because make has just cleared it.
    make(600, JOB_MONARCH, 0).home = home_in(60);
    make(601, JOB_MONARCH, 0).home = home_in(61);
    make(602, JOB_MONARCH, 0).home = home_in(62);
    // 601: 350 and war on a low draw; 602 (400 cells away): the ordinary rule, a draw above 100.
    for (int v : {0, 0, 5000}) headless::queue_rand(v);
    DrawLog log;
    roll_initial_relations(600);
    // The neighbour takes two draws, for affinity and for war, while the far ruler takes one. The
    // results are stored in both directions.
    EXPECT_EQ(log.ranges, (std::vector<int>{300, 1024, 10000}));
    EXPECT_EQ(g_relations[600][601], make_relation_cell(350, FORCE_STATE_WAR, 0));
    EXPECT_EQ(g_relations[601][600], make_relation_cell(350, FORCE_STATE_WAR, 0));
    EXPECT_EQ(g_relations[600][602], make_relation_cell(500, 0, 0));
    EXPECT_EQ(g_relations[602][600], make_relation_cell(500, 0, 0));
}

TEST_F(InitialRelations, MastersNeighboursAndKinAreKnownBetter) {
    CharacterRecord& c = make(600, JOB_OFFICER, 0);
    c.home = home_in(60);
    // The master is packed above the direct superior. Person 602 below has the same master and no
    // superior of his own.
    c.superiors = 601 * 10000 + 602;
    make(601, JOB_LORD, 0).home = home_in(61);
    make(602, JOB_OFFICER, 0).home = home_in(62);
    g_characters[602].superiors = 601 * 10000;
    make(603, JOB_COMMONER, 0).home = home_in(60);
    // The kin has to be in the cell before the roll, which sets the affinity and must keep the
    // kin.
    g_relations[600][603] = make_relation_cell(0, 0, KIN_CHILD);
    make(604, JOB_COMMONER, 0);
    // 601 (master): 600, always drawn (w 999999 + 1000); 602 (superior, same master): 99999 + 1000;
    // 603 (neighbour and child): 1100; 604: 100. Every draw 0, each one round, then 0 < 30 stops it.
    for (int k = 0; k < 16; ++k) headless::queue_rand(0);
    roll_initial_relations(600);
    // The single round with a draw of 0 takes 20 off everyone. Before it the values are 600 for
    // the master, 650 for the superior under the same master, 700 for the child next door and 500
    // for the stranger.
    EXPECT_EQ(relation_affinity(g_relations[600][601]), 600 - 20);
    EXPECT_EQ(relation_affinity(g_relations[600][602]), 500 + 50 + 100 - 20);
    EXPECT_EQ(relation_affinity(g_relations[600][603]), 700 - 20);
    EXPECT_EQ(relation_kin(g_relations[600][603]), KIN_CHILD);
    EXPECT_EQ(relation_affinity(g_relations[600][604]), 480);
    for (int i = 601; i <= 604; ++i) EXPECT_EQ(g_relations[600][i], g_relations[i][600]) << i;
}

TEST_F(StartingKit, IdentityStampTakesOnePass) {
    g_profile[PROFILE_ID] = 1234567;
    g_profile[PROFILE_FIRST_TIME] = 5 * 1000000 + 6 * 10000 + 789;
    // Year, month, day, hour, minute, second. The date stamp keeps the year's last two digits and
    // ends with the hour, 26121420; the time stamp holds minute and second followed by the 789
    // from the profile's first time, 31450789.
    const int now[6] = {2026, 12, 14, 20, 31, 45};
    std::memcpy(g_local_time, now, sizeof now);
    make(600, 0, 0);
    g_characters[601].state = 1;
    g_characters[601].serial = 4242;
    headless::queue_rand(4242);  // the same serial: no registered character matches, so it stays
    DrawLog log;
    stamp_character_identity(600);
    // One range means one draw: the serial shared with person 601 does not lead to a second try.
    EXPECT_EQ(log.ranges, (std::vector<int>{90000000}));
    const CharacterRecord& ch = g_characters[600];
    EXPECT_EQ(ch.identity, 600);
    EXPECT_EQ(ch.serial, 4242);
    EXPECT_EQ(ch.profile_id, 1234567);
    EXPECT_EQ(ch.created_date, 26 * 1000000 + 12 * 10000 + 14 * 100 + 20);
    EXPECT_EQ(ch.created_time, 31 * 1000000 + 45 * 10000 + 789);
}

}  // namespace
