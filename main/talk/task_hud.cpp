/*
 * Draws the player's tasks and runs the modal list from which he can abandon one. A TaskList holds
 * task row numbers and paging state, while titles, rewards and states are read from the global
 * task tables at each drawing, so an entry may point to a row that has since been emptied and is
 * tested with valid_task. In the modal loop draw_task_list reports the row or button under the
 * pointer through cursor and hover, and the input read after the frame acts on those values. Lists
 * are filled by clearing, appending and then setting the pages, in that order.
 */
#include "talk/task_hud.h"

#include <cstdio>
#include <cstring>

#include "battle/field_hud.h"
#include "field/model/location.h"
#include "field/scene/field_loop.h"
#include "field/scene/list_common.h"
#include "field/scene/minimaps.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/talk.h"
#include "talk/tasks.h"

namespace {

constexpr int SE_PAGE = 0;
constexpr int SE_LEAVE = 2;
// Rewards above this number stand for an item: 100007 is item 7, while 100000 itself is still an
// amount of money.
constexpr int ITEM_REWARD_BASE = 100000;

// Row 0 is not used, and a code of 0 or less marks an empty row. Callers rely on this test before
// they index the task tables.
bool valid_task(int task) { return task >= 1 && task <= TASK_LAST && g_tasks[task].code > 0; }

// A flag other than grey or unfulfilled gives white.
void row_colour(int flag, int rgb[3]) {
    if (flag == TASK_FLAG_GREY) {
        rgb[0] = rgb[1] = rgb[2] = 105;
    } else if (flag == TASK_FLAG_UNFULFILLED) {
        rgb[0] = 255;
        rgb[1] = rgb[2] = 205;
    } else {
        rgb[0] = rgb[1] = rgb[2] = 255;
    }
}

// "金" + amount, or the rewarded item's name.
void reward_text(const TaskRecord& t, char* out, int size) {
    if (t.reward > ITEM_REWARD_BASE) {
        const int item = t.reward - ITEM_REWARD_BASE;
        // An item number past the table gives an empty text instead of a read beyond g_item_names.
        std::snprintf(out, size, "%.32s", item < ITEM_ROWS ? g_item_names[item] : "");
    } else {
        std::snprintf(out, size, "金%d", t.reward);
    }
}

void title_of(int task, char* out, int size) {
    // The precision of 32 bounds the read of the stored title as well as the output, and leaves
    // room for the suffix in the caller's 96 bytes.
    std::snprintf(out, size, "%.32s%s", g_task_titles[task],
                  task_state(g_tasks[task]) == TASK_STATE_REPORT ? "（達成）" : "");
}

// All four edges count as inside, so a test from y to y + 18 covers 19 pixels.
bool pointer_in(int x0, int y0, int x1, int y1) {
    return g_mouse_x >= x0 && g_mouse_x <= x1 && g_mouse_y >= y0 && g_mouse_y <= y1;
}

}  // namespace

void clear_task_list(TaskList& list) {
    std::memset(list.entries, 0, sizeof list.entries);
    list.count = 0;
}

bool append_task_entry(TaskList& list, int task, int flag) {
    if (list.count >= TASK_LIST_CAPACITY) return false;
    list.entries[list.count++] = {task, flag};
    return true;
}

void set_task_list_pages(TaskList& list) {
    // 25 entries give last page 0, 26 give 1 and 50 still give 1; an empty list has page 0 too.
    list.last_page = list.count > 0 ? (list.count - 1) / TASK_LIST_PAGE_ROWS : 0;
    // A page that no longer exists falls back to the first one, not to the nearest: dropping from
    // 26 entries to 25 while on page 1 leads to page 0.
    if (list.page < 0 || list.page > list.last_page) list.page = 0;
}

