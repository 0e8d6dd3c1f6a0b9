// Trade of merchant caravans.
#pragma once

// The caravan trades at its destination.
void collect_trade_profit(int leader);

// The caravan order screen of a place.
void show_trade_screen(int place);
// Pays 10000 Gold (9000 when the lord has trait 41) of the place for 50 Resource.
void hire_temporary_workers(int place);

// A caravan back at its giver's home after trading pays its profit there.
void caravan_home(int leader);
