/*
 * Scores items for a character and puts the winner of each slot on. run_self_management settles a
 * leader's shared bag, then equip_best_items hands the slots one by one to equip_best_for_slot,
 * which measures the worn item and the candidates with score_item. The helpers before it supply
 * parts of that score, such as affinity, extra effects, traits and skill. Nothing is cached: the
 * character, stats and item tables are read afresh for each slot, so a later slot sees what an
 * earlier one put on. The order therefore matters: bag before equipment, right hand before left.
 */
#include "world_ai/self_equipping.h"

#include "characters/trait_queries.h"
#include "frontend/registry.h"
#include "items/arts.h"
#include "items/books.h"
#include "items/equipping.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/master.h"
#include "world_ai/npc_ai.h"
#include "world_ai/party_care.h"

namespace {

constexpr int MARTIAL_TRAIT_FIRST = 118;
constexpr int MARTIAL_TRAIT_LAST = 131;
constexpr int MAX_OWN_ITEMS = 30;

int magic_art_count(int character) { return g_character_stats[character].far_arts; }

// The slot class an item kind falls in; -2 for a kind outside 1..21.
int class_of_kind(int kind) {
    if (kind >= 1 && kind <= 14) return SCORE_CLASS_MAIN_HAND;
    switch (kind) {
        case ITEM_KIND_SHIELD: return SCORE_CLASS_OFF_HAND;
        case ITEM_KIND_ARMOUR: return SCORE_CLASS_BODY;
        case ITEM_KIND_ACCESSORY: return SCORE_CLASS_ACCESSORY;
        case ITEM_KIND_OTHER: return SCORE_CLASS_OTHER;
        case ITEM_KIND_FOOD: return SCORE_CLASS_FOOD;
        case ITEM_KIND_CONSUMABLE: return SCORE_CLASS_USABLE;
        case ITEM_KIND_MATERIAL: return SCORE_CLASS_OTHER;
        default: return -2;
    }
}

// The attack type value a weapon kind strikes with: slash, pierce or blunt; 0 for 9..14.
int weapon_attack_type_value(const ItemRecord& item) {
    // The second argument picks the damage value to read: 1 for the two sword kinds, 2 for
    // thrusting and shooting kinds, 0 for axes and staves. A result of 0 takes the weapon attack
    // out of the base in score_item.
    switch (item.kind) {
        case ITEM_KIND_SWORD:
        case ITEM_KIND_GREAT_SWORD: return item_damage_type(item, 1);
        case ITEM_KIND_SHORT_SWORD:
        case ITEM_KIND_SPEAR:
        case ITEM_KIND_BOW:
        case ITEM_KIND_GUN: return item_damage_type(item, 2);
        case ITEM_KIND_AXE:
        case ITEM_KIND_STAFF: return item_damage_type(item, 0);
        default: return 0;
    }
}

// The extra-effect term of a hand item.
int extra_effect_term(const ItemRecord& item) {
    const int ex = item_extra_code(item);
    // Hit is divided first and drops its remainder: hit 52 and power 3 under code 4 give 10 + 45 =
    // 55. Codes 1, 25 and 26 take no share of the hit, and a code without a rule adds 0.
    const int h = item_extra_hit(item) / 5;
    const int a = item_extra_power(item);
    switch (ex) {
        case 1: return a;
        case 2: return h + a * 5;
        case 3: return h + a * 6;
        case 4: return h + a * 15;
        case 5: return h + a * 7;
        case 6: return h + a * 4;
        case 14: return h + a * 4;
        case 15: return h + a * 6;
        case 16: return h + a * 7;
        case 23:
        case 24: return h + a * 6;
        case 25: return a * 8;
        case 26: return a * 12;
        default:
            if ((ex >= 7 && ex <= 13) || (ex >= 17 && ex <= 22)) return h + a * 5;
            return 0;
    }
}

// Whether the armour class of an item type suits the character's growth type.
bool armour_class_suits(int growth_type, int armour_class) {
    switch (growth_type) {
        case GROWTH_HEAVY_WARRIOR: return armour_class == 2;
        case GROWTH_SORCERER:
        case GROWTH_PRIEST: return armour_class == 0 || armour_class == 4;
        case GROWTH_POLITICIAN: return armour_class == 0;
        case GROWTH_LIGHT_WARRIOR:
        case GROWTH_THIEF: return armour_class == 1;
        case GROWTH_MAGIC_WARRIOR:
        case GROWTH_MERCHANT:
        case GROWTH_CRAFTSMAN:
        case GROWTH_GATHERER: return armour_class == 0 || armour_class == 1;
        default: return true;
    }
}

// "PDf" + "MDf" x 150 / 100, plus "MAt" for a character with magic arts.
int defence_base(const ItemRecord& item, int character) {
    // The magic part is cut to a whole number: physical 20 and magic 15 give 20 + 22 = 42.
    int base = item_physical_defence(item) + item_magic_defence(item) * 150 / 100;
    if (magic_art_count(character) > 0) base += units_group(item.attack);
    return base;
}

// The art number sits in the lowest group of traits_art, below the two traits. Null stands for no
// art or a number outside the table, so callers must test it before reading.
const ArtTypeRecord* granted_art(const ItemRecord& item) {
    const int art = units_group(item.traits_art);
    if (art < 1 || art > ART_TYPE_ROWS - 1) return nullptr;
    return &g_art_types[art];
}

// The usable-slot base of a consumable, or -1 when it is refused.
int usable_base(const ItemRecord& item) {
    if (item.kind != ITEM_KIND_CONSUMABLE) return -1;
    const ArtTypeRecord* art = granted_art(item);
    if (art == nullptr || art->art_type == 0) return -1;
    const int mode = art_use_place(*art);
    if (mode == 0 || mode == 2) return -1;
    const int category = art_support_family(*art);
    // The factor weighs the art's support family: 100 by default, 150 for family 2, and for family
    // 1 200, or 300 when its first support code is 1. At rarity 4 these give 40, 60, 80 and 120.
    int f = 100;
    if (category == 2)
        f = 150;
    else if (category == 1)
        f = art_support_code(*art, 0) == 1 ? 300 : 200;
    return f * (item.rarity * 10) / 100;
}

// The skill factor of a hand item: 100 + 10 x skill level, where 100 itself becomes 70.
int hand_skill_factor(const ItemRecord& item, int character) {
    // The kinds from sword to gun double as indexes into the growth row, so their numbers must
    // match the skill columns. Other weapon kinds keep skill 0 and end at the factor 70.
    int skill = 0;
    if (item.kind >= ITEM_KIND_SWORD && item.kind <= ITEM_KIND_GUN)
        skill = item.kind;
    else if (item.kind == ITEM_KIND_SHIELD)
        skill = SKILL_DEFENCE;
    // Each full 100 points of growth is a level: 250 gives level 2 and a factor of 120, while 99
    // gives level 0 and 70. The first level thus lifts the factor from 70 to 110.
    const int level = skill > 0 ? g_character_growth[character][skill] / 100 : 0;
    const int s = 100 + 10 * level;
    return s == 100 ? 70 : s;
}

const ItemRecord* item_or_null(int item) { return item != 0 ? item_at(item) : nullptr; }

}  // namespace

