// The decision frame of lords, rulers and keepers.
#pragma once

// The role turn of a lord, ruler or keeper; 1 when it took the turn.
int run_role_ai(int character);

// PLACEHOLDER: the decision record of the lords' decision frame (its owner's definition
// replaces this block); the sorties, caravans and warehouse stocking read the actor, his seat
// place and his men, and the stocking fills the producible types.
constexpr int LORD_CONTEXT_MEMBERS = 300;
constexpr int PRODUCIBLE_TYPE_SLOTS = 250;
struct SubordinateEntry {
    int id;  // character id; 0 ends the list
    int reserved1;
    int away;  // 1 when his home lies in another area place than the actor's seat
    int reserved[9];
};
static_assert(sizeof(SubordinateEntry) == 48);
struct LordDecisionContext {
    int actor;
    int home_place;
    int force_ruler;
    int master;
    int direct_superior;
    int job;
    SubordinateEntry members[LORD_CONTEXT_MEMBERS];
    int development[20];
    int territory_counts[10];
    int policy;
    int policy_target_ruler;
    int policy_target_place;
    int spare[3];
    int res_budget;
    int producible_types[PRODUCIBLE_TYPE_SLOTS];  // item types the territory can make, 0 ends
};

// The subordinate of the context who carries out an order of the purpose, 0 for none (an
// unnamed officer).
int choose_agent(LordDecisionContext& context, int purpose, int target);
