// The economy rebuild of castles and towns, the faction statistics and the place interiors.
#include <cstdint>

#include "economy_fixture.h"
#include "characters/life_simulation.h"
#include "government/territory_economy.h"

using namespace economy_test;

namespace {

class TerritoryEconomy : public EconomyWorld {};

TEST_F(TerritoryEconomy, IncomeAndTheRulersShareGoesToHisHomeWhateverTheRowOrder) {
    // The ruler lives in the castle of the higher row: the lower castle pays him 10 %.
    make_place(CASTLE, PLACE_KIND_CASTLE, 10, 10, 5);
    make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, 10, 10, 5);
    make_character(10, JOB_MONARCH, 0, OTHER_CASTLE);
    set_values(CASTLE, 3000, 4000, 1600, 800, 0, 0, 2500, 1000, 0);
    recompute_territory_economy();
    // G = 30 + 10 + 2 + 1 = 43, X = 5 + 50 = 55, m = 43 x 155 x 500 / 100 = 33325.
    EXPECT_EQ(g_place_economy[CASTLE].income, 113325 * 90 / 100);
    EXPECT_EQ(g_place_economy[OTHER_CASTLE].income, 80000 + 113325 * 10 / 100);

    // A ruler living on the world map: each place keeps 90 % and the share goes nowhere.
    g_characters[10].home = 5000;
    recompute_territory_economy();
    EXPECT_EQ(g_place_economy[CASTLE].income, 113325 * 90 / 100);
    EXPECT_EQ(g_place_economy[OTHER_CASTLE].income, 80000 * 90 / 100);
}

TEST_F(TerritoryEconomy, CapsByRankSpecialityAndKindAndTheClampOfValues) {
    make_place(TOWN, PLACE_KIND_TOWN, 0, 0, 0);
    g_area_places[TOWN].flags = 2 * 1000000;  // commerce speciality
    set_values(TOWN, 9000, 9000, 900, 0, 0, 3500, 9000, 9000, 2500);
    make_place(CASTLE, PLACE_KIND_CASTLE, 0, 0, 10);
    set_values(CASTLE, 0, 0, 0, 0, 0, 0, 0, 0, 6500);
    recompute_territory_economy();
    const PlaceEconomyRecord& t = g_place_economy[TOWN];
    EXPECT_EQ(t.commerce_cap, 1400);
    for (int cap : {t.food_cap, t.industry_cap, t.magic_cap, t.medicine_cap}) EXPECT_EQ(cap, 1050);
    EXPECT_EQ(t.soldier_level_cap, 2000);
    EXPECT_EQ(t.territory_hp_cap, 1400);
    EXPECT_EQ(t.population_cap, 1750);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_COMMERCE), 1400);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_FOOD), 1050);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_INDUSTRY), 900);  // below its cap: kept
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_SECURITY), 3000);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_POPULATION), 1750);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_SOLDIER_LEVEL), 2000);
    // Rank 10: the SLv cap is 7000 when clamping but stored as 5000.
    EXPECT_EQ(g_place_economy[CASTLE].soldier_level_cap, 5000);
    EXPECT_EQ(get_place_value(CASTLE, PLACE_VALUE_SOLDIER_LEVEL), 6500);
}

TEST_F(TerritoryEconomy, RanksAtTheIntsEndsFromADamagedSaveGiveCapsAtTheLimits) {
    make_place(TOWN, PLACE_KIND_TOWN, 0, 0, INT32_MAX);
    set_values(TOWN, 9000, 9000, 900, 0, 0, 3500, 9000, 9000, 2500);
    make_place(CASTLE, PLACE_KIND_CASTLE, 0, 0, INT32_MIN);
    set_values(CASTLE, 2000, 100, 0, 0, 0, 4000, 0, 0, 6500);
    recompute_territory_economy();
    const PlaceEconomyRecord& t = g_place_economy[TOWN];
    for (int cap : {t.commerce_cap, t.food_cap, t.territory_hp_cap, t.population_cap})
        EXPECT_EQ(cap, 9999);  // the stored caps' top
    EXPECT_EQ(t.soldier_level_cap, 5000);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_COMMERCE), 9000);  // under a cap that high: kept
    const PlaceEconomyRecord& c = g_place_economy[CASTLE];
    for (int cap : {c.commerce_cap, c.food_cap, c.soldier_level_cap, c.territory_hp_cap, c.population_cap})
        EXPECT_EQ(cap, 0);
    EXPECT_EQ(get_place_value(CASTLE, PLACE_VALUE_COMMERCE), 0);
    EXPECT_EQ(get_place_value(CASTLE, PLACE_VALUE_SOLDIER_LEVEL), 0);
}

