// Envoy paths beside the common ones: the unnamed officer sent for aid or kept home by a full
// job table, the ruler told of his order, the player's gift and aid proposals, the questions
// of foreign gift, alliance and submission envoys, and what an accepted deal earns its envoy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_fixture.h"
#include "campaigns/envoys.h"
#include "campaigns/envoy_script.h"
#include "field/model/places.h"
#include "state/master.h"

using namespace diplomacy_test;

namespace {

constexpr int VASE = 9;

class EnvoyProposals : public ScriptedEnvoys {
  protected:
    void SetUp() override {
        ScriptedEnvoys::SetUp();
        g_characters[UNNAMED_OFFICER_CHARACTER].state = 1;
        g_area_places[CASTLE_R].orders = 5 * 1000000;
    }
    static bool in_store(int item, int place) {
        for (int slot : g_place_stores[place])
            if (slot == item) return g_items[item].owner == place;
        return false;
    }
    // The fixture's start again, everything it changed put back first.
    void fresh() {
        TearDown();
        SetUp();
    }
};

TEST_F(EnvoyProposals, AnUnnamedOfficerAsksForAidAndAFullJobTableKeepsTheGiftHome) {
    g_player = RULER;
    issue_envoy_order(CASTLE_R, RULER, 0, TARGET, 20000, PROPOSAL_AID);
    ASSERT_EQ(g_officer_jobs[1].kind, 20 + PROPOSAL_AID);
    EXPECT_EQ(g_officer_jobs[1].gift, 20000) << "the amount asked travels with the job";
    EXPECT_EQ(g_area_places[CASTLE_R].gold, 100000) << "an aid mission takes no Gold";

    // Every job row taken: the gift item goes back into the store, no Gold leaves.
    for (int row = 1; row <= OFFICER_JOB_LAST; ++row) g_officer_jobs[row].kind = 20;
    store_item(VASE, CASTLE_R);
    issue_envoy_order(CASTLE_R, RULER, 0, TARGET, GIFT_ITEM_BASE + VASE, PROPOSAL_GIFT);
    EXPECT_TRUE(in_store(VASE, CASTLE_R));
    EXPECT_EQ(g_items[VASE].container % 100, 0) << "not marked as a held gift";
    issue_envoy_order(CASTLE_R, RULER, 0, TARGET, 4000, PROPOSAL_GIFT);
    EXPECT_EQ(g_area_places[CASTLE_R].gold, 100000);
    EXPECT_EQ(logged("士官某に命令を出しました。"), 1);

    // An item of another place's store is no gift of this one: nothing is ordered.
    std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
    store_item(VASE + 1, CASTLE_T);
    issue_envoy_order(CASTLE_R, RULER, 0, TARGET, GIFT_ITEM_BASE + VASE + 1, PROPOSAL_GIFT);
    EXPECT_EQ(g_officer_jobs[1].kind, 0);
    EXPECT_TRUE(in_store(VASE + 1, CASTLE_T));
}

TEST_F(EnvoyProposals, ARulerOrderingANamedEnvoyIsTold) {
    g_player = RULER;
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 0, PROPOSAL_WAR);
    EXPECT_GT(g_characters[ENVOY].task, 0);
    EXPECT_EQ(logged("Envoyに命令を出しました。"), 1);
}

TEST_F(EnvoyProposals, ThePlayersGiftAndAidProposalsAreConfirmedWithWhatTheyCarry) {
    g_player = RULER;
    set_state(RULER, TARGET, FORCE_STATE_ALLIED);
    store_item(VASE, CASTLE_R);
    // 進物, アイテム (the vase), はい.
    script_.menu_answers = {1, 2};
    script_.store_item = VASE;
    script_.yes_no_answers = {1};
    handle_envoy_arrival(RULER, TARGET);
    ASSERT_EQ(script_.questions.size(), 1u);
    EXPECT_EQ(script_.questions[0], "外交内容：進物　Vase　よろしいですか？");
    EXPECT_EQ(g_npc_events[1].kind, 2000000);
    EXPECT_EQ(g_npc_events[1].gift, GIFT_ITEM_BASE + VASE);

    // 援助: a cancelled amount goes back to the menu; then 12000 and はい.
    std::memset(g_npc_events, 0, sizeof g_npc_events);
    g_close_menus = 0;
    script_ = {};
    script_.menu_answers = {4, 4};
    script_.numbers = {-1, 12000};
    script_.yes_no_answers = {1};
    handle_envoy_arrival(RULER, TARGET);
    ASSERT_EQ(script_.questions.size(), 1u);
    EXPECT_EQ(script_.questions[0], "外交内容：援助　12000　よろしいですか？");
    EXPECT_EQ(g_npc_events[1].kind, 2003000);
    EXPECT_EQ(g_npc_events[1].gift, 12000);
}

