// Trade of merchant caravans: trading partners and their value, the order of a caravan, its
// trade at the destination and its profit paid at home; temporary workers of a place.
#pragma once

#include "field/scene/character_list.h"

constexpr int TRADE_REACH_CELLS = 300;    // partners lie within 300 world cells
constexpr int TRADE_ORDER_RESOURCE = 50;  // Resource an order costs
constexpr int TRADE_CARAVAN_FOOD_DAYS = 5;
constexpr int TRADE_CARAVAN_MEDICAL_DAYS = 3;
constexpr int CARAVAN_OFFICER_CASTLE_CELL = 2622;  // on the castle's inner area map
constexpr int CARAVAN_OFFICER_MANOR_CELL = 463;    // in the town's manor
constexpr int TEMPORARY_WORKERS_COST = 10000;
constexpr int TEMPORARY_WORKERS_COST_TRAIT = 9000;  // lord with trait 41
constexpr int TEMPORARY_WORKERS_RESOURCE = 50;
constexpr int TEMPORARY_WORKERS_RESOURCE_CAP = 300;

// The caravan order screen of a place (defined with the screens).
void show_trade_screen(int home_place);
// Asks whether to hire temporary workers for the place and hires them (defined with the
// screens).
void hire_temporary_workers(int place);

// The partner the player picks on the world map among the castles and towns within 300 cells
// of home that his force is not at war with; 0 on cancel. Defined with the screens.
int choose_trade_target(int home_place);
// The leader the player picks from the lord's direct vassals homed in the place; 0 on cancel.
// Defined with the screens.
int choose_caravan_leader(int home_place, ListState& list_state);

// Fills list (3000 entries, an id of 0 ends it) with the caravan leader candidates of the
// place, busy ones (holding a task or in another's party) flagged; returns the count.
int list_caravan_leaders(ListEntry* list, int home_place);
// Fills places (300 ints, 0 ends it) with the partner places of home; returns the count.
int list_trade_targets(int* places, int home_place);
// The unit type of an unnamed caravan officer of a place of soldier level slv.
int caravan_officer_unit_type(int slv);
// Orders a caravan from home to target; leader 0 makes an unnamed officer from the place's
// pool. Nothing when the officer cannot be made (no free character row or an empty pool).
void order_caravan(int leader, int home_place, int target);
// The trade value between two places: their development sum weighted by distance and
// alliance.
int calc_trade_value(int home_place, int target);
// The caravan of the leader trades at its destination: the profit is held in its row, the
// row's objective is reached. The player passes an hour.
void collect_trade_profit(int leader);
// A caravan back at its giver's home after trading pays its profit there and completes.
void caravan_home(int leader);

// What hiring temporary workers costs the place (10000, 9000 with a lord of trait 41).
int temporary_workers_cost(int place);
// 0 when hiring is possible, 1 when Resource is already at its cap, 2 when Gold is short.
int temporary_workers_refusal(int place);
// Pays the cost and adds 50 Resource (at most 300), with the log line.
void apply_temporary_workers(int place);
