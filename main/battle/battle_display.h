// What the battle rules ask of the battle screen: a short pause of the display, so that the
// player sees a message (a lost purse, a boss's outburst) before the battle goes on, the
// transitions into and out of a shown battle, and the release of the shown battle's pictures
// when it ends. The battle screen installs the drawing; where none is installed (the world
// running without a frame) they do nothing.
#pragma once

// Runs count frames (at least one) of 30 ms that only redraw the scene; kind 1 adds the
// party status boxes, kind 2 the boxes and the player panel. Returns early when the game
// quits.
void wait_frames(int kind, int count);
// Frees the pictures the shown battle loaded (backdrop, terrain strip, overlay, the
// captured field band).
void delete_battle_pictures();

// Six frames redrawing the scene, a red box over the middle band in the first three.
void flash_auto_battle();
// 18 frames (one at battle speed 1) darkening the middle band going in (direction 0) or
// lightening it going out (1; nothing with skip_transitions). Going in, the darkened band
// (0, 86)..(1024, 650) is captured as the battle's middle band picture.
void fade_battle_screen(int direction);
// Eleven frames of the battle view seen through a horizontal slit that opens (direction 0)
// or closes (1); nothing with skip_transitions.
void run_battle_shutter(int direction);

struct BattleDisplayHooks {
    void (*pause)(int kind, int count);
    void (*release_pictures)();
};
struct BattleTransitionHooks {
    void (*flash_auto)();
    void (*fade)(int direction);
    void (*shutter)(int direction);
};
// Installs the screen's side of the two calls (nullptr members do nothing); returns the
// hooks it replaces.
BattleDisplayHooks set_battle_display_hooks(BattleDisplayHooks hooks);
BattleTransitionHooks set_battle_transition_hooks(BattleTransitionHooks hooks);
