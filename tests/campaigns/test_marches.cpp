// End of march by kind and way, followers, transport arrival, hourly upkeep, medicine,
// provisions and hiring on a small world.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "campaigns/division_upkeep.h"
#include "campaigns/divisions.h"
#include "campaigns/escorts.h"
#include "campaigns/followers.h"
#include "campaigns/march_upkeep.h"
#include "campaigns/marches.h"
#include "characters/organisation.h"
#include "division_fixture.h"
#include "government/soldier_units.h"
#include "field/model/location.h"
#include "kit_headless.h"
#include "state/items.h"

using namespace division_test;

namespace {

// Each test runs the real sequence of issue_sortie_order, depart_division and then an end of
// march, and checks the global tables afterwards. Where a test needs several starts it calls
// SetUp() again, because an ended march leaves its marks on characters, units and gold.
class Marches : public DivisionWorld {
  protected:
    // OFFICER marching with `units` gathered units, 4 Food days and 2 doses, in `mode`; the
    // march row is then made of `kind` (182 .. 185) with the rival's castle as its target.
    int march(int units, int kind, int mode = MARCH_MODE_DIVISION) {
        SortieSetupRecord s{};
        s.value[SETUP_LEADER] = OFFICER;
        s.value[SETUP_TARGET_PLACE] = OTHER_CASTLE;
        s.value[SETUP_FOOD_DAYS] = 4;
        s.value[SETUP_MEDICAL_DAYS] = 2;
        // The tests count on OFFICER_B being taken into OFFICER's party at departure through this
        // entry, and on his leaving it when the march ends.
        s.value[1] = OFFICER_B;
        issue_sortie_order(s, CASTLE, mode);
        // A garrison unit is promised to a division by its leader's number times 10000 in
        // division_leader. The promise has to stand before depart_division, which turns the
        // promised units into followers.
        for (int k = 0; k < units; ++k)
            g_soldier_units[add_unit(CASTLE, FOOT)].division_leader = OFFICER * 10000;
        depart_division(OFFICER, -1);
        const int row = g_characters[OFFICER].task;
        // Only the kind above the lowest six digits is replaced, so whatever the departure stored
        // below it stays. Row 0 means that no task was made and must not be written to.
        if (row > 0) g_tasks[row].code = kind * 1000000 + g_tasks[row].code % 1000000;
        return row;
    }
};

TEST_F(Marches, EveryKindAndWayKeepsEachUnitInOnePlace) {
    const int kinds[] = {TASK_KIND_ATTACK_MARCH, TASK_KIND_DEFENCE_MARCH, TASK_KIND_TRANSPORT,
                         TASK_KIND_CARAVAN};
    // The inner loop relies on the ways to end a march being consecutive values, so a new way
    // placed outside DISBANDED .. RETURNED would not be covered here.
    for (int kind : kinds)
        for (int how = MARCH_END_DISBANDED; how <= MARCH_END_RETURNED; ++how) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " how " << how);
            SetUp();
            const int mode = kind == TASK_KIND_TRANSPORT ? MARCH_MODE_TRANSPORT
                             : kind == TASK_KIND_CARAVAN ? MARCH_MODE_CARAVAN
                                                         : MARCH_MODE_DIVISION;
            march(6, kind, mode);
            // This guard gives the garrison checks their meaning: had no unit left the castle, the
            // count of 6 after the march would hold without anything having come home.
            ASSERT_GT(g_followers[OFFICER].count, 0);
            EXPECT_TRUE(units_are_consistent());  // the units are looked up while they march
            end_march(OFFICER, how);
            EXPECT_TRUE(units_are_consistent());
            EXPECT_EQ(garrison_count(CASTLE), 6);
            // The castle's economy row carries its own unit figure, which has to follow the units
            // back just as the garrison itself does.
            EXPECT_EQ(g_place_economy[CASTLE].garrison_units, 6);
            EXPECT_EQ(g_followers[OFFICER].count, 0);
            EXPECT_EQ(g_character_items[OFFICER].food_stock, 0);
            EXPECT_EQ(g_character_items[OFFICER].medical_stock, 0);
            // The stock fields hold item numbers, so clearing them is not enough. The food and
            // medicine rows themselves must be freed, or they would stay in use without an owner.
            for (int i = 1; i <= 20; ++i) EXPECT_EQ(g_items[i].type, 0) << i;
            EXPECT_EQ(g_characters[OFFICER].march_state, 0);
            EXPECT_EQ(g_characters[OFFICER_B].march_state, 0);
            // OFFICER_B was taken in at departure and leaves; the squire was his already.
            EXPECT_NE(g_characters[OFFICER_B].party, OFFICER);
            // An attack row is always given up, and any row of a routed march.
            const int row_now = g_characters[OFFICER].task;
            if (kind == TASK_KIND_ATTACK_MARCH || how == MARCH_END_ROUTED) {
                EXPECT_EQ(row_now, 0);
            }
            // A second dissolve finds nothing left to do.
            dissolve_march_party(OFFICER, how);
            EXPECT_EQ(garrison_count(CASTLE), 6);
            EXPECT_TRUE(units_are_consistent());
        }
}

