// Battle lines: the catalogue against its situation table and quoted cells,
// filling one line or all of them, and the characters made by the generators
// and reset in the line editor.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "characters/character_sheet.h"
#include "characters/creatures.h"
#include "characters/sprites.h"
#include "characters/random_characters.h"
#include "frontend/dialogue_editor.h"
#include "kit_headless.h"
#include "shell/test_draw_fixture.h"
#include "speech/battle_line_catalogue.h"
#include "speech/battle_lines.h"
#include "state/characters.h"
#include "state/government.h"
#include "support/sample_world.h"

namespace {

// Checks the catalogue of battle lines and the code that copies it into characters. A line is
// found by situation, 1 to 54, and by speech type, which is mapped to a column; with it goes a
// balloon flag that is stored in the millions of g_line_faces. The catalogue is first compared
// with tables written out here, and the later tests then use the catalogue itself, through cell
// and flag, as the expected value for direct filling, the line editor, the character generators
// and the character sheet. This array gives the speech type of each column, and types 18 to 22
// have none.
const int COLUMN_TYPES[BATTLE_LINE_COLUMNS] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                               12, 13, 14, 15, 16, 17, 23, 24, 25, 26, 27};

// Speech types whose line carries balloon flag 1, by situation (ranges as "a-b").
const char* const FLAG_ONE[BATTLE_LINE_SITUATIONS] = {"0-5,10-17,26,27",
                                                      "0-5,10-13,15-17,26,27",
                                                      "0-7,10-17,23,24,26,27",
                                                      "0-5,10-17,27",
                                                      "0-5,10-12,16,17,26,27",
                                                      "0-3,11-17,26,27",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "2,3",
                                                      "",
                                                      "",
                                                      "",
                                                      "12,26",
                                                      "2,3,12-15,26,27",
                                                      "2,3,8,10,11,14,16,17,26,27",
                                                      "",
                                                      "12,13",
                                                      "0-3,10,12,13,16,17,26,27",
                                                      "",
                                                      "3,12,13,26",
                                                      "12,27",
                                                      "12,27",
                                                      "2,3,12,13,26",
                                                      "0-7,10-17,23,24,26,27",
                                                      "12,13,15,16,27",
                                                      "0-7,10-17,23,24,26,27",
                                                      "0,3,26,27",
                                                      "16,17,26,27",
                                                      "3,10-13,16,17,26,27",
                                                      "26",
                                                      "12,13,26",
                                                      "10,26,27",
                                                      "26",
                                                      "26",
                                                      "26,27",
                                                      "0-3,10,11,16,26",
                                                      "0,1,12,16,26",
                                                      "12,13,17,26",
                                                      "1,3,5,12,13,16,17,26,27",
                                                      "26",
                                                      "10,11",
                                                      "0-2,26,27",
                                                      "12,13,26,27",
                                                      "12,13,26,27",
                                                      "12,13,26,27",
                                                      "12,13,26",
                                                      "12,13,26,27",
                                                      "2,3,10-13,26,27",
                                                      "0,2,10-13,16,17,26,27",
                                                      "12,13,16,17,23,24,26"};

// Turns a list such as "0-5,26" into the set 0, 1, 2, 3, 4, 5, 26. The first part ends at the
// comma at index 3 and the next starts at 4. An empty list never enters the loop and gives an
// empty set, which stands for a situation without any flag.
std::set<int> parse_types(const std::string& list) {
    std::set<int> out;
    size_t i = 0;
    while (i < list.size()) {
        size_t end = list.find(',', i);
        if (end == std::string::npos) end = list.size();
        const std::string part = list.substr(i, end - i);
        const size_t dash = part.find('-');
        // Without a dash the position is npos, and substr then returns the whole part, so a single
        // number is read by the same line and becomes a range of one.
        const int a = std::stoi(part.substr(0, dash));
        const int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
        for (int t = a; t <= b; ++t) out.insert(t);
        i = end + 1;
    }
    return out;
}

// The type must have a column: battle_line_column gives -1 for others, which would index before
// the table. Situations count from 1, the table from 0.
const char* cell(int situation, int type) {
    return BATTLE_LINE_TEXTS[battle_line_column(type)][situation - 1];
}
// The index order is the reverse of the text table: situation first, then column.
int flag(int situation, int type) { return BATTLE_LINE_FLAGS[situation - 1][battle_line_column(type)]; }

