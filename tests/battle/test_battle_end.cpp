// The end of battle on small fixtures: the victory test, spoils and Gold, drops and loot,
// the write-back of every fighter, a defended siege and the freeing of the battle's rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "battle/battle_end.h"
#include "battle/battle_view.h"
#include "battle/spoils.h"
#include "battle_fixture.h"
#include "items/item_ops.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"

namespace {

using battle_test::BATTLE;
using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;
using characters_test::log_has;
using characters_test::set_status_of;
using characters_test::status_of;

constexpr int GEM = 40;  // item type of a drop (a material: no properties rolled)
constexpr int TRINKET = 41;

class BattleEnd : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        std::memset(g_item_types, 0, sizeof g_item_types);
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        for (int t : {GEM, TRINKET}) {
            g_item_types[t].type = t;
            g_item_types[t].kind = 21;
            g_item_types[t].rarity = 1;
        }
        std::strcpy(g_item_type_names[GEM], "gem");
        std::strcpy(g_item_type_names[TRINKET], "trinket");
        g_settings[SETTING_SKIP_TRANSITIONS] = 1;
    }
    // The player's party of three on side 0; character 1 is the player and the leader.
    void party_of_three() {
        for (int s = 0; s < 3; ++s) {
            put(SIDE0, s, 1 + s, 25 + s);
            g_characters[1 + s].party = 1;
            g_parties[1].members[s] = 1 + s;
            g_characters[1 + s].battle_join = make_battle_join(BATTLE, 0);
            g_characters[1 + s].march_state = 1000000;
        }
        g_parties[1].count = 3;
    }
    // A fallen creature on side 1 carrying Gold and drops.
    BattleUnitRecord& fallen_creature(int slot, int c, int gold, int drop0, int drop1) {
        BattleUnitRecord& u = put(SIDE1, slot, c, 10 + slot);
        g_characters[c].kind = CHARACTER_KIND_TEMPLATE;
        g_characters[c].gold = gold;
        g_characters[c].spoils[0] = drop0;
        g_characters[c].spoils[1] = drop1;
        g_character_stats[c].current_hp = 0;
        u.down_state = UNIT_FALLEN;
        return u;
    }
    static int bag_count(int c) {
        int n = 0;
        for (int item : g_character_items[c].shared_bag) n += item > 0;
        return n;
    }
};

TEST_F(BattleEnd, VictoryTestNeedsOneSideWithoutFightersOrReserves) {
    put(SIDE0, 0, 2, 25);
    put(SIDE1, 0, 3, 14);
    EXPECT_EQ(test_battle_result(), 0);
    unit(SIDE1, 0).down_state = UNIT_FALLEN;
    battle().reserves[1] = 1;
    EXPECT_EQ(test_battle_result(), 0);
    battle().reserves[1] = 0;
    unit(SIDE0, 0).wait_counter = 25;  // a unit acts: nothing is decided
    EXPECT_EQ(test_battle_result(), 0);
    unit(SIDE0, 0).wait_counter = 0;
    EXPECT_EQ(test_battle_result(), BATTLE_RESULT_SIDE0_WON);
    unit(SIDE0, 0).down_state = UNIT_OUT_OF_FIELD;
    EXPECT_EQ(test_battle_result(), BATTLE_RESULT_NEITHER);
    EXPECT_EQ(battle().result, BATTLE_RESULT_NEITHER);
}

