// The line composer and the lines of situations 0 .. 99: the frame of every composed line,
// the faces, the hand-over of 100 .. 299, the refreshed "@m" and "@k" texts, the shape of
// every cell of the table, the printed lines, and the politeness rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "field/model/location.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "speech/address_forms.h"
#include "speech/conversation_lines.h"
#include "speech/line_composer.h"
#include "speech/lines_0_99.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"

namespace {

// Checks how compose_line builds a spoken line: the speaker's name, a break and the opening
// bracket, then the text, then the closing bracket, with the face as return value. The fixture
// keeps a small cast in character rows 0 to 6. compose() sets the speaker's speech type and
// register, and inner() verifies the frame and hands back the bare text. Further down, the line
// table is read directly through conversation_line_0_99 and compared with row rules written out
// here, and is_polite_to is run through its deciding steps.
constexpr int SPEAKER = 1;
constexpr int LISTENER = 2;
constexpr int THIRD = 3;
// Two monarchs, so that characters can be placed in the same force or in different ones.
constexpr int RULER_X = 4;
constexpr int RULER_Y = 5;
// The last character row that SetUp clears. A test that changes a higher row has to restore it
// itself.
constexpr int LAST_ROW = 6;
constexpr int PLACE_A = 50;
constexpr int PLACE_B = 52;

class LineComposer : public ::testing::Test {
  protected:
    void SetUp() override {
        // Row 0 is cleared too, because its name stands in for speakers outside the table.
        for (int c = 0; c <= LAST_ROW; ++c) {
            std::memset(&g_characters[c], 0, sizeof g_characters[c]);
            std::memset(g_character_names[c], 0, NAME_BYTES);
            std::memset(g_relations[c], 0, sizeof g_relations[c]);
            g_characters[c].race = RACE_HUMAN * 1000000;
        }
        std::strcpy(g_character_names[0], "－－－");
        std::strcpy(g_character_names[SPEAKER], "アルド");
        std::strcpy(g_character_names[LISTENER], "ベルナ");
        std::strcpy(g_character_names[THIRD], "カミル");
        // Only the speaker's view of the listener is set. Tests that need dislike overwrite this
        // one value with 0.
        g_relations[SPEAKER][LISTENER] = AFFINITY_NEUTRAL * 1000000;
        for (int r : {RULER_X, RULER_Y}) g_characters[r].job = JOB_MONARCH * 1000000;
        // A cleared place has no ruler until a case gives it one.
        for (int p : {PLACE_A, PLACE_B}) std::memset(&g_area_places[p], 0, sizeof g_area_places[p]);
    }

    // The composed line of the speaker, checked for its frame, with the name and brackets
    // taken off.
    static std::string inner(const char* buffer, int speaker) {
        std::string all(buffer);
        // An id outside the table is looked up as row 0, the same fallback the composer is
        // expected to make.
        std::string head = std::string(g_character_names[is_character_id(speaker) ? speaker : 0]) + "@n「";
        EXPECT_EQ(all.compare(0, head.size(), head), 0) << all;
        // The closing bracket takes 2 bytes in Shift-JIS. Without this check a short text would
        // make the length in the last line wrap around.
        if (all.size() < head.size() + 2) return "<too short>";
        EXPECT_EQ(all.substr(all.size() - 2), "」");
        return all.substr(head.size(), all.size() - head.size() - 2);
    }

    std::string compose(int speech_type, int situation, bool polite, int* face = nullptr) {
        g_characters[SPEAKER].speech_type = speech_type;
        // The field packs the master above 10000 and the direct superior below it. With the
        // listener as both it is 20002, and the speaker is polite; 0 leaves equals who speak
        // plainly.
        g_characters[SPEAKER].superiors = polite ? LISTENER * 10000 + LISTENER : 0;
        char buffer[LINE_BUFFER_BYTES];
        // Filled with junk and no terminator, so the composer has to start the text and end it by
        // itself.
        std::memset(buffer, 'x', sizeof buffer);
        int f = compose_line(buffer, SPEAKER, LISTENER, situation);
        if (face) *face = f;
        return inner(buffer, SPEAKER);
    }

