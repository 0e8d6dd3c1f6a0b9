// Unseen battles on the sample world: two warring lords' parties clash away from the player
// and the world clock resolves their battle round by round (reserves entering, a save and
// load in the middle, the write-back at the end); the player's overwhelming encounter runs
// unseen after the red flash; the player's party joins an unseen battle (fade in with its
// captured band, the shutter, the shown re-entry) in which one withdrawal succeeds and one
// fails; world time passes inside a shown battle. The pictures go to <build>/screens.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/battle_end.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle/battle_view.h"
#include "battle/unseen_battles.h"
#include "battle_objects/object_table.h"
#include "characters/creatures.h"
#include "field/scene/world_clock.h"
#include "frontend/save_fixture.h"
#include "frontend/save_load.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

constexpr int RULER_B = 31;
constexpr int RULER_C = 32;
constexpr int ROBBER = 470;

int plays_of(int effect) {
    int n = 0;
    for (const auto& c : headless::sound_calls())
        if (c.kind == headless::SoundCall::PLAY && c.handle == g_sound_effects[effect]) ++n;
    return n;
}

int used_log_lines() {
    int n = 0;
    while (n < MESSAGE_LOG_ROWS && std::strcmp(g_message_log[n], "0") != 0) ++n;
    return n;
}

int make_monster_party(std::initializer_list<int> types) {
    int leader = 0, k = 0;
    for (int type : types) {
        const int m = create_character_from_unit_type(type, 0);
        if (leader == 0) leader = m;
        g_characters[m].party = leader;
        g_characters[m].formation_cell = 10;
        g_parties[leader].members[k++] = m;
    }
    g_parties[leader].count = k;
    return leader;
}

int side_hp(int side) {
    int sum = 0;
    for (const BattleUnitRecord& u : g_battle_sides[side].slots)
        if (is_character_id(u.character)) sum += g_character_stats[u.character].current_hp;
    return sum;
}

// A temporary game folder over the sample world, so the save below lands there.
class UnseenBattlesWorld : public save_test::SaveGameFolder {
  protected:
    std::string shot(const char* name) const { return (out_dir_ / name).string(); }
};

