// The trade screen of the shops.
#pragma once

// The modal trade screen between a customer and a shopkeeper; store mode 1 makes the
// customer a place whose store buys and sells with the keeper.
void show_shop_screen(int customer, int keeper, int where, int store_mode);
