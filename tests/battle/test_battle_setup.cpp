// Battle set-up on small fixtures: formation cells to grid cells, free cells, soldier-unit
// fighters and their condition, building a side, the actors, the speech cues and the
// refusals when the tables are full.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "battle/battle_setup.h"
#include "battle/party_services.h"
#include "battle_fixture.h"
#include "characters/creatures.h"
#include "characters/derived_stats.h"
#include "kit_headless.h"
#include "state/field.h"
#include "state/government.h"

namespace {

using battle_test::BATTLE;
using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

// Checks how a battle is filled: formation cells become grid cells, soldier units become fighters,
// and parties become sides with actors on the field. The fixture writes unit types, soldier units
// and follower lists into the global tables, the calls under test link them by row numbers, and
// the tests follow those links back. Several values pack fields as decimal parts, such as type *
// 10000 + owner. The grid has rows of ten and a formation has rows of five, so each side covers
// one half. The last test fills the battle and side tables and checks that a refused start leaves
// no traces.
constexpr int FRONT_TYPE = 5;    // position class 0
constexpr int SECOND_TYPE = 6;   // position class 1
constexpr int THIRD_TYPE = 7;    // position class 2
constexpr int DUMMY_TYPE = 120;  // race 25

class BattleSetup : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        const int types[] = {FRONT_TYPE, SECOND_TYPE, THIRD_TYPE, DUMMY_TYPE};
        // The index doubles as the position class for the first three types. The dummy takes class
        // 0 as well, so its race is what sets it apart.
        for (int k = 0; k < 4; ++k) {
            UnitTypeRecord& t = g_unit_types[types[k]];
            t.species = (k == 3 ? RACE_TRAINING_DUMMY : RACE_HUMAN) * 10000;
            t.level = 3;
            t.base_hp = 200;
            t.base_mp = 50;
            t.base_st = 80;
            t.base_ap = 100;
            t.base_str = t.base_vit = t.base_dex = t.base_agi = t.base_mag = 10;
            t.formation_role = k < 3 ? k : 0;
            t.portrait_scale = 100100000;
        }
    }

    // A soldier unit of the type led by owner, full HP, MP and ST.
    static int make_soldier_unit(int row, int type, int owner) {
        SoldierUnitRecord& u = g_soldier_units[row];
        // Type 5 led by character 20 is stored as 50020.
        u.type_owner = type * 10000 + owner;
        // The digits are read in pairs, 50 50 50 03: HP, MP and ST as halved percentages, so 50
        // means 100 %, then level 3.
        u.condition = 50505003;
        return row;
    }
    static void list_followers(int leader, std::initializer_list<int> rows) {
        FollowerListRecord& f = g_followers[leader];
        // The count takes in whatever is listed, zeros and bad rows too, so a test can leave
        // holes. Entries after the last one given are not cleared.
        int k = 0;
        for (int row : rows) f.units[k++] = row;
        f.count = k;
    }
    static int formation_cell(int side, int slot) {
        return g_characters[unit(side, slot).character].formation_cell;
    }
};

TEST_F(BattleSetup, FormationCellsMapToBothHalves) {
    struct Case {
        int formation, side_flag, cell;
    };
    // A formation cell f has row f / 5 and column f % 5. Flag 0 gives row * 10 + 5 + column and
    // flag 1 mirrors it as row * 10 + 4 - column. Cell 12 is row 2, column 2, so it maps to 27 and
    // 22. Formation column 0 is thus the front of both halves, in grid columns 5 and 4.
    const Case cases[] = {
        {0, 0, 5},   {0, 1, 4},   {4, 0, 9},   {4, 1, 0},   {12, 0, 27},
        {12, 1, 22}, {20, 0, 45}, {20, 1, 44}, {24, 0, 49}, {24, 1, 40},
    };
    for (const Case& c : cases) {
        // The grid is emptied for each case, or a unit placed by an earlier one could hold the
        // cell and push this one elsewhere.
        for (BattleGridCellRecord& cell : g_battle_grid) cell.occupant = 0;
        const int side = c.side_flag == 0 ? SIDE0 : SIDE1;
        BattleUnitRecord& u = put(side, 0, 20 + c.side_flag, -1);
        g_characters[u.character].formation_cell = c.formation;
        place_unit_on_grid(side, 0);
        EXPECT_EQ(u.cell, c.cell) << c.formation << " flag " << c.side_flag;
        EXPECT_EQ(g_battle_grid[c.cell].occupant, make_unit_code(side, 0));
        // Clearing the character empties the slot, so the unit does not count as a member in the
        // next case.
        u.character = 0;
    }
}

