// Unseen battle rounds and decisions: turn order, row promotion, falls, the area revive,
// the art choosers, the world-tick pass over several battles and reinforcements.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "battle/battle_end.h"
#include "battle/battle_setup.h"
#include "battle/unseen_battles.h"
#include "battle/unseen_decisions.h"
#include "battle/unseen_rounds.h"
#include "battle_fixture.h"
#include "characters/trait_queries.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "state/field.h"
#include "state/items.h"
#include "world_ai/division_ai.h"

using namespace battle_test;
using characters_test::log_has;
using characters_test::make_character;
using characters_test::make_item;
using characters_test::set_status_of;

namespace {

class UnseenRounds : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().no_escape = 1;  // nobody flees: the turns are the tests' own
        g_player = 1;
    }
    // A fighting unit with Agi, HP and AP, in row class rc.
    static BattleUnitRecord& fighter(int side, int slot, int c, int agi, int rc) {
        BattleUnitRecord& u = put(side, slot, c, -1);
        u.side_flag = side == SIDE1 || side >= 40 ? 1 : 0;
        u.range_class = rc;
        g_character_stats[c].agi = agi;
        g_character_stats[c].current_ap = g_character_stats[c].max_ap = 200;
        return u;
    }
    static ArtRecord& art(int c, int slot) { return g_arts[c][slot]; }
    // A plain grade-1 attack of power 30 and one hit that costs nothing, in slot 0.
    static ArtRecord& plain_attack(int c, int weapon_kind, int hit) {
        ArtRecord& a = art(c, 0);
        a = ArtRecord{};
        a.art_type = 1;
        a.weapon_kind = weapon_kind;
        a.grade = 1;
        a.power = 30;
        a.hit = hit;
        a.hits = 1;
        a.skill_scaling = 4 * 1000000;
        a.support_rate = 100;
        return a;
    }
};

TEST_F(UnseenRounds, TurnsGoByInitiativeTiesInSlotOrderAndHeldUnitsNeverAct) {
    fighter(SIDE0, 0, 2, 10, 0);
    fighter(SIDE0, 1, 3, 40, 0);
    fighter(SIDE1, 0, 4, 10, 0);
    fighter(SIDE1, 1, 5, 99, 0);
    set_status_of(5, STATUS_SLEEP, 20);
    UnseenPassContext context;
    for (int k = 0; k < 4; ++k) headless::queue_rand(0);  // no initiative rolls
    build_turn_list(context);
    EXPECT_EQ(context.turns[0].unit, make_unit_code(SIDE0, 0));
    EXPECT_EQ(context.turns[3].unit, make_unit_code(SIDE1, 1));
    EXPECT_EQ(context.turns[4].unit, 0);
    // Agi 40 first, then the two of Agi 10 in side0-slot order; the sleeper never.
    const int order[] = {1, 0, 2};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(pick_unseen_actor(context), 0);
        EXPECT_EQ(context.turns[order[n]].acted, 1) << n;
        int acted = 0;
        for (const TurnListEntry& e : context.turns) acted += e.acted;
        EXPECT_EQ(acted, n + 1);
    }
    EXPECT_EQ(pick_unseen_actor(context), 1);
    EXPECT_EQ(context.turns[3].acted, 0);

    // Initiative: slowed x 70 %, hastened x 130 %, plus a roll of 0..5.
    set_status_of(2, STATUS_SPEED, 30);
    headless::queue_rand(5);
    EXPECT_EQ(roll_initiative(2), 7 + 5);
    set_status_of(2, STATUS_SPEED, 60);
    headless::queue_rand(0);
    EXPECT_EQ(roll_initiative(2), 13);
}

