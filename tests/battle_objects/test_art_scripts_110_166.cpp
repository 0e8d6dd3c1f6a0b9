// Art scripts 110 to 129, 136 and 161 to 166 on a two-unit fixture: the hit schedules of
// the starts (table), the storm's hit counts and its area, the full timelines' blows and
// what they leave behind (also when cut short), the thrust directions, the edge streaks,
// and the guards against bad input (no re-picked cell, short actions, unknown weapons).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "battle_fixture.h"
#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/edge_streaks.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_110_128.h"
#include "battle_objects/script_steps.h"
#include "kit/core/kit_core.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "items/item_tables.h"
#include "state/items.h"

namespace {

using namespace art_test;

// What the resolution seam saw: the battle frame, the watched row's frame, the user's
// damage bonus and the art's area kind at each call.
struct Call {
    int battle_frame, row_frame, bonus, area_kind;
};
// Filled by record and emptied by SetUp, so a test that loops over cases has to call SetUp again
// before each start, or the calls of the case before would be counted too.
std::vector<Call> g_calls;
int g_battle_frame = 0;
// Set by start and left alone by SetUp, so row_frame belongs to the row started last. The
// timelines need it, because their expected frames count on the row's own clock.
int g_watched_row = 0;
int g_result = 1;

// Takes the place of the real resolution: whatever the aimed cell holds, it answers with one hit
// of 5 damage on the foe. The table is cleared first, so hits of an earlier call cannot pass for
// further targets.
void record(int user, int, int slot, int, int) {
    const BattleUnitRecord* u = find_battle_unit(user);
    // Bonus and area are sampled during the call because scripts change them around a blow and put
    // them back. The storm's calls see bonuses of -50 and 550, while after it the bonus reads 0
    // again.
    g_calls.push_back({g_battle_frame, g_battle_objects[g_watched_row].frame, u->power_adjust,
                       g_arts[u->character][slot].area / 1000000});
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    g_hit_results[0].target = FOE;
    g_hit_results[0].result = g_result;
    g_hit_results[0].damage = 5;
}

// The hero and one goblin stand on fixed cells with their actors on the ground. SetUp is also the
// reset between cases: tests call it again without TearDown and change the art afterwards, since
// it puts the art's fields back.
class ArtScripts110To166 : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        put(SIDE0, 0, HERO, HERO_CELL).actor = HERO_ACTOR;
        put(SIDE1, 0, GOBLIN, TARGET_CELL).actor = GOBLIN_ACTOR;
        make_grounded_actor(HERO_ACTOR, USER, HERO_CELL);
        make_grounded_actor(GOBLIN_ACTOR, FOE, TARGET_CELL);
        ArtRecord& a = art();
        a.art_type = 1;
        a.action_frames = 20;
        a.hits = 3;
        // The millions digit is the area kind, so 1002003 is kind 1. The storm test relies on this
        // differing from the 3 that the storm sets for a time.
        a.area = 1002003;
        g_calls.clear();
        g_battle_frame = 0;
        g_result = 1;
        g_script_resolver = record;
        kit_clear_rand_queue();
    }
    void TearDown() override {
        // The resolver is a global pointer that outlives the fixture; left set, it would feed
        // these made-up hits to later tests in the same process.
        g_script_resolver = nullptr;
        kit_clear_rand_queue();
        BattleFixture::TearDown();
    }
    static ArtRecord& art() { return g_arts[HERO][SLOT]; }
    // With the default of -1 the first step runs frame -1 and the second frame 0. Hit objects are
    // started at 0 instead and driven alone through run_object.
    static int start(int type, int frame = -1) {
        const int row = start_art_row(type, frame);
        g_watched_row = row;
        return row;
    }
    // One battle frame: the logic layer, then the drawn layers in the battle's order.
    static void step() {
        run_object_layer(EFFECT_LAYER_LOGIC);
        for (int layer : {EFFECT_LAYER_UNDER, EFFECT_LAYER_ACTORS, EFFECT_LAYER_OVER, EFFECT_LAYER_NUMBERS,
                          EFFECT_LAYER_BANNERS, EFFECT_LAYER_TOP})
            run_object_layer(layer);
    }
    // Types from 100 up count as scripts, and vanish rows are left out so that one of them does
    // not hold play up.
    static bool scripts_alive() {
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type >= 100 && g_battle_objects[r].type != OBJECT_TYPE_VANISH)
                return true;
        return false;
    }
    // Plays from battle frame -1 (the start's frame 0 is battle frame 0) until the row is
    // freed and every script it made has ended; the battle frame of the release (or -1).
    // *freed gets the battle frame in which the row was freed.
    static int play(int row, int type, int limit = 12000, int* freed = nullptr) {
        int release = -1;
        for (g_battle_frame = -1; g_battle_frame < limit; ++g_battle_frame) {
            // Sampled before the step, so the change of type is caught in just the frame that
            // freed the row. The type is compared rather than tested for 0 because a freed row may
            // be taken by another object.
            const bool alive = g_battle_objects[row].type == type;
            // The start's end is not enough to stop, as hits it made are scripts of their own and
            // may still be due. 125 with ten hits releases at 32 but resolves up to 42 + 3 x 9 =
            // 69.
            if (!alive && !scripts_alive()) break;
            step();
            if (release < 0 && unit(SIDE0, 0).action_done == 1) release = g_battle_frame;
            if (alive && g_battle_objects[row].type != type && freed != nullptr) *freed = g_battle_frame;
        }
        return release;
    }
    static std::vector<int> battle_frames() {
        std::vector<int> v;
        for (const Call& c : g_calls) v.push_back(c.battle_frame);
        return v;
    }
    static std::vector<int> row_frames() {
        std::vector<int> v;
        for (const Call& c : g_calls) v.push_back(c.row_frame);
        return v;
    }
    static BattleObjectRecord& hero() { return g_battle_objects[HERO_ACTOR]; }
    static BattleObjectRecord& goblin() { return g_battle_objects[GOBLIN_ACTOR]; }
};