TEST_F(BattleSetup, TakenCellsAndCellsPastTheEnemyGiveWayToFreeOnes) {
    // Two members on formation cell 0 (front column): the later one takes the next free
    // cell of the front column first.
    put(SIDE1, 0, 20, -1);
    put(SIDE1, 1, 21, -1);
    place_unit_on_grid(SIDE1, 0);
    place_unit_on_grid(SIDE1, 1);
    EXPECT_EQ(unit(SIDE1, 0).cell, 4);
    // Cell 4 is taken, so the search goes down the same column: row 1, column 4.
    EXPECT_EQ(unit(SIDE1, 1).cell, 14);
    // A clash in a rear column (formation column 2) searches the rear columns first.
    put(SIDE1, 2, 22, -1);
    put(SIDE1, 3, 23, -1);
    g_characters[22].formation_cell = g_characters[23].formation_cell = 7;
    place_unit_on_grid(SIDE1, 2);
    place_unit_on_grid(SIDE1, 3);
    // Formation cell 7 is row 1, column 2, so for this side 10 + 4 - 2 = 12.
    EXPECT_EQ(unit(SIDE1, 2).cell, 12);
    EXPECT_EQ(unit(SIDE1, 3).cell, 3);
    // Side 0's leader would stand at or beyond the nearest active enemy, which has pushed
    // into column 6: it goes to the first free cell behind that enemy.
    for (int slot = 0; slot < 4; ++slot) unit(SIDE1, slot).down_state = UNIT_FALLEN;
    // The earlier four are fallen and no longer active, which leaves the unit on cell 16 as the
    // enemy that limits side 0.
    put(SIDE1, 4, 24, 16);
    put(SIDE0, 0, 30, -1);
    place_unit_on_grid(SIDE0, 0);
    // Formation cell 0 would be grid cell 5, but the enemy stands in column 6, so the first column
    // behind it is 7.
    EXPECT_EQ(unit(SIDE0, 0).cell, 7);
    // A formation cell outside 0 .. 24 names no cell: a free one is taken.
    put(SIDE0, 1, 31, -1);
    g_characters[31].formation_cell = 99;
    place_unit_on_grid(SIDE0, 1);
    // Cell 7 went to the leader, so the next row of column 7 is used.
    EXPECT_EQ(unit(SIDE0, 1).cell, 17);
    EXPECT_EQ(find_free_cell(0, 16, 0), -1) << "the front column lies past the enemy";
    // The clash above left a unit on cell 3, so the answer is one row further down in that column.
    EXPECT_EQ(find_free_cell(1, -1, 1), 13);
}

TEST_F(BattleSetup, SoldierUnitsTakeFrontCellsThenTheColumnsBehind) {
    struct Case {
        const char* name;
        int type;
        std::initializer_list<int> held;
        int cell;
    };
    // The front cells fill from the middle row outwards: 10, 5, 15, 0, 20. When they are full the
    // search moves one column back and starts in the middle row again, at 11.
    const Case cases[] = {
        {"front unit, empty side", FRONT_TYPE, {}, 10},
        {"front unit after 10", FRONT_TYPE, {10}, 5},
        {"second-row unit while the front is empty", SECOND_TYPE, {}, 10},
        {"second-row unit behind a held front", SECOND_TYPE, {20}, 11},
        {"third-row unit", THIRD_TYPE, {10, 11}, 6},
        {"front unit with the front full", FRONT_TYPE, {10, 5, 15, 0, 20}, 11},
        {"a fallen holder frees its cell", SECOND_TYPE, {-10}, 10},
    };
    for (const Case& c : cases) {
        // Each case needs a side without the units of the case before, because held cells are
        // found through the side's members.
        std::memset(&g_battle_sides[SIDE0], 0, sizeof(BattleSideRecord));
        int slot = 0;
        for (int held : c.held) {
            BattleUnitRecord& u = put(SIDE0, slot, 20 + slot, -1);
            // A negative entry stands for a fallen holder of that cell, so -10 puts a fallen unit
            // on cell 10.
            g_characters[u.character].formation_cell = held < 0 ? -held : held;
            if (held < 0) u.down_state = UNIT_FALLEN;
            ++slot;
        }
        EXPECT_EQ(get_formation_cell_for_unit(c.type, SIDE0), c.cell) << c.name;
    }
    // Every cell held: 0.
    std::memset(&g_battle_sides[SIDE0], 0, sizeof(BattleSideRecord));
    for (int k = 0; k < 25; ++k) g_characters[put(SIDE0, k, 20 + k, -1).character].formation_cell = k;
    // 0 is also the number of a real front cell, so the answer for a full side looks the same as a
    // free cell 0.
    EXPECT_EQ(get_formation_cell_for_unit(THIRD_TYPE, SIDE0), 0);
}