TEST_F(UnseenRounds, RowsMoveForwardWhenTheFrontFallsAndFallsCostMomentum) {
    fighter(SIDE0, 0, 2, 10, 2);
    fighter(SIDE0, 1, 3, 10, 0);
    fighter(SIDE0, 2, 4, 10, 1);
    fighter(SIDE1, 0, 5, 10, 0);
    advance_rows();
    EXPECT_EQ(unit(SIDE0, 0).range_class, 2);
    unit(SIDE0, 1).down_state = UNIT_FALLEN;
    advance_rows();
    EXPECT_EQ(unit(SIDE0, 0).range_class, 1);
    EXPECT_EQ(unit(SIDE0, 2).range_class, 0);
    EXPECT_EQ(unit(SIDE0, 1).range_class, 0);
    advance_rows();  // one step a call: a front unit exists again
    EXPECT_EQ(unit(SIDE0, 0).range_class, 1);

    // A hit that leaves the target at 0 HP downs it; the leader's fall costs 300.
    art(5, 0) = ArtRecord{};
    art(5, 0).art_type = 1;
    art(5, 0).grade = 1;
    art(5, 0).hits = 1;
    UnseenPassContext context{};
    g_character_stats[4].current_hp = 0;
    apply_unseen_hit(make_unit_code(SIDE0, 2), context, make_unit_code(SIDE1, 0), 0);
    EXPECT_EQ(unit(SIDE0, 2).down_state, UNIT_FALLEN);
    const int after_unit = battle().momentum[0];
    EXPECT_LT(after_unit, 1000);
    g_character_stats[2].current_hp = 0;
    apply_unseen_hit(make_unit_code(SIDE0, 0), context, make_unit_code(SIDE1, 0), 0);
    EXPECT_EQ(unit(SIDE0, 0).down_state, UNIT_FALLEN);
    EXPECT_LT(battle().momentum[0], after_unit - 100);
    // A unit that left the field is never touched.
    unit(SIDE0, 1).down_state = UNIT_OUT_OF_FIELD;
    g_battle_grid[0].occupant = 0;
    apply_unseen_hit(make_unit_code(SIDE0, 1), context, make_unit_code(SIDE1, 0), 0);
    EXPECT_EQ(g_battle_grid[0].occupant, 0);
    EXPECT_EQ(unit(SIDE0, 1).down_state, UNIT_OUT_OF_FIELD);
}

TEST_F(UnseenRounds, AnAreaReviveRaisesTheFallenOfItsSide) {
    fighter(SIDE0, 0, 2, 10, 0);
    fighter(SIDE0, 1, 3, 10, 0).down_state = UNIT_FALLEN;
    fighter(SIDE0, 2, 4, 10, 1).down_state = UNIT_FALLEN;
    fighter(SIDE1, 0, 5, 10, 0);
    g_character_stats[3].current_hp = g_character_stats[4].current_hp = 0;
    g_character_stats[2].current_mp = g_character_stats[2].max_mp = 100;
    ArtRecord& a = art(2, 0);
    a.art_type = 43;
    a.grade = 3;
    a.power = 40;
    a.hit = 999;
    a.hits = 1;
    a.side_rule = 1;
    a.support_codes = 14010000;  // revive, then heal HP
    a.support_rate = 100;
    a.area = 3000000;                            // the whole side
    a.form = 2000000;                            // a support art of the heal family
    g_character_stats[2].art_kind_flags[0] = 1;  // A4: can revive
    UnseenPassContext context{};
    EXPECT_EQ(choose_unseen_revive(context, make_unit_code(SIDE0, 0)), 1);
    EXPECT_EQ(unit(SIDE0, 1).down_state, UNIT_FIGHTING);
    EXPECT_EQ(unit(SIDE0, 2).down_state, UNIT_FIGHTING);
    // Nobody fallen: the chooser reports nothing.
    EXPECT_EQ(choose_unseen_revive(context, make_unit_code(SIDE0, 0)), 0);
}

