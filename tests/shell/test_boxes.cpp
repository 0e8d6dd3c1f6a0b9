// The notice, the yes/no box and the text box, driven by scripted input.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/kit_core.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/items.h"
#include "test_draw_fixture.h"

namespace {

class BoxesTest : public ui_test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        std::strcpy(g_character_names[0], "なし");
        std::strcpy(g_art_type_names[0], "無し");
        for (char* p : {g_text_slot_m, g_text_slot_k, g_text_slot_e, g_text_slot_w, g_text_slot_p,
                        g_text_slot_a, g_text_slot_i})
            std::strcpy(p, "－－");
        cw = full_width_char_width(g_font_main);
        headless::fill_back(0);
    }
    int cw = 0;
};

bool any_lit(int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (headless::back_pixel(x, y) != 0) return true;
    return false;
}

int yes_no_x(const char* text) { return (984 - GetDrawStringWidthToHandle(text, -1, g_font_main)) / 2; }

}  // namespace

// ---------------------------------------------------------------- notice

TEST_F(BoxesTest, NoticeIgnoresInputInItsFirstFramesThenCloses) {
    ui_test::script_keys({{5, KEY_INPUT_RETURN}, {30, KEY_INPUT_RETURN}, {31, KEY_INPUT_RETURN}});
    show_notice("テスト", BOX_BACKGROUND_SCENE);
    EXPECT_EQ(headless::flip_count(), 32);  // the press of frame 32 closes it
}

TEST_F(BoxesTest, NoticeClosesByItselfAfter600Frames) {
    show_notice("テスト", BOX_BACKGROUND_FROZEN);
    EXPECT_EQ(headless::flip_count(), NOTICE_FRAMES);
    EXPECT_EQ(ui_test::plays_of(SE_CONFIRM) + ui_test::plays_of(SE_CANCEL), 0);
}

TEST_F(BoxesTest, NoticeFrozenBackgroundIsDarkenedAndFreed) {
    headless::fill_back(0xFFFFFF);
    int before = headless::live_graph_count();
    headless::set_pump_callback([](int pump, int) {
        if (pump == 3) headless::request_quit();
    });
    show_notice("テスト", BOX_BACKGROUND_FROZEN);
    // White darkened by black at 105: 255 x 150 / 255.
    EXPECT_NEAR(ui_test::red(headless::back_pixel(5, 5)), 150, 2);
    EXPECT_EQ(headless::live_graph_count(), before);
    EXPECT_EQ(g_quit_requested, 1);
}

// ---------------------------------------------------------------- yes / no

TEST_F(BoxesTest, YesNoAnswersByKeys) {
    ui_test::script_keys({{1, KEY_INPUT_RETURN}});
    EXPECT_EQ(ask_yes_no("よろしいですか？", BOX_BACKGROUND_SCENE), 1);
    EXPECT_EQ(ui_test::plays_of(SE_CONFIRM), 1);

    headless::clear_sound_calls();
    ui_test::script_keys(
        {{headless::pump_count() + 1, KEY_INPUT_RIGHT}, {headless::pump_count() + 3, KEY_INPUT_F}});
    EXPECT_EQ(ask_yes_no("よろしいですか？", BOX_BACKGROUND_SCENE), 0);
    EXPECT_EQ(ui_test::plays_of(SE_CURSOR), 1);
    EXPECT_EQ(ui_test::plays_of(SE_CANCEL), 1);
    EXPECT_EQ(g_mouse_idle, 1);
}

// An arrow key (or the stick) held from before the box opened, as when the player walks onto
// a town, moves nothing until it is let go; a new press after that moves the cursor.
TEST_F(BoxesTest, YesNoIgnoresACursorInputHeldFromBefore) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "stick held right" : "RIGHT held");
        auto hold = [pad](bool down) {
            XINPUT_STATE s{};
            if (pad && down) s.ThumbLX = 20000;
            headless::set_pad(pad, &s);
            headless::set_key(KEY_INPUT_RIGHT, !pad && down);
        };
        hold(true);
        ProcessMessage();
        update_input();  // the field's frame that read the held input
        int start = headless::pump_count();
        headless::set_pump_callback(
            [start](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump == start + 4); });
        EXPECT_EQ(ask_yes_no("入りますか？", BOX_BACKGROUND_SCENE), 1);
        EXPECT_EQ(ui_test::plays_of(SE_CURSOR), 0);

        start = headless::pump_count();
        headless::set_pump_callback([start, hold](int pump, int) {
            hold(pump < start + 2 || pump >= start + 4);  // let go, then pressed anew
            headless::set_key(KEY_INPUT_RETURN, pump == start + 7);
        });
        EXPECT_EQ(ask_yes_no("入りますか？", BOX_BACKGROUND_SCENE), 0);
        EXPECT_EQ(ui_test::plays_of(SE_CURSOR), 1);
        headless::set_pump_callback(nullptr);
        hold(false);
        headless::clear_sound_calls();
    }
}

