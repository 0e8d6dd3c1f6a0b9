// Row allocators (scan ranges, cleared prefixes, full tables) and the random
// target picker of the battle grid.
#include <gtest/gtest.h>

#include <cstring>

#include "field/model/allocators.h"
#include "items/item_ops.h"
#include "kit_headless.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"

namespace {

template <typename Record>
int* ints(Record& r) {
    return reinterpret_cast<int*>(&r);
}

// Fills every int of a record with a marker.
template <typename Record>
void fill(Record& r, int value) {
    for (std::size_t i = 0; i < sizeof(Record) / 4; ++i) ints(r)[i] = value;
}

template <typename Record>
int count_equal(Record& r, int from, int to, int value) {
    int n = 0;
    for (int i = from; i <= to; ++i) n += ints(r)[i] == value;
    return n;
}

class RowAllocators : public ::testing::Test {
  protected:
    void SetUp() override { clear_all(); }
    void TearDown() override { clear_all(); }
    static void clear_all() {
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        std::memset(g_battles, 0, sizeof g_battles);
        std::memset(g_characters, 0, sizeof g_characters);
        std::memset(g_items, 0, sizeof g_items);
        forget_item_row_hint();
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_map_objects, 0, sizeof g_map_objects);
        std::memset(g_soldier_units, 0, sizeof g_soldier_units);
        forget_unit_row_hint();
        std::memset(g_map_effects, 0, sizeof g_map_effects);
    }
};

TEST_F(RowAllocators, ClearOnlyTheirPrefix) {
    // Row 1 is in use in every table; row 2 is free but dirty beyond its marker.
    fill(g_battle_sides[1].slots[0], 1);
    for (auto& slot : g_battle_sides[2].slots) fill(slot, 7);
    ints(g_battle_sides[2].slots[0])[0] = 0;
    EXPECT_EQ(alloc_battle_side(), 2);
    for (int s = 0; s < 25; ++s) {
        EXPECT_EQ(count_equal(g_battle_sides[2].slots[s], 0, 39, 0), 40) << s;
        EXPECT_EQ(count_equal(g_battle_sides[2].slots[s], 40, 51, 7), 12) << s;
    }
    EXPECT_EQ(count_equal(g_battle_sides[2].slots[25], 0, 51, 7), 52);
    EXPECT_EQ(count_equal(g_battle_sides[2].slots[26], 0, 51, 7), 52);

    struct Case {
        const char* what;
        int (*alloc)();
        int* row1;
        int* row2;
        int total_ints;
        int cleared;
        int marker;  // int that marks a row in use
    };
    const Case cases[] = {
        {"battle", alloc_battle, ints(g_battles[1]), ints(g_battles[2]), 52, 50, 0},
        {"task", alloc_task, ints(g_tasks[1]), ints(g_tasks[2]), 32, 30, 0},
        {"map object", alloc_map_object, ints(g_map_objects[1]), ints(g_map_objects[2]), 12, 10, 0},
        {"soldier unit", alloc_soldier_unit_row, ints(g_soldier_units[1]), ints(g_soldier_units[2]), 7, 4, 0},
        {"map effect", alloc_map_effect, ints(g_map_effects[1]), ints(g_map_effects[2]), 52, 50, 0},
        {"item", find_free_item_row, ints(g_items[1]), ints(g_items[2]), 42, 0, 0},
    };
    for (const Case& c : cases) {
        c.row1[c.marker] = 1;
        for (int i = 0; i < c.total_ints; ++i) c.row2[i] = 7;
        c.row2[c.marker] = 0;
        EXPECT_EQ(c.alloc(), 2) << c.what;
        for (int i = 0; i < c.total_ints; ++i) {
            int expect = (i < c.cleared || i == c.marker) ? 0 : 7;
            EXPECT_EQ(c.row2[i], expect) << c.what << " int " << i;
        }
    }
    // The item row is not claimed until the caller fills it.
    EXPECT_EQ(find_free_item_row(), 2);
}

