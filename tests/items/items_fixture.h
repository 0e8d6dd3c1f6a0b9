// Shared set-up of the item tests: clean item, character, store and map
// object tables and a few small item types.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/master.h"

namespace items_test {

// Item types of the fixture.
constexpr int SWORD = 10;     // kind 1
constexpr int HERB = 20;      // kind 20, value 30
constexpr int ORE = 30;       // kind 21, material
constexpr int DOCUMENT = 40;  // container code of the type: enhanced 1, task 0

inline void define_type(int row, int kind, int value, int container = 0) {
    ItemTypeRecord& t = g_item_types[row];
    std::memset(&t, 0, sizeof t);
    t.type = row;
    t.kind = kind;
    t.rarity = 1;
    t.value = value;
    t.durability = 10010000;
    t.container = container;
    std::snprintf(g_item_type_names[row], ITEM_NAME_BYTES, "type%d", row);
    std::snprintf(g_item_type_descriptions[row], ITEM_DESCRIPTION_BYTES, "description of %d", row);
}

inline void clear_item_world() {
    headless::reset();
    // No quit or closing of menus left by an earlier test: the screens would return at once.
    g_quit_requested = 0;
    g_close_menus = 0;
    // No scene and a black screen: a question drawn over a map view left by an earlier test
    // would take the random numbers a test had queued.
    g_scene = 0;
    g_screen_mode = SCREEN_BLACK;
    std::memset(g_items, 0, sizeof g_items);
    forget_item_row_hint();
    std::memset(g_item_names, 0, sizeof g_item_names);
    std::memset(g_item_descriptions, 0, sizeof g_item_descriptions);
    std::memset(g_item_types, 0, sizeof g_item_types);
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_character_items, 0, sizeof g_character_items);
    std::memset(g_character_stats, 0, sizeof g_character_stats);
    std::memset(g_character_growth, 0, sizeof g_character_growth);
    std::memset(g_place_stores, 0, sizeof g_place_stores);
    std::memset(g_map_objects, 0, sizeof g_map_objects);
    std::memset(g_area_places, 0, sizeof g_area_places);
    std::memset(g_interiors, 0, sizeof g_interiors);
    std::memset(g_chest_list, 0, sizeof g_chest_list);
    std::memset(g_used_item_index, 0, sizeof g_used_item_index);
    g_chest_list_count = 0;
    g_chest_list_character = 0;
    g_chest_list_frozen = 0;
    g_player = 1;
    define_type(SWORD, ITEM_KIND_SWORD, 500);
    define_type(HERB, ITEM_KIND_CONSUMABLE, 30);
    define_type(ORE, ITEM_KIND_MATERIAL, 10);
    define_type(DOCUMENT, ITEM_KIND_OTHER, 0, 100);
}

// The item world cleared as clear_item_world does, and the tables the workshop reads beside it
// emptied: parties, traits, recipes, trait types and art types.
inline void clear_workshop_world() {
    clear_item_world();
    std::memset(g_parties, 0, sizeof g_parties);
    std::memset(g_traits, 0, sizeof g_traits);
    std::memset(g_recipes, 0, sizeof g_recipes);
    std::memset(g_trait_types, 0, sizeof g_trait_types);
    std::memset(g_art_types, 0, sizeof g_art_types);
}

// A character leading his own party (or in the party of `leader`).
inline void make_character(int c, int leader = 0) {
    g_characters[c].state = CHARACTER_STATE_NORMAL;
    g_characters[c].party = leader > 0 ? leader : c;
    std::snprintf(g_character_names[c], NAME_BYTES, "chara%d", c);
}

// A storage map object linked to its owner character.
inline void make_chest(int object, int owner_character) {
    g_map_objects[object].code = 1017000;
    g_map_objects[object].link = owner_character;
    g_character_items[owner_character].chest_object = object;
}

// Fills a character list with items of type ORE until it has no free slot.
inline void fill_list(int c, ItemList list) {
    CreateItemMode mode = list == ITEM_LIST_OWN          ? CREATE_ITEM_OWN
                          : list == ITEM_LIST_SHARED_BAG ? CREATE_ITEM_SHARED_BAG
                                                         : CREATE_ITEM_SHOP_STOCK;
    while (create_item(ORE, c, mode) != 0) {}
}

inline int list_entry_count(int c, ItemList list, int item) {
    int n = 0;
    for (int i = item_list_first(list); i <= item_list_last(list); ++i)
        if (g_character_items[c][i] == item) ++n;
    return n;
}

inline int store_entry_count(int place, int item) {
    int n = 0;
    for (int i = 0; i < PLACE_STORE_SLOTS; ++i)
        if (g_place_stores[place][i] == item) ++n;
    return n;
}

inline bool items_flagged(int c) { return g_character_stats[c].items_changed / 10000 > 0; }

}  // namespace items_test
