// The parry by the parrying hand (a weapon turns, steps and leaves a trail; a shield or
// anything else guards), its two kinds of sparks, the thrusting swings' streaks, the chain
// counter drawn at its unit and ending the unit's chain, the status popups of the spawner
// kinds with their sounds and tints, the element bursts, the status particle spawners, the
// guard break and the hindering support's tint, and the box, run frame by frame on a small
// battle with seeded random draws.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle_fixture.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_22_27.h"
#include "battle_objects/object_types_4_19.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/status_particles.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

using namespace art_test;

// Runs the parry, the swings, the popups and the other effects frame by frame on a battle of one
// hero and one goblin, and checks the rows and pixels they produce. A test sets up a script row,
// calls its run function once per frame, then collects the spawned rows from the shared object
// table by type and picture. Spawned rows are not run themselves, so they still hold their
// starting values when checked. The object table, the units, the item record and the settings are
// global, so each case clears or resets what the one before it changed.
constexpr int WEAPON = 40;
// A colour is one decimal number with three digits to a channel, so this one is 255, 5, 5.
constexpr int RED = 255005005;

// The settings are global and outlive a test, so SetUp copies them here before changing one and
// TearDown puts them back.
int g_settings_saved[SETTINGS_WORD_COUNT];

// The two actors sit in fixed rows, HERO_ACTOR and GOBLIN_ACTOR, which the tests address directly.
// The foe is the goblin, on side 1 and facing with mirror 1 unless a test changes it.
class ParryCounterAndPopups : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        headless::reset();
        // A fixed seed makes the random draws repeat from run to run; the tests still check
        // ranges, not single values, wherever a draw decides the result.
        SeedRand(115);
        // The copy must come before the next line changes a setting. Its length is that of
        // g_settings, so the buffer has to be at least as long.
        std::memcpy(g_settings_saved, g_settings, sizeof g_settings);
        g_settings[SETTING_BATTLE_LINES_OFF] = 1;
        // The pictures are plain white, so a colour read back from the screen comes from the tint
        // and the blend alone.
        for (int& p : g_effect_pictures) p = headless::make_test_graph(16, 16, 0xffffff);
        for (int& p : g_digit_pictures) p = headless::make_test_graph(8, 12, 0xffffff);
        battle().mode = BATTLE_MODE_SHOWN;
        put(SIDE0, 0, HERO, HERO_CELL).actor = HERO_ACTOR;
        put(SIDE1, 0, GOBLIN, TARGET_CELL).actor = GOBLIN_ACTOR;
        unit(SIDE1, 0).side_flag = 1;
        make_actor(HERO_ACTOR, USER, HERO_CELL);
        make_actor(GOBLIN_ACTOR, FOE, TARGET_CELL).mirror = 1;
        g_items[WEAPON] = {};
    }
    void TearDown() override {
        std::memcpy(g_settings, g_settings_saved, sizeof g_settings);
        g_items[WEAPON] = {};
        BattleFixture::TearDown();
    }
    // The foe's action item of the kind (0: none).
    static void hold_item(int kind) {
        // An empty hand is action_item 0; the item record is then left as it was, since nothing
        // refers to it.
        if (kind == 0) {
            unit(SIDE1, 0).action_item = 0;
            return;
        }
        // All kinds share the one record WEAPON, so a later call replaces the kind that an earlier
        // one set. The parry test uses kind 1 for a weapon and kind 15 for a shield.
        g_items[WEAPON].type = 7;
        g_items[WEAPON].kind = kind;
        unit(SIDE1, 0).action_item = WEAPON;
    }
    // Returns the rows in ascending order. After clear_effects the free rows are handed out from
    // the lowest up, so this is also the order in which the effects were made; the checks on a
    // first row, a last row or a pair of neighbours rely on that.
    static std::vector<int> rows_of(int type, int picture) {
        std::vector<int> rows;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == type && g_battle_objects[r].picture == picture) rows.push_back(r);
        return rows;
    }
    // Frees every row but the two actors. The actors keep the pose, position, mirror and alpha
    // that the previous case left, so a test that depends on one of these has to set it again
    // itself.
    static void clear_effects() {
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (r != HERO_ACTOR && r != GOBLIN_ACTOR) g_battle_objects[r] = BattleObjectRecord{};
    }
};

