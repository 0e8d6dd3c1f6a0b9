// The lords' decision frame and its decisions on a hand-made castle: a lord with a few
// subordinates, the castle's inner area and a few neighbouring castles and towns.
#include <gtest/gtest.h>

#include "support/table_snapshot.h"
#include "support/unit_owner_check.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "characters/superiors_index.h"
#include "government/officer_jobs.h"
#include "government/soldier_units.h"
#include "kit.h"
#include "kit_headless.h"
#include "field/model/forces.h"
#include "field/model/places.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "items/item_ops.h"
#include "world_ai/development_decisions.h"
#include "world_ai/lord_decisions.h"
#include "world_ai/personnel_decisions.h"
#include "world_ai/relations_policy.h"

using headless::queue_rand;
using headless::record_rand_ranges;

namespace {

constexpr int LORD = 2980;
constexpr int SUB_A = 2981;
constexpr int SUB_B = 2982;
constexpr int SUB_C = 2983;
constexpr int OTHER_RULER = 2985;
constexpr int OTHER_LORD = 2986;
constexpr int NOBODY = 2999;  // stands for the player, not present
constexpr int HOME = 280;     // the castle
constexpr int INNER = 281;    // its inner area (kind 2)
constexpr int NEAR_A = 282;
constexpr int NEAR_B = 283;
constexpr int MANOR = 1190;  // an interior row
// Row 300, column 300 of the world map, which is 1024 cells wide. Adding a small number to it
// moves a site that many cells along the row, and the tests use this to set distances.
constexpr int HOME_SITE = 300 * 1024 + 300;

// Area map locations are 1000000 + map x 10000 + cell, so inner(100) is 3810100.
int inner(int cell) { return 1000000 + INNER * 10000 + cell; }

using test_support::Snapshot;

// Fixture with one lord, his three officers and a rival ruler with a vassal. The snapshots copy
// the tables before SetUp changes them and outlive TearDown, so each test may write directly to
// the global records. Most tests set up the records, build a context, call a single decision, and
// look at the orders and the remaining budget.
class LordDecisions : public ::testing::Test {
  protected:
    Snapshot<CharacterRecord, CHARACTER_ROWS> characters{g_characters};
    Snapshot<CharacterStatsRecord, CHARACTER_ROWS> stats{g_character_stats};
    Snapshot<CharacterGrowthRecord, CHARACTER_ROWS> growth{g_character_growth};
    Snapshot<PlaceRecord, AREA_PLACE_ROWS> places{g_area_places};
    Snapshot<PlaceRecord, INTERIOR_ROWS> interiors{g_interiors};
    Snapshot<PlaceEconomyRecord, PLACE_ECONOMY_ROWS> economy{g_place_economy};
    Snapshot<TaskRecord, TASK_ROWS> tasks{g_tasks};
    Snapshot<OfficerJobRecord, OFFICER_JOB_ROWS> jobs{g_officer_jobs};
    Snapshot<SoldierUnitRecord, SOLDIER_UNIT_ROWS> units{g_soldier_units};
    Snapshot<FollowerListRecord, CHARACTER_ROWS> followers{g_followers};
    Snapshot<UnitTypeRecord, UNIT_TYPE_ROWS> unit_types{g_unit_types};
    Snapshot<FactionStatsRecord, FACTION_STATS_ROWS> faction{g_faction_stats};
    Snapshot<int, RULER_LIST_SIZE> rulers{g_rulers};
    Snapshot<int, DANGER_GRID_INTS> danger{g_danger_grid};
    GameStateRecord saved_state = g_game_state;
    LordDecisionContext context{};

    static constexpr int PEOPLE[] = {LORD, SUB_A, SUB_B, SUB_C, OTHER_RULER, OTHER_LORD};