TEST_F(BoxesTest, YesNoEscapeAnswersNoAndClosesTheMenus) {
    ui_test::script_keys({{2, KEY_INPUT_ESCAPE}});
    EXPECT_EQ(ask_yes_no("よろしいですか？", BOX_BACKGROUND_FROZEN), 0);
    EXPECT_EQ(g_close_menus, 1);
    EXPECT_EQ(ui_test::plays_of(SE_CANCEL), 1);
}

TEST_F(BoxesTest, YesNoByPadAndMouse) {
    XINPUT_STATE pad{};
    headless::set_pad(true, &pad);
    headless::set_pump_callback([](int pump, int) {
        XINPUT_STATE s{};
        if (pump == 2) s.Buttons[PAD_B] = 1;
        headless::set_pad(true, &s);
    });
    EXPECT_EQ(ask_yes_no("質問", BOX_BACKGROUND_SCENE), 1);

    const int x = yes_no_x("質問");
    int start = headless::pump_count();
    headless::set_pump_callback([x, start](int pump, int) {
        // The pointer over "いいえ" moves the cursor there; the click takes it.
        headless::set_mouse(x + 80, 395, pump == start + 3 ? MOUSE_INPUT_LEFT : 0);
    });
    EXPECT_EQ(ask_yes_no("質問", BOX_BACKGROUND_SCENE), 0);

    start = headless::pump_count();
    headless::set_pump_callback(
        [start](int pump, int) { headless::set_mouse(10, 10, pump == start + 2 ? MOUSE_INPUT_RIGHT : 0); });
    EXPECT_EQ(ask_yes_no("質問", BOX_BACKGROUND_SCENE), 0);
}

TEST_F(BoxesTest, YesNoConsumesItsClosingPress) {
    headless::set_pump_callback([](int pump, int) {
        if (pump == 1) headless::set_key(KEY_INPUT_RETURN, true);  // held from then on
    });
    EXPECT_EQ(ask_yes_no("質問", BOX_BACKGROUND_SCENE), 1);
    EXPECT_EQ(key_pressed(KEYREC_RETURN, PRESS_ONCE), 0);
}

TEST_F(BoxesTest, YesNoWhileMenusCloseOrQuitAnswersNo) {
    g_close_menus = 1;
    EXPECT_EQ(ask_yes_no("質問", BOX_BACKGROUND_SCENE), 0);
    EXPECT_EQ(headless::flip_count(), 0);
    g_close_menus = 0;
    headless::request_quit();
    EXPECT_EQ(ask_yes_no("質問", BOX_BACKGROUND_SCENE), 0);
    EXPECT_EQ(g_quit_requested, 1);
}

TEST_F(BoxesTest, YesNoMovesThePointerOnlyWhenAllowed) {
    g_settings[SETTING_NO_POINTER_MOVE] = 0;
    headless::request_quit();
    ask_yes_no("質問", BOX_BACKGROUND_SCENE);
    ASSERT_EQ(headless::mouse_warps().size(), 1u);
    EXPECT_EQ(headless::mouse_warps()[0].x, yes_no_x("質問") + 55);
    EXPECT_EQ(headless::mouse_warps()[0].y, 394);
    g_mouse_idle = 1;
    ask_yes_no("質問", BOX_BACKGROUND_SCENE);
    EXPECT_EQ(headless::mouse_warps().size(), 1u);
}

// ---------------------------------------------------------------- text box

TEST_F(BoxesTest, TextBoxWrapIgnoresPunctuationInTheCount) {
    TextBoxSize a = measure_text_box(10, "あいうえおかきくけこ。さしす", g_font_main);
    EXPECT_EQ(a.w, 10 * cw);
    EXPECT_EQ(a.h, 2 * cw);
    TextBoxSize b = measure_text_box(10, "あいう。えおかきくけこさ", g_font_main);
    EXPECT_EQ(b.w, 11 * cw);
    EXPECT_EQ(b.h, 2 * cw);

    draw_text_box(10, 0, 0, "あいうえおかきくけこ。さしす", 255, 255, 255, g_font_main, 99, 6);
    EXPECT_TRUE(any_lit(9 * cw, 0, 10 * cw, cw));      // "こ" ends line 1
    EXPECT_TRUE(any_lit(0, cw, cw, 2 * cw));           // "。" starts line 2
    EXPECT_TRUE(any_lit(3 * cw, cw, 4 * cw, 2 * cw));  // "す"
    EXPECT_FALSE(any_lit(4 * cw, cw, 6 * cw, 2 * cw));
}

