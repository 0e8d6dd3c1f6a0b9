// The role turn of the world's people and the decision frame of lords and rulers: the
// frame gathers the deciding character's situation into a LordDecisionContext, reviews his
// relations policy, runs his personnel decisions, buys Resource and calls the development,
// stocking, recruitment, diplomacy, soldier and sortie decisions in the order his policy
// gives, ending with the daily orders to his subordinates.
#pragma once

#include <cstddef>

#include "state/characters.h"
#include "state/digits.h"
#include "campaigns/envoys.h"
#include "government/lord_orders.h"
#include "state/government.h"
#include "talk/scripted_war.h"

// Relations policy codes (hundreds digit of CharacterRecord.policy_state): POLICY_DOMESTIC 0,
// POLICY_ARMAMENT 1 and POLICY_WAR 2 (government/lord_orders.h), POLICY_ALLIANCE 3,
// POLICY_PEACE 4 and POLICY_DECLARE_WAR 5 (talk/scripted_war.h). The frame handles any other
// value like POLICY_ALLIANCE and POLICY_PEACE.
constexpr int POLICY_ALLIANCE = 3;
constexpr int POLICY_PEACE = 4;

// The unnamed officer (character row 16, UNNAMED_OFFICER_CHARACTER of the envoys) carries out
// an order when no named subordinate is chosen (executor 0).
static_assert(UNNAMED_OFFICER_CHARACTER == OFFICER_STAND_IN_ID);

constexpr int SUBORDINATE_LIST_SIZE = 300;
constexpr int DEVELOPMENT_VALUE_SLOTS = 20;
constexpr int DECISION_TERRITORY_SLOTS = 10;
constexpr int RESOURCE_BUDGET_CAP = 300;

// Purposes of choose_agent besides the development kinds 0 .. 7.
constexpr int AGENT_PERSUASION = 20;
constexpr int AGENT_ENVOY = 21;
constexpr int AGENT_PATROL = 30;
constexpr int AGENT_ERRAND = 31;
constexpr int AGENT_CARAVAN = 32;

// Digits of CharacterRecord.policy_state that pace the AI: the tens digit counts the days to
// the next policy review, the thousands digit is the hourly latch (set after a role turn,
// lowered every game hour), the ten-thousands digit the order flag.
inline int policy_review_countdown(const CharacterRecord& c) {
    return get_packed_digit(c.policy_state, 10, 3, 5);
}
inline int hourly_latch(const CharacterRecord& c) { return get_packed_digit(c.policy_state, 10, 1, 5); }
inline int order_flag(const CharacterRecord& c) { return c.policy_state / 10000; }
inline void set_hourly_latch(CharacterRecord& c, int digit) {
    c.policy_state = set_packed_digit(c.policy_state, 10, 1, digit, 5);
}

constexpr int PRODUCIBLE_TYPE_SLOTS = 250;  // the warehouse stocking's list of makeable types

// One member of the deciding character's list: his id and `away` (1 when his home lies in
// another area place than the seat).
struct SubordinateEntry {
    int id;
    int spare_1;
    int away;
    int spare_3[9];
};
static_assert(sizeof(SubordinateEntry) == 48);

// The working record of one decision frame; built on the stack, never stored.
struct LordDecisionContext {
    int actor;
    int home_place;
    int force_ruler;
    int master;
    int direct_superior;
    int job;
    SubordinateEntry members[SUBORDINATE_LIST_SIZE];  // entry 0 the actor; ends at id 0
    int development[DEVELOPMENT_VALUE_SLOTS];  // Comme, Food, Ind, Magic, Medic, Secur, Popul, THp, SLv
    int territory_counts[DECISION_TERRITORY_SLOTS];
    int policy;
    int policy_target_ruler;
    int policy_target_place;
    int spare[3];
    int res_budget;
    int producible_types[PRODUCIBLE_TYPE_SLOTS];  // item types the territory can make, 0 ends
};
static_assert(offsetof(LordDecisionContext, members) == 6 * 4);
static_assert(sizeof(LordDecisionContext) ==
              (6 + 12 * SUBORDINATE_LIST_SIZE + 20 + 10 + 3 + 3 + 1 + PRODUCIBLE_TYPE_SLOTS) * 4);

// Indexes of LordDecisionContext.development (the PlaceValue order of the place values).
constexpr int DEV_COMMERCE = 0;
constexpr int DEV_FOOD = 1;
constexpr int DEV_INDUSTRY = 2;
constexpr int DEV_MAGIC = 3;
constexpr int DEV_MEDICAL = 4;
constexpr int DEV_SECURITY = 5;
constexpr int DEV_POPULATION = 6;
constexpr int DEV_THP = 7;
constexpr int DEV_SLV = 8;

// The role turn of a person other than the player (the AI tick calls it when his 62-step
// counter is back at 0 and he is not on a march): the walk home of an absent lord, the
// decision frame, the keeper's turn and the personnel decisions of lords, officers and
// soldiers; sets the hourly latch at the end. Always returns 0: the role turn never ends
// the character's AI turn.
int run_role_ai(int character);

// The decision frame of a lord, castle lord, corps leader or monarch; fills the caller's
// context and decides only while he stands at his seat.
void run_lord_decisions(int character, LordDecisionContext& context);

// Clears the list and fills it with the actor (entry 0) and the present, living persons
// whose master he is, in id order, at most SUBORDINATE_LIST_SIZE entries; `away` is 1 for
// those whose home lies outside `place`.
void list_subordinates(SubordinateEntry* members, int actor, int place);

// Buys 50 Resource for 10000 Gold (9000 when the place's lord has trait 41) when the frame's
// budget is below 100 and the home place holds 100000 Gold or more.
void buy_resource(LordDecisionContext& context);

// The member who carries out an order of the purpose (0 .. 7 development kinds, 20
// persuasion of target, 21 envoy, 30 patrol, 31 errand, 32 caravan leader); 0 when none
// qualifies (the order then goes to an unnamed officer).
int choose_agent(const LordDecisionContext& context, int purpose, int target);

// The fitness of a character for development work of the purpose (0 .. 9).
int score_agent_for_work(int purpose, int character, const LordDecisionContext& context);

// Shared reads of the decision rules.
int current_hp_of(int character);
// 1 when the character has the trait in his slots or on an equipped item.
int agent_has_trait(int character, int trait);
// The home place's Gold, and a change of it kept within 0 .. 9999999.
int home_gold(const LordDecisionContext& context);
void add_home_gold(const LordDecisionContext& context, int delta);
// 1 when the place is under siege.
int is_place_besieged(int place);
// The id of member entry i, 0 past the end of the list.
inline int member_id(const LordDecisionContext& context, int i) {
    return i >= 0 && i < SUBORDINATE_LIST_SIZE ? context.members[i].id : 0;
}