std::vector<int> frames_from(int first, int step, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(first + step * i);
    return v;
}

// Release and hits are checked apart because one need not follow the other: 120 releases at 35
// both with three hits, the last at 27, and with nine, the last at 63.
TEST_F(ArtScripts110To166, StartsResolveTheirHitsOnTheirSchedules) {
    struct Case {
        const char* name;
        int type, a, hits;
        std::vector<int> resolves;
        int release;
    };
    // The middle part gives 4, 6 ... 20 and the last hit falls on 24 - 3 = 21, so the final gap is
    // one frame and not two.
    std::vector<int> dash10 = frames_from(4, 2, 9);
    dash10.push_back(21);
    // For 161, 163 and 165 the release comes seven frames after the last hit. 161 with twelve hits
    // stops at ten: the last is at 15 + 11 x 9 = 114 and the release at 121.
    const Case cases[] = {
        {"110, L 24, 10 hits: the middle part then L - 3", 110, 24, 10, dash10, 30},
        {"110, one hit at L - 3", 110, 10, 1, {21}, 30},
        {"112: later hits start at L / 2", 112, 20, 3, {19, 27, 43}, 58},
        {"114: s = max(L0 / 2 x 80 %, 18)", 114, 20, 3, {25, 34, 52}, 68},
        {"120: all at L0 / 2, 6 apart", 120, 20, 3, {15, 21, 27}, 35},
        {"120: at most 9", 120, 20, 10, frames_from(15, 6, 9), 35},
        {"123: s = max(A x 70 %, 16)", 123, 20, 3, {19, 35, 51}, 58},
        {"125, 10 hits: every third frame from L / 2 + 5", 125, 20, 10, frames_from(42, 3, 10), 32},
        {"161, one hit", 161, 40, 1, {15}, 22},
        {"161: 11 apart whatever the action length", 161, 40, 3, {15, 26, 37}, 44},
        {"161: at most 10", 161, 20, 12, frames_from(15, 11, 10), 121},
        {"163: 17 apart", 163, 5, 3, {24, 41, 58}, 65},
        {"165: 6 apart", 165, 40, 3, {15, 21, 27}, 34},
        {"165: up to 16", 165, 20, 20, frames_from(15, 6, 16), 112},
    };
    for (const Case& c : cases) {
        SetUp();
        art().action_frames = c.a;
        art().hits = c.hits;
        const int row = start(c.type);
        const int release = play(row, c.type);
        EXPECT_EQ(battle_frames(), c.resolves) << c.name;
        EXPECT_EQ(release, c.release) << c.name;
        EXPECT_NE(g_battle_objects[row].type, c.type) << c.name << ": the start ends";
    }
}

