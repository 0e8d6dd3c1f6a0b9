/*
 * Answers questions about a character's traits, arts and equipped items by reading the global
 * tables, without writing to them. Trait searches go through the character's own slots first, then
 * the equipped items, and last through the group trait that stands in for several others. The
 * batch and either-or forms give the same yes or no as find_trait but share one walk of the
 * equipment. Item numbers become rows through item_at, so an empty or out-of-range slot is
 * skipped. The character row is checked before a table is indexed with it.
 */
#include "characters/trait_queries.h"

#include "shell/numbers.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"

namespace {

constexpr int EQUIPMENT_SLOTS = 9;
constexpr int TRAIT_SLOTS = 20;
// Own art slots answer 0 to 7, so ART_FROM_ITEM (16) can't be mistaken for a slot.
constexpr int SEARCHED_ART_SLOTS = 8;
constexpr int ITEM_KIND_SHIELD = 15;

bool is_group_member(int trait) {
    return trait == 1 || trait == 10 || trait == 22 || trait == 23 || trait == 61;
}

// Whether any of the slots holds the value: every slot is compared, without an early exit,
// so the compiler makes a few vector compares of it. Most look-ups find nothing, and a
// battle makes tens of thousands of them.
bool slots_hold(const int* slots, int value) {
    int hit = 0;
    for (int k = 0; k < TRAIT_SLOTS; ++k) hit |= slots[k] == value;
    return hit != 0;
}

// A cheap test that lets callers skip the item table when all nine slots are zero.
bool any_equipment(const CharacterRecord& ch) {
    int any = 0;
    for (int k = 0; k < EQUIPMENT_SLOTS; ++k) any |= ch.equipment[k];
    return any != 0;
}

// The branch-free test settles the common miss; the second loop runs only after a hit, to find the
// lowest matching slot. Asking for 21 also accepts a slot holding 105, but asking for 105 accepts
// 105 alone.
int find_in_slots(int c, int trait) {
    if (!slots_hold(g_traits[c], trait) &&
        !(trait == TRAIT_GROUP && slots_hold(g_traits[c], TRAIT_GROUP_ALIAS)))
        return -1;
    for (int k = 0; k < TRAIT_SLOTS; ++k) {
        int t = g_traits[c][k];
        if (t == trait || (trait == TRAIT_GROUP && t == TRAIT_GROUP_ALIAS)) return k;
    }
    return -1;
}

// Whether an equipped item carries trait a or b as its first or second trait.
bool equipment_carries(int c, int a, int b) {
    const CharacterRecord& ch = g_characters[c];
    if (!any_equipment(ch)) return false;
    for (const int item : ch.equipment) {
        const ItemRecord* it = item_at(item);
        if (!it) continue;
        // One int packs both traits and the art: 21005170 reads as first trait 21, second trait 5
        // and art 170.
        const int first = millions_part(it->traits_art), second = thousands_group(it->traits_art);
        if (first == a || first == b || second == a || second == b) return true;
    }
    return false;
}

}  // namespace

// The order decides the answer: an own slot wins over an item, and a direct match wins over the
// group. With 105 in slot 4 and no direct match, asking for trait 10 retries with 21 and returns
// 4. The recursion stops there because 21 is not itself a group member.
int find_trait(int c, int trait) {
    if (!is_character_row(c)) return -1;
    int slot = find_in_slots(c, trait);
    if (slot >= 0) return slot;
    if (equipment_carries(c, trait, trait)) return TRAIT_FROM_ITEM;
    if (is_group_member(trait)) {
        int r = find_trait(c, TRAIT_GROUP);
        if (r != -1) return r;
    }
    return -1;
}

// Traits missing from the own slots are gathered in wanted and looked up together in one equipment
// walk. For {10, 5, 7} with 5 in an own slot, 7 on an item and 10 absent, bit 1 is set first,
// wanted becomes 4, and the result is 6. A trait listed twice gets both its bits.
unsigned find_traits(int c, const int* traits, int n) {
    if (!is_character_row(c)) return 0;
    unsigned found = 0, wanted = 0;
    for (int k = 0; k < n; ++k) {
        const int t = traits[k];
        // The group brings other traits and an alias: those go the long way.
        if (is_group_member(t) || t == TRAIT_GROUP) {
            if (find_trait(c, t) != -1) found |= 1u << k;
        } else if (slots_hold(g_traits[c], t)) {
            found |= 1u << k;
        } else {
            wanted |= 1u << k;
        }
    }
    const CharacterRecord& ch = g_characters[c];
    if (wanted == 0 || !any_equipment(ch)) return found;
    for (const int item : ch.equipment) {
        const ItemRecord* it = item_at(item);
        if (!it) continue;
        const int first = millions_part(it->traits_art), second = thousands_group(it->traits_art);
        for (int k = 0; k < n; ++k)
            if ((wanted >> k & 1u) != 0 && (traits[k] == first || traits[k] == second)) found |= 1u << k;
        // Dropping the answered bits lets the walk end as soon as nothing is left to find.
        wanted &= ~found;
        if (wanted == 0) break;
    }
    return found;
}

bool has_either_trait(int c, int a, int b) {
    // The group brings other traits and an alias: those go the long way.
    if (is_group_member(a) || is_group_member(b) || a == TRAIT_GROUP || b == TRAIT_GROUP)
        return find_trait(c, a) != -1 || find_trait(c, b) != -1;
    if (!is_character_row(c)) return false;
    return slots_hold(g_traits[c], a) || slots_hold(g_traits[c], b) || equipment_carries(c, a, b);
}

