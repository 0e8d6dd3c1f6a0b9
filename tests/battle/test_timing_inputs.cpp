// The look of a charging unit (its pose and the aura or flash particle with their draws) and
// the art slots each chain key group accepts.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/timing_inputs.h"
#include "battle_fixture.h"
#include "kit/core/kit_core.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle_objects.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

// Row of g_battle_objects that holds the charging unit's actor. It lies above rows 1 to 8, which
// the tests read or fill themselves, and the counter test has to skip it when it empties the
// table.
constexpr int ACTOR = 10;

// A settings word, put back at the end of the scope.
struct SavedSetting {
    // The old value is read here, so the object must exist before the test first writes that word.
    // The destructor then restores it on every way out of the scope.
    explicit SavedSetting(int w) : word(w), value(g_settings[w]) {}
    ~SavedSetting() { g_settings[word] = value; }
    int word, value;
};

// A unit charging the art in slot 3, its actor on row 10.
class ChargePose : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        BattleUnitRecord& u = put(SIDE0, 1, 5, 12);
        u.actor = ACTOR;
        // The art slot sits in the millions part: 3 * 1000000 names slot 3, the same slot as
        // g_arts[5][3] below. charge_command repeats the slot and adds 12 in the thousands.
        u.charge = 3 * 1000000;
        u.charge_command = 3 * 1000000 + 12 * 1000;
        g_battle_objects[ACTOR].type = 1;
        ArtRecord& a = g_arts[5][3];
        a.grade = 1;
        a.art_type = 1;
    }
    void TearDown() override {
        // Rolls that a test queued but did not use would otherwise be drawn by the next test.
        kit_clear_rand_queue();
        BattleFixture::TearDown();
    }
    static int live_rows() {
        int n = 0;
        for (const BattleObjectRecord& r : g_battle_objects) n += r.type > 0 ? 1 : 0;
        return n;
    }
};

TEST_F(ChargePose, AWeaponArtCrouchesWithAnAuraEverySixthTick) {
    // The queue fixes the particle's random values in the order they are drawn, so adding or
    // reordering a draw in show_charge_pose changes the numbers expected below.
    for (int d : {2, 4, 1}) headless::queue_rand(d);
    show_charge_pose(SIDE0, 1);
    EXPECT_EQ(g_battle_objects[ACTOR].pose, 17);
    const BattleObjectRecord& p = g_battle_objects[1];
    EXPECT_EQ(p.type, OBJECT_TYPE_PARTICLE);
    EXPECT_EQ(p.lifetime, 12);
    EXPECT_EQ(p.scale_x, 24);
    EXPECT_EQ(p.scale_y, 9);
    EXPECT_EQ(p.layer, EFFECT_LAYER_UNDER);
    EXPECT_EQ(p.picture, 78);
    EXPECT_EQ(p.blend, 5);
    EXPECT_EQ(p.alpha, 200);
    EXPECT_EQ(p.colour, 180105105) << "the art has no colour of its own";
    EXPECT_EQ(p.scale_x_step, 4);
    EXPECT_EQ(p.scale_y_step, 2);
    EXPECT_EQ(p.pose_end, 2);
    EXPECT_EQ(p.frame, 0);

    // The art's own colour; no aura on the other ticks, the pose stays.
    g_arts[5][3].effect_colour = 255000000;
    // Emptying row 1 lets the next aura land there again, so the colour check reads the new
    // particle. No rolls are queued for it, hence only its colour is compared.
    g_battle_objects[1] = BattleObjectRecord{};
    show_charge_pose(SIDE0, 1);
    EXPECT_EQ(g_battle_objects[1].colour, 255000000);
    const int rows = live_rows();
    for (int tick = 1; tick <= 5; ++tick) {
        unit(SIDE0, 1).cycle_6 = tick;
        // The pose is wiped before each call, so finding 17 again proves that it is set on every
        // tick, even when no aura is made.
        g_battle_objects[ACTOR].pose = 0;
        show_charge_pose(SIDE0, 1);
        EXPECT_EQ(g_battle_objects[ACTOR].pose, 17);
    }
    EXPECT_EQ(live_rows(), rows);
}

