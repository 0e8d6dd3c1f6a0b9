// Aftermath of hits: siege wear, art improvement ideas, injuries, battle reputation and
// equipment experience.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "battle/aftermath.h"
#include "battle_fixture.h"
#include "characters/derived_stats.h"
#include "characters/relations.h"
#include "kit_headless.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;
using characters_test::log_has;
using characters_test::make_item;
using characters_test::status_of;

constexpr int TOWN = 60;

class Aftermath : public BattleFixture {
  protected:
    static int code(int side, int slot) { return make_unit_code(side, slot); }
    static int thp() { return g_area_places[TOWN].population % 10000; }
};

// Attackers (side flag 0) wear down the defenders' town: 45 % of the damage for a trait-64
// attacker on the aimed front-line defender, a third of it elsewhere; never the defenders'
// own hits, never targets behind the front line.
TEST_F(Aftermath, SiegeTownLosesThpOnlyFromAttackersOnTheFrontLine) {
    struct Case {
        const char* name;
        int attacker_side;
        int target_range_class;
        bool aimed;
        int expected_loss;
    } cases[] = {
        {"aimed front-line defender", SIDE0, 0, true, 45},
        {"front-line defender in the area", SIDE0, 0, false, 15},
        {"defender behind the front line", SIDE0, 2, true, 0},
        {"the defenders' own hit", SIDE1, 0, true, 0},
    };
    for (const Case& k : cases) {
        SetUp();
        battle().home_place = make_battle_home_place(TOWN, 1);
        g_area_places[TOWN].population = 120 * 10000 + 1000;
        BattleUnitRecord& a = put(k.attacker_side, 1, 2, 25);
        g_traits[2][0] = 64;
        BattleUnitRecord& t = put(SIDE1, 2, 3, 14);
        t.range_class = k.target_range_class;
        g_hit_results[0] = HitResultRecord{};
        g_hit_results[0].damage = 80;
        g_hit_results[0].effect1[0] = 1;  // an element effect adds its amount
        g_hit_results[0].effect1[1] = 20;
        g_hit_results[0].effect2[0] = 3;  // other effects do not
        g_hit_results[0].effect2[1] = 500;
        (void)a;
        damage_siege_town(code(k.attacker_side, 1), code(SIDE1, 2), 0, k.aimed ? 14 : 15);
        EXPECT_EQ(thp(), 1000 - k.expected_loss) << k.name;
        EXPECT_EQ(g_area_places[TOWN].population / 10000, 120) << k.name;
    }
    // THp never goes below 0.
    g_area_places[TOWN].population = 120 * 10000 + 10;
    put(SIDE0, 1, 2, 25);
    unit(SIDE1, 2).range_class = 0;
    damage_siege_town(code(SIDE0, 1), code(SIDE1, 2), 0, 14);
    EXPECT_EQ(thp(), 0);
}

// Level 20, skill 15, against level 30, charge time 0, grade 1, no points: v = 1400.
TEST_F(Aftermath, ImprovementIdeaComesWithAChanceOfVIn30001) {
    battle().mode = BATTLE_MODE_SHOWN;
    BattleUnitRecord& u = put(SIDE0, 0, 1, 25);
    g_characters[1].level = 20;
    put(SIDE1, 0, 3, 14);
    g_characters[3].level = 30;
    ArtRecord& art = g_arts[1][2];
    art.art_type = 5;
    art.weapon_kind = 1;
    art.grade = 1;
    art.level_uses = 600 * 1000 + 7;
    std::strcpy(g_art_names[1][2], "slash");
    g_character_growth[1][1] = 1500;
    u.action_item = 0;

    headless::queue_rand(1400);
    try_art_improvement_idea(code(SIDE1, 0), code(SIDE0, 0), 2);
    EXPECT_EQ(art.level_uses, 600 * 1000 + 7);

    headless::queue_rand(1399);
    try_art_improvement_idea(code(SIDE1, 0), code(SIDE0, 0), 2);
    EXPECT_EQ(art.level_uses / 1000000, 1);
    EXPECT_EQ(art.level_uses / 1000 % 1000, 500);  // 600 + 10 kept within 500
    EXPECT_EQ(art.level_uses % 1000, 7);
    char line[128];
    std::snprintf(line, sizeof line, "%sはslashの改良点を思いついた！", g_character_names[1]);
    EXPECT_TRUE(log_has(line));
    bool pillar = false;
    for (const BattleObjectRecord& o : g_battle_objects)
        pillar = pillar || (o.type == 158 && o.owner == code(SIDE0, 0));
    EXPECT_TRUE(pillar);

    // Fewer than 20 uses, slots above 15 and creatures never get ideas.
    art.level_uses = 19 * 1000;
    headless::queue_rand(0);
    try_art_improvement_idea(code(SIDE1, 0), code(SIDE0, 0), 2);
    EXPECT_EQ(art.level_uses, 19 * 1000);
    g_arts[1][16] = art;
    g_arts[1][16].level_uses = 100 * 1000;
    headless::queue_rand(0);
    try_art_improvement_idea(code(SIDE1, 0), code(SIDE0, 0), 16);
    EXPECT_EQ(g_arts[1][16].level_uses, 100 * 1000);
}