TEST_F(ParryCounterAndPopups, WeaponParryTurnsStepsAndLeavesItsTrailAndSparksAtFrameThree) {
    for (int mirror : {0, 1}) {
        SCOPED_TRACE(mirror);
        clear_effects();
        hold_item(1);
        BattleObjectRecord& a = g_battle_objects[GOBLIN_ACTOR];
        unit(SIDE1, 0).side_flag = mirror;  // the parry's start puts the actor back facing so
        a.pose = 0;
        // Taken anew on each pass. Positions are compared as offsets from it, so the cell's place
        // on the screen does not matter.
        const int x0 = a.x;
        const int row = make_row(OBJECT_TYPE_PARRY, FOE, 8);
        g_battle_objects[row].colour = RED;
        g_battle_objects[row].blend = 5;
        std::vector<int> poses, mirrors, xs;
        // The first three runs are frames 0 to 2. With side flag 0 the actor turns to mirror 1 and
        // stands 2 to the right for two frames, then is back at mirror 0 and offset 0.
        for (int f = 0; f < 3; ++f) {
            run_parry(row);
            poses.push_back(a.pose);
            mirrors.push_back(a.mirror);
            xs.push_back(a.x - x0);
        }
        const int turned = 1 - mirror;
        const int step = turned == 1 ? 2 : -2;  // right after turning to mirror 1
        EXPECT_EQ(poses, (std::vector<int>{10, 10, 10}));
        EXPECT_EQ(mirrors, (std::vector<int>{turned, turned, mirror}));
        EXPECT_EQ(xs, (std::vector<int>{step, step, 0}));
        // Both timers stand at 5 after three runs, so the unit is being held while its parry
        // plays.
        EXPECT_EQ(unit(SIDE1, 0).wait_counter, 5);
        EXPECT_EQ(unit(SIDE1, 0).recoil_timer, 5);
        EXPECT_TRUE(rows_of(OBJECT_TYPE_PARTICLE, 11).empty()) << "no sparks before frame 3";

        run_parry(row);  // frame 3
        EXPECT_EQ(a.pose, 11);
        const std::vector<int> trails = rows_of(OBJECT_TYPE_PHASED_PICTURE, 103);
        // Stops the test here when the count is wrong, because the next line indexes the vector.
        ASSERT_EQ(trails.size(), 1u);
        const BattleObjectRecord& t = g_battle_objects[trails[0]];
        EXPECT_EQ(t.lifetime, 6);
        EXPECT_EQ(t.layer, EFFECT_LAYER_OVER);
        EXPECT_EQ(t.scale_x, 25);
        EXPECT_EQ(t.colour, RED);
        EXPECT_EQ(t.mirror, mirror == 0 ? 1 : 0);
        // The trail is mirrored along with the parry: 230 is 360 - 130.
        EXPECT_EQ(t.angle, mirror == 0 ? 130 : 230);

        const std::vector<int> flashes = rows_of(OBJECT_TYPE_PARTICLE, 12);
        ASSERT_EQ(flashes.size(), 2u);
        // The large coloured flash is made first and the white one, half its size, second.
        EXPECT_EQ(g_battle_objects[flashes[0]].scale_x, 30);
        EXPECT_EQ(g_battle_objects[flashes[0]].colour, RED);
        EXPECT_EQ(g_battle_objects[flashes[1]].scale_x, 15);
        EXPECT_EQ(g_battle_objects[flashes[1]].colour, 255255255);
        const std::vector<int> sparks = rows_of(OBJECT_TYPE_PARTICLE, 11);
        ASSERT_EQ(sparks.size(), 8u);
        for (size_t i = 0; i < sparks.size(); ++i) {
            const BattleObjectRecord& s = g_battle_objects[sparks[i]];
            // Only the first of the eight sparks carries the sound, so it plays once and not eight
            // times.
            EXPECT_EQ(s.sound, i == 0 ? 7 : 0);
            EXPECT_EQ(s.colour, RED);
            EXPECT_TRUE(s.lifetime >= 8 && s.lifetime <= 12) << s.lifetime;
            EXPECT_TRUE(s.scale_x >= 40 && s.scale_x <= 70) << s.scale_x;
            // Thrown away from the parried blow: left while the actor faces left.
            if (mirror == 0) {
                EXPECT_TRUE(s.vx >= -4 && s.vx <= -1) << s.vx;
            } else {
                EXPECT_TRUE(s.vx >= 1 && s.vx <= 4) << s.vx;
            }
            EXPECT_TRUE(s.vy >= -2 && s.vy <= 2);
        }
        // Frames 4 to 7 complete the eight frames of the row's lifetime, and the last of them
        // frees it.
        for (int f = 4; f < 8; ++f) run_parry(row);
        EXPECT_EQ(g_battle_objects[row].type, 0);
    }
}

