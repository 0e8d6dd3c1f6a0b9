// The list screens on the populated sample world (the build's game folder): the character
// browser through its six column sets, the city and force browsers, a castle garrison's
// soldier list, a shared bag of 51 items with its data page, and the data screens of a
// weapon, a food and a material. Every screen is saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "characters/derived_stats.h"
#include "field/model/location.h"
#include "field/scene/character_list.h"
#include "field/scene/city_list.h"
#include "field/scene/force_list.h"
#include "field/scene/item_list.h"
#include "field/scene/soldier_list.h"
#include "frontend/world_population.h"
#include "items/item_panels.h"
#include "items/item_tables.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "support/pump_script.h"
#include "populated_town.h"
#include "support/sample_world.h"

namespace {

using test_support::count_se;
using test_support::find_fixture;
using test_support::logged;
using test_support::PumpScript;

namespace fs = std::filesystem;

constexpr int BAG_LEADER = 2993;      // a free row: the leader whose shared bag is listed
constexpr int FIRST_BAG_ROW = 99900;  // 51 free item rows
constexpr int FIRST_FIXTURE_UNIT = 39900;

// Input events by pump (one pump a frame), run from the kit's pump callback.

class ListScreens : public field_test::PopulatedTown {
  protected:
    void SetUp() override {
        PopulatedTown::SetUp();
        if (IsSkipped()) return;
        // The player has met every present person, each with its own affinity.
        for (int c = 2; c <= CHARACTER_LAST; ++c) {
            if (g_characters[c].state < 1) continue;
            const int cell = g_relations[PLAYER_CHARACTER][c];
            g_relations[PLAYER_CHARACTER][c] = make_relation_cell(
                50 + c * 37 % 900 == 500 ? 501 : 50 + c * 37 % 900, relation_state(cell), relation_kin(cell));
        }
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
    }
};

int first_type_of_kind(int kind) {
    for (int t = 1; t < ITEM_TYPE_ROWS; ++t)
        if (g_item_types[t].type > 0 && g_item_types[t].kind == kind) return t;
    return 0;
}

void make_item(int row, int type, int owner) {
    g_items[row] = g_item_types[type];
    g_items[row].type = type;
    set_item_container(g_items[row], CONTAINER_SHARED_BAG, row % 7 == 0 ? 0 : 1);
    g_items[row].owner = owner;
    std::memcpy(g_item_names[row], g_item_type_names[type], ITEM_NAME_BYTES);
    std::memcpy(g_item_descriptions[row], g_item_type_descriptions[type], ITEM_DESCRIPTION_BYTES);
}

TEST_F(ListScreens, BrowsersListsAndDataPages) {
    // ---- the character list: six column sets, "Lv" twice, V by the header cursor
    static ListEntry people[CHARACTER_LIST_CAPACITY];
    int n = 0;
    people[n++] = ListEntry{PLAYER_CHARACTER, 0};
    for (int c = 2; c <= CHARACTER_LAST && n < CHARACTER_LIST_CAPACITY; ++c)
        if (g_characters[c].state >= 1 && g_characters[c].state <= 98 &&
            g_characters[c].kind == CHARACTER_KIND_PERSON)
            people[n++] = ListEntry{c, n % 5 == 0 ? 1 : 0};
    for (int i = n; i < CHARACTER_LIST_CAPACITY; ++i) people[i] = ListEntry{0, 0};
    ASSERT_GT(n, 34) << "the populated world fills more than one page";
    ListState state{};
    state.subject = PLAYER_CHARACTER;
    int cursor = 3;
    PumpScript s{2};
    s.shot(out_ / "list_characters_set0.png");
    for (int set = 1; set <= 5; ++set)
        s.key(KEY_INPUT_TAB).shot(out_ / ("list_characters_set" + std::to_string(set) + ".png"));
    s.key(KEY_INPUT_TAB).key(KEY_INPUT_TAB);  // wraps to set 0, then set 1... back to set 2 below
    s.key(KEY_INPUT_TAB);                     // set 2
    s.click(160, 30).click(160, 30).away();   // "Lv" twice: ascending
    s.key(KEY_INPUT_C).key(KEY_INPUT_E);
    s.install(400);
    EXPECT_EQ(show_character_list(state, cursor, people), 0);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(state.column_set, 2);
    EXPECT_EQ(state.sort_column, 41);
    EXPECT_EQ(state.reversed, 1);
    EXPECT_EQ(state.page, 1);
    for (int i = 1; i < n; ++i) {
        if (g_characters[people[i].id].state > 0 && g_characters[people[i - 1].id].state > 0) {
            EXPECT_LE(g_characters[people[i - 1].id].level, g_characters[people[i].id].level) << i;
        }
    }
    EXPECT_EQ(cursor, 3);  // written back on the cancel

    // V sorts by the header under the header cursor: two steps right on set 2 is "Hp" (42).
    PumpScript v{2};
    v.key(KEY_INPUT_D).key(KEY_INPUT_D).key(KEY_INPUT_V).key(KEY_INPUT_E);
    v.install(400);
    EXPECT_EQ(show_character_list(state, cursor, people), 0);
    EXPECT_EQ(state.sort_column, 42);
    // Header 0 on the last page; a keyboard choice of a row returns its id.
    PumpScript pick{2};
    pick.key(KEY_INPUT_Z).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN).key(KEY_INPUT_E);
    pick.install(400);
    state.page = 0;
    cursor = 0;
    const int chosen = show_character_list(state, cursor, people);
    EXPECT_EQ(state.page, state.last_page);
    const int expected_index = state.last_page * CHARACTER_LIST_ROWS + cursor;
    EXPECT_EQ(chosen, people[expected_index].disabled == 0 ? people[expected_index].id : 0);

