#include "field/scene/cell_labels.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: draws the names of the cells around the player; draws nothing yet.
void draw_cell_labels() {}
