// Reaction and prompt object types 29 to 37 of the battle object table.
#pragma once

// Type 31: the fall of a knocked-out unit; takes the owner out of the fight at its end.
void run_element_aura_charge(int row);
// Type 32: the knock back of a unit by one cell; moves the unit and the cell occupants.
void run_knock_back(int row);
