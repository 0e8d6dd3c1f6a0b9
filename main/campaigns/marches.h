// Marches of divisions, transport columns and caravans.
#pragma once

// Ends a march (how 0 disbanded in the field, 1 retreat, 2 returned home).
void end_march(int leader, int how);
