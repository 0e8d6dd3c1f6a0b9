// Sorties decided by lords and the field AI of march leaders on a hand-made world: a castle
// and a town of one monarch, his rival's castle, their officers and garrison units.
#include <gtest/gtest.h>

#include "campaigns/division_fixture.h"
#include "campaigns/divisions.h"
#include "campaigns/march_upkeep.h"
#include "campaigns/marches.h"
#include "field/model/location.h"
#include "field/model/places.h"
#include "government/soldier_units.h"
#include "items/item_ops.h"
#include "kit_headless.h"
#include "state/items.h"
#include "world_ai/division_ai.h"
#include "world_ai/lord_decisions.h"

namespace {

using namespace division_test;

// Each test fills in the few table fields a decision depends on, calls one AI function and reads
// the outcome back from the global tables, chiefly g_tasks, g_characters and g_area_places. The
// lord's decisions take context_ or a place number and are judged by the division row they create.
// The field AI tests first put OFFICER on the road with march() and then step
// run_division_field_ai for him. Because the state is global, loops over cases call SetUp and
// TearDown by hand around every case, and a test with a second scenario calls SetUp again before
// it.
constexpr int CASTLE_SITE = 100 * 1024 + 100;
// A world cell is row * 1024 + column, so the town lies 5 columns east of the castle and the
// rival's castle 30 rows away in the same column.
constexpr int TOWN_SITE = 100 * 1024 + 105;
constexpr int RIVAL_SITE = 130 * 1024 + 100;

// Adds to the base world what the sortie code reads: two kings, sites on the world map, a clock
// hour and a lord's decision context. Tests change single values from this base.
class DivisionAi : public DivisionWorld {
  protected:
    void SetUp() override {
        DivisionWorld::SetUp();
        g_characters[LORD].job = JOB_MONARCH * 1000000;
        g_characters[RIVAL].job = JOB_MONARCH * 1000000;
        g_characters[LORD].rank = g_characters[RIVAL].rank = RANK_KING * 1000000;
        // With the squire out of the party, a division's head count is simply the leader plus his
        // soldier units, which the strength tests rely on.
        g_characters[SQUIRE].party = SQUIRE;  // OFFICER leads himself alone
        g_parties[OFFICER].members[1] = 0;
        g_parties[OFFICER].count = 1;
        g_area_places[CASTLE].site = CASTLE_SITE;
        g_area_places[TOWN].site = TOWN_SITE;
        g_area_places[OTHER_CASTLE].site = RIVAL_SITE;
        // These world cells lie outside what the test bodies touch, so TearDown sets both links
        // back to 0.
        g_world_cells[CASTLE_SITE].link = make_location(MAP_KIND_AREA, 100, CASTLE);
        g_world_cells[RIVAL_SITE].link = make_location(MAP_KIND_AREA, 100, OTHER_CASTLE);
        // A default for tests that set no hour; the supply transport cases expect their orders to
        // be given at this hour.
        g_clock_hour = 10;
        context_ = {};
        context_.actor = LORD;
        context_.home_place = CASTLE;
        context_.force_ruler = LORD;
        context_.res_budget = 500;
    }
    void TearDown() override {
        g_world_cells[CASTLE_SITE].link = 0;
        g_world_cells[RIVAL_SITE].link = 0;
    }

