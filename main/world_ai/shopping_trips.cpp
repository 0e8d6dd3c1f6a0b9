#include "world_ai/shopping_trips.h"

// PLACEHOLDER: run_shopping_needs of the shopping trips; nothing yet.
int run_shopping_needs(int character) {
    (void)character;
    return 0;
}
