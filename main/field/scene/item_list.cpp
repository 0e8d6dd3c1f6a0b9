/*
 * Collects the items of one container, sorts them and runs a modal paged grid for choosing,
 * inspecting or confirming. The entries hold row numbers of g_items, and a cell's entry is always
 * page * ITEM_LIST_CELLS + cell. In each frame the panel is drawn first and answers what the mouse
 * points at; the input step then acts on that answer. The page lives in ItemListState and the cell
 * goes back through the cursor, so a caller can reopen the list where it was left.
 */
#include "field/scene/item_list.h"

#include <algorithm>

#include "field/scene/list_common.h"
#include "items/item_panels.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "state/items.h"

namespace {

constexpr int CELL_COLUMN = 10;  // cells a column; five columns a page

// True for an id that names a row of g_items holding an item.
bool holds_item(int id) { return id >= 1 && id < ITEM_ROWS && g_items[id].type > 0; }

// The item of the entry at index, or 0 (empty cell, end of the list, row outside the table).
int item_at(const ListEntry* entries, int index) {
    if (index < 0 || index >= ITEM_LIST_CAPACITY) return 0;
    const int id = entries[index].id;
    return holds_item(id) ? id : 0;
}

const char* grid_title(int storage_tab) {
    switch (storage_tab) {
        case 0: return "共有品";
        case 1: return "収納品";
        case 2: return "倉庫";
        case 3: return "家倉庫";
        default: return "";
    }
}

// The most items collect_container_items lists for a container kind.
int collect_limit(int kind) {
    switch (kind) {
        case CONTAINER_SHARED_BAG:
        case CONTAINER_SHOP_STOCK:
        case CONTAINER_STORAGE_OBJECT: return STORAGE_OBJECT_CAPACITY;
        case CONTAINER_PLACE_STORE: return PLACE_STORE_CAPACITY;
        // A limit of 0 makes collect_container_items list nothing for a kind not named above.
        default: return 0;
    }
}

void set_last_page(int& page, int& last_page, int count) {
    // Exactly ITEM_LIST_CELLS items still fit on page 0 and one more opens page 1. An empty list
    // would give a negative number without the lower bound.
    last_page = std::max(0, (count - 1) / ITEM_LIST_CELLS);
    // The page may come from an earlier, longer list, so it is pulled back to one that exists.
    if (page > last_page) page = last_page;
    if (page < 0) page = 0;
}

void draw_key_window(int y, const char* text) {
    // The upper window is 75 wide and the lower one 105, which leaves room for its longer key
    // names.
    draw_window(-1, 900, y, y == 105 ? 75 : 105, 35);
    draw_text(910, y + 10, text, 255, 255, 255, g_font_main);
}

}  // namespace

void sort_item_list(ListEntry* entries) {
    const int count = list_common::count_entries(entries, ITEM_LIST_CAPACITY);
    // Rows that hold no item sort after every item and keep their order.
    std::stable_sort(entries, entries + count, [](const ListEntry& a, const ListEntry& b) {
        const bool ia = holds_item(a.id), ib = holds_item(b.id);
        if (ia != ib) return ia;
        // Two rows without an item count as equal. Answering false both ways is what the sort
        // requires of its comparison, and the stable sort then keeps their order.
        if (!ia) return false;
        const ItemRecord& x = g_items[a.id];
        const ItemRecord& y = g_items[b.id];
        // Kind ascends, rarity descends, type ascends: within kind 1, rarity 5 comes before rarity
        // 3, and both come before kind 2.
        if (x.kind != y.kind) return x.kind < y.kind;
        if (x.rarity != y.rarity) return x.rarity > y.rarity;
        return x.type < y.type;
    });
}

void collect_container_items(ListEntry* entries, int holder_kind, ItemListState& state, int holder) {
    // The whole array is cleared so that entries of an earlier, longer collection do not remain
    // behind the new ones.
    for (int i = 0; i < ITEM_LIST_CAPACITY; ++i) entries[i] = ListEntry{0, 0};
    const int limit = collect_limit(holder_kind);
    int count = 0;
    for (int row = ITEM_FIRST_ROW; row <= ITEM_LAST_ROW; ++row) {
        const ItemRecord& item = g_items[row];
        // Container kind and owner must both match, since an owner number alone does not tell
        // which sort of container it belongs to.
        if (item.type <= 0 || get_container_kind(item) != holder_kind || item.owner != holder) continue;
        if (count >= limit) break;
        entries[count++] = ListEntry{row, 0};
    }
    set_last_page(state.page, state.last_page, count);
}

