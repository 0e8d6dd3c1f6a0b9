#include "field/scene/map_changes.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: settles characters whose step led through a doorway or off their map; nothing yet.
void settle_moving_characters() {}
