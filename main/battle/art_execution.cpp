#include "battle/art_execution.h"

#include "state/battle.h"

// PLACEHOLDER: execute_art of the art execution; clears the hit rows and resolves no unit
// until the hit tests, damage and support arts are built.
void execute_art(int user, int cell, int art_slot, int single, int timing) {
    (void)user;
    (void)cell;
    (void)art_slot;
    (void)single;
    (void)timing;
    for (HitResultRecord& r : g_hit_results) {
        int* ints = reinterpret_cast<int*>(&r);
        for (int i = 0; i < HIT_RESULT_CLEARED_INTS; ++i) ints[i] = 0;
    }
}
