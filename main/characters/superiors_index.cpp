#include "characters/superiors_index.h"

#include "characters/keyed_id_lists.h"
#include "state/characters.h"
#include "state/government.h"

namespace {

IdListScopes g_scopes;
// Bucket 0 holds every row without a master (or lender) among the ids; it is never asked
// about, as rows come to it unreported when they are cleared.
using SuperiorLists = KeyedIdLists<CHARACTER_LAST + 1, OFFICER_STAND_IN_ID>;
SuperiorLists g_masters;
SuperiorLists g_lenders;

int bucket_of(int superior) { return is_character_id(superior) ? superior : 0; }

constexpr auto master_half = [](const CharacterRecord& ch) { return character_master(ch); };
constexpr auto lender_half = [](const CharacterRecord& ch) { return character_direct_superior(ch); };

// One read of each character's superiors field, both halves sorted.
void build() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        g_masters.set_key(c, bucket_of(master_half(ch)));
        g_lenders.set_key(c, bucket_of(lender_half(ch)));
    }
    g_masters.sort();
    g_lenders.sort();
}

// The answer of the lists of one half (read by `half`) inside a scope, else of a walk.
template <class Half>
int next_of(const SuperiorLists& lists, Half half, int superior, int after) {
    if (after < 0) after = 0;
    const auto answers_to = [half, superior](int c) { return half(g_characters[c]) == superior; };
    if (!g_scopes.active() || !is_character_id(superior)) return walk_ids_after(after, answers_to);
    g_scopes.build_if_stale(build);
    return lists.next_after(superior, after, answers_to);
}

}  // namespace

SuperiorsIndexScope::SuperiorsIndexScope() { g_scopes.open(); }

SuperiorsIndexScope::~SuperiorsIndexScope() { g_scopes.close(); }

void note_superiors_changed() { g_scopes.note_changed(); }

int next_of_master(int master, int after) { return next_of(g_masters, master_half, master, after); }

int next_of_lender(int lender, int after) { return next_of(g_lenders, lender_half, lender, after); }
