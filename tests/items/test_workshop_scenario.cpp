// The workshop on the sample world: the player and a member of his party make a long sword
// from a sword and ore at a smithing table (the equipped sword stays), enhance its WAT
// twice and reset it, transfer HP+50 at a magic table, and call the visiting merchant.
// The screens are saved as PNGs under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/derived_stats.h"
#include "field/model/location.h"
#include "field/scene/contact.h"
#include "items/ability_transfer.h"
#include "items/enhancement.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/production.h"
#include "items/recipes.h"
#include "items/workshop.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOWN = 52;      // リーベの町, with its arms and magic shops
constexpr int MEMBER = 2990;  // the second member, a free row of the sample world
constexpr int SWORD = 1, LONG_SWORD = 15, ORE = 300, SALVE = 28, RING = 60;

using test_support::Press;

class WorkshopScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        headless::set_frame_limit(20000);
        g_weather = WEATHER_CLEAR;
        clear_message_log();
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }

    // The player and MEMBER in the town, beside the arms shop.
    void place_party_in_town() {
        test_support::place_player_in_area(TOWN, 32, 32);
        ASSERT_EQ(g_characters[MEMBER].state, 0);
        test_support::add_party_member(MEMBER, "ミナ");
        for (int& slot : g_characters[MEMBER].equipment) slot = 0;
        std::memset(&g_character_items[MEMBER], 0, sizeof g_character_items[MEMBER]);
        std::memset(&g_traits[MEMBER], 0, sizeof g_traits[MEMBER]);
        compute_derived_stats(1, 0);
        compute_derived_stats(MEMBER, 0);
    }

    // Keys held during their pump (counted from now) and PNGs saved at the pumps named.
    void script(std::vector<Press> presses, std::vector<std::pair<int, std::string>> shots = {}) {
        test_support::script_keys(std::move(presses), std::move(shots), world_.screens());
    }

    static int count_own(int c, int type) { return find_items_of_type(c, type, FIND_IN_OWN, FIND_COUNT_ALL); }

    // A fixture of the subtype in an interior of the town, 0 when none.
    static int find_fixture(int subtype) {
        for (int o = 1; o < MAP_OBJECT_ROWS; ++o) {
            const MapObjectRecord& m = g_map_objects[o];
            if (map_object_class(m) != MAP_OBJECT_FIXTURE || map_object_subtype(m) != subtype) continue;
            int map = 0, kind = 0, cell = 0;
            decode_location(m.location, map, kind, cell);
            if (kind == MAP_KIND_INTERIOR && g_interiors[map].parent == TOWN) return o;
        }
        return 0;
    }
};

