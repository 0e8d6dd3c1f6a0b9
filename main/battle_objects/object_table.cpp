/*
 * Claims and copies rows of g_battle_objects by scanning for type 0, which still marks a claimed
 * row until its creator sets type, so a second claim before that returns the same row.
 */
#include "battle_objects/object_table.h"

#include <cstring>

#include "kit/kit.h"
#include "state/battle_objects.h"

int next_free_battle_object() {
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
        if (g_battle_objects[row].type == 0) return row;
    return 0;
}

int alloc_battle_object() {
    const int row = next_free_battle_object();
    if (row == 0) {
        SetMainWindowText("over");
        return 0;
    }
    std::memset(&g_battle_objects[row], 0, sizeof(BattleObjectRecord));
    return row;
}

int clone_battle_object(int source) {
    const int row = alloc_battle_object();
    if (source >= 0 && source < BATTLE_OBJECT_ROWS) {
        // A free source can be the very row just claimed and cleared; the copy is then skipped.
        if (source != row) g_battle_objects[row] = g_battle_objects[source];
    } else {
        std::memset(&g_battle_objects[row], 0, sizeof(BattleObjectRecord));
    }
    return row;
}

bool is_live_battle_object(int row) {
    return row > 0 && row < BATTLE_OBJECT_ROWS && g_battle_objects[row].type > 0;
}
