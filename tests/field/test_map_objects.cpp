// Map objects: the update at map entry, pending changes, usability of fixtures, the
// off-screen test, the painter's order and the doors that close by themselves.
#include <gtest/gtest.h>

#include "field/model/location.h"
#include "field/scene/map_objects.h"
#include "field_test_support.h"
#include "shell/vocabulary.h"

namespace {

using field_test::area_location;
using field_test::interior_location;

constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF;

class MapObjects : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        field_test::clear_map_tables();
        for (int& h : g_map_pictures) h = -1;
        g_map_pictures[10] = headless::make_test_graph(32, 32, RED);
        g_map_pictures[11] = headless::make_test_graph(32, 32, GREEN);
        g_map_pictures[12] = headless::make_test_graph(32, 32, BLUE);
    }
    void TearDown() override {
        for (int& h : g_map_pictures) h = -1;
        field_test::clear_map_tables();
    }
    static MapObjectRecord& fixture(int row, int cls, int subtype, int picture, int location) {
        MapObjectRecord& o = g_map_objects[row];
        o.code = cls * 1000000 + subtype * 1000;
        o.draw_offset = MAP_OBJECT_NO_OFFSET;
        o.picture = picture * 1000000;
        o.location = location;
        o.scale = MAP_OBJECT_NATURAL_SCALE;
        o.tint = MAP_OBJECT_OPAQUE_WHITE;
        return o;
    }
    static void list(std::initializer_list<int> rows) {
        int i = 0;
        for (int r : rows) g_visible_map_objects[i++] = r;
        g_visible_map_objects[i] = 0;
    }
};

TEST_F(MapObjects, UpdateAppliesPendingChangesAndClearsPassingClasses) {
    fixture(1, MAP_OBJECT_FREE, 0, 3, 0).pending_change = 1000000;      // class 999 -> 1, still cleared
    fixture(2, MAP_OBJECT_FIXTURE, 4, 3, 0).pending_change = 5 * 1000;  // picture only
    fixture(3, MAP_OBJECT_TEMPORARY, 15, 0, 0);
    fixture(4, MAP_OBJECT_BLOCKER, 0, 0, 0);
    fixture(5, MAP_OBJECT_FIXTURE, 18, 7, 0).picture = 7 * 1000000 + 2 * 1000 + 1;
    g_map_objects[3].reserved[0] = 44;
    update_map_objects();
    EXPECT_EQ(g_map_objects[1].code, 0);
    EXPECT_EQ(g_map_objects[1].picture, 0);
    EXPECT_EQ(g_map_objects[2].code, 1004000);
    EXPECT_EQ(g_map_objects[2].picture, 5000000);
    EXPECT_EQ(g_map_objects[2].pending_change, 0);
    EXPECT_EQ(g_map_objects[3].code, 0);
    EXPECT_EQ(g_map_objects[3].reserved[0], 44);  // ints 10 and 11 are kept
    EXPECT_EQ(g_map_objects[4].code, 0);
    EXPECT_EQ(g_map_objects[5].code, 1018000);
    EXPECT_EQ(g_map_objects[5].picture, 7002001);
}

TEST_F(MapObjects, ApplyChangeRestoresAnOpenedDoor) {
    MapObjectRecord& door = fixture(7, MAP_OBJECT_RESIDENT, 11, 60, 0);
    door.code += 5;  // state digits survive
    door.picture += 3 * 1000 + 2;
    door.pending_change = 1 * 1000000 + 40 * 1000;
    apply_map_object_change(7);
    EXPECT_EQ(door.code, 1011005);
    EXPECT_EQ(door.picture, 40003002);
    EXPECT_EQ(door.pending_change, 0);
    // A free row keeps code 0 while its picture changes.
    MapObjectRecord& free_row = g_map_objects[8];
    free_row.pending_change = 2 * 1000000 + 9 * 1000;
    apply_map_object_change(8);
    EXPECT_EQ(free_row.code, 0);
    EXPECT_EQ(free_row.picture, 9000000);
    // A damaged save's pending class at the int's top: the code's digits cannot hold it
    // beside the subtype and state, and the code wraps within the int instead of overflowing.
    MapObjectRecord& damaged = fixture(9, MAP_OBJECT_FIXTURE, 658, 3, 0);
    damaged.code += 964;
    damaged.pending_change = 2147000000;
    apply_map_object_change(9);
    EXPECT_EQ(damaged.code, static_cast<int32_t>(uint32_t{2147000000} + 658964u));
    EXPECT_EQ(damaged.picture, 3000000);
    EXPECT_EQ(damaged.pending_change, 0);
}