TEST_F(BoxesTest, TextBoxDropsTheEmptyLastLine) {
    struct Case {
        const char* text;
        int cpl, w_units, h_lines;
    } cases[] = {
        {"あい@n", 10, 2, 1},      {"あいうえお", 5, 5, 1}, {"あい@nうえお", 10, 3, 2},
        {"@n@nあ", 10, 1, 3},      {"a@nb", 10, 1, 2},  // "@n" after an odd single-byte run
        {"あいうえおか", 5, 5, 2},
    };
    for (const Case& c : cases) {
        TextBoxSize s = measure_text_box(c.cpl, c.text, g_font_main);
        EXPECT_EQ(s.w, c.w_units * cw) << c.text;
        EXPECT_EQ(s.h, c.h_lines * cw) << c.text;
    }
}

TEST_F(BoxesTest, TextBoxPlaceholdersAndTheirSuppression) {
    std::strcpy(g_text_slot_m, "太郎");
    EXPECT_EQ(measure_text_box(20, "@mです", g_font_main).w, 4 * cw);
    std::strcpy(g_text_slot_m, "なし");  // the name of character row 0
    EXPECT_EQ(measure_text_box(20, "@mです", g_font_main).w, 2 * cw);
    std::strcpy(g_text_slot_w, "無し");  // the name of art type 0
    EXPECT_EQ(measure_text_box(20, "@wです", g_font_main).w, 2 * cw);
    std::strcpy(g_text_slot_a, "－－－－－－－－－－－－－－－");  // 15 units: 12 shown
    EXPECT_EQ(measure_text_box(40, "@a", g_font_main).w, 12 * cw);
    // Placeholder characters all count, and wrap like text.
    std::strcpy(g_text_slot_p, "1234 ");
    TextBoxSize s = measure_text_box(3, "@pあ", g_font_main);
    EXPECT_EQ(s.w, 3 * cw);
    EXPECT_EQ(s.h, 2 * cw);
}

// Single-byte characters go in pairs, but one stands alone before a two-byte character, a text
// code or the end, so an odd-length name such as "Bob" keeps the text after it whole. Each case
// lists the units expected on each line; the drawing must match those units drawn one per
// full-width column, and the measured size must match the lines.
TEST_F(BoxesTest, TextBoxKeepsCharactersWholeAfterAnOddSingleByteRun) {
    struct Case {
        const char* text;
        const char* slot_m;
        int cpl;
        std::vector<std::vector<const char*>> lines;
    } cases[] = {
        {"Bob@nこんにちは", "", 10, {{"Bo", "b"}, {"こ", "ん", "に", "ち", "は"}}},
        {"Clerk「はい」", "", 4, {{"Cl", "er", "k", "「"}, {"は", "い", "」"}}},
        {"AB@nあ", "", 10, {{"AB"}, {"あ"}}},
        {"あいう", "", 10, {{"あ", "い", "う"}}},
        {"abあcd", "", 10, {{"ab", "あ", "cd"}}},
        {"@mは笑った", "Bob", 10, {{"Bo", "b", "は", "笑", "っ", "た"}}},
        {"@m：はい", "Bob太郎", 10, {{"Bo", "b", "太", "郎", "：", "は", "い"}}},
        {"Ann@mです", "Bob", 10, {{"An", "n", "Bo", "b", "で", "す"}}},
    };
    const int area_w = 12 * cw, area_h = 3 * cw;
    auto snapshot = [&] {
        std::vector<uint32_t> px;
        for (int y = 0; y < area_h; ++y)
            for (int x = 0; x < area_w; ++x) px.push_back(headless::back_pixel(x, y));
        return px;
    };
    const unsigned int white = GetColor(255, 255, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(kit_sjis_to_utf8(c.text) + " / @m " + kit_sjis_to_utf8(c.slot_m));
        std::strcpy(g_text_slot_m, c.slot_m);
        size_t widest = 0;
        for (const auto& line : c.lines) widest = std::max(widest, line.size());
        TextBoxSize s = measure_text_box(c.cpl, c.text, g_font_main);
        EXPECT_EQ(s.w, static_cast<int>(widest) * cw);
        EXPECT_EQ(s.h, static_cast<int>(c.lines.size()) * cw);

        headless::fill_back(0);
        draw_text_box(c.cpl, 0, 0, c.text, 255, 255, 255, g_font_main, TEXT_BOX_PLAIN, BALLOON_OPEN_STEP);
        std::vector<uint32_t> drawn = snapshot();
        headless::fill_back(0);
        for (size_t line = 0; line < c.lines.size(); ++line)
            for (size_t column = 0; column < c.lines[line].size(); ++column)
                DrawStringToHandle(static_cast<int>(column) * cw, static_cast<int>(line) * cw,
                                   c.lines[line][column], white, g_font_main, 0, FALSE);
        EXPECT_TRUE(any_lit(0, 0, area_w, area_h));
        EXPECT_TRUE(drawn == snapshot());
    }
}

