// Development work on castles and towns, and becoming a vassal.
#include "economy_fixture.h"
#include "government/development_work.h"
#include "government/vassals.h"
#include "state/talk.h"

using namespace economy_test;

namespace {

// Row numbers in the character table. WORKER serves LORD directly, and LORD is both ruler and lord
// of TOWN, so the hour's work draws on the stats of one and the Gold of the other's town.
constexpr int WORKER = 40;
constexpr int LORD = 30;

// Gives each test one town with known Gold, Resource and caps, and one officer standing in it. A
// test sets stats and an order, calls the government function directly and reads the global tables
// back; no clock runs.
class DevelopmentWork : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        // Table tests call SetUp() again for each case, so these tables must be emptied here.
        // Otherwise a trait given in one case would still raise the gain or lower the cost in the
        // next.
        std::memset(g_character_growth, 0, sizeof g_character_growth);
        std::memset(g_traits, 0, sizeof g_traits);
        std::memset(g_character_items, 0, sizeof g_character_items);
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_parties, 0, sizeof g_parties);
        std::memset(g_character_names, 0, sizeof g_character_names);
        make_place(TOWN, PLACE_KIND_TOWN, LORD, LORD, 2);
        make_character(LORD, JOB_MONARCH, 0, TOWN);
        // The rank sits in the millions, above other digits of the same field, so this is rank 10.
        g_characters[LORD].rank = 10 * 1000000;
        make_character(WORKER, JOB_OFFICER, LORD, TOWN);
        // The place row sits in the ten-thousands digits. The work finds its town through this
        // location, so a worker without it does nothing.
        g_characters[WORKER].location = 1000000 + TOWN * 10000 + 100;
        g_area_places[TOWN].gold = 10000;
        // An hour of commerce uses 50 Resource, so this covers two.
        set_place_resource(TOWN, 100);
        PlaceEconomyRecord& e = g_place_economy[TOWN];
        // Gains shrink as a value nears its cap. With every cap at 3000, a value of 1500 gives a
        // rate of 150 percent, which most expected numbers below rely on.
        e.commerce_cap = e.food_cap = e.industry_cap = e.magic_cap = e.medicine_cap = 3000;
        e.soldier_level_cap = 3000;
        e.territory_hp_cap = 3000;
        g_player = LORD;
    }
    static void order(int work) { set_character_ordered_work(g_characters[WORKER], work); }
    // Puts the trait in the first empty slot, where 0 means empty. If all 20 are taken the trait
    // is dropped silently.
    static void give_trait(int c, int trait) {
        for (int k = 0; k < 20; ++k)
            if (g_traits[c][k] == 0) {
                g_traits[c][k] = trait;
                return;
            }
    }
};

TEST_F(DevelopmentWork, CommerceHourPaysRaisesReportsAndClearsTheCode) {
    g_character_stats[WORKER].intelligence = 60;
    g_character_growth[WORKER][SKILL_NEGOTIATION] = 2000;
    g_character_stats[LORD].intelligence = 50;
    g_character_stats[LORD].com = 50;
    set_place_value(TOWN, PLACE_VALUE_COMMERCE, 1500);
    // A second value is set only to show that commerce work leaves it alone.
    set_place_value(TOWN, PLACE_VALUE_FOOD, 777);
    // The low digits hold work code 1 in the thousands and 3 hours; the 5 in the millions is
    // separate and must survive the clearing.
    g_characters[WORKER].activity = 5 * 1000000 + 1 * 1000 + 3;

    apply_development_work(WORKER);

    // The gain is 142. At rate 150 that is a base of 95, rounded down from 142.5: the worker's
    // intelligence gives 60, and his skill growth and the lord's stats give the other 35.
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_COMMERCE), 1642);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_FOOD), 777);
    EXPECT_EQ(g_area_places[TOWN].gold, 5000);
    EXPECT_EQ(get_place_resource(TOWN), 50);
    // The log compares shown values, which are hundredths of the stored ones: 1500 shows 15 and
    // 1642 shows 16, so the rise is reported.
    EXPECT_EQ(logged("TownのCommeが上昇しました。"), 1);
    EXPECT_EQ(g_characters[WORKER].activity, 5 * 1000000);  // work code and hours cleared
}

