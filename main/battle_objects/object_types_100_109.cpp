#include "battle_objects/object_types_100_109.h"

// PLACEHOLDER: play_power_burst of object types 100 to 109; no flash, sound, rings or shake.
void play_power_burst(int row) { (void)row; }
