/*
 * Works out the figures a character fights with from the stored row, the worn items, traits,
 * statuses, needs, party and clock. compute_derived_stats runs numbered steps over 64-bit working
 * values and a table of element percentages, stores the results in g_character_stats and ends in
 * clamp_current_stats. update_combat_style summarises hands, arts and skills in the same stats
 * row, and is_ranged_fighter reads that summary, so it must have run first. The last part rebuilds
 * and compacts the per-character item lists from the item table, where owner and container are the
 * source.
 */
#include "characters/derived_stats.h"

#include <algorithm>
#include <cstdint>

#include "battle/party_services.h"
#include "characters/trait_queries.h"
#include "shell/numbers.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"

namespace {

constexpr int BONUS_EQUIPMENT_SLOTS = 8;  // the ninth slot gives traits only
constexpr int STATS_INT_RESIST_ALL = 30;
constexpr int STATS_INT_ELEMENTS = 18;
constexpr int ATTRIBUTE_MIN = 3;
constexpr int ATTRIBUTE_MAX = 99;
constexpr int ELEMENT_VALUE_MAX = 300;
constexpr int RESIST_IMMUNE = 999;

// compute_derived_stats clears ints 29 .. 43 before adding, which covers codes up to 14.
int stats_resist_index(int code) { return 29 + code; }

bool has(int c, int trait) { return find_trait(c, trait) != -1; }

// The eight derived attributes in the order Str, Vit, Dex, Agi, Mag, Cha, Int, Com.
struct Attributes {
    int64_t v[8];
};
enum { A_STR, A_VIT, A_DEX, A_AGI, A_MAG, A_CHA, A_INT, A_COM };

// Takes the first attributes in enum order: a count of 5 is Str to Mag, 7 leaves out Com, 8 is the
// whole set.
void add_all(Attributes& a, int amount, int count) {
    for (int k = 0; k < count; ++k) a.v[k] += amount;
}

// Stored levels and base values come from files and are not range-checked there, so the
// maxima and attributes are worked out in 64 bits and kept within +-DERIVED_STAT_LIMIT, far
// beyond anything a valid file gives, so that later percentages of them stay within an int.
// A level beyond +-LEVEL_LIMIT is taken as that limit, which keeps the 64-bit products exact.
constexpr int64_t LEVEL_LIMIT = 1000000;

int64_t bounded(int64_t v) { return std::clamp<int64_t>(v, -DERIVED_STAT_LIMIT, DERIVED_STAT_LIMIT); }

// Two element digits, each 1 .. 6: 25 passes, while 27 and 50 do not.
bool is_valid_double(int code) {
    int x = code / 10;
    int y = code % 10;
    return code >= 11 && code <= 66 && x >= 1 && x <= 6 && y >= 1 && y <= 6;
}

}  // namespace

// Shifts the working percentages for one element. Ints 0 .. 5 of m are the power of elements 1 ..
// 6, ints 10 .. 15 the resistance. Strength 0 is the character's own element and 1 an item's; 2
// and 3 are the same two for a doubled element. Element 1 at strength 0 turns a neutral 100 into
// power 110 for itself and 92 for elements 2 and 3, and into resistance 130, 92 and 130 for
// elements 1, 2 and 3.
void apply_single_element(int m[ELEMENT_MODIFIER_COUNT], int c, int element, int strength) {
    int d = 0, b = 0, x = 0;
    switch (strength) {
        case 0:
            d = 10;
            b = 8;
            x = 30;
            break;
        case 1:
            d = 5;
            b = 4;
            x = 20;
            break;
        case 2:
            d = 15;
            b = 8;
            x = 40;
            break;
        case 3:
            d = 10;
            b = 4;
            x = 30;
            break;
        default: break;
    }
    switch (element) {
        case 1:
            m[0] += d;
            m[1] -= b;
            m[2] -= b;
            m[10] += x;
            m[11] -= b;
            m[12] += x;
            break;
        case 2:
            m[1] += d;
            m[3] -= b;
            m[0] -= b;
            m[11] += x;
            m[13] -= b;
            m[10] += x;
            break;
        case 3:
            m[2] += d;
            m[0] -= b;
            m[3] -= b;
            m[12] += x;
            m[10] -= b;
            m[13] += x;
            break;
        case 4:
            m[3] += d;
            m[2] -= b;
            m[1] -= b;
            m[13] += x;
            m[12] -= b;
            m[11] += x;
            break;
        case 5:
            m[4] += d;
            m[5] -= x;
            m[14] += x;
            m[15] += x;
            for (int k = 10; k <= 13; ++k) m[k] -= b;
            // Goes straight into the stats row and not into m, with the same 5 at each strength.
            // The resistances must therefore be cleared before this is called, or the 5 would pile
            // up with each calculation.
            if (is_character_row(c)) g_character_stats[c][STATS_INT_RESIST_ALL] += 5;
            break;
        case 6:
            m[5] += d;
            m[4] -= x;
            m[15] += x;
            m[14] -= x;
            for (int k = 10; k <= 13; ++k) m[k] += b;
            break;
        default: break;
    }
}