TEST_F(MapObjects, UsabilityBySubtype) {
    const int c = 5;
    int dungeon = 320, town = 60, house = 40;
    g_area_places[dungeon].kind = PLACE_KIND_DUNGEON;
    g_area_places[town].kind = PLACE_KIND_TOWN;
    g_area_places[town].lord = c;
    g_interiors[house].lord = 9;
    struct Case {
        int cls, subtype, link, location, door_flag, usable;
    } cases[] = {
        {1, 1, 0, area_location(town, 10), 0, 1},       {1, 1, 0, area_location(town, 10), 1, 0},
        {4, 7, 0, area_location(town, 10), 0, 1},       {4, 7, 0, area_location(town, 10), 1, 0},
        {1, 0, 0, area_location(town, 10), 0, 0},       {1, 3, 0, area_location(town, 10), 0, 0},
        {1, 6, 0, area_location(town, 10), 0, 0},       {1, 8, 0, area_location(town, 10), 1, 1},
        {1, 9, 0, area_location(town, 10), 1, 1},       {1, 20, 0, area_location(town, 10), 1, 1},
        {1, 17, c, area_location(town, 10), 1, 1},      {1, 17, 0, area_location(town, 10), 1, 0},
        {1, 17, 0, area_location(dungeon, 10), 1, 1},   {1, 17, 8, area_location(dungeon, 10), 1, 0},
        {1, 18, c, area_location(town, 10), 1, 1},      {1, 21, 0, area_location(town, 10), 1, 1},
        {1, 21, 0, interior_location(house, 10), 1, 0}, {1, 55, 0, area_location(town, 10), 1, 1},
        {2, 0, c, area_location(town, 10), 0, 0},       {3, 8, 0, area_location(town, 10), 0, 0},
    };
    for (const Case& k : cases) {
        MapObjectRecord& o = fixture(20, k.cls, k.subtype, 10, k.location);
        o.link = k.link;
        EXPECT_EQ(is_object_usable(c, 20, k.door_flag), k.usable)
            << "class " << k.cls << " subtype " << k.subtype << " link " << k.link;
    }
    g_interiors[house].lord = c;
    fixture(20, 1, 21, 10, interior_location(house, 10));
    EXPECT_EQ(is_object_usable(c, 20, 1), 1);
}

TEST_F(MapObjects, OffscreenEdges) {
    // Interior cells have no camera; offsets move the object by dx - 500, dy - 500.
    const int top_left = interior_location(2, 10 * 32 + 10);      // (320, 320)
    const int bottom_right = interior_location(2, 16 * 32 + 31);  // (992, 512)
    struct Case {
        int location, dx, dy, flag, off;
    } cases[] = {{top_left, 0, 0, 0, 0},       {top_left, -420, 0, 0, 0},
                 {top_left, -421, 0, 0, 1},    {top_left, 0, -420, 1, 0},
                 {top_left, 0, -421, 1, 1},    {top_left, 0, -421, 0, 0},  // +96 below the band
                 {bottom_right, 31, 0, 1, 0},  {bottom_right, 32, 0, 1, 1},
                 {bottom_right, 0, 31, 0, 0},  {bottom_right, 0, 32, 0, 1},
                 {bottom_right, 0, 255, 1, 0}, {bottom_right, 0, 256, 1, 1}};
    for (const Case& k : cases) {
        MapObjectRecord& o = fixture(3, 1, 0, 10, k.location);
        o.draw_offset = (k.dx + 500) * 1000000 + (k.dy + 500) * 1000;
        EXPECT_EQ(is_map_object_offscreen(3, k.flag), k.off)
            << k.location << " " << k.dx << "," << k.dy << " flag " << k.flag;
    }
}

