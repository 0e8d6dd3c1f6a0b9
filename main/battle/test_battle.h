// The developer test battle's hooks in the battle set-up and its battle hot keys. Only the
// developer starts reach them: no battle of a normal run has mode 1 or 3, and the hot keys
// need developer switch word 0 at 1.
#pragma once

constexpr int TEST_BATTLE_MODE_LOOP = 1;    // the repeating test action
constexpr int TEST_BATTLE_MODE_UPDATE = 3;  // one unit update of every unit
constexpr int TEST_BATTLE_ART_SLOT = 0;
constexpr int TEST_BATTLE_ART = 1;  // art type given to test units without an art in slot 0

// Mode 1: sets the test switches, gives the test units their art, then until the program
// quits: each 30 ms one battle frame and the test action of the first unit of the first
// side on the first unit of the second side, after which both return to their grid cells
// and the sprites of all 25 slots of both sides are placed again.
void setup_test_battle_units();
// Mode 3: sets the battle's mode back to 0 and runs one unit update for every occupied slot
// of both sides.
void update_battle_units();
// Orders unit's test art on the cell of target_unit, then runs battle frames 1 ms apart
// until test_units_busy reports every unit idle (or the program quits).
void run_test_unit_action(int target_unit, int unit);
// 1 while some occupied unit of the current battle is busy, else 0. With the battle frozen
// every occupied unit is busy; otherwise a unit with a positive wait counter is, and the
// call lowers that counter by 1.
int test_units_busy();
// Each battle frame in start mode 1: T and Y shift the player's side's momentum by +50 and
// -50; I shows the banner "testtest0" for the player's side.
void handle_battle_debug_keys();
