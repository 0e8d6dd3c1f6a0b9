/*
 * Chooses and issues actions for the units of the running battle. Each call of run_battle_ai ends
 * at the first action issued, after trying timed follow-ups, the player's queued command,
 * repositioning and then the units one by one. For a unit, decide_unit_action fills a shared
 * context from its character and orders, and the decide functions try their options in a fixed
 * order. Most of them filter the art slots, let the remaining arts add scored candidates, pick one
 * and issue it. The context is reused between units, so its fields must be set anew before a
 * decision reads them.
 */
#include "battle/battle_ai.h"

#include <initializer_list>

#include "battle/ai_candidates.h"
#include "battle/ai_chains.h"
#include "battle/ai_movement.h"
#include "battle/art_commands.h"
#include "battle/art_costs.h"
#include "battle/battle_arts.h"
#include "battle/battle_end.h"
#include "battle/boss_script.h"
#include "battle/battle_grid.h"
#include "battle/party_services.h"
#include "items/arts.h"
#include "items/item_tables.h"
#include "kit/kit.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int AI_TYPE_IDLE = 19;
constexpr int AI_TYPE_PANIC_BERSERK = 20;  // may spend its own HP at any time
constexpr int AI_TYPE_BOSS = 21;

BattleUnitRecord& me_of(const AiContextRecord& ctx) { return g_battle_sides[ctx.side].slots[ctx.slot]; }
const ArtRecord& art_of(const AiContextRecord& ctx, int s) { return g_arts[ctx.character][s]; }
int my_code(const AiContextRecord& ctx) { return make_unit_code(ctx.side, ctx.slot); }

bool has_status(int character, int k) { return character_status(g_characters[character], k) > 0; }

// Cross-multiplies in 64 bits, so no fraction is lost and large HP values do not overflow. The
// limit itself counts: 125 of 500 passes at 25 percent.
bool hp_at_most_percent(int character, int percent) {
    const CharacterStatsRecord& s = g_character_stats[character];
    return static_cast<long long>(s.current_hp) * 100 <= static_cast<long long>(s.max_hp) * percent;
}

bool is_mock(const BattleRecord* b) { return b != nullptr && b->kind == BATTLE_KIND_MOCK; }
bool is_encounter(const BattleRecord* b) { return b != nullptr && b->kind == BATTLE_KIND_ENCOUNTER; }

// Drops the part of cool_time from ten thousand upwards for the forced art, leaving the lower four
// digits. It does nothing while forced_slot is -1, the value decide_unit_action sets.
void clear_forced_cooldown(const AiContextRecord& ctx) {
    if (ctx.forced_slot < 0 || ctx.forced_slot >= ART_SLOTS) return;
    ArtRecord& a = g_arts[ctx.character][ctx.forced_slot];
    a.cool_time %= 10000;
}

// Rules shared by the support filter and the attack filter: grade, the low-HP slots 9 and
// 10, the forced slot, the mock-battle item slots and the place of use.
bool passes_common_rules(const AiContextRecord& ctx, int s, const BattleRecord* b) {
    const ArtRecord& a = art_of(ctx, s);
    if (a.grade <= 0) return false;
    // AI types above 20 are free of the HP condition on these slots.
    if ((s == 9 || s == 10) && ctx.ai_type <= 20 && !hp_at_most_percent(ctx.character, 50)) return false;
    if (ctx.forced_slot >= 0 && s != ctx.forced_slot) return false;
    if (is_mock(b) && s >= 21 && s <= 23) return false;
    const int use = art_use_place(a);
    return use != 0 && use != 2;
}

// The reserve and saving rules; chain_rules 0 skips them (for the support decisions of the
// healing and family kinds).
bool passes_cost_rules(const AiContextRecord& ctx, int s, bool chain_rules) {
    const ArtRecord& a = art_of(ctx, s);
    if (lacks_mp_for_art(my_code(ctx), s) == 1) return false;
    if (is_weapon_art(a) && get_art_item(s, ctx.character) == 0) return false;
    if (!chain_rules) return true;
    if (art_breaks_chain_reserve(s, ctx) == 1) return false;
    // Under orders_action 3 only arts that cost no MP, no AP and at most 5 ST remain.
    if (ctx.orders_action == 3 && (get_art_cost(ART_COST_MP, ctx.character, s) != 0 ||
                                   get_art_cost(ART_COST_ST, ctx.character, s) > 5 ||
                                   get_art_ap_cost(ctx.side, ctx.slot, s, AP_COST_NORMAL) != 0))
        return false;
    return true;
}

