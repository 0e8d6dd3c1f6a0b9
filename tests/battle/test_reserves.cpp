// Reserves and summons: the count, the three entry passes, the slot choice, the write-back
// of a replaced soldier-unit fighter and the summoning arts.
#include <gtest/gtest.h>

#include "battle/reserves.h"
#include "characters/creatures.h"
#include "battle_fixture.h"
#include "kit_headless.h"
#include "state/government.h"
#include "state/items.h"

using namespace battle_test;
using characters_test::make_character;

namespace {

constexpr int LEADER = 2;
constexpr int ENEMY = 20;

class Reserves : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        put(SIDE0, 0, LEADER, 15);  // column 5
        put(SIDE1, 0, ENEMY, 14);   // column 4: the nearest enemy
        g_characters[LEADER].march_state = 1000000;
        g_characters[LEADER].battle_join = make_battle_join(BATTLE, 0);
        g_characters[LEADER].level = 30;
        g_characters[ENEMY].level = 20;
        for (int type : {8, 11, 32, 109}) {
            UnitTypeRecord& t = g_unit_types[type];
            t.level = 5;
            t.base_hp = 100;
            t.base_mp = 100;
            t.base_st = 100;
            t.base_agi = 10;
            t.formation_role = type == 11 ? 2 : 0;
        }
    }

    // A soldier unit of type led by LEADER, listed among his followers.
    static void give_soldier(int row, int type) {
        SoldierUnitRecord& u = g_soldier_units[row];
        u.type_owner = type * 10000 + LEADER;
        u.condition = 50505005;
        FollowerListRecord& list = g_followers[LEADER];
        list.units[list.count++] = row;
    }

    static int live_characters() {
        int n = 0;
        for (int c = 1; c <= CHARACTER_LAST; ++c) n += g_characters[c].state != 0 ? 1 : 0;
        return n;
    }
};

TEST_F(Reserves, CountsWaitingCharactersAndAvailableSoldierUnits) {
    give_soldier(1, 8);
    give_soldier(2, 11);
    give_soldier(3, 8);
    g_soldier_units[3].status = 1000000;  // already fighting
    give_soldier(4, 8);
    g_soldier_units[4].condition = 505005;  // no HP left
    make_character(4).march_state = 2000000;
    g_characters[4].battle_join = make_battle_join(BATTLE, 1);
    g_character_stats[4].current_hp = 10;
    make_character(5).march_state = 2000000;  // waiting, but without HP
    g_characters[5].battle_join = make_battle_join(BATTLE, 1);
    make_character(6).march_state = 2000000;  // another battle
    g_characters[6].battle_join = make_battle_join(BATTLE + 1, 0);
    g_character_stats[6].current_hp = 10;
    count_battle_reserves();
    EXPECT_EQ(battle().reserves[0], 2);
    EXPECT_EQ(battle().reserves[1], 1);
}

TEST_F(Reserves, MeleeSoldiersTakeTheFrontFirstThenRangedAndSlotZeroIsNeverRefilled) {
    battle().mode = BATTLE_MODE_SHOWN;
    put(SIDE0, 1, 3, -1).down_state = UNIT_FALLEN;
    g_character_stats[3].current_hp = 0;
    put(SIDE0, 2, 7, 25);
    unit(SIDE0, 0).down_state = UNIT_FALLEN;  // a fallen leader keeps his slot
    give_soldier(1, 11);                      // ranged, listed first
    give_soldier(2, 8);                       // melee
    make_character(4).march_state = 2000000;  // no near arts: a ranged fighter
    g_characters[4].battle_join = make_battle_join(BATTLE, 0);
    g_character_stats[4].current_hp = 10;
    count_battle_reserves();
    ASSERT_EQ(battle().reserves[0], 3);

    bring_in_reserves();
    EXPECT_EQ(unit(SIDE0, 0).character, LEADER);
    // Pass 0: the melee soldier unit into the first free slot (the fallen one); pass 1: the
    // ranged soldier unit before the waiting character, into the next free slots by number.
    const int first = unit(SIDE0, 1).character;
    ASSERT_TRUE(is_character_id(first));
    EXPECT_EQ(g_characters[first].profile_id, 2);
    EXPECT_EQ(unit(SIDE0, 2).character, 7);
    const int second = unit(SIDE0, 3).character;
    ASSERT_TRUE(is_character_id(second));
    EXPECT_EQ(g_characters[second].profile_id, 1);
    EXPECT_EQ(unit(SIDE0, 4).character, 4);
    EXPECT_EQ(battle().reserves[0], 0);
    EXPECT_EQ(g_characters[3].battle_unit, 0);
    EXPECT_EQ(g_characters[4].battle_unit, make_unit_code(SIDE0, 4));
    EXPECT_EQ(g_characters[4].battle_join, make_battle_join(BATTLE, 0));
    EXPECT_EQ(millions_part(g_soldier_units[1].status), 1);

    // Nothing enters while a unit holds the action lock.
    unit(SIDE0, 4).down_state = UNIT_FALLEN;
    make_character(8).march_state = 2000000;
    g_characters[8].battle_join = make_battle_join(BATTLE, 0);
    g_character_stats[8].current_hp = 10;
    count_battle_reserves();
    unit(SIDE1, 0).wait_counter = 30;
    bring_in_reserves();
    EXPECT_EQ(unit(SIDE0, 4).character, 4);
}

