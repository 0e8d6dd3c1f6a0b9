// Map effects: the rebuild at map entry, the per-frame handled flag and the state
// machines of some kinds, checked on the slots and on the headless back screen.
#include <gtest/gtest.h>

#include <cstring>

#include "field/scene/map_effects.h"
#include "field_test_support.h"

namespace {

using field_test::interior_location;

// Drives the global effect slots as the game loop would, by calling the runner once per simulated
// frame, and then reads back the slot's fields, the pixels on the headless back screen or the
// recorded sound volumes. The fixture gives every test cleared tables and three plain white
// pictures, and a test fills a slot through slot() before running it. Calling run_map_effect
// directly advances a slot on each call, while draw_map_effects goes through the per-frame handled
// flag. The rebuild and spawn tests work the other way round: they set up the map and count the
// slots that were filled.
class MapEffects : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        field_test::clear_map_tables();
        g_player_map_kind = 2;  // interior: no camera, no sparkles
        // Every handle is first set to -1, so the three pictures made below are the only ones a
        // test can draw.
        for (int& h : g_effect_pictures) h = -1;
        g_effect_pictures[1] = headless::make_test_graph(32, 32, 0xFFFFFF);
        g_effect_pictures[130] = headless::make_test_graph(64, 32, 0xFFFFFF);
        g_effect_pictures[133] = headless::make_test_graph(4, 16, 0xFFFFFF);
    }
    void TearDown() override {
        for (int& h : g_effect_pictures) h = -1;
        field_test::clear_map_tables();
    }
    // Sets just the kind and layer and relies on SetUp for zeros elsewhere; a slot used twice in
    // one test keeps its old frame and parameters unless it is assigned a fresh record. The
    // reference points into the global table, so the caller sees what the runner changes.
    static MapEffectRecord& slot(int s, int kind, int layer) {
        MapEffectRecord& e = g_map_effects[s];
        e.kind = kind;
        e.layer = layer;
        return e;
    }
};

TEST_F(MapEffects, SlotRunsOncePerFrameWhateverTheLayerPasses) {
    MapEffectRecord& e = slot(5, MAP_EFFECT_KIND_DELAYED_SOUND, 3);
    // Long enough that the delay cannot run out during these few passes, which leaves frame as a
    // pure count of runs.
    e.lifetime = 100;
    draw_map_effects(3, 0);
    draw_map_effects(3, 0);
    EXPECT_EQ(e.frame, 1);
    draw_map_effects(1, 0);  // a new frame
    draw_map_effects(3, 0);
    EXPECT_EQ(e.frame, 2);
    // Slot 0 is never run.
    slot(0, MAP_EFFECT_KIND_DELAYED_SOUND, 3).lifetime = 100;
    draw_map_effects(1, 0);
    draw_map_effects(3, 0);
    EXPECT_EQ(g_map_effects[0].frame, 0);
}

TEST_F(MapEffects, ObjectFadeInStartsFromZero) {
    g_map_objects[40].tint = MAP_OBJECT_OPAQUE_WHITE;
    MapEffectRecord& e = slot(3, MAP_EFFECT_KIND_OBJECT_FADE, 2);
    e.param_a = 40;
    e.param_b = 1;
    e.lifetime = 30;
    // The tint keeps alpha in the millions as a third of the 0..255 value, so 85 is opaque. The
    // first two runs leave 0, then each adds 3, while the six colour digits below stay as they
    // were.
    int expected_millions[] = {0, 0, 3, 6, 9};
    for (int m : expected_millions) {
        run_map_effect(3, 0);
        EXPECT_EQ(g_map_objects[40].tint / 1000000, m);
        EXPECT_EQ(g_map_objects[40].tint % 1000000, 858585);
    }
    // A fade-out takes 30 off each frame and ends after its lifetime.
    g_map_objects[40].tint = MAP_OBJECT_OPAQUE_WHITE;
    // A fresh record drops the frame and the param_b of 1 left by the fade-in; with param_b 0 the
    // same kind fades out.
    e = MapEffectRecord{};
    e.kind = MAP_EFFECT_KIND_OBJECT_FADE;
    e.param_a = 40;
    // Lifetime 2 gives three runs, for frames 0, 1 and 2. Taking 30 off alpha is 10 off the tint
    // digits: 85, 75, 65, 55.
    e.lifetime = 2;
    run_map_effect(3, 0);
    EXPECT_EQ(g_map_objects[40].tint / 1000000, 75);
    run_map_effect(3, 0);
    run_map_effect(3, 0);
    EXPECT_EQ(g_map_objects[40].tint / 1000000, 55);
    EXPECT_EQ(e.kind, 0);
}

