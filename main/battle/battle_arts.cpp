#include "battle/battle_arts.h"

// PLACEHOLDER: build_battle_arts of the battle art slots; the character keeps the arts it
// has until the hand attacks, guard, escape and item arts are built.
void build_battle_arts(int unit_code) { (void)unit_code; }
