/*
 * Picks one action for a unit whose battle runs unseen and hands it to perform_unseen_action.
 * Control starts in decide_unseen_action, which tries flight, support, buffs and attack in an
 * order partly set by chance and stops at the first chooser that reports 1. Each chooser resolves
 * the unit code, counts the units its arts could reach, scores every usable art slot and performs
 * the best one. All of them find the two sides through g_current_battle, so it must already name
 * the unit's battle. The pass context is not read here, only handed on with the action.
 */
#include "battle/unseen_decisions.h"

#include "battle/ai_candidates.h"
#include "battle/ai_movement.h"
#include "battle/art_costs.h"
#include "battle/attack_values.h"
#include "battle/party_services.h"
#include "battle/unseen_rounds.h"
#include "items/arts.h"
#include "kit.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int USABLE_ART_SLOTS = 30;
// The slot an attacker falls back to when it lacks the AP for its best-scored art.
constexpr int ART_SLOT_RIGHT_HAND = 24;
// Marks a pinch art when it stands in the millions of en_ap_cost, so 998000000 to 998999999 all
// count.
constexpr int PINCH_COST = 998;
constexpr int PINCH_HP_PERCENT = 30;
constexpr int PINCH_MOMENTUM = 900;
constexpr int CODE_REVIVE = 14;
constexpr int SUPPORT_ROLL_CHANCE = 30;

// The digits A0..A4 of support_kinds and B0..B4 of support_kinds2, most significant first.
int kind_digit(int word, int index) {
    // Index 0 is the ten-thousands digit: for the word 10203, index 2 gives 10203 / 100 = 102, and
    // 102 % 10 = 2.
    static constexpr int DIVISORS[5] = {10000, 1000, 100, 10, 1};
    return word / DIVISORS[index] % 10;
}

// Area kinds whose attack score is multiplied by the enemies in range_class 0. Kinds 3 and 7 count
// every fighting enemy instead, and the remaining kinds count a single target.
bool hits_front_row(int area) { return area == 2 || area == 4 || area == 5 || area == 6 || area == 8; }

// A resolved unit code. A null u means the unit cannot act, and callers must test it before using
// the other fields.
struct Unit {
    BattleUnitRecord* u = nullptr;
    int side = 0, slot = 0, character = 0;
};

// Characters at or past ART_CHARACTER_ROWS are refused as well, because the choosers use the id as
// an index into g_arts.
Unit unit_for(int code) {
    Unit r;
    r.u = find_battle_unit(code);
    if (r.u == nullptr || !is_character_id(r.u->character) || r.u->character >= ART_CHARACTER_ROWS) {
        r.u = nullptr;
        return r;
    }
    r.side = unit_code_side(code);
    r.slot = unit_code_slot(code);
    r.character = r.u->character;
    return r;
}

int own_side(const Unit& a) {
    const BattleRecord& b = g_battles[g_current_battle];
    return a.u->side_flag == 0 ? b.side0 : b.side1;
}
int enemy_side(const Unit& a) {
    const BattleRecord& b = g_battles[g_current_battle];
    return a.u->side_flag == 0 ? b.side1 : b.side0;
}

// Tests the id only against 0, so callers that go on to index the stats add is_character_id.
bool is_fighting(const BattleUnitRecord& u) { return u.character != 0 && u.down_state == UNIT_FIGHTING; }

// The shared usability tests; check_ap 0 leaves the AP test to the caller.
bool usable(const Unit& a, int j, bool support, bool check_ap) {
    const ArtRecord& art = g_arts[a.character][j];
    if (art.grade <= 0) return false;
    // Splits the slots in two: attack choosers see only arts without a support family, support
    // choosers only arts with one.
    if ((art_support_family(art) >= 1) != support) return false;
    if (get_art_cost(ART_COST_MP, a.character, j) > g_character_stats[a.character].current_mp) return false;
    // Weapon kinds 1 to 29 except 14 need an item behind the art; the other kinds skip this test.
    if (art.weapon_kind >= 1 && art.weapon_kind <= 29 && art.weapon_kind != 14 &&
        get_art_item(j, a.character) == 0)
        return false;
    // cool_time holds two numbers, one in the last four digits and one above them. 30000 blocks
    // the art, since the low part is 0 and the high part 3, while 30002 and 2 both pass.
    if (art.cool_time % 10000 == 0 && art.cool_time / 10000 > 0) return false;
    if (check_ap &&
        get_art_ap_cost(a.side, a.slot, j, AP_COST_NORMAL) > g_character_stats[a.character].current_ap)
        return false;
    return true;
}

