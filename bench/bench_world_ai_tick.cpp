// The world AI tick on a synthetic world: 2999 characters, 300 of them walking on the
// player's area map, the rest idle on other maps; the route search toward an unreachable
// goal through 598 route cells; and an uncached road step over 400 roads and 550 places.
// Targets: tick_npc_ai at most 0.05 ms a tick, the route search at most 0.1 ms, the road
// step at most 0.5 ms; the whole world tick (AI, walker steps, settling) well under 1.4 ms
// so that 21 ticks fit a 30-ms frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/scene/entering.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "kit.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/world_ai.h"
#include "world_ai/movement.h"
#include "world_ai/npc_ai.h"
#include "world_ai/road_network.h"

namespace {

constexpr int MAP = 100;  // the player's area map
constexpr int WALKERS = 300;
constexpr int FLOOR = 14;

int area_code(int map, int cell) { return 1000000 + map * 10000 + cell; }

// An open 64 x 64 map whose route cells are the even rows and columns from the top left
// corner down until the list holds its 598 cells, marked as the current map's route grid.
void build_player_map() {
    for (MapCell& c : g_area_cells[MAP]) c = MapCell{}, c.terrain = FLOOR * 1000000;
    g_area_places[MAP].kind = PLACE_KIND_TOWN;
    int n = 0;
    for (int y = 2; y <= 61 && n < AREA_ROUTE_ENTRIES; ++y)
        for (int x = 2; x <= 61 && n < AREA_ROUTE_ENTRIES; ++x)
            if (y % 2 == 0 || x % 2 == 0) g_area_route_nodes[MAP].cells[n++] = x + y * 64;
    g_current_area_map = MAP;
    mark_route_cells(MAP_KIND_AREA, MAP);
}

void populate() {
    SeedRand(72);
    build_player_map();
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& r = g_characters[c];
        r = CharacterRecord{};
        g_character_stats[c] = CharacterStatsRecord{};
        r.state = 1;
        r.party = c;
        r.stay = 1;
        g_parties[c] = PartyRecord{};
        g_parties[c].members[0] = c;
        g_parties[c].count = 1;
        set_ai_pacing_phase(g_character_stats[c], c % 5);
        if (c <= WALKERS + 1) {
            r.location = area_code(MAP, g_area_route_nodes[MAP].cells[GetRand(AREA_ROUTE_ENTRIES - 1)]);
        } else {
            r.location = area_code(200 + c % 300, 32 + 32 * 64);
        }
    }
    g_player = 1;
    g_clock_hour = 12;
}

// Walkers that arrived get a new far goal (the stand-in for the routines that send them).
void keep_walking() {
    for (int c = 2; c <= WALKERS + 1; ++c) {
        CharacterRecord& r = g_characters[c];
        if (character_activity(r) != 0) continue;
        set_character_activity(r, ACTIVITY_ROUTE);
        r.activity_target = 2 + GetRand(59) + (2 + GetRand(59)) * 64;
    }
}

void BM_TickNpcAi(benchmark::State& state) {
    populate();
    for (auto _ : state) {
        state.PauseTiming();
        keep_walking();
        step_map_actors();
        settle_moving_characters();
        state.ResumeTiming();
        tick_npc_ai();
    }
}
BENCHMARK(BM_TickNpcAi)->Unit(benchmark::kMicrosecond);

void BM_WholeWorldTick(benchmark::State& state) {
    populate();
    for (auto _ : state) {
        keep_walking();
        tick_npc_ai();
        step_map_actors();
        settle_moving_characters();
    }
}
BENCHMARK(BM_WholeWorldTick)->Unit(benchmark::kMicrosecond);

void BM_RouteSearchUnreachableGoal(benchmark::State& state) {
    build_player_map();
    // The start's way out is walled: the search goes through the goal's whole network
    // before it gives up.
    const int start = 2 + 2 * 64, goal = g_area_route_nodes[MAP].cells[AREA_ROUTE_ENTRIES - 1];
    for (int c : {start + 1, start + 64}) g_area_route_marks[c] = 0;
    g_character_stats[2] = CharacterStatsRecord{};
    int result = 0;
    if (g_area_route_marks[goal] != 1) state.SkipWithError("the goal is no route cell");
    for (auto _ : state) {
        result += search_route_cells(2, MAP, MAP_KIND_AREA, start, goal, 0);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_RouteSearchUnreachableGoal)->Unit(benchmark::kMicrosecond);

// 550 places 50 .. 599 on a 25 x 22 grid 20 cells apart; 400 roads join each place to its
// right and lower neighbours from the first place on, and the places list the neighbours
// their roads reach.
void build_road_world() {
    std::memset(g_roads, 0, sizeof g_roads);
    auto site = [](int p) {
        const int k = p - 50;
        return (100 + (k % 25) * 20) + (100 + (k / 25) * 20) * 1024;
    };
    int neighbours[AREA_PLACE_ROWS][9] = {};
    int counts[AREA_PLACE_ROWS] = {};
    for (int p = 50; p <= 599; ++p) {
        g_area_places[p] = PlaceRecord{};
        g_area_places[p].kind = PLACE_KIND_TOWN;
        g_area_places[p].site = site(p);
        g_world_cells[site(p)].link = area_code(p, 32 + 60 * 64);
    }
    int road = 0;
    auto join = [&](int a, int b) {
        if (road >= 400) return;
        RoadRecord& r = g_roads[road++];
        int n = 0;
        const int from = site(a), to = site(b);
        const int step = (to % 1024 != from % 1024) ? 1 : 1024;
        for (int c = from; c != to; c += step) r.cells[n++] = c;
        r.cells[n++] = to;
        r.last_cell = to;
        r.last_position = n - 1;
        if (counts[a] < 9) neighbours[a][counts[a]++] = b;
        if (counts[b] < 9) neighbours[b][counts[b]++] = a;
    };
    // Row and column roads place by place: the first sixteen rows of places form a mesh.
    for (int p = 50; p <= 599; ++p) {
        if ((p - 50) % 25 != 24) join(p, p + 1);
        if (p + 25 <= 599) join(p, p + 25);
    }
    for (int p = 50; p <= 599; ++p)
        for (int i = 0; i < 3; ++i)
            g_area_places[p].neighbours[i] =
                neighbours[p][i * 3] * 1000000 + neighbours[p][i * 3 + 1] * 1000 + neighbours[p][i * 3 + 2];
}

void BM_UncachedRoadStep(benchmark::State& state) {
    build_road_world();
    // From the second cell of the first road toward the gate of a place twelve roads away
    // (along the rows), with the cache cleared before every step.
    const int from = g_roads[0].cells[1];
    const int to = g_area_places[62].site;
    int result = 0;
    for (auto _ : state) {
        g_character_stats[2].route_values[0] = 0;
        g_character_stats[2].route_values[1] = 0;
        result += step_on_roads(2, from, to);
        benchmark::DoNotOptimize(result);
    }
    state.counters["next_cell_ok"] = g_roads[0].cells[2] == step_on_roads(2, from, to) ? 1 : 0;
    // What one search does: the places visited and the steps of the chain it chose.
    int buffer[ROAD_SEARCH_BUFFER_INTS] = {};
    const int goal_road = find_road_of_cell(to);
    int ra = 0, pa = 1, rb = goal_road / 1000000, pb = goal_road / 1000 % 1000;
    search_road_network(buffer, from, to, ra, pa, rb, pb);
    state.counters["places_visited"] = ROAD_SEARCH_VISIT_BUDGET - buffer[1804];
    state.counters["chain_steps"] = buffer[1806];
}
BENCHMARK(BM_UncachedRoadStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