TEST_F(ChargePose, AMagicArtRaisesItsArmsWithAFlashEveryTick) {
    g_arts[5][3].form = 1 * 1000;  // power style 1
    // Tick 3 gives a weapon art no aura, so a particle here shows that the flash does not wait for
    // the cycle.
    unit(SIDE0, 1).cycle_6 = 3;
    for (int d : {3, 7}) headless::queue_rand(d);
    show_charge_pose(SIDE0, 1);
    EXPECT_EQ(g_battle_objects[ACTOR].pose, 6);
    const BattleObjectRecord& p = g_battle_objects[1];
    EXPECT_EQ(p.type, OBJECT_TYPE_PARTICLE);
    EXPECT_EQ(p.lifetime, 1);
    EXPECT_EQ(p.layer, EFFECT_LAYER_OVER);
    EXPECT_EQ(p.picture, 79);
    EXPECT_EQ(p.blend, 4);
    EXPECT_EQ(p.alpha, 240);
    EXPECT_EQ(p.scale_x, 53);
    EXPECT_EQ(p.scale_y, 57);
    EXPECT_EQ(p.pose_end, 0);
}

TEST_F(ChargePose, NothingWithoutAnActorOrOutsideTheSides) {
    g_battle_objects[ACTOR].type = 0;
    show_charge_pose(SIDE0, 1);
    show_charge_pose(0, 1);
    // The slot index one past the last must be refused, as side 0 is above. With the actor's own
    // row at type 0, the expected count of live rows is zero.
    show_charge_pose(SIDE0, BATTLE_SIDE_SLOTS);
    EXPECT_EQ(live_rows(), 0);
}

// The unit's timing state cleared, its rows vanishing, and the last hold that vanishes
// letting every frozen row and the battle run again.
TEST_F(ChargePose, ResetTimingVanishesTheUnitsRowsAndTheLastHoldUnfreezes) {
    const int me = make_unit_code(SIDE0, 1), other = make_unit_code(SIDE0, 2);
    put(SIDE0, 2, 6, 13);
    BattleUnitRecord& u = unit(SIDE0, 1);
    u.wait_counter = u.hold_timer = u.recoil_timer = u.chain_timer = u.stagger_timer = 9;
    u.chain_window = 1002;
    u.chain_ring = 30000;
    u.action_object = 3;
    u.knockback_chance = 40;
    auto row = [](int r, int type, int owner, int target) {
        g_battle_objects[r].type = type;
        g_battle_objects[r].owner = owner;
        g_battle_objects[r].target = target;
        g_battle_objects[r].frozen = 1;
    };
    // Each row tests one rule of the reset: rows 2 and 3 belong to the unit, row 4 is only aimed
    // at it, rows 5 and 6 belong to it but have types that are kept, and rows 7 and 8 are another
    // unit's. All start frozen.
    row(2, OBJECT_TYPE_HOLD, me, 0);
    row(3, 120, me, 0);
    row(4, OBJECT_TYPE_PARTICLE, other, me);  // aimed at the unit
    row(5, OBJECT_TYPE_MISS_SIGN, me, 0);
    row(6, 156, me, 0);
    row(7, OBJECT_TYPE_HOLD, other, 0);  // another unit's hold
    row(8, OBJECT_TYPE_PARTICLE, other, 0);
    g_battle_objects[ACTOR].owner = me;
    battle().frozen = 1;
    reset_unit_timing(me);
    EXPECT_EQ(u.wait_counter + u.hold_timer + u.recoil_timer + u.chain_timer + u.stagger_timer, 0);
    EXPECT_EQ(u.chain_window + u.chain_ring + u.action_object + u.knockback_chance, 0);
    for (int r : {2, 3, 4}) EXPECT_EQ(g_battle_objects[r].type, OBJECT_TYPE_VANISH) << r;
    EXPECT_EQ(g_battle_objects[5].type, OBJECT_TYPE_MISS_SIGN);
    EXPECT_EQ(g_battle_objects[6].type, 156);
    // The actor is owned by the unit too, yet it has to survive the reset or the unit would lose
    // its figure.
    EXPECT_EQ(g_battle_objects[ACTOR].type, 1);
    EXPECT_EQ(g_battle_objects[8].frozen, 1) << "another hold still runs";
    EXPECT_EQ(battle().frozen, 1);
    reset_unit_timing(other);
    EXPECT_EQ(g_battle_objects[7].type, OBJECT_TYPE_VANISH);
    // These rows belong to the first unit, so their release shows that the last hold unfreezes the
    // whole table and not just its owner's rows. Row 8 is left out because it belongs to the unit
    // being reset.
    for (int r : {5, 6}) EXPECT_EQ(g_battle_objects[r].frozen, 0) << r;
    EXPECT_EQ(battle().frozen, 0);
}

