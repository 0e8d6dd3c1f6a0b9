// Menus, the long list, the text entry and the progress box, driven by scripted input.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/kit_core.h"
#include "shell/menus.h"
#include "shell/window_frames.h"
#include "test_draw_fixture.h"

namespace {

class MenusTest : public ui_test::UiTest {
  protected:
    // n entries named "項目N"; the indices in hidden are "0".
    void make_names(int n, std::vector<int> hidden = {}) {
        names.assign(static_cast<size_t>(n), {});
        for (int i = 0; i < n; ++i) std::snprintf(names[i], MENU_NAME_BYTES, "項目%d", i);
        for (int h : hidden) std::strcpy(names[h], "0");
    }
    int choose(int x, int y, int* cursor, const char* title = "0") {
        return choose_from_menu(title, names.data(), nullptr, static_cast<int>(names.size()), x, y, cursor);
    }
    struct NameRow {
        char text[MENU_NAME_BYTES];
    };
    // The names as rows of 32 chars, as the game's tables hold them.
    class NameTable {
      public:
        void assign(size_t n, const NameRow& r) { rows.assign(n, r); }
        char* operator[](int i) { return rows[static_cast<size_t>(i)].text; }
        const char (*data() const)[MENU_NAME_BYTES] {
            return reinterpret_cast<const char(*)[MENU_NAME_BYTES]>(rows.data());
        }
        size_t size() const { return rows.size(); }
        std::vector<NameRow> rows;
    } names;
};

// Text for the kit's entry queue, which takes UTF-8 (the source's narrow literals are Shift-JIS).
std::string utf8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

}  // namespace

TEST_F(MenusTest, HiddenEntriesAreSkippedAndTheFullIndexIsReturned) {
    make_names(3, {1});
    MenuLayout m = measure_menu("0", names.data(), 3, -1, -1);
    EXPECT_EQ(m.shown, 2);
    EXPECT_EQ(m.h, 2 * 20 + 25);
    ui_test::script_keys({{1, KEY_INPUT_DOWN}, {3, KEY_INPUT_RETURN}});
    int cursor = 0;
    EXPECT_EQ(choose(-1, -1, &cursor), 3);
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(ui_test::plays_of(SE_CONFIRM), 1);
}

TEST_F(MenusTest, EscapeCancelsAndLeavesTheCloseFlag) {
    make_names(4);
    ui_test::script_keys({{2, KEY_INPUT_ESCAPE}});
    int cursor = 2;
    EXPECT_EQ(choose(-1, -1, &cursor), 0);
    EXPECT_EQ(g_close_menus, 1);
    EXPECT_EQ(ui_test::plays_of(SE_CANCEL), 1);
    EXPECT_EQ(cursor, 2);
    // A menu opened while the flag is set closes at once.
    EXPECT_EQ(choose(-1, -1, &cursor), 0);
}

TEST_F(MenusTest, QuitReturnsTheCancelResultWithoutSound) {
    make_names(4);
    headless::set_pump_callback([](int pump, int) {
        if (pump == 3) headless::request_quit();
    });
    int cursor = 0;
    EXPECT_EQ(choose(-1, -1, &cursor), 0);
    EXPECT_EQ(g_quit_requested, 1);
    EXPECT_EQ(ui_test::plays_of(SE_CANCEL), 0);
}

TEST_F(MenusTest, ThirtyOneEntriesMakeTwoColumns) {
    make_names(31);
    MenuLayout m = measure_menu("題", names.data(), 31, -1, -1);
    EXPECT_EQ(m.h, 600 + 55);
    EXPECT_EQ(m.w, 2 * m.column_width + 20 + 40);
    ui_test::script_keys({{1, KEY_INPUT_RIGHT}, {3, KEY_INPUT_RETURN}});
    int cursor = 0;
    EXPECT_EQ(choose(-1, -1, &cursor, "題"), 31);
    // Down from row 29 wraps to row 0 of the same column.
    ui_test::script_keys(
        {{headless::pump_count() + 1, KEY_INPUT_DOWN}, {headless::pump_count() + 3, KEY_INPUT_RETURN}});
    cursor = 29;
    EXPECT_EQ(choose(-1, -1, &cursor, "題"), 1);
}

TEST_F(MenusTest, MenuAtThePointerIsClampedToTheScreen) {
    make_names(3);
    g_mouse_x = 300;
    g_mouse_y = 300;
    MenuLayout m = measure_menu("0", names.data(), 3, MENU_AT_POINTER, MENU_AT_POINTER);
    EXPECT_EQ(m.x, 280);
    EXPECT_EQ(m.y, 260);
    g_mouse_x = 5;
    g_mouse_y = 5;
    m = measure_menu("0", names.data(), 3, MENU_AT_POINTER, MENU_AT_POINTER);
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
    m = measure_menu("0", names.data(), 3, 2000, 2000);
    EXPECT_EQ(m.x, 1024 - m.w);
    EXPECT_EQ(m.y, 768 - m.h);
}

