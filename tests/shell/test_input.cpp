// The input layer: repeat modes, consumed presses, mouse idle, pad sticks and the
// shared menu cursor step, driven frame by frame through the headless kit.
#include <gtest/gtest.h>

#include <vector>

#include "kit_headless.h"
#include "shell/input.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"

namespace {

class InputLayer : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        for (int& w : g_settings) w = 0;
        g_settings[SETTING_SE_VOLUME] = 100;
        g_quit_requested = 0;
        g_mouse_idle = 0;
        g_close_menus = 0;
        set_default_key_bindings();
        headless::set_mouse(500, 400, 0);
        frame();
    }

    // One frame: the kit takes the new input snapshot, then the once-per-frame update.
    void frame() {
        ProcessMessage();
        update_input();
    }
    void key_frame(int key, bool down) {
        headless::set_key(key, down);
        frame();
    }
    void pad_frame(XINPUT_STATE s) {
        headless::set_pad(true, &s);
        frame();
    }
};

XINPUT_STATE stick_ly(short ly) {
    XINPUT_STATE s{};
    s.ThumbLY = ly;
    return s;
}

std::vector<int> entries_with(const std::vector<int>& selectable) {
    std::vector<int> e(selectable.size() * MENU_ENTRY_INTS, 0);
    for (size_t i = 0; i < selectable.size(); ++i) e[i * MENU_ENTRY_INTS] = selectable[i];
    return e;
}

}  // namespace

TEST_F(InputLayer, KeyPressedOncePerPressAndConsumedForTheNextScreen) {
    key_frame(KEY_INPUT_RETURN, true);
    EXPECT_EQ(key_pressed(KEYREC_RETURN, PRESS_ONCE), 1);
    EXPECT_EQ(key_pressed(KEYREC_RETURN, PRESS_ONCE), 1);  // later tests of the same frame see it
    for (int f = 0; f < 5; ++f) {
        frame();  // still held: the next screen does not see the press
        EXPECT_EQ(key_pressed(KEYREC_RETURN, PRESS_ONCE), 0) << f;
        EXPECT_EQ(key_pressed(KEYREC_RETURN, PRESS_EVERY_FRAME), 1);  // mode 0 ignores the guard
    }
    key_frame(KEY_INPUT_RETURN, false);
    EXPECT_EQ(key_pressed(KEYREC_RETURN, PRESS_ONCE), 0);
    key_frame(KEY_INPUT_RETURN, true);
    EXPECT_EQ(key_pressed(KEYREC_RETURN, PRESS_ONCE), 1);
}

TEST_F(InputLayer, KeyPressedSlowModeNeedsSixUpdatesUp) {
    key_frame(KEY_INPUT_Q, true);
    EXPECT_EQ(key_pressed(KEYREC_Q, PRESS_ONCE_SLOW), 1);
    for (int f = 0; f < 5; ++f) key_frame(KEY_INPUT_Q, false);
    key_frame(KEY_INPUT_Q, true);
    EXPECT_EQ(key_pressed(KEYREC_Q, PRESS_ONCE_SLOW), 0);  // only five updates up
    key_frame(KEY_INPUT_Q, false);                         // the sixth
    key_frame(KEY_INPUT_Q, true);
    EXPECT_EQ(key_pressed(KEYREC_Q, PRESS_ONCE_SLOW), 1);
}

TEST_F(InputLayer, KeyPressedRepeatFiresEverySixthFrameAndHeldFlag) {
    headless::set_key(KEY_INPUT_DOWN, true);
    std::vector<int> fired;
    for (int f = 0; f < 13; ++f) {
        frame();
        if (key_pressed(KEYREC_DOWN, PRESS_REPEAT)) fired.push_back(f);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 6, 12}));

    EXPECT_EQ(key_pressed(KEYREC_DOWN, PRESS_HELD), 1);
    EXPECT_EQ(g_key_records[KEYREC_DOWN].held, 1);
    key_frame(KEY_INPUT_DOWN, false);
    EXPECT_EQ(key_pressed(KEYREC_DOWN, PRESS_HELD), 0);
    EXPECT_EQ(g_key_records[KEYREC_DOWN].held, 0);
}

