/*
 * Lists the cells an AI character could aim its arts at, scores them and can pick one at random.
 * The context record carries the state: it is cleared first, then collecting appends candidates
 * for one art slot and one evaluation kind per call, and the picker reads the finished list and
 * sets the best index. Scoring an attack uses estimated damage, while support kinds go through the
 * unit score, which adds up healing or the worth of the art's support codes. The chain check is
 * separate and tells whether an art would spend what an active chain needs.
 */
#include "battle/ai_candidates.h"

#include <algorithm>
#include <cstdlib>

#include "battle/art_costs.h"
#include "battle/battle_grid.h"
#include "battle/damage.h"
#include "battle/party_services.h"
#include "battle/support_arts.h"
#include "items/arts.h"
#include "kit/kit.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/characters.h"

namespace {

// Null for a code outside the battle sides or for an empty slot, so an occupant read from the grid
// can be passed in unchecked.
BattleUnitRecord* unit_at(int code) {
    const int side = unit_code_side(code);
    const int slot = unit_code_slot(code);
    if (!is_battle_side_row(side) || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return nullptr;
    BattleUnitRecord* u = &g_battle_sides[side].slots[slot];
    return u->character > 0 ? u : nullptr;
}

int occupant_of(int cell) { return cell >= 0 && cell < BATTLE_GRID_CELLS ? g_battle_grid[cell].occupant : 0; }

const ArtRecord& ctx_art(const AiContextRecord& ctx, int s) { return g_arts[ctx.character][s]; }

// Status values centre on 50, and 0 means no state at all. Neither test accepts 0 or 50, so a
// clear status counts as neither lowered nor raised.
bool lowered(int v) { return v >= 1 && v <= 49; }
bool raised(int v) { return v >= 51 && v <= 99; }

int haight(int character) { return character_status(g_characters[character], STATUS_HAIGHT); }

// Distances are in grid coordinates, where one cell is 40 units; the area tests multiply or divide
// by 40 to match.
int cell_distance_x(int a, int b) { return std::abs(g_battle_grid[a].x - g_battle_grid[b].x); }
int cell_distance_y(int a, int b) { return std::abs(g_battle_grid[a].y - g_battle_grid[b].y); }

// The value of the unit on cell i for the evaluation kind, without the target preferences.
int plain_value(int k, AiContextRecord& ctx, int s, int aimed, int i, int item) {
    // Used for units caught in an area besides the aimed one. The support kinds are numbered one
    // above the cases of score_support_on_unit, hence k - 1.
    const int occ = occupant_of(i);
    if (occ <= 0 || unit_at(occ) == nullptr) return 0;
    if (k == AI_EVAL_ATTACK)
        return compute_art_damage(make_unit_code(ctx.side, ctx.slot), occ, 0, s, aimed, DAMAGE_EVALUATION);
    return score_support_on_unit(ctx, s, i, item, k - 1);
}

}  // namespace

// The highest percentage of full HP at which an ally is still worth healing.
int ai_heal_threshold(int ai_type) {
    switch (ai_type) {
        case 0: return 40;
        case 1: return 30;
        case 2: return 60;
        default: return 50;
    }
}

// A cell of -1 marks an unused row. The picker stops at the first one, so the rows must be cleared
// before a new round of collecting.
void clear_ai_candidates(AiContextRecord& ctx) {
    for (AiCandidateRecord& c : ctx.candidates) c = AiCandidateRecord{-1, -1, -1, -1};
    ctx.candidate_count = 0;
    ctx.best = -1;
}

// Adds a candidate for each cell whose unit passes the filters, until the list is full. Since a
// fighting occupant is required, area arts are aimed at units too, not at empty cells.
void collect_art_candidates(AiContextRecord& ctx, int s, int k) {
    if (s < 0 || s >= ART_SLOTS) return;
    const BattleUnitRecord& me = g_battle_sides[ctx.side].slots[ctx.slot];
    const int my_code = make_unit_code(ctx.side, ctx.slot);
    const ArtRecord& art = ctx_art(ctx, s);
    const CharacterRecord& ch = g_characters[ctx.character];
    const CharacterStatsRecord& st = g_character_stats[ctx.character];
    const bool panic = character_status(ch, STATUS_PANIC) > 0;
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        if (ctx.candidate_count >= AI_CANDIDATES) return;
        const int occ = occupant_of(cell);
        const BattleUnitRecord* t = unit_at(occ);
        if (t == nullptr || t->down_state != UNIT_FIGHTING) continue;
        if (test_art_unusable(my_code, cell, s, ART_TEST_NO_COSTS) != 0) continue;
        // A negative forced target allows any; otherwise only the slot number is compared, not the
        // side.
        if (ctx.forced_target >= 0 && unit_code_slot(occ) != ctx.forced_target) continue;
        const bool same = t->side_flag == me.side_flag;
        if (k == AI_EVAL_ATTACK || k == AI_EVAL_HOSTILE) {
            // Attack and hostile kinds aim at the other side, and panic lets the own side in as
            // well. The art's side rule below still applies, so a panicked user can't turn an art
            // with rule 0 on his own side.
            if (same && !panic) continue;
        } else if (!same) {
            continue;
        }
        if (art.side_rule == 0 && same) continue;
        if (art.side_rule == 1 && !same) continue;
        // An art with code 14 in its second place is kept for the user's own cell, and only while
        // his HP is below half.
        if (art_support_code(art, 1) == 14 && (cell != me.cell || st.current_hp >= st.max_hp / 2)) continue;
        AiCandidateRecord& c = ctx.candidates[ctx.candidate_count++];
        c.cell = cell;
        c.score = score_art_on_cell(k, ctx, s, cell);
        c.art_slot = s;
        c.uses_ap = art_ap_cost(art) > 0 ? 1 : -1;
    }
}

