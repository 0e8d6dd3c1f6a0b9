// The reaction and prompt objects on a small fixture: the tint's end, the orbit's phases,
// the fall and the knock back of a unit, the balloon replacing the speaker's last, the
// counter prompt with its hit stop, tint and button, the AI answering its own prompt, the
// hit stop's one-in-five and the button labels.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle_fixture.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/reaction_types.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"

namespace {

using art_test::make_row;
using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

// Character rows and actor rows are separate index spaces: HERO and GOBLIN index g_characters,
// while the two ACTOR values are rows of g_battle_objects. The rows made in the tests name a unit
// through its code, which combines side and slot.
constexpr int HERO = 5;
constexpr int GOBLIN = 6;
constexpr int HERO_ACTOR = 30;
constexpr int GOBLIN_ACTOR = 31;
const int HERO_UNIT = make_unit_code(SIDE0, 0);
const int GOBLIN_UNIT = make_unit_code(SIDE1, 0);

// Puts one unit on each side, each with a hand-made actor row, so a test can step a single object
// with run_object and read its effect on the actor, the unit and the grid. Nothing else advances
// between those calls, which makes the frame counts exact.
class ReactionTypes : public BattleFixture {
  protected:
    // The tests that check two cases call this again halfway to start from a fresh fixture, so
    // whatever a test relies on has to be set here or after that second call.
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        for (char* line : g_battle_banner_texts) std::strcpy(line, "0");
        actor(put(SIDE0, 0, HERO, 12), HERO_ACTOR, HERO_UNIT);
        actor(put(SIDE1, 0, GOBLIN, 15), GOBLIN_ACTOR, GOBLIN_UNIT);
        // The knock back takes its push direction from this flag; with 1 the goblin moves towards
        // smaller x.
        unit(SIDE1, 0).side_flag = 1;
    }
    // Links unit and actor both ways: the unit holds the row, the row holds the unit's code as
    // owner. The position 400, 300, the full alpha and the white colour are the baselines that
    // later expectations count from.
    static void actor(BattleUnitRecord& u, int row, int code) {
        u.actor = row;
        BattleObjectRecord& a = g_battle_objects[row];
        a.type = OBJECT_TYPE_ACTOR;
        a.owner = code;
        a.alpha = 255;
        // Colours are packed as three decimal digits per channel, so 255255255 is white and
        // 5005255 reads as 005, 005, 255.
        a.colour = 255255255;
        a.scale_x = a.scale_y = 100;
        a.lifetime = BATTLE_OBJECT_PERMANENT;
        a.x = 400;
        a.y = 300;
    }
    static int count(int type) {
        int n = 0;
        // Row 0 is left out of the count; rows in use start at 1.
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) n += g_battle_objects[r].type == type;
        return n;
    }
};

// Two tints overlap on one actor and the one run last sets the colour. The first has a lifetime of
// 3, so its third run ends it and writes plain white instead of handing the actor back to the
// second, which has used only one of its 10 frames.
TEST_F(ReactionTypes, ATintEndingRestoresWhite) {
    const int first = make_row(OBJECT_TYPE_ACTOR_TINT, HERO_UNIT, 3);
    g_battle_objects[first].colour = 255000000;
    const int second = make_row(OBJECT_TYPE_ACTOR_TINT, HERO_UNIT, 10);
    g_battle_objects[second].colour = 5005255;
    run_object(first);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].colour, 255000000);
    run_object(second);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].colour, 5005255);
    run_object(first);
    run_object(first);
    EXPECT_EQ(g_battle_objects[first].type, 0);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].colour, 255255255) << "white, though the later tint still runs";
}

