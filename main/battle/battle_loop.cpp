#include "battle/battle_loop.h"

// PLACEHOLDER: the battle loop (scene 50); returns at once until the battle subsystem
// replaces it.
void run_battle_scene() {}
// PLACEHOLDER: one frame of the battle scene drawing; draws nothing yet.
void draw_battle_scene() {}
