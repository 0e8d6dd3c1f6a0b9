// Light states, the darkness and daylight overlay, and the visible-object list.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "field/model/location.h"
#include "field/scene/map_views.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

// Pixels are packed as 0xRRGGBB, so 0x0A141E gives 10 here and 20 from green().
int red(uint32_t p) { return (p >> 16) & 255; }
int green(uint32_t p) { return (p >> 8) & 255; }

// Each test writes the global tables, clock and weather directly, then calls the view code and
// reads either its result or pixels of the headless back screen. SetUp() brings the shared state
// to clear weather, full view style and an empty object list. TearDown() empties only the place,
// interior and character rows these tests use, so a test that writes other rows has to clear them
// too.
class LocalViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        saved_light_ = g_effect_pictures[1];
        saved_glare_ = g_effect_pictures[135];
        // A plain white light picture makes the lit pixels predictable, whatever pictures were
        // loaded before. The handle it replaces is kept in saved_light_ and put back by
        // TearDown().
        g_effect_pictures[1] = headless::make_test_graph(32, 32, 0xFFFFFF);
        // In DxLib -1 is the value of a failed load, so this slot holds no picture during the
        // tests.
        g_effect_pictures[135] = -1;
        // The twin of a door takes the first free row: no row is left from another test.
        std::fill(std::begin(g_map_objects), std::end(g_map_objects), MapObjectRecord{});
        g_visible_map_objects[0] = 0;
        g_anim_counter = 0;
        g_weather = WEATHER_CLEAR;
        g_region_fade = 0;
        g_developer_switches[22] = 0;
        g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
        g_arrival_scroll = 24;
        SetDrawScreen(DX_SCREEN_BACK);
    }
    void TearDown() override {
        g_effect_pictures[1] = saved_light_;
        g_effect_pictures[135] = saved_glare_;
        for (int p : {20, 21}) g_area_places[p] = PlaceRecord{};
        g_interiors[30] = PlaceRecord{};
        for (int r = 0; r < 200; ++r) g_map_objects[r] = MapObjectRecord{};
        for (int c : {50, 51}) g_characters[c] = CharacterRecord{};
        g_visible_map_objects[0] = 0;
    }
    // The red of a view pixel after the overlay over a white screen.
    int overlay_red(int x, int y) {
        // Repainting white before each overlay keeps darkness from adding up over repeated calls,
        // and lets a strength of d be read straight off as 255 - d.
        headless::fill_back(0xFFFFFF);
        draw_light_overlay();
        return red(headless::back_pixel(x, y));
    }
    int saved_light_ = -1;
    int saved_glare_ = -1;
};

// The expected numbers define the states: 1 is open air by day, 0 open air at night, 2 under a
// roof by day, and 3 under a roof at night or in a place that is dark at noon too. Hours 6 and 18
// both still count as day. A negative code gives 0 even at noon.
TEST_F(LocalViewsTest, LightStateByPlaceAndHour) {
    g_area_places[20].light = 1000000;  // open air
    g_area_places[21].light = 0;        // under a roof
    g_interiors[30].light = 10000;      // always dark
    struct Case {
        int code, hour, light;
    };
    const Case cases[] = {
        {500, 12, 1},
        {500, 5, 0},
        {500, 6, 1},
        {500, 18, 1},
        {500, 19, 0},
        {make_location(MAP_KIND_AREA, 0, 20), 12, 1},
        {make_location(MAP_KIND_AREA, 0, 20), 22, 0},
        {make_location(MAP_KIND_AREA, 0, 21), 12, 2},
        {make_location(MAP_KIND_AREA, 0, 21), 2, 3},
        {make_location(MAP_KIND_INTERIOR, 0, 30), 12, 3},
        {make_location(MAP_KIND_INTERIOR, 0, 30), 0, 3},
        {-5, 12, 0},
    };
    for (const Case& c : cases) {
        g_clock_hour = c.hour;
        EXPECT_EQ(get_location_light(c.code), c.light) << c.code << " at " << c.hour;
    }
}

