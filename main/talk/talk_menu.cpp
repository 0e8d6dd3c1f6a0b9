#include "talk/talk_menu.h"

#include "shell/message_log.h"

// PLACEHOLDER: show_talk_menu; records its call in the message log until built.
void show_talk_menu(int walker) {
    (void)walker;
    add_log_message(0, "show_talk_menu");
}
