/*
 * Works out what an art costs and whether a unit may use it now, collects the price and sets the
 * cool-down. The field cool_time ties this together: its low four digits are the art's own cool
 * time, 0 for a quick art, and the rest is the cool-down still running. set_art_cooldown writes
 * that packing and get_cooldown_ap_surcharge turns the running part into extra AP, so
 * pay_art_costs has to run before start_art_cooldown. test_art_unusable combines costs, cool-down,
 * states, target and range into one answer.
 */
#include "battle/art_costs.h"

#include <algorithm>
#include <cstdlib>

#include "battle/art_commands.h"
#include "battle/battle_grid.h"
#include "battle/hit_tests.h"
#include "battle/party_services.h"
#include "characters/trait_queries.h"
#include "items/arts.h"
#include "kit.h"
#include "state/battle.h"
#include "state/characters.h"

namespace {

bool carries(int c, int trait) { return find_trait(c, trait) != -1; }

BattleUnitRecord* unit_at(int side, int slot) {
    if (side < 1 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return nullptr;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    return is_character_id(u.character) ? &u : nullptr;
}

bool valid_slot(int c, int s) { return is_character_id(c) && s >= 0 && s < ART_SLOTS; }

BattleUnitRecord* unit_of_code(int code) { return unit_at(unit_code_side(code), unit_code_slot(code)); }

int cell_occupant(int cell) {
    return cell >= 0 && cell < BATTLE_GRID_CELLS ? g_battle_grid[cell].occupant : 0;
}

}  // namespace

// Trait changes are percentage points added together, and the product is rounded down: an art of
// 30 MP in family 1 with traits 2 and 134 costs 30 * 55 / 100 = 16.
int get_art_cost(int kind, int character, const ArtRecord& art) {
    int cost = 0;
    switch (kind) {
        case ART_COST_MP: {
            int percent = carries(character, 2) ? 80 : 100;
            const int family = art_support_family(art);
            if (family == 1 && carries(character, 134)) percent -= 25;
            if (family == 2 && carries(character, 135)) percent -= 25;
            cost = art_mp_cost(art) * percent / 100;
            break;
        }
        case ART_COST_ST: {
            int percent = carries(character, 5) ? 80 : 100;
            if (art.grade >= 2) {
                const int style = art_power_style(art);
                if (style == 0 && carries(character, 68)) percent += 50;
                if (style == 1 && carries(character, 67)) percent += 50;
                // Style 2 takes half of each rise, so both traits together again make 50.
                if (style == 2) {
                    if (carries(character, 67)) percent += 25;
                    if (carries(character, 68)) percent += 25;
                }
            }
            cost = art_st_cost(art) * percent / 100;
            break;
        }
        case ART_COST_EN: {
            int base = art_en_cost(art);
            // Values from EN_COST_EMPTY up are passed on unscaled, so a caller can still recognise
            // them.
            if (base >= EN_COST_EMPTY) return base;
            // Above 100 each further point counts triple: 120 becomes 160, while 100 stays 100.
            if (base > 100) base = base * 3 - 200;
            int percent = carries(character, 6) ? 75 : 100;
            if (carries(character, 82)) percent += 50;
            cost = base * percent / 100;
            break;
        }
        case ART_COST_AP: cost = art_ap_cost(art) * (carries(character, 4) ? 80 : 100) / 100; break;
        default: break;
    }
    return cost > 0 ? cost : 0;
}

int get_art_cost(int kind, int character, int art_slot) {
    if (!valid_slot(character, art_slot)) return 0;
    return get_art_cost(kind, character, g_arts[character][art_slot]);
}

int get_cooldown_ap_surcharge(int character, int art_slot) {
    if (!valid_slot(character, art_slot)) return 0;
    // A third of the running cool-down: 900060 / 30000 = 30 AP, or 21 with the trait. Once it has
    // run out, the art's own cool time alone is too small to add anything.
    int v = g_arts[character][art_slot].cool_time / 30000;
    if (v > 0 && carries(character, 70)) v = v * 70 / 100;
    return v;
}

int get_art_ap_cost(int side, int slot, int art_slot, int ap_kind) {
    const BattleUnitRecord* u = unit_at(side, slot);
    if (u == nullptr || art_slot < 0 || art_slot >= ART_SLOTS) return 0;
    const int c = u->character;
    const ArtRecord& a = g_arts[c][art_slot];
    int cost = 0;
    switch (ap_kind) {
        case AP_COST_NORMAL: cost = art_ap_cost(a); break;
        case AP_COST_CHARGE: cost = millions_part(u->charge); break;
        case AP_COST_FOLLOW: cost = std::max(thousands_group(a.cool_time) / 3 + 25, 30); break;
        case AP_COST_UNSEEN: cost = art_ap_cost(a) * 2; break;
        default: return 0;
    }
    // Discounts apply one after another and round down each time: 50 AP become 40, then 36 for a
    // family 0 art of kind 8 with trait 161, then 32 with trait 171. The surcharge is added last
    // and gets none of them.
    if (carries(c, 4)) cost = cost * 80 / 100;
    const int kind = a.weapon_kind;
    if ((kind == 8 || kind == 27 || kind == 29) && carries(c, 161)) cost = cost * 90 / 100;
    if (kind == 34 && carries(c, 162)) cost = cost * 90 / 100;
    if (kind == 35 && carries(c, 163)) cost = cost * 90 / 100;
    if (kind >= 1 && kind <= 29 && art_support_family(a) == 0 && carries(c, 171)) cost = cost * 90 / 100;
    if (ap_kind == AP_COST_NORMAL || ap_kind == AP_COST_FOLLOW)
        cost += get_cooldown_ap_surcharge(c, art_slot);
    return cost;
}

int lacks_mp_for_art(int unit_code, int art_slot) {
    const BattleUnitRecord* u = unit_at(unit_code_side(unit_code), unit_code_slot(unit_code));
    if (u == nullptr || art_slot < 0 || art_slot >= ART_SLOTS) return 1;
    return g_character_stats[u->character].current_mp < get_art_cost(ART_COST_MP, u->character, art_slot) ? 1
                                                                                                          : 0;
}

int lacks_ap_for_art(int side, int slot, int art_slot) {
    const BattleUnitRecord* u = unit_at(side, slot);
    if (u == nullptr || art_slot < 0 || art_slot >= ART_SLOTS) return 1;
    // A charging unit is measured by the rest of its charge, one in an open chain by the follow
    // price, others by the normal price.
    int cost = 0;
    if (u->charge > 0) {
        cost = get_art_ap_cost(side, slot, art_slot, AP_COST_CHARGE);
    } else if (u->chain_timer == 0) {
        cost = get_art_ap_cost(side, slot, art_slot, AP_COST_NORMAL);
    } else {
        if (art_slot == u->action_slot) return 1;  // the art in progress cannot follow itself
        cost = get_art_ap_cost(side, slot, art_slot, AP_COST_FOLLOW);
    }
    return g_character_stats[u->character].current_ap < cost ? 1 : 0;
}

// Does not check whether the unit can pay: a pool that is too small drops to 0. Callers have to
// test affordability beforehand.
void pay_art_costs(int side, int slot, int art_slot) {
    const BattleUnitRecord* u = unit_at(side, slot);
    if (u == nullptr || art_slot < 0 || art_slot >= ART_SLOTS) return;
    const int c = u->character;
    CharacterStatsRecord& s = g_character_stats[c];
    const bool unseen = g_current_battle >= 1 && g_current_battle < BATTLE_ROWS &&
                        g_battles[g_current_battle].mode == BATTLE_MODE_UNSEEN;
    s.current_mp = std::max(0, s.current_mp - get_art_cost(ART_COST_MP, c, art_slot));
    s.current_st = std::max(0, s.current_st - get_art_cost(ART_COST_ST, c, art_slot));
    s.current_ap = std::max(
        0, s.current_ap - get_art_ap_cost(side, slot, art_slot, unseen ? AP_COST_UNSEEN : AP_COST_NORMAL));
}

void start_art_cooldown(int art_slot, int character, int mode) {
    if (!valid_slot(character, art_slot)) return;
    if (art_cool_time(g_arts[character][art_slot]) > 0) {
        set_art_cooldown(character, art_slot, mode);
        return;
    }
    // Using one quick art puts every quick art of the character on cool-down.
    for (int s = 0; s < 30; ++s) {
        const ArtRecord& a = g_arts[character][s];
        if (a.art_type > 0 && art_cool_time(a) == 0) set_art_cooldown(character, s, mode);
    }
}

// Stores the cool-down only in the two modes named below; any other mode returns the value early,
// without the later reductions, and leaves the art as it was.
int set_art_cooldown(int character, int art_slot, int mode) {
    if (!valid_slot(character, art_slot)) return 0;
    ArtRecord& a = g_arts[character][art_slot];
    const bool option = art_short_cooldown(a);
    if (mode == COOLDOWN_BATTLE_START && option) return 0;
    const int item = get_art_item(art_slot, character);
    const int k = get_art_skill_level(item, character, art_slot);
    const int ct = art_cool_time(a);
    int g = 0;
    // Example after use: cool time 60, trait 20 and skill level 5000 give 90 - 10 = 80 percent, so
    // 48. The percentage never drops below 30, nor the result of this step below 10.
    if (ct > 0) {
        int h = carries(character, 20) ? 90 : 100;
        h -= k / 500;
        if (mode == COOLDOWN_BATTLE_START) h -= 30;
        if (a.art_type == 48 && carries(character, 162)) h -= 20;
        if (a.art_type == 53 && carries(character, 163)) h -= 20;
        g = std::max(std::max(h, 30) * ct / 100, 10);
    } else {
        // Quick arts have no cool time of their own and scale a base of 60. Agility helps only at
        // the start of a battle. STATUS_SPEED from 1 to 49 adds 30 points, above 50 takes 20 off,
        // and exactly 50 changes nothing.
        int h = mode == COOLDOWN_BATTLE_START ? 100 - g_character_stats[character].agi : 100;
        h -= k / 500;
        const int speed = character_status(g_characters[character], STATUS_SPEED);
        if (speed >= 1 && speed <= 49) h += 30;
        if (speed > 50) h -= 20;
        if (character_status(g_characters[character], STATUS_DELAY) > 0) h += 15;
        if (carries(character, 21)) h -= 10;
        g = std::max(std::max(h, 30) * 60 / 100, 20);
    }
    if (mode != COOLDOWN_AFTER_USE && mode != COOLDOWN_BATTLE_START) return g;
    if (option) g = g * 90 / 100;
    const int skill = get_art_skill_index(item, a, character);
    // Skills 1 to 8 pair with traits 45 to 52, skills 15 to 20 with traits 53 to 58.
    if ((skill >= 1 && skill <= 8 && carries(character, 44 + skill)) ||
        (skill >= 15 && skill <= 20 && carries(character, 38 + skill)))
        g = g * 90 / 100;
    if (mode == COOLDOWN_BATTLE_START) g = g * (GetRand(40) + 90) / 100;
    // 48 with cool time 60 is stored as 480060. The low digits must be put back, as they tell
    // quick arts from slow ones.
    a.cool_time = g * 10000 + ct;
    return g;
}

// Returns 0 when the unit may use the art. The order of tests matters: lack of AP can answer
// ART_TEST_CHARGE_AP before target and range are looked at, so that result does not vouch for
// them. Slots from 30 up are refused.
int test_art_unusable(int unit_code, int cell, int s, int mode) {
    BattleUnitRecord* u = unit_of_code(unit_code);
    if (u == nullptr || s < 0 || s >= 30 || g_current_battle < 1 || g_current_battle >= BATTLE_ROWS)
        return ART_TEST_REFUSED;
    const BattleRecord& b = g_battles[g_current_battle];
    const int side = unit_code_side(unit_code), slot = unit_code_slot(unit_code);
    const int c = u->character;
    const ArtRecord& art = g_arts[c][s];
    const CharacterRecord& ch = g_characters[c];
    if (art.art_type == 7 && millions_part(u->guard_state) == 1) return 1;
    if (u->down_state > 0) return 1;
    // These two need a unit that is not waiting at all, so decide_flight gets nowhere until
    // wait_counter is 0.
    if ((art.art_type == 7 || art.art_type == 92) && u->wait_counter > 0) return 1;
    if (art.art_type == 92 && b.no_escape != 0) return 1;
    if (art_use_place(art) == 0 || art_use_place(art) == 2) return 1;
    if (art.weapon_kind == 14 && ch.equipment[0] > 0 && ch.equipment[1] > 0) return 1;
    const int area = art_area_kind(art);
    if (area != 1 && cell_occupant(cell) == 0) return 1;
    if (character_status(ch, STATUS_SILENCE) > 0 && art_power_style(art) == 1) return 1;
    if (character_status(ch, STATUS_SEAL) > 0 && art.grade >= 2 && art_power_style(art) == 0) return 1;
    if (b.mode != BATTLE_MODE_UNSEEN &&
        (character_status(ch, STATUS_PARALYSIS) > 0 || character_status(ch, STATUS_STUN) > 0 ||
         character_status(ch, STATUS_STONE) > 0 || character_status(ch, STATUS_SLEEP) > 0))
        return 1;
    // While charging only the charged art passes and the cool-down is not tested; lacks_ap_for_art
    // below then asks for the rest of the charge.
    if (u->charge > 0) {
        if (s != millions_part(u->charge_command)) return 1;
    } else if (mode != ART_TEST_NO_COOLDOWN) {
        const int k = art.cool_time;
        // A quick art on cool-down is refused unless it follows in a chain or is a charge being
        // released. An art with a cool time of its own may be used early, at the price of the
        // surcharge.
        if (k % 10000 == 0) {
            if (k / 10000 > 0 && !(u->chain_timer > 0 || u->charge_command == CHARGE_RELEASE_TAG)) return 1;
        } else if (mode != ART_TEST_NO_COSTS) {
            if (g_character_stats[c].current_ap < get_art_ap_cost(side, slot, s, AP_COST_NORMAL))
                return ART_TEST_CHARGE_AP;
        }
    }
    if (mode != ART_TEST_NO_COSTS) {
        if (lacks_ap_for_art(side, slot, s)) return 1;
        if (is_weapon_art(art) && get_art_item(s, c) == 0) return 1;
    }
    // The remaining tests concern placement, which does not count in an unseen battle or for an
    // art on the user's own cell.
    if (b.mode == BATTLE_MODE_UNSEEN || area == 1) return 0;
    if (cell < 0 || cell >= BATTLE_GRID_CELLS) return 1;
    // Rule 0 takes enemies only and rule 1 the user's own side only; rules 0 and 2 also bar the
    // user's own cell.
    if ((art.side_rule == 0 || art.side_rule == 2) && cell == u->cell) return 1;
    const int target = cell_occupant(cell);
    if (target != 0 && mode != ART_TEST_NO_COSTS) {
        const BattleUnitRecord* t = unit_of_code(target);
        if (t != nullptr) {
            if (art.side_rule == 0 && t->side_flag == u->side_flag) return 1;
            if (art.side_rule == 1 && t->side_flag != u->side_flag) return 1;
        }
    }
    const int own = u->cell >= 0 && u->cell < BATTLE_GRID_CELLS ? u->cell : 0;
    // Range is counted in columns of 40 and ignores rows: x 200 against x 80 is 3.
    const int d = std::abs(g_battle_grid[cell].x - g_battle_grid[own].x) / 40;
    const bool in_range = art_range_min(art) <= d && d <= art_range_max(art);
    if (area != 3 && area != 7 && !in_range) return 1;
    // Area 4 also limits how many rows away the target may be.
    if (area == 4) {
        if (std::abs(g_battle_grid[cell].y - g_battle_grid[own].y) / 40 > art_area_size(art) || !in_range)
            return 1;
    }
    if (art_target_rows(art) == 1) {
        if (target != 0) {
            if (is_front_line(unit_code_side(target), unit_code_slot(target)) == 0) return 1;
        } else if (is_between_fronts(side, cell) == 0) {
            return 1;
        }
    }
    return 0;
}