TEST_F(TerritoryEconomy, UnitsSalariesResidentsHallsAndSettlements) {
    make_place(CASTLE, PLACE_KIND_CASTLE, 10, 11, 2);
    make_place(CASTLE + 1, PLACE_KIND_SETTLEMENT, 0, 0, 0);
    g_area_places[CASTLE + 1].parent = CASTLE;
    make_character(10, JOB_MONARCH, 0, CASTLE);
    make_character(11, JOB_LORD, 10, CASTLE);
    make_character(12, JOB_ADVENTURER, 0, CASTLE);  // no force: counted, not paid
    make_character(13, JOB_SOLDIER, 99, CASTLE);    // another force: counted as an officer only
    g_characters[99].state = 1;
    g_characters[99].job = JOB_MONARCH * 1000000;
    g_unit_types[8].cost = 40;
    g_soldier_units[1].type_owner = 8 * 10000 + GARRISON_OWNER_BASE + CASTLE;
    g_soldier_units[2].type_owner = 8 * 10000 + GARRISON_OWNER_BASE + CASTLE;
    g_soldier_units[2].division_leader = 11 * 10000;         // set aside: paid, not at home
    g_soldier_units[3].type_owner = 8 * 10000 + 11;          // the lord's own unit
    g_soldier_units[4].type_owner = 8 * 10000 + 13;          // a unit of the other force
    g_soldier_units[5].type_owner = 8 * 10000 + 5000 + 600;  // a garrison of no place
    g_soldier_units[6].type_owner = 400 * 10000 + GARRISON_OWNER_BASE + CASTLE;  // no such type
    g_interiors[90].kind = 4;
    g_interiors[90].parent = CASTLE;
    g_interiors[90].building_kind = 11;
    g_interiors[91].kind = 4;
    g_interiors[91].parent = CASTLE;
    g_interiors[91].building_kind = 8;
    g_interiors[91].parent_interior = 90;  // an upper floor is no hall
    recompute_territory_economy();
    const PlaceEconomyRecord& e = g_place_economy[CASTLE];
    EXPECT_EQ(e.garrison_units, 2);
    EXPECT_EQ(e.officer_units, 1);
    EXPECT_EQ(e.expenses, 3 * 40 + get_salary(10) + get_salary(11));
    EXPECT_EQ(e.officer_count, 3);
    EXPECT_EQ(e.adventurer_count, 1);
    EXPECT_EQ(e.hall_location, 10000000 + 90 * 10000 + 368);
    EXPECT_EQ(e.settlement_location, 1000000 + (CASTLE + 1) * 10000 + 2207);
}

TEST_F(TerritoryEconomy, UnitCostsAtTheIntsEndsFromADamagedFileStopTheExpensesThere) {
    // Three garrison units of a type whose cost lies at an end of the int: the expenses stop
    // at that end.
    for (const int cost : {INT32_MAX, INT32_MIN, -1000000000}) {
        SCOPED_TRACE(cost);
        make_place(CASTLE, PLACE_KIND_CASTLE, 10, 10, 2);
        make_character(10, JOB_MONARCH, 0, CASTLE);
        g_unit_types[8].cost = cost;
        for (int u = 1; u <= 3; ++u) g_soldier_units[u].type_owner = 8 * 10000 + GARRISON_OWNER_BASE + CASTLE;
        recompute_territory_economy();
        const PlaceEconomyRecord& e = g_place_economy[CASTLE];
        EXPECT_EQ(e.garrison_units, 3);
        EXPECT_EQ(e.expenses, cost > 0 ? INT32_MAX : INT32_MIN);
        EXPECT_GT(e.income, 0);
        EXPECT_EQ(place_net_income(e), cost > 0 ? e.income - INT32_MAX : INT32_MAX);
    }
    // The net income stops at the int's ends too, one above the lowest, so that a shortfall
    // can be shown negated; sound values add up as before.
    struct Case {
        int income;
        int64_t add[2];
        int expenses;
        int net;
    };
    for (const Case& k :
         {Case{500, {200, -50}, 150, 350}, Case{-1, {INT32_MAX, 0}, INT32_MAX, -INT32_MAX},
          Case{INT32_MIN, {1, 0}, 1, -INT32_MAX}, Case{0, {INT32_MAX, 1}, INT32_MAX, -INT32_MAX},
          Case{INT32_MAX, {INT32_MIN, -1}, INT32_MIN, INT32_MAX}}) {
        SCOPED_TRACE(k.income);
        PlaceEconomyRecord e{};
        e.income = k.income;
        for (const int64_t amount : k.add) add_place_expense(e, amount);
        EXPECT_EQ(e.expenses, k.expenses);
        EXPECT_EQ(place_net_income(e), k.net);
    }
}