// The object list is empty here, so the sampled pixel shows the bare strength: 255 - 48 = 207 for
// the world, 223 for the open area and 191 for the dark interior. The margin of 1 allows for
// rounding in the blend.
TEST_F(LocalViewsTest, DarknessStrengthByLightAndMap) {
    g_area_places[20].light = 1000000;
    g_interiors[30].light = 10000;
    struct Case {
        int code, hour, darkness;
    };
    const Case cases[] = {
        {500, 0, 48},                                       // world at night
        {make_location(MAP_KIND_AREA, 0, 20), 0, 32},       // open area at night
        {make_location(MAP_KIND_INTERIOR, 0, 30), 12, 64},  // dark at every hour
        {make_location(MAP_KIND_INTERIOR, 0, 30), 0, 64},
    };
    for (const Case& c : cases) {
        g_player_location = c.code;
        g_clock_hour = c.hour;
        EXPECT_NEAR(overlay_red(900, 600), 255 - c.darkness, 1) << c.code << " at " << c.hour;
        // The band starts at y 96, so y 60 lies above it and has to keep its white.
        EXPECT_EQ(red(headless::back_pixel(900, 60)), 255) << "only the view band";
    }
    // The last case left the player in the dark interior, where the pixel would read 191. With
    // this switch on, the overlay has to leave it white.
    g_developer_switches[22] = 1;
    EXPECT_EQ(overlay_red(900, 600), 255);
    g_developer_switches[22] = 0;
}

TEST_F(LocalViewsTest, LightsCutHolesIntoTheDarkness) {
    g_interiors[30].light = 10000;
    g_player_location = make_location(MAP_KIND_INTERIOR, 0, 30);
    g_clock_hour = 12;
    // A lamp fixture (subtype 6, diameter 300) on cell (10, 10): pixel (320, 320) of the map.
    g_map_objects[100].code = 1006000;
    g_map_objects[100].draw_offset = MAP_OBJECT_NO_OFFSET;
    g_map_objects[100].location = make_location(MAP_KIND_INTERIOR, 10 * 32 + 10, 30);
    // The list holds row numbers of g_map_objects and ends at the first 0, so the entry after the
    // lamp must be 0.
    g_visible_map_objects[0] = 100;
    g_visible_map_objects[1] = 0;
    headless::fill_back(0xFFFFFF);
    draw_light_overlay();
    // This is the middle of the light, which is not the cell's corner at (320, 320): across it is
    // 286 - (300 - 32) / 2 + 150 = 302, down it is 286. The 96 turns a row of the band into a row
    // of the screen.
    uint32_t lit = headless::back_pixel(302, 96 + 286);
    EXPECT_EQ(red(lit), 255);
    // Green is lit a little less than red, so some of the mask stays. With a tint of 239 it keeps
    // 16, and 16 * 64 / 255 takes about 4 off the white, giving 251.
    EXPECT_GE(green(lit), 248) << "the large light is tinted warm";
    EXPECT_NEAR(red(headless::back_pixel(900, 600)), 191, 1) << "dark away from it";
}

