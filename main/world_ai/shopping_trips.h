// Shopping trips of the world's characters: taking supplies from the party's bag, walking to
// a shop that sells what is missing and buying it, and, standing in a shop, selling surplus
// and buying better equipment. Trades near the player show the lines of both sides.
#pragma once

#include "world_ai/party_care.h"  // ITEM_TYPE_LIGHT, the light kept for dark places

// Speech situations of the trades.
constexpr int LINE_SHOP_BUY = 113;
constexpr int LINE_SHOP_KEEPER_REPLY = 9;
constexpr int LINE_SHOP_SELL = 206;
constexpr int SE_SHOP_TRADE = 100;
constexpr int FOOD_MIN_HUNGER_VALUE = 200;  // food bought as food relieves at least this much

// The supplies of the character's turn (food, a light, an adventurer's repair kit,
// consumables): 1 while a shopping trip takes the turn, else 0.
int run_shopping_needs(int character);

// Takes items of the kind (above 0) or type (above 0) from the party leader's settled shared
// bag, and at home also from the character's own stock list, into its own items while held
// is below wanted and it holds fewer than 30 own items. held is raised by the items taken.
void take_from_shared_bag(int character, int kind, int type, int& held, int wanted);

// Walks to a shop that sells the item kind (19 food, 20 consumables, or 0) or type (or 0)
// and buys up to count there: 1 while the trip takes the turn, else 0. Party members of the
// player ask the player instead.
int go_shopping(int character, int kind, int type, int count);

// While one of these lives (the world tick holds one, and so do a wait and the fast-forward
// ticks of a frame), shop_sells remembers a keeper's stock that holds nothing wanted of a kind
// or type and answers 0 for it at once until an item is added to that stock. Nothing else
// puts an item into a stock while the world runs.
struct ShopStockScope {
    ShopStockScope();
    ~ShopStockScope();
    ShopStockScope(const ShopStockScope&) = delete;
    ShopStockScope& operator=(const ShopStockScope&) = delete;
};

// 1 when the building's keeper is on duty and his stock holds an item of the kind or type
// the character can afford.
int shop_sells(int building, int character, int kind, int type);

// Buys the best scoring affordable items of the type or kind from the keeper serving where
// the character stands, up to count (food only of types relieving more than 199 hunger).
void buy_needed_items(int character, int kind, int type, int count);

// In a shop other than a training hall: re-equips, sells surplus and, with more than 2000
// Gold, buys better equipment. 1 when something was attempted.
int visit_shop(int character);

// Buys the keeper's affordable item that scores strictly higher than the one in slot
// (35..40) for the slot class, and equips it. 1 when an item was bought.
int buy_better_equipment(int character, int keeper, int building, int slot, int slot_class);

// Buys the item from the keeper's stock paying the building's cash box, with the buyer's and
// keeper's lines near the player. 1 when bought.
int buy_item_with_greeting(int buyer, int keeper, int building, int item);

// Sells what the character does not need to the keeper. 1 when any sale was attempted.
int sell_surplus_to_shop(int character, int keeper, int building);

// Sells the listed items (entries of `items`, `count` of them) of lowest value until 6 remain
// (at most 30 sales); sold entries become 99999.
void sell_least_valued(int character, int keeper, int building, int* items, int count);

// Sells the item to the keeper with the lines near the player. 1 when sold. The price comes
// from the building's cash box through the trade alone.
int sell_item_with_greeting(int seller, int keeper, int building, int item);

// 1 when the item is settled, not a quest item, not locked and (unless allow_equipped is 1)
// not equipped by the character.
int is_item_tradeable(int item, int character, int allow_equipped);

// The shared lines of a trade near the player: the customer says `line` to the keeper
// serving where he stands (or the given keeper), the keeper replies, and the trade sound plays
// within ten cells.
void greet_trade(int customer, int keeper, int building, int item, int line);
