// Item, recipe and art tables: the item type master, the item instances,
// their names and descriptions, the recipes of the item types, the arts
// learned by every character and the art type master.
//
// Every record is a row of little-endian 32-bit ints exactly as the data and
// save files hold it; every table has row 0 unused.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- row counts

constexpr int ITEM_TYPE_ROWS = 502;   // types 1..501; row 0 holds no type
constexpr int ITEM_ROWS = 100002;     // instances; 100000 and 100001 are spare
constexpr int ITEM_FIRST_ROW = 1;     // first row create_item hands out
constexpr int ITEM_LAST_ROW = 99999;  // last row create_item hands out
constexpr int ITEM_RECORD_INTS = 42;
constexpr int ITEM_COPIED_INTS = 40;  // ints 0..39 are copied and cleared
constexpr int ITEM_NAME_BYTES = 32;
constexpr int ITEM_DESCRIPTION_BYTES = 64;

constexpr int RECIPE_ROWS = 502;
constexpr int RECIPE_RECORD_INTS = 22;

constexpr int ART_CHARACTER_ROWS = 3002;  // one row of slots per character id
constexpr int ART_SLOTS = 32;
constexpr int ART_TYPE_ROWS = 402;
constexpr int ART_RECORD_INTS = 42;
constexpr int ART_COPIED_INTS = 40;  // ints 40 and 41 are never written
constexpr int ART_NAME_BYTES = 32;
constexpr int ART_DESCRIPTION_BYTES = 64;

// ---------------------------------------------------------------- items

// One item instance, and in the same layout one item type of the master.
// In a type row `type` holds the row's own number, so an instance made by
// copying ints 0..39 of its type refers back to that type.
struct ItemRecord {
    int32_t type;           // 0  item type; 0 = free row
    int32_t kind;           // 1  item kind 1..21 (ITEM_KIND_...)
    int32_t rarity;         // 2  "Rare"; 0 draws no icon
    int32_t icon;           // 3  index into the item icons 0..449
    int32_t value;          // 4  price in Gold
    int32_t attack;         // 5  WAt | Crt | MAt (three-digit groups)
    int32_t defence;        // 6  PDf | MDf | reserved
    int32_t resist_kinds;   // 7  three resistance codes
    int32_t resist_values;  // 8  the three resistance values
    int32_t weight_hands;   // 9  weight | hands (1 two-handed) | reserved
    int32_t bonus_hp;       // 10 HP bonus; food: hunger relief; consumable: power
    int32_t bonus_mp;       // 11 MP bonus; food: MP+
    int32_t bonus_st;       // 12 ST bonus; food: ST+
    int32_t bonus_str;      // 13 Str bonus; food: buff duration
    int32_t bonus_vit;      // 14 Vit bonus; food: buff kind
    int32_t bonus_dex;      // 15
    int32_t bonus_agi;      // 16
    int32_t bonus_mag;      // 17
    int32_t bonus_cha;      // 18
    int32_t bonus_ap;       // 19
    int32_t bonus_int;      // 20
    int32_t bonus_com;      // 21
    int32_t reserved_22;    // 22..24 copied from the type, cleared on free
    int32_t reserved_23;
    int32_t reserved_24;
    int32_t durability;        // 25 current | max | single-use flag
    int32_t lock;              // 26 millions digit 1 = locked
    int32_t attack_types;      // 27 base 100: element | blunt | slash | pierce
    int32_t extra_effect;      // 28 Ex id | ExHt | ExAt
    int32_t chest_owner;       // 29 character owning the storage object holding it
    int32_t speed;             // 30 weapon speed
    int32_t guard;             // 31 Blck | Gard | GP
    int32_t block_kinds;       // 32 physical | magic | reserved
    int32_t traits_art;        // 33 trait 1 | trait 2 | granted art
    int32_t container;         // 34 base 100: kind | settled | enhanced | task item
    int32_t owner;             // 35 whose container, by container kind
    int32_t level;             // 36 LV | experience | enhancement count
    int32_t enhance_counts_a;  // 37 base 100 enhancement counters
    int32_t enhance_counts_b;  // 38 base 100 enhancement counters
    int32_t reserved_39;       // 39 cleared on free
    int32_t reserved_40;       // 40, 41 never copied, never written
    int32_t reserved_41;
};
static_assert(sizeof(ItemRecord) == ITEM_RECORD_INTS * 4, "ItemRecord is 168 bytes");
static_assert(offsetof(ItemRecord, durability) == 25 * 4);
static_assert(offsetof(ItemRecord, container) == 34 * 4);
static_assert(offsetof(ItemRecord, reserved_40) == ITEM_COPIED_INTS * 4);

// The master rows share the instance layout int for int.
using ItemTypeRecord = ItemRecord;

extern ItemTypeRecord g_item_types[ITEM_TYPE_ROWS];
extern char g_item_type_names[ITEM_TYPE_ROWS][ITEM_NAME_BYTES];
extern char g_item_type_descriptions[ITEM_TYPE_ROWS][ITEM_DESCRIPTION_BYTES];

extern ItemRecord g_items[ITEM_ROWS];
// The lowest g_items row that may be free: every row from 1 below it holds an item, so the
// search for a free row starts here. Whatever frees a row lowers it (note_item_row_freed);
// whatever replaces the table whole sets it back to 1 (forget_item_row_hint).
extern int g_item_free_hint;
inline void note_item_row_freed(int row) {
    if (row >= 1 && row < g_item_free_hint) g_item_free_hint = row;
}
inline void forget_item_row_hint() { g_item_free_hint = 1; }
extern char g_item_names[ITEM_ROWS][ITEM_NAME_BYTES];
extern char g_item_descriptions[ITEM_ROWS][ITEM_DESCRIPTION_BYTES];

