// Kinds of map effects on their own: the glow over a fixture (its swelling size and alpha over
// the redraw counter, its tint and where it is not drawn, measured on the headless back
// screen), a subtractive flash, the dance of a walker, a delayed sound heard from a place and
// a fade of an object that does not exist.
#include <gtest/gtest.h>

#include "field/scene/map_effects.h"
#include "field_test_support.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

class MapEffectKinds : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        field_test::clear_map_tables();
        g_player_map_kind = 2;  // interior: no camera
        for (int& h : g_effect_pictures) h = -1;
        g_effect_pictures[1] = headless::make_test_graph(40, 40, 0xFFFFFF);
        saved_counter_ = g_anim_counter;
    }
    void TearDown() override {
        for (int& h : g_effect_pictures) h = -1;
        field_test::clear_map_tables();
        g_anim_counter = saved_counter_;
    }
    // A glow at (x, y) drawn once on a black back screen with flag 1 (screen pixels).
    static MapEffectRecord& glow(int x, int y) {
        MapEffectRecord& e = g_map_effects[6];
        e = MapEffectRecord{};
        e.kind = MAP_EFFECT_KIND_GLOW;
        e.layer = 4;
        e.x = x;
        e.y = y;
        e.width_percent = 100;
        e.alpha = 100;
        return e;
    }
    static void draw(int flag) {
        headless::fill_back(0);
        run_map_effect(6, flag);
    }
    static int red(int x, int y) { return static_cast<int>(headless::back_pixel(x, y) >> 16 & 0xFF); }
    static int green(int x, int y) { return static_cast<int>(headless::back_pixel(x, y) >> 8 & 0xFF); }
    int saved_counter_ = 0;
};

TEST_F(MapEffectKinds, SizeAndAlphaFollowTheRedrawCounter) {
    // counter: red at the centre (the default tint keeps red whole) and the half-size in pixels of
    // the 40-pixel picture; outside 0..40 the size is 0 and nothing shows.
    struct Case {
        int counter, alpha, half;
    };
    const Case cases[] = {
        {0, 200, 20},   // 200 - 3n, size 100 %
        {12, 164, 21},  // size 103 %
        {20, 140, 21},  // size 105 %
        {21, 146, 21},  // 3n + 83, size 105 %
        {40, 203, 20},  // size 100 %
        {41, 0, 0},
    };
    for (const Case& c : cases) {
        g_anim_counter = c.counter;
        glow(500, 300);
        draw(1);
        EXPECT_NEAR(red(500, 300), c.alpha, 2) << "counter " << c.counter;
        if (c.half > 0) {
            EXPECT_GT(red(500 + c.half - 2, 300), 0) << "counter " << c.counter;
            EXPECT_EQ(red(500 + c.half + 2, 300), 0) << "counter " << c.counter;
        }
    }
}

TEST_F(MapEffectKinds, TintAndHiddenPlaces) {
    g_anim_counter = 0;
    glow(500, 300);
    draw(1);
    EXPECT_NEAR(green(500, 300), 200 * 167 / 255, 2);  // no colour: the warm default
    glow(500, 300).colour = 100050255;
    draw(1);
    EXPECT_NEAR(red(500, 300), 200 * 100 / 255, 2);
    EXPECT_NEAR(green(500, 300), 200 * 50 / 255, 2);

    // Map pixels: the camera (none indoors) and the band of 96 above the map view.
    glow(500, 300);
    draw(0);
    EXPECT_GT(red(500, 396), 0);
    EXPECT_EQ(red(500, 300), 0);
    // Hidden below the map view with flag 0, beyond the screen's margins, or before its start.
    glow(500, 560);
    draw(0);  // y 656 on the screen
    EXPECT_EQ(red(500, 650), 0);
    glow(500, 560);
    draw(1);
    EXPECT_GT(red(500, 560), 0);
    glow(1023, 300);
    draw(1);
    EXPECT_GT(red(1010, 300), 0);
    glow(1024, 300);
    draw(1);
    EXPECT_EQ(red(1010, 300), 0);
    glow(500, 300).frame = -1;
    draw(1);
    EXPECT_EQ(red(500, 300), 0);
    EXPECT_EQ(g_map_effects[6].kind, MAP_EFFECT_KIND_GLOW);  // it never ends by itself
}

