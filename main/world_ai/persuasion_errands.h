// Persuasion and envoy errands, encounters and escorts of the world's characters.
#pragma once

// 1 while an escort is being raised before a walk to the destination, else 0.
int try_raise_escort_on_the_way(int character, int destination);
