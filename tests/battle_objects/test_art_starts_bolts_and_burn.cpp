// The weapon-speed start 218 (hits of type 39 whatever the weapon, on the weapon-speed
// schedule, its burst at frame 0), the projectile start 228 (shots at 5, 10, 16, the dark
// tint, the glow copy every fourth frame, re-picked targets for a random area, the child
// wait), the bolt of a bolt art (type 12: its wind-up, flight, trail and one hit), the
// support timelines 51 and 52 (pillar or sparkles on a unit helped, the miss sign on one
// missed), the support particles by effect code, the multi-hit art's hit by the user's
// weapon kind, the bow's shots of the weapon-speed start 217 and the burn 108 a charged lunge leaves at each struck target, run frame by frame
// on the small battle with seeded random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <cstring>
#include <vector>

#include "battle_fixture.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_100_109.h"
#include "battle_objects/object_types_215_237.h"
#include "battle_objects/object_types_4_19.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/support_scripts.h"
#include "kit.h"
#include "kit/core/kit_core.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

using namespace art_test;

// Item row the tests dress up as the hero's weapon. SetUp and TearDown both blank it, so a test
// may set just the fields it needs.
constexpr int WEAPON = 40;
// Number of calls to count_resolution since SetUp or since a test set it back to 0. The tests
// compare it before and after a run to find the frame of a resolution.
int g_resolved = 0;

// Must hold no more rows than g_hit_results, since count_resolution copies it there index by
// index. SetUp refills it, so a test that replaces it does not affect the next one.
std::vector<HitResultRecord> g_results;

// Each resolution gives the rows of g_results (the goblin hit for 5 unless a test says else).
void count_resolution(int, int, int, int, int) {
    ++g_resolved;
    // Wiped first, so that rows behind the scripted ones read as empty and a shorter list leaves
    // nothing of an earlier resolution behind.
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    for (size_t i = 0; i < g_results.size(); ++i) g_hit_results[i] = g_results[i];
}

// A hero and a goblin face each other with grounded actors, and a scripted resolver replaces the
// drawn hit results. A test starts a script with start(), then either runs a single row by hand
// with run_object, which leaves the rows it spawns as they were made, or runs whole frames with
// step().
class ArtStartsBoltsAndBurn : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Seeding here and clearing the queue next gives each test the same draws whichever tests
        // ran before. Values that are drawn are still checked as ranges rather than exact numbers.
        SeedRand(218);
        kit_clear_rand_queue();
        battle().mode = BATTLE_MODE_SHOWN;
        put(SIDE0, 0, HERO, HERO_CELL).actor = HERO_ACTOR;
        put(SIDE1, 0, GOBLIN, TARGET_CELL).actor = GOBLIN_ACTOR;
        unit(SIDE1, 0).side_flag = 1;
        // Colours are packed in decimal, three digits to a part: 255255255 is 255, 255, 255.
        make_grounded_actor(HERO_ACTOR, USER, HERO_CELL).colour = 255255255;
        make_grounded_actor(GOBLIN_ACTOR, FOE, TARGET_CELL).colour = 255255255;
        ArtRecord& a = art();
        a.art_type = 1;
        // The expected schedules below follow from these numbers. With 20 action frames and 3
        // hits, start 218 sends its second hit 20 frames after its first, and the tint of start
        // 228 lasts 20 * 3 + 30 = 90 frames.
        a.action_frames = 20;
        a.hits = 3;
        // The millions digit is the area kind, so this is kind 1. The random area test below uses
        // 7000000 for kind 7.
        a.area = 1000000;
        g_items[WEAPON] = {};
        g_resolved = 0;
        g_results = {result(FOE, 1, 5)};
        g_script_resolver = count_resolution;
    }
    // The resolver, the item row and the draw queue are globals that outlive the fixture, so they
    // are put back before the base class tears down its part.
    void TearDown() override {
        g_script_resolver = nullptr;
        g_items[WEAPON] = {};
        kit_clear_rand_queue();
        BattleFixture::TearDown();
    }
    // Gives the record itself, not a copy, so a test edits the art in place, in most cases before
    // it starts the script that reads it.
    static ArtRecord& art() { return g_arts[HERO][SLOT]; }
    static int start(int type) { return start_art_row(type); }
    // Runs one frame of all layers, logic first, so a row spawned by a logic script into a later
    // layer can already run in the same frame. It does not clear the ran marks: the caller does
    // that before the next step.
    static void step() {
        for (int layer : {EFFECT_LAYER_LOGIC, EFFECT_LAYER_UNDER, EFFECT_LAYER_ACTORS, EFFECT_LAYER_OVER,
                          EFFECT_LAYER_NUMBERS, EFFECT_LAYER_BANNERS, EFFECT_LAYER_TOP})
            run_object_layer(layer);
    }
    // Frees every row but the units' actors and the rows kept.
    static void clear_effects(std::initializer_list<int> keep = {}) {
        // Row 0 is left out here and in the other searches, because the tests use index 0 to mean
        // that there is no row.
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            const BattleObjectRecord& o = g_battle_objects[r];
            // Glow copies have the actor type too, but their link names the actor they copy. A
            // link of 0 therefore marks a unit's own actor, and the copies are freed with the
            // other effects.
            const bool actor = o.type == OBJECT_TYPE_ACTOR && o.link == 0;
            if (!actor && std::find(keep.begin(), keep.end(), r) == keep.end()) g_battle_objects[r] = {};
        }
    }
    // Lists the rows in rising order. Callers take back() as the newest child, which holds as long
    // as later children land in higher rows.
    static std::vector<int> children(int parent, int type) {
        std::vector<int> rows;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == type && g_battle_objects[r].parent == parent) rows.push_back(r);
        return rows;
    }
};

