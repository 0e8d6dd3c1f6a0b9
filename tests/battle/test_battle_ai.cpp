// The battle AI on small fixtures: support code values, the target weights of the attack
// score, the area sums, the random pick, the revive pick, the escape roll, the reposition
// distances and the boss script.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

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

namespace {

TEST_F(BattleAi, BuffAndDebuffCodeValuesFollowTheTargetsStyle) {
    const int T = 5, U = 6;
    characters_test::make_character(T);
    characters_test::make_character(U);
    constexpr int WIND = STATUS_FIRE + 2;
    struct Case {
        int code, status, value, front, stance, phys, magic, element, hp, expected;
    };
    const Case cases[] = {
        {21, STATUS_STR, 0, 1, 1, 1, 0, 0, 100, 10},  // a front-line fighter
        {21, STATUS_STR, 0, 1, 3, 1, 0, 0, 100, 0},   // a bowman gains nothing
        {21, STATUS_STR, 0, 0, 1, 1, 0, 0, 100, 0},   // off the front
        {21, STATUS_STR, 60, 1, 1, 1, 0, 0, 100, 0},  // already raised
        {22, STATUS_VIT, 49, 0, 0, 0, 0, 0, 100, 10},
        {22, STATUS_VIT, 50, 0, 0, 0, 0, 0, 100, 0},
        {23, STATUS_DEX, 0, 0, 4, 1, 0, 0, 100, 15},  // a gunner with physical arts
        {23, STATUS_DEX, 0, 0, 3, 0, 0, 0, 100, 5},
        {23, STATUS_DEX, 70, 0, 1, 1, 0, 0, 100, 0},
        {24, STATUS_AGI, 0, 0, 0, 0, 0, 0, 100, 10},
        {25, STATUS_MAG, 0, 0, 0, 0, 1, 0, 100, 10},
        {25, STATUS_MAG, 0, 0, 0, 0, 0, 0, 100, 0},  // no magic to raise
        {26, STATUS_SPEED, 0, 0, 0, 0, 0, 0, 100, 20},
        {29, WIND, 0, 0, 0, 0, 0, 3, 100, 10},  // a wind user
        {29, WIND, 0, 0, 0, 0, 0, 2, 100, 0},   // an aqua user
        {29, WIND, 70, 0, 0, 0, 0, 3, 100, 0},
        {33, STATUS_WEAPON, 0, 0, 1, 1, 0, 0, 100, 15},
        {33, STATUS_WEAPON, 0, 0, 0, 1, 0, 0, 100, 0},  // no stance
        {33, STATUS_WEAPON, 0, 0, 1, 1, 1, 0, 100, 0},  // as much magic as weapon work
        {34, STATUS_PTV, 0, 0, 0, 0, 0, 0, 100, 15},
        {35, STATUS_REGEN, 0, 0, 0, 0, 0, 0, 100, 20},
        {36, STATUS_HAIGHT, 0, 1, 0, 0, 0, 0, 50, 20},   // half HP is enough
        {36, STATUS_HAIGHT, 0, 1, 0, 0, 0, 0, 49, 0},    // below half
        {36, STATUS_HAIGHT, 30, 1, 0, 0, 0, 0, 100, 0},  // slowed Haight
        {36, STATUS_HAIGHT, 70, 1, 0, 0, 0, 0, 100, 20},
        {36, STATUS_SSPD, 0, 0, 0, 0, 0, 0, 100, 0},  // off the front
        {40, STATUS_POISON, 0, 0, 0, 0, 0, 0, 100, 15},
        {40, STATUS_POISON, 3, 0, 0, 0, 0, 0, 100, 0},  // poisoned already
        {41, STATUS_PARALYSIS, 0, 0, 0, 0, 0, 0, 100, 20},
        {42, STATUS_STUN, 0, 0, 0, 0, 0, 0, 100, 10},
        {43, STATUS_STONE, 0, 0, 0, 0, 0, 0, 100, 20},
        {44, STATUS_BLIND, 0, 0, 0, 0, 0, 0, 100, 10},
        {45, STATUS_STR, 70, 1, 1, 1, 0, 0, 100, 15},  // a raised Str is worth more to lower
        {45, STATUS_STR, 30, 1, 1, 1, 0, 0, 100, 0},   // lowered already
        {45, STATUS_STR, 0, 1, 4, 1, 0, 0, 100, 0},    // a gunner
        {47, STATUS_DEX, 70, 0, 0, 0, 0, 0, 100, 10},
        {47, STATUS_DEX, 30, 0, 0, 0, 0, 0, 100, 0},
        {48, STATUS_AGI, 0, 0, 0, 0, 0, 0, 100, 0},
        {48, STATUS_AGI, 0, 1, 0, 0, 0, 0, 100, 10},
        {49, STATUS_MAG, 70, 0, 0, 0, 1, 0, 100, 10},
        {50, STATUS_SILENCE, 0, 0, 0, 0, 1, 0, 100, 10},
        {50, STATUS_SILENCE, 0, 0, 0, 0, 0, 0, 100, 0},
        {51, STATUS_SEAL, 0, 0, 0, 1, 0, 0, 100, 10},
        {51, STATUS_SEAL, 2, 0, 0, 1, 0, 0, 100, 0},
        {52, STATUS_PANIC, 0, 0, 0, 0, 0, 0, 100, 15},
        {53, STATUS_SLEEP, 0, 0, 0, 0, 0, 0, 100, 15},
        {60, STATUS_DARK, 70, 0, 0, 0, 0, 6, 100, 15},
        {60, STATUS_DARK, 0, 0, 0, 0, 0, 6, 100, 10},
        {60, STATUS_DARK, 0, 0, 0, 0, 0, 5, 100, 0},
        {61, STATUS_WEAPON, 70, 0, 0, 1, 0, 0, 100, 20},
        {61, STATUS_WEAPON, 0, 0, 0, 0, 0, 0, 100, 0},
        {62, STATUS_PTV, 0, 1, 0, 0, 0, 0, 100, 20},
        {62, STATUS_PTV, 0, 0, 0, 0, 0, 0, 100, 0},
        {63, STATUS_REGEN, 70, 1, 0, 0, 0, 0, 100, 25},
        {64, STATUS_SSPD, 70, 0, 0, 0, 0, 0, 100, 25},
        {64, STATUS_SSPD, 30, 0, 0, 0, 0, 0, 100, 0},
    };
    for (const Case& c : cases) {
        std::memset(g_characters[T].status, 0, sizeof g_characters[T].status);
        set_character_status(g_characters[T], c.status, c.value);
        CharacterStatsRecord& s = g_character_stats[T];
        s.combat_stance = c.stance;
        s.near_arts = c.phys;
        s.far_arts = c.magic;
        s.art_school = c.element;
        s.current_hp = c.hp;
        s.max_hp = 100;
        EXPECT_EQ(value_support_code(T, U, c.code, c.front), c.expected)
            << "code " << c.code << " status " << c.status << "=" << c.value << " stance " << c.stance;
    }
}

// Three attack candidates on the enemies in cells 21..23 (slots 1..3); slot 0 of the art list
// attacks, slot 1 supports.
class RandomPick : public BattleAi {
  protected:
    void SetUp() override {
        BattleAi::SetUp();
        put(SIDE0, 0, 2, 44);
        for (int k = 1; k <= 3; ++k) put(SIDE1, k, 10 + k, 20 + k);
        g_arts[2][0].grade = 1;
        g_arts[2][1].grade = 1;
        g_arts[2][1].form = 1000000;
        clear_ai_candidates(ctx);
        ctx.side = SIDE0;
        ctx.slot = 0;
        ctx.character = 2;
        for (int k = 0; k < 3; ++k) ctx.candidates[k] = AiCandidateRecord{21 + k, 0, 0, -1};
        ctx.candidate_count = 3;
    }
    void TearDown() override {
        kit_clear_rand_queue();
        BattleAi::TearDown();
    }
    int pick(std::initializer_list<int> draws) {
        for (int d : draws) headless::queue_rand(d);
        std::vector<int> ranges;
        headless::record_rand_ranges(&ranges);
        pick_random_candidate(ctx);
        headless::record_rand_ranges(nullptr);
        draws_taken = static_cast<int>(ranges.size());
        kit_clear_rand_queue();
        return ctx.best;
    }
    static void haight_of(int slot, int v) {
        std::memset(g_characters[10 + slot].status, 0, sizeof g_characters[10 + slot].status);
        set_character_status(g_characters[10 + slot], STATUS_HAIGHT, v);
    }
    AiContextRecord ctx{};
    int draws_taken = 0;
};

TEST_F(RandomPick, SlowedTargetsAndTheOrdersTargetComeFirst) {
    // A plain list: one roll over all three.
    EXPECT_EQ(pick({2}), 2);
    EXPECT_EQ(draws_taken, 1);
    // Slowed targets are taken at 200 in 300; a later one overrides an earlier one.
    haight_of(1, 30);
    haight_of(3, 30);
    EXPECT_EQ(pick({199, 200}), 0);
    EXPECT_EQ(pick({199, 0}), 2);
    EXPECT_EQ(draws_taken, 2);
    // Both rolls missed: the list roll decides.
    EXPECT_EQ(pick({200, 299, 1}), 1);
    haight_of(1, 0);
    haight_of(3, 0);
    // The orders target.
    unit(SIDE0, 0).target = make_unit_code(SIDE1, 2);
    EXPECT_EQ(pick({0}), 1);
    EXPECT_EQ(pick({200, 2}), 2);
    unit(SIDE0, 0).target = 0;
    // A support art never takes the first pass, even on a slowed target.
    for (int k = 0; k < 3; ++k) ctx.candidates[k].art_slot = 1;
    haight_of(2, 30);
    EXPECT_EQ(pick({1}), 1);
    EXPECT_EQ(draws_taken, 1);
}

TEST_F(RandomPick, HastedTargetsAreMostlyPassedOver) {
    haight_of(3, 70);
    EXPECT_EQ(pick({2, 30, 0}), 0);  // 30 in 300 misses: roll again
    EXPECT_EQ(pick({2, 29}), 2);
    // A support art on a hasted unit is taken at once.
    ctx.candidates[2].art_slot = 1;
    EXPECT_EQ(pick({2}), 2);
    EXPECT_EQ(draws_taken, 1);
    // Ten misses: a last plain roll over the list.
    ctx.candidates[2].art_slot = 0;
    haight_of(1, 70);
    haight_of(2, 70);
    std::vector<int> misses;
    for (int k = 0; k < 10; ++k) misses.insert(misses.end(), {k % 3, 299});
    for (int d : misses) headless::queue_rand(d);
    EXPECT_EQ(pick({1}), 1);
    EXPECT_EQ(draws_taken, 21);
    // One candidate needs no roll; none leaves the pick empty.
    ctx.candidate_count = 1;
    EXPECT_EQ(pick({}), 0);
    EXPECT_EQ(draws_taken, 0);
    ctx.candidate_count = 0;
    EXPECT_EQ(pick({}), -1);
}

// The MP heal: worth the MP restored up to what is missing, only at 30 % MP or less; a bold
// character (personality 75 or more) weighs its own heal more, support orders halve it.
TEST_F(BattleAi, MpHealScoresAndSingleCellAreas) {
    put(SIDE0, 1, 5, 11);
    put(SIDE0, 2, 7, 12);
    unit(SIDE0, 1).range_class = unit(SIDE0, 2).range_class = 1;  // off the front: weight 100
    static AiContextRecord ctx{};
    ctx.side = SIDE0;
    ctx.slot = 1;
    ctx.character = 5;
    ArtRecord& a = g_arts[5][3];
    a.art_type = 1;
    a.grade = 1;
    a.power = 80;
    a.support_rate = 999;  // restores its power
    a.form = 1000000;
    a.hits = 1;
    for (int c : {5, 7}) g_character_stats[c].max_mp = 100;
    g_character_stats[7].current_mp = 31;
    EXPECT_EQ(score_support_on_unit(ctx, 3, 12, 0, 4), 0);
    g_character_stats[7].current_mp = 30;
    EXPECT_EQ(score_support_on_unit(ctx, 3, 12, 0, 4), 70);
    g_character_stats[7].current_mp = 0;
    EXPECT_EQ(score_support_on_unit(ctx, 3, 12, 0, 4), 80);
    g_character_stats[5].current_mp = 30;
    g_characters[5].personality = 80 * 1000000;
    EXPECT_EQ(score_support_on_unit(ctx, 3, 11, 0, 4), 70 * 160 / 100);
    ctx.orders_action = 2;
    EXPECT_EQ(score_support_on_unit(ctx, 3, 11, 0, 4), 70 * 160 / 2 / 100);
    ctx.orders_action = 0;
    g_characters[5].personality = 50 * 1000000;
    EXPECT_EQ(score_support_on_unit(ctx, 3, 11, 0, 4), 70);
    // Areas 6..8 score the aimed unit alone, however many units stand around it.
    put(SIDE0, 3, 8, 13).range_class = 1;
    g_character_stats[8].max_mp = 100;
    g_character_stats[8].current_mp = 0;
    for (int area : {6, 7, 8}) {
        a.area = area * 1000000 + 3 * 1000;
        EXPECT_EQ(score_art_on_cell(AI_EVAL_HEAL_MP, ctx, 3, 12), 80) << area;
    }
    a.area = 3 * 1000000;
    EXPECT_EQ(score_art_on_cell(AI_EVAL_HEAL_MP, ctx, 3, 12), 80 + 80 + 70);
}

// Line and radius areas add the value of every other unit they reach to the aimed unit's.
TEST_F(BattleAi, LineAndRadiusAreasSumTheUnitsTheyReach) {
    put(SIDE0, 0, 2, 23);  // the deciding unit
    const int cells[] = {25, 26, 20, 35, 45, 28, 24, 3};
    for (int k = 0; k < 8; ++k) put(SIDE0, 1 + k, 10 + k, cells[k]);
    for (int slot = 0; slot <= 8; ++slot) unit(SIDE0, slot).range_class = 1;  // off the front: 10 each
    static AiContextRecord ctx{};
    ctx.side = SIDE0;
    ctx.slot = 0;
    ctx.character = 2;
    ArtRecord& a = g_arts[2][0];
    a.grade = 1;
    a.hits = 1;
    a.form = 1000000;
    a.support_codes = 22000000;  // Vit up: 10 on each unit
    a.range = 2 * 1000000 + 4 * 1000;
    struct Case {
        int area, size, aimed, expected;
        const char* what;
    };
    const Case cases[] = {
        {4, 1, 25, 30, "25, then 26 and 35 right of the user, 2..4 columns away, one row off at most"},
        {4, 1, 3, 50, "aimed in the user's column: 3, then 25, 26, 20 and 35 on both sides"},
        {4, 2, 25, 40, "two rows: 45 as well"},
        {5, 1, 25, 40, "radius 1 around 25: 26, 35 and 24"},
        {5, 0, 25, 10, "radius 0: the aimed unit alone"},
    };
    for (const Case& c : cases) {
        a.area = c.area * 1000000 + c.size * 1000;
        EXPECT_EQ(score_art_on_cell(AI_EVAL_SUPPORT_FAMILY, ctx, 0, c.aimed), c.expected) << c.what;
    }
    // Double the hits, double the score.
    a.hits = 2;
    EXPECT_EQ(score_art_on_cell(AI_EVAL_SUPPORT_FAMILY, ctx, 0, 25), 20);
}

}  // namespace
