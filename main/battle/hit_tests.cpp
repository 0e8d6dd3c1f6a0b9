/*
 * Decides whether an art hits, is parried, is blocked or lands as a critical, and supplies the
 * skill, trait and leader terms those rolls use. The rolls share a pattern: resolve both unit
 * codes and the art, settle the special cases early, build an attacker and a defender figure from
 * skill, level, attributes, traits and statuses, scale by the ST factor, and compare the limited
 * difference with a random number. The hit chance feeds the parry test through the hit result row.
 * The one thing written here is the target's action_item on a parry.
 */
#include "battle/hit_tests.h"

#include "battle/battle_grid.h"
#include "battle/party_services.h"
#include "characters/character_tables.h"
#include "characters/trait_queries.h"
#include "items/arts.h"
#include "items/item_tables.h"
#include "kit/kit.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/characters.h"

namespace {

constexpr int EQUIPMENT_SLOTS = 9;
constexpr int TRAIT_SLOTS = 20;

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

int status_of(int c, int k) { return get_character_status(c, k); }

// Paralysis, stun, stone or a changed speed: the target cannot avoid the hit.
bool is_helpless(int c) {
    return status_of(c, STATUS_PARALYSIS) != 0 || status_of(c, STATUS_STUN) != 0 ||
           status_of(c, STATUS_STONE) != 0 || status_of(c, STATUS_SPEED) != 0;
}

int race_of(int c) { return g_characters[c].race / 1000000; }

const ItemRecord* item_or_null(int item) {
    return is_item_row(item) && g_items[item].type != 0 ? &g_items[item] : nullptr;
}

// Leader command share: Com of the fighting slot-0 character of the unit's side, unless the
// unit's character carries trait 76 (by find_trait when by_find_trait).
int leader_com(int side, int c, bool by_find_trait) {
    // With no fighting leader in slot 0 the share is 0, so losing the leader lowers both the
    // accuracy and the evasion of the whole side.
    const int leader = fighting_leader(side);
    if (leader == 0) return 0;
    if (by_find_trait ? has_trait(c, 76) : carries_trait(c, 76)) return 0;
    return g_character_stats[leader].com;
}

int skill_of(int user_code, int art_slot) {
    const int c = unit_character(user_code);
    return get_art_skill_level(get_art_item(art_slot, c), c, art_slot);
}

int sleepiness_of(int c) { return character_sleepiness(g_characters[c]); }

}  // namespace

// ---------------------------------------------------------------- shared terms

int carries_trait(int c, int trait) {
    if (!is_character_id(c) || trait == 0) return 0;
    // Every slot compared without an early exit (a few vector compares): most look-ups of
    // the hits find nothing, and a battle makes tens of thousands of them.
    int hit = 0;
    for (int k = 0; k < TRAIT_SLOTS; ++k) hit |= g_traits[c][k] == trait;
    if (hit != 0) return 1;
    int equipped = 0;
    // The OR is 0 only when all nine slots are empty, which skips the item look-ups for a
    // character without equipment.
    for (int k = 0; k < EQUIPMENT_SLOTS; ++k) equipped |= g_characters[c].equipment[k];
    if (equipped == 0) return 0;
    for (int k = 0; k < EQUIPMENT_SLOTS; ++k) {
        const ItemRecord* it = item_at(g_characters[c].equipment[k]);
        if (it == nullptr || it->type == 0) continue;
        // An item can list two traits, packed in the millions and thousands parts of one word;
        // both are compared.
        if (millions_part(it->traits_art) == trait || thousands_group(it->traits_art) == trait) return 1;
    }
    return 0;
}

int has_trait(int c, int trait) { return is_character_id(c) && find_trait(c, trait) != -1 ? 1 : 0; }

int battle_st_factor(int c) {
    if (!is_character_id(c)) return 100;
    const int st = g_character_stats[c].current_st;
    // The factor drops in a step below 50 ST: 50 gives 100, 49 gives 89 and 0 gives 40.
    return st >= 50 ? 100 : st + 40;
}

