#include "items/item_ops.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "characters/derived_stats.h"
#include "field/model/allocators.h"
#include "government/store_lists.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"

namespace {

// ---------------------------------------------------------------- row checks

// A character id whose per-character rows may be written (1..3001).
bool is_character_holder(int c) { return c >= 1 && c < CHARACTER_ROWS; }
// A place row with a store list.
bool is_store_place(int place) { return place >= 0 && place < PLACE_STORE_ROWS; }
// A map object row that may be a storage object.
bool is_object_row(int object) { return object >= 1 && object < MAP_OBJECT_ROWS; }

// The party leader whose shared bag a character uses; the character himself
// when his leader field names no character.
int party_leader_of(int character) {
    int leader = g_characters[character].party;
    return is_character_holder(leader) ? leader : character;
}

// ---------------------------------------------------------------- list helpers

// Slot index of item in the character's list (searched over every slot), -1 when absent.
int find_in_list(int character, ItemList list, int item) {
    const CharacterItemsRecord& row = g_character_items[character];
    for (int i = item_list_first(list); i <= item_list_last(list); ++i)
        if (row[i] == item) return i;
    return -1;
}

bool list_has_room(int character, ItemList list) {
    const CharacterItemsRecord& row = g_character_items[character];
    for (int i = item_list_first(list); i <= item_list_last(list); ++i)
        if (row[i] == 0) return true;
    return false;
}

// Whether a character's lists keep their items in the order they came (the player's party: the
// player sees and arranges those lists) rather than in item-row order.
bool keeps_arrival_order(int character) {
    if (g_player < 1 || g_player >= CHARACTER_ROWS) return false;
    const int leader = g_characters[g_player].party;
    if (character == g_player) return true;
    return leader >= 1 && leader < CHARACTER_ROWS &&
           (character == leader || g_characters[character].party == leader);
}

// Puts item into the list and raises its count; false when it has no room. The player's party
// takes it into the first free slot. Everybody else's lists stay in item-row order (the item
// goes before the first higher row), the order a load lists the saved items in: a loaded game's
// lists, and the choices its people make from them, are the saved game's.
unsigned g_shop_stock_additions[CHARACTER_ROWS];

bool insert_into_list(int character, ItemList list, int item) {
    CharacterItemsRecord& row = g_character_items[character];
    const int last = item_list_last(list);
    int at = item_list_first(list);
    const bool arrival = keeps_arrival_order(character);
    while (at <= last && row[at] != 0 && (arrival || row[at] < item)) ++at;
    int free = at;
    while (free <= last && row[free] != 0) ++free;
    if (free > last) return false;
    for (int i = free; i > at; --i) row[i] = row[i - 1];
    row[at] = item;
    row[item_list_count_index(list)] += 1;
    if (list == ITEM_LIST_SHOP_STOCK) ++g_shop_stock_additions[character];
    return true;
}

// Takes item out of the list, closing the gap and lowering the count.
// False when the list does not hold it.
bool remove_from_list(int character, ItemList list, int item) {
    int index = find_in_list(character, list, item);
    if (index < 0) return false;
    // The slot is cleared here: the shift below moves nothing when the item sat in the
    // list's last slot.
    g_character_items[character][index] = 0;
    shift_item_list(character, index, item_list_last(list));
    int& count = g_character_items[character][item_list_count_index(list)];
    if (count > 0) count -= 1;
    return true;
}

// Empties the first equipment slot of the character that holds item. What he wore counts in his
// stats, so they are computed again at once, as taking the item off computes them.
void clear_equipment_slot(int character, int item) {
    for (int& slot : g_characters[character].equipment) {
        if (slot == item) {
            slot = 0;
            if (g_characters[character].state > 0) compute_derived_stats(character, 1);
            return;
        }
    }
}

bool is_equipped_by(int character, int item) {
    for (int slot : g_characters[character].equipment)
        if (slot == item) return true;
    return false;
}

// Takes item out of a place's store list; the following entries move down one
// place and the last slot becomes 0.
bool remove_from_place_store(int place, int item) {
    int* list = g_place_stores[place];
    for (int i = 0; i < PLACE_STORE_SLOTS; ++i) {
        if (list[i] == item) {
            for (int j = i; j < PLACE_STORE_SLOTS - 1; ++j) list[j] = list[j + 1];
            list[PLACE_STORE_SLOTS - 1] = 0;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- counts of storages

int g_item_count_scopes = 0;        // ItemCountScope objects alive
bool g_item_counts_built = false;   // the counts below hold the table's state
std::vector<int> g_storage_counts;  // items per storage map object row
std::vector<int> g_store_counts;    // items per place store row

// The count an item adds to while the counts are built, or nullptr.
int* tally_slot(const ItemRecord& it) {
    if (!g_item_counts_built || it.type <= 0) return nullptr;
    const ContainerKind kind = get_container_kind(it);
    if (kind == CONTAINER_STORAGE_OBJECT && it.owner >= 0 && it.owner < MAP_OBJECT_ROWS)
        return &g_storage_counts[it.owner];
    if (kind == CONTAINER_PLACE_STORE && it.owner >= 0 && it.owner < PLACE_STORE_ROWS)
        return &g_store_counts[it.owner];
    return nullptr;
}

void build_item_counts() {
    g_storage_counts.assign(MAP_OBJECT_ROWS, 0);
    g_store_counts.assign(PLACE_STORE_ROWS, 0);
    g_item_counts_built = true;
    for (int i = 1; i < ITEM_ROWS; ++i)
        if (int* slot = tally_slot(g_items[i])) ++*slot;
}

// Items of a container counted over the whole item table (inside a scope, the counts made
// by one pass and kept in step since).
int count_items_in(ContainerKind kind, int owner) {
    if (g_item_count_scopes > 0) {
        if (!g_item_counts_built) build_item_counts();
        int* kept = nullptr;
        if (kind == CONTAINER_STORAGE_OBJECT && owner >= 0 && owner < MAP_OBJECT_ROWS)
            kept = &g_storage_counts[owner];
        if (kind == CONTAINER_PLACE_STORE && owner >= 0 && owner < PLACE_STORE_ROWS)
            kept = &g_store_counts[owner];
        if (kept) return *kept;
    }
    int n = 0;
    for (int i = 1; i < ITEM_ROWS; ++i) {
        const ItemRecord& it = g_items[i];
        if (it.type > 0 && get_container_kind(it) == kind && it.owner == owner) ++n;
    }
    return n;
}

bool storage_has_room(int object) {
    return count_items_in(CONTAINER_STORAGE_OBJECT, object) < STORAGE_OBJECT_CAPACITY;
}

bool place_store_has_room(int place) {
    return count_items_in(CONTAINER_PLACE_STORE, place) < PLACE_STORE_CAPACITY;
}

// Takes an item out of whatever list its container code names: the owner's
// own items (and the equipment slot holding it), shared bag or shop stock,
// the place's store list, the provision slots, or the chest list. The
// container code and owner are left for the caller to rewrite.
void detach_item(int item) {
    ItemRecord& it = g_items[item];
    int owner = it.owner;
    switch (get_container_kind(it)) {
        case CONTAINER_OWN:
            if (!is_character_holder(owner)) break;
            clear_equipment_slot(owner, item);
            remove_from_list(owner, ITEM_LIST_OWN, item);
            flag_items_changed(owner);
            break;
        case CONTAINER_SHARED_BAG:
            if (!is_character_holder(owner)) break;
            remove_from_list(owner, ITEM_LIST_SHARED_BAG, item);
            flag_items_changed(owner);
            break;
        case CONTAINER_SHOP_STOCK:
            if (!is_character_holder(owner)) break;
            remove_from_list(owner, ITEM_LIST_SHOP_STOCK, item);
            flag_items_changed(owner);
            break;
        case CONTAINER_PLACE_STORE:
            if (is_store_place(owner)) remove_from_place_store(owner, item);
            break;
        case CONTAINER_PROVISIONS:
            if (!is_character_holder(owner)) break;
            if (g_character_items[owner].food_stock == item) g_character_items[owner].food_stock = 0;
            if (g_character_items[owner].medical_stock == item) g_character_items[owner].medical_stock = 0;
            break;
        case CONTAINER_STORAGE_OBJECT:
            // Not listed anywhere but in the chest scratch list, whose entry is marked taken.
            take_from_chest_list(item);
            break;
        default: break;
    }
}

// Writes a container and owner; settled as given, the enhanced and task-item groups kept.
void place_item(int item, ContainerKind kind, int owner, int settled) {
    untally_item(item);
    set_item_container(g_items[item], kind, settled);
    g_items[item].owner = owner;
    tally_item(item);
}

void put_into_storage(int item, int object) {
    place_item(item, CONTAINER_STORAGE_OBJECT, object, 1);
    g_items[item].chest_owner = g_map_objects[object].link;
}

// ---------------------------------------------------------------- find helpers

struct Search {
    int item_type;
    int count;
    int found = 0;
    int result = 0;
    bool done = false;

    // Records a match; true when the answer is known and the walk may stop.
    bool match(int item) {
        if (count < 2) {
            result = item;
            done = true;
        } else {
            ++found;
            if (count != FIND_COUNT_ALL && found >= count) {
                result = 1;
                done = true;
            }
        }
        return done;
    }
    int answer() const {
        if (done) return result;
        return count == FIND_COUNT_ALL ? found : 0;
    }
};

bool is_candidate(int item, int item_type) {
    if (!is_item_row(item)) return false;
    const ItemRecord& it = g_items[item];
    return it.type == item_type && !is_item_locked(it);
}

// Walks a character list up to its first empty slot.
void search_list(Search& s, int character, ItemList list, bool settled_only, int skip_equipped_of) {
    const CharacterItemsRecord& row = g_character_items[character];
    for (int i = item_list_first(list); i <= item_list_last(list) && !s.done; ++i) {
        int item = row[i];
        if (item < 1) break;
        if (!is_candidate(item, s.item_type)) continue;
        if (settled_only && !is_item_settled(g_items[item])) continue;
        if (skip_equipped_of > 0 && is_equipped_by(skip_equipped_of, item)) continue;
        s.match(item);
    }
}

void search_place_store(Search& s, int place) {
    const int* list = g_place_stores[place];
    for (int i = 0; i < PLACE_STORE_SLOTS && !s.done; ++i) {
        int item = list[i];
        if (item < 1) break;
        if (!is_candidate(item, s.item_type)) continue;
        if (!is_store_item_of(item, place)) continue;
        s.match(item);
    }
}

void search_chest_list(Search& s) {
    for (int i = 0; i < CHEST_LIST_ENTRIES && !s.done; ++i) {
        int item = g_chest_list[i];
        if (item < 1) break;
        if (item == CHEST_LIST_TAKEN) continue;
        if (!is_candidate(item, s.item_type)) continue;
        s.match(item);
    }
}

// Whether a move takes its item out of a list of `from`, out of a storage
// object or out of a place store, and where it puts it.
enum class Source { Bag, Own, Stock, OwnOrBag, Storage, PlaceStore };
enum class Destination { Own, Bag, Stock, Give, Storage, PlaceStoreListed, PlaceStoreUnlisted };

struct MoveShape {
    Source source;
    Destination destination;
};

bool move_shape(MoveMode mode, MoveShape& shape) {
    switch (mode) {
        case MOVE_BAG_TO_OWN:
        case MOVE_BAG_TO_OWN_QUIET: shape = {Source::Bag, Destination::Own}; return true;
        case MOVE_OWN_TO_BAG: shape = {Source::Own, Destination::Bag}; return true;
        case MOVE_OWN_TO_OWN: shape = {Source::Own, Destination::Own}; return true;
        case MOVE_STOCK_TO_OWN:
        case MOVE_STOCK_TO_OWN_9: shape = {Source::Stock, Destination::Own}; return true;
        case MOVE_OWN_TO_STOCK: shape = {Source::Own, Destination::Stock}; return true;
        case MOVE_GIVE: shape = {Source::OwnOrBag, Destination::Give}; return true;
        case MOVE_OWN_TO_STORAGE: shape = {Source::Own, Destination::Storage}; return true;
        case MOVE_STORAGE_TO_OWN: shape = {Source::Storage, Destination::Own}; return true;
        case MOVE_OWN_TO_PLACE_STORE: shape = {Source::Own, Destination::PlaceStoreListed}; return true;
        case MOVE_PLACE_STORE_TO_OWN: shape = {Source::PlaceStore, Destination::Own}; return true;
        case MOVE_BAG_TO_BAG: shape = {Source::Bag, Destination::Bag}; return true;
        case MOVE_BAG_TO_PLACE_STORE: shape = {Source::Bag, Destination::PlaceStoreUnlisted}; return true;
        case MOVE_BAG_TO_STOCK: shape = {Source::Bag, Destination::Stock}; return true;
        case MOVE_BAG_TO_STORAGE: shape = {Source::Bag, Destination::Storage}; return true;
        case MOVE_STORAGE_TO_STOCK: shape = {Source::Storage, Destination::Stock}; return true;
        default: return false;
    }
}

void write_bag_to_own_log_line(int to, int item) {
    char line[128];
    std::snprintf(line, sizeof line, "%.32s%s%.32s%s", g_character_names[to], "が共有品の",
                  g_item_names[item], "を所持品にしました。");
    add_log_message(LOG_KIND_EVENT, line);
}

}  // namespace

// ---------------------------------------------------------------- create_item

int create_item(int item_type, int owner, CreateItemMode mode) {
    if (!is_item_type_row(item_type)) return 0;
    const ItemTypeRecord& type = g_item_types[item_type];
    if (!is_item_type_row(type.type)) return 0;  // an empty or broken master row

    // The destination must be usable before a row is taken.
    switch (mode) {
        case CREATE_ITEM_OWN:
            if (!is_character_holder(owner) || !list_has_room(owner, ITEM_LIST_OWN)) return 0;
            break;
        case CREATE_ITEM_SHARED_BAG:
            if (!is_character_holder(owner) || !list_has_room(owner, ITEM_LIST_SHARED_BAG)) return 0;
            break;
        case CREATE_ITEM_SHOP_STOCK:
            if (!is_character_holder(owner) || !list_has_room(owner, ITEM_LIST_SHOP_STOCK)) return 0;
            break;
        case CREATE_ITEM_PLACE_STORE:
            if (!is_store_place(owner)) return 0;
            break;
        default: break;
    }

    int item = find_free_item_row();
    if (!is_item_row(item)) return 0;  // the table is full

    std::memcpy(g_item_names[item], g_item_type_names[item_type], ITEM_NAME_BYTES);
    std::memcpy(g_item_descriptions[item], g_item_type_descriptions[item_type], ITEM_DESCRIPTION_BYTES);
    untally_item(item);
    std::memcpy(&g_items[item], &type, ITEM_COPIED_INTS * sizeof(int32_t));
    tally_item(item);

    switch (mode) {
        case CREATE_ITEM_OWN:
            place_item(item, CONTAINER_OWN, owner, 1);
            insert_into_list(owner, ITEM_LIST_OWN, item);
            flag_items_changed(owner);
            break;
        case CREATE_ITEM_SHARED_BAG:
            place_item(item, CONTAINER_SHARED_BAG, owner, 0);
            insert_into_list(owner, ITEM_LIST_SHARED_BAG, item);
            flag_items_changed(owner);
            break;
        case CREATE_ITEM_SHOP_STOCK:
            place_item(item, CONTAINER_SHOP_STOCK, owner, 1);
            insert_into_list(owner, ITEM_LIST_SHOP_STOCK, item);
            flag_items_changed(owner);
            break;
        case CREATE_ITEM_TASK_DOCUMENT:
            untally_item(item);
            set_item_container(g_items[item], CONTAINER_NONE, 1);
            set_task_item(g_items[item], 1);
            break;
        case CREATE_ITEM_PLACE_STORE:
            place_item(item, CONTAINER_PLACE_STORE, owner, 1);
            add_to_place_store(owner, item);
            break;
        default: break;  // the container as the type gives it; the caller places the item
    }
    return item;
}

// ---------------------------------------------------------------- delete_item

int delete_item(int item) {
    if (!is_item_row(item)) return 0;
    detach_item(item);
    std::memset(g_item_names[item], 0, ITEM_NAME_BYTES);
    std::memcpy(g_item_names[item], ITEM_BLANK_NAME, std::strlen(ITEM_BLANK_NAME));
    std::memset(g_item_descriptions[item], 0, ITEM_DESCRIPTION_BYTES);
    std::memcpy(g_item_descriptions[item], ITEM_BLANK_DESCRIPTION, std::strlen(ITEM_BLANK_DESCRIPTION));
    untally_item(item);
    std::memset(&g_items[item], 0, ITEM_COPIED_INTS * sizeof(int32_t));
    note_item_row_freed(item);
    return 0;
}

// ---------------------------------------------------------------- find_items_of_type

int find_items_of_type(int character, int item_type, FindWhere where, int count) {
    Search s{item_type, count};
    switch (where) {
        case FIND_IN_OWN:
            if (!is_character_holder(character)) return s.answer();
            search_list(s, character, ITEM_LIST_OWN, false, 0);
            break;
        case FIND_IN_SHOP_STOCK:
            if (!is_character_holder(character)) return s.answer();
            search_list(s, character, ITEM_LIST_SHOP_STOCK, false, 0);
            break;
        case FIND_IN_SHARED_BAG:
            if (!is_character_holder(character)) return s.answer();
            search_list(s, party_leader_of(character), ITEM_LIST_SHARED_BAG, true, 0);
            break;
        case FIND_IN_PLACE_STORE:
        case FIND_IN_PLACE_STORE_4:
            if (!is_store_place(character)) return s.answer();
            search_place_store(s, character);
            break;
        case FIND_IN_OWN_AND_BAG:
        case FIND_IN_UNEQUIPPED_OWN_AND_BAG:
            if (!is_character_holder(character)) return s.answer();
            search_list(s, character, ITEM_LIST_OWN, false,
                        where == FIND_IN_UNEQUIPPED_OWN_AND_BAG ? character : 0);
            search_list(s, party_leader_of(character), ITEM_LIST_SHARED_BAG, true, 0);
            break;
        case FIND_IN_OWN_AND_CHEST:
        case FIND_IN_UNEQUIPPED_OWN_AND_CHEST:
            if (!is_character_holder(character)) return s.answer();
            search_list(s, character, ITEM_LIST_OWN, false,
                        where == FIND_IN_UNEQUIPPED_OWN_AND_CHEST ? character : 0);
            search_chest_list(s);
            break;
        default: break;
    }
    return s.answer();
}

// ---------------------------------------------------------------- is_container_full

int is_container_full(int holder, RoomKind kind) {
    switch (kind) {
        case ROOM_OWN:
            if (!is_character_holder(holder)) return 1;
            return list_has_room(holder, ITEM_LIST_OWN) ? 0 : 1;
        case ROOM_OWN_OR_BAG:
            if (!is_character_holder(holder)) return 1;
            return list_has_room(holder, ITEM_LIST_OWN) || list_has_room(holder, ITEM_LIST_SHARED_BAG) ? 0
                                                                                                       : 1;
        case ROOM_SHARED_BAG:
            if (!is_character_holder(holder)) return 1;
            return list_has_room(holder, ITEM_LIST_SHARED_BAG) ? 0 : 1;
        case ROOM_SHOP_STOCK: {
            if (!is_character_holder(holder)) return 1;
            bool keeper = false;
            for (int p = 50; p <= 299 && !keeper; ++p)
                keeper = g_area_places[p].lord == holder && g_area_places[p].kind > 0;
            for (int b = 50; b <= 1199 && !keeper; ++b)
                keeper = g_interiors[b].lord == holder && g_interiors[b].kind > 0;
            if (!keeper) return 1;
            return list_has_room(holder, ITEM_LIST_SHOP_STOCK) ? 0 : 1;
        }
        case ROOM_STORAGE_OBJECT:
            if (!is_object_row(holder)) return 1;
            return storage_has_room(holder) ? 0 : 1;
        case ROOM_PLACE_STORE:
            if (!is_store_place(holder)) return 1;
            return place_store_has_room(holder) ? 0 : 1;
        default: return 1;
    }
}

// ---------------------------------------------------------------- move_item

int move_item(int to, int from, int item, MoveMode mode) {
    MoveShape shape;
    if (!move_shape(mode, shape)) return 0;
    if (!is_item_row(item) || g_items[item].type == 0) return 0;
    ItemRecord& it = g_items[item];

    // The source: where the item must be, checked before anything changes.
    int source_list_index = -1;
    ItemList source_list = ITEM_LIST_OWN;
    switch (shape.source) {
        case Source::Bag:
        case Source::Own:
        case Source::Stock:
            if (!is_character_holder(from)) return 0;
            source_list = shape.source == Source::Bag   ? ITEM_LIST_SHARED_BAG
                          : shape.source == Source::Own ? ITEM_LIST_OWN
                                                        : ITEM_LIST_SHOP_STOCK;
            source_list_index = find_in_list(from, source_list, item);
            if (source_list_index < 0) return 0;
            break;
        case Source::OwnOrBag:
            // Goes on when the item is in neither list: an unplaced item may be given too.
            if (!is_character_holder(from)) return 0;
            break;
        case Source::Storage:
            // The item must lie in a storage object; it is then in no list.
            if (get_container_kind(it) != CONTAINER_STORAGE_OBJECT) return 0;
            break;
        case Source::PlaceStore:
            // The item must be stored at place `from`.
            if (!is_store_place(from)) return 0;
            if (get_container_kind(it) != CONTAINER_PLACE_STORE || it.owner != from) return 0;
            break;
    }

    // The destination: a usable row with room for the item.
    switch (shape.destination) {
        case Destination::Own:
            if (!is_character_holder(to) || !list_has_room(to, ITEM_LIST_OWN)) return 0;
            break;
        case Destination::Bag:
            if (!is_character_holder(to) || !list_has_room(to, ITEM_LIST_SHARED_BAG)) return 0;
            break;
        case Destination::Stock:
            if (!is_character_holder(to) || !list_has_room(to, ITEM_LIST_SHOP_STOCK)) return 0;
            break;
        case Destination::Give:
            if (!is_character_holder(to)) return 0;
            break;
        case Destination::Storage:
            if (!is_object_row(to) || !storage_has_room(to)) return 0;
            break;
        case Destination::PlaceStoreListed:
        case Destination::PlaceStoreUnlisted:
            if (!is_store_place(to) || !place_store_has_room(to)) return 0;
            break;
    }

    // Take it out of its source.
    switch (shape.source) {
        case Source::Bag:
        case Source::Own:
        case Source::Stock:
            remove_from_list(from, source_list, item);
            if (shape.source == Source::Own) clear_equipment_slot(from, item);
            flag_items_changed(from);
            break;
        case Source::OwnOrBag:
            if (!remove_from_list(from, ITEM_LIST_OWN, item))
                remove_from_list(from, ITEM_LIST_SHARED_BAG, item);
            clear_equipment_slot(from, item);
            flag_items_changed(from);
            break;
        case Source::Storage:
            it.chest_owner = 0;
            if (g_chest_list_character == from) take_from_chest_list(item);
            break;
        case Source::PlaceStore: remove_from_place_store(from, item); break;
    }

    // Put it into its destination.
    switch (shape.destination) {
        case Destination::Own:
            place_item(item, CONTAINER_OWN, to, 1);
            insert_into_list(to, ITEM_LIST_OWN, item);
            flag_items_changed(to);
            break;
        case Destination::Bag:
            place_item(item, CONTAINER_SHARED_BAG, to, 1);
            insert_into_list(to, ITEM_LIST_SHARED_BAG, item);
            flag_items_changed(to);
            break;
        case Destination::Stock:
            place_item(item, CONTAINER_SHOP_STOCK, to, 1);
            insert_into_list(to, ITEM_LIST_SHOP_STOCK, item);
            flag_items_changed(to);
            break;
        case Destination::Give:
            give_item_to_character(item, to, GIVE_OWN_CHEST_STOCK);
            flag_items_changed(to);
            break;
        case Destination::Storage:
            put_into_storage(item, to);
            append_to_chest_list(item, it.chest_owner);
            break;
        case Destination::PlaceStoreListed:
            place_item(item, CONTAINER_PLACE_STORE, to, 1);
            add_to_place_store(to, item);
            break;
        case Destination::PlaceStoreUnlisted: place_item(item, CONTAINER_PLACE_STORE, to, 1); break;
    }

    if (mode == MOVE_BAG_TO_OWN && from == g_player && to != from) {
        play_se(SE_ITEMS, SE_MODE_NORMAL);
        write_bag_to_own_log_line(to, item);
    }
    return 1;
}

// ---------------------------------------------------------------- give_item_to_character

void give_item_to_character(int item, int character, GiveMode mode) {
    if (!is_item_row(item) || g_items[item].type == 0) return;
    if (!is_character_holder(character)) return;

    // An item still listed somewhere leaves that list, so it is never listed twice.
    detach_item(item);

    int leader = party_leader_of(character);
    switch (mode) {
        case GIVE_OWN_CHEST_STOCK: {
            if (list_has_room(character, ITEM_LIST_OWN)) {
                place_item(item, CONTAINER_OWN, character, 1);
                insert_into_list(character, ITEM_LIST_OWN, item);
                flag_items_changed(character);
                return;
            }
            int chest = g_character_items[character].chest_object;
            if (is_object_row(chest) && storage_has_room(chest)) {
                put_into_storage(item, chest);
                return;
            }
            if (list_has_room(character, ITEM_LIST_SHOP_STOCK)) {
                place_item(item, CONTAINER_SHOP_STOCK, character, 1);
                insert_into_list(character, ITEM_LIST_SHOP_STOCK, item);
                flag_items_changed(character);
                return;
            }
            break;
        }
        case GIVE_OWN_OR_BAG:
            if (list_has_room(character, ITEM_LIST_OWN)) {
                place_item(item, CONTAINER_OWN, character, 1);
                insert_into_list(character, ITEM_LIST_OWN, item);
                flag_items_changed(character);
                return;
            }
            [[fallthrough]];
        case GIVE_BAG_SETTLED:
        case GIVE_BAG_UNSETTLED:
            if (list_has_room(leader, ITEM_LIST_SHARED_BAG)) {
                place_item(item, CONTAINER_SHARED_BAG, leader, mode == GIVE_BAG_UNSETTLED ? 0 : 1);
                insert_into_list(leader, ITEM_LIST_SHARED_BAG, item);
                flag_items_changed(leader);
                return;
            }
            break;
        default: break;
    }

    // Sell: the item's value goes to the character's Gold and the item is gone.
    long long gold = static_cast<long long>(g_characters[character].gold) + g_items[item].value;
    if (gold > 999999) gold = 999999;
    if (gold < 0) gold = 0;
    g_characters[character].gold = static_cast<int>(gold);
    delete_item(item);
}

// ---------------------------------------------------------------- lists

unsigned shop_stock_additions(int character) {
    return character >= 0 && character < CHARACTER_ROWS ? g_shop_stock_additions[character] : 0;
}

void shift_item_list(int character, int index, int last) {
    if (!is_character_row(character)) return;
    if (index < 0 || last >= ITEM_LISTS_ROW_INTS || index >= last) return;
    CharacterItemsRecord& row = g_character_items[character];
    for (int i = index; i < last; ++i) row[i] = row[i + 1];
    row[last] = 0;
}

void list_chest_items(int character) {
    std::memset(g_chest_list, 0, sizeof g_chest_list);
    g_chest_list_count = 0;
    g_chest_list_character = character;
    if (!is_character_holder(character)) return;
    int object = g_character_items[character].chest_object;
    if (object < 1) return;  // no chest: an empty list
    for (int i = 0; i < USED_ITEM_INDEX_ENTRIES && g_chest_list_count < CHEST_LIST_ENTRIES; ++i) {
        int item = g_used_item_index[i];
        if (item == 0) break;
        if (!is_item_row(item)) continue;
        const ItemRecord& it = g_items[item];
        if (get_container_kind(it) == CONTAINER_STORAGE_OBJECT && it.owner == object)
            g_chest_list[g_chest_list_count++] = item;
    }
}

int append_to_chest_list(int item, int character) {
    if (character == g_chest_list_character && g_chest_list_frozen < 1 && g_chest_list_count >= 0 &&
        g_chest_list_count < CHEST_LIST_ENTRIES) {
        g_chest_list[g_chest_list_count++] = item;
    }
    return g_chest_list_count;
}

void take_from_chest_list(int item) {
    if (item < 1) return;
    for (int i = 0; i < CHEST_LIST_ENTRIES; ++i) {
        if (g_chest_list[i] == 0) return;
        if (g_chest_list[i] == item) {
            g_chest_list[i] = CHEST_LIST_TAKEN;
            return;
        }
    }
}

void rebuild_used_item_index() {
    std::memset(g_used_item_index, 0, sizeof g_used_item_index);
    int n = 0;
    for (int i = 1; i < ITEM_ROWS && n < USED_ITEM_INDEX_ENTRIES; ++i) {
        const ItemRecord& it = g_items[i];
        if (it.type > 0 && get_container_kind(it) == CONTAINER_STORAGE_OBJECT) g_used_item_index[n++] = i;
    }
}

// ---------------------------------------------------------------- ItemCountScope

ItemCountScope::ItemCountScope() {
    if (g_item_count_scopes++ == 0) g_item_counts_built = false;
}

ItemCountScope::~ItemCountScope() {
    if (--g_item_count_scopes == 0) g_item_counts_built = false;
}

void untally_item(int item) {
    if (item < 1 || item >= ITEM_ROWS) return;
    if (int* slot = tally_slot(g_items[item])) --*slot;
}

void tally_item(int item) {
    if (item < 1 || item >= ITEM_ROWS) return;
    if (int* slot = tally_slot(g_items[item])) ++*slot;
}