TEST_F(EnvoyProposals, ForeignEnvoysAskWithTheirGiftAndARefusedSubmissionCostsMore) {
    struct Case {
        int proposal, gift;
        const char* question;
        int fall;
    };
    const Case cases[] = {
        {PROPOSAL_GIFT, GIFT_ITEM_BASE + VASE,
         "Alvenより我が国へ進物の使者がきました、受け取りますか？（贈物：Vase）", 25},
        {PROPOSAL_ALLIANCE, 2000,
         "Alvenより我が国へ同盟を促す使者がきました、同盟を結びますか？（贈物：金2000）", 25},
        {PROPOSAL_SUBMISSION, 0, "Alvenより我が国へ降伏勧告の使者がやってきました、要求を受け入れますか？",
         50},
    };
    for (const Case& k : cases) {
        fresh();
        g_player = TARGET;
        g_characters[ENVOY].gold = 2000;
        store_item(VASE, CASTLE_R);
        issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, k.gift, k.proposal);
        ASSERT_GT(g_characters[ENVOY].task, 0) << k.proposal;
        script_.yes_no_answers = {0};
        ask_player_envoy_proposal(ENVOY);
        ASSERT_EQ(script_.questions.size(), 1u) << k.proposal;
        EXPECT_EQ(script_.questions[0], k.question);
        EXPECT_EQ(logged("両国の関係が悪化しました。"), 1) << k.proposal;
        EXPECT_EQ(500 - affinity(TARGET, RULER), k.fall) << k.proposal;
        EXPECT_EQ(g_characters[ENVOY].task, 0) << k.proposal << ": the mission failed";
    }
}

TEST_F(EnvoyProposals, AnAcceptedDealEarnsAnEnvoyWithoutAMissionByItsWeight) {
    // Achiev and Fame by the merit and fame grades of the deal: gift 3 and 1, alliance 5
    // and 1, submission 7 and 2.
    struct Case {
        int proposal, achiev, fame;
    };
    const Case cases[] = {{PROPOSAL_GIFT, 20, 1}, {PROPOSAL_ALLIANCE, 50, 1}, {PROPOSAL_SUBMISSION, 100, 3}};
    for (const Case& k : cases) {
        fresh();
        g_characters[SUBJECT].rank = 3 * 1000000;
        answer_diplomacy_proposal(SUBJECT, TARGET, RULER, k.proposal, 0, 1);
        EXPECT_EQ(character_achiev(g_characters[SUBJECT]), k.achiev) << k.proposal;
        EXPECT_EQ(character_fame(g_characters[SUBJECT]), k.fame) << k.proposal;
    }
}

TEST_F(EnvoyProposals, AnAidBringsTheGivingRulerFameByItsSize) {
    // Fame grades 2 below 10000 Gold, 3 below 15000, 4 below 20000, 5 below 25000, else 6;
    // the grades bring 3, 5, 10, 15 and 25 Fame.
    const int cases[][2] = {{9999, 3}, {10000, 5}, {19999, 10}, {20000, 15}, {24999, 15}, {25000, 25}};
    for (const auto& k : cases) {
        fresh();
        apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_AID, k[0]);
        EXPECT_EQ(g_area_places[CASTLE_T].gold, 100000 - k[0]);
        EXPECT_EQ(character_fame(g_characters[TARGET]), k[1]) << k[0];
    }
}

}  // namespace
