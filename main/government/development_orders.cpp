#include "government/development_orders.h"

// PLACEHOLDER: choose_development_work of the development orders; orders nothing yet.
void choose_development_work(int player, int partner, int mode) {
    (void)player;
    (void)partner;
    (void)mode;
}

#include "shell/message_log.h"

// PLACEHOLDER: show_development_order_screen, the development order screen of the domain command menu; records its call in the message log until built.
void show_development_order_screen(const DomainMenuContext& context, int official, int kind, int mode) {
    (void)context;
    (void)official;
    (void)kind;
    (void)mode;
    add_log_message(0, "show_development_order_screen");
}