// Runs the start row alone, so its bursts and hits keep the values they were made with. A change
// of the row's value marks a frame in which a hit was sent, and the last child of type 39 is then
// taken as that hit.
TEST_F(ArtStartsBoltsAndBurn, WeaponSpeedStart218SendsHitsOfType39WhateverTheWeapon) {
    // A bow would make 217 shoot; 218 strikes with type 39 all the same.
    g_items[WEAPON].type = 7;
    g_items[WEAPON].kind = 6;
    unit(SIDE0, 0).action_item = WEAPON;
    g_characters[HERO].equipment[0] = WEAPON;
    const int row = start(218);
    BattleObjectRecord& o = g_battle_objects[row];
    std::vector<int> sent;
    std::vector<int> hit_rows;
    // Begins at -1 because the start row does, so f equals the row's own frame until the last hit
    // makes its count jump.
    for (int f = -1; f < 60; ++f) {
        const int before = o.value;
        run_object(row);
        // The row is driven by hand, so its ran mark is cleared by hand as well before it is run
        // again.
        o.ran = 0;
        if (f == 0) {
            EXPECT_EQ(o.colour, 240105105) << "its colour when the art gives none";
            // Six bursts at the user, the copy of the first with the start's sound.
            std::vector<int> bursts, copies;
            for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
                if (g_battle_objects[r].type != OBJECT_TYPE_PARTICLE) continue;
                // The two pictures tell the bursts from their copies. Both lists are in row order,
                // so entry k of one belongs to entry k of the other.
                if (g_battle_objects[r].picture == 1) bursts.push_back(r);
                if (g_battle_objects[r].picture == 78) copies.push_back(r);
            }
            ASSERT_EQ(bursts.size(), 6u);
            ASSERT_EQ(copies.size(), 6u);
            for (int k = 0; k < 6; ++k) {
                // A negative frame is a delayed start: burst 0 begins at once, burst 5 has frame
                // -5 and begins five frames later.
                EXPECT_EQ(g_battle_objects[bursts[k]].frame, -k);
                EXPECT_EQ(g_battle_objects[bursts[k]].colour, 240105105);
                // Six copies appear, but the sound is carried by the first alone, so it is played
                // once for the whole group.
                EXPECT_EQ(g_battle_objects[copies[k]].sound, k == 0 ? 128 : 0);
                EXPECT_EQ(g_battle_objects[copies[k]].lifetime, g_battle_objects[bursts[k]].lifetime - 2);
            }
            EXPECT_EQ(g_battle_objects[HERO_ACTOR].pose, 0);
        }
        if (o.value != before) {
            sent.push_back(f);
            const std::vector<int> hits = children(row, 39);
            hit_rows.push_back(hits.empty() ? 0 : hits.back());
        }
        // The counter is checked only while the row lives, as it is the running script that holds
        // the user's wait at 30.
        if (f >= 0 && o.type == 218) {
            EXPECT_EQ(unit(SIDE0, 0).wait_counter, 30) << f;
        }
    }
    // c is the art's action length and d the length of the later hits. Each hit goes out when the
    // one before has had its time: 6, then 6 + 20 = 26, then 26 + 14 = 40.
    const int c = 20, d = 14;
    EXPECT_EQ(sent, (std::vector<int>{6, c + 6, c + 6 + d}));
    ASSERT_EQ(hit_rows.size(), 3u);
    EXPECT_TRUE(children(row, 138).empty());
    for (size_t i = 0; i < hit_rows.size(); ++i) {
        ASSERT_NE(hit_rows[i], 0);
        BattleObjectRecord& h = g_battle_objects[hit_rows[i]];
        EXPECT_EQ(h.lifetime, i == 0 ? c : d);
        EXPECT_EQ(h.target, TARGET_CELL);
        EXPECT_EQ(h.colour, 240105105);
        // The variant follows the hit's index and wraps after four, so three hits get 0, 1 and 2.
        EXPECT_EQ(object_variant(h), static_cast<int>(i) % 4);
        EXPECT_EQ(object_hit_zoom(h), i == 0 ? 50 : 0);
        EXPECT_EQ(object_first_hit(h), i == 0 ? 1 : 0);
    }
    // From the last hit on it counts from 9984 less that hit's length: at 9990 the user is
    // released, at 9999 the row is gone.
    EXPECT_EQ(o.frame, 9984 - d + 1 + (59 - (c + 6 + d)));
    // The last hit at frame 40 sets the count to 9984 - 14 = 9970, and the run of frame 59 leaves
    // it at 9990. The release belongs to the run that starts from 9990, so it has not happened
    // yet.
    EXPECT_EQ(unit(SIDE0, 0).action_done, 0);
    run_object(row);
    o.ran = 0;
    EXPECT_EQ(unit(SIDE0, 0).action_done, 1);
    // The releasing run left the count at 9991. Seven more bring it to 9998 with the row still
    // there, and the run after them reaches 9999 and frees it.
    for (int f = 0; f < 7; ++f) run_object(row), o.ran = 0;
    EXPECT_EQ(o.type, 218);
    run_object(row);
    EXPECT_EQ(o.type, 0);
}

