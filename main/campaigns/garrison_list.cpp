#include "campaigns/garrison_list.h"

#include "shell/message_log.h"

// PLACEHOLDER: show_territory_soldiers, the garrison list of a place; records its call in
// the message log until built.
void show_territory_soldiers(int place) {
    (void)place;
    add_log_message(0, "show_territory_soldiers");
}
