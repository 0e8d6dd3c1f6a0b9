#include "battle/battle_setup.h"

#include "shell/message_log.h"

// PLACEHOLDER: start_encounter_battle; records its call in the message log until built.
int start_encounter_battle(int a, int b, int type, int event) {
    (void)a;
    (void)b;
    (void)type;
    (void)event;
    add_log_message(0, "start_encounter_battle");
    return 0;
}
