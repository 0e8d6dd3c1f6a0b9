// The projectile, support, item, spell and grand art scripts (object types 45 to 61): their
// schedules, when and how often they resolve (through the scripts' resolver seam), the
// projectile's contact and link rules, the support displays, the grand art's bolts and
// power, and the faults mended (a target of -1, short item art hits, the grand art's power
// left at -50 when cut short, an empty aimed cell).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle_fixture.h"
#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/grand_art.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/projectile_scripts.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/support_scripts.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

using namespace art_test;

// The resolutions the scripts asked for, with the user's power adjustment at that moment;
// each fills g_hit_results from g_results.
struct Call {
    int cell, single, power;
};
std::vector<Call> g_calls;
std::vector<HitResultRecord> g_results;
void scripted(int user, int cell, int, int single, int) {
    g_calls.push_back({cell, single, find_battle_unit(user)->power_adjust});
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    for (size_t i = 0; i < g_results.size(); ++i) g_hit_results[i] = g_results[i];
}

int live_rows() { return BATTLE_OBJECT_ROWS - 1 - count_rows(0); }

struct Spawn {
    int start_frame, lifetime;
};

class RangedSupportScripts : public BattleFixture {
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
        art.art_type = 1;
        art.action_frames = 20;
        art.hits = 3;
        g_calls.clear();
        g_results = {result(FOE, 1, 30)};
        g_script_resolver = scripted;
    }
    void TearDown() override {
        g_script_resolver = nullptr;
        BattleFixture::TearDown();
    }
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
        return row;
    }
    // Runs layer 1 until the row ends: the rows of hit_type spawned with the row as parent
    // (the row's frame when they were spawned, their lifetime), seen through the run trace
    // when they first run (a hit of one frame ends within the frame it was spawned);
    // `each` sees every frame.
    static inline int s_start = 0, s_start_frame = 0, s_hit_type = 0;
    static inline std::vector<Spawn>* s_spawns = nullptr;
    static void trace(int r) {
        const BattleObjectRecord& o = g_battle_objects[r];
        if (r == s_start) s_start_frame = o.frame;
        if (o.type == s_hit_type && o.parent == s_start && o.frame == 0 && o.ran == 0)
            s_spawns->push_back({s_start_frame, o.lifetime});
    }
    template <typename Each>
    static std::vector<Spawn> play(int row, int hit_type, Each each) {
        std::vector<Spawn> spawns;
        s_start = row;
        s_hit_type = hit_type;
        s_spawns = &spawns;
        g_object_run_trace = trace;
        const int type = g_battle_objects[row].type;
        for (int runs = 0; g_battle_objects[row].type == type && runs < 12000; ++runs) {
            const int frame = g_battle_objects[row].frame;
            run_object_layer(EFFECT_LAYER_LOGIC);
            each(frame);
        }
        g_object_run_trace = nullptr;
        return spawns;
    }
    static std::vector<Spawn> play(int row, int hit_type) {
        return play(row, hit_type, [](int) {});
    }
};

std::vector<int> frames_of(const std::vector<Spawn>& s) {
    std::vector<int> v;
    for (const Spawn& x : s) v.push_back(x.start_frame);
    return v;
}

// ---------------------------------------------------------------- projectiles
TEST_F(RangedSupportScripts, ProjectilesLeaveOnTheScheduleOfTheActionFrames) {
    struct Case {
        int d, hits;
        std::vector<int> frames;
    } cases[] = {{20, 4, {8, 22, 33, 44}}, {30, 3, {18, 32, 50}}, {20, 1, {8}}};
    for (const Case& c : cases) {
        SetUp();
        g_arts[HERO][SLOT].action_frames = c.d;
        g_arts[HERO][SLOT].hits = c.hits;
        g_battle_grid[TARGET_CELL].occupant = 0;  // nothing to hit: every projectile flies its 60 frames
        int released = -1;
        const int row = start(60);
        const auto spawns = play(row, 61, [&](int f) {
            if (released < 0 && unit(SIDE0, 0).action_done == 1) released = f;
        });
        EXPECT_EQ(frames_of(spawns), c.frames) << "d = " << c.d;
        EXPECT_EQ(released, c.frames.back()) << "released with the last launch";
        EXPECT_EQ(count_rows(61), 0) << "the start waits for its last projectile";
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(RangedSupportScripts, AProjectileResolvesOnContactAndShowsImpactOne) {
    g_arts[HERO][SLOT].hits = 1;
    const int row = start(60);
    int projectile = 0, hit_frame = -1, flash = 0;
    play(row, 61, [&](int) {
        for (int r = 1; r < BATTLE_OBJECT_ROWS && projectile == 0; ++r)
            if (g_battle_objects[r].type == 61) projectile = r;
        if (hit_frame < 0 && !g_calls.empty()) {
            hit_frame = g_battle_objects[projectile].frame - 1;
            for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
                flash += g_battle_objects[r].type == OBJECT_TYPE_PARTICLE && g_battle_objects[r].sound == 45;
            EXPECT_EQ(g_battle_objects[projectile].link, -1) << "spent: it stops and lets its start end";
            EXPECT_EQ(g_battle_objects[projectile].parent, 0);
        }
    });
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].cell, TARGET_CELL);
    EXPECT_EQ(g_calls[0].single, 1) << "a projectile resolves the aimed unit";
    EXPECT_GE(hit_frame, PROJECTILE_LAUNCH_FRAME);
    EXPECT_LT(hit_frame, PROJECTILE_LIFETIME);
    EXPECT_EQ(flash, 1) << "impact 1's flash";
    EXPECT_EQ(count_rows(OBJECT_TYPE_FLOATING_NUMBER), 1);
}

