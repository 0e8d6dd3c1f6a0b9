/*
 * Moves a unit over the grid and decides when it leaves the battle. decide_reposition takes the
 * nearest enemy, gets a goal cell from find_reposition_cell and steps one cell towards it; the
 * goal is worked out anew on each call, while pauses between steps live as two-digit pairs in
 * ai_memory. decide_flight weighs levels, numbers, momentum and personality, then calls
 * attempt_flight. That starts the escape art in a shown battle, or pays for it and rolls
 * test_escape_success in an unseen one. decide_flight reads the outcome from down_state and
 * action_done.
 */
#include "battle/ai_movement.h"

#include <cstdlib>
#include <initializer_list>

#include "battle/art_commands.h"
#include "battle/art_costs.h"
#include "battle/battle_arts.h"
#include "battle/battle_grid.h"
#include "battle/momentum.h"
#include "characters/derived_stats.h"
#include "characters/relations.h"
#include "characters/trait_queries.h"
#include "kit/kit.h"
#include "shell/numbers.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/government.h"

namespace {

constexpr int TRAIT_ESCAPE_ARTIST = 137;

BattleUnitRecord* unit_at(int code) {
    const int side = unit_code_side(code);
    const int slot = unit_code_slot(code);
    if (!is_battle_side_row(side) || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return nullptr;
    BattleUnitRecord* u = &g_battle_sides[side].slots[slot];
    return u->character > 0 ? u : nullptr;
}

bool valid_cell(int cell) { return cell >= 0 && cell < BATTLE_GRID_CELLS; }

// ai_memory pairs: think counter, step pause, last cell left, its countdown.
int memory_pair(int memory, int k) {
    static constexpr int DIV[4] = {1000000, 10000, 100, 1};
    return memory / DIV[k] % 100;
}
int set_memory_pair(int memory, int k, int value) {
    static constexpr int DIV[4] = {1000000, 10000, 100, 1};
    // Takes the old pair out and puts the new one in; pair 0 is the highest. 3051207 with pair 1
    // set from 5 to 4 becomes 3041207. The value must stay within 0 to 99, or it carries into the
    // next pair.
    return memory - memory_pair(memory, k) * DIV[k] + value * DIV[k];
}

int other_side(int side) {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr) return 0;
    return side == b->side0 ? b->side1 : b->side0;
}

int side_level_sum(int side, int* count) {
    int sum = 0, n = 0;
    if (is_battle_side_row(side)) {
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& v = g_battle_sides[side].slots[slot];
            if (v.character <= 0 || v.down_state != UNIT_FIGHTING) continue;
            sum += g_characters[v.character].level;
            ++n;
        }
    }
    if (count != nullptr) *count = n;
    return sum;
}

}  // namespace

int is_ranged_unit(int unit_code) {
    const BattleUnitRecord* u = unit_at(unit_code);
    if (u == nullptr) return 0;
    const CharacterRecord& ch = g_characters[u->character];
    // For these templates the unit type decides before the orders do: role 0 is melee, 1 and 2 are
    // ranged. Other roles fall through to the ordered position and, failing that, to
    // is_ranged_fighter.
    if (ch.kind == CHARACTER_KIND_TEMPLATE && ch.identity >= 10001 && ch.identity <= 10349) {
        const int role = g_unit_types[ch.identity - 10000].formation_role;
        if (role == 0) return 0;
        if (role == 1 || role == 2) return 1;
    }
    const int position = unit_orders_position(*u);
    if (position == 1) return 0;
    if (position == 2) return 1;
    return is_ranged_fighter(u->character) == 1 ? 1 : 0;
}

