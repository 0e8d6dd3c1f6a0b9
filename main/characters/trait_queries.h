// Trait, equipment and art queries of characters: pure reads of the character,
// party, item and art tables.
#pragma once

#include "state/items.h"

// Trait 21 stands for a group: a character with trait 21 (or 105, which counts
// as 21) also counts as having traits 1, 10, 22, 23 and 61.
constexpr int TRAIT_GROUP = 21;
constexpr int TRAIT_GROUP_ALIAS = 105;
// Answer of find_trait when only an equipped item carries the trait.
constexpr int TRAIT_FROM_ITEM = 100;
// Answer of find_art when an equipped item grants the art.
constexpr int ART_FROM_ITEM = 16;

// Slot 0 .. 19 of the trait, 100 when only an equipped item carries it, else -1.
int find_trait(int character, int trait);
// Whether find_trait finds either trait: one search of the slots and the equipped items
// where two find_trait calls would each walk them.
bool has_either_trait(int character, int trait_a, int trait_b);
// Bit k set when find_trait finds traits[k] (n at most 32): one search of the slots and the
// equipped items answers them all, where n find_trait calls would each walk them.
unsigned find_traits(int character, const int* traits, int n);
// Slot 0 .. 19 of the trait among the character's own slots, else -1.
int find_own_trait(int character, int trait);
// 1 when a member of the character's party (or of its owner's party, for a
// soldier of a unit) has the trait, else -1.
int find_trait_in_party(int character, int trait);
// 0 when the trait is the item's first trait, 1 its second, else -1
// (also for items that are not hand items).
int find_weapon_trait(int item, int trait);
// Slot 0 .. 7 of the art, 16 when an equipped hand, body or armour item grants
// it, else -1.
int find_art(int character, int art_id);
// Record int index 35 .. 43 of the equipment slot holding the item, else 0.
int find_equipment_slot(int character, int item);
// Sum of the weights of the nine equipped items.
int sum_equipment_weight(int character);
// The better hand item: mode 0 by the first rating, mode 1 by the magic rating
// for the art in art slot `art` of the character; 0 when none qualifies.
int find_best_hand_item(int character, int mode, int art);
// The same for an art record of another character (a parry against that character's art).
struct ArtRecord;
int find_best_hand_item(int character, int mode, const ArtRecord& art);

// The g_items row of an item number, or nullptr when the number is not a row
// of the table (stored numbers are never trusted as indexes). Inline: the hourly needs
// and the trait searches ask for every slot of long item lists, most of them empty.
inline const ItemRecord* item_at(int item) { return (item >= 1 && item < ITEM_ROWS) ? &g_items[item] : nullptr; }
inline ItemRecord* item_at_mut(int item) { return (item >= 1 && item < ITEM_ROWS) ? &g_items[item] : nullptr; }
