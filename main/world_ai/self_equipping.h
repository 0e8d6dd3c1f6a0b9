// Equipment scoring and self-equipping of the world's characters.
#pragma once

// The character's self-management of its turn (equipment, items); mode 0 from the AI tick.
int run_self_management(int character, int mode);

// ---- Declarations used by the shopping trips (their bodies come with the self-equipping).
#include "state/items.h"
// 1 and the score of the item (an instance or a type row) for the character in the slot
// class (-1 by kind, 0 main hand, 1 body, 2 accessory, 3 usable, 4 off hand, 5 food, 6 other);
// 0, leaving score, when it does not suit.
int score_item(const ItemRecord& record, int character, int current_item, int candidate_item, int slot_class,
               int& score);
// Equips the best of the character's own items and settled bag items in every slot.
void equip_best_items(int character, int forced);
