#include "government/rewards.h"

// PLACEHOLDER: apply_reward_or_dismissal of the rewards; changes nothing yet.
void apply_reward_or_dismissal(int lord, int vassal, int amount, int dismiss) {
    (void)lord;
    (void)vassal;
    (void)amount;
    (void)dismiss;
}
