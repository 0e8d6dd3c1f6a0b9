// Affinity, reputation, kinship, the family set-up and the return after a defeat.
#include <cstring>
#include <utility>
#include <random>
#include <vector>

#include "characters/derived_stats.h"
#include "characters/kinship_queries.h"
#include "characters/relations.h"
#include "characters_fixture.h"

using namespace characters_test;

namespace {

// Each pair of characters has two cells, [r][c] and [c][r], which hold their affinity, state and
// kin separately. The tests read both directions to show that a change reached the second cell as
// well as the first.
int affinity_cell(int r, int c) { return relation_affinity(g_relations[r][c]); }
int kin_cell(int r, int c) { return relation_kin(g_relations[r][c]); }
int state_cell(int r, int c) { return relation_state(g_relations[r][c]); }

// Twelve characters, 1 to 12, stand ready for each test. The relation, kinship and defeat tests
// use this fixture directly, and the reputation tests build on it.
class CharRelations : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tables are globals and outlive a test, so they are cleared before the new rows are
        // made. The other order would wipe the characters just set up.
        clear_character_world();
        for (int c = 1; c <= 12; ++c) make_character(c);
    }
    // Replaces the affinity alone. State and kin are read back from the cell being written, not
    // from its mirror, because the two directions may differ, as with a parent and a child.
    void set_affinity_both(int a, int b, int affinity) {
        g_relations[a][b] = make_relation_cell(affinity, relation_state(g_relations[a][b]), kin_cell(a, b));
        g_relations[b][a] = make_relation_cell(affinity, relation_state(g_relations[b][a]), kin_cell(b, a));
    }
};

// ---------------------------------------------------------------- affinity

TEST_F(CharRelations, AffinityChangeIsScaledByItsBand) {
    // The share is cut toward zero before it is added: 9 at 50 % is 4, so 150 becomes 154, and -3
    // at 25 % is 0, so 50 stays. The cap comes after the scaling: -20 at 25 % is -5, which is then
    // held to -1 and gives 49.
    struct Case {
        int current, delta, expected;
    } cases[] = {
        {650, 20, 665},  // 75 %
        {950, 20, 951},  // at most + 1 from 900 up
        {50, -20, 49},   // at most - 1 below 100
        {50, -3, 50},    // scales to 0: nothing
        {150, 9, 154},   // 50 %
        {350, -8, 344},  // 75 %
        {750, 10, 755},  // 50 %
        {850, 8, 852},   // 25 %
        {5, 40, 15},     // 25 %, a rise below 100 is not capped
        {990, 500, 991}, {5, -500, 4},
    };
    for (const Case& k : cases) {
        set_affinity_both(2, 3, k.current);
        // The arguments are the change, the two characters, then the lowest and highest result
        // allowed. With 0 and 999 the bounds play no part, so the cases show the scaling alone.
        change_affinity(k.delta, 2, 3, 0, 999);
        EXPECT_EQ(affinity_cell(3, 2), k.expected) << k.current << " " << k.delta;
        EXPECT_EQ(affinity_cell(2, 3), k.expected) << k.current << " " << k.delta;
    }
    // A change scaled to nothing does not apply the bounds either.
    set_affinity_both(2, 3, 50);
    change_affinity(-3, 2, 3, 100, 999);
    EXPECT_EQ(affinity_cell(3, 2), 50);
}

// The value 500 is reserved for people who have never met, so a change that would land on it goes
// one step further in its own direction: 490 + 10 is stored as 501, and 510 - 10 as 499.
TEST_F(CharRelations, AffinityNeverReadsAsNeverMetAndKeepsBounds) {
    set_affinity_both(2, 3, 490);
    change_affinity(10, 2, 3, 0, 999);
    EXPECT_EQ(affinity_cell(3, 2), 501);
    EXPECT_EQ(affinity_cell(2, 3), 501);
    set_affinity_both(2, 3, 510);
    change_affinity(-10, 2, 3, 0, 999);
    EXPECT_EQ(affinity_cell(3, 2), 499);
    EXPECT_EQ(affinity_cell(2, 3), 499);
    // Bounds: a fall from 700 that must end at most at 250, both ways.
    set_affinity_both(2, 3, 700);
    change_affinity(-100, 2, 3, 0, 250);
    EXPECT_EQ(affinity_cell(3, 2), 250);
    EXPECT_EQ(affinity_cell(2, 3), 250);
    set_affinity_both(2, 3, 100);
    change_affinity(10, 2, 3, 300, 999);
    EXPECT_EQ(affinity_cell(2, 3), 300);
}

