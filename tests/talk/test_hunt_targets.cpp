// Kills of a shown battle credited to fighting quests, and the lair boss that appears while
// its hunter is in the dungeon (counted on his cell while he stands there).
#include <gtest/gtest.h>

#include <cstring>

#include "field/field_test_support.h"
#include "items/item_ops.h"
#include "items/items_fixture.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "field/model/allocators.h"
#include "talk/hunt_targets.h"
#include "talk/quest_board_screen.h"

namespace {

constexpr int HUNTER = 1;
constexpr int FRIEND = 2;  // in the hunter's party, not in the battle
constexpr int SIDE_A = 1, SIDE_B = 2;
constexpr int GOBLIN = 102;
constexpr int TOWN = 60;
constexpr int LAIR = 300;
constexpr int BOSS = 200;
constexpr int SPAWN = 1000;

// Cells of the world map are numbered row by row, so one step in x changes the number by 1 and one
// step in y by WORLD_MAP_WIDTH.
int world_cell(int x, int y) { return y * WORLD_MAP_WIDTH + x; }

// Each test starts from the same stage: battle 1 is the current one and side 0 has won it, with
// the hunter alone in that side's first slot, and one town stands at (100, 100). The tests then
// add the beaten side, the task rows and the hunter's position.
class HuntTargets : public ::testing::Test {
  protected:
    field_test::GameFolder folder_;
    void SetUp() override {
        items_test::clear_item_world();
        field_test::clear_map_tables();
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_battles, 0, sizeof g_battles);
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        std::memset(g_unit_types, 0, sizeof g_unit_types);
        items_test::make_character(HUNTER);
        // The friend joins the hunter's party but gets no battle slot, which separates being in
        // the party from having fought.
        items_test::make_character(FRIEND, HUNTER);
        g_player = HUNTER;
        g_current_battle = 1;
        g_battles[1].side0 = SIDE_A;
        g_battles[1].side1 = SIDE_B;
        g_battles[1].result = BATTLE_RESULT_SIDE0_WON;
        g_battle_sides[SIDE_A].slots[0].character = HUNTER;
        g_area_places[TOWN].kind = PLACE_KIND_TOWN;
        // The patrol distances are measured from this site, so the cells in the patrol cases are
        // offsets from (100, 100).
        g_area_places[TOWN].site = world_cell(100, 100);
    }
    // The battle number is a global that outlives the fixture, so it goes back to 0 for the tests
    // that follow.
    void TearDown() override { g_current_battle = 0; }
    // The beaten side: one monster per entry, hp 0 for a fallen one.
    static void beaten(std::initializer_list<int> hps) {
        int slot = 0;
        for (int hp : hps) {
            // Rows from 600 up keep the monsters clear of the hunter and his friend. The unit type
            // sits in the low digits of identity: 10000 + 102 is a goblin, and a quest's target is
            // compared with the 102.
            const int c = 600 + slot;
            items_test::make_character(c);
            g_characters[c].identity = 10000 + GOBLIN;
            g_character_stats[c].current_hp = hp;
            g_battle_sides[SIDE_B].slots[slot++].character = c;
        }
    }
    // The kind is the millions part of the code, so kind 3 gives 3001000. The returned reference
    // points into g_tasks, so a test sees later changes to the row through it.
    static TaskRecord& task(int row, int kind, int taker, int objective, int target) {
        TaskRecord& t = g_tasks[row];
        t.code = kind * 1000000 + 1000;
        t.taker = taker;
        t.objective = objective;
        t.target = target;
        // The hunt pass works from a list of rows, and the new version tells it that the list is
        // out of date. Rows claimed with alloc_task need no such step here.
        ++g_task_rows_version;  // a row written by hand
        return t;
    }
};

