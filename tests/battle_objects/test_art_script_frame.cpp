// The art script frame and the first melee arts: the hit schedules of the standard starts
// (table), resolution once under a hit stop, the short timeline 159, the unit entry 194,
// the speech cue 195, and the faults mended (hit counts out of range, an empty aimed cell,
// the counter glow on empty slots, the clean-up of a timeline cut short).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle_fixture.h"
#include "battle/art_commands.h"
#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_100_109.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/unit_entry.h"
#include "kit/core/kit_core.h"
#include "kit/kit_headless.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

using namespace art_test;

// What the resolution seam saw: the battle frame of each call and the row's own frame.
std::vector<int> g_resolved_at;
// Filled in step with g_resolved_at, one entry per resolver call. The row's own frame stands still
// while the row is frozen, so it can show on which frame of its life a hit resolved.
std::vector<int> g_resolved_row_frame;
// Advanced by the loops of the tests that check battle frames; elsewhere it stays at the 0 that
// SetUp gives it.
int g_battle_frame = 0;
int g_watched_row = 0;
// Goes into the hit result as it is: 1 scripts a hit, 2 a miss, 0 neither. SetUp puts back 1 and
// an amount of 5, so a test changes them after its SetUp call.
int g_scripted_result = 1;
int g_scripted_amount = 5;

// Stands in for the real resolution through g_script_resolver and ignores its arguments. The whole
// result table is wiped first, so that row 0, the hit on the foe, is the one filled row whatever
// an earlier call left there.
void record_resolution(int, int, int, int, int) {
    g_resolved_at.push_back(g_battle_frame);
    g_resolved_row_frame.push_back(g_battle_objects[g_watched_row].frame);
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    g_hit_results[0].target = FOE;
    g_hit_results[0].result = g_scripted_result;
    g_hit_results[0].damage = g_scripted_amount;
}

class ArtScriptFrame : public BattleFixture {
  protected:
    // Tests with several cases call this again at the top of each one, so it must rebuild whatever
    // a case can change: units, actors, art, recordings, scripted result and queued random
    // numbers.
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        // Unit and actor point at each other: the unit holds the row number here, and make_actor
        // below writes the unit code into that row as its owner.
        put(SIDE0, 0, HERO, HERO_CELL).actor = HERO_ACTOR;
        put(SIDE1, 0, GOBLIN, TARGET_CELL).actor = GOBLIN_ACTOR;
        make_actor(HERO_ACTOR, USER, HERO_CELL);
        make_actor(GOBLIN_ACTOR, FOE, TARGET_CELL);
        // Defaults that most tests override before they start the art: 20 action frames and three
        // hits.
        ArtRecord& art = g_arts[HERO][SLOT];
        art.art_type = 1;
        art.action_frames = 20;
        art.hits = 3;
        g_resolved_at.clear();
        g_resolved_row_frame.clear();
        g_battle_frame = 0;
        g_scripted_result = 1;
        g_scripted_amount = 5;
        g_script_resolver = record_resolution;
        kit_clear_rand_queue();
    }
    // The resolver and the random queue are globals that outlive the fixture, so both are cleared
    // before the base class takes the battle down.
    void TearDown() override {
        g_script_resolver = nullptr;
        kit_clear_rand_queue();
        BattleFixture::TearDown();
    }
    static ArtRecord& art() { return g_arts[HERO][SLOT]; }
    // The row the action start makes for an art of the type.
    static int start(int type, int frame = -1) {
        // The row is remembered for the resolver, which reads its frame from g_watched_row; a row
        // made without this helper is not watched.
        const int row = start_art_row(type, frame);
        g_watched_row = row;
        return row;
    }
};