// The tests run in order and the first that fits decides. With own element 1, item element 1 gives
// 25, 21 gives 35, 11 gives 45 and 12 gives 0, because the last digit must be the character's own.
int element_affinity_bonus(int item_element, int character) {
    if (item_element <= 0) return 0;
    const int own = is_character_row(character) ? g_characters[character].element : 0;
    if (item_element == own) return 25;
    if (own == ELEMENT_NONE) {
        if (item_element <= 8) return 10;
        if (item_element <= 10) return 0;
        return 20;
    }
    if (own < ELEMENT_FIRE || own > ELEMENT_DARK) return 0;
    // A combination of another element followed by the character's own (21 for fire, ...).
    const int first = item_element / 10;
    if (item_element >= 11 && item_element <= 66 && item_element % 10 == own && first >= 1 && first <= 6 &&
        first != own)
        return 35;
    if (item_element == own * 11) return 45;
    // The opposed elements and their strong forms.
    int weak_a = 0, weak_b = 0, penalty = -20;
    switch (own) {
        case ELEMENT_FIRE:
        case ELEMENT_EARTH: weak_a = ELEMENT_WATER, weak_b = ELEMENT_WIND; break;
        case ELEMENT_WATER:
        case ELEMENT_WIND: weak_a = ELEMENT_FIRE, weak_b = ELEMENT_EARTH; break;
        case ELEMENT_LIGHT: weak_a = weak_b = ELEMENT_DARK, penalty = -30; break;
        default: weak_a = weak_b = ELEMENT_LIGHT, penalty = -30; break;
    }
    if (item_element == weak_a || item_element == weak_b || item_element == weak_a * 11 ||
        item_element == weak_b * 11)
        return penalty;
    return 0;
}

