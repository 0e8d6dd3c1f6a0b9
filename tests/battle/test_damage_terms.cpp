// The rarer terms of one hit's damage and its after-effects: the distance bonus of each area
// kind, the crowd term of arts on all, the area cuts of unseen battles, the AP the hardened
// target gains by the damage taken, and the recoil frames by the weapon in hand.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/damage.h"
#include "battle_fixture.h"
#include "shell/settings.h"
#include "shell/settings_words.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;
using characters_test::make_item;

// Two ways of naming a fighter run through these tests: this number indexes the per-character
// tables (g_arts, g_traits, g_character_stats), while the code made from side and slot is what the
// battle functions take. Both fighters stand in slot 1, so only the side tells their codes apart.
constexpr int U = 1;  // the attacker, side row SIDE1 slot 1 on cell 23 (column 3, row 2)
constexpr int T = 2;  // the target, side row SIDE0 slot 1 on cell 26 (column 6, row 2)
const int UC = make_unit_code(SIDE1, 1);
const int TC = make_unit_code(SIDE0, 1);

class DamageTerms : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        // The settings array is global, so the old value is kept here and put back in TearDown;
        // otherwise the recoil test, which turns timing inputs on, would change later tests.
        saved_timing = g_settings[SETTING_TIMING_INPUTS];
        g_settings[SETTING_TIMING_INPUTS] = 0;
        // Hit rows and chain counters are global too. Cleared rows make result, critical, timing
        // and item start at zero for tests that set only some of them.
        std::memset(g_hit_results, 0, sizeof g_hit_results);
        std::memset(g_chain_bonus, 0, sizeof g_chain_bonus);
        put(SIDE1, 1, U, 23).side_flag = 1;
        put(SIDE0, 1, T, 26).side_flag = 0;
        for (int c : {U, T}) give_plain_stats(c);
        ArtRecord& a = art();
        a.art_type = 1;
        // Power 400 lifts the base damage above 100, so a change of one percent still shows after
        // the integer division.
        a.power = 400;
        a.hit = 100;
        a.hits = 1;
        a.skill_scaling = 1000000;
        a.support_rate = 100;
    }
    void TearDown() override {
        g_settings[SETTING_TIMING_INPUTS] = saved_timing;
        BattleFixture::TearDown();
    }
    // Returns a reference into the global table, so a change made for one case lasts into the next
    // unless that case writes the field again.
    static ArtRecord& art() { return g_arts[U][0]; }
    // The damage estimate with the art set to area kind k, minimum range r and the distance
    // flag, aimed at `aimed`.
    static int damage(int k, int r, int flag, int aimed = 26) {
        // Area kind and minimum range are packed in the millions: kind 4 with range 1 is stored as
        // 4000000 and 1009000.
        art().area = k * 1000000;
        art().range = r * 1000000 + 9000;
        art().battle_flags = flag;
        // Evaluation mode takes no random draws and leaves the hit rows alone, so block and
        // critical rolls cannot disturb the comparison with the base.
        return compute_art_damage(UC, TC, 0, 0, aimed, DAMAGE_EVALUATION);
    }
    int saved_timing = 0;
};

TEST_F(DamageTerms, DistanceBonusByAreaKindAndTheCrowdOfAllArts) {
    // Single target and no distance flag: the reference that each expected percent is applied to.
    const int base = damage(0, 0, 0);
    ASSERT_GT(base, 100);
    struct Case {
        int k, r, flag, aimed, target_cell, percent;
        const char* what;
    };
    // Cells run ten to a row. From 23, cell 26 is 3 columns away, and cell 46 is 3 columns and 2
    // rows away, so a single art gets 5 x 5 = 25 there. Reach at range 3 gets 3 x 10 + (3 - 1) x
    // 10 = 50. The radius case counts the 2 rows from aimed cell 6 to the target on 26, giving 20.
    const Case cases[] = {
        {0, 0, 1, 26, 26, 115, "single: 5 a cell, three columns"},
        {0, 3, 1, 26, 26, 125, "and 5 for each range step above 1"},
        {0, 0, 1, 26, 46, 125, "rows count too"},
        {7, 0, 1, 26, 46, 125, "kinds 6..8 as single"},
        {2, 3, 1, 26, 46, 150, "reach: 10 a column, rows do not count, 10 a range step"},
        {4, 1, 1, 26, 26, 130, "line: a minimum of 1 adds nothing"},
        {5, 3, 1, 6, 26, 120, "radius: from the aimed cell, no range term"},
        {1, 3, 1, 26, 26, 100, "self: no bonus"},
        {5, 3, 0, 6, 26, 100, "no flag, no bonus"},
        {0, 0, 2, 26, 26, 100, "a flag value of 2 is no distance flag"},
    };
    for (const Case& c : cases) {
        // The unit's cell and the grid's occupant must agree. The old cell is emptied before the
        // unit's cell is overwritten, and the new one is filled last, which also works when the
        // target stays where it is.
        g_battle_grid[unit(SIDE0, 1).cell].occupant = 0;
        unit(SIDE0, 1).cell = c.target_cell;
        g_battle_grid[c.target_cell].occupant = TC;
        EXPECT_EQ(damage(c.k, c.r, c.flag, c.aimed), base * c.percent / 100) << c.what;
    }
    // An art on all loses 3 % for each fighting unit above 10 on the target's side.
    battle().fighting_count[0] = 12;
    // The attacker's side is crowded on purpose: counting it instead would give 70 percent, not
    // the 94 that two units above 10 on the target's side give.
    battle().fighting_count[1] = 20;
    EXPECT_EQ(damage(3, 0, 0), base * 94 / 100);
    battle().fighting_count[0] = 10;
    EXPECT_EQ(damage(3, 0, 0), base);
}

