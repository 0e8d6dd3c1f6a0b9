/*
 * Plays a battle without showing it, turn by turn, until it is decided, the turn limit or a quit
 * stops it, or one round is over when no player unit takes part. Each turn lets reserves in,
 * closes up the rows and hands the eligible unit with the highest initiative to
 * decide_unseen_action; perform_unseen_action aims a chosen art, applies its hits and pays for it.
 * When nobody is left to act, end_unseen_round does the upkeep and draws up the next list. The
 * list lives in the caller's UnseenPassContext, while units and stats change in the global tables,
 * so a fall counts from the next pick.
 */
#include "battle/unseen_rounds.h"

#include <cstring>
#include <initializer_list>

#include "battle/ai_candidates.h"
#include "battle/art_costs.h"
#include "battle/art_execution.h"
#include "battle/battle_end.h"
#include "battle/battle_grid.h"
#include "battle/frame_update.h"
#include "battle/guard_points.h"
#include "battle/momentum.h"
#include "battle/reserves.h"
#include "battle/statuses.h"
#include "battle/unseen_decisions.h"
#include "characters/derived_stats.h"
#include "kit.h"
#include "items/arts.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int ROUND_AP_GAIN = 5;
constexpr int LEADER_FALL_MOMENTUM = 300;
constexpr int UNIT_FALL_MOMENTUM = 100;
constexpr int TRAIT_GUTS_BEHIND = 30;
constexpr int TRAIT_GUTS_BESIDE = 63;

// Area kinds of ArtRecord.area / 1000000.
bool hits_front_row(int area) { return area == 2 || area == 4 || area == 5 || area == 6 || area == 8; }
// Kinds 3 and 7 reach every row. Kinds 0 and 1 are in neither group: perform_unseen_action treats
// 0 as a single target and refuses 1 unless the action is a revive.
bool hits_whole_side(int area) { return area == 3 || area == 7; }

BattleUnitRecord* unit_of(int code) { return find_battle_unit(code); }

bool is_fighting(const BattleUnitRecord& u) { return u.character != 0 && u.down_state == UNIT_FIGHTING; }

// The statuses that keep a unit from acting.
bool is_held(int c) {
    const CharacterRecord& ch = g_characters[c];
    for (int status : {STATUS_PARALYSIS, STATUS_STUN, STATUS_STONE, STATUS_SLEEP, STATUS_PANIC})
        if (character_status(ch, status) != 0) return true;
    return false;
}

// Turns a status value into a direction: 1 to 49 gives -1, 51 and up gives 1, and both 0 and
// exactly 50 give 0.
int slowed_or_hastened(int value) { return value >= 1 && value <= 49 ? -1 : value > 50 ? 1 : 0; }

// GetRand includes its upper bound, so row 0 starts from 100 to 200, row 1 from 50 to 150 and row
// 2 from 25 to 125. The ranges overlap: the front is favoured, but a rear unit can still be
// chosen.
int weight_for_attack(const BattleUnitRecord& u, int slot) {
    int w = GetRand(100);
    w += u.range_class == 0 ? 100 : u.range_class == 1 ? 50 : u.range_class == 2 ? 25 : 0;
    if (slot == 0) w = w * 70 / 100;
    // A status value of 1 to 49 doubles the weight and one above 50 halves it, so 120 becomes 240
    // or 60.
    const int haight = slowed_or_hastened(character_status(g_characters[u.character], STATUS_HAIGHT));
    if (haight < 0) w *= 2;
    if (haight > 0) w /= 2;
    if (slot == 0) w = w * 70 / 100;
    return w;
}

// 1 when one of the first three support codes of the art is useful on the character. The
// target is judged as if it stood in the front line, whatever its row: the row only orders
// the candidates.
bool support_useful_on(const ArtRecord& art, int target, int user) {
    for (int k = 0; k < 3; ++k) {
        const int code = art_support_code(art, k);
        if (code > 0 && value_support_code(target, user, code, 1) > 0) return true;
    }
    return false;
}

