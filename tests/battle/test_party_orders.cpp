// Battle orders given to all units, the formation clash rules and moves, the cursor wrap and
// the rule that decides whether a party member may leave where he stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/battle_orders.h"
#include "battle/formation_screen.h"
#include "battle/party_menu.h"
#include "battle/party_services.h"
#include "battle_fixture.h"
#include "field/model/location.h"
#include "shell/message_log.h"
#include "state/field.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;
using characters_test::log_has;
using characters_test::log_lines;

// Character 1, the player, stands in slot 0 of SIDE0 with allies in slots 1 and 4, so an order has
// to pass over the empty slots 2 and 3. Slot 1 alone starts with its position, action and priority
// digits set, which shows whether an order disturbs its neighbours.
class OrderAllUnits : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        clear_message_log();
        put(SIDE0, 0, 1, 0).player_controlled = 1;
        put(SIDE0, 1, 2, 1).orders = make_battle_orders(2, 4, 3, 0);
        put(SIDE0, 4, 3, 2);
        put(SIDE1, 0, 4, 9);
        std::snprintf(g_character_names[4], NAME_BYTES, "%s", "ゴブリン");
        g_player = 1;
    }
};

TEST_F(OrderAllUnits, ActionOrdersSetEveryAllyAndKeepTheOtherDigits) {
    for (int order = 0; order <= 5; ++order) {
        order_all_units(order, 0);
        for (int slot : {0, 1, 4}) EXPECT_EQ(unit_orders_action(unit(SIDE0, slot)), order) << order;
    }
    // The loop ends on order 5, so of slot 1's starting 2, 4, 3, 0 only the action digit has
    // moved, from 4 to 5.
    EXPECT_EQ(unit(SIDE0, 1).orders, make_battle_orders(2, 5, 3, 0));
    EXPECT_EQ(unit(SIDE1, 0).orders, 0);  // the enemy is not ordered
    EXPECT_TRUE(log_has("全員に自由行動の指示をしました。"));
    EXPECT_TRUE(log_has("全員に節約の指示をしました。"));
    EXPECT_TRUE(log_has("全員に退却指示をしました。"));
}

// The target is a unit code, side and slot, while the log line shows a name. The unit in slot 0 of
// SIDE1 is character 4, so the name given to him in SetUp must appear.
TEST_F(OrderAllUnits, TargetOrderNamesTheTarget) {
    order_all_units(ORDER_ALL_TARGET, make_unit_code(SIDE1, 0));
    for (int slot : {0, 1, 4}) EXPECT_EQ(unit(SIDE0, slot).target, make_unit_code(SIDE1, 0));
    EXPECT_EQ(unit(SIDE1, 0).target, 0);
    EXPECT_TRUE(log_has("全員の目標ゴブリンにしました"));
}

TEST_F(OrderAllUnits, OtherOrdersChangeNothingAndLogNothing) {
    const int before = log_lines();
    // A real enemy code goes along with these numbers, so an order wrongly taken for the target
    // order would show up in the target check below.
    for (int order : {6, 7, 8, -1, 10}) order_all_units(order, make_unit_code(SIDE1, 0));
    EXPECT_EQ(log_lines(), before);
    EXPECT_EQ(unit(SIDE0, 1).orders, make_battle_orders(2, 4, 3, 0));
    EXPECT_EQ(unit(SIDE0, 1).target, 0);
}

// No keys are scripted here, so the chooser has to return by itself when the list is empty. Its 0
// is the same value as a choice of the first slot; only the log line tells the two apart.
TEST_F(OrderAllUnits, NoArtToListGivesSlotZeroAndTheLogLine) {
    EXPECT_EQ(choose_priority_art(2), 0);
    EXPECT_TRUE(log_has("対応アーツありません"));
}

// A party of leader 1 with members 2..n in slots 1.., each on the given cell.
class Formation : public ::testing::Test {
  protected:
    void SetUp() override { characters_test::clear_character_world(); }
    // Slot s holds character s + 1, so cell_of(3) reads the member in slot 2. Cells may repeat or
    // lie off the grid, since nothing is checked here.
    static void party(std::initializer_list<int> cells) {
        int slot = 0;
        for (int cell : cells) {
            const int c = slot + 1;
            characters_test::make_character(c);
            g_characters[c].party = 1;
            g_characters[c].formation_cell = cell;
            g_parties[1].members[slot++] = c;
        }
        g_parties[1].count = slot;
    }
    static int cell_of(int c) { return g_characters[c].formation_cell; }
};

