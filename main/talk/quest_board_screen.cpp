/*
 * Runs the screen on which the player reads a board keeper's open quests, takes one or hands in
 * goods. show_quest_board builds the list, then loops over drawing, input and action; a chosen
 * entry goes to take_or_deliver_quest, which sends deliveries to deliver_quest and other kinds to
 * take_quest. Both return QUEST_NOTHING when a condition or the player's answer stops them, and
 * the loop reads the task row again afterwards to see whether its list is out of date. Takers
 * other than the player go through the same functions without questions, sounds or messages.
 */
#include "talk/quest_board_screen.h"

#include <cstdio>
#include <cstring>

#include "battle/field_hud.h"
#include "field/model/location.h"
#include "field/scene/field_loop.h"
#include "field/scene/list_common.h"
#include "field/scene/minimaps.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/items.h"
#include "state/talk.h"
#include "talk/quest_boards.h"
#include "talk/speech_bubbles.h"
#include "talk/tasks.h"

namespace {

constexpr int SE_PAGE = 0;
constexpr int SE_LEAVE = 2;
constexpr int SITUATION_BOARD_OPEN = 23;
constexpr int SITUATION_DELIVERED = 24;
constexpr int SITUATION_NO_WORK = 25;
constexpr int SITUATION_TAKEN = 26;
constexpr int QUANTITY_EVERY = 9999;
// A delivery whose reward is above this needs room in the shared bag before it can go ahead.
constexpr int ITEM_REWARD_BASE = 100000;

bool valid_character(int c) { return c >= 1 && c < CHARACTER_ROWS; }
bool valid_item(int item) { return item >= 1 && item < ITEM_ROWS; }

// Falls back to the character himself when his party field is not a valid id, so the result can
// index the bag table whenever c can.
int leader_of(int c) {
    const int leader = g_characters[c].party;
    return valid_character(leader) ? leader : c;
}

bool is_equipped(const CharacterRecord& c, int item) {
    for (int slot : c.equipment)
        if (slot == item) return true;
    return false;
}

// The taker's usable items of a type, in the order they are handed over: his own
// unequipped items, then the settled items of his party's shared bag; locked items never.
int usable_items(int taker, int type, int* out, int capacity) {
    // The order of the result matters: deliver_quest hands over from the front, so a taker's own
    // items go before the shared ones. A type of 0 matches nothing.
    int n = 0;
    const CharacterRecord& ch = g_characters[taker];
    for (int item : g_character_items[taker].own) {
        if (!valid_item(item) || n >= capacity) continue;
        const ItemRecord& it = g_items[item];
        if (it.type == type && type != 0 && !is_equipped(ch, item) && !is_item_locked(it)) out[n++] = item;
    }
    for (int item : g_character_items[leader_of(taker)].shared_bag) {
        if (!valid_item(item) || n >= capacity) continue;
        const ItemRecord& it = g_items[item];
        if (it.type == type && type != 0 && is_item_settled(it) && !is_item_locked(it)) out[n++] = item;
    }
    return n;
}

int free_own_slots(int c) {
    int n = 0;
    for (int item : g_character_items[c].own)
        if (item == 0) ++n;
    return n;
}

bool bag_full(int leader) {
    int n = 0;
    for (int item : g_character_items[leader].shared_bag)
        if (item != 0) ++n;
    return n >= SHARED_BAG_SLOTS;
}

bool holds(const int* list, int n, int item) {
    for (int i = 0; i < n; ++i)
        if (list[i] == item) return true;
    return false;
}

// Tells the player why an action was refused; callers use it only when the taker is the player.
void refuse(const char* text) {
    play_se(SE_REFUSED, SE_MODE_QUIET_REPEAT);
    add_log_message(LOG_KIND_FAILURE, text);
}

// The taker is written last, so every early return leaves the quest open on the board.
int take_quest(int taker, int task) {
    TaskRecord& t = g_tasks[task];
    const bool player = taker == g_player;
    if (player && ask_yes_no("この仕事を受けますか？", 0) != 1) return QUEST_NOTHING;
    if (task_kind(t) == TASK_KIND_COURIER) {
        const int parcel = t.aux_id;
        if (!valid_item(parcel) || g_items[parcel].type == 0) return QUEST_NOTHING;
        // The parcel goes to his own items or, failing that, to the bag his party leader carries.
        if (player && free_own_slots(taker) == 0 && bag_full(leader_of(taker))) {
            refuse("これ以上アイテムが持てないため配達アイテムが受け取れません。");
            return QUEST_NOTHING;
        }
        give_item_to_character(parcel, taker, GIVE_OWN_OR_BAG);
        if (player) {
            // give_item_to_character may have used either place, so the message depends on where
            // the parcel is found afterwards.
            const bool in_own = holds(g_character_items[taker].own, OWN_ITEM_SLOTS, parcel);
            char line[160];
            std::snprintf(line, sizeof line, "%.32s%s", g_item_names[parcel],
                          in_own ? "を入手した。" : "が共有品にストックされました。");
            play_se(SE_ITEMS, SE_MODE_QUIET_REPEAT);
            add_log_message(LOG_KIND_EVENT, line);
        }
    }
    // A nonzero taker is what removes the quest from list_board_quests and makes
    // take_or_deliver_quest turn it down.
    t.taker = taker;
    if (player) rebuild_player_task_list();
    return QUEST_TAKEN;
}

// Every check comes before the question, so the player is asked only when the goods and the room
// for them are there. Nothing is moved until he agrees.
int deliver_quest(int taker, int partner, int task) {
    const TaskRecord& t = g_tasks[task];
    const bool player = taker == g_player;
    const int wanted = thousands_group(t.objective);
    const int client = t.client;
    if (!valid_character(client)) return QUEST_NOTHING;
    // Sized for all own slots plus the whole shared bag, so the capacity test cannot cut the list
    // short. The buffer is shared between calls and refilled by each.
    static int items[OWN_ITEM_SLOTS + SHARED_BAG_SLOTS];
    const int found = usable_items(taker, t.target, items, OWN_ITEM_SLOTS + SHARED_BAG_SLOTS);
    if (player && t.reward > ITEM_REWARD_BASE && bag_full(leader_of(taker))) {
        refuse("共有袋に空きがないので報酬を受け取れません。");
        return QUEST_NOTHING;
    }
    // With 3 matching items, a wanted amount of 0 becomes 1, 2 stays 2, and QUANTITY_EVERY becomes
    // 3. With no items QUANTITY_EVERY gives 0, which is why found == 0 is tested separately below.
    const int handed = wanted == QUANTITY_EVERY ? found : (wanted < 1 ? 1 : wanted);
    if (found == 0 || found < handed) {
        if (player) refuse("納品アイテムを所持していません。");
        return QUEST_NOTHING;
    }
    // The client must have room for all of it: a partial hand-over completes nothing.
    if (free_own_slots(client) < handed) {
        if (player) refuse("依頼者がこれ以上アイテムを受け取れません。");
        return QUEST_NOTHING;
    }
    if (player && ask_yes_no("納品しますか？", 0) != 1) return QUEST_NOTHING;
    for (int i = 0; i < handed; ++i) {
        // complete_task is reached only after every single move has succeeded.
        if (move_item(client, taker, items[i], MOVE_GIVE) != 1) return QUEST_NOTHING;
    }
    complete_task(taker, partner, task);
    return QUEST_DELIVERED;
}

}  // namespace

