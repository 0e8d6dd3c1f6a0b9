/*
 * Resolves an art that heals, cures, raises or lowers, from its codes to the changed character
 * records. apply_support_art reads three codes of the art, gets a heal amount, a level or a
 * resistance roll for each according to its range, and packs the codes with one shared level into
 * the hit row. apply_support_effects unpacks that number, runs each code through apply_code and
 * then brings the current values back within their maxima. Stat counters share one scale: 1 to 49
 * is a lowering, 50 plus the level a raise, and the cures and comparisons here depend on that
 * split.
 */
#include "battle/support_arts.h"

#include <initializer_list>

#include "battle/aftermath.h"
#include "battle/battle_grid.h"
#include "battle/battle_setup.h"
#include "battle/extra_effects.h"
#include "battle/hit_tests.h"
#include "characters/battle_experience.h"
#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "characters/sprites.h"
#include "characters/trait_queries.h"
#include "items/arts.h"
#include "kit/kit.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/items.h"

namespace {

// A support_rate of 999 is a marker, not a percentage: the heal amount is then the art's power,
// with no skill, trait or stat added.
constexpr int RATE_IS_POWER = 999;
constexpr int SUPPORT_CHANCE = 999;
constexpr int CODE_REVIVE = 14;

// Gives nullptr for an invalid character or slot, which the heal and level functions turn into a
// result of 0.
const ArtRecord* user_art(int user, int slot) {
    if (!is_character_id(user) || slot < 0 || slot >= ART_SLOTS) return nullptr;
    return &g_arts[user][slot];
}


int clamp_to(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The battle unit of a character in the current battle, or nullptr.
BattleUnitRecord* unit_of_character(int c) {
    if (!is_character_id(c) || find_current_battle() == nullptr) return nullptr;
    BattleUnitRecord* u = find_battle_unit(g_characters[c].battle_unit);
    // The stored unit code is checked against the unit's own character, so a code that now belongs
    // to someone else does not give a wrong unit.
    return u != nullptr && u->character == c ? u : nullptr;
}

bool unseen_battle() {
    const BattleRecord* b = find_current_battle();
    return b != nullptr && b->mode == BATTLE_MODE_UNSEEN;
}

// The status counter a hostile code lowers or inflicts; -1 for other codes.
int hostile_status(int code) {
    // Each range maps onto consecutive status constants, so their order matters: code 42 gives
    // STATUS_POISON + 2. The ranges cover 40 to 62 without a gap, which lets apply_code use the
    // result as an index without testing for -1.
    if (code >= 40 && code <= 44) return STATUS_POISON + code - 40;
    if (code >= 45 && code <= 49) return STATUS_STR + code - 45;
    if (code >= 50 && code <= 53) return STATUS_SILENCE + code - 50;
    if (code == 54) return STATUS_SPEED;
    if (code >= 55 && code <= 60) return STATUS_FIRE + code - 55;
    if (code == 61 || code == 62) return STATUS_WEAPON + code - 61;
    return -1;
}

// The resistance that adds to the defence against a hostile code.
int hostile_resistance(int code) {
    if (code >= 40 && code <= 44) return RESIST_POISON + code - 40;
    // The five stat codes share one resistance, as do the element codes 55 to 60 and the pair 61
    // and 62, while 40 to 44 and 50 to 53 have one each.
    if (code >= 45 && code <= 49) return RESIST_STAT_DOWN;
    if (code >= 50 && code <= 53) return RESIST_SILENCE + code - 50;
    if (code == 54) return RESIST_HEAVY;
    if (code >= 55 && code <= 60) return RESIST_ELEMENT_DOWN;
    if (code == 61 || code == 62) return RESIST_ITEM_DOWN;
    return RESIST_NONE;
}

int resistance(int c, int code) {
    // Resistances lie in the stats record at offset 29 plus their code; a code outside the range
    // counts as 0 instead of reading another field.
    return code >= RESIST_ALL && code <= RESIST_ITEM_DOWN ? g_character_stats[c][29 + code] : 0;
}

bool is_stat_status(int s) {
    return (s >= STATUS_STR && s <= STATUS_MAG) || (s >= STATUS_FIRE && s <= STATUS_DARK);
}

// A raise: the counter becomes 50 + level unless it already holds a raise that high.
bool raise_status(int target, int status, int level) {
    // With level 12, a counter of 60 holds a raise of 10 and becomes 62, while one of 62 is left
    // alone. A lowered counter such as 20 gives -30 here, so a raise replaces a lowering outright.
    if (get_character_status(target, status) - 50 >= level) return false;
    set_character_status(target, status, 50 + level);
    return true;
}

// A lowered counter (1..49) is cured; a raised one stays.
bool cure_lowered(int target, int status) {
    const int v = get_character_status(target, status);
    if (v < 1 || v > 49) return false;
    set_character_status(target, status, 0);
    return true;
}

// Derived stats are recomputed just for counters that really were lowered; raised and empty ones
// cost nothing.
void cure_stats(int target, int first, int last) {
    for (int st = first; st <= last; ++st)
        if (cure_lowered(target, st)) compute_derived_stats(target, 1);
}

void clear_stone(int target) {
    set_character_status(target, STATUS_STONE, 0);
    // Outside any battle unseen_battle is false, so the sprites are rebuilt there too; only an
    // unseen battle skips the work.
    if (!unseen_battle()) {
        g_characters[target].grey_sprite = 0;
        build_character_sprites(target);
    }
}

// Ailments are set to 0 whatever their value, but stat, speed, weapon and PTV counters go through
// cure_lowered so that a cure does not strip a raise.
void cure_code(int target, int code) {
    switch (code) {
        case 5: set_character_status(target, STATUS_POISON, 0); break;
        case 6:
            set_character_status(target, STATUS_PARALYSIS, 0);
            set_character_status(target, STATUS_STUN, 0);
            break;
        case 7: clear_stone(target); break;
        case 8: set_character_status(target, STATUS_BLIND, 0); break;
        case 9:
            cure_stats(target, STATUS_STR, STATUS_MAG);
            cure_lowered(target, STATUS_SPEED);
            break;
        case 10:
            set_character_status(target, STATUS_SILENCE, 0);
            set_character_status(target, STATUS_SEAL, 0);
            break;
        case 11:
            set_character_status(target, STATUS_PANIC, 0);
            set_character_status(target, STATUS_SLEEP, 0);
            break;
        case 12: cure_stats(target, STATUS_FIRE, STATUS_DARK); break;
        case 13:
            cure_lowered(target, STATUS_WEAPON);
            cure_lowered(target, STATUS_PTV);
            break;
        default: break;
    }
}

// Puts the unit back into the fight and on screen but gives no HP; that has to come from a restore
// code in the same art. Without a unit in the current battle nothing happens.
void revive(int target) {
    BattleUnitRecord* u = unit_of_character(target);
    if (u == nullptr) return;
    u->down_state = UNIT_FIGHTING;
    place_unit_sprite(g_characters[target].battle_unit);
}

// Carries out one code. Codes without a branch, such as 0 for an empty place, 15, 38 and 39,
// change nothing.
void apply_code(int code, int target, int restore, int level, int field_use) {
    CharacterStatsRecord& s = g_character_stats[target];
    // The sum may leave the valid range for a moment; apply_support_effects clamps all four values
    // once its codes are done.
    if (code >= 1 && code <= 4) {
        int* field[4] = {&s.current_hp, &s.current_mp, &s.current_st, &s.current_ap};
        *field[code - 1] += restore;
    } else if (code >= 5 && code <= 13) {
        cure_code(target, code);
    } else if (code == CODE_REVIVE) {
        if (field_use == 0) revive(target);
    } else if (code == 20) {
        // Code 20 runs every cure from 5 to 13; revival, code 14, is not among them.
        for (int c = 5; c <= 13; ++c) cure_code(target, c);
    } else if (code >= 21 && code <= 36) {
        // Examples: 23 gives STATUS_STR + 2, 26 the speed counter, 29 STATUS_FIRE + 2 and 34
        // STATUS_WEAPON + 1.
        const int status = code <= 25   ? STATUS_STR + code - 21
                           : code == 26 ? STATUS_SPEED
                           : code <= 32 ? STATUS_FIRE + code - 27
                                        : STATUS_WEAPON + code - 33;
        // Recomputing is needed only when the raise took hold and the counter is one of the stat
        // or element ones.
        if (raise_status(target, status, level) && is_stat_status(status)) compute_derived_stats(target, 1);
    } else if (code == 37) {
        if (get_character_status(target, STATUS_HAIGHT) - 50 < level)
            set_character_status(target, STATUS_HAIGHT, level);
    } else if (code >= 40 && code <= 62) {
        const int status = hostile_status(code);
        // A hostile level replaces only a smaller counter: 12 becomes 20 at level 20, but 30
        // stays. As levels from get_support_effect_level end at 49, a raised counter of 50 or more
        // is not overwritten by them.
        const bool rose = get_character_status(target, status) < level;
        if (rose) set_character_status(target, status, level);
        if (rose && (is_stat_status(status) || status == STATUS_WEAPON || status == STATUS_PTV))
            compute_derived_stats(target, 1);
        // Unlike the sprite rebuild below, this runs even when the counter did not rise.
        if (code == 42) reset_art_cooldowns(target, 0);
        if (code == 43 && rose && !unseen_battle()) {
            g_characters[target].grey_sprite = 0;
            build_character_sprites(target);
        }
    }
}

}  // namespace

void apply_support_art(int user, int target, int art_slot, int row, int aimed_cell) {
    BattleUnitRecord* U = find_battle_unit(user);
    BattleUnitRecord* T = find_battle_unit(target);
    if (U == nullptr || T == nullptr || row < 0 || row >= HIT_RESULT_ROWS || art_slot < 0 ||
        art_slot >= ART_SLOTS)
        return;
    const int u = U->character;
    const int t = T->character;
    HitResultRecord& h = g_hit_results[row];
    // Experience and reputation are booked before the codes are rolled, so an art whose hostile
    // code is then resisted has already been counted as a hit.
    gain_battle_experience(user, target, art_slot, h.item, BATTLE_OUTCOME_HIT);
    apply_battle_reputation(u, t, 3);
    // Takes the occupant of the aimed cell, which can differ from the target, or 0 when the cell
    // is not on the grid.
    gain_equipment_experience(is_battle_cell(aimed_cell) ? g_battle_grid[aimed_cell].occupant : 0, h.item,
                              user, art_slot);
    U->revive_target = 0;
    const ArtRecord& art = g_arts[u][art_slot];
    int recorded[3] = {0, 0, 0};
    // One level serves all three codes, so the last code that computes one decides: with 21
    // followed by a successful 45, both are applied at the level worked out for 45.
    int level = 0;
    for (int k = 0; k < 3; ++k) {
        const int code = art_support_code(art, k);
        // Code 15 also gets an amount and is recorded, although apply_code has no branch for it.
        if ((code >= 1 && code <= 4) || code == 15) {
            h.damage = get_support_heal_amount(u, t, art_slot, h.item);
            recorded[k] = code;
        } else if ((code >= 5 && code <= 14) || code == 20) {
            recorded[k] = code;
        } else if (code >= 21 && code <= 39) {
            level = get_support_effect_level(u, t, art_slot, h.item, 0, 0);
            recorded[k] = code;
        } else if (code >= 40 && code <= 62) {
            if (roll_support_effect(art_slot, user, target, code, 0) == 1) {
                level = get_support_effect_level(u, t, art_slot, h.item, 1, code);
                recorded[k] = code;
            } else {
                // One resisted code spoils the whole art: the codes that did take hold stay in the
                // packed number, but the test at the end then applies none of them.
                h.result = 2;
            }
        }
    }
    // Codes 1, 5 and 0 at level 12 give (1 * 100 + 5) * 10000 + 0 + 12 = 1050012. Each part has
    // two decimal digits, so a level above 99 would spill into the third code.
    h.support = (recorded[0] * 100 + recorded[1]) * 10000 + recorded[2] * 100 + level;
    h.chance = SUPPORT_CHANCE;
    // Here the target comes before the user, the reverse of the other functions' order.
    if (h.result == 1) apply_support_effects(h.support, t, u, h.damage, 0);
}

// Builds a percentage from stat, skill, element, traits and the target's cha, applies it to the
// art's power, adds the user's level and 30, and scales the sum by the unit's power adjustment.
// Wide integers keep the products from overflowing before the final limits.
int get_support_heal_amount(int user, int target, int slot, int item) {
    const ArtRecord* a = user_art(user, slot);
    if (a == nullptr) return 0;
    if (a->support_rate == RATE_IS_POWER) return a->power;
    // An art without an attribute mix starts from a flat 100; otherwise a stat bonus of 120 at a
    // rate of 80 gives 96.
    long long f = art_attribute_mix(*a) == 0
                      ? 100
                      : static_cast<long long>(get_art_stat_bonus(user, slot, item)) * a->support_rate / 100;
    f += static_cast<long long>(get_art_skill_level(item, user, slot)) * a->support_rate / 10000;
    if (a->element != 0) f += get_element_affinity(a->element, user, 0);
    if (has_trait(user, 18)) f += 20;
    const ItemRecord* it = item_at(item);
    // The type is checked first because it indexes the recipe table; the division matches facility
    // numbers 50000 to 59999.
    if (it != nullptr && it->type > 0 && it->type < RECIPE_ROWS &&
        g_recipes[it->type].facility / 10000 == 5 && has_trait(user, 74))
        f += 30;
    // A cha of 10 is neutral, and is assumed for a target that is no character. Each point away
    // from it moves the percentage by 3, so 14 adds 12 and 6 takes 12 off.
    const int cha = is_character_id(target) ? g_character_stats[target].cha : 10;
    long long m = g_character_growth[user][SKILL_MEDICINE] / 200 + f + (cha - 10) * 3LL;
    // The floor of 30 lets the power count for at least three tenths, however poor the user or
    // target.
    if (m < 30) m = 30;
    long long g = 100;
    if (const BattleUnitRecord* u = unit_of_character(user); u != nullptr && u->power_adjust != 0)
        g = 100 + u->power_adjust;
    // Level 10, power 50 and m 120 give 10 + 30 + 60 = 100; with g at 120 that becomes 120. The
    // magic attack below is added afterwards and so is not scaled by g.
    long long amount = g * (g_characters[user].level + 30 + a->power * m / 100) / 100;
    const int style = art_power_style(*a);
    if (style == 1) amount += g_character_stats[user].magic_attack;
    if (style == 2) amount += g_character_stats[user].magic_attack / 2;
    // Kept within what the hit row and the HP fields can take.
    if (amount > 99999) amount = 99999;
    if (amount < -99999) amount = -99999;
    return static_cast<int>(amount);
}

int roll_support_effect(int art_slot, int user_unit, int target_unit, int code, int mode) {
    const BattleUnitRecord* U = find_battle_unit(user_unit);
    const BattleUnitRecord* T = find_battle_unit(target_unit);
    if (U == nullptr || T == nullptr || art_slot < 0 || art_slot >= ART_SLOTS) return 0;
    const int u = U->character;
    const int t = T->character;
    const ArtRecord& a = g_arts[u][art_slot];
    if ((a.art_type == 124 || a.art_type == 158) && has_trait(t, 190)) return 0;
    const int skill = art_skill_override(a);
    // An override outside the skill range counts as no growth, which also keeps the index within
    // the table.
    const int growth = skill >= 1 && skill <= SKILL_LAST ? g_character_growth[u][skill] : 0;
    // The growth is divided by 100 before the rate applies, so 1250 at a rate of 50 counts as 12 *
    // 50 / 100 = 6.
    long long p =
        static_cast<long long>(growth / 100) * a.support_rate / 100 +
        static_cast<long long>(get_art_stat_bonus(u, art_slot, U->action_item)) * a.support_rate / 100 +
        g_characters[u].level + 50 + a.hit;
    if (has_trait(u, 137)) p += 5;
    if (has_trait(u, 8)) p += 30;
    if (has_trait(u, 180)) p += 8;
    // Cuts the attacking side to four fifths, trait bonuses included, because those were added
    // above: 150 becomes 120.
    if (unit_guts_behind(*T) == 1) p = p * 80 / 100;
    const CharacterStatsRecord& ts = g_character_stats[t];
    long long r = ts.mag * 3LL + g_character_growth[t][SKILL_EVASION] / 100 + g_characters[t].level;
    if (has_trait(t, 137)) r += 10;
    if (has_trait(t, 10)) r += 30;
    const int s = resistance(t, RESIST_ALL) + resistance(t, hostile_resistance(code));
    // General and specific resistance add up, and from 150 the target is immune in both modes.
    // This has to come before the clamp, which would otherwise leave a chance of 1.
    if (s > 149) return 0;
    long long chance = p - s - r;
    chance = chance < 1 ? 1 : (chance > 100 ? 100 : chance);
    if (mode == 1) return static_cast<int>(chance);
    // GetRand(100) yields 0 to 100 inclusive, so a chance of 100 cannot fail and a chance of 1
    // succeeds on two of 101 values.
    return GetRand(100) <= chance ? 1 : 0;
}

int get_support_effect_level(int user, int target, int slot, int item, int mode, int code) {
    const ArtRecord* a = user_art(user, slot);
    if (a == nullptr) return 0;
    // Place 3 of the art's codes is a strength, not an effect. Skill 2000, strength 5, level 20
    // and a stat bonus of 38 give (20 + 50 + 20 + 38) / 16 = 8.
    long long g = (get_art_skill_level(item, user, slot) / 100 + art_support_code(*a, 3) * 10LL +
                   g_characters[user].level + get_art_stat_bonus(user, slot, item)) /
                  16;
    if (mode == 1) {
        int e = 0;
        if (is_character_id(target)) {
            const CharacterStatsRecord& ts = g_character_stats[target];
            // Codes 40 to 44 are resisted with vit, 52 and 53 with intelligence, the rest with
            // mag.
            e = code >= 40 && code <= 44     ? ts.vit * 3
                : (code == 52 || code == 53) ? ts.intelligence * 3
                                             : ts.mag * 3;
            e += g_character_growth[target][SKILL_DEFENCE] / 2 + g_characters[target].level / 2;
        }
        // Vit 20, defence growth 160 and level 40 make 60 + 80 + 20 = 160, which takes 10 off the
        // level.
        g -= e / 16;
        // The floor comes before the trait bonus, so trait 9 lifts even the weakest result to 8.
        // In the other mode trait 19 gives at least 14.
        if (g < 5) g = 5;
        if (has_trait(user, 9)) g += 3;
    } else {
        if (g < 8) g = 8;
        if (has_trait(user, 19)) g += 6;
    }
    // This follows the floors, so a negative adjustment can go below them: 8 at -25 becomes 6.
    if (const BattleUnitRecord* u = unit_of_character(user); u != nullptr && u->power_adjust != 0)
        g = g * (100 + u->power_adjust) / 100;
    if (code == 42 && g > 2) g = 2;
    // The cap keeps a hostile level inside the lowered band 1 to 49, a raise at 99 or less, and
    // the level within its two digits of the packed number.
    if (g > 49) g = 49;
    return static_cast<int>(g);
}

void apply_support_effects(int packed, int target, int user, int amount, int field_use) {
    if (!is_character_id(target)) return;
    const int codes[3] = {millions_part(packed) % 100, ten_thousands_pair(packed), hundreds_pair(packed)};
    const int level = units_pair(packed);
    const bool revives = codes[0] == CODE_REVIVE || codes[1] == CODE_REVIVE || codes[2] == CODE_REVIVE;
    // The user must be a living character at the moment of application, not just when the art was
    // ordered; a revival code anywhere among the three lifts that condition for all of them.
    if (!(is_character_id(user) && g_character_stats[user].current_hp > 0) && !revives) return;
    CharacterStatsRecord& s = g_character_stats[target];
    const int hp_before = s.current_hp;
    // The share depends on the place, not on how many codes restore: an amount of 100 gives 100 in
    // the first place and 33 in each of the others, even if the first is a cure.
    for (int k = 0; k < 3; ++k) apply_code(codes[k], target, k == 0 ? amount : amount / 3, level, field_use);
    // Clamping after all three codes lets a loss and a gain offset each other first; a maximum
    // below 0 counts as 0.
    s.current_hp = clamp_to(s.current_hp, 0, s.max_hp > 0 ? s.max_hp : 0);
    s.current_mp = clamp_to(s.current_mp, 0, s.max_mp > 0 ? s.max_mp : 0);
    s.current_st = clamp_to(s.current_st, 0, s.max_st > 0 ? s.max_st : 0);
    s.current_ap = clamp_to(s.current_ap, 0, s.max_ap > 0 ? s.max_ap : 0);
    // For trait 62 stats are recomputed only when HP rises across a fifth of the maximum. With 200
    // max HP, going from 40 to 41 crosses it, while 41 to 90 does not.
    if (s.current_hp != hp_before && has_trait(target, 62)) {
        const long long limit = s.max_hp * 20LL;
        if (s.current_hp * 100LL > limit && hp_before * 100LL <= limit) compute_derived_stats(target, 1);
    }
}
