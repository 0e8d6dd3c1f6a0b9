// Monarchs' relations policy and envoys on a hand-made pair of forces: the policy drops and
// reviews of decide_relations_policy (drops first, the three-day countdown, a lord serving the
// player keeps his policy without a review) and the envoys (one mission of a kind at a time,
// the smallest gift of the ladder that makes the proposal sure).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "campaigns/diplomacy.h"
#include "envoy_fixture.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/government.h"
#include "world_ai/lord_decisions.h"
#include "world_ai/relations_policy.h"

namespace {

using namespace envoy_test;

class RelationsEnvoys : public EnvoyFixture {
  protected:
    static void set_policy(int c, int policy, int target, int countdown) {
        set_character_policy(g_characters[c], policy, countdown);
        g_characters[c].policy_target = target * 10000;
    }
    static int officer_jobs() {
        int n = 0;
        for (const OfficerJobRecord& j : g_officer_jobs) n += j.kind != 0 ? 1 : 0;
        return n;
    }
};

// ---------------------------------------------------------------- reviews

TEST_F(RelationsEnvoys, PoliciesTheWorldNoLongerFitsAreDroppedBeforeTheReview) {
    struct Case {
        const char* what;
        int policy, target, state;
        bool target_monarch;
        bool kept;
    };
    const Case cases[] = {
        {"alliance, neutral monarch", POLICY_ALLIANCE, OTHER, FORCE_STATE_NEUTRAL, true, true},
        {"alliance, already allied", POLICY_ALLIANCE, OTHER, FORCE_STATE_ALLIED, true, false},
        {"alliance, at war", POLICY_ALLIANCE, OTHER, FORCE_STATE_WAR, true, false},
        {"alliance, target no monarch", POLICY_ALLIANCE, OTHER, FORCE_STATE_NEUTRAL, false, false},
        {"alliance, no target", POLICY_ALLIANCE, 0, FORCE_STATE_NEUTRAL, true, false},
        {"peace, at war", POLICY_PEACE, OTHER, FORCE_STATE_WAR, true, true},
        {"peace, war over", POLICY_PEACE, OTHER, FORCE_STATE_NEUTRAL, true, false},
        {"declaration, neutral", POLICY_DECLARE_WAR, OTHER, FORCE_STATE_NEUTRAL, true, true},
        {"declaration, already at war", POLICY_DECLARE_WAR, OTHER, FORCE_STATE_WAR, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_state(MONARCH, OTHER, c.state);
        set_job(OTHER, c.target_monarch ? JOB_MONARCH : JOB_LORD, RANK_KING);
        set_policy(MONARCH, c.policy, c.target, 2);  // no review due: only the drop can change it
        make_context();
        std::vector<int> rolls;
        headless::record_rand_ranges(&rolls);
        // A drop clears the countdown, so the review follows at once: every roll fails.
        for (int k = 0; k < 8; ++k) headless::queue_rand(2000);
        decide_relations_policy(context);
        headless::record_rand_ranges(nullptr);
        headless::reset();
        const CharacterRecord& m = g_characters[MONARCH];
        if (c.kept) {
            EXPECT_EQ(character_policy(m), c.policy);
            EXPECT_EQ(g_characters[MONARCH].policy_target / 10000, c.target);
            EXPECT_TRUE(rolls.empty()) << "reviewed with the countdown running";
            EXPECT_EQ(policy_review_countdown(m), 2);
        } else {
            EXPECT_EQ(character_policy(m), POLICY_DOMESTIC);
            EXPECT_EQ(context.policy, POLICY_DOMESTIC);
            EXPECT_EQ(m.policy_target, 0);
            EXPECT_FALSE(rolls.empty()) << "the drop is followed by a review";
            EXPECT_EQ(policy_review_countdown(m), 3);
        }
    }
}

TEST_F(RelationsEnvoys, ReviewsSetTheCountdownAndPickTheSurestPartner) {
    // A charming monarch: every proposal is sure. Courage 0 and many wars make peace likely.
    g_character_stats[MONARCH].cha = 200;
    g_characters[MONARCH].personality = 50 * 1000000;
    struct Case {
        const char* what;
        int state;
        int peace_roll, war_roll, alliance_roll;
        int policy;
    };
    const Case cases[] = {
        {"at war: peace", FORCE_STATE_WAR, 0, 2000, 1000, POLICY_PEACE},
        {"neutral: alliance", FORCE_STATE_NEUTRAL, 0, 2000, 0, POLICY_ALLIANCE},
        {"neutral, alliance roll fails", FORCE_STATE_NEUTRAL, 0, 2000, 1000, POLICY_DOMESTIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_state(MONARCH, OTHER, c.state);
        set_character_status(g_characters[MONARCH], STATUS_WAR_COUNT, 60);
        set_policy(MONARCH, POLICY_DOMESTIC, 0, 0);
        make_context();
        // Peace, then (when no peace) war and alliance; a declaration needs 40 units first.
        for (int roll : {c.peace_roll, c.war_roll, c.alliance_roll}) headless::queue_rand(roll);
        decide_relations_policy(context);
        headless::reset();
        const CharacterRecord& m = g_characters[MONARCH];
        EXPECT_EQ(character_policy(m), c.policy);
        EXPECT_EQ(policy_review_countdown(m), 3);
        EXPECT_EQ(m.policy_target / 10000, c.policy == POLICY_DOMESTIC ? 0 : OTHER);
    }
}

TEST_F(RelationsEnvoys, ALordServingThePlayerKeepsHisPolicyWithoutAReview) {
    set_job(ENVOY, JOB_LORD, RANK_BARON);
    g_characters[ENVOY].superiors = PLAYER * 10000 + PLAYER;
    set_policy(ENVOY, POLICY_ARMAMENT, 0, 0);
    make_context(ENVOY);
    ASSERT_EQ(context.master, PLAYER);
    std::vector<int> rolls;
    headless::record_rand_ranges(&rolls);
    decide_relations_policy(context);
    headless::record_rand_ranges(nullptr);
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(character_policy(g_characters[ENVOY]), POLICY_ARMAMENT);
    EXPECT_EQ(policy_review_countdown(g_characters[ENVOY]), 3);

    // The same lord serving a monarch of the world reviews when his countdown is out.
    g_characters[ENVOY].superiors = MONARCH * 10000 + MONARCH;
    set_policy(ENVOY, POLICY_ARMAMENT, 0, 0);
    make_context(ENVOY);
    headless::record_rand_ranges(&rolls);
    decide_relations_policy(context);
    headless::record_rand_ranges(nullptr);
    EXPECT_FALSE(rolls.empty());
    EXPECT_EQ(policy_review_countdown(g_characters[ENVOY]), 3);
}

// ---------------------------------------------------------------- envoys

// The charm at which the sure gift lies inside the ladder (5000 sure only from some step on);
// 0 when no charm does.
int charm_for_mid_ladder(int proposal, int& smallest) {
    for (int cha = 0; cha <= 300; ++cha) {
        g_character_stats[MONARCH].cha = cha;
        if (calc_diplomacy_chance(MONARCH, OTHER, 5000, proposal) >= 100) continue;
        for (int gift = 6000; gift <= 9000; gift += 1000)
            if (calc_diplomacy_chance(MONARCH, OTHER, gift, proposal) >= 100) {
                smallest = gift;
                return cha;
            }
    }
    return 0;
}

TEST_F(RelationsEnvoys, GiftEnvoyCarriesTheSmallestSureGiftAndOnlyOneIsOut) {
    set_state(MONARCH, OTHER, FORCE_STATE_ALLIED, 150);  // a cool ally: the gift must do much
    int smallest = 0;
    ASSERT_GT(charm_for_mid_ladder(0, smallest), 0);
    make_context();
    send_gift_envoy(context);
    ASSERT_EQ(tasks_of_kind(TASK_KIND_ENVOY_GIFT), 1);
    const int task = g_characters[ENVOY].task;
    ASSERT_GT(task, 0);
    EXPECT_EQ(g_tasks[task].value, smallest);
    EXPECT_EQ(g_tasks[task].target, OTHER);
    EXPECT_EQ(context.res_budget, 280);
    // The mission is out: no second gift envoy, neither a member nor an unnamed officer.
    make_context();
    send_gift_envoy(context);
    EXPECT_EQ(tasks_of_kind(TASK_KIND_ENVOY_GIFT), 1);
    EXPECT_EQ(officer_jobs(), 0);
    EXPECT_EQ(context.res_budget, 300);
}

TEST_F(RelationsEnvoys, GiftEnvoyNeedsAnAllyBelowFriendshipAndATreasury) {
    struct Case {
        const char* what;
        int state, affinity, gold, other_power;
        bool sent;
    };
    const Case cases[] = {
        {"ally", FORCE_STATE_ALLIED, 600, 200000, 100, true},
        {"neutral", FORCE_STATE_NEUTRAL, 600, 200000, 100, false},
        {"already friends", FORCE_STATE_ALLIED, 725, 200000, 100, false},
        {"poor", FORCE_STATE_ALLIED, 600, 24999, 100, false},
        {"ally too weak", FORCE_STATE_ALLIED, 600, 200000, 79, false},
    };
    g_character_stats[MONARCH].cha = 200;  // every gift is sure
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(g_tasks, 0, sizeof g_tasks);
        g_characters[ENVOY].task = 0;
        g_characters[ENVOY].policy_state = 0;  // no order flag: free for the next mission
        set_state(MONARCH, OTHER, c.state, c.affinity);
        g_area_places[HOME].gold = c.gold;
        g_faction_stats[OTHER].power = c.other_power;
        make_context();
        send_gift_envoy(context);
        EXPECT_EQ(tasks_of_kind(TASK_KIND_ENVOY_GIFT), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(g_tasks[g_characters[ENVOY].task].value, 5000);
        }
    }
}

TEST_F(RelationsEnvoys, AllianceEnvoyTriesNoGiftFirstThenTheLadder) {
    set_state(MONARCH, OTHER, FORCE_STATE_NEUTRAL, 500);
    set_policy(MONARCH, POLICY_ALLIANCE, OTHER, 3);
    int smallest = 0;
    ASSERT_GT(charm_for_mid_ladder(1, smallest), 0);
    make_context();
    send_alliance_envoy(context);
    const int task = g_characters[ENVOY].task;
    ASSERT_GT(task, 0);
    EXPECT_EQ(g_tasks[task].code / 1000000, TASK_KIND_ENVOY_GIFT + 1);
    EXPECT_EQ(g_tasks[task].value, smallest);
    // One alliance mission at a time.
    make_context();
    send_alliance_envoy(context);
    EXPECT_EQ(tasks_of_kind(TASK_KIND_ENVOY_GIFT + 1), 1);
    EXPECT_EQ(officer_jobs(), 0);

    // A sure alliance needs no gift at all.
    std::memset(g_tasks, 0, sizeof g_tasks);
    g_characters[ENVOY].task = 0;
    g_characters[ENVOY].policy_state = 0;
    g_character_stats[MONARCH].cha = 300;
    make_context();
    send_alliance_envoy(context);
    ASSERT_GT(g_characters[ENVOY].task, 0);
    EXPECT_EQ(g_tasks[g_characters[ENVOY].task].value, 0);
}

TEST_F(RelationsEnvoys, EnvoysGoOnlyInOfficeHoursWithABudget) {
    set_state(MONARCH, OTHER, FORCE_STATE_ALLIED, 600);
    g_character_stats[MONARCH].cha = 200;
    struct Case {
        int hour, budget, latch;
        bool sent;
    };
    const Case cases[] = {{9, 100, 0, true},   {16, 300, 0, true}, {8, 300, 0, false},
                          {17, 300, 0, false}, {10, 99, 0, false}, {10, 300, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour * 1000 + c.budget);
        std::memset(g_tasks, 0, sizeof g_tasks);
        g_characters[ENVOY].task = 0;
        g_characters[ENVOY].policy_state = 0;  // no order flag: free for the next mission
        g_clock_hour = c.hour;
        set_policy(MONARCH, POLICY_DOMESTIC, 0, 3);
        set_hourly_latch(g_characters[MONARCH], c.latch);
        make_context();
        context.res_budget = c.budget;
        decide_envoys(context);
        EXPECT_EQ(tasks_of_kind(TASK_KIND_ENVOY_GIFT), c.sent ? 1 : 0);
    }
}

}  // namespace
