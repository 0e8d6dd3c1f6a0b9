#include "government/domain_menu.h"

#include "shell/message_log.h"

// PLACEHOLDER: open_castle_command_menu; records its call in the message log until built.
void open_castle_command_menu() { add_log_message(0, "open_castle_command_menu"); }

// PLACEHOLDER: open_town_command_menu; records its call in the message log until built.
void open_town_command_menu() { add_log_message(0, "open_town_command_menu"); }
