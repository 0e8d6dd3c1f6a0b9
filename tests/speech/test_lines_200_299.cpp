// The lines of situations 200 .. 299: the printed lines and faces, the shape of every cell
// for every speech type and register, and the item and art names frozen into 206 and 226.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "characters/sprites.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "speech/conversation_lines.h"
#include "speech/line_composer.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

// Both ids lie within rows 0 .. 3, which SetUp clears. Passing 0 as the listener means that no one
// is addressed.
constexpr int SPEAKER = 1;
constexpr int LISTENER = 2;

// Drives the composer from the global tables alone, without loading a world. The names and the
// slots "a" and "w" are written again before each test, so a test may overwrite them; line() sets
// the voice and the register before each line it composes.
class Lines200To299 : public ::testing::Test {
  protected:
    void SetUp() override {
        // Row 0 is cleared along with the others because plain lines pass it as the listener.
        for (int c = 0; c <= 3; ++c) {
            std::memset(&g_characters[c], 0, sizeof g_characters[c]);
            std::memset(g_character_names[c], 0, NAME_BYTES);
            std::memset(g_relations[c], 0, sizeof g_relations[c]);
        }
        std::strcpy(g_character_names[SPEAKER], "アルド");
        std::strcpy(g_character_names[LISTENER], "ベルナ");
        g_relations[SPEAKER][LISTENER] = 500 * 1000000;
        // 206 copies slot "a" into its line and 226 copies slot "w". 228 and 229 leave the codes
        // "@w" and "@a" in the text instead, so these two values must not show up there.
        std::strcpy(g_text_slot_a, "鋼の剣");
        std::strcpy(g_text_slot_w, "火炎術");
    }

    // The speaker's line between "@n「" and "」"; the listener is his master when polite
    // (always the polite register) and no one when plain.
    std::string line(int speech_type, int situation, bool polite, int* face = nullptr) {
        // Voice and superiors are both rewritten on each call. A plain call clears what a polite
        // one left behind, so calls may follow one another in any order.
        g_characters[SPEAKER].speech_type = speech_type;
        g_characters[SPEAKER].superiors = polite ? set_packed_digit(0, 10000, 0, LISTENER, 2) : 0;
        char buffer[LINE_BUFFER_BYTES];
        // The fill leaves no zero byte in the buffer, so the string read below ends where the
        // composer put its terminator and not at a zero that happened to be there.
        std::memset(buffer, 'x', sizeof buffer);
        int f = compose_line_200_299(buffer, SPEAKER, polite ? LISTENER : 0, situation);
        if (face) *face = f;
        std::string all(buffer);
        // Brackets take two bytes in this Shift-JIS text, hence the 2 in the checks and in the
        // cut. For "はい。" spoken by アルド the head is 6 + 2 + 2 = 10 bytes, the whole string 18, and
        // the part returned 18 - 10 - 2 = 6.
        std::string head = std::string(g_character_names[SPEAKER]) + "@n「";
        EXPECT_EQ(all.compare(0, head.size(), head), 0) << situation;
        EXPECT_GE(all.size(), head.size() + 2);
        EXPECT_EQ(all.substr(all.size() - 2), "」") << situation;
        return all.substr(head.size(), all.size() - head.size() - 2);
    }
};

// A null text leaves the wording unchecked and compares the face alone, while an empty string is a
// real expectation: nothing between the brackets.
struct PrintedLine {
    int situation;
    int speech_type;
    bool polite;
    const char* text;
    int face;
};