TEST_F(ArtScripts110To166, FixedFrameStartsReleaseAndEndAfterTheirLastHit) {
    // One hit of 161: made at 0 (L 16), strikes at 15, released at 22, freed at 30; the
    // 165 start jumps to 9978 after its last hit.
    art().hits = 1;
    int row = start(161);
    int freed = -1;
    EXPECT_EQ(play(row, 161, 12000, &freed), 22);
    EXPECT_EQ(freed, 30);
    EXPECT_EQ(actor_hide_weapon(hero()), 1) << "the weapon stays hidden";
    SetUp();
    // Two hits are the fewest that show both swing variants. They strike at 15 and 21, so the
    // release at 28 is again seven frames after the last.
    art().hits = 2;
    row = start(165);
    std::vector<int> variants;
    int release = -1;
    for (g_battle_frame = -1; g_battle_frame < 40; ++g_battle_frame) {
        step();
        // A new swing is picked out by its frame 1 after the step, a value it holds for one battle
        // frame, so it is listed once.
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == 166 && g_battle_objects[r].frame == 1)
                variants.push_back(object_variant(g_battle_objects[r]));
        if (release < 0 && unit(SIDE0, 0).action_done == 1) release = g_battle_frame;
    }
    EXPECT_EQ(variants, (std::vector<int>{0, 1})) << "the swings alternate";
    EXPECT_EQ(release, 16 + 12) << "9978 after the hit made at 16";
    EXPECT_EQ(g_battle_objects[row].type, 0);
}