    void SetUp() override {
        headless::reset();  // the draws start from the kit's seed, with no pinned roll left over
        // Clears the state of the whole table first, so that searches over all characters meet
        // only the few people set up below.
        for (CharacterRecord& c : g_characters) c.state = 0;
        for (int c : PEOPLE) {
            g_characters[c] = CharacterRecord{};
            g_character_stats[c] = CharacterStatsRecord{};
            g_character_growth[c] = CharacterGrowthRecord{};
            std::memset(g_traits[c], 0, sizeof g_traits[c]);
            g_characters[c].state = CHARACTER_STATE_NORMAL;
            g_characters[c].party = c;
            g_characters[c].home = inner(100);
            g_characters[c].location = inner(100);
            // Someone with no hit points is left out of the list of subordinates, so each person
            // needs some to be seen at all.
            g_character_stats[c].current_hp = 50;
        }
        // All pairs start with an affinity of 500, no force state and no kinship. Tests that need
        // a war or a relative replace single cells.
        for (int c : PEOPLE)
            for (int o : PEOPLE) g_relations[c][o] = make_relation_cell(500, 0, 0);
        set_job(LORD, JOB_CASTLE_LORD, RANK_EARL);
        for (int c : {SUB_A, SUB_B, SUB_C}) {
            set_job(c, JOB_OFFICER, RANK_KNIGHT);
            // The master's number stands above the lowest four digits of superiors;
            // character_master reads it from there.
            g_characters[c].superiors = LORD * 10000;
        }
        set_job(OTHER_RULER, JOB_MONARCH, RANK_KING);
        set_job(OTHER_LORD, JOB_LORD, RANK_BARON);
        g_characters[OTHER_LORD].superiors = OTHER_RULER * 10000;
        g_player = NOBODY;
        g_proposal_cooldowns = 0;
        // Late evening keeps the decisions tied to an hour quiet. The test of the seat leaves the
        // clock here and sees only the resource purchase; tests of other decisions set 9 or 10
        // themselves.
        g_clock_hour = 23;
        // Only the fixture's places and manor: a world loaded by an earlier test in the same
        // program would add places near home (the snapshots put them back afterwards).
        std::memset(g_area_places, 0, sizeof g_area_places);
        std::memset(g_interiors, 0, sizeof g_interiors);
        for (int p : {HOME, INNER, NEAR_A, NEAR_B}) {
            g_area_places[p] = PlaceRecord{};
            g_place_economy[p] = PlaceEconomyRecord{};
            std::memset(g_place_stores[p], 0, sizeof g_place_stores[p]);
        }
        g_area_places[HOME].kind = PLACE_KIND_CASTLE;
        g_area_places[HOME].site = HOME_SITE;
        g_area_places[HOME].ruler = LORD;
        g_area_places[HOME].lord = LORD;
        g_area_places[INNER].kind = PLACE_KIND_SETTLEMENT;
        g_area_places[INNER].parent = HOME;
        g_interiors[MANOR] = InteriorRecord{};
        g_interiors[MANOR].kind = 4;           // a building
        g_interiors[MANOR].building_kind = 8;  // the manor
        g_interiors[MANOR].parent = HOME;
        std::memset(g_soldier_units, 0, sizeof g_soldier_units);
        // The units were wiped directly and not through delete_soldier_unit, so a remembered row
        // would no longer fit the table.
        forget_unit_row_hint();
        std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_rulers, 0, sizeof g_rulers);
        std::memset(g_danger_grid, 0, sizeof g_danger_grid);
    }
    // Relations, traits and place stores have no snapshot, so they are set to zero by hand here,
    // as is the saved game state put back. A test that changes another table without a snapshot
    // has to restore it itself.
    void TearDown() override {
        for (int c : PEOPLE)
            for (int o : PEOPLE) g_relations[c][o] = 0;
        for (int c : PEOPLE) std::memset(g_traits[c], 0, sizeof g_traits[c]);
        for (int p : {HOME, INNER, NEAR_A, NEAR_B})
            std::memset(g_place_stores[p], 0, sizeof g_place_stores[p]);
        g_game_state = saved_state;
    }
    // Job and rank are kept in the millions of their fields. Writing them this way sets all the
    // lower digits to zero, so a test that needs those must set them afterwards.
    static void set_job(int c, int job, int rank) {
        g_characters[c].job = job * 1000000;
        g_characters[c].rank = rank * 1000000;
    }
    // The frame's context for the lord at his seat, as run_lord_decisions fills it.
    void make_context(int res_budget = 300) {
        context = LordDecisionContext{};
        context.actor = LORD;
        context.home_place = HOME;
        context.force_ruler = get_force_ruler(LORD);
        context.job = character_job(g_characters[LORD]);
        context.policy = character_policy(g_characters[LORD]);
        // Who serves the lord, and who lives away, is settled at this point, so homes and masters
        // must be in place before the call. Tasks, orders and injuries are looked at when an agent
        // is chosen and may change later.
        list_subordinates(context.members, LORD, HOME);
        for (int v = 0; v <= DEV_SLV; ++v) context.development[v] = 0;
        context.res_budget = res_budget;
    }
    static int officer_job_count(int kind) {
        int n = 0;
        for (const OfficerJobRecord& j : g_officer_jobs)
            if (j.kind == kind) ++n;
        return n;
    }
    // Gives the kind of the task a character is on, or 0 when he has none; the kind stands in the
    // millions of the task's code.
    static int task_kind(int c) {
        const int t = g_characters[c].task;
        return t > 0 ? g_tasks[t].code / 1000000 : 0;
    }
};

// ---------------------------------------------------------------- the frame

TEST_F(LordDecisions, BuyResourceSpendsGoldOnlyWhenShortAndRich) {
    struct Case {
        int gold, res, budget, trait41;
        int gold_after, res_after, budget_after;
    };
    // One purchase turns 10000 gold into 50 resource and raises the budget by the same 50, from 99
    // to 149. When the store is cut off at 300 the budget still gains the full 50, from 80 to 130.
    const Case cases[] = {
        {100000, 99, 99, 0, 90000, 149, 149},     // the plain purchase
        {100000, 99, 99, 1, 91000, 149, 149},     // a thrifty lord pays 9000
        {100000, 280, 80, 0, 90000, 300, 130},    // Resource capped at 300
        {100000, 280, 280, 0, 100000, 280, 280},  // budget 100 or more: nothing
        {99999, 99, 99, 0, 99999, 99, 99},        // too poor
    };
    for (const Case& c : cases) {
        g_area_places[HOME].gold = c.gold;
        // The lower six digits of the field hold other data. The check after the purchase expects
        // 12345 unchanged, so the resource has to be added in whole millions.
        g_area_places[HOME].resource = c.res * 1000000 + 12345;
        g_traits[LORD][3] = c.trait41 ? 41 : 0;
        make_context(c.budget);
        buy_resource(context);
        EXPECT_EQ(g_area_places[HOME].gold, c.gold_after) << c.gold << " " << c.res;
        EXPECT_EQ(g_area_places[HOME].resource, c.res_after * 1000000 + 12345) << c.gold << " " << c.res;
        EXPECT_EQ(context.res_budget, c.budget_after);
    }
}

TEST_F(LordDecisions, ListSubordinatesSkipsTheUnnamedOfficerTheDeadAndTemplates) {
    g_characters[UNNAMED_OFFICER_CHARACTER].state = 1;
    g_characters[UNNAMED_OFFICER_CHARACTER].superiors = LORD * 10000;
    // The unnamed officer is alive and serves the lord, so only his identity can keep him off the
    // list.
    g_character_stats[UNNAMED_OFFICER_CHARACTER].current_hp = 10;
    g_character_stats[SUB_B].current_hp = 0;
    g_characters[SUB_C].home = 1000000 + NEAR_A * 10000 + 5;
    SubordinateEntry members[SUBORDINATE_LIST_SIZE];
    list_subordinates(members, LORD, HOME);
    // The lord heads his own list. A zero id ends it, and away is 1 for those who live outside the
    // castle and the areas belonging to it.
    EXPECT_EQ(members[0].id, LORD);
    EXPECT_EQ(members[1].id, SUB_A);
    EXPECT_EQ(members[1].away, 0);
    EXPECT_EQ(members[2].id, SUB_C);
    EXPECT_EQ(members[2].away, 1);
    EXPECT_EQ(members[3].id, 0);
}