// The single target of the action on the side row; -1 when none qualifies.
int pick_single_target(int side, int actor_character, const ArtRecord& art, int action) {
    // Values are compared with a strict greater-than from a start of 0, so a slot left at 0 is not
    // picked and the earlier slot wins a tie.
    int best = -1;
    int best_value = 0;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
        // Fallen units pass this test because a revive needs them; the other actions ask for a
        // unit that is up themselves.
        if (!is_character_id(u.character) || u.down_state == UNIT_OUT_OF_FIELD) continue;
        const CharacterStatsRecord& s = g_character_stats[u.character];
        const bool up = u.down_state == UNIT_FIGHTING;
        int value = 0;  // the larger value wins
        switch (action) {
            case UNSEEN_ACTION_ATTACK:
                if (s.current_hp > 0 && up) value = weight_for_attack(u, slot);
                break;
            case UNSEEN_ACTION_HEAL_HP:
                // A loss below 100 does not count. The row bonus can outweigh a larger loss: 200
                // missing in row 0 scores 300 and beats 250 missing in row 2, which scores 250.
                if (up && s.max_hp - s.current_hp >= 100) {
                    const int deficit = s.max_hp - s.current_hp;
                    value = u.range_class == 0   ? deficit * 150 / 100
                            : u.range_class == 1 ? deficit * 120 / 100
                                                 : deficit;
                }
                break;
            // The lowest stat wins: its value is ranked by the negated stat, shifted above 0.
            case UNSEEN_ACTION_HEAL_MP:
                // The missing amount only decides whether the unit qualifies. The ranking uses
                // what is left, so a unit with 40 of 100 MP is chosen before one with 90 of 900.
                if (up && s.max_mp - s.current_mp >= 50) value = 1000000000 - s.current_mp;
                break;
            case UNSEEN_ACTION_HEAL_ST:
                if (up && s.max_st - s.current_st >= 100) value = 1000000000 - s.current_st;
                break;
            case UNSEEN_ACTION_HEAL_AP:
                if (up && s.current_ap < 300) value = 1000000000 - s.current_ap;
                break;
            case UNSEEN_ACTION_REVIVE:
                // Row classes 0, 1 and 2 score 10, 9 and 8, so the nearest row is served first and
                // each candidate still beats the starting 0.
                if (u.down_state != UNIT_FIGHTING) value = 10 - u.range_class;
                break;
            default:  // cure, buff, debuff
                if (up && support_useful_on(art, u.character, actor_character)) value = 10 - u.range_class;
                break;
        }
        if (value > best_value) {
            best_value = value;
            best = slot;
        }
    }
    return best;
}

}  // namespace

// The percentage applies to Agi alone, before the roll is added: Agi 50 gives 65 to 70 when
// hastened and 35 to 40 when slowed. An invalid character gives 0.
int roll_initiative(int character) {
    if (!is_character_id(character)) return 0;
    int base = g_character_stats[character].agi;
    const int speed = slowed_or_hastened(character_status(g_characters[character], STATUS_SPEED));
    if (speed < 0) base = base * 70 / 100;
    if (speed > 0) base = base * 130 / 100;
    return base + GetRand(5);
}

// Clearing the whole record also resets the acted marks and the sorted flag, so listed units may
// act again and the next pick sorts afresh. Without a current battle the list stays empty, and
// pick_unseen_actor reports the round as over at once.
void build_turn_list(UnseenPassContext& context) {
    std::memset(&context, 0, sizeof context);
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return;
    int n = 0;
    for (int side : {battle->side0, battle->side1}) {
        if (!is_battle_side_row(side)) continue;
        // The count runs on across both sides, so the entries are packed from index 0 and unit
        // code 0 marks the unused tail.
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS && n < UNSEEN_TURN_ENTRIES; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (!is_fighting(u) || !is_character_id(u.character)) continue;
            context.turns[n].unit = make_unit_code(side, slot);
            context.turns[n].initiative = roll_initiative(u.character);
            ++n;
        }
    }
}

int pick_unseen_actor(UnseenPassContext& context) {
    // The entries by initiative, sorted once a list: the first eligible one in this order
    // is the one with the highest initiative, the earlier entry on a tie. A unit that
    // cannot act now stays in the order, as a revive or a cure may still free it this round.
    if (context.ordered == 0) {
        // Insertion sort of entry indexes, highest initiative first. The strict comparison moves
        // only lower entries back, so initiatives 30, 50, 50 give the order 1, 2, 0.
        int n = 0;
        for (int i = 0; i < UNSEEN_TURN_ENTRIES; ++i) {
            if (context.turns[i].unit == 0) continue;
            const int initiative = context.turns[i].initiative;
            int k = n++;
            for (; k > 0 && context.turns[context.order[k - 1]].initiative < initiative; --k)
                context.order[k] = context.order[k - 1];
            context.order[k] = i;
        }
        context.entries = n;
        context.ordered = 1;
    }
    int best = -1;
    for (int k = 0; k < context.entries && best < 0; ++k) {
        const int i = context.order[k];
        const TurnListEntry& e = context.turns[i];
        if (e.unit == 0 || e.acted != 0) continue;
        const BattleUnitRecord* u = unit_of(e.unit);
        // The state is read from the live unit at each pick, because a unit listed when the round
        // began may have fallen or become held since then.
        if (u == nullptr || u->down_state != UNIT_FIGHTING || !is_character_id(u->character) ||
            is_held(u->character))
            continue;
        best = i;
    }
    if (best < 0) return 1;
    decide_unseen_action(context, context.turns[best].unit);
    // The turn is used up whatever the decision came to. Otherwise a unit with nothing useful to
    // do would be picked again and again, and those behind it would not get their turn.
    context.turns[best].acted = 1;
    return 0;
}