TEST_F(UnseenRounds, ChoosersPickTheBestUsableArtAndFallBack) {
    fighter(SIDE0, 0, 2, 10, 0);
    fighter(SIDE0, 1, 3, 10, 1);
    fighter(SIDE1, 0, 5, 10, 0);
    const int me = make_unit_code(SIDE0, 0);
    UnseenPassContext context{};
    // No usable attack art: nothing to do.
    EXPECT_EQ(choose_unseen_attack(context, me), 0);

    // A recovery art of area kind 2 is passed over while the front needs less than 100 HP,
    // even for MP.
    g_character_stats[2].current_mp = 100;
    g_character_stats[2].max_mp = 100;
    g_character_stats[3].max_mp = 100;
    g_character_stats[3].current_mp = 0;
    ArtRecord& mp = art(2, 1);
    mp.art_type = 50;
    mp.grade = 1;
    mp.power = 10;
    mp.hits = 1;
    mp.side_rule = 1;
    mp.support_codes = 2000000;
    mp.area = 2000000;
    mp.form = 1000000;
    EXPECT_EQ(choose_unseen_recovery(context, me, UNSEEN_RECOVER_MP), 0);
    // A pinch art is no attack while its user has more than 30 % HP; a cooling art is
    // unusable; an art short of AP gives way to the right-hand attack in slot 24.
    ArtRecord& pinch = art(2, 2);
    pinch.art_type = 60;
    pinch.grade = 1;
    pinch.power = 50;
    pinch.hits = 1;
    pinch.hit = 999;
    pinch.en_ap_cost = 998000000;
    EXPECT_EQ(choose_unseen_attack(context, me), 0);
    ArtRecord& dear = art(2, 3);
    dear = pinch;
    dear.en_ap_cost = 150000;  // AP 150
    g_character_stats[2].current_ap = 100;
    ArtRecord& right = art(2, 24);
    right = pinch;
    right.en_ap_cost = 0;
    right.power = 1;
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    EXPECT_EQ(choose_unseen_attack(context, me), 1);
    EXPECT_EQ(g_hit_results[0].art_slot, 24);
    EXPECT_EQ(g_hit_results[0].user, me);

    // score_support_code: a cure needs a code of 5 or more (not 15..19) from a family-1 art.
    ArtRecord& cure = art(2, 4);
    cure.art_type = 51;
    cure.grade = 1;
    cure.support_codes = 15000000;
    cure.form = 1000000;
    EXPECT_EQ(score_support_code(me, 4, 0, UNSEEN_GROUP_CURE), 0);
    EXPECT_EQ(score_support_code(me, 4, 0, UNSEEN_GROUP_DEBUFF), 0);
    EXPECT_EQ(score_support_code(me, 4, 3, UNSEEN_GROUP_BUFF), 0);
    EXPECT_EQ(score_support_code(me, 40, 0, UNSEEN_GROUP_BUFF), 0);
}

// A grade-1 single-target support art of family 1 with the given support codes; its MP cost
// is its slot number.
static ArtRecord& support_art(int c, int slot, int codes) {
    ArtRecord& a = g_arts[c][slot];
    a = ArtRecord{};
    a.art_type = 50 + slot;
    a.grade = 1;
    a.power = 10;
    a.hits = 1;
    a.support_codes = codes;
    a.form = 1000000;
    a.mp_st_cost = slot * 1000000;  // the MP paid tells which art was used
    return a;
}

