// The art scripts of object types 62 to 99: every member's schedule (the frames of its
// strikes, projectiles and resolutions, its release and its end) as one table, and the
// faults mended (a re-pick that found no cell, an empty aimed cell, hit counts outside
// 1 .. 10, timelines cut short), the sweep's particle count, the faded unit's return and
// the impacts 3 to 5. Results come through the scripts' resolver seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle_fixture.h"
#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_timelines.h"
#include "battle_objects/launcher_arts.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/projectile_arts.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/strike_launchers.h"
#include "kit/core/kit_core.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

using namespace art_test;

// The start row's frame at each resolution, the user's power and the art's area then.
struct Call {
    int frame, power, area;
};
std::vector<Call> g_calls;
std::vector<HitResultRecord> g_results;
int g_start_row = 0, g_start_type = 0;
int g_start_frame = 0;
int g_tick = 0;  // frames played since the start row was made
void trace(int row) {
    if (row == g_start_row && g_battle_objects[row].type == g_start_type)
        g_start_frame = g_battle_objects[row].frame;
}
// Records the frame the start row would have without its jumps (it begins at -1).
void scripted(int user, int, int art_slot, int, int) {
    const BattleUnitRecord* u = find_battle_unit(user);
    g_calls.push_back({g_tick - 2, u->power_adjust, g_arts[u->character][art_slot].area});
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    for (size_t i = 0; i < g_results.size(); ++i) g_hit_results[i] = g_results[i];
}

int count_particles(int picture) {
    int n = 0;
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
        n += g_battle_objects[row].type == OBJECT_TYPE_PARTICLE && g_battle_objects[row].picture == picture;
    return n;
}

// What one play of a script showed.
struct Played {
    std::vector<int> spawns;       // the start row's frame when each child of the child type appeared
    int released = -1;             // the start row's frame when action_done became 1
    std::vector<int> resolutions;  // the start row's frame at each resolution
    int end = -1;                  // the frame the start row had reached when it freed itself
};

class ArtScripts62To99 : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        put(SIDE0, 0, HERO, HERO_CELL).actor = HERO_ACTOR;
        put(SIDE1, 0, GOBLIN, TARGET_CELL).actor = GOBLIN_ACTOR;
        for (int a : {HERO_ACTOR, GOBLIN_ACTOR}) {
            BattleObjectRecord& o = g_battle_objects[a];
            o.type = OBJECT_TYPE_ACTOR;
            o.layer = EFFECT_LAYER_ACTORS;
            o.owner = a == HERO_ACTOR ? USER : FOE;
            o.alpha = 255;
            o.scale_x = o.scale_y = 100;
            o.lifetime = BATTLE_OBJECT_PERMANENT;
        }
        place_unit_sprite(USER);
        place_unit_sprite(FOE);
        ArtRecord& art = g_arts[HERO][SLOT];
        art = ArtRecord{};
        art.art_type = 1;
        art.action_frames = 20;
        art.hits = 3;
        g_calls.clear();
        g_results = {result(FOE, 1, 30)};
        g_script_resolver = scripted;
        g_object_run_trace = trace;
    }
    void TearDown() override {
        g_script_resolver = nullptr;
        g_object_run_trace = nullptr;
        BattleFixture::TearDown();
    }
    static ArtRecord& art() { return g_arts[HERO][SLOT]; }
    static int start(int type) {
        const int row = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[row];
        o.type = type;
        o.frame = -1;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = USER;
        o.target = TARGET_CELL;
        o.art_slot = SLOT;
        unit(SIDE0, 0).action_object = row;
        unit(SIDE0, 0).action_done = 0;
        g_start_row = row;
        g_start_type = type;
        g_tick = 0;
        return row;
    }
    // Runs the battle's layers until the start row of `type` ends (then until every row it
    // made is gone); `each` sees the start row's frame of every call.
    template <typename Each>
    static Played play(int type, int child_type, Each each) {
        Played p;
        const int row = start(type);
        std::vector<int> was(BATTLE_OBJECT_ROWS, 0);  // each row's type after the last frame
        for (int runs = 0; runs < 12000; ++runs) {
            const bool live = g_battle_objects[row].type == type;
            if (!live && count_rows(child_type) == 0) break;
            const int done = unit(SIDE0, 0).action_done;
            const size_t calls = g_calls.size();
            ++g_tick;
            run_object_layer(EFFECT_LAYER_LOGIC);
            run_object_layer(EFFECT_LAYER_OVER);
            run_object_layer(EFFECT_LAYER_UNDER);
            run_layer0_by_depth();
            if (!live) continue;
            const int f = g_start_frame;
            for (size_t k = calls; k < g_calls.size(); ++k) p.resolutions.push_back(g_calls[k].frame);
            if (done == 0 && unit(SIDE0, 0).action_done == 1) p.released = f;
            for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
                const int t = g_battle_objects[r].type;
                if (t == child_type && was[r] != child_type) p.spawns.push_back(f);
                was[r] = t;
            }
            if (g_battle_objects[row].type != type) p.end = f + 1;
            each(f);
        }
        return p;
    }
    static Played play(int type, int child_type) {
        return play(type, child_type, [](int) {});
    }
};

