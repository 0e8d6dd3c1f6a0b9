// The battle object runtime: the scans of each layer (a recording trace shows the
// order), the depth order of the actors, the full table's sink row, clones, the
// vanishing type and the fallback that stands in for an art script without a handler.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "kit_headless.h"
#include "state/battle.h"
#include "state/battle_objects.h"

namespace {

// A type that has no handler and never will: rows of it with a permanent lifetime
// stay put, so they show the scans alone.
constexpr int INERT_TYPE = 17;

std::vector<int> g_ran;
void record(int row) { g_ran.push_back(row); }

class ObjectRuntime : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        g_ran.clear();
        g_object_run_trace = record;
    }
    void TearDown() override { g_object_run_trace = nullptr; }

    static BattleObjectRecord& inert(int row, int layer, int y = 0) {
        BattleObjectRecord& o = g_battle_objects[row];
        o = {};
        o.type = INERT_TYPE;
        o.layer = layer;
        o.y = y;
        o.lifetime = BATTLE_OBJECT_PERMANENT;
        return o;
    }
};

TEST_F(ObjectRuntime, LayerScanRunsItsLiveRowsInRowOrderOnceAndSkipsRowsThatRan) {
    inert(9, 3);
    inert(4, 3);
    inert(5, 2);
    inert(7, 3).ran = 1;  // ran earlier this frame
    run_object_layer(3);
    EXPECT_EQ(g_ran, (std::vector<int>{4, 9}));
    EXPECT_EQ(g_battle_objects[4].ran, 1);
    EXPECT_EQ(g_battle_objects[5].ran, 0);
}

TEST_F(ObjectRuntime, LayerOneResetsRanAndRunsLowerCreationsOnePerScanForTenScans) {
    // Every row of the chain, when it runs, creates the next one in the free row below it,
    // which the current scan has already passed.
    g_object_run_trace = [](int row) {
        g_ran.push_back(row);
        if (row > 1 && g_battle_objects[row].value > 0 && g_battle_objects[row - 1].type == 0) {
            BattleObjectRecord& next = inert(row - 1, EFFECT_LAYER_LOGIC);
            next.value = g_battle_objects[row].value - 1;
        }
    };
    inert(100, EFFECT_LAYER_LOGIC).value = 30;
    inert(200, EFFECT_LAYER_LOGIC).ran = 1;  // left over from the last frame
    run_object_layer(EFFECT_LAYER_LOGIC);
    // Scan 1 runs 100 and 200 (its ran cleared); a row runs once a frame, so each further
    // scan runs only the row the scan before created.
    EXPECT_EQ(g_ran, (std::vector<int>{100, 200, 99, 98, 97, 96, 95, 94, 93, 92, 91}));
    EXPECT_EQ(g_battle_objects[90].type, INERT_TYPE);  // created by the 10th scan
    EXPECT_EQ(g_battle_objects[90].ran, 0);

    g_ran.clear();
    run_object_layer(EFFECT_LAYER_LOGIC);  // next frame: the chain goes on from row 90
    ASSERT_GE(g_ran.size(), 13u);
    EXPECT_EQ(g_ran.front(), 90);
    EXPECT_EQ(g_ran[12], 89);  // after 90, 91 .. 100 and 200 in the first scan
}

TEST_F(ObjectRuntime, RowCreatedAboveItsCreatorOnTheSameLayerRunsInTheSameScan) {
    g_object_run_trace = [](int row) {
        g_ran.push_back(row);
        if (row == 5) inert(alloc_battle_object(), 2);  // lands in row 1: already passed
        if (row == 6) {
            inert(8, 2);  // above the creator: reached by this scan
        }
    };
    inert(2, 0);
    inert(3, 0);
    inert(4, 0);
    inert(5, 2);
    inert(6, 2);
    run_object_layer(2);
    EXPECT_EQ(g_ran, (std::vector<int>{5, 6, 8}));
    EXPECT_EQ(g_battle_objects[1].ran, 0);
}

