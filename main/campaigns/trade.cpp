#include "campaigns/trade.h"

#include "shell/message_log.h"

// PLACEHOLDER: collect_trade_profit; records its call in the message log until built.
void collect_trade_profit(int leader) {
    (void)leader;
    add_log_message(0, "collect_trade_profit");
}
