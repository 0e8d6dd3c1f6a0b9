/*
 * Runs the modal window in which a character or a place trades items with a keeper.
 * build_shop_lists gathers item numbers into a ShopList, sorts and prices them, then has
 * update_shop_entry_states decide row by row whether a trade is possible. The frame loop of
 * show_shop_screen refreshes those states, draws one page through draw_shop_list and hands a
 * confirmed row to shop_trade; a completed deal or a change of direction rebuilds the list. The
 * meaning of customer follows store_mode: a place number in territory mode, a character row
 * otherwise.
 */
#include "talk/shop_screen.h"

#include <algorithm>
#include <cstring>

#include "battle/field_hud.h"
#include "field/scene/field_loop.h"
#include "field/scene/list_common.h"
#include "field/scene/minimaps.h"
#include "items/item_panels.h"
#include "items/item_tables.h"
#include "items/shop_stock.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "talk/shop_trade.h"

namespace {

constexpr int SE_PAGE = 0;
constexpr int SE_LEAVE = 2;
constexpr int SITUATION_WELCOME = 7;
constexpr int SITUATION_THANKS = 9;
constexpr int CLICK_PREV = 1, CLICK_NEXT = 2, CLICK_MODE = 3;

// Refuses 0 and out-of-range numbers before indexing, so empty slots can be passed in unchecked.
bool valid_item(int item) { return item >= 1 && item < ITEM_ROWS && g_items[item].type > 0; }

// Sort order of the list: kind ascending, then rarity descending, then type ascending. Within one
// kind, rarity 3 comes before rarity 1.
bool comes_before(int a, int b) {
    const ItemRecord& x = g_items[a];
    const ItemRecord& y = g_items[b];
    if (x.kind != y.kind) return x.kind < y.kind;
    if (x.rarity != y.rarity) return x.rarity > y.rarity;
    return x.type < y.type;
}

// The right and lower edges are exclusive: with x 25 and w 170, pointer columns 25 to 194 count as
// inside.
bool pointer_over(int x, int y, int w, int h) {
    return g_mouse_x >= x && g_mouse_x < x + w && g_mouse_y >= y && g_mouse_y < y + h;
}

// Gold of the customer's side, from the place or the character according to store_mode; an invalid
// number gives 0 instead of an out-of-range read.
int buyer_gold(int customer, int store_mode) {
    if (store_mode == STORE_MODE_TERRITORY)
        return customer >= 1 && customer <= AREA_PLACE_LAST ? g_area_places[customer].gold : 0;
    return is_character_id(customer) ? g_characters[customer].gold : 0;
}

}  // namespace

// Rebuilds the list from scratch but keeps list.page, clamped to the new page count, so the caller
// must set the page before the first call. Buying reads the trader's shop stock; selling reads the
// character's own items or the place's store.
int build_shop_lists(int customer, int keeper, int direction, int store_mode, ShopList& list) {
    for (ShopEntry& e : list.entries) e = ShopEntry{};
    list.count = 0;
    list.last_page = 0;
    int raw[SHOP_LIST_CAPACITY];
    int n = 0;
    // Only character trades resolve the keeper to another row; in territory mode the keeper's own
    // stock is used.
    const int trader = store_mode == STORE_MODE_CHARACTER ? resolve_shop_keeper(keeper) : keeper;
    if (direction == TRADE_BUY) {
        if (is_character_id(trader))
            for (int id : g_character_items[trader].shop_stock)
                if (valid_item(id) && n < SHOP_LIST_CAPACITY) raw[n++] = id;
    } else if (store_mode == STORE_MODE_CHARACTER) {
        if (is_character_id(customer))
            for (int id : g_character_items[customer].own)
                if (valid_item(id) && n < SHOP_LIST_CAPACITY) raw[n++] = id;
    } else if (customer >= 1 && customer <= AREA_PLACE_LAST) {
        // Only items still stored at this place: a slot may name an item that has moved on.
        for (int s = 0; s < PLACE_STORE_SLOTS && n < SHOP_LIST_CAPACITY; ++s) {
            const int id = g_place_stores[customer][s];
            // The first empty slot ends the scan, so items behind a gap would not be listed.
            if (id == 0) break;
            if (valid_item(id) && get_container_kind(g_items[id]) == CONTAINER_PLACE_STORE &&
                g_items[id].owner == customer)
                raw[n++] = id;
        }
    }
    // Page numbers start at 0. Subtracting 1 first keeps an exactly full page from opening an
    // empty one after it: SHOP_PAGE_ROWS items give last page 0, one more gives 1.
    list.last_page = n > 0 ? (n - 1) / SHOP_PAGE_ROWS : 0;
    list.page = std::clamp(list.page, 0, list.last_page);
    // Items that compare equal keep the order in which their slots were read.
    std::stable_sort(raw, raw + n, comes_before);
    for (int k = 0; k < n; ++k) {
        ShopEntry& e = list.entries[k];
        e.item = raw[k];
        e.price = shop_trade_price(store_mode, direction, customer, trader, raw[k]);
        // Marks an item that sits in one of the customer's equipment slots; the mark only changes
        // the row's colour.
        if (store_mode == STORE_MODE_CHARACTER && direction == TRADE_SELL)
            for (int slot : g_characters[customer].equipment) e.equipped |= slot == raw[k] ? 1 : 0;
    }
    list.count = n;
    update_shop_entry_states(customer, keeper, direction, store_mode, list);
    return n;
}

