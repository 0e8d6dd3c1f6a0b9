// The projectile, support, item, spell and grand art scripts on the sample world: the test
// game's party against a monster group, drawn through the battle view, playing the sample
// arts of those scripts. The results are scripted through the scripts' resolver seam.
// Pictures go to <build>/screens/scripts_*.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "battle/backdrop.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/grand_art.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/projectile_scripts.h"
#include "battle_objects/script_steps.h"
#include "characters/creatures.h"
#include "field/model/allocators.h"
#include "items/item_ops.h"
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
std::vector<int> g_powers;  // the user's power adjustment at each resolution
void scripted(int user, int, int, int, int) {
    g_powers.push_back(find_battle_unit(user)->power_adjust);
    std::memset(g_hit_results, 0, sizeof g_hit_results);
    for (size_t i = 0; i < g_script.size(); ++i) g_hit_results[i] = g_script[i];
}

int first_row(int type) {
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
        if (g_battle_objects[row].type == type) return row;
    return 0;
}

void frame() {
    BattleRecord& b = g_battles[g_current_battle];
    b.camera_zoom = 100;
    b.camera_focus = 0;
    SetDrawScreen(DX_SCREEN_BACK);
    DrawBox(0, 0, 1024, 768, 0, 1);
    draw_battle_scene();
}

int make_monsters() {
    int leader = 0, k = 0;
    for (int type : {102, 101, 101}) {
        const int m = create_character_from_unit_type(type, 0);
        if (leader == 0) leader = m;
        g_characters[m].party = leader;
        g_characters[m].formation_cell = 10 + k;
        g_parties[leader].members[k++] = m;
    }
    g_parties[leader].count = k;
    return leader;
}

