// The task list window, its detail panel and the HUD drawn on the sample world (リーベの町 after
// a new game's population), and the player's task list and the quest board driven with the
// pointer: the hover codes and row colours, the detail panel of each kind of task, paging
// both ways round, abandoning on the second page, the message log link, a pink delivery
// refused, and the last quest of a board taken. The pictures go under the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "support/pump_script.h"
#include "support/town_day.h"
#include "talk/quest_board_screen.h"
#include "talk/quest_boards.h"
#include "talk/task_hud.h"
#include "talk/tasks.h"

namespace {

constexpr int TOWN = 52;  // リーベの町
constexpr int WHITE = 0xFFFFFF, GREY = 0x696969, PINK = 0xFFCDCD;

class TaskScreens : public test_support::TownDay {
  protected:
    void SetUp() override {
        if (!open_world()) GTEST_SKIP() << "no sample world";
        g_current_region = 0;  // as a new game: the hall's region not entered yet
        populate(66);
        clear_message_log();
        for (int row = 1; row <= TASK_LAST; ++row)
            if (g_tasks[row].code > 0) delete_task(row);
        std::memset(g_player_task_list, 0, sizeof g_player_task_list);
    }
    // A free task row of the kind, rank 1, for the client, reported to the board keepers at
    // `report`; titled with its row.
    static int quest(int kind, int client, int report, int taker = 0) {
        int row = 1;
        while (row <= TASK_LAST && g_tasks[row].code != 0) ++row;
        if (row > TASK_LAST) return 0;
        ++g_task_rows_version;
        TaskRecord& t = g_tasks[row];
        t = TaskRecord{};
        t.code = kind * 1000000 + 1000;
        t.client = client;
        t.taker = taker;
        t.objective = 3000;
        t.target = 1;
        t.reward = 150;
        t.report_location = report;
        t.report_to = IDENTITY_BOARD_KEEPER;
        t.hours_left = -1;
        std::snprintf(g_task_titles[row], TASK_TITLE_BYTES, "依頼%d", row);
        std::snprintf(g_task_texts[row], TASK_TEXT_BYTES, "%s", "町の外の魔物を退治してほしい。");
        return row;
    }
    // Enters リーベの町's hall and returns its board keeper, 0 when none.
    static int board_keeper() {
        const int hall = g_place_economy[TOWN].hall_location;
        if (hall <= 0) return 0;
        move_character_to(1, hall);
        enter_location(g_characters[1].location, 1);
        g_close_menus = 0;
        for (int c = 1; c < CHARACTER_ROWS; ++c)
            if (g_characters[c].state > 0 && g_characters[c].identity == IDENTITY_BOARD_KEEPER &&
                is_same_map(g_characters[c].location, hall) == 1)
                return c;
        return 0;
    }
    // Draws the list on a black back screen; the hover code written (0 when none).
    static int draw_list(const TaskList& list, int* cursor) {
        SetDrawScreen(DX_SCREEN_BACK);
        headless::fill_back(0);
        int hover = 0;
        draw_task_list(list, cursor, &hover);
        return hover;
    }
    // Where the frame's input puts the pointer.
    static void point(int x, int y) {
        g_mouse_x = x;
        g_mouse_y = y;
    }
    static int row_y(int drawn) { return 135 + 20 * drawn; }
    void drive(test_support::PumpScript& script) {
        g_close_menus = 0;
        g_mouse_idle = 0;
        script.install(300);
    }
    static void sounds_on() {
        load_sound_effects();
        g_settings[SETTING_SE_OFF] = 0;
        headless::clear_sound_calls();
    }
};

TEST_F(TaskScreens, ListRowsAndButtonsAnswerThePointer) {
    const int a = quest(TASK_KIND_EXTERMINATION, 1, 0), b = quest(TASK_KIND_PATROL, 1, 0);
    const int c = quest(TASK_KIND_DELIVERY, 1, 0);
    static TaskList list;
    list.page = 0;
    clear_task_list(list);
    append_task_entry(list, TASK_LAST, TASK_FLAG_NORMAL);  // an empty row: skipped, no gap left
    append_task_entry(list, a, TASK_FLAG_NORMAL);
    append_task_entry(list, b, TASK_FLAG_GREY);
    append_task_entry(list, c, TASK_FLAG_UNFULFILLED);
    set_task_list_pages(list);
    g_mouse_idle = 0;
    // The pointer on a drawn row names the entry's index and lights it in the row's colour.
    const struct { int drawn, entry, colour; } rows[] = {{0, 1, WHITE}, {1, 2, GREY}, {2, 3, PINK}};
    for (const auto& r : rows) {
        point(100, row_y(r.drawn) + 5);
        int cursor = -1;
        EXPECT_EQ(draw_list(list, &cursor), TASK_ROW_HOVER + r.entry) << r.drawn;
        EXPECT_EQ(cursor, r.entry);
        EXPECT_EQ(headless::back_pixel(480, row_y(r.drawn) + 7), static_cast<uint32_t>(r.colour)) << r.drawn;
    }
    point(100, row_y(3) + 5);  // below the last row
    int cursor = 2;
    EXPECT_EQ(draw_list(list, &cursor), 0);
    EXPECT_EQ(cursor, 2);
    // One page: the buttons are grey and dead.
    point(540, 120);
    EXPECT_EQ(draw_list(list, &cursor), 0);
    // Keys in control: the pointer is ignored and the cursor's row is lit.
    g_mouse_idle = 1;
    point(100, row_y(0) + 5);
    cursor = 3;
    EXPECT_EQ(draw_list(list, &cursor), 0);
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(headless::back_pixel(480, row_y(2) + 7), static_cast<uint32_t>(PINK));
    EXPECT_NE(headless::back_pixel(480, row_y(0) + 7), static_cast<uint32_t>(WHITE));
    // Two pages: the buttons answer.
    g_mouse_idle = 0;
    while (list.count < TASK_LIST_PAGE_ROWS + 1) append_task_entry(list, a, TASK_FLAG_NORMAL);
    set_task_list_pages(list);
    EXPECT_EQ(list.last_page, 1);
    point(540, 120);
    EXPECT_EQ(draw_list(list, &cursor), TASK_PREV_HOVER);
    point(620, 120);
    EXPECT_EQ(draw_list(list, &cursor), TASK_NEXT_HOVER);
    headless::save_back_png((out_ + "/task_list_rows.png").c_str());
}

TEST_F(TaskScreens, HudEntriesAnswerThePointerAndNeedAFirstEntry) {
    const int a = quest(TASK_KIND_EXTERMINATION, 1, 0, 1), b = quest(TASK_KIND_PATROL, 1, 0, 1);
    g_player_task_list[0] = a;
    g_player_task_list[1] = b;
    const int w = task_hud_width(g_task_titles[b]);
    auto hud = [](int x, int y) {
        SetDrawScreen(DX_SCREEN_BACK);
        headless::fill_back(0);
        point(x, y);
        int hover = -1;
        draw_task_hud(&hover);
        return hover;
    };
    EXPECT_EQ(hud(1000, 130), TASK_HUD_HOVER);
    EXPECT_EQ(hud(1009 - w, 140 + 14), TASK_HUD_HOVER + 1);
    EXPECT_EQ(hud(1009 - w - 1, 145), -1);
    EXPECT_EQ(hud(1000, 140 + 15), -1);
    // The entry under the pointer gets a second blue bar.
    hud(0, 0);
    const uint32_t plain = headless::back_pixel(1005, 148);
    hud(1000, 145);
    const uint32_t lit = headless::back_pixel(1005, 148);
    EXPECT_GT(lit & 0xFF, plain & 0xFF);
    // Without a first entry nothing at all is drawn, not even the header.
    g_player_task_list[0] = 0;
    EXPECT_EQ(hud(1000, 145), -1);
    for (int y = 100; y < 170; ++y)
        for (int x = 880; x < 1024; ++x) ASSERT_EQ(headless::back_pixel(x, y), 0u) << x << "," << y;
}

TEST_F(TaskScreens, DetailPanelsOfEachKind) {
    // Where people are: a courier's addressee at work on the street, a summoned man on a
    // march on the world map, and a staff post (reported at the hall).
    const int hall = g_place_economy[TOWN].hall_location;
    int spare[2] = {0, 0};
    for (int c = CHARACTER_LAST, k = 0; c > 1 && k < 2; --c)
        if (g_characters[c].state == 0) spare[k++] = c;
    const int addressee = spare[0], marcher = spare[1];
    ASSERT_GT(marcher, 0);
    g_characters[addressee].location = make_location(MAP_KIND_AREA, 32 + 30 * AREA_MAP_WIDTH, TOWN);
    g_characters[addressee].state = CHARACTER_STATE_AT_WORK;
    g_characters[marcher].location = area_place_row(TOWN).site;
    g_characters[marcher].march_state = 1 * 10000;
    g_characters[marcher].state = CHARACTER_STATE_NORMAL;
    std::strcpy(g_character_names[addressee], "ハンナ");
    std::strcpy(g_character_names[marcher], "ゲオルク");

    std::vector<int> panels;
    int t = quest(TASK_KIND_EXTERMINATION, 1, hall, 1);  // 残り3体, 5 hours left
    g_tasks[t].hours_left = 5;
    panels.push_back(t);
    t = quest(TASK_KIND_PATROL, 1, hall, 1);  // 残り3戦
    panels.push_back(t);
    t = quest(TASK_KIND_COURIER, 1, hall, 1);  // 目標位置: the street (仕事中)
    g_tasks[t].target = addressee;
    panels.push_back(t);
    t = quest(TASK_KIND_ERRAND_SUMMONS, 1, hall, 1);  // 目標位置: the world cell (出陣中)
    g_tasks[t].target = marcher;
    panels.push_back(t);
    t = quest(TASK_KIND_ENVOY_GIFT, 1, hall, 1);  // a staff post: the hall
    g_tasks[t].target = IDENTITY_BOARD_KEEPER;
    panels.push_back(t);
    t = quest(TASK_KIND_EXTERMINATION, 1, hall, 1);  // reached: report to the keeper's post
    g_tasks[t].code += TASK_STATE_REPORT;
    panels.push_back(t);
    t = quest(TASK_KIND_DELIVERY, 1, hall);  // not taken: no progress line; an item reward
    int prize = 1;
    while (prize < ITEM_ROWS && g_items[prize].type == 0) ++prize;
    ASSERT_LT(prize, ITEM_ROWS);
    g_tasks[t].reward = 100000 + prize;
    panels.push_back(t);
    t = quest(TASK_KIND_EXTERMINATION, 1, 0, 1);  // nothing left to hunt, no place
    g_tasks[t].objective = 0;
    panels.push_back(t);

    SetDrawScreen(DX_SCREEN_BACK);
    draw_scene_background();
    for (size_t k = 0; k < panels.size(); ++k)
        draw_task_details(panels[k], 5 + 305 * static_cast<int>(k % 3), 5 + 170 * static_cast<int>(k / 3));
    headless::save_back_png((out_ + "/task_details_kinds.png").c_str());
}

TEST_F(TaskScreens, PlayerListPagesBothWaysAndAbandonsOnTheSecondPage) {
    ASSERT_GT(board_keeper(), 0);  // in the hall: the field's panels are drawn behind the list
    std::vector<int> rows;
    for (int k = 0; k < TASK_LIST_PAGE_ROWS + 5; ++k) rows.push_back(quest(TASK_KIND_EXTERMINATION, 1, 0, 1));
    ASSERT_GT(rows.back(), 0);
    sounds_on();
    test_support::PumpScript s(6);
    s.click(620, 120);  // next page
    s.shot(out_ + "/task_list_page2.png")
        .click(100, row_y(0) + 5)
        .key(KEY_INPUT_RETURN, 12);                        // abandon entry 25
    s.click(540, 120).click(540, 120);                     // back, and round to the last
    s.click(100, row_y(0) + 5).key(KEY_INPUT_RETURN, 12);  // abandon the new entry 25
    s.click(830, 662).shot(out_ + "/task_list_log.png").key(KEY_INPUT_ESCAPE, 12);
    s.key(KEY_INPUT_ESCAPE, 12);
    drive(s);
    show_player_task_list();
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_tasks[rows[25]].code, 0);
    EXPECT_EQ(g_tasks[rows[26]].code, 0);
    for (int k : {0, 24, 27, 29}) EXPECT_GT(g_tasks[rows[k]].code, 0) << k;
    EXPECT_EQ(test_support::count_se(0), 3);  // three page turns
}

