// Battle quips: who says nothing, the line slot and chance of each event, and
// the balloon row the quip writes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"

namespace {

// Checks what trigger_battle_quip decides for one speaker on side 1 and one other unit on side 2:
// whether a line is said, which line number it is, and how the balloon row is filled. The fixture
// rebuilds both units for each test. Most tests ask through said(), which pins the random roll,
// fires the event, reads the line number from the new row and frees that row again. A unit code is
// the side times 10000 plus the slot, so 10001 is slot 1 of side 1.
constexpr int A = 2701;  // speaker, unit code 10000
constexpr int B = 2702;  // other, unit code 20000
constexpr int UNIT_A = 10000;
constexpr int UNIT_B = 20000;
constexpr int ACTOR = 7;

// Wipes the person's rows before filling them, so a loop can call it again to undo the ages, HP
// and party members of the case before. The age goes into the millions: 30 is stored as 30000000.
void make_person(int c, int age) {
    std::memset(&g_characters[c], 0, sizeof g_characters[c]);
    std::memset(&g_character_stats[c], 0, sizeof g_character_stats[c]);
    std::memset(&g_parties[c], 0, sizeof g_parties[c]);
    std::memset(&g_followers[c], 0, sizeof g_followers[c]);
    g_characters[c].kind = CHARACTER_KIND_PERSON;
    g_characters[c].age_sex = age * 1000000;
    g_character_stats[c].current_hp = 200;
    g_character_stats[c].max_hp = 200;
}

class BattleQuips : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        g_settings[SETTING_BATTLE_LINES_OFF] = 0;
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        std::memset(&g_battle_sides[1], 0, sizeof g_battle_sides[1]);
        std::memset(&g_battle_sides[2], 0, sizeof g_battle_sides[2]);
        std::memset(&g_battles[1], 0, sizeof g_battles[1]);
        g_current_battle = 1;
        g_battles[1].kind = 1;
        make_person(A, 30);
        make_person(B, 30);
        // Affinity is kept in the millions as well. 500 is the neutral start from which the tests
        // move up or down.
        g_relations[A][B] = 500 * 1000000;
        g_relations[B][A] = 500 * 1000000;
        std::memset(g_arts[A], 0, sizeof g_arts[A]);
        g_battle_sides[1].slots[0].character = A;
        g_battle_sides[1].slots[0].actor = ACTOR;
        g_battle_sides[2].slots[0].character = B;
        // A type other than 0 marks the row as taken, so the balloon has to find another one. The
        // position below is the base of the balloon's own position.
        g_battle_objects[ACTOR].type = 1;
        g_battle_objects[ACTOR].x = 300;
        g_battle_objects[ACTOR].y = 200;
    }
    void TearDown() override { g_current_battle = 0; }

    // The line said with the roll pinned at `roll`; 0 when nothing is said.
    int said(int event, int roll, int other = UNIT_B, int detail = 0) {
        // Records whether the call rolled at all, which the cleanup below depends on.
        std::vector<int> rolls;
        headless::queue_rand(roll);
        headless::record_rand_ranges(&rolls);
        const int row = trigger_battle_quip(UNIT_A, event, other, detail);
        // The recorder holds the address of a local vector, so it has to be detached before this
        // function returns.
        headless::record_rand_ranges(nullptr);
        // Some events fall silent before any roll. The pinned value would then stay queued and be
        // taken by the next call in place of its own.
        if (rolls.empty()) GetRand(100);  // nothing rolled: drop the pinned value
        if (row == 0) return 0;
        const int line = g_battle_objects[row].value;
        // Type 0 frees the row, so repeated calls in a loop do not fill the table with balloons.
        g_battle_objects[row].type = 0;
        return line;
    }
    void set_affinity(int a) { g_relations[A][B] = a * 1000000; }
    // The listener is twenty years older and neither person has a superior or a rank, so the age
    // rule alone makes the speaker polite.
    void make_polite() { g_characters[A].age_sex = 20 * 1000000, g_characters[B].age_sex = 40 * 1000000; }
};

