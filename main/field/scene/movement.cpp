#include "field/scene/movement.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: turns the player's direction keys and pad into a step request; nothing yet.
void read_step_input(int map_kind) { (void)map_kind; }

// PLACEHOLDER: animates and completes the requested steps of the walkers; nothing yet.
void step_map_actors() {}

// PLACEHOLDER: the continuous-walk toggle of the movement code.
int g_auto_walk = 0;
