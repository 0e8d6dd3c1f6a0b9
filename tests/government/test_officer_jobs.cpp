// The jobs of unnamed officers: creation, cancellation, completion and the order count.
#include "economy_fixture.h"
#include "field/model/places.h"
#include "government/officer_jobs.h"
#include "government/development_work.h"
#include "items/item_tables.h"
#include "state/talk.h"

using namespace economy_test;

namespace {

// Runs the jobs handed to the unnamed officer from creation to their end in a world of one town,
// and checks what the town gains or loses. create_officer_job fills a row of g_officer_jobs and
// uses up one of the town's orders, then repeated calls of run_officer_jobs age the row until it
// completes, fails or is cancelled. Rows, places, characters and the message log are global, so
// the fixture resets the tables before each test, and later steps inside a test build on what
// earlier ones left behind.
constexpr int LORD = 30;

class OfficerJobs : public EconomyWorld {
  protected:
    // The town starts with a single order, so a created job shows as 0 and a returned order as 1.
    // The player is the giver, which is what makes the job messages appear in the log.
    void SetUp() override {
        EconomyWorld::SetUp();
        std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
        std::memset(g_character_growth, 0, sizeof g_character_growth);
        std::memset(g_traits, 0, sizeof g_traits);
        std::memset(g_character_items, 0, sizeof g_character_items);
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_parties, 0, sizeof g_parties);
        make_place(TOWN, PLACE_KIND_TOWN, LORD, LORD, 2);
        make_character(LORD, JOB_MONARCH, 0, TOWN);
        g_characters[LORD].rank = 10 * 1000000;
        make_character(OFFICER_STAND_IN_ID, JOB_OFFICER, 0, 0);
        g_area_places[TOWN].gold = 10000;
        set_place_resource(TOWN, 100);
        set_place_order_count(TOWN, 1);
        g_place_economy[TOWN].territory_hp_cap = 3000;
        g_place_economy[TOWN].commerce_cap = 3000;
        g_player = LORD;
    }
    // One call of run_officer_jobs is one tick, so a fresh job needs OFFICER_JOB_TICKS calls to
    // finish.
    static void tick(int n) {
        for (int k = 0; k < n; ++k) run_officer_jobs();
    }
};

TEST_F(OfficerJobs, DevelopmentJobTakesAnOrderAndCompletesAfter1800Ticks) {
    set_place_value(TOWN, PLACE_VALUE_COMMERCE, 1500);
    g_character_stats[OFFICER_STAND_IN_ID].intelligence = 60;
    const int row = create_officer_job(LORD, TOWN, TOWN, 1, 0);
    ASSERT_EQ(row, 1);
    EXPECT_EQ(get_place_order_count(TOWN), 0);
    EXPECT_EQ(g_officer_jobs[row].giver_ruler, LORD);

    // One tick short of the end nothing has been paid and the row is still in use: the cost falls
    // due at completion, not at creation.
    tick(OFFICER_JOB_TICKS - 1);
    EXPECT_EQ(g_area_places[TOWN].gold, 10000);
    EXPECT_EQ(g_officer_jobs[row].kind, 1);
    tick(1);
    EXPECT_EQ(g_officer_jobs[row].kind, 0);
    // Commerce work costs 5000, so 10000 becomes 5000. Intelligence 60 yields 90 points, and 1500
    // + 90 stays under the cap of 3000.
    EXPECT_EQ(g_area_places[TOWN].gold, 5000);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_COMMERCE), 1590);  // 60 x 150 %
    EXPECT_EQ(get_place_order_count(TOWN), 1);
    EXPECT_EQ(character_ordered_work(g_characters[OFFICER_STAND_IN_ID]), 0);
    EXPECT_EQ(character_master(g_characters[OFFICER_STAND_IN_ID]), LORD);
    EXPECT_EQ(logged("士官某は内政の任務を終了しました。"), 1);
}

