// Art scripts 215 to 237 on a small fixture: the volley cells by area kind, the start and
// timeline schedules (table), the weapon-speed hit types, the projectile start's shot frames
// (short actions included), the summon's cell search on both sides, and the self-sacrifice
// with and without guts (and cut short).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "battle_fixture.h"
#include "battle/timing_inputs.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_215_237.h"
#include "battle_objects/object_types_221_237.h"
#include "battle_objects/script_steps.h"
#include "kit/core/kit_core.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

using namespace art_test;

// One resolved hit: the battle frame it fell on and the user's power bonus at that moment. record
// fills the list and the tests compare it with a script's expected schedule.
struct Call {
    int battle_frame, bonus;
};
std::vector<Call> g_calls;
// play and some of the tests drive this counter by hand, and record stamps it on each call. A loop
// that counts in a local variable leaves it unchanged.
int g_battle_frame = 0;

// Stands in for the hit calculation through g_script_resolver, so a script's timing can be checked
// with a fixed outcome: one hit on the foe for 5 damage.
void record(int user, int, int, int, int) {
    // The bonus has to be read during the call. The combination script is expected to set it for a
    // hit and leave it at 0 when done, so a later look would miss it.
    g_calls.push_back({g_battle_frame, find_battle_unit(user)->power_adjust});
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    g_hit_results[0].target = FOE;
    g_hit_results[0].result = 1;
    g_hit_results[0].damage = 5;
}

// A grounded actor in plain white, the colour the sacrifice must leave its user in.
void make_white_actor(int row, int code, int cell) {
    make_grounded_actor(row, code, cell).colour = 255255255;
}

class ArtScripts215To237 : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        put(SIDE0, 0, HERO, HERO_CELL).actor = HERO_ACTOR;
        put(SIDE1, 0, GOBLIN, TARGET_CELL).actor = GOBLIN_ACTOR;
        make_white_actor(HERO_ACTOR, USER, HERO_CELL);
        make_white_actor(GOBLIN_ACTOR, FOE, TARGET_CELL);
        ArtRecord& a = art();
        a.art_type = 1;
        // This is the c of the schedules below: with 20, a hit due at c + 6 falls on battle frame
        // 26.
        a.action_frames = 20;
        a.hits = 3;
        a.area = 1000000;
        g_calls.clear();
        g_battle_frame = 0;
        g_script_resolver = record;
        // Random values queued by an earlier test must not reach this one; TearDown clears the
        // queue again for the next.
        kit_clear_rand_queue();
    }
    void TearDown() override {
        // The pointer is global and would outlive the fixture, so later tests would otherwise
        // still record into g_calls.
        g_script_resolver = nullptr;
        kit_clear_rand_queue();
        BattleFixture::TearDown();
    }
    static ArtRecord& art() { return g_arts[HERO][SLOT]; }
    // Tests of an ordinary action start at frame -1; -8 is passed for the early start, which the
    // summon test calls a counter.
    static int start(int type, int frame = -1) { return start_art_row(type, frame); }
    // One battle frame: the logic layer runs first, then the other layers in the order listed.
    // Tests that call run_object instead advance a single row and clear its ran flag themselves.
    static void step() {
        run_object_layer(EFFECT_LAYER_LOGIC);
        for (int layer : {EFFECT_LAYER_UNDER, EFFECT_LAYER_ACTORS, EFFECT_LAYER_OVER, EFFECT_LAYER_NUMBERS,
                          EFFECT_LAYER_BANNERS, EFFECT_LAYER_TOP})
            run_object_layer(layer);
    }
    // Plays from battle frame -1 until the row is gone; the battle frames of the release
    // and of the row's end.
    static void play(int row, int type, int* release, int* end, int limit = 12000) {
        *release = *end = -1;
        // The loop counts in the global so that record sees the same frame number. If the row
        // outlives the limit, end stays -1, which the callers' checks on end then report.
        for (g_battle_frame = -1; g_battle_frame < limit; ++g_battle_frame) {
            step();
            // Only the first frame with the flag up is kept. Callers that check release must clear
            // action_done first: with a flag left at 1, frame -1 stores -1, which still counts as
            // unset, and frame 0 then stores 0.
            if (*release < 0 && unit(SIDE0, 0).action_done == 1) *release = g_battle_frame;
            if (g_battle_objects[row].type != type) {
                *end = g_battle_frame;
                return;
            }
        }
    }
    static std::vector<int> resolve_frames() {
        std::vector<int> v;
        for (const Call& c : g_calls) v.push_back(c.battle_frame);
        return v;
    }
    // The user's side becomes the battle's second side (side flag 1, the left half).
    static void user_on_left() {
        // Only the side order and the flags are swapped. The units keep their side records and
        // cells, so the user is still slot 0 of SIDE0 afterwards.
        battle().side0 = SIDE1;
        battle().side1 = SIDE0;
        unit(SIDE0, 0).side_flag = 1;
        unit(SIDE1, 0).side_flag = 0;
    }
    // Rows of the type made by the parent row, by target cell.
    static std::set<int> child_cells(int parent, int type) {
        // A set merges rows aimed at the same cell, so its size counts struck cells, not hits.
        std::set<int> cells;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == type && g_battle_objects[r].parent == parent)
                cells.insert(g_battle_objects[r].target);
        return cells;
    }
};