int draw_item_list_panel(int& cursor, const ListEntry* entries, const ItemListState& state,
                         int default_code) {
    // Starts with the code of the scene background, so pointing at something there still counts
    // unless a page link or a cell replaces it.
    int hover = default_code;
    draw_window(-1, 5, 105, 895, 300);
    draw_bar(-1, -1, -1, 10, 113, 885, 18);
    draw_text(15, 115, grid_title(state.storage_tab), 255, 255, 255, g_font_main);

    if (const int link = list_common::draw_page_links(30, 100, 380, state.last_page == 0); link != 0)
        hover = link;
    list_common::draw_page_text(state.page, state.last_page, 825, 380);

    for (int k = 0; k < ITEM_LIST_CELLS; ++k) {
        const int index = state.page * ITEM_LIST_CELLS + k;
        if (index < 0 || index >= ITEM_LIST_CAPACITY) break;
        // Cells run down a column before moving right: k = 23 is column 2, row 3, so x = 45 + 350
        // = 395 and y = 137 + 72 = 209.
        const int x = 45 + 175 * (k / CELL_COLUMN);
        const int y = 137 + 24 * (k % CELL_COLUMN);
        const ListEntry& entry = entries[index];
        const int item = item_at(entries, index);

        bool pointed = false;
        if (g_mouse_idle == 0 && g_mouse_x >= x && g_mouse_x <= x + 144 && g_mouse_y >= y &&
            g_mouse_y <= y + 13) {
            // Pointing moves the cursor itself, so the item summary and the data key follow the
            // mouse. The hover code is one higher than the cell, which keeps 0 free for "nothing".
            cursor = k;
            hover = k + 1;
            pointed = true;
        }
        // The cursor cell lights up only while the mouse is idle, so two cells are never
        // highlighted together.
        const bool highlighted = pointed || (g_mouse_idle == 1 && cursor == k);

        int r = 255, g = 255, b = 255;
        if (entry.disabled == 1) r = g = b = 155;
        // Comes after the grey of a disabled entry and replaces it when both apply.
        if (item > 0 && ten_thousands_pair(g_items[item].container) == 0) r = 205, g = 205, b = 55;

        if (item > 0) draw_item_icon(item, x - 20, y - 2, 65);
        // An empty cell shows the name held in item row 0; a row outside the table shows nothing.
        const int name_row = item > 0 ? item : (entry.id == 0 ? 0 : -1);
        const list_common::Name name = list_common::bounded_name(name_row >= 0 ? g_item_names[name_row] : "");
        if (highlighted) {
            DrawBox(x, y, x + 145, y + 15, GetColor(r, g, b), TRUE);
            draw_text(x, y, name.text, 55, 55, 55, g_font_main);
        } else {
            draw_text(x, y, name.text, r, g, b, g_font_main);
        }
    }
    return hover;
}

int show_item_list(ItemListState& state, ListEntry* entries, int& cursor) {
    sort_item_list(entries);
    const int count = list_common::count_entries(entries, ITEM_LIST_CAPACITY);
    set_last_page(state.page, state.last_page, count);
    // Works on a copy. It is written back when the list is left by a choice, a switch, a
    // confirmation or a cancel, but not on a quit.
    int cell = cursor;
    if (cell < 0 || cell >= ITEM_LIST_CELLS) cell = 0;

    FrameLoop frame;
    while (begin_frame(frame)) {
        const int default_code = draw_modal_scene_background();
        const int hover = draw_item_list_panel(cell, entries, state, default_code);
        // Read after the panel is drawn, because drawing may have moved the cell to the one under
        // the mouse.
        const int item_under_cursor = item_at(entries, state.page * ITEM_LIST_CELLS + cell);
        if (item_under_cursor > 0)
            draw_item_summary(g_item_names[item_under_cursor], g_item_descriptions[item_under_cursor],
                              item_under_cursor, 5, 410);
        const bool pad = list_common::pad_help();
        draw_key_window(105, pad ? "(Y)Data" : "(Q)Data");
        if (state.no_switch == 0)
            draw_key_window(145, pad ? "(Back)Change" : "(Tab)Change");
        else if (state.storage_tab == 0)
            draw_key_window(145, pad ? "(START)CFM" : "(V)CFM");
        end_frame();

        if (item_under_cursor > 0 &&
            (key_pressed(KEYREC_Q, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_Y) == 1)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            show_item_data_screen(item_under_cursor, g_item_names[item_under_cursor],
                                  g_item_descriptions[item_under_cursor]);
        }
        // The data screen just above is modal and may have ended with a quit request.
        if (g_quit_requested == 1) return 0;
        if (state.no_switch == 0 &&
            (key_pressed(KEYREC_TAB, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_BACK) == 1)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            // Saved before leaving so the caller can come back to the same cell.
            cursor = cell;
            return ITEM_LIST_SWITCH;
        }
        if (state.storage_tab == 0 &&
            (key_pressed(KEYREC_V, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_START) == 1)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            cursor = cell;
            return ITEM_LIST_CONFIRM;
        }

        // The input helper pages through this array. The page and column set are copied back
        // below; the two limits are passed for its use alone.
        int tabs[4] = {state.page, state.last_page, state.column_set, state.last_column_set};
        const int input = menu_cursor_input(&cell, CELL_COLUMN, ITEM_LIST_CELLS, nullptr, tabs);
        state.page = tabs[0];
        state.column_set = tabs[2];

        bool choose = input == MENU_INPUT_CONFIRM;
        if (input == MENU_INPUT_CLICK) {
            // 300 and 301 are the codes of the page links, back and forward; 99999 is the log
            // panel of the background.
            if (hover == 300) {
                state.page = list_common::step_page(state.page, state.last_page, -1);
            } else if (hover == 301) {
                state.page = list_common::step_page(state.page, state.last_page, 1);
            } else if (hover == 99999) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            } else if (hover >= 1 && hover <= ITEM_LIST_CELLS) {
                cell = hover - 1;
                // A click on an empty cell moves the cursor there but chooses nothing and makes no
                // sound.
                choose = item_at(entries, state.page * ITEM_LIST_CELLS + cell) > 0;
            }
        }
        if (choose) {
            // Worked out again because the input step may have changed the page or the cell since
            // the panel was drawn.
            const int index = state.page * ITEM_LIST_CELLS + cell;
            const int item = item_at(entries, index);
            if (item > 0) {
                // An entry with a nonzero mark gives the refusal sound and the list stays open.
                if (entries[index].disabled == 0) {
                    play_se(SE_CONFIRM, SE_MODE_NORMAL);
                    cursor = cell;
                    return item;
                }
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            }
        }
        if (input == MENU_INPUT_CANCEL) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            cursor = cell;
            return 0;
        }
        if (g_quit_requested == 1) return 0;
        // Closes the list like a cancel but without its sound, when another part asks for the
        // menus to close.
        if (g_close_menus == 1) {
            cursor = cell;
            return 0;
        }
    }
    return 0;
}
