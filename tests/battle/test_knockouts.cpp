// Knock-outs, guts and knock-back on a small battle.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "battle/knockouts.h"
#include "battle_fixture.h"
#include "battle_objects/reaction_types.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;
using characters_test::log_has;
using characters_test::status_of;

constexpr int TRAIT_GUTS = 111;

class Knockouts : public BattleFixture {
  protected:
    static void give_trait(int c, int trait) { g_traits[c][0] = trait; }
    static int occupant(int cell) { return g_battle_grid[cell].occupant; }
    static int code(int side, int slot) { return make_unit_code(side, slot); }
    // Runs every live row of a type through its handler until none is left (at most 200 frames).
    static void play_rows(int type, void (*handler)(int)) {
        for (int frame = 0; frame < 200; ++frame) {
            bool any = false;
            for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
                if (g_battle_objects[row].type == type) {
                    handler(row);
                    any = true;
                }
            if (!any) return;
        }
    }
};

// Side flag 0 is pushed towards higher cells, side flag 1 towards lower ones.
TEST_F(Knockouts, ThreeUnitChainMovesTogetherAwayFromTheEnemy) {
    put(SIDE0, 0, 2, 21);
    put(SIDE0, 1, 3, 22);
    put(SIDE0, 2, 4, 23);
    const int momentum_before = battle().momentum[0];
    EXPECT_EQ(knock_back_unit(21, 0), 1);
    EXPECT_EQ(occupant(21), 0);
    EXPECT_EQ(occupant(22), code(SIDE0, 0));
    EXPECT_EQ(occupant(23), code(SIDE0, 1));
    EXPECT_EQ(occupant(24), code(SIDE0, 2));
    EXPECT_EQ(unit(SIDE0, 2).cell, 24);
    EXPECT_LT(battle().momentum[0], momentum_before);  // 30 a pushed unit

    put(SIDE1, 0, 5, 13);
    unit(SIDE1, 0).charge = 2000000;
    EXPECT_EQ(knock_back_unit(13, 0), 1);
    EXPECT_EQ(occupant(12), code(SIDE1, 0));
    EXPECT_EQ(unit(SIDE1, 0).charge, 0);  // a push breaks a charge
}

// All or nothing: one unit of the chain that cannot move keeps every unit in place.
TEST_F(Knockouts, BlockedChainsMoveNobody) {
    struct Case {
        const char* name;
        int cells[3];
        int dummy_slot;  // -1 none
        int depth;
    } cases[] = {
        {"last column ends the chain", {27, 28, 29}, -1, 0},
        {"first column never moves", {10, -1, -1}, -1, 0},
        {"training dummy in the chain", {25, 26, 27}, 2, 0},
        {"depth limit", {25, -1, -1}, -1, 10},
    };
    for (const Case& k : cases) {
        SetUp();
        for (int s = 0; s < 3; ++s)
            if (k.cells[s] >= 0) put(SIDE0, s, 2 + s, k.cells[s]);
        if (k.dummy_slot >= 0) g_characters[2 + k.dummy_slot].race = RACE_TRAINING_DUMMY * 1000000;
        const int momentum_before = battle().momentum[0];
        EXPECT_EQ(knock_back_unit(k.cells[0], k.depth), -1) << k.name;
        for (int s = 0; s < 3; ++s) {
            if (k.cells[s] >= 0) {
                EXPECT_EQ(occupant(k.cells[s]), code(SIDE0, s)) << k.name;
            }
        }
        EXPECT_EQ(battle().momentum[0], momentum_before) << k.name;
    }
    // Two enemies pushing into each other recurse until the depth limit: nobody moves.
    SetUp();
    put(SIDE1, 0, 2, 24);
    put(SIDE0, 0, 3, 23);
    EXPECT_EQ(knock_back_unit(24, 0), -1);
    EXPECT_EQ(occupant(23), code(SIDE0, 0));
    EXPECT_EQ(occupant(24), code(SIDE1, 0));
}

