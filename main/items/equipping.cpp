/*
 * Fills and empties a character's nine equipment slots, sells an item from a party member to the
 * player and runs the action menu of a single item. Slots hold item ids and 0 means empty, so
 * taking off leaves the item's own row alone. Equipping, taking off and discarding end by
 * recomputing the derived stats. The menu first copies the art the item grants into art slot 20,
 * because both get_item_actions and use_art_in_field look for it there. Each pass asks
 * get_item_actions what is on offer and passes the choice to the function that does the work; slot
 * 20 is cleared after the loop.
 */
#include "items/equipping.h"

#include <cstring>
#include <initializer_list>

#include "characters/derived_stats.h"
#include "characters/organisation.h"
#include "field/scene/field_menus.h"
#include "items/arts.h"
#include "items/books.h"
#include "items/chests.h"
#include "items/field_arts.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_panels.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "items/repair.h"
#include "items/shop_stock.h"
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "speech/address_forms.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/character_events.h"
#include "talk/speech_bubbles.h"

namespace {

constexpr int SE_DISCARD = 98;
constexpr int SE_PAID = 100;
constexpr int ASK_BALLOON_FRAMES = 150;

bool is_live_item(int item) { return is_item_row(item) && g_items[item].type > 0; }

// Values outside 1..ART_TYPE_LAST count as no art, so a non-zero result can index the art type
// tables without another check.
int granted_art(const ItemRecord& it) {
    const int art = units_group(it.traits_art);
    return art >= 1 && art <= ART_TYPE_LAST ? art : 0;
}

void put_item_art_in_slot(int character, int item) {
    const int art = granted_art(g_items[item]);
    if (art == 0) return;
    copy_art_record(g_art_type_names[art], &g_arts[character][ITEM_ART_SLOT],
                    g_art_names[character][ITEM_ART_SLOT], g_art_descriptions[character][ITEM_ART_SLOT],
                    &g_art_types[art], g_art_type_descriptions[art]);
    // Set after the copy, which targets the same record. get_item_actions compares this id with
    // the item in hand, so an art belonging to another item is not offered for use.
    g_arts[character][ITEM_ART_SLOT].item = item;
}

void clear_item_art_slot(int character) {
    clear_art_record(g_art_names[character][ITEM_ART_SLOT], &g_arts[character][ITEM_ART_SLOT],
                     g_art_descriptions[character][ITEM_ART_SLOT]);
}

// A character whose party field holds no character id counts as his own leader. A member with
// party 12 and character 12 with party 0 both yield 12 and match; two characters without a party
// do not.
bool same_leader(int a, int b) {
    const int la = is_character_id(g_characters[a].party) ? g_characters[a].party : a;
    const int lb = is_character_id(g_characters[b].party) ? g_characters[b].party : b;
    return la == lb;
}

// out needs room for ITEM_NAME_BYTES, the bound of the copy.
void item_name(int item, char* out) {
    copy_text_bounded(out, ITEM_NAME_BYTES, g_item_names[item], ITEM_NAME_BYTES);
}

}  // namespace

bool is_two_handed_item(int item) {
    return is_live_item(item) && thousands_group(g_items[item].weight_hands) == 1;
}

bool item_fits_equipment_slot(int item, int slot) {
    if (!is_live_item(item) || slot < 0 || slot >= EQUIPMENT_SLOT_COUNT) return false;
    const ItemRecord& it = g_items[item];
    // Slots count from 0 here, while the kind check numbers them from SLOT_RIGHT_HAND, hence the
    // offset.
    if (!equipment_slot_fits_kind(SLOT_RIGHT_HAND + slot, it.kind)) return false;
    if (slot < EQUIP_SLOT_FIRST_ITEM) return true;
    const int art = granted_art(it);
    if (art == 0) return false;
    const int usable = art_usability_pair(g_art_types[art]);
    return usable != 0 && usable != 2;
}

int equip_item(int item, int character, int slot) {
    if (!is_character_id(character) || !is_live_item(item) || slot < 0 || slot >= EQUIPMENT_SLOT_COUNT)
        return 0;
    int* gear = g_characters[character].equipment;
    if (slot == EQUIP_SLOT_RIGHT || slot == EQUIP_SLOT_LEFT) {
        const bool two_handed = is_two_handed_item(item);
        // Each hand is judged by itself. Putting a one-handed shield in the left hand empties a
        // right hand that holds a two-handed weapon, but leaves a one-handed sword there.
        for (int hand : {EQUIP_SLOT_RIGHT, EQUIP_SLOT_LEFT})
            if (two_handed || is_two_handed_item(gear[hand])) gear[hand] = 0;
    }
    // Keeps one item from sitting in two slots: moving a sword from right to left empties the
    // right. This has to run before the slot is written, or it would erase the new entry.
    for (int k = 0; k < EQUIPMENT_SLOT_COUNT; ++k)
        if (gear[k] == item) gear[k] = 0;
    gear[slot] = item;
    compute_derived_stats(character, 1);
    return 1;
}

