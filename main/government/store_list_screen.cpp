// The browser over a place's store list (the developer's key 9).
#include "field/scene/item_list.h"
#include "government/store_lists.h"
#include "state/government.h"

void show_place_store_list(int place) {
    if (place < 0 || place >= PLACE_STORE_ROWS) return;
    static ListEntry entries[ITEM_LIST_CAPACITY];
    // The array is static, so entries of the place shown before are wiped first.
    for (ListEntry& e : entries) e = ListEntry{0, 0};
    int count = 0;
    for (int k = 0; k < PLACE_STORE_SLOTS && count < ITEM_LIST_CAPACITY; ++k) {
        const int item = g_place_stores[place][k];
        if (item < 1) break;
        // Ids that have left the store are passed over, which keeps the entries packed from 0.
        if (is_store_item_of(item, place)) entries[count++] = ListEntry{item, 0};
    }
    ItemListState state{};
    // Pages count from 0: ITEM_LIST_CELLS items fit page 0, one more opens page 1.
    state.last_page = count > 0 ? (count - 1) / ITEM_LIST_CELLS : 0;
    state.storage_tab = 2;  // "倉庫"
    state.no_switch = 1;
    int cursor = 0;
    show_item_list(state, entries, cursor);
}