// Inside the world tick the subordinates come from the lists by master: a vassal dismissed
// in the middle of the lord's turn leaves the list, and the soldier who served him, now the
// lord's man, comes into it in id order.
TEST_F(LordDecisions, ListSubordinatesFollowsADismissalInsideTheTick) {
    // He is not one of the people SetUp prepares, so every field he needs is filled here; the
    // snapshots of characters and stats cover his row as well.
    constexpr int SOLDIER = 2984;
    CharacterRecord& s = g_characters[SOLDIER];
    s = CharacterRecord{};
    s.state = CHARACTER_STATE_NORMAL;
    s.party = SOLDIER;
    s.home = inner(100);
    s.location = inner(100);
    s.superiors = SUB_A * 10000;
    g_character_stats[SOLDIER] = CharacterStatsRecord{};
    g_character_stats[SOLDIER].current_hp = 50;
    set_job(SOLDIER, JOB_SOLDIER, RANK_PRIVATE);
    set_job(LORD, JOB_MONARCH, RANK_KING);  // heads his own force: his men keep him as master
    const auto ids = [] {
        SubordinateEntry members[SUBORDINATE_LIST_SIZE];
        list_subordinates(members, LORD, HOME);
        std::vector<int> out;
        for (const SubordinateEntry& m : members)
            if (m.id != 0) out.push_back(m.id);
        return out;
    };
    // Opened only after all masters are set, because the lists by master are built from the
    // records as they stand. From here on the dismissal itself has to keep them up to date.
    const SuperiorsIndexScope scope;
    EXPECT_EQ(ids(), (std::vector<int>{LORD, SUB_A, SUB_B, SUB_C}));
    queue_rand(4000);  // above the threshold of 0 (affinity 500, no karma gap)
    roll_dismissal(LORD, SUB_A, 0);
    // The soldier served the dismissed vassal, not the lord. He has to pass to the lord, or he
    // would be left with a master outside the force.
    ASSERT_EQ(character_master(g_characters[SOLDIER]), LORD);
    EXPECT_EQ(ids(), (std::vector<int>{LORD, SUB_B, SUB_C, SOLDIER}));
}

TEST_F(LordDecisions, ChooseAgentRulesAndRankPreference) {
    // Security prefers a sergeant over a knight of higher score; commerce needs a knight.
    set_job(SUB_B, JOB_OFFICER, RANK_SERGEANT);
    g_character_stats[SUB_A].com = 50;
    g_character_stats[SUB_B].com = 5;
    g_character_stats[SUB_C].com = 50;
    make_context();
    // For work kind 5 rank comes before ability: the sergeant with 5 is taken although both
    // knights have 50.
    EXPECT_EQ(choose_agent(context, 5, 0), SUB_B);
    g_character_stats[SUB_A].intelligence = 30;
    g_character_stats[SUB_C].intelligence = 30;  // a tie keeps the first
    EXPECT_EQ(choose_agent(context, 0, 0), SUB_A);
    // Busy, under orders, injured or away members are passed over.
    g_characters[SUB_A].task = 5;
    g_characters[SUB_C].policy_state = 10000;
    // Nobody is left: the first knight has a task, the second is under orders, and the sergeant's
    // rank does not suit this work.
    EXPECT_EQ(choose_agent(context, 0, 0), 0);
    g_characters[SUB_A].task = 0;
    g_characters[SUB_A].status[6] = 1;  // the injury counter
    EXPECT_EQ(choose_agent(context, 0, 0), 0);
    // Patrol: the sergeant replaces the knight at once and his level becomes the score.
    g_characters[SUB_A].status[6] = 0;
    g_characters[SUB_C].policy_state = 0;
    set_job(SUB_C, JOB_OFFICER, RANK_SERGEANT);
    g_characters[SUB_B].level = 5;
    make_context();
    // The draws go to the three officers in list order. The knight scores 90, the sergeant takes
    // his place despite drawing 0, and his level 5 becomes the score to beat. A third draw of 5 is
    // not enough, while 6 in the next round wins.
    for (int roll : {90, 0, 5}) queue_rand(roll);
    EXPECT_EQ(choose_agent(context, AGENT_PATROL, 0), SUB_B);
    for (int roll : {90, 0, 6}) queue_rand(roll);
    EXPECT_EQ(choose_agent(context, AGENT_PATROL, 0), SUB_C);
}

TEST_F(LordDecisions, TheFrameDecidesOnlyAtTheSeat) {
    struct Case {
        int location;
        bool decides;
    };
    const Case cases[] = {
        {inner(200), true},                            // the castle's inner area
        {10000000 + MANOR * 10000 + 40, true},         // the manor
        {10000000 + (MANOR + 1) * 10000 + 40, false},  // a shop of the place
        {HOME_SITE, false},                            // the entrance on the world map
        {1000000 + HOME * 10000 + 40, false},          // another area map of the place
        {1000000 + NEAR_A * 10000 + 40, false},        // somewhere else
    };
    g_interiors[MANOR + 1] = InteriorRecord{};
    g_interiors[MANOR + 1].kind = 4;
    g_interiors[MANOR + 1].building_kind = 1;
    g_interiors[MANOR + 1].parent = HOME;
    for (const Case& c : cases) {
        g_area_places[HOME].gold = 100000;
        // Plenty of gold and no resource make the purchase certain whenever the lord decides at
        // all, so a treasury of 90000 shows that the frame ran.
        g_area_places[HOME].resource = 0;
        g_characters[LORD].location = c.location;
        g_characters[LORD].policy_state = 0;
        LordDecisionContext frame;
        run_lord_decisions(LORD, frame);
        EXPECT_EQ(g_area_places[HOME].gold, c.decides ? 90000 : 100000) << c.location;
        // These two hold for the places where he decides nothing as well: the unnamed officer is
        // given the lord's home and master before the location matters.
        EXPECT_EQ(g_characters[UNNAMED_OFFICER_CHARACTER].home, g_characters[LORD].home);
        EXPECT_EQ(character_master(g_characters[UNNAMED_OFFICER_CHARACTER]), LORD);
    }
}

