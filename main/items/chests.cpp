#include "items/chests.h"

// PLACEHOLDER: filling a treasure chest.
void fill_treasure_chest(int object) {}