// Cell [a][b] tells what b is to a, so the two directions of a parent and child pair carry
// different codes. An affinity change has to rewrite one part of each cell and leave the other two
// alone.
TEST_F(CharRelations, AffinityKeepsStateAndKinOfEachCell) {
    g_relations[4][2] = make_relation_cell(600, 0, KIN_PARENT);  // 2 is 4's parent
    g_relations[2][4] = make_relation_cell(600, 2, KIN_CHILD);
    // 600 lies in the 75 % band, so 40 counts as 30 and both cells reach 630.
    change_affinity(40, 4, 2, 0, 999);
    EXPECT_EQ(g_relations[4][2], make_relation_cell(630, 0, KIN_PARENT));
    EXPECT_EQ(g_relations[2][4], make_relation_cell(630, 2, KIN_CHILD));
    // add_affinity takes the amount last and applies it whole, without bands or the one-point cap.
    // The sum is held to 0 .. 999, which is why -5000 ends at 0 and the later 5000 at 999.
    add_affinity(2, 4, -5000);
    EXPECT_EQ(g_relations[4][2], make_relation_cell(0, 0, KIN_PARENT));
    EXPECT_EQ(g_relations[2][4], make_relation_cell(0, 2, KIN_CHILD));
    add_affinity(2, 4, 5000);
    EXPECT_EQ(affinity_cell(2, 4), 999);
    // add_affinity starts from [b][a].
    g_relations[5][6] = make_relation_cell(100, 0, 0);
    g_relations[6][5] = make_relation_cell(300, 0, 0);
    // The two cells start apart, at 100 and 300. The sum 300 + 10 is written to both, so the 100
    // in [5][6] is replaced by 310 and does not become 110.
    add_affinity(5, 6, 10);
    EXPECT_EQ(affinity_cell(6, 5), 310);
    EXPECT_EQ(affinity_cell(5, 6), 310);
}

TEST_F(CharRelations, StrangersAndBadIds) {
    set_affinity_both(2, 3, 800);
    EXPECT_EQ(get_affinity(2, 3), 800);
    EXPECT_EQ(get_affinity(0, 3), AFFINITY_NEUTRAL);
    EXPECT_EQ(get_affinity(2, 3000), AFFINITY_NEUTRAL);
    // The stored 800 is still in the cells here; the kind of character 3 alone makes the read
    // answer neutral.
    g_characters[3].kind = CHARACTER_KIND_TEMPLATE;
    EXPECT_EQ(get_affinity(2, 3), AFFINITY_NEUTRAL);
    // Not a person: the 100 % band, the read gives 500, so the store ends at 501.
    change_affinity(30, 2, 3, 0, 999);
    EXPECT_EQ(affinity_cell(3, 2), 501);
    EXPECT_EQ(affinity_cell(2, 3), 501);
    // Ids outside 1 .. 2999 change nothing.
    int before = g_relations[2][0];
    // Id 0 has a real row and column in the table, so a write that slipped past the range check
    // would show there. That is why [2][0] and [0][2] are read back below.
    change_affinity(30, 2, 0, 0, 999);
    add_affinity(-1, 2, 30);
    set_relation_subfield(2, 3001, RELATION_FIELD_STATE, 1);
    raise_affinity_by_charm(2, 4000, 100);
    EXPECT_EQ(g_relations[2][0], before);
    EXPECT_EQ(g_relations[0][2], 0);
}

// The gain is a percentage of the amount passed in. The weight is built from Cha, a trait and the
// distance between the two personalities: 80 + 12 - 20 = 72. It does not fall below 10.
TEST_F(CharRelations, CharmWeighsChaTraitsAndKarma) {
    set_affinity_both(2, 3, 500);
    g_character_stats[2].cha = 10;  // 80
    g_traits[2][4] = 78;            // + 12
    // Personality is kept in millions, so these rows hold 60 and 40, and the distance of 20 is
    // what lowers the weight.
    g_characters[2].personality = 60 * 1000000;
    g_characters[3].personality = 40 * 1000000;  // - 20
    raise_affinity_by_charm(2, 3, 50);           // 72 x 50 / 100 = 36
    EXPECT_EQ(affinity_cell(2, 3), 536);
    EXPECT_EQ(affinity_cell(3, 2), 536);
    // The floor of 10 and a gain of nothing.
    g_traits[2][4] = 179;
    g_characters[3].personality = 999 * 1000000;
    set_affinity_both(2, 3, 500);
    raise_affinity_by_charm(2, 3, 30);  // 10 x 30 / 100 = 3
    EXPECT_EQ(affinity_cell(2, 3), 503);
    raise_affinity_by_charm(2, 3, 9);  // 0
    EXPECT_EQ(affinity_cell(2, 3), 503);
    // A negative amount is ignored. Taken at the weight of 10 it would have cost 5 points, but
    // charm can raise affinity and not lower it.
    raise_affinity_by_charm(2, 3, -50);
    EXPECT_EQ(affinity_cell(2, 3), 503);
}