// The list is rebuilt first, so the upkeep reaches the units fighting now, including those that
// entered during the round, and leaves out the fallen. The same list, with its fresh initiatives,
// then serves the next round.
void end_unseen_round(UnseenPassContext& context) {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return;
    const int acting = find_acting_unit();
    build_turn_list(context);
    for (const TurnListEntry& e : context.turns) {
        if (e.unit == 0) continue;
        BattleUnitRecord* u = unit_of(e.unit);
        if (u == nullptr || !is_character_id(u->character)) continue;
        const int side = unit_code_side(e.unit), slot = unit_code_slot(e.unit);
        const int c = u->character;
        // The bound keeps character ids beyond the art table from indexing it. The remainder keeps
        // the part of a cooldown below 10000, so 20003 becomes 3.
        if (c < ART_CHARACTER_ROWS)
            for (ArtRecord& art : g_arts[c])
                if (art.art_type > 0) art.cool_time %= 10000;
        update_unit_guard_points(side, slot, 1);
        roll_falling_asleep(side, slot);
        g_character_stats[c].current_ap += ROUND_AP_GAIN;
        if (battle_tempo_cooldown_reset(*battle) >= 1) reset_art_cooldowns(c, 1);
        tick_unit_statuses(side, slot, acting, 0);
        // This comes last so that HP lost in the steps above is noticed. The unit stays in the new
        // list, but pick_unseen_actor passes over it while it is down.
        if (g_character_stats[c].current_hp <= 0) u->down_state = UNIT_FALLEN;
    }
}

// One call moves a side by one class, so rows 1 and 2 become 0 and 1. A side with only row 2 left
// needs two calls, and in between arts that strike the front row find nobody there.
void advance_rows() {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return;
    for (int side : {battle->side0, battle->side1}) {
        if (!is_battle_side_row(side)) continue;
        BattleSideRecord& s = g_battle_sides[side];
        bool front = false;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
            if (is_fighting(s.slots[slot]) && s.slots[slot].range_class == 0) front = true;
        if (front) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
            if (is_fighting(s.slots[slot]) && s.slots[slot].range_class > 0) --s.slots[slot].range_class;
    }
}

void apply_unseen_hit(int target_code, UnseenPassContext& context, int actor_code, int art_slot) {
    (void)context;
    BattleUnitRecord* target = unit_of(target_code);
    if (target == nullptr || target->down_state == UNIT_OUT_OF_FIELD || unit_of(actor_code) == nullptr)
        return;
    // The target is put on grid cell 0 and the leading part of result row 0 is cleared before each
    // hit, so old values there do not carry over into the next resolution.
    g_battle_grid[0].occupant = target_code;
    target->cell = 0;
    std::memset(&g_hit_results[0], 0, HIT_RESULT_CLEARED_INTS * sizeof(int));
    resolve_art_target(0, actor_code, 0, art_slot, 0, 0);
    // Asking for a fighting unit makes the momentum shift happen once per fall: when the first of
    // three hits fells the target, the other two find it already down. The victim's side is
    // charged 300 for slot 0 and 100 for another slot.
    if (g_character_stats[target->character].current_hp <= 0 && target->down_state == UNIT_FIGHTING) {
        target->down_state = UNIT_FALLEN;
        const int slot = unit_code_slot(target_code);
        shift_momentum(unit_code_side(target_code), slot,
                       slot == 0 ? -LEADER_FALL_MOMENTUM : -UNIT_FALL_MOMENTUM);
    }
}

