/*
 * Moves items and Gold between a character and the places that hold them. One loop shows the
 * container's list and the character's own items in turn, and hands a chosen item to one of two
 * functions passed in: one takes it out, the other puts it in. Each screen checks its ids first,
 * then picks the container kind and the pair of functions. The shop menu finds the building from
 * the owner's location, moves Gold between him and that building's g_interiors row, and opens the
 * same loop for his stock.
 */
#include "items/storage_screens.h"

#include <algorithm>
#include <cstring>

#include "field/scene/field_menus.h"
#include "field/scene/item_list.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "kit.h"
#include "shell/text_buffers.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

constexpr int STORAGE_SUBTYPE = 17;
constexpr int TAB_STORAGE = 1;    // "収納品"
constexpr int TAB_WAREHOUSE = 2;  // "倉庫"

// The row check comes first because it guards the index into g_items; a row whose type is 0 or
// less counts as no item.
bool is_live_item(int item) { return is_item_row(item) && g_items[item].type > 0; }

void refuse(const char* text) {
    play_se(SE_REFUSED, SE_MODE_NORMAL);
    add_log_message(LOG_KIND_FAILURE, text);
}

// What one side of a two-panel screen does with a chosen item.
using TakeAction = void (*)(int own_side, int holder, int item);

// Alternates between the container's list (panel 0) and the own items of own_side (panel 1)
// until cancel, close-all or quit.
void run_two_panel_screen(int own_side, int container_kind, int holder, int tab, TakeAction take,
                          TakeAction put) {
    // Static, so the buffer stays off the stack and is shared between calls. Its old contents
    // don't matter: panel 0 collects the list again on each pass, which also makes the last move
    // visible.
    static ListEntry entries[ITEM_LIST_CAPACITY];
    ItemListState state{};
    state.storage_tab = tab;
    state.no_switch = 0;
    int list_cursor = 0;
    int own_cursor = 0;
    int panel = 0;
    while (g_quit_requested != 1 && g_close_menus != 1) {
        // Taken before the list runs, so the pointer can be put back where it was once an item has
        // been handled.
        const int mouse_x = g_mouse_x, mouse_y = g_mouse_y;
        int chosen = 0;
        if (panel == 0) {
            collect_container_items(entries, container_kind, state, holder);
            chosen = show_item_list(state, entries, list_cursor);
        } else {
            chosen = run_own_items_screen(own_side, OWN_ITEMS_PANEL, 0, 0, &own_cursor);
        }
        // Tested before the item check because the switch value is a command, not an item. Each
        // panel has its own cursor variable, so changing sides keeps the place in the other list.
        if (chosen == ITEM_LIST_SWITCH) {
            panel = 1 - panel;
            continue;
        }
        if (chosen == 0) break;
        // The panel gives the direction: 0 takes out of the container, 1 puts in. A choice that
        // isn't a live item is ignored and the loop goes on.
        if (is_live_item(chosen)) (panel == 0 ? take : put)(own_side, holder, chosen);
        if (g_settings[SETTING_NO_POINTER_MOVE] != 1 && g_mouse_idle == 0) SetMousePoint(mouse_x, mouse_y);
    }
}

// Room is checked on the receiving side, here the character, and move_item is given the receiver
// first. The matching put function swaps both, so the two ids must not be reordered in only one
// place.
void take_from_storage(int character, int object, int item) {
    if (is_container_full(character, ROOM_OWN) == 1) return refuse("これ以上所持できません。");
    move_item(character, object, item, MOVE_STORAGE_TO_OWN);
}
void put_in_storage(int character, int object, int item) {
    if (is_container_full(object, ROOM_STORAGE_OBJECT) == 1) return refuse("これ以上入りません。");
    move_item(object, character, item, MOVE_OWN_TO_STORAGE);
}
void take_from_warehouse(int character, int place, int item) {
    if (is_container_full(character, ROOM_OWN) == 1) return refuse("これ以上所持できません。");
    move_item(character, place, item, MOVE_PLACE_STORE_TO_OWN);
}
void put_in_warehouse(int character, int place, int item) {
    if (is_container_full(place, ROOM_PLACE_STORE) == 1) return refuse("倉庫に空きがありません。");
    move_item(place, character, item, MOVE_OWN_TO_PLACE_STORE);
}
void take_from_shop_stock(int player, int owner, int item) {
    if (is_container_full(player, ROOM_OWN) == 1) return refuse("これ以上所持できません。");
    move_item(player, owner, item, MOVE_STOCK_TO_OWN);
}
// The limit that counts here is the owner's shop stock, not what the player or the owner carries.
void put_in_shop_stock(int player, int owner, int item) {
    if (is_container_full(owner, ROOM_SHOP_STOCK) == 1) return refuse("倉庫に空きがありません。");
    move_item(owner, player, item, MOVE_OWN_TO_STOCK);
}

}  // namespace

// The object id is checked before it indexes g_map_objects. The result is 1 even when the user
// moved nothing.
int run_storage_object_screen(int character, int object) {
    if (!is_character_id(character) || object < 1 || object >= MAP_OBJECT_ROWS) return 0;
    if (map_object_subtype(g_map_objects[object]) != STORAGE_SUBTYPE) return 0;
    play_se(SE_STORAGE, SE_MODE_NORMAL);
    run_two_panel_screen(character, CONTAINER_STORAGE_OBJECT, object, TAB_STORAGE, take_from_storage,
                         put_in_storage);
    if (g_quit_requested != 1) play_se(SE_STORAGE_CLOSE, SE_MODE_NORMAL);
    return 1;
}

