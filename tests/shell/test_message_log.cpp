// The message log: stamps, colours, scrolling, the panel and the modal window.
#include <cstring>
#include <string>

#include "shell/message_log.h"
#include "state/field.h"
#include "test_draw_fixture.h"

namespace {

// Starts each test with an empty log, a fixed clock so that stamps can be compared as text, and a
// black back buffer so that a lit pixel means something was drawn.
class MessageLogTest : public ui_test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        clear_message_log();
        g_clock_month = 4;
        g_clock_day = 1;
        g_clock_hour = 9;
        g_clock_minute = 5;
        headless::fill_back(0);
    }
};

// Both ranges leave out their end value. A pixel counts as lit when it is not 0, so the buffer
// must be black before the drawing under test.
bool band_lit(int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (headless::back_pixel(x, y) != 0) return true;
    return false;
}

// The text "0" marks a free row, so a message reading "0" would not be counted.
int used_lines() {
    int n = 0;
    for (int i = 0; i < MESSAGE_LOG_LINES; ++i)
        if (std::strcmp(g_message_log[i], "0") != 0) ++n;
    return n;
}

// The press that closes the log is not read again by the screen below in the same frame, nor
// while it is held; pressed anew it fires again.
TEST_F(MessageLogTest, ThePressThatClosesTheLogIsNotTheScreenBelowsToo) {
    add_log_message(0, "記録");
    for (const int key : {KEY_INPUT_RETURN, KEY_INPUT_ESCAPE, KEY_INPUT_E}) {
        SCOPED_TRACE(key);
        // The script presses keys by input code, while key_pressed asks by record index, so each
        // key needs its pair.
        const int record = key == KEY_INPUT_RETURN   ? KEYREC_RETURN
                           : key == KEY_INPUT_ESCAPE ? KEYREC_ESCAPE
                                                     : KEYREC_E;
        // The release takes effect only after a pump and an input update, so each pass starts with
        // the key recorded as up.
        headless::release_all_keys();
        ProcessMessage();
        update_input();
        // Down from the log's first frame on.
        headless::set_pump_callback([key](int, int) { headless::set_key(key, true); });
        show_message_log();
        // Left in place, the callback would press the key again at the next pump and undo the
        // release further down.
        headless::set_pump_callback(nullptr);
        // No pump or update has run since the log returned, so this asks what the screen below
        // would ask in that frame.
        EXPECT_EQ(key_pressed(record, PRESS_ONCE), 0);  // the same frame
        ProcessMessage();
        update_input();
        EXPECT_EQ(key_pressed(record, PRESS_ONCE), 0);  // still held
        // One pump and update with the key up are needed before the next press counts as new.
        headless::set_key(key, false);
        ProcessMessage();
        update_input();
        headless::set_key(key, true);
        ProcessMessage();
        update_input();
        EXPECT_EQ(key_pressed(record, PRESS_ONCE), 1);  // pressed again
        headless::release_all_keys();
    }
}

}  // namespace

TEST_F(MessageLogTest, LinesFillFromRowZeroWithStampAndColour) {
    add_log_message(LOG_KIND_GAIN, "ＬｖＵｐ！");
    EXPECT_STREQ(g_message_log[0], "ＬｖＵｐ！");
    EXPECT_STREQ(g_message_log[1], "0");
    EXPECT_EQ(g_message_log_stamps[0][LOG_STAMP_COLOUR], 155155255);
    char stamp[16];
    format_log_stamp(0, stamp);
    // Month and day are padded with a space, hour and minute with a zero.
    EXPECT_STREQ(stamp, " 4/ 1 09:05");
    g_clock_month = 12;
    g_clock_day = 30;
    g_clock_hour = 23;
    g_clock_minute = 59;
    add_log_message(5, "黒");
    // Kind 5 lies outside the four kinds listed below and gets colour 0.
    EXPECT_EQ(g_message_log_stamps[1][LOG_STAMP_COLOUR], 0);
    format_log_stamp(1, stamp);
    EXPECT_STREQ(stamp, "12/30 23:59");
    const int colours[] = {255255255, 255155155, 155155255, 155255155};
    for (int k = 0; k < 4; ++k) {
        add_log_message(k, "x");
        // Rows 0 and 1 are already taken, so kind k lands in row 2 + k.
        EXPECT_EQ(g_message_log_stamps[2 + k][LOG_STAMP_COLOUR], colours[k]);
    }
}