    static void set_rank(int c, int rank) { g_characters[c].rank = rank * 1000000; }
    // The age is in the millions; age 20 is stored as 20070000, so the age has to be read with
    // lower digits present.
    static void set_age(int c, int age) { g_characters[c].age_sex = age * 1000000 + 70 * 1000; }
    static void serve(int c, int master) { g_characters[c].superiors = master * 10000 + master; }
    static void home_in(int c, int place) { g_characters[c].home = make_location(MAP_KIND_AREA, 100, place); }
};

// ---------------------------------------------------------------- the frame and the faces

TEST_F(LineComposer, SilenceAndRowlessSituationsInEverySpeechType) {
    // The types run past both ends of the table, so an unknown type must be handled as well.
    for (int type = -2; type <= 30; ++type) {
        for (bool polite : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << (polite ? " polite" : " plain"));
            int face = -1;
            EXPECT_EQ(compose(type, 0, polite, &face), "…。");
            EXPECT_EQ(face, LINE_FACE_PLAIN);
            // These situations have no row in the table, or lie outside the composer's range. The
            // frame is still written, with nothing between the brackets.
            for (int situation :
                 {-1, 2, 6, 8, 15, 22, 29, 37, 39, 47, 49, 56, 59, 64, 69, 76, 89, 300, 1000}) {
                EXPECT_EQ(compose(type, situation, polite, &face), "") << situation;
                EXPECT_EQ(face, LINE_FACE_PLAIN);
            }
        }
    }
}

TEST_F(LineComposer, FacesAndVoicelessSpeakers) {
    struct Case {
        int type, situation;
        const char* text;  // nullptr: any line that is not empty
        int face;
    };
    // A shout depends on type and situation together: 24, 26 and 27 shout in 28, while type 23
    // speaks there with a plain face. Types 25 and 26 have the common line in situation 30,
    // because that row ignores the speech type.
    const Case cases[] = {
        {26, 28, "ウッキャー！！", LINE_FACE_SHOUT},
        {27, 28, "ウガアアアア！！", LINE_FACE_SHOUT},
        {24, 28, "わたしを倒しにきた？@nその無謀さを悔いるがいいわ！", LINE_FACE_SHOUT},
        {23, 28, "ククク…我が糧となる@n人間がやってきたか。", LINE_FACE_PLAIN},
        {25, 28, "…。", LINE_FACE_PLAIN},
        {18, 28, "？", LINE_FACE_PLAIN},
        {0, 28, "英雄気取りか？@n生かしては返さんぞ！", LINE_FACE_PLAIN},
        {12, 28, "しねー！", LINE_FACE_PLAIN},
        {20, 28, "", LINE_FACE_PLAIN},
        // The beasts speak only in 28, the shout stays there.
        {26, 1, "", LINE_FACE_PLAIN},
        {24, 9, "", LINE_FACE_PLAIN},
        {20, 1, "", LINE_FACE_PLAIN},
        {26, 30, "領地の商業を盛んにします。@n商業が高くなれば収入を増えますぞ。", LINE_FACE_PLAIN},
        {25, 30, "領地の商業を盛んにします。@n商業が高くなれば収入を増えますぞ。", LINE_FACE_PLAIN},
        {25, 97, "…。", LINE_FACE_PLAIN},
        {19, 21, "？", LINE_FACE_PLAIN},
    };
    // Each case runs in both registers against one expected text, so a cell whose plain and polite
    // lines differ does not fit this list.
    for (const Case& c : cases)
        for (bool polite : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " situation " << c.situation);
            int face = -1;
            std::string text = compose(c.type, c.situation, polite, &face);
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(face, c.face);
        }
}

TEST_F(LineComposer, TheLadyClosesATalkByHerRegister) {
    // The register comes from the superiors field that compose() sets, so this covers the
    // politeness rule and the choice of column together.
    EXPECT_EQ(compose(11, 1, true), "はい。");
    EXPECT_EQ(compose(11, 1, false), "ごきげんよう。");
}

TEST_F(LineComposer, SpeakersOutsideTheTableSpeakUnderTheNameOfRowZero) {
    // One id is the reserved row, one is negative and one lies past the end.
    for (int speaker : {0, -5, 3000}) {
        char buffer[LINE_BUFFER_BYTES];
        EXPECT_EQ(compose_line(buffer, speaker, LISTENER, 0), LINE_FACE_PLAIN);
        EXPECT_EQ(inner(buffer, speaker), "…。");
        compose_line(buffer, speaker, LISTENER, 1);
        // Such a speaker has no voice of its own, so a row that depends on the speech type is
        // empty, while row 30 below still gives its common line.
        EXPECT_EQ(inner(buffer, speaker), "");
        compose_line(buffer, speaker, LISTENER, 30);
        EXPECT_EQ(inner(buffer, speaker), "領地の商業を盛んにします。@n商業が高くなれば収入を増えますぞ。");
        EXPECT_STREQ(g_text_slot_m, "－－－");
    }
}

