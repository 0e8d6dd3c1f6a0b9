// The particle: sizes and alphas by motion, transition and flicker codes frame by frame,
// following, the shadow, picture swaps, what a freeze stops, and the afterimage trail.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle_objects/particle.h"
#include "particle_fixture.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "state/battle_objects.h"

namespace {

// The drawn width, height and alpha of one frame.
struct Frame {
    int w, h, a;
};

// Tests reuse rows of the shared g_battle_objects table. The expectations rest on what
// plain_particle fills in: point 300/200, size 100 %, alpha 200 and picture 5, so a change there
// shifts the numbers below.
class Particle : public particle_test::ParticleFixture {
  protected:
    static BattleObjectRecord& particle(int row, int lifetime) {
        return particle_test::plain_particle(row, lifetime);
    }
    // The drawn width, height and alpha of each frame over the particle's life.
    static std::vector<Frame> life(int row) {
        std::vector<Frame> out;
        // The cap of 100 frames ends the loop for a row that never frees itself, such as a
        // permanent one.
        while (g_battle_objects[row].type == OBJECT_TYPE_PARTICLE && out.size() < 100) {
            // The rules may write to the row as well as return a look. Without the restore, a
            // cumulative step would count twice a frame: motion 6 below would read 110, 130, 150
            // instead of 110, 120, 130.
            const BattleObjectRecord before = g_battle_objects[row];  // the run applies the rules itself
            const ParticleLook look = apply_particle_rules(row);
            g_battle_objects[row] = before;
            out.push_back({look.width, look.height, look.alpha});
            run_particle(row);
        }
        return out;
    }
};

std::vector<int> widths(const std::vector<Frame>& f) {
    std::vector<int> out;
    for (const auto& x : f) out.push_back(x.w);
    return out;
}
std::vector<int> alphas(const std::vector<Frame>& f) {
    std::vector<int> out;
    for (const auto& x : f) out.push_back(x.a);
    return out;
}
std::vector<int> heights(const std::vector<Frame>& f) {
    std::vector<int> out;
    for (const auto& x : f) out.push_back(x.h);
    return out;
}

TEST_F(Particle, MotionModesShapeTheLife) {
    particle(5, 10).motion = 2;  // shrinks to nothing
    // The factor is the share of life left, (10 - frame) / 10: frame 3 draws 70, and the last
    // frame still draws 10 because the row ends before it reaches 0.
    EXPECT_EQ(widths(life(5)), (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10}));

    BattleObjectRecord& o = particle(5, 5);  // fades
    o.motion = 4;
    EXPECT_EQ(alphas(life(5)), (std::vector<int>{200, 160, 120, 80, 40}));

    particle(5, 4).motion = 5;  // both
    const auto both = life(5);
    EXPECT_EQ(widths(both), (std::vector<int>{100, 75, 50, 25}));
    EXPECT_EQ(alphas(both), (std::vector<int>{200, 150, 100, 50}));

    BattleObjectRecord& g = particle(5, 4);  // linear growth, the stored size unchanged
    g.scale_x_step = 20;
    g.scale_y_step = -10;
    const auto grown = life(5);
    EXPECT_EQ(widths(grown), (std::vector<int>{100, 120, 140, 160}));
    EXPECT_EQ(heights(grown), (std::vector<int>{100, 90, 80, 70}));
    // The row has ended by now, yet its scale_x still reads 100: the growth went into the look
    // alone.
    EXPECT_EQ(g_battle_objects[5].scale_x, 100);

    BattleObjectRecord& big = particle(5, 3);  // starts large, shrinks to its size
    big.motion = 3;
    big.scale_x_step = 50;
    // The extra is the step times the frames left: 100 + 50 * 3 = 250 at first, 100 + 50 * 1 = 150
    // on the last frame.
    EXPECT_EQ(widths(life(5)), (std::vector<int>{250, 200, 150}));

