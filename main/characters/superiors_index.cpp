#include "characters/superiors_index.h"

#include <algorithm>
#include <cstring>

#include "state/characters.h"
#include "state/government.h"

namespace {

// Bucket 0 holds every row without a master (or lender) among the ids; it is never asked
// about, as rows come to it unreported when they are cleared.
constexpr int BUCKETS = CHARACTER_LAST + 1;
constexpr int STAND_IN = OFFICER_STAND_IN_ID;

int bucket_of(int superior) { return is_character_id(superior) ? superior : 0; }

int master_half(const CharacterRecord& ch) { return character_master(ch); }
int lender_half(const CharacterRecord& ch) { return character_direct_superior(ch); }

int g_scopes = 0;
bool g_built = false;

// The ids sorted by one half of the superiors field, the stand-in left out (his row is read
// at every question).
struct Lists {
    int (*half)(const CharacterRecord&);
    int starts[BUCKETS + 1];
    int ids[CHARACTER_LAST];
    int key[CHARACTER_LAST + 1];

    // A counting sort of the keys read by build().
    void sort() {
        std::memset(starts, 0, sizeof starts);
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            if (c != STAND_IN) ++starts[key[c] + 1];
        for (int b = 0; b < BUCKETS; ++b) starts[b + 1] += starts[b];
        static int next[BUCKETS];
        std::memcpy(next, starts, sizeof next);
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            if (c != STAND_IN) ids[next[key[c]]++] = c;
    }

    int next_of(int superior, int after) const;
};

Lists g_masters{master_half, {}, {}, {}};
Lists g_lenders{lender_half, {}, {}, {}};

// One read of each character's superiors field, both halves sorted.
void build() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        g_masters.key[c] = bucket_of(master_half(ch));
        g_lenders.key[c] = bucket_of(lender_half(ch));
    }
    g_masters.sort();
    g_lenders.sort();
    g_built = true;
}

int Lists::next_of(int superior, int after) const {
    if (after < 0) after = 0;
    if (g_scopes <= 0 || !is_character_id(superior)) {
        for (int c = after + 1; c <= CHARACTER_LAST; ++c)
            if (half(g_characters[c]) == superior) return c;
        return 0;
    }
    if (!g_built) build();
    const int b = superior;
    const int* first = ids + starts[b];
    const int* last = ids + starts[b + 1];
    int found = 0;
    // A listed id whose field has changed since is passed over; one that has come to this
    // superior since was reported, and the lists were built again.
    for (const int* p = std::upper_bound(first, last, after); p != last; ++p) {
        if (half(g_characters[*p]) == superior) {
            found = *p;
            break;
        }
    }
    if (STAND_IN > after && (found == 0 || STAND_IN < found) && half(g_characters[STAND_IN]) == superior)
        found = STAND_IN;
    return found;
}

}  // namespace

SuperiorsIndexScope::SuperiorsIndexScope() {
    if (g_scopes++ == 0) g_built = false;
}

SuperiorsIndexScope::~SuperiorsIndexScope() {
    if (--g_scopes == 0) g_built = false;
}

void note_superiors_changed() { g_built = false; }

int next_of_master(int master, int after) { return g_masters.next_of(master, after); }

int next_of_lender(int lender, int after) { return g_lenders.next_of(lender, after); }
