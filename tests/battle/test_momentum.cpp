// Momentum: the scaled shift, the depth caps and the depth recount.
#include <gtest/gtest.h>

#include "battle/momentum.h"
#include "battle_fixture.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

class Momentum : public BattleFixture {};

TEST_F(Momentum, ShiftScalesByTheLeadThenCaps) {
    struct Case {
        const char* name;
        int depth0, depth1, start0, side, points, expect0;
    };
    const Case cases[] = {
        {"leader down at equal depths: 300, already at the cap", 5, 5, 1000, SIDE0, -300, 700},
        {"a second leader down stays at the cap", 5, 5, 700, SIDE0, -300, 700},
        {"side 1 gains the same way", 5, 5, 1000, SIDE1, 300, 700},
        {"lead 2 scales 100 to 120", 3, 5, 1200, SIDE0, -100, 1080},
        {"lead 2: the 120 stop at the floor of 900", 3, 5, 1000, SIDE0, -100, 900},
        {"lead 2: at most 1500", 3, 5, 1450, SIDE0, 100, 1500},
        {"lead -5 scales 100 to 50", 5, 0, 500, SIDE0, 100, 550},
        {"lead -5 holds side 0 within 200 .. 800", 5, 0, 1000, SIDE0, 0, 800},
        {"lead 5: 1200 .. 1800", 0, 5, 1000, SIDE0, 0, 1200},
        {"a shift of 0 only re-applies the caps", 5, 5, 1500, SIDE0, 0, 1300},
        {"truncated toward zero", 4, 5, 1000, SIDE0, -7, 993},  // -7 x 110 / 100 = -7.7
    };
    for (const Case& c : cases) {
        battle().depth[0] = c.depth0;
        battle().depth[1] = c.depth1;
        battle().momentum[0] = c.start0;
        battle().momentum[1] = MOMENTUM_TOTAL - c.start0;
        shift_momentum(c.side, 0, c.points);
        EXPECT_EQ(battle().momentum[0], c.expect0) << c.name;
        EXPECT_EQ(battle().momentum[0] + battle().momentum[1], MOMENTUM_TOTAL) << c.name;
    }
}

TEST_F(Momentum, BadRowsAndSavedDepthsChangeNothingOrStayInRange) {
    shift_momentum(0, 0, 100);
    shift_momentum(SIDE0, 25, 100);
    EXPECT_EQ(battle().momentum[0], 1000);
    g_current_battle = BATTLE_ROWS;
    shift_momentum(SIDE0, 0, 100);
    g_current_battle = battle_test::BATTLE;
    EXPECT_EQ(battle().momentum[0], 1000);
    // Depths out of their range (a damaged save) still keep both values within 200 .. 1800.
    battle().depth[0] = -2000000000;
    battle().depth[1] = 2000000000;
    shift_momentum(SIDE0, 0, 2000000000);
    EXPECT_EQ(battle().momentum[0], 1800);
    EXPECT_EQ(battle().momentum[1], 200);
}

TEST_F(Momentum, RecountWritesDepthsAndRewardsAdvancesInModeOne) {
    put(SIDE0, 0, 20, 16);  // column 6
    put(SIDE0, 1, 21, 25);  // column 5: side 0's depth is 5
    put(SIDE1, 0, 30, 42);  // column 2: (360 - 80) / 40 = 7
    battle().depth[0] = battle().depth[1] = 0;
    battle().momentum[0] = 1500;
    battle().momentum[1] = 500;
    recount_momentum(0);
    EXPECT_EQ(battle().depth[0], 5);
    EXPECT_EQ(battle().depth[1], 7);
    EXPECT_EQ(battle().momentum[0], 1500) << "lead 2 allows 1500; mode 0 shifts nothing";

    // Side 0's foremost unit advances to column 4: depth 4, lead 3, +50 x 130 / 100.
    battle().momentum[0] = battle().momentum[1] = 1000;
    unit(SIDE0, 1).cell = 24;
    recount_momentum(1);
    EXPECT_EQ(battle().depth[0], 4);
    EXPECT_EQ(battle().momentum[0], 1065);
    // A move that leaves the foremost column as it was shifts nothing.
    unit(SIDE0, 0).cell = 17;
    recount_momentum(1);
    EXPECT_EQ(battle().momentum[0], 1065);
    // Side 1 falls back (depth 7 -> 9): -75 x 150 / 100 = -112 for side 1 (1177), then
    // lead 5 lifts side 0 to its floor of 1200.
    unit(SIDE1, 0).cell = 40;
    recount_momentum(1);
    EXPECT_EQ(battle().depth[1], 9);
    EXPECT_EQ(battle().momentum[0], 1200);
    // With every unit of side 1 down it keeps its depth; side 0's advance alone moves the lead.
    unit(SIDE1, 0).down_state = UNIT_FALLEN;
    unit(SIDE0, 1).cell = 23;
    recount_momentum(1);
    EXPECT_EQ(battle().depth[1], 9);
    EXPECT_EQ(battle().depth[0], 3);
}

}  // namespace
