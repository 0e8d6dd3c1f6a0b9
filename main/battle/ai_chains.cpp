/*
 * Plays the battle AI's timed actions: a pass over both sides of the current battle lets each
 * eligible unit answer an open input window, then carry on an art chain or follow up its last hit,
 * and ends at the first unit that acts. A chain is chosen by estimated damage on a reachable
 * enemy, checked against its costs, then started. The choice (chain_active, 1 to 8) and the
 * running position (chain_state) stay in the unit record, so a chain can wait over several passes.
 * ctx only carries the unit being looked at from one function to the next.
 */
#include "battle/ai_chains.h"

#include <cstdlib>
#include <initializer_list>

#include "battle/ai_candidates.h"
#include "battle/art_commands.h"
#include "battle/art_costs.h"
#include "battle/battle_grid.h"
#include "battle/damage.h"
#include "battle/equipment_wear.h"
#include "battle/hit_tests.h"
#include "battle/party_services.h"
#include "battle/timing_inputs.h"
#include "battle_objects/object_table.h"
#include "items/arts.h"
#include "kit/kit.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/items.h"

namespace {

constexpr int CHAIN_COUNT = 8;
constexpr int CHAIN_ENTRIES = 8;
// Ints from one chain to the next in a character's row. Only the first CHAIN_ENTRIES of them are
// read as arts.
constexpr int CHAIN_RECORD = 10;
constexpr int FOLLOWUP_AP = 100;  // from this much AP a unit plays its timing style freely
// Lies above anything GetRand(1000) returns, so the roll of a player-controlled unit cannot fail.
constexpr int CHAIN_INPUT_PLAYER = 9999;
constexpr int CHAIN_INPUT_CHAIN_BONUS = 200;

bool timing_on() { return g_settings[SETTING_TIMING_INPUTS] == 1; }

BattleUnitRecord& me_of(const AiContextRecord& ctx) { return g_battle_sides[ctx.side].slots[ctx.slot]; }
int my_code(const AiContextRecord& ctx) { return make_unit_code(ctx.side, ctx.slot); }

bool valid_unit_slot(int side, int slot) {
    return is_battle_side_row(side) && slot >= 0 && slot < BATTLE_SIDE_USED_SLOTS;
}

// The art chain's MP, ST and AP: AP at the normal price for the first art, at the follow-up
// price for the others.
struct ChainCosts {
    long long mp = 0, st = 0, ap = 0;
};

// The caller keeps track of first, because empty entries are skipped and the first art that is
// summed need not be entry 0.
void add_chain_art_costs(ChainCosts& sum, int side, int slot, int character, int art, bool first) {
    sum.mp += get_art_cost(ART_COST_MP, character, art);
    sum.st += get_art_cost(ART_COST_ST, character, art);
    sum.ap += get_art_ap_cost(side, slot, art, first ? AP_COST_NORMAL : AP_COST_FOLLOW);
}

// The cell and art slot of the unit's last action: from its action object while that lives,
// else from what the action start left in the unit.
void last_action_of(const BattleUnitRecord& u, int code, int* cell, int* slot) {
    // The owner is compared because a row can be reused: a live object there may belong to another
    // unit's action.
    const int row = u.action_object;
    if (is_live_battle_object(row) && g_battle_objects[row].owner == code) {
        *cell = g_battle_objects[row].target;
        *slot = g_battle_objects[row].art_slot;
    } else {
        *cell = u.action_cell;
        *slot = u.action_slot;
    }
}

// Issues the art and tells whether an action started: the action start always resets
// action_done to 0, so a marker put there beforehand shows it (the marker is undone when the
// command was refused). The action object row alone does not show it: a new action may reuse
// the row of the one it replaces.
int issue_and_report(BattleUnitRecord& u, int code, int cell, int slot) {
    const int done = u.action_done;
    u.action_done = -1;
    issue_art_command(code, cell, slot);
    if (u.action_done == 0) return 1;
    // Only an untouched marker is undone; a value the command wrote itself is kept.
    if (u.action_done == -1) u.action_done = done;
    return 0;
}

}  // namespace