TEST_F(LineComposer, EverySituationRefreshesTheNameAndTheFormOfAddress) {
    g_characters[SPEAKER].speech_type = 0;
    // The listener is ten years older, which makes the speaker polite under the age rule.
    set_age(SPEAKER, 20);
    set_age(LISTENER, 30);
    // One situation from the own table, one from each handed-on range, and one beyond each end.
    // The texts must be renewed even where no line comes out.
    for (int situation : {1, 150, 250, 300, -7}) {
        // Stale texts are planted in both slots, so a match below proves that this call wrote
        // them.
        std::strcpy(g_text_slot_m, "古い名前");
        std::strcpy(g_text_slot_k, "古い呼び名");
        char buffer[LINE_BUFFER_BYTES];
        compose_line(buffer, SPEAKER, LISTENER, situation);
        EXPECT_STREQ(g_text_slot_m, "アルド") << situation;
        EXPECT_STREQ(g_text_slot_k, "ベルナさん") << situation;
    }
}

TEST_F(LineComposer, HandsTheUpperSituationsOnUnchanged) {
    g_characters[SPEAKER].speech_type = 0;
    // Both ends of each range are included, since the hand-over changes between 199 and 200.
    for (int situation : {100, 150, 199, 200, 230, 299}) {
        char ours[LINE_BUFFER_BYTES], theirs[LINE_BUFFER_BYTES];
        const int face = compose_line(ours, SPEAKER, LISTENER, situation);
        const int expected = situation < 200 ? compose_line_100_199(theirs, SPEAKER, LISTENER, situation)
                                             : compose_line_200_299(theirs, SPEAKER, LISTENER, situation);
        // The whole buffer is compared, so the upper composers write the name and brackets
        // themselves and nothing is added around their result.
        EXPECT_STREQ(ours, theirs) << situation;
        EXPECT_EQ(face, expected) << situation;
    }
}

TEST_F(LineComposer, LongNamesAndTheBufferEnd) {
    // A 31-byte name with the longest line of the table still closes its bracket.
    std::strcpy(g_character_names[SPEAKER], "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯx");
    char buffer[LINE_BUFFER_BYTES];
    // The line of situation 98 has 108 bytes. With the name it comes to 31 + 2 + 2 + 108 + 2 = 145
    // bytes before the terminator.
    compose_line(buffer, SPEAKER, LISTENER, 98);
    EXPECT_EQ(inner(buffer, SPEAKER).size(), std::strlen(conversation_line_0_99(98, 0, 0)));

    // A name filling its 32 bytes without a terminator: "@m" keeps 30 bytes, whole characters.
    std::memcpy(g_character_names[SPEAKER], "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ", NAME_BYTES);
    compose_line(buffer, SPEAKER, LISTENER, 1);
    EXPECT_EQ(std::string(g_text_slot_m), "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ");
    // The frame still shows the full name: 32 bytes, then 2 for the break and 2 for the bracket.
    // Reading has to stop at the field's size, because there is no terminator to stop at.
    EXPECT_EQ(std::string(buffer).substr(0, 36), "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ@n「");

    // Appends stop before a character that does not fit whole.
    std::memset(buffer, 'a', 254);
    buffer[254] = '\0';
    // The character would take the text from 254 to 256 bytes, so nothing is added and the old
    // length is returned.
    EXPECT_EQ(append_line_text(buffer, "あ"), 254);
    EXPECT_EQ(buffer[254], '\0');
    // Cut back to 250, the text has room for two of the four characters; the third would again
    // reach 256.
    buffer[250] = '\0';
    EXPECT_EQ(append_line_text(buffer, "あいうえ"), 254);
    EXPECT_STREQ(buffer + 250, "あい");
    // A null text adds nothing and returns the present length, so a table cell without a line can
    // be passed straight in.
    EXPECT_EQ(append_line_text(buffer, nullptr), 254);
}

// ---------------------------------------------------------------- the table

