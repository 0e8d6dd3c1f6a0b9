#include "field/cell_labels.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: draws the names of the cells around the player; draws nothing yet.
__attribute__((weak)) void draw_cell_labels() {}