TEST_F(ObjectRuntime, ActorsRunBackToFrontWithTiesInRowOrderAndAtMost200) {
    inert(10, 0, 300);
    inert(11, 0, 250);
    inert(12, 0, 300);
    inert(13, 0, 120);
    run_layer0_by_depth();
    EXPECT_EQ(g_ran, (std::vector<int>{13, 11, 10, 12}));

    g_ran.clear();
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    for (int row = 1; row <= 201; ++row) inert(row, 0, 1000 - row);  // the 201st is nearest the back
    run_layer0_by_depth();
    ASSERT_EQ(g_ran.size(), 200u);
    EXPECT_EQ(g_ran.front(), 200);
    EXPECT_EQ(g_battle_objects[201].ran, 0);
}

TEST_F(ObjectRuntime, ActorFreedOrCreatedDuringTheDepthRun) {
    // Row 2 frees row 3 before its turn and creates an actor that waits for the next frame.
    g_object_run_trace = [](int row) {
        g_ran.push_back(row);
        if (row == 2) {
            g_battle_objects[3].type = 0;
            inert(alloc_battle_object(), 0, 0);
        }
    };
    inert(2, 0, 10);
    inert(3, 0, 20);
    inert(4, 0, 30);
    run_layer0_by_depth();
    EXPECT_EQ(g_ran, (std::vector<int>{2, 4}));
}

TEST_F(ObjectRuntime, FullTableSaysOverAndRowZeroIsASinkThatNeverRuns) {
    for (int row = 1; row < BATTLE_OBJECT_ROWS - 1; ++row) inert(row, 5);
    const int last = alloc_battle_object();
    EXPECT_EQ(last, BATTLE_OBJECT_ROWS - 1);
    EXPECT_NE(headless::window_caption_utf8(), "over");
    inert(last, 5);

    const int sink = alloc_battle_object();  // the 3000th claim
    EXPECT_EQ(sink, 0);
    EXPECT_EQ(headless::window_caption_utf8(), "over");
    inert(sink, 5);  // what a creator does with the result
    inert(sink, 0);
    g_battle_objects[0].layer = EFFECT_LAYER_LOGIC;
    run_object_layer(EFFECT_LAYER_LOGIC);
    run_object_layer(5);
    run_layer0_by_depth();
    run_object(0);
    for (int row : g_ran) ASSERT_NE(row, 0);
    EXPECT_EQ(g_ran.size(), static_cast<size_t>(BATTLE_OBJECT_ROWS - 1));

    g_battle_objects[1234].type = 0;  // a freed row is handed out again, cleared
    g_battle_objects[1234].x = 77;
    EXPECT_EQ(alloc_battle_object(), 1234);
    EXPECT_EQ(g_battle_objects[1234].x, 0);
}

TEST_F(ObjectRuntime, CloneOfARowThatRanThisFrameWaitsForTheNextFrame) {
    g_object_run_trace = [](int row) {
        g_ran.push_back(row);
        if (row == 7 && g_battle_objects[8].type == 0) {
            EXPECT_EQ(clone_battle_object(3), 8);
        }
    };
    for (int row = 1; row <= 6; ++row) inert(row, 0);
    inert(3, 2).frozen = 1;
    inert(7, 2);
    run_object_layer(2);
    EXPECT_EQ(g_ran, (std::vector<int>{3, 7}));  // the clone above its creator did not run
    EXPECT_EQ(g_battle_objects[8].frozen, 1);
    EXPECT_EQ(g_battle_objects[8].ran, 1);

    g_ran.clear();
    run_object_layer(EFFECT_LAYER_LOGIC);  // the next frame starts with layer 1
    run_object_layer(2);
    EXPECT_EQ(g_ran, (std::vector<int>{3, 7, 8}));

    EXPECT_EQ(clone_battle_object(-3), 9);  // a bad source gives a cleared row
    EXPECT_EQ(g_battle_objects[9].type, 0);
}

