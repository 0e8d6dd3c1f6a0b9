// Support arts: heal amounts, levels, the hostile roll and the support codes as a table.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/support_arts.h"
#include "battle_fixture.h"
#include "kit_headless.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;
using characters_test::set_status_of;
using characters_test::status_of;

// Checks support arts from the single formulas up to a whole application on a target. USER and
// TARGET stand side by side in SIDE0, and enemies are added where a hostile art needs one. The
// tests fill USER's art slots or pass packed codes directly, then read HP, MP, status counters and
// the hit-result row. All of these live in global tables, so the order of steps inside a test
// matters.
constexpr int USER = 2;
constexpr int TARGET = 3;

class SupportArts : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        put(SIDE0, 0, USER, 25);
        put(SIDE0, 1, TARGET, 26);
        g_characters[USER].level = 10;
        // HP, MP and Cha are fixed here because the expected amounts below are worked out from
        // them.
        g_character_stats[TARGET].current_hp = 40;
        g_character_stats[TARGET].max_mp = 50;
        g_character_stats[TARGET].current_mp = 10;
        g_character_stats[TARGET].cha = 10;
    }
    // Packs three two-digit effect codes and a two-digit level into one number: packed(40, 45, 0,
    // 30) is 40450030. Each part must stay below 100 or it spills into its neighbour.
    static int packed(int c1, int c2, int c3, int level) {
        return (c1 * 100 + c2) * 10000 + c3 * 100 + level;
    }
    // Only type and form are set; other fields keep what the slot held, so each test fills those
    // it depends on.
    static ArtRecord& art(int slot) {
        ArtRecord& a = g_arts[USER][slot];
        a.art_type = 40;
        a.form = 1000000;  // a support art
        return a;
    }
};

TEST_F(SupportArts, CodesAsATable) {
    struct Case {
        const char* name;
        int codes[3];
        int level;
        int status;  // slot set before and read after; -1 none
        int before, after;
    } cases[] = {
        {"cure poison", {5, 0, 0}, 0, STATUS_POISON, 12, 0},
        {"cure stun with paralysis", {6, 0, 0}, 0, STATUS_STUN, 3, 0},
        {"cure a lowered Str", {9, 0, 0}, 0, STATUS_STR, 12, 0},
        {"a raised Str is no ailment", {9, 0, 0}, 0, STATUS_STR, 60, 60},
        {"cure a lowered speed", {9, 0, 0}, 0, STATUS_SPEED, 5, 0},
        {"cure sleep", {11, 0, 0}, 0, STATUS_SLEEP, 9, 0},
        {"cure all takes blindness", {20, 0, 0}, 0, STATUS_BLIND, 7, 0},
        {"raise Str 55 -> 60", {21, 0, 0}, 10, STATUS_STR, 55, 60},
        {"raise Str kept at 65", {21, 0, 0}, 10, STATUS_STR, 65, 65},
        {"raise protection", {34, 0, 0}, 12, STATUS_PTV, 0, 62},
        {"Haight set to the level", {37, 0, 0}, 10, STATUS_HAIGHT, 0, 10},
        {"hostile poison", {40, 0, 0}, 10, STATUS_POISON, 0, 10},
        {"hostile poison below the counter", {40, 0, 0}, 10, STATUS_POISON, 12, 12},
        {"hostile on a raised counter", {45, 0, 0}, 10, STATUS_STR, 55, 55},
        {"hostile sleep as the third code", {0, 0, 53}, 7, STATUS_SLEEP, 0, 7},
        {"codes 38 and 63 apply nothing", {38, 63, 0}, 10, STATUS_POISON, 4, 4},
    };
    // Stat counters hold a raise as 50 plus the level, so level 10 gives 60 and level 12 gives 62,
    // while ailments and Haight hold the level itself. A weaker effect never replaces a stronger
    // one here: 65 and 12 stay as they are.
    for (const Case& k : cases) {
        set_status_of(TARGET, k.status, k.before);
        apply_support_effects(packed(k.codes[0], k.codes[1], k.codes[2], k.level), TARGET, USER, 0, 0);
        EXPECT_EQ(status_of(TARGET, k.status), k.after) << k.name;
        // Several cases share a counter, so it is cleared before the next one.
        set_status_of(TARGET, k.status, 0);
    }
}