bool is_pinch_art(const ArtRecord& art) { return art.en_ap_cost / 1000000 == PINCH_COST; }

// Multiplying instead of dividing keeps the limit exact: with 1000 max HP, 300 HP passes (30000 <=
// 30000) and 301 does not.
bool pinch_attack_allowed(const Unit& a) {
    const CharacterStatsRecord& s = g_character_stats[a.character];
    return s.current_hp * 100 <= s.max_hp * PINCH_HP_PERCENT;
}

// Pinch support depends on the momentum of the unit's own side, not on its HP as pinch attacks do.
bool pinch_recovery_allowed(const Unit& a) {
    const BattleRecord& b = g_battles[g_current_battle];
    return b.momentum[a.u->side_flag == 1 ? 1 : 0] <= PINCH_MOMENTUM;
}

bool has_support_code(const ArtRecord& art, int code) {
    for (int k = 0; k < 3; ++k)
        if (art_support_code(art, k) == code) return true;
    return false;
}

// HP, MP and ST are judged by the amount missing, AP by the amount left. A unit with 350 of 440 HP
// lacks only 90 and does not count as needy.
bool needs(const CharacterStatsRecord& s, int kind) {
    switch (kind) {
        case UNSEEN_RECOVER_HP: return s.max_hp - s.current_hp >= 100;
        case UNSEEN_RECOVER_MP: return s.max_mp - s.current_mp >= 50;
        case UNSEEN_RECOVER_ST: return s.max_st - s.current_st >= 100;
        case UNSEEN_RECOVER_AP: return s.current_ap < 300;
        default: return false;
    }
}

}  // namespace

// Worth of one of an art's support codes for a group: the sum of value_support_code over the
// fighting units of the side it targets. A code outside the group's range gives 0, so the caller
// can add up all three codes unchecked.
int score_support_code(int unit_code, int art_slot, int code_index, int group) {
    const Unit a = unit_for(unit_code);
    if (a.u == nullptr || art_slot < 0 || art_slot >= ART_SLOTS || g_current_battle < 1 ||
        g_current_battle >= BATTLE_ROWS)
        return 0;
    const ArtRecord& art = g_arts[a.character][art_slot];
    const int d = art_support_code(art, code_index);
    if (d <= 0) return 0;
    switch (group) {
        case UNSEEN_GROUP_CURE:
            // Cures are codes 5 to 14 and 20 upwards, and only in arts of support family 1.
            if (d < 5 || (d >= 15 && d <= 19) || art_support_family(art) != 1) return 0;
            break;
        case UNSEEN_GROUP_BUFF:
            if (d < 21) return 0;
            break;
        case UNSEEN_GROUP_DEBUFF:
            if (d < 40) return 0;
            break;
        default: return 0;
    }
    // The group decides whose units are valued: debuffs look at the enemies, cures and buffs at
    // the unit's own side.
    const int side = group == UNSEEN_GROUP_DEBUFF ? enemy_side(a) : own_side(a);
    if (!is_battle_side_row(side)) return 0;
    int sum = 0;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
        if (!is_fighting(u) || !is_character_id(u.character)) continue;
        sum += value_support_code(u.character, a.character, d, u.range_class == 0 ? 1 : 0);
    }
    return sum;
}

// Returns 0 only when the unit, the enemy side or a usable attack art is missing. Otherwise it
// acts and returns 1 whatever perform_unseen_action reports, unlike the support choosers.
int choose_unseen_attack(UnseenPassContext& context, int unit_code) {
    const Unit a = unit_for(unit_code);
    if (a.u == nullptr) return 0;
    const int enemy = enemy_side(a);
    if (!is_battle_side_row(enemy)) return 0;
    int all = 0, front = 0;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& u = g_battle_sides[enemy].slots[slot];
        if (!is_fighting(u)) continue;
        ++all;
        if (u.range_class == 0) ++front;
    }
    const int ap = g_character_stats[a.character].current_ap;
    int best = -1, best_score = 0;
    for (int j = 0; j < USABLE_ART_SLOTS; ++j) {
        // AP is left out here so that a strong art can still win on score; the shortage is settled
        // after the loop.
        if (!usable(a, j, false, false)) continue;
        const ArtRecord& art = g_arts[a.character][j];
        // Arts with both parts of cool_time set, such as 30002, must be affordable now or they
        // drop out. Arts without the upper part stay in the race.
        if (art.cool_time % 10000 != 0 && art.cool_time / 10000 > 0 &&
            get_art_ap_cost(a.side, a.slot, j, AP_COST_NORMAL) > ap)
            continue;
        if (is_pinch_art(art) && !pinch_attack_allowed(a)) continue;
        // An attack value of 40 with 2 hits scores 80; a front-row area facing 3 enemies there
        // makes it 240, and 0 if that row is empty.
        int score = get_attack_value(j, unit_code, 0) * art.hits;
        const int area = art_area_kind(art);
        if (hits_front_row(area)) score *= front;
        if (area == 3 || area == 7) score *= all;
        // The first candidate is taken even at score 0, so a unit with any eligible attack art
        // still attacks.
        if (best < 0 || score > best_score) {
            best = j;
            best_score = score;
        }
    }
    if (best < 0) return 0;
    if (get_art_ap_cost(a.side, a.slot, best, AP_COST_NORMAL) > ap) best = ART_SLOT_RIGHT_HAND;
    perform_unseen_action(context, unit_code, best, UNSEEN_ACTION_ATTACK);
    return 1;
}

