/*
 * Runs one computer-controlled character's turn, and for lord jobs the wider round of decisions
 * for his home place. The turn either goes to walking home or passes on to the lord, keeper and
 * personnel steps. A lord's round first fills a LordDecisionContext, then hands it to the decision
 * steps in an order set by his policy, so later steps see the budget, member list and gold that
 * earlier ones left. The agent-choosing functions pick from that same member list, which must be
 * filled before they are called.
 */
#include "world_ai/lord_decisions.h"

#include <cstring>

#include "characters/home_index.h"
#include "characters/superiors_index.h"
#include "characters/trait_queries.h"
#include "field/model/forces.h"
#include "field/model/march_index.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "government/lord_orders.h"
#include "government/recruitment.h"
#include "kit.h"
#include "state/field.h"
#include "state/talk.h"
#include "world_ai/development_decisions.h"
#include "world_ai/division_ai.h"
#include "world_ai/movement.h"
#include "world_ai/npc_ai.h"
#include "world_ai/persuasion_errands.h"
#include "world_ai/personnel_decisions.h"
#include "world_ai/relations_policy.h"
#include "world_ai/keepers.h"
#include "world_ai/territory_stock.h"

namespace {

constexpr int INTERIOR_KIND_MANOR = 8;
constexpr int SHORT_OF_TROOPS = 20;
constexpr int RESOURCE_PURCHASE = 50;
constexpr int TRAIT_THRIFTY_BUYER = 41;
constexpr int TRAIT_HARD_WORKER = 42;
constexpr int TRAIT_ENVOY = 44;
constexpr int TRAIT_ENVOY_MINOR = 78;
constexpr int TRAIT_TRADER = 33;

// A range test, so it relies on the job constants from JOB_LORD to JOB_MONARCH staying contiguous.
bool is_lord_job(int job) { return job >= JOB_LORD && job <= JOB_MONARCH; }

// The kind is the part of the code above the lowest six digits: a code of 105000000 gives 105.
// Task numbers outside the table, including 0 for no task, give 0.
int task_kind_of(int task) { return task >= 1 && task <= TASK_LAST ? g_tasks[task].code / 1000000 : 0; }

// 1 when the character stands at his seat: in the top place of his home, either on the
// inner area of the castle (an area map of kind 2) or in the manor (a building whose
// building kind is 8, the lord's hall of a town).
bool stands_at_seat(const CharacterRecord& ch, int home_place) {
    int map = 0, kind = 0, cell = 0;
    decode_location(ch.location, map, kind, cell);
    // A position on the world map never counts as the seat, nor does a character without a home
    // place.
    if (kind == MAP_KIND_WORLD || home_place <= 0) return false;
    if (get_location_place(ch.location) != home_place) return false;
    if (kind == MAP_KIND_AREA) return area_place_row(map).kind == PLACE_KIND_SETTLEMENT;
    return interior_row(map).building_kind == INTERIOR_KIND_MANOR;
}

// The military step of the policy order.
void military_step(LordDecisionContext& context) {
    decide_unit_raising(context);
    decide_unit_upgrades(context);
    const int home = context.home_place;
    // The local sortie needs a hostile near the home site, while relief is tried on each call. The
    // war sortie needs POLICY_WAR itself; POLICY_DECLARE_WAR does not reach it, although both
    // share the armament order.
    if (is_hostile_near(context.actor, area_place_row(home).site) == 1) try_territory_sortie(home);
    try_relief_sortie(home);
    if (context.policy == POLICY_WAR) try_war_sortie(context);
}

bool short_of_troops(int place) {
    const PlaceEconomyRecord& e = g_place_economy[place];
    // Garrison and officer units count together: 12 and 7 make 19, which is short, while 12 and 8
    // make 20, which is not.
    return e.garrison_units + e.officer_units < SHORT_OF_TROOPS;
}

void envoys_if_monarch(LordDecisionContext& context) {
    if (context.job == JOB_MONARCH) decide_envoys(context);
}

void run_domestic_order(LordDecisionContext& context) {
    try_supply_transport(context);
    // A place short of troops gets a military step ahead of development and purchases, in addition
    // to the regular one near the end, so the step can run twice in one turn.
    if (short_of_troops(context.home_place)) military_step(context);
    for (int i = 0; i < 3; ++i) decide_development(0, context);
    stock_territory(context);
    decide_recruitment(context);
    envoys_if_monarch(context);
    decide_store_purchases(context);
    military_step(context);
    try_trade_caravan(context);
}

void run_armament_order(LordDecisionContext& context) {
    // Purchases and the military step alternate twice before development, so the second military
    // step can draw on what the second purchase brought in and both come before development spends
    // anything.
    decide_store_purchases(context);
    military_step(context);
    decide_store_purchases(context);
    military_step(context);
    for (int i = 0; i < 3; ++i) decide_development(1, context);
    decide_recruitment(context);
    decide_development(0, context);
    envoys_if_monarch(context);
    try_supply_transport(context);
    stock_territory(context);
    // Three policies share this order, but under the two war policies no caravan is sent.
    if (context.policy == POLICY_ARMAMENT) try_trade_caravan(context);
}

void run_diplomatic_order(LordDecisionContext& context) {
    // This order also serves as the fallback for policy values that the switch does not name.
    // Development gets one call here, against three in the domestic order.
    if (short_of_troops(context.home_place)) military_step(context);
    envoys_if_monarch(context);
    decide_development(0, context);
    decide_recruitment(context);
    decide_store_purchases(context);
    military_step(context);
    stock_territory(context);
    try_trade_caravan(context);
    try_supply_transport(context);
}

int own_item_count(int character) { return g_character_items[character].own_count; }

// Passes a member over for every purpose: busy, away, injured, under orders or the actor.
bool is_unavailable(const LordDecisionContext& context, int i, int purpose) {
    const int id = context.members[i].id;
    const CharacterRecord& ch = g_characters[id];
    if (ch.task != 0 || ch.march_state > 0 || character_status(ch, STATUS_INJURY) > 0) return true;
    // A party value of 0 or the character's own id passes; any other value means he belongs to
    // someone else's party.
    if (ch.party != id && ch.party != 0) return true;
    const int rank = character_rank(ch);
    // Purposes 0 to 4 need at least a knight and purpose 6 at least a sergeant. Purpose 5 has no
    // minimum here, because the chooser prefers low ranks for it.
    if (purpose >= 0 && purpose <= 4 && rank < RANK_KNIGHT) return true;
    if (purpose == 6 && rank < RANK_SERGEANT) return true;
    // Tests the hundreds and thousands digits of talk_flags: 12345 gives 23 and rules him out,
    // while 10045 gives 0 and passes.
    if (ch.talk_flags / 100 % 100 != 0 || ch.policy_state >= 10000) return true;
    // The actor holds entry 0 of the list, so without this test he could be chosen as his own
    // agent.
    return id == context.actor || context.members[i].away != 0;
}

}  // namespace