// Uses step() so that the shots really fly and strike: the start waits for its children and would
// not end if its row were run alone. The limit of 200 frames stops the loop if it fails to end.
TEST_F(ArtStartsBoltsAndBurn, ProjectileStart228ShootsAt5And10And16UnderADarkTintAndWaitsForItsShots) {
    art().glow = 2100100;  // an additive glow copy
    const int row = start(228);
    BattleObjectRecord& o = g_battle_objects[row];
    std::vector<int> shot_frames, glow_frames;
    int tint = 0;
    int release = -1;
    for (int f = -1; f < 200 && o.type == 228; ++f) {
        const int before = o.value;
        step();
        // Done for the whole table, since step() runs spawned rows as well as the start.
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) g_battle_objects[r].ran = 0;
        // A glow copy made this frame has run at most once.
        int glows = 0;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            const BattleObjectRecord& g = g_battle_objects[r];
            // The link sets a copy apart from the hero's actor, and the small frame sets a new
            // copy apart from older ones that are still fading. Without the frame test a copy
            // would be counted again in later frames.
            glows += g.type == OBJECT_TYPE_ACTOR && g.link == HERO_ACTOR && g.frame <= 1;
            if (g.type == OBJECT_TYPE_SCREEN_TINT) tint = r;
        }
        if (glows > 0) glow_frames.push_back(f);
        // The type is checked as well, because a freed row may lose its value and that change
        // would look like another shot.
        if (o.type == 228 && o.value != before) shot_frames.push_back(f);
        if (f == 0) {
            ASSERT_NE(tint, 0);
            const BattleObjectRecord& t = g_battle_objects[tint];
            EXPECT_EQ(t.blend, 4);
            EXPECT_EQ(t.colour, 0);
            EXPECT_EQ(t.alpha, 30);
            EXPECT_EQ(t.lifetime, 20 * 3 + 30);
            EXPECT_EQ(t.pose, 0);
            EXPECT_EQ(t.pose_end, 4);
            EXPECT_EQ(t.link, 255);
            EXPECT_EQ(o.colour, 180177203) << "no element: the start's own colour";
        }
        // Keeps the first frame at which the flag is seen, as the flag can stay at 1 for the rest
        // of the loop.
        if (release < 0 && unit(SIDE0, 0).action_done == 1) release = f;
    }
    EXPECT_EQ(shot_frames, (std::vector<int>{5, 10, 16}));
    ASSERT_GE(glow_frames.size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(glow_frames[k], static_cast<int>(4 * k)) << "every fourth frame";
    EXPECT_EQ(release, 16) << "the chain flag as the last shot leaves";
    EXPECT_EQ(g_resolved, 3) << "each shot strikes on contact";
    EXPECT_NE(o.type, 228) << "gone once its shots are";
}