TEST_F(UnseenRounds, StatusSupportTakesTheBestArtOfItsGroup) {
    fighter(SIDE0, 0, 2, 10, 0);
    fighter(SIDE0, 1, 3, 10, 1);
    fighter(SIDE1, 0, 5, 10, 0);
    g_character_stats[2].max_mp = 100;
    const int me = make_unit_code(SIDE0, 0);
    UnseenPassContext context{};
    // The art slot used for the group, -1 for none; statuses start clear unless kept.
    auto used = [&](int group, bool keep_statuses = false) {
        if (!keep_statuses)
            for (int c : {2, 3, 5}) std::memset(g_characters[c].status, 0, sizeof g_characters[c].status);
        g_character_stats[2].current_mp = 100;
        const int done = choose_unseen_status_support(context, me, group);
        return done == 1 ? 100 - g_character_stats[2].current_mp : -1;
    };
    // Nothing to choose from, and groups outside 0..2.
    EXPECT_EQ(used(UNSEEN_GROUP_BUFF), -1);
    EXPECT_EQ(choose_unseen_status_support(context, me, 3), 0);
    EXPECT_EQ(choose_unseen_status_support(context, me, -1), 0);

    // A cure needs something to cure, and an art of family 1 exactly.
    support_art(2, 5, 5000000);
    EXPECT_EQ(used(UNSEEN_GROUP_CURE), -1);
    for (int family : {2, 1}) {
        g_arts[2][5].form = family * 1000000;
        set_status_of(3, STATUS_POISON, 5);
        EXPECT_EQ(score_support_code(me, 5, 0, UNSEEN_GROUP_CURE), family == 1 ? 15 : 0);
        EXPECT_EQ(used(UNSEEN_GROUP_CURE, true), family == 1 ? 5 : -1);
    }
    EXPECT_EQ(g_battle_grid[0].occupant, make_unit_code(SIDE0, 1));
    // The cure group takes every code from 5 up but 15..19: a buff of family 1 counts too.
    support_art(2, 6, 26000000);
    EXPECT_EQ(score_support_code(me, 6, 0, UNSEEN_GROUP_CURE), 40);
    support_art(2, 6, 17000000);
    EXPECT_EQ(score_support_code(me, 6, 0, UNSEEN_GROUP_CURE), 0);
    g_arts[2][5] = ArtRecord{};
    g_arts[2][6] = ArtRecord{};

    support_art(2, 1, 22000000);  // Vit up: 10 for each of the two allies
    support_art(2, 2, 26000000);  // Speed up: 20 each
    support_art(2, 3, 22000000);  // the same score as slot 1: the lower slot keeps it
    EXPECT_EQ(used(UNSEEN_GROUP_BUFF), 2);
    EXPECT_EQ(score_support_code(me, 2, 0, UNSEEN_GROUP_BUFF), 40);
    // A pinch art supports only while the own side's momentum is 900 or less.
    g_arts[2][2].en_ap_cost = 998000000;
    EXPECT_EQ(used(UNSEEN_GROUP_BUFF), 1);
    battle().momentum[0] = 900;
    EXPECT_EQ(used(UNSEEN_GROUP_BUFF), 2);
    battle().momentum[0] = 1000;
    battle().momentum[1] = 0;  // the enemy's momentum does not count
    EXPECT_EQ(used(UNSEEN_GROUP_BUFF), 1);
    // An art the unit cannot pay for is passed over.
    g_arts[2][2].en_ap_cost = 0;
    g_arts[2][2].mp_st_cost = 500 * 1000000;
    EXPECT_EQ(used(UNSEEN_GROUP_BUFF), 1);

    // A debuff is scored on the enemy side: the poison code is worth 15 on its one unit; the
    // buffs above score nothing there.
    support_art(2, 4, 40000000);
    EXPECT_EQ(score_support_code(me, 4, 0, UNSEEN_GROUP_DEBUFF), 15);
    EXPECT_EQ(score_support_code(me, 1, 0, UNSEEN_GROUP_DEBUFF), 0);
    EXPECT_EQ(used(UNSEEN_GROUP_DEBUFF), 4);
    EXPECT_EQ(g_battle_grid[0].occupant, make_unit_code(SIDE1, 0));
}

// The single target of a support: the lowest row class among the units it is useful on, with
// the usefulness read as for a front-line unit whatever the unit's row.
TEST_F(UnseenRounds, SupportTargetIsTheLowestRowItHelpsReadAsFrontLine) {
    fighter(SIDE0, 0, 2, 10, 2);
    fighter(SIDE0, 1, 3, 10, 1);
    fighter(SIDE0, 2, 4, 10, 2);
    fighter(SIDE1, 0, 5, 10, 0);
    for (int c : {2, 3}) set_status_of(c, STATUS_VIT, 70);  // Vit up is no use to them
    g_character_stats[3].near_arts = 1;                     // Str up helps 3 in the front only
    support_art(2, 1, 21220000);
    UnseenPassContext context{};
    EXPECT_EQ(perform_unseen_action(context, make_unit_code(SIDE0, 0), 1, UNSEEN_ACTION_BUFF), 1);
    EXPECT_EQ(g_battle_grid[0].occupant, make_unit_code(SIDE0, 1));
    // Useful on nobody: no target and nothing done.
    for (int c : {3, 4}) {
        std::memset(g_characters[c].status, 0, sizeof g_characters[c].status);
        set_status_of(c, STATUS_VIT, 70);
        set_status_of(c, STATUS_STR, 70);
    }
    g_battle_grid[0].occupant = 0;
    EXPECT_EQ(perform_unseen_action(context, make_unit_code(SIDE0, 0), 1, UNSEEN_ACTION_BUFF), 0);
    EXPECT_EQ(g_battle_grid[0].occupant, 0);
}

