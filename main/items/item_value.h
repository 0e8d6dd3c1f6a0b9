// Item value.
#pragma once

// Recomputes the item's price from its type's value and its property digits.
void compute_item_value(int item);
