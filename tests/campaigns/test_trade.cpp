// Trade and caravans on a hand-made pair of places: the trade value, the partners and leaders
// offered, the order of a caravan with an unnamed officer, the profit and temporary workers.
#include <gtest/gtest.h>

#include "campaigns/divisions.h"
#include "campaigns/trade.h"
#include "division_fixture.h"
#include "field/model/places.h"
#include "kit_headless.h"
#include "talk/tasks.h"

namespace {

using namespace division_test;

constexpr int INNER = 61;  // the castle's inner area
constexpr int FAR_TOWN = 90;

int world_cell(int row, int column) { return row * 1024 + column; }

class Trade : public DivisionWorld {
  protected:
    void SetUp() override {
        DivisionWorld::SetUp();
        g_characters[LORD].job = JOB_MONARCH * 1000000;  // a force of his own
        g_area_places[CASTLE].site = world_cell(100, 100);
        g_area_places[TOWN].site = world_cell(100, 160);  // 60 cells away
        g_area_places[OTHER_CASTLE].site = world_cell(130, 100);
        make_place(FAR_TOWN, PLACE_KIND_TOWN, LORD, LORD, 1);
        g_area_places[FAR_TOWN].site = world_cell(100, 450);  // 350 cells away
        make_place(INNER, PLACE_KIND_SETTLEMENT, LORD, LORD, 1);
        g_area_places[INNER].parent = CASTLE;
        g_characters[RIVAL].job = JOB_MONARCH * 1000000;
    }
    // A caravan row of leader from CASTLE to TOWN, given by the lord.
    static int caravan_row(int leader) {
        const int row = 7;
        g_tasks[row] = {};
        g_tasks[row].code = TASK_KIND_CARAVAN * 1000000;
        g_tasks[row].client = LORD;
        g_tasks[row].taker = leader;
        g_tasks[row].target = TOWN;
        g_tasks[row].hours_left = 100;
        g_characters[leader].task = row;
        return row;
    }
};

TEST_F(Trade, ValueCountsDevelopmentDistanceAndAlliance) {
    // 150 in each place: Commerce 50 + Food 40 + Industry 30 + Magic 20 + Medical 5 + Population
    // 500 / 100; Security, THp and SLv do not count.
    for (int p : {CASTLE, TOWN}) set_values(p, 5000, 4000, 3000, 2000, 500, 9900, 500, 999, 9900);
    g_area_places[TOWN].ruler = RIVAL;
    EXPECT_EQ(calc_trade_value(CASTLE, TOWN), 300 * 120 / 100);  // 60 cells: d / 3 = 20
    g_relations[LORD][RIVAL] = g_relations[RIVAL][LORD] = 500 * 1000000 + FORCE_STATE_ALLIED * 1000;
    EXPECT_EQ(calc_trade_value(CASTLE, TOWN), 390);
    EXPECT_EQ(calc_trade_value(CASTLE, 0), 0);
}

TEST_F(Trade, PartnersAreCastlesAndTownsWithinReachNotAtWar) {
    int places[LAST_TERRITORY_PLACE + 2];
    EXPECT_EQ(list_trade_targets(places, CASTLE), 1);  // OTHER_CASTLE at war, FAR_TOWN too far
    EXPECT_EQ(places[0], TOWN);
    g_relations[LORD][RIVAL] = g_relations[RIVAL][LORD] = 500 * 1000000;
    EXPECT_EQ(list_trade_targets(places, CASTLE), 2);
    EXPECT_EQ(places[1], OTHER_CASTLE);
    EXPECT_EQ(places[2], 0);
}

TEST_F(Trade, LeadersAreTheLordsVassalsHomedThereBusyOnesFlagged) {
    static ListEntry list[SORTIE_CANDIDATE_CAPACITY];
    g_characters[OFFICER_B].task = 5;                              // busy
    set_character_status(g_characters[PLAYER], STATUS_INJURY, 3);  // injured: not listed
    EXPECT_EQ(list_caravan_leaders(list, CASTLE), 3);
    EXPECT_EQ(list[0].id, OFFICER);
    EXPECT_EQ(list[0].disabled, 0);
    EXPECT_EQ(list[1].id, OFFICER_B);
    EXPECT_EQ(list[1].disabled, 1);
    EXPECT_EQ(list[2].id, SQUIRE);  // in OFFICER's party
    EXPECT_EQ(list[2].disabled, 1);
    EXPECT_EQ(list[3].id, 0);
}

TEST_F(Trade, UnnamedOfficerByTheSoldierLevel) {
    const int table[][2] = {{0, 30},   {19, 30},  {20, 151}, {29, 151},
                            {30, 152}, {35, 152}, {39, 152}, {40, 153}};
    for (const auto& row : table) EXPECT_EQ(caravan_officer_unit_type(row[0]), row[1]) << row[0];

    g_area_places[CASTLE].soldier_level = 35 * 1000000;
    g_area_places[CASTLE].orders = 8 * 1000000;
    MapCell& post = g_area_cells[INNER][2622];
    post.terrain = 0;
    order_caravan(0, CASTLE, TOWN);
    EXPECT_EQ(post.terrain % 1000, 1);  // his party is counted on the post's cell
    post.terrain = 0;
    int officer = 0;
    for (int c = 500; c <= CHARACTER_LAST && officer == 0; ++c)
        if (g_characters[c].identity == 10152) officer = c;
    ASSERT_GT(officer, 0);
    const CharacterRecord& o = g_characters[officer];
    EXPECT_EQ(o.level, 35);
    EXPECT_EQ(character_master(o), LORD);
    EXPECT_EQ(character_rank(o), 4);
    EXPECT_EQ(o.location, 1000000 + INNER * 10000 + 2622);
    EXPECT_EQ(o.home, o.location);
    EXPECT_EQ(o.party, officer);
    EXPECT_EQ(get_place_order_count(CASTLE), 5);  // 8 - 1 = 7: a pool of 7 or more becomes 5
    ASSERT_GT(o.task, 0);
    EXPECT_EQ(task_kind(g_tasks[o.task]), TASK_KIND_DIVISION_LEADER);
    EXPECT_EQ(g_tasks[o.task].aux3, MARCH_MODE_CARAVAN);
    EXPECT_EQ(g_tasks[o.task].aux2, 5);         // Food days
    EXPECT_EQ(g_tasks[o.task].hunt_target, 3);  // Medical days
    EXPECT_EQ(get_place_resource(CASTLE), 50);
}

TEST_F(Trade, NoFreeCharacterRowMeansNoCaravanAndNothingPaid) {
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) g_characters[c].state = 1;
    g_area_places[CASTLE].orders = 2 * 1000000;
    order_caravan(0, CASTLE, TOWN);
    EXPECT_EQ(get_place_order_count(CASTLE), 2);
    EXPECT_EQ(get_place_resource(CASTLE), 100);
    for (int t = 1; t < 20; ++t) EXPECT_EQ(g_tasks[t].code, 0);
    // Nor does a target outside the places, or the home itself.
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) g_characters[c].state = 0;
    for (int bad : {0, 300, CASTLE}) order_caravan(0, CASTLE, bad);
    EXPECT_EQ(get_place_order_count(CASTLE), 2);
    EXPECT_EQ(get_place_resource(CASTLE), 100);
    // An empty pool makes no officer either.
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) g_characters[c].state = 0;
    g_area_places[CASTLE].orders = 0;
    order_caravan(0, CASTLE, TOWN);
    EXPECT_EQ(get_place_resource(CASTLE), 100);
}

