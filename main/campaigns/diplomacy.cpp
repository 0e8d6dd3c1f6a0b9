#include "campaigns/diplomacy.h"

#include "shell/message_log.h"

// PLACEHOLDER: start_war; records its call in the message log until built.
void start_war(int character, int ruler) {
    (void)character;
    (void)ruler;
    add_log_message(0, "start_war");
}