// Splits an element code into single elements. Source 0 means the character, other values an item,
// which counts less. Code 12 from a character applies elements 1 and 2 one after the other: power
// 1 becomes 100 + 10 - 8 = 102 and resistance 1 becomes 160. Code 11 is one application at the
// stronger strength 2, giving power 115. Codes that fit no branch, 0 among them, change nothing.
void apply_element_modifiers(int source, int code, int m[ELEMENT_MODIFIER_COUNT], int c) {
    int strength = source == 0 ? 0 : 1;
    if (code >= 1 && code <= 6) {
        apply_single_element(m, c, code, strength);
    } else if (is_valid_double(code)) {
        int x = code / 10;
        int y = code % 10;
        if (x == y) {
            apply_single_element(m, c, x, strength + 2);
        } else {
            apply_single_element(m, c, x, strength);
            apply_single_element(m, c, y, strength);
        }
    } else if (code == 90) {
        // Raises and lowers overlap here, since each element also takes from its opposites; the
        // order does not matter because they are all plain additions.
        for (int e = 1; e <= 6; ++e) apply_single_element(m, c, e, strength);
    }
}

// Kinds and values are matched by position in their two packed words, and each value counts
// double: values 10020005 add 20, 40 and 10 to the kinds in the same three groups. A kind outside
// the known range is ignored.
void add_resistances(int values, int kinds, int c) {
    if (!is_character_row(c)) return;
    CharacterStatsRecord& s = g_character_stats[c];
    const int kind_groups[3] = {millions_part(kinds), thousands_group(kinds), units_group(kinds)};
    const int value_groups[3] = {millions_part(values), thousands_group(values), units_group(values)};
    for (int g = 0; g < 3; ++g) {
        int kind = kind_groups[g];
        int v = value_groups[g];
        if (kind == RESIST_ALL) {
            s[STATS_INT_RESIST_ALL] += 2 * v;
        } else if (kind >= RESIST_POISON && kind <= RESIST_ITEM_DOWN) {
            s[stats_resist_index(kind)] += 2 * v;
        }
    }
}

int condition_factor(const CharacterRecord& ch) {
    return condition_factor_of(ch.needs, character_status(ch, STATUS_INJURY));
}

// Percentage applied to attributes, from 100 down to 10. Hunger 500 gives 100 - 140 / 5 = 72,
// sleepiness 250 takes off 60 / 3 = 20, and an injury of 10 takes off 20 more, leaving 32.
int condition_factor_of(int needs, int injury) {
    const int hunger = millions_part(needs);
    const int sleepiness = thousands_group(needs);
    int cond = 100;
    // This sets the factor instead of lowering it, so hunger has to come before sleepiness and
    // injury. The base of 360 makes the penalty start with a step, at 92 for hunger 400.
    if (hunger >= 400) cond = 100 - (hunger - 360) / 5;
    if (sleepiness >= 200) cond -= (sleepiness - 190) / 3;
    if (injury >= 70)
        cond -= 80;
    else if (injury >= 40)
        cond -= 40;
    else if (injury >= 1)
        cond -= 20;
    if (cond < 10) cond = 10;
    return cond;
}

