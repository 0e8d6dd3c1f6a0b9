// Item value and random item types.
//
// Every instance starts as a copy of its item type; roll_item_properties then
// makes a fresh instance unique (equipment deviations, food and consumable
// strengths, book contents) and compute_item_value prices it by how far it
// deviates from its type. pick_random_item_type chooses the type of a random
// item (treasure, loot, delivery goods).
#pragma once

#include "state/items.h"

// ---------------------------------------------------------------- roll bonuses

// Indexes of g_roll_bonuses.
constexpr int ROLL_BONUS_ATTACK = 0;  // weapon attack, the extra use of consumables
constexpr int ROLL_BONUS_CRITICAL = 1;
constexpr int ROLL_BONUS_MAGIC_ATTACK = 2;  // and the weight of armour and accessories
constexpr int ROLL_BONUS_PHYSICAL_DEFENCE = 3;
constexpr int ROLL_BONUS_MAGIC_DEFENCE = 4;
constexpr int ROLL_BONUS_RESISTANCES = 5;  // and the weight of weapons and shields
constexpr int ROLL_BONUS_STATS = 6;
constexpr int ROLL_BONUS_ATTACK_TYPES = 7;
constexpr int ROLL_BONUS_EXTRA_EFFECT = 8;
constexpr int ROLL_BONUS_TRAITS = 9;
constexpr int ROLL_BONUS_ART = 10;
constexpr int ROLL_BONUS_DURABILITY = 11;
constexpr int ROLL_BONUS_COUNT = 12;

// The chance bonuses a crafter adds to the property rolls (not saved). Callers
// that want none zero them before rolling.
extern int g_roll_bonuses[ROLL_BONUS_COUNT];

// ---------------------------------------------------------------- item types

// The master row of an item type; a type outside 1..501 reads as an empty row.
const ItemTypeRecord& item_type_or_empty(int type);

// ---------------------------------------------------------------- value

// Recomputes ItemRecord.value of one instance from its type's value and its
// deviations; never below a quarter of the type's value. Nothing for an item
// row out of range.
void compute_item_value(int item);

// ---------------------------------------------------------------- random item types

// Categories of pick_random_item_type.
constexpr int RANDOM_ANY = 0;              // two thirds of the calls become RANDOM_EQUIPMENT
constexpr int RANDOM_WEAPONS = 31;         // kinds 1..14
constexpr int RANDOM_SHIELD_ARMOUR = 32;   // kinds 15..16
constexpr int RANDOM_EQUIPMENT = 33;       // kinds 1..17
constexpr int RANDOM_MATERIAL_FIRST = 34;  // 34..40: materials and plain food of class 0..6
constexpr int RANDOM_MATERIAL_LAST = 40;
constexpr int RANDOM_SKILL_BOOK = 41;
constexpr int RANDOM_ABILITY_BOOK = 42;
// Categories 1..29 keep exactly that item kind.

// An item type for a random item of the level, or 0 when nothing qualifies.
// near_level 1 also rejects types far below the level.
int pick_random_item_type(int level, int category, int near_level);

// ---------------------------------------------------------------- rolls

// Makes a fresh instance unique: books get their content, equipment its
// property rolls, food and consumables their strength; then "＋" marks an
// instance that differs from its type and its value is recomputed. quality is
// the roll strength (quality / 5 steers the walks); reset 1 (production)
// keeps only the rolled attack, defences, weight, durability, shares and
// guard values of equipment and restores the rest to the type's.
void roll_item_properties(int item, int quality, int reset);