TEST_F(Marches, ARoutedTransportReturnsItsCargoOnce) {
    SortieSetupRecord s{};
    s.value[SETUP_LEADER] = OFFICER;
    s.value[SETUP_TARGET_PLACE] = TOWN;
    s.value[SETUP_CARGO_GOLD] = 20000;
    issue_sortie_order(s, CASTLE, MARCH_MODE_TRANSPORT);
    depart_division(OFFICER, -1);
    const int row = g_characters[OFFICER].task;
    ASSERT_EQ(task_kind(g_tasks[row]), TASK_KIND_TRANSPORT);
    // Read after the order and the departure, so the comparison below sees only what the rout
    // gives back. Returning the cargo twice would show as 40000 more instead of 20000.
    const int after_departure = g_area_places[CASTLE].gold;
    // The cargo travels in the task row's aux_code, so the rout has to pay it back before the row
    // is given up.
    EXPECT_EQ(g_tasks[row].aux_code, 20000);
    end_march(OFFICER, MARCH_END_ROUTED);
    EXPECT_EQ(g_area_places[CASTLE].gold, after_departure + 20000);
    EXPECT_EQ(g_characters[OFFICER].task, 0);
}

TEST_F(Marches, DisbandingRevivesAndRoutingDoesNot) {
    march(2, TASK_KIND_ATTACK_MARCH);
    g_character_stats[OFFICER_B].current_hp = 0;
    end_march(OFFICER, MARCH_END_DISBANDED);
    EXPECT_EQ(g_character_stats[OFFICER_B].current_hp, 1);
    SetUp();
    march(2, TASK_KIND_ATTACK_MARCH);
    // The maximum is chosen to keep the two outcomes apart: a tenth of 200 is 20, while a revival
    // gives 1. With a maximum of 10 both would be 1.
    g_character_stats[OFFICER_B].max_hp = 200;
    g_character_stats[OFFICER_B].current_hp = 0;
    // An arbitrary place that serves as a marker, so that any move made by the rout can be seen.
    g_characters[OFFICER_B].location = 5000;
    end_march(OFFICER, MARCH_END_ROUTED);
    EXPECT_NE(g_character_stats[OFFICER_B].current_hp, 1);  // a defeat's own tenth, no revival
    EXPECT_NE(g_characters[OFFICER_B].location, 5000);      // sent home defeated
}

TEST_F(Marches, AnUnnamedOfficerGoesBackToThePoolOfAtMostFive) {
    for (int pool : {2, 5}) {
        SetUp();
        // The pool is kept in the millions of orders. From 2 it grows to 3 when the officer comes
        // back, and from 5 it stays at 5.
        g_area_places[CASTLE].orders = pool * 1000000;
        march(0, TASK_KIND_ATTACK_MARCH);
        // He becomes a temporary officer only after the departure, so he joins the march in the
        // usual way and just the return treats him as unnamed.
        g_characters[OFFICER_B].kind = CHARACTER_KIND_TEMPORARY;
        g_characters[OFFICER_B].identity = 10030;
        end_march(OFFICER, MARCH_END_RETURNED);
        EXPECT_EQ(g_area_places[CASTLE].orders / 1000000, pool == 2 ? 3 : 5);
        // His record is freed in both cases, also when the pool is full and cannot count him.
        EXPECT_EQ(g_characters[OFFICER_B].state, 0);
    }
}