// The cursor is an index within the page, not a screen line. Both pointers may be null, in which
// case that result is not reported.
void draw_task_list(const TaskList& list, int* cursor, int* hover) {
    draw_window(-1, 5, 105, 500, 535);
    draw_bar(-1, -1, -1, 10, 113, 490, 18);
    char text[128];
    std::snprintf(text, sizeof text, "-%d-", list.page + 1);
    draw_text(20, 115, text, 255, 255, 255, g_font_main);
    draw_text(255, 115, "Rank", 255, 255, 255, g_font_main);
    draw_text(305, 115, "報酬", 255, 255, 255, g_font_main);
    // While the input lock is on, the pointer is ignored and the row at the cursor is lit instead.
    // With the lock off, only the row under the pointer is lit, and the cursor keeps its value if
    // there is none.
    const bool locked = g_mouse_idle == 1;
    int drawn = 0;
    for (int i = 0; i < TASK_LIST_PAGE_ROWS; ++i) {
        const int index = list.page * TASK_LIST_PAGE_ROWS + i;
        if (index >= list.count || index >= TASK_LIST_CAPACITY) break;
        const TaskListEntry& e = list.entries[index];
        if (!valid_task(e.task)) continue;
        // Lines are counted apart from i, so an emptied task leaves no gap on screen, while cursor
        // and hover still carry the entry's own index.
        const int y = 135 + 20 * drawn++;
        bool lit = false;
        if (!locked && pointer_in(20, y, 489, y + 18)) {
            if (cursor) *cursor = i;
            if (hover) *hover = TASK_ROW_HOVER + i;
            lit = true;
        } else if (locked && cursor && *cursor == i) {
            lit = true;
        }
        int rgb[3];
        row_colour(e.flag, rgb);
        char title[96], reward[48], rank[16];
        title_of(e.task, title, sizeof title);
        reward_text(g_tasks[e.task], reward, sizeof reward);
        std::snprintf(rank, sizeof rank, "%d", task_rank(g_tasks[e.task]));
        // The lit row swaps its colours: the bar takes the flag's colour and the text turns dark,
        // so the flag can still be told.
        if (lit) {
            draw_filled_box(255, 0, 20, y, 470, 15, GetColor(rgb[0], rgb[1], rgb[2]));
            rgb[0] = rgb[1] = rgb[2] = 55;
        }
        draw_text(20, y, title, rgb[0], rgb[1], rgb[2], g_font_main);
        draw_text(265, y, rank, rgb[0], rgb[1], rgb[2], g_font_main);
        draw_text(305, y, reward, rgb[0], rgb[1], rgb[2], g_font_main);
    }
    const bool pad = g_settings[SETTING_PAD_HELP] == 1;
    const bool single = list.last_page == 0;
    const int grey = single ? 105 : 255;
    draw_panel(510, 105, 75, 35);
    draw_text(520, 115, pad ? "(L)Prev" : "(Z)Prev", grey, grey, grey, g_font_main);
    draw_panel(590, 105, 75, 35);
    draw_text(600, 115, pad ? "(R)Next" : "(C)Next", grey, grey, grey, g_font_main);
    // With a single page the buttons are grey and report no hover, so a click on them does
    // nothing.
    if (!single && hover) {
        if (pointer_in(510, 105, 585, 140)) *hover = TASK_PREV_HOVER;
        if (pointer_in(590, 105, 665, 140)) *hover = TASK_NEXT_HOVER;
    }
}

void draw_task_contact(int person, int task, int x, int y) {
    draw_text(x, y, "目標位置", 255, 255, 255, g_font_main);
    char where[128] = "";
    // Numbers below 10000 are characters, whose present location is shown; from 10000 up they are
    // staff posts, found through the task's report_location. Any other person leaves the place
    // blank beside the label.
    if (person >= 1 && person < 10000 && person < CHARACTER_ROWS) {
        const CharacterRecord& c = g_characters[person];
        format_location_name(c.location, where, c.location <= 999999 ? 0 : 1, sizeof where);
        // The two suffixes are independent and can both appear; the size passed to strncat leaves
        // one byte for the terminator.
        if (c.state == CHARACTER_STATE_AT_WORK)
            std::strncat(where, "(仕事中)", sizeof where - std::strlen(where) - 1);
        if (character_march_kind(c) > 0)
            std::strncat(where, "(出陣中)", sizeof where - std::strlen(where) - 1);
    } else if (person >= 10000 && valid_task(task)) {
        const int code = g_tasks[task].report_location;
        format_location_name(code, where, code <= 999999 ? 0 : 1, sizeof where);
    }
    draw_text(x + 80, y, where, 255, 255, 255, g_font_main);
}

