#include "battle/battle_end.h"

#include <cstring>
#include <initializer_list>

#include "battle/battle_loop.h"
#include "battle/party_services.h"
#include "battle/timing_inputs.h"
#include "campaigns/followers.h"
#include "characters/character_tables.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/government.h"

namespace {

// The character leaves the battle: no longer held or joined. A temporary soldier fighter
// made for this battle writes its condition back into its soldier unit and is erased.
void release_fighter(int c) {
    CharacterRecord& ch = g_characters[c];
    ch.march_state = set_millions_part(ch.march_state, 0);
    ch.battle_join = 0;
    const int unit = ch.profile_id;
    if (ch.kind != CHARACTER_KIND_TEMPLATE || unit < 1 || unit > SOLDIER_UNIT_LAST) return;
    if (g_soldier_units[unit].type_owner <= 0) return;
    store_soldier_unit_condition(c, 1);
    g_soldier_units[unit].status = set_millions_part(g_soldier_units[unit].status, 0);
    erase_character(c);
}

}  // namespace

// PLACEHOLDER: end_battle of the end of battle; no spoils, rewards or write-back of the
// characters yet: it releases the fighters, frees the battle's rows and restores the scene.
int end_battle() {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr) {
        g_current_battle = 0;
        return 0;
    }
    const int result = battle->result;
    const bool shown = battle->mode != BATTLE_MODE_UNSEEN;
    // Rows still running undo what they changed outside themselves before the units go.
    if (shown) clean_up_battle_objects();
    for (int side : {battle->side0, battle->side1}) {
        if (!is_battle_side_row(side)) continue;
        const int leader = g_battle_sides[side].slots[0].character;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
            if (is_character_id(unit.character)) release_fighter(unit.character);
            std::memset(&unit, 0, BATTLE_ROW_CLEARED_INTS * sizeof(int));
        }
        if (is_character_id(leader)) compact_follower_list(leader);
    }
    if (shown) {
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        for (char* line : g_battle_banner_texts) std::strcpy(line, "0");
        g_scene = battle_return_scene(*battle);
        g_screen_mode = battle_return_screen_mode(*battle);
    }
    std::memset(battle, 0, BATTLE_ROW_CLEARED_INTS * sizeof(int));
    g_current_battle = 0;
    return result;
}

// PLACEHOLDER: test_battle_result of the end of battle; the side-alive rule only: a side is
// alive with a reserve waiting or a fighting unit; nothing is decided while a unit acts.
int test_battle_result() {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr || find_acting_unit() != 0) return 0;
    bool alive[2] = {false, false};
    const int sides[2] = {battle->side0, battle->side1};
    for (int i = 0; i < 2; ++i) {
        alive[i] = battle->reserves[i] > 0;
        if (!is_battle_side_row(sides[i])) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& unit = g_battle_sides[sides[i]].slots[slot];
            if (unit.character != 0 && unit.down_state == UNIT_FIGHTING) alive[i] = true;
        }
    }
    if (alive[0] && alive[1]) return 0;
    battle->result = alive[0] ? BATTLE_RESULT_SIDE0_WON : alive[1] ? BATTLE_RESULT_SIDE1_WON : BATTLE_RESULT_NEITHER;
    return battle->result;
}
