// A poor monarch asks the first ally in the rulers' order who would surely give for 10000
// Gold; a proud and self-willed monarch demands submission of the first ruler sure to give
// in, and only through a named envoy.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "campaigns/diplomacy.h"
#include "envoy_fixture.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/government.h"
#include "world_ai/lord_decisions.h"
#include "world_ai/relations_policy.h"

namespace {

using namespace envoy_test;

constexpr int AID_TASK = TASK_KIND_ENVOY_GIFT + PROPOSAL_AID;
constexpr int SUBMISSION_TASK = TASK_KIND_ENVOY_GIFT + PROPOSAL_SUBMISSION;

class AidAndSubmissionEnvoys : public EnvoyFixture {
  protected:
    AidAndSubmissionEnvoys() : EnvoyFixture(/*with_third=*/true) {}

    void SetUp() override {
        EnvoyFixture::SetUp();
        g_area_places[THIRD_HOME].gold = 200000;
    }
    // The envoy's mission: kind and target, {0, 0} when he has none.
    static std::pair<int, int> mission() {
        const int task = g_characters[ENVOY].task;
        if (task <= 0) return {0, 0};
        return {g_tasks[task].code / 1000000, g_tasks[task].target};
    }
    static int officer_jobs() {
        int n = 0;
        for (const OfficerJobRecord& j : g_officer_jobs) n += j.kind != 0 ? 1 : 0;
        return n;
    }
    static void set_personality(int c, int karma, int ego) {
        g_characters[c].personality = karma * 1000000 + ego * 10000;
    }
    static int chance(int target, int gift, int proposal) {
        return calc_diplomacy_chance(MONARCH, target, gift, proposal);
    }
};

TEST_F(AidAndSubmissionEnvoys, APoorMonarchAsksTheFirstSureAllyFor10000Gold) {
    g_character_stats[MONARCH].cha = 100;
    set_state(MONARCH, OTHER, FORCE_STATE_ALLIED);
    set_state(MONARCH, THIRD, FORCE_STATE_ALLIED);
    g_area_places[HOME].gold = 9999;
    ASSERT_GE(chance(OTHER, 10000, PROPOSAL_AID), 100);
    ASSERT_GE(chance(THIRD, 10000, PROPOSAL_AID), 100);
    struct Case {
        const char* what;
        int gold, budget, other_state, other_gold;
        bool third_first;
        int target;
    };
    const Case cases[] = {
        {"the first ally", 9999, 100, FORCE_STATE_ALLIED, 200000, false, OTHER},
        {"the first ally in the rulers' order", 9999, 100, FORCE_STATE_ALLIED, 200000, true, THIRD},
        {"the first ally is too poor to give", 9999, 100, FORCE_STATE_ALLIED, 29000, false, THIRD},
        {"a neutral ruler is not asked", 9999, 100, FORCE_STATE_NEUTRAL, 200000, false, THIRD},
        {"not poor", 10000, 300, FORCE_STATE_ALLIED, 200000, false, 0},
        {"budget short", 0, 99, FORCE_STATE_ALLIED, 200000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        free_envoy();
        g_area_places[HOME].gold = c.gold;
        g_area_places[OTHER_HOME].gold = c.other_gold;
        set_state(MONARCH, OTHER, c.other_state);
        g_rulers[1] = c.third_first ? THIRD : OTHER;
        g_rulers[2] = c.third_first ? OTHER : THIRD;
        make_context();
        context.res_budget = c.budget;
        send_aid_envoy(context);
        EXPECT_EQ(mission(), c.target != 0 ? std::make_pair(AID_TASK, c.target) : std::make_pair(0, 0));
        if (c.target != 0) {
            EXPECT_EQ(g_tasks[g_characters[ENVOY].task].value, 10000);
        }
        EXPECT_EQ(context.res_budget, c.target != 0 ? c.budget - 20 : c.budget);
    }

    // One aid mission at a time among the members.
    free_envoy();
    g_area_places[HOME].gold = 5000;
    make_context();
    send_aid_envoy(context);
    ASSERT_EQ(tasks_of_kind(AID_TASK), 1);
    make_context();
    send_aid_envoy(context);
    EXPECT_EQ(tasks_of_kind(AID_TASK), 1);
    EXPECT_EQ(context.res_budget, 300);

    // Without a knight to send, an unnamed officer carries the request.
    free_envoy();
    set_job(ENVOY, JOB_OFFICER, RANK_SERGEANT);
    make_context();
    send_aid_envoy(context);
    EXPECT_EQ(mission(), std::make_pair(0, 0));
    EXPECT_EQ(officer_jobs(), 1);
    EXPECT_EQ(context.res_budget, 280);
}

TEST_F(AidAndSubmissionEnvoys, SubmissionIsDemandedOfTheFirstSureRulerByAProudMonarch) {
    // A charm at which OTHER, on bad terms, would not give in while THIRD surely would.
    set_state(MONARCH, OTHER, FORCE_STATE_NEUTRAL, 350);
    int cha = 0;
    for (cha = 0; cha <= 400; ++cha) {
        g_character_stats[MONARCH].cha = cha;
        if (chance(THIRD, 0, PROPOSAL_SUBMISSION) >= 100) break;
    }
    ASSERT_LE(cha, 400) << "no charm makes THIRD give in";
    ASSERT_LT(chance(OTHER, 0, PROPOSAL_SUBMISSION), 100);

    struct Case {
        const char* what;
        int karma, ego, budget, other_affinity;
        int target;
    };
    const Case cases[] = {
        {"karma alone", 70, 0, 100, 500, OTHER},
        {"ego alone", 0, 14, 100, 500, OTHER},
        {"the first ruler not sure", 70, 0, 100, 350, THIRD},
        {"too humble", 69, 0, 300, 500, 0},
        {"too humble, ego", 19, 10, 300, 500, 0},
        {"budget short", 99, 99, 99, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        free_envoy();
        set_personality(MONARCH, c.karma, c.ego);
        // The rulers' karma follows the monarch's, so that only the affinity tells them apart.
        set_personality(OTHER, c.karma, 0);
        set_personality(THIRD, c.karma, 0);
        set_state(MONARCH, OTHER, FORCE_STATE_NEUTRAL, c.other_affinity);
        make_context();
        context.res_budget = c.budget;
        send_submission_envoy(context);
        EXPECT_EQ(mission(),
                  c.target != 0 ? std::make_pair(SUBMISSION_TASK, c.target) : std::make_pair(0, 0));
        if (c.target != 0) {
            EXPECT_EQ(g_tasks[g_characters[ENVOY].task].value, 0);
        }
        EXPECT_EQ(context.res_budget, c.target != 0 ? c.budget - 20 : c.budget);
    }

    // One demand at a time.
    free_envoy();
    make_context();
    send_submission_envoy(context);
    ASSERT_EQ(tasks_of_kind(SUBMISSION_TASK), 1);
    make_context();
    send_submission_envoy(context);
    EXPECT_EQ(tasks_of_kind(SUBMISSION_TASK), 1);
    EXPECT_EQ(context.res_budget, 300);

    // No unnamed officer carries it: without a knight nothing goes out.
    free_envoy();
    set_job(ENVOY, JOB_OFFICER, RANK_SERGEANT);
    make_context();
    send_submission_envoy(context);
    EXPECT_EQ(mission(), std::make_pair(0, 0));
    EXPECT_EQ(officer_jobs(), 0);
    EXPECT_EQ(context.res_budget, 300);
}

}  // namespace
