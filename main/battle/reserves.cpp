#include "battle/reserves.h"

#include "state/battle.h"
#include "state/characters.h"

// PLACEHOLDER: count_battle_reserves of the reserves and summons; counts the characters
// waiting in reserve (march digit 2) with HP left whose battle_join names the current
// battle, without their soldier units.
void count_battle_reserves() {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return;
    battle->reserves[0] = 0;
    battle->reserves[1] = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state == CHARACTER_STATE_EMPTY || ch.state == CHARACTER_STATE_GONE) continue;
        if (character_battle_hold(ch) != 2 || g_character_stats[c].current_hp <= 0) continue;
        if (battle_join_row(ch.battle_join) != g_current_battle) continue;
        const int flag = battle_join_side_flag(ch.battle_join);
        if (flag == 0 || flag == 1) ++battle->reserves[flag];
    }
}

// PLACEHOLDER: bring_in_reserves of the reserves and summons; no reserve enters until built.
void bring_in_reserves() {}