bool has(const char* text, const char* what) { return std::strstr(text, what) != nullptr; }

// Walks each situation and each type that has a column. Texts must be 1 to 52 bytes long, the flag
// must agree with FLAG_ONE, and a placeholder may stand only in the situations that allow it.
TEST(BattleLineCatalogue, EveryCellAgainstTheTableAndThePlaceholderRules) {
    // The situations whose text may contain @k. The rule works in one direction: a text here may
    // also do without it.
    const std::set<int> k_situations = {29, 32, 33, 34, 35, 42, 43, 44, 46, 49, 50, 53};
    for (int s = 1; s <= BATTLE_LINE_SITUATIONS; ++s) {
        const std::set<int> ones = parse_types(FLAG_ONE[s - 1]);
        for (int type : COLUMN_TYPES) {
            const char* t = cell(s, type);
            // Has to stop the test, since the length checks below would read through a null
            // pointer.
            ASSERT_NE(t, nullptr);
            SCOPED_TRACE(std::to_string(s) + " / " + std::to_string(type));
            EXPECT_GT(std::strlen(t), 0u);
            EXPECT_LE(std::strlen(t), 52u);
            EXPECT_EQ(flag(s, type), ones.count(type) ? 1 : 0);
            // @w is allowed for all types in situations 2, 3, 5 and 6, but in situation 15 only
            // for types 8 and 9.
            const bool w_ok = s == 2 || s == 3 || s == 5 || s == 6 || (s == 15 && (type == 8 || type == 9));
            if (!w_ok) {
                EXPECT_FALSE(has(t, "@w"));
            }
            if (!k_situations.count(s)) {
                EXPECT_FALSE(has(t, "@k"));
            }
            if (s != 31 && s != 41 && s != 48) {
                EXPECT_FALSE(has(t, "@m"));
            }
        }
    }
    // The gap from 18 to 22 is tested together with values before the first type and after the
    // last one.
    for (int type : {-1, 18, 19, 20, 21, 22, 28, 100}) EXPECT_EQ(battle_line_column(type), -1) << type;
}

// Compares literal texts, so a shifted row or column in the catalogue shows up even where lengths,
// flags and placeholders would still pass.
TEST(BattleLineCatalogue, QuotedCells) {
    // One row per column in the order of COLUMN_TYPES, holding the texts of situations 1 and 2.
    const char* const first[BATTLE_LINE_COLUMNS][2] = {{"はっ！", "いくぞ！@n@w！"},
                                                       {"やっ！", "いくわよ！@n@w！"},
                                                       {"おりゃっ！", "くらいやがれ！@n@w！"},
                                                       {"うりゃっ！", "くらいな！@n@w！"},
                                                       {"たっ！", "いきますよ！@n@w！"},
                                                       {"やあっ！", "受けてみなさい！@n@w！"},
                                                       {"はっ！", "死ね…！@n@w！"},
                                                       {"たっ！", "邪魔よ。@n@w！"},
                                                       {"…！", "…@w！"},
                                                       {"…！", "@w…。"},
                                                       {"せいっ！", "さがれ下郎！@n@w！"},
                                                       {"ええい！", "さがりなさいっ！@n@w！"},
                                                       {"やー！", "ひっさつ！@nなんとかかんとか！"},
                                                       {"えい！", "こないでよー！"},
                                                       {"どりゃ！", "ほれほれいくぞ。@n@w！"},
                                                       {"そりゃ！", "参ります！@n@w！"},
                                                       {"ぬんっ！", "くらうがいい！@n@w！"},
                                                       {"やっ！", "受けよ！この技を！@n@wッ！"},
                                                       {"はっ！", "これならどうだ？@n@w！"},
                                                       {"ふっ！", "死になさい。@n@w！"},
                                                       {"…。", "…。"},
                                                       {"ガーッ！", "ウガーォ！"},
                                                       {"グオオッ！", "シネェ！"}};
    // Repeats the first two entries of FLAG_ONE cell by cell. Only type 14 differs between the
    // two: flag 1 in situation 1 and 0 in situation 2.
    const int first_flags[BATTLE_LINE_COLUMNS][2] = {
        {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 1},
        {1, 1}, {1, 1}, {1, 0}, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 1}};
    for (int col = 0; col < BATTLE_LINE_COLUMNS; ++col) {
        const int type = COLUMN_TYPES[col];
        for (int s = 1; s <= 2; ++s) {
            EXPECT_STREQ(cell(s, type), first[col][s - 1]) << type << " " << s;
            EXPECT_EQ(flag(s, type), first_flags[col][s - 1]) << type << " " << s;
        }
    }
    // Single cells picked mostly for their placeholders, with @k, @m and @w each at the start of a
    // text or within it.
    const struct {
        int situation, type;
        const char* text;
        int flag;
    } quoted[] = {
        {29, 0, "さすがだな@n@k！", 0},
        {32, 0, "@kよ、@n手加減はしないぞ。", 0},
        {33, 16, "@k！@n貴様こそ我が生涯の敵！", 1},
        {53, 0, "@kーーっ！！@n…ただで済むとは思うなよ！！", 1},
        {31, 16, "我が名は@m@n正々堂々と勝負だ！", 0},
        {41, 0, "俺は@m！@n相手になろう！", 1},
        {48, 5, "@m、参ります！", 0},
        {15, 8, "@w", 0},
        {15, 9, "@w", 0},
    };
    for (const auto& q : quoted) {
        EXPECT_STREQ(cell(q.situation, q.type), q.text) << q.situation << " " << q.type;
        EXPECT_EQ(flag(q.situation, q.type), q.flag) << q.situation << " " << q.type;
    }
    for (int s = 1; s <= BATTLE_LINE_SITUATIONS; ++s) {
        // Type 25 has the same silent text throughout except in situations 19, 23, 24 and 30, and
        // it never carries the flag.
        const char* expected = s == 19 ? "！！" : s == 23 ? "！？" : (s == 24 || s == 30) ? "！" : "…。";
        EXPECT_STREQ(cell(s, 25), expected) << s;
        EXPECT_EQ(flag(s, 25), 0) << s;
    }
}

