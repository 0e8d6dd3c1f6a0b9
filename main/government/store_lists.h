// The per-place lists of items kept in stores.
#pragma once

// rebuilds the per-place lists of items kept in stores; nothing yet.
void rebuild_place_stores();
