#include "world_ai/characters_by_map.h"

#include <algorithm>

#include "field/model/place_hierarchy.h"
#include "state/characters.h"
#include "state/government.h"

namespace {

constexpr int KEY_LIMIT = 2400;          // keys of area maps (100 ..) and interiors (1000 ..)
constexpr int WORLD_BUCKET = 0;          // key -1
constexpr int OTHER_BUCKET = KEY_LIMIT;  // keys from KEY_LIMIT on
constexpr int BUCKETS = KEY_LIMIT + 1;
// The unnamed officer's row is moved to the seat of every lord who decides, one lord after
// the other; it stands in every list so that his moves never make the lists stale.
constexpr int STAND_IN = OFFICER_STAND_IN_ID;

int g_scopes = 0;
bool g_built = false;
int g_starts[BUCKETS + 1];
int g_ids[CHARACTER_LAST - 1 + BUCKETS];
int g_bucket_of[CHARACTER_LAST + 1];
// The area place of each bucket's map, found when first asked while a scope lives (the
// places' hierarchy changes only when a world is made or loaded, never inside a tick).
int g_place_of_bucket[BUCKETS];
unsigned g_place_stamp[BUCKETS];
unsigned g_scope_stamp = 1;

int bucket_of(int key) {
    if (key < 0) return WORLD_BUCKET;
    return key < KEY_LIMIT ? key : OTHER_BUCKET;
}

// A counting sort of the ids by bucket: one read of each character's location. The stand-in
// takes his place in id order in every bucket.
void build() {
    int counts[BUCKETS + 1] = {};
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (c == STAND_IN) continue;
        const int b = bucket_of(location_map_key(g_characters[c].location));
        g_bucket_of[c] = b;
        ++counts[b + 1];
    }
    g_starts[0] = 0;
    for (int b = 0; b < BUCKETS; ++b) g_starts[b + 1] = g_starts[b] + counts[b + 1] + 1;
    int next[BUCKETS];
    for (int b = 0; b < BUCKETS; ++b) next[b] = g_starts[b];
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (c == STAND_IN) {
            for (int b = 0; b < BUCKETS; ++b) g_ids[next[b]++] = c;
            continue;
        }
        g_ids[next[g_bucket_of[c]]++] = c;
    }
    g_built = true;
}

}  // namespace

// The place of the maps of bucket b; -1 for the buckets that hold more than one map.
int place_of_bucket(int b) {
    if (b == WORLD_BUCKET) return 0;
    if (b == OTHER_BUCKET) return -1;
    if (g_place_stamp[b] != g_scope_stamp) {
        g_place_of_bucket[b] = get_location_place(b * 10000);
        g_place_stamp[b] = g_scope_stamp;
    }
    return g_place_of_bucket[b];
}

CharactersByMapScope::CharactersByMapScope() {
    if (g_scopes++ == 0) {
        g_built = false;
        ++g_scope_stamp;
    }
}

CharactersByMapScope::~CharactersByMapScope() {
    if (--g_scopes == 0) g_built = false;
}

void note_character_moved() { g_built = false; }

int characters_on_map(int key, const int*& ids) {
    if (g_scopes <= 0) return -1;
    if (!g_built) build();
    const int b = bucket_of(key);
    ids = g_ids + g_starts[b];
    return g_starts[b + 1] - g_starts[b];
}

bool characters_in_place(int place, std::vector<int>& ids) {
    ids.clear();
    if (g_scopes <= 0) return false;
    if (!g_built) build();
    for (int b = 0; b < BUCKETS; ++b) {
        // Every bucket holds the stand-in; the place is looked up only for a peopled one.
        if (g_starts[b + 1] - g_starts[b] <= 1) continue;
        const int p = place_of_bucket(b);
        if (p != place && p >= 0) continue;
        ids.insert(ids.end(), g_ids + g_starts[b], g_ids + g_starts[b + 1]);
    }
    ids.push_back(STAND_IN);  // on every list, peopled or not
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return true;
}
