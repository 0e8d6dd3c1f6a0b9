// Storage, warehouse and shop management screens: two panels between a character's own
// items and a place where items are kept (a storage object, a place's warehouse, a shop's
// stock), and the small menu of a shop's owner for the shop's Gold and stock.
#pragma once

constexpr int SE_STORAGE_CLOSE = 105;
constexpr int SHOP_GOLD_MAX = 999999;  // a shop's Gold stays at most this

// Two panels between the character's own items and a storage object (up to 100 items).
// Returns 1 (the object was used); 0 for an invalid character or object.
int run_storage_object_screen(int character, int object);
// Two panels between the character's own items and the warehouse of a place (up to 2000).
void run_warehouse_screen(int character, int place);
// The Gold and stock menu of a shop's owner; the shop is the building he stands in.
// Returns 1 when the menu was shown, 0 when the owner stands in no building.
int run_shop_management_menu(int owner);
// Two panels between the player's own items and the owner's shop stock.
void run_shop_store_screen(int owner);

// The building (g_interiors row) whose Gold is the owner's shop Gold; 0 when none.
int get_shop_building(int owner);
// Moves up to `amount` of the owner's Gold into his shop, cut so that the shop holds at most
// 999999; returns the Gold moved.
int deposit_shop_gold(int owner, int amount);
// Moves up to `amount` of the shop's Gold to its owner, cut to what the shop holds and so
// that the owner holds at most 999999; returns the Gold moved.
int withdraw_shop_gold(int owner, int amount);
