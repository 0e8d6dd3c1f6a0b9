#include "talk/shop_screen.h"

#include "shell/message_log.h"

// PLACEHOLDER: show_shop_screen, the trade screen of the talk code; records its call in the
// message log until built.
void show_shop_screen(int customer, int keeper, int where, int store_mode) {
    (void)customer;
    (void)keeper;
    (void)where;
    (void)store_mode;
    add_log_message(0, "show_shop_screen");
}
