// Seeing the hits: the weapon art timeline's schedule, the strike's one resolution and
// what it shows by result and weapon kind, reactions replacing each other, numbers, holds,
// bolts without a cell, the timing resets and their clean-up, chain and counter inputs,
// tints and the small utility types, run frame by frame on small battle fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "../battle/battle_fixture.h"
#include "battle/timing_inputs.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_22_27.h"
#include "battle_objects/object_types_4_19.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/weapon_strike.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

constexpr int HERO = 21;
constexpr int FOE = 22;
// Cells index g_battle_grid. The step tests move the foe to FOE_CELL + 1, so that cell has to stay
// free.
constexpr int HERO_CELL = 13;
constexpr int FOE_CELL = 16;
// A unit code is the side row times UNIT_CODE_SIDE plus the slot. Both fighters use slot 0 of
// their side, so unit(SIDE0, 0) and HERO_UNIT name the same record.
constexpr int HERO_UNIT = SIDE0 * UNIT_CODE_SIDE + 0;
constexpr int FOE_UNIT = SIDE1 * UNIT_CODE_SIDE + 0;
constexpr int SLOT = 3;
constexpr int WEAPON = 50;

// Counts resolver calls since SetUp, so a test can tell one resolution from several or from none.
int g_resolutions = 0;
std::vector<HitResultRecord> g_scripted_hits;
// Stands in for the real art resolution through g_strike_resolver. It ignores its arguments,
// empties the result table and copies the scripted hits in from row 0, so the visuals under test
// depend on the script and not on combat rolls. The script must fit in g_hit_results, since the
// copy has no bound of its own.
void scripted_resolution(int, int, int, int, int) {
    ++g_resolutions;
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    for (size_t i = 0; i < g_scripted_hits.size(); ++i) g_hit_results[i] = g_scripted_hits[i];
}

// Copy of the whole settings table, taken in SetUp and written back in TearDown, because the tests
// switch options in the global table.
int g_settings_saved[SETTINGS_WORD_COUNT];

