// The production screen on the sample world, driven through its loops with scripted keys: it
// refuses to open when the product would have nowhere to go, its territory list shows a type's
// data page and refuses greyed rows, and "製作" at home takes the materials from the player's
// chest. The screens are saved as PNGs under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <vector>

#include "characters/derived_stats.h"
#include "field/model/location.h"
#include "government/store_lists.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/production.h"
#include "items/recipes.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "party_menu_point.h"
#include "support/pump_script.h"
#include "support/sample_world.h"
#include "town_screens_fixture.h"

namespace {

constexpr int TOWN = 52;      // リーベの町
constexpr int MEMBER = 2990;  // a free row of the sample world
constexpr int SWORD = 1, HERB = 4, LONG_SWORD = 15, ORE = 300;

using test_support::count_se;
using test_support::PumpScript;

class ProductionScreens : public items_test::TownScreensFixture {
  protected:
    void SetUp() override {
        TownScreensFixture::SetUp();
        if (IsSkipped()) return;
        items_test::put_player_in_town_empty_handed(TOWN);
        // The town's store starts empty.
        rebuild_place_stores();
        // Deleting may compact the list: take its entries first.
        const std::vector<int> ids(std::begin(g_place_stores[TOWN]), std::end(g_place_stores[TOWN]));
        for (int id : ids)
            if (id > 0) delete_item(id);
        rebuild_place_stores();
        clear_message_log();
        headless::clear_sound_calls();
    }
};

TEST_F(ProductionScreens, RefusesToOpenWhenTheProductWouldHaveNowhereToGo) {
    struct Case {
        int mode, maker_or_place;
        const char* line;
    } cases[] = {
        {PRODUCTION_PARTY, 1, "所持品に空きがありません。"},
        {PRODUCTION_TERRITORY, TOWN, "倉庫に空きがありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.mode == PRODUCTION_TERRITORY) {
            for (int k = 0; k < PLACE_STORE_SLOTS; ++k)
                ASSERT_GT(create_item(HERB, TOWN, CREATE_ITEM_PLACE_STORE), 0);
        } else {
            while (create_item(HERB, 1, CREATE_ITEM_OWN) != 0) {}
        }
        headless::clear_sound_calls();
        clear_message_log();
        const int frames = headless::flip_count();
        show_production_screen(1, c.maker_or_place, c.mode, PRODUCTION_CATEGORY_ALL);
        EXPECT_EQ(headless::flip_count(), frames);
        EXPECT_EQ(test_support::logged(c.line), 1);
        EXPECT_EQ(count_se(SE_REFUSED), 1);
    }
}

// A territory without Gold: the list of "武器" opens, Q shows the data page of the type under
// the cursor, V sorts, the greyed row refuses; E leaves the list with nothing chosen, so "作成"
// (two steps left of the first tab, past "中止") refuses too; ESC closes every menu.
TEST_F(ProductionScreens, TerritoryListShowsDataAndRefusesGreyedRows) {
    PlaceRecord& place = g_area_places[TOWN];
    place.gold = 0;
    place.industry_magic = 50 * 1000000 + 50 * 100;  // smithing and magic facilities 50
    PumpScript script;
    script.shot(shot("production_territory.png")).key(KEY_INPUT_RETURN, 12);
    script.shot(shot("production_territory_list.png")).key(KEY_INPUT_Q, 12);
    script.shot(shot("production_type_data.png")).key(KEY_INPUT_E, 12);
    script.key(KEY_INPUT_V).key(KEY_INPUT_RETURN).key(KEY_INPUT_E, 12);
    script.key(KEY_INPUT_LEFT).key(KEY_INPUT_LEFT).key(KEY_INPUT_RETURN).key(KEY_INPUT_ESCAPE, 12);
    test_support::start_keyboard_script(script);
    g_close_menus = 0;
    show_production_screen(1, TOWN, PRODUCTION_TERRITORY, PRODUCTION_CATEGORY_ALL);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_close_menus, 1);
    g_close_menus = 0;
    EXPECT_EQ(count_se(SE_REFUSED), 2);
    EXPECT_EQ(place.gold, 0);
    EXPECT_EQ(g_place_stores[TOWN][0], 0);
    // The type previewed on the data page borrowed the spare last item row and gave it back.
    EXPECT_EQ(g_items[ITEM_ROWS - 1].type, 0);
}

