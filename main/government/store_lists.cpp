#include "government/store_lists.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: rebuilds the per-place lists of items kept in stores; nothing yet.
void rebuild_place_stores() {}