TEST_F(MapEffectKinds, DanceSwaysTheWalkerWhileTheCharacterDances) {
    constexpr int C = 40, WALKER = 300;
    CharacterRecord& ch = g_characters[C];
    ch.state = CHARACTER_STATE_NORMAL;
    ch.map_object = WALKER;
    ch.activity = 7 * 1000000 + 30 * 1000 + 5;  // ordered work 30: dancing
    g_map_objects[WALKER].picture = 4 * 1000000 + 6 * 1000 + 1;
    g_character_stats[C].countdowns = 3 * 1000000 + 4321;
    MapEffectRecord& e = g_map_effects[9];
    e = MapEffectRecord{};
    e.kind = MAP_EFFECT_KIND_DANCE;
    e.character = C;
    // The pose of each motion type over the frames 0 .. 49.
    auto pose = [](int type, int f) {
        const int first = f <= 4, second = f >= 5 && f <= 9;
        switch (type) {
            case 0: return first ? 9 : second ? 10 : 13;
            case 1: return first ? 13 : second ? 10 : 9;
            case 2: return first ? 9 : second ? 10 : 15;
            default: return f / 5 % 2 == 0 ? 9 : 10;
        }
    };
    for (int round = 0; round < 3; ++round) {
        for (int f = 0; f < 50; ++f) {
            run_map_effect(9, 0);
            const int picture = g_map_objects[WALKER].picture;
            ASSERT_GE(e.param_a, 0);
            ASSERT_LE(e.param_a, 3);
            ASSERT_TRUE(e.param_b == 2 || e.param_b == 3);
            ASSERT_EQ(picture, pose(e.param_a, f) * 1000000 + 6 * 1000 + e.param_b) << "frame " << f;
            ASSERT_EQ(g_character_stats[C].countdowns, 10 * 1000000 + 4321);
        }
        EXPECT_EQ(e.frame, 0);  // wrapped: the next frame rolls a new motion
    }
    // Held: the walker keeps its picture and the frame stays.
    e.hold = 1;
    e.frame = 7;
    g_map_objects[WALKER].picture = 1;
    run_map_effect(9, 0);
    EXPECT_EQ(e.frame, 7);
    EXPECT_EQ(g_map_objects[WALKER].picture, 1);
    // The dance ends with the character's dancing.
    e.hold = 0;
    ch.activity = 7 * 1000000 + 5;
    run_map_effect(9, 0);
    EXPECT_EQ(e.kind, 0);
    // A slot naming no character is freed at once.
    e.kind = MAP_EFFECT_KIND_DANCE;
    e.character = 0;
    run_map_effect(9, 0);
    EXPECT_EQ(e.kind, 0);
}

TEST_F(MapEffectKinds, DelayedSoundFromAPlaceIsHeardByDistance) {
    field_test::GameFolder folder;
    field_test::load_effects({7});
    g_player = 1;
    g_characters[1].location = 10000000 + 4 * 10000;  // interior 4, cell 0
    MapEffectRecord& e = g_map_effects[11];
    e = MapEffectRecord{};
    e.kind = MAP_EFFECT_KIND_DELAYED_SOUND;
    e.lifetime = 3;
    e.param_a = 1;  // heard from the location in param_b
    e.param_b = 10000000 + 4 * 10000 + 9;
    e.sound = 7;
    for (int f = 0; f < 2; ++f) run_map_effect(11, 0);
    EXPECT_TRUE(field_test::played_volumes(7).empty());
    run_map_effect(11, 0);
    EXPECT_EQ(field_test::played_volumes(7), std::vector<int>{20});  // nine cells away
    EXPECT_EQ(e.kind, 0);
}

TEST_F(MapEffectKinds, SubtractiveFlashDarkensAndAFadeOfNoObjectEnds) {
    MapEffectRecord& e = g_map_effects[7];
    e = MapEffectRecord{};
    e.kind = MAP_EFFECT_KIND_FLASH;
    e.layer = 5;
    e.lifetime = 20;
    e.alpha = 200;
    e.blend = 6;  // subtract
    for (int f = 0; f <= 10; ++f) {
        headless::fill_back(0xFFFFFF);
        run_map_effect(7, 1);
    }
    // Frame 10 of 20: factor 50, strength 100 taken off white.
    EXPECT_NEAR(red(500, 300), 155, 2);
    EXPECT_NEAR(green(500, 300), 155, 2);

    MapEffectRecord& fade = g_map_effects[8];
    fade = MapEffectRecord{};
    fade.kind = MAP_EFFECT_KIND_OBJECT_FADE;
    fade.param_a = MAP_OBJECT_ROWS;
    fade.lifetime = 30;
    run_map_effect(8, 0);
    EXPECT_EQ(fade.kind, 0);
}

}  // namespace
