// A shown battle on the sample world, laid out as the battle set-up lays it out but without
// handing over to the scene loop: the start of the tests that fight on the sample world.
#pragma once

#include <cstring>
#include <initializer_list>

#include "battle/backdrop.h"
#include "battle/battle_setup.h"
#include "characters/creatures.h"
#include "field/model/allocators.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace battle_world {

// A party of monsters made from the unit types, the first one leading, standing in
// formation cells 10, 11, ...; the leader's id, 0 when a monster could not be made.
inline int make_monster_party(std::initializer_list<int> types) {
    int leader = 0, k = 0;
    for (int type : types) {
        const int m = create_character_from_unit_type(type, 0);
        if (m <= 0) return 0;
        if (leader == 0) leader = m;
        g_characters[m].party = leader;
        g_characters[m].formation_cell = 10 + k;
        g_parties[leader].members[k++] = m;
    }
    g_parties[leader].count = k;
    return leader;
}

// A party of `count` monsters of one unit type (at most a party's slots).
inline int make_monster_party(int unit_type, int count) {
    int leader = 0;
    for (int k = 0; k < count && k < PARTY_SLOTS; ++k) {
        const int m = create_character_from_unit_type(unit_type, 0);
        if (m <= 0) return 0;
        if (leader == 0) leader = m;
        g_characters[m].party = leader;
        g_characters[m].formation_cell = 10 + k;
        g_parties[leader].members[k] = m;
        g_parties[leader].count = k + 1;
    }
    return leader;
}

// The unit code of the first unit of the side row whose right hand holds a sword (item kind
// 1), 0 when none does.
inline int first_swordsman(int side) {
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
        const int item = u.character > 0 ? g_characters[u.character].equipment[0] : 0;
        if (item > 0 && g_items[item].kind == 1) return make_unit_code(side, slot);
    }
    return 0;
}

// A shown encounter of the player's party (side flag 0) against the enemy party (side
// flag 1): a claimed battle row made current, the scene and screen of a battle, the grid,
// both sides built and placed, the banner lines free, the object table empty and the
// backdrop loaded. The battle row, 0 when a row or a side could not be made.
inline int start_shown_battle(int enemies) {
    const int row = alloc_battle();
    if (row <= 0) return 0;
    g_current_battle = row;
    BattleRecord& b = g_battles[row];
    b.kind = BATTLE_KIND_ENCOUNTER;
    b.mode = BATTLE_MODE_SHOWN;
    b.view_zoom = 100;
    b.backdrop_alpha = b.tint_alpha = 255;
    b.return_point = make_battle_return_point(g_scene, g_screen_mode);
    g_screen_mode = SCREEN_BATTLE;
    g_scene = SCENE_BATTLE;
    b.momentum[0] = b.momentum[1] = MOMENTUM_START;
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        g_battle_grid[cell].x = cell % BATTLE_GRID_COLUMNS * 40;
        g_battle_grid[cell].y = cell / BATTLE_GRID_COLUMNS * 40;
    }
    b.side0 = build_battle_side(g_player, 0);
    b.side1 = build_battle_side(enemies, 1);
    if (b.side0 <= 0 || b.side1 <= 0) return 0;
    place_side_units(b.side0, 0);
    place_side_units(b.side1, 1);
    for (auto& line : g_battle_banner_texts) std::strcpy(line, "0");
    load_battle_backdrop();
    return row;
}

}  // namespace battle_world