    static void garrison(int place, int units) {
        for (int k = 0; k < units; ++k) add_unit(place, FOOT);
    }
    // Counts the live rows among task rows 1 to 50. A code of 0 marks a free row, so it is checked
    // before the kind is read from the code.
    static int rows_of_kind(int kind) {
        int n = 0;
        for (int t = 1; t <= 50; ++t)
            if (g_tasks[t].code > 0 && task_kind(g_tasks[t]) == kind) ++n;
        return n;
    }
    // OFFICER marching from the castle with `units` units and plenty of provisions, his row
    // turned into `kind` with `target`.
    static int march(int units, int kind, int target) {
        // Takes the real path of order and departure, then rewrites the resulting row. This way
        // the leader, his followers and his provisions are set up by the production code, while
        // the kind and target can be ones the order itself would not produce.
        SortieSetupRecord s{};
        s.value[SETUP_LEADER] = OFFICER;
        s.value[SETUP_TARGET_PLACE] = target;
        s.value[SETUP_FOOD_DAYS] = 20;
        s.value[SETUP_MEDICAL_DAYS] = 20;
        issue_sortie_order(s, CASTLE, MARCH_MODE_DIVISION);
        // The units are marked for his division while they still stand in the castle, so this must
        // come before depart_division. Afterwards the tests find them in g_followers[OFFICER].
        for (int k = 0; k < units; ++k)
            g_soldier_units[add_unit(CASTLE, FOOT)].division_leader = OFFICER * 10000;
        depart_division(OFFICER, -1);
        const int row = g_characters[OFFICER].task;
        // Without a task row nothing is rewritten, and the caller sees a value that is not
        // positive; callers assert on this before going on.
        if (row > 0) {
            // The kind sits in the millions of the code, so this assignment also clears the row
            // state held in the lower digits.
            g_tasks[row].code = kind * 1000000;
            g_tasks[row].target = target;
        }
        // No wait left over from departing may hold up the first field AI step of a test.
        set_march_pause(g_character_stats[OFFICER], 0);
        return row;
    }

