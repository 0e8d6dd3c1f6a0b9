/*
 * Works out what a hit does and carries it over to the two units. compute_art_damage turns attack,
 * defence and a sum of percent modifiers into 0 to 9999 damage, either for real or as an
 * evaluation that leaves the result rows as they were. apply_hit_result then takes HP, sets
 * effects, shifts momentum, wears down the guard, pushes, grants AP and last offers the counter.
 * The row in g_hit_results links these steps: its damage, result, critical flag and effects must
 * be filled in before apply_hit_result runs, and the guard step may still change the result.
 */
#include "battle/damage.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "battle/aftermath.h"
#include "battle/attack_values.h"
#include "battle/battle_grid.h"
#include "battle/counter_attacks.h"
#include "battle/equipment_wear.h"
#include "battle/extra_effects.h"
#include "battle/guard_points.h"
#include "battle/hit_chains.h"
#include "battle/hit_tests.h"
#include "battle/momentum.h"
#include "battle/party_services.h"
#include "battle_objects/caption_banner.h"
#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "characters/trait_queries.h"
#include "items/arts.h"
#include "items/item_tables.h"
#include "kit/kit.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

// Evaluations work on this row so that a resolution in progress keeps its rows; no art
// reaches more than the 50 grid cells, so the last row is never a resolved row.
constexpr int EVALUATION_ROW = HIT_RESULT_ROWS - 1;
constexpr int EDGE_LEFT_X = 0;
constexpr int EDGE_RIGHT_X = 360;
constexpr int CELL_PIXELS = 40;

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A row of type 0 counts as empty, so callers need just one null test for both a bad number and an
// unused row.
const ItemRecord* item_or_null(int item) {
    return is_item_row(item) && g_items[item].type != 0 ? &g_items[item] : nullptr;
}

bool valid_row(int row) { return row >= 0 && row < HIT_RESULT_ROWS; }

bool is_unseen_battle() {
    const BattleRecord* b = find_current_battle();
    return b != nullptr && b->mode == BATTLE_MODE_UNSEEN;
}

// Distance in whole cells; a cell off the grid gives 0, which simply removes the distance bonus in
// the damage sum.
int column_distance(int a, int b) {
    if (!is_battle_cell(a) || !is_battle_cell(b)) return 0;
    const int d = g_battle_grid[a].x - g_battle_grid[b].x;
    return (d < 0 ? -d : d) / CELL_PIXELS;
}
int row_distance(int a, int b) {
    if (!is_battle_cell(a) || !is_battle_cell(b)) return 0;
    const int d = g_battle_grid[a].y - g_battle_grid[b].y;
    return (d < 0 ? -d : d) / CELL_PIXELS;
}

// One number packs both values: 3000005 is race 3 with a dislike of race 5. A dislike of 0 means
// none.
int race_of(int c) { return g_characters[c].race / 1000000; }
int race_dislike(int c) { return g_characters[c].race % 100; }

// The slot-0 character of the side (fighting or not), 0 when none.
int side_leader(int side) {
    if (!is_battle_side_row(side)) return 0;
    const int c = g_battle_sides[side].slots[0].character;
    return is_character_id(c) ? c : 0;
}

// Pusher and holder factor: 100 when the unit holds its ground alone (trait 76, or its
// leader is down), else raised by the leader's command; then the ST term.
int command_factor(int side, int c) {
    int f = 100;
    const int leader = fighting_leader(side);
    if (!carries_trait(c, 76) && leader != 0) {
        // A leader's command of 60 raises the factor to 130 for a template character and to 115
        // for others.
        const int com = g_character_stats[leader].com;
        f += g_characters[c].kind == CHARACTER_KIND_TEMPLATE ? com / 2 : com / 4;
    }
    const int st = g_character_stats[c].current_st;
    // Low ST cuts in with a step: 50 costs nothing, 49 already costs 11 and 30 costs 30.
    if (st < 50) f += st - 60;
    return f;
}

void show_defending_banner(int side, int t, const char* what) {
    char text[128];
    std::snprintf(text, sizeof text, "%s%s", g_character_names[t], what);
    show_battle_banner(side, text, BANNER_HEADING_DEFENDING);
}

