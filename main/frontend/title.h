// The title scene (SCENE_TITLE).
#pragma once

// The two title pictures, loaded by the title scene and drawn behind its sub-screens
// by draw_scene_background in SCREEN_TITLE_SUB; -1 while not loaded.
extern int g_title_pictures[2];

// Runs the title until a new or loaded game sets g_scene to SCENE_FIELD, the player
// chooses to end (g_quit_requested), or the window closes.
void run_title_scene();