// In an encounter, a single-use item is held back in 64 of 129 rolls, a little under half, because
// GetRand includes its upper bound. The roll is made anew for each art that gets this far; in
// other battles such items are not held back.
bool own_item_skipped(const ArtRecord& a, const BattleRecord* b) {
    if (a.item <= 0 || a.item >= ITEM_ROWS) return false;
    if (!is_single_use(g_items[a.item])) return false;
    return is_encounter(b) && GetRand(128) <= 63;
}

bool passes_support_filter(const AiContextRecord& ctx, int s, bool chain_rules) {
    const BattleRecord* b = find_current_battle();
    const ArtRecord& a = art_of(ctx, s);
    if (art_support_family(a) <= 0) return false;
    if (!passes_common_rules(ctx, s, b)) return false;
    // An art with cool time left is still allowed if the unit can pay its AP cost. A cooldown with
    // no cool time left to pay off rules it out.
    if (art_cool_time(a) > 0) {
        if (g_character_stats[ctx.character].current_ap <
            get_art_ap_cost(ctx.side, ctx.slot, s, AP_COST_NORMAL))
            return false;
    } else if (art_cooldown(a) > 0) {
        return false;
    }
    // Support arts with this EN cost are refused while the side's momentum is above 900; for
    // attacks the same cost depends on the unit's own HP instead.
    if (!passes_cost_rules(ctx, s, chain_rules)) return false;
    if (art_en_cost(a) == EN_COST_EMPTY && b != nullptr && b->momentum[me_of(ctx).side_flag & 1] > 900)
        return false;
    return !own_item_skipped(a, b);
}

bool passes_attack_filter(const AiContextRecord& ctx, int s, int front, int ranged) {
    const BattleRecord* b = find_current_battle();
    const ArtRecord& a = art_of(ctx, s);
    // The support filter wants a family above 0 and this one exactly 0, so no art passes both.
    if (art_support_family(a) != 0) return false;
    if (!passes_common_rules(ctx, s, b)) return false;
    // Code 18 is kept for units at a quarter of their HP or less, except for the type that may use
    // it at any time.
    if (art_support_code(a, 0) == 18 && ctx.ai_type != AI_TYPE_PANIC_BERSERK &&
        !hp_at_most_percent(ctx.character, 25))
        return false;
    if (art_cooldown(a) > 0) {
        if (art_cool_time(a) == 0) return false;
        if (g_character_stats[ctx.character].current_ap <
            get_art_ap_cost(ctx.side, ctx.slot, s, AP_COST_NORMAL))
            return false;
    }
    if (!passes_cost_rules(ctx, s, true)) return false;
    if (art_en_cost(a) == EN_COST_EMPTY && !hp_at_most_percent(ctx.character, 30)) return false;
    // Arts with an AP cost need a unit in the front line or a ranged one.
    if (art_ap_cost(a) > 0 && front != 1 && ranged != 1) return false;
    return !own_item_skipped(a, b);
}

// Gives the index of the highest score, or -1 if none qualifies. Equal scores keep the earlier
// entry, so lower art slots win ties when they were collected first. A negative cell ends the list
// early.
int highest_candidate(const AiContextRecord& ctx, bool without_ap) {
    int best = -1;
    for (int i = 0; i < ctx.candidate_count && i < AI_CANDIDATES; ++i) {
        const AiCandidateRecord& c = ctx.candidates[i];
        if (c.cell < 0) break;
        if (without_ap && c.uses_ap == 1) continue;
        if (best < 0 || c.score > ctx.candidates[best].score) best = i;
    }
    return best;
}