// Only the start row is run, so the shots stay in the state they were made in: frame 0, full
// lifetime and one hit left.
TEST_F(ArtStartsBoltsAndBurn, ShotsOf228CarryTheirIndexZoomAndAFreshTargetForARandomArea) {
    const int row = start(228);
    BattleObjectRecord& o = g_battle_objects[row];
    std::vector<int> shots;
    for (int f = -1; f <= 16; ++f) {
        run_object(row);
        o.ran = 0;
        const std::vector<int> now = children(row, 229);
        // Shots are not run and so cannot vanish here, which means a longer list can only come
        // from a new shot.
        if (now.size() > shots.size()) shots.push_back(now.back());
    }
    ASSERT_EQ(shots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        BattleObjectRecord& p = g_battle_objects[shots[i]];
        EXPECT_EQ(p.lifetime, 60);
        EXPECT_EQ(p.frame, 0);
        EXPECT_EQ(object_variant(p), i % 3);
        EXPECT_EQ(object_hits_left(p), 1);
        EXPECT_EQ(object_hit_zoom(p), i == 0 ? 50 : 0);
        EXPECT_EQ(p.target, TARGET_CELL);
    }
    // The last shot at frame 16 moves the count into the 9000 range, where the start waits for its
    // children instead of counting on from 17.
    EXPECT_EQ(o.frame, 9001);

    // A shot in its wind-up vanishes once its start is gone.
    o.type = 0;
    run_object(shots[0]);
    EXPECT_EQ(g_battle_objects[shots[0]].type, 0);

    // Area kind 7: every shot picks its own target among the foes, zoom 70.
    clear_effects();
    art().area = 7000000;
    // Two more goblins give the pick three possible cells. The choice is drawn, so the check below
    // accepts any of the three.
    put(SIDE1, 1, GOBLIN + 1, 17);
    put(SIDE1, 2, GOBLIN + 2, 25);
    const int area = start(228);
    for (int f = -1; f <= 16; ++f) {
        run_object(area);
        g_battle_objects[area].ran = 0;
    }
    const std::vector<int> picked = children(area, 229);
    ASSERT_EQ(picked.size(), 3u);
    for (int r : picked) {
        // For this area kind the zoom goes to all three shots, while with kind 1 the first shot
        // alone gets one.
        EXPECT_EQ(object_hit_zoom(g_battle_objects[r]), 70);
        const int cell = g_battle_objects[r].target;
        EXPECT_TRUE(cell == TARGET_CELL || cell == 17 || cell == 25) << cell;
    }
}

