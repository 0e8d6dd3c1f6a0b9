#include "field/scene/passing_time.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: the rest command (asks for the hours and rests the party); nothing yet.
void take_rest() {}

// PLACEHOLDER: makes every gathering point available again; nothing yet.
void refresh_resource_points() {}
