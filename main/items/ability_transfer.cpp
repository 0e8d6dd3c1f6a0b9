/*
 * Moves one special property of a source piece of equipment onto a base piece, destroys the
 * source, and runs the screens where the player sets this up. Properties are addressed by a row
 * number from 1 to 20, and the same number passes through listing, pricing, wording and copying,
 * so these functions must agree on what a row means. The screen holds base, source and row as
 * local state, checks them again at the start of a frame and hands them to apply_transfer once the
 * player confirms. apply_transfer makes its own checks of the pair, the row and the price before
 * it changes the global item and character tables.
 */
#include "items/ability_transfer.h"

#include <cstdio>
#include <cstring>

#include "battle/party_services.h"
#include "characters/derived_stats.h"
#include "characters/growth.h"
#include "characters/trait_queries.h"
#include "field/model/location.h"
#include "field/scene/item_list.h"
#include "field/scene/list_common.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/art_improvement.h"
#include "items/item_panels.h"
#include "items/item_value.h"
#include "items/own_items.h"
#include "items/workshop.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/window_frames.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/master.h"

// ---------------------------------------------------------------- the rules

namespace {

// The transfer lock digits of a source's type: a digit 0 leaves that property open.
// locks_a: resistances (ten-thousands), trait 1 (thousands), trait 2 (hundreds), art (tens),
// element or extra effect (units); locks_b: bonuses (ten-thousands and above), extra effect
// or element (thousands).
struct TransferLocks {
    int a = 0;
    int b = 0;
    // Decimal digits are picked out by position. With a = 10010 the resistances and the art are
    // locked, while both traits and the units digit stay open. The top digit is taken without a
    // remainder, so a larger number in front of it also counts as locked.
    bool resistances() const { return a / 10000 != 0; }
    bool trait_1() const { return a / 1000 % 10 != 0; }
    bool trait_2() const { return a / 100 % 10 != 0; }
    bool art() const { return a / 10 % 10 != 0; }
    bool units_a() const { return a % 10 != 0; }
    bool bonuses() const { return b / 10000 != 0; }
    bool thousands_b() const { return b / 1000 % 10 != 0; }
};

// The digits sit in the recipe row that has the same number as the item's type. A type beyond the
// recipe table keeps the zero defaults, which leaves its properties open.
TransferLocks locks_of(const ItemRecord& item) {
    TransferLocks l;
    if (is_item_type_row(item.type) && item.type < RECIPE_ROWS) {
        l.a = g_recipes[item.type].transfer_locks_a;
        l.b = g_recipes[item.type].transfer_locks_b;
    }
    return l;
}

// The element of an instance or type (millions pair of the attack types).
int element_of(const ItemRecord& item) { return millions_part(item.attack_types); }
// Three ids share traits_art: trait 1 in the millions, trait 2 in the thousands group and the art
// in the units group. A value of 12034005 holds trait 12, trait 34 and art 5, so a write to one of
// them must keep the other two.
int trait_1_of(const ItemRecord& item) { return millions_part(item.traits_art); }
int trait_2_of(const ItemRecord& item) { return thousands_group(item.traits_art); }
int art_of(const ItemRecord& item) { return units_group(item.traits_art); }
int extra_id_of(const ItemRecord& item) { return millions_part(item.extra_effect); }

// A resistance is split over two fields: its kind in resist_kinds and its strength at the same
// group position in resist_values. Group 0 is the millions part, 1 the thousands group, and other
// numbers fall through to the units group, so callers pass 0 to 2.
int resist_kind(const ItemRecord& item, int group) {
    return group == 0   ? millions_part(item.resist_kinds)
           : group == 1 ? thousands_group(item.resist_kinds)
                        : units_group(item.resist_kinds);
}
int resist_value(const ItemRecord& item, int group) {
    return group == 0   ? millions_part(item.resist_values)
           : group == 1 ? thousands_group(item.resist_values)
                        : units_group(item.resist_values);
}
// Returns the changed number and leaves the record alone; the caller has to assign the result
// back.
int with_group(int value, int group, int x) {
    return group == 0   ? set_millions_part(value, x)
           : group == 1 ? set_thousands_group(value, x)
                        : set_units_group(value, x);
}

// The twelve bonuses in the popup's order: HP, MP, ST, AP, Str, Vit, Dex, Agi, Mag, Cha,
// Int, Com.
int32_t ItemRecord::*const BONUS_FIELDS[12] = {
    &ItemRecord::bonus_hp,  &ItemRecord::bonus_mp,  &ItemRecord::bonus_st,  &ItemRecord::bonus_ap,
    &ItemRecord::bonus_str, &ItemRecord::bonus_vit, &ItemRecord::bonus_dex, &ItemRecord::bonus_agi,
    &ItemRecord::bonus_mag, &ItemRecord::bonus_cha, &ItemRecord::bonus_int, &ItemRecord::bonus_com,
};
// Indexed by row - 1 in step with BONUS_FIELDS, like BONUS_LOG below. The popup uses a half-width
// plus sign and the log line a full-width one, hence two tables.
const char* const BONUS_POPUP[12] = {"ＨＰ+",   "ＭＰ+",   "ＳＴ+",   "ＡＰ+",   "Ｓｔｒ+", "Ｖｉｔ+",
                                     "Ｄｅｘ+", "Ａｇｉ+", "Ｍａｇ+", "Ｃｈａ+", "Ｉｎｔ+", "Ｃｏｍ+"};
const char* const BONUS_LOG[12] = {"ＨＰ＋",   "ＭＰ＋",   "ＳＴ＋",   "ＡＰ＋",   "Ｓｔｒ＋", "Ｖｉｔ＋",
                                   "Ｄｅｘ＋", "Ａｇｉ＋", "Ｍａｇ＋", "Ｃｈａ＋", "Ｉｎｔ＋", "Ｃｏｍ＋"};
const char* const RESIST_NAMES[17] = {
    "",           "全異常耐性",   "毒耐性",       "麻痺耐性", "スタン耐性",  "石化耐性",
    "暗闇耐性",   "能力低下耐性", "沈黙耐性",     "封印耐性", "混乱耐性",    "催眠耐性",
    "ヘヴィ耐性", "属性低下耐性", "装備劣化耐性", "病気耐性", "詠唱低下耐性"};

// Kinds outside 1 to 16 give an empty string, so a damaged or empty group never indexes past the
// table.
const char* resist_name(int kind) { return kind >= 1 && kind <= 16 ? RESIST_NAMES[kind] : ""; }

// Whether equipment of the base's kind may carry a trait of the rule (1 any, 2 weapons,
// 3 armour, 4 shields, 5 accessories).
bool trait_rule_fits(int rule, int kind) {
    // The rule comes from the trait's master row. A number outside 1 to 5 fits nothing, so such a
    // trait never makes a source eligible.
    switch (rule) {
        case 1: return true;
        case 2: return is_weapon_kind(kind);
        case 3: return kind == ITEM_KIND_ARMOUR;
        case 4: return kind == ITEM_KIND_SHIELD;
        case 5: return kind == ITEM_KIND_ACCESSORY;
        default: return false;
    }
}

// Whether the art may move onto the base: its master must allow transfer at all and fit
// the base's kind.
bool art_fits(int art, int kind) {
    if (art < 1 || art >= ART_TYPE_ROWS) return false;
    const int rule = g_art_types[art].item_rule;
    // The hundreds pair of the rule is the permission to transfer and the millions part selects
    // the equipment kind. Both have to pass.
    if (hundreds_pair(rule) != 1) return false;
    switch (millions_part(rule)) {
        // This case accepts armour too, so can_transfer_from rules out an armour base before it
        // calls here.
        case 1: return true;
        case 2: return is_weapon_kind(kind);
        case 4: return kind == ITEM_KIND_SHIELD;
        case 5: return kind == ITEM_KIND_ACCESSORY;
        default: return false;
    }
}

// An id outside the table counts as grade 0. row_terms adds one to the grade before multiplying by
// 5, so even then the requirement is 5 and not 0.
int trait_grade(int trait) { return trait >= 1 && trait < TRAIT_TYPE_ROWS ? g_trait_types[trait].grade : 0; }
int art_grade(int art) { return art >= 1 && art < ART_TYPE_ROWS ? g_art_types[art].grade : 0; }

bool holds_item(int item) { return is_item_row(item) && g_items[item].type > 0; }

// Requirement e and rate d of an extra effect.
void extra_effect_terms(int extra, int& e, int& d) {
    const int id = millions_part(extra), hit = thousands_group(extra), power = units_group(extra);
    if (id == 1) {
        e = 10 + power * 35 / 100, d = 100;
    } else if (id == 3) {
        e = 20, d = 150;
    } else if (id == 5) {
        e = 25, d = 170;
    } else if (id == 12 || id == 13 || id == 23 || id == 24) {
        e = 15, d = 125;
    } else if (id == 16) {
        e = 15, d = 100;
    } else if (id == 25) {
        e = 30 + power, d = 200;
    } else if (id == 26) {
        e = 35, d = 250;
    } else if (id >= 2 && id <= 24) {
        e = 10, d = 100;
    } else {
        e = 1, d = 100;
    }
    // Power 1 adds nothing, and a hit below 30 lowers the requirement: hit 10 takes 5 off. Ids 1,
    // 25 and 26 lie outside the range because their power is already counted above.
    if (id >= 2 && id <= 24) e += power * 3 - 3 + (hit - 30) / 4;
}

// Gives only the part that depends on the kind; row_terms adds 35 percent of the strength. Kind 5
// at strength 40 needs 20 + 14 = 34 at a rate of 150.
void resistance_terms(int kind, int& e, int& d) {
    switch (kind) {
        case 1: e = 30, d = 200; break;
        case 2:
        case 4: e = 5, d = 100; break;
        case 3: e = 10, d = 125; break;
        case 5: e = 20, d = 150; break;
        case 6:
        case 7:
        case 10:
        case 11:
        case 13:
        case 15:
        case 16: e = 10, d = 100; break;
        case 8:
        case 9:
        case 12:
        case 14: e = 15, d = 125; break;
        default: e = 1, d = 100; break;
    }
}

// Requirement e and rate d of a row of the source.
void row_terms(int row, const ItemRecord& s, int& e, int& d) {
    e = 1, d = 100;
    if (row >= TRANSFER_ROW_FIRST_BONUS && row <= TRANSFER_ROW_LAST_BONUS) {
        const int v = s.*BONUS_FIELDS[row - 1];
        // The divisors and the factor weigh the bonuses against each other: HP +50 needs 50 / 5 =
        // 10, while Str +3 needs 30. Integer division turns HP +4 into 0.
        e = row == 1 ? v / 5 : row == 2 ? v / 2 : row <= 4 ? v / 3 : v * 10;
    } else if (row == TRANSFER_ROW_EXTRA_EFFECT) {
        extra_effect_terms(s.extra_effect, e, d);
    } else if (row == TRANSFER_ROW_ELEMENT) {
        const bool compound = element_of(s) >= 10;
        // Codes of 10 and above are compound elements. They ask for 50 instead of 20 and also cost
        // more Gold per level.
        e = compound ? 50 : 20, d = compound ? 150 : 100;
    } else if (row == TRANSFER_ROW_TRAIT_1 || row == TRANSFER_ROW_TRAIT_2) {
        e = (trait_grade(row == TRANSFER_ROW_TRAIT_1 ? trait_1_of(s) : trait_2_of(s)) + 1) * 5, d = 150;
    } else if (row == TRANSFER_ROW_ART) {
        e = (art_grade(art_of(s)) + 1) * 5, d = 150;
    } else if (row >= TRANSFER_ROW_FIRST_RESIST && row <= TRANSFER_ROW_LAST) {
        const int group = row - TRANSFER_ROW_FIRST_RESIST;
        resistance_terms(resist_kind(s, group), e, d);
        e += resist_value(s, group) * 35 / 100;
    }
}

// The wording of a row in the log line ("ＨＰ＋50", a trait's name, a resistance's name
// without its value, ...); out 64 bytes.
void format_log_wording(int row, int source, char* out) {
    out[0] = '\0';
    if (row >= TRANSFER_ROW_FIRST_BONUS && row <= TRANSFER_ROW_LAST_BONUS) {
        std::snprintf(out, 64, "%s%d", BONUS_LOG[row - 1], g_items[source].*BONUS_FIELDS[row - 1]);
        return;
    }
    if (row >= TRANSFER_ROW_FIRST_RESIST && row <= TRANSFER_ROW_LAST) {
        std::snprintf(out, 64, "%s",
                      resist_name(resist_kind(g_items[source], row - TRANSFER_ROW_FIRST_RESIST)));
        return;
    }
    format_transfer_row(row, source, out);
}

}  // namespace