// Fixture with one shown battle: a player-controlled hero against one foe, each with an actor row,
// and a hero art whose outcome is scripted. Tests build object rows by hand with make_row or
// strike, advance them with frame, then read the global tables. The two actors are the first rows
// allocated after the base SetUp. Tests that clear the table from row 3 up count on them being in
// rows 1 and 2, with row 0 left alone as well.
class HitVisuals : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        headless::reset();
        std::memcpy(g_settings_saved, g_settings, sizeof g_settings);
        // Fixed options keep the row counts predictable: timing inputs are off unless a test turns
        // them on, and 0 for SETTING_BATTLE_ANIM means the animations are shown.
        g_settings[SETTING_BATTLE_LINES_OFF] = 1;
        g_settings[SETTING_TIMING_INPUTS] = 0;
        g_settings[SETTING_BATTLE_ANIM] = 0;
        // Gives every effect and digit picture a real graph handle, so drawing code that runs
        // during a frame has something to draw without game files.
        for (int& p : g_effect_pictures) p = headless::make_test_graph(16, 16, 0xffffff);
        for (int& p : g_digit_pictures) p = headless::make_test_graph(8, 12, 0xffffff);
        battle().mode = BATTLE_MODE_SHOWN;
        battle().view_zoom = 100;
        // The units must be put on the grid before make_actor runs, since that looks each one up
        // by its code and reads its cell.
        put(SIDE0, 0, HERO, HERO_CELL).player_controlled = 1;
        put(SIDE1, 0, FOE, FOE_CELL);
        make_actor(HERO_UNIT);
        make_actor(FOE_UNIT);
        // The art starts from zero and gets only what the tests need. With action_frames 30 and
        // one hit it is a single strike, and tests that want more change hits themselves.
        ArtRecord& a = g_arts[HERO][SLOT];
        a = {};
        a.art_type = 2;
        a.action_frames = 30;
        a.hits = 1;
        a.effect_object_type = 18;
        g_items[WEAPON] = {};
        // The item row is emptied by hand here and in TearDown, and each time the item code is
        // told that the row was freed.
        note_item_row_freed(WEAPON);
        g_resolutions = 0;
        g_scripted_hits.clear();
        // The resolver is a global pointer, so TearDown has to put the default back or later tests
        // would get scripted results.
        g_strike_resolver = scripted_resolution;
    }
    void TearDown() override {
        g_strike_resolver = execute_art_default;
        std::memcpy(g_settings, g_settings_saved, sizeof g_settings);
        g_items[WEAPON] = {};
        note_item_row_freed(WEAPON);
        BattleFixture::TearDown();
    }
    static void (*execute_art_default)(int, int, int, int, int);

    // Creates a standing actor for a unit and links the two both ways: the row's owner is the unit
    // code and the unit's actor is the row. The actor and side_flag fields must be set before the
    // placing call at the end, which reads both.
    static int make_actor(int code) {
        BattleUnitRecord* u = find_battle_unit(code);
        const int row = alloc_battle_object();
        BattleObjectRecord& a = g_battle_objects[row];
        a.type = OBJECT_TYPE_ACTOR;
        a.owner = code;
        a.scale_x = a.scale_y = 100;
        a.alpha = 255;
        a.lifetime = BATTLE_OBJECT_PERMANENT;
        u->actor = row;
        u->side_flag = code == HERO_UNIT ? 0 : 1;
        place_unit_sprite_here(code);
        return row;
    }
    // Puts the sprite at its cell's position plus the fixed offset (313, 270), the same offset the
    // tests use to check that an actor stands on its cell. The mirror follows side_flag, so the
    // foe faces the other way.
    static void place_unit_sprite_here(int code) {
        BattleUnitRecord* u = find_battle_unit(code);
        BattleObjectRecord& a = g_battle_objects[u->actor];
        a.x = g_battle_grid[u->cell].x + 313;
        a.y = g_battle_grid[u->cell].y + 270;
        a.mirror = u->side_flag;
        a.angle = 0;
    }
    static BattleObjectRecord& actor(int code) { return g_battle_objects[find_battle_unit(code)->actor]; }

    // Claims a row and sets only type, layer and lifetime. Owner, target and the rest are left to
    // the caller and must be filled in before the next frame runs the row. The logic layer makes
    // it run first in that frame.
    static int make_row(int type, int lifetime) {
        const int row = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[row];
        o.type = type;
        o.layer = EFFECT_LAYER_LOGIC;
        o.lifetime = lifetime;
        return row;
    }
    // Turns the test item into a weapon of the given kind and makes it the hero's action item,
    // which is how a strike learns the kind to show.
    static int weapon(int kind) {
        g_items[WEAPON].type = 7;
        g_items[WEAPON].kind = kind;
        unit(SIDE0, 0).action_item = WEAPON;
        return WEAPON;
    }
    // One battle frame of the object table, layer by layer as the view runs them.
    static void frame() {
        run_object_layer(EFFECT_LAYER_LOGIC);
        run_object_layer(EFFECT_LAYER_UNDER);
        run_layer0_by_depth();
        for (int layer : {EFFECT_LAYER_OVER, EFFECT_LAYER_NUMBERS, EFFECT_LAYER_BANNERS, EFFECT_LAYER_TOP})
            run_object_layer(layer);
    }
    // Counts from row 1, since row 0 is not an ordinary row. A negative owner matches every owner.
    static int count_rows(int type, int owner = -1) {
        int n = 0;
        for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
            if (g_battle_objects[row].type == type && (owner < 0 || g_battle_objects[row].owner == owner))
                ++n;
        return n;
    }
    // Returns the lowest matching row, or 0 when there is none. Because the search starts at 1, 0
    // can't be a real match, and tests use it as "not found".
    static int find_row(int type, int picture = -1) {
        for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
            if (g_battle_objects[row].type == type &&
                (picture < 0 || g_battle_objects[row].picture == picture))
                return row;
        return 0;
    }
    // A result row of the hero acting on the foe. Everything else is zero, so there is no critical
    // and no extra effect unless a test adds one.
    static HitResultRecord hit(int result, int damage) {
        HitResultRecord h{};
        h.target = FOE_UNIT;
        h.result = result;
        h.damage = damage;
        h.user = HERO_UNIT;
        return h;
    }
    // A strike by the hero aimed at the foe's cell. Colours here pack red, green and blue as three
    // decimal digits each, so 255255255 is white.
    static int strike(int lifetime) {
        const int row = make_row(OBJECT_TYPE_WEAPON_STRIKE, lifetime);
        BattleObjectRecord& s = g_battle_objects[row];
        s.owner = HERO_UNIT;
        s.target = FOE_CELL;
        s.art_slot = SLOT;
        s.colour = 255255255;
        return row;
    }
};
// Copied during static initialisation, before any SetUp replaces the pointer, so this holds the
// resolver the program normally uses.
void (*HitVisuals::execute_art_default)(int, int, int, int, int) = g_strike_resolver;

std::vector<int> g_strike_starts;
std::vector<int> g_strike_lives;
int g_frame_index = 0;
// Run trace that notes each strike when it is seen on frame 0, its first run, with the test's
// frame index and the lifetime it was given. Later runs of the same strike have a higher frame and
// are skipped.
void record_strikes(int row) {
    const BattleObjectRecord& o = g_battle_objects[row];
    if (o.type == OBJECT_TYPE_WEAPON_STRIKE && o.frame == 0) {
        g_strike_starts.push_back(g_frame_index);
        g_strike_lives.push_back(o.lifetime);
    }
}

