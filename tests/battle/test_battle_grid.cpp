// Grid queries: fronts, nearest enemies, revival cells, cool-down resets, neighbour support
// and art areas.
#include <gtest/gtest.h>

#include "battle/battle_grid.h"
#include "battle_fixture.h"
#include "state/items.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

class BattleGrid : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
    }
};

TEST_F(BattleGrid, NearestEnemyIgnoresRowsAndKeepsTheFirstOnTies) {
    put(SIDE0, 0, 20, 25);  // column 5, row 2
    put(SIDE1, 0, 30, 23);  // column 3, same row: dx 80
    put(SIDE1, 1, 31, 4);   // column 4, row 0: dx 40, nearer though in another row
    put(SIDE1, 2, 32, 44);  // column 4, row 4: a tie, later in slot order
    EXPECT_EQ(find_nearest_enemy_cell(make_unit_code(SIDE0, 0)), 4);
    unit(SIDE1, 1).down_state = UNIT_FALLEN;  // fallen units are not enemies to face
    EXPECT_EQ(find_nearest_enemy_cell(make_unit_code(SIDE0, 0)), 44);
    EXPECT_EQ(find_nearest_enemy_cell(make_unit_code(SIDE1, 0)), 25);
    // Codes of empty slots or outside the table name nobody.
    EXPECT_EQ(find_nearest_enemy_cell(make_unit_code(SIDE0, 7)), -1);
    EXPECT_EQ(find_nearest_enemy_cell(make_unit_code(BATTLE_SIDE_ROWS + 3, 0)), -1);
    EXPECT_EQ(find_nearest_enemy_cell(make_unit_code(SIDE0, 30)), -1);
    unit(SIDE1, 0).down_state = unit(SIDE1, 2).down_state = UNIT_OUT_OF_FIELD;
    EXPECT_EQ(find_nearest_enemy_cell(make_unit_code(SIDE0, 0)), -1);
}

TEST_F(BattleGrid, FrontLinesAndTheSpaceBetweenThem) {
    put(SIDE0, 0, 20, 27);  // column 7
    put(SIDE0, 1, 21, 16);  // column 6: side 0's front
    put(SIDE1, 0, 30, 32);  // column 2
    put(SIDE1, 1, 31, 3);   // column 3: side 1's front
    EXPECT_EQ(is_front_line(SIDE0, 1), 1);
    EXPECT_EQ(is_front_line(SIDE0, 0), 0);
    EXPECT_EQ(is_front_line(SIDE1, 1), 1);
    EXPECT_EQ(is_front_line(SIDE1, 0), 0);
    for (int column = 0; column < 10; ++column) {
        const int expected = column >= 3 && column <= 6 ? 1 : 0;  // both fronts included
        EXPECT_EQ(is_between_fronts(SIDE0, 40 + column), expected) << column;
        EXPECT_EQ(is_between_fronts(SIDE1, column), expected) << column;
    }
    // A side whose only active unit asks is always its own front line.
    unit(SIDE0, 1).down_state = UNIT_FALLEN;
    EXPECT_EQ(is_front_line(SIDE0, 0), 1);
    // An unseen battle goes by the row class; a side without active units has no front.
    battle().mode = BATTLE_MODE_UNSEEN;
    unit(SIDE0, 0).range_class = 1;
    EXPECT_EQ(is_front_line(SIDE0, 0), 0);
    EXPECT_EQ(is_front_line(SIDE0, 1), 1);
    unit(SIDE1, 0).down_state = unit(SIDE1, 1).down_state = UNIT_FALLEN;
    EXPECT_EQ(is_between_fronts(SIDE0, 45), 0);
}

