// A monarch at war sends a truce envoy with the smallest gift that makes the truce likely
// enough and leaves his treasury its reserve; an alliance out of the treasury's reach turns
// into a plain gift that keeps 20000 Gold at home; a War policy aimed at a force that made
// peace is dropped even while its target place is still held by an enemy.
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

constexpr int PROPOSAL_TRUCE_TASK = TASK_KIND_ENVOY_GIFT + PROPOSAL_TRUCE;
constexpr int PROPOSAL_ALLIANCE_TASK = TASK_KIND_ENVOY_GIFT + PROPOSAL_ALLIANCE;

class TruceEnvoys : public EnvoyFixture {
  protected:
    TruceEnvoys() : EnvoyFixture(/*with_third=*/true) {}

    // Sets the state and affinity between MONARCH and OTHER, both ways.
    static void set_state(int state, int affinity) {
        EnvoyFixture::set_state(MONARCH, OTHER, state, affinity);
    }
    // The monarch's frame with a policy aimed at OTHER (in place of the fixture's make_context).
    void make_context(int policy, int budget = 300) {
        set_character_policy(g_characters[MONARCH], policy, 3);
        g_characters[MONARCH].policy_target = OTHER * 10000;
        EnvoyFixture::make_context(MONARCH);
        context.res_budget = budget;
    }
    // The envoy's mission: kind and gift, {0, 0} when he has none.
    static std::pair<int, int> mission() {
        const int task = g_characters[ENVOY].task;
        if (task <= 0) return {0, 0};
        return {g_tasks[task].code / 1000000, g_tasks[task].value};
    }
    // The smallest gift of 0, step, 2 x step ... last with the chance at least `need`, -1 when none.
    static int smallest_gift(int proposal, int first, int step, int last, int need) {
        for (int gift = first; gift <= last; gift += step)
            if (calc_diplomacy_chance(MONARCH, OTHER, gift, proposal) >= need) return gift;
        return -1;
    }
};

TEST_F(TruceEnvoys, ATruceEnvoyCarriesTheSmallestGiftForAThreeInFourChance) {
    set_state(FORCE_STATE_WAR, 200);
    // A charm for which the truce needs a gift, and some gift of the ladder suffices.
    int cha = 0, gift = -1;
    for (cha = 0; cha <= 300; ++cha) {
        g_character_stats[MONARCH].cha = cha;
        gift = smallest_gift(PROPOSAL_TRUCE, 0, 5000, 80000, 75);
        if (gift >= 10000) break;
    }
    ASSERT_GE(gift, 10000) << "no charm makes the truce need a gift";
    make_context(POLICY_PEACE);
    send_truce_envoy(context);
    EXPECT_EQ(mission(), std::make_pair(PROPOSAL_TRUCE_TASK, gift));
    EXPECT_EQ(g_tasks[g_characters[ENVOY].task].target, OTHER);
    EXPECT_EQ(context.res_budget, 280);

    // One truce mission at a time.
    make_context(POLICY_PEACE);
    send_truce_envoy(context);
    EXPECT_EQ(tasks_of_kind(PROPOSAL_TRUCE_TASK), 1);
    EXPECT_EQ(context.res_budget, 300);

    // The gift must leave 15000 at home.
    struct Case {
        int gold;
        bool sent;
    };
    for (const Case& c : {Case{gift + 15000, true}, Case{gift + 14999, false}}) {
        SCOPED_TRACE(c.gold);
        free_envoy();
        g_area_places[HOME].gold = c.gold;
        make_context(POLICY_PEACE);
        send_truce_envoy(context);
        EXPECT_EQ(mission(), c.sent ? std::make_pair(PROPOSAL_TRUCE_TASK, gift) : std::make_pair(0, 0));
        EXPECT_EQ(tasks_of_kind(PROPOSAL_TRUCE_TASK), c.sent ? 1 : 0);
    }
}

