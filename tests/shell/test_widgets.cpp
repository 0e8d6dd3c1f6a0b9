// Buttons, gauges, the quantity entry and the date texts.
#include <cstring>

#include "shell/draw.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "test_draw_fixture.h"

namespace {

using ui_test::green;
using ui_test::red;

class WidgetsTest : public ui_test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        g_hud_pictures[HUD_GAUGE_0] = headless::make_test_graph(10, 10, 0xFFFFFF);
        g_hud_pictures[HUD_GAUGE_1] = headless::make_test_graph(20, 20, 0xFF0000);
        g_hud_pictures[HUD_GAUGE_2] = headless::make_test_graph(10, 10, 0xFFFFFF);
        g_hud_pictures[HUD_QUANTITY_ENTRY] = headless::make_test_graph(100, 12, 0xFFFFFF);
        g_window_skins[SKIN_PANEL] = headless::make_test_graph(100, 100, 0xFFFFFF);
        headless::fill_back(0);
    }
};

int digits_of(const NumberSpinner& s) { return spinner_value(&s); }

}  // namespace

TEST(WidgetsSpinner, CarriesBorrowsAndFoldsToTheDigitMaxima) {
    NumberSpinner s;
    spinner_init(&s, 5, 350);
    EXPECT_EQ(s.highest, 3);
    EXPECT_EQ(s.max_digit[3], 3);
    EXPECT_EQ(s.max_digit[4], 9);
    EXPECT_EQ(s.max_digit[2], 0);

    spinner_set(&s, 99);
    spinner_raise(&s, 5);
    EXPECT_EQ(digits_of(s), 100);  // 099 + 1 carries twice
    spinner_lower(&s, 5);
    EXPECT_EQ(digits_of(s), 99);  // 100 - 1 borrows twice
    spinner_set(&s, 399);
    spinner_raise(&s, 3);
    EXPECT_EQ(digits_of(s), 99);  // hundreds above its maximum 3 turns to 0
    spinner_set(&s, 0);
    spinner_lower(&s, 5);
    EXPECT_EQ(digits_of(s), 399);  // the highest digit below 0 takes its maximum

    // Only the units shown: its digit runs 0 to 9 whatever max is.
    spinner_init(&s, 5, 5);
    EXPECT_EQ(s.highest, 5);
    spinner_raise(&s, 5);
    EXPECT_EQ(digits_of(s), 6);
    spinner_set(&s, 9);
    spinner_raise(&s, 5);
    EXPECT_EQ(digits_of(s), 9);  // the highest shown position stays at 9

    // The arrows wrap one digit without carry.
    spinner_init(&s, 190, 999);
    spinner_step_wrap(&s, 4, +1);
    EXPECT_EQ(digits_of(s), 100);
    spinner_step_wrap(&s, 5, -1);
    EXPECT_EQ(digits_of(s), 109);
    spinner_init(&s, 50, 350);
    spinner_step_wrap(&s, 3, -1);
    EXPECT_EQ(digits_of(s), 350);
}

TEST_F(WidgetsTest, InputNumberLowersWithFoldAndConfirms) {
    ui_test::script_keys({{1, KEY_INPUT_DOWN}, {3, KEY_INPUT_RETURN}});
    // Cursor on the hundreds of 005: lowering folds it to its maximum 3 -> 305.
    EXPECT_EQ(input_number(5, 1, 350), 305);
    EXPECT_EQ(ui_test::plays_of(SE_CONFIRM), 1);
}

TEST_F(WidgetsTest, InputNumberClampsToMinAndCancelReturnsTheGivenValue) {
    ui_test::script_keys({{1, KEY_INPUT_DOWN}, {3, KEY_INPUT_RETURN}});
    EXPECT_EQ(input_number(15, 10, 99), 10);  // 05 is clamped to the minimum

    headless::reset();
    set_default_key_bindings();
    ui_test::script_keys({{1, KEY_INPUT_END}});
    EXPECT_EQ(input_number(500, 1, 99), 500);
}

TEST_F(WidgetsTest, InputNumberMinMaxKeysAndCursorWrap) {
    ui_test::script_keys({{1, KEY_INPUT_C}, {3, KEY_INPUT_RETURN}});
    EXPECT_EQ(input_number(5, 2, 77), 77);
    ui_test::script_keys({{5, KEY_INPUT_Z}, {7, KEY_INPUT_RETURN}});
    EXPECT_EQ(input_number(5, 2, 77), 2);
    // RIGHT from the units wraps to the tens; UP there raises the tens: 05 -> 15.
    ui_test::script_keys(
        {{9, KEY_INPUT_RIGHT}, {20, KEY_INPUT_RIGHT}, {31, KEY_INPUT_UP}, {33, KEY_INPUT_RETURN}});
    EXPECT_EQ(input_number(5, 0, 77), 15);
}

TEST_F(WidgetsTest, InputNumberKeepsAChangeMadeWithTheConfirmingPress) {
    // UP and RETURN in the same frame: the raise is made before the confirm is read.
    ui_test::script_keys({{1, KEY_INPUT_UP}, {1, KEY_INPUT_RETURN}});
    EXPECT_EQ(input_number(5, 0, 77), 15);
    // Z with RETURN confirms the minimum.
    ui_test::script_keys({{3, KEY_INPUT_Z}, {3, KEY_INPUT_RETURN}});
    EXPECT_EQ(input_number(50, 2, 77), 2);
}

