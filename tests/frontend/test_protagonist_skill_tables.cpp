// The protagonist's starting skills for every growth type of both level tables, the halving
// of the opposed magic schools for each element, the cook's own skill, and the starting
// weapon, shield and armour.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <string>

#include "../characters/creation_fixture.h"
#include "frontend/protagonist_settings.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/items.h"
#include "state/master.h"
#include "items/item_ops.h"

namespace {

constexpr int ROW = SCRATCH_CHARACTER;

struct Line {
    std::initializer_list<int> skills;
    int levels;
};

// Skill levels (before the scaling by 100) from lines of the tables.
struct Levels {
    int level[SKILL_LAST + 1] = {};
    Levels(std::initializer_list<Line> lines) {
        for (const Line& l : lines)
            for (int s : l.skills) level[s] += l.levels;
    }
};

constexpr int FI = SKILL_FIRE, WA = SKILL_WATER, WI = SKILL_WIND, EA = SKILL_EARTH, LI = SKILL_LIGHT,
              DA = SKILL_DARK, EV = SKILL_EVASION, DF = SKILL_DEFENCE, MA = SKILL_MARTIAL_ARTS;

class StartingSkillTables : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        g_characters[ROW] = CharacterRecord{};
        g_character_growth[ROW] = CharacterGrowthRecord{};
        g_arts[ROW][0] = ArtRecord{};
        std::memset(g_art_names[ROW][0], 0, ART_NAME_BYTES);
    }
    // Grants the skills of job and growth code with the given element and no talents, then
    // compares all 49 skills with `expected` (levels x 100).
    static void expect_skills(int job, int growth, int element, const Levels& expected,
                              const std::string& what) {
        g_characters[ROW].job = job * 1000000 + growth * 10000;
        g_characters[ROW].element = element;
        g_characters[ROW].talents = 0;
        grant_starting_skills();
        for (int s = SKILL_FIRST; s <= SKILL_LAST; ++s)
            EXPECT_EQ(g_character_growth[ROW][s], expected.level[s] * 100) << what << ", skill " << s;
    }
};

// Light keeps the other schools as they are, adds 2 to its own and halves dark: each table
// line of a school shows unchanged in fire to earth.
Levels with_light(Levels l) {
    if (l.level[LI] > 0) l.level[LI] += 2;
    if (l.level[DA] > 0) l.level[DA] = l.level[DA] / 2 < 1 ? 1 : l.level[DA] / 2;
    return l;
}

