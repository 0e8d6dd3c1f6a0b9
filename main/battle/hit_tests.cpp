#include "battle/hit_tests.h"

#include "state/characters.h"

// PLACEHOLDER: get_art_skill_index of the hit tests; the skill override, else the weapon
// kind 1..8 or the magic school 30..35 (skills 15..20); other kinds have no skill yet.
int get_art_skill_index(int item, const ArtRecord& art, int character) {
    (void)character;
    const int override_skill = art.skill_scaling / 1000 % 1000;
    if (override_skill != 0) return override_skill;
    const int kind = art.weapon_kind;
    if (kind >= 1 && kind <= 8) return kind;
    if (kind >= 26 && kind <= 29 && item >= 1 && item < ITEM_ROWS && g_items[item].kind >= 1 &&
        g_items[item].kind <= 8)
        return g_items[item].kind;
    if (kind >= 30 && kind <= 35) return kind - 15;
    return 0;
}

// PLACEHOLDER: get_art_skill_level of the hit tests; the growth int of the governing skill
// (the level x 100 for arts of kind 0) without the mastery bonus.
int get_art_skill_level(int item, int character, int art_slot) {
    if (!is_character_id(character) || art_slot < 0 || art_slot >= ART_SLOTS) return 0;
    const ArtRecord& art = g_arts[character][art_slot];
    if (art.weapon_kind == 0 && art.skill_scaling / 1000 % 1000 == 0)
        return g_characters[character].level * 100;
    const int skill = get_art_skill_index(item, art, character);
    if (skill < 0 || skill >= 50) return 0;
    return g_character_growth[character][skill];
}

// PLACEHOLDER: get_art_stat_bonus of the hit tests; Mag x 3 for every art with an attribute
// mix, 0 without one.
int get_art_stat_bonus(int character, int art_slot, int item) {
    (void)item;
    if (!is_character_id(character) || art_slot < 0 || art_slot >= ART_SLOTS) return 0;
    return g_arts[character][art_slot].skill_scaling / 1000000 == 0 ? 0 : g_character_stats[character].mag * 3;
}
