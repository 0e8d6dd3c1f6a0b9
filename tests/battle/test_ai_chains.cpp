// The battle AI's timed play: chain-input rolls, follow-ups on a held target, and art chains
// from their choice through the cost check to their steps.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/ai_candidates.h"
#include "battle/ai_chains.h"
#include "battle/art_commands.h"
#include "battle/art_costs.h"
#include "battle/art_panel.h"
#include "battle/hit_tests.h"
#include "battle/party_services.h"
#include "battle_fixture.h"
#include "battle_objects/object_table.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/settings_words.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

constexpr int USER = 1;
constexpr int ENEMY = 2;
constexpr int TARGET_CELL = 26;
const int UC = make_unit_code(SIDE1, 1);

class AiChains : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        g_settings[SETTING_TIMING_INPUTS] = 1;
        g_settings[SETTING_BATTLE_ANIM] = 0;
        put(SIDE1, 1, USER, 23);
        put(SIDE0, 1, ENEMY, TARGET_CELL);
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
            unit(SIDE0, slot).queued_command = unit(SIDE1, slot).queued_command = -1;
        g_character_stats[USER].current_ap = g_character_stats[USER].max_ap = 100;
        g_character_stats[USER].current_mp = g_character_stats[USER].current_st = 100;
        for (int s = 0; s < 5; ++s) {
            ArtRecord& a = art(s);
            a.art_type = 1;
            a.grade = 1;
            a.power = 10;
            a.hit = 999;
            a.hits = 1;
            a.usability = 1000000;  // usable in battle
            a.range = 9000;         // columns 0..9
            a.effect_object_type = 120;
            a.action_frames = 5;
        }
        ctx = new AiContextRecord{};
        ctx->side = SIDE1;
        ctx->slot = 1;
        ctx->character = USER;
        ctx->forced_slot = ctx->forced_target = ctx->best = -1;
    }
    void TearDown() override {
        delete ctx;
        g_settings[SETTING_TIMING_INPUTS] = 0;
        BattleFixture::TearDown();
    }
    static BattleUnitRecord& user() { return unit(SIDE1, 1); }
    static BattleUnitRecord& enemy() { return unit(SIDE0, 1); }
    static ArtRecord& art(int slot) { return g_arts[USER][slot]; }
    AiContextRecord* ctx = nullptr;
};

TEST_F(AiChains, ChainCostsDecideWhetherAChainIsChosenAndWhenItStarts) {
    g_art_chains[USER][0] = 1;  // chain 1: slots 0, 1
    g_art_chains[USER][1] = 2;
    art(0).en_ap_cost = 30000;  // 30 AP each
    art(1).en_ap_cost = 30000;
    EXPECT_EQ(find_chain_target(*ctx, 0), TARGET_CELL);
    EXPECT_EQ(check_art_chain_costs(UC, 0, TARGET_CELL), CHAIN_COSTS_OK);
    EXPECT_GT(score_art_chain(*ctx, 0, TARGET_CELL), 0);
    EXPECT_EQ(choose_art_chain(*ctx), 1);

    // Enough AP for each art but not yet for the whole chain: chosen, and it waits.
    g_character_stats[USER].current_ap = 40;
    EXPECT_EQ(check_art_chain_costs(UC, 0, TARGET_CELL), CHAIN_COSTS_NOT_YET);
    EXPECT_EQ(choose_art_chain(*ctx), 1);
    user().chain_timer = 5;  // free to play its style
    user().action_slot = 9;  // no art in progress it could repeat
    EXPECT_EQ(advance_art_chain(*ctx), ART_CHAIN_IDLE);
    EXPECT_EQ(user().chain_active, 1) << "the chain stays chosen";
    EXPECT_EQ(user().chain_state, 0);
    EXPECT_EQ(user().action_object, 0);

    // More AP than the character can ever have: never chosen.
    g_character_stats[USER].max_ap = 10;
    EXPECT_EQ(score_art_chain(*ctx, 0, TARGET_CELL), 0);
    EXPECT_EQ(choose_art_chain(*ctx), 0);
    g_character_stats[USER].current_ap = g_character_stats[USER].max_ap = 100;

    // A cooling art without charge time waits unless a chain window is still running.
    art(1).cool_time = 30000;
    user().chain_timer = 0;
    EXPECT_EQ(check_art_chain_costs(UC, 0, TARGET_CELL), CHAIN_COSTS_NOT_YET);
    art(1).cool_time = 0;

    // Short of MP: impossible.
    art(1).mp_st_cost = 500 * 1000000;
    EXPECT_EQ(check_art_chain_costs(UC, 0, TARGET_CELL), CHAIN_COSTS_IMPOSSIBLE);
    EXPECT_EQ(choose_art_chain(*ctx), 0);
    art(1).mp_st_cost = 0;

    // An empty first entry, entries outside 1..30 and chain numbers outside 0..7.
    g_art_chains[USER][0] = 0;
    EXPECT_EQ(check_art_chain_costs(UC, 0, TARGET_CELL), CHAIN_COSTS_IMPOSSIBLE);
    EXPECT_EQ(choose_art_chain(*ctx), 0);
    g_art_chains[USER][0] = 31;
    EXPECT_EQ(art_chain_slot(USER, 0, 0), -1);
    EXPECT_EQ(choose_art_chain(*ctx), 0);
    EXPECT_EQ(check_art_chain_costs(UC, 8, TARGET_CELL), CHAIN_COSTS_IMPOSSIBLE);

    // No enemy the first art can reach.
    g_art_chains[USER][0] = 1;
    enemy().down_state = UNIT_FALLEN;
    EXPECT_EQ(find_chain_target(*ctx, 0), -1);
    EXPECT_EQ(choose_art_chain(*ctx), 0);
}