// Expects a row already checked by compute_art_damage. An evaluation skips the block, the critical
// roll and the random spread, so those neither change the estimate nor show banners or extend
// chains.
int compute_damage_into(int user, int target, int row, int art_slot, int aimed_cell, int timing) {
    BattleUnitRecord* U = find_battle_unit(user);
    BattleUnitRecord* T = find_battle_unit(target);
    const ArtRecord* A = unit_art(user, art_slot);
    if (U == nullptr || T == nullptr || A == nullptr || !is_character_id(T->character)) return 0;
    const int u = U->character, t = T->character;
    const bool evaluation = timing == DAMAGE_EVALUATION;
    HitResultRecord& R = g_hit_results[row];
    const int K = art_area_kind(*A);
    const int range_min = art_range_min(*A);
    const BattleRecord* b = find_current_battle();

    int s = art_damage_spread(*A);
    if (carries_trait(u, 114)) s += 20;
    if (!evaluation) R.result = 1;
    int atk = get_attack_value(art_slot, user, row);
    const int def = get_defence_value(target, user, art_slot);

    int bp = 100;
    if (!evaluation) {
        // The percent is the share of damage that gets through a block; 100 means no block. Only
        // an unblocked hit is recorded for the chain.
        bp = get_block_percent(target, user, art_slot);
        if (bp < 100) {
            if (!is_unseen_battle()) show_defending_banner(unit_code_side(target), t, "：Block");
        } else {
            record_chain_hit(unit_code_side(target), unit_code_slot(target), row);
        }
    }
    // Percent of the defence that still counts. A pierce of 30 leaves 70, a critical hit makes it
    // 60 and a sleeping target 10; the clamp keeps further cuts from turning defence into extra
    // damage.
    int dp = 100 - A->defence_pierce;
    if (!evaluation && roll_critical(art_slot, target, user) == 1) {
        atk = atk * 105 / 100;
        dp -= 10;
        R.critical = 1;
    }
    if (get_character_status(t, STATUS_SLEEP) > 0) dp -= 50;
    if (U->counter_mode == 1) dp -= 10;
    dp = clamp_int(dp, 0, 100);

    // With attack 300, defence 200 and 70 percent counting, the base is 300 - 140 = 160; a block
    // letting 50 percent through halves it to 80. A defence above the attack makes the base
    // negative, which ends as 0 damage below.
    long long base = atk - static_cast<long long>(dp) * def / 100;
    if (bp < 100) {
        base = base * bp / 100;
        if (!evaluation) R.result = 3;
    }

    // From here on m gathers percent points that are added, not multiplied, so the order of the
    // modifiers does not matter. They are applied to the base once, at the end.
    int m = 100;
    if (!evaluation) {
        // A spread of 20 starts the sum somewhere from 80 to 100; spread only ever lowers it.
        if (s >= 1) m = 100 - GetRand(s);
        if (timing == 1) m += 5;
    }
    // For kinds 0 and 6 to 8, three columns and one row add 20, and a minimum range of 2 adds 5
    // more. Kinds 2 and 4 count columns only, at double the rate. Kind 5 measures from the aimed
    // cell instead of the user, so targets further from that cell take more.
    if (art_distance_bonus(*A)) {
        if (K == 0 || (K >= 6 && K <= 8)) {
            m += 5 * (column_distance(U->cell, T->cell) + row_distance(U->cell, T->cell));
            if (range_min > 1) m += range_min * 5 - 5;
        } else if (K == 2 || K == 4) {
            m += 10 * column_distance(U->cell, T->cell);
            if (range_min > 1) m += range_min * 10 - 10;
        } else if (K == 5) {
            m += 10 * (column_distance(aimed_cell, T->cell) + row_distance(aimed_cell, T->cell));
        }
    }
    // Kind 3 loses 3 points for each fighter beyond ten on the target's side: 14 fighters cost 12.
    if (K == 3 && b != nullptr && T->side_flag >= 0 && T->side_flag <= 1) {
        const int n = b->fighting_count[T->side_flag];
        if (n > 10) m += (10 - n) * 3;
    }
    if (carries_trait(u, 112)) m += 25;
    if (carries_trait(u, 177)) m -= 5;
    m += R.repeat_penalty;
    if (T->side_flag >= 0 && T->side_flag < CHAIN_SIDES) {
        const int* bonus = g_chain_bonus[T->side_flag][unit_code_slot(target)];
        m += bonus[0] + bonus[CHAIN_BONUS_PERCENT];
    }
    if (get_character_status(t, STATUS_STONE) > 0) m -= 50;
    // A positive affinity works as resistance, a negative one as a weakness.
    if (R.element != 0) m -= get_element_affinity(R.element, t, 1);

    if (b != nullptr && U->side_flag >= 0 && U->side_flag <= 1) {
        // Momentum between the thresholds changes nothing. At 1300 side 0 gains 150 / 15 = 10
        // points but side 1 only 100 / 15 = 6, as its threshold is higher; at 700 either side
        // loses 10.
        const int M = b->momentum[U->side_flag];
        int v = 0;
        if (U->side_flag == 0 && M > 1150) v = (M - 1150) / 15;
        if (U->side_flag == 1 && M > 1200) v = (M - 1200) / 15;
        if (M < 850) v = (M - 850) / 15;
        // Trait 26 turns the effect around in its carrier's favour. The second test sees the
        // result of the first, so when both units carry it, -10 becomes 10 and then -10 again.
        if (v < 0 && carries_trait(u, 26)) v = -v;
        if (v > 0 && carries_trait(t, 26)) v = -v;
        m += v;
    }
    m += 5 * count_nearby_units(unit_code_slot(user), unit_code_side(user), 0);

    int k = 2 * (count_nearby_units(25, unit_code_side(user), 2) -
                 count_nearby_units(25, unit_code_side(target), 2));
    // Trait 61 cancels the difference in numbers for the unit it would hurt: the target when the
    // user's side has more, the user when it has fewer.
    if ((k > 0 && has_trait(t, 61)) || (k < 0 && has_trait(u, 61))) k = 0;
    m += k;

    // The unit in slot 0 is shielded by the other fighters of its side: one of them cuts 25
    // points, six cut 40 and sixteen or more cut 90. Alone it has no shield. Other slots get 4
    // points for each nearby unit counted.
    if (unit_code_slot(target) == 0) {
        int g = 0;
        for (int k = 1; k < BATTLE_SIDE_USED_SLOTS; ++k) {
            const BattleUnitRecord& o = g_battle_sides[unit_code_side(target)].slots[k];
            if (o.character != 0 && o.down_state == UNIT_FIGHTING) ++g;
        }
        if (g > 0) {
            int cut = 5 * g + 10;
            if (cut > 90) cut = 90;
            if (cut < 25) cut = 25;
            m -= cut;
        }
    } else {
        m -= 4 * count_nearby_units(unit_code_slot(target), unit_code_side(target), 0);
    }
    // Defenders of the home place take 20 points less while its population, the low four digits,
    // is above 0.
    if (b != nullptr && b->home_place > 0 && T->side_flag == battle_home_side_flag(*b)) {
        const int place = battle_home_place_row(*b);
        if (place >= 1 && place < AREA_PLACE_ROWS && g_area_places[place].population % 10000 > 0) m -= 20;
    }
    if (b != nullptr && b->mode == BATTLE_MODE_UNSEEN) {
        if (K == 2)
            m -= 15;
        else if (K == 4 || K == 5)
            m -= 30;
        else if (K >= 6 && K <= 8)
            m -= 40;
    }
    m += U->power_adjust;
    // Dislike works both ways: a user does less to the race it dislikes, while a target takes more
    // from the race it dislikes.
    if (race_dislike(u) > 0 && race_dislike(u) == race_of(t)) m -= 30;
    if (race_dislike(t) > 0 && race_dislike(t) == race_of(u)) m += 20;
    if (carries_trait(u, 174) && character_sex(g_characters[t]) == 1) m -= 15;
    if (carries_trait(u, 175) && character_sex(g_characters[t]) == 0) m -= 15;

    // At least 1 percent of the base is kept, however many penalties pile up. A sum of 115 on a
    // base of 160 gives 184, a sum of -20 counts as 1 and gives 1.
    long long damage = (m < 1 ? 1 : m) * base / 100;
    if (damage < 0) damage = 0;
    if (damage > 9999) damage = 9999;
    return static_cast<int>(damage);
}

}  // namespace

