// Automatic formation on the 5 x 5 grid: close fighters fill column 0 from the middle,
// ranged fighters the columns behind, and column 0 is never left empty.
#include <gtest/gtest.h>

#include <vector>

#include "state/characters.h"
#include "world_ai/formation.h"

namespace {

constexpr int LEADER = 60;

class AutoFormation : public ::testing::Test {
  protected:
    void TearDown() override {
        for (int c = LEADER; c < LEADER + PARTY_SLOTS; ++c) {
            g_characters[c] = CharacterRecord{};
            g_character_stats[c] = CharacterStatsRecord{};
        }
        g_parties[LEADER] = PartyRecord{};
    }
    // The leader and his members, R for a ranged fighter, C for a close one, in slot order;
    // base HP as given (10 when none).
    static void party(const char* kinds, std::vector<int> hp = {}) {
        g_parties[LEADER] = PartyRecord{};
        int slot = 0;
        for (const char* k = kinds; *k != 0; ++k, ++slot) {
            const int c = LEADER + slot;
            g_characters[c] = CharacterRecord{};
            g_characters[c].state = 1;
            g_characters[c].party = LEADER;
            g_characters[c].formation_cell = 99;
            g_characters[c].base_hp = slot < static_cast<int>(hp.size()) ? hp[slot] : 10;
            g_character_stats[c] = CharacterStatsRecord{};
            g_character_stats[c].combat_stance = *k == 'R' ? 3 : 1;
            g_parties[LEADER].members[slot] = c;
        }
        g_parties[LEADER].count = slot;
    }
    static std::vector<int> cells(int n) {
        std::vector<int> out;
        for (int k = 0; k < n; ++k) out.push_back(g_characters[LEADER + k].formation_cell);
        return out;
    }
};

TEST_F(AutoFormation, PartiesOfCloseAndRangedFighters) {
    struct Case {
        const char* kinds;
        std::vector<int> hp;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"CCCCC", {}, {10, 5, 15, 0, 20}},
        {"CCCRR", {}, {10, 5, 15, 11, 6}},
        {"CRCRC", {}, {10, 11, 5, 6, 15}},
        // Column 0 empty: the highest base HP of the three moves to 10.
        {"RRR", {50, 80, 20}, {12, 10, 6}},
        {"RRR", {90, 80, 20}, {10, 11, 6}},
        {"RRR", {80, 80, 20}, {10, 11, 6}},  // a tie goes to the first in slot order
        {"R", {}, {10}},
        {"C", {}, {10}},
        // A sixth close fighter finds column 0 full and takes cell 11.
        {"CCCCCC", {}, {10, 5, 15, 0, 20, 11}},
        {"CCCCCCRRRR", {}, {10, 5, 15, 0, 20, 11, 6, 16, 1, 21}},
    };
    for (const Case& k : cases) {
        party(k.kinds, k.hp);
        auto_assign_formation(LEADER);
        EXPECT_EQ(cells(static_cast<int>(k.expected.size())), k.expected) << k.kinds;
    }
}

TEST_F(AutoFormation, EmptySlotsAndBadRows) {
    party("CRC");
    g_parties[LEADER].members[1] = 0;       // a gap in the slots is passed over
    g_parties[LEADER].members[4] = 5000;    // not a character
    g_parties[LEADER].members[5] = LEADER;  // the leader listed again
    auto_assign_formation(LEADER);
    EXPECT_EQ(g_characters[LEADER].formation_cell, 10);
    EXPECT_EQ(g_characters[LEADER + 2].formation_cell, 5);
    auto_assign_formation(0);
    auto_assign_formation(CHARACTER_ROWS);
}

TEST_F(AutoFormation, NextCellOrder) {
    bool grid[FORMATION_CELLS] = {};
    EXPECT_EQ(next_formation_cell(grid, 0), 10);
    EXPECT_EQ(next_formation_cell(grid, 1), 11);
    for (int cell : {10, 5, 15, 0, 20}) grid[cell] = true;
    EXPECT_EQ(next_formation_cell(grid, 0), 11);
    for (int c = 0; c < FORMATION_CELLS; ++c) grid[c] = c != 24;
    EXPECT_EQ(next_formation_cell(grid, 0), 24);
    EXPECT_EQ(next_formation_cell(grid, 1), 24);
    grid[24] = true;
    EXPECT_EQ(next_formation_cell(grid, 0), -1);
    EXPECT_EQ(next_formation_cell(grid, 1), -1);
    for (int c = 0; c < FORMATION_CELLS; ++c) grid[c] = c % 5 != 0;
    EXPECT_EQ(next_formation_cell(grid, 0), 10);
    EXPECT_EQ(next_formation_cell(grid, 1), -1);
}

}  // namespace