// Recurses into itself rather than find_trait, so the group trait counts only from an own slot,
// not from an item.
int find_own_trait(int c, int trait) {
    if (!is_character_row(c)) return -1;
    int slot = find_in_slots(c, trait);
    if (slot >= 0) return slot;
    if (is_group_member(trait)) {
        int r = find_own_trait(c, TRAIT_GROUP);
        if (r != -1) return r;
    }
    return -1;
}

int find_trait_in_party(int c, int trait) {
    if (!is_character_row(c)) return -1;
    const CharacterRecord& ch = g_characters[c];
    int party = ch.party;
    // A soldier's template row takes its party from the unit's owner, the last four digits of
    // type_owner: 70125 gives owner 125. An owner from GARRISON_OWNER_BASE up is no party index,
    // so only the character itself is asked.
    if (ch.kind == CHARACTER_KIND_TEMPLATE && ch.profile_id >= 1 && ch.profile_id <= SOLDIER_UNIT_LAST) {
        int owner = g_soldier_units[ch.profile_id].type_owner % 10000;
        if (owner >= GARRISON_OWNER_BASE) return find_trait(c, trait) != -1 ? 1 : -1;
        party = owner;
    }
    if (!is_character_id(party)) return -1;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        int m = g_parties[party].members[k];
        // Slot 0 and TRAIT_FROM_ITEM both count as found, hence the comparison with -1 and the
        // plain 1 returned.
        if (m >= 1 && find_trait(m, trait) != -1) return 1;
    }
    return -1;
}

// An item carrying the trait in both places answers 0, as the first is tested first.
int find_weapon_trait(int item, int trait) {
    const ItemRecord* it = item_at(item);
    if (!it || it->kind > ITEM_KIND_SHIELD) return -1;
    if (millions_part(it->traits_art) == trait) return 0;
    if (thousands_group(it->traits_art) == trait) return 1;
    return -1;
}

int find_art(int c, int art_id) {
    if (!is_character_row(c)) return -1;
    for (int k = 0; k < SEARCHED_ART_SLOTS; ++k)
        if (g_arts[c][k].art_type == art_id) return k;
    // Hands, body and armour; the three extra slots grant no arts.
    for (int k = 0; k < 6; ++k) {
        const ItemRecord* it = item_at(g_characters[c].equipment[k]);
        if (it && units_group(it->traits_art) == art_id) return ART_FROM_ITEM;
    }
    return -1;
}

int find_equipment_slot(int c, int item) {
    // Without the test for zero, item 0 would match the first empty slot. Returning 0 for a miss
    // is unambiguous because real answers start at CHARACTER_INT_EQUIPMENT; the third slot gives
    // that plus 2.
    if (item <= 0 || !is_character_row(c)) return 0;
    for (int k = 0; k < EQUIPMENT_SLOTS; ++k)
        if (g_characters[c].equipment[k] == item) return CHARACTER_INT_EQUIPMENT + k;
    return 0;
}

int sum_equipment_weight(int c) {
    if (!is_character_row(c)) return 0;
    int sum = 0;
    for (int k = 0; k < EQUIPMENT_SLOTS; ++k) {
        const ItemRecord* it = item_at(g_characters[c].equipment[k]);
        if (it) sum += millions_part(it->weight_hands);
    }
    return sum;
}

namespace {

// 1 when the item's element fit (thousands group of int 32) suits an element code.
bool item_fits_element(const ItemRecord& it, int element) {
    int fit = thousands_group(it.block_kinds);
    int e = 0;
    switch (element) {
        case 1:
        case 11: e = 1; break;
        case 2:
        case 22: e = 2; break;
        case 3:
        case 33: e = 3; break;
        case 4:
        case 44: e = 4; break;
        case 5:
        case 55: e = 5; break;
        case 6:
        case 66: e = 6; break;
        default: return true;
    }
    // A fit of 1 suits all six elements; otherwise the fit is the element plus one, so codes 3 and
    // 33 both need fit 4. Codes outside the switch have already returned true.
    return fit == 1 || fit == e + 1;
}

}  // namespace

int find_best_hand_item(int c, int mode, int art) {
    if ((mode != 0 && mode != 1) || !is_character_row(c)) return 0;
    // An art slot out of range falls back to a zeroed record, whose class 0 makes mode 1 use the
    // plain block test instead of the element test.
    ArtRecord none{};
    return find_best_hand_item(c, mode, art >= 0 && art < ART_SLOTS ? g_arts[c][art] : none);
}

int find_best_hand_item(int c, int mode, const ArtRecord& art) {
    if ((mode != 0 && mode != 1) || !is_character_row(c)) return 0;
    const int art_class = millions_part(art.battle_data_b);
    const int art_element = art.element;
    int best = 0;
    int best_rating = 0;
    for (int k = 0; k < 2; ++k) {
        int item = g_characters[c].equipment[k];
        const ItemRecord* it = item_at(item);
        if (!it) continue;
        // Both ratings share one int: a guard of 12034000 rates 34 in mode 0 and 12 in mode 1. A
        // rating of 0 rules the item out.
        int rating = mode == 0 ? thousands_group(it->guard) : millions_part(it->guard);
        if (rating == 0) continue;
        if (mode == 1) {
            // Art classes 4 to 7 need an item fitting the art's element; other classes need a
            // nonzero millions part in block_kinds. Mode 0 skips both tests.
            if (art_class >= 4 && art_class <= 7) {
                if (!item_fits_element(*it, art_element)) continue;
            } else if (millions_part(it->block_kinds) == 0) {
                continue;
            }
        }
        // The strict comparison keeps hand slot 0 on a tie.
        if (best == 0 || rating > best_rating) {
            best = item;
            best_rating = rating;
        }
    }
    return best;
}
