#include "world_ai/lord_decisions.h"

// PLACEHOLDER: run_role_ai of the lords' decision frame; decides nothing yet.
int run_role_ai(int character) {
    (void)character;
    return 0;
}

// ---- needed by the caravans of divisions; the decision frame's real body replaces this.
// PLACEHOLDER: choose_agent of the lords' decision frame; chooses nobody (an unnamed officer).
int choose_agent(LordDecisionContext& context, int purpose, int target) {
    (void)context;
    (void)purpose;
    (void)target;
    return 0;
}
