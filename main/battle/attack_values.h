// Attack and defence values of arts in battle and the unit counts around a unit.
#pragma once

// The attack value of the user's art (unit code); writes the element of g_hit_results
// row `row`.
int get_attack_value(int art_slot, int user, int row);
// The defence value of the target (unit code) against the user's art.
int get_defence_value(int target, int user, int art_slot);
// The armour sum of the character's nine equipped items for armour type 0..6; 0 otherwise.
int sum_equipment_defence(int character, int type);
// A value read from the item's damage types d1, d2, d3 by mode (0..3, 10..13); 0 otherwise.
int get_weapon_type_share(int item, int mode);
// Units around the unit in the slot of the side: mode 0 occupied cells in its column, 1
// occupied cells ahead in its row, 2 fighting units of its side but itself; 0 otherwise.
int count_nearby_units(int slot, int side, int mode);