// One call writes the same value into both cells and keeps the other two parts of each. The cells
// start with different affinities and kin codes, so copying a whole cell across would be noticed.
TEST_F(CharRelations, SubfieldsAreWrittenBothWays) {
    g_relations[2][3] = make_relation_cell(700, 0, KIN_PARENT);
    g_relations[3][2] = make_relation_cell(650, 0, KIN_CHILD);
    set_relation_subfield(2, 3, RELATION_FIELD_STATE, FORCE_STATE_WAR);
    EXPECT_EQ(g_relations[2][3], make_relation_cell(700, FORCE_STATE_WAR, KIN_PARENT));
    EXPECT_EQ(g_relations[3][2], make_relation_cell(650, FORCE_STATE_WAR, KIN_CHILD));
    set_relation_subfield(2, 3, RELATION_FIELD_AFFINITY, 1200);  // clamped
    EXPECT_EQ(affinity_cell(2, 3), 999);
    // The kin code of [3][2] was KIN_CHILD and becomes KIN_PAIR, the same code as in the other
    // direction, while the war state written earlier stays.
    set_relation_subfield(2, 3, RELATION_FIELD_KIN, KIN_PAIR);
    EXPECT_EQ(kin_cell(3, 2), KIN_PAIR);
    EXPECT_EQ(state_cell(3, 2), FORCE_STATE_WAR);
    int before = g_relations[2][3];
    // Field 3 is none of the three parts, so the call has to leave the cell as it was.
    set_relation_subfield(2, 3, 3, 5);
    EXPECT_EQ(g_relations[2][3], before);
}

// ---------------------------------------------------------------- reputation

class CharReputation : public CharRelations {
  protected:
    void SetUp() override {
        // This override replaces the base SetUp, so it has to be called by hand. Without it the
        // characters would not be made and the last test's values would remain.
        CharRelations::SetUp();
        std::strcpy(g_character_names[1], "アレン");
    }
    // Two values share one int, the first times 10000 plus the second: Achiev 3000 and Infl 1000
    // are stored as 30001000. The second must stay within 0 .. 9999 or it would spill into the
    // first. With master 0 the character has no superior, so his grades are not cut.
    void set_standing(int c, int rank, int fame, int evil, int achiev, int infl, int master = 0) {
        CharacterRecord& r = g_characters[c];
        r.rank = rank * 1000000;
        r.fame_evil = fame * 10000 + evil;
        r.merit_influence = achiev * 10000 + infl;
        r.superiors = master * 10000;
    }
    int achiev(int c) { return g_characters[c].merit_influence / 10000; }
    int infl(int c) { return g_characters[c].merit_influence % 10000; }
    int fame(int c) { return g_characters[c].fame_evil / 10000; }
    int evil(int c) { return g_characters[c].fame_evil % 10000; }
};

TEST_F(CharReputation, MasterTakesItsSilentShare) {
    set_standing(1, RANK_BARON, 100, 0, 3000, 1000, 5);
    set_standing(5, RANK_VISCOUNT, 100, 0, 4000, 1000);
    // The arguments after the id are the grades for Fame, Evil and merit, then the type. Grade 7
    // is worth Achiev 100 and Infl 50, hence 3100 and 1050. The master's grade 2.1 is cut to 2,
    // worth 8, and adds no log line.
    change_reputation(1, 0, 0, 10, REPUTATION_OWN);  // 10 becomes 7
    EXPECT_EQ(achiev(1), 3100);
    EXPECT_EQ(infl(1), 1050);
    EXPECT_EQ(achiev(5), 4008);  // 7 x 30 % = 2: Achiev + 8, Infl 0
    EXPECT_EQ(infl(5), 1000);
    EXPECT_EQ(log_lines(), 1);
    EXPECT_TRUE(log_has("Achievが100上昇した。Inflが50上昇した。"));
    // Under a King the grades stay whole, and the King still earns his share.
    g_characters[5].rank = RANK_KING * 1000000;
    // The full grade 10 is worth Achiev 1000 here, so 3100 becomes 4100, where the reduced grade 7
    // gave 100.
    change_reputation(1, 0, 0, 10, REPUTATION_OWN);
    EXPECT_EQ(achiev(1), 4100);
    EXPECT_EQ(achiev(5), 4008);  // Rank 9 gets no Achiev
    // A master id outside the table counts as none.
    g_characters[1].superiors = 5000 * 10000;
    // Grade 2 is applied whole and adds 8 to 4100. The id has to be checked before it is used to
    // look up a master's row.
    change_reputation(1, 0, 0, 2, REPUTATION_OWN);
    EXPECT_EQ(achiev(1), 4108);
}

// Merit is blocked at both ends of the ranks, for the commoner, the King and the Emperor, but Fame
// grade 4 and Evil grade 3 still add 10 and 20. The Duke shows what merit grade 9 is worth
// otherwise: Achiev 500 and Infl 200.
TEST_F(CharReputation, RankDecidesWhetherAchievMoves) {
    for (int rank : {RANK_COMMONER, RANK_KING, RANK_EMPEROR}) {
        set_standing(2, rank, 100, 100, 500, 100);
        change_reputation(2, 4, 3, 9, REPUTATION_OWN);
        EXPECT_EQ(achiev(2), 500) << rank;
        EXPECT_EQ(infl(2), 100) << rank;
        EXPECT_EQ(fame(2), 110) << rank;
        EXPECT_EQ(evil(2), 120) << rank;
    }
    set_standing(2, RANK_DUKE, 100, 100, 500, 100);
    change_reputation(2, 0, 0, 9, REPUTATION_OWN);
    EXPECT_EQ(achiev(2), 1000);
    EXPECT_EQ(infl(2), 300);
}

