#include "items/storage_screens.h"

#include "shell/message_log.h"

// PLACEHOLDER: run_storage_object_screen; records its call in the message log until built.
int run_storage_object_screen(int character, int object) {
    (void)character;
    (void)object;
    add_log_message(0, "run_storage_object_screen");
    return 0;
}

// PLACEHOLDER: run_shop_management_menu; records its call in the message log until built.
int run_shop_management_menu(int owner) {
    (void)owner;
    add_log_message(0, "run_shop_management_menu");
    return 0;
}
