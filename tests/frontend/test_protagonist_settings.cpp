// The protagonist's starting job, skills, first art, placing and bonus points, and the
// cursor map of the settings screen.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/protagonist_editor.h"
#include "frontend/protagonist_settings.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"

namespace {

// Each test packs values into the scratch character's row of the global tables, calls one settings
// function, and reads the same tables back. The functions cover the two ends of the settings
// screen: scoring and converting the choices, then granting skills, a first art and a place in the
// world. Several tests call a function repeatedly without a reset, so their steps build on what
// earlier ones left. The cursor test is separate: it uses neither the fixture nor the tables and
// checks a plain mapping from position and key to position.
constexpr int ROW = SCRATCH_CHARACTER;

class ProtagonistSettingsTest : public ::testing::Test {
  protected:
    // Also called by hand inside a test's case loop, so it must clear everything
    // grant_starting_skills leaves in the row: level, skills, and the first art with its name.
    void SetUp() override {
        headless::reset();
        g_characters[ROW] = CharacterRecord{};
        for (int k = 0; k < TRAIT_SLOT_INTS; ++k) g_traits[ROW][k] = 0;
        g_character_growth[ROW] = CharacterGrowthRecord{};
        g_arts[ROW][0] = ArtRecord{};
        std::memset(g_art_names[ROW][0], 0, ART_NAME_BYTES);
    }
    // The minimum base values: 2305 bonus points before traits and talents.
    static void set_minimum_values() {
        // Only the base values are written. Traits, talents and race stay as they are, so a test
        // can call this midway to undo changed values alone.
        CharacterRecord& c = g_characters[ROW];
        c.base_hp = 100, c.base_mp = 10, c.base_st = 50, c.base_ap = 100;
        c.base_str = c.base_vit = c.base_dex = c.base_agi = c.base_mag = c.base_cha = c.base_int =
            c.base_com = 5;
    }
    // Replaces the whole packed field, leaving the lower four digits 0: job 21 with growth 6 gives
    // 21060000.
    static void set_job(int job, int growth) { g_characters[ROW].job = job * 1000000 + growth * 10000; }
    static int skill(int s) { return g_character_growth[ROW][s]; }
};

TEST_F(ProtagonistSettingsTest, BonusPointsOfValuesTraitsTalentsAndWeakRace) {
    set_minimum_values();
    EXPECT_EQ(compute_bonus_points(), 2305);

    CharacterRecord& c = g_characters[ROW];
    // One point more costs 10 for strength, 5 for MP, 2 for AP, 3 for ST and 1 for HP, the order
    // of the terms below: 2305 - 21 = 2284.
    c.base_str += 1, c.base_mp += 1, c.base_ap += 1, c.base_st += 1, c.base_hp += 1;
    EXPECT_EQ(compute_bonus_points(), 2305 - 10 - 5 - 2 - 3 - 1);
    set_minimum_values();

    // A trait costs 5 * (grade + 8), here 50. The same trait in two counted slots is paid for
    // twice.
    g_trait_types[7].grade = 2;
    g_traits[ROW][6] = 7;    // a politics slot
    g_traits[ROW][13] = 7;   // an extra slot
    g_traits[ROW][15] = 7;   // outside the slots the screen sets: not counted
    g_traits[ROW][1] = 900;  // no such trait: costs nothing
    EXPECT_EQ(compute_bonus_points(), 2305 - 2 * 50);
    // Slots 15 and 1 keep their values, so the totals below also rely on those two costing
    // nothing.
    g_traits[ROW][6] = g_traits[ROW][13] = 0;

    // Skills 3 and 15 cost 100 together. The lowest group is free here, though
    // grant_starting_skills does count it as a talent.
    c.talents = 3 * 1000000 + 15 * 1000 + 9;  // the lowest group is not the screen's
    EXPECT_EQ(compute_bonus_points(), 2305 - 100);
    c.talents = 150 * 1000000;  // no such skill
    EXPECT_EQ(compute_bonus_points(), 2305);
    c.talents = 0;

    // Pairs of weak race and points given back. The race field holds the weak race in its last two
    // digits, so 1000002 means 2 and yields 2355.
    const int weak_bonus[][2] = {{0, 0}, {1, 100}, {2, 50}, {6, 50}, {7, 0}, {99, 0}};
    for (const auto& w : weak_bonus) {
        c.race = 1 * 1000000 + w[0];
        EXPECT_EQ(compute_bonus_points(), 2305 + w[1]) << "weak race " << w[0];
    }
}

TEST_F(ProtagonistSettingsTest, JobFollowsStatusAndGrowthChoices) {
    // Only the last two digits, 45, survive an update. The arguments are menu positions, not
    // codes: growth choice 2 becomes code 6, and status 1 becomes job 21, giving 21060145.
    g_characters[ROW].job = 7 * 1000000 + 3 * 10000 + 45;
    update_job_from_settings({1, 2});  // 兵士, 軽量戦士
    EXPECT_EQ(g_characters[ROW].job, 21 * 1000000 + 6 * 10000 + 1 * 100 + 45);
    update_job_from_settings({6, 11});  // 薬屋, 盗賊: no service pair for a trade
    EXPECT_EQ(g_characters[ROW].job, 3 * 1000000 + 12 * 10000 + 1 * 100 + 45);
    update_job_from_settings({4, 0});
    EXPECT_EQ(g_characters[ROW].job, 19 * 1000000 + 0 * 10000 + 1 * 100 + 45);
}

TEST_F(ProtagonistSettingsTest, LevelOneTableWithElementAndTalents) {
    set_job(JOB_INN, GROWTH_SORCERER);
    g_characters[ROW].element = ELEMENT_FIRE;
    g_characters[ROW].talents = SKILL_STAFF * 1000000 + 200 * 1000 + SKILL_COOKING;  // 200 names no skill
    grant_starting_skills();
    EXPECT_EQ(g_characters[ROW].level, 1);
    // The sorcerer's table gives every school 3. Fire gains 2 for the character's own element,
    // water and wind are halved as its opposites (3 / 2 = 1), and earth stays at 3. Levels are
    // stored times 100.
    EXPECT_EQ(skill(SKILL_FIRE), 500);
    EXPECT_EQ(skill(SKILL_WATER), 100);
    EXPECT_EQ(skill(SKILL_WIND), 100);
    EXPECT_EQ(skill(SKILL_EARTH), 300);
    EXPECT_EQ(skill(SKILL_LIGHT), 300);
    EXPECT_EQ(skill(SKILL_DARK), 300);
    // Staff is 3 from the table plus 3 for the talent.
    EXPECT_EQ(skill(SKILL_STAFF), 600);
    EXPECT_EQ(skill(SKILL_COOKING), 400 + 300);  // job 6: cooking 4, then the talent
    EXPECT_EQ(skill(SKILL_NEGOTIATION), 300);
    EXPECT_EQ(skill(SKILL_MAGIC), 300);
    EXPECT_EQ(g_art_names[ROW][0][0], '\0');  // level 1: no art
}

TEST_F(ProtagonistSettingsTest, ApothecaryKeepsItsLevelAndGetsOnlyItsTradeSkills) {
    set_job(JOB_APOTHECARY, GROWTH_MERCHANT);
    g_characters[ROW].level = 7;
    g_character_growth[ROW][SKILL_SWORD] = 900;  // cleared first
    grant_starting_skills();
    EXPECT_EQ(g_characters[ROW].level, 7);
    EXPECT_EQ(skill(SKILL_MEDICINE), 400);
    // The merchant's level-one table would give negotiation 5, so 300 shows that the growth type
    // adds nothing for this job.
    EXPECT_EQ(skill(SKILL_NEGOTIATION), 300);
    EXPECT_EQ(skill(SKILL_SWORD), 0);
    for (int s = SKILL_FIRE; s <= SKILL_DARK; ++s) EXPECT_EQ(skill(s), 0);
}

TEST_F(ProtagonistSettingsTest, LevelTenTableAndFirstArtByBestSkill) {
    // Marker names: the first art takes its name from one of these rows, so the name alone tells
    // which kind was chosen.
    std::strcpy(g_art_type_names[170], "weapon");
    std::strcpy(g_art_type_names[171], "unarmed");
    std::strcpy(g_art_type_names[172], "school");
    struct Case {
        int growth, element, talents;
        const char* art;
    };
    // On equal levels the earlier skill wins. The merchant's negotiation reaches 10 but does not
    // compete, so his short sword at 5 decides.
    const Case cases[] = {
        {GROWTH_MERCHANT, 0, 0, "weapon"},                           // short sword 5 is the best
        {GROWTH_SORCERER, ELEMENT_WATER, 0, "school"},               // water 12 beats the staff 7
        {GROWTH_THIEF, 0, SKILL_MARTIAL_ARTS * 1000000, "unarmed"},  // 7 + 3 beats sword 7
        {GROWTH_NORMAL, ELEMENT_NONE, 0, "weapon"},                  // all 5: the sword stays best
    };
    for (const Case& k : cases) {
        SetUp();
        set_job(JOB_ADVENTURER, k.growth);
        g_characters[ROW].element = k.element;
        g_characters[ROW].talents = k.talents;
        grant_starting_skills();
        EXPECT_EQ(g_characters[ROW].level, 10);
        EXPECT_STREQ(g_art_names[ROW][0], k.art) << "growth " << k.growth;
    }
    // The last case: every school 5, halved without an element, scaled.
    EXPECT_EQ(skill(SKILL_FIRE), 200);
    EXPECT_EQ(skill(SKILL_SWORD), 500);
}

TEST_F(ProtagonistSettingsTest, PlacingByJob) {
    constexpr int PLACE = 60;
    g_area_places[PLACE] = PlaceRecord{};
    g_area_places[PLACE].kind = PLACE_KIND_TOWN;
    g_area_places[PLACE].ruler = 5;
    // An outdoor home code: cell 77 of place 60, or 1600077.
    const int home = 1000000 + PLACE * 10000 + 77;
    g_interiors[300] = InteriorRecord{};
    g_interiors[300].building_kind = 2;
    g_interiors[300].parent = PLACE;
    g_place_interiors[PLACE][0] = 300;
    // A zero ends the place's list of interiors.
    g_place_interiors[PLACE][1] = 0;

    // From here on only the job changes between calls, while home, rank and ownership carry over.
    // The lord comes before the monarch because the monarch replaces ruler 5, which the lord must
    // leave alone.
    set_job(JOB_LORD, 0);
    g_characters[ROW].home = home;
    place_protagonist();
    EXPECT_EQ(g_area_places[PLACE].lord, ROW);
    EXPECT_EQ(g_area_places[PLACE].ruler, 5);

    set_job(JOB_MONARCH, 0);
    place_protagonist();
    EXPECT_EQ(g_area_places[PLACE].ruler, ROW);

    set_job(JOB_OFFICER, 0);
    // The rank sits in the millions. The lower digits, 123, must survive both the officer's and
    // the soldier's placing.
    g_characters[ROW].rank = 2 * 1000000 + 123;
    place_protagonist();
    EXPECT_EQ(g_characters[ROW].rank, RANK_KNIGHT * 1000000 + 123);
    EXPECT_EQ(g_characters[ROW].merit_influence, 10000000);
    EXPECT_EQ(g_characters[ROW].home, home);

    set_job(JOB_SOLDIER, 0);
    place_protagonist();
    EXPECT_EQ(g_characters[ROW].rank, RANK_PRIVATE * 1000000 + 123);
    // The officer's step left 10000000 here, so the 0 proves that a soldier's merit is reset.
    EXPECT_EQ(g_characters[ROW].merit_influence, 0);

    set_job(JOB_MAGIC_SHOP, 0);  // kind 3: none in the place, nothing changes
    place_protagonist();
    EXPECT_EQ(g_characters[ROW].home, home);
    EXPECT_EQ(g_interiors[300].lord, 0);

    // This job looks for building kind 2, which interior 300 has. He becomes its keeper and moves
    // to cell 463 inside, code 13000463.
    set_job(JOB_APOTHECARY, 0);
    place_protagonist();
    EXPECT_EQ(g_interiors[300].ruler, ROW);
    EXPECT_EQ(g_interiors[300].lord, ROW);
    EXPECT_EQ(g_characters[ROW].home, 10000000 + 300 * 10000 + 463);
}

TEST(ProtagonistEditorCursor, WrapsAndColumnJumps) {
    struct Move {
        int from;
        CursorMove move;
        int to;
    };
    // Positions 0 to 26 form the left column and 27 to 38 the right; up and down wrap within a
    // column. With two columns, left and right both cross to the other one. The jumps are not
    // always reversible: 13 goes to 36, but 36 goes back to 14.
    const Move moves[] = {
        {0, MOVE_UP, 26},     {27, MOVE_UP, 38},   {26, MOVE_DOWN, 0},   {38, MOVE_DOWN, 27},
        {5, MOVE_DOWN, 6},    {30, MOVE_UP, 29},   {13, MOVE_LEFT, 36},  {13, MOVE_RIGHT, 36},
        {21, MOVE_RIGHT, 37}, {26, MOVE_LEFT, 38}, {36, MOVE_RIGHT, 14}, {37, MOVE_LEFT, 22},
        {38, MOVE_RIGHT, 26}, {0, MOVE_RIGHT, 27}, {11, MOVE_RIGHT, 38}, {12, MOVE_RIGHT, 37},
        {25, MOVE_RIGHT, 37}, {10, MOVE_LEFT, 37}, {11, MOVE_LEFT, 38},  {20, MOVE_LEFT, 38},
        {29, MOVE_RIGHT, 2},  {35, MOVE_LEFT, 8},
    };
    for (const Move& m : moves)
        EXPECT_EQ(move_protagonist_cursor(m.from, m.move), m.to) << m.from << " " << m.move;
}

}  // namespace