// Tries the properties one group after another and returns at the first that fits, so a 1 says
// nothing about which row it was. The item lists use it to grey out sources, and the screen uses
// it to drop a source that no longer suits the base.
int can_transfer_from(int base, int source) {
    if (!holds_item(base) || !holds_item(source)) return 0;
    const ItemRecord& b = g_items[base];
    const ItemRecord& s = g_items[source];
    if (!is_item_type_row(s.type) || !is_item_type_row(b.type)) return 0;
    // These conditions apply to the source only, since it is the piece that will be destroyed.
    if (!is_item_settled(s) || is_task_item(s) || is_item_locked(s)) return 0;
    const TransferLocks locks = locks_of(s);
    const ItemTypeRecord& base_type = g_item_types[b.type];

    // Traits the base does not carry yet and may carry.
    const int traits[2] = {trait_1_of(s), trait_2_of(s)};
    // Here a trait's lock digit locks only when it is 1 (the listing hides a trait for any
    // digit but 0).
    const bool trait_locked[2] = {locks.a / 1000 % 10 == 1, locks.a / 100 % 10 == 1};
    for (int k = 0; k < 2; ++k) {
        const int t = traits[k];
        // A trait the base already has in either slot is skipped, because moving it would gain
        // nothing.
        if (t <= 0 || trait_locked[k] || t == trait_1_of(b) || t == trait_2_of(b)) continue;
        if (t < TRAIT_TYPE_ROWS && trait_rule_fits(g_trait_types[t].equip_rule, b.kind)) return 1;
    }
    // The granted art.
    const int art = art_of(s);
    if (art > 0 && art != art_of(b) && !locks.art() && b.kind != ITEM_KIND_ARMOUR && art_fits(art, b.kind))
        return 1;
    // The bonuses.
    if (!locks.bonuses())
        for (int32_t ItemRecord::*field : BONUS_FIELDS)
            if (s.*field > 0) return 1;
    // The extra effect: only onto hand items whose type has none of its own.
    if (s.extra_effect > 0 && !locks.units_a() && base_type.extra_effect == 0 && is_hand_item_kind(b.kind))
        return 1;
    // The element: onto a type without one, or the compound of the type's own element.
    const int element = element_of(s);
    // The element is judged against the base's type and not against what this piece carries now. A
    // type with element 2 accepts only 22, a type with element 0 accepts a source element of any
    // code, and a type that already has a compound accepts none.
    if (element > 0 && !locks.thousands_b()) {
        const int own = element_of(base_type);
        if (own == 0 || (own >= 1 && own <= 6 && element == own * 11)) return 1;
    }
    // The resistances.
    if (!locks.resistances() && s.resist_values > 0) return 1;
    return 0;
}