TEST_F(MapEffects, FlashRisesAndFallsThenEndsOrLoops) {
    MapEffectRecord& e = slot(7, MAP_EFFECT_KIND_FLASH, 5);
    e.lifetime = 20;
    e.alpha = 200;
    e.blend = 5;  // additive box
    e.colour = 255255255;
    e.sound = 114;
    for (int f = 0; f < 20; ++f) {
        headless::fill_back(0);
        run_map_effect(7, 0);
        // The factor peaks at 50, not 100: frame 10 gives 200 * 50 / 100 = 100, and frame 19 gives
        // factor 5 and level 10.
        int factor = f <= 10 ? 5 * f : 100 - 5 * f;
        uint32_t level = static_cast<uint32_t>(200 * factor / 100);
        EXPECT_NEAR(static_cast<int>(headless::back_pixel(500, 300) & 0xFF), static_cast<int>(level), 2) << f;
        EXPECT_EQ(headless::back_pixel(500, 90), 0u) << f;  // the band above stays untouched
    }
    EXPECT_EQ(e.kind, 0);
    // With the no-fade flag and blend 0 the box is opaque for its whole life; a loop
    // frame sends it back instead of ending.
    MapEffectRecord& o = slot(8, MAP_EFFECT_KIND_FLASH, 5);
    o.lifetime = 3;
    o.param_a = 1;
    // The frame to return to once the lifetime is over; after three runs the slot is still alive
    // and stands at -5.
    o.param_b = -5;
    // Colours pack three decimal digits per channel, so this is red 10, green 20, blue 30, or
    // 0x0A141E on the screen.
    o.colour = 10020030;
    for (int f = 0; f < 3; ++f) {
        headless::fill_back(0);
        // Flag 1 works in screen pixels, so the box also covers row 10, which lies in the band
        // that flag 0 leaves out.
        run_map_effect(8, 1);
        EXPECT_EQ(headless::back_pixel(500, 10), 0x0A141Eu) << f;
    }
    EXPECT_EQ(o.kind, MAP_EFFECT_KIND_FLASH);
    EXPECT_EQ(o.frame, -5);
}

TEST_F(MapEffects, RainOnlyMovesInRain) {
    MapEffectRecord& e = slot(9, MAP_EFFECT_KIND_RAIN, 5);
    e.x = 300;
    e.y = 100;
    e.frame = 4;
    e.lifetime = 40;
    e.width_percent = 100;
    e.height_percent = 100;
    e.picture = 133;
    e.alpha = 255;
    e.blend = 5;
    e.step_y = 12;
    g_weather = WEATHER_DULL;
    run_map_effect(9, 0);
    EXPECT_EQ(e.y, 100);
    EXPECT_EQ(e.frame, 4);
    g_weather = WEATHER_RAIN;
    headless::fill_back(0);
    run_map_effect(9, 0);
    // Map row 100 plus the band of 96 is screen row 196: the drop is drawn at its old place, and
    // only then does step_y take it to 112.
    EXPECT_EQ(headless::back_pixel(300, 196), 0xFFFFFFu);
    EXPECT_EQ(e.y, 112);
    EXPECT_EQ(e.frame, 5);
}