TEST_F(Trade, ProfitIsHeldUntilHomeThenPaidAndCapped) {
    // Trade value 390 and skill 50 (trade skill 20 + 2 x Int 15): base (390 + 300) x 10 = 6900.
    for (int p : {CASTLE, TOWN}) set_values(p, 5000, 4000, 3000, 2000, 500, 0, 500, 0, 0);
    g_area_places[TOWN].ruler = RIVAL;
    g_relations[LORD][RIVAL] = g_relations[RIVAL][LORD] = 500 * 1000000 + FORCE_STATE_ALLIED * 1000;
    g_character_growth[OFFICER][SKILL_NEGOTIATION] = 2000;
    g_character_stats[OFFICER].intelligence = 15;
    g_characters[SQUIRE].party = SQUIRE;  // alone in his party
    g_parties[OFFICER].members[1] = 0;
    const int row = caravan_row(OFFICER);
    const int gold = g_area_places[CASTLE].gold;

    headless::queue_rand(0);
    collect_trade_profit(OFFICER);
    EXPECT_EQ(g_tasks[row].aux_code, 5865);  // 85 %
    EXPECT_EQ(task_state(g_tasks[row]), TASK_STATE_REPORT);
    EXPECT_EQ(g_tasks[row].hours_left, -1);
    EXPECT_EQ(g_characters[OFFICER].busy_countdown / 1000000, 999);
    EXPECT_GT(g_character_growth[OFFICER][SKILL_NEGOTIATION], 2000);
    EXPECT_EQ(g_area_places[CASTLE].gold, gold);  // nothing paid before the caravan is home

    g_character_growth[OFFICER][SKILL_NEGOTIATION] = 2000;
    g_tasks[row].code = TASK_KIND_CARAVAN * 1000000;
    headless::queue_rand(30);
    collect_trade_profit(OFFICER);
    EXPECT_EQ(g_tasks[row].aux_code, 7935);  // 115 %

    g_area_places[CASTLE].gold = 9999000;
    caravan_home(OFFICER);
    EXPECT_EQ(g_area_places[CASTLE].gold, 9999999);
    EXPECT_EQ(g_tasks[row].code, 0);
    EXPECT_EQ(g_characters[OFFICER].task, 0);
}

TEST_F(Trade, TemporaryWorkersStopAtTheResourceCap) {
    set_place_resource(CASTLE, 280);
    EXPECT_EQ(temporary_workers_refusal(CASTLE), 0);
    apply_temporary_workers(CASTLE);
    EXPECT_EQ(get_place_resource(CASTLE), 300);
    EXPECT_EQ(g_area_places[CASTLE].gold, 90000);
    EXPECT_EQ(logged("領地のResourceが増加しました"), 1);
    EXPECT_EQ(temporary_workers_refusal(CASTLE), 1);  // at the cap

    set_place_resource(CASTLE, 100);
    g_traits[LORD][4] = 41;  // work costs less
    EXPECT_EQ(temporary_workers_cost(CASTLE), 9000);
    g_area_places[CASTLE].gold = 8999;
    EXPECT_EQ(temporary_workers_refusal(CASTLE), 2);
    apply_temporary_workers(CASTLE);
    EXPECT_EQ(get_place_resource(CASTLE), 100);
}

}  // namespace