int is_transfer_row_listed(int base, int source, int row) {
    if (!holds_item(source)) return 0;
    const ItemRecord& s = g_items[source];
    const TransferLocks locks = locks_of(s);
    // The base may be absent. Tests that depend on it then use the null pointer: the art row stays
    // listed without a base, while effect 1 does not.
    const ItemRecord* b = holds_item(base) ? &g_items[base] : nullptr;
    if (row >= TRANSFER_ROW_FIRST_BONUS && row <= TRANSFER_ROW_LAST_BONUS)
        return !locks.bonuses() && s.*BONUS_FIELDS[row - 1] > 0;
    switch (row) {
        case TRANSFER_ROW_EXTRA_EFFECT: {
            // Effect 1 is offered only when the base itself carries an element at the moment.
            const int id = extra_id_of(s);
            return !locks.thousands_b() && id > 0 && (id != 1 || (b != nullptr && element_of(*b) > 0));
        }
        case TRANSFER_ROW_ELEMENT: return !locks.units_a() && element_of(s) > 0;
        case TRANSFER_ROW_TRAIT_1: return !locks.trait_1() && trait_1_of(s) > 0;
        case TRANSFER_ROW_TRAIT_2: return !locks.trait_2() && trait_2_of(s) > 0;
        case TRANSFER_ROW_ART:
            return !locks.art() && art_of(s) > 0 && (b == nullptr || b->kind != ITEM_KIND_ARMOUR);
        default: break;
    }
    if (row >= TRANSFER_ROW_FIRST_RESIST && row <= TRANSFER_ROW_LAST)
        return !locks.resistances() && resist_kind(s, row - TRANSFER_ROW_FIRST_RESIST) > 0;
    // A number outside 1 to 20 is simply not listed, and this is what makes apply_transfer refuse
    // row 0.
    return 0;
}

