#include "world_ai/town_errands.h"

// PLACEHOLDER: run_town_errands of the town errands; nothing yet.
int run_town_errands(int character) {
    (void)character;
    return 0;
}
