#include "battle/backdrop.h"

// PLACEHOLDER: load_battle_backdrop of the battle backdrop; loads no pictures yet.
void load_battle_backdrop() {}