TEST_F(LordDecisions, RoleTurnSetsTheLatchButTheWalkHomeLeavesIt) {
    // Read by digits, 10134 is the order flag 1, the hourly latch 0 and then 134 for the policy
    // and its countdown. The turn may change only the latch, which makes it 11134.
    g_characters[LORD].policy_state = 10134;
    run_role_ai(LORD);
    EXPECT_EQ(g_characters[LORD].policy_state % 10000 / 1000, 1);
    EXPECT_EQ(g_characters[LORD].policy_state / 10000, 1);
    EXPECT_EQ(g_characters[LORD].policy_state % 1000, 134);
    // Away from his seat outside working hours he stands still, latch untouched.
    g_characters[SUB_A].location = 1000000 + NEAR_A * 10000 + 40;
    g_clock_hour = 8;
    run_role_ai(SUB_A);
    // The latch stays open, so a later call within the same hour can still give him his turn.
    EXPECT_EQ(hourly_latch(g_characters[SUB_A]), 0);
    EXPECT_EQ(g_characters[SUB_A].location, 1000000 + NEAR_A * 10000 + 40);
}

TEST_F(LordDecisions, SecondRoleTurnOfTheHourDecidesNothing) {
    g_clock_hour = 10;
    // Below the 100000 needed to buy resource and with the store already full, so repair orders
    // are the only thing to count.
    g_area_places[HOME].gold = 50000;
    g_area_places[HOME].resource = 300 * 1000000;
    g_place_economy[HOME].territory_hp_cap = 100;  // repair due
    g_characters[LORD].location = inner(200);
    // With every officer under orders no agent can be chosen, and the work shows up as rows in the
    // table of officer jobs, which are easy to count.
    for (int c : {SUB_A, SUB_B, SUB_C}) g_characters[c].policy_state = 10000;  // all under orders
    // Repair, by unnamed officers: the domestic order asks three times while the budget lasts.
    run_role_ai(LORD);
    EXPECT_EQ(officer_job_count(8), 3);
    run_role_ai(LORD);
    // The first call set the hourly latch, so the second adds no orders although there is still
    // damage to repair.
    EXPECT_EQ(officer_job_count(8), 3);
}

// ---------------------------------------------------------------- personnel

TEST_F(LordDecisions, DismissalThresholds) {
    struct Case {
        int kin, affinity, karma_lord, karma_sub, roll;
        bool dismissed;
    };
    // A draw equal to the threshold keeps the vassal and one above it dismisses him. A karma gap
    // of 10 lowers the threshold by 20, from 100 to 80, so a draw of 81 is enough. Kinds of kin 1
    // and 5 are spared even at 5000, whereas kind 6 only adds 100.
    const Case cases[] = {
        {0, 400, 50, 50, 100, false},  // T = 100
        {0, 400, 50, 50, 101, true},
        {0, 400, 60, 50, 81, true},    // T = 100 - 20
        {6, 400, 50, 50, 200, false},  // further kin: +100
        {6, 400, 50, 50, 201, true},
        {1, 0, 0, 99, 5000, false},  // parents, children, siblings and pairs never
        {5, 0, 0, 99, 5000, false},
    };
    for (const Case& c : cases) {
        g_characters[SUB_A].superiors = LORD * 10000;
        g_characters[SUB_A].state = CHARACTER_STATE_NORMAL;
        g_relations[LORD][SUB_A] = make_relation_cell(c.affinity, 0, c.kin);
        g_characters[LORD].personality = c.karma_lord * 1000000;
        g_characters[SUB_A].personality = c.karma_sub * 1000000;
        queue_rand(c.roll);
        roll_dismissal(LORD, SUB_A, 0);
        EXPECT_EQ(character_master(g_characters[SUB_A]) != LORD, c.dismissed) << c.kin << " " << c.roll;
        // A dismissal changes the master, so he is made the lord's man again before the next case.
        g_characters[SUB_A].superiors = LORD * 10000;
    }
}

TEST_F(LordDecisions, RecruitmentAtNineOnlyAndNotWhilePersuading) {
    g_area_places[HOME].ruler = LORD;
    g_place_economy[HOME].income = 20000;
    // A person of another force living in the neighbourhood, open to recruitment.
    g_characters[OTHER_LORD].home = 1000000 + NEAR_A * 10000 + 5;
    g_characters[OTHER_LORD].age_sex = 30 * 1000000;
    g_characters[OTHER_LORD].job = JOB_OFFICER * 1000000 + 100;
    g_area_places[HOME].neighbours[0] = NEAR_A * 1000000;
    // No officer is free, so the recruitment order goes to the table of officer jobs, where it can
    // be counted.
    for (int c : {SUB_A, SUB_B, SUB_C}) g_characters[c].policy_state = 10000;
    g_clock_hour = 10;
    make_context();
    decide_recruitment(context);
    EXPECT_EQ(officer_job_count(OFFICER_JOB_RECRUIT), 0);
    g_clock_hour = 9;
    decide_recruitment(context);
    ASSERT_EQ(officer_job_count(OFFICER_JOB_RECRUIT), 1);
    // One recruitment order costs 20 of the 300.
    EXPECT_EQ(context.res_budget, 280);
    // While a member persuades somebody no further order goes out.
    g_tasks[9] = TaskRecord{};
    g_tasks[9].code = TASK_KIND_PERSUADE * 1000000;
    g_characters[SUB_A].task = 9;
    // The new context brings a full budget and the hour is still nine, so the running persuasion
    // is the only thing that holds back a second order.
    make_context();
    decide_recruitment(context);
    EXPECT_EQ(officer_job_count(OFFICER_JOB_RECRUIT), 1);
}

