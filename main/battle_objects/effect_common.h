// Small look-ups shared by the effect handlers of the battle objects: a unit's art,
// its actor row, its character and the kind of the item it acts with. Every look-up
// checks the codes and rows it follows and answers "none" for a bad one.
#pragma once

#include "items/arts.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

// True for a row 1 .. 2999 (row 0 is the full table's sink).
inline bool is_object_row(int row) { return row >= 1 && row < BATTLE_OBJECT_ROWS; }

// The art in art_slot of the unit's character, or nullptr.
inline ArtRecord* unit_art_record(int unit_code, int slot) {
    const BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr || slot < 0 || slot >= ART_SLOTS) return nullptr;
    if (u->character < 1 || u->character >= ART_CHARACTER_ROWS) return nullptr;
    return &g_arts[u->character][slot];
}

// The live actor row of the unit, or 0.
inline int unit_actor_row(int unit_code) {
    const BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr || !is_object_row(u->actor) || g_battle_objects[u->actor].type <= 0) return 0;
    return u->actor;
}

// The character record of the unit, or nullptr.
inline CharacterRecord* unit_character_record(int unit_code) {
    const BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr || u->character < 1 || u->character >= CHARACTER_ROWS) return nullptr;
    return &g_characters[u->character];
}

// The item row of an item instance number, or nullptr for none or a free row.
inline const ItemRecord* item_row(int item) {
    if (item < ITEM_FIRST_ROW || item > ITEM_LAST_ROW || g_items[item].type <= 0) return nullptr;
    return &g_items[item];
}

// ItemRecord.kind of the unit's action item; 0 without one.
inline int unit_weapon_kind(int unit_code) {
    const BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr) return 0;
    const ItemRecord* item = item_row(u->action_item);
    return item == nullptr ? 0 : item->kind;
}

// 1 when the character's left-hand item is a shield (kind 15).
inline bool holds_shield_left(const CharacterRecord* c) {
    if (c == nullptr) return false;
    const ItemRecord* item = item_row(c->equipment[1]);
    return item != nullptr && item->kind == 15;
}

// An art's effect colour, the default when it has none (0 or 1001001).
inline int art_effect_colour(const ArtRecord* a, int fallback) {
    if (a == nullptr || a->effect_colour == 0 || a->effect_colour == 1001001) return fallback;
    return a->effect_colour;
}