void unequip_item(int item, int character) {
    // An id of 0 would match the empty slots. The item need not be live, so an id whose row is
    // already gone can still be taken out of the slots.
    if (!is_character_id(character) || item <= 0) return;
    for (int& slot : g_characters[character].equipment)
        if (slot == item) slot = 0;
    compute_derived_stats(character, 1);
}

void discard_item(int character, int item) {
    if (!is_character_id(character) || !is_live_item(item)) return;
    // The slots are emptied before the row is deleted, so this character's equipment does not
    // point at a deleted item when the stats are computed.
    for (int& slot : g_characters[character].equipment)
        if (slot == item) slot = 0;
    delete_item(item);
    compute_derived_stats(character, 1);
}

int ask_for_item(int buyer, int seller, int item) {
    if (!is_character_id(buyer) || !is_character_id(seller) || buyer == seller || !is_live_item(item))
        return 0;
    const ItemRecord& it = g_items[item];
    if (get_container_kind(it) != CONTAINER_OWN || it.owner != seller || is_item_locked(it)) return 0;
    if (is_container_full(buyer, ROOM_OWN) == 1) {
        play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "これ以上アイテムを持てません。");
        return 0;
    }
    const int price = compute_trade_price(TRADE_BUY_FROM_CHARACTER, seller, it, buyer);
    // The bubble call gets a line number but neither item nor price, so the names, the address
    // form and the price are put in place before it.
    copy_text_bounded(g_text_slot_m, TEXT_SLOT_BYTES, g_character_names[seller], NAME_BYTES);
    make_address_form(seller, buyer);
    item_name(item, g_text_slot_a);
    format_number_padded(price, g_text_slot_p);
    const int bubble =
        add_speech_bubble(seller, buyer, "0", 0, LINE_ASK_FOR_ITEM, same_leader(buyer, seller) ? 1 : 0);
    // Tested after the bubble is added, so a buyer who is short of Gold still gets the seller's
    // line with the price.
    if (g_characters[buyer].gold < price) {
        play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "Goldが足りません");
        return 0;
    }
    wait_for_confirm(ASK_BALLOON_FRAMES, bubble);
    if (g_quit_requested == 1) return 0;
    char question[128];
    // The question grows in one buffer, which is both source and target of the later calls. Price
    // 500 with 1200 Gold held reads "Gold500を支払いますか?(所持Gold1200)".
    append_number(price, question, "Gold", 128);
    concat_string("を支払いますか?(所持Gold", question, question, 128);
    append_number(g_characters[buyer].gold, question, question, 128);
    concat_string(")", question, question, 128);
    if (ask_yes_no(question, BOX_BACKGROUND_SCENE) != 1) return 0;
    // The item changes hands first, so that a failed move costs nothing; the seller takes
    // only the Gold he can hold.
    const int seller_room =
        payable_gold(price, g_characters[buyer].gold, g_characters[seller].gold, CHARACTER_GOLD_MAX);
    if (move_item(buyer, seller, item, MOVE_OWN_TO_OWN) != 1) return 0;
    play_se(SE_PAID, SE_MODE_NORMAL);
    pay_gold(buyer, seller, seller_room);
    return 1;
}

void get_item_actions(int character, int item, bool offered[ITEM_ACTION_COUNT]) {
    // Cleared before the checks, so an invalid character or item offers nothing.
    for (int a = 0; a < ITEM_ACTION_COUNT; ++a) offered[a] = false;
    if (!is_character_id(character) || !is_live_item(item)) return;
    const ItemRecord& it = g_items[item];
    const bool player = character == g_player;
    const bool locked = is_item_locked(it);
    const ContainerKind where = get_container_kind(it);
    const bool own = where == CONTAINER_OWN && it.owner == character;
    const bool member = is_in_player_party(character) == 1;
    offered[ITEM_ACTION_TAKE] = player && !locked && where == CONTAINER_SHARED_BAG;
    offered[ITEM_ACTION_SHARE] = player && !locked && own;
    // Needs slot 20 to hold the art of this very item, which is why the menu fills the slot before
    // its first call here.
    offered[ITEM_ACTION_USE] = player && !locked && granted_art(it) > 0 &&
                               g_arts[character][ITEM_ART_SLOT].item == item &&
                               can_use_art_slot(character, ITEM_ART_SLOT) == ART_USABLE;
    offered[ITEM_ACTION_ASK] = !player && member && !locked && own;
    offered[ITEM_ACTION_EAT] = player && !locked && it.kind == ITEM_KIND_FOOD;
    // The lock is not consulted: a locked piece can be repaired once its durability is below the
    // maximum.
    offered[ITEM_ACTION_REPAIR] =
        player && is_equipment_kind(it.kind) && get_durability_current(it) < get_durability_max(it);
    // Depends on the book type alone, so it is also offered for another character, who is then the
    // one passed to read_skill_book.
    offered[ITEM_ACTION_READ] = it.type == BOOK_TYPE_SKILL || it.type == BOOK_TYPE_ABILITY;
    offered[ITEM_ACTION_LOCK] = member;
    offered[ITEM_ACTION_DETAILS] = true;
    offered[ITEM_ACTION_DISCARD] = player && !locked && !is_task_item(it);
}

