// The map views drawn behind the field (world, area map, interior) and the screen fade.
#pragma once

// The full-layout world view (settings word 21 = 0).
void draw_world_view();
// The narrow world view (settings word 21 = 1).
void draw_world_view_narrow();
// The area-map view and the interior view.
void draw_area_map_view();
void draw_interior_map_view();
// The screen fade: mode 0 fades to black, mode 1 fades in.
void play_screen_fade(int mode);