// Follows one bolt by its own frame: a wait in the hand up to frame 12, with the swing at frame 8,
// then the flight until contact. Only the bolt's row is run, so the pictures and particles it
// spawns stay as made unless the bolt itself changes them.
TEST_F(ArtStartsBoltsAndBurn, BoltWindsUpFliesWithItsTrailAndStrikesOnce) {
    // The bolt alone, its timeline row standing still as the unit's action.
    const int timeline = alloc_battle_object();
    g_battle_objects[timeline].type = OBJECT_TYPE_BOLT_ART;
    g_battle_objects[timeline].layer = EFFECT_LAYER_LOGIC;
    g_battle_objects[timeline].owner = USER;
    unit(SIDE0, 0).action_object = timeline;
    // Makes a bolt at frame 0. The motion picks the swing (1 gives style 21), link holds the hits
    // it may still land, and parent names the row that waits for it.
    auto make_bolt = [&](int motion) {
        const int row = alloc_battle_object();
        BattleObjectRecord& b = g_battle_objects[row];
        b.type = OBJECT_TYPE_BOLT;
        b.lifetime = 60;
        b.layer = EFFECT_LAYER_LOGIC;
        b.owner = USER;
        b.target = TARGET_CELL;
        b.art_slot = SLOT;
        b.colour = 100200255;
        b.motion = motion;
        b.pose = 1;
        b.link = 1;
        b.parent = timeline;
        return row;
    };
    // Set to 0 so that the turn towards the target, checked after the first run, shows as a
    // change.
    g_battle_objects[HERO_ACTOR].mirror = 0;
    const int row = make_bolt(1);
    BattleObjectRecord& b = g_battle_objects[row];
    auto run = [&] {
        run_object(row);
        b.ran = 0;
    };
    run();  // frame 0
    const BattleGridCellRecord& cell = g_battle_grid[TARGET_CELL];
    // The goal packs a point as x * 10000 + y, so 7430404 would be x 743, y 404. The point is
    // drawn within 10 px of the cell's x + 337 and y + 304, hence the ranges below.
    const int gx = b.goal / 10000, gy = b.goal % 10000;
    EXPECT_TRUE(gx >= cell.x + 327 && gx <= cell.x + 347) << gx;
    EXPECT_TRUE(gy >= cell.y + 294 && gy <= cell.y + 314) << gy;
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].mirror, 1) << "the user turns to the cell on his right";
    EXPECT_LT(std::abs(b.x - g_battle_objects[HERO_ACTOR].x), 40);
    const int x_at_rest = b.x;
    while (b.frame < 8) run();
    EXPECT_EQ(b.x, x_at_rest) << "it waits in the hand through its wind-up";
    run();  // frame 8: the swing of style 21 for motion 1
    std::vector<int> swings;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (g_battle_objects[r].type == OBJECT_TYPE_SWING_POSE) swings.push_back(r);
    ASSERT_EQ(swings.size(), 1u);
    EXPECT_EQ(g_battle_objects[swings[0]].motion, 21);
    EXPECT_EQ(g_battle_objects[swings[0]].colour, 100200255);
    while (b.frame < 12) run();
    run();  // frame 12: the flying picture, its copy and the muzzle flash
    // The bolt keeps the row indices of its flying picture and that picture's copy in pose_end and
    // flicker.
    const int fly = b.pose_end, copy = b.flicker;
    ASSERT_TRUE(fly > 0 && copy > 0);
    EXPECT_EQ(g_battle_objects[fly].picture, 14);
    EXPECT_EQ(g_battle_objects[fly].parent, row);
    // Made during frame 12 of a life of 60, the picture gets the 47 frames that remain after this
    // one.
    EXPECT_EQ(g_battle_objects[fly].lifetime, 60 - 13);
    EXPECT_EQ(g_battle_objects[copy].picture, 13);
    EXPECT_EQ(g_battle_objects[copy].scale_x, 35);
    EXPECT_EQ(battle().camera_zoom, 70);
    EXPECT_EQ(battle().camera_focus, row);
    std::vector<int> muzzle;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (g_battle_objects[r].type == OBJECT_TYPE_PARTICLE && g_battle_objects[r].picture == 10)
            muzzle.push_back(r);
    ASSERT_EQ(muzzle.size(), 1u);
    EXPECT_EQ(g_battle_objects[muzzle[0]].sound, 10);
    EXPECT_EQ(g_battle_objects[muzzle[0]].mirror, 1);

    // Flight: one puff a frame, moving right, until it strikes the goblin once.
    int puffs = 0, frames = 0;
    const int x_launch = b.x;
    // A positive link means the hit is still to come, and the strike sets it to -1. The cap of 40
    // frames keeps a bolt that misses from looping forever.
    while (b.link > 0 && frames < 40) {
        const int before = count_rows(OBJECT_TYPE_PARTICLE);
        run();
        ++frames;
        // Particles are not run here, so none expire and the difference is exactly what the bolt
        // made in this frame.
        puffs += count_rows(OBJECT_TYPE_PARTICLE) - before;
    }
    ASSERT_EQ(b.link, -1) << "struck within " << frames << " frames";
    EXPECT_GT(b.x, x_launch);
    EXPECT_EQ(g_resolved, 1);
    // One frame is allowed without a puff, as the frame of the strike need not leave one.
    EXPECT_GE(puffs, frames - 1);
    EXPECT_EQ(b.vx, 0) << "it stops where it struck";
    EXPECT_EQ(b.parent, 0) << "the timeline no longer waits for it";
    // The strike moves the flying picture on to its last frames, so it runs out soon instead of
    // living its full 47.
    EXPECT_GE(g_battle_objects[fly].frame, g_battle_objects[fly].lifetime - 4);
    // Further runs must not resolve again, although the bolt's row may stay for a while after its
    // hit.
    for (int f = 0; f < 5; ++f) run();
    EXPECT_EQ(g_resolved, 1);

    // A bolt whose unit has moved on to another action vanishes in its wind-up.
    const int cut = make_bolt(0);
    // Frame 5 lies within the wind-up, before the launch at frame 12. Clearing the unit's action
    // next is what makes the bolt give up.
    g_battle_objects[cut].frame = 5;
    unit(SIDE0, 0).action_object = 0;
    run_object(cut);
    EXPECT_EQ(g_battle_objects[cut].type, 0);
}

