#include "world_ai/lord_decisions.h"

// PLACEHOLDER: run_role_ai of the lords' decision frame; decides nothing yet.
int run_role_ai(int character) {
    (void)character;
    return 0;
}