void draw_task_details(int task, int x, int y) {
    if (!valid_task(task)) return;
    const TaskRecord& t = g_tasks[task];
    draw_window(-1, x, y, 300, 165);
    draw_bar(-1, -1, -1, x + 5, y + 8, 290, 18);
    char text[128];
    std::snprintf(text, sizeof text, "%.32s", g_task_titles[task]);
    draw_text(x + 10, y + 10, text, 255, 255, 255, g_font_main);
    draw_text(x + 10, y + 30, "依頼者", 255, 255, 255, g_font_main);
    if (t.client >= 1 && t.client < CHARACTER_ROWS) {
        std::snprintf(text, sizeof text, "%.32s", g_character_names[t.client]);
        draw_text(x + 90, y + 30, text, 255, 255, 255, g_font_main);
    }
    draw_text(x + 10, y + 50, "Rank", 255, 255, 255, g_font_main);
    std::snprintf(text, sizeof text, "%d", task_rank(t));
    draw_text(x + 60, y + 50, text, 255, 255, 255, g_font_main);
    draw_text(x + 90, y + 50, "報酬", 255, 255, 255, g_font_main);
    // An item reward is drawn as one name, while money is split so that the amount starts at a
    // fixed column after its sign.
    if (t.reward > ITEM_REWARD_BASE) {
        reward_text(t, text, sizeof text);
        draw_text(x + 130, y + 50, text, 255, 255, 255, g_font_main);
    } else {
        draw_text(x + 130, y + 50, "金", 255, 255, 255, g_font_main);
        std::snprintf(text, sizeof text, "%d", t.reward);
        draw_text(x + 145, y + 50, text, 255, 255, 255, g_font_main);
    }
    if (t.report_location > 0) {
        draw_text(x + 10, y + 70, "受注場所", 255, 255, 255, g_font_main);
        format_location_name(t.report_location, text, t.report_location <= 999999 ? 0 : 1, sizeof text);
        draw_text(x + 90, y + 70, text, 255, 255, 255, g_font_main);
    }
    draw_text_box(20, y + 95, x + 10, g_task_texts[task], 255, 255, 255, g_font_main, 99, 6);
    const int kind = task_kind(t);
    const int state = task_state(t);
    const int count = thousands_group(t.objective);
    // The line at y + 140 serves either the goal of an open task or the person to report to. The
    // two states exclude each other, so the texts never overlap. The goal appears only once
    // somebody has taken the task.
    if (state == TASK_STATE_OPEN && t.taker > 0) {
        if ((kind == TASK_KIND_EXTERMINATION || kind == TASK_KIND_PATROL ||
             kind == TASK_KIND_ERRAND_PATROL) &&
            count > 0) {
            // For extermination the count is in bodies, for the patrols in fights.
            std::snprintf(text, sizeof text, "残り%d%s", count,
                          kind == TASK_KIND_EXTERMINATION ? "体" : "戦");
            draw_text(x + 10, y + 140, text, 255, 255, 255, g_font_main);
        } else if (kind == TASK_KIND_COURIER || kind == TASK_KIND_PERSUADE ||
                   (kind >= TASK_KIND_ENVOY_GIFT && kind <= 129) || kind == TASK_KIND_ERRAND_SUMMONS ||
                   kind == TASK_KIND_ERRAND_LETTER) {
            draw_task_contact(t.target, task, x + 10, y + 140);
        }
    }
    if (state == TASK_STATE_REPORT && t.report_to > 0) draw_task_contact(t.report_to, task, x + 10, y + 140);
    // set_report_due in talk_requests.cpp sets hours_left to -1, which hides this text for a
    // finished delivery.
    if (t.hours_left > 0) {
        std::snprintf(text, sizeof text, "(残り%dh)", t.hours_left);
        draw_text(x + 240, y + 12, text, 255, 255, 255, g_font_small);
    }
}

// strnlen keeps the count within the title field even when no terminator fits in it. A title of 10
// bytes gives 102 pixels.
int task_hud_width(const char* title) { return 7 * static_cast<int>(strnlen(title, TASK_TITLE_BYTES)) + 32; }

void draw_task_hud(int* hover) {
    // An empty first slot is taken to mean that the whole list is empty.
    if (!valid_task(g_player_task_list[0])) return;
    int widest = 0;
    int y = 123;
    for (int i = 0; i < PLAYER_TASK_LIST_SIZE; ++i) {
        const int task = g_player_task_list[i];
        if (!valid_task(task)) continue;
        char title[TASK_TITLE_BYTES + 1];
        std::snprintf(title, sizeof title, "%.32s", g_task_titles[task]);
        const int w = task_hud_width(title);
        if (w > widest) widest = w;
        // The bars end at the same right edge whatever their width: a bar 102 wide starts at 907.
        const int x = 1009 - w;
        const bool reached = task_state(g_tasks[task]) == TASK_STATE_REPORT;
        draw_tinted_bar(255255255, 50, 6, x, y, w, 16);
        draw_tinted_bar(reached ? 255255055 : 55055255, 100, 5, x, y, w, 16);
        draw_text(x + 16, y + 1, title, 255, 255, 255, g_font_main);
        if (pointer_in(x, y, x + w - 1, y + 14)) {
            // i is the slot in g_player_task_list, empty ones included, so the caller can take the
            // base off and index that list directly.
            if (hover) *hover = TASK_HUD_HOVER + i;
            draw_tinted_bar(55055255, 100, 5, x, y, w, 16);
        }
        y += 17;
    }
    // The heading is drawn after the loop because its position depends on the widest bar; it
    // starts 5 pixels to the left of that bar.
    draw_tinted_bar(255255255, 50, 6, 1004 - widest, 106, 67, 16);
    draw_tinted_bar(55055255, 100, 5, 1004 - widest, 106, 67, 16);
    draw_text(1020 - widest, 107, "Quest", 255, 255, 255, g_font_main);
}