TEST_F(DevelopmentWork, GainsByKindCapAndTraits) {
    struct Case {
        const char* what;
        // A trait of 0 means none is given. gold_left is what remains of the 10000 from SetUp(),
        // and reported is the number of log lines expected.
        int work, value_code, before, worker_stat, trait, gold_left, after, reported;
    } cases[] = {
        // Com 60 at Secur 1500: R 200, M 150, 90 x 4.
        {"security", WORK_SECURITY, PLACE_VALUE_SECURITY, 1500, 60, 0, 7500, 1860, 1},
        // Int 100 repairing THp 1500 with trait 41: 1750 Gold, 150 x 5.
        {"repair, trait 41", WORK_REPAIR, PLACE_VALUE_THP, 1500, 100, 41, 8250, 2250, 1},
        // Value 0 under 3000: M 300.
        {"from zero", WORK_COMMERCE, PLACE_VALUE_COMMERCE, 0, 40, 0, 5000, 120, 1},
        // At the cap: still paid, nothing moves, no report.
        {"at cap", WORK_COMMERCE, PLACE_VALUE_COMMERCE, 3000, 40, 0, 5000, 3000, 0},
        // THp at its cap still reports.
        {"thp at cap", WORK_REPAIR, PLACE_VALUE_THP, 3000, 40, 0, 7500, 3000, 1},
        // Above the cap: brought down to it (the shown value moves, so it is reported).
        {"above cap", WORK_COMMERCE, PLACE_VALUE_COMMERCE, 3500, 40, 0, 5000, 3000, 1},
        // The work's own trait (33) adds 5: 45 x 1.5 (15 still shows 15: no report).
        {"trait 33", WORK_COMMERCE, PLACE_VALUE_COMMERCE, 1500, 40, 33, 5000, 1567, 0},
        // A small gain inside the same shown value is not reported.
        {"hidden gain", WORK_COMMERCE, PLACE_VALUE_COMMERCE, 2910, 40, 0, 5000, 2931, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        g_character_stats[WORKER].intelligence = c.worker_stat;
        // Both stats get the same number because the kinds of work read different ones: security
        // uses com, repair uses intelligence.
        g_character_stats[WORKER].com = c.worker_stat;
        if (c.trait) give_trait(WORKER, c.trait);
        set_place_value(TOWN, c.value_code, c.before);
        order(c.work);
        apply_development_work(WORKER);
        EXPECT_EQ(get_place_value(TOWN, c.value_code), c.after) << c.what;
        EXPECT_EQ(g_area_places[TOWN].gold, c.gold_left) << c.what;
        // Only the ending of the message is matched, so a report about any value would count.
        EXPECT_EQ(logged("が上昇しました。"), c.reported) << c.what;
        EXPECT_EQ(character_ordered_work(g_characters[WORKER]), 0) << c.what;
    }
}

TEST_F(DevelopmentWork, UnpaidHourAbortsTheMissionAndKeepsTheCode) {
    // One Gold short of the 5000 that a commerce hour costs.
    g_area_places[TOWN].gold = 4999;
    set_place_value(TOWN, PLACE_VALUE_COMMERCE, 1500);
    order(WORK_COMMERCE);
    apply_development_work(WORKER);  // no task: the code waits for the next hour
    EXPECT_EQ(character_ordered_work(g_characters[WORKER]), WORK_COMMERCE);

    g_tasks[7].code = 101 * 1000000 + 1000 + 1;
    // The task and the character point at each other; the abort needs this link to reach the
    // mission from the worker.
    g_tasks[7].taker = WORKER;
    g_characters[WORKER].task = 7;
    apply_development_work(WORKER);
    EXPECT_EQ(g_area_places[TOWN].gold, 4999);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_COMMERCE), 1500);
    // Only a change of the task's code is checked, not the value it takes after the abort.
    EXPECT_NE(g_tasks[7].code, 101 * 1000000 + 1000 + 1);  // the mission was aborted

    // Repair costs 2500 and goes ahead with the same Gold.
    order(WORK_REPAIR);
    apply_development_work(WORKER);
    EXPECT_EQ(g_area_places[TOWN].gold, 2499);

    // Resource short: nothing paid either.
    set_place_resource(TOWN, 49);
    order(WORK_REPAIR);
    apply_development_work(WORKER);
    EXPECT_EQ(g_area_places[TOWN].gold, 2499);
}