// The limits are tested from both sides: 2500 Gold just covers the repair and leaves 0, while 4999
// is one short of the 5000 for commerce work. With 49 resource the repair stops although Gold is
// plentiful, and no Gold is taken.
TEST_F(OfficerJobs, ShortGoldOrResourceEndsTheJobUnpaid) {
    struct Case {
        int kind, gold, resource, gold_after;
        const char* line;
    } cases[] = {
        {8, 2500, 100, 0, "士官某は内政の任務を終了しました。"},  // exactly enough for a repair
        {1, 4999, 100, 4999, "士官某は必要なＧｏｌｄが足りないため任務を中止しました。"},
        {8, 9000, 49, 9000, "士官某は必要なＲｅｓが足りないため任務を中止しました。"},
    };
    for (const Case& c : cases) {
        SetUp();
        g_area_places[TOWN].gold = c.gold;
        set_place_resource(TOWN, c.resource);
        create_officer_job(LORD, TOWN, TOWN, c.kind, 0);
        tick(OFFICER_JOB_TICKS);
        EXPECT_EQ(g_area_places[TOWN].gold, c.gold_after) << c.kind;
        EXPECT_EQ(logged(c.line), 1) << c.kind;
        // The order comes back whether the job was carried out or given up.
        EXPECT_EQ(get_place_order_count(TOWN), 1) << c.kind;
    }
}

TEST_F(OfficerJobs, ChangeOfRulerCancelsAndGivesTheOrderBack) {
    const int row = create_officer_job(LORD, TOWN, TOWN, 1, 0);
    tick(10);
    // The row remembers the giver's ruler, so a town under ruler 99 no longer matches it. The next
    // tick cancels the job without waiting for its full time.
    g_area_places[TOWN].ruler = 99;
    tick(1);
    EXPECT_EQ(g_officer_jobs[row].kind, 0);
    EXPECT_EQ(g_officer_jobs[row].ticks, 0);
    EXPECT_EQ(get_place_order_count(TOWN), 1);
    EXPECT_EQ(logged("命令時と状況が変わったため士官某は任務を中止しました。"), 1);

    // Another giver's job: the same effect, no message.
    g_player = 1;
    // Emptied so that the cancellation line from the first half cannot be counted below.
    clear_message_log();
    create_officer_job(LORD, TOWN, TOWN, 1, 0);
    tick(1);
    EXPECT_EQ(get_place_order_count(TOWN), 1);
    EXPECT_EQ(logged("士官某"), 0);
}

// Creating a job at 0 orders still works and does not go negative; finishing one at 5 does not
// reach 6. A return value of 0 means no row was made, which is why usable rows start at 1.
TEST_F(OfficerJobs, OrderCountStaysWithinZeroAndFiveAndBadRequestsMakeNothing) {
    set_place_order_count(TOWN, 0);
    EXPECT_NE(create_officer_job(LORD, TOWN, TOWN, 1, 0), 0);
    EXPECT_EQ(get_place_order_count(TOWN), 0);
    set_place_order_count(TOWN, 5);
    tick(OFFICER_JOB_TICKS);
    EXPECT_EQ(get_place_order_count(TOWN), 5);

    EXPECT_EQ(create_officer_job(LORD, TOWN, TOWN, 9, 0), 0);
    EXPECT_EQ(create_officer_job(LORD, 600, TOWN, 1, 0), 0);
    EXPECT_EQ(create_officer_job(0, TOWN, TOWN, 1, 0), 0);
    // A nonzero kind marks a row as taken, so this fills the table and leaves no room for another
    // job.
    for (int row = 1; row <= OFFICER_JOB_LAST; ++row) g_officer_jobs[row].kind = 1;
    EXPECT_EQ(create_officer_job(LORD, TOWN, TOWN, 1, 0), 0);

    // A stored row with an unknown kind is freed without effect.
    std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
    set_place_order_count(TOWN, 2);
    g_officer_jobs[3] = OfficerJobRecord{77, LORD, TOWN, TOWN, 0, LORD, 0, {}, {}};
    tick(1);
    EXPECT_EQ(g_officer_jobs[3].kind, 0);
    // The order is still handed back, 2 becoming 3, even though the kind is unknown.
    EXPECT_EQ(get_place_order_count(TOWN), 3);
}