// Any timing but DAMAGE_EVALUATION is a real hit: it writes result and critical into the row and
// may show the block banner or extend a chain. The damage itself is only returned, so the caller
// has to store it in the row.
int compute_art_damage(int user, int target, int row, int art_slot, int aimed_cell, int timing) {
    if (!valid_row(row)) return 0;
    if (timing != DAMAGE_EVALUATION)
        return compute_damage_into(user, target, row, art_slot, aimed_cell, timing);
    // An evaluation reads the caller's row (its repeat penalty) but writes only the scratch row.
    const HitResultRecord kept = g_hit_results[EVALUATION_ROW];
    // The scratch row is saved first and put back after, so this also works when the caller's row
    // is the scratch row itself.
    g_hit_results[EVALUATION_ROW] = g_hit_results[row];
    const int damage = compute_damage_into(user, target, EVALUATION_ROW, art_slot, aimed_cell, timing);
    g_hit_results[EVALUATION_ROW] = kept;
    return damage;
}

// Takes guard points from a target that blocked. The loss is the art's destruction, raised by
// weapon and traits, as a percent of one and a half times the damage: destruction 40 and 200
// damage give 40 * 300 / 100 = 120, and never less than 10.
void apply_guard_damage(int user, int target, int row) {
    BattleUnitRecord* T = find_battle_unit(target);
    // The row is tested inside the call because it is read here, before the combined check below.
    const ArtRecord* A = unit_art(user, row >= 0 && row < HIT_RESULT_ROWS ? g_hit_results[row].art_slot : -1);
    const int u = unit_character(user);
    if (T == nullptr || A == nullptr || !valid_row(row)) return;
    HitResultRecord& R = g_hit_results[row];
    int d = art_destruction(*A);
    // Must come before the bonuses are added to d, or 999 would no longer be recognised.
    const int g = d == 999 ? 9999 : R.damage * 150 / 100;
    const ItemRecord* it = item_or_null(get_art_item(R.art_slot, u));
    const bool weapon = is_weapon_art_kind(A->weapon_kind) != 0;
    if (weapon && it != nullptr) {
        d += item_weight(*it);
        if (is_two_handed(*it)) d += 10;
    }
    if (carries_trait(u, 16)) d += 15;
    if (T->stance_flag > 0) d -= 30;
    if (weapon && it != nullptr && find_weapon_trait(get_art_item(R.art_slot, u), 89) != -1) d += 15;
    if (A->weapon_kind == 14 && carries_trait(u, 122)) d += 20;
    int loss = static_cast<int>(static_cast<long long>(d) * g / 100);
    if (loss < 10) loss = 10;
    T->guard_points -= loss;
    if (T->guard_points < 1) {
        // A broken guard replaces the block result of 3. The knock-back and AP steps run later and
        // read it, so the push is no longer halved and the target gains AP from the plain base of
        // 6.
        R.result = 5;
        update_unit_guard_points(unit_code_side(target), unit_code_slot(target), 2);
    }
}