void list_board_quests(TaskList& list, int taker, int partner) {
    clear_task_list(list);
    if (valid_character(partner)) {
        const CharacterRecord& p = g_characters[partner];
        for (int row = 1; row <= TASK_LAST; ++row) {
            const TaskRecord& t = g_tasks[row];
            if (t.code <= 0 || t.taker != 0) continue;
            if (is_same_map_2(t.report_location, p.home) != 1) continue;
            // report_to holds one of two things: from 10000 up it is an identity and is matched
            // with the partner's identity, below that it is a character id.
            if (t.report_to >= 10000 ? t.report_to != p.identity : t.report_to != partner) continue;
            int flag = TASK_FLAG_NORMAL;
            if (task_kind(t) == TASK_KIND_DELIVERY && check_task_status(row, taker) == TASK_STATUS_RUNNING)
                flag = TASK_FLAG_UNFULFILLED;
            // A failed append means no further entry can be added, so the scan stops there.
            if (!append_task_entry(list, row, flag)) break;
        }
    }
    set_task_list_pages(list);
}

int take_or_deliver_quest(int taker, int partner, int task) {
    if (!valid_character(taker) || task < 1 || task > TASK_LAST) return QUEST_NOTHING;
    const TaskRecord& t = g_tasks[task];
    // The row is tested again here because a caller may hold a task number from a list built
    // earlier.
    if (t.code <= 0 || t.taker != 0) return QUEST_NOTHING;
    if (task_kind(t) == TASK_KIND_DELIVERY) return deliver_quest(taker, partner, task);
    return take_quest(taker, task);
}