TEST_F(HuntTargets, KillsBeforeTheFirstSurvivorCountForFightersOnly) {
    beaten({0, 0, 10, 0});
    TaskRecord& mine = task(1, 3, HUNTER, 4005000, GOBLIN);
    TaskRecord& other_type = task(2, 3, HUNTER, 4005000, GOBLIN + 1);
    TaskRecord& friends = task(3, 3, FRIEND, 4005000, GOBLIN);
    collect_battle_kills(SIDE_B, SIDE_A);
    // A kill takes 1000 off the objective. The hp values 0, 0, 10, 0 give two kills before the
    // survivor in the third slot, so 4005000 falls to 4003000; the fallen goblin behind the
    // survivor is not counted.
    EXPECT_EQ(mine.objective, 4003000);
    EXPECT_EQ(other_type.objective, 4005000);
    EXPECT_EQ(friends.objective, 4005000);
}

TEST_F(HuntTargets, PatrolsCountWonBattlesWithinFortyCells) {
    beaten({0});
    struct Case {
        const char* name;
        int location, result, lowered;
    } cases[] = {
        {"40 cells away", world_cell(140, 100), BATTLE_RESULT_SIDE0_WON, 1},
        {"41 cells away", world_cell(141, 100), BATTLE_RESULT_SIDE0_WON, 0},
        {"20 and 20 cells", world_cell(120, 120), BATTLE_RESULT_SIDE0_WON, 1},
        {"lost", world_cell(100, 101), BATTLE_RESULT_SIDE1_WON, 0},
        {"inside an area map", 1000000 + TOWN * 10000 + 5, BATTLE_RESULT_SIDE0_WON, 0},
    };
    for (const Case& k : cases) {
        // Writing the row afresh puts the objective back to 2003000, so no case inherits the
        // previous one's count. The target is a town, not a unit type: a won battle near it lowers
        // the objective by 1000 whatever was beaten.
        TaskRecord& t = task(1, 4, HUNTER, 2003000, TOWN);
        g_characters[HUNTER].location = k.location;
        g_battles[1].result = k.result;
        collect_battle_kills(SIDE_B, SIDE_A);
        EXPECT_EQ(t.objective, 2003000 - 1000 * k.lowered) << k.name;
    }
}