// A trait scores when the item would add something new. One the character has by himself brings 0,
// and so does one supplied by another worn item. The worn item still counts its own trait when
// scored as its own candidate, but a replacement with that same trait gets nothing for it.
int score_item_trait(int trait, int character, int current_item, int candidate_item) {
    if (trait < 1 || trait >= TRAIT_TYPE_ROWS) return 0;
    const bool is_current = current_item != 0 && candidate_item == current_item;
    if (find_trait(character, trait) != -1) {
        if (find_own_trait(character, trait) != -1) return 0;
        if (!is_current) return 0;
    }
    const CharacterRecord& ch = g_characters[character];
    for (int slot = SLOT_RIGHT_HAND; slot <= SLOT_ACCESSORY_3; ++slot) {
        const int worn = ch.equipment[slot - SLOT_RIGHT_HAND];
        if (worn == 0 || find_weapon_trait(worn, trait) == -1) continue;
        if (!(worn == current_item && worn == candidate_item)) return 0;
    }
    // Grade 4 gives 4 x 3 + 25 = 37 for an ordinary trait and 4 x 5 + 35 = 55 for a martial one on
    // a martial artist.
    const int value = g_trait_types[trait].grade;
    if (trait >= MARTIAL_TRAIT_FIRST && trait <= MARTIAL_TRAIT_LAST)
        return g_character_stats[character].best_weapon_skill == SKILL_MARTIAL_ARTS ? value * 5 + 35 : 0;
    return value * 3 + 25;
}

// Both hand classes let any hand item through here; score_item then sorts weapons from shields by
// what the hand holds now. Passing this test is therefore no promise of a score.
bool score_class_admits_kind(int slot_class, int kind) {
    switch (slot_class) {
        case SCORE_CLASS_BY_KIND: return class_of_kind(kind) >= 0;
        case SCORE_CLASS_MAIN_HAND:
        case SCORE_CLASS_OFF_HAND: return is_hand_item_kind(kind);
        case SCORE_CLASS_BODY: return kind == ITEM_KIND_ARMOUR;
        case SCORE_CLASS_ACCESSORY: return kind == ITEM_KIND_ACCESSORY;
        case SCORE_CLASS_USABLE: return kind == ITEM_KIND_CONSUMABLE;
        case SCORE_CLASS_FOOD: return kind == ITEM_KIND_FOOD;
        case SCORE_CLASS_OTHER: return true;
        default: return false;
    }
}