TEST_F(BattleGrid, RevivedUnitsComeBackOnTheirOwnSideOfTheLastEnemy) {
    BattleUnitRecord& reviver = put(SIDE0, 0, 20, 26);
    put(SIDE0, 1, 21, -1).down_state = UNIT_FALLEN;
    reviver.revive_target = make_unit_code(SIDE0, 1);
    put(SIDE1, 0, 30, 13);
    put(SIDE1, 1, 31, 24);  // the last enemy cell: column 4
    // Free cells from column 4 on count; the nearest to cell 26 (column 6, row 2) is 16.
    EXPECT_EQ(place_revived_unit(SIDE0, 0), 16);
    EXPECT_EQ(unit(SIDE0, 1).cell, 16);
    EXPECT_EQ(g_battle_grid[16].occupant, make_unit_code(SIDE0, 1));

    // No enemy on the grid: the comparison is with cell 0, so side flag 1 may only use
    // column 0 and side flag 0 every free cell.
    for (BattleGridCellRecord& cell : g_battle_grid) cell.occupant = 0;
    BattleUnitRecord& other = put(SIDE1, 2, 32, 37);
    put(SIDE1, 3, 33, -1).down_state = UNIT_FALLEN;
    other.revive_target = make_unit_code(SIDE1, 3);
    EXPECT_EQ(place_revived_unit(SIDE1, 2), 30);
    // A stale target (an emptied slot) changes nothing.
    reviver.revive_target = make_unit_code(SIDE0, 9);
    EXPECT_EQ(place_revived_unit(SIDE0, 0), 26);
}

TEST_F(BattleGrid, CooldownResetsByMode) {
    const int c = 40;
    characters_test::make_character(c);
    ArtRecord* arts = g_arts[c];
    const int slots[] = {0, 1, 24, 29, 30};
    const int charges[] = {50000, 30012, 20000, 10005, 40000};  // cool-down x 10000 + charge
    for (int k = 0; k < 5; ++k) {
        arts[slots[k]].art_type = 9;
        arts[slots[k]].cool_time = charges[k];
    }
    reset_art_cooldowns(c, 0);
    EXPECT_EQ(arts[0].cool_time, 0);
    EXPECT_EQ(arts[1].cool_time, 30012);
    EXPECT_EQ(arts[24].cool_time, 0);
    EXPECT_EQ(arts[30].cool_time, 40000) << "slots 30 and 31 are never reset";
    reset_art_cooldowns(c, 1);
    EXPECT_EQ(arts[1].cool_time, 12);
    EXPECT_EQ(arts[29].cool_time, 5);

    // A practice battle's mode 1 waits while the right-hand weapon art cools down.
    battle().tempo = BATTLE_TEMPO_PRACTICE;
    arts[24].cool_time = 20003;
    arts[1].cool_time = 30012;
    reset_art_cooldowns(c, 1);
    EXPECT_EQ(arts[1].cool_time, 30012);
    arts[24].cool_time = 3;
    reset_art_cooldowns(c, 1);
    EXPECT_EQ(arts[1].cool_time, 12);
    reset_art_cooldowns(c, 2);
    reset_art_cooldowns(0, 0);
}