TEST_F(MapObjects, PainterDrawsTopToBottomByCellThenListOrder) {
    // A stands two rows lower than B but is shifted up onto B's screen spot: B's cell is
    // higher, so B is drawn first and A covers it, whatever the list order.
    MapObjectRecord& a = fixture(1, 1, 0, 10, interior_location(3, 5 * 32 + 2));
    a.draw_offset = 500 * 1000000 + (500 - 64) * 1000;
    fixture(2, 2 - 1, 0, 11, interior_location(3, 3 * 32 + 2));
    for (auto order : {std::vector<int>{1, 2}, std::vector<int>{2, 1}}) {
        headless::fill_back(0);
        int i = 0;
        for (int r : order) g_visible_map_objects[i++] = r;
        g_visible_map_objects[i] = 0;
        draw_map_objects_sorted(0, 0);
        EXPECT_EQ(headless::back_pixel(70, 200), RED);
    }
    // Same cell row: the later entry of the list is drawn last.
    fixture(3, 1, 0, 12, interior_location(3, 3 * 32 + 2));
    headless::fill_back(0);
    list({2, 3});
    draw_map_objects_sorted(0, 0);
    EXPECT_EQ(headless::back_pixel(70, 200), BLUE);
    headless::fill_back(0);
    list({3, 2});
    draw_map_objects_sorted(0, 0);
    EXPECT_EQ(headless::back_pixel(70, 200), GREEN);
    // Entries after the list's end, other classes and higher layers are not drawn.
    headless::fill_back(0);
    list({2, 0, 3});
    g_map_objects[2].picture += 1000;  // layer 1
    draw_map_objects_sorted(0, 0);
    EXPECT_EQ(headless::back_pixel(70, 200), 0u);
    draw_map_objects_of_layer(0, 1);
    EXPECT_EQ(headless::back_pixel(70, 200), GREEN);
    headless::fill_back(0);
    list({3});
    draw_map_objects_sorted(1, 0);  // residents only
    EXPECT_EQ(headless::back_pixel(70, 200), 0u);
}

TEST_F(MapObjects, PainterOrderMatchesRepeatedPasses) {
    // Many objects on few rows, some off screen, all drawn onto one shared spot: the
    // colour left there is that of the object drawn last.
    std::vector<int> rows;
    for (int k = 0; k < 60; ++k) {
        int row = 100 + k;
        int cell_row = (k * 7) % 5;
        MapObjectRecord& o = fixture(row, 1, 0, 10 + k % 3, interior_location(4, cell_row * 32 + 1));
        o.draw_offset = 500 * 1000000 + (500 - cell_row * 32) * 1000;
        if (k % 11 == 0) o.draw_offset = 2000 * 1000000 + 500 * 1000;  // far off to the right
        rows.push_back(row);
    }
    for (size_t i = 0; i < rows.size(); ++i) g_visible_map_objects[i] = rows[i];
    g_visible_map_objects[rows.size()] = 0;
    // Top to bottom with ties in list order: the last drawn is the last listed object
    // of the lowest row in view.
    int last = -1, last_y = -1;
    for (int row : rows) {
        if (is_map_object_offscreen(row, 0)) continue;
        int x = 0, y = 0;
        location_to_pixel(g_map_objects[row].location, x, y, 0);
        if (y >= last_y) {
            last_y = y;
            last = row;
        }
    }
    ASSERT_GT(last, 0);
    headless::fill_back(0);
    draw_map_objects_sorted(0, 0);
    uint32_t colours[] = {RED, GREEN, BLUE};
    EXPECT_EQ(headless::back_pixel(40, 100), colours[map_object_picture(g_map_objects[last]) - 10]);
}

TEST_F(MapObjects, OpenedDoorClosesWhenNobodyIsNear) {
    field_test::GameFolder folder;
    field_test::load_effects({DOOR_CLOSE_SOUND});
    const int door_cell = 5 * 32 + 4;
    MapObjectRecord& door =
        fixture(9, MAP_OBJECT_RESIDENT, FIXTURE_DOOR_A, 231, interior_location(6, door_cell));
    door.pending_change = 1 * 1000000 + 10 * 1000;
    g_player = 1;
    g_characters[1].state = 1;
    g_characters[2].state = 1;
    g_characters[1].location = interior_location(6, door_cell + 4);  // 128 px
    g_characters[2].location = interior_location(6, door_cell + 1);  // 32 px: holds it open
    draw_map_object(0, 9);
    EXPECT_EQ(map_object_class(door), MAP_OBJECT_RESIDENT);
    EXPECT_EQ(door.pending_change, 1010000);

    g_characters[2].location = interior_location(6, door_cell + 2);  // 64 px
    draw_map_object(0, 9);
    EXPECT_EQ(door.code, 1001000);
    EXPECT_EQ(map_object_picture(door), 10);
    EXPECT_EQ(door.pending_change, 0);
    EXPECT_EQ(get_location_object(door.location), 9);
    EXPECT_EQ(field_test::played_volumes(DOOR_CLOSE_SOUND).size(), 1u);

    // With the player five cells away the door closes silently.
    headless::clear_sound_calls();
    fixture(9, MAP_OBJECT_RESIDENT, FIXTURE_DOOR_A, 231, interior_location(6, door_cell)).pending_change =
        1010000;
    g_characters[1].location = interior_location(6, door_cell + 5);
    draw_map_object(0, 9);
    EXPECT_EQ(map_object_class(door), MAP_OBJECT_FIXTURE);
    EXPECT_TRUE(field_test::played_volumes(DOOR_CLOSE_SOUND).empty());
}

