// A shown battle of 20 units for the art-script benchmarks, drawn headless with 64 x 64
// effect pictures: ten units a side, every unit of the other side struck by each resolution,
// and one battle frame that runs every object layer in the battle view's order.
#pragma once

#include <cstring>

#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/script_steps.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace shown_battle_bench {

// The battle lives in global tables, so a benchmark calls prepare once to fill them, then repeats
// run_frame and reads live_rows to see how many object rows are in use. Art resolutions reach
// strike_all through the resolver hook that prepare installs.
inline constexpr int BATTLE = 5;
inline constexpr int SIDES[2] = {21, 22};
inline constexpr int UNITS_PER_SIDE = 10;
inline constexpr int FIRST_CHARACTER = 100;
inline constexpr int SLOT = 1;

// Every unit of the other side is struck.
inline void strike_all(int, int, int, int, int) {
    // The arguments are ignored and the targets are always the ten units of SIDES[1], so this fits
    // an attacker on side 0 such as FIRST_CHARACTER. Clearing the table first leaves no result
    // from an earlier resolution behind the ten entries.
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    for (int k = 0; k < UNITS_PER_SIDE; ++k) {
        g_hit_results[k].target = make_unit_code(SIDES[1], k);
        g_hit_results[k].result = 1;
        g_hit_results[k].damage = 10;
    }
}

inline void prepare(int hits) {
    headless::reset();
    std::memset(g_battles, 0, sizeof g_battles);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    // Only slots without a valid handle get a test picture; handles already above zero are kept.
    for (int k = 0; k < EFFECT_PICTURE_COUNT; ++k)
        if (g_effect_pictures[k] <= 0) g_effect_pictures[k] = headless::make_test_graph(64, 64, 0xc0c0ff);
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        g_battle_grid[cell].x = cell % 10 * 40;
        g_battle_grid[cell].y = cell / 10 * 40;
    }
    g_current_battle = BATTLE;
    BattleRecord& b = g_battles[BATTLE];
    b.kind = BATTLE_KIND_ENCOUNTER;
    b.mode = BATTLE_MODE_SHOWN;
    b.side0 = SIDES[0];
    b.side1 = SIDES[1];
    b.view_zoom = 100;
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < UNITS_PER_SIDE; ++k) {
            const int c = FIRST_CHARACTER + side * UNITS_PER_SIDE + k;
            // Each side stands in two columns of five, facing the other: columns 3 and 2 for side
            // 0, 6 and 7 for side 1. Unit 7 of side 1 gets row 2, column 7, so cell 27, and its
            // actor starts at x 593, y 350.
            const int cell = (k % 5) * 10 + (side == 0 ? 3 - k / 5 : 6 + k / 5);
            BattleUnitRecord& u = g_battle_sides[SIDES[side]].slots[k];
            u.character = c;
            u.side_flag = side;
            u.cell = cell;
            g_characters[c].state = 1;
            g_character_stats[c].current_hp = g_character_stats[c].max_hp = 100;
            g_battle_grid[cell].occupant = make_unit_code(SIDES[side], k);
            const int row = alloc_battle_object();
            // Unit and actor point at each other: the unit keeps the row, the actor the unit's
            // code, which is also the cell's occupant. The three must agree.
            u.actor = row;
            BattleObjectRecord& a = g_battle_objects[row];
            a.type = OBJECT_TYPE_ACTOR;
            a.owner = make_unit_code(SIDES[side], k);
            a.alpha = 255;
            a.blend = 4;
            a.scale_x = a.scale_y = 100;
            a.mirror = side;
            a.lifetime = BATTLE_OBJECT_PERMANENT;
            a.x = 313 + g_battle_grid[cell].x;
            a.y = 270 + g_battle_grid[cell].y;
            // In these actor rows the two fields hold copies of the starting x and y, so set them
            // after the position.
            a.pose_end = a.x;
            a.flicker = a.y;
        }
    }
    // Only the first unit of side 0 gets this art; `hits` changes nothing else in the set-up.
    ArtRecord& art = g_arts[FIRST_CHARACTER][SLOT];
    art.art_type = 1;
    art.action_frames = 20;
    art.hits = hits;
    art.effect_colour = 156156255;
    art.glow = 2050050050;
    g_script_resolver = strike_all;
}

inline void run_frame() {
    headless::fill_back(0x304830);
    SetDrawScreen(DX_SCREEN_BACK);
    // Later layers draw over earlier ones, so the order matters; the depth-sorted layer 0 sits
    // between the under and over effects.
    run_object_layer(EFFECT_LAYER_LOGIC);
    run_object_layer(EFFECT_LAYER_UNDER);
    run_layer0_by_depth();
    run_object_layer(EFFECT_LAYER_OVER);
    run_object_layer(EFFECT_LAYER_NUMBERS);
    run_object_layer(EFFECT_LAYER_BANNERS);
    run_object_layer(EFFECT_LAYER_TOP);
}

inline int live_rows() {
    int n = 0;
    // Row 0 is not counted, while the twenty actors from prepare are.
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) n += g_battle_objects[r].type > 0 ? 1 : 0;
    return n;
}

}  // namespace shown_battle_bench
