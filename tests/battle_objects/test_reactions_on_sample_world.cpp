// The reaction objects, the art scripts' sparks and the status particles drawn with the
// sample world's pictures and fonts on a small battle of the test party's knights: the
// counter prompt and its button, a hit stop, a speech balloon, poison motes, stat arrows,
// a falling unit and a guard break. The frames are saved under <build>/screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/battle_setup.h"
#include "battle/statuses.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/caption_banner.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/reaction_types.h"
#include "battle_objects/status_particles.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "support/sample_world.h"

namespace {

constexpr int BATTLE = 7;
constexpr int SIDE0 = 11;
constexpr int SIDE1 = 12;
constexpr uint32_t FIELD_COLOUR = 0x304830;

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

int lit_pixels(int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (headless::back_pixel(x, y) != FIELD_COLOUR) ++n;
    return n;
}

void put(int side, int slot, int c, int cell) {
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    u.character = c;
    u.cell = cell;
    u.side_flag = side == SIDE0 ? 0 : 1;
    g_battle_grid[cell].occupant = make_unit_code(side, slot);
    g_character_stats[c].current_hp = g_character_stats[c].max_hp > 0 ? g_character_stats[c].max_hp : 100;
    spawn_unit_actor(side, slot, UNIT_ENTRY_NONE);
}

int actor_of(int side, int slot) { return g_battle_sides[side].slots[slot].actor; }

class ReactionsOnSampleWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        if (!world.open(false)) GTEST_SKIP() << "no sample world under " << world.game();
        std::memset(g_battles, 0, sizeof g_battles);
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        std::memset(g_battle_objects, 0, sizeof g_battle_objects);
        for (char* line : g_battle_banner_texts) std::strcpy(line, "0");
        for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
            g_battle_grid[cell] = BattleGridCellRecord{};
            g_battle_grid[cell].x = cell % 10 * 40;
            g_battle_grid[cell].y = cell / 10 * 40;
        }
        g_current_battle = BATTLE;
        BattleRecord& b = g_battles[BATTLE];
        b.kind = BATTLE_KIND_ENCOUNTER;
        b.mode = BATTLE_MODE_SHOWN;
        b.side0 = SIDE0;
        b.side1 = SIDE1;
        b.view_zoom = 100;
        b.momentum[0] = b.momentum[1] = 1000;
        put(SIDE0, 0, 52, 13);
        put(SIDE0, 1, 53, 33);
        put(SIDE1, 0, 54, 16);
        put(SIDE1, 1, 55, 36);
        g_battle_sides[SIDE0].slots[0].player_controlled = 1;
        run_battle_frame();
    }
    void TearDown() override { g_current_battle = 0; }
    void shot(const char* name) { headless::save_back_png((world.screens() / name).string().c_str()); }
    test_support::SampleWorld world;
};

