// Treasure chests.
#pragma once

// Puts one random item into a treasure-chest map object.
void fill_treasure_chest(int object);
