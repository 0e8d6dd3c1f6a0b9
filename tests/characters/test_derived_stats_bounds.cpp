// Levels and base values as a damaged character file can hold them: the derived maxima and
// attributes stay finite and bounded (the sanitizer build would stop on an overflow), and
// valid values are untouched.
#include <climits>

#include "characters/derived_stats.h"
#include "characters_fixture.h"

using namespace characters_test;

namespace {

class DerivedStatsBounds : public ::testing::Test {
  protected:
    void SetUp() override { clear_character_world(); }
    CharacterStatsRecord& s() { return g_character_stats[2]; }
};

TEST_F(DerivedStatsBounds, HugeLevelsAndBaseValuesGiveClampedMaxima) {
    struct Case {
        const char* name;
        int level, base, attribute;
        int expected_hp;  // 0: only the bound is checked
    } cases[] = {
        {"the damaged level", 626750821, 100, 10, DERIVED_STAT_LIMIT},
        {"INT_MAX level and attributes", INT_MAX, INT_MAX, INT_MAX, DERIVED_STAT_LIMIT},
        {"INT_MIN level", INT_MIN, 100, 10, 0},
        {"INT_MIN base values", 50, INT_MIN, INT_MIN, -DERIVED_STAT_LIMIT},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CharacterRecord& ch = make_character(2, k.level);
        ch.base_hp = ch.base_mp = ch.base_st = ch.base_ap = k.base;
        ch.base_str = ch.base_vit = ch.base_dex = ch.base_agi = ch.base_mag = k.attribute;
        ch.base_cha = ch.base_int = ch.base_com = k.attribute;
        compute_derived_stats(2, 0);
        if (k.expected_hp != 0) {
            EXPECT_EQ(s().max_hp, k.expected_hp);
        }
        for (int v : {s().max_hp, s().max_mp, s().max_st, s().max_ap}) {
            EXPECT_GE(v, -DERIVED_STAT_LIMIT);
            EXPECT_LE(v, DERIVED_STAT_LIMIT);
        }
        for (int v : {s().str, s().vit, s().dex, s().agi, s().mag, s().cha, s().intelligence, s().com}) {
            EXPECT_GE(v, 3);
            EXPECT_LE(v, 99);
        }
        EXPECT_GE(s().current_hp, 0);
        EXPECT_LE(s().current_hp, DERIVED_STAT_LIMIT);
        // Keeping the current values (trait checks compare current x 100 with the maximum).
        compute_derived_stats(2, 1);
        EXPECT_LE(s().max_hp, DERIVED_STAT_LIMIT);
    }
}

TEST_F(DerivedStatsBounds, HugeItemBonusesAreBoundedToo) {
    CharacterRecord& ch = make_character(2, 99);
    for (int k = 0; k < 8; ++k) {
        ItemRecord& it = make_item(10 + k, 2);
        it.bonus_hp = it.bonus_mp = it.bonus_st = it.bonus_ap = INT_MAX;
        it.bonus_str = it.bonus_com = INT_MAX;
        ch.equipment[k] = 10 + k;
    }
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().max_hp, DERIVED_STAT_LIMIT);
    EXPECT_EQ(s().max_ap, DERIVED_STAT_LIMIT);
    EXPECT_EQ(s().str, 99);
}

TEST_F(DerivedStatsBounds, ValidTemplateLevelsKeepTheirNumbers) {
    // A level-120 template character and a strong level-99 one give the formula's numbers.
    CharacterRecord& ch = make_character(2, 120);
    ch.base_hp = 3000;
    ch.base_str = ch.base_vit = 90;
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().max_hp, 3000 + 119 * (50 * 180) / 100);
    make_character(2, 99);
    g_characters[2].base_mag = 99;
    compute_derived_stats(2, 0);
    EXPECT_EQ(s().max_mp, 40 + 98 * (30 * 99) / 100);
}

}  // namespace