// Battle frames are counted so that frame 0 is the one in which the start is at its frame 0
// (the action start makes it at -1). Release and free are the battle frames in which the
// user's action_done was set and the start row freed.
TEST_F(ArtScriptFrame, StandardStartsResolveTheirHitsOnSchedule) {
    // c is the art's action_frames, resolves the battle frames of the resolver calls, and release
    // the frame at which action_done is first seen as 1.
    struct Case {
        const char* name;
        int type, c, hits;
        std::vector<int> resolves;
        int release;
    };
    // First case traced: hits start at 0, 20 and 36 and resolve on the last frame of their
    // stretch, at 19, 35 and 51. The last stretch ends at 36 + 16 = 52, and six frames later, at
    // 58, the user is released. With c 10 the floor of 16 takes over, so the hit resolves at 15
    // and the release is at 22.
    const Case cases[] = {
        {"100, c 20, 3 hits", 100, 20, 3, {19, 35, 51}, 36 + 16 + 6},
        {"100, one hit", 100, 20, 1, {19}, 20 + 6},
        {"100, c below the floor", 100, 10, 1, {15}, 16 + 6},
        {"100, hit count 0 plays one hit", 100, 20, 0, {19}, 20 + 6},
        {"104, later hits start at their frame 2", 104, 20, 3, {19, 27, 37}, 30 + 10 + 6},
        {"106, c 30, 2 hits", 106, 30, 2, {21, 23}, 20 + 15 + 6},
        {"106, floor 28: the lunge resolves at L / 2 + 6", 106, 10, 1, {20}, 28 + 6},
        {"130, c 10: floors 16 and 14", 130, 10, 3, {15, 29, 43}, 30 + 14 + 6},
        {"130, c 30: 70 percent apart", 130, 30, 3, {29, 50, 71}, 51 + 21 + 6},
        {"132, c 10: floors 18 and 16", 132, 10, 3, {17, 33, 49}, 34 + 16 + 6},
        {"134, c 20: 6 apart, resolved at L - 2", 134, 20, 3, {18, 24, 30}, 26 + 6 + 2},
    };
    for (const Case& c : cases) {
        SetUp();
        art().action_frames = c.c;
        art().hits = c.hits;
        const int row = start(c.type);
        int release = -1, freed = -1;
        // Starts at -1 to match the frame the start row is made with. The limit of 400 ends a run
        // that never frees its row; freed then stays -1 and the check below fails.
        for (g_battle_frame = -1; g_battle_frame < 400 && freed < 0; ++g_battle_frame) {
            run_object_layer(EFFECT_LAYER_LOGIC);
            if (release < 0 && unit(SIDE0, 0).action_done == 1) release = g_battle_frame;
            // Compared with the art's own type and not with 0, because a freed row can be taken
            // again by another object within the same frame.
            if (g_battle_objects[row].type != c.type) freed = g_battle_frame;
        }
        EXPECT_EQ(g_resolved_at, c.resolves) << c.name;
        EXPECT_EQ(release, c.release) << c.name;
        // The start row outlives the release by eight frames: in the first case the user is
        // released at 58 and the row is gone at 66.
        EXPECT_EQ(freed, c.release + 8) << c.name;
        EXPECT_EQ(unit(SIDE0, 0).wait_counter, ART_USER_HOLD_WAIT) << c.name;
    }
}

// The art asks for 15 hits and gets ten. The second starts at c = 20 and the others follow 16
// apart, which puts the tenth at 20 + 8 x 16 = 148.
TEST_F(ArtScriptFrame, TenHitsAtMostAndTheTenthAtCPlus128) {
    art().hits = 15;
    const int row = start(100);
    std::vector<int> made;
    int last_counter = 0;
    for (g_battle_frame = -1; g_battle_frame < 400 && g_battle_objects[row].type == 100; ++g_battle_frame) {
        run_object_layer(EFFECT_LAYER_LOGIC);
        // The start row counts the hits it has made in value, so a change of value marks the
        // battle frame in which a hit was made.
        if (g_battle_objects[row].value != last_counter) {
            last_counter = g_battle_objects[row].value;
            made.push_back(g_battle_frame);
        }
    }
    ASSERT_EQ(made.size(), 10u);
    EXPECT_EQ(made.back(), 20 + 128);
    EXPECT_EQ(g_resolved_at.size(), 10u);
    EXPECT_EQ(unit(SIDE0, 0).action_done, 1);
}