TEST_F(DamageTerms, UnseenBattlesCutAreaArts) {
    battle().mode = BATTLE_MODE_UNSEEN;
    const int base = damage(0, 0, 0);
    ASSERT_GT(base, 100);
    // Indexed by area kind; entry 0 is the base case, which the loop skips. Kinds 1 and 3 are not
    // cut.
    const int cuts[9] = {0, 0, 15, 0, 30, 30, 40, 40, 40};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(damage(k, 0, 0), base * (100 - cuts[k]) / 100) << k;
}

TEST_F(DamageTerms, TheUsersApShareByResultAreaCounterSpeedAndChain) {
    HitResultRecord& r = g_hit_results[0];
    g_character_stats[U].max_ap = 400;  // 20 before the factor
    struct Case {
        int result, critical, timing, counter, area, speed, hits, cool, chain0, chain5, guard, expected;
        const char* what;
    };
    // The percents are summed before they are applied: the third row is 70 + 20 + 20 = 110, so 20
    // becomes 22. A counter-attack on all sums to 100 - 50 - 75, below zero, and is raised to 1,
    // but a cancelled action still gives 0.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 20, "a plain hit"},
        {2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 14, "parried: 70"},
        {4, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 22, "70 + 20 critical + 20 timing"},
        {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 10, "a counter-attack: - 50"},
        {1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 20, "self: no area cut"},
        {1, 0, 0, 0, 2, 0, 1, 0, 0, 0, 0, 10, "reach: - 50"},
        {1, 0, 0, 0, 3, 0, 1, 0, 0, 0, 0, 5, "all: - 75"},
        {1, 0, 0, 0, 4, 0, 1, 0, 0, 0, 0, 12, "line: - 40"},
        {1, 0, 0, 0, 5, 0, 1, 0, 0, 0, 0, 12, "radius: - 40"},
        {1, 0, 0, 0, 7, 0, 1, 0, 0, 0, 0, 16, "6..8: - 20"},
        {1, 0, 0, 0, 0, 30, 1, 0, 0, 0, 0, 10, "slowed: - 50"},
        {1, 0, 0, 0, 0, 70, 1, 0, 0, 0, 0, 25, "hasted: + 25"},
        {1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 10, "two hits share it"},
        {1, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 10, "a charge art halves it"},
        {1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0, 22, "a chain of 3 on the target: + 12"},
        {1, 0, 0, 0, 0, 0, 1, 0, 1, 7, 0, 21, "a chain of 1 adds nothing, the bonus int 5 does"},
        {1, 0, 0, 1, 3, 0, 1, 0, 0, 0, 0, 1, "below 1: 1"},
        {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, "a cancelled action gains nothing"},
    };
    for (const Case& c : cases) {
        r.result = c.result;
        r.critical = c.critical;
        r.timing = c.timing;
        r.damage = 0;
        unit(SIDE1, 1).counter_mode = c.counter;
        unit(SIDE1, 1).guard_state = c.guard * 10000;
        art().area = c.area * 1000000;
        art().hits = c.hits;
        art().cool_time = c.cool;
        set_character_status(g_characters[U], STATUS_SPEED, c.speed);
        // The first two indexes are the target's side and slot. Int 0 holds the chain length, and
        // int 5 a percent added directly: 20 x 107 / 100 = 21.
        g_chain_bonus[0][1][0] = c.chain0;
        g_chain_bonus[0][1][5] = c.chain5;
        g_character_stats[U].current_ap = 0;
        // The target's code comes first here, the reverse of compute_art_damage.
        gain_ap_from_hit(TC, UC, 0);
        EXPECT_EQ(g_character_stats[U].current_ap, c.expected) << c.what;
    }
    // At most 30.
    g_chain_bonus[0][1][0] = g_chain_bonus[0][1][5] = 0;
    set_character_status(g_characters[U], STATUS_SPEED, 70);
    // The last case left the action cancelled, which would give 0 instead of the cap. Without the
    // cap the gain would be 1000 / 20 = 50, raised by a quarter for haste.
    unit(SIDE1, 1).guard_state = 0;
    unit(SIDE1, 1).counter_mode = 0;
    art().area = 0;
    art().hits = 1;
    art().cool_time = 0;
    g_character_stats[U].max_ap = 1000;
    g_character_stats[U].current_ap = 0;
    gain_ap_from_hit(TC, UC, 0);
    EXPECT_EQ(g_character_stats[U].current_ap, 30);
}

