// Shared by the particle tests: an empty object table with plain 40 x 20 effect pictures, and
// a white particle over the units at (300, 200) built row by row.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "kit_headless.h"
#include "shell/run_state.h"
#include "state/battle_objects.h"

namespace particle_test {

class ParticleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        for (int i = 0; i < EFFECT_PICTURE_COUNT; ++i)
            g_effect_pictures[i] = headless::make_test_graph(40, 20, 0xffffff);
    }
};

// The row made a particle of the lifetime on the over layer: picture 5 at full scale, alpha
// 200, blend 5, white, at (300, 200), everything else 0.
inline BattleObjectRecord& plain_particle(int row, int lifetime) {
    BattleObjectRecord& o = g_battle_objects[row];
    o = {};
    o.type = OBJECT_TYPE_PARTICLE;
    o.layer = EFFECT_LAYER_OVER;
    o.lifetime = lifetime;
    o.picture = 5;
    o.scale_x = o.scale_y = 100;
    o.alpha = 200;
    o.blend = 5;
    o.colour = 255255255;
    o.x = 300;
    o.y = 200;
    return o;
}

}  // namespace particle_test