TEST_F(InputLayer, DefaultBindings) {
    EXPECT_EQ(g_key_records[KEYREC_LSHIFT].key_code, KEY_INPUT_LSHIFT);
    EXPECT_EQ(g_key_records[KEYREC_RETURN].key_code, KEY_INPUT_RETURN);
    EXPECT_EQ(g_key_records[6].key_code, 0);
    EXPECT_EQ(g_key_records[KEYREC_0].key_code, KEY_INPUT_0);
    EXPECT_EQ(g_key_records[KEYREC_ESCAPE].key_code, KEY_INPUT_ESCAPE);
    EXPECT_EQ(g_key_records[KEYREC_TAB].key_code, KEY_INPUT_TAB);
    EXPECT_EQ(g_key_records[KEYREC_R].key_code, KEY_INPUT_R);
    for (int r = 51; r < KEY_RECORD_COUNT; ++r) EXPECT_EQ(g_key_records[r].key_code, 0) << r;
    EXPECT_EQ(key_pressed(6, PRESS_EVERY_FRAME), 0);
}

TEST_F(InputLayer, MouseClickOncePerPressAndTwentyPixelIdleRule) {
    headless::set_mouse(500, 400, MOUSE_INPUT_LEFT);
    frame();
    EXPECT_EQ(mouse_clicked(MOUSE_LEFT), 1);
    EXPECT_EQ(mouse_clicked(MOUSE_RIGHT), 0);
    frame();
    EXPECT_EQ(mouse_clicked(MOUSE_LEFT), 0);  // held: consumed
    headless::set_mouse(500, 400, 0);
    frame();
    EXPECT_EQ(mouse_clicked(MOUSE_LEFT), 0);

    // The keyboard takes the cursor; the pointer must move 20 pixels to take it back.
    g_mouse_idle = 1;
    headless::set_mouse(510, 409, 0);  // 19 pixels
    frame();
    mouse_clicked(MOUSE_LEFT);
    EXPECT_EQ(g_mouse_idle, 1);
    headless::set_mouse(510, 410, 0);  // 20 pixels
    frame();
    mouse_clicked(MOUSE_LEFT);
    EXPECT_EQ(g_mouse_idle, 0);

    // Outside the screen: no click, and the keyboard has the cursor.
    headless::set_mouse(-5, 300, MOUSE_INPUT_LEFT);
    frame();
    EXPECT_EQ(mouse_clicked(MOUSE_LEFT), 0);
    EXPECT_EQ(g_mouse_idle, 1);
}

TEST_F(InputLayer, PadStickHysteresisAndNoPad) {
    pad_frame(stick_ly(10000));
    EXPECT_EQ(pad_pressed(PRESS_ONCE, PAD_LSTICK_UP), 1);
    pad_frame(stick_ly(8000));  // neither fires nor releases
    EXPECT_EQ(pad_pressed(PRESS_ONCE, PAD_LSTICK_UP), 0);
    pad_frame(stick_ly(12000));
    EXPECT_EQ(pad_pressed(PRESS_ONCE, PAD_LSTICK_UP), 0);
    pad_frame(stick_ly(5000));  // released
    EXPECT_EQ(pad_pressed(PRESS_ONCE, PAD_LSTICK_UP), 0);
    pad_frame(stick_ly(10000));
    EXPECT_EQ(pad_pressed(PRESS_ONCE, PAD_LSTICK_UP), 1);
    pad_frame(stick_ly(-10000));
    EXPECT_EQ(pad_pressed(PRESS_ONCE, PAD_LSTICK_DOWN), 1);

    XINPUT_STATE s{};
    s.Buttons[PAD_B] = 1;
    s.LeftTrigger = 100;
    pad_frame(s);
    EXPECT_EQ(pad_pressed(PRESS_ONCE, PAD_B), 1);
    EXPECT_EQ(pad_pressed(PRESS_ONCE, PAD_LTRIGGER), 1);
    EXPECT_EQ(pad_pressed(PRESS_ONCE, PAD_RTRIGGER), 0);

    headless::set_pad(false);
    frame();
    EXPECT_EQ(pad_pressed(PRESS_EVERY_FRAME, PAD_B), 0);
}

