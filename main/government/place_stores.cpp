#include "government/place_stores.h"

#include "state/government.h"

// PLACEHOLDER: add_to_place_store of the place store lists (territory stores);
// the store list Part replaces this file with the rebuild and compaction.
void add_to_place_store(int place, int item) {
    if (place < 0 || place >= PLACE_STORE_ROWS) return;
    int* list = g_place_stores[place];
    for (int i = 0; i < PLACE_STORE_SLOTS; ++i) {
        if (list[i] == 0) {
            list[i] = item;
            return;
        }
    }
}