// Builds the score in a fixed order: a base by slot class, the element percentage, resistances,
// bonuses with traits and art, and last the skill factor for hand items. Each percentage acts on
// the sum reached so far, so moving a step changes the result.
int score_item(const ItemRecord& record, int character, int current_item, int candidate_item, int slot_class,
               int& score) {
    const int kind = record.kind;
    if (!is_character_id(character) || !score_class_admits_kind(slot_class, kind)) return 0;
    const int cls = slot_class == SCORE_CLASS_BY_KIND ? class_of_kind(kind) : slot_class;
    const CharacterRecord& ch = g_characters[character];
    const CharacterStatsRecord& st = g_character_stats[character];
    const bool magic = st.far_arts > 0;
    const ItemRecord* current = item_or_null(current_item);
    if (current != nullptr && current->type == 0) current = nullptr;

    int base = 0;
    const bool hand = cls == SCORE_CLASS_MAIN_HAND || cls == SCORE_CLASS_OFF_HAND;
    if (hand) {
        // A filled hand accepts the same kind alone: a sword gives way to a sword, not to an axe.
        // An empty main hand refuses shields, and an empty off hand refuses everything else.
        if (current != nullptr && current->kind != kind) return 0;
        if (current == nullptr) {
            if (cls == SCORE_CLASS_MAIN_HAND && kind == ITEM_KIND_SHIELD) return 0;
            if (cls == SCORE_CLASS_OFF_HAND && kind != ITEM_KIND_SHIELD) return 0;
        }
        if (kind == ITEM_KIND_SHIELD) {
            if (current != nullptr && item_block_value(*current) > item_block_value(record)) return 0;
            base = item_physical_defence(record) + item_magic_defence(record) * 150 / 100;
            if (magic) base += units_group(record.attack);
            base += item_weapon_attack(record) / 4 + item_critical(record) / 8 + 6;
        } else {
            base = weapon_attack_type_value(record) * 2 * item_weapon_attack(record) / 100 +
                   item_critical(record) / 5 + item_magic_defence(record) * 75 / 100;
            if (magic) base += units_group(record.attack) * 2;
        }
        if (item_extra_code(record) > 0) base += extra_effect_term(record);
        if (cls == SCORE_CLASS_MAIN_HAND) {
            if (st.best_weapon_skill == SKILL_MARTIAL_ARTS) return 0;
            const int magic_attack = units_group(record.attack);
            const int current_attack = current != nullptr ? item_weapon_attack(*current) : 0;
            switch (character_growth_type(ch)) {
                case GROWTH_HEAVY_WARRIOR:
                    if (magic_attack > current_attack) return 0;
                    break;
                case GROWTH_SORCERER:
                case GROWTH_THIEF:
                    if (magic_attack < current_attack) return 0;
                    break;
                case GROWTH_POLITICIAN:
                case GROWTH_LIGHT_WARRIOR:
                case GROWTH_MAGIC_WARRIOR:
                case GROWTH_MERCHANT:
                case GROWTH_CRAFTSMAN:
                case GROWTH_GATHERER:
                case GROWTH_PRIEST:
                    if (item_weight(record) >= 20) return 0;
                    break;
                default: break;
            }
        }
    } else {
        switch (cls) {
            case SCORE_CLASS_BODY: {
                if (!is_item_type_row(record.type)) return 0;
                if (!armour_class_suits(character_growth_type(ch), g_recipes[record.type].material_class))
                    return 0;
                base = defence_base(record, character);
                break;
            }
            case SCORE_CLASS_ACCESSORY: base = defence_base(record, character); break;
            case SCORE_CLASS_USABLE:
                base = usable_base(record);
                if (base < 0) return 0;
                break;
            case SCORE_CLASS_FOOD:
                base = record.rarity * 10 + record.bonus_hp + record.bonus_mp + record.bonus_st;
                break;
            default: base = record.rarity * 10; break;
        }
    }

    // Element and resistances.
    const int resist_kind[3] = {millions_part(record.resist_kinds), thousands_group(record.resist_kinds),
                                units_group(record.resist_kinds)};
    // Kinds and values are packed in the same order, so entry k of one belongs to entry k of the
    // other. A kind of 0 marks an unused pair.
    const int resist_value[3] = {millions_part(record.resist_values), thousands_group(record.resist_values),
                                 units_group(record.resist_values)};
    if (is_weapon_kind(kind)) {
        // A base of 100 and an affinity of -30 leave 70 on a weapon; the halved affinity below
        // leaves 85 on defensive gear. Resistance is halved before it is multiplied, so 15 counts
        // 7 on a weapon and 14 on defensive gear, three times as much for RESIST_ALL.
        base = base * (100 + element_affinity_bonus(item_element(record), character)) / 100;
        for (int k = 0; k < 3; ++k) {
            if (resist_kind[k] <= 0) continue;
            base += resist_kind[k] == RESIST_ALL ? 3 * (resist_value[k] / 2) : resist_value[k] / 2;
        }
    } else if (is_defensive_kind(kind)) {
        base = base * (100 + element_affinity_bonus(item_element(record), character) / 2) / 100;
        for (int k = 0; k < 3; ++k) {
            if (resist_kind[k] <= 0) continue;
            base += resist_kind[k] == RESIST_ALL ? 6 * (resist_value[k] / 2) : 2 * (resist_value[k] / 2);
        }
    }

    // Bonuses.
    if (cls != SCORE_CLASS_USABLE && cls != SCORE_CLASS_FOOD) {
        base += record.bonus_hp / 2;
        if (magic) base += record.bonus_mp;
        base += record.bonus_st / 2 + record.bonus_ap / 2;
        // Strength counts for characters with near arts or without far arts. In stance 0 or 1 a
        // gain weighs again: +3 gives 15 + 25 = 40, while a loss costs 5 a point and no more.
        // Dexterity in stances 3 and 4 and magic for casters get the same kind of extra.
        if (st.near_arts > 0 || !magic) {
            base += record.bonus_str * 5;
            if ((st.combat_stance == 0 || st.combat_stance == 1) && record.bonus_str > 0)
                base += record.bonus_str * 5 + 10;
        }
        base += (record.bonus_vit + record.bonus_dex) * 5;
        if ((st.combat_stance == 3 || st.combat_stance == 4) && record.bonus_dex > 0)
            base += record.bonus_dex * 5 + 10;
        base += (record.bonus_agi + record.bonus_mag) * 5;
        if (magic && record.bonus_mag > 0) base += record.bonus_mag * 5 + 10;
        base += (record.bonus_cha + record.bonus_int + record.bonus_com) * 5;
        const int trait_1 = millions_part(record.traits_art);
        const int trait_2 = thousands_group(record.traits_art);
        if (trait_1 > 0) base += score_item_trait(trait_1, character, current_item, candidate_item);
        if (trait_2 > 0) base += score_item_trait(trait_2, character, current_item, candidate_item);
        // An art adds to the score while find_art reports that the character lacks it; grade 2
        // brings 31.
        const int art = units_group(record.traits_art);
        if (art >= 1 && art < ART_TYPE_ROWS && find_art(character, art) == -1)
            base += g_art_types[art].grade * 3 + 25;
    }

    // Comes last so that skill scales the bonuses too: 125 becomes 162 at level 3 and 87 with no
    // level.
    if (hand) base = base * hand_skill_factor(record, character) / 100;
    score = base;
    return 1;
}