TEST_F(ArtScriptFrame, AHitStopOnTheHitFrameResolvesOnceOnTheFirstFreeCall) {
    // The hit frame is the lifetime less 1, except for type 135, where it is the lifetime less 2
    // (6 gives 4).
    struct Case {
        int type, lifetime, hit_frame;
    } cases[] = {{101, 16, 15}, {105, 10, 9}, {131, 14, 13}, {133, 16, 15}, {135, 6, 4}};
    for (const Case& c : cases) {
        SetUp();
        // The hit row itself is made here at frame 0, with no start row before it, so its lifetime
        // and colour have to be filled in by hand.
        const int hit = start(c.type, 0);
        g_battle_objects[hit].lifetime = c.lifetime;
        g_battle_objects[hit].colour = 156156255;
        while (g_battle_objects[hit].frame < c.hit_frame) run_object(hit);
        // The stop begins when the frame counter already stands on the hit frame but the call that
        // acts on it has not run. Three frozen calls must neither resolve the hit nor use it up.
        g_battle_objects[hit].frozen = 1;
        for (int k = 0; k < 3; ++k) run_object(hit);
        EXPECT_TRUE(g_resolved_at.empty()) << c.type;
        g_battle_objects[hit].frozen = 0;
        for (int k = 0; k < 5 && g_battle_objects[hit].type != 0; ++k) run_object(hit);
        // Comparing with a one-element list checks two things at once: the hit resolved a single
        // time, and it did so on the hit frame, although the calls went on until the row freed
        // itself.
        EXPECT_EQ(g_resolved_row_frame, std::vector<int>{c.hit_frame}) << c.type;
        EXPECT_EQ(g_battle_objects[hit].type, 0) << c.type;
    }
}

TEST_F(ArtScriptFrame, ShortTimelineHitsEverySixthCall) {
    struct Case {
        const char* name;
        int start_frame, hits, kind;
        std::vector<int> frames;
    };
    // The expected frames are the row's own. From -1 the hits fall at -1 + 6 = 5, then 11 and 17.
    // From -8 they fall at -8 + 12 = 4 and at 10; the sixth step, at -2, is still before frame 0
    // and bears no hit.
    const Case cases[] = {
        {"start -1, 3 hits", -1, 3, 1, {5, 11, 17}},
        {"a counter starts at -8", -8, 2, 1, {4, 10}},
        {"hit count 0 plays one hit", -1, 0, 1, {5}},
        {"a guard art", -1, 1, 7, {5}},
    };
    for (const Case& c : cases) {
        SetUp();
        art().hits = c.hits;
        art().art_type = c.kind;
        const int row = start(159, c.start_frame);
        int freed_with = -1;
        for (int k = 0; k < 200 && g_battle_objects[row].type == 159; ++k) {
            // The count before the call shows whether the call that freed the row also resolved a
            // hit; a difference of 1 means the last hit and the freeing share one call.
            const size_t before = g_resolved_at.size();
            run_object_layer(EFFECT_LAYER_LOGIC);
            // (the freed row may be taken by a reaction's copy later in the same frame)
            if (g_battle_objects[row].type != 159)
                freed_with = static_cast<int>(g_resolved_at.size() - before);
        }
        EXPECT_EQ(g_resolved_row_frame, c.frames) << c.name;
        EXPECT_EQ(freed_with, 1) << c.name << ": freed in the call of the last hit";
        // Unlike the standard starts, this timeline has not set action_done by the time its row is
        // gone.
        EXPECT_EQ(unit(SIDE0, 0).action_done, 0) << c.name;
        EXPECT_EQ(unit(SIDE0, 0).stance_flag, c.kind == 7 ? 1 : 0) << c.name;
    }
}

