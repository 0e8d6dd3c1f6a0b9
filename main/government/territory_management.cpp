#include "government/territory_management.h"

#include "shell/message_log.h"

// PLACEHOLDER: show_territory_management_screen, the territory management screen of the domain command menu; records its call in the message log until built.
void show_territory_management_screen(int official) {
    (void)official;
    add_log_message(0, "show_territory_management_screen");
}