TEST_F(UnseenBattlesWorld, LordsClashUnseenThePlayerFleesWeakFoesAndJoinsABattle) {
    place_player();
    headless::set_pump_callback(nullptr);
    ASSERT_GT(g_unit_types[32].level, 0);
    ASSERT_GT(g_unit_types[109].level, 0);
    ASSERT_EQ(g_art_types[196].effect_object_type, 231);

    // ---- two warring lords' parties, neither the player's: unseen from the start.
    const int log_before = used_log_lines();
    // The third ruler's soldier units come in wounded (a fifth of their HP), so the battle
    // is decided in a few dozen rounds.
    for (int u = 39901; u <= 39920; ++u)
        g_soldier_units[u].condition = set_millions_part(g_soldier_units[u].condition, 10);
    ASSERT_EQ(start_encounter_battle(RULER_B, RULER_C, ENCOUNTER_TYPE_ATTACK, 14), 0);
    const int row = g_current_battle;
    ASSERT_GT(row, 0);
    BattleRecord& b = g_battles[row];
    EXPECT_EQ(b.mode, BATTLE_MODE_UNSEEN);
    const int side0 = b.side0, side1 = b.side1;
    EXPECT_EQ(b.reserves[0] + b.reserves[1], 0);
    // A robber joins each side: reserves of an unseen battle, no log line.
    join_as_reinforcement(ROBBER, RULER_B);
    join_as_reinforcement(ROBBER + 1, RULER_C);
    EXPECT_EQ(b.reserves[0], 1);
    EXPECT_EQ(b.reserves[1], 1);
    EXPECT_EQ(character_battle_hold(g_characters[ROBBER]), 2);
    EXPECT_EQ(used_log_lines(), log_before);

    // The world clock's first tick runs the first pass (a round in which every art is still
    // cooling down from the battle start), and the reserves take free slots at once.
    const int hp_before = side_hp(side1);
    advance_world_clock();
    EXPECT_EQ(g_current_battle, 300);
    EXPECT_EQ(b.cycle_61, 1);
    EXPECT_EQ(unit_code_side(g_characters[ROBBER].battle_unit), side0);
    EXPECT_EQ(unit_code_side(g_characters[ROBBER + 1].battle_unit), side1);
    EXPECT_EQ(b.reserves[0] + b.reserves[1], 0);

    // Then a pass every 181 ticks, and nothing in between; saved and loaded mid-battle.
    bool saved = false, quiet_between = true;
    int passes = 1;
    for (int tick = 0; tick < 181 * 400 && b.kind != 0; ++tick) {
        const int cycle = b.cycle_61;
        const int hp = side_hp(side0) + side_hp(side1);
        run_unseen_battles();
        if (b.kind == 0) break;
        if (cycle == 0) ++passes;
        if (cycle == 0 && passes == 2) {
            EXPECT_LT(side_hp(side1), hp_before) << "the second round hits";
        }
        if (cycle != 0 && side_hp(side0) + side_hp(side1) != hp) quiet_between = false;
        if (!saved && passes == 3 && cycle == 90) {
            saved = true;
            const std::vector<char> battles(reinterpret_cast<char*>(g_battles),
                                            reinterpret_cast<char*>(g_battles) + sizeof g_battles);
            const std::vector<char> sides(reinterpret_cast<char*>(g_battle_sides),
                                          reinterpret_cast<char*>(g_battle_sides) + sizeof g_battle_sides);
            ASSERT_EQ(save_game(1), 1);
            std::memset(g_battles, 0, sizeof g_battles);
            std::memset(g_battle_sides, 0, sizeof g_battle_sides);
            ASSERT_EQ(load_game(1), 1);
            EXPECT_EQ(std::memcmp(battles.data(), g_battles, sizeof g_battles), 0);
            EXPECT_EQ(std::memcmp(sides.data(), g_battle_sides, sizeof g_battle_sides), 0);
        }
    }
    EXPECT_TRUE(saved);
    EXPECT_TRUE(quiet_between) << "HP changed between passes";
    EXPECT_GE(passes, 3);
    EXPECT_EQ(b.kind, 0) << "the battle was decided and ended";
    // Written back: nobody is held by the battle, every soldier unit is free again or gone.
    for (int c : {RULER_B, RULER_C, 60, 61, 62, ROBBER, ROBBER + 1}) {
        EXPECT_EQ(g_characters[c].battle_join, 0) << c;
        EXPECT_EQ(character_battle_hold(g_characters[c]), 0) << c;
    }
    for (int u : {1, 2, 3, 39901, 39910, 39920}) {
        if (g_soldier_units[u].type_owner != 0) {
            EXPECT_EQ(millions_part(g_soldier_units[u].status), 0) << u;
        }
    }
    for (int c = 500; c <= CHARACTER_LAST; ++c) {
        if (g_characters[c].state != 0 && g_characters[c].kind == CHARACTER_KIND_TEMPLATE) {
            EXPECT_NE(battle_join_row(g_characters[c].battle_join), row) << c;
        }
    }

    // ---- the player's overwhelming encounter: the red flash, then unseen (auto battle on).
    const int player = 1;
    g_player = player;
    set_clock_to_start_date();
    g_characters[player].level = 60;
    g_settings[SETTING_AUTO_BATTLE_OFF] = 0;
    headless::clear_sound_calls();
    const int slimes = make_monster_party({100, 100});
    test_support::script_keys({{25, KEY_INPUT_RETURN}}, {}, out_dir_);
    EXPECT_EQ(start_encounter_battle(player, slimes, ENCOUNTER_TYPE_RANDOM, 0), 0);
    headless::set_pump_callback(nullptr);
    const int encounter = g_current_battle;
    ASSERT_GT(encounter, 0);
    EXPECT_EQ(g_battles[encounter].mode, BATTLE_MODE_UNSEEN);
    EXPECT_EQ(plays_of(6), 1);
    for (int tick = 0; tick < 181 * 20 && g_battles[encounter].kind != 0; ++tick) run_unseen_battles();
    EXPECT_EQ(g_battles[encounter].kind, 0);
    EXPECT_GT(g_character_stats[player].current_hp, 0);
    test_support::script_keys({}, {{2, "unseen_red_flash.png"}}, out_dir_);
    flash_auto_battle();
    headless::set_pump_callback(nullptr);

    // ---- world time inside a shown battle: 31 ticks, one game minute; the grid is kept.
    {
        const int minute = g_clock_minute, hour = g_clock_hour;
        for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) g_battle_grid[cell].occupant = cell + 1;
        g_current_battle = 5;
        pass_world_time_in_battle();
        EXPECT_EQ((g_clock_hour * 60 + g_clock_minute) - (hour * 60 + minute), 1);
        EXPECT_EQ(g_current_battle, 5);
        for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell)
            EXPECT_EQ(g_battle_grid[cell].occupant, cell + 1);
        g_current_battle = 0;
    }

    // ---- the player's party joins ruler 31's unseen battle against monsters.
    const int monsters = make_monster_party({102, 101, 101});
    // Monsters that outlast the scripted frames below.
    for (int m : g_parties[monsters].members)
        if (is_character_id(m)) g_character_stats[m].current_hp = g_character_stats[m].max_hp = 30000;
    ASSERT_EQ(start_encounter_battle(RULER_B, monsters, ENCOUNTER_TYPE_ATTACK, 14), 0);
    const int joined = g_current_battle;
    BattleRecord& j = g_battles[joined];
    ASSERT_EQ(j.mode, BATTLE_MODE_UNSEEN);
    g_characters[player].level = 10;
    int first_battle_pump = -1, withdraw_ok = -1, withdraw_failed = -1;
    int fled_state = -1, stayed_state = -1;
    const int join_pump = headless::pump_count();
    headless::set_pump_callback([&](int pump, int) {
        const int at = pump - join_pump;
        if (at == 17) headless::save_back_png(shot("unseen_fade_in.png").c_str());
        if (g_scene != SCENE_BATTLE) return;
        if (first_battle_pump < 0) {
            first_battle_pump = pump;
            // The captured middle band, as the battle screen shows it behind the view.
            headless::fill_back(0x000000);
            DrawGraph(0, 86, g_battle_pictures.middle_band, FALSE);
            headless::save_back_png(shot("unseen_fade_captured_band.png").c_str());
        }
        const int k = pump - first_battle_pump;
        if (k == 6) headless::save_back_png(shot("unseen_shutter_half_open.png").c_str());
        BattleRecord* live = find_current_battle();
        if (live == nullptr) return;
        const int monster_side = live->side1;
        BattleUnitRecord& first = g_battle_sides[monster_side].slots[1];
        BattleUnitRecord& second = g_battle_sides[monster_side].slots[2];
        auto withdraw = [&](BattleUnitRecord& u, int slot) {
            const int o = alloc_battle_object();
            BattleObjectRecord& r = g_battle_objects[o];
            r.type = 155;
            r.layer = EFFECT_LAYER_LOGIC;
            r.owner = make_unit_code(monster_side, slot);
            r.art_slot = 27;
            r.lifetime = BATTLE_OBJECT_PERMANENT;
            u.action_object = o;
        };
        if (k == 60) {
            live->kind = BATTLE_KIND_MOCK;  // a practice lets everyone get away
            withdraw(first, 1);
            withdraw_ok = 1;
        }
        if (k == 65) headless::save_back_png(shot("unseen_withdrawal.png").c_str());
        if (k == 75) {
            fled_state = first.down_state;
            live->kind = BATTLE_KIND_ATTACK;
            live->no_escape = 1;
            withdraw(second, 2);
            withdraw_failed = 1;
        }
        if (k == 90) {
            stayed_state = second.down_state;
            headless::save_back_png(shot("unseen_cell_pointer.png").c_str());
        }
        if (k == 92) {
            for (int side : {live->side0, live->side1})
                for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = u.action_object = 0;
            for (BattleUnitRecord& u : g_battle_sides[monster_side].slots)
                if (u.character != 0) u.down_state = UNIT_FALLEN;
            live->reserves[1] = 0;
        }
    });
    const int scene = g_scene;
    join_as_reinforcement(player, RULER_B);
    headless::set_pump_callback(nullptr);
    EXPECT_GT(first_battle_pump, 0) << "the battle was shown";
    EXPECT_EQ(withdraw_ok, 1);
    EXPECT_EQ(withdraw_failed, 1);
    EXPECT_EQ(fled_state, UNIT_OUT_OF_FIELD);
    EXPECT_EQ(stayed_state, UNIT_FIGHTING);
    EXPECT_EQ(g_battles[joined].kind, 0);
    EXPECT_EQ(g_scene, scene);
    EXPECT_EQ(g_characters[player].battle_join, 0);
    EXPECT_EQ(g_quit_requested, 0);
}

}  // namespace