TEST_F(BoxesTest, TextBoxStopsAtATerminatorOnAnOddOffset) {
    // Exactly four bytes: the walk must not read the byte after the terminator.
    std::unique_ptr<char[]> text(new char[4]);
    std::memcpy(text.get(), "abc", 4);
    TextBoxSize s = measure_text_box(10, text.get(), g_font_main);
    EXPECT_EQ(s.w, 2 * cw);
    draw_text_box(10, 0, 0, text.get(), 255, 255, 255, g_font_main, 99, 6);
    EXPECT_TRUE(any_lit(cw, 0, 2 * cw, cw));  // "c" drawn as the last unit
    // A placeholder buffer with an odd-length text is cut the same way.
    std::strcpy(g_text_slot_i, "xyz");
    EXPECT_EQ(measure_text_box(10, "@i", g_font_main).w, 2 * cw);
}

TEST_F(BoxesTest, TextBoxCapsTheTextAt2048Bytes) {
    std::string long_text;
    for (int i = 0; i < 1500; ++i) long_text += "あ";
    TextBoxSize s = measure_text_box(1024, long_text.c_str(), g_font_main);
    EXPECT_EQ(s.w, 1024 * cw);
}

TEST_F(BoxesTest, TextBoxIsKeptInsideTheScreenAndSkipsTinyTexts) {
    draw_text_box(10, 730, 900, "あいうえおかきくけこ", 255, 255, 255, g_font_main, 99, 6);
    // w = 10 cw: x = 988 - w; y + cw > 735 moves it to 736 - cw.
    EXPECT_TRUE(any_lit(988 - 10 * cw, 736 - cw, 988 - 9 * cw, 736));
    EXPECT_FALSE(any_lit(988, 0, 1024, 768));

    headless::fill_back(0);
    g_window_skins[SKIN_WINDOW_FILL] = headless::make_test_graph(8, 8, 0xFFFFFF);
    int small = CreateFontToHandle(nullptr, 10, 0, DX_FONTTYPE_NORMAL);
    ASSERT_LE(full_width_char_width(small), 13);
    draw_text_box(10, 100, 100, "あ", 255, 255, 255, small, 0, 6);
    EXPECT_FALSE(any_lit(0, 0, 400, 400));  // not even the frame
    draw_text_box(10, 100, 100, "", 255, 255, 255, g_font_main, 0, 6);
    EXPECT_FALSE(any_lit(0, 0, 400, 400));
}

TEST_F(BoxesTest, BalloonStylesDrawTextOnlyWhenOpen) {
    g_window_skins[SKIN_BALLOON_FILL] = headless::make_test_graph(8, 8, 0x0000FF);
    // Style 1: above the anchor, about centred on it; at step 3 only the growing balloon.
    draw_text_box(10, 400, 300, "あいう", 255, 0, 0, g_font_main, 1, 3);
    for (int y = 0; y < 768; y += 3)
        for (int x = 0; x < 1024; x += 3) ASSERT_EQ(ui_test::red(headless::back_pixel(x, y)), 0);
    EXPECT_TRUE(any_lit(0, 0, 1024, 768));
    headless::fill_back(0);
    draw_text_box(10, 400, 300, "あいう", 255, 0, 0, g_font_main, 1, 6);
    // Box at x = 300 + (18 - 3cw) / 2, y = 400 - (cw + 40); text inset 15.
    int bx = 300 + (18 - 3 * cw) / 2, by = 400 - (cw + 40);
    bool red_text = false;
    for (int y = by + 15; y < by + 15 + cw; ++y)
        for (int x = bx + 15; x < bx + 15 + 3 * cw; ++x)
            if (ui_test::red(headless::back_pixel(x, y)) > 128) red_text = true;
    EXPECT_TRUE(red_text);
    headless::fill_back(0);
    g_quit_requested = 1;
    draw_text_box(10, 100, 100, "あいう", 255, 0, 0, g_font_main, 99, 6);
    EXPECT_FALSE(any_lit(0, 0, 400, 400));
}