void list_player_tasks(TaskList& list) {
    // Must run before the rows are collected, since the update may change what the table holds.
    update_tasks(1);
    clear_task_list(list);
    for (int row = 1; row <= TASK_LAST; ++row) {
        if (g_tasks[row].code > 0 && g_tasks[row].taker == g_player)
            append_task_entry(list, row, TASK_FLAG_NORMAL);
    }
    // The page is kept if it still exists, so the list does not jump after a task is abandoned.
    set_task_list_pages(list);
}

void show_player_task_list() {
    // Static because 10000 entries of two ints are too much to put lightly on the stack. The
    // contents outlive the call, so the page is reset and the list refilled at each opening.
    static TaskList list;
    list.page = 0;
    list_player_tasks(list);
    int cursor = 0;
    FrameLoop frame;
    while (begin_frame(frame)) {
        draw_scene_background();
        int status_click = 0;
        if (g_screen_mode == SCREEN_WORLD_MAP || g_screen_mode == SCREEN_AREA_MAP ||
            g_screen_mode == SCREEN_INTERIOR) {
            draw_party_status_boxes(1, 0);
            draw_player_status_panel(&status_click);
        }
        if (g_screen_mode == SCREEN_WORLD_MAP) draw_world_minimap();
        if (g_screen_mode == SCREEN_AREA_MAP) draw_local_minimap();
        int hover = 0;
        draw_task_list(list, &cursor, &hover);
        const int first = list.page * TASK_LIST_PAGE_ROWS;
        const int on_page =
            list.count - first < TASK_LIST_PAGE_ROWS ? list.count - first : TASK_LIST_PAGE_ROWS;
        // The cursor may point past the end after a page change or an abandoned task. With 30
        // entries, page 1 holds 5 rows, so a cursor of 12 becomes 4.
        if (cursor >= on_page) cursor = on_page > 0 ? on_page - 1 : 0;
        // Taken after the list is drawn, so it follows the row the pointer is on in this same
        // frame, and a click on a row acts on that task.
        const int under = on_page > 0 ? list.entries[first + cursor].task : 0;
        if (under > 0) draw_task_details(under, 510, 145);
        end_frame();

        // The page goes in and comes back through tabs[0], which lets keys or buttons turn pages
        // without a click.
        int tabs[4] = {list.page, list.last_page, 0, 0};
        // At least one row is passed, so that an empty list still gives a valid cursor range.
        const int result = menu_cursor_input(&cursor, 1, on_page > 0 ? on_page : 1, nullptr, tabs);
        if (tabs[0] != list.page) list.page = tabs[0];
        bool choose = result == MENU_INPUT_CONFIRM;
        if (result == MENU_INPUT_CLICK) {
            if ((hover == TASK_PREV_HOVER || hover == TASK_NEXT_HOVER) && list.last_page > 0) {
                list.page =
                    list_common::step_page(list.page, list.last_page, hover == TASK_PREV_HOVER ? -1 : 1);
                // Releases the input lock, so the rows of the new page answer to the pointer
                // again.
                g_mouse_idle = 0;
                play_se(SE_PAGE, SE_MODE_NORMAL);
            } else if (status_click == HOVER_LOG_PANEL || hover == HOVER_LOG_PANEL) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            } else if (hover >= TASK_ROW_HOVER && hover < TASK_ROW_HOVER + TASK_LIST_PAGE_ROWS) {
                choose = true;
            }
        }
        if (choose && valid_task(under)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            // The pointer position is saved because the question may move it; it is put back only
            // for a click, not after a key.
            const int px = g_mouse_x, py = g_mouse_y;
            if (ask_yes_no("このクエストを破棄しますか？", 0) == 1) {
                abort_task(under, ABORT_ABANDONED);
                // The list is rebuilt at once so that the abandoned task is gone from the next
                // frame.
                list_player_tasks(list);
            }
            if (result == MENU_INPUT_CLICK) list_common::put_pointer_back(px, py);
        }
        if (result == MENU_INPUT_CANCEL) {
            play_se(SE_LEAVE, SE_MODE_NORMAL);
            return;
        }
        if (g_close_menus == 1) return;
    }
}