// Recalculates the whole stats row of one character. With keep_current 0 the current values are
// refilled; otherwise they are kept and only cut to the new maxima. The order of the steps is part
// of the result: a bonus added before a percentage step is scaled by it, one added after is not.
void compute_derived_stats(int c, int keep_current) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    CharacterStatsRecord& s = g_character_stats[c];
    // Growth counts from level 1, where the maxima equal the base values. At level 11 with base
    // Str 20 and Vit 10, HP gains 10 * 1500 / 100 = 150. The lower limit of 500 gives at least 5
    // HP a level.
    const int64_t lv = std::clamp<int64_t>(ch.level, -LEVEL_LIMIT, LEVEL_LIMIT);

    // 1. Maxima from level and base values.
    int64_t max_hp = bounded(
        ch.base_hp + (lv - 1) * std::max<int64_t>(50 * (int64_t{ch.base_str} + ch.base_vit), 500) / 100);
    if (ch.kind == CHARACTER_KIND_TEMPLATE) {
        // The reverse of the identity that create_character_from_unit_type stores. The range check
        // keeps an unrelated identity from indexing the unit type table.
        int type = ch.identity - 10000;
        if (type >= 1 && type <= UNIT_TYPE_LAST && g_unit_types[type].unit_class == 0)
            max_hp = max_hp * 75 / 100;
    }
    // Multiplying by the levels before dividing keeps the fraction: base Mag 7 gives 210, so level
    // 11 adds 21 and not 20.
    int64_t max_mp = bounded(ch.base_mp + (lv - 1) * std::max<int64_t>(30 * int64_t{ch.base_mag}, 200) / 100);
    int64_t max_st = bounded(ch.base_st + (lv - 1) * std::max<int64_t>(25 * int64_t{ch.base_vit}, 200) / 100);
    int64_t max_ap = bounded(
        ch.base_ap +
        (lv - 1) * std::max<int64_t>(10 * (int64_t{ch.base_int} + ch.base_dex + ch.base_agi), 200) / 100);
    Attributes a{{ch.base_str, ch.base_vit, ch.base_dex, ch.base_agi, ch.base_mag, ch.base_cha, ch.base_int,
                  ch.base_com}};

    // 2. Traits on maxima and attributes.
    if (has(c, 174) && has_party_member_of_gender(1, c)) max_ap += 40;
    // The bonuses of 174 and 175 depend on the other party members, so they go stale when the
    // party changes; refresh_party_stat_bonuses recalculates the holders.
    if (has(c, 175) && has_party_member_of_gender(0, c)) max_ap += 40;
    if (has(c, 177)) a.v[A_CHA] += 2;
    if (has(c, 179)) {
        a.v[A_INT] += 2;
        a.v[A_COM] += 2;
    }
    if (has(c, 180)) {
        a.v[A_INT] += 2;
        a.v[A_CHA] -= 2;
    }
    if (has(c, 181)) a.v[A_INT] += 2;
    if (has(c, 184)) {
        a.v[A_CHA] += 1;
        a.v[A_AGI] += 1;
        a.v[A_VIT] -= 1;
    }
    if (has(c, 185)) {
        a.v[A_VIT] += 2;
        a.v[A_CHA] -= 2;
    }
    // Hours 5 and 18 both count as day. The clock is read only here, so a holder of 186 or 187
    // changes at dusk or dawn only when the stats are calculated again.
    const bool daytime = g_clock_hour >= 5 && g_clock_hour <= 18;
    if (has(c, 186)) add_all(a, daytime ? 1 : -1, 5);
    if (has(c, 187)) add_all(a, daytime ? -1 : 1, 5);
    if (has(c, 81) && character_battle_hold(ch) > 0) {
        int battle = millions_part(ch.battle_join);
        if (battle >= 1 && battle < BATTLE_ROWS) {
            // The battle row is read as plain ints, so this index depends on the layout of the
            // record. The bonus needs the thousands group of that int to equal the one in the
            // character's battle_join.
            int word26 = reinterpret_cast<const int*>(&g_battles[battle])[26];
            if (word26 > 0 && thousands_group(word26) == thousands_group(ch.battle_join)) add_all(a, 4, 8);
        }
    }
    if (has(c, 76)) {
        add_all(a, 2, 5);
        a.v[A_CHA] += 1;
        a.v[A_INT] += 1;
    }
    if (has(c, 21)) {
        // Scales what was added so far, but not the equipment of step 9: a base AP of 100 with the
        // 40 of trait 174 becomes 210.
        max_hp = max_hp * 350 / 100;
        max_mp = max_mp * 300 / 100;
        max_st = max_st * 300 / 100;
        max_ap = max_ap * 150 / 100;
    }

    // 3. Condition factor from hunger, sleepiness and injury.
    const int cond = condition_factor(ch);

    // 4. Condition and stat statuses.
    for (int k = 0; k < 5; ++k) {
        // Statuses 1 .. 49 lower and 51 .. 99 raise; 0 and 50 do nothing. This loop relies on the
        // statuses having the same order as the first five attributes. With a condition of 72, a
        // raising status gives a factor of 102.
        int st = character_status(ch, STATUS_STR + k);
        int factor = cond;
        if (st >= 51 && st <= 99)
            factor += 30;
        else if (st >= 1 && st <= 49)
            factor -= 30;
        if (factor < 10) factor = 10;
        a.v[k] = factor * a.v[k] / 100;
    }
    // Int and Com have no status of their own and take the condition alone. Cha is not scaled at
    // all.
    a.v[A_INT] = cond * a.v[A_INT] / 100;
    a.v[A_COM] = cond * a.v[A_COM] / 100;

    // 5. Trait 22, and 157 with it.
    if (has(c, 22)) {
        a.v[A_COM] += 5;
        // Trait 157 counts only together with 22. The count of 7 leaves out Com, which has just
        // had its 5.
        if (has(c, 157)) add_all(a, 1, 7);
    }

    // 6. Food effect.
    const int food = units_group(ch.buffs);
    // The units digit picks the attribute and the tens give the amount: 23 adds 3 to Dex, 49 adds
    // 5 to all eight. Multiples of ten have no target and are excluded, as target - 1 would be -1.
    if (food >= 1 && food <= 49 && food % 10 >= 1) {
        int amount = (food - 1) / 10 + 1;
        int target = food % 10;
        if (target == 9)
            add_all(a, amount, 8);
        else
            a.v[target - 1] += amount;
    }

    // 7. Trait 62 by the maximum computed so far.
    if (keep_current == 1 && has(c, 62) && int64_t{s.current_hp} * 100 <= max_hp * 20) {
        // The test compares with the maximum before equipment: at 500, a current HP of 100 still
        // qualifies. It is limited to mode 1, since a full restore is about to replace the current
        // HP.
        a.v[A_STR] += 5;
        a.v[A_DEX] += 5;
        a.v[A_VIT] += 10;
        a.v[A_AGI] += 10;
        a.v[A_MAG] += 5;
    }

    // 8. Resistances and element work values.
    for (int k = 29; k <= 43; ++k) s[k] = 0;
    // Working percentages with 100 as neutral. Only ints 0 .. 5 and 10 .. 15 reach the result in
    // step 16.
    int m[ELEMENT_MODIFIER_COUNT];
    std::fill(m, m + ELEMENT_MODIFIER_COUNT, 100);
    // A character without an element has weaker power in all six but a little more resistance.
    if (ch.element == 0) {
        for (int k = 0; k < 6; ++k) {
            m[k] = 80;
            m[10 + k] = 110;
        }
    } else if ((ch.element >= 1 && ch.element <= 6) || is_valid_double(ch.element)) {
        apply_element_modifiers(0, ch.element, m, c);
        if (ch.element == ELEMENT_LIGHT) s[STATS_INT_RESIST_ALL] += 20;
    }
    if (ch.resist_kinds > 0) add_resistances(ch.resist_values, ch.resist_kinds, c);

    // 9. Equipment bonuses of the first eight slots.
    for (int k = 0; k < BONUS_EQUIPMENT_SLOTS; ++k) {
        int item = ch.equipment[k];
        if (item <= 0) continue;
        const ItemRecord* it = item_at(item);
        if (!it) continue;
        // Item bonuses come after the condition factor and trait 21, so a starving character still
        // gets them in full.
        max_hp += it->bonus_hp;
        max_mp += it->bonus_mp;
        max_st += it->bonus_st;
        a.v[A_STR] += it->bonus_str;
        a.v[A_VIT] += it->bonus_vit;
        a.v[A_DEX] += it->bonus_dex;
        a.v[A_AGI] += it->bonus_agi;
        a.v[A_MAG] += it->bonus_mag;
        a.v[A_CHA] += it->bonus_cha;
        max_ap += it->bonus_ap;
        a.v[A_INT] += it->bonus_int;
        a.v[A_COM] += it->bonus_com;
        apply_element_modifiers(1, millions_part(it->attack_types), m, c);
        if (it->resist_kinds > 0) add_resistances(it->resist_values, it->resist_kinds, c);
        s.magic_attack += units_group(it->attack);
    }

    // 10. Race.
    switch (millions_part(ch.race)) {
        case RACE_SLIME:
            m[10] -= 30;
            m[11] += 30;
            m[12] -= 30;
            break;
        case RACE_GHOST:
            // Assigned and not added, so the race replaces what the row and the equipment gave for
            // these kinds. That is why this step follows step 9.
            s[stats_resist_index(RESIST_POISON)] = RESIST_IMMUNE;
            s[stats_resist_index(RESIST_PARALYSIS)] = RESIST_IMMUNE;
            s[stats_resist_index(RESIST_STONE)] = RESIST_IMMUNE;
            m[10] -= 30;
            m[14] -= 40;
            break;
        case RACE_DEMON:
            m[14] -= 30;
            m[15] += 30;
            break;
        case RACE_UNDEAD:
            s[stats_resist_index(RESIST_POISON)] = 50;
            m[10] -= 30;
            m[14] -= 40;
            break;
        default: break;
    }

    // 11. Traits on resistances.
    if (has(c, 109)) s[stats_resist_index(RESIST_SLEEP)] += 25;
    if (has(c, 178)) {
        max_ap -= 10;
        s[stats_resist_index(RESIST_STUN)] += 10;
        s[stats_resist_index(RESIST_STAT_DOWN)] += 10;
        s[stats_resist_index(RESIST_PANIC)] += 10;
    }
    if (has(c, 183)) {
        s[stats_resist_index(RESIST_SILENCE)] += 10;
        s[stats_resist_index(RESIST_SEAL)] += 10;
        s[stats_resist_index(RESIST_PANIC)] += 10;
        s[stats_resist_index(RESIST_SLEEP)] += 10;
    }

    // 12. Floor of the working percentages.
    for (int k = 0; k < ELEMENT_MODIFIER_COUNT; ++k)
        if (m[k] < 10) m[k] = 10;

    // The maxima are final from here on; the later steps touch only attributes, resistances and
    // element percentages. Storing them now lets the restore below copy them.
    s.max_hp = static_cast<int>(bounded(max_hp));
    s.max_mp = static_cast<int>(bounded(max_mp));
    s.max_st = static_cast<int>(bounded(max_st));
    s.max_ap = static_cast<int>(bounded(max_ap));

    // 13. Full restore.
    if (keep_current == 0) {
        s.current_hp = s.max_hp;
        s.current_mp = s.max_mp;
        s.current_st = s.max_st;
        s.current_ap = s.max_ap;
    }

    // 14. More traits.
    if (has(c, 84)) {
        add_all(a, 3, 8);
        for (int k = 10; k <= 13; ++k) m[k] += 10;
        // These changes come after the floor of step 12, so a value can fall below 10 again: a
        // floored 10 becomes -40 here and is stored as 0 by step 16.
        m[4] -= 50;
        m[14] -= 30;
        m[5] += 30;
        m[15] += 50;
    }
    if (has(c, 159)) {
        add_all(a, 3, 5);
        s[STATS_INT_RESIST_ALL] -= 50;
    }
    if (has(c, 164) && character_sex(ch) == 1) add_all(a, 1, 7);
    if (has(c, 190)) s[stats_resist_index(RESIST_BLIND)] = RESIST_IMMUNE;
    // Traits 144 .. 149 belong to the power of elements 1 .. 6 in order, and 150 .. 155 below to
    // their resistance.
    for (int k = 0; k < 6; ++k)
        if (has(c, 144 + k)) m[k] += 10;
    if (has(c, 169))
        for (int k = 0; k < 6; ++k) m[k] += 5;
    for (int k = 0; k < 6; ++k)
        if (has(c, 150 + k)) m[10 + k] += 25;
    if (has(c, 168)) {
        m[10] += 5;
        for (int k = 11; k <= 15; ++k) m[k] += 12;
    }

    // 15. Element statuses.
    for (int k = 0; k < 6; ++k) {
        // Uses the same halves as step 4: 51 .. 99 raises, 1 .. 49 lowers, 0 and 50 are neutral.
        int st = character_status(ch, STATUS_FIRE + k);
        if (st >= 51 && st <= 99) {
            m[k] += 10;
            m[10 + k] += 30;
        } else if (st >= 1 && st <= 49) {
            m[k] -= 30;
            m[10 + k] -= 20;
        }
    }

    // 16. Element values.
    for (int k = 0; k < 6; ++k) {
        int power = std::clamp(m[k], 0, ELEMENT_VALUE_MAX);
        int resist = std::clamp(m[10 + k], 0, ELEMENT_VALUE_MAX);
        // Packs both into one int: power 110 and resistance 130 give 110130000. The limit of 300
        // keeps each within its three digits.
        s[STATS_INT_ELEMENTS + k] = power * 1000000 + resist * 1000;
    }

    // Attributes are stored only now, because traits up to step 14 still change them. The final
    // range of 3 .. 99 is applied by clamp_current_stats.
    s.str = static_cast<int>(bounded(a.v[A_STR]));
    s.vit = static_cast<int>(bounded(a.v[A_VIT]));
    s.dex = static_cast<int>(bounded(a.v[A_DEX]));
    s.agi = static_cast<int>(bounded(a.v[A_AGI]));
    s.mag = static_cast<int>(bounded(a.v[A_MAG]));
    s.cha = static_cast<int>(bounded(a.v[A_CHA]));
    s.intelligence = static_cast<int>(bounded(a.v[A_INT]));
    s.com = static_cast<int>(bounded(a.v[A_COM]));

    // 17. Elements of the arts that follow the character.
    for (int k = 0; k < 30; ++k) {
        ArtRecord& art = g_arts[c][k];
        int type = art.art_type;
        if (type < 1 || type >= ART_TYPE_ROWS) continue;
        const ArtTypeRecord& master = g_art_types[type];
        // This writes into the character's own art row and not the master, so the element is
        // renewed whenever the character's element changes and the stats are recalculated.
        if (master.element == 7) art.element = ch.element;
        if (master.weapon_kind == 36) {
            // Chooses the element with the highest growth among ints 15 .. 20. Only whole hundreds
            // are compared and a tie keeps the earlier one: 3550 and 3590 both count as 35. It
            // runs second, so it overrides the rule above.
            const CharacterGrowthRecord& g = g_character_growth[c];
            int best = 0;
            for (int e = 1; e < 6; ++e)
                if (g[15 + e] / 100 > g[15 + best] / 100) best = e;
            art.element = best + 1;
        }
    }

    // 18. Clamps.
    clamp_current_stats(c);
}