int art_chain_slot(int character, int k, int j) {
    if (character < 1 || character >= CHARACTER_ROWS || k < 0 || k >= CHAIN_COUNT || j < 0 ||
        j >= CHAIN_ENTRIES)
        return -1;
    // Entries hold the art slot plus 1, so 0 can mean empty. Chain 2, entry 3 is read at 2 * 10 +
    // 3 = 23, and a stored 5 there gives slot 4.
    const int entry = g_art_chains[character][k * CHAIN_RECORD + j];
    return entry >= 1 && entry <= 30 ? entry - 1 : -1;
}

int run_timing_followups(AiContextRecord& ctx) {
    if (!timing_on()) return 0;
    const BattleRecord* b = find_current_battle();
    if (b == nullptr) return 0;
    // A unit of side1 gets its turn only in a pass where no unit of side0 acted.
    for (int side : {b->side0, b->side1}) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (u.character <= 0 || u.character >= CHARACTER_ROWS || u.down_state != UNIT_FIGHTING ||
                u.player_controlled != 0)
                continue;
            const CharacterRecord& ch = g_characters[u.character];
            ctx.side = side;
            ctx.slot = slot;
            ctx.character = u.character;
            ctx.ai_type = character_ai_type(ch);
            ctx.ai_sub_type = character_ai_sub_type(ch);
            ctx.timing_style = character_timing_style(ch);
            ctx.forced_slot = ctx.forced_target = ctx.best = -1;
            // A unit in panic does not even answer its input window. ctx already names this unit
            // by then, so after the pass it holds whichever unit was looked at last.
            if (character_status(ch, STATUS_PANIC) > 0) continue;
            // Only a unit without a running chain answers here; a running one goes through
            // advance_art_chain. When no input is made, the unit still gets its timing style
            // below.
            if (u.chain_window > 0 && u.chain_state == 0 && try_ai_chain_input(side, slot) == 1) return 1;
            // A running art chain is always carried on: its first art may leave the unit below
            // the AP mark, and its chain inputs must still be answered.
            const bool chain_running = u.chain_state != 0 && u.chain_state != CHAIN_ENDED;
            // With 60 AP a unit may still act while its chain_timer is nonzero or its chain runs;
            // with neither it waits for 100.
            const bool free_to_play = chain_running || u.chain_timer != 0 ||
                                      g_character_stats[u.character].current_ap >= FOLLOWUP_AP;
            switch (ctx.timing_style) {
                case TIMING_STYLE_CHAINS: {
                    if (!free_to_play) break;
                    const int r = advance_art_chain(ctx);
                    if (r == ART_CHAIN_ACTED) return 1;
                    // ART_CHAIN_IDLE gets no follow-up, so a chosen chain that waits for AP or a
                    // cooldown does not lose its AP to one.
                    if (r == ART_CHAIN_NONE_WORTH && try_chain_followup(ctx) == 1) return 1;
                    break;
                }
                case TIMING_STYLE_FRESH_FOLLOWS:
                case TIMING_STYLE_FOLLOWS:
                    if (free_to_play && try_chain_followup(ctx) == 1) return 1;
                    break;
                default: break;
            }
        }
    }
    return 0;
}

