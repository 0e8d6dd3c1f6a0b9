/*
 * Runs trade caravans between castles and towns, and the hiring of temporary workers who turn a
 * place's gold into Resource. A caravan is ordered through the same sortie order as a division,
 * and from then on its state lives in the leader's task row. collect_trade_profit works out the
 * gain, parks it in that row and sets the task to its report state; caravan_home later pays it to
 * the home place of the task's giver and completes the task. The two must run in that order, and
 * both do nothing when the leader has no caravan task.
 */
#include "campaigns/trade.h"

#include <cstdio>
#include <initializer_list>

#include "characters/organisation.h"
#include "battle/party_services.h"
#include "campaigns/divisions.h"
#include "characters/creatures.h"
#include "characters/growth.h"
#include "characters/home_index.h"
#include "characters/map_actors.h"
#include "characters/relations.h"
#include "characters/superiors_index.h"
#include "characters/trait_queries.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/movement.h"
#include "field/scene/passing_time.h"
#include "items/gold_transfer.h"
#include "kit/kit.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "talk/tasks.h"
#include "world_ai/characters_by_map.h"

namespace {

constexpr int TRAIT_TRADER = 33;       // +20 to the trade skill of a caravan leader
constexpr int TRAIT_CHEAP_WORK = 41;   // ordered work costs less
constexpr int SKILL_MASTERED = 50000;  // hundredths: no more experience from trading
constexpr int INT_GROWTH_BY_TRADE = 900;
constexpr int AI_TRADE_WAIT = 999;  // an AI leader's countdown after trading
constexpr int OFFICER_RANK = 4;
constexpr int OFFICER_POOL_CAP = 5;  // a pool of 7 or more falls back to this
constexpr int OFFICER_POOL_TOO_HIGH = 7;
constexpr int INTERIOR_KIND_MANOR = 8;
constexpr int UNNAMED_OFFICER_ROW = 16;  // stands for the unnamed officer in orders

bool is_place(int p) { return p >= FIRST_TERRITORY_PLACE && p <= LAST_TERRITORY_PLACE; }

bool is_castle_or_town(int p) {
    if (!is_place(p)) return false;
    const int k = g_area_places[p].kind;
    return k == PLACE_KIND_CASTLE || k == PLACE_KIND_TOWN;
}

// Takes a long long so that callers can add gold and profit without overflowing an int before the
// limits are applied.
int clamp_gold(long long v) {
    return static_cast<int>(v < 0 ? 0 : (v > PLACE_GOLD_MAX ? PLACE_GOLD_MAX : v));
}

// The ruler at the head of the force that rules the place (0 none).
int place_force_ruler(int place) {
    const int ruler = is_area_place_row(place) ? g_area_places[place].ruler : 0;
    return is_character_id(ruler) ? get_force_ruler(ruler) : 0;
}

// An invalid ruler on either side gives neutral, so a place without a ruler is neither an enemy
// nor an ally.
int faction_state(int a, int b) {
    if (!is_character_id(a) || !is_character_id(b)) return FORCE_STATE_NEUTRAL;
    return relation_state(g_relations[a][b]);
}

// Commerce, Food, Industry, Magic and Medical as whole values, plus Population / 100.
int development_sum(int place) {
    // The values are held in hundredths and cut one by one: 4550 counts as 45, and the remainders
    // are not added together.
    int sum = 0;
    for (int v : {PLACE_VALUE_COMMERCE, PLACE_VALUE_FOOD, PLACE_VALUE_INDUSTRY, PLACE_VALUE_MAGIC,
                  PLACE_VALUE_MEDICINE})
        sum += get_place_value(place, v) / 100;
    return sum + get_place_value(place, PLACE_VALUE_POPULATION) / 100;
}

// Returns 0 for no task, a number outside the table or a task of another kind, so callers need a
// single test.
int caravan_row(int leader) {
    const int t = g_characters[leader].task;
    if (t < 1 || t > TASK_LAST || task_kind(g_tasks[t]) != TASK_KIND_CARAVAN) return 0;
    return t;
}

// The place comes from the client who gave the task, not from the leader who carries it out.
int giver_home_place(const TaskRecord& row) {
    return is_character_id(row.client) ? get_location_place(g_characters[row.client].home) : 0;
}

// Where an unnamed officer of the place stands: the castle's inner area or the town's manor.
int officer_post(int home) {
    if (g_area_places[home].kind == PLACE_KIND_CASTLE) {
        const int inner = find_child_place_kind2(home);
        return make_location(MAP_KIND_AREA, CARAVAN_OFFICER_CASTLE_CELL, inner);
    }
    int manor = 0;
    // The interior list ends at its first entry of 0 or less, and the first manor found is taken.
    for (int k = 0; k < 20; ++k) {
        const int b = g_place_interiors[home][k];
        if (b <= 0) break;
        if (is_interior_row(b) && g_interiors[b].building_kind == INTERIOR_KIND_MANOR) {
            manor = b;
            break;
        }
    }
    return make_location(MAP_KIND_INTERIOR, CARAVAN_OFFICER_MANOR_CELL, manor);
}

// A template officer of the place's soldier level, standing and homed at the officer post;
// 0 when no character row is free.
int make_caravan_officer(int home) {
    const int slv = get_place_soldier_level(home);
    const int officer = create_character_from_unit_type(caravan_officer_unit_type(slv), slv);
    if (officer == 0) return 0;
    CharacterRecord& c = g_characters[officer];
    set_character_superiors(c, g_area_places[home].lord, 0);
    // The superiors and home indexes are told right after the field they cover has been written;
    // otherwise lookups through them could miss the new officer.
    note_superiors_changed();
    set_character_rank(c, OFFICER_RANK);
    set_achiev_by_rank(officer);
    c.home = officer_post(home);
    note_home_changed();
    write_character_location(c.location, c.home);
    // The party row is cleared before he becomes its leader, so no members of an earlier user of
    // this character row remain.
    g_parties[officer] = {};
    lead_own_party(officer);
    // His party stands on the post's cell, which counts it from now on.
    int map = 0, kind = 0, cell = 0;
    decode_location(c.location, map, kind, cell);
    adjust_cell_occupancy(map, kind, cell, 1);
    create_map_actor(officer);
    show_map_actor(officer);
    return officer;
}

}  // namespace

