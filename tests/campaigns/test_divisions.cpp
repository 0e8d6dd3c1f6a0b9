// Sortie orders, departure, composition and provisions on a small world.
#include <gtest/gtest.h>

#include "campaigns/divisions.h"
#include "campaigns/followers.h"
#include "campaigns/marches.h"
#include "division_fixture.h"
#include "field/model/places.h"
#include "state/items.h"

using namespace division_test;

namespace {

// Drives a sortie from setup record to march on the DivisionWorld fixture. A SortieSetupRecord is
// filled by hand or by auto_compose_division, issue_sortie_order turns it into task rows and unit
// promises, and depart_division gathers the promised units, pays, stocks provisions and replaces
// the leader's row with a march row. The steps meet in shared global tables of characters, units,
// tasks, items and places, so an order has to come before a departure. Several fields pack two
// values into one decimal number, and the checks divide by 10000 or 1000000 to read the upper
// part.
class Divisions : public DivisionWorld {};

// Rows not named here stay 0, which means an empty slot, so a test adds members, units or cargo by
// writing further rows.
SortieSetupRecord setup_of(int leader, int target, int food, int medical) {
    SortieSetupRecord s{};
    s.value[SETUP_LEADER] = leader;
    s.value[SETUP_TARGET_PLACE] = target;
    s.value[SETUP_FOOD_DAYS] = food;
    s.value[SETUP_MEDICAL_DAYS] = medical;
    return s;
}

TEST_F(Divisions, SortieCostsByRankModeAndPayer) {
    struct Case {
        int rank, food, mode, payer, cost;
    };
    // A lord who is not the player pays 70 %: 400 becomes 280 and 500 becomes 350. The three food
    // days add 600, so a day costs 200; 1000 / 3 = 333, and 70 % of that truncates to 233.
    const Case cases[] = {
        {3, 0, MARCH_MODE_DIVISION, PLAYER, 400},
        {4, 0, MARCH_MODE_DIVISION, PLAYER, 500},
        {3, 0, MARCH_MODE_DIVISION, LORD, 280},
        {4, 0, MARCH_MODE_DIVISION, LORD, 350},
        // 1000 (400 + 3 days) a third for a transport, then 70 % for a lord who is not the player.
        {3, 3, MARCH_MODE_TRANSPORT, PLAYER, 333},
        {3, 3, MARCH_MODE_TRANSPORT, LORD, 233},
    };
    for (const Case& c : cases) {
        // The rank sits above the low six digits of its field, hence the factor.
        g_characters[OFFICER].rank = c.rank * 1000000;
        SortieSetupRecord s = setup_of(OFFICER, 0, c.food, 0);
        EXPECT_EQ(calc_sortie_cost(s, c.payer, c.mode), c.cost) << c.rank << " " << c.mode << " " << c.payer;
    }
    // A unit adds a tenth of its type's cost; an empty or freed row adds nothing.
    SortieSetupRecord s = setup_of(OFFICER, 0, 0, 1);
    s.value[SETUP_FIRST_UNIT] = add_unit(CASTLE, FOOT);
    s.value[SETUP_FIRST_UNIT + 1] = 39999;
    g_characters[OFFICER].rank = 0;
    // 300 for the one medical day, 250 for a leader of rank 0, which is (0 + 5) x 50, and 50 for
    // the unit.
    EXPECT_EQ(calc_sortie_cost(s, PLAYER, MARCH_MODE_DIVISION), 300 + 250 + 50);
    // These are charged to the place's resource and not to its gold: the order test below sees 100
    // fall to 80 for a division.
    EXPECT_EQ(get_sortie_order_cost(MARCH_MODE_DIVISION), 20);
    EXPECT_EQ(get_sortie_order_cost(MARCH_MODE_TRANSPORT), 15);
    EXPECT_EQ(get_sortie_order_cost(MARCH_MODE_CARAVAN), 50);
}

TEST_F(Divisions, MaxUnitsByCommandRankTraitAndCaptain) {
    g_characters[OFFICER].base_com = 10;
    g_characters[OFFICER].rank = 3 * 1000000;
    EXPECT_EQ(max_division_units(OFFICER), 5);
    g_characters[OFFICER].base_com = 40;
    g_characters[OFFICER].rank = 9 * 1000000;
    g_traits[OFFICER][0] = 22;
    EXPECT_EQ(max_division_units(OFFICER), 15);
    g_characters[OFFICER].base_com = 80;
    // Doubling Command from 40 to 80 raises the result by just one, to 16, the same figure a
    // garrison captain gets below without any Command being set for him.
    EXPECT_EQ(max_division_units(OFFICER), 16);
    g_characters[OFFICER_B].kind = CHARACTER_KIND_GARRISON;
    g_characters[OFFICER_B].identity = 10027;
    EXPECT_EQ(max_division_units(OFFICER_B), 16);
    // Character 0 stands for nobody and must give no units.
    EXPECT_EQ(max_division_units(0), 0);
}

// The units-only composition has to pass over weak and already promised units and still fill each
// row the leader may command.
TEST_F(Divisions, CompositionFillsQuotasThenClassesWithoutQuota) {
    // e = 8: quotas 4, 2, 2. Two class-0 units, plenty of classes 1 and 2, class 3 never.
    g_characters[LORD].base_com = 34;
    g_character_stats[LORD].current_hp = g_character_stats[LORD].max_hp = 100;
    const int weak = add_unit(CASTLE, FOOT, 30);  // listed, never picked
    add_unit(CASTLE, FOOT);
    add_unit(CASTLE, FOOT);
    for (int k = 0; k < 5; ++k) add_unit(CASTLE, ARCHER);
    for (int k = 0; k < 3; ++k) add_unit(CASTLE, MAGE);
    for (int k = 0; k < 4; ++k) add_unit(CASTLE, BEAST);
    const int promised = add_unit(CASTLE, FOOT);
    // The leader sits above the low four digits; a nonzero leader there reserves the unit for his
    // division, so it must not be picked again.
    g_soldier_units[promised].division_leader = OFFICER * 10000;
    SortieSetupRecord s{};
    // The first argument 2 composes for a leader already in the record, while 1, used further
    // down, also picks the leader.
    auto_compose_division(2, CASTLE, s, MARCH_MODE_DIVISION);
    EXPECT_EQ(s.value[SETUP_LEADER], 0);  // units only: no leader, nothing taken
    EXPECT_EQ(s.value[SETUP_FIRST_UNIT], 0);

    s.value[SETUP_LEADER] = LORD;
    auto_compose_division(2, CASTLE, s, MARCH_MODE_DIVISION);
    int by_class[4] = {};
    int filled = 0;
    for (int r = SETUP_FIRST_UNIT; r <= SETUP_LAST_UNIT; ++r) {
        const int u = s.value[r];
        if (u == 0) continue;
        ++filled;
        EXPECT_NE(u, weak);
        EXPECT_NE(u, promised);
        // type_owner is type x 10000 + owner, so the division gives the unit type whose role is
        // counted.
        ++by_class[g_unit_types[g_soldier_units[u].type_owner / 10000].formation_role];
    }
    // Two class 0 units remain once the weak and the promised one are left out, and 2 + 4 + 2
    // fills all eight rows.
    EXPECT_EQ(filled, 8);
    EXPECT_EQ(by_class[0], 2);
    EXPECT_EQ(by_class[1], 4);
    EXPECT_EQ(by_class[2], 2);
    EXPECT_EQ(by_class[3], 0);
    // Nine filled rows without a target: 9 x 3 / 5 = 5 days, 70 % of it.
    EXPECT_EQ(s.value[SETUP_FOOD_DAYS], 3);
    // The nine rows above are the leader and his eight units: 27 / 5 truncates to 5, and 70 % of 5
    // to 3. Medical days stay at the full 5.
    EXPECT_EQ(s.value[SETUP_MEDICAL_DAYS], 5);
}

TEST_F(Divisions, CompositionFoodFollowsTheDistance) {
    // Ten filled rows: base 6; 40 cells 4 days, 100 cells 6, 200 cells 9.
    g_characters[LORD].base_com = 37;
    for (int k = 0; k < 9; ++k) add_unit(CASTLE, ARCHER);
    g_area_places[CASTLE].site = 100;  // world cells on one row
    // Against the base of 10 x 3 / 5 = 6 days, 4 is 70 % truncated, 6 the base itself and 9 one
    // and a half times the base.
    const struct { int cells, food; } cases[] = {{40, 4}, {100, 6}, {200, 9}};
    for (const auto& c : cases) {
        // Both sites lie on one row of the world map, so the difference of the cell numbers is the
        // distance.
        g_area_places[OTHER_CASTLE].site = 100 + c.cells;
        SortieSetupRecord s{};
        s.value[SETUP_LEADER] = LORD;
        s.value[SETUP_TARGET_PLACE] = OTHER_CASTLE;
        auto_compose_division(2, CASTLE, s, MARCH_MODE_DIVISION);
        EXPECT_EQ(s.value[SETUP_FOOD_DAYS], c.food) << c.cells;
    }
    SortieSetupRecord t{};
    t.value[SETUP_LEADER] = LORD;
    // The 7 days entered beforehand must give way to a transport's own 10.
    t.value[SETUP_FOOD_DAYS] = 7;
    auto_compose_division(2, CASTLE, t, MARCH_MODE_TRANSPORT);
    EXPECT_EQ(t.value[SETUP_FOOD_DAYS], 10);
    auto_compose_division(2, CASTLE, t, MARCH_MODE_CARAVAN);
    EXPECT_EQ(t.value[SETUP_FOOD_DAYS], 10);  // a caravan keeps its Food
}

TEST_F(Divisions, CompositionPicksTheLeaderByModeAndCopiesHisParty) {
    // The lord's vassals at the castle: OFFICER (with his squire) scores highest, OFFICER_B
    // lowest; the lord himself is a candidate leader too.
    g_character_stats[OFFICER].str = 90;
    g_character_stats[OFFICER_B].str = 1;
    g_character_stats[LORD].str = 50;
    // Below 70 % HP he would score -1, and the transport's search for the lowest score could then
    // fall on him instead of OFFICER_B.
    g_character_stats[LORD].current_hp = g_character_stats[LORD].max_hp = 100;
    g_characters[PLAYER].state = 0;
    // The superior is packed above the low four digits; this puts SQUIRE into OFFICER's party,
    // which the composition copies along with its leader.
    g_characters[SQUIRE].superiors = OFFICER * 10000;
    SortieSetupRecord s{};
    auto_compose_division(1, CASTLE, s, MARCH_MODE_DIVISION);
    EXPECT_EQ(s.value[SETUP_LEADER], OFFICER);
    EXPECT_EQ(s.value[1], SQUIRE);  // his party member, locked
    EXPECT_EQ(s.locked[1], 1);
    EXPECT_EQ(s.value[2], 0);  // no further vassal of an officer in the rows
    SortieSetupRecord t{};
    auto_compose_division(1, CASTLE, t, MARCH_MODE_TRANSPORT);
    EXPECT_EQ(t.value[SETUP_LEADER], OFFICER_B);  // a transport takes the lowest score
    EXPECT_EQ(t.value[1], 0);
}

TEST_F(Divisions, OfficerPickTakesHighestLowestOrFirstAndSkipsTheWeak) {
    // The second field marks an officer as busy. RIVAL has the highest strength of the three, so a
    // pick that ignored the mark would return him.
    ListEntry list[4] = {{OFFICER, 0}, {OFFICER_B, 0}, {RIVAL, 1}, {0, 0}};
    g_character_stats[OFFICER].str = 10;
    g_character_stats[OFFICER_B].str = 30;
    g_character_stats[RIVAL].str = 90;  // busy
    SortieSetupRecord s{};
    // The last argument selects the rule: 0 takes the highest score, 1 the lowest, 2 the first in
    // the list.
    EXPECT_EQ(pick_sortie_officer(list, s, 1, 0), OFFICER_B);
    EXPECT_EQ(pick_sortie_officer(list, s, 1, 1), OFFICER);
    EXPECT_EQ(pick_sortie_officer(list, s, 1, 2), OFFICER);
    // A score of -1 loses the search for the highest but wins the one for the lowest, so the two
    // answers swap.
    g_character_stats[OFFICER_B].current_hp = 60;  // below 70 %: scores -1
    EXPECT_EQ(pick_sortie_officer(list, s, 1, 0), OFFICER);
    EXPECT_EQ(pick_sortie_officer(list, s, 1, 1), OFFICER_B);
    s.value[SETUP_LEADER] = OFFICER;  // already chosen
    // With OFFICER taken and RIVAL busy, OFFICER_B is returned in spite of his -1: a weak officer
    // ranks last but is not barred.
    EXPECT_EQ(pick_sortie_officer(list, s, 1, 0), OFFICER_B);
}

TEST_F(Divisions, OrderWritesRowsPromisesUnitsAndPaysResource) {
    g_player = PLAYER;
    SortieSetupRecord s = setup_of(OFFICER, OTHER_CASTLE, 4, 2);
    s.value[1] = OFFICER_B;  // leads his own party: a 181 row
    s.value[2] = SQUIRE;     // in OFFICER's party: listed, no row
    const int u1 = add_unit(CASTLE, FOOT), u2 = add_unit(CASTLE, ARCHER);
    s.value[SETUP_FIRST_UNIT] = u1;
    s.value[SETUP_FIRST_UNIT + 1] = u2;
    // The low four digits belong to something else and must survive the promise: the order may
    // replace just the part above them.
    g_soldier_units[u1].division_leader = 1234;
    issue_sortie_order(s, CASTLE, MARCH_MODE_DIVISION);

    EXPECT_EQ(get_place_resource(CASTLE), 80);
    // The character's task is an index into g_tasks, with 0 for none, so it is checked before it
    // is used.
    const int row = g_characters[OFFICER].task;
    ASSERT_GT(row, 0);
    const TaskRecord& t = g_tasks[row];
    EXPECT_EQ(task_kind(t), TASK_KIND_DIVISION_LEADER);
    EXPECT_EQ(t.aux_code, OFFICER);
    EXPECT_EQ(t.aux_id, OTHER_CASTLE);
    // The provisions lie in fields with unrelated names: aux2 holds the 4 food days and
    // hunt_target the 2 medical days.
    EXPECT_EQ(t.aux2, 4);
    EXPECT_EQ(t.hunt_target, 2);
    EXPECT_EQ(t.value, 0);
    EXPECT_EQ(t.members[0], OFFICER);
    EXPECT_EQ(t.members[1], OFFICER_B);
    EXPECT_EQ(t.members[2], SQUIRE);
    const int member_row = g_characters[OFFICER_B].task;
    ASSERT_GT(member_row, 0);
    EXPECT_EQ(task_kind(g_tasks[member_row]), TASK_KIND_DIVISION_MEMBER);
    EXPECT_EQ(g_tasks[member_row].aux_code, OFFICER);
    // SQUIRE follows with OFFICER's party, so a task row of his own would make him a second,
    // separate member to wait for.
    EXPECT_EQ(g_characters[SQUIRE].task, 0);
    EXPECT_EQ(g_soldier_units[u1].division_leader, OFFICER * 10000 + 1234);
    EXPECT_EQ(g_soldier_units[u2].division_leader / 10000, OFFICER);

    // Nobody waits yet; then OFFICER_B waits at the assembly point (the squire counts as ready).
    EXPECT_EQ(are_division_members_ready(OFFICER, 0), 0);
    g_characters[OFFICER_B].state = CHARACTER_STATE_AT_WORK;
    EXPECT_EQ(are_division_members_ready(OFFICER, 0), 1);
    EXPECT_EQ(are_division_members_ready(OFFICER, 1), 0);
    EXPECT_EQ(is_player_division_ready(row), 0);  // the player is not in it
    EXPECT_EQ(are_division_members_ready(RIVAL, 0), 1);
}

TEST_F(Divisions, ThePlayerAsMemberGetsHisMastersOrder) {
    g_player = PLAYER;
    std::strcpy(g_character_names[LORD], "Lorenz");
    SortieSetupRecord s = setup_of(OFFICER, OTHER_CASTLE, 0, 0);
    s.value[1] = PLAYER;
    issue_sortie_order(s, CASTLE, MARCH_MODE_DIVISION);
    // The message names LORD, the master who gives the order, although OFFICER leads the division.
    EXPECT_EQ(logged("Lorenz様から命令です。「Castle城内で出陣準備をせよ。」…との事です。"), 1);
    EXPECT_EQ(logged("出撃準備が整いました。"), 0);
    const int row = g_characters[PLAYER].task;
    EXPECT_EQ(task_kind(g_tasks[row]), TASK_KIND_DIVISION_MEMBER);
    EXPECT_EQ(is_player_division_ready(row), 0);
    // The leader's arrival alone turns the answer; the player's own state is not touched between
    // the two checks.
    g_characters[OFFICER].state = CHARACTER_STATE_AT_WORK;
    EXPECT_EQ(is_player_division_ready(row), 1);
}

TEST_F(Divisions, AFullTaskTableLeavesTheOrderUndone) {
    // A nonzero code marks a row as taken, so no free row is left for the leader.
    for (int r = 1; r <= TASK_LAST; ++r) g_tasks[r].code = 1 * 1000000;
    const int u = add_unit(CASTLE, FOOT);
    SortieSetupRecord s = setup_of(OFFICER, OTHER_CASTLE, 1, 1);
    s.value[SETUP_FIRST_UNIT] = u;
    issue_sortie_order(s, CASTLE, MARCH_MODE_DIVISION);
    // The resource and the promise must stay untouched when no row is found. Otherwise the place
    // would pay for nothing and the unit would stay reserved for a division that does not exist.
    EXPECT_EQ(get_place_resource(CASTLE), 100);
    EXPECT_EQ(g_characters[OFFICER].task, 0);
    EXPECT_EQ(g_soldier_units[u].division_leader, 0);
    // Row 0 means no task, so a failed search must not write its order there.
    EXPECT_EQ(g_tasks[0].code, 0);
}

class Departure : public DivisionWorld {
  protected:
    // OFFICER leads a division of `units` promised units against the rival's castle.
    int order(int units, int mode = MARCH_MODE_DIVISION, int food = 4) {
        SortieSetupRecord s = setup_of(OFFICER, OTHER_CASTLE, food, 2);
        s.value[SETUP_CARGO_GOLD] = 20000;
        issue_sortie_order(s, CASTLE, mode);
        // The units are promised directly, after the order and outside the setup record, so a test
        // can promise more than the record's unit rows would take, such as 25.
        for (int k = 0; k < units; ++k) {
            const int u = add_unit(CASTLE, k % 2 ? ARCHER : FOOT);
            g_soldier_units[u].division_leader = OFFICER * 10000;
        }
        return g_characters[OFFICER].task;
    }
};

TEST_F(Departure, GathersPaysStocksAndMakesTheMarchRow) {
    // LORD is not the player here, so his castle pays the reduced price: 900 x 70 / 100 = 630,
    // which leaves 99370.
    g_player = PLAYER;
    order(8);
    const int before = garrison_count(CASTLE);
    ASSERT_TRUE(units_are_consistent());
    depart_division(OFFICER, -1);
    EXPECT_EQ(garrison_count(CASTLE), before - 8);
    EXPECT_EQ(g_followers[OFFICER].count, 8);
    // Departing units stay on the castle's books but move from the garrison's count to the
    // officers' count.
    EXPECT_EQ(g_place_economy[CASTLE].garrison_units, 0);
    EXPECT_EQ(g_place_economy[CASTLE].officer_units, 8);
    // The people and units marching: two officers (the leader and his squire) at (0 + 5) x 50
    // and 8 x 50, at 70 % for a lord who is not the player; the provisions were priced at
    // the order.
    EXPECT_EQ(g_area_places[CASTLE].gold, 100000 - (500 + 400) * 70 / 100);
    const int food = g_character_items[OFFICER].food_stock;
    ASSERT_GT(food, 0);
    // A food day is worth 30 points: 4 x 30 = 120. Medical stock below counts its 2 days one to
    // one.
    EXPECT_EQ(g_items[food].durability / 1000000, 120);
    EXPECT_EQ(g_items[food].container / 1000000, 9);
    EXPECT_EQ(g_items[g_character_items[OFFICER].medical_stock].durability / 1000000, 2);
    const int row = g_characters[OFFICER].task;
    ASSERT_GT(row, 0);
    // The departure swaps the division row of the order for a march row, so the task index has to
    // be read again afterwards.
    EXPECT_EQ(task_kind(g_tasks[row]), TASK_KIND_ATTACK_MARCH);
    EXPECT_EQ(g_tasks[row].value, 2);  // at war at departure
    EXPECT_EQ(g_characters[OFFICER].march_state / 10000 % 100, 1);
    EXPECT_EQ(g_characters[SQUIRE].march_state / 10000 % 100, 1);
    EXPECT_TRUE(units_are_consistent());
}

TEST_F(Departure, ShortOfGoldItUnwindsEverything) {
    g_player = PLAYER;
    order(6);
    // Two officers and six units cost (500 + 300) x 70 / 100 = 560, far more than the 100 left.
    g_area_places[CASTLE].gold = 100;
    depart_division(OFFICER, -1);
    EXPECT_EQ(g_area_places[CASTLE].gold, 100);
    EXPECT_EQ(garrison_count(CASTLE), 6);
    EXPECT_EQ(g_place_economy[CASTLE].garrison_units, 6);
    EXPECT_EQ(g_followers[OFFICER].count, 0);
    EXPECT_EQ(g_character_items[OFFICER].food_stock, 0);
    // Provisions made before the payment failed must be freed again, or their item records would
    // stay in use with no holder.
    for (int i = 1; i <= 99; ++i) EXPECT_EQ(g_items[i].type, 0) << i;
    // The order itself is dropped too, so OFFICER is free for a new one.
    EXPECT_EQ(g_characters[OFFICER].task, 0);
    EXPECT_EQ(g_characters[OFFICER].march_state, 0);
    EXPECT_TRUE(units_are_consistent());
}

TEST_F(Departure, GatheringStopsAtTwentyAndTheRestStayHome) {
    order(25);
    depart_division(OFFICER, -1);
    EXPECT_EQ(g_followers[OFFICER].count, 20);
    EXPECT_EQ(garrison_count(CASTLE), 5);
    EXPECT_TRUE(units_are_consistent());
    // The promise is cleared for the five left behind as well; a leftover one would keep them out
    // of later compositions.
    for (int u = 1; u <= 30; ++u) EXPECT_EQ(g_soldier_units[u].division_leader / 10000, 0) << u;
}

TEST_F(Departure, CaravanTransportAndCaptainCosts) {
    order(0, MARCH_MODE_CARAVAN);
    depart_division(OFFICER, -1);
    // A caravan is charged 2000 here and brings its own five pack units, made at departure since
    // none were promised.
    EXPECT_EQ(g_area_places[CASTLE].gold, 100000 - 2000);
    EXPECT_EQ(task_kind(g_tasks[g_characters[OFFICER].task]), TASK_KIND_CARAVAN);
    EXPECT_EQ(g_followers[OFFICER].count, 5);
    EXPECT_EQ(g_soldier_units[g_followers[OFFICER].units[0]].type_owner, 85 * 10000 + OFFICER);
    end_march(OFFICER, MARCH_END_DISBANDED);  // pack units are deleted, not garrisoned
    EXPECT_EQ(garrison_count(CASTLE), 0);
    EXPECT_TRUE(units_are_consistent());

    // A transport never carries more than the place holds after paying.
    g_area_places[CASTLE].gold = 5000;
    order(0, MARCH_MODE_TRANSPORT, 0);
    depart_division(OFFICER, -1);
    const int row = g_characters[OFFICER].task;
    EXPECT_EQ(task_kind(g_tasks[row]), TASK_KIND_TRANSPORT);
    // Leader and squire cost 500: 500 / 3 = 166, and 70 % of that is 116. The order asked for
    // 20000, but 5000 - 116 = 4884 go along. In a transport row aux_code holds this gold, while in
    // a division row it holds the leader.
    EXPECT_EQ(g_tasks[row].aux_code, 5000 - 500 / 3 * 70 / 100);
    EXPECT_EQ(g_area_places[CASTLE].gold, 0);
    end_march(OFFICER, MARCH_END_DISBANDED);

    // A garrison captain pays nothing and marches without a row.
    g_area_places[CASTLE].gold = 100;
    // This turns OFFICER into a captain for the rest of the test, so the paying cases have to run
    // before it.
    g_characters[OFFICER].kind = CHARACTER_KIND_GARRISON;
    g_characters[OFFICER].identity = 10026;
    order(2);
    depart_division(OFFICER, -1);
    // Leader, squire and two units would otherwise cost 600 x 70 / 100 = 420, and with 100 in the
    // castle the departure would have been undone.
    EXPECT_EQ(g_area_places[CASTLE].gold, 100);
    EXPECT_EQ(g_characters[OFFICER].task, 0);
    EXPECT_EQ(g_followers[OFFICER].count, 2);
}

TEST_F(Departure, ProvisionsFollowThePlacesDevelopment) {
    // Development is stored in hundredths: 3100 reads as 31 and 5000 as 50.
    set_values(CASTLE, 0, 3100, 0, 0, 5000, 0, 0, 0, 0);  // Food 31, Medical 50
    const int food = create_provisions_item(CASTLE, OFFICER, PROVISIONS_FOOD, 40);
    ASSERT_GT(food, 0);
    // 40 days x 30 would be 1200, but durability stops at 999.
    EXPECT_EQ(g_items[food].durability / 1000000, 999);
    EXPECT_EQ(g_items[food].bonus_vit, 12);
    EXPECT_EQ(g_items[food].bonus_st, 112);
    EXPECT_EQ(g_items[food].bonus_str, 360);
    EXPECT_EQ(g_items[food].owner, OFFICER);
    const int dose = create_provisions_item(CASTLE, OFFICER, PROVISIONS_MEDICAL, 3);
    EXPECT_EQ(g_items[dose].attack, 30 * 1000000 + 123);
    // Creating the item also enters it as the officer's stock, where the departure test looks it
    // up.
    EXPECT_EQ(g_character_items[OFFICER].medical_stock, dose);
    // Kind 2 is neither food nor medical, so no item is made and 0 comes back.
    EXPECT_EQ(create_provisions_item(CASTLE, OFFICER, 2, 3), 0);
    set_values(CASTLE, 0, 1000, 0, 0, 0, 0, 0, 0, 0);  // Food 10 keeps the type's code
    EXPECT_EQ(g_items[create_provisions_item(CASTLE, OFFICER, PROVISIONS_FOOD, 1)].bonus_vit, 7);
}

}  // namespace