// A counter-attack: both units' timing reset, the counter state, its AP paid and, unless the
// animations are off for the counterer, the hold that freezes the field with the camera close.
TEST_F(ChargePose, CounterAttackHoldsTheFieldUnlessItsAnimationIsOff) {
    SavedSetting anim{SETTING_BATTLE_ANIM};
    SavedSetting timing{SETTING_TIMING_INPUTS};
    g_settings[SETTING_TIMING_INPUTS] = 1;
    for (char* line : g_battle_banner_texts) std::strcpy(line, "0");
    BattleUnitRecord& u = unit(SIDE0, 1);
    // SetUp left the unit charging slot 3; the counter uses the art in slot 0 instead.
    u.charge = u.charge_command = 0;
    BattleUnitRecord& t = put(SIDE1, 1, 7, 15);
    t.side_flag = 1;
    ArtRecord& a = g_arts[5][0];
    a.grade = 1;
    a.art_type = 1;
    a.hit = 999;
    a.hits = 1;
    a.usability = 1000000;
    a.range = 9000;
    a.effect_object_type = 120;
    a.action_frames = 5;
    const int me = make_unit_code(SIDE0, 1), foe = make_unit_code(SIDE1, 1);
    struct Case {
        int anim, kind, hold;
    };
    // Setting 0 gives the hold and setting 1 does not. Under setting 2 the counterer's kind
    // decides: template and garrison characters get no hold, while kinds 0 and 2 do.
    const Case cases[] = {
        {0, 0, 1}, {1, 0, 0}, {2, CHARACTER_KIND_TEMPLATE, 0}, {2, CHARACTER_KIND_GARRISON, 0},
        {2, 0, 1}, {2, 2, 1}};
    for (const Case& c : cases) {
        // Objects left by the previous case would be counted as holds of this one, so all rows
        // from 1 up are emptied except the actor's.
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (r != ACTOR) g_battle_objects[r] = BattleObjectRecord{};
        g_settings[SETTING_BATTLE_ANIM] = c.anim;
        g_characters[5].kind = c.kind;
        battle().camera_zoom = 100;
        u.wait_counter = 5;
        u.counter_mode = u.counter_timer = u.action_object = 0;
        t.wait_counter = 0;
        t.chain_timer = 50;
        g_character_stats[5].current_ap = 100;
        perform_counter(me, foe, 0);
        EXPECT_EQ(u.counter_mode, 1);
        EXPECT_EQ(u.counter_timer, 15);
        EXPECT_EQ(t.wait_counter, 20);
        EXPECT_EQ(t.chain_timer, 0);
        EXPECT_EQ(g_character_stats[5].current_ap, 70) << "a follow-up costs at least 30 AP";
        EXPECT_GT(u.action_object, 0) << "the art starts at once";
        int holds = 0;
        for (const BattleObjectRecord& o : g_battle_objects) holds += o.type == OBJECT_TYPE_HOLD ? 1 : 0;
        EXPECT_EQ(holds, c.hold) << c.anim << " " << c.kind;
        // The zoom goes with the hold: it drops from 100 to 30 when the field is held and
        // otherwise keeps the 100 set above.
        EXPECT_EQ(battle().camera_zoom, c.hold == 1 ? 30 : 100) << c.anim << " " << c.kind;
    }
}

TEST(ChainKeys, EachGroupAcceptsItsSlots) {
    // Index 0 is filler because groups start at 1. Groups 1 to 4 each take seven slots starting at
    // group - 1, so group 2 takes 1 to 7; groups 5 and 6 take one slot each, 25 and 26.
    const int lo[7] = {-1, 0, 1, 2, 3, 25, 26}, hi[7] = {-1, 6, 7, 8, 9, 25, 26};
    for (int group = 0; group <= 7; ++group)
        for (int slot = -1; slot <= 30; ++slot) {
            // The group test has to come first: group 7 is tried as well, and its lookup would run
            // past the seven-entry arrays if && did not stop before it.
            const bool in = group >= 1 && group <= 6 && slot >= lo[group] && slot <= hi[group];
            EXPECT_EQ(is_chain_key(group, slot), in ? 1 : 0) << group << " " << slot;
        }
}

}  // namespace
