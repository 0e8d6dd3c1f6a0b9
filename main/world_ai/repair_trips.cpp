#include "world_ai/repair_trips.h"

// PLACEHOLDER: run_repair_needs of the repair trips; nothing yet.
int run_repair_needs(int character) {
    (void)character;
    return 0;
}
