#include "battle/battle_orders.h"

// PLACEHOLDER: edit_unit_orders of the battle orders; opens no panel until built.
void edit_unit_orders(int unit) { (void)unit; }

// PLACEHOLDER: order_all_units of the battle orders; changes no orders until built.
void order_all_units(int order, int unit) {
    (void)order;
    (void)unit;
}
