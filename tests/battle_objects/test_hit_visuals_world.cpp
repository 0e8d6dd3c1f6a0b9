// The hits seen on the sample world: the test game's party against a monster group, laid
// out as the battle set-up does and drawn through the battle view. The party's sword
// attack (master art 2, now the weapon art timeline) plays from type 18 through its strikes
// to the recoil and the numbers; a miss, a block and a parry show their reactions; with the
// timing inputs on the chain rings turn blue and burst the cell, or red on a second press;
// the counter holds the field 8 frames; guard takes its stance; a tint dims the view. The
// art resolution is scripted through the strike's seam (the real one is another module's).
// Pictures go to <build>/screens/hits_*.png.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "battle_fixture.h"
#include "battle/backdrop.h"
#include "battle/battle_arts.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_4_19.h"
#include "battle_objects/result_visuals.h"
#include "battle/art_execution.h"
#include "battle_objects/weapon_strike.h"
#include "characters/creatures.h"
#include "field/model/allocators.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/settings.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/sample_world.h"
#include "../battle/battle_world_support.h"

namespace {

using art_test::count_rows;

std::vector<HitResultRecord> g_script;
void scripted(int, int, int, int, int) {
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

struct Attack {
    int types_seen[40] = {};
    int numbers = 0;
    int first_number_value = -1;
    bool done = false;
};

TEST(HitVisualsOnSampleWorld, SwordAttacksShowTheirResultsAndTheTimingInputs) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    start_test_game();
    const int monsters = battle_world::make_monster_party({102, 101, 101});
    ASSERT_GT(monsters, 0);
    const int row = battle_world::start_shown_battle(monsters);
    ASSERT_GT(row, 0);
    BattleRecord& b = g_battles[row];
    for (int f = 0; f < 40; ++f) frame();

    // The player held back as a reserve watches from the spectator loop until his unit is on
    // the field.
    {
        BattleUnitRecord* mine = find_battle_unit(g_characters[g_player].battle_unit);
        ASSERT_NE(mine, nullptr);
        mine->player_controlled = 0;
        const int scene = g_scene, mode = g_screen_mode;
        g_scene = SCENE_BATTLE;
        g_screen_mode = SCREEN_BATTLE;
        int pumps = 0;
        const std::string shot = (world.screens() / "battle_screen_spectator.png").string();
        headless::set_pump_callback([&](int, int) {
            if (++pumps == 5) {
                EXPECT_TRUE(headless::save_back_png(shot.c_str()));
                mine->player_controlled = 1;
            }
        });
        run_spectator_loop();
        headless::set_pump_callback(nullptr);
        g_scene = scene;
        g_screen_mode = mode;
        EXPECT_EQ(pumps, 5) << "the loop ends as soon as the player is on the field";
    }

    // The swordsman of the party: his right-hand art is the weapon attack of the sample world.
    const int hero = battle_world::first_swordsman(b.side0);
    ASSERT_NE(hero, 0) << "a sword in the party";
    BattleUnitRecord& hu = *find_battle_unit(hero);
    hu.action_item = g_characters[hu.character].equipment[0];
    hu.player_controlled = 1;
    hu.chain_class = 1;
    ASSERT_EQ(g_arts[hu.character][24].art_type, 2);
    ASSERT_EQ(g_arts[hu.character][24].effect_object_type, OBJECT_TYPE_WEAPON_ART);
    ASSERT_EQ(g_arts[hu.character][26].effect_object_type, 22);
    const int foe = make_unit_code(b.side1, 0);
    BattleUnitRecord& fu = *find_battle_unit(foe);
    fu.action_item = g_characters[fu.character].equipment[0];
    const std::string dir = world.screens().string();

    g_strike_resolver = scripted;
    // Plays the art in the slot on the monster leader as the action start would; `shot` is
    // called after every frame with the frame number and the attack seen so far.
    auto play = [&](int slot, const std::function<void(int, Attack&)>& shot) {
        Attack a;
        const int action = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[action];
        o.type = g_arts[hu.character][slot].effect_object_type;
        o.frame = -1;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = hero;
        o.target = fu.cell;
        o.art_slot = slot;
        hu.action_object = action;
        hu.action_done = 0;
        const int type = o.type;
        for (int f = 0; f < 120 && !a.done; ++f) {
            for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
                const int t = g_battle_objects[r].type;
                if (t > 0 && t < 40) a.types_seen[t] = 1;
            }
            frame();
            const int numbers = count_rows(OBJECT_TYPE_FLOATING_NUMBER);
            if (numbers > 0 && a.first_number_value < 0) {
                for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
                    if (g_battle_objects[r].type == OBJECT_TYPE_FLOATING_NUMBER)
                        a.first_number_value = g_battle_objects[r].value;
            }
            a.numbers += numbers > 0 ? 1 : 0;
            shot(f, a);
            a.done = g_battle_objects[action].type != type && hu.action_done == 1;
        }
        for (int f = 0; f < 45; ++f) frame();  // the numbers and signs fade out
        hu.action_object = 0;
        return a;
    };
    auto save = [&](const char* name) { EXPECT_TRUE(headless::save_back_png((dir + "/" + name).c_str())); };