int fighting_leader(int side) {
    if (!is_battle_side_row(side)) return 0;
    const BattleUnitRecord& u = g_battle_sides[side].slots[0];
    if (u.character == 0 || u.down_state != UNIT_FIGHTING || !is_character_id(u.character)) return 0;
    return u.character;
}

int is_weapon_art_kind(int kind) { return kind >= 1 && kind <= 29 && kind != 14 ? 1 : 0; }

int unit_character(int unit_code) {
    const BattleUnitRecord* u = find_battle_unit(unit_code);
    return u != nullptr && is_character_id(u->character) ? u->character : 0;
}

const ArtRecord* unit_art(int unit_code, int art_slot) {
    const int c = unit_character(unit_code);
    if (c == 0 || art_slot < 0 || art_slot >= ART_SLOTS) return nullptr;
    return &g_arts[c][art_slot];
}

// ---------------------------------------------------------------- governing skill

int get_art_skill_index(int item, const ArtRecord& art, int character) {
    // An override on the art wins over its weapon kind, so it has to be read before the kind is
    // looked at.
    const int override_skill = art_skill_override(art);
    if (override_skill != 0) return override_skill;
    const int kind = art.weapon_kind;
    if (kind >= 1 && kind <= 8) return kind;
    // These kinds take their skill from the item in use: an item of kind 3 gives skill 3, and
    // without an item of kind 1 to 8 there is no governing skill.
    if (kind >= 26 && kind <= 29) {
        const ItemRecord* it = item_or_null(item);
        if (it != nullptr && it->kind >= 1 && it->kind <= 8) return it->kind;
        return 0;
    }
    if (kind >= 30 && kind <= 35) return kind - 15;
    // Kind 36 uses the character's highest skill from fire to dark, the lower number winning a
    // tie. If even that one is below 100, the character's own element decides instead, so element
    // 3 gives skill 17.
    if (kind == 36 && is_character_id(character)) {
        int best = SKILL_FIRE;
        for (int s = SKILL_FIRE + 1; s <= SKILL_DARK; ++s)
            if (g_character_growth[character][s] > g_character_growth[character][best]) best = s;
        if (g_character_growth[character][best] < 100) {
            const int e = g_characters[character].element;
            if (e >= 1 && e <= 6) best = 14 + e;
        }
        return best;
    }
    return 0;
}

int get_art_skill_level(int item, int character, int art_slot) {
    if (!is_character_id(character) || art_slot < 0 || art_slot >= ART_SLOTS) return 0;
    const ArtRecord& art = g_arts[character][art_slot];
    if (art_skill_override(art) != 0) {
        const int s = art_skill_override(art);
        // An overridden skill returns here, before the mastery lookup, and so gets no +1000.
        return s >= 0 && s < 50 ? g_character_growth[character][s] : 0;
    }
    const int kind = art.weapon_kind;
    if (kind == 0) return g_characters[character].level * 100;
    const int skill = get_art_skill_index(item, art, character);
    if (skill < 1 || skill >= 50) return 0;
    // Trait number of the mastery that fits the skill. The formulas agree across kinds: kind 3, or
    // kind 27 with an item of kind 3, gives 47; kind 32, or kind 36 with skill 17, gives 55. A
    // change to one formula must keep this match.
    int mastery = 0;
    if (kind >= 1 && kind <= 8)
        mastery = 44 + kind;
    else if (kind >= 26 && kind <= 29)
        mastery = 44 + skill;
    else if (kind >= 30 && kind <= 35)
        mastery = 53 + kind - 30;
    else if (kind == 36)
        mastery = 38 + skill;
    int level = g_character_growth[character][skill];
    if (mastery != 0 && has_trait(character, mastery)) level += 1000;
    return level;
}

