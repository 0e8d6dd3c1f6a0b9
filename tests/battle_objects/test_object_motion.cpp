// Placement and motion of battle objects: velocity by angle, aimed flight, placing at
// actors and cells, the contact tests, bracing an art's targets, turning and the random
// cell of the enemy half.
#include <gtest/gtest.h>

#include <cstring>

#include "battle_objects/object_motion.h"
#include "kit_headless.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

// The fixture for placement and motion. The object, side, grid and art tables are globals that
// every test writes to directly, so they are zeroed before each one; that is what lets the tests
// use fixed row numbers such as 5 or 20 without finding leftovers there.
class ObjectMotion : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        std::memset(g_battle_grid, 0, sizeof g_battle_grid);
        std::memset(g_arts, 0, sizeof g_arts);
        // Cell c lies in column c % 10 and row c / 10, 40 pixels apart: cell 23 gets x 120 and y
        // 80. The expected positions below are worked out from this spacing.
        for (int c = 0; c < BATTLE_GRID_CELLS; ++c) {
            g_battle_grid[c].x = c % 10 * 40;
            g_battle_grid[c].y = c / 10 * 40;
        }
    }
    // A unit of side row `side` (flag side - 1) in slot `slot` on `cell` with an actor row.
    static int unit_on(int side, int slot, int cell, int actor_row) {
        BattleUnitRecord& u = g_battle_sides[side].slots[slot];
        // The number also picks the unit's row in g_arts: side 1, slot 0 is character 110, hence
        // g_arts[110] in the tests below.
        u.character = 100 + side * 10 + slot;
        u.side_flag = side - 1;
        u.cell = cell;
        u.actor = actor_row;
        const int code = side * UNIT_CODE_SIDE + slot;
        // Unit, cell and actor must agree: the cell's occupant and the actor's owner both hold the
        // code returned here, while the unit holds the cell and the actor row.
        g_battle_grid[cell].occupant = code;
        BattleObjectRecord& a = g_battle_objects[actor_row];
        a.type = OBJECT_TYPE_ACTOR;
        a.owner = code;
        a.scale_x = a.scale_y = 100;
        return code;
    }
};

TEST_F(ObjectMotion, VelocityByAngle) {
    struct Case {
        int angle, speed, vx, vy, stored;
    } cases[] = {
        {0, 100, 0, -90, 0},     {90, 100, 90, 0, 90},     {180, 100, 0, 90, 180}, {270, 100, -90, 0, 270},
        {45, 100, 45, -45, 45},  {135, 200, 90, 90, 135},  {360, 100, 0, 0, 360},  {-30, 100, -30, -60, 330},
        {400, 100, 40, -50, 40}, {300, 50, -30, -15, 300},
    };
    // Angle 0 points up and angles grow clockwise, with y downwards. Each component changes
    // linearly with the degrees instead of by sine: 45 at speed 100 gives 45 and -45. Angles
    // outside the circle wrap, -30 to 330 and 400 to 40, but exactly 360 is stored as it is and
    // gives no motion.
    for (const Case& c : cases) {
        g_battle_objects[5] = {};
        g_battle_objects[5].x = 10;
        EXPECT_EQ(move_object_by_angle(c.angle, 5, 0, c.speed), 10);
        EXPECT_EQ(g_battle_objects[5].vx, c.vx) << c.angle;
        EXPECT_EQ(g_battle_objects[5].vy, c.vy) << c.angle;
        EXPECT_EQ(g_battle_objects[5].angle, c.stored) << c.angle;
    }
    headless::queue_rand(90);  // angle -1 draws its direction
    move_object_by_angle(-1, 5, 0, 100);
    EXPECT_EQ(g_battle_objects[5].angle, 90);
}

