/*
 * Builds the list of soldier types a place can call up, and answers the related questions of
 * whether it may call up at all and how much of a material its store holds. Listing and choosing
 * are separate: a type may be shown yet disabled for lack of resource or gold.
 */
#include "government/call_up_list.h"

#include <cstring>

#include "field/model/places.h"
#include "government/soldier_units.h"
#include "items/item_tables.h"
#include "state/field.h"
#include "state/items.h"

namespace {

// One check covers both tables: the row must lie within the area places and within the store rows.
bool is_territory_row(int place) {
    return place >= 1 && place <= AREA_PLACE_LAST && place < PLACE_STORE_ROWS;
}

}  // namespace

// Integer division, so levels 1 to 4 need just the base and level 12 needs the base plus 2.
int call_up_resource_needed(int level) { return level / 5 + CALL_UP_RESOURCE_BASE; }

void build_call_up_list(int place, CallUpEntry* list, CallUpPager& pager) {
    std::memset(list, 0, sizeof(CallUpEntry) * CALL_UP_LIST_ENTRIES);
    int n = 0;
    if (is_territory_row(place)) {
        const PlaceRecord& p = g_area_places[place];
        const int resource = get_place_resource(place);
        // Types grouped by level first, so a single pass over the types per level keeps the
        // list ordered by level and then by type number.
        for (int level = 1; level <= CALL_UP_LEVEL_LAST; ++level) {
            for (int type = 1; type <= UNIT_TYPE_LAST && n < CALL_UP_LIST_ENTRIES; ++type) {
                const UnitTypeRecord& t = g_unit_types[type];
                if (t.level != level || t.unit_class != UNIT_CLASS_SOLDIER) continue;
                if (can_raise_unit_type(type, place, RAISE_CHECK_LISTED) != 1) continue;
                CallUpEntry& e = list[n++];
                e.unit_type = type;
                // Three times the unit cost must be in hand: at cost 200, 600 gold is enough and
                // 599 disables the row. The 64-bit product cannot overflow.
                e.disabled = can_raise_unit_type(type, place, RAISE_CHECK_NEW) != 1 ||
                                     resource < call_up_resource_needed(t.level) ||
                                     static_cast<long long>(p.gold) < 3LL * t.cost
                                 ? 1
                                 : 0;
            }
        }
    }
    // Using n - 1 keeps an exactly full page from opening an empty one after it. The page is then
    // clamped, as the list may have shrunk since it was set.
    pager.last_page = n > 0 ? (n - 1) / CALL_UP_PAGE_ROWS : 0;
    if (pager.page > pager.last_page) pager.page = pager.last_page;
    if (pager.page < 0) pager.page = 0;
}

// The first matching reason wins, so a full garrison is reported even when capacity is also used
// up.
int call_up_refusal(int place) {
    if (!is_territory_row(place)) return 3;
    if (g_place_economy[place].garrison_units >= GARRISON_UNIT_LIMIT) return 1;
    if (get_place_call_up_capacity(place) <= 0) return 2;
    return 0;
}

int count_store_material(int place, int item_type) {
    if (!is_territory_row(place) || item_type < 1) return 0;
    int n = 0;
    for (int k = 0; k < PLACE_STORE_SLOTS; ++k) {
        const int item = g_place_stores[place][k];
        // The first empty slot ends the count, so the store must be kept packed from slot 0; a row
        // number past the item table is merely skipped.
        if (item < 1) break;
        if (item > ITEM_LAST_ROW) continue;
        const ItemRecord& it = g_items[item];
        if (it.type == item_type && get_container_kind(it) == CONTAINER_PLACE_STORE && !is_item_locked(it))
            ++n;
    }
    return n;
}
