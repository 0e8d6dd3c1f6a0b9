// The rules of one hit on small fixtures with scripted draws: hit, parry, block and critical
// tests, attack and defence values, extra effects and element affinity, damage, guard points,
// knock-back, AP gains and recoil frames.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/attack_values.h"
#include "battle/damage.h"
#include "battle/extra_effects.h"
#include "battle/guard_points.h"
#include "battle/hit_tests.h"
#include "battle_objects/effect_common.h"
#include "battle_fixture.h"
#include "characters/character_tables.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/settings_words.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;
using characters_test::make_item;

constexpr int U = 1;  // the attacker, side 1 slot 1 on cell 23
constexpr int T = 2;  // the target, side 0 slot 1 on cell 26
const int UC = make_unit_code(SIDE1, 1);
const int TC = make_unit_code(SIDE0, 1);

class HitRules : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        g_settings[SETTING_TIMING_INPUTS] = 0;
        std::memset(g_hit_results, 0, sizeof g_hit_results);
        std::memset(g_chain_bonus, 0, sizeof g_chain_bonus);
        put(SIDE1, 1, U, 23);
        put(SIDE0, 1, T, 26);
        for (int c : {U, T}) give_plain_stats(c);
        // A plain attack art in slot 0: power 50, Str x 3, no spread.
        ArtRecord& a = g_arts[U][0];
        a.art_type = 1;
        a.power = 50;
        a.hit = 100;
        a.skill_scaling = 1000000;
        a.support_rate = 100;
    }
    void TearDown() override {
        g_settings[SETTING_TIMING_INPUTS] = 0;
        BattleFixture::TearDown();
    }
    static ArtRecord& art() { return g_arts[U][0]; }
};

// ---------------------------------------------------------------- extra effects, affinity

TEST_F(HitRules, ExtraEffectAmounts) {
    g_hit_results[0].damage = 7;
    struct Case {
        const char* name;
        ExtraEffect effect;
        int trait9, damage, expect;
    };
    const Case cases[] = {
        {"status power 60 stops at level 49", {2, 50, 60, 0}, 0, 7, 49},
        {"power 46 with trait 9 gives 49", {3, 50, 46, 0}, 1, 7, 49},
        {"power 20 gives 20", {15, 50, 20, 0}, 0, 7, 20},
        {"drain 30 on a 7-damage hit returns 2", {25, 0, 30, 0}, 0, 7, 2},
        {"drain on a 0-damage hit returns 1", {26, 0, 30, 0}, 0, 0, 1},
        {"undefined code 27", {27, 0, 30, 0}, 0, 7, 0},
    };
    for (const Case& c : cases) {
        g_traits[U][0] = c.trait9 ? 9 : 0;
        g_hit_results[0].damage = c.damage;
        EXPECT_EQ(get_extra_effect_amount(UC, TC, c.effect, 0, 0, 0), c.expect) << c.name;
    }
}

TEST_F(HitRules, ElementDamageStaysWithin1To999) {
    const ExtraEffect weak{1, 999, 0, 1};
    g_character_stats[T].vit = 500;  // defence far above the power
    headless::queue_rand(0);
    EXPECT_EQ(get_extra_effect_amount(UC, TC, weak, 0, 0, 0), 1);
    const ExtraEffect strong{1, 999, 999, 1};
    g_character_stats[T].vit = 0;
    g_character_stats[U].mag = 999;
    headless::queue_rand(10);
    EXPECT_EQ(get_extra_effect_amount(UC, TC, strong, 0, 0, 0), 999);
}

