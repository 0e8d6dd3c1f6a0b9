// Shop and guild keepers tend their shops once a game hour: they stow surplus belongings in
// their chest, balance their purse with the building's treasury, put chest items on sale or
// sell them to the other shops of the town, clear old and duplicate stock, buy the materials
// they lack (posting a delivery quest when they cannot pay), buy staple and trade goods and
// make goods from their own materials.
#pragma once

// The other shops of the keeper's home place: building rows in entries 0..9 (0 none), the
// number of entries written in entry 10.
constexpr int OTHER_SHOP_SLOTS = 10;
constexpr int OTHER_SHOP_LIST_INTS = 11;

constexpr int KEEPER_PURSE_MAX = 10000;      // paid into the treasury above this
constexpr int KEEPER_PURSE_FLOOR = 1500;     // no more moves into the treasury below this
constexpr int KEEPER_PURSE_REFILL = 5000;    // taken back from the treasury below this
constexpr int KEEPER_PURSE_STEP = 1000;      // one move of Gold
constexpr int KEEPER_PURSE_MOVES = 10;       // moves of each kind a turn
constexpr int KEEPER_STOCK_CLEAR = 70;       // the cheapest stock is sold off above this
constexpr int KEEPER_STOCK_DUPLICATES = 30;  // duplicates are sold off above this
constexpr int KEEPER_STOCK_BUY_LIMIT = 69;   // goods are bought and made up to this
constexpr int MATERIAL_QUEST_GOLD = 5000;    // a keeper posts quests only with this much
constexpr int MATERIAL_QUEST_RESERVE = 2000;
constexpr int MATERIAL_QUEST_MAX_PIECES = 3;

// The keeper's turn: nothing while busy, away from its home map or after its first turn of
// the hour; else the steps of the shop in their order.
void run_keeper_ai(int keeper);
// Lists the chest into the chest list and the first building of every other shop type of
// the home place into list; list stays empty when the keeper has no chest of its own.
void list_other_shops(int keeper, int* list);
// Moves surplus own items and the shared bag into the chest, then balances the keeper's
// Gold with the home building's treasury.
void stow_keeper_items(int keeper);
// Puts the chest items on sale, keeps the shop's materials and offers the rest to the other
// shops.
void sort_chest_items(int keeper, const int* list);
// Sells chest entry `entry` to the first listed shop that deals in its class and can pay.
void sell_chest_item_to_shop(int keeper, int entry, const int* list);
// Sells off the lowest-rarity stock while more than 70 items are held (30 at most).
void clear_cheap_stock(int keeper);
// Sells off the dearest copies of a type beyond 3 (kinds 1..17), 6 (kind 18) or 9.
void sell_off_duplicates(int keeper);
// Buys the materials of the goods the shop cannot make now.
void restock_materials(int keeper, const int* list);
// Buys count items of the type from the listed shops into the chest; what cannot be paid
// becomes a delivery quest.
void buy_material_from_shops(int keeper, const int* list, int item_type, int count);
// Posts a delivery quest for at most 3 pieces of the type on the home place's board.
void post_material_quest(int count, int keeper, int item_type);
// A general store's evening purchases of trade goods.
void buy_general_goods(int keeper);
// Makes up to 3 goods of the shop from the keeper's materials.
void produce_shop_goods(int keeper);
// Tops up the staple goods of apothecaries, magic shops, general stores, inns and taverns.
void buy_staple_goods(int keeper);
// Buys copies of the type into the shop stock until held + bought reaches want (at most 12):
// 1 when stopped by Gold or space, else 0.
int buy_goods_of_type(int place, int keeper, int item_type, int have, int want);

// What an item brings when sold off: price / 4 x C / 100, C = the durability percentage
// (rounded up) / 2 + 50, plus twice the power of a consumable.
int sell_off_value(int item);
// 1 when the type is one of the place's three speciality types.
int is_speciality_type(int place, int item_type);