TEST_F(StartingSkillTables, EveryGrowthCodeOfBothTables) {
    struct Case {
        int growth;
        Levels level_one, level_ten;
    };
    const Case cases[] = {
        {0, {}, {{{1, 2, 3, 4, 5, 6, 7, 8, MA, FI, WA, WI, EA, LI, DA, EV, DF}, 5}}},
        {1, {{{1, 3, 4, 5, MA}, 3}, {{EV}, 1}, {{DF}, 3}}, {{{1, 3, 4, 5, MA}, 10}, {{EV}, 5}, {{DF}, 10}}},
        {2,
         {{{7}, 3}, {{FI, WA, WI, EA, LI, DA}, 3}, {{EV, DF}, 1}, {{SKILL_MAGIC}, 3}},
         {{{7}, 7}, {{FI, WA, WI, EA, LI, DA}, 10}, {{EV, DF}, 3}, {{SKILL_MAGIC}, 7}}},
        {3, {{{1, 2, 3, 4, 6}, 2}, {{EV, DF}, 2}}, {{{1, 2, 3, 4, 6}, 10}, {{EV, DF}, 7}}},
        {4, {}, {{{1, 2, 6, 7}, 5}, {{EV, DF}, 5}}},
        {5, {}, {{{1, 2, 3, 4, 5, 6, 7, 8, MA, FI, WA, WI, EA, LI, DA, EV, DF}, 7}}},
        {6, {{{1, 2, 6, 7, 8}, 3}, {{EV}, 3}, {{DF}, 1}}, {{{1, 2, 6, 7, 8}, 10}, {{EV}, 10}, {{DF}, 5}}},
        {7,
         {{{1, 2, 3, 4, 7}, 2}, {{FI, WA, WI, EA, LI, DA}, 2}, {{EV, DF}, 1}},
         {{{1, 2, 3, 4, 7}, 7}, {{FI, WA, WI, EA, LI, DA}, 7}, {{EV, DF}, 5}}},
        {8, {{{SKILL_NEGOTIATION}, 5}}, {{{2, 6, 8}, 5}, {{EV, DF}, 5}, {{SKILL_NEGOTIATION}, 10}}},
        {9,
         {{{SKILL_SMITHING, SKILL_MAGIC, SKILL_MEDICINE, SKILL_COOKING}, 4}},
         {{{1}, 5}, {{EV, DF}, 5}, {{SKILL_SMITHING, SKILL_MAGIC, SKILL_MEDICINE, SKILL_COOKING}, 10}}},
        {10,
         {{{5}, 2}, {{SKILL_GATHERING, SKILL_MINING}, 4}},
         {{{5}, 7}, {{EV, DF}, 5}, {{SKILL_GATHERING, SKILL_MINING}, 10}}},
        {11,
         {{{7, FI, WA, WI, EA}, 2}, {{LI, DA}, 3}},
         {{{1, 2}, 7}, {{7}, 10}, {{FI, WA, WI, EA}, 7}, {{LI, DA}, 10}, {{EV, DF}, 6}}},
        {12,
         {{{1, 2, 5, 6, MA}, 2}, {{EV}, 3}, {{SKILL_THIEVERY}, 5}},
         {{{1, 2, 5, 6, MA}, 7}, {{EV}, 10}, {{DF}, 5}, {{SKILL_THIEVERY}, 10}}},
    };
    for (const Case& c : cases) {
        // The receptionist is a level-1 job and the adventurer a level-10 job, neither with
        // skills of its own.
        SetUp();
        expect_skills(JOB_RECEPTIONIST, c.growth, ELEMENT_LIGHT, with_light(c.level_one),
                      "level 1, growth " + std::to_string(c.growth));
        EXPECT_EQ(g_characters[ROW].level, 1);
        SetUp();
        expect_skills(JOB_ADVENTURER, c.growth, ELEMENT_LIGHT, with_light(c.level_ten),
                      "level 10, growth " + std::to_string(c.growth));
        EXPECT_EQ(g_characters[ROW].level, 10);
    }
}