// In a shown battle the push becomes slide objects (deeper ones start later) that move the
// units when they play.
TEST_F(Knockouts, ShownChainSlidesThroughObjects) {
    battle().mode = BATTLE_MODE_SHOWN;
    put(SIDE0, 0, 2, 21);
    put(SIDE0, 1, 3, 22);
    unit(SIDE0, 0).last_hit_source = code(SIDE1, 4);
    ASSERT_EQ(knock_back_unit(21, 0), 1);
    EXPECT_EQ(occupant(21), code(SIDE0, 0));  // nothing moves before the slides play
    int first = 0, second = 0;
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) {
        const BattleObjectRecord& o = g_battle_objects[row];
        if (o.type != 32) continue;
        if (o.owner == code(SIDE0, 0)) first = row;
        if (o.owner == code(SIDE0, 1)) second = row;
    }
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(g_battle_objects[first].frame, 0);
    EXPECT_EQ(g_battle_objects[second].frame, -1);
    EXPECT_EQ(g_battle_objects[first].pose_end, 1);
    EXPECT_EQ(g_battle_objects[second].pose_end, 0);
    EXPECT_EQ(g_battle_objects[first].value, 21);
    EXPECT_EQ(g_battle_objects[first].pose, 22);
    EXPECT_EQ(g_battle_objects[first].target, code(SIDE1, 4));
    EXPECT_EQ(unit(SIDE0, 0).wait_counter, 30);
    play_rows(32, run_knock_back);
    EXPECT_EQ(occupant(21), 0);
    EXPECT_EQ(occupant(22), code(SIDE0, 0));
    EXPECT_EQ(occupant(23), code(SIDE0, 1));
}

TEST_F(Knockouts, KnockbackRollSpendsTheChanceOfAStandingUnit) {
    put(SIDE0, 1, 2, 25);
    unit(SIDE0, 1).knockback_chance = 50;
    headless::queue_rand(50);  // not below the chance
    roll_knockback(SIDE0, 1);
    EXPECT_EQ(occupant(25), code(SIDE0, 1));
    EXPECT_EQ(unit(SIDE0, 1).knockback_chance, 0);

    unit(SIDE0, 1).knockback_chance = 50;
    headless::queue_rand(49);
    roll_knockback(SIDE0, 1);
    EXPECT_EQ(occupant(26), code(SIDE0, 1));

    unit(SIDE0, 1).knockback_chance = 50;
    g_character_stats[2].current_hp = 0;
    roll_knockback(SIDE0, 1);
    EXPECT_EQ(unit(SIDE0, 1).knockback_chance, 50);  // a unit at 0 HP keeps its chance
}

// Unseen: the pass knocks out at once; the injury roll decides fallen (1) or out (2); the
// leader costs more momentum; orders aimed at a unit at 0 HP are cleared.
TEST_F(Knockouts, UnseenPassKnocksOutAndClearsOrders) {
    put(SIDE1, 0, 2, 13);  // leader
    put(SIDE1, 3, 3, 14);
    put(SIDE0, 0, 4, 16);
    unit(SIDE0, 0).target = code(SIDE1, 3);
    g_character_stats[2].current_hp = 0;
    g_character_stats[3].current_hp = -5;
    unit(SIDE1, 3).charge = 1000000;
    headless::queue_rand(0);    // leader: unharmed -> out of the field
    headless::queue_rand(100);  // slot 3: harmed -> fallen
    const int momentum_before = battle().momentum[1];
    resolve_knockouts();
    EXPECT_EQ(unit(SIDE1, 0).down_state, UNIT_OUT_OF_FIELD);
    EXPECT_EQ(unit(SIDE1, 3).down_state, UNIT_FALLEN);
    EXPECT_EQ(status_of(3, STATUS_INJURY), 10);
    EXPECT_EQ(status_of(2, STATUS_INJURY), 0);
    EXPECT_EQ(g_character_stats[3].current_hp, 0);
    EXPECT_EQ(occupant(13), 0);
    EXPECT_EQ(occupant(14), 0);
    EXPECT_EQ(unit(SIDE1, 3).charge, 0);
    EXPECT_EQ(unit(SIDE0, 0).target, 0);
    EXPECT_LT(battle().momentum[1], momentum_before);

    // 300 for a leader, 100 for anyone else, from the same balance.
    SetUp();
    put(SIDE1, 0, 2, 13);
    headless::queue_rand(0);
    knock_out_unit(code(SIDE1, 0));
    const int leader_loss = 1000 - battle().momentum[1];
    SetUp();
    put(SIDE1, 2, 2, 13);
    headless::queue_rand(0);
    knock_out_unit(code(SIDE1, 2));
    const int member_loss = 1000 - battle().momentum[1];
    EXPECT_GT(leader_loss, member_loss);
    EXPECT_GT(member_loss, 0);
}