TEST_F(HuntTargets, TheLairBossStandsAtTheSpawnCellWhileTheHunterIsThere) {
    g_area_places[LAIR].kind = PLACE_KIND_DUNGEON;
    // The spawn cell is stored above the lowest four digits of the member entry: 1000 * 10000
    // here, read back as cell 1000.
    g_area_places[LAIR].members[0] = SPAWN * 10000;
    g_unit_types[BOSS].level = 12;
    items_test::define_type(items_test::SWORD, 1, 500);
    const int treasure = create_item(items_test::SWORD, 0, CREATE_ITEM_UNPLACED);
    ASSERT_GT(treasure, 0);
    TaskRecord& t = task(1, 5, HUNTER, 2000000, LAIR);
    t.aux_id = BOSS;
    t.carried_item = treasure;

    // On the world map the hunter is outside the lair, so the pass makes no boss although the row
    // is complete.
    g_characters[HUNTER].location = world_cell(100, 100);
    update_hunt_targets();
    EXPECT_EQ(t.hunt_target, 0);

    // A party already stands on the spawn cell: the boss is counted beside it, and his
    // removal leaves it counted.
    constexpr int BYSTANDER = 3;
    items_test::make_character(BYSTANDER);
    // A place inside an area is coded 1000000 + area * 10000 + cell, here 1000000 + 3000000 + 1000
    // = 4001000.
    g_characters[BYSTANDER].location = 1000000 + LAIR * 10000 + SPAWN;
    // The lowest three digits of terrain hold the number of parties on the cell. It goes from 1 to
    // 2 when the boss appears and must return to 1, not 0, when he is removed.
    auto spawn_count = [] { return g_area_cells[LAIR][SPAWN].terrain % 1000; };
    g_area_cells[LAIR][SPAWN].terrain = 1;

    // The hunter stands on cell 200, not on the spawn cell: being in the lair's area is enough to
    // bring out the boss.
    g_characters[HUNTER].location = 1000000 + LAIR * 10000 + 200;
    update_hunt_targets();
    const int boss = t.hunt_target;
    ASSERT_GT(boss, 0);
    EXPECT_EQ(spawn_count(), 2);
    EXPECT_EQ(g_characters[boss].location, 1000000 + LAIR * 10000 + SPAWN);
    EXPECT_EQ(t.value, 1000000 + LAIR * 10000 + SPAWN);
    EXPECT_EQ(g_characters[boss].kind, 2);
    EXPECT_EQ(g_parties[boss].members[0], boss);  // a party of his own, counted
    EXPECT_EQ(g_parties[boss].count, 1);
    EXPECT_EQ(g_characters[boss].stay, 1);
    EXPECT_EQ(g_characters[boss].removal_timer, 1);
    EXPECT_EQ(g_characters[boss].carried_item, treasure);
    EXPECT_EQ(g_items[treasure].container, 5000000);
    EXPECT_EQ(g_items[treasure].owner, boss);
    update_hunt_targets();  // another step inside: the same boss
    EXPECT_EQ(t.hunt_target, boss);

    // Leaving the lair undoes the whole appearance: the row forgets the boss, his character row is
    // emptied, his cell is uncounted and the treasure has neither owner nor container.
    g_characters[HUNTER].location = world_cell(100, 100);
    update_hunt_targets();
    EXPECT_EQ(t.hunt_target, 0);
    EXPECT_EQ(g_characters[boss].state, 0);
    EXPECT_EQ(spawn_count(), 1);
    EXPECT_EQ(g_items[treasure].container, 0);
    EXPECT_EQ(g_items[treasure].owner, 0);

    t.target_beaten = 1;  // beaten: never made again
    g_characters[HUNTER].location = 1000000 + LAIR * 10000 + 200;
    update_hunt_targets();
    EXPECT_EQ(t.hunt_target, 0);
    // The bystander's count was written by hand into a global table, so it is taken out again.
    g_area_cells[LAIR][SPAWN].terrain = 0;
}

TEST_F(HuntTargets, ClaimedAndTakenRowsJoinTheHuntPass) {
    g_area_places[LAIR].kind = PLACE_KIND_DUNGEON;
    g_area_places[LAIR].members[0] = SPAWN * 10000;
    g_unit_types[BOSS].level = 12;
    g_characters[HUNTER].location = 1000000 + LAIR * 10000 + 200;
    update_hunt_targets();  // nothing to hunt yet: the pass lists no row

    // A lair quest posted on a board (taken later) and a robber hunt given at once.
    const int posted = alloc_task();
    ASSERT_GT(posted, 0);
    TaskRecord& lair = g_tasks[posted];
    lair.code = TASK_KIND_CLEAR_LAIR * 1000000 + 1000;
    lair.target = LAIR;
    lair.aux_id = BOSS;
    update_hunt_targets();
    EXPECT_EQ(lair.hunt_target, 0);  // open on its board
    // Taking the quest only writes the taker, with no new claim and no version change. The row
    // must therefore already be listed while it is open, and the taker be checked on each pass.
    lair.taker = HUNTER;
    update_hunt_targets();
    EXPECT_GT(lair.hunt_target, 0);

    const int given = alloc_task();
    ASSERT_GT(given, posted);
    TaskRecord& robbers = g_tasks[given];
    robbers.code = TASK_KIND_ERRAND_ROBBER_HUNT * 1000000 + 1000;
    robbers.taker = HUNTER;
    robbers.target = LAIR;
    robbers.aux_id = BOSS;
    update_hunt_targets();
    ASSERT_GT(robbers.hunt_target, 0);
    // The robber is given a stay of 3, where the lair boss in the test above has 1.
    EXPECT_EQ(g_characters[robbers.hunt_target].stay, 3);

    // A deleted row stays listed until the next claim but is passed over; its row, claimed
    // again for another kind, is not a hunt.
    lair.code = 0;
    g_characters[HUNTER].location = world_cell(100, 100);
    update_hunt_targets();
    EXPECT_EQ(robbers.hunt_target, 0);
    // The freed row is handed out again, so the same index now serves another kind of quest.
    ASSERT_EQ(alloc_task(), posted);
    g_tasks[posted].code = TASK_KIND_EXTERMINATION * 1000000 + 1000;
    g_tasks[posted].taker = HUNTER;
    g_characters[HUNTER].location = 1000000 + LAIR * 10000 + 200;
    update_hunt_targets();
    // This row had a boss before it was deleted, so zero means that neither the old link nor a new
    // boss is there. The robber appearing in the same pass shows that the pass did run for this
    // hunter.
    EXPECT_EQ(g_tasks[posted].hunt_target, 0);
    EXPECT_GT(robbers.hunt_target, 0);
}

}  // namespace

