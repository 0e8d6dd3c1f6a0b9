// The battle AI's single decisions on a small shown battle: the attack choice under the saving
// orders, the arts that spend the user's HP, the fall-back when AP runs short, the random
// attack of a panicked unit, the revive choice and the hostile support arts.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/ai_candidates.h"
#include "battle/battle_ai.h"
#include "battle/battle_orders.h"
#include "battle_fixture.h"
#include "kit/core/kit_core.h"
#include "kit_headless.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

// The deciding unit leads side row SIDE1 (side flag 1) on cell 23, an ally stands on cell 22,
// the enemy on cell 26. Art slots 0 and 1 are attacks of power 60 and 20 that cost nothing.
class AiDecision : public BattleFixture {
  protected:
    static constexpr int ME = 5, ALLY = 7, FOE = 6;
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        put(SIDE1, 0, ME, 23).side_flag = 1;
        put(SIDE1, 2, ALLY, 22).side_flag = 1;
        put(SIDE0, 1, FOE, 26).side_flag = 0;
        CharacterStatsRecord& s = g_character_stats[ME];
        s.current_mp = s.max_mp = s.current_st = s.max_st = 100;
        s.current_ap = s.max_ap = 100;
        attack(0, 60);
        attack(1, 20);
        ctx = new AiContextRecord{};
    }
    void TearDown() override {
        delete ctx;
        kit_clear_rand_queue();
        BattleFixture::TearDown();
    }
    static ArtRecord& attack(int slot, int power) {
        ArtRecord& a = g_arts[ME][slot];
        a = ArtRecord{};
        a.grade = 1;
        a.art_type = 1;
        a.hit = 999;
        a.hits = 1;
        a.power = power;
        a.usability = 1000000;
        a.range = 9000;
        a.effect_object_type = 120;
        a.action_frames = 5;
        return a;
    }
    // The context as decide_unit_action fills it for the unit, with the orders action given.
    AiContextRecord& context(int action, int ai_type = 0, int sub_type = 0) {
        BattleUnitRecord& u = unit(SIDE1, 0);
        u.orders = make_battle_orders(0, action, 0, 1);
        u.action_object = u.wait_counter = 0;
        u.action_slot = u.action_cell = -1;
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        for (ArtRecord& a : g_arts[ME]) a.cool_time = 0;  // the last use's cool-down
        battle().action_hold = 0;
        ctx->side = SIDE1;
        ctx->slot = 0;
        ctx->character = ME;
        ctx->forced_slot = ctx->forced_target = -1;
        ctx->ai_type = ai_type;
        ctx->ai_sub_type = sub_type;
        ctx->orders_action = action;
        ctx->orders_priority = 0;
        return *ctx;
    }
    // The art slot the decision issued, -1 when it issued nothing.
    int issued(int result) {
        const BattleUnitRecord& u = unit(SIDE1, 0);
        if (result != 1) return -1;
        return u.action_slot;
    }
    int attack_choice(int action, int ai_type = 0) {
        return issued(decide_basic_attack(context(action, ai_type)));
    }
    AiContextRecord* ctx = nullptr;
};

TEST_F(AiDecision, SavingOrdersLeaveOutArtsThatCostMpStOrAp) {
    ArtRecord& dear = g_arts[ME][0];
    EXPECT_EQ(attack_choice(0), 0) << "the stronger art";
    struct Case {
        int mp, st, ap, expected;
    };
    const Case cases[] = {{5, 0, 0, 1}, {0, 6, 0, 1}, {0, 5, 0, 0}, {0, 0, 1, 1}};
    for (const Case& c : cases) {
        dear.mp_st_cost = c.mp * 1000000 + c.st * 1000;
        dear.en_ap_cost = c.ap * 1000;
        EXPECT_EQ(attack_choice(3), c.expected) << c.mp << " " << c.st << " " << c.ap;
        EXPECT_EQ(attack_choice(0), 0) << "free orders use it";
    }
    for (int action : {2, 4, 5}) EXPECT_EQ(attack_choice(action), -1) << action;
}

TEST_F(AiDecision, ArtsThatSpendTheUsersHpWaitForAQuarterHp) {
    g_arts[ME][0].support_codes = 18 * 1000000;
    g_character_stats[ME].current_hp = 26;
    EXPECT_EQ(attack_choice(0), 1);
    g_character_stats[ME].current_hp = 25;
    EXPECT_EQ(attack_choice(0), 0);
    g_character_stats[ME].current_hp = 100;
    EXPECT_EQ(attack_choice(0, 20), 0) << "AI type 20 spends HP at any time";
}

TEST_F(AiDecision, AnArtShortOfApGivesWayToTheBestArtWithoutApCost) {
    g_arts[ME][0].en_ap_cost = 50 * 1000;
    attack(2, 10);
    g_character_stats[ME].current_ap = 49;
    EXPECT_EQ(attack_choice(0), 1);
    g_character_stats[ME].current_ap = 50;
    EXPECT_EQ(attack_choice(0), 0);
    // Nothing without an AP cost to fall back on: no attack.
    g_arts[ME][1] = ArtRecord{};
    g_arts[ME][2] = ArtRecord{};
    g_character_stats[ME].current_ap = 49;
    EXPECT_EQ(attack_choice(0), -1);
}

