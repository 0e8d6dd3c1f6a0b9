#include "world_ai/keepers.h"

// PLACEHOLDER: run_keeper_ai of the shop and guild keepers; tends nothing yet.
void run_keeper_ai(int keeper) { (void)keeper; }
