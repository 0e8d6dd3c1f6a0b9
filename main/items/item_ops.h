// The item table operations: the only code that changes where an item is.
//
// They keep in step the item's container code and owner, the per-character
// item lists (own items, shared bag, shop stock, provisions), the place store
// lists and the equipment slots of the character who loses an item, and every
// change to a character's own items, shared bag or shop stock flags that
// character's lists for compaction.
//
// Each operation has its own code space of small numbers; every one of them
// is a separate enum type so that a code of one cannot be passed for another.
#pragma once

#include <cstdint>

#include "items/item_tables.h"

// ---------------------------------------------------------------- create_item

enum CreateItemMode : int32_t {
    CREATE_ITEM_OWN = 1,            // own items of the owner, settled
    CREATE_ITEM_SHARED_BAG = 2,     // shared bag of the owner (a leader), unsettled
    CREATE_ITEM_SHOP_STOCK = 3,     // shop stock of the owner, settled
    CREATE_ITEM_TASK_DOCUMENT = 4,  // no container, settled, task item
    CREATE_ITEM_PLACE_STORE = 6,    // store of the place row `owner`, settled
    CREATE_ITEM_UNPLACED = 99,      // container as the type gives it; the caller places it
};

// Makes a new instance of item_type in the first free row 1..99999 and places
// it by mode. Returns the new item id, or 0 when no item was made: the table
// is full, the type row holds no type, the owner is not a row the mode can
// use, or the owner's list for modes 1..3 has no free slot. Row 0 is never
// written.
int create_item(int item_type, int owner, CreateItemMode mode);

// ---------------------------------------------------------------- delete_item

// Frees an item: takes it out of the list its container names (emptying the
// equipment slot holding an own item), blanks its name and description and
// clears ints 0..39. Nothing for an id outside 1..100001. Returns 0.
int delete_item(int item);

// ---------------------------------------------------------------- find_items_of_type

enum FindWhere : int32_t {
    FIND_IN_OWN = 0,                         // own items
    FIND_IN_SHOP_STOCK = 1,                  // shop stock
    FIND_IN_SHARED_BAG = 2,                  // leader's shared bag, settled only
    FIND_IN_PLACE_STORE = 3,                 // store list of place `character`
    FIND_IN_PLACE_STORE_4 = 4,               // the same search as 3
    FIND_IN_OWN_AND_BAG = 100,               // own items, then the leader's bag (settled)
    FIND_IN_OWN_AND_CHEST = 102,             // own items, then g_chest_list
    FIND_IN_UNEQUIPPED_OWN_AND_BAG = 103,    // as 100, equipped own items skipped
    FIND_IN_UNEQUIPPED_OWN_AND_CHEST = 104,  // as 102, equipped own items skipped
};

constexpr int FIND_FIRST = 1;         // any count below 2: the id of the first match
constexpr int FIND_COUNT_ALL = 9999;  // the number of matches

// Searches for unlocked instances of item_type. count below 2: the id of the
// first match, 0 when none; FIND_COUNT_ALL: the number of matches; any other
// n: 1 as soon as n matches were seen, else 0.
int find_items_of_type(int character, int item_type, FindWhere where, int count);

// ---------------------------------------------------------------- is_container_full

enum RoomKind : int32_t {
    ROOM_OWN = 0,             // a free own slot of the holder (a character)
    ROOM_OWN_OR_BAG = 3,      // a free own slot or a free slot of the holder's shared bag
    ROOM_STORAGE_OBJECT = 4,  // fewer than 100 items in the storage object `holder`
    ROOM_PLACE_STORE = 5,     // fewer than 2000 items in the store of place `holder`
    ROOM_SHARED_BAG = 6,      // a free slot of the holder's shared bag
    ROOM_SHOP_STOCK = 7,      // the holder keeps a place or shop, and its stock has a free slot
};

// 1 when there is no room of the kind, else 0. Any other kind is always full.
int is_container_full(int holder, RoomKind kind);

// ---------------------------------------------------------------- move_item