// Returns when the player cancels, when the menus are told to close, or when the last listed quest
// is gone.
void show_quest_board(int partner) {
    if (!valid_character(partner) || !valid_character(g_player)) return;
    static TaskList list;
    list.page = 0;
    list_board_quests(list, g_player, partner);
    if (list.count == 0) {
        add_speech_bubble(partner, g_player, "0", 0, SITUATION_NO_WORK, 0);
        return;
    }
    // step counts up to 6 and is passed to the talk window each frame; setting it back to 0 starts
    // the count again for a new line.
    int situation = SITUATION_BOARD_OPEN, step = 0, cursor = 0;
    FrameLoop frame;
    while (begin_frame(frame)) {
        draw_scene_background();
        int status_click = 0;
        if (g_screen_mode == SCREEN_WORLD_MAP || g_screen_mode == SCREEN_AREA_MAP ||
            g_screen_mode == SCREEN_INTERIOR)
            draw_player_status_panel(&status_click);
        if (g_screen_mode == SCREEN_WORLD_MAP) draw_world_minimap();
        if (g_screen_mode == SCREEN_AREA_MAP) draw_local_minimap();
        int hover = 0;
        draw_task_list(list, &cursor, &hover);
        const int first = list.page * TASK_LIST_PAGE_ROWS;
        const int on_page =
            list.count - first < TASK_LIST_PAGE_ROWS ? list.count - first : TASK_LIST_PAGE_ROWS;
        // A shorter page can leave the cursor past its end: with 3 entries and the cursor at 7, it
        // moves to 2.
        if (cursor >= on_page) cursor = on_page > 0 ? on_page - 1 : 0;
        // Fixed before the input is read, so a confirmation acts on the entry whose details were
        // drawn this frame. An empty page gives task 0, which cannot be chosen.
        const TaskListEntry under = on_page > 0 ? list.entries[first + cursor] : TaskListEntry{0, 0};
        if (cursor < 100 && under.task > 0) draw_task_details(under.task, 510, 145);
        show_talk_window_at(partner, g_player, "0", 0, situation, 5, 5, step);
        if (step < 6) ++step;
        end_frame();

        int tabs[4] = {list.page, list.last_page, 0, 0};
        // The row count passed is at least 1 even on an empty page.
        const int result = menu_cursor_input(&cursor, 1, on_page > 0 ? on_page : 1, nullptr, tabs);
        if (tabs[0] != list.page) list.page = tabs[0];
        bool choose = result == MENU_INPUT_CONFIRM;
        if (result == MENU_INPUT_CLICK) {
            if ((hover == TASK_PREV_HOVER || hover == TASK_NEXT_HOVER) && list.last_page > 0) {
                play_se(SE_PAGE, SE_MODE_NORMAL);
                list.page =
                    list_common::step_page(list.page, list.last_page, hover == TASK_PREV_HOVER ? -1 : 1);
            } else if (status_click == HOVER_LOG_PANEL) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            } else if (hover >= TASK_ROW_HOVER && hover < TASK_ROW_HOVER + TASK_LIST_PAGE_ROWS) {
                choose = true;
            }
        }
        if (choose && under.task > 0) {
            // Questions may follow, so the pointer position is kept and restored after a choice
            // made by click.
            const int px = g_mouse_x, py = g_mouse_y;
            if (under.flag == TASK_FLAG_NORMAL) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                const int r = take_or_deliver_quest(g_player, partner, under.task);
                if (r == QUEST_TAKEN || r == QUEST_DELIVERED) {
                    situation = r == QUEST_TAKEN ? SITUATION_TAKEN : SITUATION_DELIVERED;
                    step = 0;
                }
                // The list is rebuilt only if the quest is no longer open. After a declined
                // question it stays as it is, with page and cursor unchanged.
                const TaskRecord& t = g_tasks[under.task];
                if (t.code <= 0 || t.taker != 0) {
                    list_board_quests(list, g_player, partner);
                    if (list.count == 0) {
                        // With nothing left to list, the keeper's last line is said in a bubble,
                        // since the talk window closes with the screen.
                        add_speech_bubble(partner, g_player, "0", 0, situation, 0);
                        return;
                    }
                }
            } else {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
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
