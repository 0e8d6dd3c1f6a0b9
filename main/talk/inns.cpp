#include "talk/inns.h"

#include "shell/message_log.h"

// PLACEHOLDER: sleep_in_bed; records its call in the message log until built.
int sleep_in_bed(int sleeper, int bed) {
    (void)sleeper;
    (void)bed;
    add_log_message(0, "sleep_in_bed");
    return 0;
}

// PLACEHOLDER: stay_at_inn of the inns; nobody stays yet.
int stay_at_inn(int innkeeper) {
    (void)innkeeper;
    return 0;
}