TEST_F(HitVisuals, WeaponArtSendsThreeStrikesOnScheduleAndReleasesTheUnitSixFramesAfterTheLast) {
    g_arts[HERO][SLOT].hits = 3;
    // The lifetime of 0 does not bound the timeline. Its length follows from the art's frames and
    // hits, and it frees itself at the end.
    const int r = make_row(OBJECT_TYPE_WEAPON_ART, 0);
    BattleObjectRecord& t = g_battle_objects[r];
    t.owner = HERO_UNIT;
    t.target = FOE_CELL;
    t.art_slot = SLOT;
    unit(SIDE0, 0).action_object = r;
    g_strike_starts.clear();
    g_strike_lives.clear();
    g_object_run_trace = record_strikes;
    int released = -1;
    // The index is global because record_strikes reads it. The limit of 120 turns a timeline that
    // never ends into a failed check and not a hang.
    for (g_frame_index = 0; g_frame_index < 120 && g_battle_objects[r].type == OBJECT_TYPE_WEAPON_ART;
         ++g_frame_index) {
        frame();
        if (released < 0 && unit(SIDE0, 0).action_done == 1) released = g_frame_index;
    }
    g_object_run_trace = nullptr;
    // The first strike lasts the art's 30 frames and the later ones 21, so they start at 0, 0 + 30
    // = 30 and 30 + 21 = 51. The last ends at 72, and the unit is released 6 frames later, at 78.
    EXPECT_EQ(g_strike_starts, (std::vector<int>{0, 30, 51}));
    EXPECT_EQ(g_strike_lives, (std::vector<int>{30, 21, 21}));
    EXPECT_EQ(g_resolutions, 3);
    EXPECT_EQ(released, 51 + 21 + 6);
    EXPECT_EQ(g_battle_objects[r].type, 0);  // freed once its frame passed 9998
    // Freeing a row clears its type but leaves its value readable, here the three strikes sent.
    EXPECT_EQ(g_battle_objects[r].value, 3);
}

TEST_F(HitVisuals, StrikeFrozenOnItsLastFrameResolvesOnceWhenReleased) {
    g_scripted_hits = {hit(1, 12)};
    const int s = strike(5);
    while (g_battle_objects[s].frame < 4) frame();
    // With a lifetime of 5 the frames run from 0 to 4, so the strike is stopped just before the
    // run that would resolve it. Six frozen frames must neither resolve it nor let it expire.
    g_battle_objects[s].frozen = 1;
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(g_resolutions, 0);
    EXPECT_EQ(g_battle_objects[s].type, OBJECT_TYPE_WEAPON_STRIKE);
    g_battle_objects[s].frozen = 0;
    frame();
    EXPECT_EQ(g_resolutions, 1);
    EXPECT_EQ(count_rows(OBJECT_TYPE_WEAPON_STRIKE), 0);  // its row may already hold a new effect
    // Further frames show that the release did not leave a strike behind to resolve a second time.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(g_resolutions, 1);
}

TEST_F(HitVisuals, StrikeShowsEachResultWithTheImpactOfTheWeaponKind) {
    struct Case {
        int kind, result, impact_picture;  // -1: no impact picture of any kind
        int reaction_type;
    };
    // Results are 1 for a hit, 2 for a miss, 3 for a block and 4 for a parry. The last column is
    // the object type of the reaction expected on the foe.
    const Case cases[] = {
        {1, 1, 7, 5},    // sword: slash
        {3, 1, 112, 5},  // great sword: cut
        {7, 3, 12, 9},   // staff, blocked: small slash and the block
        {6, 1, -1, 5},   // bow: reaction and numbers without an impact
        {1, 4, -1, 10},  // parried: the parry, no impact
        {1, 2, -1, 7},   // missed: the dodge and the miss sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.result);
        // Removes the effects of the previous case but keeps rows 0 to 2, so both actors survive
        // and the counts below belong to this case alone.
        std::memset(g_battle_objects + 3, 0, sizeof(BattleObjectRecord) * (BATTLE_OBJECT_ROWS - 3));
        weapon(c.kind);
        g_scripted_hits = {hit(c.result, 37)};
        const int s = strike(2);
        // A lifetime of 2 gives frames 0 and 1. The second call runs the last frame, where the
        // strike resolves, shows the results and gives up its row.
        frame();
        frame();
        ASSERT_EQ(g_resolutions > 0, true);
        (void)s;
        EXPECT_EQ(count_rows(OBJECT_TYPE_WEAPON_STRIKE), 0);
        // Each picture must be present exactly when the case names it, so an impact of -1 demands
        // that neither appears.
        for (int picture : {7, 112})
            EXPECT_EQ(find_row(OBJECT_TYPE_PARTICLE, picture) != 0, picture == c.impact_picture) << picture;
        // The cut's second glow and the small slash share picture 12.
        EXPECT_EQ(find_row(OBJECT_TYPE_PARTICLE, 12) != 0, c.impact_picture == 112 || c.impact_picture == 12);
        EXPECT_EQ(count_rows(c.reaction_type, FOE_UNIT), 1);
        // Hits and blocks deal damage and show it as one number. Misses and parries must show
        // none.
        const bool numbers = c.result == 1 || c.result == 3;
        EXPECT_EQ(count_rows(OBJECT_TYPE_FLOATING_NUMBER) == 1, numbers);
        if (numbers) {
            EXPECT_EQ(g_battle_objects[find_row(OBJECT_TYPE_FLOATING_NUMBER)].value, 37);
        }
        EXPECT_EQ(count_rows(OBJECT_TYPE_MISS_SIGN), c.result == 2 ? 1 : 0);
    }
}

