// Pay day and the daily and hourly upkeep of castles and towns.
#include "economy_fixture.h"
#include "government/territory_economy.h"
#include "government/territory_upkeep.h"

using namespace economy_test;

namespace {

// The town belongs to ruler 10 and lord 11, neither of them the player. Income and population cap
// are written straight into its economy record, because all tests but the pay day one run without
// recompute_territory_economy().
class TerritoryUpkeep : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        make_place(TOWN, PLACE_KIND_TOWN, 10, 11, 3);
        make_character(10, JOB_MONARCH, 0, TOWN);
        make_character(11, JOB_LORD, 10, TOWN);
        g_character_stats[11].cha = 40;
        g_character_stats[11].com = 50;
        // Comme 20, Ind 15, Magic 10, Food 25, Medic 10 (whole), Popul 3000, Secur 20.
        set_values(TOWN, 2000, 2500, 1500, 1000, 1000, 2000, 3000, 0, 0);
        g_place_economy[TOWN].population_cap = 9999;
        g_place_economy[TOWN].income = 500;
    }
};

TEST_F(TerritoryUpkeep, IncomeRankProgressPopulationAndCapacity) {
    g_area_places[TOWN].gold = 100;
    collect_place_income(TOWN);
    EXPECT_EQ(g_area_places[TOWN].gold, 100 + 500 + 20000);  // not the player's: the town bonus
    EXPECT_EQ(get_place_rank_progress(TOWN), 163);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_POPULATION), 3073);
    EXPECT_EQ(get_place_call_up_capacity(TOWN), 3);  // 3073 / 800 = 3

    // The population stops at its cap; capacity grows by Popul / 800 when above 3.
    set_place_value(TOWN, PLACE_VALUE_POPULATION, 7990);
    g_place_economy[TOWN].population_cap = 8000;
    // Growth comes before the capacity: 7990 rises to the cap of 8000, which adds 8000 / 800 = 10
    // to the 3 already there. Counting from 7990 would add 9 and give 12.
    collect_place_income(TOWN);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_POPULATION), 8000);
    EXPECT_EQ(get_place_call_up_capacity(TOWN), 13);
}

TEST_F(TerritoryUpkeep, RankRisesWithoutCarryAndStopsAtTen) {
    g_area_places[TOWN].rank = 9;
    // At 999 the next gain completes the rank. The surplus is dropped, so progress restarts at 0,
    // and at rank 10 a further collection adds none.
    set_place_rank_progress(TOWN, 999);
    collect_place_income(TOWN);
    EXPECT_EQ(g_area_places[TOWN].rank, 10);
    EXPECT_EQ(get_place_rank_progress(TOWN), 0);
    collect_place_income(TOWN);
    EXPECT_EQ(get_place_rank_progress(TOWN), 0);
    EXPECT_EQ(g_area_places[TOWN].rank, 10);
}

TEST_F(TerritoryUpkeep, ProgressOfAStrongLordAtTheLowestRanksDoesNotOverflow) {
    // R is about 693,000 at rank 1 with these values; with Cha + Com near 2000 the product
    // passes 2^31.
    g_area_places[TOWN].rank = 1;
    set_values(TOWN, 9999, 9999, 9999, 9999, 9999, 3000, 9999, 0, 0);
    g_character_stats[11].cha = 999;
    g_character_stats[11].com = 999;
    set_place_rank_progress(TOWN, 0);
    collect_place_income(TOWN);
    // Even a gain this large buys a single rank per collection.
    EXPECT_EQ(g_area_places[TOWN].rank, 2);
}

TEST_F(TerritoryUpkeep, TheUnnamedOfficerStandsInForAMissingLord) {
    g_area_places[TOWN].kind = PLACE_KIND_CASTLE;
    g_area_places[TOWN].lord = 0;
    // Row 16 is read because the castle has no lord. It gets the same Cha and Com as lord 11, so
    // the progress must again be 163; only the bonus differs, 30000 for a castle against 20000 for
    // a town.
    g_character_stats[16].cha = 40;
    g_character_stats[16].com = 50;
    collect_place_income(TOWN);
    EXPECT_EQ(g_area_places[TOWN].gold, 500 + 30000);
    EXPECT_EQ(get_place_rank_progress(TOWN), 163);
}

TEST_F(TerritoryUpkeep, ThePlayersPlaceReportsItsNetIncome) {
    g_area_places[TOWN].lord = 1;
    struct Case {
        int expenses;
        const char* line;
    } cases[] = {
        {200, "Townに300のGold収入。"}, {900, "Townの収入がマイナスです。400引かれました。"}, {500, nullptr}};
    // The report shows income less expenses: 500 - 200 = 300, 500 - 900 = -400 printed without its
    // sign, and 500 - 500 = 0 gives no line. The gold still grows by the full 500, since expenses
    // are not taken in this step.
    for (const Case& c : cases) {
        clear_message_log();
        g_area_places[TOWN].gold = 0;
        g_place_economy[TOWN].expenses = c.expenses;
        collect_place_income(TOWN);
        EXPECT_EQ(g_area_places[TOWN].gold, 500);  // the whole income, no bonus
        if (c.line)
            EXPECT_EQ(logged(c.line), 1) << c.line;
        else
            EXPECT_EQ(logged("Town"), 0);
    }
}

