/*
 * Decides when the current battle is over and unwinds it. test_battle_result stores the outcome in
 * the battle row, and end_battle reads it there, takes spoils and counts kills while the units
 * still fill both sides, then has write_back_battle reward the winners and return the fighters to
 * the world. After that it restores the screen, settles a siege or hunt and clears the row. The
 * write-back functions find the battle through g_current_battle, so that index has to stay valid
 * until the last step.
 */
#include "battle/battle_end.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "battle/aftermath.h"
#include "battle/battle_display.h"
#include "battle/battle_grid.h"
#include "battle/party_services.h"
#include "battle/spoils.h"
#include "battle/timing_inputs.h"
#include "battle/unseen_battles.h"
#include "campaigns/followers.h"
#include "campaigns/marches.h"
#include "characters/character_tables.h"
#include "characters/monster_zones.h"
#include "characters/relations.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "government/soldier_units.h"
#include "government/territory_economy.h"
#include "items/arts.h"
#include "kit/kit.h"
#include "shell/bgm.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "talk/hunt_targets.h"
#include "talk/street_talk.h"
#include "talk/tasks.h"

namespace {

constexpr int BATTLE_ONLY_STATUSES[] = {STATUS_STUN,  STATUS_PANIC, STATUS_SLEEP, STATUS_WEAPON, STATUS_PTV,
                                        STATUS_REGEN, STATUS_SSPD,  STATUS_DELAY, STATUS_HAIGHT};
constexpr int ITEM_ART_FIRST_SLOT = 16;
constexpr int ITEM_ART_LAST_SLOT = 23;
constexpr int DEFENDED_THP_FLOOR = 500;

int sides_of(const BattleRecord& b, int out[2]) {
    out[0] = b.side0;
    out[1] = b.side1;
    return 2;
}

// The unit of the character in the current battle, or nullptr (a stale battle_unit of an
// earlier battle names no unit here).
BattleUnitRecord* current_unit_of(int c) {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr) return nullptr;
    const int code = g_characters[c].battle_unit;
    const int side = unit_code_side(code);
    if (side != b->side0 && side != b->side1) return nullptr;
    BattleUnitRecord* u = find_battle_unit(code);
    // The unit must still name this character, since the slot may by now be empty or hold another
    // one.
    return u != nullptr && u->character == c ? u : nullptr;
}

// Resets only the millions part of each listed unit's status; the list itself stays as it is, and
// closing its gaps is left to the callers.
void release_follower_units(int c) {
    const FollowerListRecord& list = g_followers[c];
    for (int k = 0; k < FOLLOWER_SLOTS; ++k) {
        const int unit = list.units[k];
        if (unit < 1 || unit > SOLDIER_UNIT_LAST) continue;
        g_soldier_units[unit].status = set_millions_part(g_soldier_units[unit].status, 0);
    }
}

bool has_followers(int c) { return g_followers[c].count > 0; }

// A soldier-unit fighter returns its condition to its soldier unit, or the unit is
// deleted when the fighter ended at 0 HP.
void write_back_soldier_fighter(int c, const BattleUnitRecord* u) {
    const int unit = g_characters[c].profile_id;
    if (unit < 1 || unit > SOLDIER_UNIT_LAST || g_soldier_units[unit].type_owner <= 0) return;
    CharacterStatsRecord& s = g_character_stats[c];
    SoldierUnitRecord& su = g_soldier_units[unit];
    // A fighter that left the field, or one with no unit in this battle whose status part is 2 and
    // whose HP is gone, is put back to an eighth of its maximum (80 gives 10). This must precede
    // the HP test below, which would otherwise delete its soldier unit.
    if ((u != nullptr && u->down_state == UNIT_OUT_OF_FIELD) ||
        (u == nullptr && millions_part(su.status) == 2 && s.current_hp <= 0))
        s.current_hp = s.max_hp / 8;
    if (s.current_hp <= 0) {
        delete_soldier_unit(unit);
        return;
    }
    store_soldier_unit_condition(c, 1);
    su.status = set_millions_part(su.status, 0);
}

// A defended place: the siege ends, the town keeps at least 500 THp, the captain's march
// ends and he is erased.
void settle_defended_place(const BattleRecord& b, int result) {
    const int captain = b.garrison_captain;
    const int place = battle_home_place_row(b);
    if (place >= 1 && place < AREA_PLACE_ROWS && place < PLACE_ECONOMY_ROWS) {
        g_place_economy[place].under_siege = 0;
        int& word = g_area_places[place].population;
        // The lower four digits of population hold the THp, so only they are raised: 1230123
        // becomes 1230500, while 1230800 stays.
        if (word % 10000 < DEFENDED_THP_FLOOR) word = word - word % 10000 + DEFENDED_THP_FLOOR;
    }
    if (is_character_id(captain)) {
        // The march ends while the captain still exists, because both calls work from his
        // character id.
        end_march(captain, 2);
        erase_character(captain);
    }
    // Runs after the siege flag and the population have changed, so that the totals take in the
    // new values.
    recompute_territory_economy();
    // The log line is for battles the player did not watch: side 1 must have won, at a place whose
    // ruler is also the ruler of the player's force.
    if (b.mode == BATTLE_MODE_UNSEEN && result == BATTLE_RESULT_SIDE1_WON && place >= 1 &&
        place < AREA_PLACE_ROWS && g_area_places[place].ruler == get_force_ruler(g_player)) {
        play_se(102, 0);
        char line[128];
        std::snprintf(line, sizeof line, "%sの守備軍が防衛に成功しました。", g_place_names[place]);
        add_log_message(LOG_KIND_GAIN, line);
    }
}

}  // namespace