bool in(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The rows that have a separate polite column.
bool is_polite_row(int s) {
    return in(s, {1, 3, 5, 7, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 96, 97});
}
// The rows with one common line for every speech type, in both registers.
bool is_fixed_row(int s) {
    return (s >= 30 && s <= 36) || (s >= 40 && s <= 46) || (s >= 50 && s <= 55) || (s >= 60 && s <= 63) ||
           (s >= 70 && s <= 75) || (s >= 90 && s <= 95) || s == 98 || s == 99;
}
// The order matters: common rows answer first, because they speak even for types without a voice.
// Situation 28 adds types 23 to 27 to the voiced ones, so type 24 has a line there but none in
// situation 9.
bool has_line(int s, int type) {
    const bool voice = (type >= 0 && type <= 19) || type == 25;
    if (s == 0 || is_fixed_row(s)) return true;
    if (is_polite_row(s) || s == 4) return voice;
    if (s == 28) return voice || (type >= 23 && type <= 27);
    return false;
}

// 1 when the text walks as whole Shift-JIS characters and every '@' starts "@n" or "@p" at a
// character boundary; counts them.
bool well_formed(const std::string& t, int& breaks, int& amounts) {
    // Both counters start over on each call, so the caller need not clear them.
    breaks = amounts = 0;
    for (size_t i = 0; i < t.size();) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        // The second byte of a Shift-JIS character can be 0x40, the code of '@'. Both bytes are
        // skipped together so that such a byte is not taken for a mark.
        if (sjis_is_lead_byte(c)) {
            // A lead byte at the very end is half a character.
            if (i + 1 >= t.size()) return false;
            i += 2;
            continue;
        }
        if (c == '@') {
            if (i + 1 >= t.size()) return false;
            if (t[i + 1] == 'n')
                ++breaks;
            else if (t[i + 1] == 'p')
                ++amounts;
            else
                return false;
            i += 2;
            continue;
        }
        ++i;
    }
    return true;
}

TEST_F(LineComposer, EveryCellOfTheTableHasTheShapeOfItsRow) {
    // Goes one situation past each end of the table, where no line may be found.
    for (int s = -1; s <= 100; ++s) {
        EXPECT_EQ(has_polite_column(s), is_polite_row(s) ? 1 : 0) << s;
        for (int type = -2; type <= 30; ++type) {
            SCOPED_TRACE(testing::Message() << "situation " << s << " type " << type);
            const char* plain = conversation_line_0_99(s, type, 0);
            const char* polite = conversation_line_0_99(s, type, 1);
            // Stops the test on a mismatch, since the lines are read below. The polite cell must
            // exist wherever the plain one does, even in rows without a polite column.
            ASSERT_EQ(plain != nullptr, has_line(s, type));
            ASSERT_EQ(polite != nullptr, has_line(s, type));
            if (plain == nullptr) continue;
            for (const char* line : {plain, polite}) {
                const std::string t(line);
                int breaks = 0, amounts = 0;
                EXPECT_FALSE(t.empty());
                // 108 bytes is the length of the longest line, that of situation 98. A longer one
                // would also weaken the buffer check for long names.
                EXPECT_LE(t.size(), 108u);
                EXPECT_TRUE(well_formed(t, breaks, amounts)) << t;
                EXPECT_LE(breaks, 2);
                // The price mark belongs to three rows. The types that answer with a bare mark or
                // dots, 18, 19 and 25, quote no price.
                const bool amount_row = in(s, {3, 5, 21}) && type >= 0 && type <= 17;
                EXPECT_EQ(amounts, amount_row ? 1 : 0) << t;
            }
            if (is_fixed_row(s) || s == 0) {
                // Tested before the type branches, because types 18, 19 and 25 also say the common
                // line in these rows.
                EXPECT_STREQ(plain, conversation_line_0_99(s, 0, 0));
                EXPECT_STREQ(polite, plain);
            } else if (type == 18 || type == 19) {
                EXPECT_STREQ(plain, "？");
                EXPECT_STREQ(polite, "？");
            } else if (type == 25) {
                EXPECT_STREQ(plain, "…。");
                EXPECT_STREQ(polite, "…。");
            } else if (type == 12 || type == 13 || !is_polite_row(s)) {
                // Types 12 and 13 keep one register even in rows that have a polite column.
                EXPECT_STREQ(polite, plain);
            }
        }
    }
}