// ---------------------------------------------------------------- schedules
TEST_F(ArtScripts62To99, EveryMemberKeepsItsScheduleAtTwentyActionFramesAndThreeHits) {
    // child: the type whose rows are counted as spawns (0: none); released -1: never sets
    // action_done; end -1: ends when its last child is gone.
    struct Case {
        int type, child;
        std::vector<int> spawns;
        int released;
        std::vector<int> resolutions;
        int end;
    } cases[] = {
        {62, 0, {}, -1, {20}, 40},
        {63, 0, {}, -1, {20}, 40},
        {68, 0, {}, -1, {20}, 40},
        {84, 0, {}, -1, {20}, 70},
        {90, 0, {}, -1, {1}, 20},
        {94, 0, {}, -1, {1}, 20},
        // projectile launchers (the projectiles resolve on contact, so only their count)
        {66, 67, {8, 8, 8}, 9, {}, -1},
        {77, 78, {0, 20, 31}, 31, {}, -1},
        {82, 83, {5, 20, 31}, 36, {}, -1},
        {95, 96, {15, 15, 15}, 47, {}, -1},
        {98, 99, {8, 23, 34}, 34, {}, -1},
        // strike launchers: each strike resolves at its own frame
        {69, 70, {10, 25, 35}, 35, {10 + 19, 25 + 19, 35 + 19}, -1},
        {71, 72, {10, 30, 39}, 39, {10 + 15, 30 + 15, 39 + 15}, -1},
        {74, 75, {10, 20, 30}, 9990, {10 + 10, 20 + 10, 30 + 10}, 9999},
        {80, 81, {12, 22, 32}, 32, {12 + 20, 22 + 20, 32 + 20}, -1},
        {88, 89, {4, 20, 35}, 9014, {4 + 20, 20 + 20, 35 + 20}, -1},
        {91, 92, {4, 20, 35}, 9023, {4 + 22, 20 + 22, 35 + 22}, -1},
        // timelines
        {64, 65, {230, 230, 230}, -1, {315}, 360},
        {73, 0, {}, -1, {383}, 440},
        {79, 0, {}, -1, {260}, 325},
        {86, 0, {}, -1, {168, 177, 310}, 350},
        {97, 0, {}, -1, {177, 186, 285}, 295},
    };
    for (const Case& c : cases) {
        SetUp();
        const Played p = play(c.type, c.child == 0 ? -1 : c.child);
        EXPECT_EQ(p.spawns, c.spawns) << c.type;
        EXPECT_EQ(p.released, c.released) << c.type;
        if (c.type == 66 || c.type == 77 || c.type == 82 || c.type == 95 || c.type == 98)
            EXPECT_EQ(p.resolutions.size(), 3u) << c.type << ": every projectile meets the goblin";
        else
            EXPECT_EQ(p.resolutions, c.resolutions) << c.type;
        if (c.end >= 0) {
            EXPECT_EQ(p.end, c.end) << c.type;
        }
        EXPECT_GT(p.end, 0) << c.type << " ends";
        EXPECT_LT(p.end, 10000) << c.type;
        TearDown();
    }
}

TEST_F(ArtScripts62To99, StarBurstsKeepTheirBeatWhateverTheArtsSpeed) {
    for (int d : {5, 20, 60}) {
        SetUp();
        art().action_frames = d;
        art().hits = 4;
        EXPECT_EQ(play(80, 81).spawns, (std::vector<int>{12, 22, 32, 42})) << d;
        EXPECT_EQ(strike_launcher_frame(80, d, 2), 32);
    }
}

TEST_F(ArtScripts62To99, HitCountsOutsideOneToTenAreClampedSoNoLauncherLocksItsUnit) {
    struct Case {
        int type, child, hits;
        size_t made;
    } cases[] = {{77, 78, 0, 1}, {82, 83, 0, 1},   {98, 99, 14, 10},
                 {69, 70, 0, 1}, {88, 89, 12, 10}, {91, 92, -3, 1}};
    for (const Case& c : cases) {
        SetUp();
        art().hits = c.hits;
        g_battle_grid[TARGET_CELL].occupant = 0;  // nothing to hit: a plain count
        const Played p = play(c.type, c.child);
        EXPECT_EQ(p.spawns.size(), c.made) << c.type;
        EXPECT_GE(p.released, 0) << c.type;
        EXPECT_LT(p.released, 9100) << c.type << ": released without counting to the band";
        TearDown();
    }
}