TEST_F(Marches, SendingHomeKeepsEscortsAsRegularsAndDismissesMercenaries) {
    const int escort = create_soldier_unit(PLAYER, 38, UNIT_MODE_FOLLOWER);
    // The status packs the unit's kind in the two digits above the lowest four. Going home must
    // clear just those: the leading 7 and the trailing 12 are there to show that the rest
    // survives.
    g_soldier_units[escort].status = 7 * 1000000 + UNIT_KIND_ESCORT * 10000 + 12;
    const int merc = create_soldier_unit(PLAYER, 36, UNIT_MODE_MERCENARY);
    EXPECT_TRUE(units_are_consistent());
    send_followers_home(PLAYER);
    // type_owner is the type times 10000 plus the owner. A garrison's owner is GARRISON_OWNER_BASE
    // plus the place, so the unit keeps type 38 and changes hands from the player to the castle.
    EXPECT_EQ(g_soldier_units[escort].type_owner, 38 * 10000 + GARRISON_OWNER_BASE + CASTLE);
    EXPECT_EQ(g_soldier_units[escort].status, 7 * 1000000 + 12);
    // A type_owner of 0 marks a free row, which is how a deleted unit is recognised throughout
    // these tests.
    EXPECT_EQ(g_soldier_units[merc].type_owner, 0);
    EXPECT_EQ(logged("兵を帰還させました"), 1);
    EXPECT_TRUE(units_are_consistent());
    // Without a faction every unit is deleted.
    g_characters[OFFICER].superiors = 0;
    const int lone = create_soldier_unit(OFFICER, 38, UNIT_MODE_FOLLOWER);
    send_followers_home(OFFICER);
    EXPECT_EQ(g_soldier_units[lone].type_owner, 0);
}

TEST_F(Marches, ATransportDeliversOnlyOnACastleOrTownCell) {
    SortieSetupRecord s{};
    s.value[SETUP_LEADER] = OFFICER;
    s.value[SETUP_TARGET_PLACE] = TOWN;
    s.value[SETUP_CARGO_GOLD] = 20000;
    issue_sortie_order(s, CASTLE, MARCH_MODE_TRANSPORT);
    for (int k = 0; k < 3; ++k) g_soldier_units[add_unit(CASTLE, FOOT)].division_leader = OFFICER * 10000;
    depart_division(OFFICER, -1);
    // On a plain world cell nothing moves.
    g_characters[OFFICER].location = 5000;
    arrive_transport(OFFICER);
    EXPECT_EQ(g_followers[OFFICER].count, 3);
    EXPECT_EQ(g_area_places[TOWN].gold, 0);
    // On the town's cell: units and Gold go to the town, not home.
    g_world_cells[5000].link = make_location(MAP_KIND_AREA, 100, TOWN);
    arrive_transport(OFFICER);
    EXPECT_EQ(garrison_count(TOWN), 3);
    EXPECT_EQ(garrison_count(CASTLE), 0);
    EXPECT_EQ(g_area_places[TOWN].gold, 20000);
    EXPECT_EQ(g_characters[OFFICER].march_state, 0);
    EXPECT_TRUE(units_are_consistent());
    // The link was set by hand on the shared world map, so it is taken off again for the tests
    // that use this cell as plain ground.
    g_world_cells[5000].link = 0;
}