TEST_F(Knockouts, GutsHoldOnceWithATenthOfMaximumHp) {
    battle().mode = BATTLE_MODE_SHOWN;
    put(SIDE0, 1, 2, 25);
    give_trait(2, TRAIT_GUTS);
    g_character_stats[2].current_hp = 0;
    resolve_knockouts();
    EXPECT_EQ(g_character_stats[2].current_hp, 10);
    EXPECT_EQ(unit(SIDE0, 1).down_state, UNIT_FIGHTING);
    EXPECT_EQ(unit_guts_used(unit(SIDE0, 1)), 1);
    char line[128];
    std::snprintf(line, sizeof line, "%sは根性で踏みとどまった！", g_character_names[2]);
    EXPECT_TRUE(log_has(line));
    EXPECT_EQ(try_guts(code(SIDE0, 1)), 0);  // once a battle

    // HPmax below 10: the guts leave 0 HP and the next pass knocks the unit out.
    SetUp();
    put(SIDE0, 1, 2, 25);
    give_trait(2, TRAIT_GUTS);
    g_character_stats[2].max_hp = 9;
    g_character_stats[2].current_hp = 0;
    resolve_knockouts();
    EXPECT_EQ(unit(SIDE0, 1).down_state, UNIT_FIGHTING);
    headless::queue_rand(0);
    resolve_knockouts();
    EXPECT_EQ(unit(SIDE0, 1).down_state, UNIT_OUT_OF_FIELD);
}

// Shown: the fall object holds the unit and knocks it out at its end; trait 105 gives the
// long fall.
TEST_F(Knockouts, ShownFallsThroughTheFallObject) {
    battle().mode = BATTLE_MODE_SHOWN;
    put(SIDE1, 2, 2, 13);
    put(SIDE1, 3, 3, 14);
    g_traits[3][0] = 105;
    unit(SIDE1, 2).last_hit_source = code(SIDE0, 0);
    g_character_stats[2].current_hp = 0;
    g_character_stats[3].current_hp = 0;
    resolve_knockouts();
    int fall2 = 0, fall3 = 0;
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) {
        if (g_battle_objects[row].type != 31) continue;
        if (g_battle_objects[row].owner == code(SIDE1, 2)) fall2 = row;
        if (g_battle_objects[row].owner == code(SIDE1, 3)) fall3 = row;
    }
    ASSERT_GT(fall2, 0);
    ASSERT_GT(fall3, 0);
    EXPECT_EQ(g_battle_objects[fall2].value, 0);
    EXPECT_EQ(g_battle_objects[fall3].value, 1);
    EXPECT_EQ(g_battle_objects[fall2].target, code(SIDE0, 0));
    EXPECT_EQ(unit(SIDE1, 2).wait_counter, 30);
    EXPECT_EQ(unit(SIDE1, 2).down_state, UNIT_FIGHTING);
    // The falls draw for their sparks and lines too: script the injury roll on the frame
    // that ends each fall, so both units come out unharmed.
    play_rows(31, [](int row) {
        const BattleObjectRecord& o = g_battle_objects[row];
        if (o.frame > 0 && o.frame + 1 >= o.lifetime) headless::queue_rand(0);
        run_element_aura_charge(row);
    });
    EXPECT_EQ(unit(SIDE1, 2).down_state, UNIT_OUT_OF_FIELD);
    EXPECT_EQ(unit(SIDE1, 3).down_state, UNIT_OUT_OF_FIELD);
    EXPECT_EQ(occupant(13), 0);
}

}  // namespace