TEST_F(ArtScriptFrame, ShortTimelineShowsNumbersOfSupportArtsOnlyWithAnAmount) {
    // A form of 1000000 marks the support art here: with an amount of 0 it shows no number, with
    // 12 it does. The ordinary art of form 0 shows its 5.
    struct Case {
        int form, amount, numbers;
    } cases[] = {{0, 5, 1}, {1000000, 0, 0}, {1000000, 12, 1}};
    for (const Case& c : cases) {
        SetUp();
        art().hits = 1;
        art().form = c.form;
        g_scripted_amount = c.amount;
        const int row = start(159);
        for (int k = 0; k < 20 && g_battle_objects[row].type == 159; ++k)
            run_object_layer(EFFECT_LAYER_LOGIC);
        // Reduced to 0 or 1 because how many rows a number takes does not matter here, just
        // whether there are some.
        EXPECT_EQ(count_rows(OBJECT_TYPE_FLOATING_NUMBER) > 0 ? 1 : 0, c.numbers)
            << c.form << " " << c.amount;
    }
    // A miss leaves a type-8 sign over the target.
    SetUp();
    art().hits = 1;
    g_scripted_result = 2;
    const int row = start(159);
    for (int k = 0; k < 20 && g_battle_objects[row].type == 159; ++k) run_object_layer(EFFECT_LAYER_LOGIC);
    EXPECT_GE(count_rows(OBJECT_TYPE_MISS_SIGN), 1);
}

TEST_F(ArtScriptFrame, EntryOpacityComesFromTheLookDigits) {
    // The last three digits decide: 100100000 ends in 000 and is opaque, 90080001 ends in 001 and
    // gives 100. The higher digits hold the two scales and must not affect the result.
    const int cases[][2] = {{0, 255}, {1, 100},         {2, 100},       {3, 0},
                            {999, 0}, {100100000, 255}, {90080001, 100}};
    for (const auto& c : cases) EXPECT_EQ(entry_opacity(c[0]), c[1]) << c[0];
}

TEST_F(ArtScriptFrame, UnitsWalkGrowOrFadeOntoTheirCells) {
    struct Case {
        const char* name;
        int race, look;
    } cases[] = {
        {"walk", 1, 0}, {"slime grows", RACE_SLIME, 1}, {"ghost fades", RACE_GHOST, 2}, {"look 7", 1, 7}};
    for (const Case& c : cases) {
        SetUp();
        // Removes the actors that SetUp placed, so that the rows found below come from
        // spawn_unit_actor.
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        g_characters[HERO].race = c.race * 1000000;
        // Packs width, height and look in groups of three digits: look 7 gives 120100007, hence
        // the scales 120 and 100 expected at the end.
        g_characters[HERO].portrait_scale = 120100000 + c.look;
        spawn_unit_actor(SIDE0, 0, UNIT_ENTRY_START);
        const int actor = unit(SIDE0, 0).actor;
        ASSERT_GT(actor, 0);
        BattleObjectRecord& a = g_battle_objects[actor];
        // For an entering actor pose_end and flicker hold the x and y of its place on the cell,
        // which is where it must finish.
        const int gx = a.pose_end, gy = a.flicker;
        bool held = true;
        int calls = 0;
        for (; calls < 200 && count_rows(194) > 0; ++calls) {
            run_object_layer(EFFECT_LAYER_LOGIC);
            // The hold has to be renewed in every call up to and including the one that ends the
            // entry, so one lapse makes held false for good.
            held = held && unit(SIDE0, 0).wait_counter == 30;
        }
        EXPECT_TRUE(held) << c.name;
        EXPECT_LE(calls, 5 + 104) << c.name;
        EXPECT_EQ(a.x, gx) << c.name;
        EXPECT_EQ(a.y, gy) << c.name;
        EXPECT_EQ(a.alpha, entry_opacity(c.look)) << c.name;
        EXPECT_EQ(a.scale_x, 120) << c.name;
        EXPECT_EQ(a.scale_y, 100) << c.name;
        EXPECT_EQ(a.pose, 0) << c.name;
    }
}

