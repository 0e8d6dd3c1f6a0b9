// The minimaps of the world map and of the area maps.
#pragma once

// Draws the world minimap; returns 0.
int draw_world_minimap();
// Draws the minimap of the current area map; returns 0.
int draw_local_minimap();
