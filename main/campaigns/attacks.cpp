#include "campaigns/attacks.h"

#include "shell/message_log.h"

// PLACEHOLDER: attack_territory; records its call in the message log until built.
void attack_territory(int attacker, int place) {
    (void)attacker;
    (void)place;
    add_log_message(0, "attack_territory");
}
