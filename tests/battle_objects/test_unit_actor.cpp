// The unit actor: the weapon class from the action item, the idle cycles and what stops
// them, the fading of copies, the idle motions that change the pose, the gauge's numbers,
// and the ghost's afterimage.
#include <gtest/gtest.h>

#include <cstring>

#include "battle_objects/unit_actor.h"
#include "kit_headless.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"

namespace {

constexpr int SIDE = 4;
// A unit code is the side times UNIT_CODE_SIDE plus the slot, so the 1 must agree with slots[1] in
// unit().
constexpr int UNIT = SIDE * UNIT_CODE_SIDE + 1;
constexpr int HERO = 40;
constexpr int ACTOR = 12;

// One unit, its character and its actor row, tied together in both directions: the unit names HERO
// and ACTOR, and the actor row names UNIT as its owner. A test changes one of these records and
// then asks about UNIT or ACTOR, so a broken tie would make the functions look at other rows.
class UnitActor : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        std::memset(&g_characters[HERO], 0, sizeof(CharacterRecord));
        std::memset(&g_character_stats[HERO], 0, sizeof(CharacterStatsRecord));
        std::memset(g_unit_type_animations, 0, sizeof g_unit_type_animations);
        // Rows 1 to 9 cover the ones the tests fill through item(). The rows are rewritten
        // directly, so the row hint is dropped right after.
        for (int i = 1; i <= 9; ++i) g_items[i] = {};
        forget_item_row_hint();
        BattleUnitRecord& u = unit();
        u.character = HERO;
        u.actor = ACTOR;
        g_characters[HERO].race = RACE_HUMAN * 1000000;
        BattleObjectRecord& a = g_battle_objects[ACTOR];
        a.type = OBJECT_TYPE_ACTOR;
        a.owner = UNIT;
        // Plain starting values that the expected numbers build on: full scale and alpha, and the
        // position 400, 300. A body_x of 406, for example, means an offset of 6.
        a.scale_x = a.scale_y = 100;
        a.alpha = 255;
        a.blend = 4;
        a.colour = 255255255;
        a.lifetime = BATTLE_OBJECT_PERMANENT;
        a.x = 400;
        a.y = 300;
        a.anchor = 2;
    }
    static BattleUnitRecord& unit() { return g_battle_sides[SIDE].slots[1]; }
    static BattleObjectRecord& actor() { return g_battle_objects[ACTOR]; }
    // Fills an item row and returns its number, so a call can stand directly in an equipment slot
    // or action_item. Those fields hold the row, not the type, which is 100 more.
    static int item(int row, int kind) {
        g_items[row].type = 100 + row;
        g_items[row].kind = kind;
        g_items[row].icon = row;
        return row;
    }
};

TEST_F(UnitActor, WeaponClassFromTheActionItem) {
    struct Case {
        int kind, cls;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {5, 1}, {7, 1}, {6, 2}, {4, 3}, {8, 4}, {9, 0}, {16, 0}};
    for (const Case& c : cases) {
        // Row 1 is rewritten for each case. Kind 0 stands for no item at all, so action_item
        // becomes 0 instead of a row of kind 0.
        unit().action_item = c.kind == 0 ? 0 : item(1, c.kind);
        EXPECT_EQ(actor_weapon_class(UNIT), c.cls) << c.kind;
    }
    // A shield used as the weapon takes the class of the other hand.
    CharacterRecord& c = g_characters[HERO];
    c.equipment[0] = item(2, 6);   // bow in the right hand
    c.equipment[1] = item(3, 15);  // shield in the left
    // Row 3 is the shield, so the class comes from the bow in the other hand: kind 6 gives 2. With
    // that hand emptied it falls to 0.
    unit().action_item = 3;
    EXPECT_EQ(actor_weapon_class(UNIT), 2);
    c.equipment[0] = 0;
    EXPECT_EQ(actor_weapon_class(UNIT), 0);
    c.equipment[0] = 3;  // the shield in the right hand, a spear in the left
    c.equipment[1] = item(4, 4);
    EXPECT_EQ(actor_weapon_class(UNIT), 3);
    EXPECT_EQ(actor_weapon_class(99 * UNIT_CODE_SIDE), 0);
}

