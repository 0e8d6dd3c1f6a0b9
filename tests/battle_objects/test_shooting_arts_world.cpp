// The shooting arts 137 to 167 on the sample world: the test game's party against a monster
// group, drawn through the battle view, each start and timeline played once from its art
// master row with a bow or a gun in the hero's hands; the results are scripted through the
// scripts' resolver seam. Pictures go to <build>/screens/shooting_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "../battle/battle_world_support.h"
#include "art_world_fixture.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/shooting_arts_137_143.h"
#include "battle_objects/shooting_arts_146_154.h"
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

// What one play saw, by tick (the start's frame 0 is tick 0).
struct Seen {
    std::vector<int> made, launched;
    std::set<int> sounds;  // sounds of the particles made
    int release = -1, most_drivers = 0;
};

bool is_shot(int type) {
    return type == 138 || type == 141 || type == 143 || type == 147 || type == 149 || type == 151 ||
           type == 154;
}

void watch(Seen& s, int owner) {
    int drivers = 0;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        const BattleObjectRecord& o = g_battle_objects[r];
        if (is_shot(o.type) && o.frame == 1) s.made.push_back(g_tick);
        if (is_shot(o.type) && o.frame == o.picture_start + 1) s.launched.push_back(g_tick);
        if (o.type == OBJECT_TYPE_PARTICLE && o.sound != 0 && o.frame <= 1) s.sounds.insert(o.sound);
        if (o.type == 139 && o.owner == owner) ++drivers;
    }
    s.most_drivers = std::max(s.most_drivers, drivers);
}

TEST(ShootingArtsOnSampleWorld, EachShootingArtPlaysOnAMonsterGroup) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    MonsterBattle battle;
    ASSERT_NO_FATAL_FAILURE(battle.begin());
    BattleRecord& b = *battle.battle;
    const int hero = battle.hero;
    BattleUnitRecord& hu = *battle.hero_unit;
    const BattleUnitRecord& fu = *battle.foe_unit;
    const int c = hu.character;
    // A bow and a gun for the hero, in two borrowed item rows given back at the end.
    const int bow = ITEM_LAST_ROW, gun = ITEM_LAST_ROW - 1;
    const ItemRecord kept_bow = g_items[bow], kept_gun = g_items[gun];
    g_items[bow] = ItemRecord{};
    note_item_row_freed(bow);
    g_items[bow].type = 13;
    g_items[bow].kind = ITEM_KIND_BOW;
    g_items[gun] = ItemRecord{};
    note_item_row_freed(gun);
    g_items[gun].type = 14;
    g_items[gun].kind = ITEM_KIND_GUN;
    const std::string dir = world.screens().string();
    g_script_resolver = scripted;

    struct Play {
        int row, type, item, shot_at;
        const char* shot;
        size_t resolutions;
    };
    const Play plays[] = {
        {312, 137, bow, 25, "arrow.png", 3},     {313, 140, bow, 21, "volley.png", 3},
        {314, 142, gun, 12, "orb.png", 3},       {315, 144, bow, 200, "orbs.png", 10},
        {142, 144, bow, -2, nullptr, 3},         {316, 146, bow, -2, nullptr, 1},
        {316, 146, gun, -2, nullptr, 1},         {317, 148, gun, -3, "muzzle.png", 3},
        {318, 150, gun, 40, "barrage.png", 10},  {319, 152, gun, 172, "beam.png", 1},
        {140, 153, 0, -2, nullptr, 3},           {141, 167, bow, 140, "disc.png", 2},
        {143, 137, bow, 14, "drawn_bow.png", 1},
    };
    constexpr int SLOT = 2;
    for (const Play& p : plays) {
        ArtRecord& art = g_arts[c][SLOT];
        art = g_art_types[p.row];
        ASSERT_EQ(art.effect_object_type, p.type) << p.row;
        hu.action_item = p.item;
        hu.action_slot = SLOT;
        // Action length 20 where the art and weapon allow it, for the schedules below.
        for (int frames = 5; frames < 60 && get_art_action_frames(hero, SLOT) != 20; ++frames)
            art.action_frames = art.action_frames / 1000 * 1000 + frames;
        const int a = get_art_action_frames(hero, SLOT);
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
        Seen seen;
        int ended = -1;
        for (g_tick = -1; g_tick < 600 && (g_battle_objects[action].type == p.type || g_tick < 100);
             ++g_tick) {
            frame();
            watch(seen, hero);
            if (seen.release < 0 && hu.action_done == 1) seen.release = g_tick;
            if (ended < 0 && g_battle_objects[action].type != p.type) ended = g_tick;
            const int at = p.shot_at == -3 ? a : p.shot_at;  // -3: the first shot's launch
            if (g_tick == at && p.shot != nullptr) {
                EXPECT_TRUE(headless::save_back_png((dir + "/shooting_" + p.shot).c_str()));
            }
        }
        for (int f = 0; f < 60; ++f) frame();
        if (p.type == 150) {
            // Each shot flies at a random foe; one whose aim point lies right beside the
            // hero's gun may pass its target by and fly on.
            EXPECT_GE(g_resolved.size(), 5u);
            EXPECT_LE(g_resolved.size(), p.resolutions);
        } else {
            EXPECT_EQ(g_resolved.size(), p.resolutions) << p.row;
        }
        EXPECT_GT(ended, 0) << p.row << " ends";
        EXPECT_LE(seen.most_drivers, 1) << p.row << ": each new driver frees the older one";
        if (p.row == 312) {
            EXPECT_EQ(a, 20);
            EXPECT_EQ(seen.made, (std::vector<int>{0, 22, 32}));
            EXPECT_EQ(seen.launched, (std::vector<int>{20, 32, 42}));
            EXPECT_EQ(seen.release, 42) << "10 frames after reaching 9000";
            EXPECT_GE(ended, g_resolved.back()) << "ends after the last contact";
        }
        if (p.row == 313) {
            EXPECT_EQ(g_resolved, (std::vector<int>{a + 8, a + 20, a + 30}));
        }
        if (p.type == 144) {
            std::vector<int> at;
            for (size_t i = 0; i < p.resolutions; ++i) at.push_back(180 + 9 * static_cast<int>(i));
            EXPECT_EQ(g_resolved, at);
        }
        if (p.type == 167) {
            EXPECT_EQ(g_resolved, (std::vector<int>{180, 250}));
        }
        if (p.type == 146) {
            const int want = p.item == bow ? 74 : 88;
            EXPECT_TRUE(seen.sounds.count(want)) << (p.item == bow ? "bow" : "gun");
            EXPECT_FALSE(seen.sounds.count(p.item == bow ? 88 : 74));
        }
        hu.action_object = 0;
        for (int side : {b.side0, b.side1})
            for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
                if (g_battle_sides[side].slots[slot].character != 0)
                    place_unit_sprite(make_unit_code(side, slot));
    }
    // The impacts 8 to 12 side by side.
    spawn_impact_effect_8(100, 330, 330, 255055105);
    spawn_impact_effect_9(0, 100, 420, 330, 240095060);
    spawn_impact_effect_10(90, 510, 330, 240095060);
    spawn_impact_effect_11(0, 40, 600, 330, 105155255);
    spawn_impact_effect_12(680, 330, 35);
    for (int f = 0; f < 4; ++f) frame();
    EXPECT_TRUE(headless::save_back_png((dir + "/shooting_impacts.png").c_str()));

    g_items[bow] = kept_bow;
    g_items[gun] = kept_gun;
    battle.end();
}

}  // namespace
