/*
 * Zero-filled route tables; before loading, a route list ends at entry 0 and reads as empty.
 */
#include "state/world_ai.h"

RoadRecord g_roads[ROAD_ROWS];
AreaRouteList g_area_route_nodes[AREA_ROUTE_ROWS];
InteriorRouteList g_interior_route_nodes[INTERIOR_ROUTE_ROWS];