TEST_F(ArtScripts215To237, VolleysStrikeTheAimedCellAndEveryTargetInTheArea) {
    // Foes beside the empty aimed cell 15, one further along the row and one a row down.
    g_battle_grid[TARGET_CELL].occupant = 0;
    // The grid is ten cells wide, so 15 is row 1, column 5. Cells 14, 16 and 19 share that row in
    // columns 4, 6 and 9, while 26 is row 2, column 6. That makes 26 fall inside the column area
    // but outside the one-step area, being diagonal to 15.
    const int foes[4] = {14, 16, 19, 26};
    for (int k = 0; k < 4; ++k) put(SIDE1, k + 1, 7 + k, foes[k]);
    struct Case {
        int area;
        std::set<int> cells;
    } cases[] = {
        {2001000, {14, 15, 16, 26}},      // columns within one of the aimed cell
        {4000000, {14, 15, 16, 19}},      // the user's row, on the aimed side
        {5001000, {14, 15, 16}},          // one step from the aimed cell
        {1000000, {14, 15, 16, 19, 26}},  // the whole field
    };
    art().range = 1008000;
    for (const Case& c : cases) {
        art().area = c.area;
        std::memset(g_battle_objects + 1, 0, sizeof(BattleObjectRecord) * 29);
        const int row = start(215);
        // Seven calls, for frames -1 to 5, reach the first volley only. The value check below
        // therefore expects 1, however many cells that volley struck.
        for (int f = -1; f <= 5; ++f) run_object(row), g_battle_objects[row].ran = 0;
        EXPECT_EQ(child_cells(row, 214), c.cells) << "area " << c.area;
        EXPECT_EQ(g_battle_objects[row].value, 1) << "a volley counts once";
        g_battle_objects[row].type = 0;
        // The next start may be given the same row number, and child_cells matches on the parent,
        // so children left here would be counted in the next case.
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].parent == row) g_battle_objects[r].type = 0;
    }
}

TEST_F(ArtScripts215To237, VolleyFramesAndTheBoltKind) {
    art().hits = 3;
    const int row = start(216);
    std::vector<int> frames;
    // A change in the row's value marks a volley, so the frame is noted when the value differs
    // after the call.
    for (g_battle_frame = -1; g_battle_frame < 60; ++g_battle_frame) {
        const int before = g_battle_objects[row].value;
        run_object(row);
        g_battle_objects[row].ran = 0;
        if (g_battle_objects[row].value != before) frames.push_back(g_battle_frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{20, 25, 40}));
    // The calls of frames 40 to 59 are twenty, counted from the last volley, so the row is
    // expected at 9020.
    EXPECT_EQ(g_battle_objects[row].frame, 9000 + 60 - 40);

    // With this art type, script 215 is expected to make a row of type 67 at the aimed cell
    // instead of the type 214 rows of the test above.
    art().art_type = 164;
    g_battle_objects[row].type = 0;
    const int bolt = start(215);
    // Moved away from 100 beforehand, so that the check below shows the script itself has set the
    // zoom.
    battle().camera_zoom = 50;
    for (int f = -1; f <= 5; ++f) run_object(bolt), g_battle_objects[bolt].ran = 0;
    EXPECT_EQ(child_cells(bolt, 67), (std::set<int>{TARGET_CELL}));
    EXPECT_EQ(battle().camera_zoom, 100);
    EXPECT_EQ(battle().camera_focus, 0);
}