TEST_F(UnitActor, PoseEntriesOutsideTheTableAreNone) {
    // Classes run from 0 to 4 and poses from 0 to 51, so this is the last entry of the table. The
    // calls below step just outside each limit.
    EXPECT_NE(actor_pose_entry(4, 51), nullptr);
    EXPECT_EQ(actor_pose_entry(5, 0), nullptr);
    EXPECT_EQ(actor_pose_entry(0, 52), nullptr);
    EXPECT_EQ(actor_pose_entry(-1, 3), nullptr);
    actor().pose = 60;
    EXPECT_FALSE(actor_look(ACTOR).valid);
    run_unit_actor(ACTOR);  // draws nothing, keeps cycling
    EXPECT_EQ(actor().phase_a, 1);
}

TEST_F(UnitActor, PermanentActorAtAlphaZeroStopsItsCyclesAndResumesWhereItStopped) {
    // After 31 runs phase_a has passed its 30 steps once and stands at 31 - 30 = 1, while phase_b
    // has passed its 6 steps five times and stands at 31 - 30 = 1 too.
    for (int i = 0; i < 31; ++i) run_unit_actor(ACTOR);
    EXPECT_EQ(actor().phase_a, 1);  // 0 .. 29 round
    EXPECT_EQ(actor().phase_b, 1);  // 0 .. 5 round
    actor().alpha = 0;
    for (int i = 0; i < 7; ++i) run_unit_actor(ACTOR);
    EXPECT_EQ(actor().phase_a, 1);
    // The smallest alpha above zero is enough to start the cycle again, and it goes on from 1 to 2
    // without making up the seven stopped runs.
    actor().alpha = 1;
    run_unit_actor(ACTOR);
    EXPECT_EQ(actor().phase_a, 2);
    EXPECT_EQ(actor().type, OBJECT_TYPE_ACTOR);
}

TEST_F(UnitActor, CopyFadesOverItsLastThreeFramesWhileFrozenAndMovesAndGrows) {
    BattleObjectRecord& copy = actor();
    // A lifetime other than BATTLE_OBJECT_PERMANENT is what makes the row a copy.
    copy.lifetime = 5;
    copy.frozen = 1;
    copy.vx = 2;
    copy.scale_x_step = 10;
    copy.blend = 3;
    int alphas[5];
    for (int& a : alphas) {
        // The look is read before the run uses up a frame, so the five alphas belong to 5, 4, 3, 2
        // and 1 frames left. The last three come out as 178, 102 and 51.
        a = actor_look(ACTOR).alpha;
        run_unit_actor(ACTOR);
    }
    EXPECT_EQ(alphas[0], 255);
    EXPECT_EQ(alphas[1], 255);
    EXPECT_EQ(alphas[2], 255 * 70 / 100);
    EXPECT_EQ(alphas[3], 255 * 40 / 100);
    EXPECT_EQ(alphas[4], 255 * 20 / 100);
    // The fifth run frees the row by setting its type to 0 but leaves the other fields readable: x
    // is 400 + 5 * 2 and scale_x is 100 + 5 * 10. Being frozen stops neither the movement nor the
    // growth.
    EXPECT_EQ(copy.type, 0);
    EXPECT_EQ(copy.x, 410);
    EXPECT_EQ(copy.scale_x, 150);
}

TEST_F(UnitActor, CopyFollowsItsLinkOnlyWhileTheLinkIsLive) {
    BattleObjectRecord& lead = g_battle_objects[30];
    lead.type = 2;
    lead.x = 111;
    lead.y = 222;
    actor().lifetime = 20;
    actor().picture_start = 1;
    actor().link = 30;
    run_unit_actor(ACTOR);
    EXPECT_EQ(actor().x, 111);
    EXPECT_EQ(actor().y, 222);
    // The freed lead is moved to 5 as well, so a copy that still followed it would show up. The
    // copy keeps its last position, and does so again with the link number 3000.
    lead.type = 0;
    lead.x = 5;
    run_unit_actor(ACTOR);
    EXPECT_EQ(actor().x, 111);
    actor().link = 3000;
    run_unit_actor(ACTOR);
    EXPECT_EQ(actor().x, 111);
}