// The requirement is settled first and the Gold is that requirement times a rate, so the smith's
// trait lowers both. A compound element done by a party smith with the trait needs 50 - 10 = 40
// and costs 40 * (150 - 60) = 3600 Gold.
void get_transfer_terms(int row, int source, int customer, int smith, int mode, int& gold, int& level) {
    int e = 1, d = 100;
    if (row >= 1 && row <= TRANSFER_ROW_LAST && holds_item(source)) row_terms(row, g_items[source], e, d);
    if (find_trait(smith, TRAIT_ENCHANTER) != -1) e -= 10;
    // The floor has to follow the discount. It keeps level and price positive even for a tiny
    // bonus or an unset row.
    if (e < 5) e = 5;
    int rate = d;
    if (mode == TRANSFER_MODE_PARTY) {
        rate = d - 60;
    } else if (mode == TRANSFER_MODE_SHOP) {
        const int leader = is_character_id(customer) ? g_characters[customer].party : 0;
        // A third of the best value in the customer's party comes off the rate: 60 turns a rate of
        // 100 into 80. A customer who is no character passes leader 0.
        rate = d - get_party_best_skill34(leader) / 3;
    }
    gold = e * rate;
    level = e;
}

void format_transfer_row(int row, int source, char* out) {
    // Cleared first, so an empty source, row 0 or an id outside a name table leaves an empty
    // string instead of old bytes. The ids are checked against the table sizes before the names
    // are read.
    out[0] = '\0';
    if (!holds_item(source)) return;
    const ItemRecord& s = g_items[source];
    if (row >= TRANSFER_ROW_FIRST_BONUS && row <= TRANSFER_ROW_LAST_BONUS) {
        std::snprintf(out, 64, "%s%d", BONUS_POPUP[row - 1], s.*BONUS_FIELDS[row - 1]);
    } else if (row == TRANSFER_ROW_EXTRA_EFFECT) {
        const int id = extra_id_of(s);
        if (id >= 0 && id < EXTRA_EFFECT_NAME_ROWS) std::snprintf(out, 64, "%s", g_extra_effect_names[id]);
    } else if (row == TRANSFER_ROW_ELEMENT) {
        const int e = element_of(s);
        if (e >= 0 && e < ELEMENT_NAME_ROWS) std::snprintf(out, 64, "%s", g_element_names[e]);
    } else if (row == TRANSFER_ROW_TRAIT_1 || row == TRANSFER_ROW_TRAIT_2) {
        const int t = row == TRANSFER_ROW_TRAIT_1 ? trait_1_of(s) : trait_2_of(s);
        if (t >= 0 && t < TRAIT_TYPE_ROWS) std::snprintf(out, 64, "%s", g_trait_names[t]);
    } else if (row == TRANSFER_ROW_ART) {
        const int a = art_of(s);
        if (a >= 0 && a < ART_TYPE_ROWS) std::snprintf(out, 64, "%s", g_art_type_names[a]);
    } else if (row >= TRANSFER_ROW_FIRST_RESIST && row <= TRANSFER_ROW_LAST) {
        const int group = row - TRANSFER_ROW_FIRST_RESIST;
        std::snprintf(out, 64, "%s+%d", resist_name(resist_kind(s, group)), resist_value(s, group));
    }
}

