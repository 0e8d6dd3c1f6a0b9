/*
 * Fills the battle art slots of one character from master arts and the equipment it carries.
 * build_battle_arts makes the two hand arts first, then guard and escape, then lets grant_item_art
 * bind the arts of eight equipped items. One last pass starts the cool-downs and settles elements
 * and ranges over slots 0 to 29; it has to come last because it works on whatever the earlier
 * steps left in the slots. Equipment ids go through live_item, so empty, blocked and typeless
 * items all read as 0.
 */
#include "battle/battle_arts.h"

#include <cstring>

#include "battle/art_costs.h"
#include "characters/trait_queries.h"
#include "items/arts.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

int live_item(int item) { return item >= 1 && item < ITEM_ROWS && g_items[item].type != 0 ? item : 0; }

void copy_master_art(int c, int slot, int type) {
    // A type outside 1..ART_TYPE_LAST empties the slot, so no earlier art stays behind; a
    // right-hand item whose kind has no hand art arrives here as type 0.
    if (type < 1 || type > ART_TYPE_LAST) {
        clear_art_record(g_art_names[c][slot], &g_arts[c][slot], g_art_descriptions[c][slot]);
        return;
    }
    copy_art_record(g_art_type_names[type], &g_arts[c][slot], g_art_names[c][slot],
                    g_art_descriptions[c][slot], &g_art_types[type], g_art_type_descriptions[type]);
}

// One more hit at three quarters of the power.
void add_split_hit(ArtRecord& a) {
    a.hits += 1;
    // Integer division rounds down and repeated calls compound: power 100 becomes 75, and 56 after
    // a second extra hit.
    a.power = a.power * 75 / 100;
}

// The master art of a hand holding an item of that kind; previous for kinds without one.
int hand_art_for_kind(int kind, int previous) {
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 7:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14: return ART_TYPE_WEAPON_ATTACK;
        case 4: return ART_TYPE_SPEAR_ATTACK;
        case 6:
        case 8: return ART_TYPE_SHOT;
        case 15: return ART_TYPE_SHIELD_ATTACK;
        default: return previous;
    }
}

}  // namespace

void grant_item_art(int character, int slot, int item) {
    if (!is_character_id(character) || slot < 0 || slot >= ART_SLOTS) return;
    item = live_item(item);
    if (item < 1) return;
    const ItemRecord& it = g_items[item];
    const int type = units_group(it.traits_art);
    // An item without an art returns before the slot is touched, so the slot keeps its earlier
    // content.
    if (type < 1 || type > ART_TYPE_LAST) return;
    copy_master_art(character, slot, type);
    ArtRecord& a = g_arts[character][slot];
    a.item = item;
    if (g_art_types[type].element == 8) a.element = millions_part(it.attack_types);
    // For kind 20 the item's bonus_hp is a percentage on top of the power: bonus 50 turns power 40
    // into 60. Only the lower four digits of cool_time stay.
    if (it.kind == 20) {
        a.power = (it.bonus_hp + 100) * a.power / 100;
        a.cool_time %= 10000;
    }
}