// MP, ST and AP go to the needy ally lowest in that stat, the first of equals.
TEST_F(UnseenRounds, RecoveryGoesToTheLowestOfTheNeedy) {
    struct Case {
        int kind, me, a, b, expected_slot;
    };
    const Case cases[] = {
        {UNSEEN_RECOVER_MP, 100, 40, 10, 2},    // both lack 50 or more: the lower MP
        {UNSEEN_RECOVER_MP, 100, 10, 60, 1},    // 60 lacks only 40
        {UNSEEN_RECOVER_ST, 100, 100, 100, 0},  // equal ST: the first slot
        {UNSEEN_RECOVER_ST, 200, 0, 1, 1},      // the actor lacks nothing
        {UNSEEN_RECOVER_ST, 200, 101, 0, 2},    // 101 lacks only 99
        {UNSEEN_RECOVER_AP, 299, 300, 500, 0}, {UNSEEN_RECOVER_AP, 250, 100, 100, 1},
    };
    for (const Case& c : cases) {
        fighter(SIDE0, 0, 2, 10, 0);
        fighter(SIDE0, 1, 3, 10, 0);
        fighter(SIDE0, 2, 4, 10, 0);
        fighter(SIDE1, 0, 5, 10, 0);
        const int stats[3] = {c.me, c.a, c.b};
        for (int k = 0; k < 3; ++k) {
            CharacterStatsRecord& s = g_character_stats[2 + k];
            s.max_mp = 100;
            s.max_st = 200;
            s.current_mp = 100;
            s.current_st = 200;
            s.current_ap = 400;
            if (c.kind == UNSEEN_RECOVER_MP) s.current_mp = stats[k];
            if (c.kind == UNSEEN_RECOVER_ST) s.current_st = stats[k];
            if (c.kind == UNSEEN_RECOVER_AP) s.current_ap = stats[k];
        }
        support_art(2, 1, (c.kind + 1) * 1000000);
        UnseenPassContext context{};
        g_battle_grid[0].occupant = 0;
        EXPECT_EQ(choose_unseen_recovery(context, make_unit_code(SIDE0, 0), c.kind), 1) << c.kind;
        EXPECT_EQ(g_battle_grid[0].occupant, make_unit_code(SIDE0, c.expected_slot))
            << "kind " << c.kind << " stats " << c.me << "/" << c.a << "/" << c.b;
    }
}

// Rows 7 and 8 are decided at their pass; row 9 only counts; the pass leaves 300.
TEST_F(UnseenRounds, TwoBattlesEndInOneTickAndTheOthersCountOnce) {
    fighter(SIDE0, 0, 2, 10, 0);
    battle().cycle_61 = 0;
    for (int row : {8, 9, 10}) {
        BattleRecord& b = g_battles[row];
        b.kind = BATTLE_KIND_ATTACK;
        b.mode = BATTLE_MODE_UNSEEN;
        b.side0 = 20 + row;
        b.side1 = 40 + row;
        b.momentum[0] = b.momentum[1] = 1000;
        g_battle_sides[b.side1].slots[0].side_flag = 1;
    }
    g_current_battle = 8;
    fighter(28, 0, 3, 10, 0);
    g_characters[3].battle_join = make_battle_join(8, 0);
    g_battles[9].cycle_61 = 5;
    fighter(29, 0, 4, 10, 0);
    fighter(49, 0, 5, 10, 0);
    g_battles[10].cycle_61 = 180;
    fighter(30, 0, 6, 10, 0);
    fighter(50, 0, 7, 10, 0);
    g_battles[11].kind = BATTLE_KIND_ATTACK;  // a shown battle is not this pass's
    g_battles[11].cycle_61 = 7;
    run_unseen_battles();
    EXPECT_EQ(g_battles[BATTLE].kind, 0);
    EXPECT_EQ(g_battles[8].kind, 0);
    EXPECT_EQ(g_characters[3].battle_join, 0);
    for (int c : {2, 3}) EXPECT_EQ(march_pause(g_character_stats[c]), 0) << c;  // won: no rest
    EXPECT_EQ(g_battles[9].cycle_61, 6);
    EXPECT_EQ(g_battles[10].cycle_61, 0);
    EXPECT_EQ(g_battles[11].cycle_61, 7);
    EXPECT_EQ(g_current_battle, 300);
}