TEST_F(ArtScripts215To237, WeaponKindsPickTheHitType) {
    // Kinds 0, 9 and -1 cover the fallback: what is not listed with another type gets 42.
    struct Case {
        int kind, type;
    } cases[] = {{1, 3},   {2, 3},   {3, 3},  {5, 3},  {7, 3},  {4, 21},
                 {6, 138}, {8, 138}, {0, 42}, {9, 42}, {-1, 42}};
    for (const Case& c : cases) EXPECT_EQ(weapon_speed_hit_type(c.kind), c.type) << c.kind;

    // 217 with no weapon: hits of type 42 at 6, c + 6, c + 6 + d.
    const int row = start(217);
    std::vector<int> made;
    for (g_battle_frame = -1; g_battle_frame < 60; ++g_battle_frame) {
        const int before = g_battle_objects[row].value;
        run_object(row);
        g_battle_objects[row].ran = 0;
        if (g_battle_objects[row].value != before) made.push_back(g_battle_frame);
    }
    // With c at 20 and d at 14 the hits fall on frames 6, 26 and 40.
    const int c = 20, d = 14;
    EXPECT_EQ(made, (std::vector<int>{6, c + 6, c + 6 + d}));
    // Three hits were made, but they share one target cell, so the set holds a single entry.
    EXPECT_EQ(child_cells(row, 42).size(), 1u);
}

TEST_F(ArtScripts215To237, ProjectileStartLaunchesOnItsScheduleAndOnItsFirstFrameWhenShort) {
    // For these inputs the first shot falls at c - 14 and the second at c. The third follows 11
    // frames after the second when c is 20 but 26 frames after it when c is 40.
    EXPECT_EQ(projectile_start_shot_frame(20, 0), 6);
    EXPECT_EQ(projectile_start_shot_frame(20, 2), 31);
    EXPECT_EQ(projectile_start_shot_frame(40, 1), 40);
    EXPECT_EQ(projectile_start_shot_frame(40, 2), 66);
    // A first shot due before the row's starting frame goes out on that starting frame. With c = 8
    // it is due at 8 - 14 = -6: a row started at -1 fires at -1, while one started at -8 fires on
    // time at -6. With c = 5 it is due at -9, so even a start at -8 fires at once.
    struct Case {
        int action_frames, first;
        std::vector<int> shots;
    } cases[] = {{20, -1, {6, 20, 31}},
                 {13, -1, {-1, 13, 24}},
                 {8, -1, {-1, 8, 19}},
                 {8, -8, {-6, 8, 19}},
                 {5, -8, {-8, 5, 16}}};
    for (const Case& k : cases) {
        art().action_frames = k.action_frames;
        const int row = start(219, k.first);
        std::vector<int> shots;
        for (int f = k.first; f < 40 && g_battle_objects[row].type == 219; ++f) {
            const int before = g_battle_objects[row].value;
            run_object(row);
            g_battle_objects[row].ran = 0;
            if (g_battle_objects[row].value != before) shots.push_back(f);
        }
        EXPECT_EQ(shots, k.shots) << "c " << k.action_frames;
        // Rows 32 and up are wiped so that shots of this case cannot carry over into the next; the
        // lower rows are kept.
        std::memset(g_battle_objects + 32, 0, sizeof(BattleObjectRecord) * (BATTLE_OBJECT_ROWS - 32));
        unit(SIDE0, 0).action_done = 0;
    }
}

TEST_F(ArtScripts215To237, ShotWithNoPickedCellFreesItselfWithoutAHit) {
    art().area = 6000000;
    g_battle_grid[TARGET_CELL].occupant = 0;  // nobody left to re-pick
    // Emptying the cell is not enough, since the foe's unit record still exists; it must also be
    // down to be no target.
    unit(SIDE1, 0).down_state = 1;
    const int row = start(219);
    int release = -1, end = -1;
    // The short limit turns a start that waits for ever on its shots into an end of -1.
    play(row, 219, &release, &end, 400);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_GE(end, 0) << "the start ends once its shots are gone";
}

