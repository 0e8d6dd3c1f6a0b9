// The battle scene (SCENE_BATTLE): its frame loop, the spectator loop, the action lock and
// the player's steps on the grid; and the screen services the battle code shares.
#pragma once

#include "battle/battle_grid.h"
#include "battle/battle_display.h"
#include "battle_objects/caption_banner.h"

// Runs the current battle until the victory test decides it (returns BattleRecord.result,
// 1 .. 3) or the game quits (returns the last result read).
int run_battle_scene();
// Runs while the player's character is not on the field: returns when the battle is
// decided, when the player enters, or when the game quits.
void run_spectator_loop();
// One frame of the battle scene after the frame clock and input (steps 3 to 13); returns
// the battle's result when the victory test decided it, else 0. run_battle_scene calls it
// once per 30-ms frame after battle_scene_begin; tests step it directly.
int battle_scene_frame();
// The loop state of run_battle_scene: player unit, cursor, art panel, cursor object.
void battle_scene_begin();
// The cursor cell of the running battle scene.
int battle_scene_cursor();
// The art page shown in the centre of the art panel (0 .. 4).
int battle_scene_page();

// Draws one frame of the current battle (object layers, background, gauges, frame).
void draw_battle_scene();
// The glow of the unit's actor and the squares on the cursor cell (tagged 6666).
void draw_cursor_squares(int unit, int cursor, int blink, int start);
