// Object types 155 to 158: a withdrawal that succeeds and one that fails, the cell pointer
// hidden while its owner acts, and the one-frame dark flash and light pillar.
#include <gtest/gtest.h>

#include "../battle/battle_fixture.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_155_158.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "state/battle_objects.h"

using namespace battle_test;

namespace {

// Puts two units on each side with one actor row apiece, then calls the run functions of types 155
// to 158 by hand, one call standing for one frame. A test makes a row, passes its number to the
// function and reads the outcome back from the shared tables: the object rows, the units, the
// grid, the momentum and the back screen. The tests call no layer scan, so a row that a function
// spawns keeps the values it was made with until the test reads them.
class ObjectTypes155To158 : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        put(SIDE0, 0, 2, 15);
        put(SIDE0, 1, 3, 16);
        put(SIDE1, 0, 4, 14);
        // The side flags have to be set before the loop below, because make_actor copies side_flag
        // into the actor's mirror.
        put(SIDE1, 1, 5, 13).side_flag = 1;
        unit(SIDE1, 0).side_flag = 1;
        for (int side : {SIDE0, SIDE1})
            for (int slot = 0; slot < 2; ++slot) make_actor(side, slot);
    }
    // Links both ways: the row keeps the unit's code as owner and the unit keeps the row number as
    // actor, which is how the tests find the sprite again.
    static int make_actor(int side, int slot) {
        const int row = alloc_battle_object();
        BattleObjectRecord& a = g_battle_objects[row];
        a.type = OBJECT_TYPE_ACTOR;
        a.owner = make_unit_code(side, slot);
        a.x = 500;
        a.y = 300;
        a.alpha = 255;
        a.mirror = unit(side, slot).side_flag;
        a.lifetime = BATTLE_OBJECT_PERMANENT;
        unit(side, slot).actor = row;
        return row;
    }
    static int make_row(int type, int owner) {
        const int row = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[row];
        o.type = type;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = owner;
        o.lifetime = BATTLE_OBJECT_PERMANENT;
        return row;
    }
    // Starts at row 1, since row 0 is only the sink that a full table hands out.
    static int count_rows(int type) {
        int n = 0;
        for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) n += g_battle_objects[row].type == type ? 1 : 0;
        return n;
    }
};

TEST_F(ObjectTypes155To158, ALeaderGetsAwayAndAFailedWithdrawalTurnsBack) {
    const int leader = make_unit_code(SIDE0, 0);
    const int row = make_row(155, leader);
    BattleObjectRecord& o = g_battle_objects[row];
    BattleObjectRecord& actor = g_battle_objects[unit(SIDE0, 0).actor];
    headless::queue_rand(0);  // the escape roll
    o.frozen = 1;             // a frozen row neither rolls nor moves
    run_unit_withdraw(row);
    EXPECT_EQ(o.frame, 0);
    EXPECT_EQ(actor.alpha, 255);
    o.frozen = 0;
    run_unit_withdraw(row);
    EXPECT_EQ(o.value, 1);
    EXPECT_EQ(actor.mirror, 1);  // side flag 0 turns away to the right
    // Each unfrozen run takes 30 from alpha and adds 5 to x: 255 becomes 225 and 500 becomes 505.
    // Ten runs end at x 550, with alpha held at 0 instead of 255 - 300 = -45.
    EXPECT_EQ(actor.alpha, 225);
    EXPECT_EQ(actor.x, 505);
    EXPECT_EQ(actor.pose, 1);
    run_unit_withdraw(row);
    EXPECT_EQ(actor.pose, 2);  // a running step
    // Seven more runs make nine in all: the unit is still held and the row still lives, and the
    // tenth run settles the withdrawal.
    for (int k = 2; k < 9; ++k) run_unit_withdraw(row);
    EXPECT_EQ(unit(SIDE0, 0).wait_counter, 30);
    EXPECT_EQ(o.type, 155);
    run_unit_withdraw(row);
    EXPECT_EQ(o.type, 0);
    EXPECT_EQ(actor.alpha, 0);
    EXPECT_EQ(actor.x, 550);
    const BattleUnitRecord& gone = unit(SIDE0, 0);
    EXPECT_EQ(gone.down_state, UNIT_OUT_OF_FIELD);
    EXPECT_EQ(gone.wait_counter, 0);
    EXPECT_EQ(gone.cell, 0);
    EXPECT_EQ(g_battle_grid[15].occupant, 0);
    EXPECT_LT(battle().momentum[0], 900);  // more than an ordinary unit's 100
    // Kept so that the end of the test can show that the failed withdrawal leaves this momentum as
    // it was.
    const int after_leader = battle().momentum[0];

    // The enemy's second unit fails: it stays, faces the enemy again in pose 4.
    battle().no_escape = 1;
    const int other = make_unit_code(SIDE1, 1);
    const int row2 = make_row(155, other);
    BattleObjectRecord& actor2 = g_battle_objects[unit(SIDE1, 1).actor];
    run_unit_withdraw(row2);
    EXPECT_EQ(actor2.mirror, 0);  // turned away
    // Again ten runs in all, but the last one undoes the retreat: alpha, x and mirror return to
    // their starting values, and the unit keeps its cell.
    for (int k = 1; k < 10; ++k) run_unit_withdraw(row2);
    EXPECT_EQ(g_battle_objects[row2].type, 0);
    EXPECT_EQ(unit(SIDE1, 1).down_state, UNIT_FIGHTING);
    EXPECT_EQ(unit(SIDE1, 1).cell, 13);
    EXPECT_EQ(g_battle_grid[13].occupant, other);
    EXPECT_EQ(actor2.mirror, 1);
    EXPECT_EQ(actor2.pose, 4);
    EXPECT_EQ(actor2.alpha, 255);
    EXPECT_EQ(actor2.x, 500);
    EXPECT_EQ(battle().momentum[0], after_leader);
}