TEST_F(LordDecisions, PostDismissalOfALowLordUnlessBesieged) {
    // The lord heads a corps and his vassal is a mere sergeant holding a town, a rank too low for
    // the post.
    set_job(LORD, JOB_CORPS_LEADER, RANK_DUKE);
    set_job(SUB_A, JOB_LORD, RANK_SERGEANT);
    g_characters[SUB_A].home = 1000000 + NEAR_A * 10000 + 5;
    g_area_places[NEAR_A].kind = PLACE_KIND_TOWN;
    g_area_places[NEAR_A].lord = SUB_A;
    g_area_places[NEAR_A].ruler = LORD;
    g_clock_hour = 10;
    // The siege is the only thing protecting him: the same call dismisses him from the post as
    // soon as it is over.
    g_place_economy[NEAR_A].under_siege = 1;
    make_context();
    decide_post_dismissals(context);
    EXPECT_EQ(character_job(g_characters[SUB_A]), JOB_LORD);
    g_place_economy[NEAR_A].under_siege = 0;
    decide_post_dismissals(context);
    EXPECT_NE(character_job(g_characters[SUB_A]), JOB_LORD);
}

TEST_F(LordDecisions, CorpsLeaderNeedsSixTerritories) {
    set_job(LORD, JOB_MONARCH, RANK_KING);
    set_job(SUB_A, JOB_CASTLE_LORD, RANK_EARL);
    set_job(SUB_B, JOB_CASTLE_LORD, RANK_EARL);
    g_characters[SUB_B].level = 10;  // the higher Achievement + 50 x level
    // Achievement is stored times 10000, so this is 400 against the rival's 50 x 10 = 500.
    g_characters[SUB_A].merit_influence = 400 * 10000;
    g_clock_hour = 10;
    make_context();
    // Five of eight is far more than a quarter, so this case fails only because fewer than six
    // territories are held.
    context.territory_counts[0] = 5;
    context.territory_counts[2] = 8;
    decide_corps_leader(context);
    EXPECT_EQ(character_job(g_characters[SUB_B]), JOB_CASTLE_LORD);
    context.territory_counts[0] = 6;
    context.territory_counts[2] = 28;
    decide_corps_leader(context);
    EXPECT_EQ(character_job(g_characters[SUB_B]), JOB_CASTLE_LORD);  // not a quarter of 28
    // Six is exactly a quarter of 24, and that is enough; of 28 it would take seven.
    context.territory_counts[2] = 24;
    decide_corps_leader(context);
    EXPECT_EQ(character_job(g_characters[SUB_B]), JOB_CORPS_LEADER);
    EXPECT_EQ(character_job(g_characters[SUB_A]), JOB_CASTLE_LORD);
}

// ---------------------------------------------------------------- relations policy

TEST_F(LordDecisions, WarPolicyDroppedWhenTheTargetIsNoLongerAtWar) {
    set_job(LORD, JOB_MONARCH, RANK_KING);
    g_characters[LORD].policy_state = 1000 + 200 + 20;  // War, two days to the review
    // The target holds the ruler above the lowest four digits and the place within them. Both
    // parts must be gone once the policy is dropped.
    g_characters[LORD].policy_target = OTHER_RULER * 10000 + NEAR_A;
    g_area_places[NEAR_A].kind = PLACE_KIND_TOWN;
    // The relation cells still carry no war with this ruler, and that is what makes the stored
    // target invalid.
    g_area_places[NEAR_A].ruler = OTHER_RULER;
    make_context();
    context.policy = POLICY_WAR;
    context.policy_target_ruler = OTHER_RULER;
    context.policy_target_place = NEAR_A;
    // The reviews that follow the drop all fail: peace, war, (no garrison for a declaration),
    // alliance.
    queue_rand(1000);
    queue_rand(2000);
    queue_rand(1000);
    decide_relations_policy(context);
    EXPECT_EQ(context.policy, POLICY_DOMESTIC);
    EXPECT_EQ(context.policy_target_ruler, 0);
    EXPECT_EQ(g_characters[LORD].policy_target, 0);
    EXPECT_EQ(character_policy(g_characters[LORD]), POLICY_DOMESTIC);
    // The countdown had two days left and starts again at 3, since dropping the war counts as a
    // completed review. The latch in the same field must survive the rewriting.
    EXPECT_EQ(policy_review_countdown(g_characters[LORD]), 3);
    EXPECT_EQ(hourly_latch(g_characters[LORD]), 1);
}

TEST_F(LordDecisions, APlayersVassalKeepsHisPolicyWithAFreshCountdown) {
    g_player = OTHER_RULER;
    g_characters[LORD].superiors = OTHER_RULER * 10000;
    // The same warlike nature as in the war review test. Left to himself he could well change his
    // policy, so an unchanged one is due to his master being the player.
    g_characters[LORD].personality = 99 * 1000000 + 10 * 10000 + 10 * 100;
    g_characters[LORD].policy_state = 100;  // Armament, review due
    make_context();
    context.master = OTHER_RULER;
    std::vector<int> ranges;
    record_rand_ranges(&ranges);
    decide_relations_policy(context);
    // The recorder holds a pointer to the local vector and has to be detached before the test
    // ends. An empty list proves that no review was rolled, not merely that the rolls failed.
    record_rand_ranges(nullptr);
    EXPECT_TRUE(ranges.empty());
    EXPECT_EQ(character_policy(g_characters[LORD]), POLICY_ARMAMENT);
    EXPECT_EQ(policy_review_countdown(g_characters[LORD]), 3);
}