// Steps one orbit through a whole period and compares the particle's movement per phase with a
// table. Mode 1 also sinks the particle by 1 each frame, which is subtracted before comparing, so
// both modes share the same table.
TEST_F(ReactionTypes, OrbitPhasesOfPeriod12) {
    struct Case {
        int mode, dy, sink;
    } cases[] = {{0, 1, 0}, {1, 2, 1}};
    for (const Case& c : cases) {
        SetUp();
        const int row = make_row(OBJECT_TYPE_ORBIT, HERO_UNIT, 60);
        BattleObjectRecord& o = g_battle_objects[row];
        o.pose = 12;
        o.motion = c.mode;
        o.vx = 1;
        o.vy = c.dy;
        o.pose_end = 1;  // no afterimages
        o.scale_x = 50;
        run_object(row);  // frame 0: the running particle, moved at phase 0
        const int p = o.value;
        ASSERT_EQ(g_battle_objects[p].type, OBJECT_TYPE_PARTICLE);
        std::vector<int> dxs, dys, layers;
        // Thirteen steps for a period of 12, because phase 12 is visited too: it moves nothing and
        // then wraps to 0. Only the orbit row is run, so each difference in position comes from
        // the orbit and not from the particle itself.
        for (int e = 0; e <= 12; ++e) {
            ASSERT_EQ(o.phase_a, e);
            const int x = g_battle_objects[p].x, y = g_battle_objects[p].y;
            run_object(row);
            dxs.push_back(g_battle_objects[p].x - x);
            dys.push_back(g_battle_objects[p].y - y - c.sink);
            layers.push_back(g_battle_objects[p].layer);
        }
        // Both movement tables add up to zero, so the path closes: dx is 4 - 6 + 2 and dy is 4 -
        // 4. The layer is 2 during phases 2 to 7 and 3 otherwise.
        const std::vector<int> want_dx = {1, 1, 1, 1, -1, -1, -1, -1, -1, -1, 1, 1, 0};
        const std::vector<int> want_dy = {0, 0, 1, 1, 1, 1, 0, 0, -1, -1, -1, -1, 0};
        const std::vector<int> want_layer = {3, 3, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
        EXPECT_EQ(dxs, want_dx) << "mode " << c.mode;
        std::vector<int> scaled;
        // The vertical table is for a step of 1; in mode 1 vy is 2, so each entry doubles.
        for (int d : want_dy) scaled.push_back(d * c.dy);
        EXPECT_EQ(dys, scaled) << "mode " << c.mode;
        EXPECT_EQ(layers, want_layer) << "mode " << c.mode;
        EXPECT_EQ(o.phase_a, 0) << "wraps after the period";
    }
}

TEST_F(ReactionTypes, AKnockedOutUnitFallsAndLeavesTheGrid) {
    const int row = make_row(OBJECT_TYPE_FALL, HERO_UNIT, 0);
    g_battle_objects[row].target = GOBLIN_UNIT;
    int frames = 0;
    // The upper bound makes a fall that never ends fail the frame count below instead of hanging
    // the test.
    while (g_battle_objects[row].type != 0 && frames < 200) {
        // Queued just before the sixteenth and last run, so that the roll at the end is the one
        // that takes it.
        if (frames == 15) headless::queue_rand(0);  // the injury roll at the end: unharmed
        run_object(row);
        ++frames;
        if (frames == 3) {
            // The actor fades by 20 a frame, so three runs leave 195. The unit is also held
            // through its wait counter while it falls.
            EXPECT_EQ(g_battle_objects[HERO_ACTOR].alpha, 255 - 60);
            EXPECT_EQ(unit(SIDE0, 0).wait_counter, 30);
        }
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(g_battle_objects[HERO_ACTOR].alpha, 0);
    EXPECT_EQ(unit(SIDE0, 0).down_state, UNIT_OUT_OF_FIELD);
    EXPECT_EQ(g_battle_grid[12].occupant, 0);

    SetUp();
    // The long variant, with value 1 on the row and element 1 on the character: 150 runs instead
    // of 16, with the screen darkened and the camera on the actor from the first run. The fade
    // comes late, as alpha is still 255 after 100 runs.
    const int long_fall = make_row(OBJECT_TYPE_FALL, GOBLIN_UNIT, 0);
    g_battle_objects[long_fall].value = 1;
    g_characters[GOBLIN].element = 1;
    frames = 0;
    while (g_battle_objects[long_fall].type != 0 && frames < 400) {
        if (frames == 149) headless::queue_rand(0);  // the injury roll at the end: unharmed
        run_object(long_fall);
        ++frames;
        if (frames == 1) {
            EXPECT_EQ(count(25), 1) << "the screen darkens";
            EXPECT_EQ(battle().camera_focus, GOBLIN_ACTOR);
        }
        if (frames == 100) {
            EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].alpha, 255);
        }
    }
    EXPECT_EQ(frames, 150);
    EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].pose, 4);
    EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].alpha, 0);
    EXPECT_EQ(unit(SIDE1, 0).down_state, UNIT_OUT_OF_FIELD);
}