int get_art_stat_bonus(int c, int art_slot, int item) {
    if (!is_character_id(c) || art_slot < 0 || art_slot >= ART_SLOTS) return 0;
    const CharacterStatsRecord& s = g_character_stats[c];
    // 1000 HP gives 25 + 20 = 45, so a bonus of 135; trait 21 halves the 45 to 22, giving 66. The
    // cap of 50 limits the bonus to 150, reached at 1200 HP without the trait.
    auto hp_term = [&](int hp) {
        int v = hp / 40 + 20;
        if (has_trait(c, 21)) v /= 2;
        if (v > 50) v = 50;
        return v * 3;
    };
    switch (art_attribute_mix(g_arts[c][art_slot])) {
        case 1: return s.str * 3;
        case 2: return s.dex + s.str * 2;
        case 3: return s.dex * 3;
        case 4: return s.str + s.dex * 2;
        case 5: return s.mag * 3;
        case 6: return s.vit * 3;
        case 7: return s.agi + s.dex + s.str;
        case 8: return hp_term(s.current_hp);
        case 9: return s.cha + s.mag * 2;
        case 10: return s.mag + s.dex + s.str;
        case 11: return hp_term(s.max_hp);
        case 12: return g_characters[c].level + 40;
        case 14: {
            const ItemRecord* it = item_or_null(item);
            return it == nullptr ? 0 : get_durability_current(*it) + it->rarity * 10;
        }
        // The mix follows the kind of the item in use; with no item the bonus is just the
        // character's level.
        case 19: {
            const ItemRecord* it = item_or_null(item);
            if (it == nullptr) return g_characters[c].level;
            switch (it->kind) {
                case 1:
                case 4: return s.dex + s.str * 2;
                case 2:
                case 6:
                case 7: return s.str + s.dex * 2;
                case 3:
                case 5: return s.str * 3;
                case 8: return s.dex * 3;
                default: return 0;
            }
        }
        default: return 0;
    }
}

// ---------------------------------------------------------------- hit test