TEST_F(ObjectMotion, ModesMoveFirstAndModeOneArrivesAtItsPointAtTheEndOfItsLife) {
    BattleObjectRecord& o = g_battle_objects[5];
    o.x = 100;
    o.y = 100;
    o.lifetime = 10;
    // Mode 1 puts the object where its whole life would carry it, 100 + 90 x 10 = 1000, and
    // reverses the velocity, so ten steps of -90 bring it back to 100.
    EXPECT_EQ(move_object_by_angle(90, 5, 1, 100), 1000);
    EXPECT_EQ(o.vx, -90);
    for (int i = 0; i < 10; ++i) o.x += o.vx;
    EXPECT_EQ(o.x, 100);

    o.x = 0;
    move_object_by_angle(180, 5, 2, 100);
    EXPECT_EQ(o.y, 100 + 3 * 90);
    o.y = 0;
    headless::queue_rand(4);  // 1 + 4 steps
    move_object_by_angle(180, 5, 3, 100);
    EXPECT_EQ(o.y, 5 * 90);
}

TEST_F(ObjectMotion, AimedFlightReachesItsGoalAlsoLeftOfTheScreen) {
    BattleObjectRecord& o = g_battle_objects[5];
    o.type = 2;
    o.x = 400;
    o.y = 300;
    o.goal = pack_object_goal(-40, 340);  // 440 left, 40 down
    // Positions and speeds are in hundredths of a pixel. The longer axis gets the full speed, 10 x
    // 100, and the shorter one its share: 40 x 1000 / 440 = 90 after truncation.
    aim_object_at_point(5, 1, 10);
    EXPECT_EQ(o.vx, -1000);
    EXPECT_EQ(o.vy, 4000 / 44);
    EXPECT_EQ(o.fx, 40000);
    // The x step goes in as positive 1000, yet the object flies left to its goal. The slower y
    // axis needs 45 steps of 0.9 pixels for its 40, so the remaining steps check that it stays
    // there.
    for (int i = 0; i < 60; ++i) step_object_to_point(5, -o.vx, o.vy, 0);
    EXPECT_EQ(o.x, -40);
    EXPECT_EQ(o.y, 340);

    // An actor flies by its centre; mode 2 moves by the steps given, mode 1 stays.
    BattleObjectRecord& a = g_battle_objects[6];
    a.type = OBJECT_TYPE_ACTOR;
    a.x = 100;
    a.y = 100;
    a.goal = pack_object_goal(124, 224);
    aim_object_at_point(6, 0, 5);
    EXPECT_EQ(a.vy, 500);
    EXPECT_EQ(a.vx, 0);
    // A step of 200 pixels with only 100 left must not overshoot.
    step_object_to_point(6, 0, 20000, 0);
    EXPECT_EQ(a.y, 200);  // the centre snapped to the goal
    step_object_to_point(6, 300, 300, 2);
    EXPECT_EQ(a.x, 103);
    step_object_to_point(6, 300, 300, 1);
    EXPECT_EQ(a.x, 103);
}

TEST_F(ObjectMotion, ApproachSnapsPerAxisAndStepZeroStays) {
    BattleObjectRecord& o = g_battle_objects[5];
    o.x = 0;
    o.y = 0;
    // The arguments after the row are goal x, step, goal y. With step 10, x is only 3 away and
    // snaps, while y goes 10 of its 50.
    approach_object_point(5, 3, 10, -50);
    EXPECT_EQ(o.x, 3);
    EXPECT_EQ(o.y, -10);
    approach_object_point(5, 100, 0, 100);
    EXPECT_EQ(o.x, 3);
    EXPECT_EQ(o.y, -10);
}

