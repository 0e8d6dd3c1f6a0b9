#include "battle/battle_ai.h"

// PLACEHOLDER: run_battle_ai of the battle AI; no unit acts by itself until built.
void run_battle_ai() {}