TEST_F(MapEffects, CloudsHideAtNightAndFadeInAtMorning) {
    MapEffectRecord& e = slot(11, MAP_EFFECT_KIND_CLOUD, 5);
    e.x = 400;
    e.y = 100;
    e.width_percent = 100;
    e.height_percent = 100;
    e.picture = 130;
    e.alpha = 200;
    e.blend = 5;
    e.step_x = 2;
    // For a cloud, frame is a visibility state and not an age: 0 is shown and 10 is hidden. The
    // first night run goes from 0 to 2 and eight more reach 10.
    g_clock_hour = 20;
    run_map_effect(11, 0);  // shown -> fading out
    EXPECT_EQ(e.frame, 2);
    for (int k = 0; k < 8; ++k) run_map_effect(11, 0);
    EXPECT_EQ(e.frame, 10);
    int x = e.x;
    run_map_effect(11, 0);
    EXPECT_EQ(e.frame, 10);  // hidden clouds neither move nor change
    EXPECT_EQ(e.x, x);
    g_clock_hour = 6;
    g_weather = WEATHER_CLEAR;
    // Nine runs bring the hidden cloud back to 0, and it drifts 2 pixels left in each of them,
    // including the first.
    for (int k = 0; k < 9; ++k) run_map_effect(11, 0);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.x, x - 2 * 9);
    // A shadow follows its cloud at its offset.
    MapEffectRecord& s = slot(12, MAP_EFFECT_KIND_CLOUD, 4);
    // The copy takes over the cloud's position, picture and state but also its layer 5, so the
    // layer has to be set again afterwards.
    s = e;
    s.layer = 4;
    s.source = 11;
    s.param_b = 70;
    run_map_effect(12, 0);
    EXPECT_EQ(s.y, e.y + 70);
}

TEST_F(MapEffects, BannerOfAWorldLocationEndsAtOnce) {
    MapEffectRecord& e = slot(MAP_EFFECT_PLACE_BANNER_SLOT, MAP_EFFECT_KIND_BANNER, 5);
    // A bare number below the interior range is a world cell: with 1024 cells to a row, 5000 is
    // row 4, column 904.
    e.param_a = 5000;
    e.lifetime = 50;
    // A fill other than black makes anything the banner might draw visible in the pixel check.
    headless::fill_back(0x123456);
    run_map_effect(MAP_EFFECT_PLACE_BANNER_SLOT, 0);
    EXPECT_EQ(e.kind, 0);
    EXPECT_EQ(headless::back_pixel(512, 384), 0x123456u);
}

TEST_F(MapEffects, ScreenFadeClearsTheRegionFadeFiveFramesBeforeTheEnd) {
    MapEffectRecord& e = slot(MAP_EFFECT_REGION_FADE_SLOT, MAP_EFFECT_KIND_FADE, 5);
    e.lifetime = 30;
    e.fade_in = 1;
    g_region_fade = 1;
    // These runs cover frames 0 to 24. The next one is frame 25, five before the lifetime of 30,
    // and the last four finish frames 26 to 29.
    for (int f = 0; f < 25; ++f) run_map_effect(MAP_EFFECT_REGION_FADE_SLOT, 0);
    EXPECT_EQ(g_region_fade, 1);
    run_map_effect(MAP_EFFECT_REGION_FADE_SLOT, 0);
    EXPECT_EQ(g_region_fade, 0);
    for (int f = 0; f < 4; ++f) run_map_effect(MAP_EFFECT_REGION_FADE_SLOT, 0);
    EXPECT_EQ(e.kind, 0);
}

TEST_F(MapEffects, SoundNearThePlayerFallsOffOverTenCells) {
    field_test::GameFolder folder;
    field_test::load_effects({7});
    g_player = 1;
    g_characters[1].location = interior_location(4, 0);
    // Volume is 110 less 10 per cell: nine cells give 20, ten give 10, and eleven would give 0, so
    // nothing is played. Another interior is silent even at the same cell number; -1 stands for no
    // sound.
    struct Case {
        int location, volume;
    } cases[] = {{interior_location(4, 0), 110},
                 {interior_location(4, 9), 20},
                 {interior_location(4, 10), 10},
                 {interior_location(4, 11), -1},
                 {interior_location(5, 0), -1}};
    for (const Case& c : cases) {
        headless::clear_sound_calls();
        play_se_near_player(c.location, 1, 7);
        auto volumes = field_test::played_volumes(7);
        if (c.volume < 0) {
            EXPECT_TRUE(volumes.empty()) << c.location;
        } else {
            ASSERT_EQ(volumes.size(), 1u) << c.location;
            EXPECT_EQ(volumes[0], c.volume) << c.location;
        }
    }
}