TEST_F(BattleSetup, SoldierFighterCarriesItsUnitsConditionAndWritesItBack) {
    characters_test::make_character(20);
    // The local reference hides the fixture's unit(side, slot) in this test: here unit is the
    // soldier unit's row, not a battle slot.
    SoldierUnitRecord& unit = g_soldier_units[make_soldier_unit(33, FRONT_TYPE, 20)];
    unit.condition = 25203004;  // HP 50 %, MP 40 %, ST 60 %, level 4
    unit.needs = 3040500;       // hunger 3 x 30, sleepiness 4 x 8, food buff 5
    // The fighter is a new character row. It keeps the soldier unit's row in profile_id, and that
    // link is how its condition finds the way back later.
    const int c = create_unit_fighter(33, 20);
    ASSERT_GT(c, 0);
    const CharacterRecord& ch = g_characters[c];
    const CharacterStatsRecord& s = g_character_stats[c];
    EXPECT_EQ(ch.profile_id, 33);
    EXPECT_EQ(ch.level, 4);
    EXPECT_EQ(character_master(ch), 20);
    EXPECT_EQ(character_rank(ch), 1);
    EXPECT_EQ(character_hunger(ch), 90);
    EXPECT_EQ(character_sleepiness(ch), 32);
    EXPECT_EQ(character_food_buff_time(ch), 360);
    EXPECT_EQ(character_food_buff(ch), 5);
    // This part of the status marks the unit as being in a battle.
    EXPECT_EQ(millions_part(unit.status), 1);
    EXPECT_EQ(unit.condition, 25203004) << "the unit keeps its condition while it fights";
    EXPECT_EQ(s.current_hp, s.max_hp * 50 / 100);
    EXPECT_EQ(s.current_mp, s.max_mp * 40 / 100);
    EXPECT_EQ(s.current_st, s.max_st * 60 / 100);

    // Back: rounded-up percentages, at least 2 while above 0, halved; 0 stays 0.
    g_character_stats[c].current_hp = 1;
    g_character_stats[c].current_mp = 0;
    g_character_stats[c].current_st = g_character_stats[c].max_st;
    store_soldier_unit_condition(c, 0);
    // In pairs this is 01 00 50 04. HP 1 rounds up to 1 %, is raised to 2 and halved to 1; MP 0
    // stays 0; full ST is 100 halved to 50; the level is 4.
    EXPECT_EQ(unit.condition, 1005004);
    // keep 0 at 0 HP: the unit and its fighter are gone; keep 1 only writes.
    g_character_stats[c].current_hp = 0;
    store_soldier_unit_condition(c, 1);
    // HP is now 00, and the row still exists because keep is 1. The next call, with keep 0, frees
    // both the unit and its fighter.
    EXPECT_EQ(unit.condition, 5004);
    store_soldier_unit_condition(c, 0);
    EXPECT_EQ(unit.type_owner, 0);
    EXPECT_EQ(g_characters[c].state, CHARACTER_STATE_EMPTY);
    // Bad links change nothing.
    store_soldier_unit_condition(0, 0);
    EXPECT_EQ(create_unit_fighter(40000, 20), 0);
    EXPECT_EQ(create_unit_fighter(33, 20), 0) << "the unit row is free";
    g_soldier_units[34].type_owner = 400 * 10000 + 20;  // a unit type outside the table
    EXPECT_EQ(create_unit_fighter(34, 20), 0);
}

