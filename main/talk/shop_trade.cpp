/*
 * Carries out a single trade, moving one item one way and its Gold the other, for characters in a
 * building or for a place facing a merchant. shop_trade checks the ids and hands over to one of
 * four helpers by mode and direction; each prices the item through shop_trade_price, tests for
 * money and room, and asks the player if he is involved. Gold changes hands only after these
 * checks, and where an item must be moved or made, only once that has worked. Character trades
 * also raise the customer's trade skill.
 */
#include "talk/shop_trade.h"

#include <algorithm>
#include <cstdio>

#include "characters/growth.h"
#include "kit.h"
#include "field/model/place_hierarchy.h"
#include "government/store_lists.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/shop_stock.h"
#include "items/storage_screens.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/message_log.h"
#include "shell/numbers.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "talk/character_events.h"
#include "talk/speech_bubbles.h"

namespace {

constexpr int SE_OWN_SHOP = 94;
constexpr int SE_NOT_ENOUGH = 96;
constexpr int SE_REFUSED = 99;
constexpr int SE_DONE = 100;
constexpr int SITUATION_STOCK_FULL = 13;
constexpr int SKILL_TRADE = 34;
// Compared with the stored growth value; grow_trade_skill works with hundredths of it, so the cap
// equals 500 in its formula.
constexpr int TRADE_SKILL_CAP = 50000;

// Row 0 means no item, and a row whose type is 0 or less is not in use. Ids index g_items
// directly, so this has to pass before a row is read.
bool is_item_id(int item) { return item >= 1 && item < ITEM_ROWS && g_items[item].type > 0; }
bool is_interior(int where) { return where >= 1 && where <= INTERIOR_LAST; }
bool is_place(int place) { return place >= 1 && place <= AREA_PLACE_LAST; }
// The sum is formed in long long, so it cannot overflow before the clamp. Gold above the limit is
// lost: with a limit of 1000, 900 plus 300 gives 1000.
int add_gold(int gold, long long amount, int limit) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(gold) + amount, 0, limit));
}

// What a merchant pays a place for a stored item: a quarter of its value by its condition
// (half the condition percent + 50; a consumable adds twice its power).
int place_sale_price(const ItemRecord& it) {
    // With a value of 1000, a condition of 50 percent gives f = 25 + 50 = 75 and a price of 250 *
    // 75 / 100 = 187. The value is divided by 4 first in whole numbers, so an item worth less than
    // 4 brings 0.
    long long f = ceil_percent(millions_part(it.durability), thousands_group(it.durability)) / 2 + 50;
    if (it.kind == ITEM_KIND_CONSUMABLE) f += 2LL * it.bonus_hp;
    return static_cast<int>(std::clamp<long long>(it.value / 4 * f / 100, 0, PLACE_GOLD_MAX));
}

const char* item_name(int item) { return g_item_names[item]; }

// Callers test for the player first, so trades among other characters fail silently.
void refuse(int se, const char* text) {
    play_se(se, SE_MODE_NORMAL);
    add_log_message(LOG_KIND_FAILURE, text);
}

// "…（price）を購入しますか？(所持Goldn)" or the sale's question; 1 on yes.
int ask_price(const char* verb, int item, int price, int gold) {
    format_number_padded(price, g_text_slot_p);
    char q[256];
    std::snprintf(q, sizeof q, "%s（%d）を%sしますか？(所持Gold%d)", item_name(item), price, verb, gold);
    return ask_yes_no(q, BOX_BACKGROUND_SCENE);
}

// Names the amount the buyer can still pay, not the full price. As with ask_price, callers go on
// only when the answer is 1.
int ask_short_sale(int amount) {
    format_number_padded(amount, g_text_slot_p);
    char q[128];
    std::snprintf(q, sizeof q, "相手のGoldが足りません。%dで売却しますか？", amount);
    return ask_yes_no(q, BOX_BACKGROUND_SCENE);
}

int place_of_building(int where) { return is_interior(where) ? g_interiors[where].parent : 0; }

// Yields an empty string, not null, when the building has no valid parent place, because the
// result goes straight into a %s.
const char* place_name(int where) {
    const int place = place_of_building(where);
    return is_place(place) ? g_place_names[place] : "";
}