TEST_F(LineComposer, PrintedLines) {
    struct Printed {
        int situation, type, polite;
        const char* text;
    };
    // Indexed by speech type 0 to 17, then by register with the plain line first.
    const char* const farewell[18][2] = {
        {"じゃあな。", "では。"},
        {"じゃあね。", "では。"},
        {"それじゃあな。", "そいじゃ。"},
        {"それじゃあね。", "それじゃ。"},
        {"では。", "では。"},
        {"では。", "では。"},
        {"そうか。", "それでは。"},
        {"そう。", "それでは。"},
        {"…。", "…。"},
        {"…。", "…。"},
        {"では。", "では。"},
        {"ごきげんよう。", "はい。"},
        {"じゃーね。", "じゃーね。"},
        {"ばいばい。", "ばいばい。"},
        {"さようか。", "では。"},
        {"はいはい。", "はい。"},
        {"うむ。", "では。"},
        {"そうか。", "では。"},
    };
    for (int type = 0; type < 18; ++type)
        for (int polite : {0, 1})
            EXPECT_STREQ(conversation_line_0_99(1, type, polite), farewell[type][polite]) << type << polite;
    // The text of situation 98 is split inside a break mark. Adjacent literals are joined, so the
    // compared string holds the whole mark.
    const Printed cases[] = {
        {3, 0, 0, "授業料は@pＧｏｌｄだ。@nやるか？"},
        {3, 0, 1, "授業料は@pＧｏｌｄです。@nよろしいですか？"},
        {5, 0, 0, "@pでどうだ？"},
        {5, 0, 1, "@pでどうですか？"},
        {21, 0, 0, "一泊@pだ。@n食事もサービスするぞ。"},
        {21, 0, 1, "一泊@pになります。"},
        {4, 0, 1, "よっし！"},
        {4, 11, 0, "わたくしの勝ちですわね。"},
        {97, 0, 0, "悪いがもう少し実力をつけてくれ。"},
        {97, 0, 1, "もう少し独力で腕を磨いた方がよいかと…。"},
        {97, 12, 0, "やだ、ぼくよりよわいもん"},
        {97, 12, 1, "やだ、ぼくよりよわいもん"},
        {30, 7, 1, "領地の商業を盛んにします。@n商業が高くなれば収入を増えますぞ。"},
        {90, 3, 0, "内政内容と行う者を選んで下さい。@n実行者を選択しない場合は士官某が行います。"},
        {91, 0, 0, "Ｒｅｓが足りないため実行できません。"},
        {92, 0, 0, "Ｇｏｌｄが足りないため実行できません。"},
        {93, 0, 0, "この項目は現状はこれ以上の上昇はできません。"},
        {94, 0, 0, "実行しますか？"},
        {95, 0, 0, "お疲れ様でした。"},
        {98, 0, 0,
         "領内付近の人の中から召抱えたい者と、@n説得担当者を選んで下さい。@"
         "n担当者を指定しない場合は士官某が行い"
         "ます。"},
        {99, 0, 0, "必ずや成功するでしょう。"},
    };
    for (const Printed& c : cases)
        EXPECT_STREQ(conversation_line_0_99(c.situation, c.type, c.polite), c.text)
            << c.situation << " " << c.type;
}

// ---------------------------------------------------------------- politeness

