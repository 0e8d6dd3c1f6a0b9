// Shared by the art-script tests on the sample world: a resolver that scripts one hit of 12
// on the foe and records the tick it resolved at, and one battle frame drawn through the
// battle view at zoom 100 with the camera on the whole field.
#pragma once

#include <cstring>
#include <vector>

#include "battle/battle_loop.h"
#include "kit.h"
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

}  // namespace art_world