// Each limit belongs to the higher band: level 19 gives 30, level 20 gives 151, level 30 gives
// 152, and 40 or more gives 153.
int caravan_officer_unit_type(int slv) {
    if (slv < 20) return 30;
    if (slv < 30) return 151;
    if (slv < 40) return 152;
    return 153;
}

int list_trade_targets(int* places, int home) {
    // The list is kept closed by a 0 after its last place, so the array needs room for one more
    // entry than there are targets.
    int n = 0;
    places[0] = 0;
    if (!is_place(home)) return 0;
    const int own = place_force_ruler(home);
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (p == home || !is_castle_or_town(p)) continue;
        // Whole cells of 32 units with the rest cut off; a place exactly at the reach is already
        // too far.
        if (place_world_distance(home, p) / 32 >= TRADE_REACH_CELLS) continue;
        const int r = place_force_ruler(p);
        // Only war excludes a place. Targets of the own force, of allies and of neutral or missing
        // rulers stay in the list.
        if (r != own && faction_state(own, r) == FORCE_STATE_WAR) continue;
        places[n++] = p;
        places[n] = 0;
    }
    return n;
}

int list_caravan_leaders(ListEntry* list, int home) {
    int n = 0;
    list[0] = {};
    if (!is_place(home)) return 0;
    const int lord = g_area_places[home].lord;
    const int ruler = place_force_ruler(home);
    // Stops early enough to leave a slot for the zero entry that closes the list.
    for (int c = 1; c <= CHARACTER_LAST && n < SORTIE_CANDIDATE_CAPACITY - 1; ++c) {
        if (c == UNNAMED_OFFICER_ROW || c == lord) continue;
        const CharacterRecord& ch = g_characters[c];
        if (ch.state != CHARACTER_STATE_NORMAL || g_character_stats[c].current_hp <= 0) continue;
        if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) continue;
        if (hundreds_pair(ch.talk_flags) == 1) continue;
        // Besides living at the place, a leader must belong to the force that rules it. With no
        // such force, nobody qualifies.
        if (get_location_place(ch.home) != home || get_force_ruler(c) != ruler || ruler == 0) continue;
        if (character_master(ch) != lord || character_status(ch, STATUS_INJURY) != 0) continue;
        // Someone with a task, or in a party led by another, is still listed but marked 1 instead
        // of being left out.
        const int busy = ch.task != 0 || ch.party != c ? 1 : 0;
        list[n++] = {c, busy};
        list[n] = {};
    }
    return n;
}