TEST_F(SupportArts, RestoreReviveAndTheFallenHealer) {
    // The second and third restore codes take a third of the amount; HP is kept within max.
    apply_support_effects(packed(1, 2, 0, 0), TARGET, USER, 23, 0);
    // The first code restores the full 23, 40 to 63. The second restores 23 / 3 = 7 MP, 10 to 17.
    EXPECT_EQ(g_character_stats[TARGET].current_hp, 63);
    EXPECT_EQ(g_character_stats[TARGET].current_mp, 17);
    apply_support_effects(packed(1, 0, 0, 0), TARGET, USER, 500, 0);
    // 63 + 500 is cut to the maximum of 100.
    EXPECT_EQ(g_character_stats[TARGET].current_hp, 100);

    // A healer at 0 HP applies nothing but a revive; revival acts only in battle.
    g_character_stats[TARGET].current_hp = 0;
    unit(SIDE0, 1).down_state = UNIT_FALLEN;
    // The healer falls too, so the plain restore below must do nothing.
    g_character_stats[USER].current_hp = 0;
    apply_support_effects(packed(1, 0, 0, 0), TARGET, USER, 30, 0);
    EXPECT_EQ(g_character_stats[TARGET].current_hp, 0);
    // The last argument of 1 stands for use outside battle: the unit stays fallen, but the revive
    // code still lets the restore through.
    apply_support_effects(packed(1, 14, 0, 0), TARGET, USER, 30, 1);
    EXPECT_EQ(unit(SIDE0, 1).down_state, UNIT_FALLEN);
    EXPECT_EQ(g_character_stats[TARGET].current_hp, 30);  // the restore code still lands
    // HP is put back to 0 so that the 30 read below can only come from the second call.
    g_character_stats[TARGET].current_hp = 0;
    apply_support_effects(packed(1, 14, 0, 0), TARGET, USER, 30, 0);
    EXPECT_EQ(unit(SIDE0, 1).down_state, UNIT_FIGHTING);
    EXPECT_EQ(g_character_stats[TARGET].current_hp, 30);
}

TEST_F(SupportArts, HealAmountAndLevels) {
    ArtRecord& a = art(4);
    a.power = 77;
    a.support_rate = 999;
    // A rate of 999 makes the amount equal to the power, with no share from user or target.
    EXPECT_EQ(get_support_heal_amount(USER, TARGET, 4, 0), 77);  // whatever the user
    a.power = 50;
    a.support_rate = 100;
    // m = 100 + skill level 1000 x 100 / 10000 = 110: 10 + 30 + 50 x 110 / 100.
    EXPECT_EQ(get_support_heal_amount(USER, TARGET, 4, 0), 95);
    g_character_stats[TARGET].cha = 20;  // m = 140
    // The target's Cha counts as well: the power part is now 50 x 140 / 100 = 70 and the rest 40.
    EXPECT_EQ(get_support_heal_amount(USER, TARGET, 4, 0), 110);
    unit(SIDE0, 0).power_adjust = 20;
    // The user's power adjustment is a percentage on the whole amount: 110 x 120 / 100.
    EXPECT_EQ(get_support_heal_amount(USER, TARGET, 4, 0), 132);

    a.support_codes = packed(21, 0, 0, 0);
    // With level digits of 0 the effect still gets a level of at least 8.
    EXPECT_EQ(get_support_effect_level(USER, TARGET, 4, 0, 0, 0) >= 8, true);
    a.support_codes = 60;  // strength 60: (600 + 10) / 16 = 38, x 120 % = 45
    EXPECT_EQ(get_support_effect_level(USER, TARGET, 4, 0, 0, 0), 45);
    // The last two arguments are the hostile flag and the effect code; code 42 is the stun, whose
    // level would otherwise be 45.
    EXPECT_EQ(get_support_effect_level(USER, TARGET, 4, 0, 1, 42), 2);  // a stun lasts at most 2
    a.support_codes = 99;
    unit(SIDE0, 0).power_adjust = 0;
    // Strength 99 gives (990 + 10) / 16 = 62, but a hostile level stops at 49, since 50 and above
    // would read as a raise on a stat counter.
    EXPECT_EQ(get_support_effect_level(USER, TARGET, 4, 0, 1, 40), 49);
}

