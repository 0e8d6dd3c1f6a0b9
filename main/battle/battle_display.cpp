#include "battle/battle_display.h"

namespace {

BattleDisplayHooks g_display_hooks = {nullptr, nullptr};

}  // namespace

void wait_frames(int kind, int count) {
    if (g_display_hooks.pause != nullptr) g_display_hooks.pause(kind, count);
}

void delete_battle_pictures() {
    if (g_display_hooks.release_pictures != nullptr) g_display_hooks.release_pictures();
}

BattleDisplayHooks set_battle_display_hooks(BattleDisplayHooks hooks) {
    const BattleDisplayHooks old = g_display_hooks;
    g_display_hooks = hooks;
    return old;
}
