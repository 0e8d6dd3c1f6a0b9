// The lists of characters by master and by lender: inside a scope they answer as a walk over
// the table does, while superiors change, rows are freed and the unnamed officer moves from
// lord to lord; outside one, and in the next scope after the table was loaded anew, too.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "characters/superiors_index.h"
#include "state/characters.h"
#include "state/government.h"
#include "support/table_snapshot.h"

namespace {

constexpr int LORD_A = 40;
constexpr int LORD_B = 41;
constexpr int V1 = 5;  // below the unnamed officer's row
constexpr int V2 = 42;
constexpr int V3 = 43;
constexpr int V4 = 2999;
constexpr int STAND_IN = OFFICER_STAND_IN_ID;

std::vector<int> walk(int superior, bool by_master) {
    std::vector<int> out;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if ((by_master ? character_master(ch) : character_direct_superior(ch)) == superior) out.push_back(c);
    }
    return out;
}

std::vector<int> listed(int superior, bool by_master) {
    std::vector<int> out;
    const auto next = by_master ? next_of_master : next_of_lender;
    for (int c = next(superior, 0); c != 0; c = next(superior, c)) out.push_back(c);
    return out;
}

class SuperiorsIndex : public ::testing::Test {
  protected:
    test_support::Snapshot<CharacterRecord, CHARACTER_ROWS> characters{g_characters};

    void SetUp() override {
        for (CharacterRecord& c : g_characters) c = CharacterRecord{};
        set_character_superiors(g_characters[V1], LORD_A, 0);
        set_character_superiors(g_characters[V2], LORD_A, LORD_B);
        set_character_superiors(g_characters[V3], LORD_B, 0);
        set_character_superiors(g_characters[V4], LORD_A, LORD_B);
        set_character_superiors(g_characters[LORD_A], LORD_B, 0);
    }

    // Every master and lender in use, and one nobody has, answer as the walk.
    static void expect_as_walk(const char* step) {
        for (int s : {0, LORD_A, LORD_B, V1, V3, 7, CHARACTER_LAST})
            for (bool by_master : {true, false})
                EXPECT_EQ(listed(s, by_master), walk(s, by_master)) << step << ": " << s << " " << by_master;
    }
};

TEST_F(SuperiorsIndex, AnswersAsAWalkWhileSuperiorsChangeInsideAScope) {
    const SuperiorsIndexScope scope;
    EXPECT_EQ(listed(LORD_A, true), (std::vector<int>{V1, V2, V4}));
    EXPECT_EQ(listed(LORD_B, false), (std::vector<int>{V2, V4}));
    expect_as_walk("built");

    // A vassal goes from one lord to the other in the middle of a search of the new lord's
    // people: the search goes on past the point it had reached and finds him.
    EXPECT_EQ(next_of_master(LORD_B, 0), LORD_A);
    set_character_superiors(g_characters[V4], LORD_B, 0);
    note_superiors_changed();
    EXPECT_EQ(next_of_master(LORD_B, LORD_A), V3);
    EXPECT_EQ(next_of_master(LORD_B, V3), V4);
    expect_as_walk("moved");

    // A row freed without a report (its master left behind in the lists) is no longer found.
    g_characters[V2] = CharacterRecord{};
    EXPECT_EQ(listed(LORD_A, true), (std::vector<int>{V1}));
    expect_as_walk("freed");

    // The freed row taken by a new character who serves a lord.
    set_character_superiors(g_characters[V2], LORD_A, LORD_B);
    note_superiors_changed();
    EXPECT_EQ(listed(LORD_A, true), (std::vector<int>{V1, V2}));
    expect_as_walk("taken again");

    // The unnamed officer answers to lord after lord without a report, found in id order.
    set_character_superiors(g_characters[STAND_IN], LORD_A, LORD_B);
    EXPECT_EQ(listed(LORD_A, true), (std::vector<int>{V1, STAND_IN, V2}));
    EXPECT_EQ(listed(LORD_B, false), (std::vector<int>{STAND_IN, V2}));
    set_character_superiors(g_characters[STAND_IN], LORD_B, 0);
    EXPECT_EQ(listed(LORD_A, true), (std::vector<int>{V1, V2}));
    expect_as_walk("officer");
}

TEST_F(SuperiorsIndex, AnswersAsAWalkOutsideAScopeAndAfterALoad) {
    expect_as_walk("no scope");
    {
        const SuperiorsIndexScope scope;
        expect_as_walk("first scope");
    }
    // The table loaded anew between two scopes, with no report: the next scope builds its own
    // lists.
    std::unique_ptr<CharacterRecord[]> loaded{new CharacterRecord[CHARACTER_ROWS]{}};
    set_character_superiors(loaded[V3], LORD_A, 0);
    set_character_superiors(loaded[V4], LORD_B, LORD_A);
    std::memcpy(g_characters, loaded.get(), sizeof g_characters);
    expect_as_walk("loaded, no scope");
    const SuperiorsIndexScope scope;
    EXPECT_EQ(listed(LORD_A, true), (std::vector<int>{V3}));
    EXPECT_EQ(listed(LORD_A, false), (std::vector<int>{V4}));
    {
        // An inner scope keeps the outer one's lists.
        const SuperiorsIndexScope inner;
        expect_as_walk("inner scope");
    }
    expect_as_walk("loaded");
}

}  // namespace