TEST_F(WorkshopScenario, MakeEnhanceTransferAndCallTheMerchant) {
    place_party_in_town();
    // The sample world's workshop tables and master.
    EXPECT_NE(find_fixture(9), 0);   // smithing table in the arms shop
    EXPECT_NE(find_fixture(10), 0);  // magic table in the magic shop
    EXPECT_NE(find_fixture(20), 0);  // mixing pot in the apothecary
    EXPECT_NE(find_fixture(19), 0);  // cooking utensils in the inn
    EXPECT_EQ(is_recipe_craftable(g_recipes[LONG_SWORD]), 1);
    EXPECT_EQ(get_material_type(g_recipes[LONG_SWORD].materials[1]), SWORD);
    EXPECT_GE(millions_part(g_item_types[SWORD].level), 1);
    EXPECT_EQ(g_unit_types[VISITING_MERCHANT_UNIT_TYPE].level > 0, true);

    // The two workshop menus, opened by their tables; ESC leaves them.
    script({{8, KEY_INPUT_ESCAPE}}, {{5, "workshop_menu_smithing.png"}});
    EXPECT_EQ(use_map_object(1, find_fixture(9), 0), -1);  // the table opens the smithing menu
    g_close_menus = 0;
    script({{8, KEY_INPUT_ESCAPE}}, {{5, "workshop_menu_magic.png"}});
    EXPECT_EQ(use_map_object(1, find_fixture(10), 0), -1);
    g_close_menus = 0;

    // 製作 by the member: a long sword from a sword and two ores; the equipped sword stays.
    g_character_growth[MEMBER][SKILL_SMITHING] = 5 * 100;
    const int equipped = create_item(SWORD, 1, CREATE_ITEM_OWN);
    g_characters[1].equipment[0] = equipped;
    const int spare = create_item(SWORD, 1, CREATE_ITEM_OWN);
    for (int k = 0; k < 2; ++k) create_item(ORE, 1, CREATE_ITEM_OWN);
    const int skill_before = g_character_growth[MEMBER][SKILL_SMITHING];
    g_characters[1].gold = 5000;
    // Tab 0 "武器" opens the list: グレートソード, then ロングソード; choose it, step right to
    // "作成" past the other three tabs, confirm and answer はい; then leave.
    script({{6, KEY_INPUT_RETURN},
            {20, KEY_INPUT_DOWN},
            {30, KEY_INPUT_RETURN},
            {40, KEY_INPUT_RIGHT},
            {50, KEY_INPUT_RIGHT},
            {60, KEY_INPUT_RIGHT},
            {70, KEY_INPUT_RIGHT},
            {80, KEY_INPUT_RETURN},
            {95, KEY_INPUT_RETURN},
            {110, KEY_INPUT_E}},
           {{4, "workshop_production_screen.png"},
            {25, "workshop_production_list.png"},
            {75, "workshop_production_selected.png"}});
    show_production_screen(1, MEMBER, PRODUCTION_PARTY, PRODUCTION_CATEGORY_SMITHING);
    EXPECT_EQ(count_own(1, LONG_SWORD), 1);
    EXPECT_EQ(g_items[equipped].type, SWORD);
    EXPECT_NE(g_items[spare].type, SWORD);
    EXPECT_EQ(count_own(1, ORE), 0);
    EXPECT_EQ(g_characters[1].gold, 5000);  // a member of the own party works for free
    EXPECT_GT(g_character_growth[MEMBER][SKILL_SMITHING], skill_before);
    const int made = find_items_of_type(1, LONG_SWORD, FIND_IN_OWN, FIND_FIRST);
    ASSERT_NE(made, 0);

    // 強化 of WAT twice by the member, then 初期化.
    for (int k = 0; k < 2; ++k) create_item(SALVE, 1, CREATE_ITEM_OWN);
    const int wat = millions_part(g_items[made].attack);
    const int gold = g_characters[1].gold;
    int cost = 0, material = 0, limit = 0;
    ASSERT_EQ(get_enhancement_terms(made, 1, MEMBER, ENHANCE_PARTY, cost, material, limit), 0);
    EXPECT_EQ(material, SALVE);
    script({{6, KEY_INPUT_DOWN},
            {12, KEY_INPUT_DOWN},
            {20, KEY_INPUT_RETURN},
            {30, KEY_INPUT_RETURN},
            {40, KEY_INPUT_RETURN},
            {50, KEY_INPUT_RETURN},
            {60, KEY_INPUT_E}},
           {{56, "workshop_enhancement.png"}});
    show_enhancement_screen(1, MEMBER, made, ENHANCE_PARTY);
    EXPECT_EQ(millions_part(g_items[made].attack), std::min(999, wat + 6));
    EXPECT_EQ(get_enhancement_counter(made, ENHANCE_ROW_WAT), 2);
    EXPECT_EQ(get_enhancement_count(made), 2);
    EXPECT_EQ(count_own(1, SALVE), 0);
    EXPECT_LT(g_characters[1].gold, gold);
    reset_enhancements(made);
    EXPECT_EQ(millions_part(g_items[made].attack), wat);
    EXPECT_EQ(get_enhancement_count(made), 0);

    // 付与 of HP+50 at the magic table: level 10 and 400 Gold in party mode; the source goes.
    const int ring = create_item(RING, 1, CREATE_ITEM_OWN);
    g_items[ring].bonus_hp = 50;
    g_character_growth[MEMBER][SKILL_MAGIC] = 10 * 100;
    g_characters[1].gold = 1000;
    // "能力" lists HP+50 first; then "決定" and はい.
    script({{6, KEY_INPUT_RIGHT},
            {12, KEY_INPUT_RIGHT},
            {18, KEY_INPUT_RETURN},
            {30, KEY_INPUT_RETURN},
            {40, KEY_INPUT_RIGHT},
            {50, KEY_INPUT_RETURN},
            {62, KEY_INPUT_RETURN},
            {75, KEY_INPUT_E}},
           {{25, "workshop_transfer_popup.png"}, {45, "workshop_transfer.png"}});
    run_ability_transfer_screen(1, MEMBER, TRANSFER_MODE_PARTY, made, ring);
    EXPECT_EQ(g_items[made].bonus_hp, 50);
    EXPECT_NE(g_items[ring].type, RING);
    EXPECT_EQ(g_characters[1].gold, 600);

    // The visiting merchant: gone afterwards; interior 1, his cash box, opened at his Gold.
    ASSERT_EQ(g_interiors[1].kind, 0);  // no building of the sample world uses the row
    int characters_before = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) characters_before += g_characters[c].state != 0;
    // His shop screen opens for the town's store; Escape leaves it.
    script({{8, KEY_INPUT_ESCAPE}}, {{7, "workshop_visiting_merchant.png"}});
    open_visiting_merchant(TOWN);
    EXPECT_EQ(g_quit_requested, 0);
    g_close_menus = 0;  // Escape asked every menu to close; the field would clear it
    int characters_after = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) characters_after += g_characters[c].state != 0;
    EXPECT_EQ(characters_after, characters_before);
    EXPECT_EQ(g_interiors[1].gold, VISITING_MERCHANT_GOLD);
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        EXPECT_FALSE(g_characters[c].state != 0 &&
                     g_characters[c].identity == 10000 + VISITING_MERCHANT_UNIT_TYPE)
            << c;
}

}  // namespace
