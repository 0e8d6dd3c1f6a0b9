// The encounter check, persuasion errands and escorts on a hand-made world.
#include <gtest/gtest.h>

#include <vector>

#include "campaigns/division_fixture.h"
#include "field/model/location.h"
#include "government/soldier_units.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "world_ai/characters_by_map.h"
#include "world_ai/division_ai.h"
#include "world_ai/persuasion_errands.h"

namespace {

using namespace division_test;

constexpr int WALKER = 20;    // the character whose check runs
constexpr int FIGHTER = 21;   // a party leader held in a battle
constexpr int STRANGER = 22;  // further party leaders
constexpr int OTHER = 23;
constexpr int MANOR = 5;
constexpr int BATTLE = 3;

int area(int place, int cell) { return make_location(MAP_KIND_AREA, cell, place); }

class Errands : public DivisionWorld {
  protected:
    void SetUp() override {
        DivisionWorld::SetUp();
        g_clock_cycle31 = 0;  // a walk off the player's map moves on this tick
        for (int c : {WALKER, FIGHTER, STRANGER, OTHER}) {
            make_character(c, 0, 0, TOWN);
            g_characters[c].party = c;
            g_characters[c].age_sex = 30 * 1000000;
            g_characters[c].race = RACE_HUMAN * 1000000;
            g_parties[c].members[0] = c;
            g_parties[c].count = 1;
            g_character_stats[c].current_hp = g_character_stats[c].max_hp = 100;
        }
        g_characters[PLAYER].location = area(CASTLE, 100);
        g_characters[WALKER].location = area(TOWN, 100);
        g_characters[FIGHTER].location = area(TOWN, 103);  // 3 cells: walked toward, not joined
        g_characters[WALKER].personality = 50 * 1000000 + 10 * 10000 + 10 * 100;  // karma 50, C = E
        // FIGHTER leads the first side of a running battle.
        g_battles[BATTLE].kind = 1;
        g_battles[BATTLE].side0 = 7;
        g_battles[BATTLE].side1 = 8;
        g_battle_sides[7].slots[0].character = FIGHTER;
        g_characters[FIGHTER].march_state = 1000000;
        g_characters[FIGHTER].battle_join = BATTLE * 1000000;
        g_place_interiors[TOWN][0] = MANOR;
        g_interiors[MANOR].building_kind = 8;
        g_interiors[MANOR].parent = TOWN;
        g_clock_hour = 12;
    }
    void TearDown() override {
        g_battle_sides[7].slots[0].character = 0;
        g_place_interiors[TOWN][0] = 0;
    }
    static int pause_of(int c) { return march_pause(g_character_stats[c]); }
};

TEST_F(Errands, JoiningAneutralBattleNeedsAffinityKarmaAndJob) {
    struct Case {
        const char* name;
        int job, affinity;
        bool joins;
    };
    const Case cases[] = {
        {"commoner 700", JOB_COMMONER, 700, true},     {"commoner 699", JOB_COMMONER, 699, false},
        {"adventurer 625", JOB_ADVENTURER, 625, true}, {"adventurer 624", JOB_ADVENTURER, 624, false},
        {"soldier 550", JOB_SOLDIER, 550, true},
    };
    for (const Case& c : cases) {
        SetUp();
        g_characters[WALKER].job = c.job * 1000000;
        g_relations[WALKER][FIGHTER] = c.affinity * 1000000;
        EXPECT_EQ(run_encounter_check(WALKER), c.joins ? 1 : 0) << c.name;
        EXPECT_EQ(pause_of(WALKER), c.joins ? 4 : 99) << c.name;  // set off, or nothing on this map
        TearDown();
    }
}

TEST_F(Errands, AScoreOfExactly999999IsNoCandidate) {
    // Same force: affinity + karma + 999449 + 100; with karma 0 an affinity of 450 lands on it.
    make_character(OTHER, JOB_MONARCH, 0, CASTLE);
    g_characters[OTHER].rank = RANK_KING * 1000000;
    g_characters[WALKER].superiors = g_characters[FIGHTER].superiors = OTHER * 10000;
    g_characters[WALKER].personality = 10 * 10000 + 10 * 100;
    g_relations[WALKER][FIGHTER] = 450 * 1000000;
    EXPECT_EQ(run_encounter_check(WALKER), 0);
    set_march_pause(g_character_stats[WALKER], 0);
    g_relations[WALKER][FIGHTER] = 451 * 1000000;
    EXPECT_EQ(run_encounter_check(WALKER), 1);
}

TEST_F(Errands, NothingFoundRestsTheCheckByWhereHeIs) {
    g_characters[FIGHTER].state = 0;
    struct Case {
        const char* name;
        int location, stay, monsters;
        int pause;
    };
    const Case cases[] = {
        {"interior", make_location(MAP_KIND_INTERIOR, 300, MANOR), 0, 0, 99},
        {"area without encounters", area(TOWN, 100), 0, 0, 99},
        {"area with encounters", area(TOWN, 100), 0, 5, 40},
        {"world map", 5000, 0, 0, 20},
        {"player's map", area(CASTLE, 300), 0, 0, 20},
        {"anchored, player's map", area(CASTLE, 300), 2, 0, 0},
        {"anchored elsewhere", area(TOWN, 100), 2, 0, 16},
    };
    for (const Case& c : cases) {
        g_characters[WALKER].location = c.location;
        g_characters[WALKER].stay = c.stay;
        g_area_places[TOWN].monsters = c.monsters;
        set_march_pause(g_character_stats[WALKER], 0);
        EXPECT_EQ(run_encounter_check(WALKER), 0) << c.name;
        EXPECT_EQ(pause_of(WALKER), c.pause) << c.name;
    }
    // A resting check only counts down.
    set_march_pause(g_character_stats[WALKER], 5);
    EXPECT_EQ(run_encounter_check(WALKER), 0);
    EXPECT_EQ(pause_of(WALKER), 4);
}

TEST_F(Errands, AnAnchoredFigureFallsOnTheFarthestStrangerWithinFiveCells) {
    g_characters[FIGHTER].state = 0;
    CharacterRecord& w = g_characters[WALKER];
    w.stay = 2;
    w.race = 9 * 1000000;  // of another race than the persons around
    g_characters[STRANGER].location = area(TOWN, 101);
    g_characters[OTHER].location = area(TOWN, 104);
    NearbyCharacter list[NEARBY_ENTRIES];
    list_nearby_characters(WALKER, list);
    EXPECT_EQ(list[0].id, STRANGER);
    EXPECT_EQ(list[0].distance, 1);
    EXPECT_EQ(list[1].id, OTHER);
    EXPECT_EQ(list[2].id, 0);
    // The farther one is chosen and walked toward: no battle yet.
    EXPECT_EQ(run_encounter_check(WALKER), 1);
    EXPECT_EQ(g_characters[STRANGER].battle_join, 0);
    // With him out of reach, the near one is fallen upon.
    g_characters[OTHER].location = area(TOWN, 106);
    EXPECT_EQ(run_encounter_check(WALKER), 1);
    EXPECT_GT(g_characters[STRANGER].battle_join, 0);
    // Leashed: 18 cells or more from his anchor he does nothing.
    w.link = area(TOWN, 100 + 18);
    EXPECT_EQ(run_encounter_check(WALKER), 0);
}

TEST_F(Errands, PersuasionWaitsForACastleOrTownAndDaylight) {
    const int row = 9;
    g_tasks[row].code = TASK_KIND_PERSUADE * 1000000;
    g_tasks[row].taker = OFFICER;
    g_tasks[row].target = STRANGER;
    g_characters[OFFICER].task = row;
    g_characters[OFFICER].location = area(CASTLE, 100);
    g_characters[STRANGER].location = 5000;  // on the world map
    EXPECT_EQ(run_persuasion_task(OFFICER), 0);
    g_characters[STRANGER].location = area(TOWN, 100);
    g_clock_hour = 18;
    EXPECT_EQ(run_persuasion_task(OFFICER), 0);  // night, another map
    g_clock_hour = 16;
    EXPECT_EQ(run_persuasion_task(OFFICER), 1);  // walks
    EXPECT_EQ(g_characters[OFFICER].task, row);
    // A target in another's party ends the errand.
    g_characters[STRANGER].party = OTHER;
    EXPECT_EQ(run_persuasion_task(OFFICER), 1);
    EXPECT_EQ(g_characters[OFFICER].task, 0);
    EXPECT_EQ(g_tasks[row].code, 0);
}

TEST_F(Errands, EscortsRaisedAtTheHallAndSentHome) {
    CharacterRecord& o = g_characters[OFFICER];
    o.location = make_location(MAP_KIND_INTERIOR, 371, MANOR);  // at the hiring post
    EXPECT_EQ(raise_escort_at_place(OFFICER), 0);               // rank 0: never
    o.rank = RANK_PRIVATE * 1000000;
    g_characters[LORD].job = JOB_MONARCH * 1000000;  // the town's ruler heads his force
    const int unit = create_soldier_unit(OFFICER, FOOT, UNIT_MODE_FOLLOWER);
    EXPECT_EQ(try_raise_escort_on_the_way(OFFICER, area(CASTLE, 5)), 0);  // carries a unit already
    delete_soldier_unit(unit);
    EXPECT_EQ(try_raise_escort_on_the_way(OFFICER, area(TOWN, 5)), 0);  // not leaving the town
    EXPECT_EQ(try_raise_escort_on_the_way(OFFICER, area(CASTLE, 5)), 1);
    ASSERT_EQ(g_followers[OFFICER].count, 2);
    const SoldierUnitRecord& a = g_soldier_units[g_followers[OFFICER].units[0]];
    const SoldierUnitRecord& b = g_soldier_units[g_followers[OFFICER].units[1]];
    EXPECT_EQ(a.type_owner, 38 * 10000 + OFFICER);
    EXPECT_EQ(b.type_owner, 39 * 10000 + OFFICER);
    EXPECT_EQ(a.status / 10000 % 100, UNIT_KIND_MERCENARY);
    EXPECT_EQ(g_place_economy[CASTLE].officer_units, 2);  // away from his home's garrison

    // Home again on the area map of his home place: regular and escort units go to its
    // garrison, with the line for a player lord when an escort was among them.
    g_area_places[CASTLE].lord = PLAYER;
    g_soldier_units[g_followers[OFFICER].units[0]].status = UNIT_KIND_ESCORT * 10000;
    o.location = area(CASTLE, 200);
    EXPECT_EQ(send_escorts_home(OFFICER), 1);
    EXPECT_EQ(g_followers[OFFICER].count, 0);
    EXPECT_EQ(garrison_count(CASTLE), 1);  // the escort; the mercenary was dismissed
    EXPECT_EQ(g_place_economy[CASTLE].garrison_units, 1);
    EXPECT_EQ(g_place_economy[CASTLE].officer_units, 0);
    EXPECT_EQ(logged("は護衛として連れていた兵を領地に戻しました。"), 1);
    EXPECT_TRUE(units_are_consistent());
}

}  // namespace