// Compares the user's push with the target's resistance and adds the difference to the target's
// knockback_chance. The return value is this hit's share alone, not the built-up total.
int compute_knock_back(int art_slot, int target, int user, int row) {
    BattleUnitRecord* U = find_battle_unit(user);
    BattleUnitRecord* T = find_battle_unit(target);
    const ArtRecord* A = unit_art(user, art_slot);
    const BattleRecord* b = find_current_battle();
    if (U == nullptr || T == nullptr || A == nullptr || b == nullptr || !valid_row(row) ||
        !is_character_id(T->character))
        return 0;
    if (b->mode == BATTLE_MODE_UNSEEN || !is_battle_cell(T->cell)) return 0;
    const int tx = g_battle_grid[T->cell].x;
    // Units in the two edge columns have no cell to be pushed into, and units of the user's own
    // side are not pushed. This comes before the pressure test, so even pressure 999 does not move
    // them.
    if (tx == EDGE_LEFT_X || tx == EDGE_RIGHT_X || U->side_flag == T->side_flag) return 0;
    const int u = U->character, t = T->character;
    const HitResultRecord& R = g_hit_results[row];
    const int p = art_pressure(*A);
    // Pressure 999 skips damage, resistance and caps altogether.
    if (p == 999) {
        T->knockback_chance = 999;
        return 1;
    }
    if (R.damage < 10) return 0;
    int K = p + R.damage / 10;
    const ItemRecord* it = item_or_null(get_art_item(art_slot, u));
    const bool weapon = is_weapon_art_kind(A->weapon_kind) != 0;
    if (weapon && it != nullptr) {
        K += item_weight(*it);
        if (is_two_handed(*it)) K = K * 115 / 100;
    }
    if (R.critical == 1) K += 10;
    if (U->side_flag >= 0 && U->side_flag <= 1) K += b->momentum[U->side_flag] / 5;
    if (carries_trait(u, 17)) K += 15;
    if (weapon && it != nullptr && find_weapon_trait(get_art_item(art_slot, u), 90) != -1) K += 10;
    // A push of 80 against a block that held is halved to 40, and a command factor of 115 then
    // makes it 46.
    const int push = (R.result == 3 ? K / 2 : K) * command_factor(unit_code_side(user), u) / 100;

    const CharacterStatsRecord& ts = g_character_stats[t];
    // Momentum enters at the same fifth on both sides, so equal momentum largely cancels out. Each
    // nearby unit counted adds 10 to the resistance.
    int res = sum_equipment_weight(t) + ts.vit * 2 + 50 +
              (T->side_flag >= 0 && T->side_flag <= 1 ? b->momentum[T->side_flag] / 5 : 0) +
              10 * count_nearby_units(unit_code_slot(target), unit_code_side(target), 1);
    if (carries_trait(t, 14)) res += 30;
    if (carries_trait(t, 165)) res += 30;
    if (carries_trait(t, 185)) res += 15;
    if (race_of(t) >= 2 && race_of(t) <= 6) res += 40;
    int holder = command_factor(unit_code_side(target), t);
    if (unit_guts_beside(*T) == 1) holder += 10;
    if (carries_trait(t, 31) && is_front_line(unit_code_side(target), unit_code_slot(target)) == 1)
        holder += 20;
    if (has_trait(t, 21)) holder += 100;

    int value = push - static_cast<int>(static_cast<long long>(res) * holder / 100);
    if (A->hits > 1) value /= A->hits;
    if (value < 0) value = 0;
    // An art's own pressure is the ceiling: with pressure 20 a surplus of 45 counts as 20. Arts
    // without pressure can still push through damage, up to 30.
    if (p < 1) {
        if (value > 30) value = 30;
    } else if (value > p) {
        value = p;
    }
    if (value > 0) {
        // Pushes build up as the larger value plus an eighth of the smaller, so 40 and then 20
        // give 42, the same as 20 and then 40.
        const int S = T->knockback_chance;
        if (S < 1)
            T->knockback_chance = value;
        else if (value < S)
            T->knockback_chance = S + value / 8;
        else
            T->knockback_chance = value + S / 8;
    }
    return value;
}

