#include "items/item_value.h"

// PLACEHOLDER: the price of an item.
void compute_item_value(int item) {}
