// A shown battle on the sample world, set up by the battle's own start (the player against
// ruler 31's party of officers and soldier units), its objects run in the battle view's
// layer order: the actors enter and stand on their cells with their shadows, guard and
// swing; particles fade and shrink by their codes; layer-1 creations run one per scan; the
// full table says "over". The frames are saved as PNGs under <build>/screens, with a sheet
// of particle transitions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/particle.h"
#include "battle_objects/unit_actor.h"
#include "kit_headless.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

constexpr int RULER_31 = 31;
constexpr uint32_t FIELD_COLOUR = 0x304830;

// One battle frame of the objects in the battle view's order (the backdrop, the zoom and
// the gauges, which the battle view draws between the layers, stand as a plain field).
void run_battle_frame() {
    headless::fill_back(FIELD_COLOUR);
    SetDrawScreen(DX_SCREEN_BACK);
    run_object_layer(EFFECT_LAYER_LOGIC);
    run_object_layer(EFFECT_LAYER_UNDER);
    run_layer0_by_depth();
    run_object_layer(EFFECT_LAYER_OVER);
    run_object_layer(EFFECT_LAYER_NUMBERS);
    run_object_layer(EFFECT_LAYER_BANNERS);
    run_object_layer(EFFECT_LAYER_TOP);
}

// Every unit of the current battle, as (side row, slot).
std::vector<std::pair<int, int>> battle_units() {
    std::vector<std::pair<int, int>> out;
    const BattleRecord& b = g_battles[g_current_battle];
    for (int side : {b.side0, b.side1})
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
            if (g_battle_sides[side].slots[slot].character > 0) out.push_back({side, slot});
    return out;
}

// Lit pixels (not the background colour) in a box of the back screen.
int lit_pixels(int x0, int y0, int w, int h, uint32_t background = FIELD_COLOUR) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (headless::back_pixel(x, y) != background) ++n;
    return n;
}

struct Observed {
    bool battle_seen = false;
    int actors = 0;
    int on_cells = 0;
    int shadows = 0;
    int drawn = 0;
    int braced = 0;
    std::vector<int> fade_in_alpha, fade_in_width, shrink_width, large_width;
    std::vector<int> chain_first_frame;
    int chain_next_frame_first = 0;
    bool over = false;
    int sink_runs = 0;
};
Observed g_seen;
std::string g_screens;
std::vector<int> g_trace;

// The drawn look of a particle before this frame's run, the row left as it was.
ParticleLook peek(int row) {
    const BattleObjectRecord before = g_battle_objects[row];
    const ParticleLook look = apply_particle_rules(row);
    g_battle_objects[row] = before;
    return look;
}

int make_particle(int x, int y, int picture, int lifetime) {
    const int row = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[row];
    p.type = OBJECT_TYPE_PARTICLE;
    p.layer = EFFECT_LAYER_OVER;
    p.lifetime = lifetime;
    p.picture = picture;
    p.scale_x = p.scale_y = 100;
    p.alpha = 200;
    p.blend = 5;
    p.colour = 255255255;
    p.anchor = 1;
    p.x = x;
    p.y = y;
    return row;
}