// Picks, among the cells on the unit's own side of the enemy, the one whose x distance is smallest
// without being below d; equal distances go to the row nearest the unit. If the cells at 40 are
// taken, d = 40 can therefore yield one at 80. Returns -1 also when the unit already stands at
// exactly d.
int find_reposition_cell(int e, int unit_code, int d) {
    const BattleUnitRecord* u = unit_at(unit_code);
    if (u == nullptr || !valid_cell(e) || !valid_cell(u->cell)) return -1;
    const int ex = g_battle_grid[e].x;
    if (std::abs(g_battle_grid[u->cell].x - ex) == d) return -1;
    const int ranged = is_ranged_unit(unit_code);
    const int my_row = u->cell / 10;
    int best = -1, best_dx = 0;
    for (int i = 0; i < BATTLE_GRID_CELLS; ++i) {
        const int occ = g_battle_grid[i].occupant;
        // A melee unit may also aim at a cell held by a ranged unit. The unit's own cell counts
        // too, so the result can be where it stands, which decide_reposition takes as no move.
        const bool ok =
            occ == 0 || i == u->cell || (ranged == 0 && unit_at(occ) != nullptr && is_ranged_unit(occ) == 1);
        if (!ok) continue;
        const int x = g_battle_grid[i].x;
        if (u->side_flag == 1 ? x >= ex : x <= ex) continue;
        const int dx = std::abs(x - ex);
        if (dx < d) continue;
        if (best < 0 || dx < best_dx ||
            (dx == best_dx && std::abs(i / 10 - my_row) < std::abs(best / 10 - my_row))) {
            best = i;
            best_dx = dx;
        }
    }
    return best;
}

int decide_reposition(int unit_code) {
    BattleUnitRecord* u = unit_at(unit_code);
    if (u == nullptr || !valid_cell(u->cell)) return 0;
    const int c = u->character;
    const CharacterRecord& ch = g_characters[c];
    const CharacterStatsRecord& st = g_character_stats[c];
    if (st.current_ap < 5 || st.current_st < 1) return 0;
    for (int k : {STATUS_PARALYSIS, STATUS_STUN, STATUS_STONE, STATUS_SLEEP, STATUS_PANIC})
        if (character_status(ch, k) > 0) return 0;
    const int e = find_nearest_enemy_cell(unit_code);
    const int r = is_ranged_unit(unit_code);
    if (e < 0) return 0;
    if (u->player_controlled == 1 && unit_orders_control(*u) == 0) return 0;
    int pause = memory_pair(u->ai_memory, 1);
    int countdown = memory_pair(u->ai_memory, 3);
    // Both timers tick only on calls that get this far. When the countdown reaches 0 the last cell
    // left is forgotten, so the unit may go back there.
    if (pause > 0) --pause;
    if (countdown > 0) --countdown;
    u->ai_memory = set_memory_pair(u->ai_memory, 1, pause);
    u->ai_memory = set_memory_pair(u->ai_memory, 3, countdown);
    if (countdown == 0) u->ai_memory = set_memory_pair(u->ai_memory, 2, 0);
    const int ex = g_battle_grid[e].x;
    const int front_x = u->side_flag == 0 ? ex + 40 : ex - 40;
    // Q tells who else stands in the column 40 in front of the enemy: 0 nobody, 1 a melee unit, 2
    // ranged units only.
    int Q = 0;
    for (int i = 0; i < BATTLE_GRID_CELLS; ++i) {
        const int occ = g_battle_grid[i].occupant;
        if (g_battle_grid[i].x != front_x || occ == 0 || occ == unit_code || unit_at(occ) == nullptr)
            continue;
        if (is_ranged_unit(occ) == 0) {
            Q = 1;
            break;
        }
        Q = 2;
    }
    const int h = std::abs(g_battle_grid[u->cell].x - ex);
    int T = -1;
    bool by_position = true;
    // A unit in front stays there unless a melee unit shares the column. With that column empty,
    // any other unit heads for distance 40 whatever its orders say; its ordered position decides
    // only when no such cell is found.
    if (h == 40) {
        if (Q != 1) return 0;
    } else if (Q == 0) {
        T = find_reposition_cell(e, unit_code, 40);
        by_position = T < 0;
    }
    if (by_position) {
        switch (unit_orders_position(*u)) {
            case 0:
                if (r == 1) {
                    if (h == 80) return 0;
                    for (int d : {80, 120, 160, 200}) {
                        T = find_reposition_cell(e, unit_code, d);
                        if (T >= 0) break;
                    }
                }
                if (T < 0) T = find_reposition_cell(e, unit_code, 40);
                break;
            case 1:
                if (h == 40) return 0;
                T = find_reposition_cell(e, unit_code, 40);
                break;
            case 2:
                if (h == 80) return 0;
                for (int d : {80, 120, 160, 200}) {
                    T = find_reposition_cell(e, unit_code, d);
                    if (T >= 0) break;
                }
                break;
            default: return 0;
        }
    }
    if (T < 0 || T == u->cell) return 0;
    if (std::abs(g_battle_grid[T].x - ex) == h) return 0;
    int S;
    // One step only: the row is settled first, then the column. From cell 34 towards 12 the steps
    // are 24, 14, 13 and 12, as long as the goal stays the same.
    if (T / 10 == u->cell / 10)
        S = g_battle_grid[T].x < g_battle_grid[u->cell].x ? u->cell - 1 : u->cell + 1;
    else
        S = T / 10 < u->cell / 10 ? u->cell - 10 : u->cell + 10;
    if (!valid_cell(S) || S == u->cell) return 0;
    if (S == memory_pair(u->ai_memory, 2)) return 0;
    // The pause holds back steps into occupied cells only. Set to 5 after a step, it blocks them
    // on the next four calls and has run down to 0 on the fifth.
    if (g_battle_grid[S].occupant != 0 && memory_pair(u->ai_memory, 1) > 0) return 0;
    if (can_move_to_cell(S, unit_code) == 0) return 0;
    move_unit_to_cell(unit_code, S);
    u->ai_memory = set_memory_pair(u->ai_memory, 1, 5);
    return 1;
}