TEST_F(DevelopmentWork, BadCodesAndPlacesChangeNothing) {
    set_place_value(TOWN, PLACE_VALUE_COMMERCE, 1500);
    for (int work : {0, 9, 30}) {
        order(work);
        apply_development_work(WORKER);
    }
    order(WORK_COMMERCE);
    // The order is now valid, so the missing place alone must stop the work.
    g_characters[WORKER].location = 0;  // on the world map
    apply_development_work(WORKER);
    // Ids outside the character table must return before any row is read.
    apply_development_work(0);
    apply_development_work(5000);
    EXPECT_EQ(g_area_places[TOWN].gold, 10000);
    // The order stays in place, unlike after a paid hour, which clears it.
    EXPECT_EQ(character_ordered_work(g_characters[WORKER]), WORK_COMMERCE);
}

TEST_F(DevelopmentWork, LordlessPlaceUsesTheStandInsTerms) {
    g_area_places[TOWN].lord = 0;
    g_character_stats[OFFICER_STAND_IN_ID].intelligence = 100;
    g_character_stats[OFFICER_STAND_IN_ID].com = 100;
    set_place_value(TOWN, PLACE_VALUE_COMMERCE, 1500);
    order(WORK_COMMERCE);
    apply_development_work(WORKER);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_COMMERCE), 1500 + 50 * 150 / 100);
}

// ---------------------------------------------------------------- becoming a vassal

class Vassals : public DevelopmentWork {};

// For a newcomer without a job, fame decides both: 3999 makes a soldier of rank 3 and 4000 an
// officer of rank 4. A serving officer keeps his rank even with fame 9000, while a monarch steps
// down to corps leader.
TEST_F(Vassals, RankAndJobFromFame) {
    struct Case {
        int job, rank, fame, job_after, rank_after;
    } cases[] = {
        {0, 0, 3999, JOB_SOLDIER, 3},
        {0, 0, 4000, JOB_OFFICER, 4},
        {0, 0, 12000, JOB_OFFICER, 8},
        {0, 0, 500, JOB_SOLDIER, RANK_PRIVATE},
        {JOB_MONARCH, 9, 2000, JOB_CORPS_LEADER, 6},
        {JOB_OFFICER, 4, 9000, JOB_OFFICER, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        make_character(50, c.job, 0, CASTLE);
        if (c.job == JOB_MONARCH) make_place(CASTLE, PLACE_KIND_CASTLE, 50, 50, 2);  // his own seat
        // The 123 stands for the other data below the rank digits; changing the rank must not
        // disturb it.
        g_characters[50].rank = c.rank * 1000000 + 123;
        // Fame is stored in the digits above the lowest four.
        g_characters[50].fame_evil = c.fame * 10000;
        make_vassal(LORD, 50, VASSAL_MODE_RECRUIT);
        EXPECT_EQ(character_job(g_characters[50]), c.job_after) << c.fame;
        EXPECT_EQ(character_rank(g_characters[50]), c.rank_after) << c.fame;
        EXPECT_EQ(g_characters[50].rank % 1000000, 123) << c.fame;
        EXPECT_EQ(character_master(g_characters[50]), LORD);
    }
}

// The newcomer brings his castle and his own man over to LORD, but a vassal of his who is lent
// from another ruler goes back to that ruler.
TEST_F(Vassals, CastlesAndVassalsFollowButForeignLentVassalsStay) {
    constexpr int NEWCOMER = 50, HIS_MAN = 51, LENT = 52, OTHER_RULER = 60;
    make_character(OTHER_RULER, JOB_MONARCH, 0, OTHER_CASTLE);
    g_characters[OTHER_RULER].rank = 10 * 1000000;
    make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, OTHER_RULER, OTHER_RULER, 3);
    make_character(NEWCOMER, JOB_LORD, 0, 0);
    g_characters[NEWCOMER].rank = 5 * 1000000;
    make_place(CASTLE, PLACE_KIND_CASTLE, NEWCOMER, NEWCOMER, 2);
    make_character(HIS_MAN, JOB_OFFICER, NEWCOMER, 0);
    make_character(LENT, JOB_OFFICER, NEWCOMER, 0);
    // The master is in the upper digits and the lender in the lower four. Afterwards the lender
    // becomes the master and the lower part is 0.
    g_characters[LENT].superiors = NEWCOMER * 10000 + OTHER_RULER;
    std::strcpy(g_character_names[NEWCOMER], "Ned");

    make_vassal(LORD, NEWCOMER, VASSAL_MODE_RECRUIT);

    EXPECT_EQ(g_area_places[CASTLE].ruler, LORD);
    // His man keeps serving him and reaches LORD through him, so the direct master does not
    // change.
    EXPECT_EQ(character_master(g_characters[HIS_MAN]), NEWCOMER);
    EXPECT_EQ(g_characters[LENT].superiors, OTHER_RULER * 10000);
    EXPECT_EQ(logged("Nedが配下になりました。"), 1);
}

