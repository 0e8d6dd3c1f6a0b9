// Equipment scoring and self-equipping of the world's characters.
//
// Once a game hour every person the player does not control compares the items it owns and
// the settled items of its party's shared bag with what it wears, slot by slot, and equips
// what scores higher. The same score decides what a character buys and what a lord hands out.
#pragma once

#include "state/items.h"

// Slot classes of the score.
constexpr int SCORE_CLASS_BY_KIND = -1;  // derived from the item kind
constexpr int SCORE_CLASS_MAIN_HAND = 0;
constexpr int SCORE_CLASS_BODY = 1;
constexpr int SCORE_CLASS_ACCESSORY = 2;
constexpr int SCORE_CLASS_USABLE = 3;  // the three item slots
constexpr int SCORE_CLASS_OFF_HAND = 4;
constexpr int SCORE_CLASS_FOOD = 5;
constexpr int SCORE_CLASS_OTHER = 6;

// The character's own turn of self-management: a leader settles its shared bag, everyone
// equips its best items, and unless forced it looks after its party. Nothing for the player
// or for a character that is not a person.
int run_self_management(int character, int forced);
// Settles the owners of the unconfirmed items of the character's shared bag; unless forced
// only when the ten-minute AI counter is 0.
void confirm_party_items(int character, int forced);
// Equips the best item of every slot and reads carried books; unless forced only when both
// AI counters are 0 (once a game hour).
void equip_best_items(int character, int forced);
// Equips the best of the character's own items and its leader's settled bag items for one
// slot (record int 35..43) of the slot class. Locked items and imported characters' hand
// items stay; an empty-handed fighter is not armed.
void equip_best_for_slot(int character, int slot, int slot_class);
// False when score_item refuses every item of this kind in the slot class, whoever the
// character: the kind test alone, cheap enough to run before the score over a long list.
bool score_class_admits_kind(int slot_class, int kind);
// Scores the item (an instance or an item type row) for the character in the slot class:
// 1 with the score written when the item suits it there, 0 with score untouched when it
// does not. current_item is the item now in the slot (0 none), candidate_item the
// candidate's id (0 for a type row).
int score_item(const ItemRecord& record, int character, int current_item, int candidate_item, int slot_class,
               int& score);
// The part of the score a trait of the item brings.
int score_item_trait(int trait, int character, int current_item, int candidate_item);
// Percent bonus of an item element for a character's element (may be negative).
int element_affinity_bonus(int item_element, int character);
// Quietly reads the skill and ability books among the character's own items.
void read_carried_books(int character);
