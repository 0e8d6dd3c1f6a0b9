// Hits on the sample world, shown and headless with scripted draws: a weapon art on a goblin
// played by its timeline and resolved by its strike, a radius art, parry and block banners, the five-hit combo
// with the timing inputs on and a command queued while another unit acts. The screens are
// saved as PNG files under <build>/screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/art_commands.h"
#include "battle/art_costs.h"
#include "battle/art_execution.h"
#include "battle/art_panel.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle/damage.h"
#include "battle/battle_world_support.h"
#include "battle/hit_tests.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/weapon_strike.h"
#include "characters/creatures.h"
#include "field/model/allocators.h"
#include "items/arts.h"
#include "items/item_ops.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "battle/backdrop.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

constexpr int GREAT_SWORD_HOLDER = 54;
constexpr int GOBLIN = 102;
constexpr int WEAPON_SLOT = 24;
constexpr int RADIUS_ART = 303;
constexpr int ROUND_SHIELD = 6;

int g_action_row = 0;

// Resolves the strike with scripted draws, queued just before the art execution so the
// frame's sparks take none of them: the hit (0), no block (100), no critical (100) and no
// spread (0).
void resolve_with_scripted_draws(int user, int cell, int art_slot, int single, int timing) {
    for (int v : {0, 100, 100, 0}) headless::queue_rand(v);
    execute_art(user, cell, art_slot, single, timing);
}

bool banner_shown(const std::string& text) {
    for (const auto& line : g_battle_banner_texts)
        if (text == line) return true;
    return false;
}

// One frame of the battle scene, its picture saved as the file.
void save_frame(const std::filesystem::path& file) {
    battle_scene_frame();
    EXPECT_TRUE(headless::save_back_png(file.string().c_str())) << file;
}