TEST_F(InputLayer, MenuConfirmCancelAndCloseMenus) {
    int cursor = 0;
    key_frame(KEY_INPUT_F, true);
    EXPECT_EQ(menu_cursor_input(&cursor, 0, 5, nullptr, nullptr), MENU_INPUT_CONFIRM);
    EXPECT_EQ(g_mouse_idle, 1);
    key_frame(KEY_INPUT_F, false);
    key_frame(KEY_INPUT_E, true);
    EXPECT_EQ(menu_cursor_input(&cursor, 0, 5, nullptr, nullptr), MENU_INPUT_CANCEL);
    EXPECT_EQ(g_close_menus, 0);
    key_frame(KEY_INPUT_E, false);
    key_frame(KEY_INPUT_ESCAPE, true);
    EXPECT_EQ(menu_cursor_input(&cursor, 0, 5, nullptr, nullptr), MENU_INPUT_CANCEL);
    EXPECT_EQ(g_close_menus, 1);
    key_frame(KEY_INPUT_ESCAPE, false);
    key_frame(KEY_INPUT_LEFT, true);
    EXPECT_EQ(menu_cursor_input(&cursor, 1, 5, nullptr, nullptr), MENU_INPUT_PREV_PAGE);
    key_frame(KEY_INPUT_LEFT, false);
    key_frame(KEY_INPUT_D, true);
    EXPECT_EQ(menu_cursor_input(&cursor, 0, 5, nullptr, nullptr), MENU_INPUT_NEXT_PAGE);
}

TEST_F(InputLayer, MenuCursorStepsWrapAndPlayTheCursorSound) {
    int cursor = 4;
    g_sound_effects[SE_CURSOR] = -1;
    headless::clear_sound_calls();
    key_frame(KEY_INPUT_DOWN, true);
    EXPECT_EQ(menu_cursor_input(&cursor, 0, 5, nullptr, nullptr), MENU_INPUT_NONE);
    EXPECT_EQ(cursor, 0);  // wraps past the end
    EXPECT_EQ(g_mouse_idle, 1);
    int plays = 0;
    for (const auto& c : headless::sound_calls()) plays += c.kind == headless::SoundCall::PLAY;
    EXPECT_EQ(plays, 1);
    key_frame(KEY_INPUT_DOWN, false);
    key_frame(KEY_INPUT_UP, true);
    menu_cursor_input(&cursor, 0, 5, nullptr, nullptr);
    EXPECT_EQ(cursor, 4);

    // Holding SHIFT moves every frame.
    headless::set_key(KEY_INPUT_UP, false);
    headless::set_key(KEY_INPUT_LSHIFT, true);
    headless::set_key(KEY_INPUT_DOWN, true);
    cursor = 0;
    for (int f = 0; f < 3; ++f) {
        frame();
        menu_cursor_input(&cursor, 0, 10, nullptr, nullptr);
    }
    EXPECT_EQ(cursor, 3);
}

TEST_F(InputLayer, MenuColumnsWrapInsideTheColumn) {
    struct Case {
        int cursor, key, expect;
    };
    const Case cases[] = {
        {4, KEY_INPUT_DOWN, 0},                           // last place of column 0 to its first
        {5, KEY_INPUT_UP, 9},                             // first place of column 1 to its last
        {7, KEY_INPUT_S, 8},    {2, KEY_INPUT_RIGHT, 7},  // a column to the right
        {2, KEY_INPUT_A, 12},                             // left from column 0 wraps to the last column
    };
    for (const Case& c : cases) {
        headless::release_all_keys();
        frame();
        frame();
        int cursor = c.cursor;
        key_frame(c.key, true);
        menu_cursor_input(&cursor, 5, 15, nullptr, nullptr);
        EXPECT_EQ(cursor, c.expect) << "from " << c.cursor;
    }
}

TEST_F(InputLayer, MenuSkipsEntriesThatCannotBeSelected) {
    const auto entries = entries_with({1, 0, -1, 1, 1});
    int cursor = 0;
    key_frame(KEY_INPUT_DOWN, true);
    menu_cursor_input(&cursor, 0, 5, entries.data(), nullptr);
    EXPECT_EQ(cursor, 3);
    key_frame(KEY_INPUT_DOWN, false);
    key_frame(KEY_INPUT_UP, true);
    menu_cursor_input(&cursor, 0, 5, entries.data(), nullptr);
    EXPECT_EQ(cursor, 0);  // backwards over the hidden ones
    key_frame(KEY_INPUT_UP, false);

    cursor = 1;  // a hidden current entry moves forwards without input
    menu_cursor_input(&cursor, 0, 5, entries.data(), nullptr);
    EXPECT_EQ(cursor, 3);

    const auto none = entries_with({0, 0, 0});
    cursor = 1;
    menu_cursor_input(&cursor, 0, 3, none.data(), nullptr);
    EXPECT_EQ(cursor, 1);  // where the search ended

    // The second tab's entries follow the first tab's.
    const auto two_tabs = entries_with({1, 1, 1, 0, 1, 1});
    int tabs[4] = {1, 1, 0, 0};
    cursor = 0;
    menu_cursor_input(&cursor, 0, 3, two_tabs.data(), tabs);
    EXPECT_EQ(cursor, 1);
}