// ---------------------------------------------------------------- recipes

// The recipe of one item type (row = the item type).
struct RecipeRecord {
    int32_t materials[4];      // 0..3 material type x 1000000 + count x 1000
    int32_t material_class;    // 4  class 0..6
    int32_t facility;          // 5  facility kind x 10000 | not_random | rolls_properties | craftable | shop
    int32_t skill_levels;      // 6  base 100: smithing | magic science | medicine | cooking
    int32_t transfer_locks_a;  // 7  digit flags of the ability transfer
    int32_t transfer_locks_b;  // 8
    int32_t reserved[13];      // 9..21 kept as the file holds them
};
static_assert(sizeof(RecipeRecord) == RECIPE_RECORD_INTS * 4, "RecipeRecord is 88 bytes");
static_assert(offsetof(RecipeRecord, skill_levels) == 6 * 4);

extern RecipeRecord g_recipes[RECIPE_ROWS];

// ---------------------------------------------------------------- arts

// One art slot of a character, and in the same layout one art type master row.
struct ArtRecord {
    int32_t art_type;            // 0  art type row; 0 = empty slot
    int32_t weapon_kind;         // 1  "Typ": art kind row
    int32_t grade;               // 2  1..10, 99 special
    int32_t element;             // 3  element code
    int32_t power;               // 4  "威力"
    int32_t hit;                 // 5  "命中"; 999 always hits
    int32_t mp_st_cost;          // 6  MP x 1000000 + ST x 1000
    int32_t en_ap_cost;          // 7  EN x 1000000 + AP x 1000
    int32_t extra_effect;        // 8  kind | hit chance | power
    int32_t break_push;          // 9  destruction x 1000 + pressure
    int32_t support_codes;       // 10 base 100: four support codes
    int32_t skill_scaling;       // 11 formula x 1000000 + skill x 1000
    int32_t side_rule;           // 12 0 enemies, 1 allies
    int32_t effect_object_type;  // 13 battle object type of the animation
    int32_t battle_data_a;       // 14 base 100, battle only
    int32_t support_rate;        // 15 percent of support amounts; 999 = power
    int32_t battle_data_b;       // 16 three-digit groups, battle only
    int32_t action_frames;       // 17 units group: frames of the action
    int32_t reserved_18;         // 18
    int32_t defence_pierce;      // 19 percent of defence ignored
    int32_t range;               // 20 min x 1000000 + max x 1000 + target rows
    int32_t area;                // 21 area kind
    int32_t effect_colour;       // 22 RRRGGGBBB
    int32_t glow;                // 23 glow kind and colour
    int32_t reserved_24;         // 24
    int32_t battle_flags;        // 25 base 100 flags
    int32_t hits;                // 26 "攻撃回数"
    int32_t cool_time;           // 27 CT = value % 10000
    int32_t form;                // 28 field visual x 1000000 + magic kind x 1000
    int32_t customised;          // 29 non-zero keeps the world file's slot
    int32_t reserved_30;         // 30
    int32_t usability;           // 31 base 100; millions pair: where usable
    int32_t charge;              // 32
    int32_t item_rule;           // 33 millions: items that may carry it
    int32_t item;                // 34 item row of an item-granted art
    int32_t level_uses;          // 35 LV x 1000000 + uses x 1000
    int32_t reserved_36[6];      // 36..41
};
static_assert(sizeof(ArtRecord) == ART_RECORD_INTS * 4, "ArtRecord is 168 bytes");
static_assert(offsetof(ArtRecord, usability) == 31 * 4);
static_assert(offsetof(ArtRecord, level_uses) == 35 * 4);

// The art type master rows share the slot layout.
using ArtTypeRecord = ArtRecord;

extern ArtRecord g_arts[ART_CHARACTER_ROWS][ART_SLOTS];
extern char g_art_names[ART_CHARACTER_ROWS][ART_SLOTS][ART_NAME_BYTES];
extern char g_art_descriptions[ART_CHARACTER_ROWS][ART_SLOTS][ART_DESCRIPTION_BYTES];

extern ArtTypeRecord g_art_types[ART_TYPE_ROWS];
extern char g_art_type_names[ART_TYPE_ROWS][ART_NAME_BYTES];
extern char g_art_type_descriptions[ART_TYPE_ROWS][ART_DESCRIPTION_BYTES];

// ---------------------------------------------------------------- storage indexes
// Not saved; rebuilt while the game runs.

// The g_items rows lying in storage objects (container kind 7), ascending,
// packed from entry 0; the first 0 ends the list. Rebuilt every game hour.
constexpr int USED_ITEM_INDEX_ENTRIES = 10000;
extern int g_used_item_index[USED_ITEM_INDEX_ENTRIES];

// Scratch list of the items in one character's chest (storage object).
constexpr int CHEST_LIST_ENTRIES = 1000;
constexpr int CHEST_LIST_TAKEN = 99999;  // stands for an entry taken out since the list was made
extern int g_chest_list[CHEST_LIST_ENTRIES];
extern int g_chest_list_count;
extern int g_chest_list_character;
extern int g_chest_list_frozen;  // above 0 while a caller walks the list: no appends