TEST_F(CharReputation, GradeTablesAndSmallGrades) {
    // The type scales the grade before the table is read: OWN leaves it whole, HALF halves it and
    // MASTER takes 30 %. A fraction that would vanish is held at 1 or -1 for merit, and at 1 for
    // rises of Fame and Evil, but a small fall of Fame is dropped.
    struct Case {
        int fame_grade, evil_grade, merit_grade, type;
        int achiev, infl, fame, evil;  // changes
    } cases[] = {
        {0, 0, 3, REPUTATION_OWN, 20, 5, 0, 0},
        {0, 0, 4, REPUTATION_HALF, 8, 0, 0, 0},         // 4 -> 2
        {0, 0, 1, REPUTATION_MASTER, 1, 0, 0, 0},       // 0.3 kept alive as 1
        {0, 0, -1, REPUTATION_MASTER, -25, -50, 0, 0},  // -0.3 kept alive as -1
        {-1, 0, 0, REPUTATION_MASTER, 0, 0, 0, 0},      // a Fame fall of nothing
        {1, 1, 0, REPUTATION_MASTER, 0, 0, 1, 5},       // small rises kept alive
        {-6, 0, -4, REPUTATION_OWN, -500, -800, -500, 0},
        {10, 10, 0, 7, 0, 0, 250, 1000},           // other types: unchanged
        {0, -9, 0, REPUTATION_OWN, 0, 0, 0, 0},    // Evil never falls here
        {11, 11, 11, REPUTATION_OWN, 0, 0, 0, 0},  // outside the tables
    };
    for (const Case& k : cases) {
        // The standing is set again for each case so that changes do not add up. The values lie
        // far from 0 and 9999, so no clamp hides a table entry, and the rank is one at which merit
        // moves.
        set_standing(2, RANK_SERGEANT, 1000, 1000, 2000, 1000);
        change_reputation(2, k.fame_grade, k.evil_grade, k.merit_grade, k.type);
        EXPECT_EQ(achiev(2) - 2000, k.achiev) << k.fame_grade << " " << k.merit_grade << " " << k.type;
        EXPECT_EQ(infl(2) - 1000, k.infl) << k.fame_grade << " " << k.merit_grade << " " << k.type;
        EXPECT_EQ(fame(2) - 1000, k.fame) << k.fame_grade << " " << k.merit_grade << " " << k.type;
        EXPECT_EQ(evil(2) - 1000, k.evil) << k.fame_grade << " " << k.merit_grade << " " << k.type;
    }
}

// The log reports the difference between the values before and after, not the table entry. A
// change cut short by a limit is therefore told at its real size.
TEST_F(CharReputation, TheLogTellsWhatReallyChanged) {
    // Grade -5: Achiev halved, Infl to 0; the fall told is the one applied.
    set_standing(1, RANK_SERGEANT, 500, 0, 1000, 300);
    // The fall at this grade is a share of what is there: Achiev goes from 1000 to 500, and the
    // same grade applied again takes 250 of the remaining 500.
    change_reputation(1, 0, 0, -5, REPUTATION_OWN);
    EXPECT_EQ(achiev(1), 500);
    EXPECT_EQ(infl(1), 0);
    EXPECT_TRUE(log_has("Achievが500低下した。Inflが300低下した。"));
    // With Infl already 0 its segment is left out.
    change_reputation(1, 0, 0, -5, REPUTATION_OWN);
    EXPECT_TRUE(log_has("Achievが250低下した。"));
    EXPECT_EQ(log_lines(), 2);
    // A rise of exactly 1 is not told; nothing else changed, so no line.
    change_reputation(1, 0, 0, 1, REPUTATION_OWN);
    EXPECT_EQ(achiev(1), 251);
    EXPECT_EQ(log_lines(), 2);
    // The clamp at 9999: a rise of 9 is told as 9.
    set_standing(1, RANK_SERGEANT, 9990, 9999, 100, 50);
    // Fame grade 10 is worth 250, but from 9990 there is room for 9 more points, and 9 is the
    // number the player reads.
    change_reputation(1, 10, 0, 0, REPUTATION_OWN);
    EXPECT_EQ(fame(1), 9999);
    EXPECT_TRUE(log_has("Fameが9上昇した。"));
    // Good and bad lines at once, in their orders.
    set_standing(1, RANK_SERGEANT, 500, 10, 1000, 100);
    clear_message_log();
    // Rises of Achiev and Infl go into the first line. The loss of Fame and the rise of Evil share
    // the second, since more Evil counts as bad news. The log was cleared so that the lines can be
    // read at index 0 and 1.
    change_reputation(1, -3, 2, 3, REPUTATION_OWN);
    // An ASSERT, because the next two checks read lines by index and mean nothing if the count is
    // wrong.
    ASSERT_EQ(log_lines(), 2);
    EXPECT_STREQ(g_message_log[0], "Achievが20上昇した。Inflが5上昇した。");
    EXPECT_STREQ(g_message_log[1], "Fameが50低下した。Evilが10上昇した。");
    // Others' changes are never told.
    set_standing(2, RANK_SERGEANT, 500, 10, 1000, 100);
    change_reputation(2, 5, 5, 5, REPUTATION_OWN);
    EXPECT_EQ(log_lines(), 2);
}

