// The art scripts 215 to 237 on the sample world: the test game's party against a monster
// group, drawn through the battle view, starts and timelines played from their art master
// rows with results scripted through the resolver seam; the summon and the self-sacrifice
// act for real. Pictures go to <build>/screens/arts215_*.png.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../battle/battle_world_support.h"
#include "art_world_fixture.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_215_237.h"
#include "battle_objects/object_types_221_237.h"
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

// The first item of the kind in the item table, 0 when none.
int item_of_kind(int kind) {
    for (int r = ITEM_FIRST_ROW; r <= ITEM_LAST_ROW; ++r)
        if (g_items[r].type > 0 && g_items[r].kind == kind) return r;
    return 0;
}

// Rows of the type whose parent is the row.
int children(int row, int type) {
    int n = 0;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        n += g_battle_objects[r].type == type && g_battle_objects[r].parent == row ? 1 : 0;
    return n;
}

TEST(ArtScripts215To237OnSampleWorld, StartsTimelinesSummonAndSacrificeOnAMonsterGroup) {
    // The projectiles fly by the kit's random draws: the sequence starts as a fresh process
    // has it, so that the expected frames hold after other tests in the same process too.
    SeedRand(1);
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    MonsterBattle battle;
    ASSERT_NO_FATAL_FAILURE(battle.begin());
    BattleRecord& b = *battle.battle;
    const int hero = battle.hero;
    BattleUnitRecord& hu = *battle.hero_unit;
    const BattleUnitRecord& fu = *battle.foe_unit;
    const int c = hu.character;
    hu.action_item = 0;
    const std::string dir = world.screens().string();
    g_script_resolver = scripted;

    struct Play {
        int row, type, shot_at;
        const char* shot;
        std::vector<int> resolves;  // empty: not checked (the projectiles resolve)
        int release, end;           // -2: not checked
    };
    const Play plays[] = {
        {392, 215, 19, "volley.png", {}, -2, -2},  // the first volley in flight
        {398, 219, 24, "streak.png", {}, -2, -2},
        {250, 222, 3, "burst.png", {5, 15, 25}, 50, 60},
        {251, 224, 20, "leap.png", {13, 28, 43}, 51, 59},
        {252, 226, -1, nullptr, {19, 34, 49}, -1, 64},
        {262, 221, -1, nullptr, {55}, 75, 79},
        {261, 230, 80, "stray.png", {60}, 95, 99},
        {255, 232, 217, "last_blow.png", {110, 120, 130, 140, 215}, -1, 249},
    };
    constexpr int SLOT = 2;
    for (const Play& p : plays) {
        ArtRecord& art = g_arts[c][SLOT];
        art = g_art_types[p.row];
        ASSERT_EQ(art.effect_object_type, p.type) << p.row;
        int release = -1, end = -1;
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
        std::vector<int> launches;
        for (g_tick = -1; g_tick < 12000 && g_battle_objects[action].type == p.type; ++g_tick) {
            const int before = g_battle_objects[action].value;
            frame();
            if (g_battle_objects[action].type == p.type && g_battle_objects[action].value != before)
                launches.push_back(g_tick);
            if (release < 0 && hu.action_done == 1) release = g_tick;
            if (g_battle_objects[action].type != p.type) end = g_tick;
            if (g_tick == p.shot_at && p.shot != nullptr) {
                EXPECT_TRUE(headless::save_back_png((dir + "/arts215_" + p.shot).c_str()));
                if (p.type == 215) {  // the picture shows a projectile with its body out
                    int flying = 0;
                    for (const BattleObjectRecord& q : g_battle_objects)
                        flying += q.type == 214 && q.frame > 12;
                    EXPECT_GT(flying, 0);
                }
            }
        }
        for (int f = 0; f < 60; ++f) frame();
        if (!p.resolves.empty()) {
            EXPECT_EQ(g_resolved, p.resolves) << p.row;
        }
        if (p.release != -2) {
            EXPECT_EQ(release, p.release) << p.row;
        }
        if (p.end != -2) {
            EXPECT_EQ(end, p.end) << p.row;
        }
        if (p.type == 219) {
            EXPECT_EQ(launches, (std::vector<int>{6, 20, 31})) << "c 20: s = 11";
        }
        if (p.type == 215) {
            EXPECT_EQ(launches, (std::vector<int>{5, 10, 21}));
        }
        EXPECT_EQ(hu.power_adjust, 0);
        hu.action_object = 0;
        for (int side : {b.side0, b.side1})
            for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
                if (g_battle_sides[side].slots[slot].character != 0)
                    place_unit_sprite(make_unit_code(side, slot));
    }

    // 217 by the weapon in hand: a bow shoots type 138, a spear strikes with 21, no weapon 42.
    {
        g_arts[c][SLOT] = g_art_types[396];
        const int kinds[3][2] = {{6, 138}, {4, 21}, {0, 42}};
        for (const auto& k : kinds) {
            hu.action_item = k[0] == 0 ? 0 : item_of_kind(k[0]);
            if (k[0] != 0 && hu.action_item == 0) continue;
            const int action = alloc_battle_object();
            BattleObjectRecord& o = g_battle_objects[action];
            o.type = 217;
            o.frame = -1;
            o.layer = EFFECT_LAYER_LOGIC;
            o.owner = hero;
            o.target = fu.cell;
            o.art_slot = SLOT;
            hu.action_object = action;
            for (g_tick = -1; g_tick <= 6; ++g_tick) frame();
            EXPECT_EQ(children(action, k[1]), 1) << "weapon kind " << k[0];
            for (int f = 0; f < 400 && g_battle_objects[action].type == 217; ++f) frame();
            for (int f = 0; f < 100; ++f) frame();
        }
        hu.action_item = 0;
    }
    g_script_resolver = nullptr;

    // The summon: the hero's side flag is 0 (columns 5 .. 9); the copy of the foes' leader
    // stands on the front-most free cell of that half at frame 10.
    {
        g_arts[c][SLOT] = g_art_types[196];
        ASSERT_EQ(g_arts[c][SLOT].effect_object_type, 231);
        const int cell = find_summon_cell(hero);
        ASSERT_GE(cell, 0);
        const int action = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[action];
        o.type = 231;
        o.frame = -1;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = hero;
        o.target = fu.cell;
        o.art_slot = SLOT;
        hu.action_object = action;
        for (g_tick = -1; g_tick <= 9; ++g_tick) {
            frame();
            if (g_tick == 5) {
                EXPECT_TRUE(headless::save_back_png((dir + "/arts215_pillar.png").c_str()));
            }
        }
        EXPECT_EQ(g_battle_grid[cell].occupant, 0);
        frame();
        EXPECT_GT(g_battle_grid[cell].occupant, 0) << "summoned on cell " << cell;
        for (int f = 0; f < 40; ++f) frame();
    }

    // The sacrifice: without guts he falls; with them he stays at a tenth, and the second
    // one takes him out.
    {
        g_arts[c][SLOT] = g_art_types[257];
        auto sacrifice = [&](bool shoot) {
            const int action = alloc_battle_object();
            BattleObjectRecord& o = g_battle_objects[action];
            o.type = 235;
            o.frame = -1;
            o.layer = EFFECT_LAYER_LOGIC;
            o.owner = hero;
            o.target = fu.cell;
            o.art_slot = SLOT;
            hu.action_object = action;
            for (g_tick = -1; g_tick < 62; ++g_tick) {
                frame();
                if (shoot && g_tick == 20) {
                    EXPECT_TRUE(headless::save_back_png((dir + "/arts215_trembling.png").c_str()));
                }
            }
        };
        const int traits_before = g_traits[c][0];
        g_traits[c][0] = 0;
        sacrifice(true);
        EXPECT_NE(hu.down_state, UNIT_FIGHTING);
        // Back on the field with guts for the second part.
        hu.down_state = UNIT_FIGHTING;
        g_character_stats[c].current_hp = g_character_stats[c].max_hp;
        hu.cell = 17;
        g_battle_grid[17].occupant = hero;
        hu.guts = 0;
        g_traits[c][0] = 111;
        place_unit_sprite(hero);
        g_battle_objects[hu.actor].alpha = 255;
        sacrifice(false);
        EXPECT_EQ(hu.down_state, UNIT_FIGHTING);
        EXPECT_EQ(g_character_stats[c].current_hp, g_character_stats[c].max_hp / 10);
        EXPECT_EQ(g_battle_objects[hu.actor].alpha, 255);
        sacrifice(false);
        EXPECT_NE(hu.down_state, UNIT_FIGHTING);
        g_traits[c][0] = traits_before;
    }

    // Impact effect 16 at the foe.
    int impact_x = 0, impact_y = 0;
    get_sprite_point(fu.actor, &impact_x, &impact_y, 0);
    spawn_impact_effect_16(impact_x, impact_y, 255155055, 15);
    for (int f = 0; f < 4; ++f) frame();
    EXPECT_TRUE(headless::save_back_png((dir + "/arts215_impact16.png").c_str()));

    battle.end();
}

}  // namespace