// A helping art measures the idea against the strongest enemy present.
TEST_F(Aftermath, HelpingArtMeasuresAgainstTheStrongestEnemy) {
    put(SIDE0, 0, 2, 25);
    g_characters[2].level = 40;
    put(SIDE0, 1, 3, 26);
    put(SIDE1, 0, 4, 14);
    g_characters[4].level = 10;  // o = 0: one point is already too many
    ArtRecord& art = g_arts[2][0];
    art.art_type = 9;
    art.level_uses = 1 * 1000000 + 50 * 1000;
    headless::queue_rand(0);
    try_art_improvement_idea(code(SIDE0, 1), code(SIDE0, 0), 0);
    EXPECT_EQ(art.level_uses / 1000000, 1);
    put(SIDE1, 3, 5, 13);
    g_characters[5].level = 50;
    headless::queue_rand(0);
    try_art_improvement_idea(code(SIDE0, 1), code(SIDE0, 0), 0);
    EXPECT_EQ(art.level_uses / 1000000, 2);
}

TEST_F(Aftermath, KnockoutInjuryReportsCreaturesDeadAndPeopleInjured) {
    characters_test::make_character(1);
    characters_test::make_character(2);
    g_characters[2].kind = CHARACTER_KIND_TEMPLATE;
    g_characters[2].party = 1;
    g_parties[1].members[1] = 2;
    g_character_stats[1].vit = 99;
    headless::queue_rand(99);  // the (v + 1) in 101 chance: unharmed
    EXPECT_EQ(roll_knockout_injury(1), 0);
    headless::queue_rand(100);
    EXPECT_EQ(roll_knockout_injury(1), 1);
    EXPECT_EQ(status_of(1, STATUS_INJURY), 10);
    headless::queue_rand(100);
    EXPECT_EQ(roll_knockout_injury(2), 1);
    char line[128];
    std::snprintf(line, sizeof line, "%sは負傷しました。", g_character_names[1]);
    EXPECT_TRUE(log_has(line));
    std::snprintf(line, sizeof line, "%sは死亡しました。", g_character_names[2]);
    EXPECT_TRUE(log_has(line));
    for (int k = 0; k < 4; ++k) {
        headless::queue_rand(100);
        roll_knockout_injury(1);
    }
    EXPECT_EQ(status_of(1, STATUS_INJURY), 30);
    // The injury lowers the attributes at once, as a load, which computes every stats row
    // again, would: a knocked-out man does not keep his full strength until his condition
    // next changes.
    const CharacterStatsRecord injured = g_character_stats[1];
    compute_derived_stats(1, 1);
    EXPECT_EQ(std::memcmp(&injured, &g_character_stats[1], sizeof injured), 0);
    EXPECT_LT(injured.str, g_characters[1].base_str);

    battle().kind = BATTLE_KIND_MOCK;
    headless::queue_rand(100);
    EXPECT_EQ(roll_knockout_injury(1), 0);
    battle().kind = BATTLE_KIND_ATTACK;
    g_traits[1][0] = 156;
    headless::queue_rand(100);
    EXPECT_EQ(roll_knockout_injury(1), 0);
}