// The switch doubles the resulting change, not the grade. Merit grade 5 gives character 2 Achiev
// 50 and the player 100; a doubled grade would have been 10, worth 1000. The log tells the doubled
// numbers.
TEST_F(CharReputation, DeveloperSwitchDoublesThePlayersChanges) {
    g_developer_switches[DEV_SWITCH_DOUBLE_REPUTATION] = 1;
    set_standing(1, RANK_SERGEANT, 100, 0, 1000, 100);
    set_standing(2, RANK_SERGEANT, 100, 0, 1000, 100);
    change_reputation(1, 4, 0, 5, REPUTATION_OWN);
    change_reputation(2, 4, 0, 5, REPUTATION_OWN);
    EXPECT_EQ(achiev(1), 1100);
    EXPECT_EQ(fame(1), 120);
    EXPECT_EQ(achiev(2), 1050);
    EXPECT_EQ(fame(2), 110);
    EXPECT_TRUE(log_has("Achievが100上昇した。Inflが50上昇した。Fameが20上昇した。"));
}

TEST_F(CharReputation, InflStaysAtOrBelowAchievAndBadIdsAreIgnored) {
    set_standing(2, RANK_SERGEANT, 0, 0, 10, 0);
    change_reputation(2, 0, 0, 10, REPUTATION_OWN);  // Achiev 1010, Infl 500
    EXPECT_LE(infl(2), achiev(2));
    // Ids 0, 3000 and -7 must be turned away before a row is touched. Row 0 exists in the table,
    // so it is the one read back.
    change_reputation(0, 5, 5, 5, REPUTATION_OWN);
    change_reputation(3000, 5, 5, 5, REPUTATION_OWN);
    change_reputation(-7, 5, 5, 5, REPUTATION_OWN);
    EXPECT_EQ(g_characters[0].fame_evil, 0);
}

TEST_F(CharReputation, AchievByRank) {
    struct Case {
        int rank, achiev;
    } cases[] = {{0, 0},    {1, 0},    {2, 250},  {3, 500},  {4, 1000}, {5, 2000},
                 {6, 3250}, {7, 6000}, {8, 9999}, {9, 9999}, {10, 9999}};
    // Achiev is set outright, whatever it was: 4444 rises to 6000 at rank 7 and drops to 0 at rank
    // 0. Infl shares the same int and has to come through as 77, even beside an Achiev of 0.
    for (const Case& k : cases) {
        set_standing(2, k.rank, 0, 0, 4444, 77);
        set_achiev_by_rank(2);
        EXPECT_EQ(achiev(2), k.achiev) << k.rank;
        EXPECT_EQ(infl(2), 77) << k.rank;
    }
    // A stored rank of -1 lies outside the table, so the call leaves Achiev at 4444.
    g_characters[2].rank = -1000000;
    g_characters[2].merit_influence = 4444 * 10000 + 77;
    set_achiev_by_rank(2);
    EXPECT_EQ(achiev(2), 4444);
}

// ---------------------------------------------------------------- kinship