TEST_F(ArtScriptFrame, AWalkNotThereByFrame99IsPutOnItsCell) {
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    g_characters[HERO].race = 1000000;
    g_characters[HERO].portrait_scale = 100100000;
    spawn_unit_actor(SIDE0, 0, UNIT_ENTRY_START);
    BattleObjectRecord& a = g_battle_objects[unit(SIDE0, 0).actor];
    int entry = 0;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (g_battle_objects[r].type == 194) entry = r;
    ASSERT_GT(entry, 0);
    // The entry is set to frame 0 and run once so that the walk is set up; the speed is cleared
    // after that call, leaving the unit short of its cell.
    g_battle_objects[entry].frame = 0;
    run_object(entry);
    g_battle_objects[entry].vx = g_battle_objects[entry].vy = 0;  // it never gets there
    while (g_battle_objects[entry].frame < 100) run_object(entry);
    // Still off its cell with the counter at 100, so the arrival checked next can come from
    // nothing but the following call.
    EXPECT_NE(a.x, a.pose_end);
    run_object(entry);
    EXPECT_EQ(a.x, a.pose_end);
    EXPECT_EQ(a.y, a.flicker);
    EXPECT_EQ(a.pose, 5);
    // Frozen and delayed calls still hold the unit.
    unit(SIDE0, 0).wait_counter = 0;
    // The wait counter was just zeroed, so the 30 below must come from the frozen call itself. The
    // frame stays at 101, where the placing call left it.
    g_battle_objects[entry].frozen = 1;
    run_object(entry);
    EXPECT_EQ(unit(SIDE0, 0).wait_counter, 30);
    EXPECT_EQ(g_battle_objects[entry].frame, 101);
}

TEST_F(ArtScriptFrame, AnEnteringUnitSpeaksOnceAgainstADislikedRace) {
    struct Case {
        const char* name;
        // The millions of the race word are the unit's own race and the low digits the race it
        // dislikes: 1000002 is race 1 disliking race 2, and a low part of 0 dislikes nobody.
        int hero_race, balloons;
    } cases[] = {{"dislikes the slimes", 1000002, 1},
                 {"dislikes nobody", 1000000, 0},
                 {"dislikes ghosts", 1000003, 0}};
    for (const Case& c : cases) {
        SetUp();
        // A second foe, also made a slime below, so that two disliked units are present and one
        // balloon is still expected.
        put(SIDE1, 1, 7, 16);
        g_characters[GOBLIN].race = RACE_SLIME * 1000000;
        g_characters[7].race = RACE_SLIME * 1000000;
        g_characters[HERO].race = c.hero_race;
        const int row = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[row];
        o.type = 194;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = USER;
        // Close to the end of the entry, so that a single call finishes it and reaches the speech
        // without the walk.
        o.frame = 103;
        // With the chances out of the way, a missing balloon can be due to the race alone. Zeros
        // left unused are cleared after the call.
        for (int k = 0; k < 20; ++k) headless::queue_rand(0);  // every chance passes
        run_object(row);
        kit_clear_rand_queue();
        EXPECT_NE(o.type, 194) << c.name;
        int balloons = 0;
        for (const BattleObjectRecord& b : g_battle_objects)
            if (b.type == SPEECH_BALLOON_OBJECT && b.owner == USER) ++balloons;
        EXPECT_EQ(balloons, c.balloons) << c.name;
    }
}

TEST_F(ArtScriptFrame, SpeechCueZoomsPosesAndSpeaks) {
    // Both events share the camera move and the length; the challenge alone changes the pose, and
    // the victory leaves it at 0.
    for (int event : {QUIP_CHALLENGE, QUIP_VICTORY}) {
        SetUp();
        g_battle_objects[HERO_ACTOR].pose = 0;
        const int row = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[row];
        o.type = 195;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = USER;
        o.target = FOE;
        o.value = event;
        std::vector<int> poses;
        int calls = 0;
        for (; calls < 60 && o.type != 0; ++calls) {
            run_object_layer(EFFECT_LAYER_LOGIC);
            if (calls == 0) {
                EXPECT_EQ(battle().camera_zoom, 50);
                EXPECT_EQ(battle().camera_focus, HERO_ACTOR);
            }
            // calls counts from 0, so the poses are read after the ninth, eleventh and thirteenth
            // calls.
            if (calls == 8 || calls == 10 || calls == 12) poses.push_back(g_battle_objects[HERO_ACTOR].pose);
        }
        EXPECT_EQ(calls, SPEECH_CUE_FRAMES);
        if (event == QUIP_CHALLENGE)
            EXPECT_EQ(poses, (std::vector<int>{8, 7, 12}));
        else
            EXPECT_EQ(poses, (std::vector<int>{0, 0, 0}));
    }
}

