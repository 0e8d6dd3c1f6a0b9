#include "government/corps_leaders.h"

#include "shell/message_log.h"

// PLACEHOLDER: show_corps_leader_screen, the corps leader screen of the domain command menu; records its call in the message log until built.
void show_corps_leader_screen(int official) {
    (void)official;
    add_log_message(0, "show_corps_leader_screen");
}