TEST_F(BattleGrid, NeighbourSupportLooksOneColumnBackAndNeverWraps) {
    BattleUnitRecord& u = put(SIDE0, 0, 20, 19);  // column 9, row 1: nothing behind it
    u.guts = 123456;
    put(SIDE0, 1, 21, 20);  // cell 19 + 1 wraps to the next row's column 0
    g_traits[21][0] = 30;
    g_traits[21][1] = 63;
    const int code = make_unit_code(SIDE0, 0);
    EXPECT_EQ(check_neighbour_support(30, code), 0);
    EXPECT_EQ(u.guts, 3456) << "the ten-thousands digit and those above are cleared";
    EXPECT_EQ(check_neighbour_support(63, code), 0);
    EXPECT_EQ(u.guts, 456);

    // Behind side flag 0 is x + 1: the ally in column 8 behind a unit in column 7.
    u.cell = 17;
    g_battle_grid[19].occupant = 0;
    unit(SIDE0, 1).cell = 38;  // column 8, two rows down
    g_battle_grid[20].occupant = 0;
    g_battle_grid[38].occupant = make_unit_code(SIDE0, 1);
    EXPECT_EQ(check_neighbour_support(30, code), 1);
    EXPECT_EQ(u.guts, 10456);
    EXPECT_EQ(check_neighbour_support(63, code), 0) << "two rows away is no neighbour";
    // An enemy with the trait beside it never counts; an ally diagonally does.
    put(SIDE1, 0, 30, 26);
    g_traits[30][0] = 63;
    EXPECT_EQ(check_neighbour_support(63, code), 0);
    g_battle_grid[38].occupant = 0;
    unit(SIDE0, 1).cell = 28;
    g_battle_grid[28].occupant = make_unit_code(SIDE0, 1);
    EXPECT_EQ(check_neighbour_support(63, code), 1);
    EXPECT_EQ(u.guts, 11456);
    // Never two columns back.
    g_battle_grid[28].occupant = 0;
    unit(SIDE0, 1).cell = 19;
    g_battle_grid[19].occupant = make_unit_code(SIDE0, 1);
    EXPECT_EQ(check_neighbour_support(30, code), 0);
    EXPECT_EQ(check_neighbour_support(99, code), 0);
}

TEST_F(BattleGrid, ArtAreaTable) {
    const int user_code = make_unit_code(SIDE0, 0);
    put(SIDE0, 0, 20, 25);  // the user: column 5, row 2
    put(SIDE0, 1, 21, 6);   // an ally
    put(SIDE1, 0, 30, 13);  // enemies
    put(SIDE1, 1, 31, 43);
    put(SIDE1, 2, 32, 21);
    put(SIDE1, 3, 33, 49);  // behind the user, on the far side from the enemies
    ArtRecord& art = g_arts[20][3];
    struct Case {
        const char* name;
        int area, range, side_rule, cell, centre, expected;
    };
    const Case cases[] = {
        {"empty cell", 2000000, 0, 0, 14, 13, 1},
        {"enemies-only art on an ally", 0, 0, 0, 6, 6, 1},
        {"allies-only art on an enemy", 0, 0, 1, 13, 13, 1},
        {"any-unit art on an ally", 0, 0, 2, 6, 6, 0},
        {"reach 0: the centre column, another row", 2000000, 0, 0, 43, 13, 0},
        {"reach 0: the next column", 2000000, 0, 0, 21, 13, 1},
        {"reach 2: two columns", 2002000, 0, 0, 21, 13, 0},
        {"line: within the rows", 4001000, 1009000, 0, 13, 23, 0},
        {"line: too many rows away", 4001000, 1009000, 0, 43, 23, 1},
        {"line: past the user from the centre", 4009000, 1009000, 0, 49, 23, 1},
        {"line: nearer than the minimum range", 4009000, 3009000, 0, 13, 23, 1},
        {"line: beyond the maximum range", 4009000, 1003000, 0, 21, 23, 1},
        {"radius 2 around 23", 5002000, 0, 0, 13, 23, 0},
        {"radius 2: three steps", 5002000, 0, 0, 43, 22, 1},
        {"single-unit art", 0, 0, 0, 49, 13, 0},
    };
    for (const Case& c : cases) {
        art.area = c.area;
        art.range = c.range;
        art.side_rule = c.side_rule;
        EXPECT_EQ(test_cell_outside_art_area(c.cell, user_code, 3, c.centre), c.expected) << c.name;
    }
    EXPECT_EQ(test_cell_outside_art_area(13, make_unit_code(SIDE0, 5), 3, 13), 1) << "no user";
    EXPECT_EQ(test_cell_outside_art_area(50, user_code, 3, 13), 1);
    EXPECT_EQ(test_cell_outside_art_area(13, user_code, 32, 13), 1);
}

}  // namespace