// The target is valid when the job is created and gone before it ends. The job then counts as
// failed, not cancelled, and its order returns.
TEST_F(OfficerJobs, RecruitmentFailsForATargetGoneMeanwhile) {
    make_character(50, 0, 0, 0);
    create_officer_job(LORD, TOWN, 50, OFFICER_JOB_RECRUIT, 0);
    g_characters[50].state = CHARACTER_STATE_GONE;
    tick(OFFICER_JOB_TICKS);
    EXPECT_EQ(character_master(g_characters[50]), 0);
    EXPECT_EQ(logged("士官某は登用の任務に失敗しました。"), 1);
    EXPECT_EQ(get_place_order_count(TOWN), 1);
}

TEST_F(OfficerJobs, RefusedGiftGoesBackButAVoidJobKeepsIt) {
    constexpr int OTHER = 60;
    make_character(OTHER, JOB_MONARCH, 0, OTHER_CASTLE);
    g_characters[OTHER].rank = 10 * 1000000;
    make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, OTHER, OTHER, 3);
    g_area_places[TOWN].gold = 1000;
    create_officer_job(LORD, TOWN, OTHER, OFFICER_JOB_DIPLOMACY_FIRST + 0, 3000);  // a gift
    tick(OFFICER_JOB_TICKS);
    // Creation does not take the 3000 from the town, so the returned gift shows as a gain: 1000 +
    // 3000 = 4000.
    EXPECT_EQ(g_area_places[TOWN].gold, 4000);
    EXPECT_EQ(logged("士官某は外交の任務に失敗しました。"), 1);

    // Aid while not allied is void: the gift stays spent.
    create_officer_job(LORD, TOWN, OTHER, OFFICER_JOB_DIPLOMACY_FIRST + 3, 3000);
    tick(OFFICER_JOB_TICKS);
    EXPECT_EQ(g_area_places[TOWN].gold, 4000);
    EXPECT_EQ(logged("命令時と状況が変わったため士官某は外交を中止しました。"), 1);

    // A gift job whose target is no longer a ruler is dropped and its Gold goes back.
    set_character_job(g_characters[OTHER], 0);
    create_officer_job(LORD, TOWN, OTHER, OFFICER_JOB_DIPLOMACY_FIRST + 0, 2000);
    tick(OFFICER_JOB_TICKS);
    // Here the gift does return, 4000 + 2000 = 6000, though the message is the same one the void
    // job logged, hence the count of 2.
    EXPECT_EQ(g_area_places[TOWN].gold, 6000);
    EXPECT_EQ(logged("命令時と状況が変わったため士官某は外交を中止しました。"), 2);
}

TEST_F(OfficerJobs, ReturnedGiftItemIsNoLongerMarkedHeld) {
    constexpr int OTHER = 60, ITEM = 7;
    make_character(OTHER, JOB_MONARCH, 0, OTHER_CASTLE);
    set_character_job(g_characters[OTHER], 0);  // no longer a ruler: the job is dropped and the gift returned
    g_items[ITEM].type = 1;
    set_item_container(g_items[ITEM], CONTAINER_OWN, 1);
    // The last two digits of container carry the gift mark. It has to be cleared on return, or the
    // item would lie in the store still marked as held.
    g_items[ITEM].container += 1;  // held as the officer's gift
    g_items[ITEM].owner = OFFICER_STAND_IN_ID;
    g_character_items[OFFICER_STAND_IN_ID].own[0] = ITEM;
    // A gift of 100000 plus an id means an item instead of Gold, here 100007 for item 7. It goes
    // back to the town's store and not to the officer.
    create_officer_job(LORD, TOWN, OTHER, OFFICER_JOB_DIPLOMACY_FIRST + 0, 100000 + ITEM);
    tick(OFFICER_JOB_TICKS);
    EXPECT_EQ(get_container_kind(g_items[ITEM]), CONTAINER_PLACE_STORE);
    EXPECT_EQ(g_items[ITEM].owner, TOWN);
    EXPECT_EQ(units_pair(g_items[ITEM].container), 0);
    EXPECT_TRUE(is_item_settled(g_items[ITEM]));
}

}  // namespace