TEST_F(ObjectRuntime, VanishingRowWaitsWhileFrozenThenGoesAfterThreeFrames) {
    BattleObjectRecord& o = inert(40, 2);
    o.type = OBJECT_TYPE_VANISH;
    o.frozen = 1;
    for (int i = 0; i < 5; ++i) run_object(40);
    EXPECT_EQ(o.type, OBJECT_TYPE_VANISH);
    o.frozen = 0;
    run_object(40);
    run_object(40);
    EXPECT_EQ(o.type, OBJECT_TYPE_VANISH);
    run_object(40);
    EXPECT_EQ(o.type, 0);
}

class ScriptFallback : public ObjectRuntime {
  protected:
    static constexpr int SIDE = 3;
    static constexpr int UNIT = SIDE * UNIT_CODE_SIDE + 2;
    void SetUp() override {
        ObjectRuntime::SetUp();
        g_object_run_trace = nullptr;
        BattleUnitRecord& u = g_battle_sides[SIDE].slots[2];
        u.character = 50;
        u.action_object = 30;
        u.chain_window = 5010;
        u.chain_ring = 123;
        BattleObjectRecord& o = g_battle_objects[30];
        o.type = INERT_TYPE;  // an action object of a type without handler
        o.layer = EFFECT_LAYER_LOGIC;
        o.frame = -1;
        o.owner = UNIT;
        o.target = 12;
        for (HitResultRecord& h : g_hit_results) h.target = 999;
    }
    BattleUnitRecord& unit() { return g_battle_sides[SIDE].slots[2]; }
};

TEST_F(ScriptFallback, ActionObjectResolvesOnceAtFrame20ReleasesTheUnitAndFreesItself) {
    for (int i = 0; i < 21; ++i) run_object(30);  // the delay frame, then frames 0 .. 19
    EXPECT_EQ(g_battle_objects[30].type, INERT_TYPE);
    EXPECT_EQ(unit().wait_counter, 30);
    EXPECT_EQ(unit().action_done, 0);
    EXPECT_EQ(g_hit_results[0].target, 999);

    g_battle_objects[30].frozen = 1;  // a freeze delays the resolution
    run_object(30);
    EXPECT_EQ(g_battle_objects[30].type, INERT_TYPE);
    g_battle_objects[30].frozen = 0;

    run_object(30);
    EXPECT_EQ(g_battle_objects[30].type, 0);
    EXPECT_EQ(unit().action_done, 1);
    EXPECT_EQ(unit().chain_window, 0);
    EXPECT_EQ(unit().chain_ring, 0);
    EXPECT_EQ(g_hit_results[0].target, 0);  // the art was executed
}

TEST_F(ScriptFallback, OtherRowsWithoutHandlerEndAtTheirLifetime) {
    unit().action_object = 0;
    BattleObjectRecord& o = g_battle_objects[30];
    o.frame = 0;
    o.lifetime = 3;
    run_object(30);
    run_object(30);
    EXPECT_EQ(o.type, INERT_TYPE);
    run_object(30);
    EXPECT_EQ(o.type, 0);
    EXPECT_EQ(unit().action_done, 0);
    EXPECT_EQ(g_hit_results[0].target, 999);

    inert(31, 1);  // a permanent one stays
    for (int i = 0; i < 50; ++i) run_object(31);
    EXPECT_EQ(g_battle_objects[31].type, INERT_TYPE);
}

TEST(ObjectGoal, EveryPointInRangeComesBackUnchanged) {
    const int points[][2] = {{0, 0}, {600, 300}, {-37, 412}, {5, -20}, {-1, -1}, {1023, 767}, {-4000, 4999}};
    for (const auto& p : points) {
        const int goal = pack_object_goal(p[0], p[1]);
        EXPECT_EQ(object_goal_x(goal), p[0]) << p[0] << "," << p[1];
        EXPECT_EQ(object_goal_y(goal), p[1]) << p[0] << "," << p[1];
        if (p[0] >= 0 && p[1] >= 0) {
            EXPECT_EQ(goal, p[0] * 10000 + p[1]);
        }
    }
}

}  // namespace
