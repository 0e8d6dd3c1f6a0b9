// Refilling the quest boards on a small world: the limits per board, the clients allowed,
// the monster regions read and the lair quests' dungeons and bosses.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "field/field_test_support.h"
#include "field/model/place_hierarchy.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/items_fixture.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"
#include "state/talk.h"
#include "talk/quest_boards.h"
#include "talk/tasks.h"

namespace {

constexpr int LORD = 40;
constexpr int CASTLE = 60;
// Only the refill-limits test gives this town its ten taken quests. In the other tests it starts
// with an empty board like the castle.
constexpr int FULL_TOWN = 62;  // ten quests taken already
constexpr int HALL = 80;
constexpr int FULL_HALL = 81;
constexpr int BOSS = 200;
constexpr int WEAPON = 20;
// A region is 32 by 32 world cells and a row holds 32 regions, so the index is y / 32 * 32 + x /
// 32. Cell (100, 100) gives 3 * 32 + 3 = 99.
constexpr int REGION = 3 * 32 + 3;  // world cell (100, 100)

// Place and cell packed into one location number: place 60, cell 100 becomes 1600100. Interiors
// use the same layout from 10000000 up, so interior 80, cell 302 becomes 10800302.
int area_code(int place, int cell) { return 1000000 + place * 10000 + cell; }
int interior_code(int interior, int cell) { return 10000000 + interior * 10000 + cell; }
int world_cell(int x, int y) { return y * WORLD_MAP_WIDTH + x; }

// Two towns under one lord, with clients, monsters, dungeons and one item type. The tables are
// global, so SetUp wipes them before filling them, and each test then changes just the entries its
// rule depends on.
class QuestBoards : public ::testing::Test {
  protected:
    field_test::GameFolder folder_;
    QuestBoardWork work_;

    void SetUp() override {
        items_test::clear_item_world();
        field_test::clear_map_tables();
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        std::memset(g_unit_types, 0, sizeof g_unit_types);
        std::memset(g_spawn_tables, 0, sizeof g_spawn_tables);
        std::memset(g_danger_grid, 0, sizeof g_danger_grid);
        std::memset(g_item_types, 0, sizeof g_item_types);
        g_player = 1;
        // Characters 5 and 7 may post from this month on; the test about them sets the month
        // itself.
        g_clock_month = 6;
        town(CASTLE, PLACE_KIND_CASTLE, HALL, world_cell(100, 100));
        // Column 110 / 32 is 3 as well, so this town shares the castle's region and its monsters.
        town(FULL_TOWN, PLACE_KIND_TOWN, FULL_HALL, world_cell(110, 100));
        for (int c = 10; c < 16; ++c) client(c, CASTLE);
        for (int c = 20; c < 23; ++c) client(c, FULL_TOWN);
        // Monsters around the castle: three level-10 types in a danger-20 region.
        g_danger_grid[REGION] = 5 * 1000000 + 20 * 1000;
        // The grid value 5020000 holds the spawn table in its millions and the danger in its
        // thousands, so the three types must go into table 5 to be found for this region.
        for (int i = 0; i < 3; ++i) {
            g_spawn_tables[5][i] = 101 + i;
            g_unit_types[101 + i].level = 10;
        }
        // The one class 2 type in the table, so every lair quest must name it. Level 7 suits the
        // dungeons' monster level 6.
        g_unit_types[BOSS].level = 7;
        g_unit_types[BOSS].unit_class = 2;
        // Four lair dungeons beside the castle, each with a spawn cell.
        g_area_places[CASTLE].neighbours[0] = 300 * 1000000 + 301 * 1000 + 302;
        // Neighbours are packed three to an int, three digits each: the first int reads 300, 301,
        // 302, and the fourth dungeon goes into the next one.
        g_area_places[CASTLE].neighbours[1] = 303;
        for (int d = 300; d <= 303; ++d) lair(d, 1000);
        // One weapon type every client would ask for.
        g_item_types[WEAPON].type = WEAPON;
        // With the rest of the item table zeroed, this is the one type a delivery can ask for. Its
        // value of 100 is well within the 10000 Gold each client holds.
        g_item_types[WEAPON].kind = 1;
        g_item_types[WEAPON].rarity = 1;
        g_item_types[WEAPON].value = 100;
    }