// Names the two traits whose AP bonus depends on the party; a new trait of that sort has to be
// added here as well as in step 2.
bool has_party_bonus_trait(int character) { return has_either_trait(character, 174, 175); }

void refresh_party_stat_bonuses(int leader) { refresh_party_stat_bonuses(leader, nullptr); }

// Recalculates the members of the leader's party that hold a party trait, keeping their current
// values. The optional seen array remembers the trait answer between calls: 0 is not asked yet, 1
// no, 2 yes. It is indexed by character number, must start zeroed, and is valid only while traits
// stay the same. It saves the trait search, not the recalculation.
void refresh_party_stat_bonuses(int leader, signed char* seen) {
    if (!is_character_row(leader)) return;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = g_parties[leader].members[k];
        if (!is_character_row(m) || g_characters[m].state <= 0) continue;
        bool has = false;
        if (seen == nullptr) {
            has = has_party_bonus_trait(m);
        } else {
            if (seen[m] == 0) seen[m] = has_party_bonus_trait(m) ? 2 : 1;
            has = seen[m] == 2;
        }
        if (has) compute_derived_stats(m, 1);
    }
}

void compute_all_derived_stats(int keep_current) {
    // Set before the loop so that row 19 is not handled as a template, which would bring in the
    // unit type and soldier unit rules.
    g_characters[19].kind = CHARACTER_KIND_TEMPORARY;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].state > 0) compute_derived_stats(c, keep_current);
}