// The list of "武器" by the pointer: a click on "Rank" sorts the rarer types first, a click on the
// first row chooses it, and a click on "作成" makes it in the store (the short sword, first by
// kind, could have been made from the same ores).
TEST_F(ProductionScreens, TerritoryListByThePointerSortsAndChooses) {
    PlaceRecord& place = g_area_places[TOWN];
    place.gold = 10000;
    place.industry_magic = 50 * 1000000 + 50 * 100;
    for (int type : {SWORD, ORE, ORE}) ASSERT_GT(create_item(type, TOWN, CREATE_ITEM_PLACE_STORE), 0);
    const int price = g_item_types[LONG_SWORD].value / 2;
    PumpScript script;
    script.click(250, 380).click(230, 25).click(100, 47).away();  // "武器", "Rank", the first row
    script.shot(shot("production_territory_chosen.png"));
    script.click(700, 380).away().key(KEY_INPUT_RETURN, 12);  // "作成", はい
    script.click(770, 380).away();                            // "中止"
    test_support::start_keyboard_script(script);
    g_mouse_idle = 0;
    show_production_screen(1, TOWN, PRODUCTION_TERRITORY, PRODUCTION_CATEGORY_ALL);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(find_items_of_type(TOWN, LONG_SWORD, FIND_IN_PLACE_STORE, FIND_COUNT_ALL), 1);
    EXPECT_EQ(find_items_of_type(TOWN, SWORD, FIND_IN_PLACE_STORE, FIND_COUNT_ALL), 0);
    EXPECT_EQ(find_items_of_type(TOWN, ORE, FIND_IN_PLACE_STORE, FIND_COUNT_ALL), 0);
    EXPECT_EQ(place.gold, 10000 - price);
    EXPECT_EQ(test_support::logged("が倉庫に入りました。"), 1);
}

// At home, "製作" by the chosen member takes the sword and the ores from the player's chest
// (without the chest nothing could be made: the own items and the bag are empty).
TEST_F(ProductionScreens, AtHomeTheMemberMakesFromThePlayersChest) {
    ASSERT_NO_FATAL_FAILURE(items_test::add_bare_member(MEMBER, "ミナ"));
    g_character_growth[MEMBER][SKILL_SMITHING] = 5 * 100;
    const int smithing = g_character_growth[MEMBER][SKILL_SMITHING];

    // An interior of the town that the player owns, and his chest.
    int home = 0;
    for (int i = 1; i <= INTERIOR_LAST && home == 0; ++i)
        if (g_interiors[i].kind != 0 && g_interiors[i].parent == TOWN) home = i;
    ASSERT_NE(home, 0);
    g_interiors[home].lord = 1;
    g_characters[1].location = make_location(MAP_KIND_INTERIOR, 0, home);
    int chest = 0;
    for (int o = MAP_OBJECT_ROWS - 3; o > 0 && chest == 0; --o)
        if (g_map_objects[o].code == 0) chest = o;
    ASSERT_NE(chest, 0);
    g_map_objects[chest].code = 1017000;
    g_map_objects[chest].link = 1;
    g_character_items[1].chest_object = chest;
    int materials[3] = {};
    const int types[3] = {SWORD, ORE, ORE};
    for (int k = 0; k < 3; ++k) {
        materials[k] = create_item(types[k], 0, CREATE_ITEM_UNPLACED);
        ASSERT_GT(materials[k], 0);
        set_item_container(g_items[materials[k]], CONTAINER_STORAGE_OBJECT, 1);
        g_items[materials[k]].owner = chest;
    }
    rebuild_used_item_index();

    // The member; tab "武器": グレートソード, then ロングソード; four steps right to "作成", はい;
    // E leaves the screen, E the member menu.
    PumpScript script;
    int px = 0, py = 0;
    items_test::party_menu_point(1, px, py);
    script.click(px, py).away();  // the member
    script.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);
    script.keys(KEY_INPUT_RIGHT, 4).shot(shot("production_home.png"));
    script.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.key(KEY_INPUT_E, 12).key(KEY_INPUT_E, 12);
    test_support::start_keyboard_script(script);
    EXPECT_EQ(open_production_for_character(PRODUCTION_CATEGORY_SMITHING), 1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(find_items_of_type(1, LONG_SWORD, FIND_IN_OWN, FIND_COUNT_ALL), 1);
    // The chest is empty: its sword and ores went into the product (whose row may be one of
    // theirs).
    for (int item : materials)
        EXPECT_FALSE(g_items[item].type > 0 && get_container_kind(g_items[item]) == CONTAINER_STORAGE_OBJECT)
            << item;
    EXPECT_GT(g_character_growth[MEMBER][SKILL_SMITHING], smithing);
    EXPECT_EQ(test_support::logged("が所持品に入りました。"), 1);
}

