// The map views drawn behind the field (world, area map, interior), the shared
// cell drawing, the brightness of the views by hour and weather, the cameras,
// the darkness and daylight overlay, the visible-object list and the screen
// transitions.
#pragma once

struct MapCell;

// ---------------------------------------------------------------- world view
// The full-layout world view (settings word 21 = 0): the world drawn into a
// canvas and shown as 96 tilted strips under a sky band.
void draw_world_view();
// The narrow world view (settings word 21 = 1): the cells drawn flat.
void draw_world_view_narrow();

// One cell at pixel (x, y) of the current draw target. pass 1 draws tile layers
// 0 .. 7, pass 2 layer 8; clip 1 allows y beyond 639 (canvas drawing); the tints
// are RRRGGGBBB values or 0.
void draw_map_cell(const MapCell& cell, int x, int y, int pass, int clip, int ground_tint, int upper_tint);
// The bobbing link marker over the cell at (x, y).
void draw_cell_marker(int y, int x, int clip);
// 1 when code is an area-map location whose place is not discovered yet.
int is_link_hidden(int code);
// Sets the drawing brightness of the map views by hour and weather.
void world_view_light();
// Brightness (R, G, B) of the views for an hour and weather (no dark-place test).
void world_view_light_values(int hour, int weather, int& r, int& g, int& b);
// Keeps both cameras inside their maps.
void clamp_camera();
// Centres the world camera (view 0) or the local camera (view 1) on the walker
// of the character's party leader.
void center_camera_on(int character, int view);
// One step (0 .. 23) of the zoom of the arrival scroll over the view band.
void capture_view_zoom(int step);
// The screen fade: mode 0 fades to black, mode 1 fades in.
void play_screen_fade(int mode);
// Developer drawing of the route marks (developer switch 24 only).
void draw_route_debug(int kind);

// The strip geometry of the full-layout world view for arrival scroll a and
// strip k (0 .. 95): alpha after the strip's rise (capped at 255), height, inset.
struct WorldViewStrip {
    int alpha;
    int height;
    int inset;
};
constexpr int WORLD_VIEW_STRIPS = 96;
// Top y of the first strip for arrival scroll a.
int world_view_strip_top(int a);
// Fills strips[0 .. 95] for arrival scroll a.
void world_view_strips(int a, WorldViewStrip* strips);

// ---------------------------------------------------------------- area map and interior
void draw_area_map_view();
void draw_interior_map_view();
// Darkness or daylight over the view band; the last step of all three map views.
void draw_light_overlay();
// Light state of a location: 0 open air at night, 1 open air by day, 2 under a
// roof by day, 3 dark.
int get_location_light(int code);
// Fills g_visible_map_objects with the objects of the map of code.
void rebuild_map_object_list(int code);
// Makes the shadow object below a door; the new row or 0.
int make_door_twin(int map, int kind, int cell);
