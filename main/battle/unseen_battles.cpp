#include "battle/unseen_battles.h"

#include <initializer_list>

#include "characters/organisation.h"
#include "shell/message_log.h"
#include "state/battle.h"

// PLACEHOLDER: advances every unseen battle and resolves its exchanges; nothing yet.
void run_unseen_battles() {}

// PLACEHOLDER: join_as_reinforcement; records its call in the message log until built.
void join_as_reinforcement(int reinforcement, int fighter) {
    (void)reinforcement;
    (void)fighter;
    add_log_message(0, "join_as_reinforcement");
}

// PLACEHOLDER: test_battle_flight of the battle transitions; a shown battle runs unseen when
// neither side's leader is in the player's party (no auto battle of overwhelming encounters
// yet).
int test_battle_flight() {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr || battle->mode != BATTLE_MODE_SHOWN) return 0;
    for (int side : {battle->side0, battle->side1}) {
        if (!is_battle_side_row(side)) continue;
        const int leader = g_battle_sides[side].slots[0].character;
        if (is_character_id(leader) && is_in_player_party(leader) == 1) return 0;
    }
    return 1;
}

// PLACEHOLDER: fade_battle_screen of the battle transitions; no fade yet.
void fade_battle_screen(int direction) { (void)direction; }

// PLACEHOLDER: run_battle_shutter of the battle transitions; no shutter yet.
void run_battle_shutter(int direction) { (void)direction; }