// All refusals come before the first write, so a return of 0 leaves both items and the Gold
// untouched. The smith's magic level is not among the checks: the screen tests it before it
// enables the button, and another caller has to do so itself.
int apply_transfer(int customer, int smith, int mode, int base, int source, int row) {
    if (!holds_item(base) || !holds_item(source) || base == source) return 0;
    if (!is_character_id(customer) || !is_character_id(smith)) return 0;
    if (is_transfer_row_listed(base, source, row) == 0) return 0;
    int gold = 0, level = 0;
    get_transfer_terms(row, source, customer, smith, mode, gold, level);
    // The world simulation calls this directly: a customer short of the price is refused.
    if (g_characters[customer].gold < gold) return 0;

    ItemRecord& b = g_items[base];
    const ItemRecord& s = g_items[source];
    if (row >= TRANSFER_ROW_FIRST_BONUS && row <= TRANSFER_ROW_LAST_BONUS) {
        // The value replaces the base's own bonus and is not added to it: a source with +10 turns
        // a base with +20 into +10.
        b.*BONUS_FIELDS[row - 1] = s.*BONUS_FIELDS[row - 1];
    } else if (row == TRANSFER_ROW_EXTRA_EFFECT) {
        // Kind, hit and power travel together because they are packed in this one number.
        b.extra_effect = s.extra_effect;
    } else if (row == TRANSFER_ROW_ELEMENT) {
        // The remainder keeps the lower six digits of the base, so only the element part changes.
        b.attack_types = b.attack_types % 1000000 + element_of(s) * 1000000;
    } else if (row == TRANSFER_ROW_TRAIT_1 || row == TRANSFER_ROW_TRAIT_2) {
        // Either trait of the source goes into the base's first slot.
        b.traits_art =
            set_millions_part(b.traits_art, row == TRANSFER_ROW_TRAIT_1 ? trait_1_of(s) : trait_2_of(s));
    } else if (row == TRANSFER_ROW_ART) {
        b.traits_art = set_units_group(b.traits_art, art_of(s));
    } else {
        const int group = row - TRANSFER_ROW_FIRST_RESIST;
        const int kind = resist_kind(s, group), value = resist_value(s, group);
        // The group is chosen in three passes: one that already holds this kind, then the first
        // empty one, then the source's own position. With base kinds 2, 0, 0 a new kind 5 goes to
        // group 1; with 2, 3, 4 and source group 1 it overwrites the 3. A kind already present
        // takes the source's strength even if that is lower.
        int target = -1;
        for (int g = 0; g < 3 && target < 0; ++g)
            if (resist_kind(b, g) == kind) target = g;
        for (int g = 0; g < 3 && target < 0; ++g)
            if (resist_kind(b, g) == 0) target = g;
        if (target < 0) target = group;
        // Kind and strength must go to the same group, or the strength would belong to another
        // resistance.
        b.resist_kinds = with_group(b.resist_kinds, target, kind);
        b.resist_values = with_group(b.resist_values, target, value);
    }
    set_item_enhanced(b, 1);

    // Outside shop mode 0 is passed in place of the smith, so no character is named as the
    // receiver.
    charge_workshop_price(customer, mode == TRANSFER_MODE_SHOP ? smith : 0, gold, 5);

    // Sound and log line appear only when the player is customer or smith, so transfers between
    // other characters stay silent.
    if (customer == g_player || smith == g_player) {
        play_se(SE_CRAFT_LAST, SE_MODE_NORMAL);
        char wording[64];
        // The wording and the item name are read from the source, so this block has to run before
        // delete_item.
        format_log_wording(row, source, wording);
        char line[256];
        std::snprintf(line, sizeof line, "%sに%sを付与しました。%sは消滅しました。", g_item_names[base],
                      wording, g_item_names[source]);
        add_log_message(LOG_KIND_EVENT, line);
    }
    // The reference s points at this row and must not be read after this call.
    delete_item(source);

    // The reward follows the requirement after the discount: level 40 gives 40 / 5 + 10 = 18 for
    // the skill and 40 / 8 + 3 = 8 for the trait. At the minimum level of 5 these are 11 and 3.
    grow_skill_by_growth_type(level, smith, SKILL_MAGIC, level / 5 + 10);
    add_trait_progress(smith, TRAIT_ENCHANTER, level / 8 + 3);
    grow_attribute(smith, STAT_MAG, 300);

    // Runs after the property is written, so that the value reflects the new state. The base keeps
    // its row number through the deletion.
    compute_item_value(base);
    compact_character_items(customer);
    compact_character_items(smith);
    return 1;
}

