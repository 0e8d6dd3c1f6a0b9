// What the battle rules ask of the battle screen: a short pause of the display, so that the
// player sees a message (a lost purse, a boss's outburst) before the battle goes on, and the
// release of the shown battle's pictures when it ends. The battle screen installs the
// drawing; where none is installed (the world running without a frame) both do nothing.
#pragma once

// Runs count frames (at least one) of 30 ms that only redraw the scene; kind 1 adds the
// party status boxes, kind 2 the boxes and the player panel. Returns early when the game
// quits.
void wait_frames(int kind, int count);
// Frees the pictures the shown battle loaded (backdrop, terrain strip, overlay, the
// captured field band).
void delete_battle_pictures();

struct BattleDisplayHooks {
    void (*pause)(int kind, int count);
    void (*release_pictures)();
};
// Installs the screen's side of the two calls (nullptr members do nothing); returns the
// hooks it replaces.
BattleDisplayHooks set_battle_display_hooks(BattleDisplayHooks hooks);