// Runs both timelines on the same two goblins, one helped and one missed. The particles made in
// the resolving frame are collected and sorted by picture, to show that each type makes its own
// effect and not the other's.
TEST_F(ArtStartsBoltsAndBurn, SupportTimelinesResolveAtFrame30WithAPillarOrSparklesAndAMissSign) {
    // A second goblin, missed.
    constexpr int OTHER_ACTOR = 32;
    const int other = make_unit_code(SIDE1, 1);
    put(SIDE1, 1, GOBLIN + 1, 17).actor = OTHER_ACTOR;
    make_grounded_actor(OTHER_ACTOR, other, 17);
    // Result 1 is a hit and result 2 a miss. The 30 is the number looked for at the end.
    g_results = {result(FOE, 1, 30), result(other, 2, 0)};
    art().effect_colour = 105255105;
    for (int type : {51, 52}) {
        SCOPED_TRACE(type);
        clear_effects();
        g_resolved = 0;
        const int row = start(type);
        BattleObjectRecord& o = g_battle_objects[row];
        // Skips the start's frame -1, so that f equals the row's frame from the first run.
        o.frame = 0;
        // Reset on each pass, so that pose 6 is proved to come from this timeline and not from the
        // one before.
        g_battle_objects[HERO_ACTOR].pose = 0;
        int resolved_at = -1, last = -1;
        std::vector<int> made;
        for (int f = 0; f < 60 && o.type == type; ++f) {
            const int before = g_resolved;
            // Lowest free row before the run. The search for new particles starts there, which
            // leaves out the rows already taken below it.
            const int first_new = [] {
                for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
                    if (g_battle_objects[r].type == 0) return r;
                return 0;
            }();
            run_object(row);
            o.ran = 0;
            last = f;
            if (f == 0) {
                EXPECT_EQ(g_battle_objects[HERO_ACTOR].pose, 6);
                EXPECT_EQ(battle().camera_zoom, 50);
                ASSERT_EQ(count_rows(OBJECT_TYPE_POWER_FLASH), 1);
            }
            // The last run frees the row, so the wait is checked only while the timeline still
            // stands.
            if (o.type == type) {
                EXPECT_EQ(unit(SIDE0, 0).wait_counter, 30) << f;
            }
            if (g_resolved != before) {
                resolved_at = f;
                for (int r = first_new; r < BATTLE_OBJECT_ROWS; ++r)
                    if (g_battle_objects[r].type == OBJECT_TYPE_PARTICLE) made.push_back(r);
            }
        }
        EXPECT_EQ(resolved_at, 30);
        EXPECT_EQ(g_resolved, 1);
        EXPECT_EQ(last, 39) << "freed after its frame 39";
        EXPECT_EQ(unit(SIDE0, 0).action_done, 0) << "no release";
        std::vector<int> pillars, sparkles;
        for (int r : made) {
            if (g_battle_objects[r].picture == 62 || g_battle_objects[r].picture == 59) pillars.push_back(r);
            if (g_battle_objects[r].picture == 80) sparkles.push_back(r);
        }
        if (type == 51) {
            // The list is in row order, so the pillar itself comes first and its paler copy
            // second.
            ASSERT_EQ(pillars.size(), 2u);
            const BattleObjectRecord& p = g_battle_objects[pillars[0]];
            const BattleObjectRecord& c = g_battle_objects[pillars[1]];
            EXPECT_EQ(p.picture, 62);
            EXPECT_EQ(p.lifetime, 20);
            EXPECT_EQ(p.anchor, 2);
            EXPECT_EQ(p.colour, 105255105);
            EXPECT_EQ(p.picture_start, 64063000);
            EXPECT_EQ(p.picture_end, 63064000);
            EXPECT_EQ(c.picture, 59);
            EXPECT_EQ(c.alpha, 120);
            EXPECT_EQ(c.colour, 255255255);
            EXPECT_EQ(c.picture_start, 61060000);
            EXPECT_EQ(c.picture_end, 60061000);
            EXPECT_TRUE(sparkles.empty());
        } else {
            ASSERT_EQ(sparkles.size(), 16u);
            for (size_t j = 0; j < sparkles.size(); ++j) {
                const BattleObjectRecord& p = g_battle_objects[sparkles[j]];
                // Sparkles start in pairs, one frame apart, plus a drawn delay of 0 to 5. For j =
                // 7 the shared part is 3, so a frame of -5 means a drawn delay of 2.
                const int delay = -p.frame - static_cast<int>(j) / 2;
                EXPECT_TRUE(delay >= 0 && delay <= 5) << j << ": " << p.frame;
                EXPECT_TRUE(p.lifetime >= 15 && p.lifetime <= 20);
                EXPECT_TRUE(p.scale_x >= 20 && p.scale_x <= 60 && p.scale_y == p.scale_x);
                EXPECT_TRUE(p.vy >= -6 && p.vy <= -3) << p.vy;
                EXPECT_EQ(p.colour, 105255105);
            }
            EXPECT_TRUE(pillars.empty());
        }
        // The missed goblin gets the miss sign, the helped one its number.
        int misses = 0, numbers = 0;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            const BattleObjectRecord& m = g_battle_objects[r];
            // Only the timeline row was run, so signs and numbers are still in the table after it
            // has ended.
            misses += m.type == OBJECT_TYPE_MISS_SIGN && m.owner == other;
            numbers += m.type == OBJECT_TYPE_FLOATING_NUMBER && m.value == 30;
        }
        EXPECT_EQ(misses, 1);
        EXPECT_EQ(numbers, 1);
    }
}

