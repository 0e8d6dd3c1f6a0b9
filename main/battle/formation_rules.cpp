/*
 * Keeps the members of one party on distinct grid cells by editing formation_cell in the shared
 * character table. The clash pass walks the party from its last slot and hands each offender to
 * the relocation routine, which looks for the first cell that nobody in that party holds. An id
 * that is no character, or a character without a valid party leader, changes nothing.
 */
#include "battle/formation_rules.h"

#include "state/characters.h"

const int FORMATION_FALLBACK_ORDER[FORMATION_CELLS] = {10, 15, 5,  0,  20, 11, 16, 6,  1,  21, 12, 17, 7,
                                                       2,  22, 13, 18, 8,  3,  23, 14, 19, 9,  4,  24};

namespace {

bool cell_held_in_party(const PartyRecord& party, int cell) {
    for (int m : party.members)
        if (is_character_id(m) && g_characters[m].formation_cell == cell) return true;
    return false;
}

bool valid_cell(int cell) { return cell >= 0 && cell < FORMATION_CELLS; }

}  // namespace

void relocate_formation_member(int character) {
    if (!is_character_id(character)) return;
    const int leader = g_characters[character].party;
    if (!is_character_id(leader)) return;
    const PartyRecord& party = g_parties[leader];
    for (int cell : FORMATION_FALLBACK_ORDER) {
        if (cell_held_in_party(party, cell)) continue;
        g_characters[character].formation_cell = cell;
        return;
    }
}

void resolve_formation_clashes(int leader) {
    if (!is_character_id(leader)) return;
    const PartyRecord& party = g_parties[leader];
    // Going from the back lets the lower slot keep its cell: with slots 0 and 3 both on 10, slot 3
    // moves to 15 if that is free.
    for (int s = PARTY_SLOTS - 1; s >= 1; --s) {
        const int m = party.members[s];
        if (!is_character_id(m)) continue;
        bool clash = !valid_cell(g_characters[m].formation_cell);
        for (int k = s - 1; k >= 0 && !clash; --k) {
            const int other = party.members[k];
            clash = is_character_id(other) &&
                    g_characters[other].formation_cell == g_characters[m].formation_cell;
        }
        if (clash) {
            // A cell off the grid counts as taken by nobody, so the member finds a real one.
            g_characters[m].formation_cell = -1;
            relocate_formation_member(m);
        }
    }
    // Slot 0 has no lower slot to clash with, so it moves only when its cell lies outside 0..24.
    const int first = party.members[0];
    if (is_character_id(first) && !valid_cell(g_characters[first].formation_cell)) {
        g_characters[first].formation_cell = -1;
        relocate_formation_member(first);
    }
}