int try_ai_chain_input(int side, int slot) {
    if (!timing_on() || !valid_unit_slot(side, slot)) return 0;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    const int c = u.character;
    if (c <= 0 || c >= CHARACTER_ROWS || u.chain_window <= 0) return 0;
    const int row = u.chain_ring / 10000;
    if (!is_live_battle_object(row)) return 0;
    BattleObjectRecord& a = g_battle_objects[row];
    // The window packs two frames as first * 1000 + last: 12020 is open from frame 12 to frame 20,
    // both included.
    const int first = u.chain_window / 1000, last = u.chain_window % 1000;
    // Outside the window nothing is rolled or marked, so a later pass can still answer. A nonzero
    // chain_state means this action has been answered already.
    if (a.frame < first || a.frame > last || a.chain_state != 0) return 0;
    if (a.art_slot < 0 || a.art_slot >= ART_SLOTS) return 0;
    const int skill = get_art_skill_level(get_art_item(a.art_slot, c), c, a.art_slot);
    // Skill 300 at level 10 gives 20 + 5 * 30 = 170 against a roll up to 1000, roughly 17 percent.
    // Each bonus below adds about 20 points.
    int v = skill / 15 + 5 * (g_characters[c].level + 20);
    if (u.chain_state > 0) v += CHAIN_INPUT_CHAIN_BONUS;
    if (u.chain_active > 0) v += CHAIN_INPUT_CHAIN_BONUS;
    if (u.player_controlled == 1) v = CHAIN_INPUT_PLAYER;
    if (GetRand(1000) <= v) {
        judge_chain_input(make_unit_code(side, slot), a.art_slot);
        // An action that cannot be chained leaves the judgement pending: nothing was made.
        return a.chain_state == 1 ? 1 : 0;
    }
    // The 2 makes the check above refuse this action from now on, so a failed roll is not repeated
    // on the next pass.
    a.chain_state = 2;
    return 0;
}

int followup_too_slow(int target_side, int s, int target_slot, const AiContextRecord& ctx) {
    if (!valid_unit_slot(target_side, target_slot) || s < 0 || s >= ART_SLOTS) return 1;
    const BattleUnitRecord& t = g_battle_sides[target_side].slots[target_slot];
    if (ctx.timing_style == TIMING_STYLE_FRESH_FOLLOWS && t.side_flag >= 0 && t.side_flag < CHAIN_SIDES &&
        target_slot < CHAIN_SLOTS) {
        // The millions part of an entry is compared with the art slot plus 1, so slot 4 is found
        // as 5 and a part of 0 matches no slot.
        for (int e : g_chain_arts[t.side_flag][target_slot])
            if (millions_part(e) == s + 1) return 1;
    }
    const BattleUnitRecord& u = me_of(ctx);
    int f = get_art_action_frames(my_code(ctx), s);
    // Arts with this reach flag also need time to cover the distance, one frame per 20 units of x.
    // An action of 30 frames at a distance of 200 needs 40: a hold_flag of 40 is enough, 39 is too
    // short.
    if (art_reach_wear_flag(g_arts[ctx.character][s]) == 1 && is_battle_cell(u.cell) &&
        is_battle_cell(t.cell))
        f += std::abs(g_battle_grid[u.cell].x - g_battle_grid[t.cell].x) / 20;
    return t.hold_flag < f ? 1 : 0;
}

int try_chain_followup(AiContextRecord& ctx) {
    if (!timing_on() || !valid_unit_slot(ctx.side, ctx.slot)) return 0;
    BattleUnitRecord& u = me_of(ctx);
    const int code = my_code(ctx);
    // A follow-up needs a chain_timer that still runs and an own action that is over.
    if (u.chain_timer <= 0 || is_unit_action_over(code) != 1) return 0;
    int cell = -1, q = -1;
    last_action_of(u, code, &cell, &q);
    if (!is_battle_cell(cell)) return 0;
    // The occupant is looked up now, not remembered from the hit, so the checks below apply to
    // whoever stands on the cell at this moment.
    const int target_code = g_battle_grid[cell].occupant;
    const BattleUnitRecord* t = find_battle_unit(target_code);
    // A unit that has chosen a chain makes no follow-ups, even while the chain has not started.
    if (t == nullptr || t->hold_timer <= 2 || t->hold_flag == 0 || u.chain_active > 0) return 0;
    if (t->character <= 0 || t->character >= CHARACTER_ROWS ||
        g_character_stats[t->character].current_hp <= 0)
        return 0;
    const int t_side = unit_code_side(target_code), t_slot = unit_code_slot(target_code);
    int best = -1;
    long long best_weight = 0;
    for (int i = 0; i < 30; ++i) {
        const ArtRecord& a = g_arts[ctx.character][i];
        // The art just used is not repeated.
        if (a.art_type <= 0 || i == q) continue;
        if (test_art_unusable(code, cell, i, ART_TEST_NO_COSTS) != 0) continue;
        if (art_support_family(a) != 0) continue;
        if (followup_too_slow(t_side, i, t_slot, ctx) == 1) continue;
        const long long w = static_cast<long long>(a.hits) * a.power;
        // Three hits of power 200 (600) beat one of 500, and a tie keeps the lower slot. Sub type
        // 20 takes a heavier art only about half the time, so it may stay with a lighter one. The
        // first usable art is taken without a roll.
        if (best < 0 || (w > best_weight && (ctx.ai_sub_type != 20 || GetRand(100) < 50))) {
            best = i;
            best_weight = w;
        }
    }
    if (best < 0) return 0;
    // When the command refuses this art, no second one is tried in this pass.
    return issue_and_report(u, code, cell, best);
}

