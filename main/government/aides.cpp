#include "government/aides.h"

#include "shell/message_log.h"

// PLACEHOLDER: show_aide_screen, the aide screen of the domain command menu; records its call in the message log until built.
void show_aide_screen(int official) {
    (void)official;
    add_log_message(0, "show_aide_screen");
}