// Brings current values, attributes and merit back into range after a change. The maxima must
// already be stored.
void clamp_current_stats(int c) {
    if (!is_character_row(c)) return;
    CharacterRecord& ch = g_characters[c];
    CharacterStatsRecord& s = g_character_stats[c];
    // A negative maximum counts as 0, because std::clamp needs its lower bound not to exceed the
    // upper.
    s.current_hp = std::clamp(s.current_hp, 0, std::max(s.max_hp, 0));
    s.current_mp = std::clamp(s.current_mp, 0, std::max(s.max_mp, 0));
    s.current_st = std::clamp(s.current_st, 0, std::max(s.max_st, 0));
    s.current_ap = std::clamp(s.current_ap, 0, std::max(s.max_ap, 0));
    for (int* v : {&s.str, &s.vit, &s.dex, &s.agi, &s.mag, &s.cha, &s.intelligence, &s.com})
        *v = std::clamp(*v, ATTRIBUTE_MIN, ATTRIBUTE_MAX);
    // The unit store is updated after the clamping, so that it is called with the row already in
    // range. Creatures start with profile 0 and are passed over.
    if (ch.kind == CHARACTER_KIND_TEMPLATE && ch.profile_id >= 1 && ch.profile_id <= SOLDIER_UNIT_LAST)
        store_soldier_unit_condition(c, 1);
    int achiev = character_achiev(ch);
    int infl = ch.merit_influence % 10000;
    // Influence may not exceed achievement. Multiplying by 10001 writes the same number into both
    // halves: 250040 becomes 250025.
    if (infl > achiev) ch.merit_influence = achiev * 10001;
}

