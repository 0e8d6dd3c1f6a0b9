/*
 * Answers whether a maker can make an item type by comparing the recipe's four required skill
 * levels with the maker's own and, in three of the modes, looking for the materials. can_make_item
 * picks the level source from the mode: a place row gives its development values, a character row
 * its growth skills. Both level readers fill a four-slot array in the order of the recipe, so one
 * loop can compare them by index. Nothing is used up here; the materials are only looked up.
 */
#include "items/recipes.h"

#include "items/item_ops.h"
#include "shell/numbers.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

// Decides whether maker is read as a row of g_area_places or of g_character_growth, so a new place
// mode has to be added here too.
bool is_maker_place_mode(MakeCheckMode mode) {
    return mode == MAKE_CHECK_PLACE_MATERIALS || mode == MAKE_CHECK_PLACE_SKILLS ||
           mode == MAKE_CHECK_PLACE_MAIN_SKILL;
}

// The mode's numeric type can hold values that are not listed; refusing them up front keeps them
// out of the range test on the mode in can_make_item.
bool is_known_mode(MakeCheckMode mode) {
    switch (mode) {
        case MAKE_CHECK_OWN_MATERIALS:
        case MAKE_CHECK_PLACE_MATERIALS:
        case MAKE_CHECK_CHEST_MATERIALS:
        case MAKE_CHECK_MAKER_SKILLS:
        case MAKE_CHECK_PLACE_SKILLS:
        case MAKE_CHECK_MERCHANT_SKILLS:
        case MAKE_CHECK_MAKER_MAIN_SKILL:
        case MAKE_CHECK_PLACE_MAIN_SKILL:
        case MAKE_CHECK_CHEST_MAIN_SKILL: return true;
        default: return false;
    }
}

int main_skill_of(const RecipeRecord& r) {
    int best = 0;
    // The strict comparison keeps the earlier skill on a tie: required levels 10, 35, 35, 0 give
    // index 1.
    for (int k = 1; k < MAKING_SKILL_COUNT; ++k)
        if (get_recipe_skill_level(r, k) > get_recipe_skill_level(r, best)) best = k;
    return best;
}

// Whether `count` unlocked instances of a material are at hand for the mode.
bool material_met(int holder, int maker, int material_type, int count, MakeCheckMode mode) {
    switch (mode) {
        case MAKE_CHECK_OWN_MATERIALS:
            // Unequipped own items, then settled items of the leader's shared bag.
            return find_items_of_type(holder, material_type, FIND_IN_UNEQUIPPED_OWN_AND_BAG, count) != 0;
        case MAKE_CHECK_PLACE_MATERIALS:
            // The maker place's store list.
            return find_items_of_type(maker, material_type, FIND_IN_PLACE_STORE, count) != 0;
        case MAKE_CHECK_CHEST_MATERIALS:
            // Unequipped own items, then the chest list.
            return find_items_of_type(holder, material_type, FIND_IN_UNEQUIPPED_OWN_AND_CHEST, count) != 0;
        default: return true;
    }
}

}  // namespace

int get_recipe_skill_level(const RecipeRecord& r, int making_skill) {
    // Base 100, four groups: smithing | magic science | medicine | cooking.
    if (making_skill < 0 || making_skill >= MAKING_SKILL_COUNT) return 0;
    return get_packed_digit(r.skill_levels, 100, making_skill, 4);
}

void get_character_making_levels(int character, int levels[MAKING_SKILL_COUNT]) {
    // Zeroed first so that the early return for a bad row still leaves every slot defined.
    for (int k = 0; k < MAKING_SKILL_COUNT; ++k) levels[k] = 0;
    if (!is_character_row(character)) return;
    const CharacterGrowthRecord& g = g_character_growth[character];
    // Growth is held in hundredths of a level and the division drops the rest: 2799 is still level
    // 27.
    levels[MAKING_SKILL_SMITHING] = g[SKILL_SMITHING] / 100;
    levels[MAKING_SKILL_MAGIC_SCIENCE] = g[SKILL_MAGIC] / 100;
    levels[MAKING_SKILL_MEDICINE] = g[SKILL_MEDICINE] / 100;
    levels[MAKING_SKILL_COOKING] = g[SKILL_COOKING] / 100;
}

void get_place_making_levels(int place, int levels[MAKING_SKILL_COUNT]) {
    for (int k = 0; k < MAKING_SKILL_COUNT; ++k) levels[k] = 0;
    if (place < 1 || place >= AREA_PLACE_ROWS) return;
    const PlaceRecord& p = g_area_places[place];
    // Development values are value x 10000 + value in hundredths; the facility
    // levels are the top group of industry and medicine and the whole levels of
    // magic and food.
    levels[MAKING_SKILL_SMITHING] = millions_part(p.industry_magic);
    // The low four digits hold the second value in hundredths: 30002750 gives 2750 and so level
    // 27.
    levels[MAKING_SKILL_MAGIC_SCIENCE] = p.industry_magic % 10000 / 100;
    levels[MAKING_SKILL_MEDICINE] = millions_part(p.medical_security);
    levels[MAKING_SKILL_COOKING] = p.commerce_food % 10000 / 100;
}

int get_recipe_main_skill(int item_type) {
    if (item_type < 1 || item_type >= RECIPE_ROWS) return 0;
    return main_skill_of(g_recipes[item_type]);
}

int can_make_item(int item_type, int holder, int maker, MakeCheckMode mode) {
    if (item_type < 1 || item_type >= RECIPE_ROWS || !is_known_mode(mode)) return 0;
    const RecipeRecord& r = g_recipes[item_type];
    if (is_recipe_craftable(r) == 0) return 0;

    int levels[MAKING_SKILL_COUNT];
    if (is_maker_place_mode(mode)) {
        if (maker < 1 || maker >= AREA_PLACE_ROWS) return 0;
        get_place_making_levels(maker, levels);
    } else {
        if (maker < 1 || maker >= CHARACTER_ROWS) return 0;
        get_character_making_levels(maker, levels);
    }

    // Relies on the numbering of MakeCheckMode: the main-skill modes are 20 and above, and the
    // modes that need all levels lie below.
    if (mode >= MAKE_CHECK_MAKER_MAIN_SKILL) {
        int m = main_skill_of(r);
        if (levels[m] < get_recipe_skill_level(r, m)) return 0;
    } else {
        for (int k = 0; k < MAKING_SKILL_COUNT; ++k)
            if (levels[k] < get_recipe_skill_level(r, k)) return 0;
    }

    if (mode == MAKE_CHECK_OWN_MATERIALS || mode == MAKE_CHECK_PLACE_MATERIALS ||
        mode == MAKE_CHECK_CHEST_MATERIALS) {
        for (int material : r.materials) {
            int type = get_material_type(material);
            int count = get_material_count(material);
            // An empty slot is 0 and is skipped; 231002000 asks for two of type 231.
            if (type < 1 || count < 1) continue;
            if (!material_met(holder, maker, type, count, mode)) return 0;
        }
    }
    return 1;
}
