#include "battle/timing_inputs.h"

// PLACEHOLDER: show_charge_pose of the timing inputs; the charging unit shows no pose yet.
void show_charge_pose(int side, int slot) {
    (void)side;
    (void)slot;
}