TEST_F(RangedSupportScripts, TheResultRowsDecideWhetherAProjectileStopsOrFliesOn) {
    struct Case {
        std::vector<HitResultRecord> rows;
        int link_before, link_after, numbers;
    } cases[] = {
        {{result(FOE, 1, 10)}, 1, 0, 1},                                          // hit: stops
        {{result(FOE, 2, 0)}, 1, -1, 0},                                          // miss: flies on
        {{result(FOE, 4, 0)}, 1, 0, 0},                                           // parry: stops
        {{result(FOE, 1, 10), result(USER, 1, 10), result(FOE, 3, 5)}, 1, 0, 1},  // an area: first row only
        {{result(FOE, 2, 0), result(USER, 1, 10)}, 2, 0, 1},                      // two hits left
    };
    for (const Case& c : cases) {
        SetUp();
        g_results = c.rows;
        const int p = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[p];
        o.type = 61;
        o.owner = USER;
        o.target = TARGET_CELL;
        o.art_slot = SLOT;
        o.link = c.link_before;
        apply_projectile_hit(20, TARGET_CELL, p, 1);
        EXPECT_EQ(o.link, c.link_after);
        EXPECT_EQ(count_rows(OBJECT_TYPE_FLOATING_NUMBER), c.numbers);
    }
}

TEST_F(RangedSupportScripts, AProjectileThatMeetsNoActorOrNoCellResolvesNothing) {
    // The unit on the aimed cell moved away: the projectile flies its 60 frames.
    g_arts[HERO][SLOT].hits = 1;
    g_battle_grid[TARGET_CELL].occupant = 0;
    int lived = 0;
    play(start(60), 61, [&](int) { lived += count_rows(61); });
    EXPECT_EQ(lived, PROJECTILE_LIFETIME - 1) << "seen after each of its runs but the last";
    EXPECT_TRUE(g_calls.empty());

    // A re-picked target of -1 (no unit the art may hit): it frees itself on its first run,
    // without a camera request; its start still counts it and ends.
    SetUp();
    g_arts[HERO][SLOT].hits = 1;
    g_arts[HERO][SLOT].area = 6 * 1000000;
    g_battle_grid[TARGET_CELL].occupant = 0;
    g_battle_grid[HERO_CELL].occupant = 0;
    const int row = start(60);
    int seen = 0;
    play(row, 61, [&](int) {
        seen += count_rows(61);
        EXPECT_NE(battle().camera_focus, SPRITE_CELL_BASE - 1);
    });
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(unit(SIDE0, 0).action_done, 1);
    EXPECT_TRUE(g_calls.empty());

    // The action replaced before the launch: the projectile vanishes.
    SetUp();
    g_arts[HERO][SLOT].hits = 1;
    const int first = start(60);
    for (int f = 0; f < 12 && count_rows(61) == 0; ++f) run_object_layer(EFFECT_LAYER_LOGIC);
    ASSERT_EQ(count_rows(61), 1);
    unit(SIDE0, 0).action_object = 0;
    run_object_layer(EFFECT_LAYER_LOGIC);
    EXPECT_EQ(count_rows(61), 0);
    (void)first;

    // Impact numbers outside 0 .. 16 show nothing.
    const int before = live_rows();
    spawn_projectile_impact(17, first, 0, GOBLIN_ACTOR, 20, 300, 300, 255255255, 0);
    spawn_projectile_impact(-1, first, 0, GOBLIN_ACTOR, 20, 300, 300, 255255255, 0);
    EXPECT_EQ(live_rows(), before);
}