TEST_F(BattleQuips, WritesTheBalloonRowBesideTheActor) {
    headless::queue_rand(0);
    const int row = trigger_battle_quip(UNIT_A, QUIP_ALLY_SCORED, UNIT_B, 5);
    ASSERT_GT(row, 0);
    const BattleObjectRecord& b = g_battle_objects[row];
    EXPECT_EQ(b.type, 34);
    EXPECT_EQ(b.frame, 0);
    EXPECT_EQ(b.lifetime, 45);
    EXPECT_EQ(b.layer, 5);
    EXPECT_EQ(b.value, 25);
    EXPECT_EQ(b.pose, 5);
    EXPECT_EQ(b.owner, UNIT_A);
    EXPECT_EQ(b.target, UNIT_B);
    // The balloon stands 25 to the side of the actor and 25 below its y: 300 + 25 and 200 + 25.
    EXPECT_EQ(b.x, 325);
    EXPECT_EQ(b.y, 225);

    g_battle_objects[ACTOR].mirror = 1;
    headless::queue_rand(0);
    // A mirrored actor puts the balloon on the other side: 300 - 25 = 275. A failed trigger would
    // return 0 and read the zeroed row 0, so the check would fail as well.
    EXPECT_EQ(g_battle_objects[trigger_battle_quip(UNIT_A, QUIP_DOWN, 0, 0)].x, 275);
}

// QUIP_DOWN has a chance of 100, so a silence here comes from the switch, status or race under
// test and not from the roll.
TEST_F(BattleQuips, SilentSpeakersAndSwitches) {
    g_settings[SETTING_BATTLE_LINES_OFF] = 1;
    EXPECT_EQ(said(QUIP_DOWN, 0), 0);
    g_settings[SETTING_BATTLE_LINES_OFF] = 0;
    EXPECT_EQ(said(QUIP_DOWN, 0), 23);

    for (int status : {STATUS_STONE, STATUS_SILENCE, STATUS_PANIC, STATUS_SLEEP}) {
        set_character_status(g_characters[A], status, 3);
        EXPECT_EQ(said(QUIP_DOWN, 0), 0) << status;
        // Cleared again so that the next status is tested by itself.
        set_character_status(g_characters[A], status, 0);
    }
    g_characters[A].race = RACE_TRAINING_DUMMY * 1000000;
    EXPECT_EQ(said(QUIP_DOWN, 0), 0);
    g_characters[A].race = 0;

    // Codes without a quip, an empty speaker slot, and no other unit where one is needed.
    for (int event : {1, 24, 500, 998, -1}) EXPECT_EQ(said(event, 0), 0) << event;
    EXPECT_EQ(said(QUIP_ALLY_SCORED, 0, 0), 0);
    headless::queue_rand(0);
    // Slot 5 of side 1 holds character 0, which means nobody stands there.
    EXPECT_EQ(trigger_battle_quip(10005, QUIP_DOWN, 0, 0), 0);
    // An aimed cell in place of the other unit: cell 0 says nothing, another cell
    // reads no character (affinity 500).
    EXPECT_EQ(said(QUIP_FINISHER, 0, 0), 0);
    EXPECT_EQ(said(QUIP_FINISHER, 0, 12), 28);
}

TEST_F(BattleQuips, ArtStartByGradeFormAndCounter) {
    struct Case {
        int grade, form, line, chance;
    };
    const Case cases[] = {
        {1, 0, 1, 30},     {2, 0, 1, 30},        {3, 0, 2, 50},        {9, 0, 2, 50},
        {10, 0, 3, 100},   {99, 0, 1, 30},       {10, 1000, 6, 100},   {5, 3000, 5, 50},
        {99, 1000, 4, 30}, {10, 1000000, 1, 30}, {10, 2001000, 4, 30},
    };
    for (const Case& c : cases) {
        g_arts[A][3].grade = c.grade;
        g_arts[A][3].form = c.form;
        // A roll equal to the chance still speaks and one above it does not, so a chance of 30
        // covers the rolls 0 to 30.
        EXPECT_EQ(said(QUIP_ART_START, c.chance, UNIT_B, 3), c.line) << c.grade << " " << c.form;
        if (c.chance < 100) {
            EXPECT_EQ(said(QUIP_ART_START, c.chance + 1, UNIT_B, 3), 0);
        }
    }
    // Grade 10 always speaks, whatever the roll.
    g_arts[A][3] = {};
    g_arts[A][3].grade = 10;
    EXPECT_EQ(said(QUIP_ART_START, 100, UNIT_B, 3), 3);
    g_battle_sides[1].slots[0].counter_mode = 1;
    // The same grade 10 art spoke just above, so only the counter mode can silence it.
    EXPECT_EQ(said(QUIP_ART_START, 0, UNIT_B, 3), 0);
    g_battle_sides[1].slots[0].counter_mode = 0;
    EXPECT_EQ(said(QUIP_ART_START, 0, UNIT_B, 40), 0);  // no such slot
}

