#include "characters/home_index.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "field/model/place_hierarchy.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

bool g_home_index_verify = false;

namespace {

// Bucket 0 holds every row whose home lies in no area place; it is never asked about.
constexpr int BUCKETS = AREA_PLACE_LAST + 1;
constexpr int STAND_IN = OFFICER_STAND_IN_ID;

int g_scopes = 0;
bool g_built = false;

int starts[BUCKETS + 1];
int ids[CHARACTER_LAST];
int key[CHARACTER_LAST + 1];

int bucket_of(int place) { return place >= 1 && place <= AREA_PLACE_LAST ? place : 0; }

bool homed_in(int c, int place) { return get_location_place(g_characters[c].home) == place; }

// One read of each character's home, the ids sorted by its place (a counting sort).
void build() {
    LocationPlaceMemo places;
    for (int c = 1; c <= CHARACTER_LAST; ++c) key[c] = bucket_of(places.place_of(g_characters[c].home));
    std::memset(starts, 0, sizeof starts);
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (c != STAND_IN) ++starts[key[c] + 1];
    for (int b = 0; b < BUCKETS; ++b) starts[b + 1] += starts[b];
    static int next[BUCKETS];
    std::memcpy(next, starts, sizeof next);
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (c != STAND_IN) ids[next[key[c]]++] = c;
    g_built = true;
}

int walk(int place, int after) {
    for (int c = after + 1; c <= CHARACTER_LAST; ++c)
        if (homed_in(c, place)) return c;
    return 0;
}

int from_lists(int place, int after) {
    if (!g_built) build();
    const int* first = ids + starts[place];
    const int* last = ids + starts[place + 1];
    int found = 0;
    // A listed id whose home has moved since is passed over; one that has come to this place
    // since was reported, and the lists were built again.
    for (const int* p = std::upper_bound(first, last, after); p != last; ++p) {
        if (homed_in(*p, place)) {
            found = *p;
            break;
        }
    }
    if (STAND_IN > after && (found == 0 || STAND_IN < found) && homed_in(STAND_IN, place)) found = STAND_IN;
    return found;
}

}  // namespace

HomeIndexScope::HomeIndexScope() {
    if (g_scopes++ == 0) g_built = false;
}

HomeIndexScope::~HomeIndexScope() {
    if (--g_scopes == 0) g_built = false;
}

void note_home_changed() { g_built = false; }

int next_homed_in_place(int place, int after) {
    if (after < 0) after = 0;
    if (g_scopes <= 0 || place < 1 || place > AREA_PLACE_LAST) return walk(place, after);
    const int found = from_lists(place, after);
    if (g_home_index_verify) {
        const int walked = walk(place, after);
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