// Builds the score in steps: the aimed unit with its preferences, the others in the area, the
// number of hits, then the bonuses. The order matters, since the later bonuses are not multiplied
// by the hits.
int score_art_on_cell(int k, AiContextRecord& ctx, int s, int c) {
    const BattleRecord* b = find_current_battle();
    const BattleUnitRecord& me = g_battle_sides[ctx.side].slots[ctx.slot];
    const int my_code = make_unit_code(ctx.side, ctx.slot);
    const ArtRecord& art = ctx_art(ctx, s);
    // With fewer than 15 fighters on the own side, code 17 gets a flat 15. This comes before the
    // priority order below, which therefore doesn't raise it.
    if (art_support_code(art, 0) == 17 && b != nullptr && b->fighting_count[me.side_flag & 1] < 15) return 15;
    const int item = get_art_item(s, ctx.character);
    const int occ = occupant_of(c);
    const BattleUnitRecord* t = unit_at(occ);
    const int area = art_area_kind(art);
    const int size = art_area_size(art);
    long long o = 0;
    if (area <= 5 && t != nullptr) {
        if (k == AI_EVAL_ATTACK) {
            const long long d = compute_art_damage(my_code, occ, 0, s, c, DAMAGE_EVALUATION);
            const int h = haight(t->character);
            // The weight is a percentage. A damage of 80 with weight 110 on the current target
            // gives 80 * 310 / 100 = 248; in slot 0 the weight halves to 155 and the score to 124.
            // A raised haight cuts the weight to a quarter, after the 200 has been added.
            long long a = lowered(h) ? 300 + GetRand(20) : 100 + GetRand(20);
            if (me.target > 0 && me.target == occ) a += 200;
            if (raised(h)) a /= 4;
            if (unit_code_slot(occ) == 0) a = a * 50 / 100;
            o = d * a / 100;
        } else {
            o = score_support_on_unit(ctx, s, c, item, k - 1);
        }
    }
    if (area >= 2 && area <= 5) {
        const int own = me.cell;
        const int lo = art_range_min(art), hi = art_range_max(art);
        // The aimed cell is skipped because it was counted above. The others add their plain
        // value, without the random part and the target preferences.
        for (int i = 0; i < BATTLE_GRID_CELLS; ++i) {
            if (i == c || occupant_of(i) <= 0) continue;
            bool in = false;
            switch (area) {
                // Area 2 looks at columns only, so units in any row within size columns of the aim
                // count.
                case 2: in = cell_distance_x(i, c) <= size * 40; break;
                case 3: in = true; break;
                case 4: {
                    // Area 4 reaches out from the user towards the aimed side: a unit on the
                    // opposite side is left out, and the rest must lie within the art's range in
                    // columns and within size rows of the user.
                    if (i == own) break;
                    const int dc = g_battle_grid[c].x - g_battle_grid[own].x;
                    const int di = g_battle_grid[i].x - g_battle_grid[own].x;
                    if (dc != 0 && (dc > 0) != (di > 0)) break;
                    const int cols = std::abs(di) / 40;
                    in = cols >= lo && cols <= hi && cell_distance_y(i, own) / 40 <= size;
                    break;
                }
                // Area 5 is a diamond: with size 2, a unit one column and one row away counts, but
                // one two columns and one row away doesn't.
                case 5: in = (cell_distance_x(i, c) + cell_distance_y(i, c)) / 40 <= size; break;
            }
            if (in) o += plain_value(k, ctx, s, c, i, item);
        }
    } else if (area >= 6 && area <= 8) {
        o = plain_value(k, ctx, s, c, c, item);
    }
    o *= art.hits;
    if (art_support_family(art) == 0) {
        if (k == AI_EVAL_ATTACK && t != nullptr) {
            const CharacterStatsRecord& ts = g_character_stats[t->character];
            // The HP already lost is added once, so between equal hits the more wounded target
            // scores higher.
            o += ts.max_hp - ts.current_hp;
        }
        if (is_between_fronts(ctx.side, c) == 1) o = o * 150 / 100;
    }
    // The ordered slot is stored one higher than the art slot. It replaces the score whatever the
    // sum was.
    if (ctx.orders_priority == s + 1) return AI_PRIORITY_SCORE;
    // The sum is kept in 64 bits and limited before it is narrowed, so large damage times many
    // hits can't wrap to a negative score.
    return static_cast<int>(std::clamp<long long>(o, -2000000000LL, 2000000000LL));
}

