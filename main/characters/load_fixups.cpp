#include "characters/load_fixups.h"

// PLACEHOLDER: resyncing art slots and items with their master rows.
void resync_names_from_masters() {}

// PLACEHOLDER: the starting rank standing and items of a world character.
void set_starting_rank_and_items(int character) {}