TEST_F(SupportArts, HostileChanceAndImmunity) {
    put(SIDE1, 0, 4, 14);
    ArtRecord& a = art(5);
    a.hit = 0;
    // P = 10 + 50 = 60; R = Mag 5 x 3 + level 1 = 16; S = 10: chance 34.
    g_character_stats[4].mag = 5;
    g_characters[4].level = 1;
    g_character_stats[4][29 + RESIST_POISON] = 10;
    // 60 - 16 - 10 = 34. A last argument of 1 returns the chance itself; 0 makes the roll and
    // returns 1 or 0.
    EXPECT_EQ(roll_support_effect(5, make_unit_code(SIDE0, 0), make_unit_code(SIDE1, 0), 40, 1), 34);
    // The chance is inclusive: a roll of 34 still lands and 35 does not.
    headless::queue_rand(34);
    EXPECT_EQ(roll_support_effect(5, make_unit_code(SIDE0, 0), make_unit_code(SIDE1, 0), 40, 0), 1);
    headless::queue_rand(35);
    EXPECT_EQ(roll_support_effect(5, make_unit_code(SIDE0, 0), make_unit_code(SIDE1, 0), 40, 0), 0);
    // The general resistance adds to the one against poison, 140 + 10.
    g_character_stats[4][29 + RESIST_ALL] = 140;  // S = 150: immune
    EXPECT_EQ(roll_support_effect(5, make_unit_code(SIDE0, 0), make_unit_code(SIDE1, 0), 40, 1), 0);
    g_character_stats[4][29 + RESIST_ALL] = 0;
    g_character_stats[4].mag = 0;
    a.hit = 200;
    // With this hit value and almost no resistance the sum is far over 100, so the result is
    // capped.
    EXPECT_EQ(roll_support_effect(5, make_unit_code(SIDE0, 0), make_unit_code(SIDE1, 0), 40, 1), 100);
}

// One resisted hostile code makes the whole art a miss on this target.
TEST_F(SupportArts, ApplyRecordsTheRowAndAResistedCodeCancelsAll) {
    ArtRecord& heal = art(6);
    heal.support_codes = packed(1, 5, 0, 0);
    heal.power = 20;
    heal.support_rate = 999;
    set_status_of(TARGET, STATUS_POISON, 9);
    g_hit_results[0] = HitResultRecord{};
    // The row starts as a hit. A successful art leaves it at 1, while a resisted one turns it to
    // 2.
    g_hit_results[0].result = 1;
    apply_support_art(make_unit_code(SIDE0, 0), make_unit_code(SIDE0, 1), 6, 0, 26);
    EXPECT_EQ(g_hit_results[0].result, 1);
    // The damage field carries the amount healed, 40 to 60 HP, and the chance field reads 999 for
    // a friendly art.
    EXPECT_EQ(g_hit_results[0].damage, 20);
    EXPECT_EQ(g_hit_results[0].chance, 999);
    EXPECT_EQ(g_hit_results[0].support, packed(1, 5, 0, 0));
    EXPECT_EQ(g_character_stats[TARGET].current_hp, 60);
    EXPECT_EQ(status_of(TARGET, STATUS_POISON), 0);

    put(SIDE1, 0, 4, 14);
    ArtRecord& curse = art(7);
    curse.support_codes = packed(40, 45, 0, 30);
    curse.hit = 200;
    g_character_stats[4][29 + RESIST_STAT_DOWN] = 150;  // the second code is resisted
    g_hit_results[1] = HitResultRecord{};
    g_hit_results[1].result = 1;
    // The poison code wins with this roll, so the miss can only come from the second code.
    headless::queue_rand(0);
    apply_support_art(make_unit_code(SIDE0, 0), make_unit_code(SIDE1, 0), 7, 1, 14);
    EXPECT_EQ(g_hit_results[1].result, 2);
    // The resisted code is blanked in the recorded row while the first one stays readable. The
    // poison is still not applied, although its own roll succeeded.
    EXPECT_EQ(g_hit_results[1].support / 10000 % 100, 0);
    EXPECT_EQ(g_hit_results[1].support / 1000000, 40);
    EXPECT_EQ(status_of(4, STATUS_POISON), 0);  // nothing applied
}

}  // namespace
