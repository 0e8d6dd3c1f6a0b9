// The battle object runtime: one frame of a full table (50 unit actors with weapons and
// shields, 2949 particles of mixed codes on the effect layers) run and drawn headless, in
// the battle view's layer order; and the depth-sorted run of 200 layer-0 rows. Goals: the
// frame under 8 ms on one core, the sort under 0.1 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"

namespace {

// Both the rows of g_battle_sides that are filled and the side part of the owner code given to
// each actor.
constexpr int SIDES[2] = {5, 6};
// The units take consecutive character numbers from here, side by side: 100 to 124 for the first
// side and 125 to 149 for the second.
constexpr int FIRST_CHARACTER = 100;
constexpr int SWORD = 1;
constexpr int SHIELD = 2;

void set_up_pictures() {
    for (int i = 0; i < EFFECT_PICTURE_COUNT; ++i)
        g_effect_pictures[i] = headless::make_test_graph(64, 64, 0xc0c0c0);
    for (int i = 0; i < 4; ++i) g_item_icons[i] = headless::make_test_graph(28, 28, 0xa0a0b0);
    g_items[SWORD] = {};
    g_items[SWORD].type = 1;
    g_items[SWORD].kind = 1;
    g_items[SWORD].icon = 1;
    g_items[SHIELD] = {};
    g_items[SHIELD].type = 2;
    g_items[SHIELD].kind = 15;
    g_items[SHIELD].icon = 2;
    // The pose table: weapon in front, shield after the body, a glint while swinging.
    for (int c = 0; c < 5; ++c)
        for (int p = 0; p < 52; ++p) {
            // Walks the table as one flat run of 32-int entries, 52 poses to each c. For c = 2 and
            // p = 9 the entry starts at (104 + 9) * 32 = 3616.
            int* e = &g_unit_type_animations[0][0] + (c * 52 + p) * 32;
            e[0] = 11;
            e[2] = -4;
            e[3] = 12;
            e[5] = 270;
            e[11] = 1;
            e[12] = 2;
            e[13] = 18;
            // Set for pose 9 alone. fill_table gives that pose to slots 0, 3, 6 up to 24, so 9 of
            // the 25 units on a side take this path.
            e[16] = p == 9 ? 1 : 0;
        }
}

// 50 units, each with an actor on layer 0 and a shadow; the rest of the table particles.
void fill_table() {
    // A fill ends only when no row is left, so the table must be emptied before the next benchmark
    // in the same process can allocate its actors.
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    int character = FIRST_CHARACTER;
    for (int s = 0; s < 2; ++s) {
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot, ++character) {
            BattleUnitRecord& u = g_battle_sides[SIDES[s]].slots[slot];
            u.character = character;
            u.side_flag = s;
            u.action_item = SWORD;
            u.not_acting = 1;
            CharacterRecord& c = g_characters[character];
            c.race = RACE_HUMAN * 1000000;
            c.equipment[0] = SWORD;
            c.equipment[1] = SHIELD;
            g_character_stats[character].max_hp = 100;
            g_character_stats[character].current_hp = 60;
            // Frame 11 stands for the whole set: when it holds a handle, all 23 frames are kept
            // from an earlier fill.
            if (g_character_sprites[character][11] <= 0)
                for (int f = 0; f < 23; ++f)
                    g_character_sprites[character][f] = headless::make_test_graph(48, 48, 0x806040);
            // Actors are allocated before any particle because the particles name rows 1 to 50 as
            // parents. That relies on an emptied table handing out its rows in order from 1.
            const int actor = alloc_battle_object();
            u.actor = actor;
            BattleObjectRecord& a = g_battle_objects[actor];
            a.type = OBJECT_TYPE_ACTOR;
            a.owner = SIDES[s] * UNIT_CODE_SIDE + slot;
            a.scale_x = a.scale_y = 100;
            a.alpha = 255;
            a.blend = 4;
            a.colour = 255255255;
            a.lifetime = BATTLE_OBJECT_PERMANENT;
            a.mirror = s;
            a.pose = slot % 3 == 0 ? 9 : 0;
            // Five columns and five rows a side, 40 pixels apart, with the second side starting
            // five columns further right. Slot 7 of side 1 lands at x = 313 + 7 * 40 = 593 and y =
            // 270 + 40 = 310.
            a.x = 313 + (s * 5 + slot % 5) * 40;
            a.y = 270 + slot / 5 * 40;
            a.flicker = a.y;
        }
    }
    // Row 0 means that the table is full, so it ends the loop and never becomes a particle. k
    // counts the particles and drives all their variation, which keeps the mix identical from run
    // to run.
    for (int row = alloc_battle_object(), k = 0; row != 0; row = alloc_battle_object(), ++k) {
        BattleObjectRecord& p = g_battle_objects[row];
        p.type = OBJECT_TYPE_PARTICLE;
        p.lifetime = BATTLE_OBJECT_PERMANENT;
        p.picture = k % 120;
        // The product is taken before the remainder: k = 30 gives 1110 % 800 = 310, so x = 410.
        // The x values repeat after 800 particles and the y values after 500, so a pair returns
        // only after 4000 and no two particles share a spot.
        p.x = 100 + k * 37 % 800;
        p.y = 100 + k * 53 % 500;
        p.scale_x = p.scale_y = 30 + k % 40;
        p.alpha = 120 + k % 100;
        p.blend = 3 + k % 4;
        p.colour = 255200150;
        p.anchor = 1;
        p.spin = k % 7;
        // Splits 2949 particles almost evenly, 491 or 492 to a case. By layer that makes 983 under
        // the units, 1475 over them and 491 on the numbers layer.
        switch (k % 6) {
            case 0: p.layer = EFFECT_LAYER_UNDER, p.motion = 99, p.parent = 1 + k % 50; break;  // shadows
            case 1: p.layer = EFFECT_LAYER_OVER, p.flicker = 2; break;
            case 2: p.layer = EFFECT_LAYER_OVER, p.extra_draws = 1; break;
            case 3: p.layer = EFFECT_LAYER_NUMBERS, p.pose = 13; break;
            case 4: p.layer = EFFECT_LAYER_OVER, p.parent = 1 + k % 50, p.link = 1; break;
            default: p.layer = EFFECT_LAYER_UNDER, p.flicker = 1014; break;
        }
    }
    SetMainWindowText("Vellmora");
}