void run_warehouse_screen(int character, int place) {
    if (!is_character_id(character) || place < 1 || place >= AREA_PLACE_ROWS) return;
    run_two_panel_screen(character, CONTAINER_PLACE_STORE, place, TAB_WAREHOUSE, take_from_warehouse,
                         put_in_warehouse);
}

// The own-items side is the player, not the owner; when they differ, the owner's own items aren't
// touched.
void run_shop_store_screen(int owner) {
    if (!is_character_id(owner) || !is_character_id(g_player)) return;
    run_two_panel_screen(g_player, CONTAINER_SHOP_STOCK, owner, TAB_WAREHOUSE, take_from_shop_stock,
                         put_in_shop_stock);
}

// The decoded map number is a g_interiors row only when the kind is an interior, so the kind is
// tested as well as the range. Row 0 is refused, which leaves 0 free to mean no building.
int get_shop_building(int owner) {
    if (!is_character_id(owner)) return 0;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[owner].location, map, kind, cell);
    if (kind != MAP_KIND_INTERIOR || map < 1 || map >= INTERIOR_ROWS) return 0;
    return map;
}

// The amount is cut to what the owner has and what the shop can still hold. With 999900 in the
// shop, an owner holding 500 who asks to deposit 300 moves 99.
int deposit_shop_gold(int owner, int amount) {
    const int building = get_shop_building(owner);
    if (building == 0) return 0;
    int& shop = g_interiors[building].gold;
    CharacterRecord& o = g_characters[owner];
    const int moved = payable_gold(amount, o.gold, shop, SHOP_GOLD_MAX);
    o.gold -= moved;
    // A negative balance counts as 0 before the sum: -50 with 200 moved becomes 200, not 150.
    shop = std::max(0, shop) + moved;
    return moved;
}

// The deposit with source and target exchanged: the shop's Gold limits the payment, and the cap is
// the one for a character.
int withdraw_shop_gold(int owner, int amount) {
    const int building = get_shop_building(owner);
    if (building == 0) return 0;
    int& shop = g_interiors[building].gold;
    CharacterRecord& o = g_characters[owner];
    const int moved = payable_gold(amount, shop, o.gold, CHARACTER_GOLD_MAX);
    shop -= moved;
    o.gold = std::max(0, o.gold) + moved;
    return moved;
}

// The building is looked up once, before the loop, and the menu's Gold texts use that row until it
// closes.
int run_shop_management_menu(int owner) {
    const int building = get_shop_building(owner);
    if (building == 0) {
        play_se(SE_REFUSED, SE_MODE_NORMAL);
        return 0;
    }
    play_se(SE_STORAGE, SE_MODE_NORMAL);
    int x = 0, y = 0;
    get_popup_position(&x, &y);
    int cursor = 0;
    while (g_quit_requested != 1 && g_close_menus != 1) {
        char names[3][MENU_NAME_BYTES] = {"入金", "出金", "店倉庫"};
        char descriptions[3][MENU_DESCRIPTION_BYTES];
        // Read on each pass, because a deposit or withdrawal in the previous one changes the
        // amount shown in both descriptions.
        const int shop_gold = g_interiors[building].gold;
        append_number(shop_gold, descriptions[0], "店にGoldを入れます。 現在の店Gold:", 128);
        append_number(shop_gold, descriptions[1], "店のGoldを出します。 現在の店Gold:", 128);
        std::strcpy(descriptions[2], "倉庫のアイテムを出し入れます。倉庫のアイテムは店の売り物になります。");
        const int choice = choose_from_menu("選択", names, descriptions, 3, x, y, &cursor);
        if (choice <= 0) {
            if (g_quit_requested != 1) play_se(SE_STORAGE_CLOSE, SE_MODE_NORMAL);
            break;
        }
        CharacterRecord& o = g_characters[owner];
        if (choice == 1) {
            // An owner without Gold is told so before any number entry opens. After the entry, the
            // Gold sound plays only if something moved, so entering 0 or facing a full shop stays
            // silent.
            if (o.gold <= 0) {
                play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
                add_log_message(LOG_KIND_FAILURE, "Goldがありません。");
            } else if (deposit_shop_gold(owner, input_number(0, 0, o.gold)) >= 1) {
                play_se(SE_GOLD, SE_MODE_NORMAL);
            }
        } else if (choice == 2) {
            const int held = g_interiors[building].gold;
            if (held <= 0) {
                play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
                add_log_message(LOG_KIND_FAILURE, "店に引き出せるGoldがありません。");
            } else if (withdraw_shop_gold(owner, input_number(0, 0, held)) >= 1) {
                play_se(SE_GOLD, SE_MODE_NORMAL);
            }
        } else if (choice == 3) {
            // If quit or close-all is set inside the stock screen, the loop test ends this menu
            // too, without the closing sound of a cancel.
            run_shop_store_screen(owner);
        }
    }
    return 1;
}