TEST_F(ArtScriptFrame, AnEmptyAimedCellPlacesTheUserByTheCellPoint) {
    art().hits = 1;
    g_scripted_result = 0;
    // Just the grid forgets the goblin: its unit and actor stay, so the last check can show that
    // the art did not move it.
    g_battle_grid[TARGET_CELL].occupant = 0;
    const int row = start(134);
    run_object_layer(EFFECT_LAYER_LOGIC);  // -1 -> 0
    run_object_layer(EFFECT_LAYER_LOGIC);  // frame 0: beside the cell's point
    const BattleObjectRecord& a = g_battle_objects[HERO_ACTOR];
    // The user stands 30 to the left of the cell's point at 337, that is at 307 from the cell's x,
    // where an actor standing on the cell is at 313.
    EXPECT_NEAR(a.x, g_battle_grid[TARGET_CELL].x + 337 - 30, 1);
    EXPECT_EQ(a.flicker, a.y);
    for (int k = 0; k < 100 && g_battle_objects[row].type == 134; ++k) run_object_layer(EFFECT_LAYER_LOGIC);
    EXPECT_NE(g_battle_objects[row].type, 134);
    EXPECT_EQ(unit(SIDE0, 0).action_done, 1);
    EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].x, g_battle_grid[TARGET_CELL].x + 313) << "nobody else moved";
}

TEST_F(ArtScriptFrame, TheCounterLookGlowsOccupiedSlotsOnly) {
    unit(SIDE0, 0).counter_mode = 1;
    const int hit = start(135, 0);
    g_battle_objects[hit].lifetime = 6;
    g_battle_objects[hit].colour = 155205255;
    // Five calls from frame 0 handle frames 0 to 4, and so end with the hit.
    for (int k = 0; k < 5; ++k) run_object(hit);  // the hit frame is 4
    int glows = 0, bright = 0;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        const BattleObjectRecord& p = g_battle_objects[r];
        // Glows are extra rows of the actor type; the lifetime of 12 tells them from the real
        // actors, which are permanent.
        if (p.type == OBJECT_TYPE_ACTOR && p.lifetime == 12) ++glows;
        if (p.type == OBJECT_TYPE_PARTICLE && p.parent == hit && p.blend != 6) ++bright;
    }
    EXPECT_EQ(glows, 2) << "the two units, none for the 48 empty slots";
    EXPECT_EQ(bright, 0);
    // Without a struck row there is no look.
    SetUp();
    // SetUp has rebuilt the unit, so the counter mode must be set again or the missing tint would
    // prove nothing about the miss.
    unit(SIDE0, 0).counter_mode = 1;
    g_scripted_result = 2;
    const int miss = start(135, 0);
    g_battle_objects[miss].lifetime = 6;
    for (int k = 0; k < 5; ++k) run_object(miss);
    EXPECT_EQ(count_rows(OBJECT_TYPE_SCREEN_TINT), 0);
}