int roll_art_hit(int user, int target, int art_slot) {
    BattleUnitRecord* U = find_battle_unit(user);
    BattleUnitRecord* T = find_battle_unit(target);
    const ArtRecord* A = unit_art(user, art_slot);
    if (U == nullptr || T == nullptr || A == nullptr || !is_character_id(T->character)) return 0;
    const int u = U->character, t = T->character;
    const int skill = skill_of(user, art_slot);
    // Area kinds above 5 pass an extra roll first, for example 90 at skill 1500 and at most 99. It
    // comes before the sure-hit cases, so even a helpless target can be missed here.
    if (art_area_kind(*A) > 5) {
        int c = skill / 150 + 80;
        if (c > 99) c = 99;
        if (c < GetRand(100)) return 0;
    }
    // 200 is the top of the chance scale, so try_parry sees these sure hits as the strongest
    // possible ones.
    if (is_helpless(t) || U->counter_mode == 1 || A->hit == 999) return 200;

    const CharacterStatsRecord& us = g_character_stats[u];
    const CharacterStatsRecord& ts = g_character_stats[t];
    const ItemRecord* it = item_or_null(get_art_item(art_slot, u));
    int w = it != nullptr ? item_weight(*it) : 0;
    // Enough strength halves the weight penalty: weight 40 costs 20 accuracy at strength 40, but
    // the full 40 at strength 39.
    if (w <= us.str) w /= 2;
    // Level 20, art hit 10, dexterity 30 and a weight term of 20 give 10 + 10 + 150 - 20 = 150.
    int acc = g_characters[u].level / 2 + A->hit + (us.dex + 20) * 3 - w;
    const int ucom = leader_com(unit_code_side(user), u, false);
    // Characters of the template kind get the leader's full command, others half; evasion below
    // uses the same split.
    acc += g_characters[u].kind == CHARACTER_KIND_TEMPLATE ? ucom : ucom / 2;
    acc += skill / 200;
    if (status_of(u, STATUS_BLIND) > 0) acc /= 2;
    if (status_of(u, STATUS_PANIC) > 0) acc = acc * 70 / 100;
    if (carries_trait(u, 137)) acc += GetRand(10);
    if (carries_trait(u, 182)) acc -= 10;
    if (carries_trait(u, 189)) acc += 10;
    if (carries_trait(u, 190)) acc -= 20;
    if (carries_trait(u, 191)) acc += 20;
    if (carries_trait(u, 176) && race_of(t) == 3) acc += 30;

    int af = battle_st_factor(u);
    if (sleepiness_of(u) > 199) af /= 2;
    if (unit_guts_beside(*T) == 1) af -= 10;
    // The percentage is applied after the flat terms, so it scales the trait bonuses too: 150
    // accuracy at 30 ST becomes 70 * 150 / 100 = 105.
    acc = af * acc / 100;

    int ev = g_character_growth[t][SKILL_EVASION] / 100 + g_characters[t].level / 2 + ts.agi * 3 -
             sum_equipment_weight(t) / 25000;
    if (carries_trait(t, 75)) ev += 20;
    if (carries_trait(t, 137)) ev += GetRand(10);
    if (carries_trait(t, 190)) ev -= 20;
    if (carries_trait(t, 191)) ev += 20;
    if (has_trait(t, 176) && race_of(u) == 3) ev += 20;
    const int tcom = leader_com(unit_code_side(target), t, true);
    ev += g_characters[t].kind == CHARACTER_KIND_TEMPLATE ? tcom : tcom / 2;

    // Evasion is scaled by its own percentage. Blindness and panic together leave 20, and a
    // running charge takes 50 more; trait 27 adds 100 once HP is at 20 percent or less.
    int ef = status_of(t, STATUS_BLIND) > 0 ? 50 : 100;
    if (status_of(t, STATUS_PANIC) > 0) ef -= 30;
    if (T->charge > 0) ef -= 50;
    if (ts.current_hp * 100 <= ts.max_hp * 20 && has_trait(t, 27)) ef += 100;
    // Low ST takes 11 points off at 49 ST and 60 at 0, matching the drop of battle_st_factor.
    if (ts.current_st < 50) ef += ts.current_st - 60;
    // Without this floor a negative percentage would turn good evasion into a bonus for the
    // attacker.
    if (ef < 0) ef = 0;
    ev = ef * ev / 100;

    int chance = acc - ev;
    if (chance < 5) chance = 5;
    // Applied after the floor of 5, so the worst case goes from 5 to 35 and is then lifted to 50.
    if (has_trait(u, 138)) {
        chance += 30;
        if (chance < 50) chance = 50;
    }
    if (chance > 200) chance = 200;
    // With timing inputs on, a target still in hold is hit for certain; this must come after the
    // limits so that nothing lowers it again.
    if (g_settings[SETTING_TIMING_INPUTS] == 1 && T->hold_timer > 0) chance = 200;
    // Returns the chance itself and not a flag. It is at least 5 here, so 0 can only mean a miss.
    return chance >= GetRand(100) ? chance : 0;
}

// ---------------------------------------------------------------- parry