TEST_F(ParryCounterAndPopups, ParryWithAShieldGuardsAndWithNothingInHandShowsNothing) {
    // A shield (kind 15) and a parry of link 1: the guard pose on every run, no turn and no
    // trail, and at frame 3 the streak with twelve small sparks, each with a white copy.
    hold_item(15);
    BattleObjectRecord& a = g_battle_objects[GOBLIN_ACTOR];
    const int x0 = a.x;
    const int row = make_row(OBJECT_TYPE_PARRY, FOE, 8);
    g_battle_objects[row].colour = RED;
    // Link chooses the look of the sparks. The weapon parry above leaves it at 0 and gets pictures
    // 12 and 11; with 1 come pictures 10 and 9.
    g_battle_objects[row].link = 1;
    for (int f = 0; f < 4; ++f) {
        // Set back before each run, so that finding 13 afterwards shows that this very run wrote
        // the pose.
        a.pose = 0;
        run_parry(row);
        EXPECT_EQ(a.pose, 13) << f;
        EXPECT_EQ(a.mirror, 1);
        EXPECT_EQ(a.x, x0);
    }
    EXPECT_TRUE(rows_of(OBJECT_TYPE_PHASED_PICTURE, 103).empty());
    const std::vector<int> streak = rows_of(OBJECT_TYPE_PARTICLE, 10);
    ASSERT_EQ(streak.size(), 1u);
    EXPECT_EQ(g_battle_objects[streak[0]].sound, 21);
    EXPECT_EQ(g_battle_objects[streak[0]].blend, 6);
    const std::vector<int> sparks = rows_of(OBJECT_TYPE_PARTICLE, 9);
    ASSERT_EQ(sparks.size(), 24u);
    int coloured = 0, white_halves = 0;
    // Steps by two because each coloured spark is followed directly by its white copy in the next
    // row.
    for (size_t i = 0; i + 1 < sparks.size(); i += 2) {
        const BattleObjectRecord& s = g_battle_objects[sparks[i]];
        const BattleObjectRecord& c = g_battle_objects[sparks[i + 1]];
        coloured += s.colour == RED && s.alpha == 120 && s.scale_x >= 5 && s.scale_x <= 15 && s.vx >= 1;
        // The copy has half the scale in whole numbers, so a spark of 15 has a copy of 7. It keeps
        // the same vx, so the pair flies together.
        white_halves += c.colour == 255255255 && c.alpha == 200 && c.scale_x == s.scale_x / 2 && c.vx == s.vx;
    }
    EXPECT_EQ(coloured, 12);
    EXPECT_EQ(white_halves, 12);
    EXPECT_TRUE(rows_of(OBJECT_TYPE_PARTICLE, 11).empty()) << "the flashes and sparks of link 0 stay out";

    // Nothing in hand: the unit is held, its actor untouched, no particle.
    clear_effects();
    hold_item(0);
    a.pose = 0;
    // Cleared because the shield parry used the same unit; the 5 found below must come from the
    // empty-handed one.
    unit(SIDE1, 0).wait_counter = 0;
    const int empty = make_row(OBJECT_TYPE_PARRY, FOE, 8);
    for (int f = 0; f < 4; ++f) run_parry(empty);
    EXPECT_EQ(a.pose, 0);
    EXPECT_EQ(unit(SIDE1, 0).wait_counter, 5);
    EXPECT_EQ(count_rows(OBJECT_TYPE_PARTICLE), 0);
}

TEST_F(ParryCounterAndPopups, ThrustingSwingsSendAStreakAndItsColouredCopyAwayFromTheActor) {
    struct Case {
        int style, mirror;
        int vx, vy;  // of the streak
    } cases[] = {{12, 0, -18, 0}, {12, 1, 18, 0}, {30, 0, 0, 18}, {19, 0, 0, 0}};
    // Style 12 sends the streak sideways by the actor's facing, style 30 sends it down, and style
    // 19 draws a random angle. The zeros of style 19 are placeholders that are not compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style * 10 + c.mirror);
        clear_effects();
        BattleObjectRecord& a = g_battle_objects[HERO_ACTOR];
        a.mirror = c.mirror;
        a.pose = 4;
        const int x0 = a.x;
        const int row = make_row(40, USER, 10);
        BattleObjectRecord& w = g_battle_objects[row];
        w.motion = c.style;
        w.picture = 18;
        w.scale_x = w.scale_y = 90;
        w.blend = 5;
        w.alpha = 200;
        w.colour = RED;
        w.sound = 13;
        // Seven runs cover frames 0 to 6 of a ten-frame row, enough for the streak and its copy to
        // appear.
        for (int f = 0; f <= 6; ++f) run_weapon_swing(row);
        EXPECT_EQ(a.pose, 4) << "a thrust leaves the actor's pose to its art";
        EXPECT_EQ(a.x, x0);
        const std::vector<int> streak = rows_of(OBJECT_TYPE_PARTICLE, 18);
        const std::vector<int> copy = rows_of(OBJECT_TYPE_PARTICLE, 21);
        ASSERT_EQ(streak.size(), 1u);
        ASSERT_EQ(copy.size(), 1u);
        const BattleObjectRecord& s = g_battle_objects[streak[0]];
        EXPECT_EQ(s.lifetime, 9);
        EXPECT_EQ(s.anchor, 2);
        // The streak is smaller and fainter than the swing that throws it: 63 is 70 percent of the
        // row's scale 90, and 160 is 80 percent of its alpha 200.
        EXPECT_EQ(s.scale_x, 63);
        EXPECT_EQ(s.scale_x_step, -10);
        EXPECT_EQ(s.alpha, 160);
        // The streak is white whatever the colour of the swing; the copy, picture 21, takes the
        // swing's colour.
        EXPECT_EQ(s.colour, 255255255);
        EXPECT_EQ(s.sound, 13);
        EXPECT_EQ(s.mirror, c.mirror);
        if (c.style == 19) {
            // The range is 25 to either side of 270. The speed depends on the angle drawn, so only
            // the angle is checked here, and the copy is compared with the streak below.
            EXPECT_TRUE(s.angle >= 245 && s.angle <= 295) << s.angle;
        } else {
            EXPECT_EQ(s.vx, c.vx);
            EXPECT_EQ(s.vy, c.vy);
        }
        const BattleObjectRecord& k = g_battle_objects[copy[0]];
        EXPECT_EQ(k.colour, RED);
        EXPECT_EQ(k.vx, s.vx);
        EXPECT_EQ(k.x, s.x);
    }
}

