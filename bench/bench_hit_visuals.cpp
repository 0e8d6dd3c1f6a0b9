// Seeing the hits: the busiest frame of a three-hit weapon art that reaches ten units (a
// strike's resolution: ten impacts with their sparks, recoils, flash copies and numbers,
// while the earlier strike's effects still run), run and drawn headless in the battle
// view's layer order. The art's resolution is scripted (ten hits), so the figure is the
// effects' own. Goal: under 8 ms on one core.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstring>
#include <vector>

#include "battle/art_execution.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_4_19.h"
#include "battle_objects/weapon_strike.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"

namespace {

// Plays one scripted weapon art through the object layers, finds its slowest frame, then times
// that frame alone. The set-up puts one attacker and ten targets on the grid, adds a timeline
// object for the art and swaps the strike resolver for a function that writes fixed results. A
// search of 120 frames copies the object and side tables before each frame and keeps the copy that
// preceded the slowest. The benchmark puts that copy back before each iteration and restores the
// usual resolver at the end.
constexpr int BATTLE = 3;
constexpr int SIDES[2] = {5, 6};
constexpr int FIRST_CHARACTER = 100;
constexpr int SWORD = 1;
constexpr int TARGETS = 10;
constexpr int ART_SLOT = 4;

// Called through g_strike_resolver in place of execute_art, so it ignores its arguments. The table
// is cleared first, which leaves the rows past the ten at zero. Damage runs from 100 to 433, rows
// 0, 4 and 8 are critical, and the elements go from 0 to 6 and then from 0 to 2.
void ten_hits(int, int, int, int, int) {
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    for (int i = 0; i < TARGETS; ++i) {
        HitResultRecord& h = g_hit_results[i];
        h.target = SIDES[1] * UNIT_CODE_SIDE + i;
        h.result = 1;
        h.damage = 100 + i * 37;
        h.critical = i % 4 == 0 ? 1 : 0;
        h.user = SIDES[0] * UNIT_CODE_SIDE;
        h.element = i % 7;
    }
}

void set_up_battle() {
    headless::reset();
    g_settings[SETTING_BATTLE_LINES_OFF] = 1;
    for (int& p : g_effect_pictures) p = headless::make_test_graph(64, 64, 0xc0c0c0);
    for (int& p : g_digit_pictures) p = headless::make_test_graph(8, 12, 0xffffff);
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    g_current_battle = BATTLE;
    g_battles[BATTLE] = {};
    g_battles[BATTLE].kind = BATTLE_KIND_ENCOUNTER;
    g_battles[BATTLE].mode = BATTLE_MODE_SHOWN;
    g_battles[BATTLE].view_zoom = 100;
    g_battles[BATTLE].side0 = SIDES[0];
    g_battles[BATTLE].side1 = SIDES[1];
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        g_battle_grid[cell].x = cell % 10 * 40;
        g_battle_grid[cell].y = cell / 10 * 40;
    }
    g_items[SWORD] = {};
    g_items[SWORD].type = 1;
    g_items[SWORD].kind = 1;
    int character = FIRST_CHARACTER;
    for (int s = 0; s < 2; ++s)
        for (int slot = 0; slot < (s == 0 ? 1 : TARGETS); ++slot, ++character) {
            BattleUnitRecord& u = g_battle_sides[SIDES[s]].slots[slot];
            u.character = character;
            u.side_flag = s;
            u.action_item = SWORD;
            // Targets stand in two rows of five with an empty row between: slots 0 to 4 take cells
            // 0 to 4, slots 5 to 9 take cells 20 to 24 (slot 7: 10 + 2 + 10 = 22). The attacker's
            // cell 25 adjoins the last of them.
            u.cell = s == 0 ? 25 : slot / 5 * 10 + slot % 5 + (slot >= 5 ? 10 : 0);
            g_battle_grid[u.cell].occupant = SIDES[s] * UNIT_CODE_SIDE + slot;
            g_characters[character] = {};
            g_characters[character].race = RACE_HUMAN * 1000000;
            // The same unit code goes into the grid cell, the character and the actor's owner
            // field, and the unit keeps the actor's row, so these links have to change together.
            g_characters[character].battle_unit = SIDES[s] * UNIT_CODE_SIDE + slot;
            if (g_character_sprites[character][0] <= 0)
                for (int f = 0; f < 23; ++f)
                    g_character_sprites[character][f] = headless::make_test_graph(48, 48, 0x806040);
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
            a.x = g_battle_grid[u.cell].x + 313;
            a.y = g_battle_grid[u.cell].y + 270;
        }
    ArtRecord& art = g_arts[FIRST_CHARACTER][ART_SLOT];
    art = {};
    art.art_type = 2;
    art.hits = 3;
    art.action_frames = 20;
    art.area = 3 * 1000000;
    art.effect_colour = 255180120;
    art.glow = 2505050;
    const int timeline = alloc_battle_object();
    BattleObjectRecord& t = g_battle_objects[timeline];
    t.type = OBJECT_TYPE_WEAPON_ART;
    t.layer = EFFECT_LAYER_LOGIC;
    t.owner = SIDES[0] * UNIT_CODE_SIDE;
    // This target is a grid cell (0, where the first target stands), whereas the hit results name
    // their targets by unit code.
    t.target = g_battle_sides[SIDES[1]].slots[0].cell;
    t.art_slot = ART_SLOT;
    g_battle_sides[SIDES[0]].slots[0].action_object = timeline;
    g_strike_resolver = ten_hits;
    SetDrawScreen(DX_SCREEN_BACK);
}