// The shared walk over the result rows: the hook sees the hits only, the look gives the
// reaction and the miss sign their start frames and the recoil its plain pose, and a row
// without a target ends the walk only when the look says so.
TEST_F(HitVisuals, ResultWalkShowsEachRowByTheLook) {
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        std::memset(g_battle_objects + 3, 0, sizeof(BattleObjectRecord) * (BATTLE_OBJECT_ROWS - 3));
        // The rows become hit, miss, empty, hit. The gap at row 2 is what tells the two settings
        // of stop_at_empty apart.
        std::memset(g_hit_results, 0, sizeof g_hit_results);
        g_hit_results[0] = hit(1, 10);
        g_hit_results[1] = hit(2, 0);
        g_hit_results[3] = hit(1, 20);  // after an empty row
        // No frame runs in this test. The strike only serves as the source row, so the start
        // frames can be read exactly as they were set.
        const int s = strike(30);
        HitResultLook look;
        look.delay = -2;
        look.miss_delay = -1;
        look.popups = false;
        look.plain_recoil = true;
        look.stop_at_empty = stop;
        std::vector<int> seen;
        show_hit_results(s, look, [&](int h, HitResultLook&) { seen.push_back(h); });
        // The miss in row 1 is shown but not passed to the hook. With stop_at_empty the walk ends
        // at row 2, so only row 0 is seen; without it row 3 is reached too.
        EXPECT_EQ(seen, (stop ? std::vector<int>{0} : std::vector<int>{0, 3}));
        int recoils = 0;
        for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) {
            const BattleObjectRecord& o = g_battle_objects[row];
            if (o.type != OBJECT_TYPE_HIT_RECOIL) continue;
            ++recoils;
            EXPECT_EQ(o.frame, -2);
            EXPECT_EQ(o.pose, 1);
        }
        EXPECT_EQ(recoils, stop ? 1 : 2);
        EXPECT_EQ(count_rows(OBJECT_TYPE_FLOATING_NUMBER), stop ? 1 : 2);
        // The miss lies before the gap, so there is one dodge in both passes.
        ASSERT_EQ(count_rows(OBJECT_TYPE_DODGE), 1);
        EXPECT_EQ(g_battle_objects[find_row(OBJECT_TYPE_DODGE)].frame, -1);
    }
}

TEST_F(HitVisuals, NumbersAreHeldToFourDigitsAndCriticalsShowLargeAndReddish) {
    int digits[4];
    // Large values are capped and not cut: 12345 becomes 9999, not 1234 or 2345. Digits come out
    // most significant first, and a negative value shows as a single 0.
    ASSERT_EQ(floating_number_digits(12345, digits), 4);
    EXPECT_EQ(std::vector<int>(digits, digits + 4), (std::vector<int>{9, 9, 9, 9}));
    ASSERT_EQ(floating_number_digits(307, digits), 3);
    EXPECT_EQ(std::vector<int>(digits, digits + 3), (std::vector<int>{3, 0, 7}));
    EXPECT_EQ(floating_number_digits(-4, digits), 1);
    EXPECT_EQ(digits[0], 0);

    g_hit_results[0] = hit(1, 120);
    g_hit_results[0].critical = 1;
    g_hit_results[0].effect2[0] = 1;  // element damage: a second number drifting twice as fast
    g_hit_results[0].effect2[1] = 15;
    actor(FOE_UNIT).mirror = 1;
    // The critical look has to win over heal mode: 150 by 140 percent in the reddish colour, even
    // though heal is asked for.
    show_result_numbers(0, 1);  // heal mode
    const BattleObjectRecord& n = g_battle_objects[find_row(OBJECT_TYPE_FLOATING_NUMBER)];
    EXPECT_EQ(n.value, 120);
    EXPECT_EQ(n.scale_x, 150);
    EXPECT_EQ(n.scale_y, 140);
    EXPECT_EQ(n.colour, 255105105);
    int second = 0;
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
        if (g_battle_objects[row].type == OBJECT_TYPE_FLOATING_NUMBER && g_battle_objects[row].value == 15)
            second = row;
    ASSERT_NE(second, 0);
    // The start frame of -8 holds the second number back, so it does not appear on top of the
    // first.
    EXPECT_EQ(g_battle_objects[second].vx, -2);
    EXPECT_EQ(g_battle_objects[second].frame, -8);
    EXPECT_EQ(show_result_numbers(HIT_RESULT_ROWS, 0), 0);  // a row outside the table shows nothing
}

TEST_F(HitVisuals, ASecondRecoilRemovesTheFirstWithinThreeFrames) {
    g_hit_results[0] = hit(1, 10);
    const int strike_row = strike(30);
    const int first = show_hit_reaction(strike_row, HERO_UNIT, 0, 2, 0, 20, 255255255);
    ASSERT_EQ(g_battle_objects[first].type, OBJECT_TYPE_HIT_RECOIL);
    // Only the type is cleared. That stops the strike from running and resolving, so the frames
    // below involve just the recoils.
    g_battle_objects[strike_row].type = 0;
    frame();
    frame();
    EXPECT_GT(unit(SIDE1, 0).hold_timer, 0);
    // Creating the second recoil does not touch the first. The replacement happens when the second
    // one runs its own frame 0.
    const int second = show_hit_reaction(strike_row, HERO_UNIT, 0, 1, 0, 20, 255255255);
    frame();  // the second's frame 0 turns the first into a vanishing row
    EXPECT_EQ(g_battle_objects[first].type, OBJECT_TYPE_VANISH);
    int frames = 0;
    while (g_battle_objects[first].type != 0 && frames < 10) {
        frame();
        ++frames;
    }
    EXPECT_LE(frames, 3);
    EXPECT_EQ(g_battle_objects[second].type, OBJECT_TYPE_HIT_RECOIL);
    // The removed recoil must not clear the hold on its way out, since the unit now belongs to the
    // second one.
    EXPECT_EQ(unit(SIDE1, 0).hold_timer, 5);  // the new recoil holds the unit
}