// Recomputes the states from current Gold and item flags without touching prices or order, which
// makes it cheap enough to run every frame. Buying is limited by the customer's Gold; selling is
// limited by the item itself and, for characters, by what the trader's job accepts.
void update_shop_entry_states(int customer, int keeper, int direction, int store_mode, ShopList& list) {
    const int gold = buyer_gold(customer, store_mode);
    const int trader = store_mode == STORE_MODE_CHARACTER ? resolve_shop_keeper(keeper) : keeper;
    const int shop_kind = is_character_id(trader) ? character_job(g_characters[trader]) : 0;
    for (int k = 0; k < list.count; ++k) {
        ShopEntry& e = list.entries[k];
        e.state = SHOP_ENTRY_TRADABLE;
        if (!valid_item(e.item)) continue;
        if (direction == TRADE_BUY) {
            if (gold < e.price) e.state = SHOP_ENTRY_UNAFFORDABLE;
        } else {
            const ItemRecord& it = g_items[e.item];
            if (is_item_locked(it) || is_task_item(it) ||
                (store_mode == STORE_MODE_CHARACTER &&
                 is_excluded_from_shop(SHOP_DEAL_ACCEPTS, it.type, shop_kind) == 1))
                e.state = SHOP_ENTRY_UNSELLABLE;
        }
    }
}

// Draws the current page and returns SHOP_ROW_CLICK_BASE plus the row under the pointer, or 0 when
// there is none. The same row goes to hover, which is left untouched otherwise, so the caller can
// preset it to -1. Rows count from the top of the page, not of the list.
int draw_shop_list(int* hover, int direction, const ShopList& list, int cursor) {
    draw_window(-1, 5, 105, 480, 520);
    draw_filled_box(255, 0, 10, 110, 470, 22, GetColor(35, 35, 75));
    draw_text(15, 115, direction == TRADE_BUY ? "購入" : "売却", 255, 255, 255, g_font_main);
    char page[32];
    std::snprintf(page, sizeof page, "-%d-", list.page + 1);
    draw_text(440, 115, page, 255, 255, 255, g_font_main);
    int code = 0;
    const int first = list.page * SHOP_PAGE_ROWS;
    for (int r = 0; r < SHOP_PAGE_ROWS && first + r < list.count; ++r) {
        const ShopEntry& e = list.entries[first + r];
        if (e.item == 0) continue;
        // Two columns of 20 rows, 24 pixels apart: row 23 lands at x 250, y 135 + 3 x 24 = 207.
        const int x = r < 20 ? 25 : 250;
        const int y = 135 + (r % 20) * 24;
        // Grey for unsellable, pale red for unaffordable, blue for equipped. The trade states are
        // tested first, so an equipped item that cannot be sold shows grey.
        int cr = 255, cg = 255, cb = 255;
        if (e.state == SHOP_ENTRY_UNSELLABLE)
            cr = cg = cb = 125;
        else if (e.state == SHOP_ENTRY_UNAFFORDABLE)
            cg = cb = 205;
        else if (e.equipped != 0)
            cr = cg = 125, cb = 225;
        const bool over = pointer_over(x, y, 170, 23) && g_mouse_idle == 0;
        if (over) {
            code = SHOP_ROW_CLICK_BASE + r;
            if (hover != nullptr) *hover = r;
        }
        draw_item_icon(e.item, x, y, 65);
        // The highlight follows the pointer while the mouse is in use and the cursor when
        // g_mouse_idle is 1. The row colour becomes the bar and the text turns dark to stay
        // readable on it.
        if (over || (g_mouse_idle == 1 && r == cursor)) {
            draw_filled_box(255, 0, x + 20, y - 2, 200, 22, GetColor(cr, cg, cb));
            cr = cg = cb = 55;
        }
        draw_text(x + 20, y + 2, g_item_names[e.item], cr, cg, cb, g_font_main);
        draw_number_at(e.price, x + 165, y + 2, cr, cg, cb, g_font_main);
    }
    return code;
}

