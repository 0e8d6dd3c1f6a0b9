// The new-game start: choosing the protagonist and setting up the world around him.
#pragma once

// Returns 1 when a game has been started (g_scene is SCENE_FIELD and the map is on
// screen), 0 when the player cancelled the choice or the program is quitting.
int start_new_game();

// The world set-up once the protagonist stands in SCRATCH_CHARACTER: moves him into
// row 1, populates the world, makes the dungeons, rebuilds every derived table, puts
// the camera and the music on his start location and sets g_scene to SCENE_FIELD.
// registered: 0 for a protagonist made in the editor, 1 for an imported one.
void set_up_new_game(int registered);

// Test seam: when set, called with the number (1 .. 38) of each set-up step as it begins.
extern void (*g_new_game_step_trace)(int step);
