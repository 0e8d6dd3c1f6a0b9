// The per-place lists of items kept in stores.
#pragma once

// rebuilds the per-place lists of items kept in stores; nothing yet.
void rebuild_place_stores();
// Closes the gaps in the store list of one place (slots 0..999 packed from slot 0);
// nothing for a row outside the table.
void compact_place_store(int place);
// The modal list of the items kept in the stores of a place.
void show_place_store_list(int place);