TEST_F(Vassals, NoLordDoesNothingAndCyclesEnd) {
    make_character(50, 0, 0, 0);
    // Fame 5000 would earn an officer's rank, so a rank still at 0 proves that the calls stopped
    // early.
    g_characters[50].fame_evil = 5000 * 10000;
    make_vassal(0, 50, VASSAL_MODE_RECRUIT);
    make_vassal(3000, 50, VASSAL_MODE_RECRUIT);
    EXPECT_EQ(g_characters[50].superiors, 0);
    EXPECT_EQ(character_rank(g_characters[50]), 0);

    // 51 and 52 serve each other; both are carried once and the walk ends.
    make_character(51, JOB_OFFICER, 52, 0);
    make_character(52, JOB_OFFICER, 51, 0);
    // Following vassals from 51 leads to 52 and back to 51. Without a guard against repeats the
    // walk would never return, so a failure here shows as a hang.
    propagate_allegiance(LORD, 51, 0);
    propagate_allegiance(LORD, 51, 1);
    EXPECT_EQ(character_rank(g_characters[52]), RANK_PRIVATE);
}

// Submitting must not give the new lord experience, though the monarch's job still changes to
// corps leader.
TEST_F(Vassals, SubmissionLeavesRelationsAndGrowthAlone) {
    make_character(50, JOB_MONARCH, 0, CASTLE);
    make_place(CASTLE, PLACE_KIND_CASTLE, 50, 50, 2);
    g_characters[50].rank = 9 * 1000000;
    g_characters[50].level = 20;
    const int before = g_character_growth[LORD].experience;
    make_vassal(LORD, 50, VASSAL_MODE_SUBMIT);
    EXPECT_EQ(g_character_growth[LORD].experience, before);
    EXPECT_EQ(character_job(g_characters[50]), JOB_CORPS_LEADER);
}

TEST_F(Vassals, ForeignPartyMembersAreExpelled) {
    constexpr int OTHER_RULER = 60;
    make_character(OTHER_RULER, JOB_MONARCH, 0, OTHER_CASTLE);
    g_characters[OTHER_RULER].rank = 10 * 1000000;
    make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, OTHER_RULER, OTHER_RULER, 3);
    make_character(50, JOB_OFFICER, LORD, 0);
    make_character(51, JOB_OFFICER, OTHER_RULER, 0);
    make_character(52, 0, 0, 0);  // no force: stays
    // Membership is kept twice, in each character's party field and in the party's member list
    // with its count, so both are filled to agree.
    for (int c : {50, 51, 52}) g_characters[c].party = 50;
    g_parties[50].members[0] = 50;
    g_parties[50].members[1] = 51;
    g_parties[50].members[2] = 52;
    g_parties[50].count = 3;
    // The leader's force is LORD's. Member 51 answers to another monarch and must leave; 52 has no
    // superior, so he belongs to no rival force.
    expel_foreign_party_members(50);
    EXPECT_NE(g_characters[51].party, 50);
    EXPECT_EQ(g_characters[52].party, 50);
}

}  // namespace