// ---------------------------------------------------------------- filling

constexpr int ROW = 2711;

// Gives one character row a known content before each test. Each line holds the same dash, so a
// written line stands out from an untouched one.
class FillBattleLines : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&g_characters[ROW], 0, sizeof g_characters[ROW]);
        for (int i = 0; i < CHARACTER_LINE_COUNT; ++i) std::strcpy(g_character_lines[ROW][i], "－");
        // Odd lines start with flag 1 and even ones with flag 0, all with the remainder 42. A fill
        // can then be seen both to set and to clear the flag, and a lost remainder is noticed.
        for (int i = 0; i < CHARACTER_LINE_COUNT; ++i) g_line_faces[ROW][i] = 1000000 * (i % 2) + 42;
    }
};

TEST_F(FillBattleLines, WritesTheCellAndKeepsTheRemainder) {
    g_characters[ROW].speech_type = 0;
    fill_battle_line(ROW, 7);  // flag 0 over an old flag 1
    EXPECT_STREQ(g_character_lines[ROW][7], cell(7, 0));
    EXPECT_EQ(g_line_faces[ROW][7], 42);
    fill_battle_line(ROW, 2);  // flag 1 over an old flag 0
    EXPECT_STREQ(g_character_lines[ROW][2], "いくぞ！@n@w！");
    EXPECT_EQ(g_line_faces[ROW][2], 1000042);
    // Nothing outside 1 .. 54, nor for ids outside the table.
    for (int s : {-1, -5, 55, 79, 80, 91}) fill_battle_line(ROW, s);
    // One id below the table and one just past its end. Both must be ignored, as an index built
    // from them would write into other memory.
    fill_battle_line(-1, 3);
    fill_battle_line(CHARACTER_ROWS, 3);
    for (int i = 55; i < CHARACTER_LINE_COUNT; ++i) {
        EXPECT_STREQ(g_character_lines[ROW][i], "－") << i;
        EXPECT_EQ(g_line_faces[ROW][i], 1000000 * (i % 2) + 42) << i;
    }
    EXPECT_STREQ(g_character_lines[ROW][3], "－");
}