// Sets ctx.best by the unit's AI sub-type.
void choose_candidate(AiContextRecord& ctx) {
    // A sub-type other than 0 or 20 leaves -1, which callers read as nothing to do.
    ctx.best = -1;
    if (ctx.ai_sub_type == 0)
        ctx.best = highest_candidate(ctx, false);
    else if (ctx.ai_sub_type == 20)
        pick_random_candidate(ctx);
}

void issue_candidate(const AiContextRecord& ctx, int i) {
    const AiCandidateRecord& c = ctx.candidates[i];
    issue_art_command(my_code(ctx), c.cell, c.art_slot);
}

// Adds up what the unit's active chain will cost, for the reserve check in passes_cost_rules.
// Chains are numbered from 1, and 0 means none. The totals stay 0 unless the timing setting is 1.
void fill_chain_reserve(AiContextRecord& ctx) {
    ctx.chain_mp = ctx.chain_ap = ctx.chain_st = 0;
    const int chain = me_of(ctx).chain_active;
    if (g_settings[SETTING_TIMING_INPUTS] != 1 || chain < 1 || chain > 8) return;
    bool first = true;
    for (int j = 0; j < 8; ++j) {
        const int s = art_chain_slot(ctx.character, chain - 1, j);
        if (s < 0) continue;
        ctx.chain_mp += get_art_cost(ART_COST_MP, ctx.character, s);
        ctx.chain_st += get_art_cost(ART_COST_ST, ctx.character, s);
        // Only the first filled link is charged the normal AP cost; later links use the follow-up
        // cost. Empty links are skipped without using up that first place.
        ctx.chain_ap += get_art_ap_cost(ctx.side, ctx.slot, s, first ? AP_COST_NORMAL : AP_COST_FOLLOW);
        first = false;
    }
}

}  // namespace

// Barred under orders 1, 4 and 5. A best score of 0 or less counts as no useful target, so the
// caller moves on to an attack.
int decide_hostile_support(AiContextRecord& ctx) {
    if (ctx.orders_action == 1 || ctx.orders_action == 4 || ctx.orders_action == 5) return 0;
    clear_ai_candidates(ctx);
    for (int s = 0; s < 30; ++s)
        if (passes_support_filter(ctx, s, true)) collect_art_candidates(ctx, s, AI_EVAL_HOSTILE);
    choose_candidate(ctx);
    if (ctx.best < 0 || ctx.candidates[ctx.best].score <= 0) return 0;
    issue_candidate(ctx, ctx.best);
    return 1;
}

namespace {

int try_guard(AiContextRecord& ctx) {
    const BattleUnitRecord& u = me_of(ctx);
    // A unit already in a stance or guarding does not guard again, which would waste its action.
    if (u.stance_flag != 0 || millions_part(u.guard_state) != 0) return 0;
    if (test_art_unusable(my_code(ctx), u.cell, ART_SLOT_GUARD, ART_TEST_FULL) != 0) return 0;
    issue_art_command(my_code(ctx), u.cell, ART_SLOT_GUARD);
    return 1;
}

}  // namespace

// The result is a threshold for GetRand(320), which can give 321 values: 32 passes 33 times in
// 321, about one in ten, and 96 about three in ten.
int ai_type_mood(int ai_type) {
    switch (ai_type) {
        case 1: return 16;
        case 2: return 64;
        case 3: return 96;
        default: return 32;
    }
}

int ai_type_revive_bonus(int ai_type) {
    switch (ai_type) {
        case 0: return 10;
        case 2: return 30;
        case 3: return 20;
        default: return 0;
    }
}