TEST_F(MenusTest, ClickingTheLastEntryChoosesIt) {
    make_names(5);
    MenuLayout m = measure_menu("0", names.data(), 5, 100, 100);
    int ex = m.x + 25, ey = m.y + 15 + 4 * 20 + 5;
    headless::set_pump_callback(
        [ex, ey](int pump, int) { headless::set_mouse(ex, ey, pump == 3 ? MOUSE_INPUT_LEFT : 0); });
    int cursor = 0;
    EXPECT_EQ(choose(100, 100, &cursor), 5);
    EXPECT_EQ(cursor, 4);
}

TEST_F(MenusTest, AClickChoosesTheEntryUnderThePointerWhileTheKeyboardHoldsTheCursor) {
    make_names(5);
    MenuLayout m = measure_menu("0", names.data(), 5, 100, 100);
    int ex = m.x + 25, ey = m.y + 15 + 2 * 20 + 5;  // on entry 2
    // The pointer rests on entry 2; DOWN at pump 1 gives the keyboard the cursor (entry 3);
    // the pointer clicks at pump 4 without having moved.
    headless::set_pump_callback([ex, ey](int pump, int) {
        headless::set_key(KEY_INPUT_DOWN, pump == 1);
        headless::set_mouse(ex, ey, pump == 4 ? MOUSE_INPUT_LEFT : 0);
    });
    int cursor = 0;
    EXPECT_EQ(choose(100, 100, &cursor), 3);
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(headless::pump_count(), 5);  // chosen in the frame of the click
    EXPECT_EQ(ui_test::plays_of(SE_CONFIRM), 1);

    // A click beside the entries still chooses nothing.
    const int base = headless::pump_count();
    headless::set_pump_callback([&m, base](int pump, int) {
        headless::set_key(KEY_INPUT_DOWN, pump == base + 1);
        headless::set_key(KEY_INPUT_ESCAPE, pump == base + 6);
        headless::set_mouse(m.x + 2, m.y + 2, pump == base + 4 ? MOUSE_INPUT_LEFT : 0);
    });
    cursor = 0;
    EXPECT_EQ(choose(100, 100, &cursor), 0);
}

TEST_F(MenusTest, AllHiddenConfirmClosesWithZero) {
    make_names(3, {0, 1, 2});
    ui_test::script_keys({{1, KEY_INPUT_RETURN}});
    int cursor = 0;
    EXPECT_EQ(choose(-1, -1, &cursor), 0);
    EXPECT_EQ(ui_test::plays_of(SE_CANCEL), 1);
}

TEST_F(MenusTest, DescriptionsOfShownEntriesAreCaptioned) {
    // Only checks that a description box is drawn below the menu for the cursor's entry.
    make_names(2);
    char descriptions[2][MENU_DESCRIPTION_BYTES] = {"説明", "0"};
    g_window_skins[SKIN_WINDOW_FILL] = headless::make_test_graph(8, 8, 0xFFFFFF);
    headless::set_pump_callback([](int pump, int) {
        if (pump == 1) headless::request_quit();
    });
    int cursor = 0;
    choose_from_menu("0", names.data(), descriptions, 2, 100, 100, &cursor);
    MenuLayout m = measure_menu("0", names.data(), 2, 100, 100);
    EXPECT_NE(headless::back_pixel(m.x + 10, m.y + m.h + 17), 0u);
}

// ---------------------------------------------------------------- long list

namespace {

struct LongList {
    char entries[LONG_LIST_ENTRIES][LONG_LIST_BYTES];
    LongList() {
        for (int i = 0; i < LONG_LIST_ENTRIES; ++i) std::strcpy(entries[i], i < 6 ? "長い項目" : "0");
    }
};

}  // namespace

TEST_F(MenusTest, LongListHeldDownMovesOnceAndPadRepeats) {
    LongList list;
    headless::set_pump_callback([](int pump, int) {
        headless::set_key(KEY_INPUT_DOWN, pump >= 1 && pump <= 10);
        headless::set_key(KEY_INPUT_RETURN, pump == 12);
    });
    int cursor = 0;
    EXPECT_EQ(choose_from_long_list("0", list.entries, &cursor), 2);

    int start = headless::pump_count();
    headless::set_pump_callback([start](int pump, int) {
        XINPUT_STATE s{};
        int p = pump - start;
        s.Buttons[PAD_DOWN] = p >= 1 && p <= 13 ? 1 : 0;
        s.Buttons[PAD_B] = p == 16 ? 1 : 0;
        headless::set_pad(true, &s);
    });
    cursor = 0;
    EXPECT_EQ(choose_from_long_list("0", list.entries, &cursor), 4);  // steps at 1, 7 and 13
}