void order_caravan(int leader, int home, int target) {
    if (!is_place(home) || !is_place(target) || target == home) return;
    // Leader 0 asks for an unnamed officer from the place's pool. The pool is lowered after the
    // officer exists, so a failure to create him costs nothing.
    if (leader == 0) {
        const int pool = get_place_order_count(home);
        if (pool < 1) return;
        leader = make_caravan_officer(home);
        if (leader == 0) return;  // no free row: no caravan, nothing paid, the pool unchanged
        int left = pool - 1;
        // Applies to what is left after taking one: a pool of 7 becomes 6, while 8 leaves 7 and is
        // set to 5.
        if (left >= OFFICER_POOL_TOO_HIGH) left = OFFICER_POOL_CAP;
        set_place_order_count(home, left);
    }
    if (!is_character_id(leader)) return;
    // A fixed set-up with no members or units chosen; the caravan's food, medical supplies and
    // target are filled in here instead of by the player.
    SortieSetupRecord setup{};
    setup.value[SETUP_LEADER] = leader;
    setup.value[SETUP_FOOD_DAYS] = TRADE_CARAVAN_FOOD_DAYS;
    setup.value[SETUP_MEDICAL_DAYS] = TRADE_CARAVAN_MEDICAL_DAYS;
    setup.value[SETUP_TARGET_PLACE] = target;
    issue_sortie_order(setup, home, MARCH_MODE_CARAVAN);
}

int calc_trade_value(int home, int target) {
    if (!is_place(home) || !is_place(target)) return 0;
    const int sum = development_sum(home) + development_sum(target);
    const int d = place_world_distance(home, target) / 32;
    const int allied =
        faction_state(place_force_ruler(target), place_force_ruler(home)) == FORCE_STATE_ALLIED ? 10 : 0;
    // Distance adds a third of a percent per cell and an alliance 10 percent. A sum of 600 over 60
    // cells with an ally gives 600 * (20 + 100 + 10) / 100 = 780.
    return sum * (d / 3 + 100 + allied) / 100;
}

void collect_trade_profit(int leader) {
    if (!is_character_id(leader)) return;
    const int t = caravan_row(leader);
    if (t == 0) return;
    TaskRecord& row = g_tasks[t];
    CharacterRecord& lead = g_characters[leader];
    const int home = giver_home_place(row);
    const int target = row.target;

    int skill = get_party_best_skill34(leader) + 2 * g_character_stats[leader].intelligence;
    if (find_trait(leader, TRAIT_TRADER) >= 0) skill += 20;
    // With a trade value of 780 and skill 70: 780 * 120 / 100 = 936, plus 300 is 1236, times 10 is
    // 12360. The random 85 to 115 percent below then yields 10506 to 14214.
    const int base = (calc_trade_value(home, target) * (skill + 50) / 100 + 300) * 10;
    const int profit = (GetRand(30) + 85) * base / 100;

    const int skill34 = g_character_growth[leader][SKILL_NEGOTIATION];
    if (lead.kind != CHARACTER_KIND_TEMPLATE && lead.kind != CHARACTER_KIND_GARRISON &&
        skill34 < SKILL_MASTERED) {
        const int e = (is_area_place_row(target) ? g_area_places[target].rank : 0) * 5;
        // The gain shrinks as the skill outgrows the target's rank. Rank 4 gives e = 20; with
        // skill 1500 (15 whole), u is 150 and the gain 35 * (150 .. 160) / 100, so 52 to 56. The
        // floor of 10 keeps a small gain for a far better trader.
        int u = (e - skill34 / 100 + 10) * 10;
        if (u < 10) u = 10;
        int gain = (e / 2 + 25) * (u + GetRand(10)) / 100;
        if (g_double_gains == 1) gain *= 2;
        switch (character_growth_type(lead)) {
            case 0: gain = gain * 110 / 100; break;
            case 4:
            case 5: gain = gain * 120 / 100; break;
            case 8:
            case 11: gain = gain * 125 / 100; break;
            default: break;
        }
        if (gain > 0) grow_skill(leader, SKILL_NEGOTIATION, gain);
    }
    // Outside the test above, so intelligence grows even for leaders who gain no trade experience.
    grow_attribute(leader, STAT_INT, INT_GROWTH_BY_TRADE);
    row.aux_code = profit;  // cargo_gold: held until the caravan is home

    if (leader == g_player) {
        pass_time(1);
        play_se(SE_GOLD, SE_MODE_NORMAL);
        char line[MESSAGE_LOG_BYTES];
        std::snprintf(line, sizeof line, "交易により%dの利益を得ました。", profit);
        add_log_message(LOG_KIND_EVENT, line);
        announce_task_objective(t);
    } else {
        // Puts the wait into the millions part of the countdown; set_millions_part is used so that
        // the field's other part is kept.
        lead.busy_countdown = set_millions_part(lead.busy_countdown, AI_TRADE_WAIT);
    }
    // The row may have been settled while the hour passed; only a live caravan row changes.
    if (g_tasks[t].code > 0 && task_kind(g_tasks[t]) == TASK_KIND_CARAVAN) {
        // Swaps just the state inside the packed code: the old state is subtracted and the report
        // state added, which leaves the task kind in place.
        g_tasks[t].code = g_tasks[t].code - task_state(g_tasks[t]) + TASK_STATE_REPORT;
        g_tasks[t].hours_left = -1;
    }
}

