#include "items/equipping.h"

#include "characters/derived_stats.h"
#include "state/characters.h"

// PLACEHOLDER: unequip_item of the item actions; clears the slots and recomputes the stats.
void unequip_item(int item, int character) {
    if (!is_character_id(character) || item <= 0) return;
    for (int& slot : g_characters[character].equipment)
        if (slot == item) slot = 0;
    compute_derived_stats(character, 1);
}