    BattleObjectRecord& stored = particle(5, 3);  // cumulative, stored
    stored.motion = 6;
    stored.scale_x_step = 10;
    // The step is added before the frame is drawn, so frame 0 already shows 110.
    EXPECT_EQ(widths(life(5)), (std::vector<int>{110, 120, 130}));

    BattleObjectRecord& drop = particle(5, 6);  // drops at L - 3
    drop.motion = 1;
    drop.vx = 8;
    drop.vy = -4;
    // The drop's vy has a random part, so the number is queued before the run that reaches it.
    // With a life of 6 the drop falls on frame 3, the fourth run; the three runs before it must
    // leave vx at 8.
    headless::queue_rand(2);
    for (int i = 0; i < 3; ++i) run_particle(5);
    EXPECT_EQ(drop.vx, 8);
    run_particle(5);
    EXPECT_EQ(drop.vx, 2);
    EXPECT_EQ(drop.vy, 5);
}

TEST_F(Particle, TransitionCodesActOnTheirThreeFrames) {
    struct Case {
        int entry, exit;
        std::vector<int> w, h, a;
    } cases[] = {
        {2, 0, {100, 100, 100, 100, 100, 100}, {100, 100, 100, 100, 100, 100}, {150, 100, 50, 200, 200, 200}},
        {13, 0, {10, 50, 75, 100, 100, 100}, {10, 50, 75, 100, 100, 100}, {37, 50, 37, 200, 200, 200}},
        {64,
         0,
         {175, 150, 125, 100, 100, 100},
         {175, 150, 125, 100, 100, 100},
         {50, 100, 150, 200, 200, 200}},
        {0, 5, {100, 100, 100, 75, 50, 10}, {100, 100, 100, 75, 50, 10}, {200, 200, 200, 200, 200, 200}},
        {24,
         36,
         {175, 150, 125, 100, 100, 100},
         {100, 100, 100, 110, 120, 130},
         {200, 200, 200, 200, 200, 200}},
        {100, 0, {75, 50, 10, 100, 100, 100}, {115, 130, 150, 100, 100, 100}, {200, 200, 200, 200, 200, 200}},
    };
    // A life of 6 keeps the two codes apart: the entry acts on frames 0 to 2, the exit on frames 3
    // to 5. Entry 13's alphas match two fades multiplied and cut to whole numbers: 200 * 75 % * 25
    // % = 37, then 200 * 50 % * 50 % = 50.
    for (const Case& c : cases) {
        BattleObjectRecord& o = particle(5, 6);
        o.pose = c.entry;
        o.pose_end = c.exit;
        const auto f = life(5);
        EXPECT_EQ(widths(f), c.w) << c.entry << "/" << c.exit;
        EXPECT_EQ(heights(f), c.h) << c.entry << "/" << c.exit;
        EXPECT_EQ(alphas(f), c.a) << c.entry << "/" << c.exit;
    }
    // Rising codes lift the stored y by a fifth of the drawn picture height (20 px at 100 %).
    BattleObjectRecord& r = particle(5, 6);
    r.pose = 43;
    run_particle(5);
    run_particle(5);
    // A fifth of 20 px is 4 px a run, so two runs lift it by 8; a smaller y is higher up.
    EXPECT_EQ(r.y, 200 - 8);
}