TEST_F(RowAllocators, FullTablesGiveZero) {
    for (int r = 1; r <= 301; ++r) ints(g_battle_sides[r].slots[0])[0] = 1;
    EXPECT_EQ(alloc_battle_side(), 0);
    for (int r = 1; r <= 299; ++r) g_battles[r].kind = 1;
    EXPECT_EQ(alloc_battle(), 0);  // rows 300 and 301 are never handed out
    for (int r = 1; r <= 99999; ++r) g_items[r].type = 1;
    EXPECT_EQ(find_free_item_row(), 0);
    for (int r = 1; r <= 9999; ++r) g_tasks[r].code = 1;
    EXPECT_EQ(alloc_task(), 0);
    for (int r = 1; r <= 39999; ++r) ints(g_soldier_units[r])[0] = 1;
    EXPECT_EQ(alloc_soldier_unit_row(), 0);
    for (int r = 1; r <= 297; ++r) g_map_effects[r].kind = 1;
    EXPECT_EQ(alloc_map_effect(), 0);  // slots 298 and 299 are kept for the region effects
    for (int r = 1; r <= 79998; ++r) g_map_objects[r].code = 1001000;
    EXPECT_EQ(alloc_map_object(), 0);  // row 79999 always stays empty
    EXPECT_EQ(g_map_objects[79999].code, 0);
}

// The item search goes on from the last row it found; a row deleted below it, or a table
// read anew, is found again, exactly as a search from row 1 finds it.
TEST_F(RowAllocators, ItemSearchFindsTheLowestFreeRowAfterFreesAndReloads) {
    for (int r = 1; r <= 5; ++r) g_items[r].type = 1;
    EXPECT_EQ(find_free_item_row(), 6);
    EXPECT_EQ(find_free_item_row(), 6);  // found, not yet filled
    g_items[6].type = 1;
    EXPECT_EQ(find_free_item_row(), 7);
    g_items[7].type = 1;
    delete_item(3);
    EXPECT_EQ(g_items[3].type, 0);
    EXPECT_EQ(find_free_item_row(), 3);
    g_items[3].type = 1;
    EXPECT_EQ(find_free_item_row(), 8);

    for (int r = 1; r <= 99999; ++r) g_items[r].type = 1;
    EXPECT_EQ(find_free_item_row(), 0);
    delete_item(99999);
    EXPECT_EQ(find_free_item_row(), 99999);
    delete_item(40);
    EXPECT_EQ(find_free_item_row(), 40);

    // A row cleared without lowering the hint is still found before the table counts as full.
    for (int r = 1; r <= 99999; ++r) g_items[r].type = 1;
    EXPECT_EQ(find_free_item_row(), 0);
    forget_item_row_hint();
    EXPECT_EQ(find_free_item_row(), 0);
    g_items[12].type = 0;  // cleared by hand, hint still past the end
    EXPECT_EQ(find_free_item_row(), 12);

    std::memset(g_items, 0, sizeof g_items);  // the table replaced whole, as a load does
    forget_item_row_hint();
    EXPECT_EQ(find_free_item_row(), 1);
}

TEST_F(RowAllocators, MapObjectsReuseAGivenUpRow) {
    for (int r = 1; r <= 79998; ++r) g_map_objects[r].code = 2000000;
    fill(g_map_objects[5000], 7);
    g_map_objects[5000].code = 999001002;
    fill(g_map_objects[6000], 7);
    g_map_objects[6000].code = 999000000;
    EXPECT_EQ(alloc_map_object(), 5000);
    EXPECT_EQ(count_equal(g_map_objects[5000], 0, 9, 0), 10);
    EXPECT_EQ(count_equal(g_map_objects[5000], 10, 11, 7), 2);
    EXPECT_EQ(g_map_objects[6000].code, 999000000);
    // An empty row wins over a given-up one.
    g_map_objects[5000].code = 2000000;
    g_map_objects[7000].code = 0;
    EXPECT_EQ(alloc_map_object(), 7000);
}

