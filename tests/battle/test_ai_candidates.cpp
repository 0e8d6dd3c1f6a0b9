// The AI's candidate lists on a small unseen-battle fixture: which cells an art is listed on,
// the hostile support score that counts only the codes likely to take hold, the area sums of
// attack arts, and the chain reserve that holds arts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle/ai_candidates.h"
#include "battle/battle_grid.h"
#include "battle/damage.h"
#include "battle/support_arts.h"
#include "battle_fixture.h"
#include "kit/core/kit_core.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/settings_words.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

constexpr int ME = 5, ALLY = 6;
constexpr int MY_CELL = 12, ALLY_CELL = 13;

// The deciding unit (side row SIDE0, slot 1) and an ally in slot 2; enemies in slots 1..3 on
// cells 15, 16 and 35, and a fallen enemy in slot 4 on cell 17.
class AiCandidates : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        put(SIDE0, 1, ME, MY_CELL);
        put(SIDE0, 2, ALLY, ALLY_CELL);
        put(SIDE1, 1, 11, 15);
        put(SIDE1, 2, 12, 16);
        put(SIDE1, 3, 13, 35);
        put(SIDE1, 4, 14, 17).down_state = UNIT_FALLEN;
        for (int slot = 1; slot <= 4; ++slot) unit(SIDE1, slot).range_class = 1;
        ctx = new AiContextRecord{};
        ctx->side = SIDE0;
        ctx->slot = 1;
        ctx->character = ME;
        ctx->forced_slot = ctx->forced_target = -1;
        ArtRecord& a = art();
        a.grade = 1;
        a.art_type = 1;
        a.hits = 1;
        a.power = 30;
        a.hit = 999;
        a.usability = 1000000;
        a.range = 9000;
        a.side_rule = 2;
    }
    void TearDown() override {
        delete ctx;
        kit_clear_rand_queue();
        BattleFixture::TearDown();
    }
    static ArtRecord& art() { return g_arts[ME][0]; }
    std::vector<int> cells(int kind) {
        clear_ai_candidates(*ctx);
        collect_art_candidates(*ctx, 0, kind);
        std::vector<int> out;
        for (int i = 0; i < ctx->candidate_count; ++i) out.push_back(ctx->candidates[i].cell);
        return out;
    }
    AiContextRecord* ctx = nullptr;
};

using Cells = std::vector<int>;

TEST_F(AiCandidates, CollectionFollowsTheKindTheSideRuleAndTheForcedTarget) {
    const Cells enemies{15, 16, 35}, allies{MY_CELL, ALLY_CELL}, everyone{MY_CELL, ALLY_CELL, 15, 16, 35};
    EXPECT_EQ(cells(AI_EVAL_ATTACK), enemies) << "fallen units are never listed";
    EXPECT_EQ(cells(AI_EVAL_HOSTILE), enemies);
    for (int k : {AI_EVAL_HEAL_HP, AI_EVAL_SUPPORT_FAMILY, AI_EVAL_SUPPORT_ANY, AI_EVAL_HEAL_MP})
        EXPECT_EQ(cells(k), allies) << k;
    art().side_rule = 0;  // enemies only: no support kind lists anyone
    EXPECT_EQ(cells(AI_EVAL_HEAL_HP), Cells{});
    art().side_rule = 1;
    EXPECT_EQ(cells(AI_EVAL_ATTACK), Cells{});

    // Panic lets an attack reach allies, the user too, unless the art is for enemies only.
    set_character_status(g_characters[ME], STATUS_PANIC, 5);
    art().side_rule = 2;
    EXPECT_EQ(cells(AI_EVAL_ATTACK), everyone);
    art().side_rule = 0;
    EXPECT_EQ(cells(AI_EVAL_ATTACK), enemies);
    art().side_rule = 1;
    EXPECT_EQ(cells(AI_EVAL_ATTACK), allies);
    set_character_status(g_characters[ME], STATUS_PANIC, 0);

    // A forced target names a slot; the side is the kind's.
    art().side_rule = 2;
    ctx->forced_target = 2;
    EXPECT_EQ(cells(AI_EVAL_ATTACK), Cells{16});
    EXPECT_EQ(cells(AI_EVAL_HEAL_HP), Cells{ALLY_CELL});
}

TEST_F(AiCandidates, ReviveCodeIsListedOnTheUsersCellBelowHalfHp) {
    art().support_codes = 14 * 10000;  // code2 14
    g_character_stats[ME].current_hp = 50;
    EXPECT_EQ(cells(AI_EVAL_SUPPORT_ANY), Cells{}) << "exactly half is not below half";
    g_character_stats[ME].current_hp = 49;
    EXPECT_EQ(cells(AI_EVAL_SUPPORT_ANY), Cells{MY_CELL});
}

