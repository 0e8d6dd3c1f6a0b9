// Field services the character rules call: frames run while a message is
// shown, and the light class of a location.
#pragma once

// Runs n field frames without player commands (dim, freeze); 1 when cancelled.
int run_field_frames(int frames, int dim, int freeze);
// Light class of a location (0 dark outside, 3 dark inside, others lit).
int get_location_light(int code);