TEST_F(BattleSetup, SideHoldsMembersThenSoldierUnitsByPositionClass) {
    g_player = 21;
    for (int c : {20, 21, 22}) characters_test::make_character(c).party = 20;
    g_parties[20] = PartyRecord{};
    // The valid ids sit at indices 0, 2 and 4, which is why the checks below read members[slot *
    // 2]: the holes are skipped and the order is kept.
    const int members[PARTY_SLOTS] = {20, 0, 21, 4000, 22, -3};  // holes and ids outside 1 .. 2999
    std::memcpy(g_parties[20].members, members, sizeof members);
    for (int c : {20, 21, 22}) g_character_stats[c].current_hp = 50;
    g_character_stats[22].current_hp = 0;
    set_character_activity(g_characters[21], ACTIVITY_ASLEEP);
    // Seven entries test the filter: a hole, a row outside the table and a type outside the table,
    // mixed with four good units whose classes are out of order.
    list_followers(20, {make_soldier_unit(1, THIRD_TYPE, 20), 0, make_soldier_unit(2, FRONT_TYPE, 20), 45000,
                        make_soldier_unit(3, SECOND_TYPE, 20), make_soldier_unit(4, 999, 20),
                        make_soldier_unit(5, FRONT_TYPE, 20)});
    g_characters[20].formation_cell = 10;
    battle() = BattleRecord{};
    const int side = build_battle_side(20, 1);
    ASSERT_GT(side, 0);
    EXPECT_EQ(battle().side1, side);
    const int expected_units[] = {2, 5, 3, 1};  // class 0 in list order, then 1, then 2
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(unit(side, slot).character, members[slot * 2]) << slot;
        EXPECT_EQ(g_characters[members[slot * 2]].battle_join, BATTLE * 1000000 + 1000);
        EXPECT_EQ(g_characters[members[slot * 2]].battle_unit, make_unit_code(side, slot));
    }
    // Soldiers follow straight after the three members, so slot 3 + k holds the k-th unit of the
    // sorted order.
    for (int k = 0; k < 4; ++k) {
        const int c = unit(side, 3 + k).character;
        ASSERT_GT(c, 0) << k;
        EXPECT_EQ(g_characters[c].profile_id, expected_units[k]);
        EXPECT_EQ(g_characters[c].battle_unit, make_unit_code(side, 3 + k));
    }
    EXPECT_EQ(unit(side, 7).character, 0) << "the unit of a type outside the table stays out";
    // Formation cells of the soldiers: 5 and 15 beside the leader's 10, then behind.
    EXPECT_EQ(formation_cell(side, 3), 5);
    EXPECT_EQ(formation_cell(side, 4), 15);
    EXPECT_EQ(formation_cell(side, 5), 11);
    EXPECT_EQ(formation_cell(side, 6), 6);
    EXPECT_EQ(unit(side, 1).player_controlled, 1);
    EXPECT_EQ(battle().player_unit, make_unit_code(side, 1));
    // Character 22 came in with 0 HP: he still takes his slot but starts as fallen.
    EXPECT_EQ(unit(side, 2).down_state, UNIT_FALLEN);
    EXPECT_EQ(character_status(g_characters[21], STATUS_SLEEP), 2);
    // The follower list is compacted (its holes closed).
    EXPECT_EQ(g_followers[20].units[1], 2);
    // Seven entries less the one zero make six, so rows that cannot fight stay on the list.
    EXPECT_EQ(g_followers[20].count, 6);
}

TEST_F(BattleSetup, TenMembersAndTwentyUnitsFillTwentyFiveSlots) {
    g_parties[20] = PartyRecord{};
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        characters_test::make_character(20 + k).party = 20;
        g_parties[20].members[k] = 20 + k;
    }
    FollowerListRecord& f = g_followers[20];
    for (int k = 0; k < FOLLOWER_SLOTS; ++k) f.units[k] = make_soldier_unit(100 + k, FRONT_TYPE, 20);
    f.count = FOLLOWER_SLOTS;
    const int side = build_battle_side(20, 0);
    // Ten members leave fifteen of the twenty-five slots for soldiers, so rows 100 to 114 get in
    // and row 115 is the first left out.
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) EXPECT_GT(unit(side, slot).character, 0);
    EXPECT_EQ(unit(side, 25).character, 0);
    EXPECT_EQ(millions_part(g_soldier_units[114].status), 1);
    EXPECT_EQ(millions_part(g_soldier_units[115].status), 0) << "units 16 .. 20 stay out";
}