// Summarises how the character fights: stance, number of near and far arts, leading element, best
// weapon skill and kinds of support art. It depends on equipment, arts and growth, so it has to
// run again after any of them changes.
void update_combat_style(int c) {
    if (!is_character_row(c)) return;
    const CharacterRecord& ch = g_characters[c];
    CharacterStatsRecord& s = g_character_stats[c];

    // 1. Stance from the first hand weapon.
    s.combat_stance = 0;
    // The first hand holding an item of kind 1 .. 13 decides, and the search stops there. Kinds 9
    // .. 13 leave the stance at 0, even if the other hand holds a weapon that would set one.
    for (int k = 0; k < 2; ++k) {
        const ItemRecord* it = item_at(ch.equipment[k]);
        if (!it || it->kind < 1 || it->kind > 13) continue;
        if (it->kind <= 5)
            s.combat_stance = 1;
        else if (it->kind == 6)
            s.combat_stance = 3;
        else if (it->kind == 7)
            s.combat_stance = 2;
        else if (it->kind == 8)
            s.combat_stance = 4;
        break;
    }

    // 2. Usable arts.
    int close = 1, ranged = 0;
    int school[6] = {0, 0, 0, 0, 0, 0};
    bool flag[8] = {false, false, false, false, false, false, false, false};  // A .. H
    for (int k = 0; k < 30; ++k) {
        const ArtRecord& art = g_arts[c][k];
        if (art.art_type <= 0) continue;
        int kind = art.weapon_kind;
        // Arts of these weapon kinds count only when get_art_item finds an item for them. Kind 14
        // and kinds from 30 up need none.
        if (kind >= 1 && kind <= 29 && kind != 14 && get_art_item(k, c) <= 0) continue;
        if (millions_part(art.form) == 0) {
            // Classes other than 0, 1 and 2 are in neither count, but the art still adds to its
            // element below.
            int range_class = thousands_group(art.form);
            if (range_class == 0 || range_class == 2)
                ++close;
            else if (range_class == 1)
                ++ranged;
            int e = art.element;
            if (e >= 1 && e <= 6) {
                ++school[e - 1];
            } else if (is_valid_double(e)) {
                // A double element counts once for each digit, so 33 adds two to the third school.
                // Code 90 adds one to each of the first four only.
                ++school[e / 10 - 1];
                ++school[e % 10 - 1];
            } else if (e == 90) {
                for (int x = 0; x < 4; ++x) ++school[x];
            }
        } else {
            // The first three of the four support codes; the last pair takes no part.
            const int codes[3] = {millions_part(art.support_codes), ten_thousands_pair(art.support_codes),
                                  hundreds_pair(art.support_codes)};
            // One art can set several flags, and a flag stays set however many arts share it.
            for (int code : codes) {
                if (code == 1)
                    flag[0] = true;
                else if (code == 2)
                    flag[1] = true;
                else if (code == 3)
                    flag[2] = true;
                else if (code == 4)
                    flag[3] = true;
                else if (code == 14)
                    flag[4] = true;
                else if ((code >= 5 && code <= 13) || code == 20)
                    flag[5] = true;
                else if (code >= 21 && code <= 35)
                    flag[6] = true;
                else if (code >= 40 && code <= 63)
                    flag[7] = true;
            }
        }
    }
    // 3. Counts.
    s.near_arts = close;
    s.far_arts = ranged;
    // 4. School.
    int best = 0;
    // The strict comparison lets the lower element win a tie; the sixth must also beat the best of
    // the first five.
    for (int x = 1; x < 5; ++x)
        if (school[x] > school[best]) best = x;
    if (school[5] > 0 && school[5] > school[best]) best = 5;
    s.art_school = school[best] > 0 ? best + 1 : 0;
    // 5. Best weapon skill.
    const CharacterGrowthRecord& g = g_character_growth[c];
    // Int 14 wins a tie with int 1, and the later ones must be strictly higher. With no skill at
    // all the result is 14.
    int skill = g[14] < g[1] ? 1 : 14;
    for (int x = 2; x <= 8; ++x)
        if (g[x] > g[skill]) skill = x;
    if (g[9] > g[skill]) skill = 9;
    s.best_weapon_skill = skill;
    // 6. Art kind flags.
    s.art_kind_flags[0] = flag[0] * 10000 + flag[1] * 1000 + flag[2] * 100 + flag[3] * 10 + flag[4];
    // One decimal digit for each flag, read from the left: A and E alone give 10001 in the first
    // word, F and H give 10100 in this one.
    s.art_kind_flags[1] = flag[5] * 10000 + flag[6] * 1000 + flag[7] * 100;
}

