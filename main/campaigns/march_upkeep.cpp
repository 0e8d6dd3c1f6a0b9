#include "campaigns/march_upkeep.h"

#include "shell/message_log.h"

// PLACEHOLDER: use_march_medicine; records its call in the message log until built.
void use_march_medicine(int leader) {
    (void)leader;
    add_log_message(0, "use_march_medicine");
}

// PLACEHOLDER: show_provisions_screen; records its call in the message log until built.
void show_provisions_screen(int leader) {
    (void)leader;
    add_log_message(0, "show_provisions_screen");
}
