// Counter-attacks of units that were hit.
#pragma once

// After a hit row was applied: lets the target strike back when it may.
void try_counter_attack(int user, int target, int row);
