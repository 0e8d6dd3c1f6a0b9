// Using items on the sample world: the player leads a party of two through the shared bag
// and its lotteries, equipment, a meal, a drop, a kit repair and the storage, warehouse and
// shop screens; after every step each item is listed exactly once. The screens are saved as
// PNGs under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "characters/derived_stats.h"
#include "field/scene/item_list.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "items/chests.h"
#include "items/equipping.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "items/repair.h"
#include "items/storage_screens.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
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

constexpr int TOWN = 52;      // リーベの町, the shop town
constexpr int MEMBER = 2990;  // the second member, a free row of the sample world
constexpr int DUNGEON = 300;  // 北の洞窟, with its unowned storage
constexpr int SWORD = 1, LONG_SWORD = 15, MAIL = 5, GREAT_SWORD = 11, BUCKLER = 3, STEW = 115, HERB = 4;

using test_support::Press;

class ItemUseScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_settings[SETTING_SE_VOLUME] = 100;
        headless::set_frame_limit(20000);
        g_weather = WEATHER_CLEAR;
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }

    void place_party_in_town() {
        test_support::place_player_in_area(TOWN, 32, 32);
        ASSERT_EQ(g_characters[MEMBER].state, 0);
        test_support::add_party_member(MEMBER, "ミナ");
        for (int& slot : g_characters[MEMBER].equipment) slot = 0;
        std::memset(&g_character_items[MEMBER], 0, sizeof g_character_items[MEMBER]);
        compute_derived_stats(1, 0);
        compute_derived_stats(MEMBER, 0);
    }

    // Keys held during their pump (counted from now) and PNGs saved at the pumps named.
    void script(std::vector<Press> presses, std::vector<std::pair<int, std::string>> shots = {}) {
        test_support::script_keys(std::move(presses), std::move(shots), world_.screens());
    }

    // Every live item of an own list, shared bag or shop stock sits exactly once in the list
    // its container and owner name, and no list holds anything else.
    static void expect_items_listed_once(const char* step) {
        SCOPED_TRACE(step);
        std::map<int, int> seen;
        for (int c = 1; c <= CHARACTER_LAST; ++c) {
            const CharacterItemsRecord& lists = g_character_items[c];
            for (int i = ITEM_LIST_OWN_FIRST; i <= ITEM_LIST_STOCK_LAST; ++i) {
                const int id = lists[i];
                if (id <= 0) continue;
                ++seen[id];
                ASSERT_TRUE(is_item_row(id)) << "character " << c;
                const ItemRecord& it = g_items[id];
                const ContainerKind expected = i <= ITEM_LIST_OWN_LAST   ? CONTAINER_OWN
                                               : i <= ITEM_LIST_BAG_LAST ? CONTAINER_SHARED_BAG
                                                                         : CONTAINER_SHOP_STOCK;
                EXPECT_EQ(get_container_kind(it), expected) << "item " << id << " of " << c;
                EXPECT_EQ(it.owner, c) << "item " << id;
            }
        }
        for (int id = 1; id <= ITEM_LAST_ROW; ++id) {
            const ItemRecord& it = g_items[id];
            if (it.type <= 0) continue;
            const ContainerKind kind = get_container_kind(it);
            if (kind == CONTAINER_OWN || kind == CONTAINER_SHARED_BAG || kind == CONTAINER_SHOP_STOCK)
                EXPECT_EQ(seen[id], 1) << "item " << id << " kind " << kind;
            else
                EXPECT_EQ(seen.count(id), 0u) << "item " << id << " kind " << kind;
        }
    }

    static int own_index(int character, int item) {
        for (int k = 0; k < OWN_ITEM_SLOTS; ++k)
            if (g_character_items[character].own[k] == item) return k;
        return -1;
    }

    static int find_fixture(int subtype, int map_kind, int map) {
        for (int row = 1; row < MAP_OBJECT_ROWS; ++row) {
            const MapObjectRecord& o = g_map_objects[row];
            if (o.code <= 0 || map_object_subtype(o) != subtype) continue;
            int m = 0, k = 0, cell = 0;
            decode_location(o.location, m, k, cell);
            if (k == map_kind && (map < 0 || m == map)) return row;
        }
        return 0;
    }
};