TEST_F(ArtStartsBoltsAndBurn, SupportParticlesByEffectCode) {
    // Expected particles for a first effect code. A count of 0 means that the code shows nothing,
    // as with 36 and 64. Colours lose their leading zeros: 5255255 is 5, 255, 255.
    struct Case {
        int code;
        int count, picture, colour, sound, blend;
    } cases[] = {
        {7, 10, 11, 155155255, 38, 5}, {21, 8, 47, 255005005, 31, 5}, {27, 8, 47, 255005005, 31, 5},
        {30, 8, 47, 255105005, 31, 5}, {35, 8, 47, 155255155, 31, 5}, {45, 8, 47, 5255255, 30, 6},
        {52, 8, 47, 255255255, 30, 6}, {58, 8, 47, 5155255, 30, 6},   {63, 8, 47, 105005105, 30, 6},
        {36, 0, 0, 0, 0, 0},           {64, 0, 0, 0, 0, 0},
    };
    // The row is never run: it serves as the script that the particles are spawned for, and so
    // clear_effects must keep it.
    const int script = start(49);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        clear_effects({script});
        // Codes are packed two digits each, the first on top: code 7 gives 7020304, that is 7, 2,
        // 3, 4. The later codes are filled in to show that the first one alone decides the
        // particles.
        art().support_codes = c.code * 1000000 + 20304;  // later codes 2, 3, 4
        spawn_support_particles(FOE, script);
        std::vector<int> made;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == OBJECT_TYPE_PARTICLE) made.push_back(r);
        ASSERT_EQ(static_cast<int>(made.size()), c.count);
        for (size_t j = 0; j < made.size(); ++j) {
            const BattleObjectRecord& p = g_battle_objects[made[j]];
            EXPECT_EQ(p.picture, c.picture);
            EXPECT_EQ(p.colour, c.colour);
            EXPECT_EQ(p.blend, c.blend);
            EXPECT_EQ(p.sound, j == 0 ? c.sound : 0);
            if (c.picture == 47) {
                EXPECT_EQ(p.frame, -static_cast<int>(j)) << "one ring starts each frame";
            } else {
                EXPECT_TRUE(p.vy >= -4 && p.vy <= -1) << "sparkles rise";
            }
        }
        // Holds for 45, 52, 58 and 63 of the table. The range also leaves out the codes without
        // particles, for which made[0] would not exist.
        if (c.code >= 40 && c.code <= 63) {
            EXPECT_EQ(g_battle_objects[made[0]].scale_x, 100);
            EXPECT_EQ(g_battle_objects[made[0]].motion, 5);
        }
    }
}

// Plays a single hit for each weapon kind and compares the swing at its start and the ring at its
// end. Kinds 2 and 7 share a swing and differ only in the ring's sound, so both ends have to be
// checked.
TEST_F(ArtStartsBoltsAndBurn, MultiHitArtHitSwingsAndRingsByTheWeaponKind) {
    struct Case {
        int kind;
        int swing_sound, swing_size;
        int ring_size, ring_sound;
    } cases[] = {{2, 36, 80, 25, 79},  {7, 36, 80, 25, 81}, {3, 77, 100, 30, 80},
                 {5, 77, 100, 30, 78}, {1, 4, 100, 30, 6},  {0, 4, 100, 30, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        clear_effects();
        g_items[WEAPON] = {};
        // Kind 0 stands for no weapon: the item has no type and the unit's action item is 0. It is
        // expected to look and sound like kind 1.
        g_items[WEAPON].type = c.kind == 0 ? 0 : 7;
        g_items[WEAPON].kind = c.kind;
        unit(SIDE0, 0).action_item = c.kind == 0 ? 0 : WEAPON;
        art().hit = 999;  // the real resolution: a sure hit on the goblin
        art().power = 10;
        const int row = start(21);
        BattleObjectRecord& h = g_battle_objects[row];
        // The hit is run without the art that would send it, so its frame, its length of 12 and
        // its motion are filled in here.
        h.frame = 0;
        h.lifetime = 12;
        h.motion = 1;
        std::vector<int> swings;
        for (int f = 0; f < 12; ++f) {
            run_object(row);
            h.ran = 0;
            if (f == 0)
                for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
                    if (g_battle_objects[r].type == OBJECT_TYPE_SWING_POSE) swings.push_back(r);
        }
        ASSERT_EQ(swings.size(), 1u);
        const BattleObjectRecord& w = g_battle_objects[swings[0]];
        EXPECT_EQ(w.picture, 4);
        EXPECT_EQ(w.sound, c.swing_sound);
        EXPECT_EQ(w.scale_x, c.swing_size);
        EXPECT_EQ(w.motion, 1);
        EXPECT_EQ(h.type, 0);
        ASSERT_EQ(g_hit_results[0].target, FOE) << "resolved at its last frame";
        ASSERT_EQ(g_hit_results[0].result, 1);
        int rings = 0;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            const BattleObjectRecord& p = g_battle_objects[r];
            // Picture, sound and size must all match, so a ring meant for another weapon kind is
            // not counted.
            rings += p.type == OBJECT_TYPE_PARTICLE && p.picture == 19 && p.sound == c.ring_sound &&
                     p.scale_x == c.ring_size;
        }
        EXPECT_EQ(rings, 1);
    }
}

