#include "characters/derived_stats.h"

// PLACEHOLDER: derived stats of a character.
void compute_derived_stats(int character, int keep_current) {}

// PLACEHOLDER: the rebuild of the item lists of every character.
void rebuild_character_items() {}

// PLACEHOLDER: the combat style of a character.
void update_combat_style(int character) {}
