// The multi-hit art scripts: the hit schedule at the art interval, the clamp of the hit
// count, the release at 9990, resolution on the last frame of each hit (once, even under a
// freeze), the poses of the later hit scripts and the weapon swing, and the hit spark.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../battle/battle_fixture.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

constexpr int HERO = 5;
constexpr int GOBLIN = 6;
// The actor's row is a fixed number that SetUp fills by hand. The tests read the pose, position
// and facing of the user from this row.
constexpr int ACTOR = 30;
constexpr int SLOT = 1;
constexpr int TARGET_CELL = 15;
const int USER = make_unit_code(SIDE0, 0);

// One hit as play saw it start. start_frame is the frame of the start row before the run that
// spawned the hit, and the other fields are copied from the hit's own row just after that run.
struct Spawn {
    int start_frame, type, lifetime, motion, pose;
};

// Sets up a shown battle with the hero in cell 12 and the goblin in cell 15. Tests either run a
// whole art through start and play, or fill one script row by hand and step it with run_object.
// Every expected displacement is measured from the actor's x of 400 and y of 300.
class ArtScripts : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        BattleUnitRecord& u = put(SIDE0, 0, HERO, 12);
        put(SIDE1, 0, GOBLIN, TARGET_CELL);
        // The unit must point at the actor row, and the row's owner at the unit, so that a script
        // which knows only its user can move the right actor.
        u.actor = ACTOR;
        BattleObjectRecord& a = g_battle_objects[ACTOR];
        a.type = OBJECT_TYPE_ACTOR;
        a.layer = EFFECT_LAYER_ACTORS;
        a.owner = USER;
        a.alpha = 255;
        a.lifetime = BATTLE_OBJECT_PERMANENT;
        a.x = 400;
        a.y = 300;
        ArtRecord& art = g_arts[HERO][SLOT];
        art.art_type = 1;
        art.action_frames = 20;  // c = 20
        art.hits = 3;
    }
    // The start row of an art of the type, as the action start makes it.
    static int start(int type) {
        const int row = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[row];
        o.type = type;
        // Frame -1 gives the row one run before frame 0, in which no hit starts. This is the
        // leading 1 in the run count that ThreeHitsAtTheArtInterval expects.
        o.frame = -1;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = USER;
        o.target = TARGET_CELL;
        o.art_slot = SLOT;
        unit(SIDE0, 0).action_object = row;
        return row;
    }
    // Runs layer 1 until the start row ends; the hits it spawned and the start frame at
    // which the unit was released.
    static std::vector<Spawn> play(int row, int hit_type, int* released_at, int* runs) {
        std::vector<Spawn> spawns;
        // Rows already recorded as live hits. A hit stays in its row for many runs, so without
        // this set it would be counted once per run.
        std::set<int> seen;
        *released_at = -1;
        *runs = 0;
        // A type of 0 marks a row that has ended. The cap of 20000 runs keeps a script that never
        // ends from hanging the test.
        while (g_battle_objects[row].type != 0 && *runs < 20000) {
            // Read before the run, because running the layer moves the row on to its next frame.
            const int frame = g_battle_objects[row].frame;
            run_object_layer(EFFECT_LAYER_LOGIC);
            ++*runs;
            if (*released_at < 0 && unit(SIDE0, 0).action_done == 1) *released_at = frame;
            for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
                const BattleObjectRecord& h = g_battle_objects[r];
                if (h.type != hit_type || h.parent != row) {
                    seen.erase(r);  // a freed row may carry the next hit
                    continue;
                }
                if (!seen.insert(r).second) continue;
                spawns.push_back({frame, h.type, h.lifetime, h.motion, h.pose});
            }
        }
        return spawns;
    }
};

TEST_F(ArtScripts, ThreeHitsAtTheArtInterval) {
    int released = 0, runs = 0;
    const int row = start(20);
    const auto hits = play(row, 21, &released, &runs);
    // An assertion that stops the test, since the loop below indexes three entries.
    ASSERT_EQ(hits.size(), 3u);
    // With an interval of 20 the first hit lasts 20 frames and the later ones 14, and each starts
    // where the one before it ends: 0, 0 + 20 = 20, 20 + 14 = 34.
    const Spawn expected[] = {{0, 21, 20, 10, 50}, {20, 21, 14, 19, 0}, {34, 21, 14, 19, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hits[i].start_frame, expected[i].start_frame) << "hit " << i;
        EXPECT_EQ(hits[i].lifetime, expected[i].lifetime) << "hit " << i;
        EXPECT_EQ(hits[i].motion, expected[i].motion) << "hit " << i;
        EXPECT_EQ(hits[i].pose, expected[i].pose) << "hit " << i;
    }
    EXPECT_EQ(released, ART_SCRIPT_RELEASE);
    // The row can still be read here: ending it sets the type to 0 but leaves the last frame in
    // place.
    EXPECT_EQ(g_battle_objects[row].frame, ART_SCRIPT_END);
    // After the last hit at 34 the row jumps to 9984 - 14 and counts on to 9999.
    EXPECT_EQ(runs, 1 + 35 + (ART_SCRIPT_END - (ART_SCRIPT_JUMP - 14) - 1));
}