// Case 0 rates HP healing, 1 to 3 the support codes and 4 MP recovery. The result is the value
// times a percentage that grows for front-line units and shifts with the user's personality when
// he targets himself.
int score_support_on_unit(AiContextRecord& ctx, int s, int c, int item, int which) {
    const int occ = occupant_of(c);
    const BattleUnitRecord* t = unit_at(occ);
    if (t == nullptr) return 0;
    const int T = t->character;
    const int U = ctx.character;
    const CharacterStatsRecord& ts = g_character_stats[T];
    const ArtRecord& art = ctx_art(ctx, s);
    const int front = is_front_line(unit_code_side(occ), unit_code_slot(occ));
    long long v = 0;
    int r = 100;
    switch (which) {
        case 0: {
            if (static_cast<long long>(ts.current_hp) * 100 >
                static_cast<long long>(ts.max_hp) * ai_heal_threshold(ctx.ai_type))
                return 0;
            // Only HP that is really missing counts. At 50 of 200 HP a heal of 80 is worth 80, and
            // being at or below 30 percent sets r to 125; in the front line that makes 150
            // percent, so 120.
            v = std::min(get_support_heal_amount(U, T, s, item), ts.max_hp - ts.current_hp);
            if (static_cast<long long>(ts.current_hp) * 100 <= static_cast<long long>(ts.max_hp) * 30)
                r = 125;
            break;
        }
        case 1:
        case 2:
        case 3:
            for (int j = 0; j < 3; ++j) {
                const int code = art_support_code(art, j);
                // The codes are filled from the front, so the first 0 ends the list.
                if (code == 0) break;
                // For case 3 a code whose effect roll comes out below 10 adds nothing.
                if (which == 3 &&
                    roll_support_effect(s, make_unit_code(ctx.side, ctx.slot), occ, code, 1) < 10)
                    continue;
                v += value_support_code(T, U, code, front);
            }
            break;
        case 4:
            if (static_cast<long long>(ts.current_mp) * 100 > static_cast<long long>(ts.max_mp) * 30)
                return 0;
            v = std::min(get_support_heal_amount(U, T, s, item), ts.max_mp - ts.current_mp);
            break;
        default: v = 0; break;
    }
    int w = front == 1 ? r + 25 : r;
    if (c == g_battle_sides[ctx.side].slots[ctx.slot].cell && occ == make_unit_code(ctx.side, ctx.slot)) {
        // A high value favours the user himself and a low one puts him last: 75 adds 50, 99 adds
        // 98, 0 takes off 70 and 24 takes off 22. From 25 to 74 nothing changes.
        const int P = millions_part(g_characters[U].personality);
        if (P >= 75)
            w += 2 * P - 100;
        else if (P < 25)
            w += 2 * P - 70;
        if (ctx.orders_action == 2) w /= 2;
    }
    // Reached only when the unit needs the art: the early returns of 0 for healing and MP come
    // first, so an ordered priority doesn't force a pointless heal.
    if (ctx.orders_priority == s + 1) return AI_PRIORITY_SCORE;
    return static_cast<int>(std::clamp<long long>(v * w / 100, -2000000000LL, 2000000000LL));
}

