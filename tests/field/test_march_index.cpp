// The list of marching characters: inside a scope it answers as a walk over the table does
// while marches start (reported) and end, rows are copied and the table is replaced by a load;
// and the verifying mode stops at a march started without a report.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "characters/character_tables.h"
#include "field/model/march_index.h"
#include "state/characters.h"
#include "support/table_snapshot.h"

namespace {

constexpr int ON_MARCH = 10000;  // march kind 1

std::vector<int> walk() {
    std::vector<int> out;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (character_march_kind(g_characters[c]) > 0) out.push_back(c);
    return out;
}

std::vector<int> listed() {
    std::vector<int> out;
    for (int c = next_marching(0); c != 0; c = next_marching(c)) out.push_back(c);
    return out;
}

class MarchIndex : public ::testing::Test {
  protected:
    test_support::Snapshot<CharacterRecord, CHARACTER_ROWS> characters{g_characters};

    void SetUp() override {
        for (CharacterRecord& c : g_characters) c = CharacterRecord{};
        for (int c : {7, 300, CHARACTER_LAST}) g_characters[c].march_state = ON_MARCH;
        g_characters[8].march_state = 1000000;  // held in a battle, not marching
        g_characters[9].march_state = 100;      // a party digit only
    }
};

TEST_F(MarchIndex, AnswersAsTheWalkWhileMarchesChange) {
    ASSERT_EQ(walk(), (std::vector<int>{7, 300, CHARACTER_LAST}));
    EXPECT_EQ(listed(), walk()) << "outside a scope";
    {
        const MarchIndexScope scope;
        EXPECT_EQ(listed(), walk()) << "the first list";
        // An ended march needs no report: listed rows are checked live.
        g_characters[300].march_state = 0;
        EXPECT_EQ(listed(), walk()) << "an ended march";
        // Starts are reported, also by a row that marched before and left the list.
        g_characters[300].march_state = 1010000;  // held in a battle on the march
        note_march_started(300);
        g_characters[5].march_state = ON_MARCH;
        note_march_started(5);
        note_march_started(9);  // a report for a row that does not march
        EXPECT_EQ(listed(), walk()) << "reported starts";
        // A copied row brings its march with it, and the copy reports it.
        const int copy = copy_character(0, 7);
        ASSERT_GT(copy, 0);
        EXPECT_EQ(listed(), walk()) << "a copied row";
        EXPECT_EQ(next_marching(CHARACTER_LAST), 0);
        EXPECT_EQ(next_marching(-5), 5);
    }
    // The list is kept from scope to scope, and replaced with the table by a load.
    g_characters[40].march_state = ON_MARCH;
    note_march_started(40);
    {
        const MarchIndexScope scope;
        EXPECT_EQ(listed(), walk()) << "a later scope";
        auto loaded = std::make_unique<CharacterRecord[]>(CHARACTER_ROWS);
        loaded[42].march_state = ON_MARCH;
        loaded[2000].march_state = 20000;
        std::memcpy(g_characters, loaded.get(), sizeof g_characters);
        note_march_rows_replaced();
        ASSERT_EQ(walk(), (std::vector<int>{42, 2000}));
        EXPECT_EQ(listed(), walk()) << "after a load";
    }
}

TEST_F(MarchIndex, TheVerifyingModeStopsAtAMarchStartedWithoutAReport) {
    EXPECT_DEATH(
        {
            g_march_index_verify = true;
            const MarchIndexScope scope;
            (void)listed();
            g_characters[60].march_state = ON_MARCH;  // not reported
            (void)listed();
        },
        "march index: after 7 the list gives 300, the table holds 60");
}

}  // namespace