TEST_F(Particle, FlickerCodesActInTheirPartOfTheLife) {
    // 102: 120 % on frames 3 .. L - 4 when phase_a is 1 (the odd frames).
    particle(5, 10).flicker = 102;
    // phase_a starts at 0 and alternates, so in the window of frames 3 to 6 only 3 and 5 are
    // widened.
    EXPECT_EQ(widths(life(5)), (std::vector<int>{100, 100, 100, 120, 100, 120, 100, 100, 100, 100}));
    particle(5, 6).flicker = 301;  // alpha 125 % up to L - 4
    // L - 4 is frame 2 here, which leaves frame 1 as the one odd frame in range: 200 * 125 % =
    // 250.
    EXPECT_EQ(alphas(life(5)), (std::vector<int>{200, 250, 200, 200, 200, 200}));
    particle(5, 4).flicker = 1007;  // picture 7 while phase_a is 0
    std::vector<int> pictures;
    // Unlike life(), this loop doesn't restore the row before the run; a picture swap doesn't
    // build up, so applying the rules twice does no harm.
    while (g_battle_objects[5].type != 0) {
        pictures.push_back(apply_particle_rules(5).picture);
        run_particle(5);
    }
    EXPECT_EQ(pictures, (std::vector<int>{7, 5, 7, 5}));
    BattleObjectRecord& j = particle(5, 4);  // drawn point shakes sideways
    j.flicker = 14;
    // The shake is 2 px either side of 300, left in phase 0 and right in phase 1.
    EXPECT_EQ(apply_particle_rules(5).x, 298);
    j.phase_a = 1;
    EXPECT_EQ(apply_particle_rules(5).x, 302);
}

TEST_F(Particle, PictureSwapsAtTheStartAndEnd) {
    BattleObjectRecord& o = particle(5, 6);
    // Each value packs two pictures, the first in the millions and the second in the thousands: 11
    // * 1000000 + 12 * 1000.
    o.picture_start = 11012000;  // frame 0: 11, frame 1: 12
    o.picture_end = 21022000;    // from L - 3: 21, from L - 2: 22
    std::vector<int> pictures;
    while (o.type != 0) {
        pictures.push_back(apply_particle_rules(5).picture);
        run_particle(5);
    }
    EXPECT_EQ(pictures, (std::vector<int>{11, 12, 5, 21, 22, 22}));
    BattleObjectRecord& icon = particle(5, 6);  // item icons are never swapped
    icon.picture = 1003;
    icon.picture_start = 11012000;
    EXPECT_EQ(apply_particle_rules(5).picture, 1003);
    icon.picture = 144;  // past the table: not drawn
    // Cleared because the row is still at frame 0, where the start swap would put picture 11 in
    // place of 144.
    icon.picture_start = 0;
    EXPECT_FALSE(apply_particle_rules(5).shown);
}

TEST_F(Particle, PermanentParticleAtFrameZeroNeverMovesAndAFreezeStopsCountAndMotion) {
    // Speed and spin are set so that even one step of motion would show in x or angle.
    BattleObjectRecord& o = particle(5, BATTLE_OBJECT_PERMANENT);
    o.vx = 3;
    o.spin = 10;
    for (int i = 0; i < 5; ++i) run_particle(5);
    EXPECT_EQ(o.x, 300);
    EXPECT_EQ(o.angle, 0);
    EXPECT_EQ(o.phase_a, 0);

    BattleObjectRecord& f = particle(6, 20);
    f.vx = 3;
    f.spin = 200;
    run_particle(6);
    EXPECT_EQ(f.x, 303);
    EXPECT_EQ(f.angle, 200);
    run_particle(6);
    EXPECT_EQ(f.angle, 40);  // 400 wraps
    f.frozen = 1;
    // Two runs came before the freeze, so frame stays at 2 and x at 300 + 2 * 3 = 306.
    for (int i = 0; i < 5; ++i) run_particle(6);
    EXPECT_EQ(f.frame, 2);
    EXPECT_EQ(f.x, 306);

    BattleObjectRecord& d = particle(7, 5);  // a start delay: not shown, not moving
    d.frame = -2;
    d.vx = 4;
    EXPECT_FALSE(apply_particle_rules(7).shown);
    // Two runs only count the delay from -2 up to 0; x is still 300 despite the speed.
    run_particle(7);
    run_particle(7);
    EXPECT_EQ(d.frame, 0);
    EXPECT_EQ(d.x, 300);
    EXPECT_TRUE(apply_particle_rules(7).shown);
}

