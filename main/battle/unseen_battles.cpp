#include "battle/unseen_battles.h"

#include <initializer_list>

#include "battle/battle_end.h"
#include "characters/organisation.h"
#include "shell/message_log.h"
#include "state/battle.h"

// PLACEHOLDER: run_unseen_battles of the unseen battles; no rounds are fought yet: every
// unseen battle is ended undecided at its first pass (one pass every 181 world ticks), so
// its fighters are released and its rows freed. g_current_battle is left at 300.
void run_unseen_battles() {
    constexpr int PASS_TICKS = 181;
    for (int row = 1; row <= BATTLE_LAST_ALLOCATED; ++row) {
        BattleRecord& battle = g_battles[row];
        if (battle.kind <= 0 || battle.mode != BATTLE_MODE_UNSEEN) continue;
        g_current_battle = row;
        if (battle.cycle_61 == 0) {
            end_battle();
            continue;
        }
        battle.cycle_61 = battle.cycle_61 + 1 >= PASS_TICKS ? 0 : battle.cycle_61 + 1;
        if (battle.cycle_61 < 0) battle.cycle_61 = PASS_TICKS - 1;
    }
    g_current_battle = BATTLE_LAST_ALLOCATED + 1;
}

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

// PLACEHOLDER: pass_world_time_in_battle of the battle transitions; the world stands still
// during a shown battle until built.
void pass_world_time_in_battle() {}
