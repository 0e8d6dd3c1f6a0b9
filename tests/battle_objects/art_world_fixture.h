// Shared by the art-script tests on the sample world: a resolver that scripts one hit of 12
// on the foe and records the tick it resolved at, one battle frame drawn through the battle
// view at zoom 100 with the camera on the whole field, and the battle they all open with.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../battle/battle_world_support.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle_objects/script_steps.h"
#include "kit.h"
#include "program/developer_starts.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/battle_objects.h"

namespace art_world {

inline int g_foe = 0;                // the unit code every scripted hit lands on
inline std::vector<int> g_resolved;  // the ticks at which the resolver ran
inline int g_tick = 0;               // the caller's tick counter, recorded by the resolver

inline void scripted(int, int, int, int, int) {
    g_resolved.push_back(g_tick);
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    g_hit_results[0].target = g_foe;
    g_hit_results[0].result = 1;
    g_hit_results[0].damage = 12;
}

inline void frame() {
    BattleRecord& b = g_battles[g_current_battle];
    b.camera_zoom = 100;
    b.camera_focus = 0;
    SetDrawScreen(DX_SCREEN_BACK);
    DrawBox(0, 0, 1024, 768, 0, 1);
    draw_battle_scene();
}

// The test game's party against a monster group of three (unit types 102, 101, 101), shown
// and drawn for forty frames; the party's first unit is the hero, the group's first the foe
// (also g_foe, the unit the resolver hits). The sample world must be open.
struct MonsterBattle {
    int scene = 0, screen_mode = 0;  // as they were before the battle
    BattleRecord* battle = nullptr;
    int hero = 0;
    BattleUnitRecord* hero_unit = nullptr;
    const BattleUnitRecord* foe_unit = nullptr;

    // Call through ASSERT_NO_FATAL_FAILURE: it fails when the battle or an actor is missing.
    void begin() {
        start_test_game();
        scene = g_scene;
        screen_mode = g_screen_mode;
        const int monsters = battle_world::make_monster_party({102, 101, 101});
        ASSERT_GT(monsters, 0);
        const int row = battle_world::start_shown_battle(monsters);
        ASSERT_GT(row, 0);
        battle = &g_battles[row];
        for (int f = 0; f < 40; ++f) frame();
        hero = make_unit_code(battle->side0, 0);
        g_foe = make_unit_code(battle->side1, 0);
        hero_unit = find_battle_unit(hero);
        foe_unit = find_battle_unit(g_foe);
        ASSERT_GT(hero_unit->actor, 0);
        ASSERT_GT(foe_unit->actor, 0);
    }

    // Leaves the battle as if it had never been: its sides, objects and row, the resolver,
    // the scene and the screen.
    void end() {
        g_script_resolver = nullptr;
        g_battle_sides[battle->side0] = BattleSideRecord{};
        g_battle_sides[battle->side1] = BattleSideRecord{};
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        *battle = BattleRecord{};
        g_current_battle = 0;
        g_scene = scene;
        g_screen_mode = screen_mode;
    }
};

}  // namespace art_world