    LordDecisionContext context_{};
};

// The first case meets every condition exactly at its limit; each later one changes a single
// value, so a failure names the gate that broke. The limits are 25 units, Resource 20 and Gold
// 15000, with hour 16 still allowed and 17 not.
TEST_F(DivisionAi, WarSortieGates) {
    struct Case {
        const char* name;
        int hour, garrison_units, resource, gold, latch, target;
        bool ordered;
    };
    const Case cases[] = {
        {"all met at 16", 16, 25, 20, 15000, 0, OTHER_CASTLE, true},
        {"17 o'clock", 17, 25, 20, 15000, 0, OTHER_CASTLE, false},
        {"6 o'clock", 6, 25, 20, 15000, 0, OTHER_CASTLE, false},
        {"24 units", 16, 24, 20, 15000, 0, OTHER_CASTLE, false},
        {"Resource 19", 16, 25, 19, 15000, 0, OTHER_CASTLE, false},
        {"Gold 14999", 16, 25, 20, 14999, 0, OTHER_CASTLE, false},
        {"hourly latch", 16, 25, 20, 15000, 1, OTHER_CASTLE, false},
        {"no target", 16, 25, 20, 15000, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once before the body; running it again here gives
        // every case the same fresh world, whatever the one before it ordered or spent.
        SetUp();
        garrison(CASTLE, c.garrison_units);
        g_clock_hour = c.hour;
        set_place_resource(CASTLE, c.resource);
        g_area_places[CASTLE].gold = c.gold;
        // The latch is the thousands part of policy_state: 200 leaves it open, 1200 has it set.
        g_characters[LORD].policy_state = c.latch * 1000 + 200;
        // The target place is in the lower four digits below the rival's number. The "no target"
        // case therefore still names a rival but no place to attack.
        g_characters[LORD].policy_target = RIVAL * 10000 + c.target;
        try_war_sortie(context_);
        EXPECT_EQ(rows_of_kind(TASK_KIND_DIVISION_LEADER), c.ordered ? 1 : 0) << c.name;
        for (int t = 1; t <= 50; ++t) {
            if (g_tasks[t].code > 0 && task_kind(g_tasks[t]) == TASK_KIND_DIVISION_LEADER) {
                EXPECT_EQ(g_tasks[t].aux_id, OTHER_CASTLE) << c.name;
            }
        }
        if (c.ordered) {
            EXPECT_EQ(get_place_resource(CASTLE), 0) << c.name;  // the order's own 20
        }
        TearDown();
    }
}

// The cargo depends on both treasuries: a home of 100000 sends 50000 and one of 60000 sends 20000,
// while a town that already has 30000 gets a transport with no Gold. A frontier home of 30 units
// keeps its men, though an inland home of the same size sends them.
TEST_F(DivisionAi, SupplyTransportCargoAndFrontierGarrison) {
    struct Case {
        const char* name;
        int home_gold, target_gold, home_units;
        bool home_frontier, ordered;
        int cargo;
    };
    const Case cases[] = {
        {"rich home", 100000, 25000, 25, false, true, 50000},
        {"home of 60000", 60000, 25000, 25, false, true, 20000},
        {"target not poor", 100000, 30000, 25, false, true, 0},
        {"frontier home of 30 units", 100000, 25000, 30, true, false, 0},
        {"inland home of 30 units", 100000, 25000, 30, false, true, 50000},
        {"home below 30000", 29999, 25000, 25, false, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        garrison(CASTLE, c.home_units);
        g_area_places[CASTLE].gold = c.home_gold;
        g_area_places[TOWN].gold = c.target_gold;
        // The town is on the frontier in every case, so only the home's own frontier flag varies.
        g_place_economy[TOWN].border_threat = 1;
        g_place_economy[CASTLE].border_threat = c.home_frontier ? 1 : 0;
        try_supply_transport(context_);
        EXPECT_EQ(rows_of_kind(TASK_KIND_DIVISION_LEADER), c.ordered ? 1 : 0) << c.name;
        for (int t = 1; t <= 50; ++t)
            if (g_tasks[t].code > 0 && task_kind(g_tasks[t]) == TASK_KIND_DIVISION_LEADER) {
                // A transport shares its task kind with a war division; aux3 tells the two apart,
                // and aux4 carries the Gold loaded.
                EXPECT_EQ(g_tasks[t].aux3, MARCH_MODE_TRANSPORT) << c.name;
                EXPECT_EQ(g_tasks[t].aux_id, TOWN) << c.name;
                EXPECT_EQ(g_tasks[t].aux4, c.cargo) << c.name;
            }
        TearDown();
    }
}

// The conditions are added one at a time to the same world, so each expectation builds on the
// lines above it and their order matters.
TEST_F(DivisionAi, NeedyTerritoryNeedsAFrontierOfTheForceWithNeeds) {
    g_area_places[TOWN].gold = 30000;
    g_place_economy[TOWN].garrison_units = 30;
    EXPECT_EQ(pick_needy_territory(context_), 0);  // not on a frontier
    g_place_economy[TOWN].border_threat = 1;
    EXPECT_EQ(pick_needy_territory(context_), 0);  // nothing needed
    g_place_economy[TOWN].officer_units = -1;      // one unit short
    EXPECT_EQ(pick_needy_territory(context_), TOWN);
    g_place_economy[OTHER_CASTLE].border_threat = 1;  // the rival's: never
    EXPECT_EQ(pick_needy_territory(context_), TOWN);
}

// Relief of a threatened neighbour: the castle's neighbours are the rival's castle, a town
// of an ally and the lord's own town. A neighbour of another force is relieved only when its
// ruler is allied with the castle's ruler, and only against marchers of a force at war with
// the castle's own: the ally's enemies at peace with the lord are no reason to march.
TEST_F(DivisionAi, ReliefTakesAnAlliedNeighbourOnlyAgainstTheLordsOwnEnemies) {
    constexpr int ALLY = 7, THIRD = 8;  // monarchs of two more forces
    constexpr int ALLY_TOWN = 90;
    // 40 columns east of the castle and 35 from the lord's own town. That is far beyond the
    // 12-cell reach of a relief, so a marcher near one of the two towns cannot count as a threat
    // to the other.
    constexpr int ALLY_SITE = 100 * 1024 + 140;
    enum Marcher { ENEMY, ALLYS_ENEMY };
    struct Case {
        const char* name;
        int ally_state;  // the castle's ruler toward the ally town's ruler
        Marcher who;
        int near;   // the place the marcher stands east of
        int cells;  // how far east of its entrance
        bool marching;
        int resource;
        int relieved;  // the neighbour the division is ordered to; 0 none
    };
    // The first two ally cases and the third fix the reach: 12 cells from the entrance is still
    // near enough, 13 is not. The others start from the 5-cell case and change the relation, the
    // marcher, his movement, the Resource or the place.
    const Case cases[] = {
        {"ally, the lord's enemy 5 cells off", FORCE_STATE_ALLIED, ENEMY, ALLY_TOWN, 5, true, 20, ALLY_TOWN},
        {"ally, the lord's enemy 12 cells off", FORCE_STATE_ALLIED, ENEMY, ALLY_TOWN, 12, true, 20,
         ALLY_TOWN},
        {"ally, the lord's enemy 13 cells off", FORCE_STATE_ALLIED, ENEMY, ALLY_TOWN, 13, true, 20, 0},
        {"ally, marchers at peace with the lord", FORCE_STATE_ALLIED, ALLYS_ENEMY, ALLY_TOWN, 5, true, 20, 0},
        {"neutral neighbour, the lord's enemy", FORCE_STATE_NEUTRAL, ENEMY, ALLY_TOWN, 5, true, 20, 0},
        {"ally, the enemy standing still", FORCE_STATE_ALLIED, ENEMY, ALLY_TOWN, 5, false, 20, 0},
        {"ally, Resource 19", FORCE_STATE_ALLIED, ENEMY, ALLY_TOWN, 5, true, 19, 0},
        {"own town, the lord's enemy", FORCE_STATE_NEUTRAL, ENEMY, TOWN, 5, true, 20, TOWN},
        {"own town, marchers at peace with the lord", FORCE_STATE_NEUTRAL, ALLYS_ENEMY, TOWN, 5, true, 20, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        garrison(CASTLE, 25);
        set_place_resource(CASTLE, c.resource);
        make_place(ALLY_TOWN, PLACE_KIND_TOWN, ALLY, ALLY, 1);
        g_area_places[ALLY_TOWN].site = ALLY_SITE;
        // Three neighbours share one number, three digits each: the rival's castle in the
        // millions, the ally's town in the thousands and the lord's town in the units.
        g_area_places[CASTLE].neighbours[0] = OTHER_CASTLE * 1000000 + ALLY_TOWN * 1000 + TOWN;
        for (int m : {ALLY, THIRD}) {
            make_character(m, JOB_MONARCH, 0, 0);
            g_characters[m].rank = RANK_KING * 1000000;
        }
        // Writes both directions, so the result does not depend on which ruler the code looks up
        // first.
        auto set_state = [](int a, int b, int state) {
            g_relations[a][b] = g_relations[b][a] = make_relation_cell(500, state, 0);
        };
        // The relation of LORD and RIVAL is not touched here and stays as the fixture made it.
        // THIRD is at war with the ally but neutral to the lord, which makes him the enemy who
        // must not draw a relief.
        set_state(LORD, ALLY, c.ally_state);
        set_state(LORD, THIRD, FORCE_STATE_NEUTRAL);
        set_state(ALLY, THIRD, FORCE_STATE_WAR);
        set_state(ALLY, RIVAL, FORCE_STATE_WAR);
        CharacterRecord& m = g_characters[c.who == ENEMY ? RIVAL : THIRD];
        m.location = g_area_places[c.near].site + c.cells;
        m.march_state = c.marching ? 10000 : 0;

        try_relief_sortie(CASTLE);
        // The target stays 0 when no row is found, so it can be compared with `relieved` directly
        // in the cases that expect no order.
        int ordered = 0, target = 0;
        for (int t = 1; t <= 50; ++t)
            if (g_tasks[t].code > 0 && task_kind(g_tasks[t]) == TASK_KIND_DIVISION_LEADER) {
                ++ordered;
                target = g_tasks[t].aux_id;
            }
        EXPECT_EQ(ordered, c.relieved != 0 ? 1 : 0) << c.name;
        EXPECT_EQ(target, c.relieved) << c.name;
        TearDown();
    }
}

// Four is too few to press an attack, but the same strength holds on a defending march. Both
// halves use three units, so only the task kind and target explain the different outcome.
TEST_F(DivisionAi, FourFightersRetreatUnlessTheyDefend) {
    // The leader and three units: strength 4.
    const int row = march(3, TASK_KIND_ATTACK_MARCH, OTHER_CASTLE);
    ASSERT_GT(row, 0);
    EXPECT_EQ(count_fighting_strength(OFFICER), 4);
    g_characters[OFFICER].location = CASTLE_SITE;  // at his home's gate: the march ends there
    run_division_field_ai(OFFICER);
    EXPECT_EQ(g_characters[OFFICER].march_state, 0);
    EXPECT_EQ(g_characters[OFFICER].task, 0);
    // Ending the march has to move the units out of the division as well; this catches links left
    // between them and the leader.
    EXPECT_TRUE(units_are_consistent());

    // Starts a second world, because the first march has already been dissolved.
    SetUp();
    const int defence = march(3, TASK_KIND_DEFENCE_MARCH, CASTLE);
    ASSERT_GT(defence, 0);
    run_division_field_ai(OFFICER);
    EXPECT_GT(g_characters[OFFICER].march_state, 0);  // holds his ground
    EXPECT_EQ(g_characters[OFFICER].task, defence);
}

// The division has five members, the leader and four units. A unit's condition is read from its
// millions: 25 is weak and 26 is not, so one weak member leaves a strength of 4.
TEST_F(DivisionAi, WeakAndFightingCounts) {
    const int row = march(4, TASK_KIND_ATTACK_MARCH, OTHER_CASTLE);
    ASSERT_GT(row, 0);
    EXPECT_EQ(count_weakened_members(OFFICER), 0);
    g_soldier_units[g_followers[OFFICER].units[0]].condition = 25 * 1000000 + 3;  // weak
    g_soldier_units[g_followers[OFFICER].units[1]].condition = 26 * 1000000 + 3;
    EXPECT_EQ(count_weakened_members(OFFICER), 1);
    EXPECT_EQ(count_fighting_strength(OFFICER), 4);
    g_character_stats[OFFICER].current_hp = 50;      // half: weak, not fighting
    // 99 replaces the real count once the weak are no longer fewer than half. Integer division
    // makes 5 / 2 equal 2, so two weak members already reach it.
    EXPECT_EQ(count_weakened_members(OFFICER), 99);  // 2 of 5 is not below 5 / 2
    EXPECT_EQ(count_fighting_strength(OFFICER), 3);
    // Leader number 0 has no division and gets the same 99.
    EXPECT_EQ(count_weakened_members(0), 99);
}

// The purchase costs 4300 and must leave the castle 10000. From 14300 it leaves exactly that; from
// 14299 it would leave 9999, so nothing is bought and the division goes home.
TEST_F(DivisionAi, SuppliesBoughtAtTheNearestFriendlyCastleOrHomeWhenPoor) {
    for (int gold : {14300, 14299}) {
        SetUp();
        const int row = march(10, TASK_KIND_ATTACK_MARCH, OTHER_CASTLE);
        ASSERT_GT(row, 0);
        CharacterItemsRecord& items = g_character_items[OFFICER];
        // The rations are the millions of the durability, so the 999000 below them must not round
        // the stock up to 6.
        g_items[items.food_stock].durability = 5 * 1000000 + 999 * 1000;  // 5 rations
        // The item row is deleted first and the reference cleared after it, so the leader does not
        // keep pointing at a freed row.
        delete_item(items.medical_stock);
        items.medical_stock = 0;
        g_characters[OFFICER].location = CASTLE_SITE;
        g_area_places[CASTLE].gold = gold;
        run_division_field_ai(OFFICER);
        if (gold == 14300) {
            EXPECT_EQ(march_food_rations(OFFICER), 5 + 6 * 30);
            EXPECT_EQ(march_medical_doses(OFFICER), 5);
            EXPECT_EQ(g_area_places[CASTLE].gold, 10000);
            EXPECT_EQ(g_characters[OFFICER].task, row);
        } else {
            EXPECT_EQ(g_area_places[CASTLE].gold, 14299);
            EXPECT_EQ(g_characters[OFFICER].march_state, 0);  // went home
        }
        TearDown();
    }
}

TEST_F(DivisionAi, EnemyAlongsideIsFoughtAndAnAllyInBattleJoined) {
    const int row = march(6, TASK_KIND_ATTACK_MARCH, OTHER_CASTLE);
    ASSERT_GT(row, 0);
    // The rival's division one cell away on the world map.
    CharacterRecord& rival = g_characters[RIVAL];
    // Five rows from his own castle, so the two divisions meet in open country and not at a gate.
    rival.location = RIVAL_SITE - 5 * 1024;
    rival.march_state = 10000;
    rival.party = RIVAL;
    g_parties[RIVAL].members[0] = RIVAL;
    g_parties[RIVAL].count = 1;
    g_character_stats[RIVAL].current_hp = g_character_stats[RIVAL].max_hp = 100;
    g_characters[OFFICER].location = rival.location + 1;
    run_division_field_ai(OFFICER);
    // The battle's row is the millions part of battle_join; equal values for both men mean they
    // are in the same battle.
    const int battle = g_characters[OFFICER].battle_join / 1000000;
    ASSERT_GT(battle, 0);
    EXPECT_EQ(g_battles[battle].kind, 4);  // type 3: a siege-type battle
    EXPECT_EQ(g_characters[RIVAL].battle_join / 1000000, battle);
    EXPECT_EQ(is_battle_side_leader(OFFICER), 1);

    // OFFICER_B on a march of his own beside them joins his ally's side.
    CharacterRecord& b = g_characters[OFFICER_B];
    b.location = g_characters[OFFICER].location + 1024;  // 32 px from his ally
    b.march_state = 10000;
    b.party = OFFICER_B;
    b.task = 0;
    g_parties[OFFICER_B].members[0] = OFFICER_B;
    // This division is put together by hand instead of through march(): six followers, as OFFICER
    // has, and 20 days of food and medicine, so that neither weakness nor want sends him home
    // before he can join.
    for (int k = 0; k < 6; ++k) create_soldier_unit(OFFICER_B, FOOT, UNIT_MODE_FOLLOWER);
    g_character_stats[OFFICER_B].current_hp = g_character_stats[OFFICER_B].max_hp = 100;
    g_character_items[OFFICER_B].food_stock = create_provisions_item(CASTLE, OFFICER_B, 0, 20);
    g_character_items[OFFICER_B].medical_stock = create_provisions_item(CASTLE, OFFICER_B, 1, 20);
    g_tasks[40].code = TASK_KIND_ATTACK_MARCH * 1000000;
    g_tasks[40].taker = OFFICER_B;
    g_tasks[40].target = OTHER_CASTLE;
    // Linked only after row 40 is filled in, so he never refers to a half-built task.
    b.task = 40;
    set_march_pause(g_character_stats[OFFICER_B], 0);
    run_division_field_ai(OFFICER_B);
    EXPECT_EQ(g_characters[OFFICER_B].battle_join / 1000000, battle);
}

// Three scenarios, each in its own world: a caravan returning with its earnings, marches without a
// target, and the conditions under which the AI does nothing at all.
TEST_F(DivisionAi, TargetsByKindAndRowState) {
    // A caravan that has traded goes home even standing on its destination.
    int row = march(0, TASK_KIND_CARAVAN, TOWN);
    ASSERT_GT(row, 0);
    // The row state goes into the digits below the kind; aux_code holds the 6000 Gold that must
    // reach the castle when he arrives.
    g_tasks[row].code = TASK_KIND_CARAVAN * 1000000 + TASK_STATE_REPORT;
    g_tasks[row].client = LORD;
    g_tasks[row].aux_code = 6000;
    g_characters[OFFICER].location = CASTLE_SITE;
    // Read after march(), so whatever setting out may cost is not mixed with the earnings.
    const int gold = g_area_places[CASTLE].gold;
    run_division_field_ai(OFFICER);
    EXPECT_EQ(g_area_places[CASTLE].gold, gold + 6000);
    EXPECT_EQ(g_characters[OFFICER].march_state, 0);

    // A defending march without a target stays; an attacking one goes home.
    SetUp();
    row = march(6, TASK_KIND_DEFENCE_MARCH, 0);
    g_characters[OFFICER].location = CASTLE_SITE;
    run_division_field_ai(OFFICER);
    EXPECT_EQ(g_characters[OFFICER].task, row);
    EXPECT_EQ(g_characters[OFFICER].location, CASTLE_SITE);
    // Only the kind changes on the same row and at the same spot, so the kind alone decides
    // between staying and going home.
    g_tasks[row].code = TASK_KIND_ATTACK_MARCH * 1000000;
    run_division_field_ai(OFFICER);
    EXPECT_EQ(g_characters[OFFICER].march_state, 0);

    // Idle while the battle table is nearly full or while waiting.
    SetUp();
    // The same targetless attack at the home gate that has just ended a march. If the AI acted,
    // the task would be gone, so the unchanged row at the end proves that it stayed idle.
    row = march(6, TASK_KIND_ATTACK_MARCH, 0);
    g_characters[OFFICER].location = CASTLE_SITE;
    g_battles[298].kind = 1;
    EXPECT_EQ(run_division_field_ai(OFFICER), 0);
    // Freed again before the second check, so that the countdown is the only thing left to hold
    // him.
    g_battles[298].kind = 0;
    g_characters[OFFICER].busy_countdown = 5 * 1000000;
    EXPECT_EQ(run_division_field_ai(OFFICER), 0);
    EXPECT_EQ(g_characters[OFFICER].task, row);
}

}  // namespace
