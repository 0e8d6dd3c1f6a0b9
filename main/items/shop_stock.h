// Shop stock and trade prices.
//
// Merchants are characters whose job code is a shop kind; their goods are
// their shop stock (at most 100 items). A new world fills every named
// merchant's stock from the item types his shop makes; the trade screens,
// the party members' sales and the shopkeepers price every trade here.
#pragma once

#include <cstdint>

#include "state/items.h"

// The item types of fixed roles in the shops.
constexpr int ITEM_TYPE_HERB = 4;     // general store: 3 in a new stock
constexpr int ITEM_TYPE_RATION = 32;  // general store: 4 in a new stock
constexpr int ITEM_TYPE_TORCH = 231;  // blacksmith: 5, general store: 2 in a new stock

// 1 when the job code (millions of CharacterRecord.job) keeps a shop.
bool is_shop_job(int job_code);

// Adds random goods (plain copies of their types, not rolled) to a merchant's
// shop stock, after his shop kind's fixed goods; sets the Gold of the
// interior he lives in to 10000. Nothing when the stock already holds 100
// items or his shop finds fewer than two item types to stock.
void restock_shop(int merchant);
// restock_shop for every present person 2..499 with a shop job (a new world).
void restock_named_shops();
// The same over characters 500..2999 (the developer start).
void restock_other_shops();

// What a shop kind deals in.
enum ShopDealMode : int32_t {
    SHOP_DEAL_STOCKS = 0,   // the shop makes and stocks the type
    SHOP_DEAL_ACCEPTS = 1,  // the shop buys the type
};
// 1 when the shop kind does not deal in the item type in the mode, else 0
// (always 0 for another mode).
int is_excluded_from_shop(ShopDealMode mode, int item_type, int shop_kind);
// 1 when a shop of the kind buys the item instance, else 0.
int is_item_traded_by_shop(int item, int shop_kind);

enum TradePriceMode : int32_t {
    TRADE_BUY_FROM_CHARACTER = 0,  // party: the owner, other: the buyer
    TRADE_BUY_FROM_SHOP = 1,       // party: the buyer, other: the shopkeeper
    TRADE_SELL_TO_SHOP = 2,        // party: the seller, other: the shopkeeper
    TRADE_PLACE_PRICE = 3,         // party: an area place; item may be a type record
};
// The price in Gold of a trade of item (an instance, or a type record for a
// place's price). Modes 0 and 1 never ask less than 0, mode 2 never pays less
// than 1; any other mode gives 0.
int compute_trade_price(TradePriceMode mode, int party, const ItemRecord& item, int other);