// A party of three beats two monsters: each member gets a third of the Gold with the shared
// line; the first drop that lands is logged; the battle-only statuses and item arts go; a
// template loser is erased; every row is freed.
TEST_F(BattleEnd, WinSharesGoldDropsAndFreesEverything) {
    battle().kind = BATTLE_KIND_ENCOUNTER;
    party_of_three();
    g_characters[2].gold = 999995;  // kept within 999999
    fallen_creature(0, 10, 40, GEM * 10000 + 5000, TRINKET * 10000 + 9999);
    fallen_creature(1, 11, 62, 0, 0);
    battle().result = BATTLE_RESULT_SIDE0_WON;
    set_status_of(1, STATUS_STUN, 3);
    set_status_of(1, STATUS_POISON, 4);  // not a battle-only status
    set_status_of(1, STATUS_HAIGHT, 12);
    g_arts[1][17].art_type = 33;
    g_arts[1][3].art_type = 34;
    headless::queue_rand(5001);  // the first drop misses (5000 below 5001)
    headless::queue_rand(9999);  // the second lands
    EXPECT_EQ(end_battle(), BATTLE_RESULT_SIDE0_WON);

    EXPECT_EQ(g_characters[1].gold, 34);  // 102 / 3
    EXPECT_EQ(g_characters[3].gold, 34);
    EXPECT_EQ(g_characters[2].gold, 999999);
    EXPECT_TRUE(log_has("GoldをＰＴメンバーで分配しそれぞれ34を入手した。"));
    EXPECT_TRUE(log_has("trinketを入手、共有品にストックします。"));
    EXPECT_FALSE(log_has("gemを入手、共有品にストックします。"));
    EXPECT_EQ(bag_count(1), 1);
    EXPECT_EQ(status_of(1, STATUS_STUN), 0);
    EXPECT_EQ(status_of(1, STATUS_HAIGHT), 0);
    EXPECT_EQ(status_of(1, STATUS_POISON), 4);
    EXPECT_EQ(g_arts[1][17].art_type, 0);
    EXPECT_EQ(g_arts[1][3].art_type, 34);
    EXPECT_EQ(g_characters[1].battle_join, 0);
    EXPECT_EQ(g_characters[1].march_state, 0);
    EXPECT_EQ(g_characters[10].state, 0);  // the template monster is erased
    EXPECT_EQ(g_current_battle, 0);
    EXPECT_EQ(g_battles[BATTLE].kind, 0);
    for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
        EXPECT_EQ(g_battle_sides[SIDE0].slots[s].character, 0);
        EXPECT_EQ(g_battle_sides[SIDE1].slots[s].character, 0);
    }
}

// A single winner takes it all with the single-share line; result 3 and mock battles give
// no spoils.
TEST_F(BattleEnd, SingleShareNoSpoilsOnResultThreeOrMock) {
    put(SIDE0, 0, 1, 25);
    fallen_creature(0, 10, 40, 0, 0);
    battle().result = BATTLE_RESULT_SIDE0_WON;
    end_battle();
    EXPECT_EQ(g_characters[1].gold, 40);
    EXPECT_TRUE(log_has("Gold40を入手した。"));

    for (int kind_result : {BATTLE_KIND_MOCK * 10 + 1, BATTLE_KIND_ATTACK * 10 + 3}) {
        SetUp();
        battle().kind = kind_result / 10;
        put(SIDE0, 0, 1, 25);
        g_characters[1].gold = 500;
        BattleUnitRecord& enemy = put(SIDE1, 0, 4, 14);
        g_characters[4].gold = 700;
        enemy.down_state = UNIT_FALLEN;
        unit(SIDE0, 0).down_state = kind_result % 10 == 3 ? UNIT_FALLEN : UNIT_FIGHTING;
        battle().result = kind_result % 10;
        end_battle();
        EXPECT_EQ(g_characters[1].gold, 500) << kind_result;
        EXPECT_EQ(g_characters[4].gold, 700) << kind_result;
    }
}

// Robbers win: the fallen player loses a tenth of his Gold and sees the loss line.
TEST_F(BattleEnd, RobbersTakeATenthOfThePlayersGold) {
    BattleUnitRecord& player = put(SIDE0, 0, 1, 25);
    g_characters[1].gold = 1234;
    g_character_stats[1].current_hp = 0;
    player.down_state = UNIT_FALLEN;
    put(SIDE1, 0, 20, 14);
    put(SIDE1, 1, 21, 13);
    g_characters[21].party = 20;
    g_characters[20].gold = 10;
    battle().result = BATTLE_RESULT_SIDE1_WON;
    end_battle();
    EXPECT_EQ(g_characters[1].gold, 1111);
    EXPECT_TRUE(log_has("Gold123を失いました。"));
    EXPECT_EQ(g_characters[20].gold, 10 + 61);  // 123 shared by two robbers
    EXPECT_EQ(g_characters[21].gold, 61);
}