// Inside the world tick the nearby list comes from the list of characters by map; moves to
// and from the map made during the tick are seen at once, as by a walk over the table.
TEST_F(Errands, TheNearbyListInsideTheTickFollowsMovesBetweenMaps) {
    g_characters[STRANGER].location = area(TOWN, 101);
    g_characters[OTHER].location = area(CASTLE, 101);
    const auto ids = [] {
        NearbyCharacter list[NEARBY_ENTRIES];
        list_nearby_characters(WALKER, list);
        std::vector<int> out;
        for (const NearbyCharacter& e : list)
            if (e.id != 0) out.push_back(e.id * 100 + e.distance);
        return out;
    };
    const CharactersByMapScope scope;
    EXPECT_EQ(ids(), (std::vector<int>{FIGHTER * 100 + 3, STRANGER * 100 + 1}));
    write_character_location(g_characters[OTHER].location, area(TOWN, 102));  // comes in
    EXPECT_EQ(ids(), (std::vector<int>{FIGHTER * 100 + 3, STRANGER * 100 + 1, OTHER * 100 + 2}));
    write_character_location(g_characters[STRANGER].location, area(CASTLE, 100));  // leaves
    write_character_location(g_characters[FIGHTER].location, area(TOWN, 104));     // same map
    EXPECT_EQ(ids(), (std::vector<int>{FIGHTER * 100 + 4, OTHER * 100 + 2}));
}

