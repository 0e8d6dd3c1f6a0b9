/*
 * Decides whether a hit's extra effect takes hold, how strong it is, and writes the outcome into
 * the hit's result row. try_extra_effect drives the rest: it asks for the chance, rolls against it
 * and only then computes the amount. Element damage also weighs the user's attack affinity against
 * the target's resistance affinity, both read from packed character stats. Drains read the damage
 * already stored in the same row, so that has to be in place before the roll.
 */
#include "battle/extra_effects.h"

#include "battle/attack_values.h"
#include "battle/hit_tests.h"
#include "battle/party_services.h"
#include "characters/trait_queries.h"
#include "items/arts.h"
#include "items/item_tables.h"
#include "kit/kit.h"
#include "state/battle.h"
#include "state/characters.h"

namespace {

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Specific resistance code of the extra-effect codes 2..24.
int specific_resistance(int code) {
    switch (code) {
        case 2: return RESIST_POISON;
        case 3: return RESIST_PARALYSIS;
        case 4: return RESIST_STUN;
        case 5: return RESIST_STONE;
        case 6: return RESIST_BLIND;
        case 7:
        case 8:
        case 9:
        case 10:
        case 11: return RESIST_STAT_DOWN;
        case 12: return RESIST_SILENCE;
        case 13: return RESIST_SEAL;
        case 14: return RESIST_PANIC;
        case 15: return RESIST_SLEEP;
        case 16: return RESIST_HEAVY;
        case 23:
        case 24: return RESIST_ITEM_DOWN;
        default: return code >= 17 && code <= 22 ? RESIST_ELEMENT_DOWN : 0;
    }
}

// Resistance value of a resistance code 1..14 (int 29 + code of the stats); 0 outside.
int resistance(int c, int code) {
    if (code < 1 || code > 14) return 0;
    return g_character_stats[c].resistances[code - 1];
}

// Both percents share one number per element: 120095000 holds attack 120 in the millions and
// resistance 95 in the thousands. Elements count from 1, hence the e - 1.
int attack_percent(int c, int e) { return g_character_stats[c].elements[e - 1] / 1000000; }
int resist_percent(int c, int e) { return g_character_stats[c].elements[e - 1] / 1000 % 1000; }

// The element candidates of a code; the count.
int element_candidates(int element, int* out) {
    if (element >= 1 && element <= 6) {
        out[0] = element;
        return 1;
    }
    if (element == 90) {
        for (int k = 0; k < 4; ++k) out[k] = k + 1;
        return 4;
    }
    if (element >= 11 && element <= 66) {
        const int a = element / 10, b = element % 10;
        if (a < 1 || a > 6 || b < 1 || b > 6) return 0;
        out[0] = a;
        if (a == b) return 1;
        out[1] = b;
        return 2;
    }
    return 0;
}

}  // namespace

// Candidates are used as element indices without a check here, so each must be 1 to 6.
int pick_affinity_stat(int mode, int c, const int* candidates, int count) {
    if ((mode != 0 && mode != 1) || !is_character_id(c) || count < 1) return 0;
    int best = candidates[0];
    for (int k = 1; k < count; ++k) {
        const int e = candidates[k];
        if (mode == 0 ? attack_percent(c, e) > attack_percent(c, best)
                      : resist_percent(c, e) < resist_percent(c, best))
            best = e;
    }
    return best;
}

int get_element_affinity(int element, int c, int mode) {
    if ((mode != 0 && mode != 1) || !is_character_id(c)) return 0;
    int candidates[4];
    const int n = element_candidates(element, candidates);
    if (n == 0) return 0;
    const int e = n == 1 ? candidates[0] : pick_affinity_stat(mode, c, candidates, n);
    if (e < 1 || e > 6) return 0;
    // The result is a distance from the neutral 100: an attack percent of 120 gives 20, a
    // resistance percent of 80 gives -20.
    return mode == 0 ? attack_percent(c, e) - 100 : resist_percent(c, e) - 100;
}