TEST_F(ReactionTypes, AKnockBackCompletesInFourFramesEvenWhileFrozen) {
    const int row = make_row(OBJECT_TYPE_KNOCK_BACK, GOBLIN_UNIT, 0);
    // The row carries the move as cells: value is the cell the goblin stands on, pose the one it
    // ends up in.
    g_battle_objects[row].value = 15;
    g_battle_objects[row].pose = 16;
    g_battle_objects[row].target = HERO_UNIT;
    g_battle_objects[row].frozen = 1;
    // Stops one run short of the end to see the slide in progress, 8 pixels a run and so x = 376.
    // The fourth run ends the row and moves the unit and both grid occupants together.
    for (int k = 0; k < 3; ++k) run_object(row);
    EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].x, 400 - 3 * 8) << "side flag 1 is pushed left";
    EXPECT_EQ(unit(SIDE1, 0).hold_timer, 10);
    EXPECT_EQ(g_battle_objects[GOBLIN_ACTOR].pose, 4);
    run_object(row);
    EXPECT_EQ(g_battle_objects[row].type, 0);
    EXPECT_EQ(unit(SIDE1, 0).cell, 16);
    EXPECT_EQ(g_battle_grid[16].occupant, GOBLIN_UNIT);
    EXPECT_EQ(g_battle_grid[15].occupant, 0);
}

TEST_F(ReactionTypes, ABalloonReplacesTheSpeakersLastAndFades) {
    std::strcpy(g_character_lines[HERO][3], "Take this!");
    // Already 10 frames in and with the same owner as the new balloon, so the new one's first run
    // removes it. The goblin's balloon has another owner and must survive.
    const int old = make_row(OBJECT_TYPE_BALLOON, HERO_UNIT, 45);
    g_battle_objects[old].value = 3;
    g_battle_objects[old].frame = 10;
    const int other = make_row(OBJECT_TYPE_BALLOON, GOBLIN_UNIT, 45);
    const int row = make_row(OBJECT_TYPE_BALLOON, HERO_UNIT, 45);
    g_battle_objects[row].value = 3;
    g_battle_objects[row].layer = EFFECT_LAYER_NUMBERS;
    g_battle_objects[row].frozen = 1;  // balloons count on while frozen
    run_object(row);
    EXPECT_EQ(g_battle_objects[old].type, 0);
    EXPECT_EQ(g_battle_objects[other].type, OBJECT_TYPE_BALLOON);
    int frames = 1;
    while (g_battle_objects[row].type != 0 && frames < 100) {
        // Here frames is the number of runs already made, so the switch to the upper layer shows
        // once 22 of the 45 runs are done.
        EXPECT_EQ(g_battle_objects[row].layer, frames >= 22 ? EFFECT_LAYER_OVER : EFFECT_LAYER_NUMBERS);
        run_object(row);
        ++frames;
    }
    EXPECT_EQ(frames, 45);
    // A balloon ends on its first run when its speaker's slot holds no unit, or when its line
    // number is out of range, as 92 is.
    const int empty_speaker = make_row(OBJECT_TYPE_BALLOON, make_unit_code(SIDE0, 9), 45);
    const int bad_line = make_row(OBJECT_TYPE_BALLOON, HERO_UNIT, 45);
    g_battle_objects[bad_line].value = 92;
    run_object(empty_speaker);
    run_object(bad_line);
    EXPECT_EQ(g_battle_objects[empty_speaker].type, 0);
    EXPECT_EQ(g_battle_objects[bad_line].type, 0);
}

