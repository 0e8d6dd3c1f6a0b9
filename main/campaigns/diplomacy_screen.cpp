#include "campaigns/diplomacy_screen.h"

// PLACEHOLDER: choose_diplomacy_target of the diplomacy screen; chooses no ruler until built.
int choose_diplomacy_target(int giver, ListState& state, int proposal) {
    (void)giver;
    (void)state;
    (void)proposal;
    return 0;
}