TEST_F(AiChains, ARunningChainWaitsWithoutHoldingTheOtherUnitsBack) {
    g_characters[USER].ai_type = make_ai_type(0, 0, TIMING_STYLE_CHAINS);
    g_art_chains[USER][20] = 1;  // chain 3: slots 0, 1, 0
    g_art_chains[USER][21] = 2;
    g_art_chains[USER][22] = 1;

    g_settings[SETTING_TIMING_INPUTS] = 0;
    EXPECT_EQ(run_timing_followups(*ctx), 0);
    EXPECT_EQ(user().chain_active, 0) << "nothing with the timing inputs off";
    g_settings[SETTING_TIMING_INPUTS] = 1;

    g_character_stats[USER].current_ap = 99;  // style 0 waits for 100 AP or a chain window
    EXPECT_EQ(run_timing_followups(*ctx), 0);
    EXPECT_EQ(user().chain_active, 0);

    g_character_stats[USER].current_ap = g_character_stats[USER].max_ap = 999;  // follow-ups cost AP
    EXPECT_EQ(run_timing_followups(*ctx), 1);
    EXPECT_EQ(user().chain_active, 3);
    EXPECT_EQ(user().chain_state, 2 * 1000000 + 1 * 10000 + TARGET_CELL * 100);
    const int first = user().action_object;
    ASSERT_TRUE(is_live_battle_object(first));
    EXPECT_EQ(g_battle_objects[first].art_slot, 0);

    // While the art runs the chain has nothing to do: the pass goes on to the other units.
    user().chain_timer = 600;
    EXPECT_EQ(run_timing_followups(*ctx), 0);
    EXPECT_EQ(user().chain_state, 2 * 1000000 + 1 * 10000 + TARGET_CELL * 100);

    // The script ends without releasing its unit: the next step is played all the same.
    g_battle_objects[first].type = 0;
    enemy().hold_timer = 10;
    EXPECT_EQ(run_timing_followups(*ctx), 1);
    ASSERT_TRUE(is_live_battle_object(user().action_object));
    EXPECT_EQ(g_battle_objects[user().action_object].art_slot, 1);
    EXPECT_EQ(user().chain_state, 2 * 1000000 + 2 * 10000 + TARGET_CELL * 100);

    // Once the target is no longer held the chain breaks.
    user().action_done = 1;
    enemy().hold_timer = 0;
    EXPECT_EQ(run_timing_followups(*ctx), 0);
    EXPECT_EQ(user().chain_state, 0);
    EXPECT_EQ(user().chain_active, 0);
}

