// Shop trade: one item and its price between a customer and a shopkeeper (character mode,
// the money in the cash box of the shop's building) or between a place's store and a
// merchant (territory mode).
#pragma once

constexpr int STORE_MODE_CHARACTER = 0;
constexpr int STORE_MODE_TERRITORY = 1;
constexpr int TRADE_BUY = 0;   // the customer buys from the keeper
constexpr int TRADE_SELL = 1;  // the customer sells to the keeper
constexpr int SHOP_STOCK_FULL = 100;
constexpr int SHOP_CLERK_UNIT_TYPE = 59;

// The keeper who trades: a shop clerk (a template of unit type 59) stands for the keeper of
// the building he lives in; anyone else for himself.
int resolve_shop_keeper(int keeper);

// The keeper of the building `where` when the keeper is a template, else the keeper.
int shop_trade_keeper(int keeper, int where);

// The price of item in a trade of the mode and direction.
int shop_trade_price(int store_mode, int direction, int customer, int keeper, int item);

// One trade of item: 1 when it happened, 0 when refused or declined (nothing changes).
// where is the g_interiors row whose Gold is the cash box (character mode) or whose Gold the
// keeper panel shows (territory mode: the merchant's own Gold pays). Questions and messages
// only for the player.
int shop_trade(int store_mode, int where, int customer, int keeper, int item, int direction);

// The trade-skill growth of the customer after a trade with the keeper.
void grow_trade_skill(int keeper, int item, int customer);