TEST_F(Lines200To299, PrintedLinesAndFaces) {
    // Types outside 0 .. 17 have no wording of their own, and the rows show what they get instead.
    // In 206 type 20 says the bare item name, type 18 adds "？" and type 25 adds "…。". In 226 the
    // art name is dropped, so just the mark remains, or nothing for types such as 22 and -1.
    const PrintedLine cases[] = {
        // Politeness only: the same two texts for every speech type, voiceless ones included.
        {200, 0, false, "わかった。@n気をつけるんだぞ。", 0},
        {200, 0, true, "ははっ。@nどうぞお気をつけて。", 0},
        {200, 18, false, "わかった。@n気をつけるんだぞ。", 0},
        {200, 20, true, "ははっ。@nどうぞお気をつけて。", 0},
        {200, 25, false, "わかった。@n気をつけるんだぞ。", 0},
        {202, 11, false, "はい。", 0},
        {202, 26, true, "かしこまりました。", 0},
        // The copied item and art names.
        {206, 0, false, "鋼の剣を@n売りたいのだが。", 0},
        {206, 0, true, "鋼の剣を@n売りたいのですが。", 0},
        {206, 20, false, "鋼の剣", 0},
        {206, -3, true, "鋼の剣", 0},
        {206, 18, false, "鋼の剣？", 0},
        {206, 25, true, "鋼の剣…。", 0},
        {226, 0, false, "よし、では始めよう。@n火炎術というのはな…。", 0},
        {226, 19, false, "？", 0},
        {226, 25, true, "…。", 0},
        {226, 22, false, "", 0},
        {226, -1, true, "", 0},
        // Placeholders kept for drawing time.
        {228, 0, false, "@wを教えて欲しい。", 0},
        {229, 0, false, "@aの@n修理を頼む。", 0},
        {231, 0, false, "@k、@n武器屋に行きたいのだが。", 0},
        {234, 0, false, "@pに@iと@n呼ばれる所がある。", 0},
        // Fixed texts, whatever the speaker.
        {237, 0, false, "残念ですがあなたは@n我が国に入隊できません。@n理由はお教えできません。", 0},
        {237, 27, true, "残念ですがあなたは@n我が国に入隊できません。@n理由はお教えできません。", 0},
        {247, 5, false, "得られる利益は領地によって異なります。@n交戦状態の勢力の領地には派遣できません。",
         0},
        {248, 20, true, "対象領地と隊長を選んで下さい。@n現在士官某は全て任務中です。", 0},
        // Faces.
        {245, 0, false, "これまでだ！@n神妙にするがいい！", 1},
        {245, 12, true, "おまえをたいほする！", 1},
        {245, 3, false, nullptr, 1},
        {245, 1, true, nullptr, 1},
        {245, 10, false, nullptr, 1},
        {245, 13, false, nullptr, 1},
        {245, 2, false, nullptr, 0},
        {245, 11, false, nullptr, 0},
        {245, 18, false, "？", 0},
        {249, 12, false, "うわっ！@kだ！@nえんがちょー！", 1},
        {249, 0, true, "お前のような奴と@n話すことなどない。", 0},
        {249, 13, false, nullptr, 0},
        // Voiceless speakers and situations without a row.
        {230, 18, false, "？", 0},
        {230, 25, true, "…。", 0},
        {230, 20, false, "", 0},
        {250, 26, true, "", 0},
        {251, 0, false, "", 0},
        {299, 12, true, "", 0},
    };
    for (const PrintedLine& c : cases) {
        // -1 is not an expected face, so a match can come only from the value the composer
        // returned.
        int face = -1;
        std::string text = line(c.speech_type, c.situation, c.polite, &face);
        SCOPED_TRACE(testing::Message() << "situation " << c.situation << " type " << c.speech_type
                                        << (c.polite ? " polite" : " plain"));
        if (c.text) {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(face, c.face);
    }
}

// The index in both arrays is the speech type, so their order must not change. Some voices share a
// text, such as 4 and 5, and types 12 and 13 say the same in both registers, so the lines are
// compared whole and not tested for being different.
TEST_F(Lines200To299, AcceptingAnOrderInEveryVoice) {
    const char* const plain[18] = {
        "おう、まいど。",
        "ええ、わかったわ。",
        "おうよ！",
        "あいよ！",
        "かしこまりました。",
        "かしこまりました。",
        "ああ。",
        "ええ。",
        "む…。",
        "ええ。",
        "うむ、まかせておけ。",
        "わかりましたわ。",
        "はーい！",
        "はーい！",
        "うむ。",
        "あいよ。",
        "承知した。",
        "わかった。",
    };
    // Two types to a row: 0 and 1 come first, 16 and 17 last.
    const char* const polite[18] = {
        "承知しました。",   "わかりました。",
        "へい、ただいま。", "はい、任せて下さい。",
        "承知しました。",   "承知しました。",
        "ははっ。",         "わかりました。",
        "はっ。",           "はい。",
        "承知しましたぞ。", "はい、わかりましたわ。",
        "はーい！",         "はーい！",
        "ははっ。",         "はい、おまかせ下さい。",
        "承知しましたぞ。", "ははっ、おまかせ下さい。",
    };
    for (int t = 0; t < 18; ++t) {
        EXPECT_EQ(line(t, 230, false), plain[t]) << "type " << t;
        EXPECT_EQ(line(t, 230, true), polite[t]) << "type " << t;
    }
}

// The placeholders a row may carry besides "@n" (for speech types 0 .. 17).
std::string allowed_placeholders(int situation, int speech_type) {
    switch (situation) {
        case 228: return "w";
        case 229: return "a";
        case 231:
        case 232:
        case 233: return "k";
        // The letters are in sorted order because the cell test sorts what it collects. 234 prints
        // "@p" before "@i", which gives "pi", sorted to "ip". A code printed twice would fail as
        // well, since repeats are collected too.
        case 234: return "ip";
        case 249: return speech_type == 12 ? "k" : "";
        default: return "";
    }
}

// True for the situations where one text serves every speech type and both registers. 200 and 202
// are not among them: they ignore the voice but still differ by register, so the cell test handles
// them by a separate flag.
bool is_fixed_row(int situation) {
    return (situation >= 207 && situation <= 225) || situation == 236 || situation == 237 ||
           (situation >= 238 && situation <= 240) || (situation >= 246 && situation <= 248);
}

// Visits 51 situations, 33 speech types and 2 registers, 3366 cells in all. The chain of
// conditions first settles which text a cell must have; what is not expected to be empty then goes
// on to the checks of length, characters, breaks and placeholders.
TEST_F(Lines200To299, EveryCellIsAShortWellFormedLineInItsVoice) {
    // The longest name and the longest item and art names, to show the composed line fits.
    std::strcpy(g_character_names[SPEAKER], "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ1");  // 31 bytes
    std::strcpy(g_text_slot_a, "");
    std::strcpy(g_text_slot_w, "");
    for (int situation = 200; situation <= 250; ++situation) {
        // Speech type 0 supplies the reference texts for rows that ignore the voice. Each return
        // value is a separate string, so the later calls of line() leave both intact.
        const std::string fixed_plain = line(0, situation, false);
        const std::string fixed_polite = line(0, situation, true);
        // The range runs past both ends of 0 .. 17 to include the voiceless types and numbers that
        // belong to no voice.
        for (int type = -2; type <= 30; ++type) {
            for (bool polite : {false, true}) {
                SCOPED_TRACE(testing::Message() << "situation " << situation << " type " << type
                                                << (polite ? " polite" : " plain"));
                std::string text = line(type, situation, polite);
                bool by_politeness_only = situation == 200 || situation == 202;
                // This test has to come before the ones for voiceless types, because these rows
                // give even those speakers the full sentence: 200 in type 25 is "わかった。" and what
                // follows, not "…。".
                if (is_fixed_row(situation) || by_politeness_only) {
                    EXPECT_EQ(text, polite ? fixed_polite : fixed_plain);
                    if (is_fixed_row(situation)) {
                        EXPECT_EQ(fixed_plain, fixed_polite);
                    }
                } else if (type == 18 || type == 19) {
                    EXPECT_EQ(text, "？");
                } else if (type == 25) {
                    EXPECT_EQ(text, "…。");
                } else if (type < 0 || type > 17) {
                    EXPECT_EQ(text, "");
                    // An empty line is the right result here and would fail the non-empty check
                    // below, so the remaining checks are skipped for this cell.
                    continue;
                }
                ASSERT_FALSE(text.empty());
                EXPECT_LE(text.size(), 80u);
                // Two-byte characters only, so the drawing codes stay on even offsets; at most
                // two line breaks and only the row's own placeholders.
                int breaks = 0;
                std::string placeholders;
                // Steps of two fit both kinds of unit, a two-byte character and "@" with its
                // letter. "@wを教えて" is read as "@w" at 0 and "を" at 2. A half-width letter in
                // between would fail the lead-byte check at its own offset.
                for (std::size_t i = 0; i < text.size(); i += 2) {
                    if (text[i] == '@') {
                        // An "@" as the last byte would have no letter after it to read.
                        ASSERT_LT(i + 1, text.size());
                        if (text[i + 1] == 'n')
                            ++breaks;
                        else
                            placeholders += text[i + 1];
                    } else {
                        ASSERT_TRUE(sjis_is_lead_byte(static_cast<unsigned char>(text[i]))) << "byte " << i;
                    }
                }
                EXPECT_LE(breaks, 2);
                // Types above 17 get this far only with a mark, a fixed text or a line of 200 or
                // 202, none of which may hold a placeholder. Negative types do go through the
                // lookup, but the rows that let them get here have no entry in it and yield an
                // empty string.
                std::string expected = type <= 17 ? allowed_placeholders(situation, type) : "";
                std::string sorted = placeholders;
                std::sort(sorted.begin(), sorted.end());
                EXPECT_EQ(sorted, expected);
            }
        }
        // The two registers of a row with both are really two columns.
        if (!is_fixed_row(situation) && situation != 204 && situation != 205 && situation != 243 &&
            situation != 245 && situation != 249) {
            // Both strings come from speech type 0, so the difference is shown for that voice
            // alone. Another voice may use one text for both, as types 12 and 13 do in 230.
            EXPECT_NE(fixed_plain, fixed_polite);
        }
    }
}

TEST_F(Lines200To299, ItemAndArtNamesAreFrozenWholeAndBounded) {
    // Frozen at composing time: changing "@a" later leaves 206 as it was.
    char buffer[LINE_BUFFER_BYTES];
    // The composer is called directly here because the finished buffer has to be compared after
    // the slot has changed. Superiors are still zero from SetUp, which gives the plain register.
    g_characters[SPEAKER].speech_type = 0;
    compose_line_200_299(buffer, SPEAKER, 0, 206);
    std::strcpy(g_text_slot_a, "樫の杖");
    EXPECT_STREQ(buffer, "アルド@n「鋼の剣を@n売りたいのだが。」");

    // A full 32-byte text without a terminator: 31 bytes at most, never half a character.
    // One ASCII byte first puts the 32nd byte on a lead byte.
    std::string odd = "x";
    while (odd.size() < 40) odd += "剣";
    // odd grows to 1 + 20 * 2 = 41 bytes, so the copy fills all 32 bytes of the slot and brings no
    // terminator. Its characters begin at odd offsets, the last of them at 31, where only the lead
    // byte fits.
    std::memcpy(g_text_slot_a, odd.data(), TEXT_SLOT_BYTES);
    // Starting one byte later puts the characters on even offsets, so the slot holds exactly 16 of
    // them. A limit of 31 bytes would then split the last one, whose bytes are at 30 and 31.
    std::memcpy(g_text_slot_w, odd.data() + 1, TEXT_SLOT_BYTES);
    std::string sold = line(0, 206, false);
    // 31 bytes are "x" and 15 whole characters, so the limit is used to the full.
    EXPECT_EQ(sold, odd.substr(0, 31) + "を@n売りたいのだが。");
    std::string taught = line(0, 226, true);
    // Here the cut falls back to 30 bytes, 15 whole characters, as a 31st byte would be half of
    // the next one.
    EXPECT_EQ(taught, "では、始めさせていただきます。@n" + odd.substr(1, 30) + "というのはですね…。");

    // The longest name with the longest copies still closes its bracket inside the buffer.
    std::strcpy(g_character_names[SPEAKER], "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ1");
    // Both slots still hold their 32 unterminated bytes. 226 in the polite register of type 0 then
    // takes 31 + 4 bytes for name and opening, 32 up to the break, 30 for the art, 20 for the rest
    // and 2 for the bracket: 119 and the terminator.
    for (int situation : {206, 226}) {
        for (int type = 0; type <= 17; ++type) {
            for (bool polite : {false, true}) {
                // The same preparation as in line(), repeated because the length is measured on
                // the raw buffer.
                g_characters[SPEAKER].speech_type = type;
                g_characters[SPEAKER].superiors = polite ? set_packed_digit(0, 10000, 0, LISTENER, 2) : 0;
                compose_line_200_299(buffer, SPEAKER, polite ? LISTENER : 0, situation);
                std::size_t n = std::strlen(buffer);
                ASSERT_LT(n, sizeof buffer);
                EXPECT_EQ(std::string(buffer + n - 2), "」") << situation << " type " << type;
            }
        }
    }
}

TEST_F(Lines200To299, ComposeLineHandsOnAndRefreshesTheSpeakerName) {
    char buffer[LINE_BUFFER_BYTES];
    // An old name in slot "m" makes it visible that composing replaces it with the speaker's.
    std::strcpy(g_text_slot_m, "古い名前");
    g_characters[SPEAKER].speech_type = 4;
    g_characters[SPEAKER].superiors = set_packed_digit(0, 10000, 0, LISTENER, 2);
    EXPECT_EQ(compose_line(buffer, SPEAKER, LISTENER, 202), 0);
    EXPECT_STREQ(buffer, "アルド@n「かしこまりました。」");
    EXPECT_STREQ(g_text_slot_m, "アルド");
    g_characters[SPEAKER].speech_type = 12;
    // The return value is the face of the range's own composer: 1 for this shout of type 12, and 0
    // for 275 below, which has no text and gives empty brackets.
    EXPECT_EQ(compose_line(buffer, SPEAKER, LISTENER, 249), 1);
    EXPECT_EQ(compose_line(buffer, SPEAKER, LISTENER, 275), 0);
    EXPECT_STREQ(buffer, "アルド@n「」");
}

// The acceptance run on the sample world: a real vassal speaks every situation 200 .. 299 in
// every speech type, to his master (polite) and to no one (plain).
class Lines200To299World : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        // A skip in SetUp keeps the test body from running, so the body may count on a world being
        // open.
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under " << world_.game();
    }
};