TEST_F(FillBattleLines, AllRemakesTheGreetingAndLeaves55To91) {
    g_characters[ROW].speech_type = 25;
    std::strcpy(g_character_lines[ROW][0], "old");
    g_line_faces[ROW][0] = 1000042;
    fill_battle_lines(-1, ROW);
    // The greeting pass cleared line 0's flag, whatever text it chose.
    EXPECT_EQ(g_line_faces[ROW][0], 42);
    EXPECT_STREQ(g_character_lines[ROW][19], "！！");
    EXPECT_STREQ(g_character_lines[ROW][36], "…。");
    for (int s = 1; s <= 54; ++s) EXPECT_EQ(g_line_faces[ROW][s], 42) << s;
    for (int i = 55; i < CHARACTER_LINE_COUNT; ++i) EXPECT_STREQ(g_character_lines[ROW][i], "－") << i;

    // Filling again leaves every byte as it was.
    std::vector<char> lines(sizeof g_character_lines[ROW]);
    std::memcpy(lines.data(), g_character_lines[ROW], lines.size());
    std::vector<int> faces(g_line_faces[ROW], g_line_faces[ROW] + CHARACTER_LINE_COUNT);
    fill_battle_lines(-1, ROW);
    EXPECT_EQ(std::memcmp(lines.data(), g_character_lines[ROW], lines.size()), 0);
    EXPECT_EQ(std::vector<int>(g_line_faces[ROW], g_line_faces[ROW] + CHARACTER_LINE_COUNT), faces);
}

// Speech types without a column must leave lines and flags alone, both when all situations are
// filled and when one is. The row is not reset between types, which works because nothing may
// change.
TEST_F(FillBattleLines, TypesWithoutAColumnKeepTheirLines) {
    for (int type : {18, 19, 22, 99}) {
        g_characters[ROW].speech_type = type;
        fill_battle_lines(-1, ROW);
        fill_battle_lines(12, ROW);
        for (int s = 1; s < CHARACTER_LINE_COUNT; ++s) {
            EXPECT_STREQ(g_character_lines[ROW][s], "－") << type << " " << s;
            EXPECT_EQ(g_line_faces[ROW][s], 1000000 * (s % 2) + 42) << type << " " << s;
        }
    }
}

TEST_F(FillBattleLines, OneSituationWithTheArgumentsReversed) {
    g_characters[ROW].speech_type = 16;
    // Situation first, character second, while fill_battle_line takes the character first.
    // Swapping the two would compile without complaint, as both are ints.
    fill_battle_lines(33, ROW);
    EXPECT_STREQ(g_character_lines[ROW][33], "@k！@n貴様こそ我が生涯の敵！");
    EXPECT_EQ(g_line_faces[ROW][33], 1000042);
    // The neighbouring line keeps its dash, so a single situation does not set off a fill of the
    // rest.
    EXPECT_STREQ(g_character_lines[ROW][32], "－");
}

// ---------------------------------------------------------------- the editor

class BattleLinesEditor : public ui_test::UiTest {};

// Drives the real editor through scripted keys and compares the character's lines with the
// catalogue afterwards. The row is prepared here by hand, since this fixture brings only the
// drawing setup.
TEST_F(BattleLinesEditor, ResetCommandsWriteTheCatalogue) {
    std::memset(&g_characters[ROW], 0, sizeof g_characters[ROW]);
    g_characters[ROW].speech_type = 2;
    for (int i = 0; i < CHARACTER_LINE_COUNT; ++i) std::strcpy(g_character_lines[ROW][i], "－");
    // With the faces at zero there is no remainder, so the values after the reset can be compared
    // exactly with flag * 1000000.
    std::memset(g_line_faces[ROW], 0, sizeof g_line_faces[ROW]);
    // C on the first entry resets its line after "yes"; Q then resets all; the greeting
    // (flag 0) is shot, RIGHT moves to 味方撃破 (flag 1) for the second shot; E closes.
    const std::string dir = std::filesystem::current_path().string();
    // Key times count from this point, so pumps made before the editor opens do not shift the
    // script.
    const int base = headless::pump_count();
    headless::set_pump_callback([base, dir](int pump, int) {
        const int at = pump - base;
        // Each key is down for a single pump and up again in the next, so that it counts as one
        // press.
        headless::set_key(KEY_INPUT_C, at == 2);
        // RETURN answers two questions: at 8 the one opened by C, at 24 the one opened by Q.
        headless::set_key(KEY_INPUT_RETURN, at == 8 || at == 24);
        headless::set_key(KEY_INPUT_Q, at == 16);
        if (at == 40) headless::save_back_png((dir + "/battle_lines_editor_reset.png").c_str());
        headless::set_key(KEY_INPUT_RIGHT, at == 42);
        if (at == 60) headless::save_back_png((dir + "/battle_lines_editor_reset_flag1.png").c_str());
        headless::set_key(KEY_INPUT_E, at == 62);
    });
    // Does not return until the editor closes, so the callback has to be in place before this call
    // and has to end with E.
    edit_dialogue_lines(ROW);
    // Removes the script so that it no longer sets keys once the editor is closed.
    headless::set_pump_callback(nullptr);
    for (int s = 1; s <= 54; ++s) {
        EXPECT_STREQ(g_character_lines[ROW][s], cell(s, 2)) << s;
        EXPECT_EQ(g_line_faces[ROW][s], flag(s, 2) * 1000000) << s;
    }
    // The reset of all lines ends at 54; the first line after the battle situations keeps its
    // text.
    EXPECT_STREQ(g_character_lines[ROW][55], "－");
}

