#include "government/rewards.h"

// PLACEHOLDER: apply_reward_or_dismissal of the rewards; changes nothing yet.
void apply_reward_or_dismissal(int lord, int vassal, int amount, int dismiss) {
    (void)lord;
    (void)vassal;
    (void)amount;
    (void)dismiss;
}

#include "shell/message_log.h"

// PLACEHOLDER: show_reward_screen, the reward and dismissal screen of the domain command menu; records its call in the message log until built.
void show_reward_screen() {
    add_log_message(0, "show_reward_screen");
}