int decide_flight(int side, int slot) {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr || !is_battle_side_row(side) || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return 0;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    const int c = u.character;
    if (c <= 0) return 0;
    const CharacterRecord& ch = g_characters[c];
    if (b->no_escape == 1 || character_status(ch, STATUS_PANIC) > 0) return 0;
    const int flag = u.side_flag & 1;
    const BattleUnitRecord& leader = g_battle_sides[side].slots[0];
    bool at_once = unit_orders_action(u) == 5;
    if (!at_once) {
        // The thousands group of home_place holds a side flag: 12001034 gives 12001 % 1000 = 1, so
        // units with flag 1 stay unless ordered to flee.
        if (b->home_place != 0 && b->home_place / 1000 % 1000 == flag) return 0;
        if (b->kind == BATTLE_KIND_MOCK) {
            if (slot == 0) return 0;
            if (leader.down_state > 0) at_once = true;
        }
    }
    if (!at_once) {
        const int m = b->fighting_count[flag];
        const int l = b->fighting_count[1 - flag];
        const int o = b->momentum[flag];
        if (m >= 5) return 0;
        const int P1 = millions_part(ch.personality);
        const int v = ch.personality / 10000 % 100;
        const int C = ch.personality / 100 % 100;
        if (leader.down_state != UNIT_OUT_OF_FIELD) {
            int w = side_level_sum(side, nullptr);
            int bb = side_level_sum(other_side(side), nullptr);
            if (m > 0) w /= m;
            if (l > 0) bb /= l;
            if (w - bb + 5 >= 0) return 0;
            // Example for a person: v 10, average levels 10 and 16, one fighter against six and C
            // 0 give 3 * (20 - 6 + 5) + 13 * 5 = 122. A best affinity of 40 adds 60, momentum 1000
            // changes nothing, and a leader who is down raises 182 to 236, above the limit of 70.
            long long D = 3LL * (2 * v + w - bb + 5) + 13LL * (l - m) - 16LL * C;
            if (ch.kind == CHARACTER_KIND_PERSON) {
                int A = 0;
                for (int i = 0; i < BATTLE_SIDE_USED_SLOTS; ++i) {
                    const BattleUnitRecord& x = g_battle_sides[side].slots[i];
                    if (x.character <= 0 || x.down_state != UNIT_FIGHTING) continue;
                    if (g_characters[x.character].kind != CHARACTER_KIND_PERSON) continue;
                    const int a = get_affinity(c, x.character);
                    if (a > A) A = a;
                }
                // Without any positive affinity this term must add 0, not the full 100.
                if (A == 0) A = 100;
                D += 100 - A;
            }
            // Momentum above 1000 holds the unit back, below 1000 it drives it away: 1160 takes
            // off 10.
            D -= (o - 1000) / 16;
            if (leader.down_state > 0) D = D * 130 / 100;
            const CharacterStatsRecord& st = g_character_stats[c];
            if (static_cast<long long>(st.current_hp) * 100 < static_cast<long long>(st.max_hp) * 40)
                D = D * 150 / 100;
            if (C > 2 && o >= 1200 && m > 3) D = 0;
            if (D <= 70) return 0;
            if (GetRand(1000) >= 50) return 0;
        }
        // A front-line unit is slower to leave while it covers someone behind it. Slot 0 is not
        // counted as covered, and an unseen battle tells the rear by range_class instead of the
        // front-line test.
        if (is_front_line(side, slot) == 1) {
            bool cover = false;
            for (int i = 1; i < BATTLE_SIDE_USED_SLOTS && !cover; ++i) {
                const BattleUnitRecord& x = g_battle_sides[side].slots[i];
                if (i == slot || x.character <= 0 || x.down_state != UNIT_FIGHTING) continue;
                cover = b->mode == BATTLE_MODE_UNSEEN ? x.range_class > 0 : is_front_line(side, i) == 0;
            }
            if (cover) {
                // Above 5, v counts twice: v 10 and P1 20 give 50 + 20 + 50 = 120, a chance of
                // about 12 percent to leave. Below 100 the unit stays.
                int B = (10 * v - 50) + P1;
                if (v > 5) B += 10 * v - 50;
                if (B < 100 || GetRand(1000) >= B) return 0;
            }
        }
    }
    // In a shown battle the withdrawal art is an action that has just started: report it, so
    // that no other unit starts one in the same frame. The action start resets action_done,
    // which a marker shows.
    const int done = u.action_done;
    u.action_done = -1;
    attempt_flight(slot, side);
    const bool started = u.action_done == 0;
    if (u.action_done == -1) u.action_done = done;
    return u.down_state > 0 || started ? 1 : 0;
}

