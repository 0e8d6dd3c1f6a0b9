#include "government/soldier_units.h"

// PLACEHOLDER: delete_soldier_unit of the soldier unit operations (territory
// government); stands for clearing words 0 .. 5 of the g_soldier_units row and
// removing the unit from its owner's g_followers list. Does nothing yet.
void delete_soldier_unit(int unit) { (void)unit; }
