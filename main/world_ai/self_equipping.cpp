#include "world_ai/self_equipping.h"

// PLACEHOLDER: run_self_management of the self-equipping; changes nothing yet.
int run_self_management(int character, int mode) {
    (void)character;
    (void)mode;
    return 0;
}
