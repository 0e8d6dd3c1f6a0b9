#include "campaigns/followers.h"

#include "state/characters.h"
#include "state/government.h"

void rebuild_follower_lists() {
    for (int c = 0; c <= CHARACTER_LAST; ++c)
        for (int k = 0; k <= 21; ++k) g_followers[c][k] = 0;
    for (int row = 1; row <= SOLDIER_UNIT_LAST; ++row) {
        const SoldierUnitRecord& unit = g_soldier_units[row];
        if (unit.type_owner <= 0) continue;
        const int owner = soldier_unit_owner(unit);
        if (unit_owner_kind(owner) != UNIT_OWNER_CHARACTER) continue;
        FollowerListRecord& list = g_followers[owner];
        if (list.count >= FOLLOWER_SLOTS) continue;  // the 21st unit stays his, unlisted
        list.units[list.count++] = row;
    }
}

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

void compact_all_follower_lists() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const int state = g_characters[c].state;
        if (state >= 1 && state <= 98 && g_followers[c].count > 0) compact_follower_list(c);
    }
}