namespace {

// Worth something only when the target has what the code cures; codes 9 and 12 add 10 for each
// lowered status in their group.
int cure_terms(const CharacterRecord& T, int code) {
    auto st = [&](int k) { return character_status(T, k); };
    switch (code) {
        case 5: return st(STATUS_POISON) > 0 ? 15 : 0;
        case 6: return st(STATUS_PARALYSIS) > 0 ? 30 : 0;
        case 7: return st(STATUS_STONE) > 0 ? 30 : 0;
        case 8: return st(STATUS_BLIND) > 0 ? 10 : 0;
        case 9: {
            int v = 0;
            for (int k : {STATUS_STR, STATUS_VIT, STATUS_DEX, STATUS_AGI, STATUS_MAG, STATUS_SPEED})
                if (lowered(st(k))) v += 10;
            return v;
        }
        case 10: return (st(STATUS_SILENCE) > 0 ? 20 : 0) + (st(STATUS_SEAL) > 0 ? 20 : 0);
        case 11: return (st(STATUS_PANIC) > 0 ? 30 : 0) + (st(STATUS_SLEEP) > 0 ? 10 : 0);
        case 12: {
            int v = 0;
            for (int k = STATUS_FIRE; k <= STATUS_DARK; ++k)
                if (lowered(st(k))) v += 10;
            return v;
        }
        case 13: return (lowered(st(STATUS_WEAPON)) ? 10 : 0) + (lowered(st(STATUS_PTV)) ? 10 : 0);
    }
    return 0;
}

// 10 when the state is clear, 15 when it is raised (the usual pair of the raising codes).
int clear_or_raised(int v, int clear, int up) { return v == 0 ? clear : raised(v) ? up : 0; }

}  // namespace