int trade_character_buy(int where, int customer, int keeper, int item) {
    keeper = shop_trade_keeper(keeper, where);
    if (!is_character_id(keeper)) return 0;
    const bool player = customer == g_player;
    CharacterRecord& c = g_characters[customer];
    const int price = shop_trade_price(STORE_MODE_CHARACTER, TRADE_BUY, customer, keeper, item);
    if (c.gold < price) {
        if (player) refuse(SE_NOT_ENOUGH, "Goldが足りません");
        return 0;
    }
    // Tested before the question, so the player is not asked to confirm a purchase he has no room
    // for.
    if (is_container_full(customer, ROOM_OWN)) {
        if (player) refuse(SE_NOT_ENOUGH, "これ以上アイテムを持てません。");
        return 0;
    }
    if (player) {
        if (ask_price("購入", item, price, c.gold) != 1) return 0;
        play_se(SE_DONE, SE_MODE_NORMAL);
    }
    // The receiver is the first argument and the giver the second. The move comes before the
    // payment, so a failed move leaves purse and cash box as they were.
    if (move_item(customer, keeper, item, MOVE_STOCK_TO_OWN) != 1) return 0;
    // The money goes to the building's cash box, not to the keeper's own purse. The box is capped
    // at SHOP_GOLD_MAX, but the customer pays the full price even when part of it no longer fits.
    g_interiors[where].gold = add_gold(g_interiors[where].gold, price, SHOP_GOLD_MAX);
    c.gold -= price;
    grow_trade_skill(keeper, item, customer);
    if (keeper == g_player) {
        play_se(SE_OWN_SHOP, SE_MODE_NORMAL);
        char line[256];
        std::snprintf(line, sizeof line, "%sの店で販売中の%sを%sが購入しました。：+ %dGold(%d)",
                      place_name(where), item_name(item), g_character_names[customer], price,
                      g_interiors[where].gold);
        add_log_message(LOG_KIND_EVENT, line);
    }
    return 1;
}

int trade_character_sell(int where, int customer, int keeper, int item) {
    keeper = shop_trade_keeper(keeper, where);
    if (!is_character_id(keeper)) return 0;
    const bool player = customer == g_player;
    CharacterRecord& c = g_characters[customer];
    int price = shop_trade_price(STORE_MODE_CHARACTER, TRADE_SELL, customer, keeper, item);
    // A stock of 99 still accepts an item, 100 does not. The player gets the keeper's spoken
    // refusal and a wait for as long as the bubble lives; without a bubble, row and lifetime are 0
    // and the wait ends after one frame.
    if (g_character_items[keeper].stock_count >= SHOP_STOCK_FULL) {
        if (player) {
            const int row = add_speech_bubble(keeper, customer, "0", 0, SITUATION_STOCK_FULL, 0);
            const bool ok = row > 0 && row < SPEECH_BUBBLE_ROWS;
            wait_for_confirm(ok ? g_speech_bubbles[row].lifetime : 0, ok ? row : 0);
        }
        return 0;
    }
    // A negative cash box counts as empty. If the price is 500 and the box holds 300, the player
    // may accept 300, which leaves the box at 0; any other customer gives up the sale instead of
    // taking less.
    const int cash = std::max(g_interiors[where].gold, 0);
    if (price > cash) {
        if (!player || ask_short_sale(cash) != 1) return 0;
        price = cash;
    } else if (player && ask_price("売却", item, price, c.gold) != 1) {
        return 0;
    }
    if (player) play_se(SE_DONE, SE_MODE_NORMAL);
    MoveMode mode = MOVE_OWN_TO_STOCK;
    // The item's present container decides which move applies; an item held anywhere else cannot
    // be sold here.
    switch (get_container_kind(g_items[item])) {
        case CONTAINER_OWN: mode = MOVE_OWN_TO_STOCK; break;
        case CONTAINER_SHARED_BAG: mode = MOVE_BAG_TO_STOCK; break;
        case CONTAINER_STORAGE_OBJECT: mode = MOVE_STORAGE_TO_STOCK; break;
        default: return 0;
    }
    // An item in the shared bag is taken from the character that c.party names, not from the
    // member who sells it. The customer is the source for the other containers, or when his party
    // id is not valid.
    const int source = mode == MOVE_BAG_TO_STOCK && is_character_id(c.party) ? c.party : customer;
    if (move_item(keeper, source, item, mode) != 1) return 0;
    c.gold = add_gold(c.gold, price, CHARACTER_GOLD_MAX);
    g_interiors[where].gold -= price;
    grow_trade_skill(keeper, item, customer);
    if (keeper == g_player) {
        play_se(SE_OWN_SHOP, 2);
        char line[256];
        std::snprintf(line, sizeof line, "%sの店で%sを%sから買い取りました。：- %dGold(%d)",
                      place_name(where), item_name(item), g_character_names[customer], price,
                      g_interiors[where].gold);
        add_log_message(LOG_KIND_EVENT, line);
    }
    return 1;
}

