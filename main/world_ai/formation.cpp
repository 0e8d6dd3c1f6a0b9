#include "world_ai/formation.h"

#include "characters/derived_stats.h"
#include "state/characters.h"

namespace {

constexpr int ROW_ORDER[5] = {2, 1, 3, 0, 4};

// The free cell nearest the front (or the back) of the grid, middle rows first.
int take_cell(bool used[25], bool from_back) {
    for (int k = 0; k < 5; ++k) {
        const int column = from_back ? 4 - k : k;
        for (int row : ROW_ORDER) {
            const int cell = row * 5 + column;
            if (!used[cell]) {
                used[cell] = true;
                return cell;
            }
        }
    }
    return 0;
}

}  // namespace

// PLACEHOLDER: auto_assign_formation of the world simulation AI. Until the automatic
// formation is built: the leader in cell 12 when he fights at range and has members,
// else in cell 10; close fighters fill the grid from the front, ranged members from the
// back.
void auto_assign_formation(int leader) {
    if (!is_character_id(leader)) return;
    bool used[25] = {};
    const PartyRecord& party = g_parties[leader];
    int members = 0;
    for (int k = 0; k < PARTY_SLOTS; ++k)
        if (is_character_id(party.members[k]) && party.members[k] != leader) ++members;
    const int leader_cell = is_ranged_fighter(leader) != 0 && members > 0 ? 12 : 10;
    g_characters[leader].formation_cell = leader_cell;
    used[leader_cell] = true;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = party.members[k];
        if (!is_character_id(m) || m == leader) continue;
        g_characters[m].formation_cell = take_cell(used, is_ranged_fighter(m) != 0);
    }
}