// The lowest slot keeps a contested cell. In the second party character 4 gives way first and
// takes 15, which leaves 5 for character 3; character 2 was alone on 10 and stays there.
TEST_F(Formation, ClashesMoveTheHigherSlotDownTheFallbackOrder) {
    party({12, 12});
    resolve_formation_clashes(1);
    EXPECT_EQ(cell_of(1), 12);
    EXPECT_EQ(cell_of(2), 10);

    party({12, 10, 12, 12});  // slots go from the highest: 10 is held, so 15, then 5
    resolve_formation_clashes(1);
    EXPECT_EQ(cell_of(4), 15);
    EXPECT_EQ(cell_of(3), 5);
    EXPECT_EQ(cell_of(2), 10);
}

// Being off the grid counts as a clash even with nobody else there: character 10 leaves cell 40
// for 10, the first fallback. Character 9 then finds 10 taken and goes to 15, so character 1 keeps
// cell 3.
TEST_F(Formation, HiddenSlotsAndCellsOffTheGridTakePart) {
    party({3, 4, 5, 6, 7, 8, 9, 11, 3, 40});  // slot 8 shares cell 3; slot 9 is off the grid
    resolve_formation_clashes(1);
    EXPECT_EQ(cell_of(10), 10);  // the highest slot moves first
    EXPECT_EQ(cell_of(9), 15);
    EXPECT_EQ(cell_of(1), 3);
}

// A formation cell is kept twice, in the character's formation_cell and as the occupant in
// g_battle_grid, and a move has to update both. The calls build on each other through the one
// screen state, so their order matters.
TEST_F(Formation, SelectMovesTheCursorThenPicksUpAndPlacingSwaps) {
    party({12, 13});
    for (int cell = 0; cell < FORMATION_CELLS; ++cell) g_battle_grid[cell] = BattleGridCellRecord{};
    fill_formation_cells(1);
    FormationScreenState s{0, 0, -1};
    formation_select_or_place(13, s);  // the cursor was elsewhere: it only moves
    EXPECT_EQ(s.cursor, 13);
    EXPECT_EQ(s.held, 0);
    formation_select_or_place(13, s);
    EXPECT_EQ(s.held, 2);
    formation_select_or_place(12, s);  // onto member 1: the two swap
    EXPECT_EQ(cell_of(2), 12);
    EXPECT_EQ(cell_of(1), 13);
    EXPECT_EQ(g_battle_grid[13].occupant, 1);
    formation_select_or_place(12, s);  // his own cell: nothing changes
    EXPECT_EQ(cell_of(2), 12);
    EXPECT_EQ(cell_of(1), 13);
    // Member 2 must be in hand at this call: with nobody held, choosing a cell away from the
    // cursor would only move the cursor.
    formation_select_or_place(0, s);  // an empty cell: he moves, his old cell empties
    EXPECT_EQ(cell_of(2), 0);
    EXPECT_EQ(g_battle_grid[12].occupant, 0);
    // A cell of -1 is ignored, so the cursor stays on 0 from the move before.
    formation_select_or_place(-1, s);
    EXPECT_EQ(s.cursor, 0);
}