// ---------------------------------------------------------------- sample world

class BattleLinesSampleWorld : public ::testing::Test {
  protected:
    // A member, so the opened world lasts for the whole test body and through TearDown.
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        // Skipping in SetUp keeps the test body from running on empty tables when the sample data
        // is absent. TearDown still runs after a skip, so it must not depend on an opened world.
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under the build folder";
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        free_all_sprites();
    }
};

void expect_catalogue_lines(int c) {
    const int type = g_characters[c].speech_type;
    // Leaves the function before cell is called with a type that has no column. It ends only this
    // helper; the calling test goes on and is marked as failed.
    ASSERT_GE(battle_line_column(type), 0) << c << " type " << type;
    for (int s = 1; s <= 54; ++s) {
        EXPECT_STREQ(g_character_lines[c][s], cell(s, type)) << c << " " << s;
        // Dividing drops the remainder, which is not part of the catalogue and may differ from
        // character to character.
        EXPECT_EQ(g_line_faces[c][s] / 1000000, flag(s, type)) << c << " " << s;
    }
}

// Covers both ways of making a character, from a random template and from a unit type; each has to
// fill the battle lines by itself, as the test makes no fill call.
TEST_F(BattleLinesSampleWorld, GeneratedCharactersCarryTheCatalogue) {
    for (int i = 0; i < 6; ++i) {
        RandomCharacterTemplate t{TEMPLATE_RANDOM, 0, 0, 0, TEMPLATE_RANDOM, i == 0 ? 8 : 0, 0, 0};
        const int c = create_random_character(&t);
        // Row 0 is no real character, so an id of 0 or less means that none was made, and checking
        // its lines would make no sense.
        ASSERT_GT(c, 0);
        expect_catalogue_lines(c);
    }
    int unit_type = 0;
    // Stops at the first soldier row. Rows start at 1, so 0 can mean that none was found, which
    // the check below turns into a failure.
    for (int row = 1; row <= UNIT_TYPE_LAST && unit_type == 0; ++row)
        if (g_unit_types[row].unit_class == UNIT_CLASS_SOLDIER) unit_type = row;
    ASSERT_GT(unit_type, 0);
    for (int type : COLUMN_TYPES) {
        // Overwrites the speech type of the same unit row on each pass, so characters are made
        // from it for each column of the catalogue.
        g_unit_types[unit_type].speech_type = type;
        const int c = create_character_from_unit_type(unit_type, 5);
        ASSERT_GT(c, 0);
        expect_catalogue_lines(c);
    }
}

TEST_F(BattleLinesSampleWorld, TheSheetShowsTheRemadeGreeting) {
    constexpr int SPEAKER = 400;  // the sample world's plain male voice
    // Flag 1 with remainder 0, so the cleared face must be exactly 0 after the fill.
    g_line_faces[SPEAKER][0] = 1000000;
    fill_battle_lines(-1, SPEAKER);
    EXPECT_EQ(g_line_faces[SPEAKER][0], 0);
    expect_catalogue_lines(SPEAKER);
    // The picture is taken at 3, before SPACE is pressed at 6, so the sheet is still open in it.
    test_support::script_keys({{6, KEY_INPUT_SPACE}}, {{3, "battle_lines_sheet_greeting.png"}},
                              world_.screens());
    // Caps the run at 200 more flips, counted from now because earlier flips are already in the
    // count. A sheet that does not close then ends as a failed check instead of hanging the test.
    headless::set_frame_limit(headless::flip_count() + 200);
    show_character_sheet(SPEAKER);
    EXPECT_FALSE(headless::frame_limit_hit());
}

}  // namespace