TEST_F(ArtScripts110To166, DashStrikesStepBesideTheTargetOnlyForVariantZero) {
    for (int variant : {0, 1}) {
        SetUp();
        hero().x = 100;
        const int hit = start(164, 0);
        // The hit is started without a parent, so the test fills in the lifetime and the variant
        // itself.
        g_battle_objects[hit].lifetime = 17;
        object_variant(g_battle_objects[hit]) = variant;
        run_object(hit);
        if (variant == 0)
            EXPECT_GT(hero().x, 300) << "set beside the target";
        else
            EXPECT_EQ(hero().x, 100) << "slides from where it stands";
        const int x0 = hero().x;
        for (int k = 0; k < 5; ++k) run_object(hit);
        EXPECT_LE(std::abs(hero().x - x0), 25) << "at most 5 px a frame";
        while (g_battle_objects[hit].type == 164) run_object(hit);
        EXPECT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(hero().mirror, 0) << "turned about after passing the target";
    }
    // An empty aimed cell: the dash goes by the cell's point and resolves nothing new.
    SetUp();
    // With the occupant gone the dash has a cell but no unit to aim at. The resolver is still
    // called once, as the count below shows.
    g_battle_grid[TARGET_CELL].occupant = 0;
    const int hit = start(164, 0);
    g_battle_objects[hit].lifetime = 25;
    while (g_battle_objects[hit].type == 164) run_object(hit);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(ArtScripts110To166, JabsLeaveTheUserBehindItsCellAndRaised) {
    art().hits = 2;
    place_unit_sprite(USER);
    const int x = hero().x, y = hero().y;
    const int back = hero().mirror == 1 ? -1 : 1;  // facing left, behind is towards larger x
    const int row = start(125);
    play(row, 125);
    EXPECT_EQ(hero().x, x + 3 * back);
    EXPECT_EQ(hero().y, y - 20);
    // The ground line has moved up with the sprite, so the user stands at the raised spot and does
    // not hang above its old ground.
    EXPECT_EQ(actor_ground_y(hero()), hero().y);
}

// The start counts its waves in value, so a change there marks a frame in which one set off. The
// loop ends with the start's row, and three calls by then mean that it waited for its waves to
// arrive.
TEST_F(ArtScripts110To166, WavesSetOffAtTheirFramesAndResolveOnceOnContact) {
    art().hits = 3;
    const int row = start(127);
    std::vector<int> made;
    int counter = 0;
    for (g_battle_frame = -1; g_battle_frame < 200 && g_battle_objects[row].type == 127; ++g_battle_frame) {
        step();
        // The type is checked again after the step because value is the wave counter only while
        // the row is still a 127.
        if (g_battle_objects[row].type == 127 && g_battle_objects[row].value != counter) {
            counter = g_battle_objects[row].value;
            made.push_back(g_battle_frame);
        }
    }
    EXPECT_EQ(made, (std::vector<int>{0, 20, 30}));
    EXPECT_EQ(g_calls.size(), 3u) << "one resolution per wave";
    EXPECT_EQ(unit(SIDE0, 0).action_done, 1);
}

// Follows the weapons (118) and their images (119) past the end of the start. A throw is spotted
// by frame 1 after the step, and its target tells which foe it picked.
TEST_F(ArtScripts110To166, ThrownWeaponsFlyToTheirOwnCellsAndTheStartWaitsForThem) {
    constexpr int SWORD = 40;
    g_items[SWORD] = ItemRecord{};
    note_item_row_freed(SWORD);
    g_items[SWORD].type = 1;
    g_items[SWORD].kind = ITEM_KIND_SWORD;
    g_items[SWORD].icon = 3;
    unit(SIDE0, 0).action_item = SWORD;
    // A second foe: an area of kind 7 re-picks a cell for each weapon.
    put(SIDE1, 1, 7, 17).actor = 32;
    make_grounded_actor(32, make_unit_code(SIDE1, 1), 17);
    art().hits = 2;
    art().area = 7001001;
    art().action_frames = 5;  // shorter than 12: the first weapon flies at frame 0
    const int row = start(117);
    std::vector<int> cells, launched;
    int images = 0;
    for (g_battle_frame = -1; g_battle_frame < 400 && (g_battle_objects[row].type == 117 || scripts_alive());
         ++g_battle_frame) {
        step();
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            const BattleObjectRecord& o = g_battle_objects[r];
            if (o.type == 118 && o.frame == 1) {
                cells.push_back(o.target);
                launched.push_back(g_battle_frame);
            }
            if (o.type == 119 && o.frame == 1) ++images;
        }
    }
    EXPECT_EQ(launched, (std::vector<int>{0, 11}));
    EXPECT_EQ(g_calls.size(), 2u) << "each weapon resolves on contact";
    for (int c : cells) EXPECT_TRUE(c == TARGET_CELL || c == 17) << c;
    EXPECT_EQ(images, 2);
    EXPECT_EQ(unit(SIDE0, 0).action_done, 1);
    EXPECT_EQ(count_rows(118), 0);
    EXPECT_EQ(count_rows(119), 0) << "the images were let go and ran out";

    // No cell to re-pick (nobody left on the field) and no item: the weapon frees itself at
    // once, with no hit and no image.
    SetUp();
    unit(SIDE0, 0).action_item = 999999;
    art().area = 7001001;
    art().hits = 1;
    // Emptied after SetUp has placed the units, the hero's cell included, so the pick has no
    // candidate on either side. The start must still release the user.
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) g_battle_grid[cell].occupant = 0;
    const int lone = start(117);
    play(lone, 117, 200);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(count_rows(119), 0);
    EXPECT_EQ(unit(SIDE0, 0).action_done, 1);
}

