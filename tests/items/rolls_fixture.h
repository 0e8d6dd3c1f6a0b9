// Shared set-up of the value, roll, book and shop tests: the item fixture plus
// clean recipes, trait and art masters, roll bonuses and skill names.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "items/item_value.h"
#include "items_fixture.h"
#include "shell/vocabulary.h"
#include "state/master.h"

namespace rolls_test {

// Facility digits of a recipe: kind x 10000 + not_random x 1000 + rolls x 100 + craftable x 10 + shop.
inline int facility(int kind, int not_random, int rolls, int craftable, int shop) {
    return kind * 10000 + not_random * 1000 + rolls * 100 + craftable * 10 + shop;
}

// A type row of the given kind, rarity and value with a recipe.
inline ItemTypeRecord& put_type(int row, int kind, int rarity, int value, int recipe_facility = 0) {
    items_test::define_type(row, kind, value);
    ItemTypeRecord& t = g_item_types[row];
    t.rarity = rarity;
    std::memset(&g_recipes[row], 0, sizeof g_recipes[row]);
    g_recipes[row].facility = recipe_facility;
    return t;
}

inline void put_trait(int row, int grade, int equip_rule, int category = 0, int book_excluded = 0) {
    TraitTypeRecord& t = g_trait_types[row];
    std::memset(&t, 0, sizeof t);
    t.grade = grade;
    t.equip_rule = equip_rule;
    t.category = category;
    t.book_excluded = book_excluded;
    std::snprintf(g_trait_names[row], MASTER_NAME_BYTES, "trait%d", row);
}

inline void put_art(int row, int grade, int item_rule, int weapon_kind, int element = 0) {
    ArtTypeRecord& a = g_art_types[row];
    std::memset(&a, 0, sizeof a);
    a.art_type = row;
    a.grade = grade;
    a.item_rule = item_rule * 1000000;
    a.weapon_kind = weapon_kind;
    a.element = element;
}

// The item fixture with empty masters of recipes, traits and arts.
inline void clear_roll_world() {
    items_test::clear_item_world();
    std::memset(g_recipes, 0, sizeof g_recipes);
    std::memset(g_trait_types, 0, sizeof g_trait_types);
    std::memset(g_trait_names, 0, sizeof g_trait_names);
    std::memset(g_art_types, 0, sizeof g_art_types);
    std::memset(g_roll_bonuses, 0, sizeof g_roll_bonuses);
    std::memset(g_traits, 0, sizeof g_traits);
    std::memset(g_parties, 0, sizeof g_parties);
    for (auto& name : g_skill_names) std::strcpy(name, "0");
}

// An unplaced instance of the type.
inline int make_instance(int type) { return create_item(type, 0, CREATE_ITEM_UNPLACED); }

// Int i of an item row.
inline int item_int(const ItemRecord& it, int i) { return reinterpret_cast<const int32_t*>(&it)[i]; }

}  // namespace rolls_test