void BM_FullTableFrame(benchmark::State& state) {
    headless::reset();
    set_up_pictures();
    fill_table();
    SetDrawScreen(DX_SCREEN_BACK);
    for (auto _ : state) {
        run_object_layer(EFFECT_LAYER_LOGIC);
        run_object_layer(EFFECT_LAYER_UNDER);
        // The layer-0 rows run between the under and over layers, so the units cover the shadows
        // and are covered by the effects in front.
        run_layer0_by_depth();
        run_object_layer(EFFECT_LAYER_OVER);
        run_object_layer(EFFECT_LAYER_NUMBERS);
        run_object_layer(EFFECT_LAYER_BANNERS);
        run_object_layer(EFFECT_LAYER_TOP);
        benchmark::ClobberMemory();
    }
    // Counted after the timed loop, so a value below 2999 shows that rows ended during the run and
    // that the time no longer stands for a full table.
    int live = 0;
    for (const BattleObjectRecord& o : g_battle_objects) live += o.type > 0 ? 1 : 0;
    state.counters["live_rows"] = live;
}
BENCHMARK(BM_FullTableFrame)->Unit(benchmark::kMillisecond);

// The same frame with every picture missing: the runtime's own work without the drawing.
void BM_FullTableFrameNoPictures(benchmark::State& state) {
    headless::reset();
    set_up_pictures();
    fill_table();
    // The handles are overwritten only after fill_table, so the objects are the same as in the
    // full frame and just their pictures are gone. The sprites get 0, which the test in fill_table
    // takes as missing, so a later fill makes them again.
    for (int& h : g_effect_pictures) h = -1;
    for (int c = FIRST_CHARACTER; c < FIRST_CHARACTER + 50; ++c)
        for (int f = 0; f < 23; ++f) g_character_sprites[c][f] = 0;
    for (int i = 0; i < 4; ++i) g_item_icons[i] = -1;
    for (auto _ : state) {
        run_object_layer(EFFECT_LAYER_LOGIC);
        run_object_layer(EFFECT_LAYER_UNDER);
        run_layer0_by_depth();
        run_object_layer(EFFECT_LAYER_OVER);
        run_object_layer(EFFECT_LAYER_NUMBERS);
        run_object_layer(EFFECT_LAYER_BANNERS);
        run_object_layer(EFFECT_LAYER_TOP);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullTableFrameNoPictures)->Unit(benchmark::kMillisecond);

// 200 layer-0 rows in scattered depth order, of a type without handler, so the depth
// selection itself is what is measured.
void BM_Layer0DepthRun(benchmark::State& state) {
    headless::reset();
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    for (int k = 0; k < BATTLE_OBJECT_LAYER0_LIMIT; ++k) {
        // Every seventh row from 1 to 1394 is used, so the selection has to find its 200 rows
        // among empty ones.
        BattleObjectRecord& o = g_battle_objects[1 + k * 7];
        o.type = 17;
        o.layer = EFFECT_LAYER_ACTORS;
        o.lifetime = BATTLE_OBJECT_PERMANENT;
        // 7919 leaves 106 when divided by 601, so the depths run 0, 106, 212 and wrap at k = 6 to
        // 35. As 601 is prime, all 200 depths differ and there are no ties.
        o.y = k * 7919 % 601;
    }
    for (auto _ : state) {
        // Clears the ran mark so that each iteration starts with all 200 rows still to run. These
        // 200 writes are part of the measured time.
        for (int k = 0; k < BATTLE_OBJECT_LAYER0_LIMIT; ++k) g_battle_objects[1 + k * 7].ran = 0;
        run_layer0_by_depth();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Layer0DepthRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
