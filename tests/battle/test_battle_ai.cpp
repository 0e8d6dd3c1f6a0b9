// The battle AI on small fixtures: support code values, the target weights of the attack
// score, the revive pick, the escape roll, the reposition distances and the boss script.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/ai_candidates.h"
#include "battle/ai_movement.h"
#include "battle/battle_arts.h"
#include "battle/battle_ai.h"
#include "battle/battle_grid.h"
#include "battle/boss_script.h"
#include "battle_fixture.h"
#include "kit/core/kit_core.h"
#include "kit_headless.h"
#include "state/battle_objects.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

class BattleAi : public BattleFixture {};

TEST_F(BattleAi, SupportCodeValuesReadTheTargetsState) {
    const int T = 5, U = 6;
    characters_test::make_character(T);
    characters_test::make_character(U);
    struct Case {
        int status, value, code, front, sub_type, expected;
    };
    const Case cases[] = {
        {-1, 0, 5, 0, 0, 0},               // nothing to cure
        {STATUS_POISON, 3, 5, 0, 0, 15},   // poison cured
        {STATUS_STR, 30, 9, 0, 0, 10},     // a lowered stat
        {STATUS_STR, 70, 9, 0, 0, 0},      // a raised stat needs no cure
        {-1, 0, 20, 0, 0, 0},              // cure all on a clean target
        {STATUS_PANIC, 5, 20, 0, 0, 30},   // cure all adds the panic term
        {STATUS_SPEED, 0, 54, 0, 0, 20},   // hostile slow on a clean target
        {STATUS_SPEED, 70, 54, 0, 0, 25},  // 5 more when the state is raised
        {STATUS_SPEED, 30, 54, 0, 0, 0},   // already lowered: worthless
        {STATUS_SPEED, 30, 54, 0, 20, 5},  // sub-type 20 values hostile codes higher
        {STATUS_VIT, 0, 46, 0, 0, 0},      // front-only code off the front
        {STATUS_VIT, 0, 46, 1, 0, 10},     // on the front
        {-1, 0, 99, 0, 0, 0},              // unnamed code
        {-1, 0, 0, 1, 20, 0},              // no code
    };
    for (const Case& c : cases) {
        std::memset(g_characters[T].status, 0, sizeof g_characters[T].status);
        if (c.status >= 0) set_character_status(g_characters[T], c.status, c.value);
        g_characters[U].ai_type = make_ai_type(0, c.sub_type, 0);
        EXPECT_EQ(value_support_code(T, U, c.code, c.front), c.expected)
            << "code " << c.code << " status " << c.status << "=" << c.value;
    }
}

TEST_F(BattleAi, PriorityArtAndHealThresholds) {
    put(SIDE0, 1, 5, 11);
    put(SIDE0, 2, 7, 12);  // the ally healed
    BattleUnitRecord& u = unit(SIDE0, 1);
    static AiContextRecord ctx{};
    ctx.side = SIDE0;
    ctx.slot = 1;
    ctx.character = 5;
    ctx.ai_type = 1;  // heals at 30 percent
    ArtRecord& a = g_arts[5][3];
    a.art_type = 1;
    a.grade = 1;
    a.power = 80;
    a.support_rate = 999;  // restores its power
    a.form = 1000000;      // a support art
    a.hits = 1;
    g_character_stats[7].current_hp = 40;
    EXPECT_EQ(score_support_on_unit(ctx, 3, 12, 0, 0), 0) << "above the threshold";
    g_character_stats[7].current_hp = 30;
    // 70 missing, heal 80 capped at 70, weight 125 at 30 percent or less, + 25 in front
    const int w = 125 + (is_front_line(SIDE0, 2) ? 25 : 0);
    EXPECT_EQ(score_support_on_unit(ctx, 3, 12, 0, 0), 70 * w / 100);
    // On itself a cautious character (personality below 25) weighs its own heal less.
    g_character_stats[5].current_hp = 30;
    EXPECT_EQ(score_support_on_unit(ctx, 3, 11, 0, 0), 70 * (w - 70) / 100);
    u.orders = make_battle_orders(0, 0, 4, 0);  // priority art slot 3
    ctx.orders_priority = 4;
    EXPECT_EQ(score_support_on_unit(ctx, 3, 12, 0, 0), AI_PRIORITY_SCORE);
    EXPECT_EQ(ai_heal_threshold(0), 40);
    EXPECT_EQ(ai_heal_threshold(2), 60);
    EXPECT_EQ(ai_heal_threshold(77), 50);
}