TEST_F(RowAllocators, CharacterRowsStartAt500) {
    g_characters[499].state = 0;
    for (int r = 500; r <= 2999; ++r) g_characters[r].state = 1;
    EXPECT_EQ(alloc_character_row(), 0);
    g_characters[1234].state = 0;
    g_characters[1234].gold = 55;
    EXPECT_EQ(alloc_character_row(), 1234);
    EXPECT_EQ(g_characters[1234].gold, 0);  // erased whole
    EXPECT_EQ(g_characters[3000].state, 0);
}

class BattleTargets : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        std::memset(g_battle_grid, 0, sizeof g_battle_grid);
        for (int c = 0; c < BATTLE_GRID_CELLS; ++c) {
            g_battle_grid[c].x = (c % 10) * 40;
            g_battle_grid[c].y = (c / 10) * 40;
        }
        std::memset(&art_, 0, sizeof art_);
    }
    // Puts unit (side, slot) with a side flag on a cell.
    static void place(int cell, int side, int slot, int flag) {
        g_battle_grid[cell].occupant = side * 10000 + slot;
        g_battle_sides[side].slots[slot].side_flag = flag;
    }
    void set_art(int kind, int reach, int side_rule) {
        art_.area = kind * 1000000 + reach * 1000;
        art_.side_rule = side_rule;
    }
    ArtRecord art_;
};

TEST_F(BattleTargets, LineArtsStayInTheOwnColumn) {
    // Allies of side 1 (flag 0) and enemies of side 2 (flag 1).
    place(12, 1, 0, 0);  // the acting unit, column 2
    place(32, 1, 1, 0);  // ally, same column
    place(13, 1, 2, 0);  // ally, another column
    place(22, 2, 0, 1);  // enemy, same column
    place(42, 2, 1, 1);  // enemy, same column
    set_art(6, 0, 1);
    for (int draw = 0; draw < 2; ++draw) {
        headless::queue_rand(draw);
        EXPECT_EQ(pick_battle_target(10000, 12, &art_), draw == 0 ? 12 : 32);
    }
    set_art(6, 0, 0);
    headless::queue_rand(1);
    EXPECT_EQ(pick_battle_target(10000, 12, &art_), 42);
    set_art(6, 0, 5);  // no side test
    headless::queue_rand(3);
    EXPECT_EQ(pick_battle_target(10000, 12, &art_), 42);
}

TEST_F(BattleTargets, ReachArtsMeasureGridSteps) {
    place(22, 1, 0, 0);  // acting unit at column 2, row 2
    place(23, 2, 0, 1);  // one step
    place(44, 2, 1, 1);  // four steps
    place(0, 2, 2, 1);   // four steps
    place(49, 2, 3, 1);  // nine steps
    set_art(8, 0, 1);
    EXPECT_EQ(pick_battle_target(10000, 22, &art_), 22);  // reach 0: the own cell only
    set_art(8, 1, 0);
    EXPECT_EQ(pick_battle_target(10000, 22, &art_), 23);  // a single candidate needs no draw
    set_art(8, 4, 0);
    headless::queue_rand(0);
    EXPECT_EQ(pick_battle_target(10000, 22, &art_), 0);
    headless::queue_rand(2);
    EXPECT_EQ(pick_battle_target(10000, 22, &art_), 44);
    set_art(8, 3, 1);
    g_battle_grid[22].occupant = 0;
    EXPECT_EQ(pick_battle_target(10000, 22, &art_), -1);
    // Codes and cells that name nothing never qualify.
    g_battle_grid[23].occupant = 999 * 10000;
    set_art(8, 4, 0);
    headless::queue_rand(0);
    EXPECT_EQ(pick_battle_target(10000, 22, &art_), 0);
    EXPECT_EQ(pick_battle_target(10000, 77, &art_), -1);
    EXPECT_EQ(pick_battle_target(10000, 22, nullptr), -1);
}

}  // namespace