int advance_art_chain(AiContextRecord& ctx) {
    if (!timing_on() || !valid_unit_slot(ctx.side, ctx.slot)) return ART_CHAIN_IDLE;
    BattleUnitRecord& u = me_of(ctx);
    if (u.chain_state == CHAIN_ENDED) return ART_CHAIN_IDLE;
    if (u.chain_state != 0) {
        // A running chain acts only when its next step starts; while it waits for the
        // running art the other units keep their turn.
        return step_art_chain(ctx.side, ctx.slot) == 1 ? ART_CHAIN_ACTED : ART_CHAIN_IDLE;
    }
    // Any value outside 0 to 8 is cleared, so the index k below stays within the chain table.
    if (u.chain_active < 0 || u.chain_active > CHAIN_COUNT) u.chain_active = 0;
    if (u.chain_active == 0) {
        const int d = choose_art_chain(ctx);
        if (d < 1) return ART_CHAIN_NONE_WORTH;
        u.chain_active = d;
    }
    const int k = u.chain_active - 1;
    const int e = art_chain_slot(ctx.character, k, 0);
    if (e < 0) {
        u.chain_active = 0;
        return ART_CHAIN_IDLE;
    }
    // The target is searched again on every pass, since a chosen chain may have waited while its
    // earlier target fell or moved out of reach.
    const int f = find_chain_target(ctx, e);
    if (f < 0) {
        u.chain_active = 0;
        return ART_CHAIN_IDLE;
    }
    switch (check_art_chain_costs(my_code(ctx), k, f)) {
        case CHAIN_COSTS_OK: {
            // Chain 2 on cell 37 becomes 2013700. The fixed 10000 keeps the value nonzero even for
            // chain 0 on cell 0, and nonzero is what marks the chain as running.
            u.chain_state = k * 1000000 + 1 * 10000 + f * 100;
            if (issue_and_report(u, my_code(ctx), f, e) == 1) return ART_CHAIN_ACTED;
            // Refused (the unit is still winding down): the chain stays chosen for later.
            u.chain_state = 0;
            return ART_CHAIN_IDLE;
        }
        // The choice is kept, so the next pass checks the same chain again. The default case drops
        // it, and the next pass chooses anew.
        case CHAIN_COSTS_NOT_YET: return ART_CHAIN_IDLE;
        default: u.chain_active = 0; return ART_CHAIN_IDLE;
    }
}

int choose_art_chain(AiContextRecord& ctx) {
    int best = 0, best_score = 0;
    for (int k = 0; k < CHAIN_COUNT; ++k) {
        const int first = art_chain_slot(ctx.character, k, 0);
        if (first < 0) continue;
        // Each chain is scored on the target its own first art can reach, so two chains may be
        // compared on different enemies.
        const int cell = find_chain_target(ctx, first);
        if (cell < 0) continue;
        const int s = score_art_chain(ctx, k, cell);
        if (s > best_score) {
            best_score = s;
            best = k + 1;
        }
    }
    return best;
}

