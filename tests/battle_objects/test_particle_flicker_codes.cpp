// The particle's stretching, widening and sideways flicker codes on the frames of either
// phase, the codes that turn its velocity round on the first of the seven steps of its
// cycle, and the motion that slows it and lets it drop halfway through its life.
#include <gtest/gtest.h>

#include <cstring>

#include "battle_objects/particle.h"
#include "particle_fixture.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "state/battle_objects.h"

namespace {

class ParticleFlickerCodes : public particle_test::ParticleFixture {
  protected:
    void SetUp() override {
        ParticleFixture::SetUp();
        SeedRand(7);
    }
    static BattleObjectRecord& particle(int flicker, int phase_a) {
        BattleObjectRecord& o = particle_test::plain_particle(5, 20);
        o.frame = 6;
        o.vx = 4;
        o.vy = -2;
        o.flicker = flicker;
        o.phase_a = phase_a;
        return o;
    }
};

TEST_F(ParticleFlickerCodes, StretchWidenAndShiftByPhase) {
    struct Case {
        int code, phase_a;
        int w, h, dx;
    } cases[] = {
        {8, 1, 80, 120, 0},   {8, 0, 100, 100, 0},  {11, 1, 150, 150, 0}, {12, 1, 150, 100, 0},
        {13, 1, 100, 150, 0}, {11, 0, 100, 100, 0}, {15, 0, 100, 100, 2}, {15, 1, 100, 100, -2},
        {108, 1, 80, 120, 0},  // the 100s acting in the middle of the life
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 10 + c.phase_a);
        particle(c.code, c.phase_a);
        const ParticleLook look = apply_particle_rules(5);
        EXPECT_EQ(look.width, c.w);
        EXPECT_EQ(look.height, c.h);
        EXPECT_EQ(look.x, 300 + c.dx);
        EXPECT_EQ(look.y, 200);
    }
}

TEST_F(ParticleFlickerCodes, TurnTheVelocityOnTheFirstStepOfTheCycleOnly) {
    struct Case {
        int code, phase_b, frozen;
        int vx, vy;
    } cases[] = {
        {16, 0, 0, -4, -2}, {17, 0, 0, 4, 2},
        {18, 0, 0, -4, 2},  {18, 3, 0, 4, -2},  // later steps of the cycle leave it
        {18, 0, 1, 4, -2},                      // so does a freeze
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 100 + c.phase_b * 10 + c.frozen);
        BattleObjectRecord& o = particle(c.code, 0);
        o.phase_b = c.phase_b;
        o.frozen = c.frozen;
        apply_particle_rules(5);
        EXPECT_EQ(o.vx, c.vx);
        EXPECT_EQ(o.vy, c.vy);
    }

    // Over a run of frames it turns every seventh.
    BattleObjectRecord& o = particle(16, 0);
    o.lifetime = 40;
    o.frame = 0;
    int turns = 0, last = o.vx;
    for (int f = 0; f < 21; ++f) {
        run_particle(5);
        if (o.vx != last) ++turns;
        last = o.vx;
    }
    EXPECT_EQ(turns, 3);
}

TEST_F(ParticleFlickerCodes, MotionSevenSlowsAndDropsAtHalfItsLife) {
    BattleObjectRecord& o = particle(0, 0);
    o.motion = 7;
    o.frame = 0;
    o.vx = 8;
    o.vy = -5;
    for (int f = 0; f < 10; ++f) {
        run_particle(5);
        ASSERT_EQ(o.vx, 8) << f;
    }
    run_particle(5);  // frame 10 of 20
    EXPECT_EQ(o.vx, 2);
    EXPECT_TRUE(o.vy >= 3 && o.vy <= 6) << o.vy;
    const int vy = o.vy;
    run_particle(5);
    EXPECT_EQ(o.vx, 2) << "once";
    EXPECT_EQ(o.vy, vy);
}

}  // namespace
