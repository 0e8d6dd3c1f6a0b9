#include "battle/counter_attacks.h"

// PLACEHOLDER: try_counter_attack of the counter-attacks; no unit strikes back yet.
void try_counter_attack(int user, int target, int row) {
    (void)user;
    (void)target;
    (void)row;
}
