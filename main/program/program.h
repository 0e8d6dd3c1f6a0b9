// The program's top: the entry point, the start-up sequence and the scene loop, which
// hands control to one scene handler at a time (by g_scene) until the player quits.
//
// WinMain reads the settings, opens the window, creates the fonts, starts the clocks,
// reads the profile and binds the keys; run_game loads every shared picture and sound,
// the vocabulary and the master data, then runs the scene loop.
#pragma once

#include "shell/run_state.h"

// The program entry: -1 when the kit cannot be initialised, else 0 after the scene loop.
int WinMain();
// Loads the shared pictures, sounds and data, then runs the scene loop.
void run_game();
// The scene loop: one handler per turn by g_scene until the window closes or a quit.
void run_scene_loop();

// Tests only: when set, the scene loop calls this instead of the real scene handler
// (field, title, battle, test battle) of the scene code passed. Never set by the game.
extern void (*g_scene_handler_hook)(int scene);