TEST_F(ParryCounterAndPopups, SwingStylesTwentyTwoAndThirtyPoseAndStepTheActor) {
    // With the lifetime of 8 used here, L - 4 and L - 3 are frames 4 and 5. Style 22 goes 5 out
    // and straight back, twice; style 30 keeps its facing and takes two steps of 5 out before two
    // steps back.
    struct Case {
        int style;
        std::vector<int> poses, mirrors, xs;  // after frames 0, 1, L - 4 and L - 3
    } cases[] = {
        // 22 turns away and back as 20 does: the net step is nothing.
        {22, {0, 0, 0, 11}, {1, 1, 0, 0}, {5, 0, 5, 0}},
        {30, {18, 18, 20, 19}, {0, 0, 0, 0}, {5, 10, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        BattleObjectRecord& a = g_battle_objects[HERO_ACTOR];
        a.mirror = 0;
        const int x0 = a.x;
        const int row = make_row(OBJECT_TYPE_SWING_POSE, USER, 8);
        g_battle_objects[row].motion = c.style;
        std::vector<int> poses, mirrors, xs;
        for (int f = 0; f < 8; ++f) {
            run_swing_pose(row);
            // All eight frames run, but only these four are recorded, in the order of the expected
            // lists.
            if (f == 0 || f == 1 || f == 4 || f == 5) {
                poses.push_back(a.pose);
                mirrors.push_back(a.mirror);
                xs.push_back(a.x - x0);
            }
        }
        EXPECT_EQ(poses, c.poses);
        EXPECT_EQ(mirrors, c.mirrors);
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(g_battle_objects[row].type, 0);
        // The next case measures from the actor's position, so it is put back.
        a.x = x0;
    }
}

TEST_F(ParryCounterAndPopups, ChainCounterDrawsItsDigitsAndLabelAtTheUnitAndEndsTheChainAtFrameFifty) {
    // Digit d is drawn in grey 40 + 20 d, so the red of a drawn digit tells which it is.
    for (int d = 0; d < 10; ++d) {
        const uint32_t grey = 40 + 20 * d;
        g_digit_pictures[d] = headless::make_test_graph(8, 12, grey << 16 | grey << 8 | grey);
    }
    // Drawing has to go to the back screen, because that is where back_pixel reads from.
    SetDrawScreen(DX_SCREEN_BACK);
    const BattleObjectRecord& a = g_battle_objects[GOBLIN_ACTOR];
    // A pixel is packed as 0xRRGGBB, so red is found 16 bits up and green 8.
    auto red_at = [](int x, int y) { return static_cast<int>(headless::back_pixel(x, y) >> 16 & 0xff); };
    auto green_at = [](int x, int y) { return static_cast<int>(headless::back_pixel(x, y) >> 8 & 0xff); };
    struct Case {
        int value;
        std::vector<int> digits;
    } cases[] = {{7, {7}}, {120, {1, 2, 0}}, {1234, {9, 9, 9}}, {-5, {0}}};
    // The value is limited to what three digits can show: 1234 is drawn as 999 and -5 as a single
    // 0, while 120 keeps all its digits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        clear_effects();
        // Any value but zero would do; it has to be set so that the clearing at the last frame can
        // be seen.
        unit(SIDE1, 0).chain_record = 3000002;
        const int row = make_row(27, FOE, 50);
        BattleObjectRecord& o = g_battle_objects[row];
        o.layer = EFFECT_LAYER_NUMBERS;
        o.value = c.value;
        for (int f = 0; f <= 10; ++f) {
            // Cleared before every run, so that the pixels below belong to frame 10 alone and not
            // to earlier, differently sized frames.
            headless::fill_back(0);
            run_damage_digits(row);
        }
        // All the pixel positions below are reckoned from the row's x and y, so the test stops if
        // these are off.
        ASSERT_EQ(o.x, a.x + 6);
        ASSERT_EQ(o.y, a.y - 8);
        const int n = static_cast<int>(c.digits.size());
        for (int k = 0; k < n; ++k) {
            // A 7 has grey 180 and should read 180 * 240 / 255 = 169. Neighbouring digits lie
            // about 19 apart, so a tolerance of 3 cannot take one for another.
            const int grey = 40 + 20 * c.digits[k];
            EXPECT_NEAR(red_at(o.x + 8 * k, o.y), grey * 240 / 255, 3) << "digit " << k;
            EXPECT_LT(green_at(o.x + 8 * k, o.y), red_at(o.x + 8 * k, o.y) / 3);
        }
        // The digits are 8 wide, so they end at x + 8 n and the label is sampled 14 past that: at
        // x + 22 for one digit and x + 38 for three.
        const int lx = o.x + 8 * n + 14;
        EXPECT_EQ(red_at(lx - 6, o.y), 0) << "a gap before the label";
        EXPECT_GT(red_at(lx, o.y + 1), 200);
        EXPECT_GT(green_at(lx, o.y + 1), 150) << "the label is golden";
        while (o.frame < 49) run_damage_digits(row);
        headless::fill_back(0);
        run_damage_digits(row);  // frame 49: small and faint again
        EXPECT_LT(red_at(o.x, o.y), 60);
        EXPECT_EQ(o.type, 0);
        EXPECT_EQ(unit(SIDE1, 0).chain_record, 0);
    }

    // Frozen, it neither counts nor ends the chain.
    unit(SIDE1, 0).chain_record = 3000002;
    const int row = make_row(27, FOE, 50);
    // Placed on the last frame, where a single unfrozen run would free the row and clear
    // chain_record.
    g_battle_objects[row].frame = 49;
    g_battle_objects[row].frozen = 1;
    run_damage_digits(row);
    EXPECT_EQ(g_battle_objects[row].frame, 49);
    EXPECT_EQ(unit(SIDE1, 0).chain_record, 3000002);
}

TEST_F(ParryCounterAndPopups, StatusPopupsOfTheSpawnerKindsSoundAndTint) {
    struct Case {
        int kind;
        int picture, rows;  // particle rows of the picture it makes
        int sound;          // 0: none
        bool on_first;      // the sound on the first row made, else on the last
        int tint;
    } cases[] = {
        {2, 51, 8, 25, true, 255100240},  {3, 52, 2, 26, false, 255150050}, {6, 14, 3, 29, false, 100100100},
        {12, 66, 2, 0, false, 200200200}, {13, 67, 2, 0, false, 200200200}, {14, 65, 5, 0, false, 200200200},
        {15, 68, 3, 0, false, 205155205}, {16, 56, 3, 0, false, 100200200}, {8, 56, 3, 0, false, 100100200},
        {9, 56, 3, 0, false, 100200100},  {10, 56, 3, 0, false, 200200100}, {11, 56, 3, 0, false, 200100200},
        {24, 10, 1, 0, false, 155155005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        clear_effects();
        const int row = make_row(OBJECT_TYPE_STATUS_POPUP, FOE, 20);
        g_battle_objects[row].value = c.kind;
        // One run is enough: the popup spawns its particles and its tint on the first frame.
        run_status_popup(row);
        const std::vector<int> made = rows_of(OBJECT_TYPE_PARTICLE, c.picture);
        // Has to stop the test on a mismatch, since front() and back() below are undefined on an
        // empty vector.
        ASSERT_EQ(static_cast<int>(made.size()), c.rows);
        int sounding = 0;
        for (int r : made) sounding += g_battle_objects[r].sound != 0;
        // However many particles a kind makes, at most one of them sounds. Kind 2 makes eight rows
        // with sound 25 on the first; kind 3 makes two with sound 26 on the last.
        EXPECT_EQ(sounding, c.sound != 0 ? 1 : 0);
        EXPECT_EQ(g_battle_objects[c.on_first ? made.front() : made.back()].sound, c.sound);
        // Making sure of exactly one tint row first means that the loop below really checks
        // something.
        ASSERT_EQ(count_rows(OBJECT_TYPE_ACTOR_TINT), 1);
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == OBJECT_TYPE_ACTOR_TINT) {
                EXPECT_EQ(g_battle_objects[r].colour, c.tint);
                EXPECT_EQ(g_battle_objects[r].owner, FOE);
                EXPECT_EQ(g_battle_objects[r].lifetime, 12);
            }
    }

    // The ring of kind 4 is a lunge row carrying the sound and giving the tint its colour.
    clear_effects();
    const int ring_popup = make_row(OBJECT_TYPE_STATUS_POPUP, FOE, 20);
    g_battle_objects[ring_popup].value = 4;
    run_status_popup(ring_popup);
    ASSERT_EQ(count_rows(30), 1);
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (g_battle_objects[r].type == 30) {
            EXPECT_EQ(g_battle_objects[r].sound, 27);
            EXPECT_EQ(g_battle_objects[r].owner, FOE);
        }
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        if (g_battle_objects[r].type == OBJECT_TYPE_ACTOR_TINT) {
            EXPECT_EQ(g_battle_objects[r].colour, 255200100);
        }
    }

    // An invisible unit gets no particles and so no tint from a spawner kind.
    clear_effects();
    // Kind 2 made eight particles above, so their absence here is due to the actor's alpha alone.
    g_battle_objects[GOBLIN_ACTOR].alpha = 0;
    const int hidden = make_row(OBJECT_TYPE_STATUS_POPUP, FOE, 20);
    g_battle_objects[hidden].value = 2;
    run_status_popup(hidden);
    EXPECT_EQ(count_rows(OBJECT_TYPE_PARTICLE), 0);
    EXPECT_EQ(count_rows(OBJECT_TYPE_ACTOR_TINT), 0);
}