// Worth of one support code on this target, 0 when it would be wasted. Codes 21 to 36 mostly look
// for a status still below 50, and those from 40 up for a state not yet present or a raised one to
// bring down.
int value_support_code(int target, int user, int code, int front) {
    if (code < 1) return 0;
    const CharacterRecord& T = g_characters[target];
    const CharacterStatsRecord& S = g_character_stats[target];
    auto st = [&](int k) { return character_status(T, k); };
    const int stance = S.combat_stance;
    const int phys = S.near_arts;
    const int magic = S.far_arts;
    const int element = S.art_school;
    const bool bow_gun = stance == 3 || stance == 4;
    int v = 0;
    if (code >= 5 && code <= 13) {
        v = cure_terms(T, code);
    } else if (code == 20) {
        for (int k = 5; k <= 13; ++k) v += cure_terms(T, k);
    } else if (code >= 27 && code <= 32) {
        // Codes 27 to 32 run in step with the elements: code 29 needs art school 3 and reads the
        // status two after STATUS_FIRE. Codes 55 to 60 follow the same pattern.
        v = element == code - 26 && st(STATUS_FIRE + code - 27) < 50 ? 10 : 0;
    } else if (code >= 55 && code <= 60) {
        v = element == code - 54 ? clear_or_raised(st(STATUS_FIRE + code - 55), 10, 15) : 0;
    } else {
        switch (code) {
            case 21: v = front && !bow_gun && phys >= 1 && st(STATUS_STR) < 50 ? 10 : 0; break;
            case 22: v = st(STATUS_VIT) < 50 ? 10 : 0; break;
            // Characters in stance 3 or 4 get nothing from code 21; their extra 10 is here.
            case 23: v = (st(STATUS_DEX) < 50 ? 5 : 0) + (bow_gun && phys > 0 ? 10 : 0); break;
            case 24: v = st(STATUS_AGI) < 50 ? 10 : 0; break;
            case 25: v = magic >= 1 && st(STATUS_MAG) < 50 ? 10 : 0; break;
            case 26: v = st(STATUS_SPEED) < 50 ? 20 : 0; break;
            case 33: v = stance >= 1 && magic < phys && st(STATUS_WEAPON) < 50 ? 15 : 0; break;
            case 34: v = st(STATUS_PTV) < 50 ? 15 : 0; break;
            case 35: v = st(STATUS_REGEN) < 50 ? 20 : 0; break;
            case 36:
                v = front && S.current_hp * 2 >= S.max_hp && st(STATUS_SSPD) < 50 &&
                            !lowered(st(STATUS_HAIGHT))
                        ? 20
                        : 0;
                break;
            case 40: v = st(STATUS_POISON) == 0 ? 15 : 0; break;
            case 41: v = st(STATUS_PARALYSIS) == 0 ? 20 : 0; break;
            case 42: v = st(STATUS_STUN) == 0 ? 10 : 0; break;
            case 43: v = st(STATUS_STONE) == 0 ? 20 : 0; break;
            case 44: v = st(STATUS_BLIND) == 0 ? 10 : 0; break;
            case 45: v = front && !bow_gun && phys >= 1 ? clear_or_raised(st(STATUS_STR), 10, 15) : 0; break;
            case 46: v = front ? clear_or_raised(st(STATUS_VIT), 10, 15) : 0; break;
            case 47: v = clear_or_raised(st(STATUS_DEX), 10, 10); break;
            case 48: v = front ? clear_or_raised(st(STATUS_AGI), 10, 10) : 0; break;
            case 49: v = magic >= 1 ? clear_or_raised(st(STATUS_MAG), 10, 10) : 0; break;
            case 50: v = magic >= 1 && st(STATUS_SILENCE) == 0 ? 10 : 0; break;
            case 51: v = phys > 0 && st(STATUS_SEAL) == 0 ? 10 : 0; break;
            case 52: v = st(STATUS_PANIC) == 0 ? 15 : 0; break;
            case 53: v = st(STATUS_SLEEP) == 0 ? 15 : 0; break;
            case 54: v = clear_or_raised(st(STATUS_SPEED), 20, 25); break;
            case 61: v = phys >= 1 ? clear_or_raised(st(STATUS_WEAPON), 15, 20) : 0; break;
            case 62: v = front ? clear_or_raised(st(STATUS_PTV), 20, 25) : 0; break;
            case 63: v = front ? clear_or_raised(st(STATUS_REGEN), 20, 25) : 0; break;
            case 64: v = clear_or_raised(st(STATUS_SSPD), 20, 25); break;
            default: v = 0; break;
        }
    }
    // Users of sub type 20 give codes from 40 up at least 5, so even one that would otherwise be
    // worth 0 stays a choice.
    if (character_ai_sub_type(g_characters[user]) == 20 && code > 39 && v < 5) v += 5;
    return v;
}

