#include "government/store_lists.h"

#include "shell/message_log.h"
#include "state/government.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: rebuilds the per-place lists of items kept in stores; nothing yet.
void rebuild_place_stores() {}

// PLACEHOLDER: compact_place_store of the place store lists; closes the gaps only.
void compact_place_store(int place) {
    if (place < 1 || place >= PLACE_STORE_ROWS) return;
    int* slots = g_place_stores[place];
    int to = 0;
    for (int k = 0; k < PLACE_STORE_SLOTS; ++k)
        if (slots[k] != 0) slots[to++] = slots[k];
    for (int k = to; k < PLACE_STORE_SLOTS; ++k) slots[k] = 0;
}

// PLACEHOLDER: show_place_store_list, the list of a place's stored items; records its call
// in the message log until built.
void show_place_store_list(int place) {
    (void)place;
    add_log_message(0, "show_place_store_list");
}
