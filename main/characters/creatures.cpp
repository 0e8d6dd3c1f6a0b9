/*
 * Turns one row of the unit type tables into a row of the character tables. It claims a free row,
 * unpacks and copies the type's words, creates the equipment as new items owned by the character,
 * then copies colours, abilities, traits and arts into the tables that share the same row number.
 * Derived stats come last, because they are worked out from the equipment, traits and growth
 * filled in before.
 */
#include "characters/creatures.h"

#include <cstring>

#include "characters/derived_stats.h"
#include "field/model/allocators.h"
#include "items/arts.h"
#include "items/item_ops.h"
#include "kit.h"
#include "speech/battle_lines.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"

namespace {

constexpr int UNIT_TYPE_FIRST = 1;
constexpr int UNIT_TYPE_LAST_ROW = UNIT_TYPE_ROWS - 1;  // 351
constexpr int ART_MASTER_LAST = 399;
constexpr int TRAIT_MASTER_LAST = 399;
constexpr int SKILL_INTS = 100;
constexpr int BATTLE_LINE_SITUATIONS = 80;
constexpr int SPRITE_COLOURS = 14;

// Element of a type whose element is rolled: fire, water, wind and earth 100
// of 460 each, light, dark and none 20 each.
int roll_creature_element() {
    const int r = GetRand(459);
    // GetRand includes its upper bound, so r is 0 .. 459. The hundreds digit picks one of the
    // first four elements: 257 gives 3.
    if (r < 400) return r / 100 + 1;
    if (r < 420) return ELEMENT_LIGHT;
    if (r < 440) return ELEMENT_DARK;
    return ELEMENT_NONE;
}

}  // namespace

int create_character_from_unit_type(int unit_type, int level) {
    if (unit_type < UNIT_TYPE_FIRST || unit_type > UNIT_TYPE_LAST_ROW) return 0;
    const int n = alloc_character_row();
    if (n == 0) return 0;
    const UnitTypeRecord& type = g_unit_types[unit_type];

    std::memcpy(g_character_names[n], g_unit_type_names[unit_type], NAME_BYTES);
    // A name that fills all NAME_BYTES would have no end mark, so the last byte is forced to zero.
    g_character_names[n][NAME_BYTES - 1] = '\0';

    CharacterRecord& ch = g_characters[n];
    ch.state = CHARACTER_STATE_NORMAL;
    ch.kind = CHARACTER_KIND_TEMPLATE;
    // compute_derived_stats subtracts the 10000 again to find the unit type, and does so only for
    // the template kind, so kind and identity belong together.
    ch.identity = 10000 + unit_type;
    ch.profile_id = 0;
    ch.age_sex = CREATURE_AGE_SEX;
    // Clears the lower four digits: 3021234 becomes 3020000.
    ch.template_class = type.template_class - type.template_class % 10000;
    // Species word: A x 1000000 + race x 10000 + name culture x 100 + a further pair.
    ch.template_group = type.species / 1000000;
    // Species 5031207 gives group 5, race 3, culture 12 and further pair 7, repacked as race word
    // 3120700.
    const int race = type.species / 10000 % 100;
    const int culture = type.species / 100 % 100;
    const int extra = type.species % 100;
    ch.race = race * 1000000 + culture * 10000 + extra * 100;
    ch.level = level != 0 ? level : type.level;
    ch.base_hp = type.base_hp;
    ch.base_mp = type.base_mp;
    ch.base_st = type.base_st;
    ch.base_str = type.base_str;
    ch.base_vit = type.base_vit;
    ch.base_dex = type.base_dex;
    ch.base_agi = type.base_agi;
    ch.base_mag = type.base_mag;
    ch.base_cha = type.base_cha;
    ch.base_ap = type.base_ap;
    ch.base_int = type.base_int;
    ch.base_com = type.base_com;
    ch.appearance = type.appearance;
    ch.appearance2 = type.appearance2;
    ch.speech_type = type.speech_type;
    ch.ai_type = type.ai_type;
    ch.personality = type.personality;
    ch.spoils[0] = type.extra_word_1;
    ch.spoils[1] = type.extra_word_2;
    ch.portrait_scale = type.portrait_scale;
    ch.resist_kinds = type.resist_kinds;
    ch.resist_values = type.resist_values;
    ch.formation_cell = CREATURE_FORMATION_CELL;

    // Gold 80 .. 120 % of the type's, then the element.
    ch.gold = type.gold * (80 + GetRand(40)) / 100;
    ch.element = type.element == UNIT_TYPE_ELEMENT_ROLLED ? roll_creature_element() : type.element;

    // Equipment: a new own item of each slot's type.
    for (int i = 0; i < UNIT_TYPE_EQUIPMENT_SLOTS; ++i) {
        const int item_type = type.equipment[i];
        if (item_type <= 0 || item_type >= ITEM_TYPE_ROWS) continue;
        // With no item row left the slot is skipped and the character is still made, only with
        // less equipment.
        if (find_free_item_row() == 0) continue;
        ch.equipment[i] = create_item(item_type, n, CREATE_ITEM_OWN);
    }

    for (int k = 0; k < SPRITE_COLOURS; ++k) g_sprite_colours[n][k] = g_unit_type_colours[unit_type][k];
    // Growth ints hold hundredths, so an ability of 35 is stored as 3500.
    for (int k = 0; k < SKILL_INTS; ++k) g_character_growth[n][k] = g_unit_type_abilities[unit_type][k] * 100;
    for (int k = 0; k < UNIT_TYPE_SKILL_ENTRIES; ++k) {
        const int trait = g_unit_type_skills[unit_type][UNIT_TYPE_TRAIT_FIRST + k];
        g_traits[n][k] = (trait >= 1 && trait <= TRAIT_MASTER_LAST) ? trait : 0;
    }
    for (int k = 0; k < UNIT_TYPE_SKILL_ENTRIES; ++k) {
        const int m = g_unit_type_skills[unit_type][UNIT_TYPE_ART_FIRST + k];
        // Art slot k keeps the position of its entry, so a skipped entry leaves a gap.
        if (m < 1 || m > ART_MASTER_LAST) continue;
        copy_art_record(g_art_type_names[m], &g_arts[n][k], g_art_names[n][k], g_art_descriptions[n][k],
                        &g_art_types[m], g_art_type_descriptions[m]);
    }

    for (int s = 0; s < BATTLE_LINE_SITUATIONS; ++s) fill_battle_line(n, s);
    // Mode 0 also fills current HP, MP, ST and AP to the new maxima.
    compute_derived_stats(n, 0);
    return n;
}
