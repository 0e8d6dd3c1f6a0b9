// The shop screen: the modal buy and sell lists between a customer and a shopkeeper, or
// between a place's store and a merchant (store mode 1).
#pragma once

constexpr int SHOP_LIST_CAPACITY = 1000;
constexpr int SHOP_PAGE_ROWS = 40;
constexpr int SHOP_ENTRY_TRADABLE = 0;
constexpr int SHOP_ENTRY_UNAFFORDABLE = 1;
constexpr int SHOP_ENTRY_UNSELLABLE = 2;
constexpr int SHOP_ROW_CLICK_BASE = 15300;

struct ShopEntry {
    int item;  // 0 = empty (a traded entry is emptied)
    int state;
    int price;
    int equipped;
};
struct ShopList {
    ShopEntry entries[SHOP_LIST_CAPACITY];
    int count;
    int page;
    int last_page;
};

// The modal trade screen. Character mode: customer is the player, where is the g_interiors
// row of the building whose Gold is the cash box (the player's interior, else the keeper's
// home building). Territory mode: customer is the place, keeper the merchant.
void show_shop_screen(int customer, int keeper, int where, int store_mode);

// Fills the list for the direction (0 buy, 1 sell), sorted by kind, rarity (descending) and
// type, priced; returns the number of entries.
int build_shop_lists(int customer, int keeper, int direction, int store_mode, ShopList& list);

// Recomputes every entry's state for the buyer's Gold and the keeper's trade.
void update_shop_entry_states(int customer, int keeper, int direction, int store_mode, ShopList& list);

// Draws the list window of the page; returns 15300 + the row under the pointer, else 0.
// cursor is the row under keyboard control (-1 none).
int draw_shop_list(int* hover, int direction, const ShopList& list, int cursor);