int choose_unseen_recovery(UnseenPassContext& context, int unit_code, int kind) {
    const Unit a = unit_for(unit_code);
    if (a.u == nullptr || kind < UNSEEN_RECOVER_HP || kind > UNSEEN_RECOVER_AP) return 0;
    const int side = own_side(a);
    if (!is_battle_side_row(side)) return 0;
    // lowest becomes the smallest range_class holding a needy unit, and row arts are scored on
    // that row alone.
    int all = 0, lowest = 99;
    for (const BattleUnitRecord& u : g_battle_sides[side].slots) {
        if (!is_fighting(u) || !is_character_id(u.character)) continue;
        const CharacterStatsRecord& s = g_character_stats[u.character];
        if (s.current_hp <= 0 || !needs(s, kind)) continue;
        ++all;
        if (u.range_class < lowest) lowest = u.range_class;
    }
    if (all == 0) return 0;
    int front = 0, deficit = 0;
    for (const BattleUnitRecord& u : g_battle_sides[side].slots) {
        if (!is_fighting(u) || !is_character_id(u.character)) continue;
        const CharacterStatsRecord& s = g_character_stats[u.character];
        if (s.current_hp <= 0 || !needs(s, kind) || u.range_class != lowest) continue;
        ++front;
        deficit += s.max_hp - s.current_hp;
    }
    int best = -1, best_score = 0;
    for (int j = 0; j < USABLE_ART_SLOTS; ++j) {
        if (!usable(a, j, true, true)) continue;
        const ArtRecord& art = g_arts[a.character][j];
        // Recovery kinds and support codes run in the same order, one apart, so the code wanted is
        // kind + 1.
        if (!has_support_code(art, kind + 1)) continue;
        if (is_pinch_art(art) && !pinch_recovery_allowed(a)) continue;
        // With power 50 and 2 hits the base is 100: a row art with 3 needy units in the row scores
        // 300, an area 3 art with 5 needy in all scores 500.
        int score = art.hits * art.power;
        const int area = art_area_kind(art);
        if (area == 2 || area == 4 || area == 5) {
            if (deficit < 100) continue;
            score *= front;
        }
        if (area == 3) score *= all;
        if (score > best_score) {
            best = j;
            best_score = score;
        }
    }
    if (best < 0) return 0;
    // The heal actions must keep the order of the recovery kinds for this sum to name the right
    // one. The result is passed on, so anything but 1 lets the caller try its next option.
    return perform_unseen_action(context, unit_code, best, UNSEEN_ACTION_HEAL_HP + kind);
}