TEST_F(ParryCounterAndPopups, ElementBurstsOfKindOneByDetail) {
    struct Case {
        int detail;
        int picture, rows;  // the element's own particles
        int copy_picture, copy_colour;
        int tint;
    } cases[] = {
        {2, 30, 10, 31, 5005255, 155155255},  {25, 30, 10, 31, 5005255, 155155255},
        {3, 38, 8, 41, 100255255, 105255255}, {4, 34, 10, -1, 0, 200140080},
        {46, 34, 10, -1, 0, 200140080},       {5, 0, 8, -1, 0, 255255255},
        {6, 35, 8, 36, 115085245, 71067146},  {61, 35, 8, 36, 115085245, 71067146},
    };
    // A detail of two digits acts by its tens digit: 25 gives the same burst as 2, 46 the same as
    // 4 and 61 the same as 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        clear_effects();
        const int row = make_row(OBJECT_TYPE_STATUS_POPUP, FOE, 20);
        BattleObjectRecord& o = g_battle_objects[row];
        o.value = 1;
        // For kind 1 the popup's pose field carries the detail, not a pose of a figure.
        o.pose = c.detail;
        o.x = 500;
        o.y = 300;
        run_status_popup(row);
        const std::vector<int> made = rows_of(OBJECT_TYPE_PARTICLE, c.picture);
        ASSERT_EQ(static_cast<int>(made.size()), c.rows);
        for (int r : made) {
            EXPECT_LT(std::abs(g_battle_objects[r].x - 500), 40) << "from the popup's point";
            EXPECT_LT(std::abs(g_battle_objects[r].y - 300), 40);
        }
        // A copy picture of -1 marks the elements whose particles have no coloured second layer.
        if (c.copy_picture >= 0) {
            const std::vector<int> copies = rows_of(OBJECT_TYPE_PARTICLE, c.copy_picture);
            ASSERT_EQ(copies.size(), made.size());
            for (int r : copies) EXPECT_EQ(g_battle_objects[r].colour, c.copy_colour);
        }
        // Stays 0 when no tint row exists, which matches none of the expected colours and so fails
        // the check.
        int tint = 0;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == OBJECT_TYPE_ACTOR_TINT) tint = g_battle_objects[r].colour;
        EXPECT_EQ(tint, c.tint);
    }

    // The wind's leaves turn as they fly; the swirl spins and its wide copy is cyan.
    clear_effects();
    const int wind = make_row(OBJECT_TYPE_STATUS_POPUP, FOE, 20);
    g_battle_objects[wind].value = 1;
    g_battle_objects[wind].pose = 33;
    run_status_popup(wind);
    for (int r : rows_of(OBJECT_TYPE_PARTICLE, 38)) {
        EXPECT_EQ(g_battle_objects[r].picture_start, 37039000);
        EXPECT_EQ(g_battle_objects[r].picture_end, 40042000);
    }
    const std::vector<int> swirl = rows_of(OBJECT_TYPE_PARTICLE, 32);
    ASSERT_EQ(swirl.size(), 1u);
    EXPECT_EQ(g_battle_objects[swirl[0]].spin, 30);
    const std::vector<int> wide = rows_of(OBJECT_TYPE_PARTICLE, 1);
    ASSERT_EQ(wide.size(), 1u);
    // The wide copy is compared with the swirl's own scale, so the check holds whatever size the
    // swirl was given.
    EXPECT_EQ(g_battle_objects[wide[0]].scale_x, 3 * g_battle_objects[swirl[0]].scale_x);
    EXPECT_EQ(g_battle_objects[wide[0]].colour, 105255255);
}

