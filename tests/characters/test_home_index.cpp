// The lists of characters by the place of their home: inside a scope they answer as a walk over
// the table does while homes move (reported), rows are cleared or copied and the
// unnamed officer follows each lord; outside one, too; and the verifying mode stops at a home
// written without a report.
#include <gtest/gtest.h>

#include <vector>

#include "characters/character_tables.h"
#include "characters/home_index.h"
#include "field/model/place_hierarchy.h"
#include "state/characters.h"
#include "state/government.h"
#include "support/table_snapshot.h"

namespace {

constexpr int PLACE_A = 12;
constexpr int PLACE_B = 13;
constexpr int STAND_IN = OFFICER_STAND_IN_ID;

int home_in(int place, int cell) { return 1000000 + place * 10000 + cell; }

std::vector<int> walk(int place) {
    std::vector<int> out;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (get_location_place(g_characters[c].home) == place) out.push_back(c);
    return out;
}

std::vector<int> listed(int place) {
    std::vector<int> out;
    for (int c = next_homed_in_place(place, 0); c != 0; c = next_homed_in_place(place, c)) out.push_back(c);
    return out;
}

class HomeIndex : public ::testing::Test {
  protected:
    test_support::Snapshot<CharacterRecord, CHARACTER_ROWS> characters{g_characters};

    void SetUp() override {
        for (CharacterRecord& c : g_characters) c = CharacterRecord{};
        for (int c : {5, 40, 2999}) g_characters[c].home = home_in(PLACE_A, c % 50);
        for (int c : {41, 600}) g_characters[c].home = home_in(PLACE_B, 3);
    }

    static void expect_as_walk(const char* step) {
        for (int p : {PLACE_A, PLACE_B, 14}) EXPECT_EQ(listed(p), walk(p)) << step << ": place " << p;
    }
};

TEST_F(HomeIndex, AnswersAsTheWalkWhileHomesMove) {
    ASSERT_EQ(walk(PLACE_A), (std::vector<int>{5, 40, 2999}));
    expect_as_walk("outside a scope");
    const HomeIndexScope scope;
    expect_as_walk("first lists");
    // A row cleared without a report (an erased character) is passed over: listed rows are
    // checked live.
    g_characters[40].home = 0;
    expect_as_walk("cleared unreported");
    // Coming to a place is reported, and the lists are built again.
    g_characters[41].home = home_in(PLACE_A, 1);
    note_home_changed();
    expect_as_walk("moved in, reported");
    // A copied row brings its home with it, and the copy reports it.
    const int copy = copy_character(0, 5);
    ASSERT_GT(copy, 0);
    expect_as_walk("a copied row");
    // The unnamed officer follows each deciding lord without a report.
    g_characters[STAND_IN].home = home_in(PLACE_B, 1);
    expect_as_walk("the officer in B");
    g_characters[STAND_IN].home = home_in(PLACE_A, 1);
    expect_as_walk("the officer in A");
    // Rows cleared wholesale between scopes: a new scope starts afresh.
    {
        const HomeIndexScope inner;
        expect_as_walk("a nested scope");
    }
    // No place row: the walk answers.
    EXPECT_EQ(next_homed_in_place(0, 0), walk(0).front());
    EXPECT_EQ(next_homed_in_place(AREA_PLACE_LAST + 1, 0), 0);
}

TEST_F(HomeIndex, TheVerifyingModeStopsAtAHomeWrittenWithoutAReport) {
    EXPECT_DEATH(
        {
            g_home_index_verify = true;
            const HomeIndexScope scope;
            (void)listed(PLACE_A);
            g_characters[41].home = home_in(PLACE_A, 1);  // not reported
            (void)listed(PLACE_A);
        },
        "home index: place 12");
}

}  // namespace
