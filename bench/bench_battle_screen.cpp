// The battle screen: one shown frame of a battle with 50 units and 300 objects (backdrop,
// object layers, a 50 % zoom, gauges, frame and the panels), and the terrain strip built
// from a world cell. Goals: the frame under 8 ms on one core, the strip under 20 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "battle/backdrop.h"
#include "battle/battle_view.h"
#include "battle/field_hud.h"
#include "battle/siege_panel.h"
#include "battle/battle_loop.h"
#include "battle_objects/object_table.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

constexpr int BATTLE = 3;
constexpr int SIDES[2] = {5, 6};
constexpr int FIRST_CHARACTER = 100;

// Builds the whole battle anew for each benchmark: pictures first, then the sides with their
// actors, then the particles and the player's party.
void set_up_battle() {
    headless::reset();
    for (int i = 0; i < EFFECT_PICTURE_COUNT; ++i)
        g_effect_pictures[i] = headless::make_test_graph(64, 64, 0xc0c0c0);
    g_hud_pictures[HUD_SCREEN_FRAME] = headless::make_test_graph(1024, 768, 0x303850);
    g_hud_pictures[HUD_BANNER] = headless::make_test_graph(160, 50, 0x808080);
    g_battle_pictures = {
        headless::make_test_graph(1024, 564, 0x204020), headless::make_test_graph(480, 360, 0x6080a0),
        headless::make_test_graph(400, 220, 0x406020), headless::make_test_graph(400, 200, 0x102030)};
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    BattleRecord& b = g_battles[BATTLE];
    // Resets every field of the record, so only the values assigned below differ from their
    // defaults.
    b = BattleRecord{};
    b.kind = BATTLE_KIND_ENCOUNTER;
    b.side0 = SIDES[0];
    b.side1 = SIDES[1];
    b.view_zoom = 50;
    b.camera_zoom = 50;
    b.backdrop_alpha = 255;
    b.tint_alpha = 255;
    b.momentum[0] = b.momentum[1] = 1000;
    b.home_place = make_battle_home_place(50, 1);
    g_current_battle = BATTLE;
    int character = FIRST_CHARACTER;
    for (int s = 0; s < 2; ++s) {
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot, ++character) {
            BattleUnitRecord& u = g_battle_sides[SIDES[s]].slots[slot];
            u.character = character;
            u.side_flag = s;
            g_character_stats[character].max_hp = 100;
            g_character_stats[character].current_hp = 60;
            // Each frame is tested on its own, so a repeated set-up keeps the handles it finds and
            // makes only the missing ones.
            for (int f = 0; f < 23; ++f)
                if (g_character_sprites[character][f] <= 0)
                    g_character_sprites[character][f] = headless::make_test_graph(48, 48, 0x806040);
            const int actor = alloc_battle_object();
            u.actor = actor;
            BattleObjectRecord& a = g_battle_objects[actor];
            a.type = OBJECT_TYPE_ACTOR;
            a.owner = SIDES[s] * UNIT_CODE_SIDE + slot;
            a.scale_x = a.scale_y = 100;
            a.alpha = 255;
            a.colour = 255255255;
            a.lifetime = BATTLE_OBJECT_PERMANENT;
            // Each side stands in a grid of five by five, 40 pixels apart. Side 0 covers x 313 to
            // 473 and side 1 covers 513 to 673, both with y from 270 to 430.
            a.x = 313 + (s * 5 + slot % 5) * 40;
            a.y = 270 + slot / 5 * 40;
            // This and pose_end copy the position, so both must follow the assignments of x and y.
            a.flicker = a.y;
            a.pose_end = a.x;
        }
    }
    // The focus is an object row, not a slot or a character, so it can be set only once the loop
    // has allocated the actors. It is the first unit of side 0, at 313, 270.
    b.camera_focus = g_battle_sides[SIDES[0]].slots[0].actor;
    // Together with the 50 actors these make the 300 objects of the measured frame.
    for (int k = 0; k < 250; ++k) {
        BattleObjectRecord& p = g_battle_objects[alloc_battle_object()];
        p.type = OBJECT_TYPE_PARTICLE;
        p.lifetime = BATTLE_OBJECT_PERMANENT;
        p.picture = k % 120;
        // Spreads the particles over x 300 to 749 and y 220 to 549, around the units. For k = 20
        // the position is 300 + 740 % 450 = 590 and 220 + 1060 % 330 = 290.
        p.x = 300 + k * 37 % 450;
        p.y = 220 + k * 53 % 330;
        p.scale_x = p.scale_y = 30 + k % 40;
        p.alpha = 120 + k % 100;
        p.blend = 3 + k % 4;
        p.colour = 255200150;
        p.anchor = 1;
        // The layers take turns: 84 particles go under the units, 83 over them and 83 to the
        // numbers layer.
        p.layer = k % 3 == 0 ? EFFECT_LAYER_UNDER : k % 3 == 1 ? EFFECT_LAYER_OVER : EFFECT_LAYER_NUMBERS;
    }
    g_player = FIRST_CHARACTER;
    g_characters[FIRST_CHARACTER].party = FIRST_CHARACTER;
    // Characters 100 to 105 are also the first six units of side 0, so the party shown by the
    // status boxes is fighting in this battle and has its hit points set.
    for (int i = 0; i < 6; ++i) g_parties[FIRST_CHARACTER].members[i] = FIRST_CHARACTER + i;
    SetDrawScreen(DX_SCREEN_BACK);
}

void BM_ShownBattleFrame(benchmark::State& state) {
    set_up_battle();
    for (auto _ : state) {
        draw_battle_scene();
        draw_party_status_boxes(1, 0);
        draw_siege_panel();
        // Declared inside the loop so that every frame starts with no hover left from the one
        // before.
        int hover = 0;
        draw_player_status_panel(&hover);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShownBattleFrame)->Unit(benchmark::kMillisecond);

void BM_BuildTerrainStrip(benchmark::State& state) {
    set_up_battle();
    // A world cell number is row * 1024 + column, here row 300 and column 445, or 307645. The next
    // line sets the terrain of the same cell, so the two indexes must change together.
    g_characters[FIRST_CHARACTER].location = 300 * 1024 + 445;
    g_world_cells[300 * 1024 + 445].terrain = 5 * 1000000;
    for (auto _ : state) {
        build_terrain_strip();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildTerrainStrip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