// Only hints to the processor cache; results are the same without it. It is of use shortly before
// update_combat_style for the same character.
void prefetch_combat_style_rows(int c) {
    if (!is_character_row(c)) return;
    // Only the first int of each art row is read for an empty slot, one line in every
    // row; a row of 30 arts spans more than a page, where the hardware stops guessing.
    for (int k = 0; k < ART_SLOTS; ++k) __builtin_prefetch(&g_arts[c][k].art_type);
    __builtin_prefetch(&g_characters[c].equipment[0]);
}

void update_all_combat_styles() {
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].state > 0) update_combat_style(c);
}

// Returns 1 for a character that fights from a distance, going by the stance last stored by
// update_combat_style. Stance 2 also looks at the hands as they are now.
int is_ranged_fighter(int c) {
    if (!is_character_row(c)) return 0;
    const CharacterStatsRecord& s = g_character_stats[c];
    switch (s.combat_stance) {
        case 0: return s.near_arts < 1 ? 1 : 0;
        case 2: {
            const CharacterRecord& ch = g_characters[c];
            const ItemRecord* right = item_at(ch.equipment[0]);
            // When the right hand does not hold kind 7, the left hand is taken without checking
            // its kind.
            const ItemRecord* staff = (right && right->kind == 7) ? right : item_at(ch.equipment[1]);
            if (!staff) return 0;
            // Ranged when twice the units group reaches the millions part: 40 and 20 qualify, 40
            // and 19 do not.
            return 2 * units_group(staff->attack) >= millions_part(staff->attack) ? 1 : 0;
        }
        case 3:
        case 4: return 1;
        default: return 0;
    }
}