// Grants AP to both units after a hit. The target's share is paid for any art, the user's only for
// arts that cost no AP, so costly arts do not refund themselves.
void gain_ap_from_hit(int target, int user, int row) {
    BattleUnitRecord* U = find_battle_unit(user);
    BattleUnitRecord* T = find_battle_unit(target);
    if (U == nullptr || T == nullptr || !valid_row(row) || !is_character_id(T->character)) return;
    const HitResultRecord& R = g_hit_results[row];
    const ArtRecord* A = unit_art(user, R.art_slot);
    if (A == nullptr) return;
    const int u = U->character, t = T->character;
    const int hits = A->hits;
    if (ten_thousands_pair(U->guard_state) == 0 && art_ap_cost(*A) == 0) {
        int f = (R.result == 2 || R.result == 4 || R.result == 6) ? 70 : 100;
        if (R.critical == 1) f += 20;
        if (R.timing == 1) f += 20;
        if (U->counter_mode > 0) f -= 50;
        switch (art_area_kind(*A)) {
            case 2: f -= 50; break;
            case 3: f -= 75; break;
            case 4:
            case 5: f -= 40; break;
            case 6:
            case 7:
            case 8: f -= 20; break;
            default: break;
        }
        if (has_trait(u, 21)) f += 25;
        if (carries_trait(u, 172)) f += 10;
        if (carries_trait(u, 182)) f += 6;
        if (T->side_flag >= 0 && T->side_flag < CHAIN_SIDES) {
            const int* bonus = g_chain_bonus[T->side_flag][unit_code_slot(target)];
            if (bonus[0] > 1) f += 4 * bonus[0];
            f += bonus[5];
        }
        const int speed = get_character_status(u, STATUS_SPEED);
        // Speed 0 and speed 50 both leave the gain alone; below 50 slows it, above 50 raises it.
        if (speed >= 1 && speed <= 49)
            f -= 50;
        else if (speed >= 51 && speed <= 99)
            f += 25;
        // A maximum of 200 AP gives 10, and a factor of 120 makes it 12; three hits leave 4 each,
        // and a cool time halves that to 2. The clamp still grants 1 when the penalties push the
        // result to 0 or below.
        int gain = g_character_stats[u].max_ap / 20 * f / 100;
        if (hits > 1) gain /= hits;
        if (art_cool_time(*A) > 0) gain /= 2;
        g_character_stats[u].current_ap += clamp_int(gain, 1, 30);
    }
    int base = 6;
    if (R.result == 2)
        base = carries_trait(t, 133) ? 8 : 4;
    else if (R.result == 3)
        base = carries_trait(t, 132) ? 12 : 8;
    else if (R.result == 4)
        base = carries_trait(t, 133) ? 9 : 5;
    const CharacterStatsRecord& ts = g_character_stats[t];
    int g = has_trait(t, 21) ? 130 : 100;
    if (ts.current_hp * 100 < ts.max_hp * 50) g += 25;
    int gain = base * g / 100;
    if (hits > 1) gain /= hits;
    gain = clamp_int(gain, 1, 10);
    // Trait 29 replaces the ordinary gain and its cap of 10. For 250 damage it gives 9, doubled to
    // 18 at or below half HP, and three hits leave 6 each.
    if (R.damage >= 40 && carries_trait(t, 29)) {
        const int d = R.damage;
        if (d < 100)
            gain = 5;
        else if (d < 200)
            gain = 7;
        else if (d < 400)
            gain = 9;
        else if (d < 700)
            gain = 11;
        else if (d >= 800)
            gain = 13;
        if (ts.current_hp * 100 <= ts.max_hp * 50) gain *= 2;
        if (hits > 1) gain /= hits;
        if (gain < 3) gain = 3;
    }
    g_character_stats[t].current_ap += gain;
}

