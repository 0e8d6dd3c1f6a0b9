// The minimaps of the world map and of the area maps, and their dots, icons and
// the player's spot.
#pragma once

struct MapCell;

// Draws the world minimap; returns 0.
int draw_world_minimap();
// Draws the minimap of the current area map and marks the cells around the
// player explored; returns 0.
int draw_local_minimap();
// One screen pixel in the colour of a terrain kind.
void draw_minimap_dot(int terrain_kind, int y, int x);
// An 8 x 8 square in the colour of a terrain kind (legends).
void draw_terrain_swatch(int terrain_kind, int y, int x);
// The pulsing dot and the icon of a cell with a link; local 0 on the world minimap.
void draw_minimap_object(const MapCell& cell, int x, int y, int counter, int local);
// The player's glowing spot with his face.
void draw_minimap_player(int x, int y, int character, int counter);
// The palette pixel (x, y) of the colour of a terrain kind; false for a kind
// without a colour (drawn as nothing).
bool minimap_palette_pixel(int terrain_kind, int& x, int& y);