void play_the_battle() {
    Observed& s = g_seen;
    s.battle_seen = true;
    const auto units = battle_units();
    const BattleRecord& b = g_battles[g_current_battle];
    BattleUnitRecord& player = g_battle_sides[b.side0].slots[0];
    // The player starts unarmed: he borrows a sword and a shield of the other side to swing.
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const int c = g_battle_sides[b.side1].slots[slot].character;
        if (c <= 0) continue;
        for (int item : {g_characters[c].equipment[0], g_characters[c].equipment[1]}) {
            if (item <= 0) continue;
            if (g_items[item].kind >= 1 && g_items[item].kind <= 3)
                player.action_item = g_characters[player.character].equipment[0] = item;
            if (g_items[item].kind == 15) g_characters[player.character].equipment[1] = item;
        }
    }

    // The entries: every actor starts off its cell and hidden, and is on it after 40 frames.
    for (int f = 0; f < 40; ++f) run_battle_frame();
    for (const auto& [side, slot] : units) {
        const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
        const BattleObjectRecord& a = g_battle_objects[u.actor];
        if (a.type != OBJECT_TYPE_ACTOR) continue;
        ++s.actors;
        if (a.alpha == 255 && a.x == g_battle_grid[u.cell].x + 313 && a.y == g_battle_grid[u.cell].y + 270 &&
            g_battle_grid[u.cell].occupant == side * UNIT_CODE_SIDE + slot)
            ++s.on_cells;
        const BattleObjectRecord& shadow = g_battle_objects[a.trail];
        if (shadow.type == OBJECT_TYPE_PARTICLE && shadow.motion == 99 && shadow.parent == u.actor)
            ++s.shadows;
        if (lit_pixels(a.x, a.y, 48, 48) > 100) ++s.drawn;
    }
    headless::save_back_png((g_screens + "/battle_objects_standing.png").c_str());

    // Guard and swing: side 0's first unit swings (its script braces the enemies it
    // reaches); a copy of it fades behind; particles with their codes fly over the field.
    const int attacker = b.side0 * UNIT_CODE_SIDE;
    BattleUnitRecord& au = player;
    BattleObjectRecord& aa = g_battle_objects[au.actor];
    const int script = alloc_battle_object();
    g_battle_objects[script].owner = attacker;
    g_battle_objects[script].art_slot = 0;
    g_battle_objects[script].target = g_battle_sides[b.side1].slots[0].cell;
    g_arts[au.character][0].area = 3000000;  // all: every enemy braces
    brace_art_targets(script);
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const BattleUnitRecord& e = g_battle_sides[b.side1].slots[slot];
        if (e.character > 0 && g_battle_objects[e.actor].pose == ACTOR_POSE_GUARD) ++s.braced;
    }
    const int copy = clone_battle_object(au.actor);
    g_battle_objects[copy].lifetime = 6;
    g_battle_objects[copy].layer = EFFECT_LAYER_UNDER;
    g_battle_objects[copy].blend = 5;
    g_battle_objects[copy].colour = 120160255;
    g_battle_objects[copy].vx = 6;
    aa.pose = 9;
    aa.y += 2;  // a step forward: drawn in front of the enemy beside him
    const int fade_in = make_particle(400, 150, 17, 8);
    g_battle_objects[fade_in].pose = 13;  // fades in and out and grows, on entry and exit
    g_battle_objects[fade_in].pose_end = 13;
    const int large = make_particle(500, 150, 18, 8);
    g_battle_objects[large].pose = 64;
    const int shrink = make_particle(600, 150, 19, 8);
    g_battle_objects[shrink].motion = 2;
    for (int f = 0; f < 8; ++f) {
        s.fade_in_alpha.push_back(peek(fade_in).alpha);
        s.fade_in_width.push_back(peek(fade_in).width);
        s.large_width.push_back(peek(large).width);
        s.shrink_width.push_back(peek(shrink).width);
        if (f == 1) aa.pose = 10;
        run_battle_frame();
        if (f == 2) headless::save_back_png((g_screens + "/battle_objects_swing.png").c_str());
    }

    // Layer 1: a chain of rows, each creating the next in the free row below it.
    std::vector<int> free_rows;
    for (int row = 2999; row >= 1 && free_rows.size() < 15; --row)
        if (g_battle_objects[row].type == 0) free_rows.push_back(row);
    static std::vector<int> chain;
    chain = free_rows;  // descending rows
    g_trace.clear();
    g_object_run_trace = [](int row) {
        g_trace.push_back(row);
        for (size_t k = 0; k + 1 < chain.size(); ++k) {
            if (chain[k] != row || g_battle_objects[chain[k + 1]].type != 0) continue;
            BattleObjectRecord& next = g_battle_objects[chain[k + 1]];
            next = {};
            next.type = 17;  // no handler: it only shows the scan
            next.layer = EFFECT_LAYER_LOGIC;
            next.lifetime = BATTLE_OBJECT_PERMANENT;
        }
    };
    BattleObjectRecord& head = g_battle_objects[chain[0]];
    head = {};
    head.type = 17;
    head.layer = EFFECT_LAYER_LOGIC;
    head.lifetime = BATTLE_OBJECT_PERMANENT;
    run_battle_frame();
    for (int row : g_trace)
        for (int c : chain)
            if (row == c) s.chain_first_frame.push_back(row);
    g_trace.clear();
    run_battle_frame();
    for (int row : g_trace)
        if (row == chain[10] || row == chain[11]) {
            s.chain_next_frame_first = row;
            break;
        }

    // The full table.
    int claims = 0;
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) claims += g_battle_objects[row].type == 0 ? 1 : 0;
    for (int k = 0; k < claims; ++k) {
        BattleObjectRecord& p = g_battle_objects[make_particle(10, 10, 1, BATTLE_OBJECT_PERMANENT)];
        p.alpha = 0;
    }
    const std::string before = headless::window_caption_utf8();
    const int sink = make_particle(10, 10, 1, BATTLE_OBJECT_PERMANENT);  // the 3000th row asked for
    s.over = sink == 0 && before != "over" && headless::window_caption_utf8() == "over";
    g_trace.clear();
    run_battle_frame();
    for (int row : g_trace) s.sink_runs += row == 0 ? 1 : 0;
    g_object_run_trace = nullptr;
}

