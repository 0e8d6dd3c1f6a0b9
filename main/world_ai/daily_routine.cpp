#include "world_ai/daily_routine.h"

// PLACEHOLDER: face_idle_direction of the daily routine; leaves the facing as it is.
void face_idle_direction(int character) { (void)character; }