TEST_F(UnitActor, IdleMotionsOfTheCharactersKind) {
    CharacterRecord& c = g_characters[HERO];
    // Hop kind 2 steps the pose while idle; the body rises over the first half.
    c.template_class = 2 * 10000;
    actor().phase_a = 9;
    // actor_look writes the pose into the row besides returning the look, so the pose checks
    // depend on the call before them.
    ActorLook look = actor_look(ACTOR);
    EXPECT_EQ(actor().pose, 1);
    EXPECT_EQ(look.body_y, 300 - 3);
    actor().phase_a = 21;
    look = actor_look(ACTOR);
    EXPECT_EQ(actor().pose, 2);
    EXPECT_EQ(look.body_y, 300 + 2 - 5);
    unit().wait_counter = 25;  // acting: no hop, the pose is left alone
    actor().pose = 9;
    look = actor_look(ACTOR);
    EXPECT_EQ(actor().pose, 9);
    EXPECT_EQ(look.body_y, 300);

    // Guard stance: 13 with a shield in the left hand, else 14.
    c.template_class = 0;
    unit().wait_counter = 0;
    unit().stance_flag = 1;
    actor_look(ACTOR);
    EXPECT_EQ(actor().pose, 14);
    c.equipment[1] = item(5, 15);
    actor_look(ACTOR);
    EXPECT_EQ(actor().pose, 13);

    // Slime: squashes and is drawn at 80 % alpha; ghost: alpha pulses (halved with blend 4).
    unit().stance_flag = 0;
    // The guard stance left 13 in the row, so the pose is put back before the race motions are
    // tested.
    actor().pose = 0;
    c.race = RACE_SLIME * 1000000;
    actor().phase_a = 10;
    look = actor_look(ACTOR);
    EXPECT_EQ(look.width, 105);
    EXPECT_EQ(look.height, 95);
    EXPECT_EQ(look.body_y, 302);
    EXPECT_EQ(look.alpha, 204);
    c.race = RACE_GHOST * 1000000;
    look = actor_look(ACTOR);
    EXPECT_EQ(look.alpha, 255 * 120 / 200);
}

TEST_F(UnitActor, PoseTableSetsFrameAngleAndMirroredOffset) {
    // The table is read as one run of ints, with 52 poses for each class. Class 1, pose 7 is
    // therefore entry 1 * 52 + 7 = 59.
    int* stand = &g_unit_type_animations[0][0] + 7 * ACTOR_POSE_INTS;  // class 0, pose 7
    stand[1] = 30;                                                     // the body angle comes from class 0
    int* sword = &g_unit_type_animations[0][0] + (1 * 52 + 7) * ACTOR_POSE_INTS;
    sword[0] = 14;
    sword[1] = 99;  // not read
    sword[8] = 6;
    sword[9] = -2;
    unit().action_item = item(1, 1);
    actor().pose = 7;
    ActorLook look = actor_look(ACTOR);
    EXPECT_EQ(look.weapon_class, 1);
    EXPECT_EQ(look.sprite_frame, 14);
    EXPECT_EQ(look.angle, 30);
    EXPECT_EQ(look.body_x, 406);
    EXPECT_EQ(look.body_y, 298);
    // Mirroring turns the angle to 360 - 30 = 330 and flips the sideways offset, giving 400 - 6 =
    // 394.
    actor().mirror = 1;
    look = actor_look(ACTOR);
    EXPECT_EQ(look.angle, 330);
    EXPECT_EQ(look.body_x, 394);
    actor().angle = 45;  // the row's own angle wins
    EXPECT_EQ(actor_look(ACTOR).angle, 315);
    sword[0] = 23;  // no such sprite frame
    EXPECT_EQ(actor_look(ACTOR).sprite_frame, -1);
}

