// Codes and named accessors of the item tables: item kinds, the container
// code, locks, durability, the equipment slots, the per-character item lists
// and the items-changed flag.
//
// Every packed field is read and written group by group; a write replaces one
// group and keeps the others.
#pragma once

#include <cstdint>

#include "shell/numbers.h"
#include "state/items.h"

// ---------------------------------------------------------------- item kinds

constexpr int ITEM_KIND_SWORD = 1;
constexpr int ITEM_KIND_SHORT_SWORD = 2;
constexpr int ITEM_KIND_GREAT_SWORD = 3;
constexpr int ITEM_KIND_SPEAR = 4;
constexpr int ITEM_KIND_AXE = 5;
constexpr int ITEM_KIND_BOW = 6;
constexpr int ITEM_KIND_STAFF = 7;
constexpr int ITEM_KIND_GUN = 8;
// 9..14 hold no items; the range tests count them as weapons.
constexpr int ITEM_KIND_SHIELD = 15;
constexpr int ITEM_KIND_ARMOUR = 16;
constexpr int ITEM_KIND_ACCESSORY = 17;
constexpr int ITEM_KIND_OTHER = 18;  // books among them
constexpr int ITEM_KIND_FOOD = 19;
constexpr int ITEM_KIND_CONSUMABLE = 20;
constexpr int ITEM_KIND_MATERIAL = 21;
constexpr int ITEM_KIND_COUNT = 22;  // rows of the kind names used: 0..21

constexpr bool is_weapon_kind(int kind) { return kind >= 1 && kind <= 14; }
constexpr bool is_hand_item_kind(int kind) { return kind >= 1 && kind <= 15; }
constexpr bool is_equipment_kind(int kind) { return kind >= 1 && kind <= 17; }
constexpr bool is_defensive_kind(int kind) { return kind >= 15 && kind <= 17; }

// ---------------------------------------------------------------- container code
// ItemRecord.container, base 100: kind (millions) | settled (ten-thousands
// pair) | enhanced (hundreds pair) | task item (units pair).

// Where an item is (the millions group). Its own type, so that none of the
// other small-number codes of the item operations can be passed for it.
enum ContainerKind : int32_t {
    CONTAINER_UNPLACED = 0,        // just created, not placed yet
    CONTAINER_OWN = 1,             // owner: the character
    CONTAINER_SHARED_BAG = 2,      // owner: the party leader
    CONTAINER_SHOP_STOCK = 3,      // owner: the trader
    CONTAINER_NONE = 4,            // owner: none (a task's document)
    CONTAINER_ON_MAP = 6,          // owner: the map object holding it
    CONTAINER_STORAGE_OBJECT = 7,  // owner: the storage map object
    CONTAINER_PLACE_STORE = 8,     // owner: the place row
    CONTAINER_PROVISIONS = 9,      // owner: the party leader
};

constexpr int STORAGE_OBJECT_CAPACITY = 100;  // items of one storage object
constexpr int PLACE_STORE_CAPACITY = 2000;    // items stored at one place

inline ContainerKind get_container_kind(const ItemRecord& item) {
    return static_cast<ContainerKind>(millions_part(item.container));
}
inline bool is_item_settled(const ItemRecord& item) { return ten_thousands_pair(item.container) == 1; }
inline bool is_item_enhanced(const ItemRecord& item) { return hundreds_pair(item.container) == 1; }
inline bool is_task_item(const ItemRecord& item) { return units_pair(item.container) == 1; }

// Writes the kind and the settled group; the enhanced and task-item groups stay.
void set_item_container(ItemRecord& item, ContainerKind kind, int settled);
void set_item_settled(ItemRecord& item, int settled);
void set_item_enhanced(ItemRecord& item, int enhanced);
void set_task_item(ItemRecord& item, int task_item);

// ---------------------------------------------------------------- lock
// ItemRecord.lock: millions digit 1 = locked; the lower digits stay as they are.
inline bool is_item_locked(const ItemRecord& item) { return millions_part(item.lock) != 0; }
void set_item_locked(ItemRecord& item, int locked);

// ---------------------------------------------------------------- durability
// ItemRecord.durability: current (millions, 0..999) | max | single-use flag.
inline int get_durability_current(const ItemRecord& item) { return millions_part(item.durability); }
inline int get_durability_max(const ItemRecord& item) { return thousands_group(item.durability); }
inline bool is_single_use(const ItemRecord& item) { return units_group(item.durability) == 1; }
// Current clamped to 0..999; max and flag kept.
void set_durability_current(ItemRecord& item, int current);

