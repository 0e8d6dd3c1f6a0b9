// The art scripts of object types 62 to 99 on the sample world: the test game's party
// against a monster group, drawn through the battle view, playing the sample art of every
// member start type once. The results are scripted through the scripts' resolver seam.
// Pictures go to <build>/screens/arts62_*.png.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "../battle/battle_world_support.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_timelines.h"
#include "battle_objects/launcher_arts.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/strike_arts_62_99.h"
#include "battle_objects/strike_launchers.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

using art_test::count_rows;
using art_test::result;

std::vector<HitResultRecord> g_script;
struct Call {
    int tick, power, area;
};
std::vector<Call> g_calls;
int g_tick = 0;
void scripted(int user, int, int art_slot, int, int) {
    const BattleUnitRecord* u = find_battle_unit(user);
    g_calls.push_back({g_tick, u->power_adjust, g_arts[u->character][art_slot].area});
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    for (size_t i = 0; i < g_script.size(); ++i) g_hit_results[i] = g_script[i];
}

void frame() {
    BattleRecord& b = g_battles[g_current_battle];
    b.camera_zoom = 100;
    b.camera_focus = 0;
    SetDrawScreen(DX_SCREEN_BACK);
    DrawBox(0, 0, 1024, 768, 0, 1);
    draw_battle_scene();
}

// The sample art of each member start type (tools/world masters).
struct Member {
    int row, type;
};
constexpr Member MEMBERS[] = {{370, 62}, {371, 63}, {372, 64}, {373, 66}, {374, 68}, {375, 69},
                              {376, 71}, {377, 73}, {378, 74}, {379, 77}, {380, 79}, {381, 80},
                              {382, 82}, {383, 84}, {384, 86}, {385, 88}, {386, 90}, {387, 91},
                              {388, 94}, {389, 95}, {390, 97}, {391, 98}};

// What one play showed: the frame (as the start row counts from -1, without its jumps) of
// each resolution, of the release and of the end.
struct Played {
    std::vector<int> resolutions;
    std::vector<int> powers;
    int released = -1, end = -1;
};