TEST_F(HitVisuals, AMissOnAStunnedTargetShowsTheSignWithoutTheDodge) {
    g_hit_results[0] = hit(2, 0);
    const int s = strike(30);
    show_miss_or_parry(s, HERO_UNIT, 0, 0, 255255255);
    EXPECT_EQ(count_rows(OBJECT_TYPE_DODGE), 1);
    EXPECT_EQ(count_rows(OBJECT_TYPE_MISS_SIGN), 1);
    // The dodge and sign of the first miss are cleared, or they would be counted again below.
    std::memset(g_battle_objects + 3, 0, sizeof(BattleObjectRecord) * (BATTLE_OBJECT_ROWS - 3));
    // The stun is set on the character record, not on the unit or its actor, so the reaction code
    // has to look there.
    set_character_status(g_characters[FOE], STATUS_STUN, 5);
    show_miss_or_parry(strike(30), HERO_UNIT, 0, 0, 255255255);
    EXPECT_EQ(count_rows(OBJECT_TYPE_DODGE), 0);
    EXPECT_EQ(count_rows(OBJECT_TYPE_MISS_SIGN), 1);
}

TEST_F(HitVisuals, TwoHoldsNeverFreezeEachOtherAndTheLastReleasesTheBattle) {
    // Both holds start on the same frame, one of 8 frames and one of 4. If they froze each other
    // neither would count down, and the battle would stay frozen.
    const int a = make_row(OBJECT_TYPE_HOLD, 8);
    const int b = make_row(OBJECT_TYPE_HOLD, 4);
    const int other = make_row(OBJECT_TYPE_FLOATING_NUMBER, 100);
    frame();
    EXPECT_EQ(battle().frozen, 1);
    EXPECT_EQ(g_battle_objects[other].frozen, 1);
    EXPECT_EQ(g_battle_objects[a].frozen, 0);
    EXPECT_EQ(g_battle_objects[b].frozen, 0);
    // Four frames have now run, which is the shorter hold's whole life. Its end must not thaw
    // anything while the other is still active; only after eight frames in all is everything
    // released.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(g_battle_objects[b].type, 0);
    EXPECT_EQ(g_battle_objects[other].frozen, 1);  // the longer hold still runs
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(g_battle_objects[a].type, 0);
    EXPECT_EQ(g_battle_objects[other].frozen, 0);
    EXPECT_EQ(battle().frozen, 0);
}

TEST_F(HitVisuals, ABoltWithNoCellFreesItselfAndTheTimelineStillCountsIt) {
    ArtRecord& art = g_arts[HERO][SLOT];
    art.hits = 2;
    art.area = 6 * 1000000;  // a chosen target in the aimed row: nobody stands there
    art.effect_object_type = OBJECT_TYPE_BOLT_ART;
    const int r = make_row(OBJECT_TYPE_BOLT_ART, 0);
    BattleObjectRecord& t = g_battle_objects[r];
    t.owner = HERO_UNIT;
    t.target = 45;
    t.art_slot = SLOT;
    unit(SIDE0, 0).action_object = r;
    // Sums the bolts left after each frame, so a bolt that outlived the frame it was created in
    // would show up even if it went away later.
    int bolts_alive = 0;
    for (int i = 0; i < 80 && g_battle_objects[r].type == OBJECT_TYPE_BOLT_ART; ++i) {
        frame();
        bolts_alive += count_rows(OBJECT_TYPE_BOLT);
        EXPECT_NE(battle().camera_zoom, 70);
    }
    EXPECT_EQ(bolts_alive, 0);
    EXPECT_EQ(g_battle_objects[r].type, 0);
    // Both shots are counted although no bolt survived. The timeline must still reach its end and
    // set action_done, or the unit would never finish its action.
    EXPECT_EQ(g_battle_objects[r].value, 2);
    EXPECT_EQ(unit(SIDE0, 0).action_done, 1);
}