TEST_F(Reserves, ReplacedFightersAreWrittenBackOrErased) {
    // A withdrawn soldier-unit fighter with MP 1 of 100 keeps its unit at MP half-percent 1.
    give_soldier(5, 8);
    const int fighter = create_character_from_unit_type(8, 0);
    ASSERT_GT(fighter, 0);
    g_characters[fighter].kind = CHARACTER_KIND_TEMPLATE;
    g_characters[fighter].profile_id = 5;
    CharacterStatsRecord& s = g_character_stats[fighter];
    s.max_hp = s.max_mp = s.max_st = 100;
    s.current_hp = 60;
    s.current_mp = 1;
    s.current_st = 0;
    unit(SIDE0, 1).character = fighter;
    unit(SIDE0, 1).down_state = UNIT_OUT_OF_FIELD;
    make_character(4);
    enter_unit_slot(SIDE0, 1, 4, 0, ENTER_SLOT_SUMMON);
    EXPECT_EQ(g_soldier_units[5].condition, 30 * 1000000 + 1 * 10000 + 0 * 100 + 5);
    EXPECT_EQ(millions_part(g_soldier_units[5].status), 2);
    EXPECT_EQ(g_characters[fighter].state, 0);
    EXPECT_EQ(unit(SIDE0, 1).character, 4);
    EXPECT_EQ(unit(SIDE0, 1).side_flag, 0);

    // A dead soldier-unit fighter takes its unit with it.
    give_soldier(6, 8);
    const int dead = create_character_from_unit_type(8, 0);
    g_characters[dead].kind = CHARACTER_KIND_TEMPLATE;
    g_characters[dead].profile_id = 6;
    unit(SIDE0, 2).character = dead;
    unit(SIDE0, 2).down_state = UNIT_FALLEN;
    make_character(9);
    enter_unit_slot(SIDE0, 2, 9, 0, ENTER_SLOT_SUMMON);
    EXPECT_EQ(g_soldier_units[6].type_owner, 0);
    EXPECT_EQ(g_characters[dead].state, 0);
}

TEST_F(Reserves, SummonsFillTheFirstFreeSlotAndAreErasedWhenReplaced) {
    g_arts[LEADER][3].art_type = 205;
    summon_unit(make_unit_code(SIDE0, 0), 3, 0);
    const int familiar = unit(SIDE0, 1).character;
    ASSERT_TRUE(is_character_id(familiar));
    const CharacterRecord& f = g_characters[familiar];
    EXPECT_EQ(f.identity, 10000);
    EXPECT_EQ(f.serial, 99999999);
    EXPECT_EQ(f.kind, CHARACTER_KIND_TEMPLATE);
    EXPECT_EQ(f.level, 24);  // 80 % of the summoner's 30
    EXPECT_EQ(f.superiors, LEADER * 10000);
    EXPECT_EQ(f.party, familiar);
    EXPECT_EQ(g_parties[familiar].members[0], familiar);
    EXPECT_EQ(f.battle_unit, make_unit_code(SIDE0, 1));
    EXPECT_EQ(f.battle_join, make_battle_join(BATTLE, 0));
    EXPECT_EQ(battle().reserves[0], 0);  // a summon is no reserve

    // The fallen familiar is erased when the next summon takes its slot.
    unit(SIDE0, 1).down_state = UNIT_FALLEN;
    g_arts[LEADER][4].art_type = 204;
    summon_unit(make_unit_code(SIDE0, 0), 4, 0);
    EXPECT_EQ(g_characters[familiar].state, 0);
    const int kin = unit(SIDE0, 1).character;
    ASSERT_TRUE(is_character_id(kin));
    EXPECT_NE(kin, familiar);

    // Art 196: a darker copy of the enemy leader.
    g_sprite_colours[ENEMY][0] = 90060001;
    g_arts[LEADER][5].art_type = 196;
    summon_unit(make_unit_code(SIDE0, 0), 5, 0);
    const int copy = unit(SIDE0, 2).character;
    ASSERT_TRUE(is_character_id(copy));
    EXPECT_STREQ(g_character_names[copy], g_character_names[ENEMY]);
    EXPECT_EQ(g_sprite_colours[copy][0], 30020001);
    EXPECT_EQ(g_characters[copy].level, 24);

    // No free slot, or a summoned type missing from the table: no trace.
    for (int slot = 3; slot < BATTLE_SIDE_USED_SLOTS; ++slot) put(SIDE0, slot, 100 + slot, -1);
    const int before = live_characters();
    summon_unit(make_unit_code(SIDE0, 0), 3, 0);
    EXPECT_EQ(live_characters(), before);
    unit(SIDE0, 3).down_state = UNIT_FALLEN;
    g_unit_types[109] = UnitTypeRecord{};
    summon_unit(make_unit_code(SIDE0, 0), 4, 0);
    EXPECT_EQ(unit(SIDE0, 3).character, 103);
    EXPECT_EQ(live_characters(), before);
    // Bad codes change nothing.
    summon_unit(make_unit_code(SIDE0, 30), 3, 0);
    summon_unit(make_unit_code(SIDE0, 0), 40, 0);
    EXPECT_EQ(live_characters(), before);
}

}  // namespace