TEST_F(WidgetsTest, InputNumberArrowsWrapOneDigit) {
    headless::set_pump_callback([](int pump, int) {
        if (pump <= 3)
            headless::set_mouse(565, 358, pump == 2 ? MOUSE_INPUT_LEFT : 0);  // units up
        else
            headless::set_mouse(515, 405, pump == 5 ? MOUSE_INPUT_LEFT : 0);  // hundreds down
        headless::set_key(KEY_INPUT_RETURN, pump == 7);
    });
    EXPECT_EQ(input_number(5, 0, 350), 306);  // 005 -> 006 -> 306 (0 wraps to its maximum 3)
    EXPECT_EQ(ui_test::plays_of(SE_CURSOR), 2);
}

TEST_F(WidgetsTest, InputNumberReturnsZeroOnQuit) {
    headless::set_pump_callback([](int pump, int) {
        if (pump == 2) headless::request_quit();
    });
    EXPECT_EQ(input_number(42, 1, 99), 0);
    EXPECT_EQ(g_quit_requested, 1);
}

TEST_F(WidgetsTest, GaugeDrawsFillOnlyForValueAndBackgroundOnlyForState) {
    draw_gauge(0, 100, 100, BLEND_KIND_ALPHA_TRANS, 100, 20, 255, 0, 255, 0, 0, 0, 0, 100);
    EXPECT_EQ(headless::back_pixel(150, 110), 0u);         // no fill, no background
    EXPECT_EQ(headless::back_pixel(100, 100), 0xFF0000u);  // frame corner
    EXPECT_EQ(headless::back_pixel(150, 101), 0xFF0000u);  // top strip

    headless::fill_back(0);
    draw_gauge(0, 100, 100, BLEND_KIND_ALPHA_TRANS, 100, 20, 255, 0, 255, 0, 0, 2, 50, 100);
    EXPECT_EQ(headless::back_pixel(110, 110), 0x00FF00u);  // filled part in r, g, b
    uint32_t back = headless::back_pixel(180, 110);        // background of state 2
    EXPECT_EQ(red(back), 255);
    EXPECT_EQ(green(back), 55);

    headless::fill_back(0);  // type 3: the left half, without its left end
    draw_gauge(0, 100, 100, BLEND_KIND_ALPHA_TRANS, 100, 20, 255, 0, 255, 0, 3, 0, 0, 100);
    EXPECT_EQ(headless::back_pixel(101, 110), 0u);
    EXPECT_EQ(headless::back_pixel(100, 101), 0xFF0000u);  // top strip runs from x
}

TEST_F(WidgetsTest, MenuButtonKindOneSetsTheHoverCellButReturnsZero) {
    g_mouse_x = 120;
    g_mouse_y = 110;
    int hover = -1;
    EXPECT_EQ(draw_menu_button(255255255, 100, "項目", 100, 150, 1, &hover, 7, 0, 0, 0), 0);
    EXPECT_EQ(hover, 7);
    hover = -1;
    EXPECT_EQ(draw_menu_button(255255255, 100, "項目", 100, 150, 0, &hover, 8, 0, 0, 0), 1);
    EXPECT_EQ(hover, 8);
    g_mouse_idle = 1;  // keyboard cursor: only the hover cell decides
    EXPECT_EQ(draw_menu_button(255255255, 300, "項目", 100, 150, 0, &hover, 8, 0, 0, 0), 1);
    EXPECT_EQ(draw_menu_button(255255255, 100, "項目", 100, 150, 0, &hover, 9, 0, 0, 0), 0);
}

TEST_F(WidgetsTest, HoverTextWritesTheChosenCell) {
    g_mouse_x = 12;
    g_mouse_y = 5;
    int hover = 0, chosen = 0;
    draw_hover_text(0, 10, "abcd", 0, &hover, &chosen, 0, 4);
    EXPECT_EQ(hover, 4);
    EXPECT_EQ(chosen, 5);
    chosen = 0;
    g_mouse_x = 40;  // "abcd" counts as 4 x 14 / 2 = 28 wide
    draw_hover_text(0, 10, "abcd", 0, &hover, &chosen, 0, 5);
    EXPECT_EQ(chosen, 0);
}

TEST(WidgetsText, DateAndPlayTime) {
    char buf[256];
    format_date_time(2026, 3, 5, 14, 7, 9, buf);
    EXPECT_STREQ(buf, "2026/ 3/ 5 14:07:09");
    format_date_time(2026, 12, 25, 4, -1, -1, buf);
    EXPECT_STREQ(buf, "2026/12/25 04");
    format_play_time(5, 3, 7, buf);
    EXPECT_STREQ(buf, "005:03:07");
    format_play_time(123, 45, 0, buf);
    EXPECT_STREQ(buf, "123:45:00");
    format_play_time(42, 10, 59, buf);
    EXPECT_STREQ(buf, "042:10:59");
}