TEST_F(ItemUseScenario, APartyOfTwoUsesItsItems) {
    place_party_in_town();
    expect_items_listed_once("the new world");

    // The new world filled the dungeons' chests: each item lies in its chest, the trap chosen.
    const int chest = find_fixture(CHEST_SUBTYPE, MAP_KIND_AREA, DUNGEON);
    ASSERT_GT(chest, 0);
    const int treasure = g_map_objects[chest].link;
    ASSERT_GT(treasure, 0);
    EXPECT_EQ(get_container_kind(g_items[treasure]), CONTAINER_ON_MAP);
    EXPECT_EQ(g_items[treasure].owner, chest);
    EXPECT_LE(millions_part(g_map_objects[chest].extra), 10);

    // Three unsettled items in the bag; the own items and both bag panels are drawn.
    const int bag_items[3] = {create_item(SWORD, 1, CREATE_ITEM_SHARED_BAG),
                              create_item(LONG_SWORD, 1, CREATE_ITEM_SHARED_BAG),
                              create_item(MAIL, 1, CREATE_ITEM_SHARED_BAG)};
    for (int item : bag_items) ASSERT_GT(item, 0);
    for (int type : {HERB, STEW, BUCKLER}) ASSERT_GT(create_item(type, 1, CREATE_ITEM_OWN), 0);
    int cursor = 0;
    script({{10, KEY_INPUT_E}}, {{6, "use_own_items_browse.png"}});
    EXPECT_EQ(run_own_items_screen(1, OWN_ITEMS_BROWSE, 0, 0, &cursor), 0);
    script({{8, KEY_INPUT_TAB}, {24, KEY_INPUT_E}}, {{6, "use_bag_list.png"}, {20, "use_bag_own_panel.png"}});
    run_shared_bag_screen();
    ASSERT_FALSE(headless::frame_limit_hit());
    for (int item : bag_items) EXPECT_FALSE(is_item_settled(g_items[item]));  // two members: no settling
    expect_items_listed_once("bag filled");

    // "Confirm all": three lotteries with pinned dice, the player's question answered yes.
    script({{4, KEY_INPUT_RETURN}});
    for (int roll : {50, 10, 20, /**/ 10, 0, 70, /**/ 95, 12, 5, 30}) headless::queue_rand(roll);
    EXPECT_EQ(confirm_all_shared_items(1), 3);
    EXPECT_EQ(g_items[bag_items[0]].owner, 1);       // 60 against 20
    EXPECT_EQ(g_items[bag_items[1]].owner, MEMBER);  // 10 against 70
    EXPECT_EQ(g_items[bag_items[2]].owner, 1);       // 107 becomes 95, against 30
    for (int item : bag_items) EXPECT_EQ(get_container_kind(g_items[item]), CONTAINER_OWN);
    expect_items_listed_once("lotteries");

    // A two-handed sword chosen for the R slot empties the shield hand.
    const int great = create_item(GREAT_SWORD, 1, CREATE_ITEM_OWN);
    const int buckler = create_item(BUCKLER, 1, CREATE_ITEM_OWN);
    ASSERT_GT(great, 0);
    equip_item(buckler, 1, EQUIP_SLOT_LEFT);
    sort_own_items(1);
    cursor = own_index(1, great);
    script({{10, KEY_INPUT_RETURN}}, {{6, "use_own_items_slot.png"}});
    EXPECT_EQ(run_own_items_screen(1, OWN_ITEMS_FOR_SLOT, EQUIP_SLOT_RIGHT, 0, &cursor), great);
    EXPECT_EQ(g_characters[1].equipment[0], great);
    EXPECT_EQ(g_characters[1].equipment[1], 0);
    expect_items_listed_once("equipped");

    // A stew eaten from the action menu: share, eat, lock, details, discard are offered.
    const int stew = create_item(STEW, 1, CREATE_ITEM_OWN);
    ASSERT_EQ(get_durability_current(g_items[stew]), 2);
    set_character_needs(g_characters[1], 400, 0);
    script({{8, KEY_INPUT_DOWN}, {16, KEY_INPUT_RETURN}}, {{6, "use_item_action_menu.png"}});
    run_item_action_menu(1, stew);
    EXPECT_LT(character_hunger(g_characters[1]), 400);
    EXPECT_EQ(get_durability_current(g_items[stew]), 1);
    EXPECT_EQ(character_food_buff(g_characters[1]), 3);
    EXPECT_EQ(g_arts[1][ITEM_ART_SLOT].art_type, 0);  // the item art slot is cleared
    expect_items_listed_once("eaten");

    // A drop onto a blocked cell of the town lands on its free upper neighbour.
    int blocked = 0;
    for (int cell = AREA_MAP_WIDTH; cell < AREA_MAP_CELLS && blocked == 0; ++cell)
        if (is_cell_blocked(cell, PASS_MODE_WALK, TOWN, 0, MAP_KIND_AREA) == 1 &&
            is_cell_blocked(cell - AREA_MAP_WIDTH, PASS_MODE_WALK, TOWN, 0, MAP_KIND_AREA) == 0)
            blocked = cell;
    ASSERT_GT(blocked, 0);
    const int herb = create_item(HERB, 0, CREATE_ITEM_UNPLACED);
    EXPECT_EQ(drop_item_on_map(herb, make_location(MAP_KIND_AREA, blocked, TOWN), 0, 1),
              make_location(MAP_KIND_AREA, blocked - AREA_MAP_WIDTH, TOWN));
    EXPECT_EQ(get_container_kind(g_items[herb]), CONTAINER_ON_MAP);
    expect_items_listed_once("dropped");

    // The member repairs the player's damaged sword with a settled kit of the bag.
    const int kit = create_item(ITEM_TYPE_REPAIR_KIT, 1, CREATE_ITEM_SHARED_BAG);
    ASSERT_GT(kit, 0);
    set_item_settled(g_items[kit], 1);
    const int uses = get_durability_current(g_items[kit]);
    ASSERT_GE(uses, 2);
    sort_own_items(1);
    const int worn = g_character_items[1].own[0];
    set_durability_current(g_items[worn], 1);
    script({{10, KEY_INPUT_RETURN}, {20, KEY_INPUT_TAB}, {36, KEY_INPUT_E}},
           {{6, "use_repair_screen.png"}, {32, "use_repair_bag.png"}});
    show_repair_screen(1, MEMBER, REPAIR_WITH_KIT);
    EXPECT_GT(get_durability_current(g_items[worn]), 1);
    EXPECT_EQ(get_durability_current(g_items[kit]), uses - 1);
    expect_items_listed_once("repaired");

    // The unowned storage of the dungeon, used both ways.
    const int storage = find_fixture(17, MAP_KIND_AREA, DUNGEON);
    ASSERT_GT(storage, 0);
    EXPECT_EQ(g_map_objects[storage].link, 0);
    sort_own_items(1);
    const int stored = g_character_items[1].own[0];
    script({{8, KEY_INPUT_TAB},
            {16, KEY_INPUT_RETURN},
            {24, KEY_INPUT_TAB},
            {40, KEY_INPUT_RETURN},
            {48, KEY_INPUT_E}},
           {{6, "use_storage_list.png"}, {14, "use_storage_own.png"}, {32, "use_storage_holding.png"}});
    EXPECT_EQ(run_storage_object_screen(1, storage), 1);
    EXPECT_EQ(get_container_kind(g_items[stored]), CONTAINER_OWN);
    EXPECT_EQ(g_items[stored].chest_owner, 0);
    expect_items_listed_once("storage");
    // Put in and left there.
    script({{8, KEY_INPUT_TAB}, {16, KEY_INPUT_RETURN}, {24, KEY_INPUT_E}});
    run_storage_object_screen(1, storage);
    EXPECT_EQ(get_container_kind(g_items[stored]), CONTAINER_STORAGE_OBJECT);
    EXPECT_EQ(g_items[stored].owner, storage);
    expect_items_listed_once("stored");

    // The town's warehouse, both ways.
    sort_own_items(1);
    const int kept = g_character_items[1].own[0];
    script({{8, KEY_INPUT_TAB}, {16, KEY_INPUT_RETURN}, {24, KEY_INPUT_TAB}, {32, KEY_INPUT_E}},
           {{30, "use_warehouse.png"}});
    run_warehouse_screen(1, TOWN);
    EXPECT_EQ(get_container_kind(g_items[kept]), CONTAINER_PLACE_STORE);
    expect_items_listed_once("warehoused");
    // The list shows the store sorted: its first entry is taken back.
    static ListEntry entries[ITEM_LIST_CAPACITY];
    ItemListState state{};
    collect_container_items(entries, CONTAINER_PLACE_STORE, state, TOWN);
    sort_item_list(entries);
    const int first = entries[0].id;
    ASSERT_GT(first, 0);
    script({{8, KEY_INPUT_RETURN}, {16, KEY_INPUT_E}});
    run_warehouse_screen(1, TOWN);
    EXPECT_EQ(get_container_kind(g_items[first]), CONTAINER_OWN);
    EXPECT_EQ(g_items[first].owner, 1);
    expect_items_listed_once("taken from the warehouse");

    // The player keeps a shop: its menu, its store both ways, and a deposit cut at 999999.
    const int store_fixture = find_fixture(21, MAP_KIND_INTERIOR, -1);
    ASSERT_GT(store_fixture, 0);
    int shop = 0, kind = 0, cell = 0;
    decode_location(g_map_objects[store_fixture].location, shop, kind, cell);
    g_interiors[shop].lord = 1;
    g_characters[1].location = make_location(MAP_KIND_INTERIOR, INTERIOR_MAP_WIDTH * 11 + 15, shop);
    g_player_location = g_characters[1].location;
    g_screen_mode = SCREEN_INTERIOR;
    g_player_map_kind = MAP_KIND_INTERIOR;
    g_current_interior = shop;
    g_characters[1].gold = 5000;
    g_interiors[shop].gold = 999800;
    EXPECT_EQ(deposit_shop_gold(1, 500), 199);
    EXPECT_EQ(g_interiors[shop].gold, 999999);
    EXPECT_EQ(g_characters[1].gold, 4801);
    sort_own_items(1);
    const int goods = g_character_items[1].own[0];
    script({{8, KEY_INPUT_DOWN},
            {16, KEY_INPUT_DOWN},
            {24, KEY_INPUT_RETURN},
            {32, KEY_INPUT_TAB},
            {40, KEY_INPUT_RETURN},
            {48, KEY_INPUT_TAB},
            {64, KEY_INPUT_RETURN},
            {72, KEY_INPUT_E},
            {80, KEY_INPUT_E}},
           {{6, "use_shop_menu.png"}, {56, "use_shop_store.png"}});
    EXPECT_EQ(run_shop_management_menu(1), 1);
    ASSERT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(get_container_kind(g_items[goods]), CONTAINER_OWN);
    EXPECT_EQ(g_items[goods].owner, 1);
    expect_items_listed_once("shop store");
}

}  // namespace
