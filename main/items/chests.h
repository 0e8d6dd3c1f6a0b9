// Treasure chests.
#pragma once

// Puts one random item into a treasure-chest map object.
void fill_treasure_chest(int object);

// The character eats a food item; context 0 plays the sound directly. Answers 1.
int eat_item(int character, int item, int context);