TEST_F(ObjectMotion, PlacingAtCellsAndActors) {
    BattleObjectRecord& o = g_battle_objects[5];
    o.anchor = 0;
    o.scale_x = o.scale_y = 100;
    // Half of this picture, 32 by 16, is what the uncentred placement below subtracts.
    const int picture = headless::make_test_graph(64, 32, 0xffffff);
    // A cell ignores the anchor and the picture.
    EXPECT_EQ(place_object_at_sprite(10000 + 23, picture, 5, 4, -6), 80 + 314 - 6);
    // Cell 23 starts at 120, 80 and the field adds 337, 314. The call returns the new y.
    EXPECT_EQ(o.x, 120 + 337 + 4);

    BattleObjectRecord& s = g_battle_objects[9];
    s.type = OBJECT_TYPE_ACTOR;
    s.x = 200;
    s.y = 100;
    s.scale_x = 150;
    s.scale_y = 50;
    // W = 72, H = 24: centre x 200 + 36 - 12, y 100 + 12; less half the picture; dx 10 x 1.5;
    // dy 20 x 0.5; then (100 - 50) x 48 / 180.
    EXPECT_EQ(place_object_at_sprite(9, picture, 5, 10, 20), 112 - 16 + 10 + 13);
    EXPECT_EQ(o.x, 224 - 32 + 15);
    // Mirroring turns the scaled x offset of 15 round, so it is subtracted from the centre at 224.
    s.mirror = 1;
    o.anchor = 1;  // centred rows do not look at the picture
    place_object_at_sprite(9, picture, 5, 10, 20);
    EXPECT_EQ(o.x, 224 - 15);

    int x = 0, y = 0;
    get_sprite_point(9, &x, &y, 10);
    EXPECT_EQ(x, 200 + 36 - 12);
    EXPECT_EQ(y, 100 + 12 + 5);
    // Cell 49 is the last one, in column 9 and row 4. Unlike an actor's, its y offset is not
    // scaled.
    get_sprite_point(10000 + 49, &x, &y, 3);
    EXPECT_EQ(x, 360 + 337);
    EXPECT_EQ(y, 160 + 314 + 3);
    get_sprite_point(10000 + 50, &x, &y, 3);  // no such cell
    EXPECT_EQ(x, 0);
    o.x = 1;
    // For a bad cell the point query gives x 0, but placing leaves the object where it was.
    place_object_at_sprite(10000 + 50, picture, 5, 0, 0);
    EXPECT_EQ(o.x, 1);
}

TEST_F(ObjectMotion, ContactIncludesItsBoundTouchExcludes25AndSidesFollowTheArt) {
    const int attacker = unit_on(1, 0, 3, 10);
    unit_on(2, 0, 7, 11);  // an enemy
    unit_on(1, 1, 4, 12);  // an ally
    BattleObjectRecord& shot = g_battle_objects[20];
    shot.type = 61;
    shot.owner = attacker;
    shot.art_slot = 2;
    shot.x = 124;  // the enemy actor's centre is (x + 24, y + 24)
    shot.y = 24;
    // Enemy and ally stand on the same spot, centre x 114, so only the side rule can tell them
    // apart. The shot at 124 is exactly 10 away.
    g_battle_objects[11].x = 90;
    g_battle_objects[11].y = 0;
    g_battle_objects[12].x = 90;
    g_battle_objects[12].y = 0;
    EXPECT_EQ(test_object_contact(20, 11, 10, 0), 1);  // the difference equals dx
    EXPECT_EQ(test_object_contact(20, 11, 9, 0), 0);
    EXPECT_EQ(test_object_contact(20, 12, 10, 0), 0);  // side rule 0: enemies only
    g_arts[110][2].side_rule = 1;
    EXPECT_EQ(test_object_contact(20, 12, 10, 0), 1);
    EXPECT_EQ(test_object_contact(20, 11, 10, 0), 0);
    g_arts[110][2].side_rule = 2;
    EXPECT_EQ(test_object_contact(20, 11, 10, 0), 1);
    shot.art_slot = 40;  // no such slot
    EXPECT_EQ(test_object_contact(20, 11, 10, 0), 0);

    shot.x = 114 + 25;
    shot.y = 24;
    EXPECT_EQ(test_objects_touch(20, 11), 0);
    shot.x = 114 + 24;
    EXPECT_EQ(test_objects_touch(20, 11), 1);
    EXPECT_EQ(test_objects_touch(20, 3000), 0);
}

