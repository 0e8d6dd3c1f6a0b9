// Drawing of the map objects, map effects and ruler flags that the map views
// call between their cell passes. These belong to the map objects, map effects
// and map screens code; they are referenced weakly so that the views link and
// draw the terrain alone while that code is not part of the program, and call
// it as soon as it is.
#pragma once

// Runs and draws the map effects of one layer; flag 1 draws into a map canvas.
void draw_map_effects(int layer, int flag) __attribute__((weak));
// Draws the visible map objects of one draw layer; flag 1 draws into a map canvas.
void draw_map_objects_of_layer(int flag, int layer) __attribute__((weak));
// The painter's pass of the visible map objects of layer 0 (filter 0: fixtures and
// walkers, 1: residents, other: all), top to bottom.
void draw_map_objects_sorted(int filter, int flag) __attribute__((weak));
// The animated flag of a castle or town, tinted by the ruler's relation.
void draw_ruler_flag(int counter, int x, int ruler, int y, int size) __attribute__((weak));

namespace view_hooks {
inline void effects(int layer, int flag) {
    if (draw_map_effects) draw_map_effects(layer, flag);
}
inline void objects_of_layer(int flag, int layer) {
    if (draw_map_objects_of_layer) draw_map_objects_of_layer(flag, layer);
}
inline void objects_sorted(int filter, int flag) {
    if (draw_map_objects_sorted) draw_map_objects_sorted(filter, flag);
}
inline void ruler_flag(int counter, int x, int ruler, int y, int size) {
    if (draw_ruler_flag) draw_ruler_flag(counter, x, ruler, y, size);
}
}  // namespace view_hooks
