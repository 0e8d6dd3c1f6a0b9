// A hand-made pair of forces for the monarchs' relations and envoy tests: two monarchs at
// their castles, a knight of the first monarch's court to send as envoy, the player's
// monarch and, when a fixture asks for him, a third monarch at his own castle.
#pragma once

#include <gtest/gtest.h>

#include "support/table_snapshot.h"

#include <cstring>
#include <vector>

#include "field/model/forces.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "world_ai/lord_decisions.h"

namespace envoy_test {

constexpr int MONARCH = 2960;
constexpr int ENVOY = 2961;  // a knight of the monarch's court
constexpr int OTHER = 2962;  // the other force's monarch
constexpr int PLAYER = 2963;
constexpr int THIRD = 2964;  // a third monarch, only with EnvoyFixture(true)
constexpr int HOME = 284;
constexpr int OTHER_HOME = 285;
constexpr int THIRD_HOME = 287;

using test_support::Snapshot;

class EnvoyFixture : public ::testing::Test {
  protected:
    // with_third: also set up THIRD as a monarch at THIRD_HOME.
    explicit EnvoyFixture(bool with_third = false) : with_third_(with_third) {
        people_ = {MONARCH, ENVOY, OTHER, PLAYER};
        if (with_third_) people_.push_back(THIRD);
    }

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
    int saved_player = g_player;
    LordDecisionContext context{};

    void SetUp() override {
        headless::reset();
        for (int c : people_) {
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
        for (int c : people_)
            for (int o : people_) g_relations[c][o] = make_relation_cell(500, FORCE_STATE_NEUTRAL, 0);
        set_job(MONARCH, JOB_MONARCH, RANK_KING);
        set_job(OTHER, JOB_MONARCH, RANK_KING);
        set_job(ENVOY, JOB_OFFICER, RANK_KNIGHT);
        set_job(PLAYER, JOB_MONARCH, RANK_KING);
        g_characters[ENVOY].superiors = MONARCH * 10000 + MONARCH;
        g_characters[OTHER].home = 1000000 + OTHER_HOME * 10000 + 100;
        g_player = PLAYER;
        std::memset(g_rulers, 0, sizeof g_rulers);
        set_castle(HOME, MONARCH);
        set_castle(OTHER_HOME, OTHER);
        g_rulers[0] = MONARCH;
        g_rulers[1] = OTHER;
        for (int r : {MONARCH, OTHER}) g_faction_stats[r] = FactionStatsRecord{};
        g_faction_stats[MONARCH].power = g_faction_stats[OTHER].power = 100;
        if (with_third_) {
            set_job(THIRD, JOB_MONARCH, RANK_KING);
            g_characters[THIRD].home = 1000000 + THIRD_HOME * 10000 + 100;
            set_castle(THIRD_HOME, THIRD);
            g_rulers[2] = THIRD;
            g_faction_stats[THIRD] = FactionStatsRecord{};
        }
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
        g_clock_hour = 10;
    }
    void TearDown() override {
        for (int c : people_)
            for (int o : people_) g_relations[c][o] = 0;
        for (int c : people_) std::memset(g_traits[c], 0, sizeof g_traits[c]);
        g_game_state = saved_state;
        g_player = saved_player;
        headless::reset();
    }

    static void set_job(int c, int job, int rank) {
        g_characters[c].job = job * 1000000;
        g_characters[c].rank = rank * 1000000;
    }
    // Sets the state and affinity between the forces of a and b, both ways.
    static void set_state(int a, int b, int state, int affinity = 500) {
        g_relations[a][b] = make_relation_cell(affinity, state, 0);
        g_relations[b][a] = make_relation_cell(affinity, state, 0);
    }
    // The frame's context for the actor at HOME, with the policy on his record.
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
    // Clears the envoy's mission so that he is free for the next.
    static void free_envoy() {
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
        g_characters[ENVOY].task = 0;
        g_characters[ENVOY].policy_state = 0;
    }
    static int tasks_of_kind(int kind) {
        int n = 0;
        for (int t = 1; t <= TASK_LAST; ++t) n += g_tasks[t].code / 1000000 == kind ? 1 : 0;
        return n;
    }

  private:
    // A fresh castle of 200000 Gold held and ruled by the ruler.
    static void set_castle(int place, int ruler) {
        g_area_places[place] = PlaceRecord{};
        g_place_economy[place] = PlaceEconomyRecord{};
        g_area_places[place].kind = PLACE_KIND_CASTLE;
        g_area_places[place].gold = 200000;
        g_area_places[place].ruler = g_area_places[place].lord = ruler;
    }

    bool with_third_;
    std::vector<int> people_;
};

}  // namespace envoy_test