void run_battle_ai() {
    BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    static AiContextRecord ctx;
    // Chain inputs, art chains and follow-ups come first: they answer windows of running
    // actions, so they do not wait for the action lock.
    if (run_timing_followups(ctx) == 1) return;
    // New actions wait while the battle is frozen, held, paused or decided, or while a unit is
    // still acting.
    if (b->frozen > 0 || b->action_hold > 0 || b->result != BATTLE_RESULT_RUNNING || b->paused != 0) return;
    if (find_acting_unit() != 0) return;
    if (test_battle_result() != 0) return;
    const int player = b->player_unit;
    if (player > 0 && is_battle_side_row(unit_code_side(player)) &&
        unit_code_slot(player) < BATTLE_SIDE_USED_SLOTS) {
        BattleUnitRecord& p = g_battle_sides[unit_code_side(player)].slots[unit_code_slot(player)];
        // Panic throws the player's waiting command away instead of keeping it for later.
        if (p.character > 0 && has_status(p.character, STATUS_PANIC)) {
            p.queued_command = -1;
        } else if (p.character > 0 && p.queued_command >= 0) {
            const int command = p.queued_command;
            // Cleared before the tests, so a command is tried once and a refused one is not
            // repeated on the next call.
            p.queued_command = -1;
            // The command packs the art slot in the millions and the cell in the thousands:
            // 3047000 is slot 3 on cell 47.
            const int slot = millions_part(command);
            const int cell = command / 1000 % 1000;
            if (lacks_mp_for_art(player, slot) == 1 ||
                test_art_unusable(player, cell, slot, ART_TEST_FULL) != 0) {
                // After the refusal sound the call carries on, so other units can still act.
                play_se(2, 1);
            } else {
                issue_art_command(player, cell, slot);
                return;
            }
        }
    }
    // Repositioning is offered to the fighting units of both sides before any of them chooses an
    // art, and player-controlled units are included.
    for (int side : {b->side0, b->side1}) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (u.character <= 0 || u.down_state != UNIT_FIGHTING) continue;
            if (decide_reposition(make_unit_code(side, slot)) == 1) return;
        }
    }
    for (int side : {b->side0, b->side1}) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (u.character <= 0 || u.down_state != UNIT_FIGHTING) continue;
            // A player-controlled unit acts by itself only in panic or when its control order is
            // not 0.
            if (u.player_controlled == 1 && !has_status(u.character, STATUS_PANIC) &&
                unit_orders_control(u) == 0)
                continue;
            if (decide_unit_action(ctx, make_unit_code(side, slot)) == 1) return;
        }
    }
}

// Returns 1 once an action has been issued, which ends the caller's round. The order of the checks
// is the order of priority: conditions that prevent acting, panic, the boss script, then the
// ordinary choices.
int decide_unit_action(AiContextRecord& ctx, int unit_code) {
    const BattleRecord* b = find_current_battle();
    ctx.side = unit_code_side(unit_code);
    ctx.slot = unit_code_slot(unit_code);
    if (b == nullptr || !is_battle_side_row(ctx.side) || ctx.slot < 0 || ctx.slot >= BATTLE_SIDE_USED_SLOTS)
        return 0;
    BattleUnitRecord& u = me_of(ctx);
    ctx.character = u.character;
    if (ctx.character <= 0 || ctx.character >= CHARACTER_ROWS) return 0;
    const CharacterRecord& ch = g_characters[ctx.character];
    ctx.forced_slot = ctx.forced_target = -1;
    ctx.best = -1;
    ctx.ai_type = character_ai_type(ch);
    ctx.ai_sub_type = character_ai_sub_type(ch);
    ctx.timing_style = character_timing_style(ch);
    if (ctx.ai_type == AI_TYPE_IDLE) return 0;
    if (is_mock(b) && character_job(ch) == JOB_TRAINER && b->frame_count < 500) return 0;
    if (has_status(ctx.character, STATUS_PARALYSIS) || has_status(ctx.character, STATUS_STUN) ||
        has_status(ctx.character, STATUS_STONE) || has_status(ctx.character, STATUS_SLEEP))
        return 0;
    ctx.orders_position = unit_orders_position(u);
    ctx.orders_action = unit_orders_action(u);
    ctx.orders_priority = unit_orders_priority(u);
    ctx.orders_control = unit_orders_control(u);
    if (u.charge > 0) return 0;
    fill_chain_reserve(ctx);
    int mood = ai_type_mood(ctx.ai_type);
    // In encounters, support arts become rare: a mood of 32 falls to 1, or 2 chances in 321,
    // unless orders_action is 2.
    if (is_encounter(b) && ctx.orders_action != 2) mood /= 32;
    // Panic is tested before the boss type, so a panicked boss strikes at random instead of
    // following its script.
    if (has_status(ctx.character, STATUS_PANIC)) return decide_basic_attack(ctx);
    if (ctx.ai_type == AI_TYPE_BOSS) return run_boss_script(ctx, unit_code);
    if (ctx.ai_type >= 22 && ctx.ai_type <= 99) return 0;
    // Counts this unit's turns to think in the millions of ai_memory, up to 99. Flight, revival
    // and the three specific support kinds are tried on each turn, the rest only once the count
    // reaches 10.
    int think = millions_part(u.ai_memory);
    if (think < 99) ++think;
    u.ai_memory = set_millions_part(u.ai_memory, think);
    if (decide_flight(ctx.side, ctx.slot) == 1) return 1;
    if (decide_revive(ctx) == 1) return 1;
    for (int kind : {AI_SUPPORT_HEAL_HP, AI_SUPPORT_HEAL_MP, AI_SUPPORT_FAMILY})
        if (decide_support_art(ctx, kind) == 1) return 1;
    if (think < 10) return 0;
    // Reset before the choice is known, so a unit that finds nothing to do also waits ten more
    // turns.
    u.ai_memory = set_millions_part(u.ai_memory, 0);
    if (GetRand(320) <= mood) {
        if (decide_support_art(ctx, AI_SUPPORT_ANY) == 1) return 1;
        if (decide_hostile_support(ctx) == 1) return 1;
    }
    if (decide_basic_attack(ctx) == 1) return 1;
    // Guarding is the last resort, reached when no support or attack was issued.
    return try_guard(ctx);
}