void read_carried_books(int character) {
    if (!is_character_id(character)) return;
    // Reading a book may use it up and pack the list, so the entries are taken first.
    int items[MAX_OWN_ITEMS];
    for (int k = 0; k < MAX_OWN_ITEMS; ++k) items[k] = g_character_items[character].own[k];
    for (int k = 0; k < MAX_OWN_ITEMS; ++k) {
        const ItemRecord* item = item_or_null(items[k]);
        if (item == nullptr) continue;
        if (item->type == BOOK_TYPE_SKILL)
            read_skill_book(character, items[k], 1);
        else if (item->type == BOOK_TYPE_ABILITY)
            read_ability_book(character, items[k], 1);
    }
}

// Starts from the worn item and looks for a strictly higher score, first in the own list and then
// in the leader's bag. A tie keeps what was found earlier, so equal items do not change places,
// and a candidate must score above 0 to fill an empty slot.
void equip_best_for_slot(int character, int slot, int slot_class) {
    if (!is_character_id(character) || slot < SLOT_RIGHT_HAND || slot > SLOT_ITEM_3) return;
    CharacterRecord& ch = g_characters[character];
    const int current = ch.equipment[slot - SLOT_RIGHT_HAND];
    const ItemRecord* current_row = item_or_null(current);
    if (current_row != nullptr && is_item_locked(*current_row)) return;
    if (slot_class == SCORE_CLASS_MAIN_HAND && g_character_stats[character].combat_stance == 0) return;
    // One filled hand is enough to leave both hands of an imported character alone, so the empty
    // one is not filled either.
    if ((slot == SLOT_RIGHT_HAND || slot == SLOT_LEFT_HAND) &&
        (ch.equipment[0] != 0 || ch.equipment[1] != 0) && is_imported_character(character) == 1)
        return;

    int best = current;
    int best_score = 0;
    if (current_row != nullptr && current_row->type != 0 &&
        score_item(*current_row, character, current, current, slot_class, best_score) == 0)
        best_score = 0;

    const CharacterItemsRecord& own = g_character_items[character];
    for (int k = 0; k < MAX_OWN_ITEMS; ++k) {
        const int item = own.own[k];
        if (item == 0) break;
        if (item == current) continue;
        const ItemRecord* row = item_at(item);
        // Items of another kind fail the score, so they skip the rest of the tests.
        if (row == nullptr || row->type == 0 || !score_class_admits_kind(slot_class, row->kind)) continue;
        // An item worn in another slot is passed over; otherwise one accessory could be picked
        // again for the next slot.
        if (find_equipment_slot(character, item) > 0) continue;
        int score = 0;
        if (score_item(*row, character, current, item, slot_class, score) == 1 && score > best_score)
            best = item, best_score = score;
    }

    const int leader = ch.party;
    // A bag item must pass through the own list before it is worn, so the bag is not searched when
    // that list is full.
    if (own.own_count < MAX_OWN_ITEMS && is_character_id(leader)) {
        const CharacterItemsRecord& bag = g_character_items[leader];
        for (int k = 0; k < SHARED_BAG_SLOTS; ++k) {
            const int item = bag.shared_bag[k];
            if (item == 0) break;
            const ItemRecord* row = item_at(item);
            // A locked item stays where the player put it.
            if (row == nullptr || row->type == 0 || !score_class_admits_kind(slot_class, row->kind) ||
                !is_item_settled(*row) || is_item_locked(*row))
                continue;
            int score = 0;
            if (score_item(*row, character, current, item, slot_class, score) == 1 && score > best_score)
                best = item, best_score = score;
        }
    }

    if (best == current || best == 0) return;
    // Equipping waits for the move: if the bag item cannot be brought into the own list, the slot
    // stays as it was. An item from the own list needs no move.
    if (get_container_kind(g_items[best]) == CONTAINER_SHARED_BAG &&
        move_item(character, leader, best, MOVE_BAG_TO_OWN) != 1)
        return;
    equip_item(best, character, slot - SLOT_RIGHT_HAND);
}