TEST_F(ArtScripts, HitCountsAreClampedSoEveryStartReachesItsBand) {
    // hits is the count set on the art and played is the count that must come out: 0 is raised to
    // 1, 15 is cut to 10, while 1 and 5 pass unchanged.
    struct Case {
        int type, hit_type, hits, played;
    } cases[] = {{20, 21, 0, 1}, {38, 39, 15, 10}, {41, 42, 1, 1}, {43, 44, 5, 5}};
    for (const Case& c : cases) {
        // Called again for each case so that the unit, actor and art start from the same values.
        // It also sets hits back to 3, so the case's own count has to be written after it.
        SetUp();
        g_arts[HERO][SLOT].hits = c.hits;
        int released = 0, runs = 0;
        const auto hits = play(start(c.type), c.hit_type, &released, &runs);
        EXPECT_EQ(static_cast<int>(hits.size()), c.played) << "type " << c.type << " hits " << c.hits;
        EXPECT_EQ(released, ART_SCRIPT_RELEASE);
        // Ten hits at an interval of 20 start by frame 20 + 8 * 14 = 132, so a limit of 400 leaves
        // ample room. A row that counted up to the release at 9990 without the jump would need
        // thousands of runs.
        EXPECT_LT(runs, 400) << "no five-minute lock";
        // In the scripts other than 20, the later hits cycle their motion through 1, 2, 3, 0, so
        // the tenth hit, index 9, has motion 1.
        for (size_t i = 1; i < hits.size() && c.type != 20; ++i)
            EXPECT_EQ(hits[i].motion, static_cast<int>(i % 4));
    }
    // Indexes count from 0, so index 4 is the fifth hit: 20 + 3 * 14 = 62.
    EXPECT_EQ(art_hit_frame(20, 4), 62);
    // Seven tenths of 5 is 3.5, cut down to 3.
    EXPECT_EQ(art_hit_lifetime(5, 2), 3);
}

TEST_F(ArtScripts, AFreezeDelaysAHitAndItsResolutionWithoutRepeatingThem) {
    const int row = start(20);
    // Places the row directly on frame 20, where the second hit is due, and freezes it there. The
    // hit must wait for the first free run and then start just once.
    g_battle_objects[row].frame = 20;
    g_battle_objects[row].value = 1;
    g_battle_objects[row].frozen = 1;
    for (int k = 0; k < 3; ++k) run_object_layer(EFFECT_LAYER_LOGIC);
    int hits = 0, hit_row = 0;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (g_battle_objects[r].type == 21) ++hits, hit_row = r;
    EXPECT_EQ(hits, 0);
    g_battle_objects[row].frozen = 0;
    run_object_layer(EFFECT_LAYER_LOGIC);
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (g_battle_objects[r].type == 21) ++hits, hit_row = r;
    ASSERT_EQ(hits, 1);
    // The hit resolves on its frame L - 1 (13): execute_art rewrites row 0 for the goblin
    // then. A marker no resolution writes shows when that happens.
    BattleObjectRecord& h = g_battle_objects[hit_row];
    while (h.frame < 13) run_object(hit_row);
    g_hit_results[0].target = -1;
    g_hit_results[0].result = -1;
    // The freeze falls on the very frame that resolves the hit, so the two runs below must neither
    // resolve it nor move it past that frame.
    h.frozen = 1;
    run_object(hit_row);
    run_object(hit_row);
    EXPECT_EQ(g_hit_results[0].target, -1) << "not while frozen";
    EXPECT_EQ(g_hit_results[0].result, -1) << "not while frozen";
    h.frozen = 0;
    run_object(hit_row);
    EXPECT_EQ(g_hit_results[0].target, make_unit_code(SIDE1, 0)) << "resolved on the first free frame";
    EXPECT_GE(g_hit_results[0].result, 1) << "resolved on the first free frame";
    EXPECT_EQ(h.type, 0) << "and the hit ends";
}