// Recreates the item lists of all characters from the item table in one pass. Clearing comes
// first, as the pass only fills empty slots and raises counts.
void rebuild_character_items(BagSettling bags) {
    for (int c = 0; c <= CHARACTER_LAST; ++c) {
        CharacterItemsRecord& r = g_character_items[c];
        // Kept across the clearing, because nothing in the item pass could restore it.
        int chest = r.chest_object;
        for (int k = 0; k < 240; ++k) r[k] = 0;
        r.chest_object = chest;
    }
    for (int item = 1; item <= ITEM_LAST_ROW; ++item) {
        ItemRecord& it = g_items[item];
        if (it.type <= 0) continue;
        const int container = millions_part(it.container);
        const int o = it.owner;
        // An item with an invalid owner is not listed, though its container word may still be
        // adjusted.
        const bool owner_ok = is_character_id(o);
        switch (container) {
            case 1:
                it.container = set_ten_thousands_pair(it.container, 1);
                if (owner_ok) {
                    CharacterItemsRecord& r = g_character_items[o];
                    // Takes the first empty slot, so lists come out in item order without gaps.
                    // When the list is full the item keeps its owner but is neither listed nor
                    // counted.
                    for (int k = 0; k < OWN_ITEM_SLOTS; ++k)
                        if (r.own[k] == 0) {
                            r.own[k] = item;
                            ++r.own_count;
                            break;
                        }
                }
                break;
            case 2:
                // Only for a leader who is alone in the party, and only when the caller asks for
                // it; other shared items keep their pair.
                if (bags == BagSettling::LoneLeaders && owner_ok && g_characters[o].party == o &&
                    g_parties[o].count == 1)
                    it.container = set_ten_thousands_pair(it.container, 1);
                if (owner_ok) {
                    CharacterItemsRecord& r = g_character_items[o];
                    for (int k = 0; k < SHARED_BAG_SLOTS; ++k)
                        if (r.shared_bag[k] == 0) {
                            r.shared_bag[k] = item;
                            ++r.bag_count;
                            break;
                        }
                }
                break;
            case 3:
                it.container = set_ten_thousands_pair(it.container, 1);
                if (owner_ok) {
                    CharacterItemsRecord& r = g_character_items[o];
                    for (int k = 0; k < SHOP_STOCK_SLOTS; ++k)
                        if (r.shop_stock[k] == 0) {
                            r.shop_stock[k] = item;
                            ++r.stock_count;
                            break;
                        }
                }
                break;
            case 9:
                // Each stock is a single reference and not a list, so with two such items of one
                // owner the higher item row stays.
                if (owner_ok) {
                    if (it.type == 58)
                        g_character_items[o].food_stock = item;
                    else if (it.type == 59)
                        g_character_items[o].medical_stock = item;
                }
                break;
            default: break;
        }
    }
}

// Closes the gaps left by removed items and recounts, for one character and without reading the
// item table.
void compact_character_items(int c) {
    if (!is_character_row(c)) return;
    CharacterItemsRecord& r = g_character_items[c];
    auto compact = [](int* list, int size) {
        // Works in place, since n never runs ahead of k, and keeps the order: 7, 0, 9, 0 becomes
        // 7, 9, 0, 0 with a count of 2.
        int n = 0;
        for (int k = 0; k < size; ++k)
            if (list[k] != 0) list[n++] = list[k];
        for (int k = n; k < size; ++k) list[k] = 0;
        return n;
    };
    r.own_count = compact(r.own, OWN_ITEM_SLOTS);
    r.bag_count = compact(r.shared_bag, SHARED_BAG_SLOTS);
    r.stock_count = compact(r.shop_stock, SHOP_STOCK_SLOTS);
    // Drops the digits from ten thousands up and keeps the lower four: 30045 becomes 45.
    g_character_stats[c].items_changed %= 10000;
}