TEST_F(StartingSkillTables, EachElementRaisesItsSchoolAndHalvesTheOpposedOnes) {
    // The sorcerer's level-1 table puts 3 into every school.
    struct Case {
        int element;
        int fire, water, wind, earth, light, dark;
    };
    const Case cases[] = {
        {ELEMENT_NONE, 1, 1, 1, 1, 1, 1},  {ELEMENT_FIRE, 5, 1, 1, 3, 3, 3},
        {ELEMENT_WATER, 1, 5, 3, 1, 3, 3}, {ELEMENT_WIND, 1, 3, 5, 1, 3, 3},
        {ELEMENT_EARTH, 3, 1, 1, 5, 3, 3}, {ELEMENT_LIGHT, 3, 3, 3, 3, 5, 1},
        {ELEMENT_DARK, 3, 3, 3, 3, 1, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        g_characters[ROW].job = JOB_RECEPTIONIST * 1000000 + GROWTH_SORCERER * 10000;
        g_characters[ROW].element = c.element;
        grant_starting_skills();
        const int got[6] = {g_character_growth[ROW][FI], g_character_growth[ROW][WA],
                            g_character_growth[ROW][WI], g_character_growth[ROW][EA],
                            g_character_growth[ROW][LI], g_character_growth[ROW][DA]};
        const int want[6] = {c.fire, c.water, c.wind, c.earth, c.light, c.dark};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(got[k], want[k] * 100) << "element " << c.element << ", school " << k;
    }
    // A school a table leaves at 0 stays 0 whatever the element.
    SetUp();
    g_characters[ROW].job = JOB_RECEPTIONIST * 1000000 + GROWTH_GATHERER * 10000;
    g_characters[ROW].element = ELEMENT_FIRE;
    grant_starting_skills();
    EXPECT_EQ(g_character_growth[ROW][FI], 0);
}

TEST_F(StartingSkillTables, CookGetsCookingSevenBeforeTalents) {
    g_characters[ROW].job = JOB_COOK * 1000000 + GROWTH_NORMAL * 10000;
    g_characters[ROW].talents = SKILL_COOKING;  // the lowest group counts too
    g_characters[ROW].level = 4;
    grant_starting_skills();
    EXPECT_EQ(g_characters[ROW].level, 1);
    EXPECT_EQ(g_character_growth[ROW][SKILL_COOKING], (7 + 3) * 100);
    EXPECT_EQ(g_character_growth[ROW][SKILL_NEGOTIATION], 0);
}

TEST(StartingEquipment, WeaponByTheBestSkillShieldForOneHandedAndArmourByJob) {
    struct Case {
        const char* what;
        int job, growth;
        std::initializer_list<std::pair<int, int>> skills;  // skill, level x 100
        int held;                                           // item type already in slot 0, or 0
        int weapon, shield, armour;                         // item types in slots 0 .. 2, 0 none
    };
    const Case cases[] = {
        {"heavy sword fighter", JOB_ADVENTURER, 1, {{1, 500}, {DF, 300}}, 0, 1, 3, 2},
        {"short sword over sword", JOB_ADVENTURER, 0, {{1, 400}, {2, 600}, {DF, 200}}, 0, 7, 6, 5},
        {"spear: no shield", JOB_ARMS_SMITH, 3, {{4, 500}, {DF, 500}}, 0, 8, 0, 27},
        {"equal levels: the first", JOB_INN, 0, {{3, 500}, {4, 500}, {DF, 500}}, 0, 11, 0, 27},
        {"no defence: no shield", JOB_OFFICER, 6, {{1, 500}}, 0, 1, 0, 5},
        {"gun", JOB_SOLDIER, 5, {{8, 700}, {1, 100}}, 0, 81, 0, 2},
        // Martial arts best: no weapon; the sword held already still takes a shield.
        {"martial arts, a sword held", JOB_LORD, 5, {{MA, 900}, {1, 300}, {DF, 100}}, 1, 1, 3, 2},
        {"nothing learnt", JOB_COOK, 0, {}, 0, 0, 0, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        creation_test::clear_creation_world();
        creation_test::set_item_type(81, 8, true);
        std::memset(g_items, 0, sizeof g_items);
        forget_item_row_hint();
        CharacterRecord& ch = g_characters[ROW];
        ch = CharacterRecord{};
        ch.state = CHARACTER_STATE_NORMAL;
        ch.job = c.job * 1000000 + c.growth * 10000;
        g_character_growth[ROW] = CharacterGrowthRecord{};
        for (const auto& [skill, level] : c.skills) g_character_growth[ROW][skill] = level;
        if (c.held > 0) ch.equipment[0] = create_item(c.held, ROW, CREATE_ITEM_OWN);
        grant_starting_equipment();
        const int want[3] = {c.weapon, c.shield, c.armour};
        for (int slot = 0; slot < 3; ++slot) {
            const int item = ch.equipment[slot];
            EXPECT_EQ(item > 0 ? g_items[item].type : 0, want[slot]) << "slot " << slot;
            if (item > 0) {
                EXPECT_EQ(g_items[item].owner, ROW) << "slot " << slot;
            }
        }
    }
}

}  // namespace
