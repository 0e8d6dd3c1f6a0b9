// The developer hot keys of the field (developer switch word 1; never in a normal run).
#pragma once

// Once per field frame, after the annihilation check: HOME switches the world view style;
// 1 rolls an encounter for the player; 2 cycles developer switch 21 (0 .. 2); 3 toggles
// switch 22; 4 resets every character's policy digits; 5 cycles the weather; 6 renews the
// town quests; 7 drops a treasure chest by the player; 8 writes the table counts into the
// window caption; 9 rebuilds the store lists and opens one; 0 opens the garrison list of the
// player's place. Nothing without developer switch word 1.
void handle_field_debug_keys();