// Reputation is compared with change_reputation on an identical twin.
TEST_F(Aftermath, BattleReputationGradesByType) {
    struct Case {
        const char* name;
        int kind;
        int type;
        bool leads;
        int other_rank;
        int fame, merit;
    } cases[] = {
        {"attack win, leader, enemy wiped out", BATTLE_KIND_ATTACK, 1, true, 0, 4, 5},
        {"attack win, member", BATTLE_KIND_ATTACK, 0, false, 0, 2, 3},
        {"knock-out of a rank-8 enemy", BATTLE_KIND_ATTACK, 2, false, 8, 3, 5},
        {"knock-out of a rank-6 enemy", BATTLE_KIND_ATTACK, 2, false, 6, 2, 4},
        {"support art", BATTLE_KIND_ATTACK, 3, false, 0, 0, 1},
        {"knock-out outside an attack battle", BATTLE_KIND_ENCOUNTER, 2, false, 8, -1, -1},
    };
    for (const Case& k : cases) {
        SetUp();
        battle().kind = k.kind;
        for (int c : {2, 3}) {
            characters_test::make_character(c, 10);
            g_characters[c].rank = 2 * 1000000;
            if (!k.leads) g_characters[c].party = 9;
        }
        characters_test::make_character(4);
        g_characters[4].rank = k.other_rank * 1000000;
        g_characters[4].party = 9;
        apply_battle_reputation(2, 4, k.type);
        if (k.fame >= 0) change_reputation(3, k.fame, 0, k.merit, 0);
        EXPECT_EQ(g_characters[2].fame_evil, g_characters[3].fame_evil) << k.name;
        EXPECT_EQ(g_characters[2].merit_influence, g_characters[3].merit_influence) << k.name;
        if (k.fame > 0) {
            EXPECT_NE(g_characters[2].fame_evil, 0) << k.name;
        }
    }
    // Nothing in a mock battle.
    SetUp();
    battle().kind = BATTLE_KIND_MOCK;
    characters_test::make_character(2, 10);
    apply_battle_reputation(2, 0, 1);
    EXPECT_EQ(g_characters[2].fame_evil, 0);
}

// The weapon learns up to the target's level, armour up to the attacker's; 100 points make a
// level, with the player's log line.
TEST_F(Aftermath, EquipmentExperienceStopsAtTheOtherSidesLevel) {
    put(SIDE0, 0, 1, 25);
    g_characters[1].level = 5;
    put(SIDE1, 0, 2, 14);
    g_characters[2].level = 5;
    ItemRecord& sword = make_item(10, 1);
    sword.level = 4 * 1000000 + 99 * 1000 + 3;
    std::strcpy(g_item_names[10], "sword");
    g_characters[1].equipment[0] = 10;
    ItemRecord& mail = make_item(11, 16);
    mail.level = 5 * 1000000;  // already at the attacker's level
    ItemRecord& shield = make_item(12, 15);
    g_characters[2].equipment[2] = 11;
    g_characters[2].equipment[1] = 12;
    g_arts[1][24].art_type = 2;
    g_arts[1][24].weapon_kind = 1;

    gain_equipment_experience(code(SIDE1, 0), 10, code(SIDE0, 0), 24);
    EXPECT_EQ(sword.level, 5 * 1000000 + 0 + 3);
    EXPECT_TRUE(log_has("swordのＬＶがアップ！"));
    EXPECT_EQ(mail.level, 5 * 1000000);
    EXPECT_EQ(shield.level, 1 * 1000);
    gain_equipment_experience(code(SIDE1, 0), 10, code(SIDE0, 0), 24);
    EXPECT_EQ(sword.level, 5 * 1000000 + 3);  // at the target's level
    EXPECT_EQ(shield.level, 2 * 1000);

    // A support art gives the armour nothing; magic finds the hand item with magic attack.
    g_arts[1][3].art_type = 40;
    g_arts[1][3].weapon_kind = 31;
    g_arts[1][3].form = 1000000;
    ItemRecord& staff = make_item(13, 7);
    staff.attack = 5;
    g_characters[1].equipment[1] = 13;
    gain_equipment_experience(code(SIDE1, 0), 0, code(SIDE0, 0), 3);
    EXPECT_EQ(staff.level, 1000);
    EXPECT_EQ(shield.level, 2 * 1000);
}

}  // namespace