void run_frame() {
    // The logic layer runs first, as it holds the art's timeline. Layer 0 has its own call, which
    // orders it by depth.
    run_object_layer(EFFECT_LAYER_LOGIC);
    run_object_layer(EFFECT_LAYER_UNDER);
    run_layer0_by_depth();
    run_object_layer(EFFECT_LAYER_OVER);
    run_object_layer(EFFECT_LAYER_NUMBERS);
    run_object_layer(EFFECT_LAYER_BANNERS);
    run_object_layer(EFFECT_LAYER_TOP);
}

struct Snapshot {
    std::vector<BattleObjectRecord> objects;
    std::vector<BattleSideRecord> sides;
    void take() {
        objects.assign(g_battle_objects, g_battle_objects + BATTLE_OBJECT_ROWS);
        sides.assign(g_battle_sides, g_battle_sides + BATTLE_SIDE_ROWS);
    }
    // Needs an earlier take(), because the copy reads whole tables and an empty vector has no rows
    // to give.
    void restore() const {
        std::memcpy(g_battle_objects, objects.data(), sizeof g_battle_objects);
        std::memcpy(g_battle_sides, sides.data(), sizeof g_battle_sides);
    }
};

// The whole art once, timing every frame; returns the state before the slowest frame.
Snapshot find_busiest_frame(int* frame_index, int* live_rows) {
    set_up_battle();
    Snapshot before, busiest;
    // Lower than a measured time can be, so frame 0 is taken at once and both outputs are set.
    double slowest = -1;
    for (int f = 0; f < 120; ++f) {
        before.take();
        timespec start{}, end{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        run_frame();
        clock_gettime(CLOCK_MONOTONIC, &end);
        // The nanosecond part is negative when the second rolls over, and the sum still holds: 1.9
        // s to 2.1 s gives 1 - 0.8 = 0.2 s.
        const double took = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
        if (took > slowest) {
            slowest = took;
            busiest = before;
            *frame_index = f;
            *live_rows = 0;
            // Counted after the frame, while the kept copy dates from before it, so rows the frame
            // created are included.
            for (const BattleObjectRecord& o : g_battle_objects) *live_rows += o.type > 0 ? 1 : 0;
        }
    }
    return busiest;
}

void BM_WeaponArtBusiestFrame(benchmark::State& state) {
    int frame_index = 0, live = 0;
    // The library may call this function several times while settling the iteration count. Each
    // call searches afresh and may pick another frame, which the frame counter reports.
    const Snapshot busiest = find_busiest_frame(&frame_index, &live);
    for (auto _ : state) {
        state.PauseTiming();
        // A frame moves the objects on, so without this the next iteration would time the
        // following frame.
        busiest.restore();
        state.ResumeTiming();
        run_frame();
        benchmark::ClobberMemory();
    }
    state.counters["frame"] = frame_index;
    state.counters["live_rows_after"] = live;
    g_strike_resolver = execute_art;
}
BENCHMARK(BM_WeaponArtBusiestFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