TEST(BattleObjectsOnSampleWorld, ShownBattleRunsItsObjectsInLayerOrder) {
    headless::reset();
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world under " << world.game();
    g_screens = world.screens().string();
    g_seen = Observed{};
    g_player = PLAYER_CHARACTER;  // the battle is shown because the player is in it
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    headless::set_pump_callback([](int, int) {
        if (g_current_battle < 1 || g_scene != SCENE_BATTLE) return;
        BattleRecord& b = g_battles[g_current_battle];
        if (g_seen.battle_seen) {
            // Seen: every unit of the ruler's side is downed and every wait let go, so the
            // victory test ends the battle.
            for (int side : {b.side0, b.side1})
                for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = u.action_object = 0;
            for (BattleUnitRecord& u : g_battle_sides[b.side1].slots)
                if (u.character != 0) u.down_state = UNIT_FALLEN;
            b.reserves[1] = 0;
            return;
        }
        if (b.side1 < 1 || g_battle_sides[b.side1].slots[0].actor < 1) return;
        play_the_battle();
    });
    start_encounter_battle(PLAYER_CHARACTER, RULER_31, ENCOUNTER_TYPE_MOCK, 0);
    headless::set_pump_callback(nullptr);

    const Observed& s = g_seen;
    ASSERT_TRUE(s.battle_seen);
    EXPECT_EQ(g_quit_requested, 0) << "the battle ended by the victory test";
    EXPECT_EQ(s.actors, 20);  // the player against ruler 31, three officers and 15 soldier units
    EXPECT_EQ(s.on_cells, s.actors);
    EXPECT_EQ(s.shadows, s.actors);
    EXPECT_EQ(s.drawn, s.actors);
    EXPECT_EQ(s.braced, s.actors - 1);
    EXPECT_EQ(s.fade_in_alpha, (std::vector<int>{37, 50, 37, 200, 200, 37, 50, 37}));  // 13
    EXPECT_EQ(s.fade_in_width, (std::vector<int>{10, 50, 75, 100, 100, 10, 50, 75}));
    EXPECT_EQ(s.large_width, (std::vector<int>{175, 150, 125, 100, 100, 100, 100, 100}));  // 64
    EXPECT_EQ(s.shrink_width, (std::vector<int>{100, 87, 75, 62, 50, 37, 25, 12}));        // motion 2
    ASSERT_EQ(s.chain_first_frame.size(), 10u);  // ten scans, one chain row each
    EXPECT_EQ(s.chain_next_frame_first,
              s.chain_first_frame.size() == 10u ? s.chain_first_frame.back() - 1 : -1);
    EXPECT_TRUE(s.over);
    EXPECT_EQ(s.sink_runs, 0);
}

// A sheet of particle transitions: one row per code, its frames side by side.
TEST(BattleObjectsOnSampleWorld, ParticleTransitionSheet) {
    headless::reset();
    test_support::SampleWorld world;
    if (!world.enter()) GTEST_SKIP() << "no sample world under " << world.game();
    create_fonts();
    load_shared_pictures();
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    constexpr uint32_t SHEET_COLOUR = 0x101018;
    headless::fill_back(SHEET_COLOUR);
    SetDrawScreen(DX_SCREEN_BACK);
    const int codes[][2] = {{1, 0},  {2, 0}, {3, 0},  {4, 0},   {5, 0},   {6, 0},   {13, 0},
                            {64, 0}, {0, 5}, {0, 15}, {24, 36}, {100, 0}, {43, 45}, {0, 0}};
    const int lifetime = 7;
    int y = 40;
    for (const auto& c : codes) {
        for (int f = 0; f < lifetime; ++f) {
            const int row = make_particle(110 + f * 72, y, (c[0] + c[1]) % 100 + 3, lifetime);
            BattleObjectRecord& p = g_battle_objects[row];
            p.pose = c[0];
            p.pose_end = c[1];
            p.frame = f;
            p.scale_x = p.scale_y = 80;
            p.alpha = 255;
            p.colour = 255200120;
            if (c[0] == 0 && c[1] == 0) p.motion = 2;  // the last row shrinks by its motion
            run_particle(row);
        }
        char label[32];
        std::snprintf(label, sizeof label, c[0] + c[1] == 0 ? "motion 2" : "%d / %d", c[0], c[1]);
        draw_text(8, y - 6, label, 230, 230, 230, g_font_main);
        y += 52;
    }
    const std::string path = (world.screens() / "battle_objects_particle_sheet.png").string();
    EXPECT_TRUE(headless::save_back_png(path.c_str()));
    EXPECT_GT(lit_pixels(70, 10, 560, 700, SHEET_COLOUR), 5000);
}

}  // namespace
