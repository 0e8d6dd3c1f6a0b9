// The refusals of the two-panel storage screens on the sample world: a full storage object, a
// full own-item list taking from the warehouse, and a shop stock whose owner keeps no shop.
// Each refusal sounds, logs its red line and moves nothing; the screen stays open until E.
// The screens are saved as PNGs under the build folder.
#include <gtest/gtest.h>

#include <vector>

#include "field/model/location.h"
#include "items/item_ops.h"
#include "items/storage_screens.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "support/pump_script.h"
#include "town_screens_fixture.h"

namespace {

constexpr int TOWN = 52;      // リーベの町
constexpr int DUNGEON = 300;  // 北の洞窟, with its unowned storage
constexpr int HERB = 4, SWORD = 1;

using test_support::count_se;
using test_support::PumpScript;

class StorageRefusals : public items_test::EmptyHandedInTown {
  protected:
    static int storage_in_dungeon() {
        for (int row = 1; row < MAP_OBJECT_ROWS; ++row) {
            const MapObjectRecord& o = g_map_objects[row];
            if (o.code <= 0 || map_object_subtype(o) != 17) continue;
            int map = 0, kind = 0, cell = 0;
            decode_location(o.location, map, kind, cell);
            if (kind == MAP_KIND_AREA && map == DUNGEON) return row;
        }
        return 0;
    }
    static int count_in(ContainerKind kind, int holder) {
        int n = 0;
        for (int id = 1; id <= ITEM_LAST_ROW; ++id)
            if (g_items[id].type > 0 && get_container_kind(g_items[id]) == kind &&
                g_items[id].owner == holder)
                ++n;
        return n;
    }
    // Plays the keys on the screen that `run` opens, the picture taken once it shows.
    void play(std::vector<int> keys, const char* picture, void (*run)(int), int arg) {
        PumpScript script;
        for (int k : keys) script.key(k, 12);
        script.shot(shot(picture)).key(KEY_INPUT_E, 12);
        test_support::start_keyboard_script(script);
        headless::clear_sound_calls();
        run(arg);
        EXPECT_FALSE(headless::frame_limit_hit());
    }
};

TEST_F(StorageRefusals, AFullStorageObjectRefusesThe101stItem) {
    const int storage = storage_in_dungeon();
    ASSERT_GT(storage, 0);
    // Fill the storage to its 100 items through the own list.
    while (count_in(CONTAINER_STORAGE_OBJECT, storage) < 100) {
        const int item = create_item(HERB, 1, CREATE_ITEM_OWN);
        ASSERT_GT(item, 0);
        ASSERT_EQ(move_item(storage, 1, item, MOVE_OWN_TO_STORAGE), 1);
    }
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    ASSERT_GT(sword, 0);
    // Tab to the own items, choose the sword.
    play(
        {KEY_INPUT_TAB, KEY_INPUT_RETURN}, "storage_full_refused.png",
        [](int object) { run_storage_object_screen(1, object); }, storage);
    EXPECT_EQ(get_container_kind(g_items[sword]), CONTAINER_OWN);
    EXPECT_EQ(g_items[sword].owner, 1);
    EXPECT_EQ(count_in(CONTAINER_STORAGE_OBJECT, storage), 100);
    EXPECT_EQ(count_se(SE_REFUSED), 1);
    EXPECT_EQ(test_support::logged("これ以上入りません。"), 1);
}

TEST_F(StorageRefusals, ThirtyOwnItemsCannotTakeFromTheWarehouse) {
    ASSERT_GT(create_item(SWORD, TOWN, CREATE_ITEM_PLACE_STORE), 0);
    for (int k = 0; k < OWN_ITEM_SLOTS; ++k) ASSERT_GT(create_item(HERB, 1, CREATE_ITEM_OWN), 0);
    ASSERT_EQ(is_container_full(1, ROOM_OWN), 1);
    const int stored = count_in(CONTAINER_PLACE_STORE, TOWN);
    play(
        {KEY_INPUT_RETURN}, "warehouse_own_full_refused.png",
        [](int place) { run_warehouse_screen(1, place); }, TOWN);
    EXPECT_EQ(count_in(CONTAINER_PLACE_STORE, TOWN), stored);
    EXPECT_EQ(g_character_items[1].own_count, OWN_ITEM_SLOTS);
    EXPECT_EQ(count_se(SE_REFUSED), 1);
    EXPECT_EQ(test_support::logged("これ以上所持できません。"), 1);
}

// The player keeps no place or building: his shop stock counts as full.
TEST_F(StorageRefusals, AShopStockWithoutAShopTakesNothing) {
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    ASSERT_GT(sword, 0);
    ASSERT_EQ(is_container_full(1, ROOM_SHOP_STOCK), 1);
    play(
        {KEY_INPUT_TAB, KEY_INPUT_RETURN}, "shop_stock_no_shop_refused.png",
        [](int owner) { run_shop_store_screen(owner); }, 1);
    EXPECT_EQ(get_container_kind(g_items[sword]), CONTAINER_OWN);
    EXPECT_EQ(g_character_items[1].stock_count, 0);
    EXPECT_EQ(count_se(SE_REFUSED), 1);
    EXPECT_EQ(test_support::logged("倉庫に空きがありません。"), 1);
}

}  // namespace
