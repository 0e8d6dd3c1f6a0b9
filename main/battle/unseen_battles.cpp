#include "battle/unseen_battles.h"

#include <cstdio>
#include <initializer_list>

#include "battle/battle_end.h"
#include "battle/battle_setup.h"
#include "battle/battle_display.h"
#include "battle/reserves.h"
#include "battle/unseen_rounds.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/world_clock.h"
#include "shell/bgm.h"
#include "shell/message_log.h"
#include "shell/numbers.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "world_ai/division_ai.h"
#include "world_ai/npc_ai.h"

namespace {

constexpr int SE_AUTO_BATTLE = 6;
constexpr int SE_FRIENDLY_ARRIVAL = 1;
constexpr int SE_HOSTILE_ARRIVAL = 96;
constexpr int REINFORCEMENT_AFFINITY = 20;
constexpr int AFFINITY_CAP = 999;
constexpr int MARCH_RESERVE = 2;

// Sides that cannot hurt each other (no art they can pay for, no hit that gets past the
// defence) would hold their people in an unseen battle for good: after this many rounds in a
// row in which no unit lost HP, fell, left or entered the field, the battle ends undecided
// and everybody goes back to the world. A status that holds a unit lasts fewer rounds.
constexpr int STALEMATE_ROUNDS = 100;
// Sides that can only scratch each other (one side's units out of ST, a healer on the other
// making good every scratch) lose HP now and then and so never count as quiet: after 240
// rounds in a row in which no unit fell, rose, left or entered the field (a pass every 181
// ticks, so about a game day), such a battle ends undecided too.
constexpr int SETTLED_ROUNDS = 240;
// A battle so ended leaves both sides as worn out as they were: met again at once, they would
// fight the same battle to the same end, day after day. The side leaders' search for an enemy
// and encounter check rest for the longest pause they know, so that the two go their ways
// first.
constexpr int UNDECIDED_PAUSE_TURNS = 99;

// Who stands on the field and how they fare, taken before a pass to see whether it moved
// the battle on.
struct FieldSnapshot {
    int character[2][BATTLE_SIDE_USED_SLOTS];
    int hp[2][BATTLE_SIDE_USED_SLOTS];
    int down[2][BATTLE_SIDE_USED_SLOTS];
    int reserves[2];
};

FieldSnapshot take_field_snapshot(const BattleRecord& b) {
    FieldSnapshot f{};
    const int sides[2] = {b.side0, b.side1};
    for (int i = 0; i < 2; ++i) {
        f.reserves[i] = b.reserves[i];
        if (!is_battle_side_row(sides[i])) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[sides[i]].slots[slot];
            f.character[i][slot] = u.character;
            f.down[i][slot] = u.down_state;
            f.hp[i][slot] = is_character_id(u.character) ? g_character_stats[u.character].current_hp : 0;
        }
    }
    return f;
}

// True when some unit fell, rose, left or entered since the snapshot, or, with hp_loss set,
// lost HP.
bool field_changed(const FieldSnapshot& before, const FieldSnapshot& now, bool hp_loss) {
    for (int i = 0; i < 2; ++i) {
        if (now.reserves[i] != before.reserves[i]) return true;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
            if (now.character[i][slot] != before.character[i][slot] ||
                now.down[i][slot] != before.down[i][slot] ||
                (hp_loss && now.hp[i][slot] < before.hp[i][slot]))
                return true;
    }
    return false;
}

// Strength of a unit for the overwhelming test: level x 10, x 2 only while at half HP or
// below when weighed for the own side.
int unit_strength(int c, bool own) {
    const CharacterStatsRecord& s = g_character_stats[c];
    const int level = g_characters[c].level;
    if (own && s.current_hp <= s.max_hp / 2) return level * 2;
    return level * 10;
}

int side_average(int side, bool own) {
    if (!is_battle_side_row(side)) return 0;
    int sum = 0, n = 0;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const int c = g_battle_sides[side].slots[slot].character;
        if (!is_character_id(c)) continue;
        sum += unit_strength(c, own);
        ++n;
    }
    return n > 0 ? sum / n : 0;
}

// The side row whose slots 0..24 hold the player; 0 when neither does.
int player_side(const BattleRecord& b) {
    for (int side : {b.side0, b.side1}) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
            if (g_player > 0 && g_battle_sides[side].slots[slot].character == g_player) return side;
    }
    return 0;
}

}  // namespace

int is_shown_battle_running() { return g_scene == SCENE_BATTLE ? 1 : 0; }

int is_overwhelming_side(int side, int battle) {
    if (!is_battle_row(battle) || !is_battle_side_row(side)) return 0;
    const BattleRecord& b = g_battles[battle];
    const int other = g_battle_sides[side].slots[0].side_flag == 0 ? b.side1 : b.side0;
    const int own = side_average(side, true);
    const int enemy = side_average(other, false);
    return ceil_percent(enemy, own) <= 10 ? 1 : 0;
}

int test_battle_flight() {
    const BattleRecord* battle = find_current_battle();
    if (battle == nullptr || battle->mode != BATTLE_MODE_SHOWN) return 0;
    bool player_in = false;
    for (int side : {battle->side0, battle->side1}) {
        if (!is_battle_side_row(side)) continue;
        const int leader = g_battle_sides[side].slots[0].character;
        if (is_character_id(leader) && is_in_player_party(leader) == 1) player_in = true;
    }
    if (!player_in) return 1;
    if (g_settings[SETTING_AUTO_BATTLE_OFF] >= 1 || battle->kind != BATTLE_KIND_ENCOUNTER) return 0;
    const int side = player_side(*battle);
    if (side == 0 || is_overwhelming_side(side, g_current_battle) != 1) return 0;
    play_se(SE_AUTO_BATTLE, SE_MODE_NORMAL);
    flash_auto_battle();
    return 1;
}