TEST_F(MapObjects, WalkerInWaterIsABoatOnlyForItsLeader) {
    const int cell = 3 * 1024 + 5;  // (160, 96) on the world map, camera at 0
    g_world_cells[cell].terrain = 28 * 1000000;
    int boat = headless::make_test_graph(48, 48, GREEN);
    int sprite = headless::make_test_graph(48, 48, BLUE);
    g_hud_pictures[HUD_BOAT_1] = boat;
    for (int c : {4, 5}) {
        g_characters[c].state = 1;
        g_characters[c].location = cell;
        for (int f = 0; f < 23; ++f) g_character_sprites[c][f] = sprite;
    }
    g_characters[4].party = 4;  // leader
    g_characters[5].party = 4;  // member on the same water
    MapObjectRecord& leader = fixture(50, MAP_OBJECT_CHARACTER, 0, 3, cell);
    leader.link = 4;
    MapObjectRecord& member = fixture(51, MAP_OBJECT_CHARACTER, 0, 3, cell);
    member.link = 5;
    member.draw_offset = 500 * 1000000 + 600 * 1000;  // 100 px lower, clear of the boat
    headless::fill_back(0);
    draw_map_object(0, 50);
    draw_map_object(0, 51);
    // Full size, 13 px lower: (160, 96 + 96 + 13); no shadow in water.
    EXPECT_EQ(headless::back_pixel(160, 205), GREEN);
    EXPECT_EQ(headless::back_pixel(207, 252), GREEN);
    EXPECT_EQ(headless::back_pixel(160, 204), 0u);
    EXPECT_EQ(headless::back_pixel(180, 330), 0u);  // the member is not drawn
    // On land the leader is its own sprite at 40 % of its size.
    g_world_cells[cell].terrain = 1 * 1000000;
    headless::fill_back(0);
    draw_map_object(0, 50);
    // 48 x 40 % = 19 px, moved by (100 - 40) x 48 / 200 = 14 and (100 - 40) x 48 / 100 = 28.
    EXPECT_EQ(headless::back_pixel(160 + 14, 192 + 28), BLUE);
    EXPECT_EQ(headless::back_pixel(160 + 14 + 18, 192 + 28 + 18), BLUE);
    EXPECT_EQ(headless::back_pixel(160 + 14 + 19, 192 + 28), 0u);
    for (int c : {4, 5}) {
        for (int f = 0; f < 23; ++f) g_character_sprites[c][f] = 0;
    }
    g_hud_pictures[HUD_BOAT_1] = 0;
    g_world_cells[cell].terrain = 0;
}

TEST_F(MapObjects, MarchEscortSoldiersIgnoreTheStandInRowsOwnLocation) {
    // Row 16 lends its frames to the soldier figures; wherever that row itself stands
    // (here on water, not leading a party) the figures are drawn as plain sprites.
    const int cell = 3 * 1024 + 5;  // (160, 96) on the world map, camera at 0
    const int water_cell = 10;
    g_world_cells[cell].terrain = 1 * 1000000;
    g_world_cells[water_cell].terrain = 28 * 1000000;
    int leader_sprite = headless::make_test_graph(48, 48, BLUE);
    int soldier_sprite = headless::make_test_graph(48, 48, RED);
    g_characters[4].state = 1;
    g_characters[4].location = cell;
    g_characters[4].party = 4;
    g_characters[4].march_state = 10000;  // leading soldiers, no march under way (no dust)
    g_characters[16].state = 1;
    g_characters[16].location = water_cell;
    g_characters[16].party = 2;
    for (int f = 0; f < 23; ++f) {
        g_character_sprites[4][f] = leader_sprite;
        g_character_sprites[16][f] = soldier_sprite;
    }
    g_followers[4].units[0] = 7;  // slot 0: straight behind the leader, 12 px up
    MapObjectRecord& walker = fixture(50, MAP_OBJECT_CHARACTER, 0, 3, cell);
    walker.link = 4;
    headless::fill_back(0);
    draw_map_object(0, 50);
    // The leader stands at (174, 220), 19 x 19; the soldier 12 px higher.
    EXPECT_EQ(headless::back_pixel(178, 210), RED);
    EXPECT_EQ(headless::back_pixel(178, 225), BLUE);
    for (int f = 0; f < 23; ++f) {
        g_character_sprites[4][f] = 0;
        g_character_sprites[16][f] = 0;
    }
    g_followers[4].units[0] = 0;
    g_world_cells[cell].terrain = 0;
    g_world_cells[water_cell].terrain = 0;
}

}  // namespace
