#include "world_ai/npc_ai.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: one AI pass over the characters; nothing yet.
void tick_npc_ai() {}