int current_hp_of(int character) {
    return is_character_row(character) ? g_character_stats[character].current_hp : 0;
}

// find_trait gives a negative value when the trait is missing, so position 0 still counts as
// having it.
int agent_has_trait(int character, int trait) {
    return is_character_id(character) && find_trait(character, trait) >= 0 ? 1 : 0;
}

int home_gold(const LordDecisionContext& context) { return area_place_row(context.home_place).gold; }

// Adds or, with a negative delta, takes gold, and clamps the result to 0 .. PLACE_GOLD_MAX. A
// charge above the balance does not fail: 3000 gold less 10000 leaves 0, so a caller must check
// the funds first.
void add_home_gold(const LordDecisionContext& context, int delta) {
    if (!is_area_place_row(context.home_place) || context.home_place == 0) return;
    // The sum is made in 64 bits so that a large delta cannot overflow before the clamp.
    long long g = static_cast<long long>(g_area_places[context.home_place].gold) + delta;
    if (g < 0) g = 0;
    if (g > PLACE_GOLD_MAX) g = PLACE_GOLD_MAX;
    g_area_places[context.home_place].gold = static_cast<int>(g);
}

int is_place_besieged(int place) {
    return place >= 1 && place < PLACE_ECONOMY_ROWS && g_place_economy[place].under_siege == 1 ? 1 : 0;
}

