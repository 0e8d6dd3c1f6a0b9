#include "talk/npc_events.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: advances every NPC event row and runs the scripted-event check; nothing yet.
void tick_npc_events() {}
