#include "items/own_items.h"

#include "shell/message_log.h"

// PLACEHOLDER: run_own_items_screen; records its call in the message log until built.
int run_own_items_screen(int character, int mode, int slot, int other_item, int* cursor) {
    (void)character;
    (void)mode;
    (void)slot;
    (void)other_item;
    (void)cursor;
    add_log_message(0, "run_own_items_screen");
    return 0;
}

// PLACEHOLDER: run_shared_bag_screen; records its call in the message log until built.
void run_shared_bag_screen() { add_log_message(0, "run_shared_bag_screen"); }
