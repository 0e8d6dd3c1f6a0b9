#include "battle/formation_screen.h"

#include "state/characters.h"

namespace {

// Cells tried for a member who must leave a shared cell: column by column from the front,
// the middle row first, then below, above, top and bottom.
constexpr int FORMATION_FALLBACK_ORDER[25] = {10, 15, 5,  0,  20, 11, 16, 6,  1,  21, 12, 17, 7,
                                              2,  22, 13, 18, 8,  3,  23, 14, 19, 9,  4,  24};

bool cell_held_in_party(const PartyRecord& party, int cell) {
    for (int m : party.members)
        if (is_character_id(m) && g_characters[m].formation_cell == cell) return true;
    return false;
}

}  // namespace

// PLACEHOLDER: resolve_formation_clashes of the formation screen; moves clashing members
// to the first cell of the fallback order that no member holds.
void resolve_formation_clashes(int leader) {
    if (!is_character_id(leader)) return;
    const PartyRecord& party = g_parties[leader];
    for (int s = PARTY_SLOTS - 1; s >= 1; --s) {
        const int m = party.members[s];
        if (!is_character_id(m)) continue;
        bool clash = false;
        for (int k = s - 1; k >= 0; --k) {
            const int other = party.members[k];
            if (is_character_id(other) &&
                g_characters[other].formation_cell == g_characters[m].formation_cell)
                clash = true;
        }
        if (!clash) continue;
        for (int cell : FORMATION_FALLBACK_ORDER) {
            if (cell_held_in_party(party, cell)) continue;
            g_characters[m].formation_cell = cell;
            break;
        }
    }
}