int get_extra_effect_chance(int target, int user, const ExtraEffect& effect) {
    const BattleUnitRecord* U = find_battle_unit(user);
    const BattleUnitRecord* T = find_battle_unit(target);
    // Tested before the units are looked up, so these effects count as certain even when a unit
    // cannot be found.
    if (effect.code == EXTRA_EFFECT_ELEMENT_DAMAGE || effect.code == EXTRA_EFFECT_HP_DRAIN ||
        effect.code == EXTRA_EFFECT_MP_DRAIN || effect.hit == EXTRA_EFFECT_ALWAYS)
        return EXTRA_EFFECT_ALWAYS;
    if (U == nullptr || T == nullptr || !is_character_id(U->character) || !is_character_id(T->character))
        return 0;
    const int u = U->character, t = T->character;
    // With no traits, dex 60 and hit 40 give 70; a counter bonus of 125 percent makes it 87.
    // Against vit 30 and a general resistance of 10 the chance is 47.
    int a = g_character_stats[u].dex / 2 + effect.hit;
    if (carries_trait(u, 8)) a += 10;
    if (carries_trait(u, 180)) a += 4;
    if (carries_trait(u, 137)) a += GetRand(5);
    int f = 100;
    if (U->counter_mode == 1 && U->action_slot >= 0 && U->action_slot < ART_SLOTS &&
        art_counter_effect_bonus(g_arts[u][U->action_slot]))
        f = 125;
    if (unit_guts_beside(*T) == 1) f -= 20;
    a = f * a / 100;
    int r = g_character_stats[t].vit;
    if (carries_trait(t, 137)) r += 5;
    // The halving comes after the percentage and before the resistances are subtracted, so it
    // weakens the attack side alone.
    if (has_trait(t, 10)) a /= 2;
    if (effect.code >= 2 && effect.code <= 24) {
        const int general = resistance(t, RESIST_ALL);
        // A resistance of 150 or more means immunity. Only this check, its twin below and missing
        // units can yield 0, since the final clamp keeps at least 1.
        if (general >= 150) return 0;
        r += general;
    }
    const int specific = resistance(t, specific_resistance(effect.code));
    if (specific >= 150) return 0;
    r += specific;
    return clamp_int(a - r, 1, 100);
}

int get_extra_effect_amount(int user, int target, const ExtraEffect& effect, int art_slot, int row,
                            int which) {
    const int u = unit_character(user);
    const int t = unit_character(target);
    if (u == 0 || t == 0) return 0;
    const int p = effect.power;
    switch (effect.code) {
        case EXTRA_EFFECT_ELEMENT_DAMAGE: {
            int m = g_character_stats[u].mag + 100;
            // Only the first effect slot gains from the art's item, and only when the item's
            // element matches the effect's.
            if (which == 0) {
                const int item = get_art_item(art_slot, u);
                if (is_item_row(item) && g_items[item].type != 0 &&
                    item_element(g_items[item]) == effect.element)
                    m = g_character_stats[u].mag + 125;
            }
            if (carries_trait(u, 9)) m += 20;
            // Mag 50 and power 75 give 150 * 100 / 100 = 150. Against vit 40, mag 30 and a defence
            // sum of 100, 20 + 30 + 10 comes off and 90 remains.
            int a = m * (p + 25) / 100 - g_character_stats[t].vit / 2 - g_character_stats[t].mag -
                    sum_equipment_defence(t, 1) / 10;
            if (a < 1) a = 1;
            const int au = effect.element != 0 ? get_element_affinity(effect.element, u, 0) : 0;
            const int at = effect.element != 0 ? get_element_affinity(effect.element, t, 1) : 0;
            // The roll of 0 to 10 on top of 95 varies the damage around its base. With affinities
            // 10 and 0 and a roll of 5, 90 becomes 110 * 90 / 100 = 99.
            a = (GetRand(10) + au + 95 - at) * a / 100;
            return clamp_int(a, 1, 999);
        }
        case EXTRA_EFFECT_HP_DRAIN:
        case EXTRA_EFFECT_MP_DRAIN: {
            int q = p;
            if (carries_trait(u, 9)) q += 5;
            // A row out of range counts as damage 0, which still ends as a drain of 1.
            const int damage = row >= 0 && row < HIT_RESULT_ROWS ? g_hit_results[row].damage : 0;
            const int a = damage * q / 100;
            return a < 1 ? 1 : a;
        }
        default:
            if (effect.code >= 2 && effect.code <= 24) {
                int level = p;
                if (carries_trait(u, 9)) level += 3;
                // Power 48 with trait 9 makes 51 and is cut to 49.
                return level > 49 ? 49 : level;
            }
            return 0;
    }
}

void try_extra_effect(int row, const ExtraEffect& effect, int user, int target, int art_slot, int which) {
    if (row < 0 || row >= HIT_RESULT_ROWS || (which != 0 && which != 1) || effect.code <= 0) return;
    const int chance = get_extra_effect_chance(target, user, effect);
    // An immune target (chance 0) is never affected, even by a roll of 0.
    if (chance <= 0) return;
    // GetRand(100) returns 0 to 100 inclusive, so a chance of 47 succeeds on 48 of 101 rolls,
    // while 100 and 999 cannot fail.
    if (GetRand(100) > chance) return;
    // The slot is written on success only and not cleared here; after a failed roll it keeps what
    // it held.
    int* slot = which == 0 ? g_hit_results[row].effect1 : g_hit_results[row].effect2;
    slot[0] = effect.code;
    slot[1] = get_extra_effect_amount(user, target, effect, art_slot, row, which);
    slot[2] = effect.element;
}