int score_art_chain(AiContextRecord& ctx, int k, int cell) {
    if (!is_battle_cell(cell) || k < 0 || k >= CHAIN_COUNT) return 0;
    const int code = my_code(ctx), target = g_battle_grid[cell].occupant;
    ChainCosts sum;
    long long damage = 0;
    bool first = true;
    for (int j = 0; j < CHAIN_ENTRIES; ++j) {
        const int art = art_chain_slot(ctx.character, k, j);
        if (art < 0) continue;
        add_chain_art_costs(sum, ctx.side, ctx.slot, ctx.character, art, first);
        first = false;
        damage += compute_art_damage(code, target, 0, art, cell, DAMAGE_EVALUATION);
    }
    const CharacterStatsRecord& st = g_character_stats[ctx.character];
    // MP and ST must be there now, but AP is held against the maximum. A chain costing 200 AP can
    // thus be chosen at 120 of 300 AP and then waits in CHAIN_COSTS_NOT_YET.
    if (st.current_mp < sum.mp || st.current_st < sum.st || st.max_ap < sum.ap) return 0;
    // The sum is 64 bits wide and is capped below the int limit, so a huge estimate cannot turn
    // negative and lose the comparison.
    return damage > 2000000000 ? 2000000000 : static_cast<int>(damage);
}

int find_chain_target(AiContextRecord& ctx, int s) {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr || !valid_unit_slot(ctx.side, ctx.slot)) return -1;
    const int other = me_of(ctx).side_flag == 0 ? b->side1 : b->side0;
    if (!is_battle_side_row(other)) return -1;
    int best = -1, best_missing = 0;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& v = g_battle_sides[other].slots[slot];
        if (v.character <= 0 || v.character >= CHARACTER_ROWS || v.down_state != UNIT_FIGHTING) continue;
        const CharacterStatsRecord& st = g_character_stats[v.character];
        if (st.current_hp <= 0 || !is_battle_cell(v.cell)) continue;
        if (test_art_unusable(my_code(ctx), v.cell, s, ART_TEST_NO_COOLDOWN) != 0) continue;
        const int missing = st.max_hp - st.current_hp;
        // The first reachable enemy is taken even at full HP. With 50, 200 and 200 HP missing the
        // second one wins, as a tie keeps the earlier slot.
        if (best < 0 || missing > best_missing) {
            best = v.cell;
            best_missing = missing;
        }
    }
    return best;
}

int check_art_chain_costs(int unit_code, int k, int cell) {
    const BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr || k < 0 || k >= CHAIN_COUNT) return CHAIN_COSTS_IMPOSSIBLE;
    const int c = u->character;
    const int side = unit_code_side(unit_code), slot = unit_code_slot(unit_code);
    ChainCosts sum;
    bool first = true;
    for (int j = 0; j < CHAIN_ENTRIES; ++j) {
        const int art = art_chain_slot(c, k, j);
        if (art < 0) {
            // A chain must begin with an art; later gaps are just skipped.
            if (j == 0) return CHAIN_COSTS_IMPOSSIBLE;
            continue;
        }
        // Only ART_TEST_REFUSED rules the chain out here, whereas find_chain_target passes over a
        // target on any nonzero result.
        if (test_art_unusable(unit_code, cell, art, ART_TEST_NO_COOLDOWN) == ART_TEST_REFUSED)
            return CHAIN_COSTS_IMPOSSIBLE;
        const ArtRecord& a = g_arts[c][art];
        // A cooldown is tolerated only when the art's cool time is not above 0 and the unit's
        // chain_timer is nonzero. This returns before later entries are looked at, so a chain
        // reported as not yet may still prove impossible on a later pass.
        if (art_cooldown(a) > 0 && (art_cool_time(a) > 0 || u->chain_timer == 0)) return CHAIN_COSTS_NOT_YET;
        add_chain_art_costs(sum, side, slot, c, art, first);
        first = false;
    }
    const CharacterStatsRecord& st = g_character_stats[c];
    // MP and ST are tested before AP: lacking them drops the chain, while lacking only AP lets it
    // wait.
    if (st.current_mp < sum.mp || st.current_st < sum.st) return CHAIN_COSTS_IMPOSSIBLE;
    if (st.current_ap < sum.ap) return CHAIN_COSTS_NOT_YET;
    return CHAIN_COSTS_OK;
}
