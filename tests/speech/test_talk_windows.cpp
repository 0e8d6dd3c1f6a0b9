// Talk windows with the fonts and window skins of the build's game folder, on a black
// screen: the composed face against the given one, the text of show_talk_window, the
// portrait's scale, the height of short battle balloons and what closes the single line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "kit.h"
#include "kit_headless.h"
#include "shell/boxes.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "speech/line_composer.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "support/sample_world.h"

namespace {

// Row 1 is the speaker in all windows here except the one drawn for id 3000.
constexpr int SPEAKER = 1;
constexpr uint32_t RED = 0xFF0000;

// Puts settings, input, characters and portrait into a known state, so that two drawings can be
// compared pixel by pixel. The speaker's portrait is a flat red square, which lets its size be
// measured by counting red pixels.
class TalkWindows : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_SKIP() << "no sample world under the build folder";
        test_support::SampleWorld::load(0);
        for (int& w : g_settings) w = 0;
        // Must follow the loop above, which would otherwise set these two back to 0.
        for (int w : {SETTING_WINDOW_TINT, SETTING_WINDOW_ALPHA}) g_settings[w] = -1;
        g_screen_mode = SCREEN_BLACK;
        g_quit_requested = 0;
        g_close_menus = 0;
        g_last_frame_tick = 0;
        // Keeps the pointer off the screen, away from anything drawn there.
        headless::set_mouse(-100, -100);
        headless::set_frame_limit(200);
        for (int c : {0, SPEAKER, 2}) {
            std::memset(&g_characters[c], 0, sizeof g_characters[c]);
            std::memset(g_relations[c], 0, sizeof g_relations[c]);
            // -1 stands for no picture. The speaker gets the red one further down, so the other
            // two rows stay without a portrait.
            g_character_sprites[c][PORTRAIT_SPRITE_FRAME] = -1;
        }
        std::strcpy(g_character_names[SPEAKER], "フローラ");
        g_characters[SPEAKER].speech_type = 11;
        g_characters[SPEAKER].portrait_scale = 100100000;
        portrait_ = headless::make_test_graph(48, 48, RED);
        g_character_sprites[SPEAKER][PORTRAIT_SPRITE_FRAME] = portrait_;
        SetDrawScreen(DX_SCREEN_BACK);
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::set_pad(false);
        // The table entry is cleared before the graph is deleted, so it does not go on naming a
        // deleted picture.
        g_character_sprites[SPEAKER][PORTRAIT_SPRITE_FRAME] = 0;
        // portrait_ is still -1 when SetUp skipped before making the graph.
        if (portrait_ > 0) DeleteGraph(portrait_);
    }

    // The back screen's pixels after drawing on black.
    static std::vector<uint32_t> drawn(const std::function<void()>& draw) {
        // Each drawing starts from black, so nothing of the one before can enter the comparison.
        headless::fill_back(0);
        draw();
        std::vector<uint32_t> pixels;
        pixels.reserve(1024 * 768);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) pixels.push_back(headless::back_pixel(x, y));
        return pixels;
    }

    // Counts the pure red pixels of the whole row, whether or not they touch. That equals the
    // portrait's drawn width as long as nothing else in the row has this colour.
    static int red_run(int y) {
        int n = 0;
        for (int x = 0; x < 1024; ++x) n += headless::back_pixel(x, y) == RED;
        return n;
    }

    int portrait_ = -1;
};

TEST_F(TalkWindows, AComposedLineTakesItsOwnFaceAGivenTextTheCallers) {
    // Situation 12 of the lady's voice has face 0: the given face 1 is ignored.
    const auto composed_plain = drawn([] { show_talk_window_at(SPEAKER, 0, "0", 0, 12, 100, 100, 6); });
    const auto composed_shout = drawn([] { show_talk_window_at(SPEAKER, 0, "0", 1, 12, 100, 100, 6); });
    EXPECT_EQ(composed_plain, composed_shout);
    // The same line is now composed first and passed as text with situation 0. With face 0 it must
    // look like the window that composed it, and with face 1 it must differ, since a given text
    // has no face of its own.
    char line[LINE_BUFFER_BYTES];
    compose_line(line, SPEAKER, 0, 12);
    const auto given_plain = drawn([&] { show_talk_window_at(SPEAKER, 0, line, 0, 0, 100, 100, 6); });
    const auto given_shout = drawn([&] { show_talk_window_at(SPEAKER, 0, line, 1, 0, 100, 100, 6); });
    EXPECT_EQ(given_plain, composed_plain);
    EXPECT_NE(given_plain, given_shout);
    EXPECT_STREQ(g_text_slot_m, "フローラ");
    // A text longer than the window's 256-byte copy is cut there.
    const std::string long_text(300, 'a');
    const auto cut = drawn([&] { show_talk_window_at(SPEAKER, 0, long_text.c_str(), 0, 0, 100, 100, 6); });
    // 255 letters and the terminator fill the 256 bytes, so this picture must equal the one of 300
    // letters.
    const auto kept =
        drawn([&] { show_talk_window_at(SPEAKER, 0, long_text.substr(0, 255).c_str(), 0, 0, 100, 100, 6); });
    EXPECT_EQ(cut, kept);
}

