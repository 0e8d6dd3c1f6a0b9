#include "field/camera.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: centres the world (view 0) or local (view 1) camera on the walker of the character's party leader; nothing yet.
__attribute__((weak)) void center_camera_on(int character, int view) { (void)character; (void)view; }

// PLACEHOLDER: clamps both cameras to their maps; nothing yet.
__attribute__((weak)) void clamp_camera() {}