// ---------------------------------------------------------------- support, item, spell
TEST_F(RangedSupportScripts, SupportItemAndSpellStartsSpawnTheirHitsOnSchedule) {
    struct Case {
        int type, hit_type, c, hits;
        std::vector<int> frames;
        int lifetime, tint_frames;
    } cases[] = {
        {45, 46, 20, 3, {12, 26, 38}, 12, 0}, {47, 48, 20, 3, {0, 8, 16}, 8, 0},
        {53, 54, 20, 3, {8, 20, 28}, 12, 69}, {55, 56, 20, 2, {10, 45}, 100, 145},
        {47, 48, 10, 3, {0, 1, 2}, 1, 0},  // short action frames: hits of one frame
    };
    for (const Case& c : cases) {
        SetUp();
        g_arts[HERO][SLOT].action_frames = c.c;
        g_arts[HERO][SLOT].hits = c.hits;
        int tint = 0, released = -1;
        const int row = start(c.type);
        const auto spawns = play(row, c.hit_type, [&](int f) {
            for (int r = 1; r < BATTLE_OBJECT_ROWS && tint == 0; ++r)
                if (g_battle_objects[r].type == OBJECT_TYPE_SCREEN_TINT) tint = g_battle_objects[r].lifetime;
            if (released < 0 && unit(SIDE0, 0).action_done == 1) released = f;
        });
        for (int f = 0; f < 120; ++f) run_object_layer(EFFECT_LAYER_LOGIC);  // the last hits end
        EXPECT_EQ(frames_of(spawns), c.frames) << "type " << c.type;
        if (c.type != 45 && !spawns.empty()) {
            EXPECT_EQ(spawns.back().lifetime, c.lifetime) << c.type;
        }
        if (c.type == 45) {
            EXPECT_EQ(spawns.front().lifetime, 14);
        }
        EXPECT_EQ(tint, c.tint_frames) << "type " << c.type;
        EXPECT_EQ(released, c.type == 53 ? 9985 : -1) << "only the spell releases its unit";
        EXPECT_EQ(g_calls.size(), static_cast<size_t>(c.hits)) << "each hit resolves once, type " << c.type;
    }
}

TEST_F(RangedSupportScripts, AHealShowsItsRingAndGreenNumbers) {
    g_arts[HERO][SLOT].hits = 1;
    play(start(45), 46);
    for (int f = 0; f < 20; ++f) run_object_layer(EFFECT_LAYER_LOGIC);
    ASSERT_EQ(g_calls.size(), 1u);
    int green = 0;
    for (const BattleObjectRecord& o : g_battle_objects)
        green += o.type == OBJECT_TYPE_FLOATING_NUMBER && o.colour == 205255205 && o.value == 30;
    EXPECT_EQ(green, 1);
    EXPECT_GE(count_rows(OBJECT_TYPE_ORBIT), 1) << "the heal ring";
}