TEST_F(MessageLogTest, TheSeventyFirstLineDropsTheOldest) {
    for (int i = 0; i < 71; ++i) {
        // The minute follows the line number, which shows whether stamps move up together with
        // their texts: line1 carries 1 and line70 carries 70 % 60 = 10.
        g_clock_minute = i % 60;
        add_log_message(LOG_KIND_EVENT, ("line" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(used_lines(), 70);
    EXPECT_STREQ(g_message_log[0], "line1");
    EXPECT_EQ(g_message_log_stamps[0][LOG_STAMP_MINUTE], 1);
    EXPECT_STREQ(g_message_log[69], "line70");
    EXPECT_EQ(g_message_log_stamps[69][LOG_STAMP_MINUTE], 10);
    EXPECT_STREQ(g_message_log[70], "0");  // the reserved rows stay free
}

TEST_F(MessageLogTest, OverlongTextIsCutOnACharacterBoundary) {
    std::string wide;
    for (int i = 0; i < 70; ++i) wide += "あ";
    add_log_message(0, wide.c_str());
    // Each character takes two bytes in Shift-JIS. The limit is 127 bytes, so 63 characters (126
    // bytes) fit and the 64th is dropped whole; with the one-byte "a" in front, the same 63 fill
    // all 127.
    EXPECT_EQ(std::strlen(g_message_log[0]), 126u);
    add_log_message(0, ("a" + wide).c_str());
    EXPECT_EQ(std::strlen(g_message_log[1]), 127u);
}

TEST_F(MessageLogTest, PanelPutsTheOldestShownLineAt655) {
    add_log_message(0, "一つ目");
    draw_log_panel();
    EXPECT_TRUE(band_lit(245, 400, 655, 665));
    EXPECT_TRUE(band_lit(180, 244, 655, 665));  // the stamp
    EXPECT_FALSE(band_lit(0, 1024, 666, 768));

    // Blackened again so that the first drawing does not light the bands tested next.
    headless::fill_back(0);
    for (int i = 0; i < 14; ++i) add_log_message(0, "行");
    draw_log_panel();
    EXPECT_TRUE(band_lit(245, 400, 655, 665));
    // The log now holds 15 lines. Rows are 10 pixels apart, so the tenth shown starts at 655 + 9 *
    // 10 = 745.
    EXPECT_TRUE(band_lit(245, 400, 745, 755));
    EXPECT_FALSE(band_lit(0, 1024, 600, 654));  // only ten lines are shown
}

TEST_F(MessageLogTest, WindowClosesWithItsSounds) {
    add_log_message(0, "記録");
    int before = headless::live_graph_count();
    ui_test::script_keys({{2, KEY_INPUT_RETURN}});
    show_message_log();
    EXPECT_EQ(ui_test::plays_of(SE_CONFIRM), 1);
    // Graphs the window creates must be released by the time it closes.
    EXPECT_EQ(headless::live_graph_count(), before);
    EXPECT_TRUE(band_lit(80, 200, 30, 40));  // row 0 at y 30

    // Pump numbers run on from the first window, so the key is scripted relative to the current
    // count.
    ui_test::script_keys({{headless::pump_count() + 1, KEY_INPUT_ESCAPE}});
    show_message_log();
    EXPECT_EQ(ui_test::plays_of(SE_CANCEL), 1);

    // With no key scripted for this call, the quit request has to end the window's loop.
    headless::request_quit();
    show_message_log();
    EXPECT_EQ(g_quit_requested, 1);
}