void equip_best_items(int character, int forced) {
    if (!is_character_id(character)) return;
    const CharacterStatsRecord& st = g_character_stats[character];
    if (forced == 0 && (ai_pacing_routine(st) != 0 || ai_pacing_hour(st) != 0)) return;
    if (st.best_weapon_skill != SKILL_MARTIAL_ARTS) {
        equip_best_for_slot(character, SLOT_RIGHT_HAND, SCORE_CLASS_MAIN_HAND);
        // Read after the right hand was dealt with, since a two-handed weapon put on just now
        // closes the left hand.
        const int right = g_characters[character].equipment[0];
        if (right == 0 || !is_two_handed_item(right))
            equip_best_for_slot(character, SLOT_LEFT_HAND, SCORE_CLASS_OFF_HAND);
    }
    equip_best_for_slot(character, SLOT_BODY, SCORE_CLASS_BODY);
    for (int slot = SLOT_ACCESSORY_1; slot <= SLOT_ACCESSORY_3; ++slot)
        equip_best_for_slot(character, slot, SCORE_CLASS_ACCESSORY);
    for (int slot = SLOT_ITEM_1; slot <= SLOT_ITEM_3; ++slot)
        equip_best_for_slot(character, slot, SCORE_CLASS_USABLE);
    read_carried_books(character);
}

void confirm_party_items(int character, int forced) {
    if (!is_character_id(character)) return;
    if (forced == 0 && ai_pacing_routine(g_character_stats[character]) != 0) return;
    confirm_all_shared_items(character);
}

// The bag comes first because equip_best_for_slot takes only settled items from it, so what is
// settled here can be worn in the same turn. The result is 0 on every path and tells nothing about
// what changed.
int run_self_management(int character, int forced) {
    if (!is_character_id(character) || character == g_player) return 0;
    const CharacterRecord& ch = g_characters[character];
    if (ch.kind != CHARACTER_KIND_PERSON) return 0;
    if (ch.party == character) confirm_party_items(character, forced);
    equip_best_items(character, forced);
    if (forced == 0) run_party_care(character);
    return 0;
}