// Sides that cannot hurt each other end undecided after 100 quiet rounds; a round in which
// a unit loses HP starts the count again.
TEST_F(UnseenRounds, AStalemateEndsUndecidedAfterAHundredQuietRounds) {
    auto pass = [] {
        g_battles[BATTLE].cycle_61 = 0;
        run_unseen_battles();
    };
    fighter(SIDE0, 0, 2, 10, 0);  // no arts on either side: nobody can act
    fighter(SIDE1, 0, 4, 10, 0);
    for (int c : {2, 4}) g_characters[c].battle_join = make_battle_join(BATTLE, c == 2 ? 0 : 1);
    for (int round = 1; round < 100; ++round) pass();
    EXPECT_EQ(battle().kind, BATTLE_KIND_ATTACK);
    EXPECT_EQ(battle().quiet_rounds, 99);

    // A unit that hurts the other: each round with a hit that takes HP counts as progress.
    ArtRecord& a = plain_attack(2, 14, 200);
    g_character_stats[2].str = g_character_stats[2].dex = 40;
    g_character_stats[2].current_st = g_character_stats[2].max_st = 100;
    g_character_stats[4].current_hp = g_character_stats[4].max_hp = 5000;
    int hp = 5000, hurt_rounds = 0;
    for (int round = 0; round < 20 && hurt_rounds == 0; ++round) {
        pass();
        if (g_character_stats[4].current_hp < hp) ++hurt_rounds;
        hp = g_character_stats[4].current_hp;
    }
    ASSERT_EQ(hurt_rounds, 1) << "the art never hurt";
    EXPECT_EQ(battle().quiet_rounds, 0);
    EXPECT_EQ(battle().kind, BATTLE_KIND_ATTACK);

    // Harmless again: the hundredth quiet round ends the battle and frees both fighters.
    // Their search for an enemy rests as long as it can, so that they do not meet again at
    // once for the same battle.
    a = ArtRecord{};
    for (int round = 1; round < 100; ++round) pass();
    EXPECT_EQ(battle().kind, BATTLE_KIND_ATTACK);
    pass();
    EXPECT_EQ(battle().kind, 0);
    for (int c : {2, 4}) {
        EXPECT_EQ(g_characters[c].battle_join, 0) << c;
        EXPECT_EQ(march_pause(g_character_stats[c]), 99) << c;
    }
}