// Only the type of the merchant's piece goes into the new item, while the price comes from the
// piece itself. That piece stays with him, so he can sell it again. Questions and refusals appear
// only if the player is lord of the place.
int trade_place_buy(int place, int merchant, int item) {
    const bool player = is_character_id(g_area_places[place].lord) && g_area_places[place].lord == g_player;
    // The merchant shows his own stock: a copy of one of his goods is made for the place.
    if (get_container_kind(g_items[item]) != CONTAINER_SHOP_STOCK || g_items[item].owner != merchant)
        return 0;
    const int price = shop_trade_price(STORE_MODE_TERRITORY, TRADE_BUY, place, merchant, item);
    if (g_area_places[place].gold < price) {
        if (player) refuse(SE_NOT_ENOUGH, "Goldが足りません");
        return 0;
    }
    // Looking at the last slot alone is enough only while the filled slots are packed at the
    // front, so code that empties a slot must close the gap.
    if (g_place_stores[place][PLACE_STORE_SLOTS - 1] != 0) {
        if (player) refuse(SE_REFUSED, "倉庫に空きがありません。");
        return 0;
    }
    // The new item comes first: a full item table makes no item and takes no Gold.
    if (create_item(g_items[item].type, place, CREATE_ITEM_PLACE_STORE) == 0) return 0;
    if (player) play_se(SE_DONE, SE_MODE_NORMAL);
    g_area_places[place].gold -= price;
    g_characters[merchant].gold = add_gold(g_characters[merchant].gold, price, CHARACTER_GOLD_MAX);
    return 1;
}

// The item must lie in this place's own store. Unlike in trade_character_sell, a seller other than
// the player does not refuse a short payment but takes whatever the merchant has.
int trade_place_sell(int place, int merchant, int item) {
    const bool player = is_character_id(g_area_places[place].lord) && g_area_places[place].lord == g_player;
    const ItemRecord& it = g_items[item];
    if (get_container_kind(it) != CONTAINER_PLACE_STORE || it.owner != place) return 0;
    int price = shop_trade_price(STORE_MODE_TERRITORY, TRADE_SELL, place, merchant, item);
    const int cash = std::max(g_characters[merchant].gold, 0);
    if (player) {
        const int answer =
            price > cash ? ask_short_sale(cash) : ask_price("売却", item, price, g_area_places[place].gold);
        if (answer != 1) return 0;
        play_se(SE_DONE, SE_MODE_NORMAL);
    }
    // A price of 400 against a purse of 250 becomes 250, so the merchant's Gold is not driven
    // below zero.
    price = std::min(price, cash);
    g_area_places[place].gold = add_gold(g_area_places[place].gold, price, PLACE_GOLD_MAX);
    g_characters[merchant].gold -= price;
    // The sold item is deleted and does not enter the merchant's stock. The price had to be worked
    // out earlier, since it is a reference to this row.
    delete_item(item);
    compact_place_store(place);
    return 1;
}

}  // namespace

int resolve_shop_keeper(int keeper) {
    if (!is_character_id(keeper)) return 0;
    const CharacterRecord& k = g_characters[keeper];
    // Identity 10059 passes, as 10059 - 10000 = 59. Other templates stand for themselves here,
    // whereas shop_trade_keeper replaces a template of any unit type.
    if (k.kind == CHARACTER_KIND_TEMPLATE && k.identity - 10000 == SHOP_CLERK_UNIT_TYPE) {
        int map = 0, kind = 0, cell = 0;
        decode_location(k.home, map, kind, cell);
        if (kind == MAP_KIND_INTERIOR && is_interior(map)) {
            const int owner = get_place_keeper(MAP_KIND_INTERIOR, map);
            if (is_character_id(owner)) return owner;
        }
    }
    // Also reached by a clerk whose home is not a building or whose building has no valid keeper.
    return keeper;
}

