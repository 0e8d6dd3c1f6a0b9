// Monarchs' relations policy and envoys on a hand-made pair of forces: the policy drops and
// reviews of decide_relations_policy (drops first, the three-day countdown, a lord serving the
// player keeps his policy without a review) and the envoys (one mission of a kind at a time,
// the smallest gift of the ladder that makes the proposal sure).
#include <gtest/gtest.h>

#include "support/table_snapshot.h"

#include <cstring>
#include <memory>
#include <vector>

#include "campaigns/diplomacy.h"
#include "field/model/forces.h"
#include "kit.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "world_ai/lord_decisions.h"
#include "world_ai/relations_policy.h"

namespace {

constexpr int MONARCH = 2960;
constexpr int ENVOY = 2961;  // a knight of the monarch's court
constexpr int OTHER = 2962;  // the other force's monarch
constexpr int PLAYER = 2963;
constexpr int HOME = 284;
constexpr int OTHER_HOME = 285;

using test_support::Snapshot;

class RelationsEnvoys : public ::testing::Test {
  protected:
    Snapshot<CharacterRecord, CHARACTER_ROWS> characters{g_characters};
    Snapshot<CharacterStatsRecord, CHARACTER_ROWS> stats{g_character_stats};
    Snapshot<CharacterGrowthRecord, CHARACTER_ROWS> growth{g_character_growth};
    Snapshot<PlaceRecord, AREA_PLACE_ROWS> places{g_area_places};
    Snapshot<PlaceEconomyRecord, PLACE_ECONOMY_ROWS> economy{g_place_economy};
    Snapshot<TaskRecord, TASK_ROWS> tasks{g_tasks};
    Snapshot<OfficerJobRecord, OFFICER_JOB_ROWS> jobs{g_officer_jobs};
    Snapshot<FactionStatsRecord, FACTION_STATS_ROWS> faction{g_faction_stats};
    Snapshot<int, RULER_LIST_SIZE> rulers{g_rulers};
    GameStateRecord saved_state = g_game_state;
    LordDecisionContext context{};

    static constexpr int PEOPLE[] = {MONARCH, ENVOY, OTHER, PLAYER};

    void SetUp() override {
        headless::reset();
        for (int c : PEOPLE) {
            g_characters[c] = CharacterRecord{};
            g_character_stats[c] = CharacterStatsRecord{};
            g_character_growth[c] = CharacterGrowthRecord{};
            std::memset(g_traits[c], 0, sizeof g_traits[c]);
            g_characters[c].state = CHARACTER_STATE_NORMAL;
            g_characters[c].kind = CHARACTER_KIND_PERSON;
            g_characters[c].party = c;
            g_characters[c].home = g_characters[c].location = 1000000 + HOME * 10000 + 100;
            g_character_stats[c].current_hp = 50;
            g_character_stats[c].intelligence = 20;
            g_character_stats[c].cha = 20;
        }
        for (int c : PEOPLE)
            for (int o : PEOPLE) g_relations[c][o] = make_relation_cell(500, FORCE_STATE_NEUTRAL, 0);
        set_job(MONARCH, JOB_MONARCH, RANK_KING);
        set_job(OTHER, JOB_MONARCH, RANK_KING);
        set_job(ENVOY, JOB_OFFICER, RANK_KNIGHT);
        g_characters[ENVOY].superiors = MONARCH * 10000 + MONARCH;
        g_characters[OTHER].home = 1000000 + OTHER_HOME * 10000 + 100;
        g_player = PLAYER;
        set_job(PLAYER, JOB_MONARCH, RANK_KING);
        for (int p : {HOME, OTHER_HOME}) {
            g_area_places[p] = PlaceRecord{};
            g_place_economy[p] = PlaceEconomyRecord{};
            g_area_places[p].kind = PLACE_KIND_CASTLE;
            g_area_places[p].gold = 200000;
        }
        g_area_places[HOME].ruler = g_area_places[HOME].lord = MONARCH;
        g_area_places[OTHER_HOME].ruler = g_area_places[OTHER_HOME].lord = OTHER;
        std::memset(g_rulers, 0, sizeof g_rulers);
        g_rulers[0] = MONARCH;
        g_rulers[1] = OTHER;
        for (int r : {MONARCH, OTHER}) g_faction_stats[r] = FactionStatsRecord{};
        g_faction_stats[MONARCH].power = g_faction_stats[OTHER].power = 100;
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
        g_clock_hour = 10;
    }
    void TearDown() override {
        for (int c : PEOPLE)
            for (int o : PEOPLE) g_relations[c][o] = 0;
        for (int c : PEOPLE) std::memset(g_traits[c], 0, sizeof g_traits[c]);
        g_game_state = saved_state;
        headless::reset();
    }
    static void set_job(int c, int job, int rank) {
        g_characters[c].job = job * 1000000;
        g_characters[c].rank = rank * 1000000;
    }
    static void set_state(int a, int b, int state, int affinity = 500) {
        g_relations[a][b] = make_relation_cell(affinity, state, 0);
        g_relations[b][a] = make_relation_cell(affinity, state, 0);
    }
    // The frame's context for the actor at his seat.
    void make_context(int actor = MONARCH) {
        context = LordDecisionContext{};
        context.actor = actor;
        context.home_place = HOME;
        context.force_ruler = get_force_ruler(actor);
        context.master = character_master(g_characters[actor]);
        context.job = character_job(g_characters[actor]);
        context.policy = character_policy(g_characters[actor]);
        context.policy_target_ruler = g_characters[actor].policy_target / 10000;
        context.policy_target_place = g_characters[actor].policy_target % 10000;
        list_subordinates(context.members, actor, HOME);
        context.res_budget = 300;
    }
    static void set_policy(int c, int policy, int target, int countdown) {
        set_character_policy(g_characters[c], policy, countdown);
        g_characters[c].policy_target = target * 10000;
    }
    static int officer_jobs() {
        int n = 0;
        for (const OfficerJobRecord& j : g_officer_jobs) n += j.kind != 0 ? 1 : 0;
        return n;
    }
    static int tasks_of_kind(int kind) {
        int n = 0;
        for (int t = 1; t <= TASK_LAST; ++t) n += g_tasks[t].code / 1000000 == kind ? 1 : 0;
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