TEST_F(InputLayer, MenuColumnWrapOntoAHiddenEntrySearchesInTheInputDirection) {
    // Two columns of five; entry 0 and entry 9 cannot be selected.
    const auto entries = entries_with({0, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    int cursor = 4;  // DOWN from the last place of column 0 wraps onto hidden 0: forwards
    key_frame(KEY_INPUT_DOWN, true);
    menu_cursor_input(&cursor, 5, 10, entries.data(), nullptr);
    EXPECT_EQ(cursor, 1);
    key_frame(KEY_INPUT_DOWN, false);

    cursor = 5;  // UP from the first place of column 1 wraps onto hidden 9: backwards
    key_frame(KEY_INPUT_UP, true);
    menu_cursor_input(&cursor, 5, 10, entries.data(), nullptr);
    EXPECT_EQ(cursor, 8);
}

TEST_F(InputLayer, MenuTabsAndShiftTab) {
    int cursor = 0;
    int tabs[4] = {0, 3, 0, 2};
    key_frame(KEY_INPUT_Z, true);
    menu_cursor_input(&cursor, 0, 5, nullptr, tabs);
    EXPECT_EQ(tabs[TAB_INDEX], 3);
    key_frame(KEY_INPUT_Z, false);
    key_frame(KEY_INPUT_C, true);
    menu_cursor_input(&cursor, 0, 5, nullptr, tabs);
    EXPECT_EQ(tabs[TAB_INDEX], 0);
    key_frame(KEY_INPUT_C, false);

    // TAB steps the second index forward; with LSHIFT once back, and the SHIFT press is
    // consumed so that a further TAB during the same SHIFT press steps forward.
    key_frame(KEY_INPUT_TAB, true);
    menu_cursor_input(&cursor, 0, 5, nullptr, tabs);
    EXPECT_EQ(tabs[TAB_SECOND_INDEX], 1);
    key_frame(KEY_INPUT_TAB, false);
    headless::set_key(KEY_INPUT_LSHIFT, true);
    key_frame(KEY_INPUT_TAB, true);
    menu_cursor_input(&cursor, 0, 5, nullptr, tabs);
    EXPECT_EQ(tabs[TAB_SECOND_INDEX], 0);
    key_frame(KEY_INPUT_TAB, false);
    menu_cursor_input(&cursor, 0, 5, nullptr, tabs);
    key_frame(KEY_INPUT_TAB, true);
    menu_cursor_input(&cursor, 0, 5, nullptr, tabs);
    EXPECT_EQ(tabs[TAB_SECOND_INDEX], 1);
    headless::release_all_keys();
    frame();
    frame();
    headless::set_key(KEY_INPUT_LSHIFT, true);
    key_frame(KEY_INPUT_TAB, true);
    tabs[TAB_SECOND_INDEX] = 0;
    menu_cursor_input(&cursor, 0, 5, nullptr, tabs);
    EXPECT_EQ(tabs[TAB_SECOND_INDEX], 2);  // wraps to the highest
}

TEST_F(InputLayer, ReadUpdownStep) {
    int value = 10;
    headless::clear_sound_calls();
    key_frame(KEY_INPUT_DOWN, true);
    EXPECT_EQ(read_updown_step(&value), 1);
    EXPECT_EQ(value, 11);
    frame();
    EXPECT_EQ(read_updown_step(&value), 0);  // repeat: not before the sixth frame
    EXPECT_EQ(value, 11);
    key_frame(KEY_INPUT_DOWN, false);
    key_frame(KEY_INPUT_W, true);
    EXPECT_EQ(read_updown_step(&value), -1);
    EXPECT_EQ(value, 10);
    key_frame(KEY_INPUT_W, false);

    // RSHIFT: one step per press.
    headless::set_key(KEY_INPUT_RSHIFT, true);
    headless::set_key(KEY_INPUT_S, true);
    int steps = 0;
    for (int f = 0; f < 12; ++f) {
        frame();
        steps += read_updown_step(&value);
    }
    EXPECT_EQ(steps, 1);
}

TEST_F(InputLayer, FreePointerStepsShiftsAndStaysOnTheScreen) {
    int px = 500, py = 400;
    g_mouse_idle = 0;
    EXPECT_FALSE(step_free_pointer(px, py, 4, 16));
    EXPECT_EQ(g_mouse_idle, 0);

    // Every held frame moves it again; two directions at once move it diagonally.
    headless::set_key(KEY_INPUT_RIGHT, true);
    headless::set_key(KEY_INPUT_W, true);
    frame();
    EXPECT_TRUE(step_free_pointer(px, py, 4, 16));
    EXPECT_EQ(px, 504);
    EXPECT_EQ(py, 396);
    EXPECT_EQ(g_mouse_idle, 1);
    frame();
    EXPECT_TRUE(step_free_pointer(px, py, 4, 16));
    EXPECT_EQ(px, 508);
    headless::set_key(KEY_INPUT_W, false);

    // Left shift takes the shift step, right shift multiplies either by 4.
    headless::set_key(KEY_INPUT_LSHIFT, true);
    frame();
    step_free_pointer(px, py, 4, 16);
    EXPECT_EQ(px, 524);
    headless::set_key(KEY_INPUT_RSHIFT, true);
    frame();
    step_free_pointer(px, py, 4, 16);
    EXPECT_EQ(px, 588);
    headless::set_key(KEY_INPUT_LSHIFT, false);
    frame();
    step_free_pointer(px, py, 6, 24);
    EXPECT_EQ(px, 612);

    // The point stops at the screen's edges 0..1024 and 0..768.
    px = 1020;
    step_free_pointer(px, py, 6, 24);
    EXPECT_EQ(px, 1024);
    headless::set_key(KEY_INPUT_RSHIFT, false);
    headless::set_key(KEY_INPUT_RIGHT, false);
    headless::set_key(KEY_INPUT_DOWN, true);
    py = 766;
    frame();
    step_free_pointer(px, py, 6, 24);
    EXPECT_EQ(py, 768);
    headless::set_key(KEY_INPUT_DOWN, false);
    headless::set_key(KEY_INPUT_A, true);
    px = 3;
    frame();
    step_free_pointer(px, py, 6, 24);
    EXPECT_EQ(px, 0);
}

TEST_F(InputLayer, ScreenCloseConfirmAndPaceInputs) {
    EXPECT_EQ(cursor_move_pace(), PRESS_REPEAT);
    headless::set_key(KEY_INPUT_RSHIFT, true);
    frame();
    EXPECT_EQ(cursor_move_pace(), PRESS_EVERY_FRAME);
    key_frame(KEY_INPUT_RSHIFT, false);

    // A click picks the pointed entry only while the mouse has the cursor; F picks the cursor.
    headless::set_mouse(500, 400, MOUSE_INPUT_LEFT);
    frame();
    EXPECT_EQ(read_confirmed_entry(3, 8), 7);
    headless::set_mouse(500, 400, 0);
    frame();
    g_mouse_idle = 1;
    headless::set_mouse(500, 400, MOUSE_INPUT_LEFT);
    frame();
    EXPECT_EQ(read_confirmed_entry(3, 8), -1);
    headless::set_mouse(500, 400, 0);
    key_frame(KEY_INPUT_F, true);
    EXPECT_EQ(read_confirmed_entry(3, 0), 3);
    key_frame(KEY_INPUT_F, false);
    EXPECT_EQ(read_confirmed_entry(3, 8), -1);

    // Pad START closes only the screens that ask for it; E closes every one.
    XINPUT_STATE start{};
    start.Buttons[PAD_START] = 1;
    pad_frame(start);
    EXPECT_FALSE(read_close_input(false));
    pad_frame(XINPUT_STATE{});
    pad_frame(start);
    EXPECT_TRUE(read_close_input(true));
    pad_frame(XINPUT_STATE{});
    key_frame(KEY_INPUT_E, true);
    EXPECT_TRUE(read_close_input(false));
}
