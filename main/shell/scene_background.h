// The scene behind modal screens. Screens of every subsystem open over the running scene
// and redraw it each frame; the drawing itself belongs to the program's top
// (program/scene_background.cpp), which knows every scene's views.
#pragma once

// Redraws the running scene's background on the current drawing screen, by
// g_screen_mode; the first drawing step of every modal screen opened over the scene.
void draw_scene_background();

// The scene behind a modal box, menu or dialog: draw_scene_background and, over the area
// map, the world map and an interior, the party status boxes (mode 1) and the player
// panel; then the world minimap on the world map or the local minimap on an area map.
// Returns what the player panel reports under the pointer (99999: its message-log line),
// 0 when nothing or when no panel is drawn.
int draw_modal_scene_background();