TEST_F(ArtScripts215To237, StartsAndTimelinesResolveOnTheirSchedules) {
    // A release of -1 means the script is expected never to raise the chain flag, as with 226.
    // Type 221 appears twice because its release and end move with the hit count: one hit gives 75
    // and 79, three give 85 and 89.
    struct Case {
        int type, hits;
        std::vector<int> resolves;
        int release, end;
    } cases[] = {
        // release and end: the battle frames of the chain flag and of the call that frees
        // the row (a row that ends at frame F is freed in the call of frame F - 1).
        {222, 3, {5, 15, 25}, 50, 60},  {224, 3, {13, 28, 43}, 51, 59}, {226, 3, {19, 34, 49}, -1, 64},
        {233, 3, {19, 33, 47}, 54, 62}, {221, 1, {55}, 75, 79},         {221, 3, {55, 61, 67}, 85, 89},
        {230, 1, {60}, 95, 99},         {236, 1, {15}, 25, 29},         {237, 1, {15}, 25, 29},
    };
    for (const Case& c : cases) {
        art().hits = c.hits;
        g_calls.clear();
        // Without this, the flag raised by the previous case would be taken for a release at frame
        // 0.
        unit(SIDE0, 0).action_done = 0;
        const int row = start(c.type);
        int release = -1, end = -1;
        play(row, c.type, &release, &end);
        EXPECT_EQ(resolve_frames(), c.resolves) << c.type;
        EXPECT_EQ(release, c.release) << c.type;
        EXPECT_EQ(end, c.end) << c.type;
        std::memset(g_battle_objects + 32, 0, sizeof(BattleObjectRecord) * (BATTLE_OBJECT_ROWS - 32));
    }
}

TEST_F(ArtScripts215To237, CombinationResolvesFiveTimesAtItsBonusesAndPutsTheUserBack) {
    // Set to a number other than five, to show that the script does not take its count of hits
    // from the art.
    art().hits = 7;
    const int row = start(232);
    int release = -1, end = -1;
    play(row, 232, &release, &end);
    ASSERT_EQ(g_calls.size(), 5u);
    const int frames[5] = {110, 120, 130, 140, 215};
    const int bonus[5] = {-50, -50, -50, -50, 200};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(g_calls[k].battle_frame, frames[k]);
        EXPECT_EQ(g_calls[k].bonus, bonus[k]);
    }
    // The bonus is only lent for each hit; left on the unit, it would alter the user's later
    // attacks.
    EXPECT_EQ(unit(SIDE0, 0).power_adjust, 0);
    EXPECT_EQ(release, -1) << "no chain flag";
    EXPECT_EQ(end, 249);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].x, g_battle_grid[HERO_CELL].x + 313);
}

TEST_F(ArtScripts215To237, SummonCellSearchOnBothSides) {
    // Left half (side flag 1, columns 0 .. 4): the foe in column 5, column 4 full.
    user_on_left();
    // Any occupant other than 0 marks a cell as full; 99 is no real unit here. This fills cells 4,
    // 14, 24, 34 and 44, so the search has to fall back to column 3, where it takes the top row
    // first: cell 3, then 13 once 3 is full.
    for (int r = 0; r < 5; ++r) g_battle_grid[r * 10 + 4].occupant = 99;
    EXPECT_EQ(find_summon_cell(USER), 3);
    g_battle_grid[3].occupant = 99;
    EXPECT_EQ(find_summon_cell(USER), 13);
    // Right half (side flag 0, columns 5 .. 9): the foe in column 4; column 5 is free.
    for (int r = 0; r < 5; ++r) g_battle_grid[r * 10 + 4].occupant = 0;
    g_battle_grid[3].occupant = 0;
    // These four writes undo user_on_left, so the user now searches the right half.
    battle().side0 = SIDE0;
    battle().side1 = SIDE1;
    unit(SIDE0, 0).side_flag = 0;
    unit(SIDE1, 0).side_flag = 1;
    // Cell 15 lies in the right half and must be free, as the last check expects it once cell 5 is
    // full.
    g_battle_grid[TARGET_CELL].occupant = 0;
    g_battle_grid[14].occupant = FOE;
    unit(SIDE1, 0).cell = 14;
    EXPECT_EQ(find_summon_cell(USER), 5);
    // No living foe: the first free cell of the half, front column first.
    unit(SIDE1, 0).down_state = 1;
    g_battle_grid[14].occupant = 0;
    g_battle_grid[5].occupant = 99;
    EXPECT_EQ(find_summon_cell(USER), 15);
}