// An attack battle sends half the Gold to the place of the leader's home (kept within
// 9999999) and shares the other half.
TEST_F(BattleEnd, AttackSpoilsSendHalfHome) {
    put(SIDE0, 0, 1, 25);
    characters_test::make_character(30);
    g_characters[1].superiors = 30 * 10000;
    g_characters[1].home = 1000000 + 60 * 10000 + 5;
    g_area_places[60].gold = 9999990;
    fallen_creature(0, 10, 101, 0, 0);
    battle().result = BATTLE_RESULT_SIDE0_WON;
    end_battle();
    EXPECT_EQ(g_area_places[60].gold, 9999999);
    EXPECT_EQ(g_characters[1].gold, 50);
    EXPECT_TRUE(log_has("戦利品50Goldを領地に送りました。"));
    EXPECT_TRUE(log_has("Gold50を入手した。"));
}

// Loot chances by rarity, in ten-thousandths, with the t73 bonus.
TEST_F(BattleEnd, LootChanceByRarity) {
    struct Case {
        int rarity, t73, roll;
        bool looted;
    } cases[] = {
        {0, 0, 2499, true}, {0, 0, 2500, false}, {6, 0, 999, true}, {6, 0, 1000, false}, {7, 0, 499, true},
        {8, 0, 300, false}, {9, 0, 99, true},    {9, 1, 124, true}, {9, 1, 125, false},  {10, 0, 0, false},
    };
    for (const Case& k : cases) {
        SetUp();
        characters_test::make_character(1);
        characters_test::make_character(4);
        g_item_types[GEM].rarity = k.rarity;
        const int item = create_item(GEM, 4, CREATE_ITEM_OWN);
        ASSERT_GT(item, 0);
        headless::queue_rand(k.roll);
        loot_item(item, 1, k.t73);
        EXPECT_EQ(bag_count(1), k.looted ? 1 : 0) << k.rarity << " " << k.roll;
    }
}

// In an attack battle every item of the loser's shared bag is offered; taking items out
// while walking the bag must not skip the next one.
TEST_F(BattleEnd, AttackLootWalksTheWholeBagAndSparesEquipment) {
    characters_test::make_character(1);
    characters_test::make_character(4);
    for (int k = 0; k < 3; ++k) ASSERT_GT(create_item(GEM, 4, CREATE_ITEM_SHARED_BAG), 0);
    const int worn = create_item(TRINKET, 4, CREATE_ITEM_OWN);
    g_characters[4].equipment[6] = worn;
    g_characters[1].party = 1;
    for (int k = 0; k < 4; ++k) headless::queue_rand(0);
    take_gold_from_loser(1, 4, 0, 0, 0);
    EXPECT_EQ(bag_count(1), 3);
    EXPECT_EQ(bag_count(4), 0);
    EXPECT_EQ(g_items[worn].owner, 4);
}