int try_parry(int target, int user, int art_slot, int row) {
    BattleUnitRecord* U = find_battle_unit(user);
    BattleUnitRecord* T = find_battle_unit(target);
    const ArtRecord* A = unit_art(user, art_slot);
    if (U == nullptr || T == nullptr || A == nullptr || row < 0 || row >= HIT_RESULT_ROWS) return 0;
    const int u = U->character, t = T->character;
    if (!is_character_id(t)) return 0;
    const HitResultRecord& R = g_hit_results[row];
    // These cases rule out a parry before any roll: unparryable or sure-hit arts, counters, and a
    // target that is held, helpless or charging.
    if (R.result == 2 || A->hit == 999 || art_parryable(*A) == 0 || U->counter_mode == 1 ||
        T->hold_timer > 0 || is_helpless(t) || T->charge > 0)
        return 0;
    // A parry needs a hand item that suits the incoming art; without one the test ends here.
    const int p = find_best_hand_item(t, 1, *A);
    if (p < 1) return 0;

    const CharacterStatsRecord& us = g_character_stats[u];
    const CharacterStatsRecord& ts = g_character_stats[t];
    const int skill = skill_of(user, art_slot);
    int a = skill / 200 + g_characters[u].level / 2 + us.dex;
    // Hit chance beyond 100 makes the art harder to parry: a chance of 160 adds 20, the maximum of
    // 200 adds 33.
    if (R.chance > 100) a += (R.chance - 100) / 3;
    if (carries_trait(u, 12)) a += 15;
    if (carries_trait(u, 16)) a += 15;
    if (status_of(u, STATUS_BLIND) > 0) a = a * 70 / 100;
    if (status_of(u, STATUS_PANIC) > 0) a = a * 70 / 100;
    const ItemRecord* it = item_or_null(get_art_item(art_slot, u));
    if (is_weapon_art_kind(A->weapon_kind) && it != nullptr) {
        // A heavy weapon is harder to parry, and two-handed use raises the attacker's whole sum so
        // far by 15 percent, not just the weapon's share.
        a += item_weight(*it) / 2;
        if (is_two_handed(*it)) a = a * 115 / 100;
    }
    a = battle_st_factor(u) * a / 100;

    // The parry value is the one of the item the attacker's art uses.
    const int q = it != nullptr ? item_parry_value(*it) : 0;
    int d = g_character_growth[t][SKILL_EVASION] * 65 / 10000 + g_characters[t].level / 2 + ts.dex + q;
    if (carries_trait(t, 12)) d += 15;
    if (carries_trait(t, 32)) d += 20;
    if (unit_guts_beside(*T) == 1) d += 5;
    if (carries_trait(t, 31) && is_front_line(unit_code_side(target), unit_code_slot(target)) == 1) d += 8;
    if (status_of(t, STATUS_BLIND) > 0) d = d * 70 / 100;
    if (status_of(t, STATUS_PANIC) > 0) d = d * 70 / 100;
    // Each side is scaled by its own ST before the subtraction, so a tired attacker is easier to
    // parry and a tired defender parries less.
    d = battle_st_factor(t) * d / 100;

    int chance = d - a;
    if (chance < q / 5) chance = q / 5;
    if (q >= 100) chance = 999;
    if (chance >= GetRand(100)) {
        // Written only on success; a failed parry leaves the target's earlier action_item in
        // place.
        T->action_item = p;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- block

int get_block_percent(int target, int user, int art_slot) {
    BattleUnitRecord* U = find_battle_unit(user);
    BattleUnitRecord* T = find_battle_unit(target);
    const ArtRecord* A = unit_art(user, art_slot);
    if (U == nullptr || T == nullptr || A == nullptr) return 100;
    const int u = U->character, t = T->character;
    if (!is_character_id(t)) return 100;
    // In these cases the full damage passes without a roll. The guard_state test covers a unit
    // whose guard points were halved by update_unit_guard_points mode 2 and have not yet refilled.
    if (U->counter_mode == 1 || T->hold_timer > 0 || is_helpless(t) || T->charge > 0 ||
        millions_part(T->guard_state) == 1 || art_unblockable(*A) || carries_trait(u, 112))
        return 100;
    const CharacterStatsRecord& us = g_character_stats[u];
    const CharacterStatsRecord& ts = g_character_stats[t];
    const int skill = skill_of(user, art_slot);
    int pen = skill / 200 + g_characters[u].level / 2 + us.dex;
    if (status_of(u, STATUS_BLIND) > 0) pen = pen * 70 / 100;
    if (status_of(u, STATUS_PANIC) > 0) pen = pen * 70 / 100;
    pen = battle_st_factor(u) * pen / 100;

    const int defence = g_character_growth[t][SKILL_DEFENCE];
    int b = g_characters[t].level / 2 + ts.dex + 5 + defence / 200;
    const ItemRecord* right = item_or_null(g_characters[t].equipment[0]);
    const ItemRecord* left = item_or_null(g_characters[t].equipment[1]);
    const int rb = right != nullptr ? item_block_value(*right) : 0;
    const int lb = left != nullptr ? item_block_value(*left) : 0;
    // The better of the two hands counts, not their sum. A block value of 12 on the left with none
    // on the right adds 10 + 12 = 22 below.
    const int shield = (lb > rb || right == nullptr) ? lb : rb;
    if (shield > 0) b += 10 + shield;
    if (carries_trait(t, 14)) b += 15;
    if (carries_trait(t, 31) && is_front_line(unit_code_side(target), unit_code_slot(target)) == 1) b += 10;
    if (status_of(t, STATUS_BLIND) > 0) b = b * 70 / 100;
    if (status_of(t, STATUS_PANIC) > 0) b = b * 70 / 100;
    b = battle_st_factor(t) * b / 100;

    int chance = b - pen;
    // Defence growth alone guarantees some chance: 5000 gives at least 10 percent, however strong
    // the attacker.
    if (chance < defence / 500) chance = defence / 500;
    if (chance > 70) chance = 70;
    // Set after the cap of 70 on purpose of order: a stance or a running stagger makes the block
    // certain, which the cap would undo.
    if (T->stance_flag > 0 || T->stagger_timer > 0) chance = 9999;
    if (chance >= GetRand(100)) {
        // Defence growth 4000 gives 70 - 20 = 50 percent of the damage, or 40 with trait 15. An
        // attacker with trait 115 can push the sum to 95, which the clamp brings down to 90.
        int percent = 70 - defence / 200;
        if (carries_trait(t, 15)) percent -= 10;
        if (carries_trait(u, 115)) percent += 25;
        return clamp_int(percent, 20, 90);
    }
    return 100;
}

// ---------------------------------------------------------------- critical

int roll_critical(int art_slot, int target, int user) {
    BattleUnitRecord* U = find_battle_unit(user);
    BattleUnitRecord* T = find_battle_unit(target);
    const ArtRecord* A = unit_art(user, art_slot);
    if (U == nullptr || T == nullptr || A == nullptr || !is_character_id(T->character)) return 0;
    // Counter hits are critical without a roll, just as roll_art_hit lets them land without one.
    if (U->counter_mode == 1) return 1;
    const int u = U->character, t = T->character;
    const int skill = skill_of(user, art_slot);
    // Skill 2000, an art bonus of 5, level 20 and dexterity 30 give 5 + 5 + 4 + 30 = 44.
    int c = skill / 400 + art_critical_bonus(*A) + g_characters[u].level / 5 + g_character_stats[u].dex;
    const int ul = fighting_leader(unit_code_side(user));
    // The leader's charisma counts here, and unlike the command share in leader_com it is not
    // withheld by trait 76.
    if (ul != 0) {
        const int cha = g_character_stats[ul].cha;
        c += g_characters[u].kind == CHARACTER_KIND_TEMPLATE ? cha / 2 : cha / 3;
    }
    if (has_trait(u, 1)) c += 15;
    if (carries_trait(u, 17)) c += 10;
    if (carries_trait(u, 112)) c += 15;
    if (carries_trait(u, 137)) c += GetRand(10);
    if (carries_trait(u, 176) && race_of(t) == 3) c += 15;
    if (carries_trait(u, 191)) c += 10;
    const ItemRecord* it = item_or_null(get_art_item(art_slot, u));
    if (is_weapon_art_kind(A->weapon_kind) && it != nullptr) c += item_critical(*it);
    int f = battle_st_factor(u);
    if (unit_guts_beside(*U) == 1) f += 10;
    if (unit_guts_beside(*T) == 1) f -= 30;
    // Only the attacker's figure is scaled; the target's resistance below ignores ST.
    c = f * c / 100;
    int r = g_character_growth[t][SKILL_EVASION] / 300 + g_characters[t].level / 5 + g_character_stats[t].vit;
    if (carries_trait(t, 137)) r += 10;
    const int tl = fighting_leader(unit_code_side(target));
    if (tl != 0) {
        const int cha = g_character_stats[tl].cha;
        r += g_characters[t].kind == CHARACTER_KIND_TEMPLATE ? cha / 2 : cha / 3;
    }
    int v = c - r;
    // Keeps a critical possible however far the resistance exceeds the attack figure.
    if (v < 1) v = 1;
    return v >= GetRand(100) ? 1 : 0;
}