TEST_F(MapEffects, RebuildKeepsKeptSlotsAndStopsTheGlowsAtTheListEnd) {
    // Two glowing fixtures, one of them behind the list's terminator (left from another map).
    for (int row : {30, 31}) {
        // Class 1, subtype 6 in the packed code; the location below is row 2, column 3, whose
        // centre is (112, 80).
        g_map_objects[row].code = 1006000;
        g_map_objects[row].draw_offset = MAP_OBJECT_NO_OFFSET;
        g_map_objects[row].location = interior_location(4, 2 * 32 + 3);
    }
    g_visible_map_objects[0] = 30;
    g_visible_map_objects[1] = 0;
    g_visible_map_objects[2] = 31;
    slot(MAP_EFFECT_PLACE_BANNER_SLOT, MAP_EFFECT_KIND_BANNER, 5).keep = 1;
    // This slot has no keep flag, so the rebuild must wipe it; if it survived, it would be counted
    // in other.
    slot(40, MAP_EFFECT_KIND_SPRITE, 2);
    g_player_map_kind = 2;
    g_current_interior = 4;
    rebuild_map_effects();
    int glows = 0, blots = 0, other = 0;
    for (int s = 0; s < MAP_EFFECT_ROWS; ++s) {
        const MapEffectRecord& e = g_map_effects[s];
        if (e.kind == MAP_EFFECT_KIND_GLOW) {
            ++glows;
            EXPECT_EQ(e.x, 3 * 32 + 16);
            EXPECT_EQ(e.y, 2 * 32 + 16);
            EXPECT_EQ(e.layer, 4);
            EXPECT_EQ(e.width_percent, 150);
            EXPECT_EQ(e.alpha, 40);
        } else if (e.kind == MAP_EFFECT_KIND_BLOT) {
            ++blots;
        } else if (e.kind != 0 && s != MAP_EFFECT_PLACE_BANNER_SLOT) {
            ++other;
        }
    }
    EXPECT_EQ(glows, 1);
    EXPECT_EQ(blots, 100);
    EXPECT_EQ(other, 0);  // a dark interior has no clouds and no rain
    EXPECT_EQ(g_map_effects[MAP_EFFECT_PLACE_BANNER_SLOT].kind, MAP_EFFECT_KIND_BANNER);

    // On the world map: ten clouds, each with its shadow, and fifty raindrops.
    g_visible_map_objects[0] = 0;
    g_player_map_kind = 0;
    // At this hour the rebuild must start clouds directly in the hidden state 10, without a
    // fade-out first.
    g_clock_hour = 22;
    rebuild_map_effects();
    int clouds = 0, shadows = 0, drops = 0;
    for (const MapEffectRecord& e : g_map_effects) {
        // Source 0 marks a cloud of its own, and a positive source is the slot a shadow follows.
        // Slot 0 is never run, so 0 is free to mean none.
        if (e.kind == MAP_EFFECT_KIND_CLOUD && e.source == 0) {
            ++clouds;
            EXPECT_EQ(e.frame, 10);  // night: hidden
        }
        if (e.kind == MAP_EFFECT_KIND_CLOUD && e.source > 0) {
            ++shadows;
            EXPECT_EQ(e.layer, 4);
            EXPECT_EQ(e.blend, 6);
            EXPECT_EQ(g_map_effects[e.source].kind, MAP_EFFECT_KIND_CLOUD);
        }
        drops += e.kind == MAP_EFFECT_KIND_RAIN;
    }
    EXPECT_EQ(clouds, 10);
    EXPECT_EQ(shadows, 10);
    EXPECT_EQ(drops, 50);
}

// Counts live slots, since an ended effect has kind 0. Nothing is removed between calls, so the
// tests below compare running totals.
int count_kind(int kind) {
    int n = 0;
    for (const MapEffectRecord& e : g_map_effects) n += e.kind == kind;
    return n;
}

