#include "field/scene/rest.h"

#include "characters/beds.h"
#include "items/item_tables.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"

namespace {

constexpr int PUBLIC_BUILDING_KIND_A = 8;
constexpr int PUBLIC_BUILDING_KIND_B = 11;

// The interior row an object stands in, or 0 when it stands elsewhere.
int object_interior(const MapObjectRecord& o) {
    int map = 0, kind = 0, cell = 0;
    decode_location(o.location, map, kind, cell);
    if (kind != MAP_KIND_INTERIOR || map < 1 || map > INTERIOR_LAST) return 0;
    return map;
}

}  // namespace

void refresh_object_links() {
    for (int row = 1; row < MAP_OBJECT_ROWS - 2; ++row) {
        MapObjectRecord& o = g_map_objects[row];
        if (o.code <= 0) continue;
        int subtype = map_object_subtype(o);
        int interior = object_interior(o);
        if (subtype == OBJECT_SUBTYPE_STORAGE) {
            o.link = 0;
            if (interior > 0) {
                int building = g_interiors[interior].building_kind;
                if (building != PUBLIC_BUILDING_KIND_A && building != PUBLIC_BUILDING_KIND_B)
                    o.link = g_interiors[interior].lord;
            }
        } else if (subtype == OBJECT_SUBTYPE_BED) {
            o.link = 0;
        } else if (subtype == OBJECT_SUBTYPE_SHOP_STORE) {
            if (interior > 0) o.link = g_interiors[interior].lord;
        }
    }

    reassign_all_beds();

    // Of nearly every 168-byte row only the container is read: a free row's is 0, and few
    // items lie in a storage object, so the type (on another cache line of the row) is read
    // only for those. The hint asks for the container's line well ahead, as the hardware
    // fetches the rows too late at this stride. It only warms the cache.
    constexpr int ROWS_AHEAD = 64;
    for (int row = 1; row < ITEM_ROWS; ++row) {
        if (row + ROWS_AHEAD < ITEM_ROWS) __builtin_prefetch(&g_items[row + ROWS_AHEAD].container);
        ItemRecord& item = g_items[row];
        if (get_container_kind(item) != CONTAINER_STORAGE_OBJECT || item.type <= 0) continue;
        int owner = item.chest_owner;
        if (owner <= 0) continue;
        int holder = item.owner;
        if (owner >= CHARACTER_ROWS || holder < 1 || holder >= MAP_OBJECT_ROWS) continue;
        if (g_map_objects[holder].link == owner) continue;
        int chest = g_character_items[owner].chest_object;
        if (chest >= 1 && chest < MAP_OBJECT_ROWS)
            item.owner = chest;
        else
            item.chest_owner = 0;
    }
}
