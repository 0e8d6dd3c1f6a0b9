// Monster zones: the encounter roll, thinning after a win and the morning regrowth.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "characters/monster_zones.h"
#include "creation_fixture.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/master.h"

namespace {

constexpr int MONSTER_TYPE = 40;
constexpr int NIGHT_TYPE = 41;
constexpr int ROW = 7;
constexpr int LEADER = 1;
constexpr int SURE_WEIGHT = 100000;  // every roll succeeds whatever GetRand draws
constexpr int HOPELESS_WEIGHT = 1;   // every roll fails
// World cell (x 100, y 40): region 1 * 32 + 3 = 35.
constexpr int WORLD_CELL = 40 * 1024 + 100;
constexpr int REGION = 35;

class MonsterZones : public ::testing::Test {
  protected:
    void SetUp() override {
        creation_test::clear_creation_world();
        std::memset(g_danger_grid, 0, sizeof g_danger_grid);
        std::memset(g_spawn_tables, 0, sizeof g_spawn_tables);
        std::memset(g_world_cells, 0, sizeof(MapCell) * 50000);
        for (int type : {MONSTER_TYPE, NIGHT_TYPE}) {
            UnitTypeRecord& u = g_unit_types[type];
            u.species = 1000000 + RACE_BEAST * 10000;
            u.level = 1;
            u.base_hp = 30;
            std::strcpy(g_unit_type_names[type], "狼");
        }
        g_spawn_tables[ROW][0] = MONSTER_TYPE;
        g_spawn_tables[ROW][SPAWN_WEIGHT_FIRST] = SURE_WEIGHT;
        g_danger_grid[REGION] = ROW * 1000000 + 5 * 1000;
        g_world_cells[WORLD_CELL].terrain = 7 * 1000000;  // monster ground
        CharacterRecord& c = characters_test::make_character(LEADER);
        c.location = WORLD_CELL;
        c.step_counters = 198 * 1000000 + 12345;
        g_parties[LEADER].members[0] = LEADER;
        g_player = LEADER;
        g_clock_hour = 12;
        // The end of the encounter's battle erases its template monsters, so they and their
        // party are read while the battle runs.
        seen().clear();
        headless::set_pump_callback([](int, int) {
            const BattleRecord* b = find_current_battle();
            if (b == nullptr || !seen().empty() || !is_battle_side_row(b->side1)) return;
            for (int c : existing_monsters()) seen().push_back({c, g_characters[c].party});
            const int leader = g_battle_sides[b->side1].slots[0].character;
            for (int k = 0; k < PARTY_SLOTS; ++k) seen_party()[k] = g_parties[leader].members[k];
        });
    }

    struct Seen {
        int character, party;
    };
    static std::vector<Seen>& seen() {
        static std::vector<Seen> v;
        return v;
    }
    static int* seen_party() {
        static int members[PARTY_SLOTS];
        return members;
    }
    static std::vector<int> existing_monsters() {
        std::vector<int> out;
        for (int c = 2; c < CHARACTER_ROWS; ++c)
            if (g_characters[c].identity == 10000 + MONSTER_TYPE ||
                g_characters[c].identity == 10000 + NIGHT_TYPE)
                out.push_back(c);
        return out;
    }