TEST_F(LineComposer, PolitenessTakesTheFirstStepThatDecides) {
    // Each case sets up only what its step needs on top of the fixture's neutral cast, then names
    // the listener to ask about.
    struct Case {
        const char* what;
        std::function<void()> set_up;
        int listener;
        int expected;
    };
    const Case cases[] = {
        {"no listener", [] {}, 0, 0},
        {"listener outside the table", [] {}, 3000, 0},
        {"master", [] { g_characters[SPEAKER].superiors = LISTENER * 10000 + THIRD; }, LISTENER, 1},
        {"direct superior", [] { g_characters[SPEAKER].superiors = THIRD * 10000 + LISTENER; }, LISTENER, 1},
        {"made from a unit type, even as master",
         [] {
             // Being the master would decide for politeness, so the answer 0 shows that the
             // listener's kind is looked at first.
             serve(SPEAKER, LISTENER);
             g_characters[LISTENER].kind = CHARACTER_KIND_TEMPLATE;
         },
         LISTENER, 0},
        {"a garrison captain of rank 9",
         [] {
             // Rank 9 against 0 would otherwise win on rank.
             set_rank(LISTENER, 9);
             g_characters[LISTENER].kind = CHARACTER_KIND_GARRISON;
         },
         LISTENER, 0},
        {"second parent", [] { g_characters[SPEAKER].parents = THIRD * 10000 + LISTENER; }, LISTENER, 1},
        {"outranking member of the same force",
         [] {
             // A shared master puts both in one force, where a single rank of difference is
             // enough.
             serve(SPEAKER, RULER_X);
             serve(LISTENER, RULER_X);
             set_rank(LISTENER, 1);
         },
         LISTENER, 1},
        {"equal rank in the same force",
         [] {
             serve(SPEAKER, RULER_X);
             serve(LISTENER, RULER_X);
             set_rank(SPEAKER, 3);
             set_rank(LISTENER, 3);
         },
         LISTENER, 0},
        {"rank 3 at home under the same ruler, in another place",
         [] {
             // The homes differ and only the ruler is shared, so it is the ruler that links the
             // two.
             g_area_places[PLACE_A].ruler = RULER_X;
             g_area_places[PLACE_B].ruler = RULER_X;
             home_in(SPEAKER, PLACE_A);
             home_in(LISTENER, PLACE_B);
             set_rank(LISTENER, 3);
         },
         LISTENER, 1},
        {"rank 3 at home in one place without a ruler",
         [] {
             // The counterpart: one shared home, but with no ruler there is no link.
             home_in(SPEAKER, PLACE_A);
             home_in(LISTENER, PLACE_A);
             set_rank(LISTENER, 3);
         },
         LISTENER, 0},
        {"rank 6 at home under the same ruler is step 7's",
         [] {
             // The same link as for rank 3, but at rank 6 it does not decide. The comparison of
             // ranks does, and equal ranks give 0.
             g_area_places[PLACE_A].ruler = RULER_X;
             home_in(SPEAKER, PLACE_A);
             home_in(LISTENER, PLACE_A);
             set_rank(SPEAKER, 6);
             set_rank(LISTENER, 6);
         },
         LISTENER, 0},
        {"rank 6 over rank 5",
         [] {
             // No force and no home is shared, so the higher rank alone decides.
             set_rank(SPEAKER, 5);
             set_rank(LISTENER, 6);
         },
         LISTENER, 1},
        {"a commoner to a knight he does not like",
         [] {
             set_rank(LISTENER, 4);
             g_relations[SPEAKER][LISTENER] = 0;
         },
         LISTENER, 1},
        {"a commoner to a knight he likes", [] { set_rank(LISTENER, 4); }, LISTENER, 0},
        {"a knight to a much older commoner he does not like",
         [] {
             // The listener is forty years older, which would decide under the age rule, but the
             // speaker's own rank settles it earlier.
             set_rank(SPEAKER, 4);
             g_relations[SPEAKER][LISTENER] = 0;
             set_age(SPEAKER, 20);
             set_age(LISTENER, 60);
         },
         LISTENER, 0},
        {"six years older, no forces",
         [] {
             // The limit is more than five years: 26 - 20 = 6 is polite, and the 5 of the next
             // case is not.
             set_age(SPEAKER, 20);
             set_age(LISTENER, 26);
         },
         LISTENER, 1},
        {"five years older, no forces",
         [] {
             set_age(SPEAKER, 20);
             set_age(LISTENER, 25);
         },
         LISTENER, 0},
        {"much older in another force",
         [] {
             // The listener now belongs to a force and the speaker does not, so even forty years
             // do not count.
             serve(LISTENER, RULER_Y);
             set_age(SPEAKER, 20);
             set_age(LISTENER, 60);
         },
         LISTENER, 0},
    };
    for (const Case& c : cases) {
        // The cases write to shared tables, so the fixture is rebuilt before each one. A new case
        // may only touch rows and places that SetUp clears.
        SetUp();
        c.set_up();
        EXPECT_EQ(is_polite_to(SPEAKER, c.listener), c.expected) << c.what;
    }
    // A speaker outside the table is polite to nobody, whatever state the last case left behind.
    EXPECT_EQ(is_polite_to(0, LISTENER), 0);
    EXPECT_EQ(is_polite_to(-1, LISTENER), 0);
}

}  // namespace