// The loop ends at frame 40, the frame in which the third shot leaves, so the count at the end is
// that of a start that has just begun to wait.
TEST_F(ArtStartsBoltsAndBurn, WeaponSpeedStart217WithABowShootsProjectilesOf90Frames) {
    g_items[WEAPON].type = 7;
    g_items[WEAPON].kind = 8;
    unit(SIDE0, 0).action_item = WEAPON;
    g_characters[HERO].equipment[0] = WEAPON;
    const int row = start(217);
    BattleObjectRecord& o = g_battle_objects[row];
    for (int f = -1; f <= 40; ++f) {
        run_object(row);
        o.ran = 0;
    }
    const std::vector<int> shots = children(row, 138);
    ASSERT_EQ(shots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        BattleObjectRecord& p = g_battle_objects[shots[i]];
        EXPECT_EQ(p.lifetime, 90);
        EXPECT_EQ(object_hits_left(p), 1);
        // This field carries the length a shot was given: 20, the art's action frames, for the
        // first and 10 for the later ones.
        EXPECT_EQ(p.picture_start, i == 0 ? 20 : 10) << "the first shot keeps the action's length";
        EXPECT_EQ(object_hit_zoom(p), i == 0 ? 1 : 0);
        EXPECT_EQ(object_first_hit(p), i == 0 ? 1 : 0);
    }
    // The last shot sets the count to 9984 - 90 = 9894 and the same run advances it to 9895, so
    // 9984 is reached once the shot's life is over.
    EXPECT_EQ(o.frame, 9984 - 90 + 1) << "it waits out the last shot's 90 frames";
}

TEST_F(ArtStartsBoltsAndBurn, BurnThrowsThreeSparksAndAFlashEachFrameUntilItsLifetime) {
    const int row = alloc_battle_object();
    BattleObjectRecord& b = g_battle_objects[row];
    b.type = TYPE_BURN;
    b.layer = EFFECT_LAYER_UNDER;
    b.lifetime = 4;
    b.colour = 243205050;
    b.x = 420;
    b.y = 330;
    for (int f = 0; f < 4; ++f) {
        // Clears the rows above the burn before each run, so that the counts below cover the
        // particles of this frame alone.
        std::memset(g_battle_objects + row + 1, 0,
                    sizeof(BattleObjectRecord) * (BATTLE_OBJECT_ROWS - row - 1));
        run_object(row);
        b.ran = 0;
        std::vector<int> sparks, flashes;
        for (int r = row + 1; r < BATTLE_OBJECT_ROWS; ++r) {
            const BattleObjectRecord& p = g_battle_objects[r];
            // Picture 8 marks a spark. Whatever else appears counts as a flash, so a stray
            // particle would break the count of one.
            if (p.type != OBJECT_TYPE_PARTICLE) continue;
            (p.picture == 8 ? sparks : flashes).push_back(r);
        }
        ASSERT_EQ(sparks.size(), 3u) << f;
        ASSERT_EQ(flashes.size(), 1u) << f;
        for (int r : sparks) {
            const BattleObjectRecord& s = g_battle_objects[r];
            EXPECT_TRUE(s.lifetime >= 8 && s.lifetime <= 14) << s.lifetime;
            EXPECT_TRUE(s.scale_x >= 25 && s.scale_x <= 100 && s.scale_y == s.scale_x);
            EXPECT_EQ(s.colour, 243205050);
            EXPECT_EQ(s.alpha, 140);
            EXPECT_EQ(s.pose_end, 5);
            EXPECT_EQ(s.layer, EFFECT_LAYER_OVER);
            // Thrown three steps out along its velocity from a point within 3 px of the burn.
            EXPECT_NE(std::abs(s.vx) + std::abs(s.vy), 0);
            // Taking three steps of velocity off gives the point it was thrown from: a spark at x
            // 435 with vx 5 started at 420.
            EXPECT_LE(std::abs(s.x - 3 * s.vx - 420), 3);
            EXPECT_LE(std::abs(s.y - 3 * s.vy - 330), 3);
        }
        const BattleObjectRecord& flash = g_battle_objects[flashes[0]];
        EXPECT_EQ(flash.picture, 1);
        EXPECT_EQ(flash.lifetime, 6);
        EXPECT_TRUE(flash.scale_x >= 50 && flash.scale_x <= 80);
        EXPECT_EQ(flash.scale_x_step, 2);
        EXPECT_EQ(flash.alpha, 80);
        EXPECT_EQ(flash.x, 420);
        EXPECT_EQ(flash.y, 330);
    }
    // A lifetime of 4 gives four frames of particles, and the fourth run also frees the row.
    EXPECT_EQ(b.type, 0);

    // Frozen: no particles, no count.
    const int held = alloc_battle_object();
    BattleObjectRecord& h = g_battle_objects[held];
    h.type = TYPE_BURN;
    h.layer = EFFECT_LAYER_UNDER;
    h.lifetime = 4;
    h.frozen = 1;
    run_object(held);
    EXPECT_EQ(h.frame, 0);
    EXPECT_EQ(count_rows(OBJECT_TYPE_PARTICLE), 4);  // the last frame's, left as they were
}

}  // namespace