// A march that ends on a cell nobody may stand on (here the town's gate, a link cell) steps
// its leader off onto the nearest free cell; the member taken in at departure leaves to lead
// his own party beside him. Every cell of the map counts the parties standing on it.
TEST_F(Marches, TheEndOfAMarchKeepsEachCellsPartyCount) {
    constexpr int GATE = 1000;
    // The town's cells are overwritten below, so they are copied first and put back at the end.
    const std::vector<MapCell> kept(std::begin(g_area_cells[TOWN]), std::end(g_area_cells[TOWN]));
    for (MapCell& c : g_area_cells[TOWN]) c = MapCell{{1, 0, 0}, 0, 1000000, 0, 0, 0};
    g_area_cells[TOWN][GATE].link = 5000;
    march(2, TASK_KIND_DEFENCE_MARCH);
    ASSERT_EQ(g_characters[OFFICER_B].party, OFFICER);
    g_characters[OFFICER].location = make_location(MAP_KIND_AREA, GATE, TOWN);
    rebuild_party(OFFICER);
    // The lowest three digits of terrain count the parties on a cell. The party was set on the
    // gate by hand, so its arrival is counted by hand too, once for leader and member together.
    g_area_cells[TOWN][GATE].terrain += 1;
    end_march(OFFICER, MARCH_END_DISBANDED);
    EXPECT_NE(g_characters[OFFICER].location % 10000, GATE);
    ASSERT_EQ(g_characters[OFFICER_B].party, OFFICER_B);
    for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) {
        int standing = 0;
        // A character leads a party when his party number is his own. Followers of another leader
        // are skipped, since a party counts once however many members it has.
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            if (g_characters[c].party == c &&
                g_characters[c].location == make_location(MAP_KIND_AREA, cell, TOWN))
                ++standing;
        // Checking the whole map finds a count left behind on the gate as well as one missing
        // where the leader or OFFICER_B now stands.
        EXPECT_EQ(g_area_cells[TOWN][cell].terrain % 1000, standing) << "cell " << cell;
    }
    std::copy(kept.begin(), kept.end(), std::begin(g_area_cells[TOWN]));
}

TEST_F(Marches, FollowerListsRebuildAndCompact) {
    // One more than the 20 expected below, because unit 3 loses its owner before the rebuild.
    for (int k = 0; k < 21; ++k) create_soldier_unit(OFFICER, FOOT, UNIT_MODE_FOLLOWER);
    // With the lists wiped, the rebuild can draw only on the owners stored in the unit rows.
    std::memset(g_followers, 0, sizeof g_followers);
    g_soldier_units[3].type_owner = FOOT * 10000 + 4999;  // no owner any more
    rebuild_follower_lists();
    EXPECT_EQ(g_followers[OFFICER].count, 20);
    // Unit 3 is passed over, so the list runs 1, 2, 4, 5 and so on: index 2 holds unit 4 and index
    // 19 holds unit 21.
    EXPECT_EQ(g_followers[OFFICER].units[2], 4);
    EXPECT_EQ(g_followers[OFFICER].units[19], 21);
    // The holes take out units 1 and 7. Compacting closes them in order, so unit 2 moves to the
    // front, unit 21 to index 17, and the freed tail is zeroed.
    g_followers[OFFICER].units[0] = 0;
    g_followers[OFFICER].units[5] = 0;
    compact_all_follower_lists();
    EXPECT_EQ(g_followers[OFFICER].count, 18);
    EXPECT_EQ(g_followers[OFFICER].units[0], 2);
    EXPECT_EQ(g_followers[OFFICER].units[17], 21);
    EXPECT_EQ(g_followers[OFFICER].units[18], 0);
}

class Upkeep : public DivisionWorld {
  protected:
    int unit_of(int owner, int type = FOOT, int mode = UNIT_MODE_FOLLOWER) {
        return create_soldier_unit(owner, type, mode);
    }
    // condition packs HP in the millions and ST in the hundreds, with two digits for each value
    // below HP. For example, 10503503 reads as HP 10 and ST 35.
    static int hp(int u) { return g_soldier_units[u].condition / 1000000; }
    static int st(int u) { return g_soldier_units[u].condition / 100 % 100; }
    // needs holds hunger in the millions, sleepiness in the ten thousands and the code of the last
    // meal in the hundreds, so 230000 is sleepiness 23 without hunger.
    static int hunger(int u) { return g_soldier_units[u].needs / 1000000; }
    static int sleepiness(int u) { return g_soldier_units[u].needs / 10000 % 100; }
};

TEST_F(Upkeep, SleepingOwnersUnitsNeverHungerAwakeOnesTire) {
    const int sleeper = unit_of(OFFICER);
    const int walker = unit_of(OFFICER_B);
    g_characters[OFFICER].activity = ACTIVITY_ASLEEP * 1000000;
    g_characters[OFFICER_B].activity = ACTIVITY_ROUTE * 1000000;
    g_character_items[OFFICER_B].food_stock = create_provisions_item(CASTLE, OFFICER_B, PROVISIONS_FOOD, 1);
    for (int h = 0; h < 20; ++h) update_soldier_units_hourly();
    // OFFICER was given no food, so the zero comes from his sleep and not from a meal.
    EXPECT_EQ(hunger(sleeper), 0);
    EXPECT_EQ(sleepiness(sleeper), 0);
    EXPECT_EQ(sleepiness(walker), 20);
    EXPECT_EQ(st(walker), 45);  // 5 ST lost at sleepiness 20
    // Fed twice from the stock (hunger 8, then 8 more hours).
    EXPECT_EQ(g_items[g_character_items[OFFICER_B].food_stock].durability / 1000000, 28);
    EXPECT_EQ(g_soldier_units[walker].needs / 100 % 100, 7);  // the food code of its meal
}