// Takes the slot before the side, the reverse of decide_flight. Any nonzero test result ends the
// attempt, lack of AP included.
void attempt_flight(int slot, int side) {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr || !is_battle_side_row(side) || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    const int code = make_unit_code(side, slot);
    if (test_art_unusable(code, u.cell, ART_SLOT_ESCAPE, ART_TEST_FULL) != 0) return;
    if (b->mode != BATTLE_MODE_UNSEEN) {
        issue_art_command(code, u.cell, ART_SLOT_ESCAPE);
        return;
    }
    // Paid before the roll, so a failed escape costs as much as a successful one.
    pay_art_costs(side, slot, ART_SLOT_ESCAPE);
    if (test_escape_success(code) == 1) {
        u.wait_counter = 0;
        u.down_state = UNIT_OUT_OF_FIELD;
        u.cell = 0;
        if (slot == 0)
            shift_momentum(side, 0, -300);
        else
            shift_momentum(side, slot, -100);
    }
}

// Builds a chance in percent from the level totals and agility, never below 20. If ceil_percent
// yields 50 and agi is 20, f is 15 + 30 = 45, or 60 with the trait. A mock battle lets the unit go
// without a roll unless escape is barred.
int test_escape_success(int unit_code) {
    const BattleRecord* b = find_current_battle();
    const BattleUnitRecord* u = unit_at(unit_code);
    if (b == nullptr || u == nullptr || b->no_escape == 1) return 0;
    if (b->kind == BATTLE_KIND_MOCK) return 1;
    const int side = unit_code_side(unit_code);
    const int s = side_level_sum(side, nullptr);
    const int t = side_level_sum(other_side(side), nullptr);
    const int c = ceil_percent(s, t);
    int f = c * 30 / 100 + g_character_stats[u->character].agi * 150 / 100;
    if (find_trait(u->character, TRAIT_ESCAPE_ARTIST) != -1) f += 15;
    return GetRand(100) <= (f > 20 ? f : 20) ? 1 : 0;
}
