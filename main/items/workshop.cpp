#include "items/workshop.h"

#include "shell/message_log.h"

// PLACEHOLDER: show_workshop_menu; records its call in the message log until built.
int show_workshop_menu(int kind) {
    (void)kind;
    add_log_message(0, "show_workshop_menu");
    return 0;
}
