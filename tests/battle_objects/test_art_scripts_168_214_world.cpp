// The art scripts 168 to 206 on the sample world: the test game's party against a monster
// group, drawn through the battle view, each start and timeline played once from its art
// master row with scripted results; the impact effects 14 and 15 drawn on the same field.
// Pictures go to <build>/screens/arts168_*.png.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../battle/battle_world_support.h"
#include "art_world_fixture.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_168_182.h"
#include "battle_objects/object_types_191_214.h"
#include "battle_objects/script_steps.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

using namespace art_world;

TEST(ArtScripts168To214OnSampleWorld, EachStartAndTimelinePlaysOnAMonsterGroup) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    MonsterBattle battle;
    ASSERT_NO_FATAL_FAILURE(battle.begin());
    BattleRecord& b = *battle.battle;
    const int hero = battle.hero;
    BattleUnitRecord& hu = *battle.hero_unit;
    const BattleUnitRecord& fu = *battle.foe_unit;
    const int c = hu.character;
    hu.action_item = g_characters[c].equipment[0];
    const std::string dir = world.screens().string();
    g_script_resolver = scripted;

    struct Play {
        int row, type, shot_at;
        const char* shot;
        std::vector<int> resolves;  // empty: only the count of the art's hits is checked
        int release;                // -2: not checked
        int shot_child = 0;         // the shot is taken when a row of this type reaches this frame
        int shot_child_frame = 0;
    };
    const Play plays[] = {
        {330, 168, 5, nullptr, {1}, -1},
        {331, 169, 17, "throw.png", {}, -2},
        {333, 173, 30, "blades.png", {}, -2},
        {334, 175, 18, "column.png", {24, 34, 44}, 60},
        {335, 177, 20, "jet.png", {24, 30, 40}, 56},
        {338, 183, 88, "drop.png", {95}, 120},
        {339, 184, 108, "blast.png", {105}, 130},
        {240, 185, -1, nullptr, {61, 67, 73}, 85},
        {241, 186, -1, nullptr, {64, 104, 110, 116, 122, 128, 134, 140, 146, 152}, 169},
        {242, 187, 74, "motes.png", {65, 75, 85}, 92},
        {243, 189, 61, "beam.png", {}, -2},
        {244, 193, 122, "dash.png", {120, 135, 150, 165, 180, 210}, -1},
        {245, 191, 70, "shots.png", {}, 113},
        {246, 196, 14, "item.png", {}, -2},
        // The pillar of light at its height, the shadows falling on the foe and a slash crossing it.
        {247, 204, -1, "pillar.png", {}, -2, 205, 28},
        {248, 206, 42, "shadows.png", {40}, -1},
        {249, 207, -1, "slashes.png", {}, 41, 208, 3},
    };
    constexpr int SLOT = 2;
    for (const Play& p : plays) {
        ArtRecord& art = g_arts[c][SLOT];
        art = g_art_types[p.row];
        ASSERT_EQ(art.effect_object_type, p.type) << p.row;
        const int accuracy = art.hit;
        if (p.type == 196) art.item = hu.action_item;  // the hero throws the weapon it holds
        int release = -1;
        const int action = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[action];
        o.type = p.type;
        o.frame = -1;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = hero;
        o.target = fu.cell;
        o.art_slot = SLOT;
        hu.action_object = action;
        hu.action_done = 0;
        g_resolved.clear();
        for (g_tick = -1; g_tick < 600 && g_battle_objects[action].type == p.type; ++g_tick) {
            frame();
            if (release < 0 && hu.action_done == 1) release = g_tick;
            bool shoot = g_tick == p.shot_at;
            for (int r = 1; p.shot_child != 0 && r < BATTLE_OBJECT_ROWS; ++r)
                if (g_battle_objects[r].type == p.shot_child &&
                    g_battle_objects[r].frame == p.shot_child_frame)
                    shoot = true;
            if (shoot && p.shot != nullptr) {
                EXPECT_TRUE(headless::save_back_png((dir + "/arts168_" + p.shot).c_str()));
            }
        }
        for (int f = 0; f < 90; ++f) frame();
        if (p.resolves.empty())
            EXPECT_EQ(g_resolved.size(), static_cast<size_t>(art.hits)) << p.row;
        else
            EXPECT_EQ(g_resolved, p.resolves) << p.row;
        if (p.release != -2) {
            EXPECT_EQ(release, p.release) << p.row;
        }
        if (p.type == 169) {
            EXPECT_EQ(release, 24 + 2) << "the last of three launched at 24, released at 9002";
        }
        if (p.type == 168) {
            const char* line = g_character_lines[c][TAUNT_LINE];
            EXPECT_GT(strnlen(line, CHARACTER_LINE_BYTES), 0u);
            EXPECT_LT(strnlen(line, CHARACTER_LINE_BYTES), static_cast<size_t>(CHARACTER_LINE_BYTES));
        }
        if (p.type == 186) {
            EXPECT_EQ(g_arts[c][SLOT].hit, accuracy) << "the accuracy is put back";
        }
        EXPECT_NE(g_battle_objects[action].type, p.type) << p.type << " ends";
        hu.action_object = 0;
        for (int side : {b.side0, b.side1})
            for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
                if (g_battle_sides[side].slots[slot].character != 0)
                    place_unit_sprite(make_unit_code(side, slot));
    }
    // The impact effects 14 and 15 at the foe, half-way through their life.
    const BattleObjectRecord& foe_actor = g_battle_objects[fu.actor];
    spawn_impact_effect_14(100, foe_actor.x - 60, foe_actor.y - 30, 255160060);
    spawn_impact_effect_15(foe_actor.x + 60, foe_actor.y - 30, 120200255, 80);
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_TRUE(headless::save_back_png((dir + "/arts168_impacts.png").c_str()));
    battle.end();
}

}  // namespace