// An order of medicine from an apothecary of another party: the single tab "薬品" lists the
// one medicine left in the master, "作成" makes it for half its value (a quarter of it goes to
// the apothecary) with the medicine sound; left twice from "作成" wraps past the tab to "中止".
TEST_F(ProductionScreens, AnOrderOfMedicineFromAnOutsideApothecary) {
    constexpr int APOTHECARY = 2991;  // a free row of the sample world, leading his own party
    ASSERT_EQ(g_characters[APOTHECARY].state, 0);
    g_characters[APOTHECARY] = g_characters[1];
    g_characters[APOTHECARY].map_object = 0;
    g_characters[APOTHECARY].party = APOTHECARY;
    g_characters[APOTHECARY].gold = 0;
    std::memset(&g_parties[APOTHECARY], 0, sizeof g_parties[APOTHECARY]);
    g_parties[APOTHECARY].members[0] = APOTHECARY;
    g_character_growth[APOTHECARY][SKILL_MEDICINE] = 99 * 100;
    // The first medicine of the master stays; the others leave the list.
    int medicine = 0;
    for (int t = 1; t <= 499; ++t) {
        if (g_item_types[t].rarity == 0 || g_item_types[t].kind != ITEM_KIND_CONSUMABLE ||
            is_recipe_craftable(g_recipes[t]) != RECIPE_CLASS_MEDICINE)
            continue;
        if (medicine == 0)
            medicine = t;
        else
            g_item_types[t].rarity = 0;
    }
    ASSERT_NE(medicine, 0);
    for (int material : g_recipes[medicine].materials)
        for (int k = 0; k < get_material_count(material); ++k)
            ASSERT_GT(create_item(get_material_type(material), 1, CREATE_ITEM_OWN), 0);
    g_characters[1].gold = 10000;
    const int price = get_production_cost(1, APOTHECARY, PRODUCTION_LIST_ORDER, medicine);
    ASSERT_GT(price, 0);

    PumpScript script;
    script.shot(shot("production_order_medicine.png")).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.key(KEY_INPUT_LEFT).key(KEY_INPUT_LEFT).shot(shot("production_order_stop.png"));
    script.key(KEY_INPUT_RETURN, 12);
    test_support::start_keyboard_script(script);
    show_production_screen(1, APOTHECARY, PRODUCTION_ORDER, PRODUCTION_CATEGORY_MEDICINE);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(find_items_of_type(1, medicine, FIND_IN_OWN, FIND_COUNT_ALL), 1);
    EXPECT_EQ(g_characters[1].gold, 10000 - price);
    EXPECT_EQ(g_characters[APOTHECARY].gold, price / 4);
    EXPECT_EQ(count_se(123), 1);
    EXPECT_EQ(count_se(SE_CANCEL), 1);
    EXPECT_EQ(g_close_menus, 0);
}

}  // namespace
