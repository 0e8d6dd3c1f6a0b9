#include "items/chests.h"

#include "shell/message_log.h"

// PLACEHOLDER: filling a treasure chest.
void fill_treasure_chest(int object) {}

// PLACEHOLDER: eat_item; records its call in the message log until built.
int eat_item(int character, int item, int context) {
    (void)character;
    (void)item;
    (void)context;
    add_log_message(0, "eat_item");
    return 1;
}
