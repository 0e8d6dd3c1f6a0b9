/*
 * Gives each member of a party a cell on the battle grid. The assignment seats the leader first,
 * then runs one pass for close fighters and one for ranged ones, each asking the cell search for
 * the next free cell. A local grid of taken flags links the steps: a cell must be marked as soon
 * as it is given out, or the next member would get it too.
 */
#include "world_ai/formation.h"

#include "characters/derived_stats.h"
#include "state/characters.h"

namespace {

// Middle row first, then outward: column 0 fills as cells 10, 5, 15, 0, 20.
constexpr int ROW_ORDER[5] = {2, 1, 3, 0, 4};
constexpr int FORMATION_COLUMNS = 5;

bool is_front_cell(int cell) { return cell % FORMATION_COLUMNS == 0; }

// The party's members in slots 1..9 that are characters other than the leader.
bool is_member(int leader, int id) { return is_character_id(id) && id != leader; }

}  // namespace

int next_formation_cell(const bool grid[FORMATION_CELLS], int ranged) {
    // A ranged fighter starts at column 1, so on an empty grid he gets 2 x 5 + 1 = 11.
    for (int column = ranged != 0 ? 1 : 0; column < FORMATION_COLUMNS; ++column)
        for (int row : ROW_ORDER) {
            const int cell = row * FORMATION_COLUMNS + column;
            if (!grid[cell]) return cell;
        }
    return -1;
}

void auto_assign_formation(int leader) {
    if (!is_character_id(leader)) return;
    const PartyRecord& party = g_parties[leader];
    bool grid[FORMATION_CELLS] = {};
    bool placed[PARTY_SLOTS] = {};

    int members = 1;
    for (int slot = 1; slot < PARTY_SLOTS; ++slot) members += is_member(leader, party.members[slot]) ? 1 : 0;
    CharacterRecord& head = g_characters[leader];
    // A lone leader leaves the grid unmarked; the front check at the end then picks him again and
    // writes the same cell.
    if (members <= 1) {
        head.formation_cell = FORMATION_FRONT_MIDDLE;
    } else {
        head.formation_cell =
            is_ranged_fighter(leader) != 0 ? FORMATION_RANGED_LEADER : FORMATION_FRONT_MIDDLE;
        grid[head.formation_cell] = true;
    }

    // Close fighters first, so that they take column 0; ranged fighters fill in behind.
    for (int pass = 0; pass <= 1; ++pass) {
        for (int slot = 1; slot < PARTY_SLOTS; ++slot) {
            const int m = party.members[slot];
            // The pass number doubles as the wanted result of the fighter test: 0 close, 1 ranged.
            if (!is_member(leader, m) || placed[slot] || is_ranged_fighter(m) != pass) continue;
            const int cell = next_formation_cell(grid, pass);
            CharacterRecord& ch = g_characters[m];
            if (cell >= 0) {
                ch.formation_cell = cell;
                grid[cell] = true;
                placed[slot] = true;
            } else if (ch.formation_cell < 0 || ch.formation_cell >= FORMATION_CELLS) {
                ch.formation_cell = FORMATION_FRONT_MIDDLE;
            }
        }
    }

    for (int cell = 0; cell < FORMATION_CELLS; ++cell)
        if (is_front_cell(cell) && grid[cell]) return;
    // Nobody stands in front: the toughest of the party (the leader included) moves there.
    int best = 0;
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        const int m = slot == 0 ? leader : party.members[slot];
        if (slot > 0 && !is_member(leader, m)) continue;
        if (best == 0 || g_characters[m].base_hp > g_characters[best].base_hp) best = m;
    }
    // Cell 10 is in column 0, which was just found empty, so nobody is displaced.
    g_characters[best].formation_cell = FORMATION_FRONT_MIDDLE;
}
