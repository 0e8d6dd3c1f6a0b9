// Equipping and taking off items.
#pragma once

// Removes the item from all nine equipment slots of the character and recomputes the
// character's derived stats.
void unequip_item(int item, int character);