TEST_F(UnitActor, GaugeShowsChargeOrHpWithLargeHpCappedForOthers) {
    CharacterStatsRecord& s = g_character_stats[HERO];
    s.max_hp = 2000;
    ActorGauge g{};
    EXPECT_FALSE(actor_gauge(ACTOR, &g));  // acting: no gauge
    unit().not_acting = 1;
    struct Case {
        // With a maximum of 2000, HP of 1500 shows as a full gauge of 2000, while 800 and 999 are
        // measured against 1000 instead of the real maximum.
        int hp, value, maximum;
    } cases[] = {{1500, 2000, 2000}, {800, 800, 1000}, {999, 999, 1000}};
    for (const Case& c : cases) {
        s.current_hp = c.hp;
        ASSERT_TRUE(actor_gauge(ACTOR, &g));
        EXPECT_FALSE(g.charge);
        EXPECT_EQ(g.value, c.value) << c.hp;
        EXPECT_EQ(g.maximum, c.maximum) << c.hp;
    }
    // A maximum below 1000 is shown as it is.
    s.max_hp = 500;
    s.current_hp = 250;
    actor_gauge(ACTOR, &g);
    EXPECT_EQ(g.maximum, 500);
    // The charge packs the value in the millions and the maximum in the thousands, here 2 of 60.
    // It takes the place of the HP, which still stands at 250 of 500.
    unit().charge = 2 * 1000000 + 60 * 1000;
    actor_gauge(ACTOR, &g);
    EXPECT_TRUE(g.charge);
    EXPECT_EQ(g.value, 2);
    EXPECT_EQ(g.maximum, 60);
    actor().lifetime = 8;  // copies show no gauge
    EXPECT_FALSE(actor_gauge(ACTOR, &g));
}

TEST_F(UnitActor, PlayersOwnGaugeCountsHisRealHp) {
    unit().character = PLAYER_CHARACTER;
    // SetUp clears only HERO's rows, so the player's own are kept here and put back at the end.
    CharacterRecord saved = g_characters[PLAYER_CHARACTER];
    CharacterStatsRecord saved_stats = g_character_stats[PLAYER_CHARACTER];
    g_characters[PLAYER_CHARACTER] = g_characters[HERO];
    g_character_stats[PLAYER_CHARACTER].max_hp = 2000;
    g_character_stats[PLAYER_CHARACTER].current_hp = 1500;
    unit().not_acting = 1;
    ActorGauge g{};
    ASSERT_TRUE(actor_gauge(ACTOR, &g));
    // The same 1500 of 2000 would show as a full gauge for another character.
    EXPECT_EQ(g.value, 1500);
    EXPECT_EQ(g.maximum, 2000);
    g_characters[PLAYER_CHARACTER] = saved;
    g_character_stats[PLAYER_CHARACTER] = saved_stats;
}

TEST_F(UnitActor, GhostLeavesAnAfterimageTwiceInSixFrames) {
    g_characters[HERO].race = RACE_GHOST * 1000000;
    for (int i = 0; i < 6; ++i) run_unit_actor(ACTOR);
    int copies = 0;
    // The copies are looked for in rows 1 to 49, leaving out the ghost's own row, which has the
    // same type.
    for (int row = 1; row < 50; ++row) {
        const BattleObjectRecord& o = g_battle_objects[row];
        if (row == ACTOR || o.type != OBJECT_TYPE_ACTOR) continue;
        ++copies;
        EXPECT_EQ(o.layer, EFFECT_LAYER_UNDER);
        EXPECT_GE(o.lifetime, 6);
        EXPECT_LE(o.lifetime, 9);
        EXPECT_EQ(o.vy, -1);
        EXPECT_EQ(o.blend, 5);
    }
    EXPECT_EQ(copies, 2);
}

}  // namespace