TEST_F(AiChains, ChainInputRollsOnSkillAndLevel) {
    g_characters[USER].level = 10;
    const int row = alloc_battle_object();
    BattleObjectRecord& a = g_battle_objects[row];
    a.type = 120;
    a.owner = UC;
    a.art_slot = 0;
    user().chain_window = 10 * 1000 + 20;
    user().chain_ring = row * 10000;
    const int v = get_art_skill_level(get_art_item(0, USER), USER, 0) / 15 + 5 * (10 + 20);
    struct Case {
        int frame, chain_active, draw, made, state;
    };
    const Case cases[] = {
        {15, 0, v, 1, 1},        // inside the window, the roll just made
        {15, 0, v + 1, 0, 2},    // missed: the chance is spent
        {15, 2, v + 200, 1, 1},  // a chosen chain adds 200
        {9, 0, -1, 0, 0},        // before the window: no roll
        {21, 0, -1, 0, 0},       // after it
    };
    for (const Case& c : cases) {
        a.frame = c.frame;
        a.chain_state = 0;
        user().chain_active = c.chain_active;
        if (c.draw >= 0) headless::queue_rand(c.draw);
        EXPECT_EQ(try_ai_chain_input(SIDE1, 1), c.made) << c.frame << " " << c.draw;
        EXPECT_EQ(a.chain_state, c.state) << c.frame << " " << c.draw;
    }
    a.frame = 15;
    a.chain_state = 2;
    EXPECT_EQ(try_ai_chain_input(SIDE1, 1), 0) << "a spent chance is not rolled again";
    a.chain_state = 0;
    g_settings[SETTING_TIMING_INPUTS] = 0;
    EXPECT_EQ(try_ai_chain_input(SIDE1, 1), 0);
    EXPECT_EQ(a.chain_state, 0);
}

TEST_F(AiChains, FollowUpTakesTheHeaviestArtThatLandsWhileTheTargetIsHeld) {
    art(1).power = 10;  // weight 10
    art(2).power = 5;   // weight 15
    art(2).hits = 3;
    art(3).power = 50;  // weight 50, but 40 frames
    art(3).action_frames = 40;
    art(4).power = 90;  // a support art
    art(4).form = 1000000;
    struct Case {
        int style, sub_type, hold_flag, crossing, in_chain, draw, expected;
    };
    const Case cases[] = {
        {2, 0, 20, 0, 0, -1, 2},   // the heaviest quick art; not the art followed, not slot 3
        {2, 0, 60, 0, 0, -1, 3},   // held long enough for the slow art
        {2, 0, 10, 1, 0, -1, 1},   // crossing the field (6 frames more) makes slot 2 too slow
        {1, 0, 20, 0, 3, -1, 1},   // style 1: not an art already in the target's chain
        {2, 0, 20, 0, 3, -1, 2},   // style 2 does not care
        {2, 20, 20, 0, 0, 50, 1},  // sub-type 20 keeps the first on a failed coin
        {2, 20, 20, 0, 0, 49, 2}, {2, 0, 4, 0, 0, -1, -1},  // held too briefly for any art
    };
    for (const Case& c : cases) {
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        std::memset(g_chain_arts, 0, sizeof g_chain_arts);
        user().action_object = 0;
        user().action_done = 1;
        user().action_cell = TARGET_CELL;
        user().action_slot = 0;
        user().chain_timer = 100;
        user().wait_counter = 0;
        enemy().hold_timer = 10;
        enemy().hold_flag = c.hold_flag;
        art(2).battle_flags = c.crossing * 1000000;
        if (c.in_chain > 0) g_chain_arts[0][1][0] = c.in_chain * 1000000;
        ctx->timing_style = c.style;
        ctx->ai_sub_type = c.sub_type;
        if (c.draw >= 0) headless::queue_rand(c.draw);
        const int issued = try_chain_followup(*ctx);
        EXPECT_EQ(issued, c.expected >= 0 ? 1 : 0) << "case " << (&c - cases);
        if (issued == 1) {
            ASSERT_TRUE(is_live_battle_object(user().action_object));
            EXPECT_EQ(g_battle_objects[user().action_object].art_slot, c.expected) << "case " << (&c - cases);
        }
    }
    // No follow-up while the target is barely held, while choosing a chain, or without a
    // chain window.
    user().action_done = 1;
    user().wait_counter = 0;
    enemy().hold_flag = 60;
    enemy().hold_timer = 2;
    EXPECT_EQ(try_chain_followup(*ctx), 0);
    enemy().hold_timer = 10;
    user().chain_active = 1;
    EXPECT_EQ(try_chain_followup(*ctx), 0);
    user().chain_active = 0;
    user().chain_timer = 0;
    EXPECT_EQ(try_chain_followup(*ctx), 0);
}

}  // namespace