TEST_F(HitRules, ImmuneTargetsAndAlwaysEffects) {
    g_character_stats[T].resistances[RESIST_ALL - 1] = 150;
    const ExtraEffect poison{2, 100, 10, 0};
    EXPECT_EQ(get_extra_effect_chance(TC, UC, poison), 0);
    EXPECT_EQ(get_extra_effect_chance(TC, UC, ExtraEffect{1, 10, 10, 1}), 999);
    EXPECT_EQ(get_extra_effect_chance(TC, UC, ExtraEffect{25, 10, 10, 0}), 999);
    EXPECT_EQ(get_extra_effect_chance(TC, UC, ExtraEffect{2, 999, 10, 0}), 999);
    // An immune target is never affected, not even by a roll of 0.
    headless::queue_rand(0);
    try_extra_effect(0, poison, UC, TC, 0, 0);
    EXPECT_EQ(g_hit_results[0].effect1[0], 0);
    headless::queue_rand(100);
    try_extra_effect(0, ExtraEffect{2, 999, 10, 0}, UC, TC, 0, 1);
    EXPECT_EQ(g_hit_results[0].effect2[0], 2);
    EXPECT_EQ(g_hit_results[0].effect2[1], 10);
    // Specific resistance: 150 against paralysis only.
    g_character_stats[T].resistances[RESIST_ALL - 1] = 0;
    g_character_stats[T].resistances[RESIST_PARALYSIS - 1] = 150;
    EXPECT_EQ(get_extra_effect_chance(TC, UC, ExtraEffect{3, 100, 10, 0}), 0);
    // Dex / 2 + hit - Vit, clamped to 1..100.
    EXPECT_EQ(get_extra_effect_chance(TC, UC, poison), 95);
    EXPECT_EQ(get_extra_effect_chance(TC, UC, ExtraEffect{2, 0, 10, 0}), 1);
}