// The unnamed officer is moved to the seat of each lord who decides without a report: the
// list by map, built while he stood elsewhere, still finds him on the map he came to, in id
// order, and drops him when he leaves.
TEST_F(Errands, TheNearbyListSeesTheUnnamedOfficerMovedWithoutAReport) {
    CharacterRecord& officer = g_characters[OFFICER_STAND_IN_ID];
    officer.state = CHARACTER_STATE_NORMAL;
    officer.party = OFFICER_STAND_IN_ID;
    officer.location = area(CASTLE, 101);
    g_characters[STRANGER].location = area(TOWN, 101);
    const auto ids = [] {
        NearbyCharacter list[NEARBY_ENTRIES];
        list_nearby_characters(WALKER, list);
        std::vector<int> out;
        for (const NearbyCharacter& e : list)
            if (e.id != 0) out.push_back(e.id * 100 + e.distance);
        return out;
    };
    const CharactersByMapScope scope;
    const std::vector<int> without = ids();
    EXPECT_EQ(without, (std::vector<int>{FIGHTER * 100 + 3, STRANGER * 100 + 1}));
    officer.location = area(TOWN, 102);
    std::vector<int> with = without;
    with.insert(with.begin(), OFFICER_STAND_IN_ID * 100 + 2);
    EXPECT_EQ(ids(), with);
    officer.location = area(CASTLE, 100);
    EXPECT_EQ(ids(), without);
}