// ---------------------------------------------------------------- the screens

namespace {

constexpr int BUTTON_X[4] = {359, 434, 509, 584};
constexpr const char* BUTTON_TEXTS[4] = {"ベース", "付与元", "能力", "決定"};
// These numbers index BUTTON_X and BUTTON_TEXTS and also serve as cursor positions and actions, so
// the order must stay the same in all of them.
constexpr int BUTTON_BASE = 0, BUTTON_SOURCE = 1, BUTTON_ROW = 2, BUTTON_APPLY = 3;

// Growth is stored in hundredths of a level, so 2550 counts as level 25. An id that is no
// character has level 0.
int magic_level(int c) { return is_character_id(c) ? g_character_growth[c][SKILL_MAGIC] / 100 : 0; }

void draw_value_pair(int y, const char* label, int needed, int have) {
    draw_text(394, y, label, 255, 255, 255, g_font_main);
    char text[64];
    std::snprintf(text, sizeof text, "%d(%d)", needed, have);
    // The pair turns reddish when the customer or smith falls short, using the same comparison
    // that keeps the apply button grey.
    const bool short_of = have < needed;
    draw_text(484, y, text, 255, short_of ? 105 : 255, short_of ? 105 : 255, g_font_main);
}

int pointed_button() {
    // Returns -1 while the mouse is idle, so a resting pointer does not pull the cursor away from
    // a keyboard choice. The rectangles repeat the panel sizes of the drawing code and must change
    // with them.
    if (g_mouse_idle != 0) return -1;
    for (int k = 0; k < 4; ++k)
        if (g_mouse_x >= BUTTON_X[k] && g_mouse_x < BUTTON_X[k] + 75 && g_mouse_y >= 423 && g_mouse_y < 465)
            return k;
    return -1;
}

// The "能力" popup: the rows the source offers; the chosen row or 0.
int choose_transfer_row(int base, int source) {
    static char names[MENU_COLUMN_ENTRIES][MENU_NAME_BYTES];
    // Maps menu positions back to row numbers, because unlisted rows are left out. A source
    // offering HP, an element and trait 1 fills it with 1, 14, 15, and the second entry returns
    // 14.
    int rows[MENU_COLUMN_ENTRIES] = {};
    int n = 0;
    for (int row = 1; row <= TRANSFER_ROW_LAST && n < MENU_COLUMN_ENTRIES; ++row) {
        if (is_transfer_row_listed(base, source, row) == 0) continue;
        char text[64];
        format_transfer_row(row, source, text);
        std::memset(names[n], 0, MENU_NAME_BYTES);
        copy_text_bounded(names[n], MENU_NAME_BYTES, text);
        // A row whose name is empty still gets a visible mark, so that it keeps its place in the
        // menu.
        if (names[n][0] == '\0') std::snprintf(names[n], MENU_NAME_BYTES, "－");
        rows[n++] = row;
    }
    if (n == 0) return 0;
    for (int k = n; k < MENU_COLUMN_ENTRIES; ++k) std::snprintf(names[k], MENU_NAME_BYTES, "0");
    int cursor = 0;
    const int chosen = choose_from_menu("能力", names, nullptr, n, 509, 150, &cursor);
    return chosen >= 1 && chosen <= n ? rows[chosen - 1] : 0;
}

}  // namespace

