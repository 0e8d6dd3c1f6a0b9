// The battle scene (SCENE_BATTLE) and its drawing.
#pragma once

// Runs the current battle until it ends (the end of battle sets g_scene to the scene to
// return to) or until quit.
void run_battle_scene();
// Draws one frame of the current battle (object layers, background, gauges, frame).
void draw_battle_scene();