void caravan_home(int leader) {
    if (!is_character_id(leader)) return;
    const int t = caravan_row(leader);
    if (t == 0) return;
    TaskRecord& row = g_tasks[t];
    // Profit, giver and home are read before complete_task settles the row they come from.
    const int profit = row.aux_code;
    const int giver = row.client;
    const int home = giver_home_place(row);
    if (is_area_place_row(home) && home > 0)
        g_area_places[home].gold = clamp_gold(static_cast<long long>(g_area_places[home].gold) + profit);
    // Cleared once paid, so the amount is no longer in the row when the task is completed.
    row.aux_code = 0;
    complete_task(leader, 0, t);
    if (giver == g_player && g_player > 0) {
        play_se(SE_GOLD, SE_MODE_NORMAL);
        char line[MESSAGE_LOG_BYTES];
        std::snprintf(line, sizeof line, "交易により%dの利益を得ました。", profit);
        add_log_message(LOG_KIND_GAIN, line);
    }
}

int temporary_workers_cost(int place) {
    // The discount depends on a trait of the place's lord, whoever gives the order; a place
    // without a valid lord pays the normal cost.
    const int lord = is_area_place_row(place) ? g_area_places[place].lord : 0;
    return is_character_id(lord) && find_trait(lord, TRAIT_CHEAP_WORK) >= 0 ? TEMPORARY_WORKERS_COST_TRAIT
                                                                            : TEMPORARY_WORKERS_COST;
}

// Returns 0 when the work can be ordered, 1 when Resource is already at its cap, and 2 for an
// invalid place or too little gold. The cap is tested first, so a full place with no gold reports
// 1.
int temporary_workers_refusal(int place) {
    if (!is_place(place)) return 2;
    if (get_place_resource(place) >= TEMPORARY_WORKERS_RESOURCE_CAP) return 1;
    if (g_area_places[place].gold < temporary_workers_cost(place)) return 2;
    return 0;
}

void apply_temporary_workers(int place) {
    // Tests again on its own account, so a caller that skipped the refusal check cannot spend gold
    // the place lacks.
    if (temporary_workers_refusal(place) != 0) return;
    play_se(SE_GOLD, SE_MODE_NORMAL);
    add_log_message(LOG_KIND_GAIN, "領地のResourceが増加しました");
    PlaceRecord& p = g_area_places[place];
    p.gold = clamp_gold(static_cast<long long>(p.gold) - temporary_workers_cost(place));
    int res = get_place_resource(place) + TEMPORARY_WORKERS_RESOURCE;
    // The full price is paid even if the cap cuts off part of the gain.
    if (res > TEMPORARY_WORKERS_RESOURCE_CAP) res = TEMPORARY_WORKERS_RESOURCE_CAP;
    set_place_resource(place, res);
}