// Sides that only scratch each other: the rounds with a scratch are not quiet, but 240 rounds
// (about a game day) in a row in which no unit falls, rises, comes or goes end the battle
// undecided. A fall starts that count again.
TEST_F(UnseenRounds, AScratchingMatchEndsUndecidedAfterADayOfRoundsWithoutAFall) {
    auto pass = [] {
        g_battles[BATTLE].cycle_61 = 0;
        run_unseen_battles();
    };
    fighter(SIDE0, 0, 2, 10, 0);
    fighter(SIDE1, 0, 4, 10, 0);
    fighter(SIDE1, 1, 5, 10, 0);  // no arts, and one HP: the first to fall
    for (int c : {2, 4, 5}) g_characters[c].battle_join = make_battle_join(BATTLE, c == 2 ? 0 : 1);
    plain_attack(2, 14, 200);
    g_character_stats[2].str = g_character_stats[2].dex = 40;
    g_character_stats[2].current_st = g_character_stats[2].max_st = 1000000;
    g_character_stats[4].current_hp = g_character_stats[4].max_hp = 1000000;
    g_character_stats[5].current_hp = g_character_stats[5].max_hp = 1;
    const auto fallen = [] { return g_battle_sides[SIDE1].slots[1].down_state != UNIT_FIGHTING; };
    int fell_in = 0;
    for (int round = 1; round <= 50 && fell_in == 0; ++round) {
        pass();
        if (fallen()) fell_in = round;
    }
    ASSERT_GT(fell_in, 0) << "the one-HP unit never fell";
    EXPECT_EQ(battle().settled_rounds, 0);
    for (int round = 1; round < 240; ++round) pass();
    EXPECT_EQ(battle().kind, BATTLE_KIND_ATTACK);
    EXPECT_EQ(battle().settled_rounds, 239);
    EXPECT_LT(battle().quiet_rounds, 100);  // the scratches go on
    EXPECT_LT(g_character_stats[4].current_hp, 1000000);
    pass();
    EXPECT_EQ(battle().kind, 0);
    for (int c : {2, 4, 5}) EXPECT_EQ(g_characters[c].battle_join, 0) << c;
    // The side leaders rest their search; the second of side 1 leads nobody.
    EXPECT_EQ(march_pause(g_character_stats[2]), 99);
    EXPECT_EQ(march_pause(g_character_stats[4]), 99);
    EXPECT_EQ(march_pause(g_character_stats[5]), 0);
}

TEST_F(UnseenRounds, ReinforcementsJoinAsReservesAndShownBattlesNameThem) {
    battle().mode = BATTLE_MODE_SHOWN;
    fighter(SIDE0, 0, 1, 10, 0);  // the player
    g_characters[1].battle_join = make_battle_join(BATTLE, 0);
    fighter(SIDE1, 0, 5, 10, 0);
    g_characters[5].battle_join = make_battle_join(BATTLE, 1);
    make_character(20);
    make_character(21).party = 20;
    g_parties[20].members[1] = 21;
    g_character_stats[20].current_hp = g_character_stats[21].current_hp = 50;
    join_as_reinforcement(20, 1);
    EXPECT_EQ(g_characters[21].battle_join, make_battle_join(BATTLE, 0));
    EXPECT_EQ(character_battle_hold(g_characters[21]), 2);
    EXPECT_EQ(battle().reserves[0], 2);
    EXPECT_TRUE(log_has("c20が味方の援軍として参戦しました。"));
    make_character(22);
    g_character_stats[22].current_hp = 50;
    join_as_reinforcement(22, 5);
    EXPECT_EQ(battle().reserves[1], 1);
    EXPECT_TRUE(log_has("c22が敵の援軍として参戦しました！"));

    // The player's party while a shown battle runs: reserves only, no second scene.
    g_scene = SCENE_BATTLE;
    battle().mode = BATTLE_MODE_UNSEEN;
    make_character(23).party = 1;
    g_parties[1].members[1] = 23;
    g_character_stats[23].current_hp = 50;
    g_characters[1].battle_join = make_battle_join(BATTLE, 0);
    const int lines = characters_test::log_lines();
    join_as_reinforcement(23, 5);
    EXPECT_EQ(battle().mode, BATTLE_MODE_UNSEEN);
    EXPECT_EQ(g_characters[23].battle_join, make_battle_join(BATTLE, 1));
    EXPECT_EQ(characters_test::log_lines(), lines);  // an unseen battle logs nothing
    // Nor does a world tick start a battle of the player's party inside the running one.
    EXPECT_EQ(start_encounter_battle(23, 5, ENCOUNTER_TYPE_ATTACK, 0), 0);
    EXPECT_EQ(g_battles[1].kind, 0);
    EXPECT_EQ(g_current_battle, BATTLE);
    g_scene = 0;

    // A battle_join naming no running battle, or bad ids: nothing.
    make_character(24);
    g_characters[30].battle_join = 300 * 1000000;
    join_as_reinforcement(24, 30);
    join_as_reinforcement(3000, 1);
    join_as_reinforcement(24, -1);
    EXPECT_EQ(g_characters[24].battle_join, 0);
}

}  // namespace