TEST_F(TerritoryUpkeep, ClampKeepsEveryValueInItsRange) {
    PlaceRecord& p = g_area_places[TOWN];
    p.gold = -5;
    p.rank = 0;
    // One int holds the resource in the millions, rank progress in the thousands and three low
    // digits. 1200005777 must come out as 999005000: resource cut to 999, progress 5 kept, the 777
    // dropped.
    p.resource = 1200 * 1000000 + 5 * 1000 + 777;
    set_place_value(TOWN, PLACE_VALUE_FIFTH_LOW, 12);
    set_place_value(TOWN, PLACE_VALUE_SOLDIER_LEVEL, 6000);
    g_place_economy[TOWN].soldier_level_cap = 5000;
    clamp_place_values(TOWN);
    EXPECT_EQ(p.gold, 0);
    EXPECT_EQ(p.rank, 1);
    EXPECT_EQ(get_place_resource(TOWN), 999);
    EXPECT_EQ(get_place_rank_progress(TOWN), 5);
    EXPECT_EQ(p.resource % 1000, 0);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_FIFTH_LOW), 0);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_SOLDIER_LEVEL), 5000);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_COMMERCE), 0);  // cap 0 here
    p.gold = 12000000;
    p.rank = 12;
    clamp_place_values(TOWN);
    EXPECT_EQ(p.gold, 9999999);
    EXPECT_EQ(p.rank, 10);
}

TEST_F(TerritoryUpkeep, AShortTreasuryDisbandsLaterUnitsAndKeepsOfficersUnitsUnpaid) {
    // With the player as lord there is no bonus gold, which would hide the shortage.
    g_area_places[TOWN].lord = 1;
    g_area_places[TOWN].rank = 10;  // no rank progress to think about
    g_unit_types[8].cost = 40;
    std::strcpy(g_unit_type_names[8], "Sword");
    for (int u = 1; u <= 3; ++u) g_soldier_units[u].type_owner = 8 * 10000 + GARRISON_OWNER_BASE + TOWN;
    g_soldier_units[4].type_owner = 8 * 10000 + 11;
    g_characters[11].march_state = 1 * 10000;  // marching: 50 Gold
    recompute_territory_economy();
    // Give the town exactly enough for its income plus 90 Gold left for the pay.
    const int income = g_place_economy[TOWN].income;
    // run_payday() adds the income first, so the pay starts from 90. Units are served in row
    // order: 90 - 40 - 40 = 10 is too little for unit 3, which is dismissed, while officer 11's
    // unit, due 50, stays without pay.
    g_area_places[TOWN].gold = 90 - income;
    run_payday();
    EXPECT_NE(g_soldier_units[1].type_owner, 0);
    EXPECT_NE(g_soldier_units[2].type_owner, 0);
    EXPECT_EQ(g_soldier_units[3].type_owner, 0);
    EXPECT_EQ(g_soldier_units[4].type_owner, 8 * 10000 + 11);  // kept, unpaid (10 < 50)
    EXPECT_EQ(g_area_places[TOWN].gold, 10);
    EXPECT_EQ(logged("Town所属のSwordの給料を払えないので解雇しました。"), 1);
    EXPECT_EQ(logged("Town所属のSwordの給料を払えませんでした。"), 1);
}

TEST_F(TerritoryUpkeep, SecurityFallsDailyAndResourceGrowsHourly) {
    set_place_value(TOWN, PLACE_VALUE_SECURITY, 3);
    // Resource settles at 300 from either side: 298 rises to it, 350 is brought down. Progress 44
    // shares the same int and must survive the change.
    set_place_resource(TOWN, 298);
    set_place_rank_progress(TOWN, 44);
    make_place(CASTLE, PLACE_KIND_CASTLE, 0, 0, 1);
    set_place_resource(CASTLE, 350);
    make_place(OTHER_CASTLE, PLACE_KIND_SETTLEMENT, 0, 0, 1);
    set_place_resource(OTHER_CASTLE, 0);
    decay_security_daily();
    add_resource_hourly();
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_SECURITY), 0);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_COMMERCE), 2000);
    EXPECT_EQ(get_place_resource(TOWN), 300);
    EXPECT_EQ(get_place_rank_progress(TOWN), 44);
    EXPECT_EQ(get_place_resource(CASTLE), 300);
    EXPECT_EQ(get_place_resource(OTHER_CASTLE), 0);  // not a territory
}

}  // namespace