TEST_F(DamageTerms, HardenedTargetsGainApByTheDamageTaken) {
    g_traits[T][0] = 29;
    HitResultRecord& r = g_hit_results[0];
    r.result = 1;
    struct Case {
        int damage, hp, hits, expected;
    };
    // Damage values sit on both sides of each band's edge. HP and hits then change the band's
    // gain: 9 doubles to 18 at 50 HP, 5 over two hits would be 2 but stops at 3, and 13 over two
    // hits is 6.
    const Case
        cases
            [] =
                {
                    {39, 100, 1, 6},    {40, 100, 1, 5},  {99, 100, 1, 5},  {100, 100, 1, 7},
                    {199, 100, 1, 7},   {200, 100, 1, 9}, {399, 100, 1, 9}, {400, 100, 1, 11},
                    {699, 100, 1, 11},  {700, 100, 1, 6}, {799, 100, 1, 6}, {800, 100, 1, 13},
                    {5000, 100, 1, 13}, {200, 50, 1, 18},  // at half HP the gain doubles
                    {700, 50, 1, 12},                      // the kept gain too
                    {40, 100, 2, 3},                       // two hits halve it, but at least 3
                    {800, 100, 2, 6},
                };
    for (const Case& c : cases) {
        r.damage = c.damage;
        g_character_stats[T].current_hp = c.hp;
        g_character_stats[T].current_ap = 0;
        art().hits = c.hits;
        gain_ap_from_hit(TC, UC, 0);
        EXPECT_EQ(g_character_stats[T].current_ap, c.expected) << c.damage << " " << c.hp << " " << c.hits;
    }
}

TEST_F(DamageTerms, RecoilFramesByTheWeaponInHand) {
    // With timing inputs off the frame count is a flat 20, so none of the weapon terms would show.
    g_settings[SETTING_TIMING_INPUTS] = 1;
    art().break_push = 30 * 1000000;  // recoil 30
    art().weapon_kind = 1;
    constexpr int ITEM = 30;
    HitResultRecord& r = g_hit_results[0];
    r.damage = 100;  // no light-hit term
    // The weapon reaches the calculation through the hit row; nothing is equipped here.
    r.item = ITEM;
    struct Case {
        int kind, speed, two_handed, counter, expected;
    };
    // c = 30 + weight 9 / 3 = 33; d = 100 + speed - 100 + the kind's term.
    const Case cases[] = {
        {1, 100, 0, 0, 33}, {2, 100, 0, 0, 29}, {3, 100, 0, 0, 36}, {5, 100, 0, 0, 37},
        {7, 100, 0, 0, 31}, {1, 100, 1, 0, 36}, {1, 120, 0, 0, 39}, {1, 100, 0, 1, 41},
    };
    for (const Case& c : cases) {
        ItemRecord& it = make_item(ITEM, c.kind);
        // Speed 120 with kind 1 makes d = 120, and 33 x 120 / 100 = 39.6 is cut to 39.
        it.speed = c.speed * 1000000;
        it.weight_hands = 9 * 1000000 + c.two_handed * 1000;
        unit(SIDE1, 1).counter_mode = c.counter;
        EXPECT_EQ(get_hit_recoil_frames(UC, TC, 0), c.expected) << c.kind << " " << c.speed;
    }
    // A martial art takes no weapon terms.
    art().weapon_kind = 14;
    // The last case was a counter-attack, which lengthens the recoil. With that cleared, the art's
    // own 30 is left, although the row still names the weapon.
    unit(SIDE1, 1).counter_mode = 0;
    EXPECT_EQ(get_hit_recoil_frames(UC, TC, 0), 30);
}

}  // namespace