TEST_F(TerritoryEconomy, RecomputeKeepsTheSiegeFlagAndIsIdempotent) {
    make_place(CASTLE, PLACE_KIND_CASTLE, 0, 0, 3);
    set_values(CASTLE, 2000, 100, 0, 0, 0, 4000, 0, 0, 0);  // Secur above its cap
    g_place_economy[CASTLE].under_siege = 1;
    g_place_economy[CASTLE].spare_20[10] = 77;  // int 30: never touched
    recompute_territory_economy();
    PlaceEconomyRecord first = g_place_economy[CASTLE];
    recompute_territory_economy();
    EXPECT_EQ(std::memcmp(&first, &g_place_economy[CASTLE], sizeof first), 0);
    EXPECT_EQ(first.under_siege, 1);
    EXPECT_EQ(first.spare_20[10], 77);
}

TEST_F(TerritoryEconomy, BorderThreatFromADislikedOrWarringNeighbour) {
    struct Case {
        int affinity, state, threat;
    } cases[] = {{300, 0, 1}, {700, FORCE_STATE_WAR, 1}, {700, 0, 0}};
    for (const Case& c : cases) {
        make_place(CASTLE, PLACE_KIND_CASTLE, 10, 10, 1);
        make_place(TOWN, PLACE_KIND_TOWN, 20, 20, 1);
        g_area_places[CASTLE].neighbours[0] = TOWN * 1000000;  // the town is a neighbour
        g_area_places[CASTLE].site = 0;
        g_area_places[TOWN].site = 900000;  // far on the world map
        g_relations[10][20] = make_relation_cell(c.affinity, c.state, 0);
        g_place_economy[CASTLE].border_threat = 0;
        update_border_threat(CASTLE);
        EXPECT_EQ(g_place_economy[CASTLE].border_threat, c.threat) << c.affinity << " " << c.state;
    }
}

TEST_F(TerritoryEconomy, FactionStatsAndTheRulerList) {
    make_place(CASTLE, PLACE_KIND_CASTLE, 10, 10, 1);
    make_place(TOWN, PLACE_KIND_TOWN, 10, 10, 1);
    make_character(10, JOB_MONARCH, 0, CASTLE);
    make_character(11, JOB_LORD, 10, TOWN);
    make_character(12, JOB_OFFICER, 11, TOWN);
    g_characters[12].state = 99;  // departed: not a member
    g_soldier_units[1].type_owner = 8 * 10000 + GARRISON_OWNER_BASE + TOWN;
    g_soldier_units[2].type_owner = 8 * 10000 + 11;
    // 251 more rulers after him: the last by id is counted but not listed.
    for (int c = 1000; c < 1251; ++c) make_character(c, JOB_MONARCH, 0, 0);
    recompute_territory_economy();
    compute_faction_stats();
    const FactionStatsRecord& f = g_faction_stats[10];
    EXPECT_EQ(f.castles, 1);
    EXPECT_EQ(f.towns, 1);
    EXPECT_EQ(f.units, 2);
    EXPECT_EQ(f.members, 2);
    EXPECT_EQ(f.power, 15 + 12 + 2);
    EXPECT_EQ(g_rulers[0], 10);
    EXPECT_EQ(g_rulers[RULER_LIST_SIZE - 1], 1248);
    EXPECT_EQ(g_faction_stats[1250].members, 1);
}

TEST_F(TerritoryEconomy, InteriorsListedFromRow50AtMost20APlace) {
    for (int i = 40; i < 71; ++i) g_interiors[i].parent = CASTLE;  // rows 40..49 are not scanned
    rebuild_place_interiors();
    EXPECT_EQ(g_place_interiors[CASTLE][0], 50);
    EXPECT_EQ(g_place_interiors[CASTLE][19], 69);
    EXPECT_EQ(g_place_interiors[CASTLE][20], 0);
}

}  // namespace