namespace {

// Handing in deliveries for a taker who is not the player (no questions asked).
class Deliveries : public ::testing::Test {
  protected:
    field_test::GameFolder folder_;
    static constexpr int TAKER = 5, CLIENT = 6, OTHER = 7;
    void SetUp() override {
        items_test::clear_item_world();
        field_test::clear_map_tables();
        std::memset(g_tasks, 0, sizeof g_tasks);
        items_test::define_type(items_test::HERB, 20, 30);
        items_test::make_character(TAKER);
        items_test::make_character(CLIENT);
        items_test::make_character(OTHER);
        g_characters[CLIENT].gold = 1000;
        // The player is a third person, so the delivery goes through without a menu waiting for an
        // answer.
        g_player = OTHER;
    }
    static int quest(int quantity) {
        TaskRecord& t = g_tasks[1];
        t.code = TASK_KIND_DELIVERY * 1000000 + 1000;
        t.client = CLIENT;
        // The quantity is the thousands part of the objective: three herbs give 5003000.
        t.objective = 5000000 + quantity * 1000;
        t.target = items_test::HERB;
        t.reward = 100;
        t.hours_left = -1;
        return 1;
    }
    // A fatal gtest assertion may only stand in a function returning void, and its failure leaves
    // this helper, not the calling test.
    static void herbs(int n) {
        for (int k = 0; k < n; ++k) ASSERT_GT(create_item(items_test::HERB, TAKER, CREATE_ITEM_OWN), 0);
    }
};

TEST_F(Deliveries, AllOrNothingAndRoomAtTheClientFirst) {
    struct Case {
        const char* name;
        int quantity, held, client_free, result, left;
    } cases[] = {
        {"all three", 3, 3, 30, QUEST_DELIVERED, 0},
        {"two of three", 2, 3, 30, QUEST_DELIVERED, 1},
        {"too few", 4, 3, 30, QUEST_NOTHING, 3},
        {"none held", 1, 0, 30, QUEST_NOTHING, 0},
        {"client room for two of three", 3, 3, 2, QUEST_NOTHING, 3},
        {"client full, two", 2, 3, 1, QUEST_NOTHING, 3},
    };
    for (const Case& k : cases) {
        // All cases share one test, so the world is rebuilt by hand to clear the items, gold and
        // quest row of the case before.
        SetUp();
        herbs(k.held);
        // Made-up nonzero item numbers occupy all but client_free of the client's slots. With 2
        // free and 3 herbs asked, nothing at all may move.
        for (int s = 0; s < OWN_ITEM_SLOTS - k.client_free; ++s) g_character_items[CLIENT].own[s] = 99990 - s;
        const int row = quest(k.quantity);
        EXPECT_EQ(take_or_deliver_quest(TAKER, 0, row), k.result) << k.name;
        int left = 0;
        for (int item : g_character_items[TAKER].own)
            if (item != 0) ++left;
        EXPECT_EQ(left, k.left) << k.name;
        // A delivered quest frees its row by setting the code to 0; a refused one must leave the
        // row in place.
        EXPECT_EQ(g_tasks[row].code == 0, k.result == QUEST_DELIVERED) << k.name;
    }
}

}  // namespace