TEST_F(AiCandidates, CandidatesCarryTheArtAndItsApFlagUpToTheListsEnd) {
    art().en_ap_cost = 5 * 1000;
    cells(AI_EVAL_ATTACK);
    ASSERT_EQ(ctx->candidate_count, 3);
    EXPECT_EQ(ctx->candidates[0].art_slot, 0);
    EXPECT_EQ(ctx->candidates[0].uses_ap, 1);
    EXPECT_EQ(ctx->candidates[3].cell, -1) << "the list ends after the last candidate";
    art().en_ap_cost = 5 * 1000000;  // an EN cost only
    cells(AI_EVAL_ATTACK);
    EXPECT_EQ(ctx->candidates[0].uses_ap, -1);

    // A list two short of full takes two more and stops.
    clear_ai_candidates(*ctx);
    for (int i = 0; i < AI_CANDIDATES - 2; ++i) ctx->candidates[i] = AiCandidateRecord{1, 0, 0, -1};
    ctx->candidate_count = AI_CANDIDATES - 2;
    collect_art_candidates(*ctx, 0, AI_EVAL_ATTACK);
    EXPECT_EQ(ctx->candidate_count, AI_CANDIDATES);
    EXPECT_EQ(ctx->candidates[AI_CANDIDATES - 1].cell, 16);
}

TEST_F(AiCandidates, HostileCodesCountOnlyWhereTheyAreLikelyToTakeHold) {
    // The chance of taking hold: user level + 50 + hit, less the target's 3 x Mag and level.
    art().form = 2000000;
    art().support_codes = 40 * 1000000 + 52 * 10000;  // poison, panic: 15 each on a clean target
    art().hit = -2;
    g_characters[ME].level = 10;
    g_characters[11].level = 0;
    g_character_stats[11].mag = 16;
    const int me = make_unit_code(SIDE0, 1), foe = make_unit_code(SIDE1, 1);
    ASSERT_EQ(roll_support_effect(0, me, foe, 40, 1), 10);
    EXPECT_EQ(score_support_on_unit(*ctx, 0, 15, 0, 3), 30);
    EXPECT_EQ(score_support_on_unit(*ctx, 0, 15, 0, 1), 30);
    g_characters[11].level = 1;
    ASSERT_EQ(roll_support_effect(0, me, foe, 40, 1), 9);
    EXPECT_EQ(score_support_on_unit(*ctx, 0, 15, 0, 3), 0);
    EXPECT_EQ(score_support_on_unit(*ctx, 0, 15, 0, 1), 30) << "the other cases do not roll";
    // The codes stop at the first empty one.
    g_characters[11].level = 0;
    art().support_codes = 40 * 1000000 + 52 * 100;
    EXPECT_EQ(score_support_on_unit(*ctx, 0, 15, 0, 3), 15);
}

TEST_F(AiCandidates, AttackAreasAddEveryUnitTheyReachWithoutTheTargetWeights) {
    const int me = make_unit_code(SIDE0, 1);
    // The estimate on the unit of a cell with the art as it is set now (the area kind counts).
    auto d = [&](int cell) {
        return compute_art_damage(me, g_battle_grid[cell].occupant, 0, 0, 15, DAMAGE_EVALUATION);
    };
    auto set_area = [&](int area, int size) { art().area = area * 1000000 + size * 1000; };
    auto score = [&]() {
        headless::queue_rand(0);  // the target weight 100
        const int s = score_art_on_cell(AI_EVAL_ATTACK, *ctx, 0, 15);
        kit_clear_rand_queue();
        return s;
    };
    const int between = is_between_fronts(SIDE0, 15) == 1 ? 150 : 100;
    set_area(0, 0);
    ASSERT_GT(d(15), 0);
    long long expected = d(15);
    EXPECT_EQ(score(), expected * between / 100);
    // Reach 1: the columns 4..6 of any row, the fallen unit on 17 (column 7) out of it.
    set_area(2, 1);
    expected = d(15) + d(16) + d(35);
    EXPECT_EQ(score(), expected * between / 100);
    // All: allies, the user himself and the fallen unit as well, none with a sign.
    set_area(3, 0);
    expected = d(15) + d(16) + d(35) + d(17) + d(MY_CELL) + d(ALLY_CELL);
    EXPECT_EQ(score(), expected * between / 100);

    // A slowed target weighs three times as much; areas 6..8 take the plain estimate.
    set_character_status(g_characters[11], STATUS_HAIGHT, 30);
    set_area(0, 0);
    expected = d(15) * 3;
    EXPECT_EQ(score(), expected * between / 100);
    for (int area : {6, 7, 8}) {
        set_area(area, 2);
        expected = d(15);
        EXPECT_EQ(score(), expected * between / 100) << area;
    }
    // The missing HP of the target is added after the hit count.
    set_character_status(g_characters[11], STATUS_HAIGHT, 0);
    set_area(0, 0);
    art().hits = 2;
    g_character_stats[11].current_hp = 60;
    expected = d(15) * 2 + 40;
    EXPECT_EQ(score(), expected * between / 100);
}

