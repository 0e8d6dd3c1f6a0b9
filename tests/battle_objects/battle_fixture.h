// The cast of the art-script tests on the battle fixture: a hero on side 0 and a goblin on
// side 1, their actor rows and cells, the art slot the scripts read, and small helpers over
// the object table and the hit results.
#pragma once

#include <cstring>

#include "../battle/battle_fixture.h"
#include "battle_objects/object_table.h"
#include "state/battle.h"
#include "state/battle_objects.h"

namespace art_test {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

constexpr int HERO = 5;
constexpr int GOBLIN = 6;
constexpr int HERO_ACTOR = 30;
constexpr int GOBLIN_ACTOR = 31;
constexpr int SLOT = 1;
constexpr int HERO_CELL = 12;
constexpr int TARGET_CELL = 15;
inline const int USER = make_unit_code(SIDE0, 0);
inline const int FOE = make_unit_code(SIDE1, 0);

inline HitResultRecord result(int code, int kind, int damage) {
    HitResultRecord r{};
    r.target = code;
    r.result = kind;
    r.damage = damage;
    return r;
}

// Rows of the object table holding the type (0: free rows).
inline int count_rows(int type) {
    int n = 0;
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) n += g_battle_objects[row].type == type ? 1 : 0;
    return n;
}

// A visible actor of the unit standing on its cell, as the battle's entry leaves it.
inline BattleObjectRecord& make_actor(int row, int code, int cell) {
    BattleObjectRecord& a = g_battle_objects[row];
    a = BattleObjectRecord{};
    a.type = OBJECT_TYPE_ACTOR;
    a.layer = EFFECT_LAYER_ACTORS;
    a.owner = code;
    a.alpha = 255;
    a.blend = 4;
    a.scale_x = a.scale_y = 100;
    a.lifetime = BATTLE_OBJECT_PERMANENT;
    a.x = g_battle_grid[cell].x + 313;
    a.y = g_battle_grid[cell].y + 270;
    return a;
}

// The start row of an art of the type in the hero's slot, aimed at the target cell, as the
// action start makes it: permanent, run on the logic layer from `frame`, and the hero's unit's
// action object.
inline int start_art_row(int type, int frame = -1) {
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = type;
    o.frame = frame;
    o.layer = EFFECT_LAYER_LOGIC;
    o.lifetime = BATTLE_OBJECT_PERMANENT;
    o.owner = USER;
    o.target = TARGET_CELL;
    o.art_slot = SLOT;
    g_battle_sides[SIDE0].slots[0].action_object = row;
    return row;
}

// A row of the type on the layer, owned by the unit code, with the lifetime.
inline int make_row(int type, int owner, int lifetime, int layer = EFFECT_LAYER_LOGIC) {
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = type;
    o.layer = layer;
    o.owner = owner;
    o.lifetime = lifetime;
    return row;
}

// make_actor whose ground line is where it stands.
inline BattleObjectRecord& make_grounded_actor(int row, int code, int cell) {
    BattleObjectRecord& a = make_actor(row, code, cell);
    actor_ground_y(a) = a.y;
    return a;
}

}  // namespace art_test