// Runs the turn and returns 0 on every path, so the result says nothing about what was done. The
// player, characters with a kind above 0 and those held back by pacing are skipped.
int run_role_ai(int character) {
    if (!is_character_id(character) || character == g_player) return 0;
    CharacterRecord& ch = g_characters[character];
    if (ch.kind > 0 || ai_pacing_routine(g_character_stats[character]) > 0) return 0;
    const int job = character_job(ch);
    const int home_place = get_location_place(ch.home);
    // Only someone who leads his own party, or is alone in it, and has no task is sent home.
    // Others away from home go on to the steps below.
    if (ch.party == character && ch.task == 0 && job >= JOB_LORD && job <= JOB_SOLDIER &&
        get_location_place(ch.location) != home_place) {
        // Away from home: the turn goes to the walk back, in working hours only.
        if (character_march_kind(ch) > 0 || g_clock_hour < 9 || g_clock_hour > 17) return 0;
        // Raising an escort uses up the turn; the walk starts only when none was raised.
        if (try_raise_escort_on_the_way(character, ch.home) == 1) return 0;
        move_toward_location(character, ch.home, 1);
        return 0;
    }
    // The turn may read the character's vassals and lent aides, the people homed in his place
    // and the marching columns, several times over (the world tick holds the lists already
    // when it runs the turn).
    const SuperiorsIndexScope superiors_index;
    // These scopes last until the function returns, so they cover each step below.
    const HomeIndexScope home_index;
    const MarchIndexScope marchers;
    if (is_lord_job(job)) {
        // Left uninitialised here because run_lord_decisions clears it before anything reads it.
        LordDecisionContext context;
        run_lord_decisions(character, context);
    }
    if ((job >= JOB_ARMS_SMITH && job <= JOB_INN) || job == JOB_TAVERN || job == JOB_TRAINER)
        run_keeper_ai(character);
    if (job == JOB_LORD || job == JOB_CASTLE_LORD || job == JOB_CORPS_LEADER || job == JOB_OFFICER)
        recommend_spare_vassal(character);
    if (job >= JOB_LORD && job <= JOB_OFFICER) decide_dismissals(character);
    if (job == JOB_OFFICER || job == JOB_SOLDIER) decide_desertion(character);
    CharacterRecord& after = g_characters[character];
    // Only a latch still at 0 is set, so another value put there during the turn survives. The
    // early returns above leave the latch untouched.
    if (hourly_latch(after) == 0) set_hourly_latch(after, 1);
    return 0;
}

// Fills the context, then takes the decisions if the lord is at his seat. When he is not, the
// identity and policy fields are still filled and the unnamed officer has still been moved, but
// nothing is decided.
void run_lord_decisions(int character, LordDecisionContext& context) {
    std::memset(&context, 0, sizeof context);
    if (!is_character_id(character)) return;
    const CharacterRecord& ch = g_characters[character];
    context.actor = character;
    context.master = character_master(ch);
    context.direct_superior = character_direct_superior(ch);
    context.job = character_job(ch);
    context.home_place = get_location_place(ch.home);
    context.force_ruler = get_force_ruler(character);
    // The unnamed officer answers to this character and sets out from his seat.
    CharacterRecord& officer = g_characters[UNNAMED_OFFICER_CHARACTER];
    // Master and direct superior share one number. Only the master part is replaced: actor 37 with
    // a direct superior of 12 gives 370012.
    officer.superiors = character * 10000 + character_direct_superior(officer);
    // He is on every list of characters by map, so his move is not reported.
    officer.location = ch.home;
    officer.home = ch.home;
    context.policy = character_policy(ch);
    // The target packs ruler and place: 520013 means ruler 52 and place 13. Either half out of
    // range becomes 0, so later table lookups stay in bounds.
    context.policy_target_ruler = ch.policy_target / 10000;
    context.policy_target_place = ch.policy_target % 10000;
    if (context.policy_target_ruler < 0 || context.policy_target_ruler > CHARACTER_LAST)
        context.policy_target_ruler = 0;
    if (context.policy_target_place < 0 || context.policy_target_place > AREA_PLACE_LAST)
        context.policy_target_place = 0;

    const int home = context.home_place;
    if (home <= 0 || home > AREA_PLACE_LAST || !stands_at_seat(ch, home)) return;
    list_subordinates(context.members, character, home);
    // Each member already on a task of kind 100 to 109 reserves 50 from the place's stock. A stock
    // of 180 with two such members leaves 80, and the budget can fall below zero.
    int budget = get_place_resource(home);
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int kind = task_kind_of(g_characters[context.members[i].id].task);
        if (kind >= 100 && kind <= 109) budget -= 50;
    }
    context.res_budget = budget;
    for (int v = 0; v <= DEV_SLV; ++v) context.development[v] = get_place_value(home, v);

    decide_relations_policy(context);
    count_faction_territories(context.territory_counts, character);
    decide_personnel(context);
    // The list is built again because the personnel step may have changed who serves the actor,
    // and the steps below choose agents from it.
    list_subordinates(context.members, character, home);
    buy_resource(context);

    switch (context.policy) {
        case POLICY_DOMESTIC: run_domestic_order(context); break;
        case POLICY_ARMAMENT:
        case POLICY_WAR:
        case POLICY_DECLARE_WAR: run_armament_order(context); break;
        default: run_diplomatic_order(context); break;
    }
    give_daily_orders(context);
}