TEST_F(HitVisuals, ResetUnitTimingUndoesWhatTheCutRowsChangedAndKeepsActorAndMissSign) {
    const int foe_actor = find_battle_unit(FOE_UNIT)->actor;
    // A step takes four frames, so two leave the actor between cells while the unit's cell is
    // still the old one. The reset has to undo exactly this state.
    const int step = make_row(OBJECT_TYPE_UNIT_STEP, 0);
    g_battle_objects[step].owner = FOE_UNIT;
    g_battle_objects[step].value = FOE_CELL + 1;
    frame();
    frame();
    ASSERT_NE(g_battle_objects[foe_actor].x, g_battle_grid[FOE_CELL].x + 313);  // halfway
    // This recoil belongs to the hero and only aims at the foe, so it shows that the reset also
    // cuts rows by target and not just by owner.
    const int aimed = make_row(OBJECT_TYPE_HIT_RECOIL, 20);
    g_battle_objects[aimed].owner = HERO_UNIT;
    g_battle_objects[aimed].target = FOE_UNIT;
    const int sign = make_row(OBJECT_TYPE_MISS_SIGN, 30);
    g_battle_objects[sign].owner = FOE_UNIT;
    BattleUnitRecord& foe = unit(SIDE1, 0);
    foe.wait_counter = 30;
    foe.chain_window = 11;
    foe.knockback_chance = 40;

    reset_unit_timing(FOE_UNIT);
    EXPECT_EQ(g_battle_objects[step].type, OBJECT_TYPE_VANISH);
    EXPECT_EQ(g_battle_objects[aimed].type, OBJECT_TYPE_VANISH);
    EXPECT_EQ(g_battle_objects[sign].type, OBJECT_TYPE_MISS_SIGN);
    EXPECT_EQ(g_battle_objects[foe_actor].type, OBJECT_TYPE_ACTOR);
    EXPECT_EQ(g_battle_objects[foe_actor].x, g_battle_grid[FOE_CELL].x + 313);  // back on its cell
    EXPECT_EQ(foe.cell, FOE_CELL);
    // One sum covers the three counters set above; it is 0 when the reset has cleared them all.
    EXPECT_EQ(foe.wait_counter + foe.chain_window + foe.knockback_chance, 0);

    // A tint still running when the battle ends gives the view back.
    spawn_screen_tint(4, 5005005, 30, 20, 0, 0, 0, 255);
    frame();
    // Mode 0 has no fade, so the requested alpha of 30 reaches the backdrop on the first frame.
    EXPECT_EQ(battle().backdrop_alpha, 30);
    clean_up_battle_objects();
    EXPECT_EQ(battle().backdrop_alpha, 255);
    EXPECT_EQ(battle().tint_colour, 0);
}

TEST_F(HitVisuals, ChainWindowJudgesPressesByFrameAndKeyGroup) {
    struct Case {
        int setting, press_frame, slot, second_press;
        int state;  // the action's chain_state afterwards; -1: nothing opened
        int colour;
    };
    // The window runs from frame 0 to 10 with both ends counted, so a press on frame 10 succeeds
    // and one on 11 fails. A chain_state of 1 is a good press and 2 a spoiled one.
    const Case cases[] = {
        {1, 0, 2, 0, 1, CHAIN_RING_BLUE},   // the window's first frame
        {1, 10, 2, 0, 1, CHAIN_RING_BLUE},  // its last frame
        {1, 11, 2, 0, 2, CHAIN_RING_RED},   // one late
        {1, 4, 2, 1, 2, CHAIN_RING_RED},    // a second press spoils it
        {1, 4, 20, 0, 2, CHAIN_RING_RED},   // an art outside the key group
        {0, 4, 2, 0, -1, 0},                // the option off: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press_frame * 100 + c.slot);
        std::memset(g_battle_objects + 3, 0, sizeof(BattleObjectRecord) * (BATTLE_OBJECT_ROWS - 3));
        g_settings[SETTING_TIMING_INPUTS] = c.setting;
        BattleUnitRecord& u = unit(SIDE0, 0);
        // Clearing the object table does not reset the unit, so the last case's window and ring
        // are removed by hand.
        u.chain_window = u.chain_ring = 0;
        u.chain_class = 1;
        const int action = make_row(OBJECT_TYPE_WEAPON_STRIKE, 30);
        open_chain_window(HERO_UNIT, action, 0, 10);
        // The frame is set directly and no frame is run, so the press lands on the exact frame
        // under test and the strike never resolves.
        g_battle_objects[action].frame = c.press_frame;
        judge_chain_input(HERO_UNIT, c.slot);
        if (c.second_press) judge_chain_input(HERO_UNIT, c.slot);
        // With the option off, open_chain_window must leave no trace: no window, no ring particles
        // and no state on the action, even though a key was pressed.
        if (c.state < 0) {
            EXPECT_EQ(u.chain_window, 0);
            EXPECT_EQ(count_rows(OBJECT_TYPE_PARTICLE), 0);
            EXPECT_EQ(g_battle_objects[action].chain_state, 0);
            continue;
        }
        EXPECT_EQ(u.chain_window, 10);
        EXPECT_EQ(count_rows(OBJECT_TYPE_PARTICLE), 5);
        EXPECT_EQ(g_battle_objects[action].chain_state, c.state);
        // The low four digits of chain_ring are an object row, so 20007 would mean row 7. Object
        // rows stay below 10000, so the remainder is exact.
        EXPECT_EQ(g_battle_objects[u.chain_ring % 10000].colour, c.colour);
    }
    EXPECT_EQ(is_chain_key(4, 9), 1);
    EXPECT_EQ(is_chain_key(4, 2), 0);
    EXPECT_EQ(is_chain_key(6, 26), 1);
}