void build_battle_arts(int unit_code) {
    const int side = unit_code_side(unit_code), slot = unit_code_slot(unit_code);
    if (side < 1 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return;
    const int c = g_battle_sides[side].slots[slot].character;
    if (!is_character_id(c)) return;
    const CharacterRecord& ch = g_characters[c];
    // A negative left hand is empty (or blocked by a two-handed weapon).
    const int hands[2] = {live_item(ch.equipment[0]), live_item(ch.equipment[1])};
    // Tests the hundreds and thousands digits of race: 10034 is plain, 10234 is not.
    const bool plain_race = ch.race / 100 % 100 == 0;
    int art = 0;
    for (int h = 0; h < 2; ++h) {
        const int target = ART_SLOT_RIGHT_HAND + h;
        const int item = hands[h];
        if (item > 0) {
            const int kind = g_items[item].kind;
            // The left hand passes in the right hand's art, so a left item of a kind without its
            // own art repeats it; a resulting weapon attack then becomes the off-hand one.
            art = hand_art_for_kind(kind, h == 0 ? 0 : art);
            if (h == 1 && art == ART_TYPE_WEAPON_ATTACK) art = ART_TYPE_OFF_HAND_ATTACK;
            copy_master_art(c, target, art);
        } else if (plain_race) {
            const int other = hands[1 - h];
            // The left unarmed art needs both hands empty. An empty hand beside an item gets the
            // grip for two-handed weapons of the listed kinds, else the plain unarmed art.
            if (other == 0) {
                art = h == 0 ? ART_TYPE_UNARMED : ART_TYPE_UNARMED_LEFT;
            } else {
                const ItemRecord& o = g_items[other];
                const bool two_handed = thousands_group(o.weight_hands) == 1;
                const int k = o.kind;
                art = two_handed && (k == 3 || k == 4 || k == 5 || k == 7 || k == 8)
                          ? ART_TYPE_TWO_HANDED_GRIP
                          : ART_TYPE_UNARMED;
            }
            copy_master_art(c, target, art);
        } else {
            // A creature fights with its natural attack in both hands.
            art = g_arts[c][0].art_type;
            std::memcpy(g_art_names[c][target], g_art_names[c][0], ART_NAME_BYTES);
            std::memcpy(g_art_descriptions[c][target], g_art_descriptions[c][0], ART_DESCRIPTION_BYTES);
            g_arts[c][target] = g_arts[c][0];
        }
        ArtRecord& a = g_arts[c][target];
        if (find_trait(c, 77) != -1 && art != ART_TYPE_SHIELD_ATTACK && art != ART_TYPE_TWO_HANDED_GRIP)
            add_split_hit(a);
        if (is_weapon_art(a) && item > 0) {
            if (find_weapon_trait(item, 91) != -1) add_split_hit(a);
            // Replaces the last three digits of form with 004 and keeps the rest: 12345 becomes
            // 12004.
            if (find_weapon_trait(item, 92) != -1) a.form = a.form / 1000 * 1000 + 4;
        }
    }
    copy_master_art(c, ART_SLOT_GUARD, ART_TYPE_GUARD);
    copy_master_art(c, ART_SLOT_ESCAPE, ART_TYPE_BATTLE_ESCAPE);
    if (g_current_battle >= 1 && g_current_battle < BATTLE_ROWS &&
        g_battles[g_current_battle].kind == BATTLE_KIND_MOCK) {
        // This must precede the final loop, so that the cool-down start there sees the zeroed
        // cool_time.
        std::memset(g_art_names[c][ART_SLOT_ESCAPE], 0, ART_NAME_BYTES);
        std::memset(g_art_descriptions[c][ART_SLOT_ESCAPE], 0, ART_DESCRIPTION_BYTES);
        std::strcpy(g_art_names[c][ART_SLOT_ESCAPE], "終了");
        std::strcpy(g_art_descriptions[c][ART_SLOT_ESCAPE], "模擬戦を終了します。");
        g_arts[c][ART_SLOT_ESCAPE].cool_time = 0;
    }
    grant_item_art(c, ART_SLOT_ITEM_RIGHT, ch.equipment[0]);
    for (int n = 0; n < 3; ++n) grant_item_art(c, 17 + n, ch.equipment[3 + n]);
    grant_item_art(c, ART_SLOT_ITEM_LEFT, ch.equipment[1]);
    for (int n = 0; n < 3; ++n) grant_item_art(c, 21 + n, ch.equipment[6 + n]);
    const bool drops_min_range = find_trait(c, 113) != -1;
    for (int s = 0; s < 30; ++s) {
        start_art_cooldown(s, c, COOLDOWN_BATTLE_START);
        ArtRecord& a = g_arts[c][s];
        // Element 7 stands for the character's own element and 8 for that of the bound item. The
        // order matters: a character element of 8 is resolved by the next test. Without a live
        // item, 8 stays.
        if (a.element == 7) a.element = ch.element;
        if (a.element == 8) {
            const int item = live_item(a.item);
            if (item > 0) a.element = millions_part(g_items[item].attack_types);
        }
        if (drops_min_range && (a.weapon_kind == 6 || a.weapon_kind == 8 || a.weapon_kind == 27))
            a.range %= 1000000;
    }
}
