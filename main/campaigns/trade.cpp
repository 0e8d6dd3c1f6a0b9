#include "campaigns/trade.h"

#include "shell/message_log.h"

// PLACEHOLDER: collect_trade_profit; records its call in the message log until built.
void collect_trade_profit(int leader) {
    (void)leader;
    add_log_message(0, "collect_trade_profit");
}

// PLACEHOLDER: show_trade_screen, the caravan order screen; records its call in the message log until built.
void show_trade_screen(int place) {
    (void)place;
    add_log_message(0, "show_trade_screen");
}

// PLACEHOLDER: hire_temporary_workers, hiring temporary workers for Resource; records its call in the message log until built.
void hire_temporary_workers(int place) {
    (void)place;
    add_log_message(0, "hire_temporary_workers");
}

// PLACEHOLDER: caravan_home, a caravan back home after trading; records its call in the message
// log until built (its row is then settled by the task update).
void caravan_home(int leader) {
    (void)leader;
    add_log_message(0, "caravan_home");
}