TEST_F(ParryCounterAndPopups, StatusSpawnersFillTheirRows) {
    BattleObjectRecord& a = g_battle_objects[GOBLIN_ACTOR];
    a.mirror = 0;
    struct Colour {
        int code, arrow, glyph;
    } colours[] = {
        {0, 255005005, 255005005}, {1, 5005255, 5005255},      {2, 5255005, 5255005},
        {3, 255255005, 255105005}, {4, 255005255, 255255255},  {5, 5255255, 155005255},
        {10, 5255255, 5255255},    {11, 255255005, 255255005}, {12, 255005255, 255005255},
        {13, 5005255, 5155255},    {14, 5255005, 155155155},   {15, 255005005, 105255005},
        {7, 255255255, 255255255}, {16, 255255255, 255255255},
    };
    for (const Colour& c : colours) {
        // Codes 0 to 5 and 10 to 15 are the known ones. The lower group rises with additive blend
        // 5, the upper group sinks with subtractive blend 6; codes 7 and 16 stand for all others,
        // which are white and do not move.
        SCOPED_TRACE(c.code);
        clear_effects();
        const int arrow_glow = spawn_stat_change_arrow(c.code, GOBLIN_ACTOR, 0);
        // The call returns the glow, so the arrow itself is looked up by its picture. at(0) throws
        // when there is none, where an index would read past the end.
        const int arrow = rows_of(OBJECT_TYPE_PARTICLE, 56).at(0);
        EXPECT_EQ(g_battle_objects[arrow].colour, c.arrow);
        const bool known = (c.code >= 0 && c.code <= 5) || (c.code >= 10 && c.code <= 15);
        EXPECT_EQ(g_battle_objects[arrow].blend, known && c.code >= 10 ? 6 : 5);
        // The y axis points down the screen, so -2 rises and 2 sinks.
        EXPECT_EQ(g_battle_objects[arrow].vy, known ? (c.code >= 10 ? 2 : -2) : 0);
        EXPECT_EQ(g_battle_objects[arrow_glow].picture, 53);
        spawn_stat_change_glyph(c.code, GOBLIN_ACTOR);
        // The glyph has its own colours: code 3 gives a 255255005 arrow but a 255105005 glyph.
        EXPECT_EQ(g_battle_objects[rows_of(OBJECT_TYPE_PARTICLE, 62).at(0)].colour, c.glyph);
    }
    struct Pillar {
        int code, column, streak, blend;
    } pillars[] = {{0, 255055055, 255055055, 5},
                   {1, 55055255, 55055255, 5},
                   {10, 5155155, 5155155, 6},
                   {11, 155105005, 155155005, 6},
                   {3, 255255255, 255255255, 5}};
    for (const Pillar& p : pillars) {
        SCOPED_TRACE(p.code);
        clear_effects();
        // The returned row is one of the three with picture 46, not the column. Column and streaks
        // can differ in colour, as for code 11, 155105005 against 155155005.
        const int last = spawn_status_pillar(GOBLIN_ACTOR, p.code);
        const std::vector<int> column = rows_of(OBJECT_TYPE_PARTICLE, 10);
        ASSERT_EQ(column.size(), 1u);
        EXPECT_EQ(g_battle_objects[column[0]].colour, p.column);
        EXPECT_EQ(g_battle_objects[column[0]].blend, p.blend);
        const std::vector<int> streaks = rows_of(OBJECT_TYPE_PARTICLE, 47);
        ASSERT_EQ(streaks.size(), 3u);
        for (int r : streaks) EXPECT_EQ(g_battle_objects[r].colour, p.streak);
        EXPECT_EQ(rows_of(OBJECT_TYPE_PARTICLE, 46).size(), 3u);
        EXPECT_EQ(g_battle_objects[last].picture, 46);
    }

    // The ring: a lunge row on the logic layer with the sprite's owner.
    clear_effects();
    // The spawner is given the actor's row, but the ring belongs to that actor's owner, the foe's
    // unit code.
    const int ring = spawn_status_ring(GOBLIN_ACTOR);
    EXPECT_EQ(g_battle_objects[ring].type, 30);
    EXPECT_EQ(g_battle_objects[ring].layer, EFFECT_LAYER_LOGIC);
    EXPECT_EQ(g_battle_objects[ring].owner, FOE);
    EXPECT_EQ(g_battle_objects[ring].pose, 12);
    EXPECT_EQ(g_battle_objects[ring].vx, 6);

    // The flash: a subtractive picture of the kind and an additive copy, growing 15 a frame.
    for (int kind : {0, 1, 2}) {
        clear_effects();
        // Returns the additive copy, the second of the two rows; the subtractive one is found as
        // the first with that picture.
        const int copy = spawn_status_flash(GOBLIN_ACTOR, kind);
        const int picture = kind == 0 ? 66 : kind == 1 ? 67 : 10;
        const std::vector<int> made = rows_of(OBJECT_TYPE_PARTICLE, picture);
        ASSERT_EQ(made.size(), 2u) << kind;
        EXPECT_EQ(g_battle_objects[made[0]].blend, 6);
        EXPECT_EQ(g_battle_objects[copy].blend, 5);
        EXPECT_EQ(g_battle_objects[copy].alpha, 220);
        EXPECT_EQ(g_battle_objects[copy].scale_x_step, 15);
    }

    // Random colour sparks never go below 55 in a channel and keep the start frame given.
    clear_effects();
    // Forty spawns give the random colours forty chances to leave the range, each with a different
    // start frame from 0 to -39.
    for (int s = 0; s > -40; --s) {
        const int r = spawn_random_colour_sparks(GOBLIN_ACTOR, s);
        const int colour = g_battle_objects[r].colour;
        // Splits the packed colour: 155105005 gives 155, then 105, then 5.
        for (int channel : {colour / 1000000, colour / 1000 % 1000, colour % 1000})
            EXPECT_TRUE(channel >= 55 && channel <= 255) << colour;
        EXPECT_EQ(g_battle_objects[r].frame, s);
    }

    // Sparks: the count asked, subtractive white.
    clear_effects();
    spawn_status_sparks(5, GOBLIN_ACTOR);
    const std::vector<int> sparks = rows_of(OBJECT_TYPE_PARTICLE, 14);
    ASSERT_EQ(sparks.size(), 5u);
    for (int r : sparks) {
        EXPECT_EQ(g_battle_objects[r].blend, 6);
        // A negative frame is a delay before the spark starts, so the sparks do not all appear at
        // once.
        EXPECT_TRUE(g_battle_objects[r].frame >= -3 && g_battle_objects[r].frame <= 0);
    }

    // Afterimages: three copies of the actor, growing 5 by copy, started 3 frames apart,
    // lowered so that they keep standing on the actor's feet, linked to it.
    for (int mode : {0, 10, 3}) {
        clear_effects();
        // Mode 3 is expected to give white copies and the other two modes 105255105, so the
        // actor's own colour is set to white first.
        a.colour = 255255255;
        spawn_actor_afterimages(GOBLIN_ACTOR, mode);
        std::vector<int> copies;
        // The copies have the actor type too, so the two real actors are left out by row number.
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (r != GOBLIN_ACTOR && r != HERO_ACTOR && g_battle_objects[r].type == OBJECT_TYPE_ACTOR)
                copies.push_back(r);
        ASSERT_EQ(copies.size(), 3u) << mode;
        for (int k = 0; k < 3; ++k) {
            const BattleObjectRecord& c = g_battle_objects[copies[k]];
            EXPECT_EQ(c.scale_y, 100 + 5 * k);
            EXPECT_EQ(c.frame, -3 * k);
            // The sprite is 48 high and grows from its centre, so half the growth moves it down.
            // In whole numbers, copy 1 is 105 * 48 / 100 = 50 high and 1 lower; copy 2 is 52 high
            // and 2 lower.
            EXPECT_EQ(c.y, a.y + ((100 + 5 * k) * 48 / 100 - 48) / 2);
            EXPECT_EQ(c.link, GOBLIN_ACTOR);
            EXPECT_EQ(c.blend, mode == 10 ? 6 : 5);
            EXPECT_EQ(c.colour, mode == 3 ? 255255255 : 105255105);
            EXPECT_EQ(c.lifetime, 6);
        }
    }

    // Every spawner gives an invisible sprite nothing.
    clear_effects();
    a.alpha = 0;
    // Row 0 is never a live object, so a returned 0 means that nothing was made.
    EXPECT_EQ(spawn_status_ring(GOBLIN_ACTOR), 0);
    EXPECT_EQ(spawn_status_sparks(3, GOBLIN_ACTOR), 0);
    EXPECT_EQ(spawn_status_flash(GOBLIN_ACTOR, 0), 0);
    EXPECT_EQ(spawn_random_colour_sparks(GOBLIN_ACTOR, 0), 0);
    EXPECT_EQ(spawn_actor_afterimages(GOBLIN_ACTOR, 0), 0);
    EXPECT_EQ(count_rows(OBJECT_TYPE_PARTICLE) + count_rows(30), 0);
}