// ---------------------------------------------------------------- faults mended
TEST_F(ArtScripts62To99, ARePickThatFindsNoCellMakesAChildThatVanishesUnheard) {
    for (int type : {66, 77, 82, 95, 98, 69, 91}) {
        SetUp();
        art().area = 7 * 1000000;                 // a random target per projectile or strike
        g_battle_grid[TARGET_CELL].occupant = 0;  // and no enemy left to pick
        const int child = type == 69 ? 70 : type == 91 ? 92 : type + 1;
        int most = 0, bad_focus = 0;
        const Played p = play(type, child, [&](int) {
            most = std::max(most, count_rows(child));
            bad_focus += battle().camera_focus == 10000 - 1 ? 1 : 0;  // "cell -1"
        });
        EXPECT_EQ(most, 0) << type << ": each frees itself on its first run";
        EXPECT_TRUE(g_calls.empty()) << type;
        EXPECT_EQ(bad_focus, 0) << type;
        EXPECT_GT(p.released, 0) << type << ": the launcher still counts them";
        EXPECT_LT(p.end, 9999) << type;
        TearDown();
    }
}

TEST_F(ArtScripts62To99, AnEmptyAimedCellStillResolvesButShowsNoFlashOrDrain) {
    g_battle_grid[TARGET_CELL].occupant = 0;
    play(94, -1);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(count_particles(85), 0) << "no occupant, no flash";
    SetUp();
    g_battle_grid[TARGET_CELL].occupant = 0;
    int orbs = 0;
    play(91, 92, [&](int) { orbs += count_rows(93); });
    EXPECT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(orbs, 0) << "no occupant, no orbs";
    // With the goblin there, a flash per hit row of the aimed cell, and fourteen orbs a drain.
    SetUp();
    g_results = {result(FOE, 1, 30), result(FOE, 1, 10), result(FOE, 2, 0)};
    play(94, -1, [&](int f) {
        if (f == 1) {
            EXPECT_EQ(count_particles(85), 2);
        }
    });
}

TEST_F(ArtScripts62To99, OnlyHitsGetTheSingleStrikeVisuals) {
    g_results = {result(FOE, 2, 0), result(FOE, 4, 0), result(FOE, 3, 5)};
    int trails = 0;
    play(62, -1, [&](int) { trails = std::max(trails, count_rows(OBJECT_TYPE_ORBIT)); });
    EXPECT_EQ(trails, 0);
    SetUp();
    play(62, -1, [&](int) { trails = std::max(trails, count_rows(OBJECT_TYPE_ORBIT)); });
    EXPECT_EQ(trails, 2) << "a hit gets its twin trails";
}

TEST_F(ArtScripts62To99, ALightColumnOnAFadedTargetBringsItBack) {
    g_battle_objects[GOBLIN_ACTOR].alpha = 0;
    g_battle_objects[GOBLIN_ACTOR].y += 40;
    int returns = 0;
    std::vector<int> alphas;
    play(84, 85, [&](int) {
        returns = std::max(returns, count_rows(85));
        if (count_rows(85) > 0) alphas.push_back(g_battle_objects[GOBLIN_ACTOR].alpha);
    });
    EXPECT_EQ(returns, 1);
    ASSERT_GE(alphas.size(), 6u);
    const int home = g_battle_objects[GOBLIN_ACTOR].y;
    place_unit_sprite(FOE);
    EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].y, home) << "put back on its cell";
    EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].alpha, 255);
}