TEST_F(BattleAi, ReviveTargetIsTheHighestLevelFallenAlly) {
    put(SIDE0, 0, 5, 1);
    put(SIDE0, 3, 6, 2).down_state = UNIT_FALLEN;
    put(SIDE0, 4, 7, 3).down_state = UNIT_FALLEN;
    put(SIDE0, 5, 8, 4).down_state = UNIT_OUT_OF_FIELD;
    g_characters[6].level = 12;
    g_characters[7].level = 12;
    g_characters[8].level = 40;
    pick_ai_revive_target(SIDE0, 0);
    EXPECT_EQ(unit(SIDE0, 0).revive_target, make_unit_code(SIDE0, 3))
        << "the first on a tie; withdrawn ignored";
    unit(SIDE0, 3).down_state = UNIT_FIGHTING;
    unit(SIDE0, 4).down_state = UNIT_FIGHTING;
    unit(SIDE0, 0).revive_target = 0;
    pick_ai_revive_target(SIDE0, 0);
    EXPECT_EQ(unit(SIDE0, 0).revive_target, 0);
}

TEST_F(BattleAi, EscapeSucceedsAtLeastTwentyOneTimesInOneHundredAndOne) {
    put(SIDE0, 1, 5, 11);
    put(SIDE1, 1, 6, 18);
    g_characters[5].level = 1;
    g_characters[6].level = 99;  // c = 2, f = 0: the floor of 20 holds
    const int code = make_unit_code(SIDE0, 1);
    headless::queue_rand(20);
    EXPECT_EQ(test_escape_success(code), 1);
    headless::queue_rand(21);
    EXPECT_EQ(test_escape_success(code), 0);
    battle().kind = BATTLE_KIND_MOCK;
    headless::queue_rand(100);
    EXPECT_EQ(test_escape_success(code), 1) << "every escape from a mock battle succeeds";
    battle().no_escape = 1;
    EXPECT_EQ(test_escape_success(code), 0);
}

TEST_F(BattleAi, RepositionCellsKeepTheWantedDistance) {
    // The enemy on cell 14 (x 160); side 1 units stand to its left.
    put(SIDE0, 0, 5, 14);
    BattleUnitRecord& u = put(SIDE1, 1, 6, 10);
    u.side_flag = 1;
    u.orders = make_battle_orders(2, 0, 0, 0);  // back: ranged
    const int code = make_unit_code(SIDE1, 1);
    ASSERT_EQ(is_ranged_unit(code), 1);
    EXPECT_EQ(find_reposition_cell(14, code, 80), 12) << "two columns in front of the enemy";
    EXPECT_EQ(find_reposition_cell(14, code, 40), 13);
    EXPECT_EQ(find_reposition_cell(14, code, 160), -1) << "already at that distance";
    g_battle_grid[12].occupant = make_unit_code(SIDE1, 2);  // a melee ally is not displaced
    put(SIDE1, 2, 7, 12).orders = make_battle_orders(1, 0, 0, 0);
    EXPECT_EQ(find_reposition_cell(14, code, 80), 2) << "the next row at the same distance";
    u.orders = make_battle_orders(1, 0, 0, 0);
    EXPECT_EQ(is_ranged_unit(code), 0);
    // A melee unit may take a ranged unit's cell.
    unit(SIDE1, 2).orders = make_battle_orders(2, 0, 0, 0);
    EXPECT_EQ(find_reposition_cell(14, code, 80), 12);
}

TEST_F(BattleAi, BossRotationByHp) {
    const int above[10] = {-1, 6, 4, 1, 2, 1, 4, 1, -1, 5};
    const int below[10] = {-1, 6, 4, 1, 1, 1, 0, 1, -1, 5};
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(boss_step_slot(s, 0), above[s]) << s;
        EXPECT_EQ(boss_step_slot(s, 1), below[s]) << s;
    }
    EXPECT_EQ(boss_step_slot(10, 0), -1);
}

TEST_F(BattleAi, BossOutburstAtHalfHpOnce) {
    BattleUnitRecord& u = put(SIDE1, 0, 9, 18);
    u.side_flag = 1;
    g_characters[9].ai_type = make_ai_type(21, 0, 0);
    g_character_stats[9].current_hp = 50;
    u.chain_damage = 1234;
    AiContextRecord* ctx = new AiContextRecord{};
    ctx->side = SIDE1;
    ctx->slot = 0;
    ctx->character = 9;
    ctx->forced_slot = ctx->forced_target = -1;
    const int code = make_unit_code(SIDE1, 0);
    EXPECT_EQ(run_boss_script(*ctx, code), 0) << "no art can be used";
    EXPECT_STREQ(g_character_lines[9][BOSS_OUTBURST_LINE], "人間ごときが…@nわたしを本気にさせたな！");
    EXPECT_EQ(u.chain_damage, 11234) << "phase 1, damage digits kept";
    int cues = 0;
    for (int r = 0; r < BATTLE_OBJECT_ROWS; ++r)
        if (g_battle_objects[r].type == 195 && g_battle_objects[r].owner == code) ++cues;
    EXPECT_EQ(cues, 1);
    std::strcpy(g_character_lines[9][BOSS_OUTBURST_LINE], "x");
    run_boss_script(*ctx, code);
    EXPECT_STREQ(g_character_lines[9][BOSS_OUTBURST_LINE], "x") << "said once";
    delete ctx;
}

}  // namespace

