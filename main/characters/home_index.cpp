/*
 * Finds characters by the area place of their home, from sorted lists while a scope is open and by
 * a table walk otherwise. A question inside a scope first rebuilds stale lists, then tests each
 * candidate's live home with the same check the walk uses. The two paths agree only as long as
 * home writes are reported.
 */
#include "characters/home_index.h"

#include <cstdio>
#include <cstdlib>

#include "characters/keyed_id_lists.h"
#include "field/model/place_hierarchy.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

bool g_home_index_verify = false;

namespace {

IdListScopes g_scopes;
// Bucket 0 holds every row whose home lies in no area place; it is never asked about.
KeyedIdLists<AREA_PLACE_LAST + 1, OFFICER_STAND_IN_ID> g_by_place;

// Keeps every key a valid bucket, since sort() counts by key without a bounds check.
int bucket_of(int place) { return place >= 1 && place <= AREA_PLACE_LAST ? place : 0; }

// One read of each character's home, the ids sorted by its place.
void build() {
    LocationPlaceMemo places;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        g_by_place.set_key(c, bucket_of(places.place_of(g_characters[c].home)));
    g_by_place.sort();
}

}  // namespace

HomeIndexScope::HomeIndexScope() { g_scopes.open(); }

HomeIndexScope::~HomeIndexScope() { g_scopes.close(); }

void note_home_changed() { g_scopes.note_changed(); }

int next_homed_in_place(int place, int after) {
    // Ids begin at 1: a start of -1 would make the walk read row 0.
    if (after < 0) after = 0;
    const auto homed_here = [place](int c) { return get_location_place(g_characters[c].home) == place; };
    // next_after indexes its buckets by place unchecked, so a place out of range must leave here.
    if (!g_scopes.active() || place < 1 || place > AREA_PLACE_LAST) return walk_ids_after(after, homed_here);
    g_scopes.build_if_stale(build);
    const int found = g_by_place.next_after(place, after, homed_here);
    if (g_home_index_verify) {
        const int walked = walk_ids_after(after, homed_here);
        if (walked != found) {
            std::fprintf(stderr,
                         "home index: place %d after %d lists %d, the table holds %d (a home written "
                         "without note_home_changed)\n",
                         place, after, found, walked);
            std::abort();
        }
    }
    return found;
}
