#include "field/map_changes.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: settles characters whose step led through a doorway or off their map; nothing yet.
__attribute__((weak)) void settle_moving_characters() {}
