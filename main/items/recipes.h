// Recipes of the item types and the making checks: whether a maker (a
// character or a place) can make an item type, with or without its materials.
#pragma once

#include <cstdint>

#include "state/items.h"

// ---------------------------------------------------------------- recipe fields

// RecipeRecord.facility, from the top: facility kind (value / 10000), then the
// digits not_random, rolls_properties, craftable and the buying shop.
constexpr int FACILITY_NONE = 0;
constexpr int FACILITY_SMITHY = 1;
constexpr int FACILITY_APOTHECARY = 2;
constexpr int FACILITY_MAGIC_WORKSHOP = 3;
constexpr int FACILITY_GENERAL_WORKSHOP = 4;
constexpr int FACILITY_KITCHEN = 5;

inline int get_recipe_facility_kind(const RecipeRecord& r) { return r.facility / 10000; }
inline int is_recipe_not_random(const RecipeRecord& r) { return r.facility / 1000 % 10; }
inline int does_recipe_roll_properties(const RecipeRecord& r) { return r.facility / 100 % 10; }
inline int is_recipe_craftable(const RecipeRecord& r) { return r.facility / 10 % 10; }
inline int get_recipe_buying_shop(const RecipeRecord& r) { return r.facility % 10; }

// A material slot: type x 1000000 + count x 1000.
inline int get_material_type(int material) { return material / 1000000; }
inline int get_material_count(int material) { return material / 1000 % 1000; }

// The four making skills, in the order of RecipeRecord.skill_levels.
constexpr int MAKING_SKILL_SMITHING = 0;
constexpr int MAKING_SKILL_MAGIC_SCIENCE = 1;
constexpr int MAKING_SKILL_MEDICINE = 2;
constexpr int MAKING_SKILL_COOKING = 3;
constexpr int MAKING_SKILL_COUNT = 4;

// Required level of one making skill (0..99) from RecipeRecord.skill_levels.
int get_recipe_skill_level(const RecipeRecord& r, int making_skill);
// The four making levels of a character (whole levels of growth skills 27,
// 30, 31 and 32), or of an area place (its development values). All 0 for a
// row out of range.
void get_character_making_levels(int character, int levels[MAKING_SKILL_COUNT]);
void get_place_making_levels(int place, int levels[MAKING_SKILL_COUNT]);

// ---------------------------------------------------------------- can_make_item

enum MakeCheckMode : int32_t {
    MAKE_CHECK_OWN_MATERIALS = 0,      // character maker, all levels, holder's own items and bag
    MAKE_CHECK_PLACE_MATERIALS = 1,    // place maker, all levels, the place's store
    MAKE_CHECK_CHEST_MATERIALS = 2,    // character maker, all levels, holder's own items and chest list
    MAKE_CHECK_MAKER_SKILLS = 10,      // character maker, all levels, no materials
    MAKE_CHECK_PLACE_SKILLS = 11,      // place maker, all levels, no materials
    MAKE_CHECK_MERCHANT_SKILLS = 12,   // character maker (a merchant), all levels, no materials
    MAKE_CHECK_MAKER_MAIN_SKILL = 20,  // character maker, main skill only
    MAKE_CHECK_PLACE_MAIN_SKILL = 21,  // place maker, main skill only
    MAKE_CHECK_CHEST_MAIN_SKILL = 22,  // character maker, main skill only
};

// 1 when the type can be made by maker in the mode, else 0 (also for a type
// or maker out of range and for a mode not listed).
int can_make_item(int item_type, int holder, int maker, MakeCheckMode mode);

// The making skill with the largest required level (MAKING_SKILL_...), the
// earlier one on a tie; 0 for a type out of range.
int get_recipe_main_skill(int item_type);