TEST_F(Upkeep, WithoutFoodUnitsWeakenThenDie) {
    const int u = unit_of(OFFICER);
    g_characters[OFFICER].activity = ACTIVITY_RESTING * 1000000;
    g_soldier_units[u].needs = 10 * 1000000;  // already hungry: resting does not heal
    g_soldier_units[u].condition = 10 * 1000000 + 50 * 10000 + 35 * 100 + 3;
    update_soldier_units_hourly();
    // A hungry hour without food takes 10 ST and 5 HP: 35 falls to 25 and 10 to 5.
    EXPECT_EQ(st(u), 25);
    EXPECT_EQ(hp(u), 5);
    // Hunger is set back to the same start, so the second hour costs another 5 HP and brings the
    // unit to exactly 0.
    g_soldier_units[u].needs = 10 * 1000000;
    update_soldier_units_hourly();
    EXPECT_EQ(g_soldier_units[u].type_owner, 0);  // HP 0: dead
    // A dead unit must also leave its owner's list, or the list would point at a free row.
    EXPECT_EQ(g_followers[OFFICER].count, 0);
}

TEST_F(Upkeep, GarrisonsRecoverAndLoseStalePromises) {
    const int u = add_unit(CASTLE, FOOT, 10);
    g_soldier_units[u].condition = 10 * 1000000 + 10 * 10000 + 10 * 100 + 3;
    g_soldier_units[u].status = 1 * 1000000 + 0 * 10000 + 5;
    g_soldier_units[u].needs = 33 * 1000000;
    // The leader stands above the lowest four digits. OFFICER has no division task here, so his
    // part is cleared, while the 77 belongs to something else and must stay.
    g_soldier_units[u].division_leader = OFFICER * 10000 + 77;
    update_soldier_units_hourly();
    // One hour in garrison adds 4, 4 and 8 to the three packed values and leaves the last two
    // digits alone.
    EXPECT_EQ(g_soldier_units[u].condition, 14 * 1000000 + 14 * 10000 + 18 * 100 + 3);
    EXPECT_EQ(g_soldier_units[u].status, 5);
    EXPECT_EQ(g_soldier_units[u].needs, 0);
    EXPECT_EQ(g_soldier_units[u].division_leader, 77);
    // A live promise stays until its leader's task is no division row.
    const int v = add_unit(CASTLE, FOOT);
    g_soldier_units[v].division_leader = OFFICER * 10000;
    g_characters[OFFICER].task = 5;
    g_tasks[5].code = 182 * 1000000;
    // Called directly instead of through the hourly update, so that nothing but the check of the
    // promise can change the unit.
    clear_stale_division_links();
    EXPECT_EQ(g_soldier_units[v].division_leader, OFFICER * 10000);
    g_tasks[5].code = 3 * 1000000;
    clear_stale_division_links();
    EXPECT_EQ(g_soldier_units[v].division_leader, 0);
}

TEST_F(Upkeep, MercenariesFeedThemselvesDesertWhenSleepyAndArePaidDaily) {
    g_player = PLAYER;
    g_characters[PLAYER].gold = 30;
    g_characters[PLAYER].activity = ACTIVITY_ROUTE * 1000000;
    const int merc = unit_of(PLAYER, 36, UNIT_MODE_MERCENARY);
    const int sleepy = unit_of(PLAYER, 37, UNIT_MODE_MERCENARY);
    // One hour raises hunger from 7 to 8, the point at which units eat. The player was given no
    // stock, so the meal is the mercenary's own.
    g_soldier_units[merc].needs = 7 * 1000000;
    // With the player on the road the hour adds 1, and at 24 the unit deserts.
    g_soldier_units[sleepy].needs = 23 * 10000;
    g_new_day = 1;
    update_soldier_units_hourly();
    EXPECT_EQ(hunger(merc), 0);
    EXPECT_EQ(g_soldier_units[sleepy].type_owner, 0);
    EXPECT_EQ(logged("が逃亡しました。"), 1);
    // Only one wage of 20 is taken from the 30 Gold, since the unit that deserted in the same
    // update is not paid.
    EXPECT_EQ(g_characters[PLAYER].gold, 10);  // a wage of 100 / 5
    EXPECT_EQ(logged("傭兵に日当を払いました。"), 1);
    // g_new_day is still set, so wages fall due again, and the 10 Gold left do not cover 20.
    update_soldier_units_hourly();
    EXPECT_EQ(g_soldier_units[merc].type_owner, 0);  // 10 Gold left: he goes
    EXPECT_EQ(logged("日当が払えないため傭兵は去っていきました。"), 1);
}

