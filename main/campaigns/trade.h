// Trade of merchant caravans.
#pragma once

// The caravan trades at its destination.
void collect_trade_profit(int leader);
