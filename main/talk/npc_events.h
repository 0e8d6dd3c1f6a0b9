// The scheduled events of characters.
#pragma once

// advances every NPC event row and runs the scripted-event check; nothing yet.
void tick_npc_events();