TEST_F(ReactionTypes, ThePlayersPromptShowsTheButtonToPress) {
    unit(SIDE0, 0).player_controlled = 1;
    const int row = make_row(OBJECT_TYPE_COUNTER_PROMPT, HERO_UNIT, 24);
    // Starting at -1 costs one run before anything appears. The 24 frames of the prompt are then
    // the second run plus the 23 in the loop below.
    g_battle_objects[row].frame = -1;
    g_battle_objects[row].pose_end = 3;
    g_battle_objects[row].target = GOBLIN_UNIT;
    unit(SIDE0, 0).counter_prompt = row;
    run_object(row);  // the start delay
    run_object(row);
    ASSERT_EQ(count(OBJECT_TYPE_HIT_STOP), 1);
    ASSERT_EQ(count(25), 1);
    const BattleObjectRecord& b = g_battle_objects[g_battle_objects[row].link];
    EXPECT_EQ(b.type, OBJECT_TYPE_BUTTON);
    EXPECT_EQ(b.value, 4);
    EXPECT_EQ(b.x, 400 + 42);
    EXPECT_EQ(b.y, 310);
    EXPECT_EQ(b.lifetime, 24);
    for (const BattleObjectRecord& o : g_battle_objects) {
        if (o.type == 25) {
            // Without this mark the prompt's own hit stop would freeze the tint along with the
            // other rows.
            EXPECT_EQ(o.unfreezable, 1);
        }
    }
    for (int k = 1; k < 24; ++k) run_object(row);
    EXPECT_EQ(g_battle_objects[row].type, 0);
    EXPECT_EQ(unit(SIDE0, 0).counter_prompt, 0);
    EXPECT_EQ(unit(SIDE0, 0).counter_mode, 0) << "nobody pressed";
}

TEST_F(ReactionTypes, AnAiPromptAnswersItself) {
    const int row = make_row(OBJECT_TYPE_COUNTER_PROMPT, GOBLIN_UNIT, 24);
    g_battle_objects[row].pose_end = 2;
    g_battle_objects[row].target = HERO_UNIT;
    unit(SIDE1, 0).counter_prompt = row;
    g_character_stats[GOBLIN].dex = 10;
    g_character_stats[GOBLIN].agi = 10;
    g_characters[GOBLIN].level = 5;
    g_settings[SETTING_TIMING_INPUTS] = 1;  // the prompt's answer is a timing input
    run_object(row);
    EXPECT_EQ(g_battle_objects[g_battle_objects[row].link].value, 99) << "no label for the AI";
    run_object(row);
    // The roll succeeds at or below the threshold of 75, so 76 and 75 test both sides of the limit
    // on consecutive runs of the same prompt.
    headless::queue_rand(76);  // above (10 + 10) x 3 + 5 + 10 = 75
    run_object(row);
    EXPECT_EQ(unit(SIDE1, 0).counter_mode, 0);
    headless::queue_rand(75);
    run_object(row);
    EXPECT_EQ(unit(SIDE1, 0).counter_mode, 1) << "key 9 for button 2 answers the prompt";
    g_settings[SETTING_TIMING_INPUTS] = 0;
}

// Of 12 runs, those at multiples of 5 leave the other row free, and run 11 is the stop's last,
// which releases it. The row marked unfreezable is never frozen at all.
TEST_F(ReactionTypes, AHitStopLetsTheOthersRunOneFrameInFive) {
    const int stop = make_row(OBJECT_TYPE_HIT_STOP, 0, 12);
    const int other = make_row(29, HERO_UNIT, 100);
    const int exempt = make_row(29, HERO_UNIT, 100);
    g_battle_objects[exempt].unfreezable = 1;
    std::vector<int> free_frames;
    for (int f = 0; f < 12; ++f) {
        run_object(stop);
        if (g_battle_objects[other].frozen == 0) free_frames.push_back(f);
        EXPECT_EQ(g_battle_objects[exempt].frozen, 0);
    }
    EXPECT_EQ(free_frames, (std::vector<int>{0, 5, 10, 11})) << "11: the end unfreezes everything";
    EXPECT_EQ(g_battle_objects[stop].type, 0);
}

// The second argument picks the keyboard names with 0 and the pad names with 1. Numbers without a
// label give an empty string, including the 99 that an AI prompt puts on its button.
TEST(ButtonLabels, KeyboardAndPad) {
    EXPECT_STREQ(button_label(1, 0), "Down");
    EXPECT_STREQ(button_label(2, 0), "Del");
    EXPECT_STREQ(button_label(4, 0), "←");
    EXPECT_STREQ(button_label(1, 1), "RT");
    EXPECT_STREQ(button_label(6, 1), "Ａ");
    EXPECT_STREQ(button_label(99, 0), "");
    EXPECT_STREQ(button_label(0, 1), "");
}

}  // namespace
