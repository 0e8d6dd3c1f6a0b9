#include "battle/art_commands.h"

#include "shell/message_log.h"

// PLACEHOLDER: issue_art_command of the battle commands; records its call in the message
// log until built.
void issue_art_command(int unit_code, int cell, int slot) {
    (void)unit_code;
    (void)cell;
    (void)slot;
    add_log_message(0, "issue_art_command");
}