TEST_F(BattleQuips, HitByHpLeft) {
    const int cases[][2] = {{200, 17}, {170, 17}, {169, 17}, {168, 18}, {62, 18},
                            {61, 18},  {60, 19},  {1, 19},   {0, 0}};
    for (const auto& c : cases) {
        g_character_stats[A].current_hp = c[0];
        EXPECT_EQ(said(QUIP_HIT, 30, 0), c[1]) << c[0];
    }
    g_character_stats[A].current_hp = 100;
    EXPECT_EQ(said(QUIP_HIT, 31, 0), 0);
}

// Each row holds the event, its line and its chance; the roll is tried at the chance and one above
// it.
TEST_F(BattleQuips, FixedEventsLineAndChance) {
    const int cases[][3] = {
        {QUIP_KNOCKED_BACK, 24, 70}, {QUIP_DODGE, 20, 30},           {QUIP_BLOCK, 21, 30},
        {QUIP_GUARD_BROKEN, 30, 70}, {QUIP_DOWN, 23, 100},           {QUIP_COUNTER, 22, 70},
        {QUIP_ITEM_ATTACK, 39, 50},  {QUIP_HINDERED, 40, 50},        {QUIP_WITHDRAW, 27, 100},
        {QUIP_FINISHER, 28, 100},    {QUIP_TROUBLESOME_FOE, 35, 70}, {QUIP_SPECIAL, 90, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(said(c[0], c[2]), c[1]) << c[0];
        if (c[2] < 100) {
            EXPECT_EQ(said(c[0], c[2] + 1), 0) << c[0];
        }
    }
    g_battles[1].kind = BATTLE_KIND_MOCK;
    // Withdrawing has a chance of 100 in the battle kind used above, so the mock battle is what
    // silences it.
    EXPECT_EQ(said(QUIP_WITHDRAW, 0), 0);
}

TEST_F(BattleQuips, HealAndSupportBySelfAndPoliteness) {
    const int UNIT_A2 = 10001;  // the speaker's own character in a second slot
    g_battle_sides[1].slots[1].character = A;
    // Giving to oneself is silent, while receiving from oneself has lines of its own, 7 and 12.
    // The comparison is by character, since the two unit codes differ.
    EXPECT_EQ(said(QUIP_HEAL_GIVEN, 50, UNIT_A2), 0);
    EXPECT_EQ(said(QUIP_HEAL_RECEIVED, 50, UNIT_A2), 7);
    EXPECT_EQ(said(QUIP_BOOST_GIVEN, 50, UNIT_A2), 0);
    EXPECT_EQ(said(QUIP_BOOST_RECEIVED, 50, UNIT_A2), 12);
    EXPECT_EQ(said(QUIP_HEAL_GIVEN, 50), 8);
    EXPECT_EQ(said(QUIP_HEAL_RECEIVED, 51), 0);
    EXPECT_EQ(said(QUIP_HEAL_RECEIVED, 50), 9);
    EXPECT_EQ(said(QUIP_BOOST_GIVEN, 50), 13);
    EXPECT_EQ(said(QUIP_BOOST_RECEIVED, 50), 14);
    EXPECT_EQ(said(QUIP_BOOST_RECEIVED, 50, 0), 14);  // needs no other unit
    // Stays in force to the end of the test. Each polite line is the plain one plus 2, such as 8
    // to 10 and 14 to 16.
    make_polite();
    EXPECT_EQ(said(QUIP_HEAL_GIVEN, 50), 10);
    EXPECT_EQ(said(QUIP_HEAL_RECEIVED, 50), 11);
    EXPECT_EQ(said(QUIP_BOOST_GIVEN, 50), 15);
    EXPECT_EQ(said(QUIP_BOOST_RECEIVED, 50), 16);
}

TEST_F(BattleQuips, AffinityEventsInTheirOrder) {
    struct Case {
        int event, affinity;
        bool polite;
        int line;
    };
    // The values sit on both sides of each limit. A plain challenger says 33 below 100, 31 up to
    // 500, 32 up to 699 and 34 from 700. Politeness is looked at before affinity for praise, which
    // stays 26 even at 900, and for reinforcements, which stay 51 at 100.
    const Case cases[] = {
        {QUIP_CHALLENGE, 500, true, 31},    {QUIP_CHALLENGE, 501, true, 46},
        {QUIP_CHALLENGE, 99, false, 33},    {QUIP_CHALLENGE, 100, false, 31},
        {QUIP_CHALLENGE, 501, false, 32},   {QUIP_CHALLENGE, 699, false, 32},
        {QUIP_CHALLENGE, 700, false, 34},   {QUIP_ANSWER, 500, true, 41},
        {QUIP_ANSWER, 400, true, 47},       {QUIP_ANSWER, 99, false, 43},
        {QUIP_ANSWER, 499, false, 41},      {QUIP_ANSWER, 600, false, 42},
        {QUIP_ANSWER, 999, false, 44},      {QUIP_REINFORCE, 500, true, 51},
        {QUIP_REINFORCE, 500, false, 48},   {QUIP_REINFORCE, 549, false, 48},
        {QUIP_REINFORCE, 550, false, 49},   {QUIP_REINFORCE, 700, false, 50},
        {QUIP_REINFORCE, 100, true, 51},    {QUIP_ALLY_SCORED, 500, true, 26},
        {QUIP_ALLY_SCORED, 900, true, 26},  {QUIP_ALLY_SCORED, 700, false, 29},
        {QUIP_ALLY_SCORED, 699, false, 25}, {QUIP_ALLY_FELL, 299, false, 54},
        {QUIP_ALLY_FELL, 300, true, 52},    {QUIP_ALLY_FELL, 699, false, 52},
        {QUIP_ALLY_FELL, 700, false, 53},
    };
    for (const Case& c : cases) {
        // Rebuilding both persons takes back the ages that make_polite set in an earlier case.
        make_person(A, 30);
        make_person(B, 30);
        g_parties[A].members[0] = A;  // two healthy members: not weakened
        g_parties[A].members[1] = B;
        if (c.polite) make_polite();
        set_affinity(c.affinity);
        EXPECT_EQ(said(c.event, 100), c.line) << c.event << " " << c.affinity << " " << c.polite;
    }
}

TEST_F(BattleQuips, WeakenedAnswerAndTheOtherOfAnUnmetLeader) {
    g_parties[A].members[0] = B;
    g_character_stats[B].current_hp = 100;  // half: weak, and one of one
    set_affinity(600);
    make_polite();
    EXPECT_EQ(said(QUIP_ANSWER, 0), 45);
    set_affinity(500);
    EXPECT_EQ(said(QUIP_ANSWER, 0), 41);
    // A non-person on either side counts as never met.
    set_affinity(50);
    g_characters[B].kind = CHARACTER_KIND_PERSON + 1;
    // 31 is also the line for a neutral 500, so the stored 50 has no say here.
    EXPECT_EQ(said(QUIP_CHALLENGE, 0), 31);
}

TEST_F(BattleQuips, VictoryByElapsedTicks) {
    // The limits are 150 and 1000 ticks, each belonging to the slower side: 149 gives 38, 150
    // gives 36 and 1000 gives 37.
    const int cases[][2] = {{0, 38}, {149, 38}, {150, 36}, {999, 36}, {1000, 37}, {999999, 37}};
    for (const auto& c : cases) {
        g_battles[1].frame_count = c[0];
        EXPECT_EQ(said(QUIP_VICTORY, 100), c[1]) << c[0];
    }
}

TEST_F(BattleQuips, FullTableMakesNothing) {
    // Row 0 is left free on purpose. A return of 0 means that no balloon was made, so the search
    // must not hand out that row, and the last check sees that it was not written.
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) g_battle_objects[r].type = 99;
    headless::queue_rand(0);
    EXPECT_EQ(trigger_battle_quip(UNIT_A, QUIP_DOWN, 0, 0), 0);
    EXPECT_EQ(g_battle_objects[0].type, 0);
}

}  // namespace