TEST_F(CharRelations, KinshipFromTheFields) {
    // Both fields pack two ids as first times 10000 plus second. Character 4 gets the parents 2
    // and 3 and the partners 6 and 7; 8 has the single partner 9.
    g_characters[4].parents = 2 * 10000 + 3;
    g_characters[4].spouses = 6 * 10000 + 7;
    g_characters[8].spouses = 9 * 10000;
    // The result tells what a is to b: 1 and 2 are the first and second parent, 3 and 4 the first
    // and second partner, 5 a child. A partnership entered on one record is found from either
    // side, as 4 and 6 show. Sharing a child does not make 2 and 3 kin.
    struct Case {
        int a, b, kin;
    } cases[] = {
        {2, 4, 1}, {3, 4, 2}, {6, 4, 3}, {7, 4, 4}, {4, 2, 5}, {4, 3, 5},  {4, 6, 3},    {4, 7, 4},
        {9, 8, 3}, {8, 9, 3}, {2, 3, 0}, {0, 4, 0}, {4, 0, 0}, {-2, 4, 0}, {4, 3002, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(get_kinship(k.a, k.b), k.kin) << k.a << " " << k.b;
}

// A literal, recursive reading of the family rules over characters 1 .. n,
// to hold the work list of build_family_relations against.
void reference_link(int a, int b, int n) {
    // Kin is the lowest part of a cell, so taking off the old code and adding the new one leaves
    // affinity and state as they were. The same arithmetic is used in reference_build.
    auto set6 = [](int x, int y) {
        g_relations[x][y] = g_relations[x][y] - relation_kin(g_relations[x][y]) + KIN_RELATIVE;
    };
    // The pair is marked before the search goes on. The recursion below enters pairs that are
    // still 0, and each call fills one of them, so the number of open pairs shrinks and the
    // recursion ends.
    set6(a, b);
    set6(b, a);
    for (int i = 1; i <= n; ++i) {
        // Rows without an age are skipped as go-betweens. They can still be a or b themselves,
        // when another character names one as a parent or partner.
        if (g_characters[i].age_sex <= 0 || i == a || i == b) continue;
        // Whoever is kin to one of the two becomes kin to the other. If 2 is kin to 3 and 3 is
        // linked with 4, then 2 is linked with 4, and that call in turn brings in the kin of both.
        if (kin_cell(i, b) == 0 && kin_cell(i, a) > 0) reference_link(i, b, n);
        if (kin_cell(i, a) == 0 && kin_cell(i, b) > 0) reference_link(i, a, n);
    }
}

void reference_build(int n) {
    auto set_kin = [](int x, int y, int kin) {
        g_relations[x][y] = g_relations[x][y] - relation_kin(g_relations[x][y]) + kin;
    };
    // Old codes have to go first, because reference_link takes a code above 0 as proof of kinship
    // and would spread a stale one through the family.
    for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n; ++c) set_kin(r, c, 0);
    for (int j = 1; j <= n; ++j) {
        const CharacterRecord& r = g_characters[j];
        for (int p : {r.parents / 10000, r.parents % 10000}) {
            if (p == 0) continue;
            // The link comes before the exact codes because it writes KIN_RELATIVE into both
            // cells. In the other order a parent would end up as a mere relative.
            reference_link(j, p, n);
            set_kin(j, p, KIN_PARENT);
            set_kin(p, j, KIN_CHILD);
        }
        int s = r.spouses / 10000, t = r.spouses % 10000;
        if (s != 0) {
            reference_link(j, s, n);
            set_kin(j, s, KIN_PAIR);
            set_kin(s, j, KIN_PAIR);
        }
        // The second partner joins the family but gets no KIN_PAIR, so the pair stays KIN_RELATIVE
        // unless another rule names it.
        if (t != 0) reference_link(j, t, n);
    }
    // Siblings come last, so their codes replace the KIN_RELATIVE left by the links. Each pair is
    // visited once, with k below l.
    for (int k = 1; k < n; ++k)
        for (int l = k + 1; l <= n; ++l) {
            const CharacterRecord& a = g_characters[k];
            const CharacterRecord& b = g_characters[l];
            if (a.age_sex <= 0 || b.age_sex <= 0) continue;
            int p1 = a.parents / 10000, p2 = a.parents % 10000;
            int q1 = b.parents / 10000, q2 = b.parents % 10000;
            // One shared parent is enough, in either slot, so half-siblings count. The tests for
            // an id above 0 are needed because two people without known parents would otherwise
            // match on 0.
            if (!((p1 > 0 && (p1 == q1 || p1 == q2)) || (p2 > 0 && (p2 == q1 || p2 == q2)))) continue;
            // The age is the millions part of the field. With >= a tie makes k, the lower id, the
            // elder, and [k][l] then says that l is the younger.
            bool older = a.age_sex / 1000000 >= b.age_sex / 1000000;
            set_kin(k, l, older ? KIN_YOUNGER_SIBLING : KIN_ELDER_SIBLING);
            set_kin(l, k, older ? KIN_ELDER_SIBLING : KIN_YOUNGER_SIBLING);
        }
}

TEST_F(CharRelations, FamilyTreeCodes) {
    // Makes the row again over the one from SetUp, then fills in the fields the family rules read.
    // Parents and spouses are passed already packed.
    auto person = [](int c, int age, int parents, int spouses) {
        CharacterRecord& r = make_character(c);
        r.age_sex = age * 1000000;
        r.parents = parents;
        r.spouses = spouses;
    };
    person(2, 70, 0, 3 * 10000);  // grandparents 2 and 3
    person(3, 68, 0, 2 * 10000);
    person(4, 45, 2 * 10000 + 3, 6 * 10000);   // their son, married to 6
    person(5, 40, 2 * 10000 + 3, 10 * 10000);  // their daughter, married to 10
    person(6, 44, 0, 4 * 10000);
    person(7, 20, 4 * 10000 + 6, 0);  // 4's children, the same age
    person(8, 20, 4 * 10000 + 6, 0);
    person(9, 15, 5 * 10000 + 10, 0);  // 5's child
    person(10, 42, 0, 5 * 10000);
    person(11, 30, 0, 0);                                            // a stranger
    g_relations[11][12] = make_relation_cell(700, 1, KIN_RELATIVE);  // stale kin
    // No kin is entered here although 4 is 7's parent. The code must come from the parents field,
    // and the 800 shows that the affinity survives.
    g_relations[7][4] = make_relation_cell(800, 0, 0);
    build_family_relations();

    EXPECT_EQ(kin_cell(7, 4), KIN_PARENT);
    EXPECT_EQ(kin_cell(4, 7), KIN_CHILD);
    EXPECT_EQ(affinity_cell(7, 4), 800);  // affinity and state stay
    EXPECT_EQ(kin_cell(4, 6), KIN_PAIR);
    EXPECT_EQ(kin_cell(6, 4), KIN_PAIR);
    EXPECT_EQ(kin_cell(7, 8), KIN_YOUNGER_SIBLING);  // equal age: the lower id is the elder
    EXPECT_EQ(kin_cell(8, 7), KIN_ELDER_SIBLING);
    EXPECT_EQ(kin_cell(4, 5), KIN_YOUNGER_SIBLING);  // 4 is older than 5
    EXPECT_EQ(kin_cell(5, 4), KIN_ELDER_SIBLING);
    // None of these pairs names the other in a field; they are joined through others. 7 reaches 2
    // through the parent 4, cousin 9 through 4's sister 5, and 10 through 5's marriage.
    const std::pair<int, int> relatives[] = {{7, 2},  {7, 5}, {7, 9}, {9, 7},
                                             {7, 10}, {6, 5}, {9, 3}, {2, 10}};
    for (auto [a, b] : relatives) EXPECT_EQ(kin_cell(a, b), KIN_RELATIVE) << a << " " << b;
    for (int c = 1; c <= 12; ++c) {
        if (c == 11) continue;
        EXPECT_EQ(kin_cell(11, c), KIN_NONE) << c;
    }
    EXPECT_EQ(g_relations[11][12], make_relation_cell(700, 1, 0));
}

TEST_F(CharRelations, FamilySetUpMatchesTheRecursiveRules) {
    // Random families over 90 characters, with marriages between families,
    // second partners, a few emptied rows as parents and ids outside the table.
    constexpr int N = 90;
    // The seed is fixed, so a failing round comes back the same on the next run. The generator is
    // not seeded again between rounds, so the four rounds see different families.
    std::mt19937 rng(12345);
    for (int round = 0; round < 4; ++round) {
        // Rows beyond N are cleared too, since build_family_relations is not told where to stop
        // while the reference looks at 1 .. N.
        for (int c = 1; c <= CHARACTER_LAST; ++c) std::memset(&g_characters[c], 0, sizeof g_characters[c]);
        // Affinity and state vary with the position, for example 100 and 2 at [8][5], so a cell
        // whose other parts were disturbed would count as a difference.
        for (int c = 0; c <= N; ++c)
            for (int d = 0; d <= N; ++d) g_relations[c][d] = make_relation_cell(c % 7 * 100, d % 3, 0);
        for (int c = 1; c <= N; ++c) {
            CharacterRecord& r = make_character(c);
            r.age_sex = (10 + static_cast<int>(rng() % 60)) * 1000000 + 1;
            if (rng() % 9 == 0) r.age_sex = 0;  // an emptied row
        }
        for (int c = 1; c <= N; ++c) {
            CharacterRecord& r = g_characters[c];
            if (rng() % 3 != 0) {
                int p1 = 1 + static_cast<int>(rng() % N);
                int p2 = rng() % 4 == 0 ? 0 : 1 + static_cast<int>(rng() % N);
                // A character may not be his own parent, but the same id may be drawn for both
                // parents. The row may also be one that was just emptied.
                if (p1 != c && p2 != c) r.parents = p1 * 10000 + p2;
            }
            if (rng() % 5 == 0) {
                int s = 1 + static_cast<int>(rng() % N);
                int t = rng() % 4 == 0 ? 1 + static_cast<int>(rng() % N) : 0;
                // The partnership is entered on one record, without a matching entry on the
                // partner's, so the pair code for both directions must come from a single side.
                if (s != c && t != c) r.spouses = s * 10000 + t;
            }
        }
        build_family_relations();
        // Both builds write into g_relations, so the first result has to be copied before
        // reference_build overwrites it. The copy holds whole cells, so affinity and state are
        // compared along with kin.
        std::vector<int> ours;
        for (int c = 0; c <= N; ++c)
            for (int d = 0; d <= N; ++d) ours.push_back(g_relations[c][d]);
        reference_build(N);
        // Differences are counted and checked once per round; a fault that spread through a family
        // could otherwise print thousands of lines for the 91 x 91 cells.
        int k = 0, differences = 0;
        for (int c = 0; c <= N; ++c)
            for (int d = 0; d <= N; ++d, ++k)
                if (ours[k] != g_relations[c][d]) ++differences;
        EXPECT_EQ(differences, 0) << "round " << round;
    }
}

TEST_F(CharRelations, LinkingJoinsBothFamilyGroups) {
    // Two groups, 2 with 3 and 4 with 5, are entered in the cells alone, with no parents or
    // spouses. Linking 3 with 4 has to join every member of one group to every member of the
    // other.
    g_relations[2][3] = g_relations[3][2] = make_relation_cell(500, 0, KIN_RELATIVE);
    g_relations[4][5] = make_relation_cell(500, 0, KIN_CHILD);
    g_relations[5][4] = make_relation_cell(500, 0, KIN_PARENT);
    link_relatives(3, 4);
    EXPECT_EQ(kin_cell(2, 4), KIN_RELATIVE);
    EXPECT_EQ(kin_cell(2, 5), KIN_RELATIVE);
    EXPECT_EQ(kin_cell(5, 3), KIN_RELATIVE);
    EXPECT_EQ(kin_cell(4, 5), KIN_CHILD);  // existing codes stay
    EXPECT_EQ(kin_cell(6, 2), KIN_NONE);
    link_relatives(0, 4);
    link_relatives(4, 3000);
    EXPECT_EQ(kin_cell(4, 0), KIN_NONE);
}

// ---------------------------------------------------------------- defeat

TEST_F(CharRelations, DefeatCostsStatsAndClearsStatuses) {
    // Party holds the leader's id, here 2, so character 3 follows someone and the defeat leaves
    // his place alone.
    CharacterRecord& m = g_characters[3];
    m.party = 2;  // a member, not a leader
    m.location = 1000000 + 60 * 10000 + 100;
    CharacterStatsRecord& s = g_character_stats[3];
    s.max_hp = 259;
    s.current_hp = 200;
    s.max_mp = 45;
    s.current_mp = 3;
    s.max_st = 99;
    s.current_st = 99;
    // Each int packs four counters of two digits, 51, 52, 53 and 54. Filling all eight ints shows
    // which counters are cleared and which stay.
    for (int k = 0; k < 8; ++k) m.status[k] = 51525354;
    m.busy_countdown = 7 * 1000000 + 123456;
    send_home_after_defeat(3, 0);
    // The three values are set to a tenth of their maximum, rounded down: 259 gives 25 and 99
    // gives 9. It is not only a cut, for MP rises from 3 to 4.
    EXPECT_EQ(s.current_hp, 25);
    EXPECT_EQ(s.current_mp, 4);
    EXPECT_EQ(s.current_st, 9);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(m.status[k], 0) << k;
    EXPECT_EQ(m.status[6], 99);        // only the injury counter is left in int 56
    EXPECT_EQ(m.status[7], 51525354);  // counters 28 .. 31 stay
    // The millions are dropped and the lower six digits kept, so 7123456 becomes 123456.
    EXPECT_EQ(m.busy_countdown, 123456);
    EXPECT_EQ(m.location, 1000000 + 60 * 10000 + 100);  // nobody moved

    // keep_stats 1: no cut and no new injury.
    const int kept_hp = s.max_hp;
    // The maximum was read again after the first defeat, since the injury may have changed it and
    // 259 need not hold any more.
    s.current_hp = kept_hp;
    // The injury left by the first call is wiped, so a value of 0 afterwards proves that no new
    // one was given.
    m.status[6] = 0;
    send_home_after_defeat(3, 1);
    EXPECT_EQ(s.current_hp, kept_hp);
    EXPECT_EQ(status_of(3, STATUS_INJURY), 0);
    send_home_after_defeat(0, 0);
    send_home_after_defeat(3000, 0);
}

// The injury and the cleared stat statuses lower the attributes at once: the stats row is what
// a load, which computes every row again from the records, would make of it. (Left stale until
// the condition next changed, the row kept a defeated man at full strength in the running game
// and not in the game loaded from its save, and the two went apart.)
TEST_F(CharRelations, DefeatLeavesTheStatsALoadWouldCompute) {
    CharacterRecord& m = g_characters[3];
    m.party = 2;  // a member: nobody moves
    m.location = 1000000 + 60 * 10000 + 100;
    m.base_str = m.base_vit = m.base_dex = 40;
    // The strength status is set before the row is computed, so the copy taken as the starting
    // point includes the raised value.
    set_character_status(m, STATUS_STR, 60);  // a raised strength, which the defeat clears
    compute_derived_stats(3, 0);
    const CharacterStatsRecord before = g_character_stats[3];
    // The second pass starts from what the first one left, injury included, so strength is still
    // below the starting value after a defeat that keeps the stats.
    for (int keep_stats : {0, 1}) {
        send_home_after_defeat(3, keep_stats);
        // The row is copied before compute_derived_stats writes over it. If the defeat had left it
        // stale, the fresh computation would give different bytes.
        const CharacterStatsRecord after = g_character_stats[3];
        compute_derived_stats(3, 1);
        EXPECT_EQ(std::memcmp(&after, &g_character_stats[3], sizeof after), 0) << keep_stats;
        EXPECT_LT(after.str, before.str) << keep_stats;
    }
    // Dex had no raising status to lose, so its fall comes from the injury and not from a cleared
    // effect.
    EXPECT_LT(g_character_stats[3].dex, before.dex) << "the injury lowers every attribute";
}

TEST_F(CharRelations, DefeatedLeaderWithoutAUsableBedStaysWhenHomeIsOnTheWorldMap) {
    CharacterRecord& r = g_characters[2];
    r.location = 1000000 + 60 * 10000 + 100;
    r.home = 5000;                                         // a world cell: nobody moves
    // No bed, a negative row, the first row past the table, one far past it, and a valid but empty
    // row. None can serve as a bed, so the decision falls to the home, and the leader stays where
    // he is.
    for (int bed : {0, -4, MAP_OBJECT_ROWS, 90000, 12}) {  // row 12 holds no object
        g_character_stats[2].bed = bed;
        send_home_after_defeat(2, 0);
        EXPECT_EQ(r.location, 1000000 + 60 * 10000 + 100) << bed;
    }
}

}  // namespace
