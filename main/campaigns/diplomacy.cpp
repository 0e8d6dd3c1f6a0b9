#include "campaigns/diplomacy.h"

#include "shell/message_log.h"

// PLACEHOLDER: start_war; records its call in the message log until built.
void start_war(int character, int ruler) {
    (void)character;
    (void)ruler;
    add_log_message(0, "start_war");
}

// PLACEHOLDER: can_talk_diplomacy of the diplomacy; offers no diplomacy yet.
int can_talk_diplomacy(int character, int ruler) {
    (void)character;
    (void)ruler;
    return 0;
}

// PLACEHOLDER: handle_envoy_arrival of the diplomacy; proposes nothing yet.
void handle_envoy_arrival(int envoy, int ruler) {
    (void)envoy;
    (void)ruler;
}