// The wrap is no modulo over the 25 cells. A step below 0 lands on 24 and a step past 24 lands on
// 0: 3 - 5 gives 24, not 23, and 22 + 5 gives 0, not 2.
TEST(FormationCursor, Wraps) {
    const int cases[][3] = {{0, -1, 24}, {22, 5, 0}, {3, -5, 24}, {24, 1, 0}, {7, 5, 12}, {4, 1, 5}};
    for (const auto& c : cases) EXPECT_EQ(step_formation_cursor(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

// The starting state is one in which member 2 may leave: he stands in a town, neither marching nor
// resting, and the player leads the party. A test then spoils one condition at a time.
class LeaveRule : public ::testing::Test {
  protected:
    void SetUp() override {
        characters_test::clear_character_world();
        g_player = 1;
        characters_test::make_character(1).party = 1;
        characters_test::make_character(2).party = 1;
        g_parties[1].members[0] = 1;
        g_parties[1].members[1] = 2;
        for (int p : {TOWN, CAVE}) g_area_places[p] = PlaceRecord{};
        g_area_places[TOWN].kind = PLACE_KIND_TOWN;
        g_area_places[CAVE].kind = PLACE_KIND_DUNGEON;
        g_characters[2].location = make_location(MAP_KIND_AREA, 100, TOWN);
    }
    static constexpr int TOWN = 5;
    static constexpr int CAVE = 6;
};

TEST_F(LeaveRule, Table) {
    struct Case {
        const char* what;
        void (*change)();
        int expected;
    };
    const Case cases[] = {
        {"in a town", [] {}, 1},
        {"on the world map", [] { g_characters[2].location = 5000; }, 0},
        {"in a dungeon", [] { g_characters[2].location = make_location(MAP_KIND_AREA, 100, CAVE); }, 0},
        {"marching", [] { g_characters[2].march_state = 10000; }, 0},
        {"held on the march's second pair", [] { g_characters[2].march_state = 100; }, 0},
        {"resting", [] { g_characters[2].stay = 999; }, 0},
        {"the player not leading", [] { g_characters[1].party = 3; }, 0},
    };
    for (const Case& c : cases) {
        // Undoes the change of the case before, so that just one condition differs from the
        // permitted state.
        SetUp();
        c.change();
        EXPECT_EQ(may_leave_party_here(2), c.expected) << c.what;
        char labels[MEMBER_COMMAND_SLOTS][32];
        // Commands are numbered from 1 and labels from 0, hence the - 1. The menu has to offer
        // leaving exactly when the rule allows it.
        build_member_command_list(2, labels);
        EXPECT_EQ(std::strcmp(labels[MEMBER_COMMAND_LEAVE - 1], "別れる") == 0, c.expected == 1) << c.what;
    }
}

// The second argument is the character who is asking, and he is not counted himself. Gender 2
// matches nobody.
TEST_F(LeaveRule, GenderTestAndMemberPickerPlacement) {
    g_characters[2].age_sex = 20 * 1000000 + 1;  // female
    EXPECT_EQ(has_party_member_of_gender(1, 1), 1);
    EXPECT_EQ(has_party_member_of_gender(0, 1), 0);
    EXPECT_EQ(has_party_member_of_gender(1, 2), 0);  // only herself
    EXPECT_EQ(has_party_member_of_gender(2, 1), 0);
    // The picker is put 96 right of and 32 above the given point, then held within x 210 to 640
    // and y 164 to 472. So 500, 400 gives 596, 368, while 50, 100 would give 146, 68 and is raised
    // to 210, 164.
    const int cases[][4] = {{500, 400, 596, 368}, {50, 100, 210, 164}, {800, 600, 640, 472}};
    for (const auto& c : cases) {
        int x = c[0], y = c[1];
        choose_party_member_position(x, y);
        EXPECT_EQ(x, c[2]);
        EXPECT_EQ(y, c[3]);
    }
}

// A member who leaves leads a party of his own, which the cell he ends on counts: beside
// his old leader on an open map, on the leader's own cell when no cell beside is free.
TEST_F(LeaveRule, TheLeaverIsCountedOnTheCellHeEndsOn) {
    constexpr int CELL = 1000;
    // The town's map is global and gets overwritten below, so its cells are copied here and put
    // back at the end.
    const std::vector<MapCell> kept(std::begin(g_area_cells[TOWN]), std::end(g_area_cells[TOWN]));
    // The last four digits of a location are the cell, and the last three of its terrain value are
    // the number of parties standing there.
    auto count_at = [](int location) { return g_area_cells[TOWN][location % 10000].terrain % 1000; };
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open map" : "no free cell");
        SetUp();
        for (MapCell& c : g_area_cells[TOWN]) c = MapCell{{open ? 1 : 0, 0, 0}, 0, 1000000, 0, 0, 0};
        for (int c : {1, 2}) g_characters[c].location = make_location(MAP_KIND_AREA, CELL, TOWN);
        g_area_cells[TOWN][CELL].terrain += 1;  // the party of two, counted once
        g_time_skipping = 1;                    // as while the world runs on its own
        leave_party(2, 1);
        g_time_skipping = 0;
        ASSERT_EQ(g_characters[2].party, 2);
        const int there = g_characters[2].location;
        // On the open map each of the two cells counts one party. With no free cell both parties
        // share the leader's cell, so its count rises from 1 to 2.
        EXPECT_EQ(there != g_characters[1].location, open);
        EXPECT_EQ(count_at(g_characters[1].location), open ? 1 : 2);
        EXPECT_EQ(count_at(there), open ? 1 : 2);
    }
    std::copy(kept.begin(), kept.end(), std::begin(g_area_cells[TOWN]));
}

// Character 2 still names party 1 as his own but is not in its member list. Leaving must then
// neither make him a leader nor lower the count.
TEST_F(LeaveRule, AMemberMissingFromTheListChangesNothing) {
    g_parties[1].members[1] = 0;
    g_parties[1].count = 1;
    leave_party(2, 0);
    EXPECT_EQ(g_characters[2].party, 1);
    EXPECT_EQ(g_parties[1].count, 1);
}

}  // namespace