TEST_F(LocalViewsTest, DarknessEqualsAWholeBandMaskWithTheLightsSubtracted) {
    // A shaded light picture (so the stretch's sampling shows) and a patterned screen.
    std::vector<uint32_t> shade(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            shade[y * 32 + x] = static_cast<uint32_t>((x * 8) << 16 | (y * 8) << 8 | 0x40);
    g_effect_pictures[1] = headless::make_test_graph_pixels(32, 32, shade);
    std::vector<uint32_t> pattern(1024 * 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            pattern[y * 1024 + x] = static_cast<uint32_t>((x ^ y) & 0xFF) * 0x010101u;
    int screen = headless::make_test_graph_pixels(1024, 768, pattern);

    // The interior that is always dark (darkness 80 % of 80), a lamp fixture on cell (10, 10).
    g_interiors[30].light = 10000;
    g_player_location = make_location(MAP_KIND_INTERIOR, 0, 30);
    g_clock_hour = 12;
    g_anim_counter = 10;  // f = 102
    g_map_objects[100].code = 1006000;
    g_map_objects[100].draw_offset = MAP_OBJECT_NO_OFFSET;
    g_map_objects[100].location = make_location(MAP_KIND_INTERIOR, 10 * 32 + 10, 30);
    g_visible_map_objects[0] = 100;
    g_visible_map_objects[1] = 0;
    DrawGraph(0, 0, screen, FALSE);
    draw_light_overlay();
    // The result is copied out now because the reference picture below is drawn over the same back
    // screen.
    std::vector<uint32_t> drawn(1024 * 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) drawn[y * 1024 + x] = headless::back_pixel(x, y);

    // The same darkness the long way: a white mask of the whole band with the lamp's light
    // (diameter 300 * 102 / 100 = 306, tinted 255, 239, 249) subtracted, then the mask
    // subtracted at 64. The lamp's light has its top-left corner from (286, 286) of the map.
    DrawGraph(0, 0, screen, FALSE);
    // 544 rows are the height of the view band, from y 96 up to 640.
    int mask = MakeScreen(1024, 544, FALSE);
    SetDrawScreen(mask);
    DrawBox(0, 0, 1024, 544, GetColor(255, 255, 255), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_SUB, 255);
    // Integer division drops the fraction: 102 * 235 / 100 is 239 and 102 * 245 / 100 is 249.
    // Rounding up instead would break the exact comparison at the end.
    SetDrawBright(255, 102 * 235 / 100, 102 * 245 / 100);
    // The light widens evenly about the middle of a 32 pixel cell across, but about the line y 286
    // down: left is 286 - 137 = 149 and top is 286 - 153 = 133.
    int left = 286 - (306 - 32) / 2, top = 286 - 306 / 2;
    DrawExtendGraph(left, top, left + 306, top + 306, g_effect_pictures[1], FALSE);
    SetDrawScreen(DX_SCREEN_BACK);
    // Brightness and blend mode are global drawing state. Without this reset the mask itself would
    // be tinted when it is drawn to the back screen.
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_SUB, 64);
    DrawGraph(0, 96, mask, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    DeleteGraph(mask);
    // Counting gives one failure for the whole picture instead of one per pixel. The loop covers
    // the full screen, so a change outside the band counts as well.
    int differing = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) differing += drawn[y * 1024 + x] != headless::back_pixel(x, y);
    EXPECT_EQ(differing, 0);
    // And the light made a difference: pixels under it are lighter than plain darkness.
    int lit = 0;
    for (int y = 96; y < 640; ++y)
        for (int x = 0; x < 1024; ++x) {
            int v = static_cast<int>(pattern[y * 1024 + x] & 0xFF);
            // Plain darkness turns a grey of 100 into 36 and one of 40 into 0; a red above that
            // value was reached by the lamp.
            lit += static_cast<int>(drawn[y * 1024 + x] >> 16) > std::max(v - 64, 0);
        }
    // The light's square covers 306 * 306 = 93636 pixels and lies wholly in the band, so the limit
    // leaves ample room for its dim parts.
    EXPECT_GT(lit, 10000);
    DeleteGraph(screen);
}

TEST_F(LocalViewsTest, DaylightGreysTheView) {
    g_area_places[20].light = 1000000;
    g_player_location = make_location(MAP_KIND_AREA, 0, 20);
    g_clock_hour = 12;
    EXPECT_NEAR(overlay_red(500, 300), 255 - 50, 1) << "clear noon: subtractive white at 50";
    g_region_fade = 1;
    EXPECT_EQ(overlay_red(500, 300), 255) << "no daylight during the region banner";
    g_region_fade = 0;
    g_weather = WEATHER_RAIN;
    // overlay_red() is not used here because two heights are read from one drawing: in rain the
    // grey weakens from the top of the band to the bottom.
    headless::fill_back(0xFFFFFF);
    draw_light_overlay();
    EXPECT_NEAR(red(headless::back_pixel(500, 100)), 255 - 40, 1) << "the top band";
    EXPECT_NEAR(red(headless::back_pixel(500, 630)), 255 - 7, 1) << "the bottom band";
    g_weather = WEATHER_CLEAR;
    // Before hour 6 the light state is 0, so the night strength of 32 replaces the daylight of 50.
    // Clear weather is restored first to keep the rain bands out of the result.
    g_clock_hour = 4;
    EXPECT_EQ(overlay_red(500, 300), 255 - 32) << "open air before dawn is night";
}

// The list follows the row order, with a door's twin placed directly after its door: 100, 103,
// 105, the twin, 106. Rows 101, 102 and 104 drop out for their class, their map and their walker's
// party.
TEST_F(LocalViewsTest, VisibleListWithDoorTwins) {
    const int area = 20;
    g_area_places[area].kind = PLACE_KIND_TOWN;
    // A twin is made only where the lord is the player; the second half of the test changes just
    // this.
    g_area_places[area].lord = g_player;
    auto place = [](int row, int code, int cell, int map = 20) {
        g_map_objects[row].code = code;
        g_map_objects[row].draw_offset = MAP_OBJECT_NO_OFFSET;
        g_map_objects[row].picture = 7003009;
        g_map_objects[row].location = make_location(MAP_KIND_AREA, cell, map);
    };
    place(100, 1001000, 5);      // fixture
    place(101, 5015000, 6);      // temporary: never scanned in
    place(102, 1001000, 7, 21);  // another map
    place(103, 2001000, 8);      // walker of a leader
    // The link of a walker is its character's number. Character 50 is its own party's number and
    // so the leader, while 51 belongs to party 50 and is not listed.
    g_map_objects[103].link = 50;
    place(104, 2001000, 9);  // walker of a follower
    g_map_objects[104].link = 51;
    place(105, 1014000, 10 * 64 + 5);  // door
    place(106, 1014000, 63 * 64 + 5);  // door on the bottom row
    g_characters[50].state = CHARACTER_STATE_NORMAL;
    g_characters[50].party = 50;
    g_characters[51].state = CHARACTER_STATE_NORMAL;
    g_characters[51].party = 50;

    rebuild_map_object_list(make_location(MAP_KIND_AREA, 0, area));
    std::vector<int> list;
    for (int i = 0; g_visible_map_objects[i] > 0; ++i) list.push_back(g_visible_map_objects[i]);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0], 100);
    EXPECT_EQ(list[1], 103);
    EXPECT_EQ(list[2], 105);
    EXPECT_EQ(list[4], 106);
    // The twin's row is read from the list, since it depends on which row was free.
    const MapObjectRecord& twin = g_map_objects[list[3]];
    EXPECT_EQ(twin.code, 5015000);
    EXPECT_EQ(twin.draw_offset, MAP_OBJECT_NO_OFFSET);
    // The twin's picture differs from the door's 7003009 by one less in the middle three digits.
    EXPECT_EQ(twin.picture, 7002009);
    // One row down on a map 64 cells wide: the door on cell 645 gets its twin on 709. For the
    // bottom door this would be 4037 + 64 = 4101, past the last cell, 4095.
    EXPECT_EQ(twin.location, make_location(MAP_KIND_AREA, 11 * 64 + 5, area));
    int temporaries = 0;
    for (int r = 1; r < 200; ++r)
        if (map_object_class(g_map_objects[r]) == MAP_OBJECT_TEMPORARY) ++temporaries;
    EXPECT_EQ(temporaries, 2) << "one twin besides the old temporary row; none for the bottom door";

    // Not the player's place: no twin.
    g_map_objects[list[3]] = MapObjectRecord{};
    // With another lord door 105 adds no twin, so row 106 moves up from index 4 to index 3.
    g_area_places[area].lord = g_player + 7;
    rebuild_map_object_list(make_location(MAP_KIND_AREA, 0, area));
    EXPECT_EQ(g_visible_map_objects[3], 106);
    EXPECT_EQ(g_visible_map_objects[4], 0);
}