TEST_F(HitRules, ElementAffinityPicksTheDecidingElement) {
    CharacterStatsRecord& s = g_character_stats[U];
    s.elements[0] = 120080000;  // fire: attack 120, resistance 80
    s.elements[1] = 130090000;  // water: attack 130, resistance 90
    s.elements[3] = 130050000;  // earth: attack 130 (ties water), resistance 50
    struct Case {
        int element, mode, expect;
    };
    const Case cases[] = {
        {1, 0, 20},   {11, 1, -20}, {12, 0, 30}, {12, 1, -20}, {21, 1, -20}, {90, 0, 30},
        {90, 1, -50}, {0, 0, 0},    {17, 0, 0},  {91, 0, 0},   {1, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get_element_affinity(c.element, U, c.mode), c.expect) << c.element << " mode " << c.mode;
    const int water_first[2] = {2, 4};
    EXPECT_EQ(pick_affinity_stat(0, U, water_first, 2), 2);  // a tie keeps the first
}

// ---------------------------------------------------------------- values

TEST_F(HitRules, WeaponTypeSharesAndArmourSums) {
    ItemRecord& it = make_item(5, 1);
    it.attack_types = 304020;  // d1 30, d2 40, d3 20
    const int expect[][2] = {{0, 1}, {1, 1}, {2, 0}, {3, 1}, {10, 80}, {11, 80}, {12, 60}, {13, 80}, {4, 0}};
    for (const auto& e : expect) EXPECT_EQ(get_weapon_type_share(5, e[0]), e[1]) << e[0];
    EXPECT_EQ(get_weapon_type_share(0, 10), 0);

    ItemRecord& armour = make_item(6, 16);
    armour.defence = 50020000;  // physical 50, magic 20
    armour.attack_types = 505050;
    armour.durability = 10000000;
    g_characters[T].equipment[2] = 6;
    EXPECT_EQ(sum_equipment_defence(T, 0), 50);
    EXPECT_EQ(sum_equipment_defence(T, 3), 20);
    EXPECT_EQ(sum_equipment_defence(T, 4), 35);
    armour.durability = 0;  // broken: a quarter of the whole term
    EXPECT_EQ(sum_equipment_defence(T, 0), 12);
    armour.durability = 10000000;
    set_character_status(T, STATUS_PTV, 60);
    EXPECT_EQ(sum_equipment_defence(T, 0), 62);
    EXPECT_EQ(sum_equipment_defence(T, 7), 0);
}

// One armour piece (physical 50, magic 20, damage types 30/40/20) worn by a level-5 target.
TEST_F(HitRules, ArmourSumsByTypeAndRace) {
    ItemRecord& armour = make_item(6, 16);
    armour.defence = 50020000;
    armour.attack_types = 304020;
    armour.durability = 10000000;
    g_characters[T].equipment[2] = 6;
    g_characters[T].level = 5;
    struct Case {
        int race, ptv, by_type[7];
    };
    const Case cases[] = {
        {1, 0, {30, 40, 20, 20, 28, 31, 24}},   // no race term
        {2, 0, {100, 75, 55, 20, 63, 51, 44}},  // + 50 + 4L, + 25 + 2L, + 15 + L
        {3, 0, {100, 110, 90, 20, 63, 66, 59}}, {5, 0, {30, 40, 16, 20, 28, 31, 21}},  // types 2 and 6 cut
        {6, 0, {24, 40, 20, 20, 25, 31, 24}},                                          // types 0 and 4 cut
        {2, 30, {91, 63, 49, 14, 54, 41, 36}},  // lowered protection first, then the race term
    };
    for (const Case& c : cases) {
        g_characters[T].race = c.race * 1000000;
        std::memset(g_characters[T].status, 0, sizeof g_characters[T].status);
        set_character_status(T, STATUS_PTV, c.ptv);
        for (int type = 0; type < 7; ++type)
            EXPECT_EQ(sum_equipment_defence(T, type), c.by_type[type])
                << "race " << c.race << " type " << type;
    }
}

// The defence kind picks the armour type (from the weapon's damage types for some kinds) and
// the attribute term; piercing traits of the weapon or the fighter cut the result by race.
TEST_F(HitRules, DefenceKindsAndPiercing) {
    ItemRecord& armour = make_item(6, 16);
    armour.defence = 50020000;  // type sums 30, 40, 20, 20, 28, 31, 24 as above
    armour.attack_types = 304020;
    armour.durability = 10000000;
    g_characters[T].equipment[2] = 6;
    g_character_stats[T].mag = 20;  // attribute terms: Vit x 3 = 30, 50 for kind 4, 45 for 5..7
    ItemRecord& sword = make_item(9, 1);
    sword.attack = 100000000;
    sword.attack_types = 304020;  // d2 the largest, d1 above d3
    sword.durability = 10000000;
    // Without a weapon art, then with the sword; the result is D + the level (1).
    const int plain[12] = {60, 60, 70, 50, 70, 73, 76, 69, 60, 50, 70, 0};  // 11: no armour, no term
    const int armed[12] = {70, 60, 70, 50, 70, 73, 76, 69, 70, 60, 70, 0};
    for (int weapon : {0, 1}) {
        art().weapon_kind = weapon;
        art().item = weapon ? 9 : 0;
        g_characters[U].equipment[0] = weapon ? 9 : 0;
        for (int kind = 0; kind < 12; ++kind) {
            art().battle_data_b = kind * 1000000;
            const int d = weapon ? armed[kind] : plain[kind];
            EXPECT_EQ(get_defence_value(TC, UC, 0), d + 1) << "weapon " << weapon << " kind " << kind;
        }
    }
    // Piercing: kind 4 against armour type 3, which no race adds to: D + level = 71.
    art().battle_data_b = 4000000;
    struct Case {
        int race, weapon_kind, item_traits, user_trait, expected;
    };
    const Case cases[] = {
        {3, 1, 93 * 1000000 + 158 * 1000, 0, 71 * 20 / 100},  // both undead piercers
        {3, 1, 93 * 1000000 + 158 * 1000, 176, 71 * 10 / 100},
        {4, 1, 93 * 1000000 + 158 * 1000, 0, 71 * 85 / 100},
        {1, 1, 93 * 1000000 + 158 * 1000, 0, 71},
        {1, 1, 88 * 1000000 + 97 * 1000, 0, 71 * 75 / 100},  // 88 sets 90, then - 15
        {2, 1, 94 * 1000000, 0, 71 * 50 / 100},
        {5, 1, 95 * 1000000, 0, 71 * 70 / 100},
        {3, 14, 0, 119, 71 * 50 / 100},  // martial arts pierce by the fighter's traits
        {2, 14, 0, 120, 71 * 50 / 100},
        {1, 14, 0, 131, 71 * 80 / 100},
        {1, 14, 0, 121, 71 * 90 / 100},
        {2, 14, 0, 119, 71},
    };
    for (const Case& c : cases) {
        g_characters[T].race = c.race * 1000000;
        art().weapon_kind = c.weapon_kind;
        const bool armed_art = c.weapon_kind != 14;
        art().item = armed_art ? 9 : 0;
        g_characters[U].equipment[0] = armed_art ? 9 : 0;
        sword.traits_art = c.item_traits;
        g_traits[U][0] = c.user_trait;
        EXPECT_EQ(get_defence_value(TC, UC, 0), c.expected)
            << "race " << c.race << " kind " << c.weapon_kind << " trait " << c.user_trait;
    }
    g_traits[U][0] = 0;
}

TEST_F(HitRules, NearbyUnitsCountOccupiedCellsFallenOrNot) {
    put(SIDE0, 2, 3, 16);  // above the target
    put(SIDE0, 3, 4, 46);  // four rows below
    put(SIDE0, 4, 5, 27);  // behind it in the row (side flag 0 looks to higher cells)
    unit(SIDE0, 4).down_state = UNIT_FALLEN;
    g_battle_grid[20].occupant = make_unit_code(SIDE0, 5);  // the previous row: not the same y
    EXPECT_EQ(count_nearby_units(1, SIDE0, 0), 2);
    EXPECT_EQ(count_nearby_units(1, SIDE0, 1), 1);
    EXPECT_EQ(count_nearby_units(1, SIDE0, 2), 2);   // fighting units but itself
    EXPECT_EQ(count_nearby_units(25, SIDE0, 2), 3);  // every fighting unit
    EXPECT_EQ(count_nearby_units(1, SIDE0, 3), 0);
    EXPECT_EQ(count_nearby_units(30, SIDE0, 0), 0);
}

TEST_F(HitRules, FixedDamageArtsIgnoreEveryTerm) {
    art().skill_scaling = 0;  // attribute mix 0
    art().power = 70;
    art().element = 1;
    g_traits[U][0] = 114;
    EXPECT_EQ(get_attack_value(0, UC, 0), 70);
    make_item(8, 1).attack = 25000000;
    art().item = 8;
    EXPECT_EQ(get_attack_value(0, UC, 0), 95);
}

TEST_F(HitRules, AttackValueWithWeaponTerms) {
    // Level 1: base 31 + the level x 100 as skill x 100 / 10000 = 32; F = 100 x Str x 3 /
    // 100 = 30; P x F / 100 = 15 -> 47.
    EXPECT_EQ(get_attack_value(0, UC, 0), 47);
    // A hungry user halves the factor, not the weapon term.
    g_characters[U].needs = 400000000;
    EXPECT_EQ(get_attack_value(0, UC, 0), 32 + 50 * 15 / 100);
    g_characters[U].needs = 0;
    // A sword art with a sword: S = 100 x 2 x d1 / 100 (defence kind 1), broken: a quarter.
    ItemRecord& sword = make_item(9, 1);
    sword.attack = 100000000;
    sword.attack_types = 500000;  // d1 50
    sword.durability = 0;
    g_characters[U].equipment[0] = 9;
    art().weapon_kind = 1;
    art().battle_data_b = 1000000;
    art().item = 9;
    // The sword skill (0) replaces the level term.
    EXPECT_EQ(get_attack_value(0, UC, 0), 31 + 15 + 100 * 25 / 100);
}

// Power 50 and a factor of 30 give 15 on the base of 32 (see above); grade, style and the
// style traits change the power, the style adds the magic attack.
TEST_F(HitRules, AttackValuePowerStyles) {
    g_character_stats[U].magic_attack = 20;
    struct Case {
        int grade, style, trait_a, trait_b, expected;
    };
    const Case cases[] = {
        {2, 0, 68, 0, 32 + 60 * 30 / 100},        // power x 120 / 100
        {2, 0, 67, 0, 32 + 15},                   // the other style's trait
        {2, 1, 67, 0, 32 + 60 * 30 / 100 + 20},   // + the magic attack
        {1, 1, 67, 0, 32 + 15 + 20},              // grade 1 arts keep their power
        {2, 2, 67, 68, 32 + 60 * 30 / 100 + 10},  // 50 -> 55 -> 60, + half the magic attack
        {2, 2, 0, 68, 32 + 55 * 30 / 100 + 10},
    };
    for (const Case& c : cases) {
        art().grade = c.grade;
        art().form = c.style * 1000;
        g_traits[U][0] = c.trait_a;
        g_traits[U][1] = c.trait_b;
        EXPECT_EQ(get_attack_value(0, UC, 0), c.expected)
            << "grade " << c.grade << " style " << c.style << " traits " << c.trait_a << "," << c.trait_b;
    }
    g_traits[U][0] = g_traits[U][1] = 0;
}

// The weapon term of a sword of attack 100 with damage types 30/40/20, by defence kind, on
// the base of 46 the sword art has without it.
TEST_F(HitRules, AttackValueWeaponTermByDefenceKind) {
    ItemRecord& sword = make_item(9, 1);
    sword.attack = 100000000;
    sword.attack_types = 304020;
    sword.durability = 10000000;
    g_characters[U].equipment[0] = 9;
    art().weapon_kind = 1;
    art().item = 9;
    const int plain[12] = {80, 60, 80, 40, 80, 60, 80, 40, 80, 60, 80, 100};
    const int special[12] = {80, 100, 10, 10, 80, 100, 10, 10, 80, 60, 80, 100};
    for (int kind_of_item : {1, 15}) {
        sword.kind = kind_of_item;
        for (int kind = 0; kind < 12; ++kind) {
            art().battle_data_b = kind * 1000000;
            const int S = kind_of_item == 15 ? special[kind] : plain[kind];
            EXPECT_EQ(get_attack_value(0, UC, 0), 46 + S)
                << "item kind " << kind_of_item << " defence " << kind;
        }
    }
    // The weapon percent: the weapon status, trait 82 and both hands (S = 60 for kind 1).
    sword.kind = 1;
    art().battle_data_b = 1000000;
    set_character_status(U, STATUS_WEAPON, 70);
    EXPECT_EQ(get_attack_value(0, UC, 0), 46 + 60 * 125 / 100);
    set_character_status(U, STATUS_WEAPON, 30);
    EXPECT_EQ(get_attack_value(0, UC, 0), 46 + 60 * 70 / 100);
    set_character_status(U, STATUS_WEAPON, 0);
    g_traits[U][0] = 82;
    sword.weight_hands = 1000;
    EXPECT_EQ(get_attack_value(0, UC, 0), 46 + 60 * 125 / 100);
    g_traits[U][0] = 0;
}

// ---------------------------------------------------------------- tests

TEST_F(HitRules, SureHitsAndTheChanceCaps) {
    // A speed-changed target (Slow or Quick) is always hit: no draw is taken.
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    for (int v : {30, 70}) {
        set_character_status(T, STATUS_SPEED, v);
        EXPECT_EQ(roll_art_hit(UC, TC, 0), 200);
    }
    EXPECT_TRUE(draws.empty());
    set_character_status(T, STATUS_SPEED, 0);
    // acc = 0 + 100 + 90 = 190; ev = 0 + 0 + 30 = 30; chance 160.
    headless::queue_rand(100);
    EXPECT_EQ(roll_art_hit(UC, TC, 0), 160);
    // Trait 138 never falls below 50; a miss returns 0.
    g_character_stats[T].agi = 200;
    g_traits[U][0] = 138;
    headless::queue_rand(50);
    EXPECT_EQ(roll_art_hit(UC, TC, 0), 50);
    headless::queue_rand(51);
    EXPECT_EQ(roll_art_hit(UC, TC, 0), 0);
    headless::record_rand_ranges(nullptr);
}

TEST_F(HitRules, ParryNeedsAParryableArtAndUsesTheAttackersItem) {
    ItemRecord& blade = make_item(10, 1);
    blade.guard = 100000000;  // parry 100: always parried
    ItemRecord& sword = make_item(11, 1);
    sword.guard = 20000000;
    sword.block_kinds = 1000000;
    g_characters[T].equipment[0] = 11;
    g_characters[U].equipment[0] = 10;
    art().weapon_kind = 1;
    art().item = 10;
    g_hit_results[0].result = 1;
    g_hit_results[0].chance = 100;
    // Defence kind units 0: never parried.
    headless::queue_rand(0);
    EXPECT_EQ(try_parry(TC, UC, 0, 0), 0);
    art().battle_data_b = 1000001;
    headless::queue_rand(100);
    EXPECT_EQ(try_parry(TC, UC, 0, 0), 1);
    EXPECT_EQ(unit(SIDE0, 1).action_item, 11);
    // A counter-attack cannot be parried, and neither can a held target.
    unit(SIDE1, 1).counter_mode = 1;
    EXPECT_EQ(try_parry(TC, UC, 0, 0), 0);
    unit(SIDE1, 1).counter_mode = 0;
    unit(SIDE0, 1).hold_timer = 3;
    EXPECT_EQ(try_parry(TC, UC, 0, 0), 0);
}

TEST_F(HitRules, BlockPercentAndItsBlockers) {
    // b = 0 + 10 + 5 + 0 = 15, pen = 0 + 0 + 10 = 10: chance 5.
    headless::queue_rand(5);
    EXPECT_EQ(get_block_percent(TC, UC, 0), 70);
    headless::queue_rand(6);
    EXPECT_EQ(get_block_percent(TC, UC, 0), 100);
    // A defending unit always blocks; trait 15 and the user's trait 115 move the percent.
    unit(SIDE0, 1).stance_flag = 1;
    g_traits[T][0] = 15;
    headless::queue_rand(100);
    EXPECT_EQ(get_block_percent(TC, UC, 0), 60);
    g_character_growth[T][SKILL_DEFENCE] = 20000;  // 70 - 100 - 10 stops at 20
    headless::queue_rand(100);
    EXPECT_EQ(get_block_percent(TC, UC, 0), 20);
    g_traits[U][0] = 112;
    EXPECT_EQ(get_block_percent(TC, UC, 0), 100);
    g_traits[U][0] = 0;
    unit(SIDE1, 1).counter_mode = 1;
    EXPECT_EQ(get_block_percent(TC, UC, 0), 100);
    EXPECT_EQ(roll_critical(0, TC, UC), 1);
}

// ---------------------------------------------------------------- damage

TEST_F(HitRules, DamageEdges) {
    // atk 47, def = (0 + 30 + 1) = 31 at F 100: base 16, no draws besides block and critical.
    headless::queue_rand(100);  // no block
    headless::queue_rand(100);  // no critical
    EXPECT_EQ(compute_art_damage(UC, TC, 0, 0, 26, 0), 16);
    EXPECT_EQ(g_hit_results[0].result, 1);
    // Never negative: a defence far above the attack.
    g_character_stats[T].vit = 500;
    headless::queue_rand(100);
    headless::queue_rand(100);
    EXPECT_EQ(compute_art_damage(UC, TC, 0, 0, 26, 0), 0);
    g_character_stats[T].vit = 10;
    // A modifier below 1 counts as 1 %.
    unit(SIDE1, 1).power_adjust = -500;
    headless::queue_rand(100);
    headless::queue_rand(100);
    EXPECT_EQ(compute_art_damage(UC, TC, 0, 0, 26, 0), 0);  // 1 x 16 / 100
    unit(SIDE1, 1).power_adjust = 0;
    // Never above 9999.
    art().power = 900000;
    headless::queue_rand(100);
    headless::queue_rand(100);
    EXPECT_EQ(compute_art_damage(UC, TC, 0, 0, 26, 0), 9999);
}

TEST_F(HitRules, CriticalOnASleepingTargetIgnoresSixtyMorePoints) {
    g_character_stats[T].vit = 40;  // def = 121
    art().power = 400;              // atk = 32 + 120 = 152
    set_character_status(T, STATUS_SLEEP, 10);
    art().defence_pierce = 50;  // dp 50 - 10 - 50 clamps at 0
    headless::queue_rand(100);  // no block
    headless::queue_rand(0);    // critical
    EXPECT_EQ(compute_art_damage(UC, TC, 0, 0, 26, 0), 152 * 105 / 100);
    EXPECT_EQ(g_hit_results[0].critical, 1);
}

TEST_F(HitRules, EvaluationsLeaveTheRowsAlone) {
    g_hit_results[0].result = 4;
    g_hit_results[0].element = 3;
    g_hit_results[0].target = TC;
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    EXPECT_EQ(compute_art_damage(UC, TC, 0, 0, 26, DAMAGE_EVALUATION), 16);
    headless::record_rand_ranges(nullptr);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(g_hit_results[0].result, 4);
    EXPECT_EQ(g_hit_results[0].element, 3);
    EXPECT_EQ(g_hit_results[HIT_RESULT_ROWS - 1].target, 0);
}

// The battle's look-ups and the effect handlers' look-ups are separate functions with their
// own names: while they shared a name with another return type, a build that did not inline
// the handlers' copy linked their calls to the other one.
TEST_F(HitRules, UnitLookUpsOfTheRulesAndTheEffectsAgree) {
    EXPECT_EQ(unit_character(UC), U);
    EXPECT_EQ(unit_character_record(UC), &g_characters[U]);
    EXPECT_EQ(unit_art(UC, 0), &g_arts[U][0]);
    EXPECT_EQ(unit_art_record(UC, 0), &g_arts[U][0]);
    const int empty = make_unit_code(SIDE0, 5);
    EXPECT_EQ(unit_character(empty), 0);
    EXPECT_EQ(unit_character_record(empty), nullptr);
    EXPECT_EQ(unit_art(UC, ART_SLOTS), nullptr);
    EXPECT_EQ(unit_art_record(UC, -1), nullptr);
}

TEST_F(HitRules, LeaderProtectedByGuards) {
    // The target becomes the leader of side 0; g guards cut the modifier by 25 .. 90.
    art().power = 400;  // atk 152, def 31: base 121
    unit(SIDE0, 1) = BattleUnitRecord{};
    g_battle_grid[26].occupant = 0;
    put(SIDE0, 0, T, 26);
    const int tc = make_unit_code(SIDE0, 0);
    struct Case {
        int guards, expect;
    };
    // 1 guard: 25 %; 16 guards: 90 %. The momentum of equal sides adds nothing.
    for (const Case& c : {Case{1, 121 * 75 / 100}, Case{16, 121 * 10 / 100}}) {
        for (int s = 1; s <= 16; ++s) {
            unit(SIDE0, s).character = s <= c.guards ? 100 + s : 0;
            unit(SIDE0, s).down_state = UNIT_FIGHTING;
        }
        // The numbers term: 2 x (0 - guards) for the attacker's side; trait 61 of the user
        // stops a negative term.
        g_traits[U][0] = 61;
        headless::queue_rand(100);
        headless::queue_rand(100);
        EXPECT_EQ(compute_art_damage(UC, tc, 0, 0, 26, 0), c.expect) << c.guards;
    }
}

TEST_F(HitRules, GuardPointsModes) {
    ItemRecord& shield = make_item(12, 15);
    shield.guard = 30;  // guard 30
    g_characters[T].equipment[1] = 12;
    g_characters[T].level = 10;
    // max = 60 + (10 + 20 + 0) x 5 = 210.
    EXPECT_EQ(update_unit_guard_points(SIDE0, 1, 0), 210);
    EXPECT_EQ(unit(SIDE0, 1).guard_points, 210);
    EXPECT_EQ(update_unit_guard_points(SIDE0, 1, 2), 210);
    EXPECT_EQ(unit(SIDE0, 1).guard_points, 105);
    EXPECT_EQ(millions_part(unit(SIDE0, 1).guard_state), 1);
    update_unit_guard_points(SIDE0, 1, 1);  // + 30
    EXPECT_EQ(unit(SIDE0, 1).guard_points, 135);
    for (int k = 0; k < 3; ++k) update_unit_guard_points(SIDE0, 1, 1);
    EXPECT_EQ(unit(SIDE0, 1).guard_points, 210);
    EXPECT_EQ(millions_part(unit(SIDE0, 1).guard_state), 0);
    EXPECT_EQ(update_unit_guard_points(SIDE0, 1, GUARD_POINTS_QUERY_MAX), 210);
    EXPECT_EQ(update_unit_guard_points(SIDE0, 25, 0), 0);
}

TEST_F(HitRules, GuardDamageOfDestruction999BreaksAnyGuard) {
    art().break_push = 999000;
    unit(SIDE0, 1).guard_points = 5000;
    g_hit_results[0].art_slot = 0;
    g_hit_results[0].damage = 0;
    g_hit_results[0].result = 3;
    apply_guard_damage(UC, TC, 0);
    EXPECT_EQ(g_hit_results[0].result, 5);
    EXPECT_EQ(millions_part(unit(SIDE0, 1).guard_state), 1);
}

TEST_F(HitRules, KnockBack) {
    g_hit_results[0].art_slot = 0;
    art().break_push = 999;  // pressure 999
    EXPECT_EQ(compute_knock_back(0, TC, UC, 0), 1);
    EXPECT_EQ(unit(SIDE0, 1).knockback_chance, 999);
    unit(SIDE0, 1).knockback_chance = 0;
    // Not in an edge column, not on the same side, not unseen.
    g_battle_grid[26].occupant = 0;
    unit(SIDE0, 1).cell = 29;
    g_battle_grid[29].occupant = TC;
    EXPECT_EQ(compute_knock_back(0, TC, UC, 0), 0);
    EXPECT_EQ(unit(SIDE0, 1).knockback_chance, 0);
    // An ordinary hit: K = 20 + 30 + 200 = 250; factor 100 + Com 10 / 4 = 102: push 255;
    // res = 0 + 20 + 50 + 200 = 270 x 102 / 100 = 275: nothing.
    unit(SIDE0, 1).cell = 26;
    art().break_push = 20;
    g_hit_results[0].damage = 300;
    EXPECT_EQ(compute_knock_back(0, TC, UC, 0), 0);
    battle().momentum[1] = 1800;  // K 410 -> push 418; res 230 -> 234: 184, capped at 20
    battle().momentum[0] = 200;
    EXPECT_EQ(compute_knock_back(0, TC, UC, 0), 20);
    EXPECT_EQ(unit(SIDE0, 1).knockback_chance, 20);
    EXPECT_EQ(compute_knock_back(0, TC, UC, 0), 20);
    EXPECT_EQ(unit(SIDE0, 1).knockback_chance, 22);  // 20 + 20 / 8
}

TEST_F(HitRules, ApGainsOfBothSides) {
    g_hit_results[0].art_slot = 0;
    g_hit_results[0].result = 1;
    g_hit_results[0].damage = 150;
    g_character_stats[U].max_ap = 200;
    g_character_stats[T].max_ap = 100;
    gain_ap_from_hit(TC, UC, 0);
    EXPECT_EQ(g_character_stats[U].current_ap, 10);  // 200 / 20 x 100 / 100
    EXPECT_EQ(g_character_stats[T].current_ap, 6);
    // Trait 29 replaces the target's gain: 7 for 100..199, doubled at half HP or below.
    g_traits[T][0] = 29;
    g_character_stats[T].current_hp = 50;
    g_character_stats[T].current_ap = 0;
    gain_ap_from_hit(TC, UC, 0);
    EXPECT_EQ(g_character_stats[T].current_ap, 14);
    // The user's share needs an art without an AP cost.
    art().en_ap_cost = 5000;
    g_character_stats[U].current_ap = 0;
    gain_ap_from_hit(TC, UC, 0);
    EXPECT_EQ(g_character_stats[U].current_ap, 0);
}

TEST_F(HitRules, RecoilFrames) {
    g_hit_results[0].art_slot = 0;
    g_hit_results[0].damage = 0;
    art().break_push = 30000000;  // recoil 30
    EXPECT_EQ(get_hit_recoil_frames(UC, TC, 0), 20);
    g_settings[SETTING_TIMING_INPUTS] = 1;
    // A 0-damage hit: q = 1, e = 9 x 30 x 10 / 100 = 27.
    EXPECT_EQ(get_hit_recoil_frames(UC, TC, 0), 27);
    g_hit_results[0].damage = 100;
    EXPECT_EQ(get_hit_recoil_frames(UC, TC, 0), 30);
    art().break_push = 0;
    EXPECT_EQ(get_hit_recoil_frames(UC, TC, 0), 3);
}

}  // namespace
