// The status popups, the chain counter, a weapon parry and a burn seen on the sample world:
// the test game's party against a monster group laid out as the battle set-up does, the
// rows made as their creators make them and the frames drawn through the battle view.
// Pictures go to <build>/screens/status_*.png.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/battle_loop.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_100_109.h"
#include "art_world_fixture.h"
#include "battle_fixture.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/sample_world.h"
#include "../battle/battle_world_support.h"

namespace {

using art_test::count_rows;
using art_test::make_row;
using art_world::frame;

// Lit pixels (any channel above 40) in the box.
int lit(int x, int y, int w, int h) {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            const uint32_t p = headless::back_pixel(xx, yy);
            n += ((p >> 16 & 0xff) > 40 || (p >> 8 & 0xff) > 40 || (p & 0xff) > 40) ? 1 : 0;
        }
    return n;
}

TEST(StatusVisualsOnSampleWorld, PopupsCounterParryAndBurnShowAtTheirUnits) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    start_test_game();
    SeedRand(115);
    const int saved_lines = g_settings[SETTING_BATTLE_LINES_OFF];
    g_settings[SETTING_BATTLE_LINES_OFF] = 1;
    const int monsters = battle_world::make_monster_party({102, 101, 101});
    ASSERT_GT(monsters, 0);
    const int battle = battle_world::start_shown_battle(monsters);
    ASSERT_GT(battle, 0);
    BattleRecord& b = g_battles[battle];
    for (int f = 0; f < 40; ++f) frame();
    const std::string dir = world.screens().string();

    const int hero = battle_world::first_swordsman(b.side0);
    ASSERT_NE(hero, 0) << "a sword in the party";
    BattleUnitRecord& hu = *find_battle_unit(hero);
    const int foes[3] = {make_unit_code(b.side1, 0), make_unit_code(b.side1, 1), make_unit_code(b.side1, 2)};
    for (int code : foes) ASSERT_NE(find_battle_unit(code), nullptr);

    // Status popups on the three monsters (wind, the ring, the colour sparks) and a chain
    // counter of 12 over the swordsman.
    const int kinds[3][2] = {{1, 3}, {4, 0}, {14, 0}};
    for (int k = 0; k < 3; ++k) {
        const BattleObjectRecord& a = g_battle_objects[find_battle_unit(foes[k])->actor];
        const int p = make_row(OBJECT_TYPE_STATUS_POPUP, foes[k], 20, EFFECT_LAYER_LOGIC);
        g_battle_objects[p].value = kinds[k][0];
        g_battle_objects[p].pose = kinds[k][1];
        g_battle_objects[p].x = a.x + 24;
        g_battle_objects[p].y = a.y + 24;
    }
    const int counter = make_row(27, hero, 50, EFFECT_LAYER_NUMBERS);
    g_battle_objects[counter].value = 12;
    for (int f = 0; f < 4; ++f) frame();
    EXPECT_GT(count_rows(OBJECT_TYPE_ACTOR_TINT), 0);
    const BattleObjectRecord& c = g_battle_objects[counter];
    ASSERT_EQ(c.type, 27);
    EXPECT_GT(lit(c.x - 6, c.y - 8, 60, 16), 40) << "the counter shows over the swordsman";
    EXPECT_TRUE(headless::save_back_png((dir + "/status_popups_and_counter.png").c_str()));
    for (int f = 0; f < 50; ++f) frame();
    EXPECT_EQ(count_rows(27), 0);
    EXPECT_EQ(count_rows(OBJECT_TYPE_STATUS_POPUP), 0);

    // The swordsman parries with his sword while a burn flares on the monster leader.
    hu.action_item = g_characters[hu.character].equipment[0];
    const int parry = make_row(OBJECT_TYPE_PARRY, hero, 10, EFFECT_LAYER_LOGIC);
    g_battle_objects[parry].colour = 255255155;
    g_battle_objects[parry].blend = 5;
    const BattleObjectRecord& leader = g_battle_objects[find_battle_unit(foes[0])->actor];
    const int burn = make_row(TYPE_BURN, foes[0], 12, EFFECT_LAYER_UNDER);
    g_battle_objects[burn].colour = 243205050;
    g_battle_objects[burn].x = leader.x + 24;
    g_battle_objects[burn].y = leader.y + 24;
    int trail_frames = 0;
    for (int f = 0; f < 6; ++f) {
        frame();
        trail_frames += count_rows(OBJECT_TYPE_PHASED_PICTURE) > 0 ? 1 : 0;
        if (f == 4) {
            EXPECT_TRUE(headless::save_back_png((dir + "/status_parry_and_burn.png").c_str()));
        }
    }
    EXPECT_GT(trail_frames, 0) << "the parry's trail";
    for (int f = 0; f < 30; ++f) frame();
    EXPECT_EQ(count_rows(TYPE_BURN), 0);
    EXPECT_EQ(count_rows(OBJECT_TYPE_PARRY), 0);

    g_settings[SETTING_BATTLE_LINES_OFF] = saved_lines;
    std::memset(g_battle_objects, 0, sizeof g_battle_objects);
    std::memset(&b, 0, sizeof b);
    g_current_battle = 0;
}

}  // namespace
