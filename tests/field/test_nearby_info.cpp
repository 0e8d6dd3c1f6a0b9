// The nearby information screen's geometry and its choice of party leaders: the inverse of
// the tilted and the narrow world views, the pointed leader and the head count.
#include <gtest/gtest.h>

#include <cstring>

#include "field/scene/nearby_info.h"
#include "field_test_support.h"
#include "kit_headless.h"

namespace {

int world_cell(int column, int row) { return row * WORLD_MAP_WIDTH + column; }

class NearbyInfo : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        field_test::clear_map_tables();
        std::memset(g_followers, 0, sizeof g_followers);
        std::memset(g_soldier_units, 0, sizeof g_soldier_units);
        forget_unit_row_hint();
        g_player = 1;
        put_leader(1, world_cell(100, 100));
    }

    // A present party leader of one member on a world cell.
    void put_leader(int c, int cell) {
        g_characters[c].state = CHARACTER_STATE_NORMAL;
        g_characters[c].party = c;
        g_characters[c].location = cell;
        g_parties[c].members[0] = c;
        g_character_stats[c].current_hp = 10;
    }
};

TEST_F(NearbyInfo, TiltedViewPointCases) {
    struct Case {
        int camera_x, camera_y, x, y;
        int expected;
    };
    const int cam = world_cell(10, 20);
    const Case cases[] = {
        // Top strip, very left: the camera's own cell (0 when that is cell 0).
        {320, 640, 0, 156, cam},
        {0, 0, 0, 156, 0},
        // Inside strip 0, the sixth cell.
        {320, 640, 165, 158, cam + 5},
        // Strip 4 is the second world row.
        {320, 640, 1, 156 + 4 * 4 + 1, cam + WORLD_MAP_WIDTH},
        // Below the last strip (y 678 or more): the cell whose corner lies nearest, the
        // 17th cell of strip 95, whose corner is (512, 671).
        {320, 640, 512, 678, cam + 23 * WORLD_MAP_WIDTH + 16},
        {320, 640, 512, 5000, cam + 23 * WORLD_MAP_WIDTH + 16},
        // A camera so low that the nearest cell lies beyond the world: 0.
        {320, 32 * 720, 512, 700, 0},
    };
    for (const Case& c : cases) {
        g_world_camera_x = c.camera_x;
        g_world_camera_y = c.camera_y;
        EXPECT_EQ(screen_point_to_world_cell(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(NearbyInfo, NarrowViewInvertsItsFlatGridBelowTheBand) {
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_NARROW;
    g_world_camera_x = 320;
    g_world_camera_y = 640;
    // Cell (c, r) is drawn at (c x 32 - 320, r x 32 - 640 + 96).
    EXPECT_EQ(screen_point_to_world_cell(40, 96 + 40), world_cell(11, 21));
    EXPECT_EQ(screen_point_to_world_cell(0, 96), world_cell(10, 20));
    EXPECT_EQ(screen_point_to_world_cell(1023, 639), world_cell(41, 36));
    // Off the band: the nearest cell of the band.
    EXPECT_EQ(screen_point_to_world_cell(40, 10), world_cell(11, 20));
    EXPECT_EQ(screen_point_to_world_cell(-50, 700), world_cell(10, 36));
    // The tilted inverse would name another cell for the same point.
    g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
    EXPECT_NE(screen_point_to_world_cell(40, 96 + 40), world_cell(11, 21));
}

TEST_F(NearbyInfo, PointedLeaderWithinOneCellHighestIdFirst) {
    const int c = world_cell(200, 200);
    put_leader(40, c + 1);                    // 32 px: counts
    put_leader(30, c + 1 + WORLD_MAP_WIDTH);  // 64 px (diagonal): does not
    EXPECT_EQ(find_leader_near(c), 40);
    put_leader(45, c - WORLD_MAP_WIDTH);  // also within one cell: the higher id wins
    EXPECT_EQ(find_leader_near(c), 45);
    int list[NEARBY_LIST_LIMIT];
    ASSERT_EQ(list_parties_at(c, list), 2);
    EXPECT_EQ(list[0], 40);
    EXPECT_EQ(list[1], 45);

    // Absent leaders, members of other parties, leaders off the world map and the player
    // himself are never pointed.
    g_characters[45].state = CHARACTER_STATE_AT_WORK;
    g_characters[40].party = 41;
    EXPECT_EQ(find_leader_near(c), 0);
    put_leader(50, 1000000 + 52 * 10000 + 5);
    g_player = 60;
    put_leader(60, c);
    EXPECT_EQ(find_leader_near(c), 0);
    EXPECT_EQ(find_leader_near(-5), 0);
    EXPECT_EQ(find_leader_near(WORLD_MAP_CELLS + 10), 0);
}

TEST_F(NearbyInfo, ListIsCutAtThirty) {
    const int c = world_cell(300, 300);
    for (int i = 0; i < 35; ++i) put_leader(100 + i, c);
    int list[NEARBY_LIST_LIMIT];
    ASSERT_EQ(list_parties_at(c, list), NEARBY_LIST_LIMIT);
    EXPECT_EQ(list[0], 100);
    EXPECT_EQ(list[29], 129);
}

TEST_F(NearbyInfo, HeadCountOfLivingMembersAndUnits) {
    put_leader(20, world_cell(50, 50));
    g_parties[20].members[1] = 21;
    g_parties[20].members[2] = 22;
    g_character_stats[21].current_hp = 5;
    g_character_stats[22].current_hp = 0;  // fallen: not counted
    g_followers[20].units[0] = 7;
    g_followers[20].units[3] = 8;
    g_followers[20].units[5] = 50000;  // outside the table: skipped
    g_soldier_units[7].condition = 40 * 1000000 + 5;
    g_soldier_units[8].condition = 0 * 1000000 + 5;  // no HP left
    EXPECT_EQ(count_party_people(20), 3);
    EXPECT_EQ(count_party_people(0), 0);
}

}  // namespace
