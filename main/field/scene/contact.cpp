#include "field/scene/contact.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: talk, use a fixture or gather on the cell ahead (F or pad B); nothing yet.
void act_ahead() {}