// Without timing inputs the pause is a fixed 20 frames. Otherwise the art's recoil plus a third of
// the weapon's weight is scaled by a percent: recoil 12 and weight 9 make 15 frames, and 110
// percent gives 16. The result is at least 3.
int get_hit_recoil_frames(int user, int target, int row) {
    if (g_settings[SETTING_TIMING_INPUTS] == 0) return 20;
    const BattleUnitRecord* U = find_battle_unit(user);
    const int t = unit_character(target);
    if (U == nullptr || !valid_row(row)) return 3;
    const HitResultRecord& R = g_hit_results[row];
    const ArtRecord* A = unit_art(user, R.art_slot);
    if (A == nullptr) return 3;
    int c = art_recoil(*A);
    int d = U->counter_mode > 0 ? 125 : 100;
    const ItemRecord* it = item_or_null(R.item);
    if (is_weapon_art_kind(A->weapon_kind) && it != nullptr) {
        d += item_recoil_speed(*it) - 100;
        if (is_two_handed(*it)) d += 10;
        switch (it->kind) {
            case 2: d -= 10; break;
            case 3: d += 10; break;
            case 5: d += 15; break;
            case 7: d -= 5; break;
            default: break;
        }
        c += item_weight(*it) / 3;
    }
    int e = d * c / 100;
    if (R.damage < 100 && t != 0) {
        const int q = ceil_percent(R.damage, g_character_stats[t].max_hp);
        if (q <= 5) e = (10 - q) * e * 10 / 100;
    }
    return e < 3 ? 3 : e;
}

