// The particle (object type 2): one picture that animates itself from the codes
// its creator fills in (motion, entry and exit transitions, flicker, follow mode,
// start and end pictures, afterimage trail) and frees itself at the end of its life.
#pragma once

// What one run of a particle draws.
struct ParticleLook {
    int x, y;           // drawing point for the row's anchor
    int width, height;  // drawn size in percent, at least 1
    int alpha;          // 0 .. 255
    int picture;        // picture number: 0 .. 999 effect picture, 1000 and above item icon
    bool shown;         // false while the frame is negative, or with no picture or alpha
};

// Applies the rules of one run to the row (follow, picture swaps, motion,
// transitions, flicker) and returns what is drawn. Changes the row as a run does
// (copied follow fields, stored growth of motion 6, velocity changes, the rising
// transitions) but neither counts the frame nor moves it.
ParticleLook apply_particle_rules(int row);

// The type-2 handler: the rules above, the sound at frame 0, the drawing passes,
// then (unless frozen) the frame count, the cycles, the motion, the spin and the
// afterimage trail; the row is freed once its frame reaches its lifetime.
void run_particle(int row);