TEST_F(ObjectTypes155To158, ThePointerHidesWhileItsOwnerActs) {
    g_etc_pictures[1] = headless::make_test_graph(16, 32, 0xFFFFFF);
    const int owner = make_unit_code(SIDE0, 1);
    const int row = make_row(156, owner);
    g_battle_objects[row].value = 0;  // cell 0: x 0, y 0
    // Cell 0's pointer: x 330 .. 346, top 264 - 16 = 248 at phase 0.
    unit(SIDE0, 1).action_object = 999;
    // Row 999 is filled by hand, not claimed, and stands for a running action of the pointer's own
    // unit.
    g_battle_objects[999].type = 40;
    g_battle_objects[999].owner = owner;
    headless::fill_back(0x000000);
    run_selection_marker(row);
    EXPECT_EQ(headless::back_pixel(338, 260), 0u);
    // The phase moves on even in a frame where nothing is drawn.
    EXPECT_EQ(g_battle_objects[row].phase_a, 1);
    unit(SIDE0, 1).action_object = 0;
    g_battle_objects[999].type = 0;
    headless::fill_back(0x000000);
    run_selection_marker(row);
    EXPECT_NE(headless::back_pixel(338, 260), 0u);
    // The phase counts 0 to 24 and then wraps, a cycle of 25 frames.
    g_battle_objects[row].phase_a = 24;
    run_selection_marker(row);
    EXPECT_EQ(g_battle_objects[row].phase_a, 0);
    EXPECT_EQ(g_battle_objects[row].type, 156) << "the pointer never frees itself";
}

TEST_F(ObjectTypes155To158, FlashAndPillarSpawnTheirEffectsOnceAndLiveOneFrame) {
    const int owner = make_unit_code(SIDE0, 1);
    const int flash = make_row(157, owner);
    g_battle_objects[flash].frozen = 1;
    run_dark_flash(flash);
    EXPECT_EQ(g_battle_objects[flash].type, 157);
    EXPECT_EQ(count_rows(OBJECT_TYPE_PARTICLE), 0);
    g_battle_objects[flash].frozen = 0;
    // The first unfrozen run does all the work: it spawns the effects and frees its own row.
    run_dark_flash(flash);
    EXPECT_EQ(g_battle_objects[flash].type, 0);
    EXPECT_EQ(count_rows(OBJECT_TYPE_PARTICLE), 2);
    EXPECT_EQ(count_rows(25), 1);
    int sounds = 0, pictures = 0;
    for (const BattleObjectRecord& o : g_battle_objects) {
        if (o.type == 25) {
            EXPECT_EQ(o.unfreezable, 1);
        }
        if (o.type != OBJECT_TYPE_PARTICLE) continue;
        EXPECT_EQ(o.unfreezable, 1);
        EXPECT_EQ(o.lifetime, 12);
        sounds += o.sound == 22 ? 1 : 0;
        pictures += o.picture;
    }
    // The sum checks both pictures without depending on the order in which the two rows were made.
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(pictures, 46 + 47);

    const int pillar = make_row(158, owner);
    run_light_pillar(pillar);
    EXPECT_EQ(g_battle_objects[pillar].type, 0);
    // The flash's two particles are still in the table because nothing has run them, so the pillar
    // adds five.
    EXPECT_EQ(count_rows(OBJECT_TYPE_PARTICLE), 2 + 5);
    EXPECT_EQ(count_rows(25), 1) << "the pillar's tint replaces the flash's";
    int columns = 0;
    for (const BattleObjectRecord& o : g_battle_objects)
        if (o.type == OBJECT_TYPE_PARTICLE && o.scale_y == 600) {
            ++columns;
            EXPECT_EQ(o.angle, 270);
        }
    EXPECT_EQ(columns, 2);
}

}  // namespace
