// Movement toward a location on small hand-made maps: the route search (the bounded search
// against the plain depth-first one), the planned steps near and far from the goal, the
// off-screen pacing and the ways off a map.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/world_ai.h"
#include "world_ai/movement.h"
#include "world_ai/npc_ai.h"

namespace {

constexpr int ROOM = 1190;  // a spare interior row
constexpr int FIELD = 595;  // a spare area map row
constexpr int WALKER = 2990;
constexpr int VIEWER = 2991;  // stands for the player
constexpr int FLOOR = 14;

int room_code(int cell) { return 10000000 + ROOM * 10000 + cell; }
int field_code(int cell) { return 1000000 + FIELD * 10000 + cell; }
int rc(int x, int y) { return x + y * INTERIOR_MAP_WIDTH; }
int ac(int x, int y) { return x + y * AREA_MAP_WIDTH; }

class MoveToward : public ::testing::Test {
  protected:
    GameStateRecord saved_state{};
    void SetUp() override {
        saved_state = g_game_state;
        for (MapCell& c : g_interior_cells[ROOM]) c = MapCell{}, c.terrain = FLOOR * 1000000;
        for (MapCell& c : g_area_cells[FIELD]) c = MapCell{}, c.terrain = FLOOR * 1000000;
        g_interior_route_nodes[ROOM] = InteriorRouteList{};
        g_area_route_nodes[FIELD] = AreaRouteList{};
        g_interiors[ROOM] = InteriorRecord{};
        g_area_places[FIELD] = PlaceRecord{};
        std::memset(g_interior_route_marks, 0, sizeof g_interior_route_marks);
        std::memset(g_area_route_marks, 0, sizeof g_area_route_marks);
        for (int c : {WALKER, VIEWER}) {
            g_characters[c] = CharacterRecord{};
            g_character_stats[c] = CharacterStatsRecord{};
            g_parties[c] = PartyRecord{};
            g_characters[c].state = CHARACTER_STATE_NORMAL;
            g_characters[c].party = c;
            g_characters[c].stay = 1;  // not resting, not away
            g_parties[c].members[0] = c;
            g_parties[c].count = 1;
        }
        g_player = VIEWER;
        g_characters[VIEWER].location = room_code(rc(30, 1));
    }
    void TearDown() override {
        for (int c : {WALKER, VIEWER}) {
            g_characters[c] = CharacterRecord{};
            g_character_stats[c] = CharacterStatsRecord{};
            g_parties[c] = PartyRecord{};
        }
        g_interior_route_nodes[ROOM] = InteriorRouteList{};
        g_area_route_nodes[FIELD] = AreaRouteList{};
        for (MapCell& c : g_interior_cells[ROOM]) c = MapCell{};
        for (MapCell& c : g_area_cells[FIELD]) c = MapCell{};
        g_interiors[ROOM] = InteriorRecord{};
        g_area_places[FIELD] = PlaceRecord{};
        std::memset(g_interior_route_marks, 0, sizeof g_interior_route_marks);
        std::memset(g_area_route_marks, 0, sizeof g_area_route_marks);
        g_game_state = saved_state;
    }
    // Adds route cells to the room's list and its marks (the room is the current map).
    void route(std::initializer_list<int> cells) {
        int* list = g_interior_route_nodes[ROOM].cells;
        int n = 0;
        while (list[n] > 0) ++n;
        for (int c : cells) list[n++] = c, g_interior_route_marks[c] = 1;
    }
    void wall(int cell) { g_interior_cells[ROOM][cell].terrain = 15 * 1000000; }
    void put(int cell) { g_characters[WALKER].location = room_code(cell); }
    int planned() const {
        return character_activity(g_characters[WALKER]) == ACTIVITY_ROUTE
                   ? g_characters[WALKER].activity_target
                   : -1;
    }
};

// A random pattern of route cells in a small window of the room, with random start, goal
// and previous cell: the bounded search gives the plain search's step every time.
TEST_F(MoveToward, BoundedRouteSearchAgreesWithThePlainSearchOnRandomGrids) {
    SeedRand(72);
    int found = 0;
    for (int trial = 0; trial < 400; ++trial) {
        std::memset(g_interior_route_marks, 0, sizeof g_interior_route_marks);
        std::vector<int> cells;
        const int w = 3 + GetRand(3), h = 3 + GetRand(2);
        for (int y = 2; y < 2 + h; ++y)
            for (int x = 2; x < 2 + w; ++x)
                if (GetRand(99) < 65) g_interior_route_marks[rc(x, y)] = 1, cells.push_back(rc(x, y));
        if (cells.size() < 2) continue;
        const int start = cells[GetRand(int(cells.size()) - 1)];
        const int goal = cells[GetRand(int(cells.size()) - 1)];
        previous_cell(WALKER) = GetRand(2) == 0 ? cells[GetRand(int(cells.size()) - 1)] : 0;
        const int depth = GetRand(3) == 0 ? 55 + GetRand(8) : 0;  // near the bound too
        const int literal = search_route_cells_literal(WALKER, ROOM, MAP_KIND_INTERIOR, start, goal, depth);
        const int bounded = search_route_cells(WALKER, ROOM, MAP_KIND_INTERIOR, start, goal, depth);
        ASSERT_EQ(bounded, literal) << "trial " << trial;
        if (bounded != 0) ++found;
        for (int c : cells) ASSERT_EQ(g_interior_route_marks[c], 1) << "marks restored";
    }
    EXPECT_GT(found, 50);
}

// A one-cell corridor: the goal is found while the path fits the depth bound of interiors
// (63 cells) and not beyond, by both searches.
TEST_F(MoveToward, RouteSearchStopsAtTheDepthBound) {
    std::vector<int> snake;
    for (int y = 1; y <= 15; y += 2) {
        for (int x = 1; x <= 30; ++x) snake.push_back(rc(y % 4 == 1 ? x : 31 - x, y));
        if (y < 15) snake.push_back(rc(y % 4 == 1 ? 30 : 1, y + 1));
    }
    for (int c : snake) g_interior_route_marks[c] = 1;
    for (int length : {62, 63, 64, 65}) {
        const int expected = length <= 63 ? snake[1] : 0;
        EXPECT_EQ(search_route_cells_literal(WALKER, ROOM, MAP_KIND_INTERIOR, snake[0], snake[length], 0),
                  expected)
            << length;
        EXPECT_EQ(search_route_cells(WALKER, ROOM, MAP_KIND_INTERIOR, snake[0], snake[length], 0), expected)
            << length;
    }
}

// The whole floor is route cells and the goal is walled in: the plain search would try the
// paths of a wide corridor for ever; the bounded one answers at once, and finds a reachable
// goal through the first open neighbour.
TEST_F(MoveToward, WideCorridorsAndUnreachableGoalsStayCheap) {
    for (int y = 1; y <= 15; ++y)
        for (int x = 1; x <= 30; ++x) g_interior_route_marks[rc(x, y)] = 1;
    const int goal = rc(28, 13);
    for (int c : {goal - 1, goal + 1, goal - 32, goal + 32}) g_interior_route_marks[c] = 0;
    EXPECT_EQ(search_route_cells(WALKER, ROOM, MAP_KIND_INTERIOR, rc(3, 3), goal, 0), 0);
    g_interior_route_marks[goal - 32] = 1;
    EXPECT_EQ(search_route_cells(WALKER, ROOM, MAP_KIND_INTERIOR, rc(3, 3), goal, 0), rc(3, 2));
    previous_cell(WALKER) = rc(3, 2);  // never straight back
    EXPECT_EQ(search_route_cells(WALKER, ROOM, MAP_KIND_INTERIOR, rc(3, 3), goal, 0), rc(3, 4));
}

// The planned step near and far from the goal on the player's map.
TEST_F(MoveToward, PlannedStepsNearAndFarFromTheGoal) {
    // A corridor from (5,5) right, down three and back left to (5,8).
    route({rc(5, 5), rc(6, 5), rc(6, 6), rc(6, 7), rc(6, 8), rc(5, 8)});
    put(rc(5, 5));
    EXPECT_EQ(move_toward_location(WALKER, room_code(rc(5, 5)), 0), 1) << "already there";
    EXPECT_EQ(planned(), -1);

    EXPECT_EQ(move_toward_location(WALKER, room_code(rc(5, 8)), 0), 0);
    EXPECT_EQ(planned(), rc(6, 5)) << "a route goal 3 cells away goes by the route";
    set_character_activity(g_characters[WALKER], 0);

    put(rc(6, 8));
    move_toward_location(WALKER, room_code(rc(5, 8)), 0);
    EXPECT_EQ(planned(), rc(5, 8)) << "one cell away: the greedy step, route goal or not";
    set_character_activity(g_characters[WALKER], 0);

    // A walled goal counts as reached from 64 px in mode 0 only.
    wall(rc(10, 10));
    put(rc(10, 12));
    EXPECT_EQ(move_toward_location(WALKER, room_code(rc(10, 10)), MOVE_MODE_NEAR), 1);
    EXPECT_EQ(move_toward_location(WALKER, room_code(rc(10, 10)), MOVE_MODE_EXACT), 0);
    EXPECT_EQ(planned(), rc(10, 11));
    set_character_activity(g_characters[WALKER], 0);
    put(rc(10, 13));
    EXPECT_EQ(move_toward_location(WALKER, room_code(rc(10, 10)), MOVE_MODE_NEAR), 0);

    // Five attempts at the same step: put on the goal at once.
    set_character_activity(g_characters[WALKER], 0);
    put(rc(20, 3));
    step_repeats(WALKER) = 5;
    move_toward_location(WALKER, room_code(rc(25, 3)), 0);
    EXPECT_EQ(g_characters[WALKER].location, room_code(rc(25, 3)));
    EXPECT_EQ(step_repeats(WALKER), 0);
}

TEST_F(MoveToward, AGhostBlinksUnlessItsTargetIsWalledIn) {
    g_characters[WALKER].race = RACE_GHOST * 1000000;
    put(rc(2, 2));
    const int target = rc(20, 8);
    // Every cell at distance 3 of the target walled: it walks.
    const int offsets[12][2] = {{0, -3}, {0, 3}, {-3, 0},  {3, 0},  {-1, -2}, {1, -2},
                                {-1, 2}, {1, 2}, {-2, -1}, {2, -1}, {-2, 1},  {2, 1}};
    for (const auto& o : offsets) wall(rc(20 + o[0], 8 + o[1]));
    EXPECT_EQ(move_toward_location(WALKER, room_code(target), MOVE_MODE_GHOST), 0);
    EXPECT_EQ(g_characters[WALKER].location, room_code(rc(2, 2)));
    EXPECT_EQ(planned(), rc(2, 3)) << "the greedy step, down before right on a tie";
    set_character_activity(g_characters[WALKER], 0);
    // One open cell: the ghost jumps onto the target, waits 30 ticks and restarts its phase.
    g_interior_cells[ROOM][rc(20, 5)].terrain = FLOOR * 1000000;
    set_ai_pacing_phase(g_character_stats[WALKER], 3);
    EXPECT_EQ(move_toward_location(WALKER, room_code(target), MOVE_MODE_GHOST), 0);
    EXPECT_EQ(g_characters[WALKER].location, room_code(target));
    EXPECT_EQ(ai_wait(WALKER), 30);
    EXPECT_EQ(ai_pacing_phase(g_character_stats[WALKER]), 0);
    // An ordinary walker never jumps.
    g_characters[WALKER].race = RACE_HUMAN * 1000000;
    ai_wait(WALKER) = 0;
    put(rc(2, 2));
    move_toward_location(WALKER, room_code(target), MOVE_MODE_GHOST);
    EXPECT_EQ(g_characters[WALKER].location, room_code(rc(2, 2)));
}

// Off the player's map a target 10 cells away is reached on the first counted call with
// move_counter at 40; only the calls at the start of a game minute count.
TEST_F(MoveToward, OffScreenPlacementByTheCountedCalls) {
    g_characters[WALKER].location = field_code(ac(10, 10));
    const int target = field_code(ac(20, 10));
    g_clock_cycle31 = 5;
    for (int k = 0; k < 20; ++k) EXPECT_EQ(move_toward_location(WALKER, target, 0), 0);
    EXPECT_EQ(move_counter(WALKER), 20);
    g_clock_cycle31 = 0;
    for (int k = 21; k < 40; ++k) ASSERT_EQ(move_toward_location(WALKER, target, 0), 0) << k;
    EXPECT_EQ(g_characters[WALKER].location, field_code(ac(10, 10)));
    EXPECT_EQ(move_toward_location(WALKER, target, 0), 1);
    EXPECT_EQ(g_characters[WALKER].location, target);
    EXPECT_EQ(move_counter(WALKER), 0);
}

// The ways off a map: the best scoring link, then the fallback (a world link, or the outer
// rings of an area map without a link).
TEST_F(MoveToward, ExitsOffAMap) {
    g_interiors[ROOM].kind = 4;
    g_area_places[FIELD].kind = PLACE_KIND_TOWN;
    route({rc(3, 3), rc(4, 3), rc(5, 3)});
    g_interior_cells[ROOM][rc(4, 3)].link = field_code(ac(7, 7));
    EXPECT_EQ(score_link(field_code(ac(7, 7)), FIELD, MAP_KIND_AREA), 2);
    EXPECT_EQ(find_exit_node(MAP_KIND_INTERIOR, ROOM, FIELD, MAP_KIND_AREA), rc(4, 3));
    EXPECT_EQ(find_exit_node(MAP_KIND_INTERIOR, ROOM, 0, MAP_KIND_WORLD), 0);
    EXPECT_EQ(find_fallback_exit(MAP_KIND_INTERIOR, ROOM), rc(4, 3)) << "any link into an area map";

    int* list = g_area_route_nodes[FIELD].cells;
    list[0] = ac(32, 30), list[1] = ac(32, 61), list[2] = ac(32, 62);
    EXPECT_EQ(find_fallback_exit(MAP_KIND_AREA, FIELD), ac(32, 62)) << "the outer rings";
    g_area_cells[FIELD][ac(32, 30)].link = 400 + 300 * 1024;
    EXPECT_EQ(find_fallback_exit(MAP_KIND_AREA, FIELD), ac(32, 30)) << "a world link comes first";
}

// Route lists end at the first entry that is 0 or less or lies off the map.
TEST_F(MoveToward, RouteListsEndAtBadEntries) {
    int* list = g_interior_route_nodes[ROOM].cells;
    list[0] = rc(3, 3), list[1] = 9999, list[2] = rc(4, 3);
    EXPECT_EQ(find_route_node(MAP_KIND_INTERIOR, ROOM, rc(3, 3)), 0);
    EXPECT_EQ(find_route_node(MAP_KIND_INTERIOR, ROOM, rc(4, 3)), -1);
    EXPECT_EQ(find_nearest_route_node(ROOM, MAP_KIND_INTERIOR, rc(5, 3)), 0);
    EXPECT_EQ(find_route_node(MAP_KIND_INTERIOR, 5000, rc(3, 3)), -1);
    EXPECT_EQ(move_toward_location(WALKER, 10000000 + 5000 * 10000 + 3, 0), 0) << "a location off the tables";
}

// The maps linking into a map: inside a LinkingMapScope the answers come from the index and
// agree with the scan (the last linking map, or the first with an exit toward the own map),
// and a link rewritten shows once note_map_links_changed() is called, in the same scope or a
// later one.
TEST_F(MoveToward, LinkingMapsFromTheIndexFollowRewrittenLinks) {
    constexpr int SECOND_FIELD = FIELD + 1;
    constexpr int TARGET = ROOM + 2;  // an interior no other map links into
    const int into_target = 10000000 + TARGET * 10000 + rc(3, 3);
    g_area_places[FIELD].kind = PLACE_KIND_TOWN;
    g_area_places[SECOND_FIELD] = PlaceRecord{};
    g_area_places[SECOND_FIELD].kind = PLACE_KIND_TOWN;
    g_area_route_nodes[SECOND_FIELD] = AreaRouteList{};
    for (MapCell& c : g_area_cells[SECOND_FIELD]) c = MapCell{};
    for (int m : {FIELD, SECOND_FIELD}) {
        g_area_route_nodes[m].cells[0] = ac(5, 5);
        g_area_route_nodes[m].cells[1] = ac(6, 5);
        g_area_cells[m][ac(5, 5)].link = into_target;
    }
    struct Answer {
        int result, map, kind;
    };
    const auto ask = [&] {
        Answer a{0, 0, 0};
        a.result = find_linking_map(ROOM, MAP_KIND_INTERIOR, TARGET, MAP_KIND_INTERIOR, a.map, a.kind);
        return a;
    };
    const auto expect = [](const Answer& a, int result, int map, const char* what) {
        EXPECT_EQ(a.result, result) << what;
        EXPECT_EQ(a.map, map) << what;
        EXPECT_EQ(a.kind, result == 0 ? 0 : MAP_KIND_AREA) << what;
    };
    expect(ask(), 1, SECOND_FIELD, "scan: the last linking map");
    {
        const LinkingMapScope scope;
        expect(ask(), 1, SECOND_FIELD, "index: the last linking map");
        // The first field gets an exit into the own room: the exits are read afresh.
        g_area_cells[FIELD][ac(6, 5)].link = room_code(rc(1, 1));
        expect(ask(), 2, FIELD, "index: the first map with an exit toward the own map");
        g_area_cells[FIELD][ac(6, 5)].link = 0;
        // The second field's link now leads elsewhere.
        g_area_cells[SECOND_FIELD][ac(5, 5)].link = field_code(ac(2, 2));
        note_map_links_changed();
        expect(ask(), 1, FIELD, "index gathered again after the note");
        g_area_cells[FIELD][ac(5, 5)].link = 0;
        note_map_links_changed();
        expect(ask(), 0, 0, "no map links into the target any more");
    }
    {
        const LinkingMapScope scope;
        expect(ask(), 0, 0, "the index is kept from scope to scope");
    }
    g_area_cells[SECOND_FIELD][ac(5, 5)].link = into_target;
    note_map_links_changed();
    {
        const LinkingMapScope scope;
        expect(ask(), 1, SECOND_FIELD, "a later scope gathers it again after the note");
    }
    expect(ask(), 1, SECOND_FIELD, "scan again after the scope");
    // A link written without the note: the verifying mode stops at the next scope's search.
    g_area_cells[FIELD][ac(5, 5)].link = into_target;
    EXPECT_DEATH(
        {
            g_linking_index_verify = true;
            const LinkingMapScope scope;
            ask();
        },
        "linking index: map key");
    g_area_cells[FIELD][ac(5, 5)].link = 0;
    g_area_places[SECOND_FIELD] = PlaceRecord{};
    g_area_route_nodes[SECOND_FIELD] = AreaRouteList{};
    for (MapCell& c : g_area_cells[SECOND_FIELD]) c = MapCell{};
}

}  // namespace