TEST_F(ParryCounterAndPopups, GuardBreakHoldsItsTargetAndParriesOfPowerStyleOneTakeTheStreak) {
    ArtRecord& art = g_arts[HERO][SLOT];
    art = {};
    art.art_type = 1;
    const int script = make_row(39, USER, 12);
    g_battle_objects[script].art_slot = SLOT;
    HitResultRecord& h = g_hit_results[0];
    h = result(FOE, 5, 12);
    h.element = 1;
    h.effect1[1] = 3;
    h.effect1[2] = 1;
    // The arguments 2, -1 and 9 come back below as the row's motion, frame and lifetime; the frame
    // of -1 gives it one frame of delay.
    const int row = show_hit_reaction(script, USER, 0, 2, -1, 9, RED);
    ASSERT_NE(row, 0);
    const BattleObjectRecord& g = g_battle_objects[row];
    EXPECT_EQ(g.type, OBJECT_TYPE_GUARD_BREAK);
    EXPECT_EQ(g.owner, FOE);
    EXPECT_EQ(g.target, USER);
    EXPECT_EQ(g.motion, 2);
    EXPECT_EQ(g.frame, -1);
    EXPECT_EQ(g.lifetime, 9);
    EXPECT_EQ(g.colour, get_element_colour(1)) << "the element's colour, not the script's";
    EXPECT_EQ(g.value, 16);
    EXPECT_EQ(unit(SIDE1, 0).hold_timer, 5);

    // A parry takes the streak look (link 1) only from an art of power style 1.
    for (int style : {0, 1, 2}) {
        art.form = style * 1000;
        // The hit record is built anew because the guard break above filled in its element and
        // effects.
        h = result(FOE, 4, 0);
        const int parry = show_miss_or_parry(script, USER, 0, 0, RED);
        ASSERT_EQ(g_battle_objects[parry].type, OBJECT_TYPE_PARRY);
        // Link 1 is the value that the shield test sets by hand to get the streak; here it is
        // derived from the thousands digit of the art's form.
        EXPECT_EQ(g_battle_objects[parry].link, style == 1 ? 1 : 0) << style;
        EXPECT_EQ(g_battle_objects[parry].lifetime, 10);
    }

    // A hindering support art tints its target in the script's colour for 16 frames; a white
    // script leaves it.
    art.form = 2 * 1000000;
    for (int colour : {RED, 255255255}) {
        clear_effects();
        // clear_effects has just freed the previous script row, so each pass needs a new one with
        // its slot and colour.
        const int hinder = make_row(39, USER, 12);
        g_battle_objects[hinder].art_slot = SLOT;
        g_battle_objects[hinder].colour = colour;
        h = result(FOE, 1, 0);
        h.support = 41000000;
        show_hit_reaction(hinder, USER, 0, 0, 0, 12, colour);
        // A hindering support does not knock its target back; all it shows is the tint.
        EXPECT_EQ(count_rows(OBJECT_TYPE_HIT_RECOIL), 0);
        std::vector<int> tints;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == OBJECT_TYPE_ACTOR_TINT) tints.push_back(r);
        ASSERT_EQ(tints.size(), colour == RED ? 1u : 0u);
        if (!tints.empty()) {
            EXPECT_EQ(g_battle_objects[tints[0]].lifetime, 16);
            EXPECT_EQ(g_battle_objects[tints[0]].colour, RED);
            EXPECT_EQ(g_battle_objects[tints[0]].owner, FOE);
        }
    }
}