int shop_trade_keeper(int keeper, int where) {
    if (!is_character_id(keeper)) return 0;
    if (g_characters[keeper].kind == CHARACTER_KIND_TEMPLATE && is_interior(where)) {
        const int owner = get_place_keeper(MAP_KIND_INTERIOR, where);
        if (is_character_id(owner)) return owner;
    }
    return keeper;
}

// In territory mode customer is a place number, not a character id. A place's sale price depends
// on the item alone, so neither the place nor the merchant affects it. An invalid item costs 0.
int shop_trade_price(int store_mode, int direction, int customer, int keeper, int item) {
    if (!is_item_id(item)) return 0;
    const ItemRecord& it = g_items[item];
    if (store_mode == STORE_MODE_TERRITORY)
        return direction == TRADE_BUY ? compute_trade_price(TRADE_PLACE_PRICE, customer, it, keeper)
                                      : place_sale_price(it);
    return direction == TRADE_BUY ? compute_trade_price(TRADE_BUY_FROM_SHOP, customer, it, keeper)
                                  : compute_trade_price(TRADE_SELL_TO_SHOP, customer, it, keeper);
}

int shop_trade(int store_mode, int where, int customer, int keeper, int item, int direction) {
    if (!is_item_id(item) || !is_character_id(keeper)) return 0;
    if (store_mode == STORE_MODE_TERRITORY) {
        if (!is_place(customer)) return 0;
        return direction == TRADE_BUY ? trade_place_buy(customer, keeper, item)
                                      : trade_place_sell(customer, keeper, item);
    }
    // Here where picks the cash box and must be a real building; the territory branch above does
    // not use it.
    if (!is_character_id(customer) || !is_interior(where) || customer == keeper) return 0;
    return direction == TRADE_BUY ? trade_character_buy(where, customer, keeper, item)
                                  : trade_character_sell(where, customer, keeper, item);
}

// Only the customer learns, whether buying or selling; templates and garrison characters do not.
void grow_trade_skill(int keeper, int item, int customer) {
    if (!is_character_id(customer) || !is_character_id(keeper) || !is_item_id(item)) return;
    const CharacterRecord& c = g_characters[customer];
    if (c.kind == CHARACTER_KIND_TEMPLATE || c.kind == CHARACTER_KIND_GARRISON) return;
    if (g_character_growth[customer][SKILL_TRADE] >= TRADE_SKILL_CAP) return;
    const long long k = g_character_growth[keeper][SKILL_TRADE] / 100;
    const long long cl = g_character_growth[customer][SKILL_TRADE] / 100;
    // An item worth less than 50 gives a = 0 and so no growth. For a value of 5000 and a keeper at
    // 5000 (k = 50), a = 100 * 120 / 100 = 120.
    const long long a = (g_items[item].value / 50) * (k + 70) / 100;
    // A better keeper teaches more: k = 50 against cl = 20 gives 400. Once the customer is 9 or
    // more ahead, the floor of 10 applies.
    const long long d = std::max<long long>(10, (k - cl + 10) * 10);
    long long g = (GetRand(10) + d) * a / 100;
    // Continuing with a = 120, d = 400 and a roll of 5, g = 405 * 120 / 100 = 486. Type 0 then
    // ends at 534, types 4 and 5 at 583, types 8 and 11 at 607, the rest at 486.
    switch (character_growth_type(c)) {
        case 0: g = g * 110; break;
        case 4:
        case 5: g = g * 120; break;
        case 8:
        case 11: g = g * 125; break;
        default: g = g * 100; break;
    }
    g /= 100;
    // The limit of one million is applied before the cast, so the long long result fits an int.
    if (g > 0) grow_skill(customer, SKILL_TRADE, static_cast<int>(std::min<long long>(g, 1000000)));
}