void run_item_action_menu(int character, int item) {
    if (!is_character_id(character) || !is_live_item(item)) return;
    static const char* const NAMES[ITEM_ACTION_COUNT] = {
        "所持する", "共有品にする", "使用", "譲って貰う", "食べる", "修理", "読む", "", "詳細", "捨てる"};
    static const char* const DESCRIPTIONS[ITEM_ACTION_COUNT] = {
        "このアイテムを自分の所持品にします",
        "このアイテムをＰＴの共有品にします",
        "アイテムを使用します",
        "アイテムを譲ってもらうように頼みます。",
        "このアイテムを食べます",
        "装備の耐久を回復します。（修理キットが必要）",
        "本に書かれた知識を自分の物にします。",
        "",
        "アイテムの詳細情報を確認します",
        "アイテムを捨てます"};

    put_item_art_in_slot(character, item);
    int cursor = 0;
    int x = 0, y = 0;
    get_popup_position(&x, &y);
    // The item is tested before each pass because the body reads its row, and the action just run
    // may have removed it.
    while (g_quit_requested != 1 && g_close_menus != 1 && is_live_item(item)) {
        bool offered[ITEM_ACTION_COUNT];
        get_item_actions(character, item, offered);
        char names[ITEM_ACTION_COUNT][MENU_NAME_BYTES];
        char descriptions[ITEM_ACTION_COUNT][MENU_DESCRIPTION_BYTES];
        const bool locked = is_item_locked(g_items[item]);
        for (int a = 0; a < ITEM_ACTION_COUNT; ++a) {
            const char* name = NAMES[a];
            const char* description = DESCRIPTIONS[a];
            if (a == ITEM_ACTION_LOCK) {
                name = locked ? "ロック解除" : "ロック";
                description = locked ? "このアイテムを保護を解除します。"
                                     : "このアイテムを保護し破棄、装備変更などできないようにします。";
            }
            // A withheld entry keeps its place under the name "0", so choice - 1 is still an
            // ItemAction: choice 3 is ITEM_ACTION_USE.
            std::strcpy(names[a], offered[a] ? name : "0");
            copy_text_bounded(descriptions[a], MENU_DESCRIPTION_BYTES, description);
        }
        char title[ITEM_NAME_BYTES];
        item_name(item, title);
        const int choice = choose_from_menu(title, names, descriptions, ITEM_ACTION_COUNT, x, y, &cursor);
        if (choice <= 0) break;
        // Set when an action succeeds in moving, using up or discarding the item. After a failed
        // action, a repair, a lock change or the details, the menu stays and the next pass works
        // out the offers again.
        bool close = false;
        switch (choice - 1) {
            case ITEM_ACTION_TAKE: close = take_from_shared_bag(character, item) == 1; break;
            case ITEM_ACTION_SHARE: close = put_in_shared_bag(character, item) == 1; break;
            case ITEM_ACTION_USE: close = use_art_in_field(character, ITEM_ART_SLOT) == 1; break;
            // The roles turn round here: the menu's character is the seller and the player the
            // buyer.
            case ITEM_ACTION_ASK: close = ask_for_item(g_player, character, item) == 1; break;
            case ITEM_ACTION_EAT: close = eat_item(character, item, EAT_SOUND_DIRECT) == 1; break;
            case ITEM_ACTION_REPAIR: repair_with_kit(character, character, item); break;
            case ITEM_ACTION_READ: close = read_skill_book(character, item, 0) == 1; break;
            case ITEM_ACTION_LOCK: set_item_locked(g_items[item], locked ? 0 : 1); break;
            case ITEM_ACTION_DETAILS:
                show_item_data_screen(item, g_item_names[item], g_item_descriptions[item]);
                break;
            case ITEM_ACTION_DISCARD:
                if (ask_yes_no("このアイテムを捨ててもよろしいですか？", BOX_BACKGROUND_SCENE) == 1) {
                    play_se(SE_DISCARD, SE_MODE_NORMAL);
                    discard_item(character, item);
                    close = true;
                }
                break;
            default: break;
        }
        if (close) break;
    }
    // The breaks above lead here. A return inside the loop would leave the item's art behind in
    // slot 20.
    clear_item_art_slot(character);
}