    // The monsters made by the last roll: those still in the table, else those its battle held.
    static std::vector<int> monsters() {
        std::vector<int> out = existing_monsters();
        if (out.empty())
            for (const Seen& m : seen()) out.push_back(m.character);
        return out;
    }
    static int steps() { return character_encounter_steps(g_characters[LEADER]); }
};

TEST_F(MonsterZones, ZoneLookupByMapKind) {
    int region = -1, row = -1, terrain = -1;
    EXPECT_EQ(get_monster_zone(WORLD_CELL, region, row, terrain), 1);
    EXPECT_EQ(region, REGION);
    EXPECT_EQ(row, ROW);
    EXPECT_EQ(terrain, 7);
    EXPECT_EQ(world_region_of_cell(727 * 1024 + 1023), 22 * 32 + 31);

    // An area-map doorway writes nothing; an empty count answers 0; interiors never.
    g_area_places[60].monsters = ROW * 1000000 + 3 * 1000;
    g_area_cells[60][200].link = 10000000 + 5 * 10000 + 10;
    region = row = terrain = -1;
    EXPECT_EQ(get_monster_zone(1000000 + 60 * 10000 + 200, region, row, terrain), 0);
    EXPECT_EQ(row, -1);
    g_area_cells[60][201].terrain = 8 * 1000000;
    EXPECT_EQ(get_monster_zone(1000000 + 60 * 10000 + 201, region, row, terrain), 1);
    EXPECT_EQ(row, ROW);
    EXPECT_EQ(terrain, 8);
    EXPECT_EQ(region, -1);
    g_area_cells[60][200].link = 0;
    g_area_places[60].monsters = ROW * 1000000;
    EXPECT_EQ(get_monster_zone(1000000 + 60 * 10000 + 201, region, row, terrain), 0);
    EXPECT_EQ(get_monster_zone(10000000 + 5 * 10000 + 10, region, row, terrain), 0);
}

TEST_F(MonsterZones, EncounterMakesMonsterPartyAndResetsSteps) {
    roll_random_encounter(LEADER, 0);
    std::vector<int> made = monsters();
    ASSERT_EQ(made.size(), 6u);  // the budget of 600 stops the loop at six
    const int leader = made[0];
    ASSERT_EQ(seen().size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(seen_party()[k], made[k]);
        EXPECT_EQ(seen()[k].party, leader);
    }
    EXPECT_EQ(seen_party()[6], 0);
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(g_characters[LEADER].step_counters % 1000000, 12345);
}

// Every gate that fails leaves no monster behind.
TEST_F(MonsterZones, GatesStopTheRoll) {
    struct Case {
        const char* name;
        void (*spoil)();
        int forced;
    };
    const Case cases[] = {
        {"not a person", [] { g_characters[LEADER].kind = 3; }, 1},
        {"not leading", [] { g_characters[LEADER].party = 2; }, 1},
        {"staying", [] { g_characters[LEADER].stay = 2; }, 1},
        {"resting", [] { g_characters[LEADER].stay = 999; }, 1},
        {"enemy switch 1", [] { g_developer_switches[DEV_SWITCH_ENEMY] = 1; }, 0},
        {"enemy switch 2", [] { g_developer_switches[DEV_SWITCH_ENEMY] = 2; }, 0},
        {"held in battle", [] { g_characters[LEADER].march_state = 1000000; }, 1},
        {"marching", [] { g_characters[LEADER].march_state = 10000; }, 1},
        {"on a route", [] { g_characters[LEADER].activity = ACTIVITY_ROUTE * 1000000; }, 1},
        {"no monsters left", [] { g_danger_grid[REGION] = ROW * 1000000; }, 1},
        {"row without weights", [] { g_spawn_tables[ROW][SPAWN_WEIGHT_FIRST] = 0; }, 1},
        {"row out of table", [] { g_danger_grid[REGION] = 400 * 1000000 + 5000; }, 1},
        {"below 50 steps", [] { g_characters[LEADER].step_counters = 10 * 1000000; }, 0},
        {"plain ground below 200", [] { g_world_cells[WORLD_CELL].terrain = 1000000; }, 0},
        {"only night entry by day",
         [] {
             g_spawn_tables[ROW][0] = 0;
             g_spawn_tables[ROW][7] = NIGHT_TYPE;
             g_spawn_tables[ROW][SPAWN_WEIGHT_FIRST + 7] = SURE_WEIGHT;
         },
         1},
        {"first roll fails", [] { g_spawn_tables[ROW][SPAWN_WEIGHT_FIRST] = HOPELESS_WEIGHT; }, 0},
        {"ward outside player's party",
         [] {
             g_player = 9;
             characters_test::make_character(9);
             set_character_status(g_characters[LEADER], STATUS_ENC, 5);
         },
         1},
    };
    for (const Case& c : cases) {
        SetUp();
        c.spoil();
        roll_random_encounter(LEADER, c.forced);
        EXPECT_TRUE(monsters().empty()) << c.name;
    }
    // The enemy switch stops only unforced rolls; a forced roll still meets monsters.
    SetUp();
    g_developer_switches[DEV_SWITCH_ENEMY] = 1;
    roll_random_encounter(LEADER, 1);
    EXPECT_FALSE(monsters().empty());
}

TEST_F(MonsterZones, StepThresholdsAndForcedRolls) {
    // Plain ground needs 200 steps: the counter climbs meanwhile and stops at 999.
    g_world_cells[WORLD_CELL].terrain = 1000000;
    roll_random_encounter(LEADER, 0);
    EXPECT_EQ(steps(), 199);
    EXPECT_TRUE(monsters().empty());
    roll_random_encounter(LEADER, 0);
    EXPECT_FALSE(monsters().empty());

    SetUp();
    g_characters[LEADER].step_counters = 999 * 1000000;
    g_spawn_tables[ROW][SPAWN_WEIGHT_FIRST] = HOPELESS_WEIGHT;
    roll_random_encounter(LEADER, 0);
    EXPECT_EQ(steps(), 999);

    // Forced: no threshold, the first roll always succeeds even for a hopeless weight.
    SetUp();
    g_characters[LEADER].step_counters = 0;
    g_spawn_tables[ROW][SPAWN_WEIGHT_FIRST] = HOPELESS_WEIGHT;
    roll_random_encounter(LEADER, 1);
    EXPECT_FALSE(monsters().empty());

    // Status 99 forces the roll too.
    SetUp();
    g_characters[LEADER].step_counters = 0;
    set_character_status(g_characters[LEADER], STATUS_ENC, FORCE_ENCOUNTER_STATUS);
    roll_random_encounter(LEADER, 0);
    EXPECT_FALSE(monsters().empty());
}

TEST_F(MonsterZones, WardInPlayersPartyRefusesNineTimesInTen) {
    set_character_status(g_characters[LEADER], STATUS_ENC, 5);
    g_characters[LEADER].step_counters = 0;
    headless::queue_rand(10);  // the ward's draw: refused even for a forced roll
    roll_random_encounter(LEADER, 1);
    EXPECT_TRUE(monsters().empty());
    headless::queue_rand(95);
    roll_random_encounter(LEADER, 1);
    EXPECT_FALSE(monsters().empty());

    // Unforced, the ward wants 200 steps even on monster ground.
    SetUp();
    set_character_status(g_characters[LEADER], STATUS_ENC, 5);
    g_characters[LEADER].step_counters = 150 * 1000000;
    headless::queue_rand(95);
    roll_random_encounter(LEADER, 0);
    EXPECT_TRUE(monsters().empty());
}

TEST_F(MonsterZones, NightEntriesAppearAtNight) {
    g_spawn_tables[ROW][0] = 0;
    g_spawn_tables[ROW][6] = NIGHT_TYPE;
    g_spawn_tables[ROW][SPAWN_WEIGHT_FIRST + 6] = SURE_WEIGHT;
    for (int hour : {6, 19}) {
        g_clock_hour = hour;
        roll_random_encounter(LEADER, 1);
        EXPECT_TRUE(monsters().empty()) << hour;
    }
    g_clock_hour = 20;
    roll_random_encounter(LEADER, 1);
    EXPECT_FALSE(monsters().empty());
}

TEST_F(MonsterZones, ThinningAfterWins) {
    // The first castle or town of the region gains Security (capped at 30.00).
    g_area_places[70].kind = PLACE_KIND_SETTLEMENT;
    g_area_places[70].site = WORLD_CELL + 1;
    g_area_places[80].kind = PLACE_KIND_TOWN;
    g_area_places[80].site = WORLD_CELL + 2;
    g_area_places[80].medical_security = 4 * 1000000 + 2990;
    g_area_places[81].kind = PLACE_KIND_CASTLE;
    g_area_places[81].site = WORLD_CELL + 3;
    g_danger_grid[REGION] = ROW * 1000000 + 1000;
    thin_zone_monsters(LEADER);
    EXPECT_EQ(g_danger_grid[REGION], ROW * 1000000 + WORLD_REGION_REST_DAYS);
    EXPECT_EQ(g_area_places[80].medical_security, 4 * 1000000 + 3000);
    EXPECT_EQ(g_area_places[81].medical_security, 0);
    EXPECT_EQ(g_area_places[70].medical_security, 0);
    thin_zone_monsters(LEADER);  // an empty zone: nothing
    EXPECT_EQ(g_danger_grid[REGION], ROW * 1000000 + WORLD_REGION_REST_DAYS);

    // An area place: at 0 the pause pair becomes 15, the other ecology digits stay.
    g_area_places[60].monsters = ROW * 1000000 + 2000 + 17;
    g_area_places[60].ecology = 4 * 1000000 + 2 * 10000 + 7;
    g_characters[LEADER].location = 1000000 + 60 * 10000 + 300;
    thin_zone_monsters(LEADER);
    EXPECT_EQ(g_area_places[60].monsters, ROW * 1000000 + 1000 + 17);
    thin_zone_monsters(LEADER);
    EXPECT_EQ(g_area_places[60].monsters, ROW * 1000000 + 17);
    EXPECT_EQ(g_area_places[60].ecology, 4 * 1000000 + 2 * 10000 + 15 * 100 + 7);
}

TEST_F(MonsterZones, RegrowthPausesThenGrows) {
    g_danger_grid[REGION] = ROW * 1000000 + 3;
    g_danger_grid[REGION + 1] = ROW * 1000000 + 30 * 1000;
    g_danger_grid[REGION + 2] = 5 * 1000;  // no population row: left alone
    g_new_day = 2;
    regrow_monster_populations();
    EXPECT_EQ(g_danger_grid[REGION], ROW * 1000000 + 3);
    g_new_day = 1;
    const int expected[] = {2, 1, 0};
    for (int pause : expected) {
        regrow_monster_populations();
        EXPECT_EQ(g_danger_grid[REGION], ROW * 1000000 + pause);
    }
    regrow_monster_populations();
    EXPECT_EQ(g_danger_grid[REGION], ROW * 1000000 + 1000);
    EXPECT_EQ(g_danger_grid[REGION + 1], ROW * 1000000 + 30 * 1000);
    EXPECT_EQ(g_danger_grid[REGION + 2], 5 * 1000);
}

TEST_F(MonsterZones, PlaceRegrowthAndWanderers) {
    g_area_places[300].monsters = ROW * 1000000 + 9 * 1000 + 12;
    g_area_places[300].ecology = 3 * 1000000 + 2 * 10000 + 5;
    g_area_places[301].monsters = ROW * 1000000;
    g_area_places[301].ecology = 2 * 100;
    g_new_day = 1;
    // Place 300: grows (draw 0 < 128) and gains a wanderer (draw 0 < 12).
    headless::queue_rand(0);
    headless::queue_rand(0);
    regrow_monster_populations();
    EXPECT_EQ(g_area_places[300].monsters, ROW * 1000000 + 10 * 1000 + 12);
    EXPECT_EQ(g_area_places[300].ecology, 3 * 1000000 + 3 * 10000 + 5);
    EXPECT_EQ(g_area_places[301].ecology, 1 * 100);  // paused: counts down only
    // Capped at 10 monsters and 3 wanderers.
    headless::queue_rand(0);
    headless::queue_rand(0);
    regrow_monster_populations();
    EXPECT_EQ(g_area_places[300].monsters, ROW * 1000000 + 10 * 1000 + 12);
    EXPECT_EQ(g_area_places[300].ecology, 3 * 1000000 + 3 * 10000 + 5);
    // Draws of 128 and 12 grow nothing.
    g_area_places[300].monsters = ROW * 1000000 + 12;
    g_area_places[300].ecology = 0;
    headless::queue_rand(128);
    headless::queue_rand(12);
    regrow_monster_populations();
    EXPECT_EQ(g_area_places[300].monsters, ROW * 1000000 + 12);
    EXPECT_EQ(g_area_places[300].ecology, 0);
}

// The ghost affinity: a party with trait 176 draws ghosts a little more often (+25 on the
// base), and nothing changes for other races or without the trait. World by day on monster
// ground gives base 100 (125 with the bonus); at 199 steps the first roll needs N = base x
// (1000 x 119 / 100) / 100 / 2 with a weight of 1000: 595 without, 743 with the bonus.
TEST_F(MonsterZones, TheGhostBonusNeedsTheTraitAndAGhost) {
    struct Case {
        int race;
        bool trait;
        bool joins;
    };
    const Case cases[] = {
        {RACE_GHOST, true, true},
        {RACE_GHOST, false, false},
        {RACE_BEAST, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "race " << c.race << " trait " << c.trait);
        SetUp();
        g_spawn_tables[ROW][SPAWN_WEIGHT_FIRST] = 1000;
        g_unit_types[MONSTER_TYPE].species = 1000000 + c.race * 10000 + 7;
        g_traits[LEADER][3] = c.trait ? GHOST_AFFINITY_TRAIT : 0;
        headless::queue_rand(700);  // the first roll, between the two thresholds
        roll_random_encounter(LEADER, 0);
        // The battle erases its monsters at its end, and a join resets the steps.
        EXPECT_EQ(!monsters().empty() || steps() == 0, c.joins);
    }
}

}  // namespace