TEST_F(LordDecisions, WarReviewRollFollowsPersonality) {
    set_job(LORD, JOB_MONARCH, RANK_KING);
    g_characters[LORD].personality = 99 * 1000000 + 10 * 10000 + 10 * 100;  // W = 1440
    g_area_places[NEAR_A].kind = PLACE_KIND_TOWN;
    g_area_places[NEAR_A].site = HOME_SITE + 5;
    g_area_places[NEAR_A].lord = OTHER_LORD;
    g_area_places[NEAR_A].ruler = OTHER_RULER;
    g_relations[LORD][OTHER_RULER] = make_relation_cell(300, FORCE_STATE_WAR, 0);
    // War is written in both directions, because each side keeps its own cell for the other.
    g_relations[OTHER_RULER][LORD] = make_relation_cell(300, FORCE_STATE_WAR, 0);
    struct Case {
        int roll, garrison, policy, place;
    };
    // The draw must stay below 1440, so 1439 brings war and 1440 does not. A garrison of 24 is one
    // short of the 25 needed, and even the best draw then leads to armament first.
    const Case cases[] = {
        {1439, 25, POLICY_WAR, NEAR_A}, {1440, 25, POLICY_DOMESTIC, 0}, {0, 24, POLICY_ARMAMENT, 0}};
    for (const Case& c : cases) {
        g_place_economy[HOME].garrison_units = c.garrison;
        make_context();
        queue_rand(c.roll);
        EXPECT_EQ(consider_war_policy(context), 0);
        EXPECT_EQ(context.policy, c.policy) << c.roll;
        EXPECT_EQ(context.policy_target_place, c.place);
        EXPECT_EQ(context.policy_target_ruler, c.place != 0 ? OTHER_RULER : 0);
    }
}

TEST_F(LordDecisions, WarTargetPrefersNeighboursThenSmallerGarrisons) {
    set_job(LORD, JOB_MONARCH, RANK_KING);
    g_relations[LORD][OTHER_RULER] = make_relation_cell(300, FORCE_STATE_WAR, 0);
    for (int p : {NEAR_A, NEAR_B}) {
        g_area_places[p].kind = PLACE_KIND_CASTLE;
        g_area_places[p].ruler = OTHER_RULER;
    }
    g_area_places[NEAR_A].site = HOME_SITE + 10;  // 10 cells
    g_area_places[NEAR_B].site = HOME_SITE + 60;
    g_place_economy[NEAR_A].garrison_units = 30;
    g_place_economy[NEAR_B].garrison_units = 10;
    // Place B has the weaker garrison but lies 60 cells away against 10. Only targets within 1.5
    // times the nearest distance are compared by strength, here 15 cells, which is why moving B to
    // 14 lets it win.
    EXPECT_EQ(find_war_target_place(LORD, HOME, 0), NEAR_A);  // B is over 1.5 times farther
    g_area_places[NEAR_B].site = HOME_SITE + 14;
    EXPECT_EQ(find_war_target_place(LORD, HOME, 0), NEAR_B);  // close enough: the weaker one
    // Neighbours are stored times 1000000. A bordering castle wins although its garrison of 30 is
    // three times that of the other.
    g_area_places[HOME].neighbours[0] = NEAR_A * 1000000;
    EXPECT_EQ(find_war_target_place(LORD, HOME, 0), NEAR_A);  // a neighbour first
    g_relations[LORD][OTHER_RULER] = make_relation_cell(300, FORCE_STATE_NEUTRAL, 0);
    EXPECT_EQ(find_war_target_place(LORD, HOME, 0), 0);
}

// ---------------------------------------------------------------- development and soldiers

TEST_F(LordDecisions, DevelopmentPriority) {
    struct Case {
        int gold, thp, security, others_at_cap;
        int kind;  // officer job kind - 1 of the order, -1 none
    };
    // In the first case security is at 0, yet no order is given: a due repair that cannot be paid
    // for holds back the other work and does not let it go ahead. At 1000 THp the same repair is
    // affordable with 20000 gold.
    const Case cases[] = {
        {10000, 1600, 0, 1, -1},                             // repair above 1499 THp needs 20000 Gold
        {20000, 3000, 1999, 0, 5},                           // Security first
        {20000, 3000, 2500, 0, 6},                           // then SLv before the others
        {20000, 3000, 2500, 1, 5},                           // Security up to 3000 when all else is done
        {20000, 3000, 3000, 1, -1}, {20000, 1000, 0, 1, 7},  // repair before everything
    };
    g_clock_hour = 10;
    g_place_economy[HOME].territory_hp_cap = 3000;
    for (const Case& c : cases) {
        std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
        g_area_places[HOME].gold = c.gold;
        PlaceEconomyRecord& e = g_place_economy[HOME];
        // All other development values are 0 in the context, so a cap of 0 means that they are
        // complete and 5000 that they are all still open.
        const int cap = c.others_at_cap ? 0 : 5000;
        e.commerce_cap = e.food_cap = e.industry_cap = e.magic_cap = e.medicine_cap = e.soldier_level_cap =
            cap;
        for (int s : {SUB_A, SUB_B, SUB_C}) g_characters[s].policy_state = 10000;
        make_context();
        context.development[DEV_THP] = c.thp;
        context.development[DEV_SECURITY] = c.security;
        decide_development(0, context);
        int given = -1;
        for (const OfficerJobRecord& j : g_officer_jobs)
            if (j.kind != 0) given = j.kind - 1;
        EXPECT_EQ(given, c.kind) << c.gold << " " << c.thp << " " << c.security;
        // One order costs 50 of the budget. The budget stays untouched when nothing is ordered,
        // and a single call gives at most one order.
        EXPECT_EQ(context.res_budget, given >= 0 ? 250 : 300);
    }
}

// Adds four affordable soldier types, one for each class, and a castle rich in gold, resource and
// income, so that the quotas, the budget and the hour decide how many units are raised.
class UnitRaising : public LordDecisions {
  protected:
    void SetUp() override {
        LordDecisions::SetUp();
        for (int t = 1; t < UNIT_TYPE_ROWS; ++t) g_unit_types[t] = UnitTypeRecord{};
        for (int t : {8, 9, 16, 56}) {
            g_unit_types[t].unit_class = UNIT_CLASS_SOLDIER;
            g_unit_types[t].cost = 100;
        }
        g_area_places[HOME].gold = 1000000;
        g_area_places[HOME].resource = 300 * 1000000;
        g_area_places[HOME].orders = 99 * 10000;  // call-up capacity
        g_place_economy[HOME].income = 30000;
        g_clock_hour = 9;
    }
    // Turns types 8, 9, 16 and any other into classes 0 to 3 in row order. In a table that began
    // empty this is the order of raising, but units a test placed itself are listed too.
    std::vector<int> raised_classes() {
        std::vector<int> out;
        for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u) {
            const int type = soldier_unit_type(g_soldier_units[u]);
            if (type == 0) continue;
            out.push_back(type == 8 ? 0 : type == 9 ? 1 : type == 16 ? 2 : 3);
        }
        return out;
    }
};

