#include "items/production.h"

#include "shell/message_log.h"

// PLACEHOLDER: open_production_for_character; records its call in the message log until built.
int open_production_for_character(int category) {
    (void)category;
    add_log_message(0, "open_production_for_character");
    return 0;
}