TEST_F(ObjectMotion, BracingReachesEnemiesOnlyByTheArtsArea) {
    const int user = unit_on(1, 0, 21, 10);  // column 1, row 2
    unit_on(1, 1, 22, 11);                   // an ally
    unit_on(2, 0, 25, 12);                   // enemies at columns 5, 6, 9
    unit_on(2, 1, 36, 13);
    unit_on(2, 2, 9, 14);
    // A timer already running is raised to 100 by the bracing; slot 2 keeps 0 and shows that an
    // idle one is not started.
    g_battle_sides[2].slots[1].chain_reset_timer = 3;
    BattleObjectRecord& script = g_battle_objects[30];
    script.owner = user;
    script.target = 25;
    script.art_slot = 0;
    ArtRecord& art = g_arts[110][0];
    // Returns one bit for each braced enemy slot and clears the hold timers, so that one case
    // cannot leak into the next.
    auto braced = [] {
        int mask = 0;
        for (int s = 0; s < 3; ++s)
            if (g_battle_sides[2].slots[s].hold_timer == 5) mask |= 1 << s;
        for (int s = 0; s < 3; ++s) g_battle_sides[2].slots[s].hold_timer = 0;
        return mask;
    };
    struct Case {
        int area, range, flags, mask;
    } cases[] = {
        {0, 0, 0, 0b001},               // single: the aimed cell
        {2000000 + 4000, 0, 0, 0b011},  // reach: x within (4 x 5 + 5) x 8 = 200 px of column 1
        {2000000 + 4000, 0, 1000000, 0b001},
        {3000000, 0, 0, 0b111},
        {4000000 + 1000, 4000000 + 5000, 0, 0b011},  // line: 4 .. 5 columns out, one row either side
        {4000000 + 0, 4000000 + 8000, 0, 0b001},
        {5000000 + 2000, 0, 0, 0b011},  // radius 2 about cell 25
    };
    // The user is in column 1, row 2. Column 6 is just 200 pixels away and within reach, column 9
    // is 320 away and not. The line of 0 to 8 columns spans column 9 too, but misses slot 2
    // because that enemy is in row 0.
    for (const Case& c : cases) {
        art.area = c.area;
        art.range = c.range;
        art.battle_flags = c.flags;
        brace_art_targets(30);
        EXPECT_EQ(braced(), c.mask) << c.area;
        EXPECT_EQ(g_battle_sides[1].slots[1].hold_timer, 0);  // never an ally
    }
    // These fields are not cleared between the cases, so they show what all the calls above left
    // behind.
    EXPECT_EQ(g_battle_objects[12].pose, 4);
    EXPECT_EQ(g_battle_sides[2].slots[0].not_acting, 10);
    EXPECT_EQ(g_battle_sides[2].slots[1].chain_reset_timer, 100);
    EXPECT_EQ(g_battle_sides[2].slots[2].chain_reset_timer, 0);
    script.target = 77;  // a bad cell braces nobody
    brace_art_targets(30);
    EXPECT_EQ(braced(), 0);
}

TEST_F(ObjectMotion, TurningStepsBy36WithoutPassingTheTarget) {
    struct Case {
        int from, to, after;
    } cases[] = {
        {0, 90, 36},    {72, 90, 90}, {180, 270, 216}, {300, 200, 264},
        {10, 350, -26}, {120, 0, 84}, {45, 45, 45},
    };
    // The turn takes the shorter way round: 10 to 350 goes down through 0 and ends at -26, which
    // is not wrapped to 334. From 72 only 18 degrees remain, so it lands on 90.
    for (const Case& c : cases) {
        g_battle_objects[5].angle = c.from;
        turn_object_toward(5, c.to);
        EXPECT_EQ(g_battle_objects[5].angle, c.after) << c.from << " -> " << c.to;
    }
}

TEST_F(ObjectMotion, RandomCellOfTheEnemyHalf) {
    const int left = unit_on(1, 0, 8, 10);   // side flag 0
    const int right = unit_on(2, 0, 1, 11);  // side flag 1
    // The draw counts through a half of 5 columns by 5 rows: 24 is row 4, column 4, cell 44. For
    // side flag 1 the columns start at 5, so 7 is row 1, column 2 + 5, cell 17.
    headless::queue_rand(24);
    EXPECT_EQ(pick_random_enemy_half_cell(left), 44);
    headless::queue_rand(7);
    EXPECT_EQ(pick_random_enemy_half_cell(right), 17);
    headless::queue_rand(0);
    EXPECT_EQ(pick_random_enemy_half_cell(right), 5);
}

}  // namespace
