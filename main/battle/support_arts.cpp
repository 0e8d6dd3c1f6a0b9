#include "battle/support_arts.h"

#include <initializer_list>

#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "state/characters.h"
#include "state/items.h"
#include "state/battle.h"
#include "battle/party_services.h"

namespace {

const ArtRecord* user_art(int user, int slot) {
    if (!is_character_id(user) || slot < 0 || slot >= ART_SLOTS) return nullptr;
    return &g_arts[user][slot];
}

// A raise: the counter becomes 50 + level unless it already holds a raise that high.
void raise_status(int target, int status, int level) {
    if (get_character_status(target, status) - 50 < level) set_character_status(target, status, 50 + level);
}

// Lowered counters (1..49) are cured; raised ones stay.
void cure_lowered(int target, int status) {
    int v = get_character_status(target, status);
    if (v >= 1 && v <= 49) set_character_status(target, status, 0);
}

int clamp_to(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// PLACEHOLDER: get_support_heal_amount of the battle's support rules; the user's level,
// 30 and the art's power scaled by the medicine skill and the target's Cha (power alone
// for a rate of 999), without the attribute, skill, element and trait terms.
int get_support_heal_amount(int user, int target, int slot, int item) {
    (void)item;
    const ArtRecord* a = user_art(user, slot);
    if (a == nullptr) return 0;
    if (a->support_rate == 999) return a->power;
    int cha = is_character_id(target) ? g_character_stats[target].cha : 10;
    int m = g_character_growth[user][SKILL_MEDICINE] / 200 + 100 + (cha - 10) * 3;
    if (m < 30) m = 30;
    long long amount = g_characters[user].level + 30 + static_cast<long long>(a->power) * m / 100;
    if (amount < 0) amount = 0;
    if (amount > 99999) amount = 99999;
    return static_cast<int>(amount);
}

// PLACEHOLDER: get_support_effect_level of the battle's support rules; the strength of the
// codes and the user's level only.
int get_support_effect_level(int user, int target, int slot, int item, int mode, int code) {
    (void)target;
    (void)item;
    const ArtRecord* a = user_art(user, slot);
    if (a == nullptr) return 0;
    int g = (a->support_codes % 100 * 10 + g_characters[user].level) / 16;
    g = mode == 1 ? (g < 5 ? 5 : g) : (g < 8 ? 8 : g);
    if (code == 42 && g > 2) g = 2;
    return g > 49 ? 49 : g;
}

// PLACEHOLDER: apply_support_effects of the battle's support rules; restores, cures and
// raises without the sprite rebuilds, revival and the trait terms.
void apply_support_effects(int packed, int target, int user, int amount, int field_use) {
    if (!is_character_id(target)) return;
    const int codes[3] = {packed / 1000000 % 100, packed / 10000 % 100, packed / 100 % 100};
    const int level = packed % 100;
    bool revives = codes[0] == 14 || codes[1] == 14 || codes[2] == 14;
    if (!(is_character_id(user) && g_character_stats[user].current_hp > 0) && !revives) return;
    CharacterStatsRecord& s = g_character_stats[target];
    bool stats_changed = false;
    for (int k = 0; k < 3; ++k) {
        const int c = codes[k];
        const int restore = k == 0 ? amount : amount / 3;
        switch (c) {
            case 1: s.current_hp += restore; break;
            case 2: s.current_mp += restore; break;
            case 3: s.current_st += restore; break;
            case 4: s.current_ap += restore; break;
            case 5: set_character_status(target, STATUS_POISON, 0); break;
            case 6:
                set_character_status(target, STATUS_PARALYSIS, 0);
                set_character_status(target, STATUS_STUN, 0);
                break;
            case 7: set_character_status(target, STATUS_STONE, 0); break;
            case 8: set_character_status(target, STATUS_BLIND, 0); break;
            case 9:
                for (int st = STATUS_STR; st <= STATUS_MAG; ++st) cure_lowered(target, st);
                cure_lowered(target, STATUS_SPEED);
                stats_changed = true;
                break;
            case 10:
                set_character_status(target, STATUS_SILENCE, 0);
                set_character_status(target, STATUS_SEAL, 0);
                break;
            case 11:
                set_character_status(target, STATUS_PANIC, 0);
                set_character_status(target, STATUS_SLEEP, 0);
                break;
            case 12:
                for (int st = STATUS_FIRE; st <= STATUS_DARK; ++st) cure_lowered(target, st);
                stats_changed = true;
                break;
            case 13:
                cure_lowered(target, STATUS_WEAPON);
                cure_lowered(target, STATUS_PTV);
                break;
            case 20:
                for (int st : {STATUS_POISON, STATUS_PARALYSIS, STATUS_STUN, STATUS_STONE, STATUS_BLIND,
                               STATUS_SILENCE, STATUS_SEAL, STATUS_PANIC, STATUS_SLEEP})
                    set_character_status(target, st, 0);
                for (int st = STATUS_STR; st <= STATUS_MAG; ++st) cure_lowered(target, st);
                for (int st = STATUS_FIRE; st <= STATUS_DARK; ++st) cure_lowered(target, st);
                for (int st : {STATUS_SPEED, STATUS_WEAPON, STATUS_PTV}) cure_lowered(target, st);
                stats_changed = true;
                break;
            default:
                if (c >= 21 && c <= 25) {
                    raise_status(target, STATUS_STR + c - 21, level);
                    stats_changed = true;
                } else if (c == 26) {
                    raise_status(target, STATUS_SPEED, level);
                } else if (c >= 27 && c <= 32) {
                    raise_status(target, STATUS_FIRE + c - 27, level);
                    stats_changed = true;
                } else if (c >= 33 && c <= 36) {
                    raise_status(target, STATUS_WEAPON + c - 33, level);
                } else if (c == 37) {
                    if (get_character_status(target, STATUS_HAIGHT) - 50 < level)
                        set_character_status(target, STATUS_HAIGHT, level);
                }
                break;
        }
        (void)field_use;  // revival (code 14) acts only in battle
    }
    if (stats_changed) compute_derived_stats(target, 1);
    s.current_hp = clamp_to(s.current_hp, 0, s.max_hp > 0 ? s.max_hp : 0);
    s.current_mp = clamp_to(s.current_mp, 0, s.max_mp > 0 ? s.max_mp : 0);
    s.current_st = clamp_to(s.current_st, 0, s.max_st > 0 ? s.max_st : 0);
    s.current_ap = clamp_to(s.current_ap, 0, s.max_ap > 0 ? s.max_ap : 0);
}

// PLACEHOLDER: apply_support_art of the battle's support rules; heals and applies the art's
// codes through the support placeholders above, without resistances, revival or the
// sprite and panel updates.
void apply_support_art(int user, int target, int art_slot, int row, int aimed_cell) {
    (void)aimed_cell;
    const BattleUnitRecord* U = find_battle_unit(user);
    const BattleUnitRecord* T = find_battle_unit(target);
    if (U == nullptr || T == nullptr || row < 0 || row >= HIT_RESULT_ROWS) return;
    const ArtRecord* a = user_art(U->character, art_slot);
    if (a == nullptr) return;
    const int item = get_art_item(art_slot, U->character);
    const int amount = get_support_heal_amount(U->character, T->character, art_slot, item);
    const int level = get_support_effect_level(U->character, T->character, art_slot, item, 0, 0);
    const int packed = a->support_codes / 100 * 100 + level;
    HitResultRecord& r = g_hit_results[row];
    r.chance = 999;
    r.damage = amount;
    r.support = packed;
    apply_support_effects(packed, T->character, U->character, amount, 0);
}