// The first two pictures show that 0 and a negative situation draw alike; the third shows that the
// comparison does notice a text.
TEST_F(TalkWindows, TheTopWindowShowsTextOnlyAboveSituationZero) {
    const auto none = drawn([] { show_talk_window(SPEAKER, 0, 0, 6); });
    const auto negative = drawn([] { show_talk_window(SPEAKER, 0, -3, 6); });
    const auto help = drawn([] { show_talk_window(SPEAKER, 0, 30, 6); });
    EXPECT_EQ(none, negative);
    EXPECT_NE(none, help);
}

TEST_F(TalkWindows, PortraitScalesAreCappedAtAHundred) {
    struct Case {
        // Width times 1000000 plus height times 1000, both in percent. For the 48 pixel picture
        // 80100000 gives 38.4 by 48, hence the range 38 to 39, and 100050000 gives 48 by 24. A
        // width of zero or below draws no portrait, and 150 counts as 100.
        int scale;
        int min_width, max_width;
        int height;  // red pixels down the centre column
    };
    const Case cases[] = {
        {100100000, 48, 48, 48}, {150150000, 48, 48, 48}, {80100000, 38, 39, 48},
        {100050000, 48, 48, 24}, {100000, 0, 0, 0},       {-5100000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        g_characters[SPEAKER].portrait_scale = c.scale;
        drawn([] { show_talk_window_at(SPEAKER, 0, "", 0, 0, 100, 100, 6); });
        // Row 145 and column 125 both cross the portrait of a window placed at 100, 100, even at
        // half height, so one gives the width and the other the height.
        const int width = red_run(145);
        EXPECT_GE(width, c.min_width) << c.scale;
        EXPECT_LE(width, c.max_width) << c.scale;
        int height = 0;
        for (int y = 0; y < 768; ++y) height += headless::back_pixel(125, y) == RED;
        EXPECT_EQ(height, c.height) << c.scale;
    }
    // No picture, or no character: the window without a portrait.
    g_characters[SPEAKER].portrait_scale = 100100000;
    // The scale is back at 100 by 100, so missing red can only be due to the missing picture.
    g_character_sprites[SPEAKER][PORTRAIT_SPRITE_FRAME] = -1;
    drawn([] { show_talk_window_at(SPEAKER, 0, "", 0, 0, 100, 100, 6); });
    EXPECT_EQ(red_run(145), 0);
    drawn([] { show_talk_window_at(3000, 0, "0", 0, 1, 100, 100, 6); });
    EXPECT_EQ(red_run(145), 0);
}

// The first row from the top with a lit pixel in columns 200 .. 500.
int balloon_top() {
    for (int y = 0; y < 768; ++y)
        for (int x = 200; x < 500; ++x)
            if (headless::back_pixel(x, y) != 0) return y;
    // Nothing was drawn in these columns. The test rejects this value before it subtracts the two
    // tops.
    return -1;
}

// 14 characters are 28 bytes and 15 are 30, and both balloons are drawn with the same position
// arguments, so the 7 rows between their tops come from the length of the text.
TEST_F(TalkWindows, ShortBattleLinesSitSevenPixelsHigher) {
    drawn([] { draw_speech_bubble_text(400, "あいうえおかきくけこさしすせ", 350, g_font_main, 0, 6); });
    const int top_28 = balloon_top();
    drawn([] { draw_speech_bubble_text(400, "あいうえおかきくけこさしすせそ", 350, g_font_main, 0, 6); });
    const int top_30 = balloon_top();
    ASSERT_GT(top_30, 0);
    EXPECT_EQ(top_30 - top_28, 7);
    headless::save_back_png((world_.screens() / "talk_battle_balloon_30_bytes.png").string().c_str());
    // Drawn again because the screen still holds the 30-byte balloon that was just saved.
    drawn([] { draw_speech_bubble_text(400, "あいうえおかきくけこさしすせ", 350, g_font_main, 0, 6); });
    headless::save_back_png((world_.screens() / "talk_battle_balloon_28_bytes.png").string().c_str());
    // The shouted style draws another balloon.
    const auto plain = drawn([] { draw_speech_bubble_text(400, "ウッキャー！！", 350, g_font_main, 0, 6); });
    const auto shout = drawn([] { draw_speech_bubble_text(400, "ウッキャー！！", 350, g_font_main, 1, 6); });
    EXPECT_NE(plain, shout);
}

// What happens at one pump of the talk line, and the pump it returned at.
int pumps_until_closed(const std::function<void(int at)>& input) {
    // Makes the pump number passed to input count from the start of this talk line, whatever ran
    // before it.
    const int base = headless::pump_count();
    headless::set_pump_callback([base, input](int pump, int) { input(pump - base); });
    show_talk_line(SPEAKER, "また来てね。", 0);
    // Removed at once, so that the input of this line cannot reach the next one.
    headless::set_pump_callback(nullptr);
    return headless::pump_count() - base;
}

// Holds the key for exactly one pump: down at when, up at the next.
void key_at(int at, int when, int key) {
    if (at == when) headless::set_key(key, true);
    if (at == when + 1) headless::set_key(key, false);
}

TEST_F(TalkWindows, TheTalkLineClosesOnItsKeysAndNothingElse) {
    for (int key : {KEY_INPUT_RETURN, KEY_INPUT_F, KEY_INPUT_SPACE, KEY_INPUT_ESCAPE, KEY_INPUT_E}) {
        // Every round starts with no key held, so a close can only come from the key under test.
        headless::release_all_keys();
        const int pumps = pumps_until_closed([key](int at) { key_at(at, 5, key); });
        // The lower bound shows that the line did not close before the press; the upper one leaves
        // three pumps for it to react.
        EXPECT_GE(pumps, 5) << key;
        EXPECT_LE(pumps, 8) << key;
    }
    for (int button : {PAD_A, PAD_B}) {
        const int pumps = pumps_until_closed([button](int at) {
            // The state is built anew at each pump, so the button is down at pump 5 and up again
            // at 6.
            XINPUT_STATE s{};
            if (at == 5) s.Buttons[button] = 1;
            headless::set_pad(true, &s);
        });
        EXPECT_LE(pumps, 8) << button;
    }
    // The pad is disconnected before the mouse rounds, which leaves the mouse as the only input.
    headless::set_pad(false);
    for (int button : {MOUSE_INPUT_LEFT, MOUSE_INPUT_RIGHT}) {
        const int pumps =
            pumps_until_closed([button](int at) { headless::set_mouse(500, 400, at == 5 ? button : 0); });
        EXPECT_LE(pumps, 8) << button;
    }
    // Other keys do nothing: the line stays until Enter at pump 40.
    headless::release_all_keys();
    const int pumps = pumps_until_closed([](int at) {
        int k = 0;
        for (int key : {KEY_INPUT_Z, KEY_INPUT_X, KEY_INPUT_UP, KEY_INPUT_TAB, KEY_INPUT_A, KEY_INPUT_Q})
            key_at(at, 5 + 4 * k++, key);
        key_at(at, 40, KEY_INPUT_RETURN);
    });
    EXPECT_GE(pumps, 40);
    EXPECT_LE(pumps, 43);
}

TEST_F(TalkWindows, TheTalkLineReturnsAtOnceOnQuit) {
    // Asked for before the line opens. An unchanged flip count then shows that show_talk_line
    // returned without presenting a frame, and the flag that it passed the request on to its
    // callers.
    headless::request_quit();
    const int flips = headless::flip_count();
    show_talk_line(SPEAKER, "0", 0);
    EXPECT_EQ(headless::flip_count(), flips);
    EXPECT_EQ(g_quit_requested, 1);
    // The second call starts with the flag already set and must return just as early.
    show_talk_line(SPEAKER, "0", 0);
    EXPECT_EQ(headless::flip_count(), flips);
    // The flag is global, so it is cleared for whatever runs next.
    g_quit_requested = 0;
}

}  // namespace