TEST_F(HitVisuals, CounterInputTooEarlyFailsRightPressCountersAndBothReleaseTheFreezes) {
    g_settings[SETTING_TIMING_INPUTS] = 1;
    struct Case {
        int prompt_frame, code, anim, countered, holds;
    };
    // Frame 1 is too early and frame 2 already counts, so the first two cases stand on either side
    // of the limit. Code 32 fails on frame 4 because of the key, not the time.
    const Case cases[] = {
        {1, 33, 0, 0, 0},    // the right key, too early
        {2, 1029, 0, 1, 1},  // the pad button in time
        {4, 32, 0, 0, 0},    // another key
        {3, 33, 1, 1, 0},    // animations off: sound 8 alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt_frame * 10000 + c.code);
        std::memset(g_battle_objects + 3, 0, sizeof(BattleObjectRecord) * (BATTLE_OBJECT_ROWS - 3));
        // Sounds are recorded across cases, so the log is emptied for the check in the last case.
        headless::clear_sound_calls();
        g_settings[SETTING_BATTLE_ANIM] = c.anim;
        BattleUnitRecord& u = unit(SIDE0, 0);
        // A successful counter leaves counter_mode at 1, so without this the next failing case
        // would start with it already set.
        u.hold_timer = 0;
        u.counter_mode = 0;
        const int button = make_row(OBJECT_TYPE_BUTTON, 30);
        const int prompt = make_row(OBJECT_TYPE_COUNTER_PROMPT, 30);
        BattleObjectRecord& p = g_battle_objects[prompt];
        p.frame = c.prompt_frame;
        p.pose_end = 0;
        // The prompt carries all that the input check needs: its button to recolour, the foe to
        // strike back at and the art slot to use.
        p.link = button;
        p.target = FOE_UNIT;
        p.value = SLOT;
        u.counter_prompt = prompt;
        spawn_hit_stop(prompt, 10);
        const int frozen = make_row(OBJECT_TYPE_FLOATING_NUMBER, 50);
        // Marked frozen by hand, as a hit stop would leave it. No frame runs, so only the input
        // check can clear it.
        g_battle_objects[frozen].frozen = 1;

        EXPECT_EQ(check_counter_input(c.code, HERO_UNIT), c.countered);
        // The prompt and the hit stop must go on success and failure alike, otherwise a wrong key
        // would leave the battle standing still.
        EXPECT_EQ(count_rows(OBJECT_TYPE_COUNTER_PROMPT) + count_rows(OBJECT_TYPE_HIT_STOP), 0);
        EXPECT_EQ(g_battle_objects[frozen].frozen, 0);
        EXPECT_EQ(u.counter_prompt, 0);
        EXPECT_EQ(g_battle_objects[button].colour, c.countered ? COUNTER_BUTTON_BLUE : COUNTER_BUTTON_RED);
        EXPECT_EQ(u.counter_mode, c.countered);
        EXPECT_EQ(count_rows(OBJECT_TYPE_HOLD), c.holds);
        if (c.holds) {
            const BattleObjectRecord& h = g_battle_objects[find_row(OBJECT_TYPE_HOLD)];
            // The start frame of -5 delays the hold by five frames before its 8 frames of life
            // begin.
            EXPECT_EQ(h.frame, -5);
            EXPECT_EQ(h.lifetime, 8);
            EXPECT_EQ(count_rows(OBJECT_TYPE_ANIMATED_SPRITE), 12);
        }
        if (c.countered && c.anim == 1) {
            EXPECT_EQ(count_rows(OBJECT_TYPE_ANIMATED_SPRITE), 0);
            EXPECT_FALSE(headless::sound_calls().empty());
        }
    }
}