TEST_F(TruceEnvoys, ATruceEnvoyNeedsAWarWithAMonarchAndABudget) {
    g_character_stats[MONARCH].cha = 300;  // every truce is likely
    struct Case {
        const char* what;
        int state, target_job, budget, gold;
        bool sent;
    };
    const Case cases[] = {
        {"at war", FORCE_STATE_WAR, JOB_MONARCH, 100, 200000, true},
        {"at war, the reserve only", FORCE_STATE_WAR, JOB_MONARCH, 100, 15000, true},
        {"below the reserve", FORCE_STATE_WAR, JOB_MONARCH, 100, 14999, false},
        {"at peace", FORCE_STATE_NEUTRAL, JOB_MONARCH, 300, 200000, false},
        {"allied", FORCE_STATE_ALLIED, JOB_MONARCH, 300, 200000, false},
        {"target no monarch", FORCE_STATE_WAR, JOB_LORD, 300, 200000, false},
        {"budget short", FORCE_STATE_WAR, JOB_MONARCH, 99, 200000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        free_envoy();
        set_state(c.state, 500);
        set_job(OTHER, c.target_job, RANK_KING);
        g_area_places[HOME].gold = c.gold;
        ASSERT_GE(calc_diplomacy_chance(MONARCH, OTHER, 0, PROPOSAL_TRUCE),
                  c.target_job == JOB_MONARCH ? 75 : 0);
        make_context(POLICY_PEACE, c.budget);
        send_truce_envoy(context);
        EXPECT_EQ(mission(), c.sent ? std::make_pair(PROPOSAL_TRUCE_TASK, 0) : std::make_pair(0, 0));
        EXPECT_EQ(context.res_budget, c.sent ? c.budget - 20 : c.budget);
    }
}

TEST_F(TruceEnvoys, AnAllianceBeyondTheTreasurySendsAGiftThatKeeps20000AtHome) {
    // A charm and affinity at which the alliance is not sure even with 9000 Gold, while a
    // plain gift is sure from some step above 5000.
    int gift = -1;
    bool found = false;
    for (int aff = 100; aff <= 700 && !found; aff += 50) {
        set_state(FORCE_STATE_NEUTRAL, aff);
        for (int cha = 0; cha <= 300 && !found; ++cha) {
            g_character_stats[MONARCH].cha = cha;
            if (smallest_gift(PROPOSAL_ALLIANCE, 0, 1000, 9000, 100) != -1) continue;
            gift = smallest_gift(PROPOSAL_GIFT, 5000, 1000, 10000, 100);
            found = gift > 5000;
        }
    }
    ASSERT_TRUE(found) << "no charm puts the sure gift inside the ladder";
    struct Case {
        int gold;
        int kind, gift;
    };
    const Case cases[] = {
        {200000, TASK_KIND_ENVOY_GIFT, gift},
        {gift + 20000, TASK_KIND_ENVOY_GIFT, gift},
        {gift + 19999, 0, 0},  // the gift would eat into the reserve
        {24999, 0, 0},         // too poor to give at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        free_envoy();
        g_area_places[HOME].gold = c.gold;
        make_context(POLICY_ALLIANCE);
        send_alliance_envoy(context);
        EXPECT_EQ(mission(), std::make_pair(c.kind, c.gift));
        EXPECT_EQ(tasks_of_kind(PROPOSAL_ALLIANCE_TASK), 0);
    }
}

TEST_F(TruceEnvoys, AWarPolicyOnAForceThatMadePeaceIsDroppedThoughItsPlaceIsStillAnEnemys) {
    // The War policy names OTHER as its force and THIRD's castle as its place; OTHER has made
    // peace, THIRD is still at war.
    set_state(FORCE_STATE_NEUTRAL, 500);
    g_relations[MONARCH][THIRD] = g_relations[THIRD][MONARCH] = make_relation_cell(500, FORCE_STATE_WAR, 0);
    make_context(POLICY_WAR);  // no review due
    g_characters[MONARCH].policy_target = OTHER * 10000 + THIRD_HOME;
    context.policy_target_place = THIRD_HOME;
    for (int k = 0; k < 8; ++k) headless::queue_rand(2000);  // the review that follows sets nothing
    decide_relations_policy(context);
    EXPECT_EQ(context.policy, POLICY_DOMESTIC);
    EXPECT_EQ(context.policy_target_ruler, 0);
    EXPECT_EQ(context.policy_target_place, 0);
    EXPECT_EQ(character_policy(g_characters[MONARCH]), POLICY_DOMESTIC);
    EXPECT_EQ(g_characters[MONARCH].policy_target, 0);

    // Still at war with OTHER: the policy and both targets stay.
    set_state(FORCE_STATE_WAR, 500);
    make_context(POLICY_WAR);  // no review due
    g_characters[MONARCH].policy_target = OTHER * 10000 + THIRD_HOME;
    context.policy_target_place = THIRD_HOME;
    decide_relations_policy(context);
    EXPECT_EQ(character_policy(g_characters[MONARCH]), POLICY_WAR);
    EXPECT_EQ(g_characters[MONARCH].policy_target, OTHER * 10000 + THIRD_HOME);
}

}  // namespace