TEST_F(ReactionsOnSampleWorld, PromptHitStopBalloonMotesArrowsFallAndGuardBreak) {
    const int hero = actor_of(SIDE0, 0), ally = actor_of(SIDE0, 1);
    const int foe = actor_of(SIDE1, 0), foe2 = actor_of(SIDE1, 1);
    ASSERT_GT(hero, 0);
    const int field_lit = lit_pixels(0, 0, 1024, 768);

    // The counter prompt over the player with the key to press, and a hit stop: the sparks
    // of a hit stand nearly still while it lasts.
    const int prompt = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[prompt];
    p.type = OBJECT_TYPE_COUNTER_PROMPT;
    p.layer = EFFECT_LAYER_LOGIC;
    p.frame = -1;
    p.lifetime = 24;
    p.owner = make_unit_code(SIDE0, 0);
    p.target = make_unit_code(SIDE1, 0);
    p.pose_end = 3;
    g_battle_sides[SIDE0].slots[0].counter_prompt = prompt;
    for (int f = 0; f < 2; ++f) run_battle_frame();
    spawn_hit_spark(0, foe, 80, 80, 255105105, 1, 0);
    for (int f = 0; f < 4; ++f) run_battle_frame();
    const int button = p.link;
    ASSERT_EQ(g_battle_objects[button].type, OBJECT_TYPE_BUTTON);
    EXPECT_GT(lit_pixels(g_battle_objects[button].x, g_battle_objects[button].y, 30, 22), 100);
    shot("reactions_counter_prompt.png");
    int frozen_sparks = 0;
    for (const BattleObjectRecord& o : g_battle_objects)
        frozen_sparks += o.type == OBJECT_TYPE_PARTICLE && o.picture == 9 && o.frozen == 1;
    EXPECT_EQ(frozen_sparks, 12);
    shot("reactions_hit_stop.png");
    for (int f = 0; f < 40; ++f) run_battle_frame();
    EXPECT_EQ(p.type, 0);

    // A balloon with a line of the hero.
    std::strcpy(g_character_lines[52][3], "この剣を受けてみろ！");
    g_line_faces[52][3] = 0;
    const int balloon = alloc_battle_object();
    BattleObjectRecord& b = g_battle_objects[balloon];
    b.type = OBJECT_TYPE_BALLOON;
    b.layer = EFFECT_LAYER_NUMBERS;
    b.lifetime = 45;
    b.owner = make_unit_code(SIDE0, 0);
    b.target = make_unit_code(SIDE1, 0);
    b.value = 3;
    b.x = g_battle_objects[hero].x + 25;
    b.y = g_battle_objects[hero].y + 25;
    for (int f = 0; f < 8; ++f) run_battle_frame();
    EXPECT_GT(lit_pixels(b.x, b.y - 10, 120, 40), 500);
    shot("reactions_balloon.png");
    for (int f = 0; f < 40; ++f) run_battle_frame();
    EXPECT_EQ(b.type, 0);

    // Poison motes and the stat arrows: Str raised on the hero, Agi lowered on the foe.
    set_character_status(g_characters[54], STATUS_POISON, 10);
    g_battle_sides[SIDE1].slots[0].cycle_61 = 0;
    tick_unit_statuses(SIDE1, 0, 0, 0);
    spawn_stat_change_arrow(0, hero, 0);
    spawn_stat_change_arrow(13, foe2, 0);
    spawn_stat_change_glyph(2, ally);
    for (int f = 0; f < 5; ++f) run_battle_frame();
    shot("reactions_poison_and_arrows.png");
    for (int f = 0; f < 30; ++f) run_battle_frame();

    // The guard break of the ally and the fall of the second foe. The foe carries trait 156
    // (no injury), so his fall takes him out of the field whatever the random source gives.
    for (int k = 3; k < 20; ++k)
        if (g_traits[55][k] == 0) {
            g_traits[55][k] = 156;
            break;
        }
    const int guard = alloc_battle_object();
    BattleObjectRecord& g = g_battle_objects[guard];
    g.type = OBJECT_TYPE_GUARD_BREAK;
    g.layer = EFFECT_LAYER_LOGIC;
    g.lifetime = 20;
    g.owner = make_unit_code(SIDE0, 1);
    g.target = make_unit_code(SIDE1, 1);
    g.value = 1;
    g.blend = 5;
    g.colour = 255205105;
    const int fall = alloc_battle_object();
    BattleObjectRecord& fl = g_battle_objects[fall];
    fl.type = OBJECT_TYPE_FALL;
    fl.layer = EFFECT_LAYER_LOGIC;
    fl.owner = make_unit_code(SIDE1, 1);
    fl.target = make_unit_code(SIDE0, 0);
    for (int f = 0; f < 4; ++f) run_battle_frame();
    shot("reactions_guard_break_and_fall.png");
    EXPECT_LT(g_battle_objects[foe2].alpha, 255);
    for (int f = 0; f < 20; ++f) run_battle_frame();
    // The knockout's injury roll decides whether he lies fallen or leaves the field.
    const int down = g_battle_sides[SIDE1].slots[1].down_state;
    EXPECT_TRUE(down == UNIT_FALLEN || down == UNIT_OUT_OF_FIELD) << down;
    EXPECT_EQ(g_battle_grid[36].occupant, 0);
    EXPECT_GT(field_lit, 0);
}

// A player's-side banner slid in: its bar and end cap lie within x 612..722 for a text of
// 20 bytes, the cap over the bar's left end, and nothing is drawn left of the bar.
TEST_F(ReactionsOnSampleWorld, PlayerSideBannerEndsAtItsBar) {
    ASSERT_GT(g_hud_pictures[HUD_BANNER], 0);
    const int row = show_battle_banner(SIDE0, "Twenty bytes of text", BANNER_HEADING_ACTION);
    ASSERT_GT(row, 0);
    const BattleObjectRecord& o = g_battle_objects[row];
    ASSERT_EQ(o.scale_x, 110);
    for (int f = 0; f < 6; ++f) run_battle_frame();  // the last one drawn is frame 5, in place
    shot("reactions_banner_side0.png");
    const int y = o.y;
    EXPECT_GT(lit_pixels(612, y, 30, o.scale_y), 300) << "the cap over the bar's left end";
    EXPECT_GT(lit_pixels(642, y, 80, o.scale_y), 500);
    EXPECT_EQ(lit_pixels(560, y, 52, o.scale_y), 0) << "nothing left of the bar";
}

}  // namespace