int choose_transfer_item(int customer, int base, int which) {
    static ListEntry entries[ITEM_LIST_CAPACITY];
    ItemListState state{};
    // The cursors and the list state live outside the loop, so switching between own items and the
    // shared bag does not reset them.
    int own_cursor = 0, bag_cursor = 0;
    int view = 0;
    while (g_quit_requested == 0 && g_close_menus == 0) {
        // The pointer position is saved before a list opens and put back after it closes, for both
        // views.
        const int x = g_mouse_x, y = g_mouse_y;
        int chosen = 0;
        if (view == 0) {
            chosen =
                run_own_items_screen(customer, which == 0 ? 6 : 7, 0, which == 0 ? 0 : base, &own_cursor);
        } else {
            const int leader = is_character_id(customer) ? g_characters[customer].party : 0;
            collect_container_items(entries, CONTAINER_SHARED_BAG, state, leader);
            for (ListEntry& e : entries) {
                if (e.id <= 0) continue;
                const ItemRecord& it = g_items[e.id];
                // A base only has to be settled equipment. A source must also differ from the base
                // and have something to offer it.
                bool off = !is_equipment_kind(it.kind) || !is_item_settled(it);
                if (which == 1) off = off || e.id == base || can_transfer_from(base, e.id) == 0;
                e.disabled = off ? 1 : 0;
            }
            chosen = show_item_list(state, entries, bag_cursor);
        }
        list_common::put_pointer_back(x, y);
        if (chosen == ITEM_LIST_SWITCH) {
            view = 1 - view;
            continue;
        }
        // Accepts an item number only if the menus are not being closed as well; cancel and other
        // codes end as 0.
        if (chosen >= 1 && chosen <= 99999 && g_close_menus == 0) return chosen;
        return 0;
    }
    return 0;
}

void show_ability_transfer_screen(int customer, int smith, int mode) {
    run_ability_transfer_screen(customer, smith, mode, 0, 0);
}

void run_ability_transfer_screen(int customer, int smith, int mode, int base, int source) {
    if (!is_character_id(customer) || !is_character_id(smith)) return;
    compact_character_items(customer);
    compact_character_items(smith);
    int row = 0;
    char row_text[64] = {};
    int cursor = 0;
    FrameLoop frame;
    while (begin_frame(frame)) {
        // Item rows and choices can change while a list is open or after a transfer, so the three
        // selections are checked again before they are used. Dropping the base or changing it can
        // invalidate the source, and losing the source clears the row; the order of these lines
        // matters.
        if (!holds_item(base)) base = 0;
        if (source != 0 && (source == base || can_transfer_from(base, source) == 0)) source = 0;
        if (source == 0) row = 0;
        int gold = 0, level = 0;
        // With both items chosen but no row yet, this shows the lowest terms: level 5, and in
        // party mode 5 * 40 = 200 Gold.
        if (base != 0 && source != 0) get_transfer_terms(row, source, customer, smith, mode, gold, level);
        const bool apply_open = base != 0 && source != 0 && row != 0 && g_characters[customer].gold >= gold &&
                                magic_level(smith) >= level;
        const bool row_open = source != 0;
        const int pointed = pointed_button();
        if (pointed >= 0) cursor = pointed;

        const int field_hover = draw_workshop_background();
        if (base != 0) draw_item_data_page(g_item_descriptions[base], base, g_item_names[base], 14, 303);
        if (source != 0)
            draw_item_data_page(g_item_descriptions[source], source, g_item_names[source], 649, 303);
        draw_window(-1, 379, 303, 265, 115);
        draw_text(389, 313, "エンチャント", 255, 255, 255, g_font_main);
        draw_text(394, 333, "ベース", 255, 255, 255, g_font_main);
        if (base != 0) draw_text(484, 333, g_item_names[base], 255, 255, 255, g_font_main);
        draw_text(394, 348, "付与元", 255, 255, 255, g_font_main);
        if (source != 0) draw_text(484, 348, g_item_names[source], 255, 255, 255, g_font_main);
        draw_text(394, 363, "能力", 255, 255, 255, g_font_main);
        if (row == 0)
            draw_text(484, 363, "－－－－－－－－", 255, 255, 255, g_font_main);
        else if (row == TRANSFER_ROW_ELEMENT)
            draw_element_name(millions_part(g_items[source].attack_types), 484, 363);
        else
            draw_text(484, 363, row_text, 255, 255, 255, g_font_main);
        draw_value_pair(378, "必要魔法LV", level, magic_level(smith));
        draw_value_pair(393, "必要Gold", gold, g_characters[customer].gold);
        for (int k = 0; k < 4; ++k) {
            draw_panel(BUTTON_X[k], 423, 75, 42);
            if (k == cursor) draw_bar(-1, -1, -1, BUTTON_X[k] + 4, 427, 67, 34);
            const bool grey = (k == BUTTON_ROW && !row_open) || (k == BUTTON_APPLY && !apply_open);
            const int c = grey ? 125 : 255;
            // Counts two bytes as one full-width character to get the pixel width for centring.
            const int w =
                static_cast<int>(std::strlen(BUTTON_TEXTS[k])) * full_width_char_width(g_font_main) / 2;
            draw_text(BUTTON_X[k] + (75 - w) / 2, 437, BUTTON_TEXTS[k], c, c, c, g_font_main);
        }
        end_frame();

        int action = -1;
        if (mouse_clicked(MOUSE_LEFT)) {
            if (pointed >= 0) {
                action = pointed;
            } else if (field_hover == 99999) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
                continue;
            }
        }
        // A confirm key acts on the cursor and takes precedence over a click in the same frame.
        if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_B))
            action = cursor;
        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            // Escape asks the surrounding menus to close too, while the other cancel inputs below
            // leave only this screen.
            g_close_menus = 1;
            return;
        }
        if (mouse_clicked(MOUSE_RIGHT) || key_pressed(KEYREC_E, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_START) || pad_pressed(PRESS_ONCE, PAD_A)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        switch (action) {
            case BUTTON_BASE:
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                // Cancelling the list returns 0, which clears the earlier choice. The row is reset
                // because its listing depends on the pair.
                base = choose_transfer_item(customer, base, 0);
                row = 0;
                break;
            case BUTTON_SOURCE:
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                source = choose_transfer_item(customer, base, 1);
                row = 0;
                break;
            case BUTTON_ROW:
                if (!row_open) {
                    play_se(SE_REFUSED, SE_MODE_NORMAL);
                    break;
                }
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                row = choose_transfer_row(base, source);
                // The text is kept for the later frames and for the question, so it has to be
                // refreshed whenever the row is chosen anew.
                format_transfer_row(row, source, row_text);
                break;
            case BUTTON_APPLY: {
                if (!apply_open) {
                    play_se(SE_REFUSED, SE_MODE_NORMAL);
                    break;
                }
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                char question[256];
                std::snprintf(question, sizeof question, "%sに%sを付与しますか？（%sは消滅します)",
                              g_item_names[base], row_text, g_item_names[source]);
                if (ask_yes_no(question, BOX_BACKGROUND_SCENE) == 1) {
                    apply_transfer(customer, smith, mode, base, source, row);
                    // The source no longer exists after the transfer. The base stays selected, so
                    // another source can be applied to it.
                    source = 0;
                    row = 0;
                }
                break;
            }
            default:
                if (const int step = read_horizontal_step(PRESS_REPEAT); step != 0) {
                    // Adding 4 before the remainder keeps a step to the left from going negative:
                    // from 0 it lands on 3.
                    cursor = (cursor + step + 4) % 4;
                    g_mouse_idle = 1;
                }
                break;
        }
        if (g_close_menus == 1) return;
    }
}