// Applies a finished row in a fixed order, as later steps read what earlier ones leave behind. HP,
// MP and AP may stand outside their limits until clamp_current_stats runs near the end.
void apply_hit_result(int user, int target, int row, int aimed_cell) {
    BattleUnitRecord* U = find_battle_unit(user);
    BattleUnitRecord* T = find_battle_unit(target);
    if (U == nullptr || T == nullptr || !valid_row(row) || !is_character_id(T->character) ||
        !is_character_id(U->character))
        return;
    const int u = U->character, t = T->character;
    HitResultRecord& R = g_hit_results[row];
    CharacterStatsRecord& ts = g_character_stats[t];
    CharacterStatsRecord& us = g_character_stats[u];
    ts.current_hp -= R.damage;
    // Waking comes before the effects loop, so a status inflicted by this same hit is not wiped.
    set_character_status(t, STATUS_SLEEP, 0);
    if (U->counter_mode == 1 && carries_trait(u, 173)) ts.current_ap = ts.current_ap * 80 / 100;
    bool recompute = false;
    for (const int* e : {R.effect1, R.effect2}) {
        const int c = e[0], a = e[1];
        if (c == EXTRA_EFFECT_ELEMENT_DAMAGE) {
            ts.current_hp -= a;
        } else if (c >= 2 && c <= 24) {
            // Codes 2 to 24 stand for status numbers 0 to 22. Only a stronger value is written, so
            // a new 30 does not weaken an existing 50.
            if (get_character_status(t, c - 2) < a) set_character_status(t, c - 2, a);
            if (c == 4) reset_art_cooldowns(t, 0);
            if ((c >= 7 && c <= 11) || c == 16 || (c >= 17 && c <= 22)) recompute = true;
        } else if (c == EXTRA_EFFECT_HP_DRAIN) {
            us.current_hp += a;
        } else if (c == EXTRA_EFFECT_MP_DRAIN) {
            us.current_mp += a;
        }
    }
    // Runs once after both effects are set, and before the clamp, so that current values are held
    // to the new limits.
    if (recompute) compute_derived_stats(t, 1);

    const ArtRecord* A = unit_art(user, R.art_slot);
    const int ul = side_leader(unit_code_side(user)), tl = side_leader(unit_code_side(target));
    // Leaders' charisma of 80 against 40 gives 20 + 12 = 32, which trait 23 on the user raises to
    // 44. The floor is 4 for the whole art and 2 for each hit after the split, so every applied
    // hit costs the target's side something.
    int x = ((ul != 0 ? g_character_stats[ul].cha : 0) - (tl != 0 ? g_character_stats[tl].cha : 0)) / 2 +
            (R.critical == 1 ? 14 : 12);
    if (has_trait(u, 23)) x = x * 140 / 100;
    if (has_trait(t, 23)) x = x * 60 / 100;
    if (x < 4) x = 4;
    if (A != nullptr && A->hits > 1) x /= A->hits;
    if (x < 2) x = 2;
    shift_momentum(unit_code_side(target), unit_code_slot(target), -x);

    // Has to precede the knock-back and AP steps, which read the result this call may change to 5.
    if (R.result == 3) apply_guard_damage(user, target, row);
    compute_knock_back(R.art_slot, target, user, row);
    gain_ap_from_hit(target, user, row);
    // Mode 2 still counts as countering wherever the test is above 0, but ends what is tied to
    // mode 1, such as the 10 points off the defence percent. It follows the uses of mode 1 above.
    if (U->counter_mode == 1) U->counter_mode = 2;
    const BattleRecord* b = find_current_battle();
    if (b != nullptr && b->home_place > 0) damage_siege_town(user, target, row, aimed_cell);
    wear_armour_from_damage(R.damage, target);
    clamp_current_stats(u);
    clamp_current_stats(t);
    // Comes last because the counter depends on the state left by this hit: a target at 0 HP, or
    // one with a knockback_chance from the push above, is refused.
    try_counter_attack(user, target, row);
}