TEST_F(BattleSetup, ActorsWalkInExceptTheDummyAndDownUnitsLeaveOnlyTheirOwnCell) {
    battle().mode = BATTLE_MODE_SHOWN;
    // A unit of the other side already stands on cell 0.
    put(SIDE1, 0, 40, 0);
    BattleUnitRecord& walker = put(SIDE0, 0, 20, -1);
    g_characters[20].portrait_scale = 100100000;
    BattleUnitRecord& down = put(SIDE0, 1, 21, -1);
    g_characters[21].formation_cell = 5;
    g_character_stats[21].current_hp = 0;
    down.down_state = UNIT_FALLEN;
    // The dummy is made from its unit type so that it has the training dummy's race, which is what
    // exempts it from walking in.
    const int dummy = create_character_from_unit_type(DUMMY_TYPE, 0);
    BattleUnitRecord& post = unit(SIDE0, 2);
    post.character = dummy;
    g_characters[dummy].formation_cell = 10;
    headless::queue_rand(3);
    place_side_units(SIDE0, 0);

    EXPECT_EQ(g_battle_grid[0].occupant, make_unit_code(SIDE1, 0)) << "cell 0 keeps its unit";
    // Cell 0 is a fallen unit's resting value but also a real cell, here with an enemy on it.
    // Clearing a fallen unit must therefore not touch the occupant of cell 0.
    EXPECT_EQ(down.cell, 0);
    EXPECT_EQ(g_battle_grid[10].occupant, 0) << "the fallen unit left its own cell";
    EXPECT_EQ(g_battle_objects[down.actor].alpha, 0);
    EXPECT_EQ(walker.queued_command, -1);
    EXPECT_EQ(walker.ai_memory, -100);
    EXPECT_EQ(walker.wait_counter, 30);
    EXPECT_EQ(character_battle_hold(g_characters[20]), 1);

    const BattleObjectRecord& actor = g_battle_objects[walker.actor];
    EXPECT_EQ(actor.type, 1);
    EXPECT_EQ(actor.owner, make_unit_code(SIDE0, 0));
    // The walker stands in column 5, so its home x is 5 * 40 + 313 = 513.
    EXPECT_EQ(actor.pose_end, 5 * 40 + 313) << "home point x";
    EXPECT_EQ(actor.flicker, 270) << "home point y";
    // It starts 300 to the right of home, at 813, and fully transparent, so the entry walk has to
    // bring it in.
    EXPECT_EQ(actor.x, 5 * 40 + 313 + 300);
    EXPECT_EQ(actor.y, 200);
    EXPECT_EQ(actor.alpha, 0);
    EXPECT_EQ(actor.scale_x, 100);
    // Actor and shadow point at each other: trail holds the shadow's row and the shadow's parent
    // holds the actor's.
    const BattleObjectRecord& shadow = g_battle_objects[actor.trail];
    EXPECT_EQ(shadow.type, 2);
    EXPECT_EQ(shadow.parent, walker.actor);
    EXPECT_EQ(shadow.scale_x, 40);
    EXPECT_EQ(shadow.scale_y, 20);
    int entries = 0;
    for (const BattleObjectRecord& o : g_battle_objects) {
        if (o.type != 194) continue;
        ++entries;
        EXPECT_EQ(o.owner, make_unit_code(SIDE0, 0));
        // With 3 queued as the random number, the entry object is expected to start at frame -3.
        EXPECT_EQ(o.frame, -3);
    }
    EXPECT_EQ(entries, 1) << "no entry walk for the fallen unit or the dummy";
    const BattleObjectRecord& dummy_actor = g_battle_objects[post.actor];
    EXPECT_EQ(dummy_actor.alpha, 255);
    // The dummy is opaque and already at its home x, as nothing will walk it there.
    EXPECT_EQ(dummy_actor.x, dummy_actor.pose_end);
}

TEST_F(BattleSetup, HomePlaceOnlyAtACastleOrTownOfTheOwnForce) {
    put(SIDE0, 0, 20, 5);
    g_characters[20].job = JOB_MONARCH * 1000000;
    const int cell = 1000;
    g_characters[20].location = cell;
    // The test changes this map cell, so it keeps a copy and puts it back at the end. The checks
    // between are EXPECT, not ASSERT, so a failure does not skip the restore.
    const MapCell saved = g_world_cells[cell];
    g_world_cells[cell].link = 1000000 + 50 * 10000 + 5;
    g_area_places[50].kind = PLACE_KIND_TOWN;
    g_area_places[50].ruler = 30;
    set_home_place(SIDE0, 0);
    EXPECT_EQ(battle().home_place, 0) << "another force's town";
    g_area_places[50].ruler = 20;
    set_home_place(SIDE0, 1);
    EXPECT_EQ(battle().home_place, 50001000);
    // Place 51 is a copy of the town that was just accepted, so it would qualify too; the
    // unchanged result comes from home_place being set already.
    g_area_places[51] = g_area_places[50];
    g_world_cells[cell].link = 1000000 + 51 * 10000;
    set_home_place(SIDE0, 0);
    EXPECT_EQ(battle().home_place, 50001000) << "set once";
    g_world_cells[cell] = saved;
}

