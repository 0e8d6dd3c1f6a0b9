// Shared set-up of the character creation tests: an empty world with the
// built-in skill names and small item, art and trait masters.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "characters_fixture.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/items.h"
#include "state/master.h"

namespace creation_test {

// The 25 named skills of the shipped vocabulary.
inline void set_skill_names() {
    for (auto& name : g_skill_names) std::strcpy(name, "0");
    const std::pair<int, const char*> named[] = {
        {1, "剣"},    {2, "小剣"},  {3, "大剣"},  {4, "槍"},    {5, "斧"},    {6, "弓"},    {7, "杖"},
        {8, "銃"},    {14, "体術"}, {15, "炎術"}, {16, "水術"}, {17, "風術"}, {18, "地術"}, {19, "光術"},
        {20, "闇術"}, {25, "回避"}, {26, "防御"}, {27, "鍛冶"}, {30, "魔法"}, {31, "医術"}, {32, "調理"},
        {33, "盗賊"}, {34, "交渉"}, {37, "採取"}, {38, "採掘"},
    };
    for (const auto& [k, name] : named) std::strcpy(g_skill_names[k], name);
}

inline void set_item_type(int row, int kind, bool two_handed) {
    ItemTypeRecord& t = g_item_types[row];
    t.type = row;
    t.kind = kind;
    t.value = 100;
    t.weight_hands = 3000000 + (two_handed ? 1000 : 0);
    std::snprintf(g_item_type_names[row], ITEM_NAME_BYTES, "item%d", row);
    std::snprintf(g_item_type_descriptions[row], ITEM_DESCRIPTION_BYTES, "desc%d", row);
}

// An art master: kind, tier, element and the offer class (int 33 ten-thousands pair).
inline void set_art_master(int row, int kind, int tier, int element, int offer_class) {
    ArtRecord& a = g_art_types[row];
    a.art_type = row;
    a.weapon_kind = kind;
    a.grade = tier;
    a.element = element;
    a.item_rule = offer_class * 10000;
    std::snprintf(g_art_type_names[row], ART_NAME_BYTES, "art%d", row);
    std::snprintf(g_art_type_descriptions[row], ART_DESCRIPTION_BYTES, "artdesc%d", row);
}

inline void set_trait(int row, int cost, int category, int excluded = 0) {
    g_trait_types[row].grade = cost;
    g_trait_types[row].category = category;
    g_trait_types[row].book_excluded = excluded;
}

// Every character row free, every table the generators touch blank.
inline void clear_creation_world() {
    characters_test::clear_character_world();
    std::memset(g_relations, 0, sizeof g_relations);
    std::memset(g_item_types, 0, sizeof g_item_types);
    std::memset(g_trait_types, 0, sizeof g_trait_types);
    std::memset(g_sprite_colours, 0, sizeof g_sprite_colours);
    std::memset(g_line_faces, 0, sizeof g_line_faces);
    std::memset(g_unit_type_colours, 0, sizeof g_unit_type_colours);
    std::memset(g_unit_type_skills, 0, sizeof g_unit_type_skills);
    std::memset(g_unit_type_abilities, 0, sizeof g_unit_type_abilities);
    std::memset(g_profile, 0, sizeof g_profile);
    set_skill_names();
    // Weapons (two-handed: great sword, bow, staff, gun), shields, armour.
    const std::pair<int, int> one_handed[] = {{1, 1}, {7, 2}, {8, 4}, {10, 5}, {3, 15}, {6, 15}};
    for (const auto& [row, kind] : one_handed) set_item_type(row, kind, false);
    const std::pair<int, int> two_handed[] = {{11, 3}, {13, 6}, {12, 7}, {14, 8}};
    for (const auto& [row, kind] : two_handed) set_item_type(row, kind, true);
    for (int row : {2, 5, 22, 27, 33}) set_item_type(row, 16, false);
}

// The ranges of every GetRand call while it is alive.
struct DrawLog {
    std::vector<int> ranges;
    DrawLog() { headless::record_rand_ranges(&ranges); }
    ~DrawLog() { headless::record_rand_ranges(nullptr); }
};

// Makes the next n draws return 0.
inline void queue_zeros(int n) {
    for (int k = 0; k < n; ++k) headless::queue_rand(0);
}

}  // namespace creation_test