    // The hall and the place must point at each other: quests are reported at the hall's location,
    // and count() gets from there back to the place.
    static void town(int p, int kind, int hall, int site) {
        g_area_places[p].kind = kind;
        g_area_places[p].lord = LORD;
        g_area_places[p].site = site;
        g_interiors[hall].parent = p;
        g_interiors[hall].kind = 8;
        g_place_economy[p].hall_location = interior_code(hall, 302);
    }
    static void client(int c, int p) {
        items_test::make_character(c);
        g_characters[c].home = area_code(p, 100);
        g_characters[c].gold = 10000;
        g_characters[c].job = JOB_ADVENTURER * 1000000;
    }
    // The spawn cell sits above the lowest four digits of the first member, so cell 1000 is stored
    // as 10000000 and a cell of 0 means the dungeon has none.
    static void lair(int d, int spawn_cell) {
        g_area_places[d].kind = PLACE_KIND_DUNGEON;
        g_area_places[d].monsters = 6 * 1000;  // monster level 6
        g_area_places[d].flags = 100;          // lair flag
        g_area_places[d].members[0] = spawn_cell * 10000;
    }
    // Counts the quests reported at place p, taken ones included. A kind of 0 counts all kinds,
    // and rows with no positive code are free.
    static int count(int p, int kind) {
        int n = 0;
        for (int row = 1; row <= TASK_LAST; ++row) {
            const TaskRecord& t = g_tasks[row];
            if (t.code <= 0 || get_location_place(t.report_location) != p) continue;
            if (kind == 0 || task_kind(t) == kind) ++n;
        }
        return n;
    }
};

TEST_F(QuestBoards, RefillKeepsTheLimitsOfEveryBoard) {
    // Ten quests already taken at the second town: its board gets nothing.
    for (int row = 9000; row < 9010; ++row) {
        // These rows have a taker, so each refill must leave them in place: the count for this
        // town stays at exactly 10 in all rounds.
        g_tasks[row].code = TASK_KIND_DELIVERY * 1000000 + 1000;
        g_tasks[row].taker = 20;
        g_tasks[row].report_location = g_place_economy[FULL_TOWN].hall_location;
    }
    // Later rounds start from a board that is already full, which shows that old quests are wiped
    // and do not add up past the limits.
    for (int round = 0; round < 3; ++round) {
        regenerate_town_quests();
        EXPECT_LE(count(CASTLE, 0), BOARD_QUEST_LIMIT);
        EXPECT_GT(count(CASTLE, TASK_KIND_DELIVERY), 0);
        EXPECT_LE(count(CASTLE, TASK_KIND_EXTERMINATION), 1);
        EXPECT_LE(count(CASTLE, TASK_KIND_PATROL), 1);
        EXPECT_GE(count(CASTLE, TASK_KIND_CLEAR_LAIR), 1);
        EXPECT_LE(count(CASTLE, TASK_KIND_CLEAR_LAIR), 3);
        EXPECT_EQ(count(FULL_TOWN, 0), 10);
        // Built anew each round: a dungeon may return after a refill, but two open quests must not
        // share one within the same round.
        std::set<int> dungeons, treasures;
        for (int row = 1; row <= TASK_LAST; ++row) {
            const TaskRecord& t = g_tasks[row];
            if (t.code <= 0 || task_kind(t) > TASK_KIND_CLEAR_LAIR || t.taker != 0) continue;
            EXPECT_EQ(t.report_to, IDENTITY_BOARD_KEEPER);
            EXPECT_EQ(t.hours_left, -1);
            if (task_kind(t) == TASK_KIND_CLEAR_LAIR) {
                EXPECT_TRUE(dungeons.insert(t.target).second) << "dungeon " << t.target << " twice";
                EXPECT_EQ(t.aux_id, BOSS);
                EXPECT_GT(t.reward, 0);
                if (t.carried_item > 0) treasures.insert(t.carried_item);
            }
            if (task_kind(t) == TASK_KIND_DELIVERY) {
                EXPECT_EQ(t.target, WEAPON);
                // Just the castle's clients, 10 to 15, can appear here, because the other town's
                // board is full and its clients 20 to 22 post nothing.
                EXPECT_GE(t.client, 10);
                EXPECT_LE(t.client, 15);
            }
        }
        // The treasures of the lair quests wiped with the board went with them.
        EXPECT_FALSE(treasures.empty());
        // An unplaced item must be the treasure of a quest now on the board. One from an earlier
        // round would show that wiping the quest left its item in the table.
        for (int item = 1; item < ITEM_ROWS; ++item) {
            if (g_items[item].type != 0 && get_container_kind(g_items[item]) == CONTAINER_UNPLACED) {
                EXPECT_EQ(treasures.count(item), 1u) << "item " << item << " left behind";
            }
        }
    }
}

TEST_F(QuestBoards, NoDeliveryForAnEquipmentTypeTheClientOwns) {
    for (int c = 10; c < 16; ++c) {
        // The clients hold the weapon among their own items, and it is the sole type on offer, so
        // no delivery remains to be posted.
        const int item = create_item(WEAPON, c, CREATE_ITEM_OWN);
        ASSERT_GT(item, 0);
    }
    for (int round = 0; round < 5; ++round) {
        regenerate_town_quests();
        EXPECT_EQ(count(CASTLE, TASK_KIND_DELIVERY), 0);
    }
}

TEST_F(QuestBoards, AnItemTypeWorthTheIntsTopIsAskedForByNobody) {
    // A value from a damaged item-type file: its reward is more than any client holds.
    g_item_types[WEAPON].value = INT32_MAX;
    for (int round = 0; round < 3; ++round) {
        regenerate_town_quests();
        EXPECT_EQ(count(CASTLE, TASK_KIND_DELIVERY), 0);
        // The refill must still go on to the other kinds of quest after turning the item down.
        EXPECT_GE(count(CASTLE, TASK_KIND_CLEAR_LAIR), 1);
    }
}

TEST_F(QuestBoards, MonsterLevelsAtTheIntsEndsFromADamagedFileStopTheRewardsThere) {
    // The region's three monster types at one end of the int: the extermination quest's reward
    // and repute stop at that end. The patrol's average level does too; a lowest one counts
    // as level 1.
    for (const int level : {INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(level);
        // Without this the second pass would also count the quests of the first, whose rewards
        // stand at the other end of the int.
        std::memset(g_tasks, 0, sizeof g_tasks);
        for (int i = 0; i < 3; ++i) g_unit_types[101 + i].level = level;
        regenerate_town_quests();
        ASSERT_EQ(count(CASTLE, TASK_KIND_EXTERMINATION), 1);
        ASSERT_EQ(count(CASTLE, TASK_KIND_PATROL), 1);
        const int end = level > 0 ? INT32_MAX : INT32_MIN;
        for (int row = 1; row <= TASK_LAST; ++row) {
            const TaskRecord& t = g_tasks[row];
            if (t.code <= 0) continue;
            if (task_kind(t) == TASK_KIND_EXTERMINATION) {
                EXPECT_EQ(t.reward, end);
                EXPECT_EQ(t.repute, end);
            } else if (task_kind(t) == TASK_KIND_PATROL && level > 0) {
                EXPECT_EQ(t.reward, INT32_MAX);
                EXPECT_EQ(t.repute, INT32_MAX);
            } else if (task_kind(t) == TASK_KIND_PATROL) {
                EXPECT_GT(t.reward, 0);
                // With the level taken as 1 this comes to 1001100: fame in the millions, and merit
                // plus 10 in the hundreds.
                EXPECT_EQ(t.repute, 1 * 1000000 + (1 + 10) * 100);  // fame 1, merit 1
            }
        }
    }
}

TEST_F(QuestBoards, CharactersFiveAndSevenPostFromTheSixthMonth) {
    // With these clients gone, characters 5 and 7 are the castle's sole possible clients. In month
    // 5 the whole board then stays empty, monster and lair quests included, as no one can post
    // them.
    for (int c = 10; c < 16; ++c) g_characters[c].state = 0;
    client(5, CASTLE);
    client(7, CASTLE);
    g_clock_month = 5;
    regenerate_town_quests();
    EXPECT_EQ(count(CASTLE, 0), 0);
    g_clock_month = 6;
    regenerate_town_quests();
    EXPECT_GT(count(CASTLE, TASK_KIND_DELIVERY), 0);
}

TEST_F(QuestBoards, NeighbourRegionsStayInTheirRow) {
    // The castle stands in the last region of a row; its monsters live in the first region
    // of the next row, which is no neighbour of it.
    g_danger_grid[REGION] = 0;
    // Region 127, the last of row 3. Its index plus one is 128, the first region of row 4, at the
    // opposite edge of the map.
    const int last = 3 * 32 + 31;
    // Column 31 * 32 + 5 = 997 falls in region column 31, and row 100 in region row 3.
    g_area_places[CASTLE].site = world_cell(31 * 32 + 5, 100);
    g_danger_grid[last + 1] = 5 * 1000000 + 20 * 1000;
    for (int d = 300; d <= 303; ++d) g_area_places[d].kind = 0;
    regenerate_town_quests();
    EXPECT_EQ(count(CASTLE, TASK_KIND_EXTERMINATION), 0);
    EXPECT_EQ(count(CASTLE, TASK_KIND_PATROL), 0);
    // The same monsters one region to the west, in the castle's own row, do count, so the zeros
    // above come from the row edge and not from missing monsters.
    g_danger_grid[last - 1] = g_danger_grid[last + 1];
    regenerate_town_quests();
    EXPECT_EQ(count(CASTLE, TASK_KIND_EXTERMINATION), 1);
}

TEST_F(QuestBoards, LairQuestsNeedASpawnCellABossAndTheLairFlag) {
    // Dungeon 300 is left as the one candidate, so each case gives exactly 0 or 1 lair quests.
    for (int d = 301; d <= 303; ++d) g_area_places[d].kind = 0;
    struct Case {
        const char* name;
        int spawn_cell, flags, boss_level, posted;
    } cases[] = {
        {"a lair", 1000, 100, 7, 1},
        {"no spawn cell", 0, 100, 7, 0},
        {"no lair flag", 1000, 0, 7, 0},
        {"no boss of the dungeon's level", 1000, 100, 20, 0},
    };
    for (const Case& k : cases) {
        std::memset(g_tasks, 0, sizeof g_tasks);
        lair(300, k.spawn_cell);
        // Must follow lair(), which sets the flag to 100 again. Each case differs from the first
        // in a single value.
        g_area_places[300].flags = k.flags;
        g_unit_types[BOSS].level = k.boss_level;
        regenerate_town_quests();
        EXPECT_EQ(count(CASTLE, TASK_KIND_CLEAR_LAIR), k.posted) << k.name;
    }
}

TEST(LairBossType, PicksAClassTwoTypeOfTheGroupAndLevels) {
    std::memset(g_unit_types, 0, sizeof g_unit_types);
    // The species group is the number above the lowest four digits: 70000 is group 7.
    g_unit_types[5].species = 7 * 10000;
    g_unit_types[5].level = 12;
    g_unit_types[5].unit_class = 2;
    g_unit_types[6].species = 8 * 10000;
    g_unit_types[6].level = 14;
    g_unit_types[6].unit_class = 2;
    g_unit_types[7].species = 7 * 10000;  // not class 2
    g_unit_types[7].level = 12;
    // The accepted levels run from the given one to nine above it, here 10 to 19. Type 7 matches
    // in group and level and is ruled out by its class alone.
    EXPECT_EQ(pick_lair_boss_type(7, 10), 5);
    EXPECT_EQ(pick_lair_boss_type(8, 10), 6);
    EXPECT_EQ(pick_lair_boss_type(7, 13), 0);  // 12 is below the range
    EXPECT_EQ(pick_lair_boss_type(7, 2), 0);   // 12 is above 2 .. 11
    // Group 0 stands for any group. Types 5 and 6 both fit, so the test accepts either.
    EXPECT_NE(pick_lair_boss_type(0, 10), 0);
}

}  // namespace
