/*
 * Keeps each character's follower list in step with the units he owns, either by rebuilding all
 * lists from the index of units by owner or by closing gaps in a list already there.
 */
#include "campaigns/followers.h"

#include <algorithm>
#include <vector>

#include "state/characters.h"
#include "state/government.h"

void rebuild_follower_lists() {
    for (int c = 0; c <= CHARACTER_LAST; ++c)
        for (int k = 0; k <= 21; ++k) g_followers[c][k] = 0;
    // Each character's units in row order, from the index of units by owner: his first
    // FOLLOWER_SLOTS rows are listed, a 21st unit and on stay his, unlisted.
    static std::vector<int> rows;
    for (int owner = 1; owner <= UNIT_OWNER_LAST_CHARACTER && owner <= CHARACTER_LAST; ++owner) {
        int u = first_unit_of_owner(owner);
        if (u == 0) continue;
        rows.clear();
        for (; u != 0; u = next_unit_of_owner(u)) rows.push_back(u);
        const int listed = std::min(static_cast<int>(rows.size()), FOLLOWER_SLOTS);
        // Only the listed part needs sorting: of 25 units the 20 lowest rows come first in order,
        // and the other 5 stay unsorted.
        std::partial_sort(rows.begin(), rows.begin() + listed, rows.end());
        FollowerListRecord& list = g_followers[owner];
        for (int k = 0; k < listed; ++k) list.units[k] = rows[k];
        list.count = listed;
    }
}

void compact_follower_list(int character) {
    if (!is_character_id(character)) return;
    FollowerListRecord& list = g_followers[character];
    int kept = 0;
    for (int k = 0; k < FOLLOWER_SLOTS; ++k) {
        const int unit = list.units[k];
        if (unit == 0) continue;
        // Cleared before the write below, because kept may equal k and the unit must then survive.
        // Slots 7, 0, 9 become 7, 9, 0 with a count of 2.
        list.units[k] = 0;
        list.units[kept++] = unit;
    }
    list.count = kept;
}

void compact_all_follower_lists() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const int state = g_characters[c].state;
        if (state >= 1 && state <= 98 && g_followers[c].count > 0) compact_follower_list(c);
    }
}