TEST_F(MenusTest, LongListWrapsOverHiddenEntriesAndHonoursItsCancelKey) {
    LongList list;
    ui_test::script_keys({{1, KEY_INPUT_UP}, {3, KEY_INPUT_RETURN}});
    int cursor = 0;
    EXPECT_EQ(choose_from_long_list("題", list.entries, &cursor), 6);  // 0 -> 29 .. 6 hidden -> 5

    g_list_cancel_key = KEYREC_SPACE;
    ui_test::script_keys({{headless::pump_count() + 1, KEY_INPUT_SPACE}});
    EXPECT_EQ(choose_from_long_list("題", list.entries, &cursor), 0);
    g_list_cancel_key = -1;
    cursor = 20;  // a hidden entry: the cursor moves to the first shown one
    ui_test::script_keys({{headless::pump_count() + 1, KEY_INPUT_RETURN}});
    EXPECT_EQ(choose_from_long_list("題", list.entries, &cursor), 1);
}

// ---------------------------------------------------------------- text entry and progress

TEST_F(MenusTest, TextEntryKeepsWholeCharactersWithinTheLimit) {
    g_mouse_x = 500;
    g_mouse_y = 300;
    char name[7] = "元";
    headless::queue_text_entry(utf8(u8"ながいなまえ"));
    input_text_at_pointer(name, 6, 0);
    EXPECT_STREQ(name, "ながい");
    ASSERT_EQ(headless::text_entry_calls().size(), 1u);
    EXPECT_EQ(headless::text_entry_calls()[0].x, 450);
    EXPECT_EQ(headless::text_entry_calls()[0].y, 275);

    char odd[6] = "abc";
    headless::queue_text_entry(utf8(u8"aあいう"));
    input_text_at_pointer(odd, 5, 0);
    EXPECT_STREQ(odd, "aあい");

    headless::queue_text_entry("", true);
    input_text_at_pointer(odd, 5, 0);
    EXPECT_STREQ(odd, "aあい");  // a cancelled entry leaves the buffer
}

TEST_F(MenusTest, TextEntryComposesOnALightBlueBackground) {
    char line[16] = "";
    input_text_at_pointer(line, 10, 0);
    EXPECT_EQ(g_kit_entry_colours.normal, 0xFFFFFFu);
    EXPECT_EQ(g_kit_entry_colours.ime_text_back, 0x9B9BFFu);
    EXPECT_EQ(g_kit_entry_colours.ime_cursor, 0xFF9B9Bu);
    EXPECT_EQ(g_kit_entry_colours.ime_underline, 0x69FF69u);
    EXPECT_EQ(g_kit_entry_colours.ime_text, KitEntryColours{}.ime_text);  // kept as the kit has it
}

TEST_F(MenusTest, TextEntryGuideBarsSplitTheBox) {
    g_mouse_x = 100;
    g_mouse_y = 100;
    headless::fill_back(0);
    char line[64] = "";
    input_text_at_pointer(line, 60, 30);
    // x = 30, y = 55; bars of 255 pixels from (50, 75).
    EXPECT_EQ(headless::back_pixel(50, 80), 0x000096u);
    EXPECT_EQ(headless::back_pixel(304, 80), 0x000096u);
    EXPECT_EQ(headless::back_pixel(305, 80), 0x960000u);
    EXPECT_EQ(headless::back_pixel(559, 80), 0x960000u);
}

TEST_F(MenusTest, ProgressBoxDrawsItsPercentage) {
    g_progress_steps = 0;
    g_progress_total = 9;
    g_progress_countdown = 0;
    g_progress_interval = 0;
    headless::fill_back(0);
    show_progress_box("セーブ中");
    // 12 % of 185 pixels = 22.
    EXPECT_EQ(headless::back_pixel(417 + 21, 390), 0x6464FAu);
    EXPECT_EQ(headless::back_pixel(417 + 22, 390), 0u);
    for (int i = 2; i <= 9; ++i) show_progress_box("セーブ中");
    EXPECT_EQ(headless::back_pixel(417 + 184, 390), 0x6464FAu);
    EXPECT_EQ(headless::flip_count(), 9);
}

// A window shown while the caller works stays its 100 ms, counted from its flip: the next
// window waits out only what the work left of them, and a plain window still pauses in full.
TEST_F(MenusTest, ProgressBoxWhileWorkingStaysItsFullPause) {
    g_progress_steps = 0;
    g_progress_total = 7;
    g_progress_countdown = 0;
    g_progress_interval = 0;
    const uint64_t slept = headless::total_slept_ms();
    show_progress_box_while_working("セーブ中");
    EXPECT_EQ(headless::total_slept_ms() - slept, 0u);
    headless::set_tick(GetTickCount() + 60);  // the work took 60 ms
    show_progress_box_while_working("セーブ中");
    EXPECT_EQ(headless::total_slept_ms() - slept, 40u);
    headless::set_tick(GetTickCount() + 250);  // longer than the pause: no wait
    show_progress_box("セーブ完了");
    EXPECT_EQ(headless::total_slept_ms() - slept, 140u);
    EXPECT_EQ(headless::flip_count(), 3);
    finish_progress_pause();  // nothing pending
    EXPECT_EQ(headless::total_slept_ms() - slept, 140u);
}