TEST_F(AiCandidates, SummoningArtScoresFifteenWhileTheSideIsSmall) {
    art().support_codes = 17 * 1000000;
    battle().fighting_count[0] = 14;
    EXPECT_EQ(score_art_on_cell(AI_EVAL_ATTACK, *ctx, 0, 15), 15);
    ctx->orders_priority = 1;
    EXPECT_EQ(score_art_on_cell(AI_EVAL_ATTACK, *ctx, 0, 15), 15) << "even as the priority art";
    battle().fighting_count[0] = 15;
    EXPECT_EQ(score_art_on_cell(AI_EVAL_ATTACK, *ctx, 0, 15), AI_PRIORITY_SCORE);
}

// Chain 1 of the deciding character lists art slots 3 and 4; slot 0 is the art tested.
class ChainReserve : public AiCandidates {
  protected:
    void SetUp() override {
        AiCandidates::SetUp();
        saved_timing = g_settings[SETTING_TIMING_INPUTS];
        g_settings[SETTING_TIMING_INPUTS] = 1;
        std::memset(g_art_chains[ME], 0, sizeof g_art_chains[ME]);
        g_art_chains[ME][0] = 4;
        g_art_chains[ME][1] = 5;
        unit(SIDE0, 1).chain_active = 1;
        CharacterStatsRecord& s = g_character_stats[ME];
        s.current_mp = s.current_ap = s.current_st = 15;
        art().mp_st_cost = 0;
        art().en_ap_cost = 0;
    }
    void TearDown() override {
        g_settings[SETTING_TIMING_INPUTS] = saved_timing;
        AiCandidates::TearDown();
    }
    int saved_timing = 0;
};

TEST_F(ChainReserve, ArtsThatEatTheReserveAreHeldBack) {
    struct Case {
        int mp_cost, ap_cost, st_cost, chain_mp, chain_ap, chain_st, expected;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, "a free art with nothing reserved"},
        {10, 0, 0, 5, 0, 0, 0, "15 - 10 MP leaves the 5 reserved"},
        {10, 0, 0, 6, 0, 0, 1, "one MP short"},
        {0, 0, 0, 16, 0, 0, 0, "an art without MP cost keeps the MP reserve"},
        {0, 10, 0, 0, 6, 0, 1, "one AP short"},
        {0, 10, 0, 0, 5, 0, 0, "the AP reserve kept"},
        {0, 0, 0, 0, 0, 16, 1, "short of ST, even for an art that costs none"},
        {0, 0, 10, 0, 0, 5, 0, "the ST reserve kept"},
    };
    for (const Case& c : cases) {
        art().mp_st_cost = c.mp_cost * 1000000 + c.st_cost * 1000;
        art().en_ap_cost = c.ap_cost * 1000;
        ctx->chain_mp = c.chain_mp;
        ctx->chain_ap = c.chain_ap;
        ctx->chain_st = c.chain_st;
        EXPECT_EQ(art_breaks_chain_reserve(0, *ctx), c.expected) << c.what;
    }
}

TEST_F(ChainReserve, ChargeArtsOfTheChainAreHeldBackAndNothingWithoutAChain) {
    g_arts[ME][3] = art();
    g_arts[ME][3].cool_time = 5;  // a charge time
    g_arts[ME][4] = art();
    g_arts[ME][5] = art();
    g_arts[ME][5].cool_time = 5;
    EXPECT_EQ(art_breaks_chain_reserve(3, *ctx), 1);
    EXPECT_EQ(art_breaks_chain_reserve(4, *ctx), 0) << "in the chain, but no charge time";
    EXPECT_EQ(art_breaks_chain_reserve(5, *ctx), 0) << "a charge art outside the chain";
    ctx->chain_st = 99;
    unit(SIDE0, 1).chain_active = 0;
    EXPECT_EQ(art_breaks_chain_reserve(3, *ctx), 0);
    unit(SIDE0, 1).chain_active = 1;
    g_settings[SETTING_TIMING_INPUTS] = 0;
    EXPECT_EQ(art_breaks_chain_reserve(3, *ctx), 0);
    EXPECT_EQ(art_breaks_chain_reserve(0, *ctx), 0);
}

}  // namespace
