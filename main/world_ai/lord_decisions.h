// The decision frame of lords, rulers and keepers.
#pragma once

// The role turn of a lord, ruler or keeper; 1 when it took the turn.
int run_role_ai(int character);

// ---- the decision frame's context, needed by the sorties and caravans of divisions
struct SubordinateEntry {
    int id;  // character id; 0 ends the list
    int spare_1;
    int away;  // 1 when his home lies in another area place than the actor's seat
    int spare[9];
};
static_assert(sizeof(SubordinateEntry) == 12 * 4);

constexpr int LORD_CONTEXT_MEMBERS = 300;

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
};

// The subordinate of the context who carries out an order of the purpose, 0 for none (an
// unnamed officer).
int choose_agent(LordDecisionContext& context, int purpose, int target);
