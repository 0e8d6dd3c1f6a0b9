// The battle AI's movement on the grid and flight from the battle.
#pragma once

// 1 when the unit (unit code) stepped one cell towards its wanted distance from the enemy.
int decide_reposition(int unit_code);
// The cell at distance (pixels in x) from the enemy cell the unit should head for; -1 none.
int find_reposition_cell(int enemy_cell, int unit_code, int distance);
// 1 when the unit fights at range.
int is_ranged_unit(int unit_code);
// 1 when the unit tried to flee and is now out of the fight, or (shown battle) its withdrawal
// art started.
int decide_flight(int side, int slot);
// The unit uses the withdrawal art (shown battle) or rolls its escape at once (unseen).
void attempt_flight(int slot, int side);
// 1 when the withdrawing unit gets away.
int test_escape_success(int unit_code);