TEST_F(RangedSupportScripts, AnItemUseShowsParticlesNumbersAndTheMissSign) {
    // A support item: particles and green numbers, no reaction; the missed unit gets the sign.
    g_arts[HERO][SLOT].support_codes = 1000000;
    g_results = {result(FOE, 1, 25), result(USER, 2, 0)};
    int rows_support = 0, rows_attack = 0;
    for (int style : {1, 0}) {
        SetUp();
        g_arts[HERO][SLOT].support_codes = 1000000;
        g_arts[HERO][SLOT].form = style * 1000000;
        g_results = {result(FOE, 1, 25), result(USER, 2, 0)};
        const int row = start(49);
        for (int f = 0; f <= 31; ++f) run_object_layer(EFFECT_LAYER_LOGIC);
        ASSERT_EQ(g_calls.size(), 1u);
        int sign_on_user = 0, green = 0;
        for (const BattleObjectRecord& o : g_battle_objects) {
            sign_on_user += o.type == OBJECT_TYPE_MISS_SIGN && o.owner == USER;
            green += o.type == OBJECT_TYPE_FLOATING_NUMBER && o.colour == 205255205;
        }
        EXPECT_EQ(sign_on_user, 1);
        EXPECT_EQ(green, 1);
        EXPECT_EQ(count_rows(50), 1) << "the item icon";
        (style == 1 ? rows_support : rows_attack) = live_rows();
        for (int f = 0; f < 40; ++f) run_object_layer(EFFECT_LAYER_LOGIC);
        EXPECT_EQ(g_battle_objects[row].type, 0) << "the timeline ends after frame 49";
        EXPECT_EQ(unit(SIDE0, 0).action_done, 0);
    }
    EXPECT_LT(rows_support, rows_attack) << "no hit reaction for a support art";

    // Item icons: an item row outside the table or an icon outside 0 .. 449 draws nothing but
    // lives its frames; no item frees the row at once.
    for (int value : {0, 5, 99999}) {
        SetUp();
        g_items[5].type = 1;
        g_items[5].icon = 450;
        const int icon = alloc_battle_object();
        g_battle_objects[icon] = BattleObjectRecord{};
        g_battle_objects[icon].type = 50;
        g_battle_objects[icon].lifetime = 30;
        g_battle_objects[icon].layer = EFFECT_LAYER_OVER;
        g_battle_objects[icon].value = value;
        int runs = 0;
        while (g_battle_objects[icon].type == 50 && runs < 100) {
            run_object(icon);
            ++runs;
        }
        EXPECT_EQ(runs, value == 0 ? 1 : 30) << value;
    }
}

// ---------------------------------------------------------------- grand art
TEST_F(RangedSupportScripts, TheGrandArtFiresItsBoltsAtLessPowerAndTheFinalBlowAtMore) {
    struct Case {
        int hits;
        std::vector<int> bolts;
        int final_power;
    } cases[] = {{1, {}, 0}, {4, {155, 176, 197}, 150}, {9, {155, 176, 197, 218, 239, 260}, 400}};
    for (const Case& c : cases) {
        SetUp();
        g_arts[HERO][SLOT].hits = c.hits;
        int held_until = -1, power_during = 0;
        const int row = start(57);
        const auto bolts = play(row, 59, [&](int f) {
            if (unit(SIDE0, 0).wait_counter == 30) held_until = f;
            if (f >= 0 && f < GRAND_ART_FINAL_BLOW) power_during |= unit(SIDE0, 0).power_adjust != -50;
        });
        for (int f = 0; f < 45; ++f) run_object_layer(EFFECT_LAYER_LOGIC);
        EXPECT_EQ(frames_of(bolts), c.bolts) << c.hits << " hits";
        EXPECT_EQ(held_until, GRAND_ART_LAST_FRAME);
        EXPECT_EQ(power_during, 0) << "-50 from frame 0 to the final blow";
        EXPECT_EQ(unit(SIDE0, 0).power_adjust, 0);
        EXPECT_EQ(unit(SIDE0, 0).action_done, 0);
        ASSERT_EQ(g_calls.size(), c.bolts.size() + 1) << "every bolt reaches the goblin";
        for (size_t i = 0; i + 1 < g_calls.size(); ++i) EXPECT_EQ(g_calls[i].power, -50);
        EXPECT_EQ(g_calls.back().power, c.final_power);
    }
}

TEST_F(RangedSupportScripts, TheGrandArtCutShortOrAimedAtAnEmptyCell) {
    // A counter resets the user's timing halfway: the power adjustment goes back to 0.
    g_arts[HERO][SLOT].hits = 4;
    const int row = start(57);
    for (int f = 0; f < 200; ++f) run_object_layer(EFFECT_LAYER_LOGIC);
    ASSERT_EQ(unit(SIDE0, 0).power_adjust, -50);
    reset_unit_timing(USER);
    EXPECT_EQ(unit(SIDE0, 0).power_adjust, 0);
    EXPECT_EQ(g_battle_objects[row].type, OBJECT_TYPE_VANISH);

    // Nobody on the aimed cell: no target actor, so nothing is put on one; the bolts fly out
    // their 40 frames and only the final blow resolves.
    SetUp();
    g_arts[HERO][SLOT].hits = 4;
    g_battle_grid[TARGET_CELL].occupant = 0;
    int on_target = 0;
    play(start(57), 59, [&](int) {
        for (const BattleObjectRecord& o : g_battle_objects)
            on_target += o.type == OBJECT_TYPE_PARTICLE && (o.picture == 78 || o.picture == 119);
    });
    EXPECT_EQ(on_target, 0);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(unit(SIDE0, 0).power_adjust, 0);
}

}  // namespace