void choose_transfer_maker() {
    const int player = g_player;
    if (!is_character_id(player)) return;
    const int leader = g_characters[player].party;
    static char names[PARTY_SLOTS][MENU_NAME_BYTES];
    int members = 0;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = is_character_id(leader) ? g_parties[leader].members[k] : 0;
        std::memset(names[k], 0, MENU_NAME_BYTES);
        if (is_character_id(m)) {
            copy_text_bounded(names[k], MENU_NAME_BYTES, g_character_names[m], NAME_BYTES);
            ++members;
        } else {
            // Empty slots keep a placeholder entry, so a menu position is still the party slot
            // plus one.
            names[k][0] = '0';
        }
    }
    // With nobody else to choose from, the player does the work and the menu is skipped.
    if (members < 2) {
        show_ability_transfer_screen(player, player, TRANSFER_MODE_PARTY);
        return;
    }
    // The menu sits beside the player's walker, kept on the screen.
    int wx = 0, wy = 0;
    location_to_pixel(g_characters[player].location, wx, wy, 1);
    // Shifts the menu away from the walker and then pulls it back from the edges. A walker at 50
    // gives 50 + 96 + 160 = 306; one at 800 gives 896, which is over 832 and becomes 640.
    int x = wx + 96 + (wx < 96 ? 160 : 0);
    int y = wy - 32 + (wy < 320 ? 64 : 0);
    if (x > 832) x -= 256;
    if (y > 448) y -= 96;
    int cursor = 0;
    // The menu returns after a transfer screen closes, so another member can be tried. It ends on
    // cancel or quit, and choosing an empty slot just shows it again.
    while (g_quit_requested == 0) {
        const int chosen = choose_from_menu("キャラ選択", names, nullptr, PARTY_SLOTS, x, y, &cursor);
        if (chosen < 1 || chosen > PARTY_SLOTS) return;
        const int m = g_parties[leader].members[chosen - 1];
        if (is_character_id(m)) show_ability_transfer_screen(player, m, TRANSFER_MODE_PARTY);
        if (g_quit_requested == 1) return;
        wrapper_pause();
    }
}
