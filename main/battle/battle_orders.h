// Battle orders of the player's side.
#pragma once

// The modal orders panel of one unit in battle.
void edit_unit_orders(int unit);
// Order 0..5 sets the action of every unit of the player's side; 9 sets their target to unit.
void order_all_units(int order, int unit);