    // The system menu's browser: a row opens the sheet, closing it brings the list back.
    PumpScript browse{2};
    browse.key(KEY_INPUT_RETURN).shot(out_ / "list_characters_sheet.png").key(KEY_INPUT_E);
    browse.shot(out_ / "list_characters_back.png").key(KEY_INPUT_E);
    browse.install(400);
    show_character_info_list(0);
    EXPECT_FALSE(headless::frame_limit_hit());

    // ---- the city browser: castles first, both column sets
    PumpScript city{2};
    city.shot(out_ / "list_cities_set0.png").key(KEY_INPUT_TAB).shot(out_ / "list_cities_set1.png");
    city.key(KEY_INPUT_E);
    city.install(400);
    show_city_info_list();
    EXPECT_FALSE(headless::frame_limit_hit());

    // ---- the force browser and a relations list
    PumpScript forces{2};
    forces.shot(out_ / "list_forces.png").key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN);
    forces.shot(out_ / "list_force_relations.png").key(KEY_INPUT_E).key(KEY_INPUT_E);
    forces.install(400);
    show_force_info_list();
    EXPECT_FALSE(headless::frame_limit_hit());

    // ---- a castle garrison's soldier list
    int castle = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE && castle == 0; ++p)
        if (g_area_places[p].kind == PLACE_KIND_CASTLE && g_area_places[p].rank > 0) castle = p;
    ASSERT_GT(castle, 0);
    static ListEntry units[SOLDIER_LIST_CAPACITY];
    for (ListEntry& e : units) e = ListEntry{0, 0};
    int u = 0;
    for (int row = 1; row <= SOLDIER_UNIT_LAST && u < SOLDIER_LIST_SHOWN; ++row)
        if (g_soldier_units[row].type_owner > 0 &&
            g_soldier_units[row].type_owner % 10000 == GARRISON_OWNER_BASE + castle)
            units[u++] = ListEntry{row, 0};
    int fixture_type = 0;
    for (int t = 1; t <= UNIT_TYPE_LAST && fixture_type == 0; ++t)
        if (g_unit_types[t].base_hp > 0) fixture_type = t;
    for (int k = 0; u < 33; ++k) {  // at least two pages
        g_soldier_units[FIRST_FIXTURE_UNIT + k].type_owner =
            fixture_type * 10000 + GARRISON_OWNER_BASE + castle;
        g_soldier_units[FIRST_FIXTURE_UNIT + k].condition = NEW_UNIT_CONDITION + 1 + k % 9;
        units[u++] = ListEntry{FIRST_FIXTURE_UNIT + k, k == 1 ? 1 : 0};
    }
    sort_soldier_list(units);
    ListState troops{};
    troops.subject = castle;
    int row = 0;
    PumpScript soldiers{2};
    soldiers.shot(out_ / "list_soldiers.png").key(KEY_INPUT_C).key(KEY_INPUT_C);
    soldiers.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN).key(KEY_INPUT_E);
    soldiers.install(400);
    const int unit = show_soldier_list(units, troops, row);
    EXPECT_EQ(troops.page, 2 % (troops.last_page + 1));  // two pages on, wrapping
    EXPECT_EQ(row, 31);
    EXPECT_EQ(unit, units[31].disabled == 0 ? units[31].id : 0);

    // ---- a shared bag of 51 items: two pages, wrap, data page, close-all
    const int sword = first_type_of_kind(ITEM_KIND_SWORD), food = first_type_of_kind(ITEM_KIND_FOOD);
    const int material = first_type_of_kind(ITEM_KIND_MATERIAL);
    ASSERT_GT(sword, 0);
    ASSERT_GT(food, 0);
    ASSERT_GT(material, 0);
    const int types[3] = {material, sword, food};
    for (int k = 0; k < 51; ++k) make_item(FIRST_BAG_ROW + k, types[k % 3], BAG_LEADER);
    static ListEntry bag[ITEM_LIST_CAPACITY];
    ItemListState bag_state{};
    collect_container_items(bag, CONTAINER_SHARED_BAG, bag_state, BAG_LEADER);
    EXPECT_EQ(bag_state.last_page, 1);
    int cell = 49;
    PumpScript items{2};
    items.key(KEY_INPUT_C).key(KEY_INPUT_C);  // page 2, then wrapped to page 1
    items.key(KEY_INPUT_RIGHT).shot(out_ / "list_items.png");
    items.key(KEY_INPUT_Q).shot(out_ / "list_items_data.png").key(KEY_INPUT_ESCAPE);
    items.install(400);
    EXPECT_EQ(show_item_list(bag_state, bag, cell), 0);
    EXPECT_EQ(bag_state.page, 0);
    EXPECT_EQ(cell, 9);  // cell 49 moved right wraps to cell 9
    EXPECT_EQ(g_close_menus, 1);
    g_close_menus = 0;
    EXPECT_EQ(g_items[bag[0].id].kind, ITEM_KIND_SWORD);  // weapons first

    // Tab switches panels with no_switch 0; V confirms with storage tab 0.
    PumpScript tab{2};
    tab.key(KEY_INPUT_TAB);
    tab.install(400);
    EXPECT_EQ(show_item_list(bag_state, bag, cell), ITEM_LIST_SWITCH);
    PumpScript confirm{2};
    confirm.key(KEY_INPUT_V);
    confirm.install(400);
    EXPECT_EQ(show_item_list(bag_state, bag, cell), ITEM_LIST_CONFIRM);

    // ---- the data screens of a weapon, a food and a material
    for (const auto& [row_offset, name] : std::vector<std::pair<int, std::string>>{
             {1, "item_data_weapon.png"}, {2, "item_data_food.png"}, {0, "item_data_material.png"}}) {
        const int it = FIRST_BAG_ROW + row_offset;
        PumpScript page{2};
        page.shot(out_ / name).key(KEY_INPUT_E);
        page.install(400);
        show_item_data_screen(it, g_item_names[it], g_item_descriptions[it]);
        EXPECT_FALSE(headless::frame_limit_hit());
        EXPECT_EQ(g_close_menus, 0);
    }
}

}  // namespace