// Decisions of a whole pass by AI type, sub-type and orders, with scripted draws: the
// think counter, the mood roll by type (support first), the types that never act, orders
// that forbid attacks, the retreat.
class AiDecisions : public BattleFixture {
  protected:
    static constexpr int ME = 5, FOE = 6;
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        put(SIDE1, 1, ME, 23).side_flag = 1;
        put(SIDE0, 1, FOE, 26).side_flag = 0;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
            unit(SIDE0, slot).queued_command = unit(SIDE1, slot).queued_command = -1;
        g_character_stats[ME].current_mp = g_character_stats[ME].current_st = 100;
        g_character_stats[ME].current_ap = g_character_stats[ME].max_ap = 100;
        ArtRecord base{};
        base.grade = 1;
        base.hit = 999;
        base.hits = 1;
        base.usability = 1000000;
        base.range = 9000;
        base.effect_object_type = 120;
        base.action_frames = 5;
        ArtRecord& attack = g_arts[ME][0];
        attack = base;
        attack.art_type = 1;
        attack.power = 30;
        ArtRecord& cure = g_arts[ME][1];  // family 2: only the mood step's "any support" takes it
        cure = base;
        cure.art_type = 60;
        cure.side_rule = 1;
        cure.form = 2000000;
        cure.support_codes = 5000000;  // cures poison
        ArtRecord& guard = g_arts[ME][ART_SLOT_GUARD];
        guard = base;
        guard.art_type = 7;
        guard.area = 1000000;
        ArtRecord& escape = g_arts[ME][ART_SLOT_ESCAPE];
        escape = base;
        escape.art_type = 92;
        escape.area = 1000000;
        ctx = new AiContextRecord{};
    }
    void TearDown() override {
        delete ctx;
        BattleFixture::TearDown();
    }
    // The art slot the pass made the unit use, -1 none.
    int decide(int ai_type, int sub_type, int orders_action, int think) {
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        BattleUnitRecord& u = unit(SIDE1, 1);
        u.action_object = u.wait_counter = 0;
        u.ai_memory = think * 1000000;
        u.orders = make_battle_orders(0, orders_action, 0, 1);
        for (int s = 0; s < 30; ++s) g_arts[ME][s].cool_time = 0;
        g_characters[ME].ai_type = make_ai_type(ai_type, sub_type, 0);
        if (decide_unit_action(*ctx, make_unit_code(SIDE1, 1)) != 1) return -1;
        return u.action_object > 0 ? g_battle_objects[u.action_object].art_slot : -1;
    }
    AiContextRecord* ctx = nullptr;
};

TEST_F(AiDecisions, ByAiTypeSubTypeAndOrders) {
    set_character_status(g_characters[ME], STATUS_POISON, 3);  // something the cure is worth
    struct Case {
        int ai_type, sub_type, action, think, draw, expected;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 0, 9, -1, 0, "the tenth pass attacks"},
        {0, 0, 0, 5, -1, -1, "the think counter holds it back"},
        {3, 0, 0, 9, 96, 1, "mood 96: the roll passes, support comes first"},
        {3, 0, 0, 9, 97, 0, "mood 96: a roll above it attacks"},
        {1, 0, 0, 9, 16, 1, "mood 16"},
        {1, 0, 0, 9, 17, 0, "mood 16: above it"},
        {19, 0, 0, 9, -1, -1, "type 19 never acts"},
        {50, 0, 0, 9, -1, -1, "types 22..99 never act"},
        {0, 5, 0, 9, -1, ART_SLOT_GUARD, "sub-type 5 never chooses: it guards"},
        {0, 0, 2, 9, 999, ART_SLOT_GUARD, "support orders do not attack"},
        {0, 0, 5, 9, -1, ART_SLOT_ESCAPE, "the retreat order withdraws at once"},
    };
    for (const Case& c : cases) {
        if (c.draw >= 0) headless::queue_rand(c.draw);
        EXPECT_EQ(decide(c.ai_type, c.sub_type, c.action, c.think), c.expected) << c.what;
        kit_clear_rand_queue();
    }
}
