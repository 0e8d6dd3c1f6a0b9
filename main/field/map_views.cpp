#include "field/map_views.h"

// PLACEHOLDER: the full-layout world view (tilted strips, sky band, haze); draws nothing yet.
void draw_world_view() {}
// PLACEHOLDER: the narrow world view (flat cells); draws nothing yet.
void draw_world_view_narrow() {}
// PLACEHOLDER: the area-map view; draws nothing yet.
void draw_area_map_view() {}
// PLACEHOLDER: the interior view; draws nothing yet.
void draw_interior_map_view() {}
// PLACEHOLDER: the 26-frame screen fade to black (mode 0) or from black (mode 1);
// returns at once until the map views are built.
void play_screen_fade(int mode) {}