void list_subordinates(SubordinateEntry* members, int actor, int place) {
    // Clearing the whole array makes id 0 the end mark that loops over the list stop at; a full
    // list has no mark, so they must also check the size.
    std::memset(members, 0, sizeof(SubordinateEntry) * SUBORDINATE_LIST_SIZE);
    members[0].id = actor;
    int n = 1;
    LocationPlaceMemo homes;
    for (int c = next_of_master(actor, 0); c != 0 && n < SUBORDINATE_LIST_SIZE;
         c = next_of_master(actor, c)) {
        // His superiors field names the actor as master, so he would otherwise be listed as an
        // ordinary member.
        if (c == UNNAMED_OFFICER_CHARACTER) continue;
        const CharacterRecord& ch = g_characters[c];
        if (ch.state <= 0 || g_character_stats[c].current_hp <= 0 || ch.kind != CHARACTER_KIND_PERSON)
            continue;
        members[n].id = c;
        // Members homed elsewhere stay listed but are marked away, which keeps them from being
        // chosen as agents.
        members[n].away = homes.place_of(ch.home) != place ? 1 : 0;
        ++n;
    }
}

void buy_resource(LordDecisionContext& context) {
    const int home = context.home_place;
    if (home <= 0 || home > AREA_PLACE_LAST) return;
    // Buys at most one lot per call, and only with a budget under 100 and at least 100000 gold, so
    // the price can always be paid in full.
    if (context.res_budget >= 100 || g_area_places[home].gold < 100000) return;
    // The discount depends on the lord recorded for the place, not on the actor.
    add_home_gold(context, agent_has_trait(g_area_places[home].lord, TRAIT_THRIFTY_BUYER) ? -9000 : -10000);
    int res = get_place_resource(home) + RESOURCE_PURCHASE;
    set_place_resource(home, res > RESOURCE_BUDGET_CAP ? RESOURCE_BUDGET_CAP : res);
    context.res_budget += RESOURCE_PURCHASE;
    if (context.res_budget > RESOURCE_BUDGET_CAP) context.res_budget = RESOURCE_BUDGET_CAP;
}

