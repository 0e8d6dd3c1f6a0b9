// The world road network on hand-made roads at the bottom of the world map: stepping along
// one road, crossing where two roads meet, the cached goal, the positions the scans see and
// the search over the places' neighbour lists.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "state/characters.h"
#include "state/field.h"
#include "state/world_ai.h"
#include "world_ai/movement.h"
#include "world_ai/road_network.h"

namespace {

constexpr int TRAVELLER = 2992;
constexpr int Y = 710;  // world rows 700 .. 727 hold the fixture's roads

int wc(int x, int y) { return x + y * WORLD_MAP_WIDTH; }
int area_link(int place) { return 1000000 + place * 10000 + 32 + 60 * 64; }

class RoadNetwork : public ::testing::Test {
  protected:
    std::unique_ptr<RoadRecord[]> saved_roads{new RoadRecord[ROAD_ROWS]};
    std::vector<int> linked_cells;
    std::vector<int> places;
    void SetUp() override {
        std::memcpy(saved_roads.get(), g_roads, sizeof g_roads);
        std::memset(g_roads, 0, sizeof g_roads);
        g_character_stats[TRAVELLER] = CharacterStatsRecord{};
    }
    void TearDown() override {
        std::memcpy(g_roads, saved_roads.get(), sizeof g_roads);
        for (int c : linked_cells) g_world_cells[c].link = 0;
        for (int p : places) g_area_places[p] = PlaceRecord{};
        g_character_stats[TRAVELLER] = CharacterStatsRecord{};
    }
    // Road `row` through the given cells (x, y pairs walked straight between corners).
    void road(int row, std::vector<int> cells) {
        RoadRecord& r = g_roads[row];
        for (size_t i = 0; i < cells.size(); ++i) r.cells[i] = cells[i];
        r.last_position = int(cells.size()) - 1;
        r.last_cell = cells.back();
    }
    std::vector<int> line(int x0, int x1, int y) {
        std::vector<int> v;
        for (int x = x0; x0 <= x1 ? x <= x1 : x >= x1; x += x0 <= x1 ? 1 : -1) v.push_back(wc(x, y));
        return v;
    }
    // A place whose entrance is the world cell, linked into its area map.
    void place(int row, int cell, std::vector<int> neighbours = {}) {
        places.push_back(row);
        PlaceRecord& p = g_area_places[row];
        p = PlaceRecord{};
        p.kind = PLACE_KIND_TOWN;
        p.site = cell;
        int groups[9] = {};
        for (size_t i = 0; i < neighbours.size() && i < 9; ++i) groups[i] = neighbours[i];
        for (int i = 0; i < 3; ++i)
            p.neighbours[i] = groups[i * 3] * 1000000 + groups[i * 3 + 1] * 1000 + groups[i * 3 + 2];
        g_world_cells[cell].link = area_link(row);
        linked_cells.push_back(cell);
    }
    int step(int from, int to) { return step_on_roads(TRAVELLER, from, to); }
};

TEST_F(RoadNetwork, AlongOneRoadInEitherDirectionWithTheCachedGoal) {
    road(0, line(10, 40, Y));
    EXPECT_EQ(step(wc(15, Y), wc(25, Y)), wc(16, Y));
    EXPECT_EQ(step(wc(16, Y), wc(11, Y)), wc(17, Y)) << "the cached goal holds while the cache matches";
    EXPECT_EQ(step(wc(30, Y), wc(11, Y)), wc(29, Y)) << "a cell off the cache: the new goal";
    EXPECT_EQ(step(wc(29, Y), wc(40, Y)), wc(28, Y)) << "still the cached goal";
    g_world_cells[wc(28, Y)].link = area_link(590);
    linked_cells.push_back(wc(28, Y));
    EXPECT_EQ(step(wc(28, Y), wc(40, Y)), wc(29, Y)) << "a link clears the cache";
}

// Off the player's map a traveller takes one road cell in five calls.
TEST_F(RoadNetwork, OffScreenTravellersStepOnceInFiveCalls) {
    road(0, line(10, 40, Y));
    CharacterRecord& t = g_characters[TRAVELLER];
    const CharacterRecord saved = t;
    const int saved_player = g_player, saved_player_location = g_characters[1].location;
    t = CharacterRecord{};
    t.state = 1;
    t.party = TRAVELLER;
    t.kind = CHARACTER_KIND_TEMPORARY;  // rolls no encounters on the way
    t.location = wc(12, Y);
    g_player = 1;
    g_characters[1].location = 1000000 + 53 * 10000 + 100;  // the player is in a place
    std::vector<int> cells;
    for (int call = 0; call < 15; ++call) {
        move_toward_location(TRAVELLER, wc(30, Y), 0);
        cells.push_back(t.location);
    }
    EXPECT_EQ(cells[3], wc(12, Y));
    EXPECT_EQ(cells[4], wc(13, Y));
    EXPECT_EQ(cells[8], wc(13, Y));
    EXPECT_EQ(cells[9], wc(14, Y));
    EXPECT_EQ(cells[14], wc(15, Y));
    t = saved;
    g_player = saved_player;
    g_characters[1].location = saved_player_location;
}

TEST_F(RoadNetwork, RoadsMeetingAtAnEndAreCrossedThere) {
    road(0, line(10, 20, Y));      // ends where road 1 begins
    road(1, line(20, 30, Y + 1));  // not joined in cells: only the ends are compared
    g_roads[1].cells[0] = wc(20, Y);
    struct Case {
        int goal_road, road, pos, expected;
    };
    const Case cases[] = {
        {1, 0, 3, wc(14, Y)},      // toward road 0's last cell, where road 1 begins
        {0, 1, 3, wc(22, Y + 1)},  // toward road 1's first cell, where road 0 ends
    };
    for (const Case& c : cases) EXPECT_EQ(next_road_cell(c.goal_road, -1, c.road, c.pos), c.expected);
    // Same first cells, same last cells.
    road(2, line(50, 60, Y));
    road(3, line(50, 55, Y + 2));
    g_roads[3].cells[0] = wc(50, Y);
    EXPECT_EQ(next_road_cell(3, -1, 2, 4), wc(53, Y));
    EXPECT_EQ(next_road_cell(2, 9, 2, 9), wc(59, Y)) << "no move on the goal position";
    EXPECT_EQ(next_road_cell(2, 0, 450, 3), 0) << "a road row off the table";
}

TEST_F(RoadNetwork, ScansByCellSeePositionsUpToOneNinetySeven) {
    std::vector<int> cells = line(0, 198, Y);
    road(0, cells);
    ASSERT_EQ(g_roads[0].last_position, 198);
    EXPECT_EQ(find_road_of_cell(cells[197]), 197000);
    EXPECT_EQ(find_road_of_cell(cells[198]), -1);
    EXPECT_EQ(find_route_node(MAP_KIND_WORLD, 0, cells[198]), 198000);
    int ra = 0, pa = 0, rb = 0, pb = 0;
    find_shared_road(cells[5], cells[198], ra, pa, rb, pb);
    EXPECT_EQ(ra, 0);
    EXPECT_EQ(pa, 5);
    EXPECT_EQ(rb, -1);
    EXPECT_EQ(road_cell_at(198000), cells[198]);
    // A cell off the world ends the road's list.
    g_roads[0].cells[100] = WORLD_MAP_CELLS + 5;
    EXPECT_EQ(find_road_of_cell(cells[150]), -1);
}

TEST_F(RoadNetwork, AcrossPlacesByTheFewestSteps) {
    // 570 -> 571 -> 574 -> 579 is found first; 570 -> 572 -> 579 is shorter and comes before
    // 570 -> 573 -> 579. Neighbour numbers beyond the table are passed over.
    place(570, wc(100, 700), {571, 700, 572, 573});
    place(571, wc(110, 700), {574});
    place(572, wc(110, 705), {579});
    place(573, wc(110, 715), {579});
    place(574, wc(120, 700), {579});
    place(579, wc(140, 700), {572, 573, 574});
    road(0, line(100, 110, 700));  // 570 to 571
    road(1, {wc(100, 700), wc(100, 701), wc(101, 701), wc(102, 701), wc(103, 701), wc(104, 701), wc(105, 701),
             wc(106, 701), wc(107, 701), wc(108, 701), wc(109, 701), wc(110, 705)});  // 570 to 572
    road(2, line(110, 140, 705));                                                     // 572 to 579's road
    g_roads[2].cells[30] = wc(140, 700);
    g_roads[2].last_cell = wc(140, 700);
    int buffer[ROAD_SEARCH_BUFFER_INTS] = {};
    int ra = 0, pa = 2, rb = 2, pb = 25;
    ASSERT_EQ(search_road_network(buffer, wc(102, 700), wc(135, 705), ra, pa, rb, pb), 1);
    EXPECT_EQ(buffer[602], 570);
    EXPECT_EQ(buffer[603], 572);
    EXPECT_EQ(buffer[604], 579);
    EXPECT_EQ(buffer[1806], 2);
    // The road holding the start and 572's entrance is chosen.
    EXPECT_EQ(step(wc(100, 700), wc(135, 705)), wc(100, 701));

    // Asked again, the same chain and counters. The search then sees every change of the
    // graph: 572 held by place 600 (a row past the places' numbers) that moves far away is
    // passed over for 573; with 570 no longer next to 572 and 573, it goes round by 571 and 574.
    int again[ROAD_SEARCH_BUFFER_INTS] = {};
    ra = 0, pa = 2, rb = 2, pb = 25;
    ASSERT_EQ(search_road_network(again, wc(102, 700), wc(135, 705), ra, pa, rb, pb), 1);
    for (int slot : {602, 603, 604, 605, 1804, 1806, 1807, 1808, 1810})
        EXPECT_EQ(again[slot], buffer[slot]) << slot;
    places.push_back(600);
    g_area_places[572].parent = 600;
    g_area_places[600].site = wc(110, 705);
    ra = 0, pa = 2, rb = 2, pb = 25;
    ASSERT_EQ(search_road_network(again, wc(102, 700), wc(135, 705), ra, pa, rb, pb), 1);
    EXPECT_EQ(again[603], 572);
    g_area_places[600].site = wc(300, 705);
    ra = 0, pa = 2, rb = 2, pb = 25;
    ASSERT_EQ(search_road_network(again, wc(102, 700), wc(135, 705), ra, pa, rb, pb), 1);
    EXPECT_EQ(again[603], 573);
    g_area_places[570].neighbours[0] = 571 * 1000000;
    g_area_places[570].neighbours[1] = 0;
    ra = 0, pa = 2, rb = 2, pb = 25;
    ASSERT_EQ(search_road_network(again, wc(102, 700), wc(135, 705), ra, pa, rb, pb), 1);
    EXPECT_EQ(again[603], 571);
    EXPECT_EQ(again[604], 574);
    EXPECT_EQ(again[605], 579);
    EXPECT_EQ(again[1806], 3);
}

TEST_F(RoadNetwork, HopelessSearchesEndQuickly) {
    // Thirty places, each next to the nine after it round a ring, all well within twice the
    // distance to a goal nobody lists: the visit count ends the search without a chain.
    for (int k = 0; k < 30; ++k) {
        std::vector<int> n;
        for (int j = 1; j <= 9; ++j) n.push_back(560 + (k + j) % 30);
        place(560 + k, wc(10 + k * 3, 720), n);
    }
    place(599, wc(300, 720));
    road(0, line(10, 20, 721));
    g_roads[0].cells[0] = wc(10, 720);
    road(1, line(300, 290, 721));
    g_roads[1].cells[0] = wc(300, 720);
    int buffer[ROAD_SEARCH_BUFFER_INTS] = {};
    int ra = 0, pa = 1, rb = 1, pb = 1;
    EXPECT_EQ(search_road_network(buffer, wc(11, 721), wc(299, 721), ra, pa, rb, pb), 0);

    // Both ends in one place: the start is refused and the step gives 0 (the caller then
    // tries the greedy step).
    road(2, line(10, 15, 723));
    g_roads[2].cells[0] = wc(10, 720);
    g_roads[2].cells[5] = wc(15, 723);
    EXPECT_EQ(step(wc(11, 721), wc(12, 723)), 0);
}

}  // namespace