// A soldier-unit fighter knocked out of the field returns with an eighth of its HP as halved
// percentages; one that ended at 0 HP in reserve deletes its unit; both are erased.
TEST_F(BattleEnd, SoldierFightersReturnTheirConditionOrTheirUnitIsDeleted) {
    put(SIDE0, 0, 1, 25);
    BattleUnitRecord& fighter = put(SIDE0, 1, 30, 26);
    g_characters[30].kind = CHARACTER_KIND_TEMPLATE;
    g_characters[30].profile_id = 77;
    g_soldier_units[77].type_owner = 12 * 10000 + 1;
    g_soldier_units[77].condition = 50505007;
    g_soldier_units[77].status = 1000000;
    g_character_stats[30].max_hp = 80;
    g_character_stats[30].current_hp = 0;
    g_character_stats[30].max_mp = g_character_stats[30].current_mp = 10;
    g_character_stats[30].max_st = g_character_stats[30].current_st = 10;
    fighter.down_state = UNIT_OUT_OF_FIELD;

    characters_test::make_character(31);
    g_characters[31].kind = CHARACTER_KIND_TEMPLATE;
    g_characters[31].profile_id = 78;
    g_characters[31].battle_join = make_battle_join(BATTLE, 0);
    g_characters[31].march_state = 2000000;
    g_soldier_units[78].type_owner = 12 * 10000 + 1;
    g_soldier_units[78].status = 2000000;
    g_character_stats[31].current_hp = 0;

    put(SIDE1, 0, 4, 14);
    unit(SIDE1, 0).down_state = UNIT_FALLEN;
    battle().result = BATTLE_RESULT_SIDE0_WON;
    end_battle();
    // HP 10 of 80 is 13 %, halved 6; MP and ST full, halved 50; the level stays.
    EXPECT_EQ(g_soldier_units[77].condition, 6 * 1000000 + 50 * 10000 + 50 * 100 + 7);
    EXPECT_EQ(g_soldier_units[77].status / 1000000, 0);
    EXPECT_EQ(g_characters[30].state, 0);
    EXPECT_EQ(g_soldier_units[78].type_owner, 0);
    EXPECT_EQ(g_characters[31].state, 0);
}

// A shown battle restores the scene and screen mode, clears every object row and banner and
// frees its pictures; the defended place ends its siege with at least 500 THp; a beaten hunt
// target is recorded although the write-back erased it.
TEST_F(BattleEnd, ShownEndRestoresTheSceneAndSettlesSiegeAndHunt) {
    battle().mode = BATTLE_MODE_SHOWN;
    battle().return_point = make_battle_return_point(SCENE_FIELD, SCREEN_AREA_MAP);
    g_scene = SCENE_BATTLE;
    g_screen_mode = 50;
    put(SIDE0, 0, 1, 25);
    put(SIDE1, 0, 40, 14);
    g_characters[40].kind = CHARACTER_KIND_TEMPLATE;
    g_characters[40].removal_timer = 9;
    g_tasks[9].code = TASK_KIND_CLEAR_LAIR * 1000000 + TASK_STATE_REPORT;
    unit(SIDE1, 0).down_state = UNIT_FALLEN;
    for (int row : {1, 1500, BATTLE_OBJECT_ROWS - 1}) g_battle_objects[row].type = 2;
    g_battle_objects[BATTLE_OBJECT_ROWS - 1].trail = 77;
    std::strcpy(g_battle_banner_texts[3], "banner");
    battle().garrison_captain = 50;
    characters_test::make_character(50);
    battle().home_place = make_battle_home_place(70, 1);
    g_area_places[70].population = 33 * 10000 + 120;
    g_place_economy[70].under_siege = 1;
    battle().result = BATTLE_RESULT_SIDE0_WON;

    EXPECT_EQ(end_battle(), BATTLE_RESULT_SIDE0_WON);
    EXPECT_EQ(g_scene, SCENE_FIELD);
    EXPECT_EQ(g_screen_mode, SCREEN_AREA_MAP);
    for (const BattleObjectRecord& o : g_battle_objects) {
        EXPECT_EQ(o.type, 0);
        EXPECT_EQ(o.trail, 0);
    }
    EXPECT_STREQ(g_battle_banner_texts[3], "0");
    EXPECT_EQ(g_battle_pictures.backdrop, -1);
    EXPECT_EQ(g_place_economy[70].under_siege, 0);
    EXPECT_EQ(g_area_places[70].population, 33 * 10000 + 500);
    EXPECT_EQ(g_characters[50].state, 0);
    EXPECT_EQ(g_characters[40].state, 0);
    EXPECT_EQ(g_tasks[9].target_beaten, 1);
}

}  // namespace
