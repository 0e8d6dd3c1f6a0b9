// The art scripts 110 to 166 on the sample world: the test game's party against a monster
// group, drawn through the battle view, each start and timeline played once from its art
// master row; the results are scripted through the scripts' resolver seam.
// Pictures go to <build>/screens/arts110_*.png.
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

// Each entry of plays is one art used by the hero on a monster: its master row goes into art slot
// 2, the action row is filled by hand, and the battle is stepped until that row ends. The battle
// stays open across the entries, so what a play changes has to be undone before the next.
TEST(ArtScripts110To166OnSampleWorld, EachStartAndTimelinePlaysOnAMonsterGroup) {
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

    // The thrown weapon is pictured on the first frame that draws a weapon image.
    constexpr int THROWN_IN_FLIGHT = -3;
    // Ticks start at -1, so a shot_at of -2 or -3 equals none of them: -2 goes with the entries
    // that take no picture, and -3 is tested for by name below.
    struct Play {
        int row, type, shot_at;
        const char* shot;
        size_t resolutions;
    };
    // The four 122 entries expect 1, 3, 8 and 9 calls, the counts the storm gives for 1, 3, 9 and
    // 10 hits.
    const Play plays[] = {
        {350, 110, 12, "dash.png", 10},
        {352, 114, 25, "charged_burst.png", 9},
        {354, 117, THROWN_IN_FLIGHT, "thrown.png", 3},
        {362, 127, 20, "wave.png", 3},
        {356, 122, -2, nullptr, 1},
        {357, 122, 180, "storm.png", 3},
        {358, 122, -2, nullptr, 8},
        {359, 122, -2, nullptr, 9},
        {353, 116, 230, "dive.png", 1},
        {363, 129, 220, "aerial.png", 3},
        {364, 136, 240, "blade.png", 1},
        {365, 161, -2, nullptr, 1},
        {367, 165, 40, "disc.png", 16},
    };
    constexpr int SLOT = 2;
    for (const Play& p : plays) {
        ArtRecord& art = g_arts[c][SLOT];
        // A copy, so the shortened action_frames that 110 gets below does not reach the master
        // table.
        art = g_art_types[p.row];
        ASSERT_EQ(art.effect_object_type, p.type) << p.row;
        if (p.type == 117) {
            EXPECT_EQ(art.area / 1000000, 7) << "117 gives each weapon its own target";
        }
        if (p.type == 110) art.action_frames = 10;  // the hero's weapon makes it L 24, the least
        int release = -1;
        bool shot_taken = false;
        const int action = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[action];
        o.type = p.type;
        o.frame = -1;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = hero;
        o.target = fu.cell;
        o.art_slot = SLOT;
        hu.action_object = action;
        // Cleared for each play, as a 1 left from the play before would be taken for a release on
        // the first tick.
        hu.action_done = 0;
        g_resolved.clear();
        // g_tick is the clock whose values end up in g_resolved, which is why the lists below can
        // be compared with battle ticks. The 600 ticks bound a play that does not end.
        for (g_tick = -1; g_tick < 600 && g_battle_objects[action].type == p.type; ++g_tick) {
            frame();
            if (release < 0 && hu.action_done == 1) release = g_tick;
            bool shoot = g_tick == p.shot_at;
            // No tick is fixed for this picture: the first one that leaves a 119 row after drawing
            // is taken, and shot_taken keeps later ones from overwriting the file.
            if (p.shot_at == THROWN_IN_FLIGHT && !shot_taken)
                for (const BattleObjectRecord& w : g_battle_objects) shoot |= w.type == 119;
            if (shoot && p.shot != nullptr) {
                EXPECT_TRUE(headless::save_back_png((dir + "/arts110_" + p.shot).c_str()));
                shot_taken = true;
            }
        }
        for (int f = 0; f < 90; ++f) frame();  // the hits and what the art left behind run out
        EXPECT_EQ(g_resolved.size(), p.resolutions) << p.row;
        if (p.shot != nullptr) {
            EXPECT_TRUE(shot_taken) << p.shot;
        }
        if (p.type == 110) {  // L 24, 10 hits: every second frame from 4, the last at 21
            std::vector<int> dash{4, 6, 8, 10, 12, 14, 16, 18, 20, 21};
            EXPECT_EQ(g_resolved, dash);
        }
        if (p.type == 161) {  // one hit: strikes at 15, releases at 22
            EXPECT_EQ(g_resolved, std::vector<int>{15});
            EXPECT_EQ(release, 22);
        }
        EXPECT_NE(g_battle_objects[action].type, p.type) << p.type << " ends";
        if (p.type == 116 || p.type == 129) {
            for (int side : {b.side0, b.side1})
                for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
                    const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
                    // Empty slots, fallen units and units without an actor have no sprite to
                    // judge; for the last kind the index would lead to a row that is not theirs.
                    if (u.character == 0 || u.down_state != 0 || u.actor <= 0) continue;
                    EXPECT_EQ(g_battle_objects[u.actor].alpha, 255) << p.type << " " << side << " " << slot;
                }
        }
        // The action row has ended and may be given to another object, so the unit lets go of it.
        // The sprites then go back to their cells, as arts move and raise them and the next play
        // has to begin from the same places.
        hu.action_object = 0;
        for (int side : {b.side0, b.side1})
            for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
                if (g_battle_sides[side].slots[slot].character != 0)
                    place_unit_sprite(make_unit_code(side, slot));
    }
    battle.end();
}

}  // namespace