    // A plain hit of 57: the timeline, its strike, the swing, the recoil and the number.
    HitResultRecord h{};
    h.target = foe;
    h.result = 1;
    h.damage = 57;
    h.user = hero;
    g_script = {h};
    int impact_frame = -1;
    Attack plain = play(24, [&](int f, Attack&) {
        if (impact_frame < 0 && count_rows(OBJECT_TYPE_HIT_RECOIL) > 0) impact_frame = f;
        if (impact_frame >= 0 && f == impact_frame + 2) save("hits_slash_impact.png");
    });
    for (int t : {18, 3, 15, 5, 6}) EXPECT_EQ(plain.types_seen[t], 1) << t;
    EXPECT_EQ(plain.first_number_value, 57);
    EXPECT_TRUE(plain.done);

    // A critical hit: the large reddish number.
    h.critical = 1;
    h.damage = 321;
    g_script = {h};
    int seen = -1;
    play(24, [&](int f, Attack& a) {
        if (seen < 0 && a.first_number_value >= 0) seen = f;
        if (seen >= 0 && f == seen + 8) save("hits_critical_number.png");
    });
    h.critical = 0;

    // A miss, a block and a parry.
    for (const auto& [result, type, name] :
         std::vector<std::tuple<int, int, const char*>>{{2, OBJECT_TYPE_MISS_SIGN, "hits_miss_sign.png"},
                                                        {3, OBJECT_TYPE_BLOCK, "hits_block.png"},
                                                        {4, OBJECT_TYPE_PARRY, "hits_parry.png"}}) {
        h.result = result;
        h.damage = result == 3 ? 12 : 0;
        g_script = {h};
        int first = -1;
        // The bindings are captured as copies: clang before 16 cannot capture them by [&].
        Attack a = play(24, [&, result = result, type = type, name = name](int f, Attack&) {
            if (first < 0 && count_rows(type) > 0) first = f;
            if (first >= 0 && f == first + (result == 2 ? 8 : 3)) save(name);
        });
        EXPECT_EQ(a.types_seen[type], 1) << result;
        if (result == 2) {
            EXPECT_EQ(a.types_seen[OBJECT_TYPE_DODGE], 1);
        }
    }

    // Timing inputs: a press in the first frame of the window turns the rings blue and the
    // hit bursts the cell; a second press turns them red.
    g_settings[SETTING_TIMING_INPUTS] = 1;
    h.result = 1;
    h.damage = 40;
    g_script = {h};
    int blue = 0, bursts = 0;
    play(24, [&](int f, Attack&) {
        const int ring = hu.chain_ring % 10000;
        if (ring > 0 && g_battle_objects[hu.chain_ring / 10000].chain_state == 0) {
            judge_chain_input(hero, 0);
            blue = g_battle_objects[ring].colour == CHAIN_RING_BLUE ? 1 : 0;
            frame();
            save("hits_rings_blue.png");
        }
        bursts += count_rows(OBJECT_TYPE_ANIMATED_SPRITE) > 0 ? 1 : 0;
        (void)f;
    });
    EXPECT_EQ(blue, 1);
    EXPECT_GT(bursts, 0);
    int red = 0;
    play(24, [&](int, Attack&) {
        const int ring = hu.chain_ring % 10000;
        if (ring > 0 && red == 0 && g_battle_objects[hu.chain_ring / 10000].chain_state == 0) {
            judge_chain_input(hero, 0);
            judge_chain_input(hero, 0);
            red = g_battle_objects[ring].colour == CHAIN_RING_RED ? 1 : 0;
            frame();
            save("hits_rings_red.png");
        }
    });
    EXPECT_EQ(red, 1);

    // The counter holds the field 8 frames: the hold's frames that freeze the battle.
    perform_counter(hero, foe, 24);
    static int held;
    held = 0;
    g_object_run_trace = [](int r) {
        if (g_battle_objects[r].type == OBJECT_TYPE_HOLD && g_battle_objects[r].frame >= 0) ++held;
    };
    for (int f = 0; f < 20; ++f) frame();
    g_object_run_trace = nullptr;
    EXPECT_EQ(held, 8);
    hu.counter_mode = 0;
    g_settings[SETTING_TIMING_INPUTS] = 0;
    for (int f = 0; f < 60; ++f) frame();

    // Guard: the stance, and a tint that dims the view.
    play(26, [&](int f, Attack&) {
        if (f == 3) save("hits_guard_stance.png");
    });
    EXPECT_EQ(hu.stance_flag, 1);
    spawn_screen_tint(4, 5005005, 30, 20, 3, 4, 0, 255);
    for (int f = 0; f < 8; ++f) frame();
    EXPECT_EQ(b.backdrop_alpha, 30);
    save("hits_tint.png");

    g_strike_resolver = execute_art;
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    std::memset(&b, 0, sizeof b);
    g_current_battle = 0;
}

}  // namespace