// From 140 a beat falls every 16 frames, at most seven of them (140 + 16 x 6 = 236), then the
// heavy blow at 240 and, with ten hits, one more at 252. Nine hits therefore make eight calls and
// ten make nine.
TEST_F(ArtScripts110To166, TheStormHitsEvery16FramesAndGivesItsAreaBack) {
    struct Case {
        int hits;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {1, {240}},
        {3, {140, 156, 240}},
        {9, {140, 156, 172, 188, 204, 220, 236, 240}},
        {10, {140, 156, 172, 188, 204, 220, 236, 240, 252}},
    };
    for (const Case& c : cases) {
        SetUp();
        art().hits = c.hits;
        const int row = start(122);
        play(row, 122);
        EXPECT_EQ(row_frames(), c.frames) << c.hits;
        for (const Call& k : g_calls) {
            // The later blow at 252 is not the final one in this sense: it has the beats' bonus of
            // -50 but, like the blow at 240, the art's own area kind 1.
            const bool final_blow = k.row_frame == 240;
            EXPECT_EQ(k.bonus, final_blow ? 550 : -50) << c.hits << " at " << k.row_frame;
            EXPECT_EQ(k.area_kind, k.row_frame < 240 ? 3 : 1) << c.hits << " at " << k.row_frame;
        }
        // The storm writes kind 3 into the shared art record itself, so an area not given back
        // would stay with the art for its later uses.
        EXPECT_EQ(art().area, 1002003) << c.hits;
        EXPECT_EQ(unit(SIDE0, 0).power_adjust, 0);
    }
    // Cut short at frame 200 (a counter resets the user), or alive at the battle's end.
    for (bool battle_end : {false, true}) {
        SetUp();
        const int row = start(122);
        // The first step runs frame -1, so after 201 steps the row stands at frame 200. The
        // assertion then makes sure that there is a changed area to give back.
        for (int k = 0; k < 201; ++k) step();
        ASSERT_EQ(art().area / 1000000, 3);
        if (battle_end) {
            clean_up_battle_objects();
        } else {
            reset_unit_timing(USER);
            EXPECT_NE(g_battle_objects[row].type, 122);
        }
        EXPECT_EQ(art().area, 1002003) << battle_end;
    }
}

TEST_F(ArtScripts110To166, FullTimelinesResolveOnTheirFramesAndPutEveryoneBack) {
    struct Case {
        int type, length;
        std::vector<int> frames, bonuses;
    };
    const Case cases[] = {
        {116, 320, {270}, {0}},
        {129, 330, {124, 235, 295}, {-75, -75, 150}},
        {136, 360, {310}, {0}},
    };
    for (const Case& c : cases) {
        SetUp();
        const int row = start(c.type);
        int calls = 0;
        bool sunk = false;
        for (; calls < 500 && g_battle_objects[row].type == c.type; ++calls) {
            step();
            // Kept once seen, because the fade to 55 is undone before the timeline ends.
            sunk = sunk || goblin().alpha == 55;
        }
        // One step more than the length, for frame -1: 116 runs frames -1 to 319, which is 321
        // steps.
        EXPECT_EQ(calls, c.length + 1) << c.type;
        EXPECT_EQ(row_frames(), c.frames) << c.type;
        std::vector<int> bonuses;
        for (const Call& k : g_calls) bonuses.push_back(k.bonus);
        EXPECT_EQ(bonuses, c.bonuses) << c.type;
        EXPECT_EQ(unit(SIDE0, 0).power_adjust, 0);
        EXPECT_EQ(hero().x, g_battle_grid[HERO_CELL].x + 313) << c.type;
        EXPECT_EQ(hero().y, g_battle_grid[HERO_CELL].y + 270) << c.type;
        if (c.type == 116) {
            EXPECT_TRUE(sunk) << "the other units faded while the user was in the air";
            EXPECT_EQ(goblin().alpha, 255);
            EXPECT_EQ(goblin().y, g_battle_grid[TARGET_CELL].y + 270) << "risen back";
        }
    }
    // 116 and 129 cut short while the field is sunk: everyone raised, shown and released.
    for (int type : {116, 129}) {
        SetUp();
        art().hits = 1;
        const int row = start(type);
        // Both cuts fall while the foe is held, which its wait counter of 200 or 170 proves.
        // Otherwise the checks after the reset could pass on a field that had not been sunk.
        const int frames = type == 116 ? 140 : 175;
        for (int k = 0; k < frames; ++k) step();
        ASSERT_EQ(unit(SIDE1, 0).wait_counter, type == 116 ? 200 : 170) << type;
        reset_unit_timing(USER);
        EXPECT_NE(g_battle_objects[row].type, type);
        EXPECT_EQ(goblin().alpha, 255) << type;
        EXPECT_EQ(goblin().y, g_battle_grid[TARGET_CELL].y + 270) << type;
        EXPECT_EQ(hero().y, g_battle_grid[HERO_CELL].y + 270) << type;
        EXPECT_LE(unit(SIDE1, 0).wait_counter, 30) << type;
    }
}