// The twin's cell is the door's cell plus one map width, and -1 in the table stands for no twin.
// Area cell 4031 reaches 4095, the last one, while 4032 would reach 4096. Interior cell 512 would
// reach 544, which is refused here although check_cell_index() accepts it. Cell -70 is still
// negative after adding 64.
TEST_F(LocalViewsTest, DoorTwinStaysInsideTheMap) {
    struct Case {
        int kind, cell, below;
    };
    const Case cases[] = {
        {MAP_KIND_AREA, 4095 - 64, 4095}, {MAP_KIND_AREA, 4032, -1}, {MAP_KIND_INTERIOR, 511, 543},
        {MAP_KIND_INTERIOR, 512, -1},     {MAP_KIND_WORLD, 5, 1029}, {MAP_KIND_WORLD, 745471, -1},
        {MAP_KIND_AREA, -70, -1},
    };
    for (const Case& c : cases) {
        int row = make_door_twin(3, c.kind, c.cell);
        if (c.below < 0) {
            EXPECT_EQ(row, 0) << c.kind << "/" << c.cell;
            continue;
        }
        ASSERT_GT(row, 0);
        int map, kind, cell;
        decode_location(g_map_objects[row].location, map, kind, cell);
        EXPECT_EQ(cell, c.below);
        EXPECT_EQ(kind, c.kind);
        // The row is freed so that twins do not pile up from case to case.
        g_map_objects[row] = MapObjectRecord{};
    }
}

}  // namespace
