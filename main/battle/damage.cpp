#include "battle/damage.h"

// PLACEHOLDER: get_hit_recoil_frames of the damage code; every recoil lasts the 20 frames it
// lasts with the timing inputs off, until the recoil frames of a hit are built.
int get_hit_recoil_frames(int user, int target, int row) {
    (void)user;
    (void)target;
    (void)row;
    return 20;
}