TEST_F(ParryCounterAndPopups, BoxOverlayDrawsABlueBoxOfItsSizeUntilItsLifetime) {
    SetDrawScreen(DX_SCREEN_BACK);
    headless::fill_back(0);
    const int row = make_row(14, 0, 3);
    BattleObjectRecord& o = g_battle_objects[row];
    o.x = 100;
    o.y = 50;
    o.scale_x = 40;
    o.scale_y = 20;
    run_box_overlay(row);
    // The box covers x 100 to 140 and y 50 to 70. This point is well inside, and the two checked
    // below lie 5 past the right and the bottom edge.
    const uint32_t inside = headless::back_pixel(120, 60);
    EXPECT_EQ(inside >> 16 & 0xff, 0u);
    // Full blue at alpha 100 over black gives about 100, so 60 leaves room for rounding and a
    // darker blue.
    EXPECT_GT(inside & 0xff, 60u) << "blue at alpha 100";
    EXPECT_EQ(headless::back_pixel(145, 60), 0u) << "no wider than its width";
    EXPECT_EQ(headless::back_pixel(120, 75), 0u) << "no taller than its height";
    // With the first run these make three, the row's lifetime, and the third frees it.
    run_box_overlay(row);
    run_box_overlay(row);
    EXPECT_EQ(o.type, 0);
}

}  // namespace