// ---------------------------------------------------------------- battle fields
// attack: weapon attack (millions) | critical (thousands) | magic attack (units).
inline int item_weapon_attack(const ItemRecord& item) { return millions_part(item.attack); }
inline int item_critical(const ItemRecord& item) { return thousands_group(item.attack); }
// weight_hands: weight (millions) | two-handed flag (thousands, 1 = two hands).
inline int item_weight(const ItemRecord& item) { return millions_part(item.weight_hands); }
inline bool is_two_handed(const ItemRecord& item) { return thousands_group(item.weight_hands) == 1; }
// defence: physical (millions) | magic (thousands).
inline int item_physical_defence(const ItemRecord& item) { return millions_part(item.defence); }
inline int item_magic_defence(const ItemRecord& item) { return thousands_group(item.defence); }
// guard: parry value (millions) | block value (thousands) | guard value (units).
inline int item_parry_value(const ItemRecord& item) { return millions_part(item.guard); }
inline int item_block_value(const ItemRecord& item) { return thousands_group(item.guard); }
inline int item_guard_value(const ItemRecord& item) { return units_group(item.guard); }
// attack_types: element (millions) | damage types d1, d2, d3 (base-100 pairs).
inline int item_element(const ItemRecord& item) { return millions_part(item.attack_types); }
inline int item_damage_type(const ItemRecord& item, int k) {
    return k == 0
               ? ten_thousands_pair(item.attack_types)
               : (k == 1 ? hundreds_pair(item.attack_types) : (k == 2 ? units_pair(item.attack_types) : 0));
}
// extra_effect: code (millions) | hit (thousands) | power (units).
inline int item_extra_code(const ItemRecord& item) { return millions_part(item.extra_effect); }
inline int item_extra_hit(const ItemRecord& item) { return thousands_group(item.extra_effect); }
inline int item_extra_power(const ItemRecord& item) { return units_group(item.extra_effect); }
// speed: recoil speed percent (millions, 100 neutral) | weapon speed (thousands).
inline int item_recoil_speed(const ItemRecord& item) { return millions_part(item.speed); }

// ---------------------------------------------------------------- equipment slots
// CharacterRecord int indices of the nine slots.
constexpr int SLOT_RIGHT_HAND = 35;
constexpr int SLOT_LEFT_HAND = 36;
constexpr int SLOT_BODY = 37;
constexpr int SLOT_ACCESSORY_1 = 38;
constexpr int SLOT_ACCESSORY_2 = 39;
constexpr int SLOT_ACCESSORY_3 = 40;
constexpr int SLOT_ITEM_1 = 41;
constexpr int SLOT_ITEM_2 = 42;
constexpr int SLOT_ITEM_3 = 43;
constexpr int EQUIPMENT_SLOT_COUNT = 9;

// The label of a slot: "R", "L", "B", "A" or "E"; "" outside 35..43.
const char* equipment_slot_label(int slot);
// Whether an item of the kind may go into the slot by kind alone (1..15 hand
// slots, 16 body, 17 accessories, 20 item slots). The item slots further need
// an item that grants an art usable outside battle; the equipping code checks
// that.
bool equipment_slot_fits_kind(int slot, int kind);

// ---------------------------------------------------------------- item lists
// The three item lists of a CharacterItemsRecord, as int ranges of its row.
// A list is packed from its first slot; the first 0 ends it.
enum ItemList : int32_t {
    ITEM_LIST_OWN = 0,
    ITEM_LIST_SHARED_BAG = 1,
    ITEM_LIST_SHOP_STOCK = 2,
};
constexpr int ITEM_LIST_OWN_FIRST = 0, ITEM_LIST_OWN_LAST = 29;
constexpr int ITEM_LIST_BAG_FIRST = 30, ITEM_LIST_BAG_LAST = 129;
constexpr int ITEM_LIST_STOCK_FIRST = 130, ITEM_LIST_STOCK_LAST = 229;
constexpr int ITEM_LIST_OWN_COUNT = 230;
constexpr int ITEM_LIST_BAG_COUNT = 231;
constexpr int ITEM_LIST_STOCK_COUNT = 232;
constexpr int ITEM_LIST_FOOD_STOCK = 233;
constexpr int ITEM_LIST_MEDICAL_STOCK = 234;
constexpr int ITEM_LIST_CHEST_OBJECT = 236;
constexpr int ITEM_LISTS_ROW_INTS = 242;

constexpr int item_list_first(ItemList list) {
    return list == ITEM_LIST_OWN          ? ITEM_LIST_OWN_FIRST
           : list == ITEM_LIST_SHARED_BAG ? ITEM_LIST_BAG_FIRST
                                          : ITEM_LIST_STOCK_FIRST;
}
constexpr int item_list_last(ItemList list) {
    return list == ITEM_LIST_OWN          ? ITEM_LIST_OWN_LAST
           : list == ITEM_LIST_SHARED_BAG ? ITEM_LIST_BAG_LAST
                                          : ITEM_LIST_STOCK_LAST;
}
constexpr int item_list_count_index(ItemList list) {
    return list == ITEM_LIST_OWN          ? ITEM_LIST_OWN_COUNT
           : list == ITEM_LIST_SHARED_BAG ? ITEM_LIST_BAG_COUNT
                                          : ITEM_LIST_STOCK_COUNT;
}

// ---------------------------------------------------------------- flag and rows

// Sets the ten-thousands digit of the character's items-changed int (its
// value becomes value % 10000 + 10000); the life simulation then compacts the
// character's lists. Nothing for a row outside the character tables.
void flag_items_changed(int character);

// A row of g_items that may hold an item (1..100001).
inline bool is_item_row(int item) { return item >= 1 && item < ITEM_ROWS; }
// A row of g_item_types that may hold a type (1..501).
inline bool is_item_type_row(int type) { return type >= 1 && type < ITEM_TYPE_ROWS; }

// The blank texts of a freed item row.
extern const char ITEM_BLANK_NAME[];         // ten full-width dashes
extern const char ITEM_BLANK_DESCRIPTION[];  // thirty full-width dashes
