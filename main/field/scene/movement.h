// Movement on the maps: the player's step input and the walker steps.
#pragma once

// turns the player's direction keys and pad into a step request; nothing yet.
void read_step_input(int map_kind);
// animates and completes the requested steps of the walkers; nothing yet.
void step_map_actors();
// 1 while the player walks on by himself (the continuous-walk toggle); the field's
// commands clear it.
extern int g_auto_walk;