int perform_unseen_action(UnseenPassContext& context, int actor_code, int art_slot, int action) {
    const BattleRecord* battle = find_current_battle();
    BattleUnitRecord* actor = unit_of(actor_code);
    if (battle == nullptr || actor == nullptr || art_slot < 0 || art_slot >= ART_SLOTS ||
        actor->character >= ART_CHARACTER_ROWS)
        return 0;
    const int actor_side = unit_code_side(actor_code), actor_slot = unit_code_slot(actor_code);
    check_neighbour_support(TRAIT_GUTS_BEHIND, actor_code);
    check_neighbour_support(TRAIT_GUTS_BESIDE, actor_code);
    const ArtRecord& art = g_arts[actor->character][art_slot];
    int area = art_area_kind(art);
    const bool hostile = action == UNSEEN_ACTION_ATTACK || action == UNSEEN_ACTION_DEBUFF;
    // Sides follow the actor's flag: flag 0 belongs to side0 and faces side1, another value the
    // reverse. Attacks and debuffs go to the enemy, the remaining actions to the actor's own side.
    const int enemy = actor->side_flag == 0 ? battle->side1 : battle->side0;
    const int own = actor->side_flag == 0 ? battle->side0 : battle->side1;
    const int side = hostile ? enemy : own;
    if (!is_battle_side_row(side)) return 0;
    const bool revive = action == UNSEEN_ACTION_REVIVE;
    if (revive && area == 1) area = 0;

    if (area == 0) {
        const int slot = pick_single_target(side, actor->character, art, action);
        if (slot < 0) return 0;
        const int target = make_unit_code(side, slot);
        if (revive) actor->revive_target = target;
        // The target is chosen once and takes the whole run of hits, even after it falls. The
        // costs are paid once, however many hits there are, and an action without a target has
        // already returned unpaid.
        for (int k = 0; k < art.hits; ++k) apply_unseen_hit(target, context, actor_code, art_slot);
        pay_art_costs(actor_side, actor_slot, art_slot);
        return 1;
    }
    if (!hits_front_row(area) && !hits_whole_side(area)) return 0;
    // A reviving art reaches the fallen units of the area; any other art those still up.
    int applied = 0;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        // This refers to the live slot, so the hit loop below sees a revive or a loss of HP as
        // soon as apply_unseen_hit returns, and can stop early.
        const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
        if (!is_character_id(u.character)) continue;
        if (hits_front_row(area) && u.range_class != 0) continue;
        if (action == UNSEEN_ACTION_ATTACK && u.down_state > 0) continue;
        if (revive && u.down_state != UNIT_FALLEN) continue;
        const int target = make_unit_code(side, slot);
        for (int k = 0; k < art.hits; ++k) {
            // A fallen unit takes reviving hits until it is up; others hits while HP is left.
            if (revive ? u.down_state != UNIT_FALLEN : g_character_stats[u.character].current_hp <= 0) break;
            if (revive) actor->revive_target = target;
            apply_unseen_hit(target, context, actor_code, art_slot);
            ++applied;
        }
    }
    if (applied == 0) return 0;
    pay_art_costs(actor_side, actor_slot, art_slot);
    return 1;
}

void bring_in_unseen_reserves(int side) {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr || !is_battle_side_row(side)) return;
    // Both buffers are static and so shared between calls; the function must not be entered again
    // while it is still using them.
    static int characters[RESERVE_CHARACTER_CANDIDATES];
    static int soldiers[RESERVE_SOLDIER_CANDIDATES];
    collect_reserve_candidates(characters, side, soldiers);
    const int flag = g_battle_sides[side].slots[0].side_flag == 1 ? 1 : 0;
    for (int k = 0; k < BATTLE_SIDE_USED_SLOTS; ++k) {
        // A soldier is tried first, and a character only when no soldier entered. The loop ends
        // when both fail, when the side's reserve count is used up, or after as many entries as a
        // side has used slots.
        if (enter_reserve_soldier(side, soldiers, 0, RESERVE_PASS_ANY) == 0 &&
            enter_reserve_character(side, characters, 0, RESERVE_PASS_ANY) == 0)
            break;
        if (battle->reserves[flag] <= 0) break;
    }
}

void set_unit_range_class(int side, int slot) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return;
    BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
    if (!is_character_id(unit.character)) return;
    const CharacterStatsRecord& stats = g_character_stats[unit.character];
    unit.range_class = is_ranged_fighter(unit.character) == 1 ? 1 : 0;
    // The art kind flags count only for a ranged fighter; a close fighter with one of them set
    // stays in row 0.
    if (unit.range_class == 1 && (stats.art_kind_flags[0] > 0 || stats.art_kind_flags[1] > 0))
        unit.range_class = 2;
}

void run_unseen_battle_pass(UnseenPassContext& context) {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return;
    build_turn_list(context);
    count_battle_reserves();
    // The pick that finds nobody and closes the round also uses up a turn. With ten units able to
    // act throughout, a round takes 11 turns, so 100 turns cover nine rounds and one more action.
    for (int turn = 0; turn < UNSEEN_MAX_TURNS; ++turn) {
        // The turn list holds slots, not characters: a reserve that enters a listed slot takes
        // over its entry, while one in an unlisted slot waits until end_unseen_round rebuilds the
        // list.
        bring_in_reserves();
        advance_rows();
        count_fighting_units();
        if (pick_unseen_actor(context) == 1) {
            end_unseen_round(context);
            // The break below skips the regular test, so the result is tested here, after the
            // round's upkeep may have felled units.
            test_battle_result();
            if (battle->player_unit == 0) break;
        }
        if (test_battle_result() > 0) break;
        if (g_quit_requested != 0) break;
    }
}