TEST_F(ArtScripts215To237, SummonChoosesItsCellOrEndsAndFlagsOnlyAsACounter) {
    user_on_left();
    const int row = start(231);
    for (g_battle_frame = -1; g_battle_frame <= 0; ++g_battle_frame)
        run_object(row), g_battle_objects[row].ran = 0;
    // The foe stands in column 5, so the nearest column of the left half is 4 and its top cell is
    // 4.
    EXPECT_EQ(g_battle_objects[row].target, 4);
    EXPECT_EQ(unit(SIDE0, 0).action_done, 0);

    // Fills what is still free in columns 0 to 4, leaving real occupants in place, so that the
    // counter's search finds nothing.
    for (int cell = 0; cell < 50; ++cell)
        if (cell % 10 < 5 && g_battle_grid[cell].occupant == 0) g_battle_grid[cell].occupant = 99;
    const int counter = start(231, -8);
    // Stops right after frame -5 to see the flag while the row is still running; the frames up to
    // 0 then bring the failed search that frees it.
    for (int f = -8; f <= -5; ++f) run_object(counter), g_battle_objects[counter].ran = 0;
    EXPECT_EQ(unit(SIDE0, 0).action_done, 1) << "a counter flags at -5";
    for (int f = -4; f <= 0; ++f) run_object(counter), g_battle_objects[counter].ran = 0;
    EXPECT_EQ(g_battle_objects[counter].type, 0) << "no free cell frees the row";
}

TEST_F(ArtScripts215To237, SacrificeKnocksOutWithoutGutsAndSparesOnceWithThem) {
    int release = -1, end = -1;
    const int row = start(235);
    play(row, 235, &release, &end);
    EXPECT_EQ(resolve_frames(), (std::vector<int>{35}));
    EXPECT_EQ(end, 59);
    EXPECT_NE(unit(SIDE0, 0).down_state, UNIT_FIGHTING);
    EXPECT_EQ(g_character_stats[HERO].current_hp, 0);
    // The scale and colour are checked even after the knock-out, because the script must not leave
    // its changes on the actor.
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].scale_x, 100);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].colour, 255255255);

    // With guts: a tenth of the HP, drawn again; the second sacrifice knocks him out.
    unit(SIDE0, 0).down_state = UNIT_FIGHTING;
    g_character_stats[HERO].current_hp = 100;
    // The knock-out above has to be undone by hand before he can act again: state, HP, grid cell
    // and actor.
    g_battle_grid[HERO_CELL].occupant = USER;
    unit(SIDE0, 0).cell = HERO_CELL;
    make_white_actor(HERO_ACTOR, USER, HERO_CELL);  // the fallen actor was taken off the field
    g_traits[HERO][0] = 111;
    unit(SIDE0, 0).action_done = 0;
    const int second = start(235);
    play(second, 235, &release, &end);
    EXPECT_EQ(unit(SIDE0, 0).down_state, UNIT_FIGHTING);
    EXPECT_EQ(g_character_stats[HERO].current_hp, 10);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].alpha, 255);
    // He starts this one with the 10 HP he was left with, and the trait, still set, must not spare
    // him again.
    const int third = start(235);
    play(third, 235, &release, &end);
    EXPECT_NE(unit(SIDE0, 0).down_state, UNIT_FIGHTING);
}

TEST_F(ArtScripts215To237, SacrificeCutShortLeavesItsUserWholeAndStanding) {
    const int row = start(235);
    // Frame 33 is two frames before the hit at 35, so the actor is already faded but the user has
    // not yet paid with his HP.
    for (g_battle_frame = -1; g_battle_frame <= 33; ++g_battle_frame) step();
    EXPECT_LT(g_battle_objects[HERO_ACTOR].alpha, 255);
    // The clean-up is called while the row still holds its type; the row is freed only afterwards.
    clean_up_object_row(row);
    g_battle_objects[row].type = 0;
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].scale_x, 100);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].scale_y, 100);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].colour, 255255255);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].alpha, 255);
    EXPECT_EQ(unit(SIDE0, 0).down_state, UNIT_FIGHTING);
}

TEST_F(ArtScripts215To237, ImpactSixteenThrowsTwelveSparksAndARing) {
    spawn_impact_effect_16(300, 200, 255000000, 15);
    int sparks = 0, rings = 0;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        const BattleObjectRecord& p = g_battle_objects[r];
        if (p.type != OBJECT_TYPE_PARTICLE) continue;
        if (p.picture == 14) {
            ++sparks;
            // The bounds are the size passed in, 15, and twice that size.
            EXPECT_GE(p.scale_x, 15);
            EXPECT_LE(p.scale_x, 30);
        }
        // A picture 10 particle counts as the ring only with 125 in this field, so a wrong value
        // fails the count just as a missing ring would.
        if (p.picture == 10) rings += p.sound == 125 ? 1 : 0;
    }
    EXPECT_EQ(sparks, 12);
    EXPECT_EQ(rings, 1);
}

}  // namespace