// Collects the arts that fit the wanted kind and issues the chosen one if its score is above 0.
int decide_support_art(AiContextRecord& ctx, int kind) {
    clear_forced_cooldown(ctx);
    // Under orders 1 only HP healing remains, and only while the unit itself has half its HP or
    // less.
    if (ctx.orders_action == 1 && (kind != AI_SUPPORT_HEAL_HP || !hp_at_most_percent(ctx.character, 50)))
        return 0;
    if (ctx.orders_action == 4 && (kind == 2 || kind == 3)) return 0;
    if (ctx.orders_action == 5) return 0;
    clear_ai_candidates(ctx);
    // For kinds 2 and 3 the chain reserve and the saving order are respected; other kinds may
    // spend past them.
    const bool chain_rules = kind == 2 || kind == 3;
    for (int s = 0; s < 30; ++s) {
        if (!passes_support_filter(ctx, s, chain_rules)) continue;
        const ArtRecord& a = art_of(ctx, s);
        bool heal_hp = false, heal_mp = false;
        for (int j = 0; j < 3; ++j) {
            heal_hp = heal_hp || art_support_code(a, j) == 1;
            heal_mp = heal_mp || art_support_code(a, j) == 2;
        }
        bool ok = false;
        switch (kind) {
            // Weak heals with a power below 70 are not considered for this kind, though they can
            // still be picked under AI_SUPPORT_ANY.
            case AI_SUPPORT_HEAL_HP: ok = a.power >= 70 && heal_hp; break;
            case AI_SUPPORT_HEAL_MP: ok = heal_mp; break;
            case AI_SUPPORT_FAMILY: ok = art_support_family(a) == 1; break;
            case AI_SUPPORT_ANY: ok = true; break;
        }
        if (ok) collect_art_candidates(ctx, s, kind + 1);
    }
    choose_candidate(ctx);
    if (ctx.best < 0 || ctx.candidates[ctx.best].score <= 0) return 0;
    issue_candidate(ctx, ctx.best);
    return 1;
}