TEST_F(ArtScripts, TheFirstHitTurnsTheUserAndSwings) {
    g_battle_objects[ACTOR].mirror = 0;
    const int hit = alloc_battle_object();
    BattleObjectRecord& h = g_battle_objects[hit];
    // Clears whatever the allocated row held, so the hit begins at frame 0 and the single run
    // below is its first.
    h = BattleObjectRecord{};
    h.type = 21;
    h.layer = EFFECT_LAYER_LOGIC;
    h.lifetime = 20;
    h.owner = USER;
    h.target = TARGET_CELL;
    h.art_slot = SLOT;
    h.motion = 10;
    h.colour = 180105105;
    run_object(hit);
    EXPECT_EQ(g_battle_objects[ACTOR].mirror, 1) << "the target stands to the right";
    // The first frame also moves the actor down by one, from 300 to 301.
    EXPECT_EQ(g_battle_objects[ACTOR].y, 301);
    EXPECT_EQ(h.value, 10);
    int swings = 0;
    // The swing is found by its type, as its row is not known here. Its lifetime and colour must
    // equal those set on the hit above.
    for (const BattleObjectRecord& s : g_battle_objects)
        if (s.type == 15) {
            ++swings;
            EXPECT_EQ(s.picture, 18);
            EXPECT_EQ(s.angle, 90);
            EXPECT_EQ(s.lifetime, 20);
            EXPECT_EQ(s.colour, 180105105);
        }
    EXPECT_EQ(swings, 1);
}

TEST_F(ArtScripts, LaterHitScriptsLungeAndStepBack) {
    // dx is the net shift over the whole hit, written as the sum of its moves. For type 42 that is
    // 10 - 40 + 25 = -5, or +5 when mirrored, and for type 44 it is 6 - 40 + 25 = -9.
    struct Case {
        int type, mirror, pose_after, dx;
    } cases[] = {
        {42, 0, 17, 2 * 5 - 4 * 10 + 25}, {42, 1, 17, -(2 * 5 - 4 * 10 + 25)}, {44, 0, 13, 2 * 3 - 40 + 25}};
    for (const Case& c : cases) {
        SetUp();
        g_battle_objects[ACTOR].mirror = c.mirror;
        g_battle_sides[SIDE0].slots[0].cell = 12;
        const int hit = alloc_battle_object();
        BattleObjectRecord& h = g_battle_objects[hit];
        h.type = c.type;
        h.layer = EFFECT_LAYER_LOGIC;
        h.lifetime = 14;
        h.owner = USER;
        h.target = 12;  // same column: the facing stays
        h.art_slot = SLOT;
        while (h.type != 0) run_object(hit);
        EXPECT_EQ(g_battle_objects[ACTOR].pose, c.pose_after) << c.type;
        EXPECT_EQ(g_battle_objects[ACTOR].x - 400, c.dx) << c.type << " mirror " << c.mirror;
    }
}

TEST_F(ArtScripts, WeaponSwingVariants) {
    // first_pose and first_dx hold after one run, end_pose and total_dx once the swing has ended.
    // Variants 0 to 3 move by 5 and come back, 4 leaves the actor 12 to the left, and 7 changes
    // neither pose nor position.
    struct Case {
        int v, first_pose, first_dx, end_pose, total_dx;
    } cases[] = {{0, 1, 5, 7, 0},  {1, 5, 5, 1, 0},   {2, 1, 5, 9, 0},
                 {3, 9, -5, 1, 0}, {4, 2, 0, 1, -12}, {7, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        g_battle_objects[ACTOR].pose = 0;
        const int swing = alloc_battle_object();
        BattleObjectRecord& s = g_battle_objects[swing];
        s.type = 40;
        s.layer = EFFECT_LAYER_LOGIC;
        s.lifetime = 10;
        s.owner = USER;
        s.motion = c.v;
        run_object(swing);
        EXPECT_EQ(g_battle_objects[ACTOR].pose, c.first_pose) << "v " << c.v;
        EXPECT_EQ(g_battle_objects[ACTOR].x - 400, c.first_dx) << "v " << c.v;
        while (s.type != 0) run_object(swing);
        EXPECT_EQ(g_battle_objects[ACTOR].pose, c.end_pose) << "v " << c.v;
        EXPECT_EQ(g_battle_objects[ACTOR].x - 400, c.total_dx) << "v " << c.v;
    }
}

TEST_F(ArtScripts, HitSparkFlashCopyAndTwelveSparks) {
    spawn_hit_spark(0, ACTOR, 60, 60, 255000000, 1, 37);
    int flashes = 0, copies = 0, sparks = 0;
    for (const BattleObjectRecord& o : g_battle_objects) {
        if (o.type != OBJECT_TYPE_PARTICLE) continue;
        // Each comparison adds 1 when every condition holds, so the sums count matching particles.
        // The flash alone is matched by the sound and mirror passed in, at the full scale of 60.
        flashes += o.picture == 12 && o.sound == 37 && o.mirror == 1 && o.scale_x == 60;
        // The copy has three fifths of the scale, 60 * 3 / 5 = 36, and carries no sound, so it
        // does not repeat the sound of the flash.
        copies += o.picture == 1 && o.scale_x == 36 && o.colour == 255000000 && o.sound == 0;
        // A spark counts only if it has some velocity, so one that stood still would make the
        // total fall short of twelve.
        sparks += o.picture == 9 && o.colour == 255000000 && (o.vx != 0 || o.vy != 0);
    }
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(sparks, 12);
}

}  // namespace