TEST_F(Lines200To299World, EverySituationInEveryVoiceOnTheSampleWorld) {
    int speaker = 0, master = 0;
    // Takes the first named character whose master is a valid id and whom the composer's own rule
    // makes polite to that master. The id is tested before it is used for the register.
    for (int c = 1; c <= CHARACTER_LAST && speaker == 0; ++c) {
        int m = character_master(g_characters[c]);
        if (g_character_names[c][0] != '\0' && is_character_id(m) && is_polite_to(c, m) == 1) {
            speaker = c;
            master = m;
        }
    }
    ASSERT_NE(speaker, 0) << "the sample world has no vassal";
    const char* item = nullptr;
    for (int i = 1; i < ITEM_ROWS && item == nullptr; ++i)
        if (g_item_names[i][0] != '\0') item = g_item_names[i];
    ASSERT_NE(item, nullptr);
    // The loops overwrite the speech type in the world's table, so the speaker's own is kept and
    // put back at the end.
    const int own_type = g_characters[speaker].speech_type;
    const std::string head = std::string(g_character_names[speaker]) + "@n「";

    char buffer[LINE_BUFFER_BYTES];
    for (int type = -1; type <= 29; ++type) {
        g_characters[speaker].speech_type = type;
        for (int listener : {0, master}) {
            for (int situation = 200; situation <= 299; ++situation) {
                // The slot is filled anew for each line because the step for 206 below overwrites
                // it.
                copy_text_bounded(g_text_slot_a, TEXT_SLOT_BYTES, item);
                int face = compose_line(buffer, speaker, listener, situation);
                SCOPED_TRACE(testing::Message()
                             << "situation " << situation << " type " << type << " listener " << listener);
                std::string all(buffer);
                ASSERT_LT(all.size(), sizeof buffer);
                ASSERT_EQ(all.compare(0, head.size(), head), 0);
                ASSERT_EQ(all.substr(all.size() - 2), "」");
                std::size_t line_bytes = all.size() - head.size() - 2;
                if (situation > 250) {
                    EXPECT_EQ(line_bytes, 0u);
                }
                // Other types are left out, since most rows give some of them an empty line.
                if (situation <= 250 && type >= 0 && type <= 17) {
                    EXPECT_GT(line_bytes, 0u);
                }
                if (face != 0) {
                    EXPECT_TRUE(situation == 245 || situation == 249);
                }
                // The slot is changed after composing, yet the buffer must still have the item's
                // name straight after the opening bracket. This holds for voiceless types too,
                // which say at least the bare name in 206.
                if (situation == 206) {
                    std::strcpy(g_text_slot_a, "");
                    EXPECT_EQ(std::string(buffer).compare(head.size(), std::strlen(item), item), 0);
                }
            }
        }
    }

    // The talk windows as a player sees them: the boy shouting at a villain, the arrest shouted,
    // a lesson with the art's name and a dungeon rumour with its direction and place.
    std::strcpy(g_text_slot_w, "ファイアボール");
    std::strcpy(g_text_slot_p, "北");
    std::strcpy(g_text_slot_i, "嘆きの洞窟");
    build_character_sprites(speaker);
    SetDrawScreen(DX_SCREEN_BACK);
    // The filled box covers the whole screen and gives the windows a plain backdrop.
    DrawBox(0, 0, 1024, 768, GetColor(60, 90, 60), TRUE);
    // Two columns, at x 20 and 520, and three rows, at y 20, 200 and 380. Listener 0 selects the
    // plain register and the master the polite one.
    const struct {
        int type, listener, situation, x, y;
    } windows[] = {
        {12, master, 249, 20, 20},   {3, 0, 245, 520, 20}, {0, 0, 226, 20, 200},
        {11, master, 226, 520, 200}, {0, 0, 234, 20, 380}, {13, master, 241, 520, 380},
    };
    for (const auto& w : windows) {
        g_characters[speaker].speech_type = w.type;
        // The text "0" makes the window compose the line from the situation, and the composed
        // line's own face is used in place of the 0 passed here.
        show_talk_window_at(speaker, w.listener, "0", 0, w.situation, w.x, w.y, 6);
    }
    EXPECT_TRUE(headless::save_back_png((world_.screens() / "talk_windows_200_299.png").string().c_str()));
    g_characters[speaker].speech_type = own_type;
}

}  // namespace