TEST_F(UnitRaising, ClassesFollowTheQuotas) {
    make_context(300);
    decide_unit_raising(context);
    // The first two classes take turns until each has five; only then do the third and fourth get
    // one each. The raising ends at twelve units although resource budget is left over.
    EXPECT_EQ(raised_classes(), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 3}));
    EXPECT_EQ(g_place_economy[HOME].garrison_units, 12);
}

TEST_F(UnitRaising, StopsWhenTheBudgetRunsOut) {
    make_context(120);
    decide_unit_raising(context);
    EXPECT_EQ(raised_classes(), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
    // Each unit costs 10, so eight units use 80 of the 120. The eighth is still raised with 50
    // left, and at 40 the raising stops.
    EXPECT_EQ(context.res_budget, 40);
}

TEST_F(UnitRaising, OutsideNineOnlyASmallGarrisonGrows) {
    g_clock_hour = 10;
    // Outside nine o'clock the limit is read from the garrison counter, not from the unit rows, so
    // setting the number alone is enough: 20 stops the raising and 19 allows it.
    g_place_economy[HOME].garrison_units = 20;
    make_context(300);
    decide_unit_raising(context);
    EXPECT_TRUE(raised_classes().empty());
    g_place_economy[HOME].garrison_units = 19;
    decide_unit_raising(context);
    EXPECT_FALSE(raised_classes().empty());
}

// The raising counts the units of the place's people and garrison as they stand, whether
// they were raised, freed or handed over before or after the units were last looked up.
TEST_F(UnitRaising, CountsUnitsChangedSinceTheLastLookUp) {
    auto raise_after = [&](bool looked_up_before) {
        // Runs again so that both passes start from the same empty tables. The snapshots are
        // members made once, so they still hold the state from before the test.
        SetUp();
        if (looked_up_before) {
            // Asking for an owner's first unit builds the lookup by owner while there are no units
            // yet. The second pass thus checks that later changes reach a lookup that already
            // exists.
            EXPECT_EQ(first_unit_of_owner(SUB_A), 0);
        }
        for (int k = 0; k < 6; ++k) create_soldier_unit(SUB_A, 9, UNIT_MODE_FOLLOWER);
        for (int k = 0; k < 3; ++k) create_soldier_unit(HOME, 16, UNIT_MODE_GARRISON);
        // Row 2 is one of the officer's six units and row 8 one of the three in the garrison,
        // which leaves five and two.
        delete_soldier_unit(2);
        delete_soldier_unit(8);
        EXPECT_TRUE(test_support::owner_index_matches_units());
        // The same seed for both passes, so that any difference between them comes from the lookup
        // and not from the draws.
        SeedRand(5);
        make_context(300);
        decide_unit_raising(context);
        EXPECT_TRUE(test_support::owner_index_matches_units());
        return raised_classes();
    };
    const std::vector<int> fresh = raise_after(false);
    EXPECT_EQ(raise_after(true), fresh);
    // The five carried units of the second class and the two pikes left already there: the
    // first class catches up with the second (five), one of the fourth follows, then the
    // first two classes alternate (four each).
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), 0), 9);
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), 1), 5 + 4);
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), 2), 2);
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), 3), 1);
}

// Upgrades reach every unit of the garrison, a unit raised after the last look-up too, and
// none of a vassal's.
TEST_F(UnitRaising, UpgradesTrainTheWholeGarrisonAndNoVassalsUnits) {
    make_context(1000);
    decide_unit_raising(context);  // looks the units up
    // The vassal's unit has the same type as the garrison's new one, so the owner alone decides
    // which of them is trained.
    const int carried = create_soldier_unit(SUB_A, 8, UNIT_MODE_FOLLOWER);
    delete_soldier_unit(3);
    // The new unit takes the row that was just freed. The lookup by owner must therefore find a
    // row whose unit has been replaced since it was built.
    const int late = create_soldier_unit(HOME, 8, UNIT_MODE_GARRISON);
    EXPECT_EQ(late, 3);
    set_place_value(HOME, PLACE_VALUE_SOLDIER_LEVEL, 700);
    const int slv = get_place_soldier_level(HOME);
    // At a place level of 0 untrained units would already match, and the checks below would show
    // nothing.
    ASSERT_GT(slv, 0);
    decide_unit_upgrades(context);
    int trained = 0;
    // A garrison unit's owner is the place number on top of a base, which keeps it apart from the
    // numbers of characters.
    for (int u = first_unit_of_owner(GARRISON_OWNER_BASE + HOME); u != 0; u = next_unit_of_owner(u)) {
        EXPECT_EQ(soldier_unit_level(g_soldier_units[u]), slv) << u;
        ++trained;
    }
    // Comparing with the garrison counter catches a unit missing from the owner's chain, which the
    // loop by itself would pass over in silence.
    EXPECT_EQ(trained, g_place_economy[HOME].garrison_units);
    EXPECT_LT(soldier_unit_level(g_soldier_units[carried]), slv);
    EXPECT_TRUE(test_support::owner_index_matches_units());
}

TEST_F(LordDecisions, PatrolsGatherUntilTheDangerIsCovered) {
    g_clock_hour = 9;
    // The danger grid has 32 x 32 regions of 32 x 32 world cells each. Row 300 and column 300 both
    // fall into number 9, so the index is 9 + 9 x 32 = 297.
    const int region = (HOME_SITE % 1024) / 32 + (HOME_SITE / 32768) * 32;
    set_job(SUB_A, JOB_OFFICER, RANK_SERGEANT);
    // One patrol is already out.
    g_tasks[9].code = TASK_KIND_ERRAND_PATROL * 1000000;
    g_tasks[9].objective = 2005000;
    g_characters[SUB_B].task = 9;
    // With one patrol on its way, a danger of 14 counts as covered and 15 calls for another, so
    // the sergeant stays free in the first round and is sent in the second.
    for (int danger : {14, 15}) {
        g_danger_grid[region] = danger * 1000;
        g_characters[SUB_A].task = 0;
        g_characters[SUB_A].policy_state = 0;
        make_context();
        order_patrol(context);
        EXPECT_EQ(task_kind(SUB_A), danger == 14 ? 0 : TASK_KIND_ERRAND_PATROL) << danger;
    }
    EXPECT_EQ(order_flag(g_characters[SUB_A]), 1);
    EXPECT_EQ(g_followers[SUB_A].count, 2);  // two guards
}

