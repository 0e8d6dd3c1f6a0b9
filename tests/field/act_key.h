// The act key pressed on the field as a player presses it, and a battle for it to find ahead.
#pragma once

#include "field/scene/contact.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "state/battle.h"
#include "state/characters.h"

namespace field_test {

// Presses F for one frame, after a frame without it (a press needs one), lets it go again and
// acts on what lies ahead of the player.
inline void press_act_key() {
    headless::set_key(KEY_INPUT_F, false);
    ProcessMessage();
    update_input();
    headless::set_key(KEY_INPUT_F, true);
    ProcessMessage();
    update_input();
    headless::set_key(KEY_INPUT_F, false);
    act_ahead();
}

// An encounter in battle row 200: `first` leads side 200 and `second` side 201, each joined
// to his side.
inline void start_encounter(int first, int second) {
    g_characters[first].battle_join = 200 * 1000000;
    g_characters[second].battle_join = 200 * 1000000 + 1000;
    g_battles[200] = BattleRecord{};
    g_battles[200].kind = BATTLE_KIND_ENCOUNTER;
    g_battles[200].side0 = 200;
    g_battles[200].side1 = 201;
    g_battle_sides[200].slots[0].character = first;
    g_battle_sides[201].slots[0].character = second;
}

}  // namespace field_test
