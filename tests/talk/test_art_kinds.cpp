// The kinds of arts whose condition reads a group of skills or the defence skill: which skill
// counts, what the condition text names, and an unknown art's empty entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "state/items.h"
#include "talk/arts_tuition.h"
#include "talk_fixture.h"

namespace {

using namespace talk_test;

constexpr int ART = 60;

class ArtKinds : public TalkTest {
  protected:
    void TearDown() override {
        g_art_types[ART] = ArtRecord{};  // as in a fresh process
        std::memset(g_art_type_names[ART], 0, ART_NAME_BYTES);
        std::memset(g_art_type_descriptions[ART], 0, ART_DESCRIPTION_BYTES);
        TalkTest::TearDown();
    }
    // A level-3 art of the kind (required 12, fee 3000).
    static const ArtRecord& art(int kind) {
        ArtRecord& a = g_art_types[ART];
        a = ArtRecord{};
        a.art_type = ART;
        a.weapon_kind = kind;
        a.grade = 3;
        a.item_rule = 10000;
        std::snprintf(g_art_type_names[ART], ART_NAME_BYTES, "%s", "奥義");
        std::snprintf(g_art_type_descriptions[ART], ART_DESCRIPTION_BYTES, "%s", "説明");
        return a;
    }
};

TEST_F(ArtKinds, GroupKindsReadTheBestSkillOfTheirGroupOnly) {
    struct Case {
        int kind, counted, other;  // a skill of the group, and one outside it
        const char* text;
    } cases[] = {
        {25, SKILL_DEFENCE, 1, "防御Lv"}, {27, 8, 7, "弓or銃Lv"},
        {27, 6, 5, "弓or銃Lv"},           {28, 3, 4, "剣or小剣or大剣Lv"},
        {29, 8, 15, "いずれかの武器Lv"},  {29, 1, SKILL_DEFENCE, "いずれかの武器Lv"},
        {36, 20, 8, "いずれかの術Lv"},    {36, 15, 14, "いずれかの術Lv"},
    };
    g_characters[SECOND].gold = 3000;
    for (const Case& c : cases) {
        g_character_growth[SECOND] = CharacterGrowthRecord{};
        const ArtRecord& a = art(c.kind);
        g_character_growth[SECOND][c.other] = 9900;
        int r = 0, f = 0;
        EXPECT_EQ(check_art_condition(SECOND, a, &r, &f), 0) << "kind " << c.kind << " skill " << c.other;
        EXPECT_EQ(r, 12);
        g_character_growth[SECOND][c.counted] = 1199;
        EXPECT_EQ(check_art_condition(SECOND, a, &r, &f), 0) << "kind " << c.kind;
        g_character_growth[SECOND][c.counted] = 1200;
        EXPECT_EQ(check_art_condition(SECOND, a, &r, &f), 1) << "kind " << c.kind << " skill " << c.counted;
        char name[ART_CONDITION_NAME_BYTES], text[ART_CONDITION_TEXT_BYTES];
        build_art_condition_text(ART, text, SECOND, name);
        EXPECT_EQ(std::string(text), std::string("説明：習得条件　") + c.text + "12以上　授業料3000Gold")
            << "kind " << c.kind;
    }
}

TEST_F(ArtKinds, AnUnknownArtFillsAnEmptyEntry) {
    char name[ART_CONDITION_NAME_BYTES] = "x", text[ART_CONDITION_TEXT_BYTES] = "x";
    for (int id : {0, -1, ART_TYPE_ROWS}) {
        build_art_condition_text(id, text, SECOND, name);
        EXPECT_STREQ(name, "0") << id;
        EXPECT_STREQ(text, "0") << id;
    }
}

}  // namespace