enum MoveMode : int32_t {
    MOVE_BAG_TO_OWN = 0,  // with the player's log line
    MOVE_OWN_TO_BAG = 1,
    MOVE_OWN_TO_OWN = 2,
    MOVE_STOCK_TO_OWN = 3,
    MOVE_OWN_TO_STOCK = 4,
    MOVE_GIVE = 5,  // own items or bag of from, then give (mode 0) to `to`
    MOVE_OWN_TO_STORAGE = 6,
    MOVE_STORAGE_TO_OWN = 7,
    MOVE_STOCK_TO_OWN_9 = 9,  // the same move as 3
    MOVE_OWN_TO_PLACE_STORE = 10,
    MOVE_PLACE_STORE_TO_OWN = 11,
    MOVE_BAG_TO_BAG = 12,
    MOVE_BAG_TO_PLACE_STORE = 13,  // listed at the next hourly rebuild of the store lists
    MOVE_BAG_TO_STOCK = 14,
    MOVE_BAG_TO_STORAGE = 15,
    MOVE_STORAGE_TO_STOCK = 16,
    MOVE_BAG_TO_OWN_QUIET = 100,  // as 0 without the log line
};

// Moves item from `from` to `to` (destination first). Returns 1 when moved;
// 0, changing nothing, when the item is not where the mode takes it from,
// when the destination has no room, when a row is out of range, or for a
// mode not in the table.
int move_item(int to, int from, int item, MoveMode mode);

// ---------------------------------------------------------------- give_item_to_character

enum GiveMode : int32_t {
    GIVE_OWN_CHEST_STOCK = 0,  // own items, the character's storage object, shop stock, sell
    GIVE_OWN_OR_BAG = 1,       // own items, leader's shared bag (settled), sell
    GIVE_BAG_UNSETTLED = 4,    // leader's shared bag (unsettled), sell
    GIVE_BAG_SETTLED = 5,      // leader's shared bag (settled), sell
    GIVE_SELL = 9,             // any other mode: sell at once
};

// Places an item with a character in the first place its mode allows that
// has room; what finds no room is sold (its value added to the character's
// Gold, the item deleted). An item still listed somewhere is taken out of
// that list first. Nothing for an item or character out of range.
void give_item_to_character(int item, int character, GiveMode mode);

// ---------------------------------------------------------------- lists

// Within the character's 242-int item row, moves entries index+1..last down
// one place and sets entry last to 0; nothing when index >= last. Callers
// pass 29, 129 or 229 as last.
void shift_item_list(int character, int index, int last);

// The number of items put into the character's shop stock list so far (by creating, moving
// or selling them there); 0 for a row outside the character tables. An answer found about a
// stock, that it holds nothing of some kind, stays true while this number stands: the list
// only loses items otherwise (a load rebuilds every list before anybody asks).
unsigned shop_stock_additions(int character);

// Fills the chest list with the items in the character's storage object.
void list_chest_items(int character);
// Appends item when character is the list's character and the list is not
// frozen, at most 1000 entries. Returns the count.
int append_to_chest_list(int item, int character);
// Replaces the item's entry by CHEST_LIST_TAKEN; positions stay stable.
void take_from_chest_list(int item);

// Rebuilds g_used_item_index from g_items.
void rebuild_used_item_index();

// ---------------------------------------------------------------- counts of storages

// While one of these lives, the room checks of storage objects and place stores count the
// item table once and keep the counts in step as items are created, placed and deleted,
// instead of counting the whole table at every check (a shop keeper's turn moves items into
// his chest one by one). The answers are the same as a full count's.
struct ItemCountScope {
    ItemCountScope();
    ~ItemCountScope();
    ItemCountScope(const ItemCountScope&) = delete;
    ItemCountScope& operator=(const ItemCountScope&) = delete;
};

// Keep the counts of a live ItemCountScope in step: untally_item before an item's type,
// container kind or owner is written outside the operations above, tally_item after.
void untally_item(int item);
void tally_item(int item);
