// Wear of the items that arts are used with.
#pragma once

// One use outside battle of the art in the character's slot wears the item it uses; a
// use-up item whose durability reaches 0 is deleted.
void wear_art_item(int character, int slot);