// Picks without looking at the scores. The first pass favours attacks on a lowered haight or on
// the current target; if none is taken, up to ten random draws follow, then one without
// conditions.
void pick_random_candidate(AiContextRecord& ctx) {
    const int n = ctx.candidate_count;
    ctx.best = -1;
    if (n < 1) return;
    if (n == 1) {
        ctx.best = 0;
        return;
    }
    const BattleUnitRecord& me = g_battle_sides[ctx.side].slots[ctx.slot];
    for (int i = 0; i < AI_CANDIDATES && ctx.candidates[i].cell >= 0; ++i) {
        const AiCandidateRecord& c = ctx.candidates[i];
        if (art_support_family(ctx_art(ctx, c.art_slot)) != 0) continue;
        const int occ = occupant_of(c.cell);
        const BattleUnitRecord* t = unit_at(occ);
        if (t == nullptr) continue;
        // GetRand includes its limit, so the roll succeeds in 200 of 301 cases. A later candidate
        // that succeeds replaces an earlier one.
        if (lowered(haight(t->character)) && GetRand(300) < 200) ctx.best = i;
        if (me.target > 0 && occ == me.target && GetRand(300) < 200) ctx.best = i;
    }
    if (ctx.best >= 0) return;
    for (int tries = 0; tries < 10; ++tries) {
        const int b = GetRand(n - 1);
        const AiCandidateRecord& c = ctx.candidates[b];
        if (art_support_family(ctx_art(ctx, c.art_slot)) != 0) {
            ctx.best = b;
            return;
        }
        const BattleUnitRecord* t = unit_at(occupant_of(c.cell));
        if (t != nullptr && raised(haight(t->character))) {
            // A target with raised haight is accepted in only 30 of 301 draws; otherwise another
            // candidate is drawn.
            if (GetRand(300) < 30) {
                ctx.best = b;
                return;
            }
            continue;
        }
        ctx.best = b;
        return;
    }
    ctx.best = GetRand(n - 1);
}

// Returns 1 when the art should be held back for the chain now active. Without the timing setting
// or an active chain nothing is reserved.
int art_breaks_chain_reserve(int s, const AiContextRecord& ctx) {
    if (g_settings[SETTING_TIMING_INPUTS] != 1) return 0;
    const BattleUnitRecord& me = g_battle_sides[ctx.side].slots[ctx.slot];
    const int chain = me.chain_active;
    if (chain < 1) return 0;
    if (chain <= 8) {
        for (int j = 0; j < 8; ++j) {
            // Chains count from 1 and take ten entries each, of which eight are read: chain 2
            // starts at entry 10. Entries hold the art slot plus one. An art of the chain is held
            // back only if it has a cool time.
            const int entry = g_art_chains[ctx.character][(chain - 1) * 10 + j];
            if (entry >= 1 && entry <= 30 && entry - 1 == s && art_cool_time(ctx_art(ctx, s)) > 0) return 1;
        }
    }
    const CharacterStatsRecord& st = g_character_stats[ctx.character];
    const int mp = get_art_cost(ART_COST_MP, ctx.character, s);
    const int stc = get_art_cost(ART_COST_ST, ctx.character, s);
    const int ap = get_art_ap_cost(ctx.side, ctx.slot, s, AP_COST_NORMAL);
    // What is left after the cost must cover the chain: with 50 MP, a cost of 20 and a reserve of
    // 35, the 30 left are too few. MP and AP are tested only when the art costs some, but ST is
    // tested even at no cost.
    if (mp > 0 && st.current_mp - mp < ctx.chain_mp) return 1;
    if (ap > 0 && st.current_ap - ap < ctx.chain_ap) return 1;
    if (st.current_st - stc < ctx.chain_st) return 1;
    return 0;
}