TEST(HitsWorld, WeaponRadiusParryBlockComboAndQueue) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    start_test_game();
    g_settings[SETTING_TIMING_INPUTS] = 0;
    g_settings[SETTING_BATTLE_ANIM] = 0;
    const int goblins = battle_world::make_monster_party({GOBLIN, GOBLIN, GOBLIN});
    ASSERT_GT(goblins, 0);
    const int row = battle_world::start_shown_battle(goblins);
    ASSERT_GT(row, 0);
    BattleRecord& b = g_battles[row];
    for (int side : {b.side0, b.side1})
        for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = u.action_object = 0;
    for (int m = TEST_GAME_FIRST_MEMBER; m <= TEST_GAME_LAST_MEMBER; ++m)
        for (int s = 0; s < 30; ++s) g_arts[m][s].cool_time %= 10000;
    for (int s = 0; s < 30; ++s) g_arts[g_player][s].cool_time %= 10000;
    battle_scene_begin();

    // ---- a weapon art on a goblin, resolved by the script fallback
    const int c = GREAT_SWORD_HOLDER;
    const int uc = g_characters[c].battle_unit;
    BattleUnitRecord& U = *find_battle_unit(uc);
    const int tc = make_unit_code(b.side1, 0);
    BattleUnitRecord& T = *find_battle_unit(tc);
    const int goblin = T.character;
    ASSERT_TRUE(is_weapon_art(g_arts[c][WEAPON_SLOT]));
    ASSERT_GT(art_attribute_mix(g_arts[c][WEAPON_SLOT]), 0) << "the sample weapon arts scale";
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    headless::queue_rand(0);
    const int chance = roll_art_hit(uc, tc, WEAPON_SLOT);
    const int damage = compute_art_damage(uc, tc, 0, WEAPON_SLOT, T.cell, DAMAGE_EVALUATION);
    ASSERT_GT(chance, 0);
    ASSERT_GT(damage, 0);
    const int hp = g_character_stats[goblin].current_hp;
    const int ap = g_character_stats[c].current_ap;
    const int goblin_ap = g_character_stats[goblin].current_ap;
    const int momentum = b.momentum[0];
    issue_art_command(uc, T.cell, WEAPON_SLOT);
    g_action_row = U.action_object;
    ASSERT_GT(g_action_row, 0);
    // The timeline sends one strike of the art's action frames and releases the unit six
    // frames after the strike's end.
    g_strike_resolver = resolve_with_scripted_draws;
    for (int f = 0; f < 120 && U.action_done == 0; ++f) battle_scene_frame();
    g_strike_resolver = execute_art;
    ASSERT_EQ(U.action_done, 1) << "type " << g_battle_objects[g_action_row].type << " frame "
                                << g_battle_objects[g_action_row].frame << " result " << b.result
                                << " paused " << b.paused << " frozen " << b.frozen << " obj "
                                << U.action_object;
    const HitResultRecord& r = g_hit_results[0];
    EXPECT_EQ(r.target, tc);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.chance, chance);
    EXPECT_EQ(r.damage, damage);
    EXPECT_EQ(g_hit_results[1].target, 0);
    EXPECT_EQ(g_character_stats[goblin].current_hp, hp > damage ? hp - damage : 0);
    EXPECT_GT(b.momentum[0], momentum);
    EXPECT_GT(g_character_stats[c].current_ap, ap - get_art_cost(ART_COST_AP, c, WEAPON_SLOT));
    EXPECT_GT(g_character_stats[goblin].current_ap, goblin_ap);
    const int knock_back = T.knockback_chance;
    T.knockback_chance = 0;
    EXPECT_EQ(compute_knock_back(WEAPON_SLOT, tc, uc, 0), knock_back);
    T.knockback_chance = 0;

    // ---- a radius art fills rows 0..2: three goblins in one column
    for (int s = 0; s < 3; ++s) {
        BattleUnitRecord& g = g_battle_sides[b.side1].slots[s];
        g_battle_grid[g.cell].occupant = 0;
    }
    const int column_cells[3] = {21, 11, 31};
    for (int s = 0; s < 3; ++s) {
        BattleUnitRecord& g = g_battle_sides[b.side1].slots[s];
        g.cell = column_cells[s];
        g_battle_grid[g.cell].occupant = make_unit_code(b.side1, s);
        g_character_stats[g.character].current_hp = g_character_stats[g.character].max_hp = 9999;
        place_unit_sprite(make_unit_code(b.side1, s));
    }
    const int caster = g_player;
    const int pc = g_characters[caster].battle_unit;
    copy_art_record(g_art_type_names[RADIUS_ART], &g_arts[caster][3], g_art_names[caster][3],
                    g_art_descriptions[caster][3], &g_art_types[RADIUS_ART],
                    g_art_type_descriptions[RADIUS_ART]);
    execute_art(pc, 21, 3, 0, 0);
    for (int n = 0; n < 3; ++n) EXPECT_NE(g_hit_results[n].target, 0) << n;
    EXPECT_EQ(g_hit_results[3].target, 0);

    // ---- parry and block banners: a goblin strikes the player, who holds a round shield
    const int shield = create_item(ROUND_SHIELD, caster, CREATE_ITEM_UNPLACED);
    ASSERT_GT(shield, 0);
    g_characters[caster].equipment[1] = shield;
    BattleUnitRecord& P = *find_battle_unit(pc);
    g_character_stats[caster].current_hp = g_character_stats[caster].max_hp;
    for (int v : {0, 0}) headless::queue_rand(v);  // hit, parry
    execute_art(tc, P.cell, 0, 0, 0);
    EXPECT_EQ(g_hit_results[0].result, 4);
    EXPECT_TRUE(banner_shown(std::string(g_character_names[caster]) + "：Parry"));
    P.stance_flag = 1;                                          // guarding: every hit is blocked
    for (int v : {0, 100, 0, 100, 0}) headless::queue_rand(v);  // hit, no parry, block, no critical, spread
    execute_art(tc, P.cell, 0, 0, 0);
    EXPECT_EQ(g_hit_results[0].result, 3);
    EXPECT_TRUE(banner_shown(std::string(g_character_names[caster]) + "：Block"));
    P.stance_flag = 0;
    for (int f = 0; f < 8; ++f) battle_scene_frame();
    save_frame(world.screens() / "hits_parry_block_banners.png");

    // ---- five hits of arts A, B, A, B, A on a reeling goblin: "：5Hit"
    g_settings[SETTING_TIMING_INPUTS] = 1;
    const int second_slot = 16;  // the great sword's own art
    ASSERT_GT(g_arts[c][second_slot].art_type, 0);
    const int target_cell = T.cell;
    for (int hit : {WEAPON_SLOT, second_slot, WEAPON_SLOT, second_slot, WEAPON_SLOT}) {
        T.hold_timer = 10;  // still reacting: every hit lands and continues the chain
        execute_art(uc, target_cell, hit, 0, 0);
        EXPECT_EQ(g_hit_results[0].chance, 200);
    }
    EXPECT_EQ(millions_part(T.chain_record), 5);
    EXPECT_EQ(units_group(T.chain_record), 2);
    EXPECT_EQ(g_hit_results[0].repeat_penalty, -20);
    EXPECT_TRUE(banner_shown(std::string(g_character_names[goblin]) + "：5Hit(DMG+)"));
    for (int f = 0; f < 8; ++f) battle_scene_frame();
    save_frame(world.screens() / "hits_combo_bonus.png");
    g_settings[SETTING_TIMING_INPUTS] = 0;

    // ---- a command given while another unit acts is queued, shown as "Next", then issued
    for (int side : {b.side0, b.side1})
        for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = 0;
    for (int s = 0; s < 30; ++s) g_arts[caster][s].cool_time %= 10000;
    T.wait_counter = 30;  // the goblin holds the action lock
    ASSERT_EQ(find_acting_unit(), tc);
    ArtCommandEntry entries[ART_COMMAND_ENTRIES];
    build_art_panel(entries, caster);
    ASSERT_EQ(entries[3].slot, 3);
    g_character_stats[caster].current_ap = g_character_stats[caster].max_ap;
    g_character_stats[caster].current_mp = g_character_stats[caster].max_mp;
    P.action_object = 0;
    ASSERT_EQ(test_art_unusable(pc, T.cell, 3, ART_TEST_FULL), 0)
        << "wait " << P.wait_counter << " down " << P.down_state << " mp " << lacks_mp_for_art(pc, 3)
        << " grey " << entries[3].not_selectable << " cool " << g_arts[caster][3].cool_time << " ap "
        << g_character_stats[caster].current_ap;
    player_art_input(pc, T.cell, entries[3], 0);  // the radius art
    EXPECT_EQ(P.queued_command, 3 * 1000000 + T.cell * 1000);
    EXPECT_EQ(P.action_object, 0);
    save_frame(world.screens() / "hits_next_window.png");
    T.wait_counter = 0;
    for (int f = 0; f < 3 && P.action_object == 0; ++f) battle_scene_frame();
    EXPECT_EQ(P.queued_command, -1);
    EXPECT_GT(P.action_object, 0);
    g_current_battle = 0;
    g_screen_mode = battle_return_screen_mode(b);
    g_scene = battle_return_scene(b);
}

}  // namespace