void pass_world_time_in_battle() {
    BattleGridCellRecord grid[BATTLE_GRID_CELLS];
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) grid[cell] = g_battle_grid[cell];
    const int current = g_current_battle;
    for (int tick = 0; tick < BATTLE_WORLD_TICKS; ++tick) {
        tick_npc_ai();
        step_map_actors();
        settle_moving_characters();
        advance_world_clock();
    }
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) g_battle_grid[cell] = grid[cell];
    g_current_battle = current;
}

void run_unseen_battles() {
    static UnseenPassContext context;
    for (int row = 1; row <= BATTLE_LAST_ALLOCATED; ++row) {
        BattleRecord& battle = g_battles[row];
        if (battle.kind <= 0 || battle.mode != BATTLE_MODE_UNSEEN) continue;
        g_current_battle = row;
        if (battle.cycle_61 == 0) {
            const FieldSnapshot before = take_field_snapshot(battle);
            run_unseen_battle_pass(context);
            int rested[2] = {};  // the side leaders of a battle that ends undecided
            if (battle.result == BATTLE_RESULT_RUNNING) {
                const FieldSnapshot after = take_field_snapshot(battle);
                battle.quiet_rounds = field_changed(before, after, true) ? 0 : battle.quiet_rounds + 1;
                battle.settled_rounds = field_changed(before, after, false) ? 0 : battle.settled_rounds + 1;
                if (battle.quiet_rounds >= STALEMATE_ROUNDS || battle.settled_rounds >= SETTLED_ROUNDS) {
                    battle.result = BATTLE_RESULT_NEITHER;
                    const int sides[2] = {battle.side0, battle.side1};
                    for (int i = 0; i < 2; ++i)
                        if (is_battle_side_row(sides[i]))
                            rested[i] = g_battle_sides[sides[i]].slots[0].character;
                }
            }
            if (battle.result > 0) {
                end_battle();
                for (int leader : rested)
                    if (is_character_id(leader) && g_characters[leader].state > 0)
                        set_march_pause(g_character_stats[leader], UNDECIDED_PAUSE_TURNS);
                continue;
            }
        }
        ++battle.cycle_61;
        if (battle.cycle_61 >= UNSEEN_PASS_TICKS) battle.cycle_61 = 0;
        if (battle.cycle_61 < 0) battle.cycle_61 = UNSEEN_PASS_TICKS - 1;
    }
    g_current_battle = BATTLE_LAST_ALLOCATED + 1;
}

void join_as_reinforcement(int reinforcement, int fighter) {
    if (!is_character_id(reinforcement) || !is_character_id(fighter)) return;
    const int join = g_characters[fighter].battle_join;
    const int row = battle_join_row(join);
    const int flag = battle_join_side_flag(join);
    // A stale or broken battle_join names no running battle.
    if (row < 1 || row > BATTLE_LAST_ALLOCATED || g_battles[row].kind <= 0 || (flag != 0 && flag != 1))
        return;
    g_current_battle = row;
    BattleRecord& battle = g_battles[row];
    const int joined = make_battle_join(row, flag);

    int leader = g_characters[reinforcement].party;
    if (!is_character_id(leader)) leader = reinforcement;
    int members[1 + PARTY_SLOTS];
    int n = 0;
    members[n++] = leader;
    for (int k = 1; k < PARTY_SLOTS; ++k) members[n++] = g_parties[leader].members[k];
    for (int k = 0; k < n; ++k) {
        const int m = members[k];
        if (!is_character_id(m)) continue;
        CharacterRecord& ch = g_characters[m];
        ch.battle_join = joined;
        ch.march_state = set_millions_part(ch.march_state, MARCH_RESERVE);
    }

    const bool player_party = is_in_player_party(leader) == 1;
    if (player_party && is_shown_battle_running() == 0) {
        battle.mode = BATTLE_MODE_SHOWN;
        g_bgm_battle_restart = 0;
        play_bgm(BGM_CHANNEL_BATTLE, battle.music, BGM_MODE_FULL, 0);
        fade_battle_screen(0);
        start_battle(1);
    } else {
        count_battle_reserves();
        if (battle.mode != BATTLE_MODE_UNSEEN) {
            const int player_flag = battle_join_side_flag(g_characters[g_player].battle_join);
            char line[128];
            if (g_player > 0 && battle_join_row(g_characters[g_player].battle_join) == row &&
                player_flag == flag) {
                play_se(SE_FRIENDLY_ARRIVAL, SE_MODE_NORMAL);
                std::snprintf(line, sizeof line, "%sが味方の援軍として参戦しました。",
                              g_character_names[reinforcement]);
                add_log_message(LOG_KIND_GAIN, line);
            } else {
                play_se(SE_HOSTILE_ARRIVAL, SE_MODE_NORMAL);
                std::snprintf(line, sizeof line, "%sが敵の援軍として参戦しました！",
                              g_character_names[reinforcement]);
                add_log_message(LOG_KIND_FAILURE, line);
            }
        }
    }
    change_affinity(REINFORCEMENT_AFFINITY, fighter, reinforcement, 0, AFFINITY_CAP);
}
