#include "campaigns/followers.h"

#include "state/characters.h"
#include "state/government.h"

// PLACEHOLDER: rebuild_follower_lists of the divisions; lists every used soldier unit of an
// owner 1 .. 2999 with its owner (20 at most), so that soldier units reach battles.
void rebuild_follower_lists() {
    for (int c = 0; c <= CHARACTER_LAST; ++c)
        for (int k = 0; k <= 21; ++k) g_followers[c][k] = 0;
    for (int row = 1; row <= SOLDIER_UNIT_LAST; ++row) {
        const SoldierUnitRecord& unit = g_soldier_units[row];
        if (unit.type_owner <= 0) continue;
        const int owner = soldier_unit_owner(unit);
        if (!is_character_id(owner)) continue;
        FollowerListRecord& list = g_followers[owner];
        for (int& slot : list.units) {
            if (slot != 0) continue;
            slot = row;
            ++list.count;
            break;
        }
    }
}

// PLACEHOLDER: compact_follower_list of the divisions; closes the gaps and recounts.
void compact_follower_list(int character) {
    if (!is_character_id(character)) return;
    FollowerListRecord& list = g_followers[character];
    int kept = 0;
    for (int k = 0; k < FOLLOWER_SLOTS; ++k) {
        const int unit = list.units[k];
        if (unit == 0) continue;
        list.units[k] = 0;
        list.units[kept++] = unit;
    }
    list.count = kept;
}

// PLACEHOLDER: compact_all_follower_lists of the divisions; compacts the list of every live
// character that holds followers.
void compact_all_follower_lists() {
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].state > 0 && g_followers[c].count > 0) compact_follower_list(c);
}