TEST_F(AiDecision, PanicAttacksARandomUnitWithTheRightHandArtWhateverTheSubType) {
    set_character_status(g_characters[ME], STATUS_PANIC, 5);
    EXPECT_EQ(issued(decide_basic_attack(context(0, 0, 5))), -1) << "no right-hand art";
    attack(24, 10).side_rule = 2;
    // Candidates: the ally on 22 and the enemy on 26 (never the user's own cell); a draw for
    // the weight of each, then the pick.
    for (int d : {0, 0, 0}) headless::queue_rand(d);
    EXPECT_EQ(issued(decide_basic_attack(context(0, 0, 5))), 24);
    EXPECT_EQ(unit(SIDE1, 0).action_cell, 22);
    for (int d : {0, 0, 1}) headless::queue_rand(d);
    EXPECT_EQ(issued(decide_basic_attack(context(0, 0, 5))), 24);
    EXPECT_EQ(unit(SIDE1, 0).action_cell, 26);
}

TEST_F(AiDecision, APanickedPlayerLosesHisQueuedCommandAndAttacksAtRandom) {
    BattleUnitRecord& me = unit(SIDE1, 0);
    context(0);
    me.orders = make_battle_orders(0, 0, 0, 0);  // manual control
    me.player_controlled = 1;
    battle().player_unit = make_unit_code(SIDE1, 0);
    attack(24, 10).side_rule = 2;
    me.queued_command = 26 * 1000;  // art slot 0 on the enemy
    run_battle_ai();
    EXPECT_EQ(me.queued_command, -1);
    EXPECT_EQ(me.action_slot, 0) << "served as queued";

    context(0);
    me.orders = make_battle_orders(0, 0, 0, 0);
    me.queued_command = 26 * 1000;
    set_character_status(g_characters[ME], STATUS_PANIC, 5);
    run_battle_ai();
    EXPECT_EQ(me.queued_command, -1);
    EXPECT_EQ(me.action_slot, 24) << "panic decides for the manual player: the right hand";
}

// Revive arts aimed at the user's own cell; the fallen ally in slot 2 (and slot 3 when two).
class AiRevive : public AiDecision {
  protected:
    void SetUp() override {
        AiDecision::SetUp();
        unit(SIDE1, 2).down_state = UNIT_FALLEN;
        g_battle_grid[22].occupant = 0;
        g_characters[ME].personality = 98 * 1000000;  // e = 100 - 49 + the type's bonus
        for (int s : {0, 1}) g_arts[ME][s] = ArtRecord{};
        revive(3, 50, 0, 14 * 1000000);
        revive(4, 30, 3, 14);  // in the strength pair, an area art
    }
    static void revive(int slot, int power, int area, int codes) {
        ArtRecord& a = attack(slot, power);
        a.form = 1000000;
        a.side_rule = 1;
        a.area = area * 1000000;
        a.support_codes = codes;
    }
    int choice(int roll, int ai_type = 1, int action = 0) {
        headless::queue_rand(roll);
        const int r = issued(decide_revive(context(action, ai_type)));
        kit_clear_rand_queue();
        return r;
    }
};

TEST_F(AiRevive, TheStrongestReviveWinsAreaArtsCountEveryFallenAlly) {
    EXPECT_EQ(choice(51), 3);
    EXPECT_EQ(unit(SIDE1, 0).action_cell, 23) << "aimed at the user's own cell";
    EXPECT_EQ(choice(52), -1) << "the roll above e";
    EXPECT_EQ(choice(61, 0), 3) << "type 0 adds 10 to e";
    EXPECT_EQ(choice(81, 2), 3) << "type 2 adds 30";
    EXPECT_EQ(choice(82, 2), -1);
    put(SIDE1, 3, 8, -1).down_state = UNIT_FALLEN;
    unit(SIDE1, 3).side_flag = 1;
    EXPECT_EQ(choice(0), 4) << "30 x 2 fallen beats 50";
    for (int action : {1, 5}) EXPECT_EQ(choice(0, 1, action), -1) << action;
    unit(SIDE1, 2).down_state = unit(SIDE1, 3).down_state = UNIT_FIGHTING;
    EXPECT_EQ(choice(0), -1) << "nobody fallen";
}

// A poisoning art (family 2) that takes hold on the enemy often enough to count.
class HostileSupport : public AiDecision {
  protected:
    void SetUp() override {
        AiDecision::SetUp();
        for (int s : {0, 1}) g_arts[ME][s] = ArtRecord{};
        ArtRecord& a = attack(2, 10);
        a.form = 2000000;
        a.support_codes = 40 * 1000000;
        a.side_rule = 0;
        g_characters[ME].level = 30;
    }
    int choice(int action = 0) { return issued(decide_hostile_support(context(action))); }
};

TEST_F(HostileSupport, IssuesAWorthwhileDebuffUnlessOrdersOrItsWorthForbid) {
    EXPECT_EQ(choice(), 2);
    EXPECT_EQ(unit(SIDE1, 0).action_cell, 26);
    for (int action : {1, 4, 5}) EXPECT_EQ(choice(action), -1) << action;
    set_character_status(g_characters[FOE], STATUS_POISON, 3);
    EXPECT_EQ(choice(), -1) << "poisoned already: the candidate scores 0";
}

TEST_F(HostileSupport, AnArtOfASingleUseItemIsSkippedHalfTheTimeInEncounters) {
    int item = 5;
    g_items[item] = ItemRecord{};
    g_items[item].type = 1;
    g_items[item].durability = 1;  // used up by one use
    g_arts[ME][2].item = item;
    battle().kind = BATTLE_KIND_ENCOUNTER;
    headless::queue_rand(63);
    EXPECT_EQ(choice(), -1);
    headless::queue_rand(64);
    EXPECT_EQ(choice(), 2);
    battle().kind = BATTLE_KIND_ATTACK;
    EXPECT_EQ(choice(), 2) << "no roll outside encounters";
}

}  // namespace
