/*
 * Passes display requests of the battle rules on to two sets of function pointers, one for pauses
 * and picture release, one for transitions. Both sets start out null, and each request tests its
 * own pointer before calling it.
 */
#include "battle/battle_display.h"

namespace {

BattleDisplayHooks g_display_hooks = {nullptr, nullptr};
BattleTransitionHooks g_transition_hooks = {nullptr, nullptr, nullptr};

}  // namespace

void wait_frames(int kind, int count) {
    if (g_display_hooks.pause != nullptr) g_display_hooks.pause(kind, count);
}

void delete_battle_pictures() {
    if (g_display_hooks.release_pictures != nullptr) g_display_hooks.release_pictures();
}

// Replaces the whole set, so a caller changing one hook must carry over the other; passing the
// returned set back restores it.
BattleDisplayHooks set_battle_display_hooks(BattleDisplayHooks hooks) {
    const BattleDisplayHooks old = g_display_hooks;
    g_display_hooks = hooks;
    return old;
}

void flash_auto_battle() {
    if (g_transition_hooks.flash_auto != nullptr) g_transition_hooks.flash_auto();
}

void fade_battle_screen(int direction) {
    if (g_transition_hooks.fade != nullptr) g_transition_hooks.fade(direction);
}

void run_battle_shutter(int direction) {
    if (g_transition_hooks.shutter != nullptr) g_transition_hooks.shutter(direction);
}

BattleTransitionHooks set_battle_transition_hooks(BattleTransitionHooks hooks) {
    const BattleTransitionHooks old = g_transition_hooks;
    g_transition_hooks = hooks;
    return old;
}
