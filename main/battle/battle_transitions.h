// The screens around a shown battle: the red flash of an automatic battle, the fade of the
// field screen before and after the battle, and the shutter that opens and closes the view.
#pragma once

#include "battle/battle_display.h"

// The drawing of flash_auto_battle, fade_battle_screen and run_battle_shutter
// (battle/battle_display.h); the battle view installs them before main runs.
// Six frames redrawing the scene, a red box over the middle band in the first three.
void draw_flash_auto_battle();
// 18 frames (one at battle speed 1) darkening the middle band going in (direction 0) or
// lightening it going out (1; nothing with skip_transitions). Going in, the darkened band
// (0, 86)..(1024, 650) is captured as the battle's middle band picture.
void draw_battle_fade(int direction);
// Eleven frames of the battle view seen through a horizontal slit that opens (direction 0)
// or closes (1); nothing with skip_transitions.
void draw_battle_shutter(int direction);
// The slit of frame k (0 .. 10) of the shutter: its height h (0 .. 380) and top y.
void battle_shutter_slit(int direction, int k, int* y, int* h);
