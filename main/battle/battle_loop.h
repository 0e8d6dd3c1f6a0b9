// The battle scene (SCENE_BATTLE) and its drawing.
#pragma once

// Runs the current battle until it ends (the end of battle sets g_scene to the scene to
// return to) or until quit.
void run_battle_scene();
// Draws one frame of the current battle (object layers, background, gauges, frame).
void draw_battle_scene();
// The unit code of the unit holding the action lock (its art effect runs, or its wait
// counter is 25 or more), 0 when nobody acts.
int find_acting_unit();
// Shows a sliding banner with the text for a side; the banner's battle object row, 0 when
// none could be shown.
int show_battle_banner(int side, const char* text, int heading);
// Runs count frames (at least one) of 30 ms that only redraw the scene; kind 1 adds the
// party status boxes, kind 2 the boxes and the player panel. Returns early when the game
// quits.
void wait_frames(int kind, int count);

// The grid cursor of the battle view: the cell after this frame's cursor keys (W, A, S, D
// and the sticks; every frame while Shift is held), moves that would leave the row or the
// grid refused.
int move_grid_cursor(int cell);
// The grid cell under the pointer (sound effect 0), or the given cell when the pointer is
// outside the grid.
int click_grid_cell(int cell);
// The character of the player-controlled unit of the current battle (its unit code stored
// in BattleRecord.player_unit), 0 when none.
int find_player_unit();
// Marks the cursor cell of the battle grid for the unit.
void draw_cursor_squares(int unit, int cursor, int blink, int start);