int test_battle_result() {
    BattleRecord* battle = find_current_battle();
    // No verdict is given while a unit is acting, so the result is only written between actions.
    if (battle == nullptr || find_acting_unit() != 0) return 0;
    bool alive[2] = {false, false};
    int sides[2];
    sides_of(*battle, sides);
    for (int i = 0; i < 2; ++i) {
        // Waiting reserves keep a side alive even when none of its units on the field is still
        // fighting.
        alive[i] = battle->reserves[i] > 0;
        if (!is_battle_side_row(sides[i])) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& unit = g_battle_sides[sides[i]].slots[slot];
            if (unit.character != 0 && unit.down_state == UNIT_FIGHTING) alive[i] = true;
        }
    }
    if (alive[0] && alive[1]) return 0;
    // At most one side is alive here; with both gone, the result is BATTLE_RESULT_NEITHER.
    battle->result = alive[0]   ? BATTLE_RESULT_SIDE0_WON
                     : alive[1] ? BATTLE_RESULT_SIDE1_WON
                                : BATTLE_RESULT_NEITHER;
    return battle->result;
}

int end_battle() {
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr) {
        g_current_battle = 0;
        return 0;
    }
    // The result, the sides and the leaders are copied now, because the write-back empties the
    // unit slots and the row itself is cleared before the return.
    const int result = battle->result;
    const bool shown = battle->mode != BATTLE_MODE_UNSEEN;
    const int side0 = battle->side0;
    const int side1 = battle->side1;
    const int first_leader = is_battle_side_row(side0) ? g_battle_sides[side0].slots[0].character : 0;
    const int second_leader = is_battle_side_row(side1) ? g_battle_sides[side1].slots[0].character : 0;
    // Read now: the write-back may erase the second leader (a spawned hunt target).
    const int hunt_task = is_character_id(second_leader) ? g_characters[second_leader].removal_timer : 0;
    // Rows still running undo what they changed outside themselves before the units go.
    if (shown) clean_up_battle_objects();

    // Spoils and kills come before the write-back, which clears the slots and can erase the beaten
    // characters.
    if (battle->kind != BATTLE_KIND_MOCK) take_battle_spoils();
    if (shown) run_battle_shutter(1);
    collect_battle_kills(side1, side0);
    collect_battle_kills(side0, side1);
    if (battle->kind == BATTLE_KIND_ENCOUNTER && result == BATTLE_RESULT_SIDE0_WON &&
        is_character_id(first_leader))
        thin_zone_monsters(first_leader);
    write_back_battle();
    // The write-back may have deleted soldier units or erased characters, so the follower lists
    // are closed up only after it.
    compact_all_follower_lists();
    if (shown) {
        delete_battle_pictures();
        for (BattleObjectRecord& o : g_battle_objects) o = BattleObjectRecord{};
        for (char* line : g_battle_banner_texts) std::strcpy(line, "0");
        play_location_bgm(g_player_location, 0, 0);
        // The scene and screen mode to return to are worked out from the battle row, so this must
        // happen before the row is cleared.
        g_scene = battle_return_scene(*battle);
        g_screen_mode = battle_return_screen_mode(*battle);
        fade_battle_screen(1);
        update_tasks(1);
    }
    if (battle->garrison_captain > 0) settle_defended_place(*battle, result);
    // The second leader's removal_timer is read as a task row. The range test and the kind test
    // below screen out values that name no lair or robber hunt.
    if (result == BATTLE_RESULT_SIDE0_WON && hunt_task >= 1 && hunt_task <= TASK_LAST) {
        const int kind = millions_part(g_tasks[hunt_task].code);
        if (kind == TASK_KIND_CLEAR_LAIR || kind == TASK_KIND_ERRAND_ROBBER_HUNT)
            defeat_hunt_target(hunt_task);
        update_tasks(1);
    }
    std::memset(battle, 0, BATTLE_ROW_CLEARED_INTS * sizeof(int));
    g_current_battle = 0;
    return result;
}