TEST_F(Upkeep, MedicineRestoresThePartyAndTheUnits) {
    g_parties[OFFICER].members[0] = OFFICER;
    g_character_stats[OFFICER] = {};
    g_character_stats[OFFICER].max_hp = 200;
    g_character_stats[OFFICER].max_mp = g_character_stats[OFFICER].max_st = 100;
    g_character_stats[OFFICER].current_hp = 10;
    const int dose = create_provisions_item(CASTLE, OFFICER, PROVISIONS_MEDICAL, 1);
    // The strength of a dose is kept in the millions of the item's attack.
    g_items[dose].attack = 40 * 1000000;
    const int u = unit_of(OFFICER);
    g_soldier_units[u].condition = 10 * 1000000 + 10 * 10000 + 10 * 100 + 3;
    use_march_medicine(OFFICER);
    // The dose restores 40 percent of the maximum: 80 of 200 on top of the 10 he had.
    EXPECT_EQ(g_character_stats[OFFICER].current_hp, 90);
    EXPECT_EQ(g_character_stats[OFFICER].current_mp, 16);
    // A unit gains 20 HP and 10 in each of the next two values, and its last two digits stay as
    // they were.
    EXPECT_EQ(g_soldier_units[u].condition, 30 * 1000000 + 20 * 10000 + 20 * 100 + 3);
    EXPECT_EQ(g_items[dose].type, 0);  // the last dose
    EXPECT_EQ(g_character_items[OFFICER].medical_stock, 0);
    use_march_medicine(OFFICER);  // nothing left
    EXPECT_EQ(g_character_stats[OFFICER].current_hp, 90);
}

TEST_F(Upkeep, BuyingProvisionsAddsToTheStock) {
    buy_march_provisions(3, OFFICER, 1);
    EXPECT_EQ(march_food_rations(OFFICER), 90);
    EXPECT_EQ(march_medical_doses(OFFICER), 1);
    // The bill goes to the castle's gold, 900 for the 90 rations and 500 for the dose.
    EXPECT_EQ(g_area_places[CASTLE].gold, 100000 - 900 - 500);
    // The second purchase adds to the existing stock instead of replacing it: 27 times 30 is 810,
    // which with the 90 makes 900, and 1 dose plus 2 makes 3.
    buy_march_provisions(27, OFFICER, 2);
    EXPECT_EQ(march_food_rations(OFFICER), 900);
    EXPECT_EQ(march_medical_doses(OFFICER), 3);
}

TEST_F(Upkeep, HiringPaysTheFeeAndAddsAMercenaryKindUnit) {
    g_characters[PLAYER].gold = 150;
    const int u = hire_soldier_unit(PLAYER, 38);
    ASSERT_GT(u, 0);
    EXPECT_EQ(g_characters[PLAYER].gold, 50);
    EXPECT_EQ(g_soldier_units[u].status / 10000 % 100, UNIT_KIND_MERCENARY);
    // A hired unit starts with 50 in each of the three packed values and 5 in the last two digits.
    EXPECT_EQ(g_soldier_units[u].condition, 50505000 + 5);
    EXPECT_EQ(g_followers[PLAYER].count, 1);
    // A refused hire returns 0 and must leave the gold untouched, as the next check shows.
    EXPECT_EQ(hire_soldier_unit(PLAYER, 36), 0);  // 50 Gold is short of 100
    EXPECT_EQ(g_characters[PLAYER].gold, 50);
}

}  // namespace