TEST_F(ArtScriptFrame, BigTimelinesResolveTheirBlowsAndPutTheUnitsBack) {
    struct Case {
        // end is the last frame the row runs, and blows and bonus are matched by position: type
        // 102 strikes six times with -50, five frames apart, and once at 215 with +300.
        int type, end;
        std::vector<int> blows;
        std::vector<int> bonus;
    } cases[] = {{102, 250, {110, 115, 120, 125, 130, 135, 215}, {-50, -50, -50, -50, -50, -50, 300}},
                 {109, 305, {275}, {0}}};
    for (const Case& c : cases) {
        SetUp();
        art().hits = 1;
        // Replaces the recorder after SetUp has installed it. Here g_resolved_at holds the user's
        // power_adjust at each blow instead of a battle frame.
        g_script_resolver = [](int, int, int, int, int) {
            g_resolved_row_frame.push_back(g_battle_objects[g_watched_row].frame);
            g_resolved_at.push_back(unit(SIDE0, 0).power_adjust);
            std::memset(g_hit_results, 0, sizeof g_hit_results);
            g_hit_results[0].target = FOE;
            g_hit_results[0].result = 1;
        };
        const int row = start(c.type);
        int calls = 0;
        for (; calls < 400 && g_battle_objects[row].type == c.type; ++calls)
            run_object_layer(EFFECT_LAYER_LOGIC);
        // The row runs frames -1 to end inclusive, which is end + 2 calls: 252 for type 102.
        EXPECT_EQ(calls, c.end + 2) << c.type;
        EXPECT_EQ(g_resolved_row_frame, c.blows) << c.type;
        EXPECT_EQ(g_resolved_at, c.bonus) << c.type;
        // The adjustment belongs to the single blow; left standing, the +300 would carry over to
        // the unit's later actions.
        EXPECT_EQ(unit(SIDE0, 0).power_adjust, 0);
        EXPECT_EQ(g_battle_objects[HERO_ACTOR].x, g_battle_grid[HERO_CELL].x + 313) << c.type;
        EXPECT_EQ(g_battle_objects[HERO_ACTOR].blend, 4) << c.type;
        EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].alpha, 255) << c.type;
    }
}

TEST_F(ArtScriptFrame, TheShortTimelineGetsNoCompanionRow) {
    struct Case {
        // With the animation setting at 1, type 100 is replaced by the short timeline 159 for an
        // art of kind 1, but not for kind 92, and type 231 is kept too. The companion row goes
        // with the full arts.
        int anim, effect_type, kind, type, companions;
    } cases[] = {{1, 100, 1, 159, 0}, {0, 100, 1, 100, 1}, {1, 100, 92, 100, 1}, {1, 231, 1, 231, 1}};
    for (const Case& c : cases) {
        SetUp();
        g_script_resolver = nullptr;
        g_settings[SETTING_BATTLE_ANIM] = c.anim;
        art().effect_object_type = c.effect_type;
        art().art_type = c.kind;
        // Goes through the real action start, not the fixture's helper, since the choice of type
        // is made there; the row is then found through the unit's action_object.
        start_unit_action(TARGET_CELL, USER, SLOT);
        const int row = unit(SIDE0, 0).action_object;
        EXPECT_EQ(g_battle_objects[row].type, c.type) << c.anim << " " << c.effect_type << " " << c.kind;
        EXPECT_EQ(count_rows(OBJECT_TYPE_SIDE_RING_BURST), c.companions) << c.anim << " " << c.effect_type;
    }
    // The settings are global, so the value is put back for the tests that follow.
    g_settings[SETTING_BATTLE_ANIM] = 0;
}

TEST_F(ArtScriptFrame, ATimelineCutShortShowsEveryUnitAgain) {
    art().hits = 1;
    const int row = start(102);
    for (int k = 0; k < 170; ++k) run_object_layer(EFFECT_LAYER_LOGIC);  // units hidden at 166
    // Makes sure the units really are hidden before the cut; otherwise the alpha of 255 below
    // would hold without any clean-up.
    ASSERT_EQ(g_battle_objects[GOBLIN_ACTOR].alpha, 0);
    // Ends the action from outside, so the timeline never reaches its own closing frames; the
    // reset has to show the units and put the user back on its cell.
    reset_unit_timing(USER);
    EXPECT_NE(g_battle_objects[row].type, 102);
    EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].alpha, 255);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].alpha, 255);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].x, g_battle_grid[HERO_CELL].x + 313);
}

}  // namespace
