#include "state/field.h"

MapCell g_world_cells[WORLD_CELL_ROWS];
MapCell g_area_cells[AREA_PLACE_ROWS][AREA_MAP_CELL_ROWS];
MapCell g_interior_cells[INTERIOR_ROWS][INTERIOR_CELL_ROWS];
char g_place_names[AREA_PLACE_ROWS][PLACE_NAME_BYTES];
char g_interior_names[INTERIOR_ROWS][PLACE_NAME_BYTES];
PlaceRecord g_area_places[AREA_PLACE_ROWS];
InteriorRecord g_interiors[INTERIOR_ROWS];
int g_danger_grid[DANGER_GRID_INTS];
int g_area_explored[AREA_PLACE_ROWS][AREA_MAP_CELL_ROWS];
int g_area_route_marks[AREA_MAP_CELLS];
int g_interior_route_marks[INTERIOR_MAP_CELLS];
int g_visible_map_objects[VISIBLE_MAP_OBJECT_INTS];

GameStateRecord g_game_state;

int g_current_area_map;
int g_current_interior;
int g_world_camera_x;
int g_world_camera_y;
int g_local_camera_x;
int g_local_camera_y;
int g_arrival_scroll;
int g_entering_location;
int g_world_number = 1;