TEST_F(TaskScreens, AnEmptyPlayerListOpensOnAnEmptyPageAndOnlyLeaves) {
    ASSERT_GT(board_keeper(), 0);
    sounds_on();
    test_support::PumpScript s(6);
    s.key(KEY_INPUT_RETURN).shot(out_ + "/task_list_empty.png").key(KEY_INPUT_ESCAPE);
    drive(s);
    g_mouse_idle = 1;
    show_player_task_list();
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(test_support::count_se(3), 0);  // nothing to choose
    EXPECT_EQ(test_support::count_se(2), 1);
}

TEST_F(TaskScreens, QuestBoardPagesRefusesAPinkRowAndEndsWithItsLastQuest) {
    const int keeper = board_keeper();
    ASSERT_GT(keeper, 0);
    const int home = g_characters[keeper].home;
    std::vector<int> rows;
    for (int k = 0; k < TASK_LIST_PAGE_ROWS; ++k)
        rows.push_back(quest(TASK_KIND_EXTERMINATION, keeper, home));
    const int pink = quest(TASK_KIND_DELIVERY, keeper, home);  // entry 25: nothing to deliver
    g_tasks[pink].target = 1;
    g_tasks[pink].objective = 5001000;
    ASSERT_GT(pink, 0);
    sounds_on();
    test_support::PumpScript s(6);
    s.click(540, 120);                                                 // round to the last page
    s.shot(out_ + "/quest_board_page2.png").click(100, row_y(0) + 5);  // the pink row
    s.click(620, 120);                                                 // round to the first
    s.click(100, row_y(1) + 5).key(KEY_INPUT_RETURN, 12);              // take entry 1
    s.click(830, 662).key(KEY_INPUT_ESCAPE, 12);
    s.key(KEY_INPUT_ESCAPE, 12);
    drive(s);
    show_quest_board(keeper);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_tasks[rows[1]].taker, 1);
    EXPECT_EQ(g_tasks[rows[0]].taker, 0);
    EXPECT_EQ(g_tasks[pink].taker, 0);
    EXPECT_EQ(test_support::count_se(99), 1);
    EXPECT_EQ(test_support::count_se(0), 2);

    // The last open quest taken: the screen ends and the keeper thanks the player.
    for (int row : rows)
        if (row != rows[1]) delete_task(row);
    delete_task(pink);
    const int last = quest(TASK_KIND_EXTERMINATION, keeper, home);
    std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
    test_support::PumpScript t(8);
    t.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    drive(t);
    g_mouse_idle = 1;
    show_quest_board(keeper);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_tasks[last].taker, 1);
    int thanks = 0;
    for (const SpeechBubbleRecord& b : g_speech_bubbles) thanks += b.speaker == keeper && b.line_id == 26;
    EXPECT_EQ(thanks, 1);
}

}  // namespace
