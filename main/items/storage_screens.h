// Storage, warehouse and shop management screens.
#pragma once

// Two panels between the character's own items and a storage object.
int run_storage_object_screen(int character, int object);

// The Gold and stock menu of a shop.
int run_shop_management_menu(int owner);
