// The per-frame AI of every other character.
#pragma once

// one AI pass over the characters; nothing yet.
void tick_npc_ai();

// ---------------------------------------------------------------- used by the daily routine
// One step of the character (and its party) toward a location code; 1 when it stands on
// the target cell of an area map or interior, else 0.
int move_toward_location(int character, int target, int mode);
// 1 while an escort is being raised before a walk to the destination, else 0.
int try_raise_escort_on_the_way(int character, int destination);