TEST_F(Particle, FollowersCopyTheirParentAndStayWhenItIsGone) {
    BattleObjectRecord& parent = particle(5, 99);
    parent.x = 50;
    parent.y = 60;
    parent.scale_x = 130;
    parent.angle = 90;
    BattleObjectRecord& f = particle(6, 99);
    f.parent = 5;
    f.link = 4;
    f.vx = 2;
    f.vy = -1;
    const ParticleLook look = apply_particle_rules(6);
    EXPECT_EQ(look.x, 52);  // drawn at the parent's point plus the velocity
    EXPECT_EQ(look.y, 59);
    EXPECT_EQ(f.scale_x, 130);
    EXPECT_EQ(f.angle, 90);
    // Link 1 takes the parent's position but not its size: scale_x keeps the 130 copied under link
    // 4, although the parent is now at 10.
    f.link = 1;
    parent.x = 70;
    parent.scale_x = 10;
    apply_particle_rules(6);
    EXPECT_EQ(f.x, 70);
    EXPECT_EQ(f.scale_x, 130);

    // Only the type is cleared; the dead row still holds x 70, which would show up if the follower
    // didn't check that its parent is live.
    parent.type = 0;
    f.x = 400;
    const ParticleLook alone = apply_particle_rules(6);
    EXPECT_EQ(alone.x, 400);
    f.parent = 3000;  // out of the table: followed by nobody
    EXPECT_EQ(apply_particle_rules(6).x, 400);
}

TEST_F(Particle, ShadowSitsUnderItsActorAtAThirdOfItsAlpha) {
    BattleObjectRecord& actor = g_battle_objects[5];
    actor.type = OBJECT_TYPE_ACTOR;
    actor.x = 500;
    actor.y = 120;        // hopping up
    actor.flicker = 300;  // the home y
    actor.alpha = 255;
    BattleObjectRecord& s = particle(6, BATTLE_OBJECT_PERMANENT);
    s.motion = 99;
    s.parent = 5;
    s.alpha = 100;
    const ParticleLook look = apply_particle_rules(6);
    EXPECT_EQ(look.x, 525);
    // The height comes from the home y, 300 + 47, so the shadow stays on the ground while the
    // actor hops at 120.
    EXPECT_EQ(look.y, 347);
    // 255 / 3, taken from the actor; the shadow's own alpha of 100 plays no part.
    EXPECT_EQ(look.alpha, 85);
    actor.alpha = 0;
    EXPECT_FALSE(apply_particle_rules(6).shown);
}

TEST_F(Particle, TrailLeavesAnAfterimageThatRunsFromTheNextFrame) {
    BattleObjectRecord& o = particle(5, 10);
    o.motion = 0;
    o.scale_x_step = 10;
    o.vx = 5;
    o.sound = 12;
    o.trail = 4000000 + 2 * 10000 + 5 * 100 + 4;  // life 4, motion 2, exit 5, alpha / 4
    run_particle(5);
    // The test counts on row 1 being free, so that the afterimage lands there.
    const BattleObjectRecord& t = g_battle_objects[1];
    ASSERT_EQ(t.type, OBJECT_TYPE_PARTICLE);
    // Marked as already run this frame, which keeps it at frame 0 until the next one.
    EXPECT_EQ(t.ran, 1);
    EXPECT_EQ(t.frame, 0);
    EXPECT_EQ(t.lifetime, 4);
    EXPECT_EQ(t.motion, 2);
    EXPECT_EQ(t.pose_end, 5);
    EXPECT_EQ(t.alpha, 50);
    EXPECT_EQ(t.scale_x, 100);  // this frame's drawn size
    // With no trail of its own, an afterimage can't leave further afterimages; it also stays in
    // place and silent, though its source has vx 5 and sound 12.
    EXPECT_EQ(t.trail, 0);
    EXPECT_EQ(t.vx, 0);
    EXPECT_EQ(t.sound, 0);
}

}  // namespace
