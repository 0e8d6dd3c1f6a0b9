// The per-frame AI of every other character.
#pragma once

// one AI pass over the characters; nothing yet.
void tick_npc_ai();