TEST_F(BattleSetup, SpeechCuesOnlyForTalkAttackAndAssaultWinners) {
    battle().mode = BATTLE_MODE_SHOWN;
    put(SIDE0, 0, 20, 5);
    put(SIDE1, 0, 30, 4);
    const int a = make_unit_code(SIDE0, 0), b = make_unit_code(SIDE1, 0);
    auto cues = [] {
        std::vector<std::array<int, 3>> out;
        for (const BattleObjectRecord& o : g_battle_objects)
            if (o.type == 195) out.push_back({o.owner, o.target, o.value});
        return out;
    };
    for (int kind : {BATTLE_KIND_ENCOUNTER, BATTLE_KIND_MOCK, BATTLE_KIND_ASSAULT}) {
        battle().kind = kind;
        show_battle_speech(0, a, b);
    }
    EXPECT_TRUE(cues().empty());
    battle().kind = BATTLE_KIND_TALK;
    show_battle_speech(0, a, b);
    // ASSERT stops the test here if the count is wrong, because the next lines index into the
    // list.
    ASSERT_EQ(cues().size(), 2u);
    EXPECT_EQ(cues()[0], (std::array<int, 3>{a, b, 17}));
    EXPECT_EQ(cues()[1], (std::array<int, 3>{b, a, 18}));
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    battle().kind = BATTLE_KIND_ATTACK;
    show_battle_speech(1, b, a);
    ASSERT_EQ(cues().size(), 1u);
    EXPECT_EQ(cues()[0], (std::array<int, 3>{b, a, 23}));
    unit(SIDE1, 0).down_state = UNIT_FALLEN;
    show_battle_speech(1, b, a);
    // The objects are not cleared before this call, so the one cue is the earlier one and a second
    // would show as 2.
    EXPECT_EQ(cues().size(), 1u) << "a fallen speaker says nothing";
}

TEST_F(BattleSetup, FullTablesRefuseTheBattleAndWriteNothing) {
    characters_test::make_character(1);
    characters_test::make_character(2);
    g_current_battle = 0;
    battle() = BattleRecord{};
    for (int row = 1; row <= 299; ++row) g_battles[row].kind = BATTLE_KIND_ENCOUNTER;
    EXPECT_EQ(start_encounter_battle(1, 2, 0, 1), 0);
    EXPECT_EQ(g_current_battle, 0);
    EXPECT_EQ(g_characters[1].battle_join, 0);

    // A free battle row but one free side row: the battle row stays free, the side row too.
    g_battles[150] = BattleRecord{};
    // A side row counts as taken when its first slot has a character. A battle needs two sides, so
    // with row 40 alone free the start must fail and leave battle row 150, side row 40 and the
    // character's link as they were.
    for (int row = 1; row < BATTLE_SIDE_ROWS; ++row) g_battle_sides[row].slots[0].character = 9;
    g_battle_sides[40].slots[0].character = 0;
    EXPECT_EQ(start_encounter_battle(1, 2, 0, 1), 0);
    EXPECT_EQ(g_current_battle, 0);
    EXPECT_EQ(g_battles[150].kind, 0);
    EXPECT_EQ(g_battle_sides[40].slots[0].character, 0);
    EXPECT_EQ(g_characters[1].battle_unit, 0);
    // Bad arguments are refused as well.
    for (BattleSideRecord& s : g_battle_sides) s.slots[0].character = 0;
    // All sides are free again, so these refusals come from the arguments: character 0, character
    // 3000 beyond the last id 2999, and a third argument of 5.
    EXPECT_EQ(start_encounter_battle(0, 2, 0, 1), 0);
    EXPECT_EQ(start_encounter_battle(1, 3000, 0, 1), 0);
    EXPECT_EQ(start_encounter_battle(1, 2, 5, 1), 0);
    EXPECT_EQ(g_battles[150].kind, 0);
}

}  // namespace
