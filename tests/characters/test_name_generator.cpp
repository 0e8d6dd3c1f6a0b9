// Generated names: the clean-up of raw names, the scripted draws of each culture
// and sex, and the shape of many names made from the random source.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/name_generator.h"
#include "creation_fixture.h"
#include "kit_headless.h"
#include "state/characters.h"

namespace {

using creation_test::DrawLog;

std::string cleaned(const char* raw) {
    char clean[NAME_BYTES] = {};
    clean_generated_name(raw, clean);
    return clean;
}

TEST(NameCleanup, DropsRepeatsAndClashingMarks) {
    struct Case {
        const char* raw;
        const char* clean;
    };
    const Case cases[] = {
        {"アアイ", "アイ"},         {"アアア", "ア"},
        {"ミララ", "ミララ"},        // the second ラ stands at byte 4 > 3 - 2
        {"ララミ", "ララミ"},        // byte 2 > 1
        {"アララミミ", "アララミ"},  // byte 4 > 3 keeps ラ; the second ミ goes
        {"ミミルル", "ミルル"},      // ル at byte 6 > 2
        {"ミミミミララ", "ミララ"},  // ラ at byte 10 > 4
        {"サッーン", "サッン"},     {"ミンー", "ミン"},
        {"ーッア", "ーア"},         {"アイウエオカキクケコサ", "アイウエオカキクケ"},  // the first nine only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(cleaned(c.raw), c.clean);
    }
}

TEST(NameCleanup, DoubledRaOnlyNearTheEndOfLongNames) {
    // Ten characters, L - 2 = 8: a doubled ラ at byte offset 2 is dropped.
    EXPECT_EQ(cleaned("アララカキクケコサシ"), "アラカキクケコサ");
}

class NameGenerator : public ::testing::Test {
  protected:
    void SetUp() override { creation_test::clear_creation_world(); }
    void make(int c, int culture, int sex) {
        g_characters[c].race = RACE_HUMAN * 1000000 + culture * 10000;
        g_characters[c].age_sex = 30000000 + 50000 + sex;
    }
};

TEST_F(NameGenerator, ScriptedWesternMale) {
    make(600, 0, 0);
    // カ (5), then a mode-1 draw of 8 (a free syllable) giving ル (40), then the
    // male ending ダス (84).
    for (int v : {500, 800, 4000, 8400}) headless::queue_rand(v);
    DrawLog log;
    generate_character_name(600);
    EXPECT_STREQ(g_character_names[600], "カルダス");
    EXPECT_STREQ(g_force_names[600], "カルダス");
    EXPECT_EQ(log.ranges, (std::vector<int>{9699, 1299, 9699, 13399}));
}

TEST_F(NameGenerator, RestrictedSyllablesMostlyBecomeA) {
    // Mode 0: ガ (44) is kept only on a draw below 128; チャ (92) only below 64.
    char name[NAME_BYTES] = {};
    for (int v : {4400, 200}) headless::queue_rand(v);
    append_kana_syllable(name, 0);
    EXPECT_STREQ(name, "ア");
    name[0] = 0;
    for (int v : {9200, 63}) headless::queue_rand(v);
    append_kana_syllable(name, 0);
    EXPECT_STREQ(name, "チャ");
    name[0] = 0;
    {
        DrawLog log;
        headless::queue_rand(9600);  // デュ: never restricted, no second draw
        append_kana_syllable(name, 0);
        EXPECT_EQ(log.ranges, (std::vector<int>{9699}));
    }
    EXPECT_STREQ(name, "デュ");
}

TEST_F(NameGenerator, EasternWomanOfOneCharacterAlwaysGetsASuffixUnlikeHerName) {
    make(601, 3, 1);
    // ミ (37), then the suffix ミ (1) twice, then コ (0): no draw of 1000 for a short name.
    for (int v : {3700, 100, 199, 0}) headless::queue_rand(v);
    DrawLog log;
    generate_character_name(601);
    EXPECT_STREQ(g_character_names[601], "ミコ");
    EXPECT_EQ(log.ranges, (std::vector<int>{5799, 1599, 1599, 1599}));
}

TEST_F(NameGenerator, EasternManNeverRepeatsHisFirstPart) {
    make(602, 1, 0);
    // ナガ (15) first, then the second part ナガ (0) is drawn again: ヨシ (1).
    for (int v : {1500, 0, 100}) headless::queue_rand(v);
    generate_character_name(602);
    EXPECT_STREQ(g_character_names[602], "ナガヨシ");
}

TEST_F(NameGenerator, SexTwoIsNamedLikeAWoman) {
    make(603, 2, 2);
    // サヤ (0), then a draw of 750 or more: no suffix.
    for (int v : {0, 750}) headless::queue_rand(v);
    generate_character_name(603);
    EXPECT_STREQ(g_character_names[603], "サヤ");
}

TEST_F(NameGenerator, ShortCleanNameIsFixedUpToTwoCharacters) {
    make(604, 0, 0);
    // ア, a free syllable ア, the ending ア (48): アアア cleans to ア, and the
    // fix-up appends the tail syllable ド (6).
    for (int v : {0, 800, 0, 4800, 600}) headless::queue_rand(v);
    generate_character_name(604);
    EXPECT_STREQ(g_character_names[604], "アド");
}

TEST_F(NameGenerator, ManyNamesAreTwoToNineKatakana) {
    SeedRand(20);
    for (int n = 0; n < 4000; ++n) {
        const int c = 700 + n % 4;
        make(c, n % 8 < 4 ? 0 : 1 + n % 3, n % 2);
        generate_character_name(c);
        const char* name = g_character_names[c];
        const int bytes = static_cast<int>(std::strlen(name));
        ASSERT_EQ(bytes % 2, 0) << name;
        ASSERT_GE(bytes / 2, 2) << name;
        ASSERT_LE(bytes / 2, 9) << name;
        for (int i = 0; i < bytes; i += 2) {
            const unsigned char lead = name[i];
            const unsigned char trail = name[i + 1];
            // Shift-JIS katakana (83 40 .. 83 96) or the long-sound mark (81 5B).
            ASSERT_TRUE((lead == 0x83 && trail >= 0x40 && trail <= 0x96) || (lead == 0x81 && trail == 0x5B))
                << name;
        }
        ASSERT_STREQ(g_force_names[c], name);
    }
}

}  // namespace