TEST_F(ArtScripts110To166, ThrustsTurnByVariantAndFacing) {
    // Mirroring flips dx and turns the angle to 360 minus itself, as 40 and 320 show for variant
    // 0; variants 1 and 3 are straight, with dx 0 and angle 90. A variant outside 0 to 5 acts as
    // 0, as the row for 9 expects.
    struct Case {
        int variant, mirror, dx, dy, angle;
    } cases[] = {{0, 0, -12, -12, 40}, {0, 1, 12, -12, 320}, {1, 0, 0, 12, 90},    {2, 0, 12, -12, 320},
                 {2, 1, -12, -12, 40}, {3, 1, 0, -12, 90},   {4, 0, -12, 12, 320}, {4, 1, 12, 12, 40},
                 {5, 0, 12, 12, 40},   {5, 1, -12, 12, 320}, {9, 0, -12, -12, 40}};
    for (const Case& c : cases) {
        int dx = 0, dy = 0, angle = 0;
        thrust_offset(c.variant, c.mirror, &dx, &dy, &angle);
        EXPECT_EQ(dx, c.dx) << c.variant << " " << c.mirror;
        EXPECT_EQ(dy, c.dy) << c.variant << " " << c.mirror;
        EXPECT_EQ(angle, c.angle) << c.variant << " " << c.mirror;
    }
}

TEST_F(ArtScripts110To166, EdgeStreaksEnterFromTheirEdge) {
    // Screen y grows downwards, so edge 0 is the bottom with streaks going up, 1 the top, 2 the
    // right and 3 the left. For edge 4 two particles still appear, but at 0, 0 and at rest.
    struct Case {
        int edge, x_low, x_high, y_low, y_high, vx_sign, vy_sign, angle;
    } cases[] = {{0, 272, 752, 564, 594, 0, -1, 0},
                 {1, 272, 752, 204, 234, 0, 1, 0},
                 {2, 752, 782, 204, 564, -1, 0, 90},
                 {3, 272, 302, 204, 564, 1, 0, 90},
                 {4, 0, 0, 0, 0, 0, 0, 0}};
    auto sign = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    for (const Case& c : cases) {
        SetUp();
        spawn_edge_streaks(123123123, c.edge);
        int seen = 0;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            const BattleObjectRecord& p = g_battle_objects[r];
            if (p.type != OBJECT_TYPE_PARTICLE) continue;
            ++seen;
            EXPECT_EQ(p.picture, 108);
            EXPECT_EQ(p.colour, 123123123);
            EXPECT_EQ(p.layer, EFFECT_LAYER_UNDER);
            EXPECT_GE(p.x, c.x_low) << c.edge;
            EXPECT_LE(p.x, c.x_high) << c.edge;
            EXPECT_GE(p.y, c.y_low) << c.edge;
            EXPECT_LE(p.y, c.y_high) << c.edge;
            EXPECT_EQ(sign(p.vx), c.vx_sign) << c.edge;
            EXPECT_EQ(sign(p.vy), c.vy_sign) << c.edge;
            EXPECT_EQ(p.angle, c.angle) << c.edge;
        }
        EXPECT_EQ(seen, 2) << c.edge;
    }
}

// Each of the storm's sixteen closing rays draws its width, its life and its brightness in
// that order: one seeded battle plays the same on every build.
TEST_F(ArtScripts110To166, TheStormsRaysDrawTheirLooksInReadingOrder) {
    std::vector<int> ranges;
    // The kit notes the ranges of the draws in this vector until it is given nullptr, which has to
    // happen before the vector goes out of scope.
    kit_log_rand_ranges(&ranges);
    const int row = start(122);
    play(row, 122);
    kit_log_rand_ranges(nullptr);
    const std::vector<int> ray = {20, 6, 100};  // width 100-120, life 12-18, alpha 150-250
    int rays = 0;
    // Looks for the three ranges as consecutive draws at each position of the log. Drawing the
    // life before the width would log 6, 20, 100 and not match. The bound keeps the last window
    // inside the log.
    for (size_t k = 0; k + ray.size() <= ranges.size(); ++k)
        rays += std::equal(ray.begin(), ray.end(), ranges.begin() + k);
    EXPECT_EQ(rays, 16);
}

}  // namespace