TEST(RangedSupportScriptsOnSampleWorld, BoltsHealsItemsSpellsAndTheGrandArt) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    start_test_game();
    const int monsters = make_monsters();
    ASSERT_GT(monsters, 0);
    const int row = alloc_battle();
    ASSERT_GT(row, 0);
    g_current_battle = row;
    BattleRecord& b = g_battles[row];
    b.kind = BATTLE_KIND_ENCOUNTER;
    b.mode = BATTLE_MODE_SHOWN;
    b.view_zoom = 100;
    b.backdrop_alpha = b.tint_alpha = 255;
    b.momentum[0] = b.momentum[1] = MOMENTUM_START;
    b.side0 = build_battle_side(g_player, 0);
    b.side1 = build_battle_side(monsters, 1);
    ASSERT_GT(b.side0, 0);
    ASSERT_GT(b.side1, 0);
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        g_battle_grid[cell].x = cell % BATTLE_GRID_COLUMNS * 40;
        g_battle_grid[cell].y = cell / BATTLE_GRID_COLUMNS * 40;
    }
    place_side_units(b.side0, 0);
    place_side_units(b.side1, 1);
    load_battle_backdrop();
    for (int f = 0; f < 40; ++f) frame();

    const int hero = make_unit_code(b.side0, 0);
    const int foe = make_unit_code(b.side1, 0);
    BattleUnitRecord& hu = *find_battle_unit(hero);
    BattleUnitRecord& fu = *find_battle_unit(foe);
    const int c = hu.character;
    ASSERT_GT(hu.actor, 0);
    ASSERT_GT(fu.actor, 0);
    const std::string dir = world.screens().string();
    auto save = [&](const char* name) { EXPECT_TRUE(headless::save_back_png((dir + "/" + name).c_str())); };
    g_script_resolver = scripted;

    // Plays the sample art (master row) from art slot 2 at the cell as the action start does;
    // `each` sees every frame with the start row's frame before it ran.
    constexpr int SLOT = 2;
    auto play = [&](int art_row, int cell, const std::function<void(int)>& each, int item = 0) {
        g_arts[c][SLOT] = g_art_types[art_row];
        g_arts[c][SLOT].item = item;
        ASSERT_NE(g_arts[c][SLOT].effect_object_type, 159) << art_row;
        const int action = alloc_battle_object();
        BattleObjectRecord& o = g_battle_objects[action];
        o.type = g_arts[c][SLOT].effect_object_type;
        o.frame = -1;
        o.layer = EFFECT_LAYER_LOGIC;
        o.owner = hero;
        o.target = cell;
        o.art_slot = SLOT;
        hu.action_object = action;
        hu.action_done = 0;
        g_powers.clear();
        const int type = o.type;
        for (int f = 0; f < 500 && g_battle_objects[action].type == type; ++f) {
            const int at = g_battle_objects[action].frame;
            frame();
            each(at);
        }
        for (int f = 0; f < 70; ++f) frame();  // what the art left behind runs out
        hu.action_object = 0;
        place_unit_sprite(hero);
        place_unit_sprite(foe);
    };

    // A fire bolt: wound up at the user, launched at frame 13, it meets the goblin's actor,
    // resolves once and shows impact 1.
    // Aimed at the monster farthest from the user, so that it flies a while.
    int far = foe;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const int code = make_unit_code(b.side1, slot);
        const BattleUnitRecord* m = find_battle_unit(code);
        if (m == nullptr || m->character == 0 || m->actor <= 0) continue;
        const int d = std::abs(g_battle_grid[m->cell].x - g_battle_grid[hu.cell].x);
        if (d > std::abs(g_battle_grid[find_battle_unit(far)->cell].x - g_battle_grid[hu.cell].x)) far = code;
    }
    g_script = {result(far, 1, 42)};
    int bolt = 0, x_at_12 = 0, moved_at = -1, flash = 0;
    play(320, find_battle_unit(far)->cell, [&](int) {
        if (bolt == 0) bolt = first_row(61);
        if (bolt == 0 || g_battle_objects[bolt].type != 61) return;
        const int f = g_battle_objects[bolt].frame - 1;  // the frame it just ran
        if (f == 12) x_at_12 = g_battle_objects[bolt].x;
        if (f >= 13 && moved_at < 0 && g_battle_objects[bolt].x != x_at_12) moved_at = f;
        if (f == 16) save("scripts_bolt_in_flight.png");
        if (flash == 0 && !g_powers.empty()) {
            for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
                flash += g_battle_objects[r].type == OBJECT_TYPE_PARTICLE && g_battle_objects[r].sound == 45;
            frame();
            frame();
            save("scripts_impact_1.png");
        }
    });
    EXPECT_EQ(moved_at, PROJECTILE_LAUNCH_FRAME);
    EXPECT_EQ(g_powers.size(), 1u);
    EXPECT_EQ(flash, 1);
    EXPECT_EQ(hu.action_done, 1);

    // A bolt at a unit that moved away flies to its frame 60 and resolves nothing.
    const int foe_cell = fu.cell;
    g_battle_grid[foe_cell].occupant = 0;
    int lived = 0;
    play(320, foe_cell, [&](int) { lived += count_rows(61); });
    g_battle_grid[foe_cell].occupant = foe;
    EXPECT_EQ(lived, PROJECTILE_LIFETIME - 1);
    EXPECT_TRUE(g_powers.empty());

    // A heal on the user's own cell: the ring and green numbers.
    g_script = {result(hero, 1, 36)};
    int green = 0;
    play(321, hu.cell, [&](int) {
        if (green > 0) return;
        for (const BattleObjectRecord& o : g_battle_objects)
            green += o.type == OBJECT_TYPE_FLOATING_NUMBER && o.colour == 205255205;
        if (green > 0) {
            frame();
            save("scripts_heal_ring.png");
        }
    });
    EXPECT_EQ(green, 1);
    EXPECT_EQ(g_powers.size(), 1u);

    // An item art (47/48) and the consumable's use (49/50).
    g_script = {result(foe, 1, 9)};
    int item_hits = 0;
    play(322, fu.cell, [&](int) { item_hits = std::max(item_hits, count_rows(48)); });
    EXPECT_EQ(item_hits, 1);
    EXPECT_EQ(g_powers.size(), 3u);
    // The consumable (傷薬, kind 20) used from the hand: its icon over the user.
    const int medicine = create_item(28, c, CREATE_ITEM_OWN);
    ASSERT_GT(medicine, 0);
    ASSERT_EQ(g_items[medicine].kind, 20);
    g_script = {result(hero, 1, 80)};
    int icons = 0;
    play(
        133, hu.cell, [&](int) { icons = std::max(icons, count_rows(50)); }, medicine);
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(g_powers.size(), 1u);

    // A spell (53/54) at c = 20 with three hits: the dark backdrop for 69 frames.
    g_script = {result(foe, 1, 20)};
    int tint = 0, pillar_shot = 0;
    play(325, fu.cell, [&](int) {
        if (tint == 0 && first_row(OBJECT_TYPE_SCREEN_TINT) > 0)
            tint = g_battle_objects[first_row(OBJECT_TYPE_SCREEN_TINT)].lifetime;
        const int hit = first_row(54);
        if (pillar_shot == 0 && hit > 0 && g_battle_objects[hit].frame == 11) {
            frame();
            frame();
            save("scripts_magic_pillar.png");
            pillar_shot = 1;
        }
    });
    EXPECT_EQ(tint, 69);
    EXPECT_EQ(g_powers.size(), 3u);
    EXPECT_EQ(hu.action_done, 1);

    // The grand art with four hits: bolts at 155, 176 and 197 at -50, the final blow at
    // +150, the user held on every frame (and 30 frames after).
    g_script = {result(foe, 1, 15)};
    std::vector<int> bolts;
    int known = 0, held = 1;
    play(327, fu.cell, [&](int f) {
        const int n = count_rows(59);
        if (n > known) bolts.push_back(f);
        known = n;
        if (f >= 0) held &= hu.wait_counter == 30 ? 1 : 0;
        if (f == 200) save("scripts_grand_art.png");
    });
    EXPECT_EQ(bolts, (std::vector<int>{155, 176, 197}));
    EXPECT_EQ(g_powers, (std::vector<int>{-50, -50, -50, 150}));
    EXPECT_EQ(held, 1);
    EXPECT_EQ(hu.power_adjust, 0);

    // Cut short by a counter (the user's timing reset) halfway through its bolts.
    int cut = 0;
    play(327, fu.cell, [&](int f) {
        if (f == 170) {
            EXPECT_EQ(hu.power_adjust, -50);
            reset_unit_timing(hero);
            cut = 1;
        }
    });
    EXPECT_EQ(cut, 1);
    EXPECT_EQ(hu.power_adjust, 0);
    g_script_resolver = nullptr;
}

}  // namespace