// Rates a character for purposes 0 to 9; other purposes give 0 before any bonus. For purpose 0,
// negotiation 3000 and intelligence 70 give 15 + 70 = 85; the matching trait adds 5, the same
// trait in the actor 2 and the hard worker trait 5, making 97.
int score_agent_for_work(int purpose, int character, const LordDecisionContext& context) {
    if (!is_character_id(character)) return 0;
    const CharacterStatsRecord& s = g_character_stats[character];
    const CharacterGrowthRecord& g = g_character_growth[character];
    const int level = g_characters[character].level;
    int base = 0;
    int trait = 0;
    switch (purpose) {
        case 0:
            base = g[SKILL_NEGOTIATION] / 200 + s.intelligence;
            trait = 33;
            break;
        case 1:
            base = g[SKILL_COOKING] / 200 + s.intelligence;
            trait = 34;
            break;
        case 2:
            // Two skills are summed, so dividing by 400 gives their average the same weight as a
            // single skill divided by 200.
            base = (g[SKILL_SMITHING] + g[SKILL_28]) / 400 + s.intelligence;
            trait = 35;
            break;
        case 3:
            base = g[SKILL_MAGIC] / 200 + s.intelligence;
            trait = 36;
            break;
        case 4:
            base = g[SKILL_MEDICINE] / 200 + s.intelligence;
            trait = 37;
            break;
        case 5:
            base = level / 2 + s.com;
            trait = 38;
            break;
        case 6:
            base = level / 2 + (s.com + s.cha) / 2;
            trait = 39;
            break;
        case 7:
            base = level / 2 + s.intelligence;
            trait = 40;
            break;
        case 8:
        case 9: base = level / 2 + s.current_hp; break;
        default: return 0;
    }
    if (trait != 0) {
        if (agent_has_trait(character, trait)) base += 5;
        if (agent_has_trait(context.actor, trait)) base += 2;
    }
    if (agent_has_trait(character, TRAIT_HARD_WORKER)) base += 5;
    return base;
}

// Returns the best available member for the purpose, or 0 when nobody qualifies. Target is used
// only for persuasion.
int choose_agent(const LordDecisionContext& context, int purpose, int target) {
    int best = 0;
    int best_score = 0;
    int best_rank = 0;
    const bool rank_preference = purpose == 5 || purpose == AGENT_PATROL;
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int id = context.members[i].id;
        if (!is_character_id(id) || is_unavailable(context, i, purpose)) continue;
        const CharacterRecord& ch = g_characters[id];
        const CharacterStatsRecord& s = g_character_stats[id];
        const int rank = character_rank(ch);
        int score = 0;
        if (purpose >= 0 && purpose <= 7) {
            score = score_agent_for_work(purpose, id, context);
        } else if (purpose == AGENT_PERSUASION) {
            if (character_evil(ch) >= 1000) continue;
            score = calc_recruit_chance(id, target, 0);
            // A member with no chance of success is dropped here, since the first candidate is
            // otherwise accepted whatever his score.
            if (score <= 0) continue;
        } else if (purpose == AGENT_ENVOY) {
            if (character_evil(ch) >= 1000 || own_item_count(id) >= 30 || rank < RANK_KNIGHT) continue;
            score = s.intelligence + s.cha + (agent_has_trait(id, TRAIT_ENVOY) ? 15 : 0) +
                    (agent_has_trait(id, TRAIT_ENVOY_MINOR) ? 5 : 0);
        } else if (purpose == AGENT_PATROL) {
            score = GetRand(100);
        } else if (purpose == AGENT_ERRAND) {
            if (rank >= RANK_KNIGHT) continue;
            score = GetRand(100);
        } else if (purpose == AGENT_CARAVAN) {
            score = g_character_growth[id][SKILL_NEGOTIATION] / 100 + 2 * s.cha +
                    (agent_has_trait(id, TRAIT_TRADER) ? 30 : 0);
        } else {
            // An unknown purpose skips each member, so the result is 0.
            continue;
        }
        // The first candidate is taken without comparing scores, so a score of 0 can still win.
        if (best == 0) {
            best = id;
            best_score = score;
            best_rank = rank;
            continue;
        }
        if (rank_preference) {
            const bool low = rank < RANK_KNIGHT;
            const bool best_low = best_rank < RANK_KNIGHT;
            if (low && !best_low) {
                // A lower-ranked candidate takes over outright; for a patrol his level
                // becomes the score to beat.
                best = id;
                // After this takeover at level 12, another low-ranked member must draw at least 13
                // to replace him.
                best_score = purpose == AGENT_PATROL ? ch.level : score;
                best_rank = rank;
                continue;
            }
            // Once someone below knight leads, a knight or higher cannot displace him, whatever
            // the score.
            if (!low && best_low) continue;
        }
        // The comparison is strict, so on a tie the member listed earlier stays.
        if (score > best_score) {
            best = id;
            best_score = score;
            best_rank = rank;
        }
    }
    return best;
}