// Works like the recovery chooser, but counts fallen units instead of needy ones and looks for the
// revive code.
int choose_unseen_revive(UnseenPassContext& context, int unit_code) {
    const Unit a = unit_for(unit_code);
    if (a.u == nullptr) return 0;
    const int side = own_side(a);
    if (!is_battle_side_row(side)) return 0;
    int all = 0, lowest = 99;
    for (const BattleUnitRecord& u : g_battle_sides[side].slots) {
        if (u.character == 0 || u.down_state != UNIT_FALLEN) continue;
        ++all;
        if (u.range_class < lowest) lowest = u.range_class;
    }
    if (all == 0) return 0;
    int front = 0;
    for (const BattleUnitRecord& u : g_battle_sides[side].slots)
        if (u.character != 0 && u.down_state == UNIT_FALLEN && u.range_class == lowest) ++front;
    int best = -1, best_score = 0;
    for (int j = 0; j < USABLE_ART_SLOTS; ++j) {
        if (!usable(a, j, true, true)) continue;
        const ArtRecord& art = g_arts[a.character][j];
        if (!has_support_code(art, CODE_REVIVE)) continue;
        if (is_pinch_art(art) && !pinch_recovery_allowed(a)) continue;
        int score = art.power * art.hits;
        const int area = art_area_kind(art);
        if (area == 2 || area == 4 || area == 5) {
            if (front == 0) continue;
            score *= front;
        }
        if (area == 3) score *= all;
        // Starting from 0, this accepts only a positive score, so an art that would gain nothing
        // is never performed.
        if (score > best_score) {
            best = j;
            best_score = score;
        }
    }
    if (best < 0) return 0;
    return perform_unseen_action(context, unit_code, best, UNSEEN_ACTION_REVIVE);
}

int choose_unseen_status_support(UnseenPassContext& context, int unit_code, int group) {
    const Unit a = unit_for(unit_code);
    if (a.u == nullptr || group < UNSEEN_GROUP_CURE || group > UNSEEN_GROUP_DEBUFF) return 0;
    int best = -1, best_score = 0;
    for (int j = 0; j < USABLE_ART_SLOTS; ++j) {
        if (!usable(a, j, true, true)) continue;
        const ArtRecord& art = g_arts[a.character][j];
        if (art.support_codes == 0) continue;
        if (is_pinch_art(art) && !pinch_recovery_allowed(a)) continue;
        int score = 0;
        // An art with several codes in the group earns the sum of their values, so it can beat an
        // art with one stronger code.
        for (int k = 0; k < 3; ++k) score += score_support_code(unit_code, j, k, group);
        if (score > best_score) {
            best = j;
            best_score = score;
        }
    }
    if (best < 0) return 0;
    // Relies on the cure, buff and debuff actions following each other in the order of the groups.
    return perform_unseen_action(context, unit_code, best, UNSEEN_ACTION_CURE + group);
}

// Flight comes first and ends the turn when decide_flight returns 1. The digits of art_kind_flags
// then act as switches: a 0 skips that kind of support without scanning the art slots.
void decide_unseen_action(UnseenPassContext& context, int unit_code) {
    const Unit a = unit_for(unit_code);
    if (a.u == nullptr) return;
    if (decide_flight(a.side, a.slot) == 1) return;
    const CharacterStatsRecord& s = g_character_stats[a.character];
    int A[5], B[5];
    for (int k = 0; k < 5; ++k) {
        A[k] = kind_digit(s.art_kind_flags[0], k);
        B[k] = kind_digit(s.art_kind_flags[1], k);
    }
    // Revive, HP, cure, MP, ST, AP: the order of the support tries.
    auto try_support = [&]() {
        if (A[4] > 0 && choose_unseen_revive(context, unit_code) == 1) return true;
        if (A[0] > 0 && choose_unseen_recovery(context, unit_code, UNSEEN_RECOVER_HP) == 1) return true;
        if (B[0] > 0 && choose_unseen_status_support(context, unit_code, UNSEEN_GROUP_CURE) == 1) return true;
        if (A[1] > 0 && choose_unseen_recovery(context, unit_code, UNSEEN_RECOVER_MP) == 1) return true;
        if (A[2] > 0 && choose_unseen_recovery(context, unit_code, UNSEEN_RECOVER_ST) == 1) return true;
        if (A[3] > 0 && choose_unseen_recovery(context, unit_code, UNSEEN_RECOVER_AP) == 1) return true;
        return false;
    };
    auto try_buffs = [&]() {
        if (B[1] <= 0) return false;
        if (choose_unseen_status_support(context, unit_code, UNSEEN_GROUP_BUFF) == 1) return true;
        return choose_unseen_status_support(context, unit_code, UNSEEN_GROUP_DEBUFF) == 1;
    };
    // Two separate rolls give support, then buffs, a chance ahead of the attack. A roll that
    // succeeds but finds nothing worth doing falls through to the next step.
    if (GetRand(100) < SUPPORT_ROLL_CHANCE && try_support()) return;
    if (GetRand(100) < SUPPORT_ROLL_CHANCE && try_buffs()) return;
    if (choose_unseen_attack(context, unit_code) == 1) return;
    // Reached only when no attack was possible, so support and buffs are now tried without a roll.
    // If these fail too, the unit does nothing this turn.
    if (try_support()) return;
    try_buffs();
}
