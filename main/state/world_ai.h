// The route tables of the world AI: the world roads and the route cells of
// every area map and interior.
//
// All three are raw dumps of the world folder (mrt.dat 402 x 808 bytes,
// idrt.dat 602 x 2408 bytes, hdrt.dat 1202 x 648 bytes; little-endian ints
// from row 0), read at a new game and when a game is loaded, never saved.
// The explored cells of the area maps (g_area_explored) and the route marks
// of the current map are declared with the map tables in state/field.h.
#pragma once

#include <cstddef>
#include <type_traits>

// ---------------------------------------------------------------- RoadRecord
// 202 ints, 808 bytes: one road, a list of world cells in walking order.
constexpr int ROAD_CELLS = 199;
struct RoadRecord {
    int cells[ROAD_CELLS];  // world cells (x + y x 1024) in walking order; 0 after the last
    int last_cell;          // the road's last cell (the cell at last_position)
    int last_position;      // index of the last cell, 0 .. 198
    int unused_201;
};
static_assert(sizeof(RoadRecord) == 808);
static_assert(std::is_standard_layout_v<RoadRecord>);
static_assert(offsetof(RoadRecord, last_cell) == 796);
static_assert(offsetof(RoadRecord, last_position) == 800);

constexpr int ROAD_ROWS = 402;  // roads 0 .. 399, packed from row 0; rows 400, 401 never read
constexpr int ROAD_LAST = 399;
constexpr int ROAD_CLEARED_INTS = 200;  // the world reset clears ints 0 .. 199 of rows 0 .. 399

extern RoadRecord g_roads[ROAD_ROWS];

// ---------------------------------------------------------------- route lists
// 602 ints, 2408 bytes: the route cells (x + y x 64) of one area map,
// entries 0 .. 597 used, ended by the first entry 0 or less; 598 .. 601 hold 0.
constexpr int AREA_ROUTE_INTS = 602;
constexpr int AREA_ROUTE_ENTRIES = 598;
struct AreaRouteList {
    int cells[AREA_ROUTE_INTS];
};
static_assert(sizeof(AreaRouteList) == 2408);

// 162 ints, 648 bytes: the route cells (x + y x 32) of one interior,
// entries 0 .. 157 used, ended by the first entry 0 or less; 158 .. 161 not read.
constexpr int INTERIOR_ROUTE_INTS = 162;
constexpr int INTERIOR_ROUTE_ENTRIES = 158;
struct InteriorRouteList {
    int cells[INTERIOR_ROUTE_INTS];
};
static_assert(sizeof(InteriorRouteList) == 648);

constexpr int AREA_ROUTE_ROWS = 602;       // row = area map
constexpr int INTERIOR_ROUTE_ROWS = 1202;  // row = interior

// Size of the search buffer of the road network search (one call's stack).
constexpr int ROAD_SEARCH_BUFFER_INTS = 1813;

extern AreaRouteList g_area_route_nodes[AREA_ROUTE_ROWS];
extern InteriorRouteList g_interior_route_nodes[INTERIOR_ROUTE_ROWS];