TEST_F(LordDecisions, FugitiveHuntNeedsTwoPlacesAndSummonsNamesTheOnlyLord) {
    g_area_places[NEAR_A].kind = PLACE_KIND_TOWN;
    g_area_places[NEAR_A].site = HOME_SITE + 20;
    make_context();
    // A single town within reach is not enough and gives 0; the castle added below makes the
    // second place.
    EXPECT_EQ(pick_nearby_place(context), 0);
    g_area_places[NEAR_B].kind = PLACE_KIND_CASTLE;
    g_area_places[NEAR_B].site = HOME_SITE + 40;
    EXPECT_NE(pick_nearby_place(context), 0);
    // The other lord serves the same force and lives nearby: the summons names him.
    set_job(LORD, JOB_MONARCH, RANK_KING);
    g_characters[OTHER_LORD].superiors = LORD * 10000;
    g_characters[OTHER_LORD].home = 1000000 + NEAR_A * 10000 + 5;
    // With one candidate only, the answer does not depend on the draw.
    EXPECT_EQ(pick_summons_target(context), OTHER_LORD);
}

TEST_F(LordDecisions, FugitiveHuntWithNoFreeCellOrdersNothing) {
    g_clock_hour = 9;
    for (int p : {NEAR_A, NEAR_B}) {
        g_area_places[p].kind = PLACE_KIND_TOWN;
        g_area_places[p].site = HOME_SITE + 20;
    }
    set_job(SUB_A, JOB_OFFICER, RANK_SERGEANT);
    make_context();
    queue_rand(0);  // the order goes ahead
    order_fugitive_arrest(context);
    EXPECT_EQ(g_characters[SUB_A].task, 0);  // the area maps have no public cell
    // The order has to be given up before the guards are attached, or the sergeant would keep an
    // escort with no task to use it for.
    EXPECT_EQ(g_followers[SUB_A].count, 0);
}

}  // namespace

namespace {

// Fixture for the daily purchases into the castle's store. It empties the recipes and defines one
// item type for sale, so whatever appears in the store and whatever gold is missing comes from
// type 16.
class StorePurchases : public LordDecisions {
  protected:
    Snapshot<ItemTypeRecord, ITEM_TYPE_ROWS> item_types{g_item_types};
    Snapshot<RecipeRecord, RECIPE_ROWS> recipes{g_recipes};
    void SetUp() override {
        LordDecisions::SetUp();
        for (RecipeRecord& r : g_recipes) r = RecipeRecord{};
        g_item_types[16] = ItemTypeRecord{};
        g_item_types[16].type = 16;
        g_item_types[16].kind = 1;
        g_item_types[16].value = 100;
        g_recipes[16].facility = 10000;  // sold by a shop
        g_recipes[16].material_class = 6;
        g_clock_hour = 9;
        g_area_places[HOME].gold = 30000;
    }
    void TearDown() override {
        // Items are deleted while the store still names them, before the base TearDown wipes the
        // list. The loop relies on a deletion bringing the next item into slot 0; if the slot does
        // not change, it is cleared by hand so that the loop ends.
        while (g_place_stores[HOME][0] != 0) {
            const int before = g_place_stores[HOME][0];
            delete_item(before);
            if (g_place_stores[HOME][0] == before) g_place_stores[HOME][0] = 0;
        }
        LordDecisions::TearDown();
    }
    static int stored_of_type(int type) {
        int n = 0;
        // The count ends at the first empty slot, so it relies on the store being kept without
        // gaps.
        for (int i = 0; i < PLACE_STORE_SLOTS && g_place_stores[HOME][i] != 0; ++i)
            if (g_items[g_place_stores[HOME][i]].type == type) ++n;
        return n;
    }
};

TEST_F(StorePurchases, LockedCopiesDoNotCountTowardTheLimit) {
    for (int k = 0; k < 3; ++k) ASSERT_NE(create_item(16, HOME, CREATE_ITEM_PLACE_STORE), 0);
    // The third copy is locked, so only two count toward the limit of three and the store may grow
    // to four items.
    g_items[g_place_stores[HOME][2]].lock = 1000000;
    make_context();
    decide_store_purchases(context);
    EXPECT_EQ(stored_of_type(16), 4);  // one more: two unlocked plus one bought make three
    // An item worth 100 costs the place 150. The second call changes nothing, because three
    // unlocked copies are now in the store.
    EXPECT_EQ(g_area_places[HOME].gold, 30000 - 150);
    decide_store_purchases(context);
    EXPECT_EQ(stored_of_type(16), 4);
}

TEST_F(StorePurchases, RareGoodsNeedThePlaceToMatchTheirRarity) {
    g_item_types[16].rarity = 3;
    // This value of the place is set against the item's rarity: 2 is too low for a rarity of 3,
    // while 3 is just enough.
    g_area_places[HOME][8] = 2;
    make_context();
    decide_store_purchases(context);
    EXPECT_EQ(stored_of_type(16), 0);
    g_area_places[HOME][8] = 3;
    g_clock_hour = 10;  // only at nine
    decide_store_purchases(context);
    EXPECT_EQ(stored_of_type(16), 0);
    g_clock_hour = 9;
    decide_store_purchases(context);
    // A single call fills the empty store up to the limit of three, at 450 gold in all. The
    // refusals before it cost nothing.
    EXPECT_EQ(stored_of_type(16), 3);
    EXPECT_EQ(g_area_places[HOME].gold, 30000 - 3 * 150);
}

}  // namespace
