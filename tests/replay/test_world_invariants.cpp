// The world invariants on a small consistent fixture (a party of two on an area cell, an
// item, a walker, a place), then each invariant broken in turn: the check names what broke.
// Erasing a party leader takes his party off the cell count.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "field/model/location.h"
#include "frontend/save_load.h"
#include "frontend/world_invariants.h"
#include "items/item_tables.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"

namespace {

constexpr int MAP = 598;
constexpr int CELL = 100;
constexpr int HERE = 1000000 + MAP * 10000 + CELL;
constexpr int THERE = 1000000 + MAP * 10000 + CELL + 1;
constexpr int LEADER = 2;
constexpr int MEMBER = 3;
constexpr int OTHER = 4;
constexpr int ITEM = 10;
constexpr int WALKER = 5;

MapCell& cell_at(int cell) { return g_area_cells[MAP][cell]; }

class WorldInvariants : public ::testing::Test {
  protected:
    static void clear_tables() {
        std::memset(g_characters, 0, sizeof g_characters);
        std::memset(g_character_items, 0, sizeof g_character_items);
        std::memset(g_character_stats, 0, sizeof g_character_stats);
        std::memset(g_character_growth, 0, sizeof g_character_growth);
        std::memset(g_traits, 0, sizeof g_traits);
        std::memset(g_arts, 0, sizeof g_arts);
        std::memset(g_parties, 0, sizeof g_parties);
        std::memset(g_items, 0, sizeof g_items);
        forget_item_row_hint();
        std::memset(g_map_objects, 0, sizeof g_map_objects);
        std::memset(g_area_places, 0, sizeof g_area_places);
        std::memset(g_area_cells[MAP], 0, sizeof g_area_cells[MAP]);
        // Earlier tests may leave parties counted on other cells: no party stands anywhere.
        auto uncount = [](MapCell* cells, std::size_t n) {
            for (std::size_t k = 0; k < n; ++k) cells[k].terrain -= cells[k].terrain % 1000;
        };
        uncount(g_world_cells, WORLD_CELL_ROWS);
        uncount(&g_area_cells[0][0], sizeof g_area_cells / sizeof(MapCell));
        uncount(&g_interior_cells[0][0], sizeof g_interior_cells / sizeof(MapCell));
    }
    void SetUp() override {
        clear_tables();
        for (int c : {LEADER, MEMBER}) {
            g_characters[c].state = CHARACTER_STATE_NORMAL;
            g_characters[c].party = LEADER;
            g_characters[c].location = HERE;
            g_characters[c].gold = 500;
        }
        g_parties[LEADER].members[0] = LEADER;
        g_parties[LEADER].members[1] = MEMBER;
        g_parties[LEADER].count = 2;
        cell_at(CELL).terrain = 1;
        g_items[ITEM].type = 1;
        set_item_container(g_items[ITEM], CONTAINER_OWN, 1);
        g_items[ITEM].owner = LEADER;
        g_character_items[LEADER].own[0] = ITEM;
        g_character_items[LEADER].own_count = 1;
        g_map_objects[WALKER].code = MAP_OBJECT_CHARACTER * 1000000;
        g_map_objects[WALKER].link = LEADER;
        g_map_objects[WALKER].location = HERE;
        g_characters[LEADER].map_object = WALKER;
        g_area_places[MAP].kind = 1;
        g_area_places[MAP].gold = 1000;
        g_area_places[MAP].resource = 200 * 1000000;
        for (int c : {LEADER, MEMBER}) {
            g_characters[c].level = 1;
            g_characters[c].base_hp = g_characters[c].base_ap = 30;
            compute_derived_stats(c, 0);
            update_combat_style(c);
        }
    }
    void TearDown() override { clear_tables(); }
};

TEST_F(WorldInvariants, AConsistentWorldHoldsThem) {
    const InvariantViolations v = check_world_invariants();
    EXPECT_TRUE(v.ok()) << v.summary();
    EXPECT_EQ(v.summary(), "ok");
}

TEST_F(WorldInvariants, EachBrokenInvariantIsNamed) {
    struct Case {
        const char* what;
        std::function<void()> breaks;
        InvariantViolations (*check)();
        const char* line;  // part of a line
    };
    const Case cases[] = {
        {"a listed item row freed", [] { g_items[ITEM].type = 0; }, check_item_lists,
         "item row 10, which is free"},
        {"a listed item owned by another", [] { g_items[ITEM].owner = MEMBER; }, check_item_lists,
         "lies in container 1 of owner 3"},
        {"a listed item in a shop's stock",
         [] { set_item_container(g_items[ITEM], CONTAINER_SHOP_STOCK, 0); }, check_item_lists,
         "lies in container 3 of owner 2"},
        {"an item listed by two", [] { g_character_items[MEMBER].own[4] = ITEM; }, check_item_lists,
         "listed by character 2 and by character 3"},
        {"a member in two parties",
         [] {
             g_parties[OTHER].members[0] = MEMBER;
             g_parties[OTHER].count = 1;
         },
         check_party_membership, "character 3 is in parties 2 and 4"},
        {"a member whose party field names another", [] { g_characters[MEMBER].party = MEMBER; },
         check_party_membership, "listed in party 2 but his party is 3"},
        {"a walker of a freed row", [] { g_characters[LEADER].state = CHARACTER_STATE_EMPTY; }, check_walkers,
         "walker 5 names character 2, whose row is in state 0"},
        {"a walker on another map", [] { g_map_objects[WALKER].location = 1000000 + 597 * 10000 + CELL; },
         check_walkers, "off his map"},
        {"a character pointing at another's walker", [] { g_characters[MEMBER].map_object = WALKER; },
         check_walkers, "character 3's walker row 5 is not a walker naming him"},
        {"a cell counting a party too many", [] { cell_at(CELL).terrain = 2; }, check_cell_occupancy,
         "counts 2 parties, 1 stand on it"},
        {"a party moved without its count",
         [] {
             g_characters[LEADER].location = THERE;
             g_characters[MEMBER].location = THERE;
         },
         check_cell_occupancy, "cell 6980101 counts 0 parties, 1 stand on it"},
        {"Gold below 0", [] { g_characters[MEMBER].gold = -1; }, check_gold_and_stocks,
         "character 3 holds -1 Gold"},
        {"Gold above a character's bound", [] { g_characters[LEADER].gold = 1000000; }, check_gold_and_stocks,
         "character 2 holds 1000000 Gold"},
        {"a place's Gold above its bound", [] { g_area_places[MAP].gold = 10000000; }, check_gold_and_stocks,
         "place 598 holds 10000000 Gold"},
        {"a place's resource above 999", [] { g_area_places[MAP].resource = 1000 * 1000000; },
         check_gold_and_stocks, "place 598 holds 1000 resource"},
        // Trait 175 lifts the maximum AP by 40 while a man is in the party, as the leader is.
        {"a maximum that lags behind a new trait", [] { g_traits[MEMBER][0] = 175; }, check_derived_stats,
         "character 3: stats int 13 is 30, computed afresh 70"},
        {"a lowered maximum the current value still passes", [] { g_character_stats[LEADER].current_hp = 31; },
         check_derived_stats, "character 2: stats int 0 is 31, computed afresh 30"},
        {"influence above achievements, which a computation clamps",
         [] { g_characters[MEMBER].merit_influence = 5; }, check_derived_stats,
         "character 3: computing his stats afresh changes his character record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.breaks();
        const InvariantViolations v = c.check();
        ASSERT_FALSE(v.ok());
        EXPECT_NE(v.summary().find(c.line), std::string::npos) << v.summary();
        EXPECT_FALSE(check_world_invariants().ok());
    }
}

// The stats check computes each character again to compare: it must leave every row as it found
// it, or checking the world would change its history.
TEST_F(WorldInvariants, TheStatsCheckLeavesTheWorldAsItWas) {
    g_traits[MEMBER][0] = 175;
    g_characters[MEMBER].merit_influence = 5;
    const CharacterRecord record = g_characters[MEMBER];
    const CharacterStatsRecord stats = g_character_stats[MEMBER];
    EXPECT_EQ(check_derived_stats().count, 1);
    EXPECT_EQ(std::memcmp(&g_characters[MEMBER], &record, sizeof record), 0);
    EXPECT_EQ(std::memcmp(&g_character_stats[MEMBER], &stats, sizeof stats), 0);
    EXPECT_EQ(g_character_stats[MEMBER].max_ap, 30);
}

TEST_F(WorldInvariants, KeepsTheFirstLinesAndCountsTheRest) {
    for (int c = 10; c < 30; ++c) {
        g_characters[c].state = CHARACTER_STATE_NORMAL;
        g_characters[c].gold = -c;
    }
    const InvariantViolations v = check_gold_and_stocks();
    EXPECT_EQ(v.count, 20);
    EXPECT_EQ(static_cast<int>(v.lines.size()), InvariantViolations::KEPT_LINES);
    EXPECT_NE(v.summary().find("20 violations: character 10 holds -10 Gold"), std::string::npos);
}

// A monster party made for a battle on the road has never been placed: while the battle holds
// it, it stands on no cell (its location is still 0, which would read as world cell 0).
TEST_F(WorldInvariants, AMonsterPartyHeldInABattleStandsOnNoCell) {
    g_characters[OTHER].state = CHARACTER_STATE_NORMAL;
    g_characters[OTHER].party = OTHER;
    g_characters[OTHER].location = 0;
    g_characters[OTHER].march_state = 1000000;
    g_parties[OTHER].members[0] = OTHER;
    g_parties[OTHER].count = 1;
    EXPECT_TRUE(check_cell_occupancy().ok()) << check_cell_occupancy().summary();
    // A load counts the parties on their cells again, and leaves this one off cell 0 too.
    const int before = find_map_cell(0, MAP_KIND_WORLD, 0)->terrain % 1000;
    count_parties_on_their_cells();
    EXPECT_EQ(find_map_cell(0, MAP_KIND_WORLD, 0)->terrain % 1000, before);
    g_characters[OTHER].march_state = 0;  // a party really on world cell 0 counts there
    EXPECT_NE(check_cell_occupancy().summary().find("cell 0 counts 0 parties, 1 stand on it"),
              std::string::npos);
}

// A party leader erased where he stands (a hunted robber taken away, a division dissolved at
// its gate) no longer counts on his cell; erasing a member leaves the count alone.
TEST_F(WorldInvariants, ErasingAPartyLeaderTakesHisPartyOffHisCell) {
    g_characters[OTHER].state = CHARACTER_STATE_NORMAL;
    g_characters[OTHER].party = OTHER;
    g_characters[OTHER].location = HERE;
    g_parties[OTHER].members[0] = OTHER;
    g_parties[OTHER].count = 1;
    cell_at(CELL).terrain = 2;
    ASSERT_TRUE(check_cell_occupancy().ok());

    erase_character(MEMBER);
    EXPECT_EQ(cell_at(CELL).terrain % 1000, 2);
    erase_character(OTHER);
    EXPECT_EQ(cell_at(CELL).terrain % 1000, 1);
    g_parties[LEADER].members[1] = 0;
    EXPECT_TRUE(check_world_invariants().ok()) << check_world_invariants().summary();
}

}  // namespace
