// The workshop menus' entries on the sample world, driven with keys: the player alone works
// himself. At the smithing table "製作" makes a long sword and "強化" then steps its WAT; at
// the magic table "製作" opens the magic tools and "付与" moves a ring's HP bonus onto the
// sword. After each screen the menu shows again, and E leaves it. The screens are saved as
// PNGs under the build folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "items/enhancement.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/workshop.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/items.h"
#include "support/pump_script.h"
#include "town_screens_fixture.h"

namespace {

constexpr int SWORD = 1, LONG_SWORD = 15, ORE = 300, SALVE = 28, RING = 60;

using test_support::PumpScript;

class WorkshopMenuEntries : public items_test::EmptyHandedInTown {
  protected:
    void SetUp() override {
        EmptyHandedInTown::SetUp();
        if (IsSkipped()) return;
        g_close_menus = 0;
    }
    static int count_own(int type) { return find_items_of_type(1, type, FIND_IN_OWN, FIND_COUNT_ALL); }
};

// "製作" opens the smithing production (its first tab lists the long sword second), "強化"
// the list of own equipment to enhance; the menu shows again after each.
TEST_F(WorkshopMenuEntries, TheSmithingTableMakesThenEnhances) {
    g_character_growth[1][SKILL_SMITHING] = 5 * 100;
    ASSERT_GT(create_item(SWORD, 1, CREATE_ITEM_OWN), 0);
    for (int k = 0; k < 2; ++k) ASSERT_GT(create_item(ORE, 1, CREATE_ITEM_OWN), 0);
    ASSERT_GT(create_item(SALVE, 1, CREATE_ITEM_OWN), 0);
    g_characters[1].gold = 5000;

    PumpScript script;
    script.shot(shot("workshop_entries_smithing_menu.png")).key(KEY_INPUT_RETURN, 12);  // 製作
    // "武器": the second row, "作成" past the four tabs, はい; E leaves.
    script.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);
    script.keys(KEY_INPUT_RIGHT, 4).shot(shot("workshop_entries_smithing_make.png"));
    script.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_E, 12);
    // The menu again: 強化, the long sword, one step of WAT and はい.
    script.shot(shot("workshop_entries_smithing_menu_again.png"));
    script.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);
    script.shot(shot("workshop_entries_enhance_list.png")).key(KEY_INPUT_RETURN, 12);
    script.key(KEY_INPUT_DOWN).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.shot(shot("workshop_entries_enhanced.png"));
    // E leaves the screen, E the list, E the menu.
    script.key(KEY_INPUT_E, 12).key(KEY_INPUT_E, 12).shot(shot("workshop_entries_smithing_menu_last.png"));
    script.key(KEY_INPUT_E, 12);
    test_support::start_keyboard_script(script);
    EXPECT_EQ(show_workshop_menu(WORKSHOP_SMITHING), -1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_close_menus, 0);

    ASSERT_EQ(count_own(LONG_SWORD), 1);
    EXPECT_EQ(count_own(SWORD), 0);
    EXPECT_EQ(count_own(ORE), 0);
    const int made = find_items_of_type(1, LONG_SWORD, FIND_IN_OWN, FIND_FIRST);
    EXPECT_EQ(get_enhancement_counter(made, ENHANCE_ROW_WAT), 1);
    EXPECT_EQ(get_enhancement_count(made), 1);
    EXPECT_EQ(count_own(SALVE), 0);
    EXPECT_LT(g_characters[1].gold, 5000);
}

// "製作" opens the magic tools (the accessory tab lists type 34, which needs no materials),
// "付与" the transfer screen, where the ring's HP+50 goes onto the sword and the ring with it.
TEST_F(WorkshopMenuEntries, TheMagicTableMakesThenTransfers) {
    constexpr int AMULET = 34;  // magic science level 1, no materials
    g_character_growth[1][SKILL_MAGIC] = 1 * 100;
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    const int ring = create_item(RING, 1, CREATE_ITEM_OWN);
    ASSERT_GT(sword, 0);
    ASSERT_GT(ring, 0);
    g_items[ring].bonus_hp = 50;  // level 10, 400 Gold in party mode
    g_items[sword].bonus_hp = 0;
    g_characters[1].gold = 1000;
    static int made = 0;
    made = 0;

    PumpScript script;
    script.shot(shot("workshop_entries_magic_menu.png")).key(KEY_INPUT_RETURN, 12);  // 製作
    // "他装備" opens the list of the one accessory; "作成" two tabs on, はい; E leaves.
    script.keys(KEY_INPUT_RIGHT, 2).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.keys(KEY_INPUT_RIGHT, 2).shot(shot("workshop_entries_magic_make.png"));
    script.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_E, 12);
    // The made amulet leaves the own list to the sword and the ring; the player learns more.
    script.call([] {
        made = find_items_of_type(1, AMULET, FIND_IN_OWN, FIND_FIRST);
        if (made > 0) delete_item(made);
        g_character_growth[1][SKILL_MAGIC] = 10 * 100;
    });
    // The menu again: 付与. "ベース" the sword, "付与元" the ring, "能力" HP+50, "決定" and はい.
    script.shot(shot("workshop_entries_magic_menu_again.png"));
    script.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);
    script.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);
    script.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.shot(shot("workshop_entries_transferred.png"));
    // E leaves the screen, E the menu.
    script.key(KEY_INPUT_E, 12).shot(shot("workshop_entries_magic_menu_last.png")).key(KEY_INPUT_E, 12);
    test_support::start_keyboard_script(script);
    EXPECT_EQ(show_workshop_menu(WORKSHOP_MAGIC), -1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_close_menus, 0);

    EXPECT_GT(made, 0);
    EXPECT_EQ(g_items[sword].bonus_hp, 50);
    EXPECT_NE(g_items[ring].type, RING);
    EXPECT_EQ(g_characters[1].gold, 600);
}

}  // namespace
