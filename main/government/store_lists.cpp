#include "government/store_lists.h"

#include <cstring>

#include "items/item_tables.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"

namespace {

constexpr int FIRST_STORE_PLACE = 50;
constexpr int LAST_STORE_PLACE = 299;
constexpr int LAST_CLEARED_ROW = 299;

bool is_list_row(int place) { return place >= 0 && place < PLACE_STORE_ROWS; }

// Next free slot of every list during a rebuild, so that the items are appended without
// walking each list again.
int g_fill[LAST_STORE_PLACE + 1];

}  // namespace

int is_store_item_of(int item, int place) {
    if (item < 1 || item > ITEM_LAST_ROW) return 0;
    const ItemRecord& it = g_items[item];
    return it.type != 0 && get_container_kind(it) == CONTAINER_PLACE_STORE && it.owner == place ? 1 : 0;
}

namespace {

void clear_place_stores() {
    for (int place = 0; place <= LAST_CLEARED_ROW; ++place)
        std::memset(g_place_stores[place], 0, PLACE_STORE_SLOTS * sizeof(int));
    std::memset(g_fill, 0, sizeof g_fill);
}

// Lists one item in its place's store. Only castles and towns keep stores: an item naming
// another row (a dungeon, a stale owner) is listed nowhere, so no list collects it twice or
// keeps it past a rebuild.
inline void list_store_item(int item, const ItemRecord& it, ContainerKind kind) {
    if (it.type == 0 || kind != CONTAINER_PLACE_STORE) return;
    const int place = it.owner;
    if (place < FIRST_STORE_PLACE || place > LAST_STORE_PLACE) return;
    if (g_fill[place] >= PLACE_STORE_SLOTS) return;
    g_place_stores[place][g_fill[place]++] = item;
}

}  // namespace

void rebuild_place_stores() {
    clear_place_stores();
    for (int item = 1; item <= ITEM_LAST_ROW; ++item) {
        const ItemRecord& it = g_items[item];
        list_store_item(item, it, get_container_kind(it));
    }
}

void rebuild_item_indexes() {
    // The walk reads one int of every 168-byte row: the hint asks for rows well ahead, as the
    // hardware fetches them too late at this stride. It only warms the cache.
    constexpr int ROWS_AHEAD = 64;
    clear_place_stores();
    std::memset(g_used_item_index, 0, sizeof g_used_item_index);
    int used = 0;
    // The used-item index reads the spare rows past ITEM_LAST_ROW too, as its own rebuild does.
    for (int item = 1; item < ITEM_ROWS; ++item) {
        if (item + ROWS_AHEAD < ITEM_ROWS) __builtin_prefetch(&g_items[item + ROWS_AHEAD]);
        const ItemRecord& it = g_items[item];
        // An empty row goes in neither index; its container int lies on another cache line
        // of the row, so it is not read.
        if (it.type == 0) continue;
        const ContainerKind kind = get_container_kind(it);
        if (it.type > 0 && kind == CONTAINER_STORAGE_OBJECT && used < USED_ITEM_INDEX_ENTRIES)
            g_used_item_index[used++] = item;
        if (item <= ITEM_LAST_ROW) list_store_item(item, it, kind);
    }
}

void compact_place_store(int place) {
    if (!is_list_row(place)) return;
    int* slots = g_place_stores[place];
    int to = 0;
    for (int k = 0; k < PLACE_STORE_SLOTS; ++k)
        if (slots[k] > 0) slots[to++] = slots[k];
    for (int k = to; k < PLACE_STORE_SLOTS; ++k) slots[k] = 0;
}

void add_to_place_store(int place, int item) {
    if (!is_list_row(place)) return;
    int* list = g_place_stores[place];
    for (int i = 0; i < PLACE_STORE_SLOTS; ++i) {
        if (list[i] == 0) {
            list[i] = item;
            return;
        }
    }
}
