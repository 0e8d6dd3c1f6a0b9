#include "items/shop_stock.h"

// PLACEHOLDER: restocking the shops of the named merchants.
void restock_named_shops() {}