TEST_F(HitVisuals, ScreenTintFadesByItsModesAndHoldsTheAlpha) {
    struct Case {
        int mode, alpha;
        std::vector<int> expected;  // frames 0 .. 3
    };
    // Mode 1 rises by a quarter of the alpha each frame: 50, 100, 150, 200. The mode 3 values fall
    // by half the alpha, 60, each frame: 300 held to 255, then 240, 180 and 120.
    const Case cases[] = {
        {1, 200, {50, 100, 150, 200}}, {3, 120, {255, 240, 180, 120}}, {0, 90, {90, 90, 90, 90}}};
    for (const Case& c : cases) {
        // The table is not cleared between cases, so the count below also shows that a new tint
        // takes the place of the one before it.
        const int row = spawn_screen_tint(4, 5005005, c.alpha, 10, c.mode, 0, 0, 255);
        std::vector<int> seen;
        // The alphas are asked for by frame number, so no frame has to run. Only the first of the
        // two outputs is compared.
        for (int f = 0; f < 4; ++f) {
            int a = 0, u = 0;
            screen_tint_alphas(row, f, &a, &u);
            seen.push_back(a);
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(count_rows(OBJECT_TYPE_SCREEN_TINT), 1);  // never more than one tint
    }
}

TEST_F(HitVisuals, ElementColours) {
    EXPECT_EQ(get_element_colour(0), 205205205);
    EXPECT_EQ(get_element_colour(12), 127066130);
    EXPECT_EQ(get_element_colour(21), 127066130);
    EXPECT_EQ(get_element_colour(11), 255005005);
    EXPECT_EQ(get_element_colour(90), 100255255);
    // Codes without a colour give 0, which callers can tell from a real colour.
    for (int code : {10, 70, 99, 17, -1}) EXPECT_EQ(get_element_colour(code), 0) << code;
    int r = 0, g = 0, b = 0;
    add_element_rgb(2, &r, &g, &b);
    add_element_rgb(12, &r, &g, &b);
    // The sums are packed like any other colour: red 0, green 128 and blue 255 make 128255.
    EXPECT_EQ(r * 1000000 + g * 1000 + b, 128255);
}

TEST_F(HitVisuals, RingBurstByTheSideAndGuardStanceLeavesTheUnitInGuard) {
    // The same burst is run for both sides: reddish for the foe, bluish for the hero.
    for (int code : {HERO_UNIT, FOE_UNIT}) {
        std::memset(g_battle_objects + 3, 0, sizeof(BattleObjectRecord) * (BATTLE_OBJECT_ROWS - 3));
        g_battle_objects[make_row(OBJECT_TYPE_SIDE_RING_BURST, 2)].owner = code;
        frame();
        ASSERT_GE(count_rows(OBJECT_TYPE_PARTICLE), 1);
        EXPECT_EQ(g_battle_objects[find_row(OBJECT_TYPE_PARTICLE)].colour,
                  code == FOE_UNIT ? 255055055 : 55055255);
    }
    const int guard = make_row(OBJECT_TYPE_GUARD_STANCE, 0);
    g_battle_objects[guard].owner = HERO_UNIT;
    // The stance takes five frames. During the first four the unit's wait is held at 30, and the
    // fifth frees the row, sets stance_flag and lets the wait go.
    for (int i = 0; i < 5; ++i) {
        frame();
        if (i < 4) {
            EXPECT_EQ(unit(SIDE0, 0).wait_counter, 30);
        }
    }
    EXPECT_EQ(g_battle_objects[guard].type, 0);
    EXPECT_EQ(unit(SIDE0, 0).stance_flag, 1);
    EXPECT_EQ(unit(SIDE0, 0).wait_counter, 0);
    EXPECT_EQ(actor(HERO_UNIT).pose, 14);  // no shield in the left hand
}

TEST_F(HitVisuals, UnitStepWalksOneCellAndMovesTheOccupant) {
    const int step = make_row(OBJECT_TYPE_UNIT_STEP, 0);
    g_battle_objects[step].owner = FOE_UNIT;
    g_battle_objects[step].value = FOE_CELL + 1;
    // Four frames complete the step. The unit's cell, the occupants of both grid cells and the
    // sprite position must then all agree, or later targeting by cell would miss the unit.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(g_battle_objects[step].type, 0);
    EXPECT_EQ(unit(SIDE1, 0).cell, FOE_CELL + 1);
    EXPECT_EQ(g_battle_grid[FOE_CELL].occupant, 0);
    EXPECT_EQ(g_battle_grid[FOE_CELL + 1].occupant, FOE_UNIT);
    EXPECT_EQ(actor(FOE_UNIT).x, g_battle_grid[FOE_CELL + 1].x + 313);
}

TEST_F(HitVisuals, StatusPopupsTintByKindAndSupportArtsFlashTheirTarget) {
    struct Case {
        int kind, detail, tint;
    };
    // A tint of 0 means that no tint row is expected. Kind 1 is tinted only with detail 1, so the
    // detail matters as well as the kind.
    const Case cases[] = {{1, 1, 255005005}, {1, 0, 0},  {7, 0, 200100100},
                          {25, 0, 0},        {26, 0, 0}, {23, 0, 5155155}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.detail);
        std::memset(g_battle_objects + 3, 0, sizeof(BattleObjectRecord) * (BATTLE_OBJECT_ROWS - 3));
        g_hit_results[0] = hit(1, 5);
        g_hit_results[0].effect1[0] = c.kind;
        g_hit_results[0].effect1[1] = 9;
        g_hit_results[0].effect1[2] = c.detail;
        show_status_popups(-1, 0, -1, 0);
        ASSERT_EQ(count_rows(OBJECT_TYPE_STATUS_POPUP), 1);
        const int popup = find_row(OBJECT_TYPE_STATUS_POPUP);
        // Kinds 25 and 26 pop up over the user of the art, all others here over its target.
        EXPECT_EQ(g_battle_objects[popup].owner, c.kind == 25 || c.kind == 26 ? HERO_UNIT : FOE_UNIT);
        for (int i = 0; i < 3; ++i) frame();
        const int tint = find_row(OBJECT_TYPE_ACTOR_TINT);
        // Row 0 means no tint was found, so its colour must not be read as a result.
        EXPECT_EQ(tint != 0 ? g_battle_objects[tint].colour : 0, c.tint);
        // With the three frames above this makes 23, past the popup's 20.
        for (int i = 0; i < 20; ++i) frame();
        EXPECT_EQ(count_rows(OBJECT_TYPE_STATUS_POPUP), 0);  // 20 frames whatever its lifetime
    }

    // A heal on an ally: two flash copies of its actor, no recoil.
    std::memset(g_battle_objects + 3, 0, sizeof(BattleObjectRecord) * (BATTLE_OBJECT_ROWS - 3));
    ArtRecord& heal = g_arts[HERO][SLOT];
    heal.form = 1 * 1000000;
    heal.side_rule = 1;
    g_hit_results[0] = hit(1, 30);
    const int s = strike(30);
    show_hit_reaction(s, HERO_UNIT, 0, 1, 0, 12, 205255205);
    int copies = 0;
    // The flash copies are actor rows too. They are told from the two real actors by the lifetime
    // of 12 passed above, as the real ones are permanent.
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
        copies +=
            g_battle_objects[row].type == OBJECT_TYPE_ACTOR && g_battle_objects[row].lifetime == 12 ? 1 : 0;
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(count_rows(OBJECT_TYPE_HIT_RECOIL), 0);
}

}  // namespace