// A fixed-seed battle of two 25-unit sides fought to its end, pinned to the outcome it had
// when it was first written: a change meant only to make the rounds faster must leave every
// roll, hit and fall where it was. The fighters carry traits in their slots and on items
// (so the trait look-ups of the hits have something to find), area arts, statuses and all
// three rows.
class UnseenOutcome : public UnseenRounds {};

TEST_F(UnseenOutcome, AFixedSeedBattleEndsAsItAlwaysDid) {
    constexpr int UNITS = 25;
    const int traits[] = {24, 61, 31, 75, 106, 114, 68, 111, TRAIT_GROUP_ALIAS, 30, 63, 121};
    int item_row = 1;
    for (int n = 0; n < 2 * UNITS; ++n) {
        const int side = n < UNITS ? SIDE0 : SIDE1, slot = n % UNITS, c = 2 + n;
        std::memset(g_relations[c], 0, sizeof g_relations[c]);
        BattleUnitRecord& u = fighter(side, slot, c, 8 + n * 7 % 13, slot % 3);
        (void)u;
        CharacterStatsRecord& s = g_character_stats[c];
        s.current_hp = s.max_hp = 120 + n * 11 % 60;
        s.current_st = s.max_st = 100;
        s.current_mp = s.max_mp = 40;
        s.str = s.vit = s.dex = 10 + n % 7;
        s.mag = 8 + n % 5;
        s.near_arts = 1;
        g_characters[c].level = 8 + n % 5;
        g_characters[c].battle_join = make_battle_join(BATTLE, side == SIDE0 ? 0 : 1);
        g_traits[c][n % 3] = traits[n % 12];
        if (n % 4 == 0) {
            ItemRecord& it = make_item(item_row, n % 8 == 0 ? 1 : 15);
            it.traits_art = traits[(n + 5) % 12] * 1000000 + traits[(n + 7) % 12] * 1000;
            it.attack = 12 * 1000000;
            it.defence = 8 * 1000000 + 4 * 1000;
            g_characters[c].equipment[n % 8 == 0 ? 0 : 1] = item_row++;
        }
        ArtRecord& a = plain_attack(c, n % 8 == 0 ? 1 : 14, 90);
        if (n % 5 == 0) {  // a second, front-row area art that costs ST
            ArtRecord& b = art(c, 1);
            b = a;
            b.art_type = 300;
            b.power = 20;
            b.area = 2 * 1000000;
            b.mp_st_cost = 10 * 1000;
        }
    }
    set_status_of(9, STATUS_SLEEP, 3);
    set_status_of(30, STATUS_HAIGHT, 30);
    set_status_of(31, STATUS_SPEED, 70);

    SeedRand(4977);
    UnseenPassContext context;
    int passes = 0;
    for (; passes < 1000 && battle().result == 0; ++passes) run_unseen_battle_pass(context);
    // The fingerprint: passes, result, every unit's HP, AP, ST and state, and the next roll.
    uint32_t print = static_cast<uint32_t>(passes * 1000 + battle().result);
    for (int side : {SIDE0, SIDE1})
        for (const BattleUnitRecord& u : g_battle_sides[side].slots) {
            if (u.character == 0) continue;
            const CharacterStatsRecord& s = g_character_stats[u.character];
            for (int v : {s.current_hp, s.current_ap, s.current_st, u.down_state, u.range_class})
                print = print * 16777619u ^ static_cast<uint32_t>(v);
        }
    const int next_roll = GetRand(1000000);
    EXPECT_EQ(passes, 39);
    EXPECT_EQ(battle().result, 2);
    EXPECT_EQ(print, 2943211272u);
    EXPECT_EQ(next_roll, 515474);
}