TEST_F(MapEffects, SparklesOnlyOnTheirCounterValuesAndNeverIndoors) {
    g_player = 1;
    g_characters[1].party = 1;
    g_player_map_kind = 1;
    g_current_area_map = 70;
    // The only resource point of the map (an earlier test may have left others on it).
    std::memset(g_area_cells[70], 0, sizeof g_area_cells[70]);
    // Area maps are 64 cells wide, so this is row 2, column 3.
    g_area_cells[70][2 * 64 + 3].resource_point = 5 * 1000000 + 1 * 1000;
    for (int counter : {1, 14, 16, 30}) {
        g_clock_cycle31 = counter;
        spawn_resource_sparkles();
    }
    EXPECT_EQ(count_kind(MAP_EFFECT_KIND_SPRITE), 0);
    g_clock_cycle31 = 15;
    spawn_resource_sparkles();
    EXPECT_EQ(count_kind(MAP_EFFECT_KIND_SPRITE), 4);
    for (const MapEffectRecord& e : g_map_effects) {
        if (e.kind != MAP_EFFECT_KIND_SPRITE) continue;
        // Starting frames vary from 0 down to -3, so the four sparkles need not begin together.
        EXPECT_LE(e.frame, 0);
        EXPECT_GE(e.frame, -3);
        EXPECT_EQ(e.sound_location, field_test::area_location(70, 2 * 64 + 3));
        // The cell's centre is x 112, and a sparkle may lie up to 8 pixels to either side.
        EXPECT_GE(e.x, 3 * 32 + 8);
        EXPECT_LE(e.x, 3 * 32 + 24);
        EXPECT_EQ(e.picture, 11);
    }
    g_player_map_kind = 2;
    g_clock_cycle31 = 0;
    spawn_resource_sparkles();
    EXPECT_EQ(count_kind(MAP_EFFECT_KIND_SPRITE), 4);
    // Area cells can carry over into later tests, so the point is taken off again.
    g_area_cells[70][2 * 64 + 3].resource_point = 0;
}

TEST_F(MapEffects, MarchDustBehindAMarchingLeaderNearThePlayer) {
    g_player = 1;
    g_player_map_kind = 2;
    g_characters[1].location = interior_location(4, 0);
    CharacterRecord& c = g_characters[8];
    // A party number equal to the character's own number marks its leader.
    c.party = 8;
    c.location = interior_location(4, 2 * 32 + 5);
    c.march_state = 1000000;
    g_anim_counter = 5;
    spawn_march_dust(8);
    EXPECT_EQ(count_kind(MAP_EFFECT_KIND_SPRITE), 1);
    g_anim_counter = 7;  // between puffs
    spawn_march_dust(8);
    EXPECT_EQ(count_kind(MAP_EFFECT_KIND_SPRITE), 1);
    c.battle_unit = 10003;  // in a battle: no dust
    g_anim_counter = 10;
    spawn_march_dust(8);
    EXPECT_EQ(count_kind(MAP_EFFECT_KIND_SPRITE), 1);
    c.battle_unit = 0;
    // Row 16, column 31 is pixel (992, 512), while the player stands in cell 0. The battle unit is
    // cleared first, so distance alone holds the dust back.
    c.location = interior_location(4, 16 * 32 + 31);  // beyond 512 px
    spawn_march_dust(8);
    EXPECT_EQ(count_kind(MAP_EFFECT_KIND_SPRITE), 1);
    // A puff ends at its lifetime.
    int s = 0;
    for (int k = 0; k < MAP_EFFECT_ROWS; ++k) {
        if (g_map_effects[k].kind == MAP_EFFECT_KIND_SPRITE) s = k;
    }
    // The lifetime is rolled per puff, so it is read from the slot; that many runs end the puff
    // exactly, without the extra run an object fade takes.
    int life = g_map_effects[s].lifetime;
    EXPECT_GE(life, 8);
    EXPECT_LE(life, 12);
    for (int f = 0; f < life; ++f) run_map_effect(s, 1);
    EXPECT_EQ(g_map_effects[s].kind, 0);
}

}  // namespace