TEST_F(ArtScripts62To99, TheStormSinksEveryUnitAndRaisesItOrACounterRaisesItAtOnce) {
    const int hero_y = g_battle_objects[HERO_ACTOR].y, foe_y = g_battle_objects[GOBLIN_ACTOR].y;
    int low = 0, hidden = 1, back = 0, before_sinking = 0;
    play(73, -1, [&](int f) {
        // The opening power burst nudges the user's actor a pixel down: the sink is measured
        // from where it stands just before.
        if (f == 119) before_sinking = g_battle_objects[HERO_ACTOR].y;
        if (f == 139) {
            low = g_battle_objects[HERO_ACTOR].y - before_sinking;
            EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].y - foe_y, 320);
            hidden = g_battle_objects[HERO_ACTOR].alpha + g_battle_objects[GOBLIN_ACTOR].alpha;
            EXPECT_EQ(unit(SIDE1, 0).wait_counter, STORM_SUNK_WAIT);
        }
        if (f == 359)
            back = g_battle_objects[HERO_ACTOR].y == hero_y && g_battle_objects[GOBLIN_ACTOR].y == foe_y;
    });
    EXPECT_EQ(low, 320);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].alpha, 255);

    // Cut at frame 200 by a counter: every unit visible on its cell and free to act.
    SetUp();
    play(73, -1, [&](int f) {
        if (f == 200) reset_unit_timing(USER);
    });
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].y, hero_y);
    EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].y, foe_y);
    EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].alpha, 255);
    EXPECT_EQ(unit(SIDE1, 0).wait_counter, 0);
}

TEST_F(ArtScripts62To99, BladeRainBeatsAtLessPowerEndsWithTheFinalBlowAndPutsItsAreaBack) {
    art().hits = 4;
    art().area = 2 * 1000000 + 1000;
    play(86, -1);
    ASSERT_EQ(g_calls.size(), 4u);
    const int frames[] = {168, 177, 186, 310};
    const int powers[] = {-25, -25, -25, 75};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g_calls[k].frame, frames[k]);
        EXPECT_EQ(g_calls[k].power, powers[k]);
        EXPECT_EQ(g_calls[k].area, k == 3 ? 3 * 1000000 + 1000 : 2 * 1000000 + 1000);
    }
    EXPECT_EQ(art().area, 2 * 1000000 + 1000);
    EXPECT_EQ(unit(SIDE0, 0).power_adjust, 0);

    SetUp();
    art().hits = 1;
    play(86, -1);
    ASSERT_EQ(g_calls.size(), 1u) << "one hit: no beat, the final blow at +0";
    EXPECT_EQ(g_calls[0].power, 0);

    // Cut short by a counter: the power back to 0, the area untouched.
    SetUp();
    art().area = 2 * 1000000 + 1000;
    play(86, -1, [&](int f) {
        if (f == 200) reset_unit_timing(USER);
    });
    EXPECT_EQ(unit(SIDE0, 0).power_adjust, 0);
    EXPECT_EQ(art().area, 2 * 1000000 + 1000);
}

TEST_F(ArtScripts62To99, TheSweepHasTwelveParticlesPerRangeStepUpToAHundred) {
    EXPECT_EQ(sweep_particle_count(0), 1);
    EXPECT_EQ(sweep_particle_count(8), 97);
    EXPECT_EQ(sweep_particle_count(9), 100);
    EXPECT_EQ(sweep_particle_count(500), 100);
    art().hits = 1;
    art().range = 8 * 1000;
    int most = 0;
    play(71, 72, [&](int) { most = std::max(most, count_particles(94)); });
    EXPECT_EQ(most, 97);
}

TEST_F(ArtScripts62To99, ImpactsThreeToFiveMakeTheirParticles) {
    const auto clear = [] {
        for (BattleObjectRecord& o : g_battle_objects)
            if (o.type == OBJECT_TYPE_PARTICLE) o = BattleObjectRecord{};
    };
    spawn_shard_impact(300, 200, 255000000, 40);
    EXPECT_EQ(count_particles(34), 16);
    EXPECT_EQ(count_particles(10), 1);
    clear();
    spawn_burst_impact(40, 300, 200, 255000000);
    EXPECT_EQ(count_particles(11), 16);
    EXPECT_EQ(count_particles(19), 1);
    clear();
    spawn_red_burst_impact(40, 300, 200, 255000000);
    EXPECT_EQ(count_particles(9), 16);
    EXPECT_EQ(count_particles(32), 1);
}

// Each spark of the storm draws its width, then its height, then its start frame and its
// angle, in that order: one seeded battle plays the same on every build.
TEST_F(ArtScripts62To99, TheStormsSparksDrawTheirSizesInReadingOrder) {
    std::vector<int> ranges;
    kit_log_rand_ranges(&ranges);
    int tall_sparks = -1;
    play(73, -1, [&](int f) {
        if (f == 299) ranges.clear();
        if (f == 300) {
            const std::vector<int> spark = {30, 100, 5, 120};
            tall_sparks = 0;
            for (size_t k = 0; k + spark.size() <= ranges.size(); ++k)
                tall_sparks += std::equal(spark.begin(), spark.end(), ranges.begin() + k);
        }
    });
    kit_log_rand_ranges(nullptr);
    EXPECT_EQ(tall_sparks, 6);
}

}  // namespace