TEST(ArtScripts62To99OnSampleWorld, EveryMemberPlaysOnAMonsterGroup) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    // A bolt flies out on drawn angles, then to a drawn point of its target cell, and hits only
    // when it meets the target's actor: with some draws a bolt of the volley flies past and
    // lands no hit. The draws are fixed, so that the counts below hold in every run.
    SeedRand(1);
    start_test_game();
    const int monsters = battle_world::make_monster_party({102, 101, 101});
    ASSERT_GT(monsters, 0);
    const int row = battle_world::start_shown_battle(monsters);
    ASSERT_GT(row, 0);
    BattleRecord& b = g_battles[row];
    for (int f = 0; f < 40; ++f) frame();

    const int hero = make_unit_code(b.side0, 0);
    const int foe = make_unit_code(b.side1, 0);
    BattleUnitRecord& hu = *find_battle_unit(hero);
    BattleUnitRecord& fu = *find_battle_unit(foe);
    const int c = hu.character;
    ASSERT_GT(hu.actor, 0);
    ASSERT_GT(fu.actor, 0);
    const std::string dir = world.screens().string();
    auto save = [&](const char* name) {
        EXPECT_TRUE(headless::save_back_png((dir + "/arts62_" + name).c_str()));
    };
    g_script_resolver = scripted;
    g_script = {result(foe, 1, 24)};

    // Every monster (and the party) on the field, with its actor's place.
    std::vector<int> units;
    for (int side : {b.side0, b.side1})
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (u.character != 0 && u.down_state == 0 && u.actor > 0)
                units.push_back(make_unit_code(side, slot));
        }
    ASSERT_GE(units.size(), 4u);

    constexpr int SLOT = 2;
    auto play = [&](int art_row, const std::function<void(int)>& each) {
        g_arts[c][SLOT] = g_art_types[art_row];
        const int action = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[action];
        const int type = g_arts[c][SLOT].effect_object_type;
        o.type = type;
        o.frame = -1;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = hero;
        o.target = fu.cell;
        o.art_slot = SLOT;
        hu.action_object = action;
        hu.action_done = 0;
        g_calls.clear();
        Played p;
        for (g_tick = -1; g_tick < 10000 && g_battle_objects[action].type == type; ++g_tick) {
            const int done = hu.action_done;
            frame();
            if (done == 0 && hu.action_done == 1) p.released = g_tick;
            if (g_battle_objects[action].type != type) p.end = g_tick + 1;
            each(g_tick);
        }
        for (const Call& k : g_calls) {
            p.resolutions.push_back(k.tick);
            p.powers.push_back(k.power);
        }
        for (int f = 0; f < 70; ++f) frame();  // what the art left behind runs out
        hu.action_object = 0;
        for (int u : units) place_unit_sprite(u);
        return p;
    };

    for (const Member& m : MEMBERS) {
        ASSERT_EQ(g_art_types[m.row].effect_object_type, m.type) << m.row;
        g_arts[c][SLOT] = g_art_types[m.row];
        const int d = get_art_action_frames(hero, SLOT);
        const int hits = g_art_types[m.row].hits;
        int shot = 0;
        const Played p = play(m.row, [&](int f) {
            const char* name = nullptr;
            if (m.type == 62 && f == 22) name = "single_strike.png";
            if (m.type == 66 && f == launcher_release_frame(66, d, 0) + 6) name = "volley.png";
            if (m.type == 71 && f == strike_launcher_frame(71, d, 0) + 6) name = "sweep.png";
            if (m.type == 73 && f == 125) name = "storm_mid_sink.png";
            if (m.type == 79 && f == 252) name = "rock_pillars.png";
            if (m.type == 86 && f == 248) name = "blade_rain.png";
            if (m.type == 97 && f == 258) name = "charged_beams.png";
            if (m.type == 64 && f == 262) name = "light_pillars.png";
            if (name != nullptr && shot++ == 0) save(name);
        });
        EXPECT_GT(p.end, 0) << m.type << " ends";
        const int single = single_strike_frame(m.type);
        if (single > 0) {
            EXPECT_EQ(p.resolutions, std::vector<int>{single}) << m.type;
            EXPECT_EQ(p.end, single_strike_life(m.type)) << m.type;
            EXPECT_EQ(p.released, -1) << m.type << ": a strike leaves the release to its hold";
        } else if (art_timeline_end(m.type) > 0) {
            EXPECT_EQ(p.end, art_timeline_end(m.type)) << m.type;
            ASSERT_FALSE(p.resolutions.empty()) << m.type;
            EXPECT_EQ(p.resolutions.back(), art_timeline_resolution(m.type)) << m.type;
            const size_t blows = m.type == 86 || m.type == 97 ? size_t(hits) : 1u;
            EXPECT_EQ(p.resolutions.size(), blows) << m.type;
        } else {
            EXPECT_EQ(p.resolutions.size(), size_t(hits)) << m.type << ": one hit per projectile or strike";
            int last = launcher_release_frame(m.type, d, hits - 1);
            if (last < 0) last = strike_launcher_frame(m.type, d, hits - 1);
            if (m.type == 66) last += 1;
            if (m.type == 95) last += 20 - 3 + 5 * hits;
            if (m.type == 82 && last < 36) last = 36;
            if (m.type == 74) last = 9990 - 9954 + last;
            if (m.type == 88) last += 14;
            if (m.type == 91) last += 23;
            EXPECT_EQ(p.released, last) << m.type;
        }
        if (m.type == 86) {
            EXPECT_EQ(p.resolutions, (std::vector<int>{168, 177, 186, 310}));
            EXPECT_EQ(p.powers, (std::vector<int>{-25, -25, -25, 75}));
            EXPECT_EQ(g_arts[c][SLOT].area, g_art_types[384].area) << "its area as it was";
            EXPECT_EQ(hu.power_adjust, 0);
        }
    }

    // A light column on a faded target brings it back through type 85.
    g_battle_objects[fu.actor].alpha = 0;
    int returns = 0;
    play(383, [&](int) { returns = std::max(returns, count_rows(85)); });
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(g_battle_objects[fu.actor].alpha, 255);

    // The storm sinks every unit 320 px, hidden, and raises it again.
    std::vector<int> home;
    for (int u : units) home.push_back(g_battle_objects[find_battle_unit(u)->actor].y);
    int sunk = 0, hidden = 0;
    std::vector<int> before_sinking(units.size());
    play(377, [&](int f) {
        // The opening power burst nudges the user's actor a pixel down: each sink is measured
        // from where the unit stands just before.
        if (f == 119)
            for (size_t k = 0; k < units.size(); ++k)
                before_sinking[k] = g_battle_objects[find_battle_unit(units[k])->actor].y;
        if (f != 139) return;
        for (size_t k = 0; k < units.size(); ++k) {
            const BattleObjectRecord& a = g_battle_objects[find_battle_unit(units[k])->actor];
            sunk += a.y - before_sinking[k] == 320 ? 1 : 0;
            hidden += a.alpha == 0 ? 1 : 0;
        }
    });
    EXPECT_EQ(sunk, int(units.size()));
    EXPECT_EQ(hidden, int(units.size()));
    for (size_t k = 0; k < units.size(); ++k) {
        EXPECT_EQ(g_battle_objects[find_battle_unit(units[k])->actor].y, home[k]);
        EXPECT_EQ(g_battle_objects[find_battle_unit(units[k])->actor].alpha, 255);
    }
    // Cut at frame 200 by a counter: every unit stands visible on its cell.
    play(377, [&](int f) {
        if (f == 200) reset_unit_timing(hero);
    });
    for (size_t k = 0; k < units.size(); ++k) {
        const BattleUnitRecord& u = *find_battle_unit(units[k]);
        EXPECT_EQ(g_battle_objects[u.actor].y, home[k]);
        EXPECT_EQ(g_battle_objects[u.actor].alpha, 255);
        EXPECT_EQ(u.wait_counter, 0);
    }
    g_script_resolver = nullptr;
}

}  // namespace