int decide_basic_attack(AiContextRecord& ctx) {
    const int front = is_front_line(ctx.side, ctx.slot);
    const int ranged = is_ranged_unit(my_code(ctx));
    // These orders are tested before panic, so they also keep a panicked unit from striking.
    if (ctx.orders_action == 2 || ctx.orders_action == 4 || ctx.orders_action == 5) return 0;
    clear_forced_cooldown(ctx);
    clear_ai_candidates(ctx);
    // Panic bypasses the attack filter: the right-hand art alone is collected and a random
    // candidate taken.
    if (has_status(ctx.character, STATUS_PANIC)) {
        collect_art_candidates(ctx, ART_SLOT_RIGHT_HAND, AI_EVAL_ATTACK);
        pick_random_candidate(ctx);
        if (ctx.best < 0) return 0;
        issue_candidate(ctx, ctx.best);
        return 1;
    }
    for (int s = 0; s < 30; ++s)
        if (passes_attack_filter(ctx, s, front, ranged)) collect_art_candidates(ctx, s, AI_EVAL_ATTACK);
    choose_candidate(ctx);
    if (ctx.best < 0) return 0;
    const int chosen = ctx.candidates[ctx.best].art_slot;
    if (g_character_stats[ctx.character].current_ap <
        get_art_ap_cost(ctx.side, ctx.slot, chosen, AP_COST_NORMAL)) {
        // The best choice may be too expensive in AP. The search is then repeated among candidates
        // that use none, by highest score whatever the sub-type.
        ctx.best = highest_candidate(ctx, true);
        if (ctx.best < 0) return 0;
    }
    issue_candidate(ctx, ctx.best);
    return 1;
}

// Does not use the candidate list: it weighs the revival arts directly and issues the best one on
// the unit's own cell. It needs a fallen unit on the side and a free own cell.
int decide_revive(AiContextRecord& ctx) {
    if (ctx.orders_action == 1 || ctx.orders_action == 5) return 0;
    const BattleRecord* b = find_current_battle();
    int dead = 0;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& v = g_battle_sides[ctx.side].slots[slot];
        if (v.character > 0 && v.down_state == UNIT_FALLEN) ++dead;
    }
    if (dead == 0 || count_free_own_cells(ctx.side) <= 0) return 0;
    // Sets the willingness in percent. A personality part of 60 with AI type 2 gives 100 - 30 + 30
    // = 100, which no roll exceeds; AI type 1 gets 70 and declines when the roll is above that.
    const int e =
        100 - millions_part(g_characters[ctx.character].personality) / 2 + ai_type_revive_bonus(ctx.ai_type);
    if (e <= 0 || GetRand(100) > e) return 0;
    const int own = me_of(ctx).cell;
    int best = -1;
    long long best_score = 0;
    for (int s = 0; s < 30; ++s) {
        const ArtRecord& a = art_of(ctx, s);
        if (a.grade <= 0) continue;
        if (ctx.forced_slot >= 0 && s != ctx.forced_slot) continue;
        if (is_mock(b) && s >= 21 && s <= 23) continue;
        bool revive = false;
        for (int j = 0; j < 4; ++j) revive = revive || art_support_code(a, j) == 14;
        if (!revive || test_art_unusable(my_code(ctx), own, s, ART_TEST_NO_COSTS) != 0) continue;
        long long score = a.power;
        // An area art is worth its power times the number of fallen units: with three down, a
        // power of 50 scores 150 and beats a single revival of 120.
        if (dead > 1 && art_area_kind(a) > 0) score *= dead;
        if (best < 0 || score > best_score) {
            best = s;
            best_score = score;
        }
    }
    if (best < 0) return 0;
    issue_art_command(my_code(ctx), own, best);
    return 1;
}

// Stores the fallen unit with the highest level as the target; equal levels keep the lower slot.
// If nobody has fallen, the former target is left in place.
void pick_ai_revive_target(int side, int slot) {
    if (!is_battle_side_row(side) || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return;
    int best = -1;
    for (int i = 0; i < BATTLE_SIDE_USED_SLOTS; ++i) {
        const BattleUnitRecord& v = g_battle_sides[side].slots[i];
        if (v.character <= 0 || v.down_state != UNIT_FALLEN) continue;
        if (best < 0 ||
            g_characters[v.character].level > g_characters[g_battle_sides[side].slots[best].character].level)
            best = i;
    }
    if (best >= 0) g_battle_sides[side].slots[slot].revive_target = make_unit_code(side, best);
}