void write_back_battle() {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return;
    const int result = battle->result;
    int sides[2];
    sides_of(*battle, sides);
    // wiped becomes 1 only if no character in the loser's slots has HP left; a single one that got
    // away with HP sets it to 0. It is computed before any write-back, since that can change HP or
    // erase the character. When neither side won, it stays 0.
    int wiped = 0;
    if (result == BATTLE_RESULT_SIDE0_WON || result == BATTLE_RESULT_SIDE1_WON) {
        const int loser = sides[result == BATTLE_RESULT_SIDE0_WON ? 1 : 0];
        wiped = 1;
        if (is_battle_side_row(loser))
            for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
                const int c = g_battle_sides[loser].slots[slot].character;
                if (is_character_id(c) && g_character_stats[c].current_hp > 0) wiped = 0;
            }
    }
    // Rewards first, over the full sides, so that every winner can share affinity with
    // every other member before any slot is freed.
    for (int side : sides) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            // side_flag counts from 0 and the result from 1, so result 2 rewards the units with
            // flag 1.
            if (!is_character_id(u.character) || u.side_flag != result - 1) continue;
            apply_battle_reputation(u.character, 0, wiped);
            share_win_affinity(side, slot);
        }
    }
    for (int side : sides) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            // The slot is zeroed only after the character is written back, because
            // write_back_character looks its unit up in that slot.
            if (is_character_id(u.character)) write_back_character(u.character);
            std::memset(&u, 0, BATTLE_ROW_CLEARED_INTS * sizeof(int));
        }
    }
    // Reserves that never entered the field.
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state <= 0 || character_battle_hold(ch) <= 0 ||
            battle_join_row(ch.battle_join) != g_current_battle)
            continue;
        // Reputation reads the joined side, which the write-back clears.
        if (battle_join_side_flag(ch.battle_join) + 1 == result) apply_battle_reputation(c, 0, wiped);
        write_back_character(c);
        // write_back_character returns early for a template character, before its own follower
        // release, so one that stays in the world has its followers released here.
        if (has_followers(c)) {
            release_follower_units(c);
            compact_follower_list(c);
        }
    }
}

void write_back_character(int character) {
    if (!is_character_id(character)) return;
    const int c = character;
    CharacterRecord& ch = g_characters[c];
    const BattleRecord* battle = find_current_battle();
    // Null for a reserve that never entered, so each use below has to allow for it.
    const BattleUnitRecord* u = current_unit_of(c);
    ch.march_state = set_millions_part(ch.march_state, 0);
    ch.battle_join = 0;
    ch.step_counters = set_millions_part(ch.step_counters, 0);
    // Applies only to the leader of a party who had a unit on the winning side and whose march
    // kind is 1; the lower digits of busy_countdown are kept.
    if (ch.party == c && u != nullptr && character_march_kind(ch) == 1 && battle != nullptr &&
        u->side_flag == battle->result - 1)
        ch.busy_countdown = set_millions_part(ch.busy_countdown, 50);

    if (ch.kind == CHARACTER_KIND_TEMPLATE) {
        // The identity of a template character is its unit type plus 10000, so 10042 means type
        // 42.
        const int type = ch.identity - 10000;
        if (type >= 1 && type <= UNIT_TYPE_LAST &&
            g_unit_types[type].unit_class == UNIT_CLASS_SPECIAL_MONSTER) {
            const int place = get_location_place(ch.location);
            if (place >= 1 && place < AREA_PLACE_ROWS) {
                int& ecology = g_area_places[place].ecology;
                // Takes one off the ecology pair of the place and holds it within 0..5: 3 becomes
                // 2, 0 stays 0, and 9 becomes 5.
                const int pair = ten_thousands_pair(ecology) - 1;
                ecology = set_ten_thousands_pair(ecology, pair < 0 ? 0 : (pair > 5 ? 5 : pair));
            }
        }
        // Must come before the erasing, because it reads the fighter's profile_id and HP to update
        // the soldier unit.
        write_back_soldier_fighter(c, u);
        // A template character survives only if it has a map object and its stay is not 2.
        if (!(ch.map_object > 0 && ch.stay != 2)) erase_character(c);
        return;
    }
    for (int status : BATTLE_ONLY_STATUSES) set_character_status(c, status, 0);
    for (int slot = ITEM_ART_FIRST_SLOT; slot <= ITEM_ART_LAST_SLOT; ++slot)
        clear_art_record(g_art_names[c][slot], &g_arts[c][slot], g_art_descriptions[c][slot]);
    // Only the units are released here; end_battle compacts all follower lists once the write-back
    // is done.
    if (has_followers(c)) release_follower_units(c);
}

void share_win_affinity(int side, int slot) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return;
    const int b = g_battle_sides[side].slots[slot].character;
    if (!is_character_id(b)) return;
    for (int other = 0; other < BATTLE_SIDE_USED_SLOTS; ++other) {
        const int c = g_battle_sides[side].slots[other].character;
        if (other == slot || !is_character_id(c)) continue;
        // Each other member gets a separate roll of about one in four. write_back_battle calls
        // this for each winner, so a pair is rolled twice, once in each direction.
        if (GetRand(1024) < 256) raise_affinity_by_charm(b, c, 5);
    }
}
