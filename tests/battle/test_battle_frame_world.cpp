// The test game's party shown against monsters on the sample world: the battle art slots,
// the staggered starting cool-downs, cool-downs by battle speed, the auto-pause, AP and ST
// regeneration, and the art panel drawn on pages 0, 1 and 3 (saved as PNG files under
// <build>/screens).
#include <gtest/gtest.h>

#include <string>

#include "battle/art_costs.h"
#include "battle/art_panel.h"
#include "battle/battle_arts.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle/battle_world_support.h"
#include "battle/frame_update.h"
#include "battle/party_services.h"
#include "characters/creatures.h"
#include "field/model/allocators.h"
#include "items/arts.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/window_frames.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

constexpr int GREAT_SWORD_HOLDER = 54;

TEST(BattleFrameWorld, TestPartyAgainstMonsters) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    start_test_game();
    const int monsters = battle_world::make_monster_party({102, 101, 101});
    ASSERT_GT(monsters, 0);

    // A shown battle laid out as the set-up does, without handing over to the scene loop.
    const int row = battle_world::start_shown_battle(monsters);
    ASSERT_GT(row, 0);
    BattleRecord& b = g_battles[row];

    // Slots 16..27: the great sword's attack, the grip of the empty hand, guard and escape,
    // and the sword's own art.
    const int c = GREAT_SWORD_HOLDER;
    const int sword = g_characters[c].equipment[0];
    ASSERT_GT(sword, 0);
    EXPECT_EQ(g_items[sword].kind, 3);
    EXPECT_EQ(g_arts[c][24].art_type, ART_TYPE_WEAPON_ATTACK);
    EXPECT_EQ(g_arts[c][25].art_type, ART_TYPE_TWO_HANDED_GRIP);
    EXPECT_EQ(get_art_item(25, c), sword);
    EXPECT_EQ(g_arts[c][26].art_type, ART_TYPE_GUARD);
    EXPECT_EQ(g_arts[c][27].art_type, ART_TYPE_BATTLE_ESCAPE);
    EXPECT_EQ(g_arts[c][16].art_type, units_group(g_items[sword].traits_art));
    EXPECT_EQ(g_arts[c][16].item, sword);
    // Staggered starting cool-downs: the quick arts of the party do not all share one.
    bool differ = false;
    const int first = art_cooldown(g_arts[g_player][24]);
    for (int m = TEST_GAME_FIRST_MEMBER; m <= TEST_GAME_LAST_MEMBER; ++m)
        if (art_cooldown(g_arts[m][24]) != first) differ = true;
    EXPECT_GT(first, 0);
    EXPECT_TRUE(differ);

    ArtCommandEntry entries[ART_COMMAND_ENTRIES];
    build_art_panel(entries, c);
    EXPECT_EQ(entries[24].slot, 24);
    EXPECT_EQ(entries[8].slot, -1);
    // A charge art short of AP is greyed (test answer 2).
    int charge_slot = -1;
    for (int s = 0; s < 16; ++s)
        if (art_cool_time(g_arts[c][s]) > 0 && art_ap_cost(g_arts[c][s]) > 0) charge_slot = s;
    if (charge_slot < 0) {
        charge_slot = 3;
        copy_art_record(g_art_type_names[172], &g_arts[c][3], g_art_names[c][3], g_art_descriptions[c][3],
                        &g_art_types[172], g_art_type_descriptions[172]);
        build_art_panel(entries, c);
    }
    g_arts[c][charge_slot].cool_time %= 10000;
    g_character_stats[c].current_ap = 0;
    const int code = g_characters[c].battle_unit;
    const int enemy_cell = g_battle_sides[b.side1].slots[0].cell;
    EXPECT_EQ(test_art_unusable(code, enemy_cell, charge_slot, ART_TEST_FULL), ART_TEST_CHARGE_AP);

    auto draw_page = [&](int page, const char* name) {
        DrawBox(0, 0, 1024, 768, 0, 1);
        draw_window(-1, 740, 170, 280, 480);
        draw_battle_controls(c, enemy_cell, entries, page);
        for (int k = 0; k < 4; ++k) {
            const ArtCommandEntry& e = entries[ART_PAGE[page][k]];
            if (e.slot == charge_slot) {
                EXPECT_EQ(e.not_selectable, 1);
            }
        }
        EXPECT_TRUE(headless::save_back_png((world.screens() / name).string().c_str()));
    };
    draw_page(0, "battle_art_panel_page0.png");
    draw_page(1, "battle_art_panel_page1.png");
    g_settings[SETTING_PAD_HELP] = 1;
    draw_page(3, "battle_art_panel_page3_pad.png");
    g_settings[SETTING_PAD_HELP] = 0;

    // Speed 3: every idle frame lowers the cool-downs; the player's ready art pauses. The
    // entry animations are over: nobody holds the action lock.
    for (int side : {b.side0, b.side1})
        for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = u.action_object = 0;
    ASSERT_EQ(find_acting_unit(), 0);
    g_settings[SETTING_BATTLE_SPEED] = 3;
    for (int m : {g_player, c})
        for (int s = 0; s < 30; ++s) g_arts[m][s].cool_time %= 10000;
    g_arts[c][24].cool_time = 40000;
    g_arts[g_player][24].cool_time = 90000;
    for (int f = 0; f < 4; ++f) update_battle_frame();
    EXPECT_EQ(art_cooldown(g_arts[c][24]), 0);
    EXPECT_EQ(b.paused, 0);  // a member's art is ready: no pause
    for (int f = 0; f < 5; ++f) update_battle_frame();
    EXPECT_EQ(b.paused, 1);
    // Paused: nothing falls. Speed 0: one step every third frame.
    b.paused = 0;
    b.sub_tick = 1;
    g_settings[SETTING_BATTLE_SPEED] = 0;
    g_arts[c][24].cool_time = 90000;
    for (int f = 0; f < 6; ++f) update_battle_frame();
    EXPECT_EQ(art_cooldown(g_arts[c][24]), 7);
    // AP and ST come back at the regeneration cycle.
    g_character_stats[c].current_ap = 0;
    g_character_stats[c].current_st = 1;
    for (int f = 0; f < 130; ++f) {
        b.paused = 0;
        update_battle_frame();
    }
    EXPECT_GT(g_character_stats[c].current_ap, 0);
    EXPECT_GT(g_character_stats[c].current_st, 1);
}

}  // namespace