// Blocks until the player leaves, running its own frame loop. The checks up front matter because
// customer later indexes the character or place table directly.
void show_shop_screen(int customer, int keeper, int where, int store_mode) {
    if (!is_character_id(keeper)) return;
    if (store_mode == STORE_MODE_CHARACTER &&
        (!is_character_id(customer) || where < 1 || where > INTERIOR_LAST))
        return;
    if (store_mode == STORE_MODE_TERRITORY && (customer < 1 || customer > AREA_PLACE_LAST)) return;
    // Static, so it still holds the previous visit's data; the page is reset here and the build
    // below replaces the rest.
    static ShopList list;
    list.page = 0;
    int direction = TRADE_BUY;
    build_shop_lists(customer, keeper, direction, store_mode, list);
    // Parks the pointer at (25, 25), above the list window, so that no row is hovered on opening.
    const bool move_pointer = g_settings[SETTING_NO_POINTER_MOVE] == 0 && g_mouse_idle != 1;
    if (move_pointer) SetMousePoint(25, 25);
    const int speaker_target = store_mode == STORE_MODE_TERRITORY ? g_area_places[customer].lord : customer;
    int situation = SITUATION_WELCOME, step = 0, cursor = 0;
    const bool pad = list_common::pad_help();

    FrameLoop frame;
    while (begin_frame(frame)) {
        // Prices stay as built, but Gold and item flags are read anew each frame before the rows
        // are drawn.
        update_shop_entry_states(customer, keeper, direction, store_mode, list);
        draw_scene_background();
        int status_click = 0;
        if (g_screen_mode == SCREEN_WORLD_MAP || g_screen_mode == SCREEN_AREA_MAP ||
            g_screen_mode == SCREEN_INTERIOR)
            draw_player_status_panel(&status_click);
        if (g_screen_mode == SCREEN_WORLD_MAP) draw_world_minimap();
        if (g_screen_mode == SCREEN_AREA_MAP) draw_local_minimap();
        int row = -1;
        const int list_code = draw_shop_list(&row, direction, list, cursor);
        // Hovering moves the cursor, so a click further down acts on the row under the pointer.
        if (row >= 0) cursor = row;

        draw_window(-1, 490, 105, 230, 35);
        draw_text(500, 115, pad ? "(Y)Data" : "(Q)Data", 255, 255, 255, g_font_main);
        draw_window(-1, 490, 145, 110, 55);
        draw_window(-1, 605, 145, 115, 55);
        // In territory mode the place's lord stands in for the customer; the clamp keeps his
        // number inside the name table.
        const char* left_name = store_mode == STORE_MODE_TERRITORY
                                    ? g_character_names[std::clamp(speaker_target, 0, CHARACTER_LAST)]
                                    : g_character_names[customer];
        draw_text(495, 150, left_name, 255, 255, 255, g_font_main);
        draw_text(495, 170, "Gold", 255, 255, 155, g_font_main);
        draw_number_at(buyer_gold(customer, store_mode), 535, 170, 255, 255, 255, g_font_main);
        draw_text(610, 150, g_character_names[keeper], 255, 255, 255, g_font_main);
        draw_text(610, 170, "Gold", 255, 255, 155, g_font_main);
        // The keeper's side shows the Gold of the interior, not of the keeper; without a valid
        // interior it shows 0.
        draw_number_at(where >= 1 && where <= INTERIOR_LAST ? g_interiors[where].gold : 0, 650, 170, 255, 255,
                       255, g_font_main);
        int button = 0;
        const int paging = list.last_page > 0 ? 0 : 1;
        // The chain stops at the first button that returns 1 and keeps its code; button is cleared
        // when none does.
        if (draw_menu_button(0, 205, pad ? "(L)Prev" : "(Z)Prev", 490, 75, paging, &button, CLICK_PREV, 1, 0,
                             0) != 1 &&
            draw_menu_button(0, 205, pad ? "(R)Next" : "(C)Next", 570, 75, paging, &button, CLICK_NEXT, 1, 0,
                             0) != 1 &&
            draw_menu_button(0, 205, pad ? "(Back)Mode" : "(Tab)Mode", 650, 80, 0, &button, CLICK_MODE, 1, 0,
                             0) != 1)
            button = 0;
        const int first = list.page * SHOP_PAGE_ROWS;
        const int on_page = std::clamp(list.count - first, 0, SHOP_PAGE_ROWS);
        // A shorter page pulls the cursor back: with 3 rows, cursor 7 becomes 2. An empty page
        // leaves it at 0 with no item under it.
        if (cursor >= on_page) cursor = std::max(on_page - 1, 0);
        const int under = on_page > 0 ? list.entries[first + cursor].item : 0;
        if (valid_item(under))
            draw_item_summary(g_item_names[under], g_item_descriptions[under], under, 490, 285);
        show_talk_window_at(keeper, speaker_target, "0", 0, situation, 5, 5, step);
        step = std::min(step + 1, 6);
        end_frame();

        if ((key_pressed(KEYREC_Q, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_Y)) && valid_item(under)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            show_item_data_screen(under, g_item_names[under], g_item_descriptions[under]);
        }
        bool switch_mode = false;
        if (key_pressed(KEYREC_TAB, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_BACK)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            switch_mode = true;
        }
        // The page travels through tabs[0], which is copied back below when the input call has
        // changed it.
        int tabs[4] = {list.page, list.last_page, 0, 0};
        const int result =
            menu_cursor_input(&cursor, list.count > 20 ? 20 : 1, std::max(on_page, 1), nullptr, tabs);
        if (tabs[0] != list.page) list.page = tabs[0];
        bool trade = result == MENU_INPUT_CONFIRM;
        if (result == MENU_INPUT_CLICK) {
            if ((button == CLICK_PREV || button == CLICK_NEXT) && list.last_page > 0) {
                play_se(SE_PAGE, SE_MODE_NORMAL);
                // Paging wraps around: with last page 2, Next on page 2 goes to 0 and Prev on page
                // 0 goes to 2.
                list.page = button == CLICK_PREV ? (list.page == 0 ? list.last_page : list.page - 1)
                                                 : (list.page == list.last_page ? 0 : list.page + 1);
            } else if (button == CLICK_MODE) {
                play_se(SE_PAGE, SE_MODE_NORMAL);
                switch_mode = true;
            } else if (status_click == HOVER_LOG_PANEL) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            } else if (list_code >= SHOP_ROW_CLICK_BASE) {
                trade = true;
            }
        }
        if (switch_mode) {
            direction = direction == TRADE_BUY ? TRADE_SELL : TRADE_BUY;
            // The page number carries over to the other direction, clamped by the build if that
            // list is shorter.
            build_shop_lists(customer, keeper, direction, store_mode, list);
        }
        // A switch in the same frame cancels the trade, since the rebuilt list holds other items
        // at these positions.
        if (trade && !switch_mode && valid_item(under)) {
            ShopEntry& e = list.entries[first + cursor];
            if (e.state == SHOP_ENTRY_TRADABLE) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                const int px = g_mouse_x, py = g_mouse_y;
                if (shop_trade(store_mode, where, customer, keeper, e.item, direction) == 1) {
                    e.item = 0;
                    situation = SITUATION_THANKS;
                    // Restarts the talk window's step count for the thanks line.
                    step = 0;
                    // A trade can shorten the list; the rebuild also steps back a page when the
                    // last one has become empty.
                    build_shop_lists(customer, keeper, direction, store_mode, list);
                }
                if (result == MENU_INPUT_CLICK) list_common::put_pointer_back(px, py);
            } else {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            }
        }
        // Tested last, so a trade confirmed in this frame is finished before the screen closes.
        if (result == MENU_INPUT_CANCEL || g_close_menus == 1) {
            play_se(SE_LEAVE, SE_MODE_NORMAL);
            return;
        }
    }
}
