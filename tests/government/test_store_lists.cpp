// The store lists of castles and towns and the searches that read them.
#include <cstring>

#include "economy_fixture.h"
#include "government/store_lists.h"
#include "items/item_ops.h"
#include "items/item_tables.h"

using namespace economy_test;

namespace {

class StoreLists : public EconomyWorld {
  protected:
    static void store(int item, int type, int place) {
        g_items[item].type = type;
        set_item_container(g_items[item], CONTAINER_PLACE_STORE, 1);
        g_items[item].owner = place;
    }
};

TEST_F(StoreLists, RebuildListsEachStoreItemOnceInIdOrderAndOnlyForCastlesAndTowns) {
    store(30, 5, TOWN);
    store(10, 5, TOWN);
    store(20, 5, CASTLE);
    store(40, 5, 300);  // a dungeon row keeps no store
    store(41, 5, 600);  // no such place
    g_items[50].type = 5;
    set_item_container(g_items[50], CONTAINER_OWN, 1);
    g_items[50].owner = TOWN;       // not a store item
    g_place_stores[5][0] = 99;      // rows up to 299 are emptied
    g_place_stores[TOWN][5] = 777;  // a stale entry
    for (int hour = 0; hour < 2; ++hour) rebuild_place_stores();
    EXPECT_EQ(g_place_stores[TOWN][0], 10);
    EXPECT_EQ(g_place_stores[TOWN][1], 30);
    EXPECT_EQ(g_place_stores[TOWN][2], 0);
    EXPECT_EQ(g_place_stores[TOWN][5], 0);
    EXPECT_EQ(g_place_stores[CASTLE][0], 20);
    EXPECT_EQ(g_place_stores[5][0], 0);
}

TEST_F(StoreLists, AFullStoreListsTheLowestThousand) {
    for (int i = 1; i <= 1001; ++i) store(i, 5, TOWN);
    rebuild_place_stores();
    EXPECT_EQ(g_place_stores[TOWN][999], 1000);
    EXPECT_EQ(g_place_stores[TOWN][1000], 0);  // spare slot untouched
    add_to_place_store(TOWN, 1001);            // full: nothing happens
    EXPECT_EQ(g_place_stores[TOWN][999], 1000);
}

TEST_F(StoreLists, CompactionAndAppend) {
    g_place_stores[TOWN][0] = 7;
    g_place_stores[TOWN][5] = 8;
    g_place_stores[TOWN][999] = 9;
    compact_place_store(TOWN);
    EXPECT_EQ(g_place_stores[TOWN][0], 7);
    EXPECT_EQ(g_place_stores[TOWN][1], 8);
    EXPECT_EQ(g_place_stores[TOWN][2], 9);
    EXPECT_EQ(g_place_stores[TOWN][5], 0);
    EXPECT_EQ(g_place_stores[TOWN][999], 0);
    add_to_place_store(TOWN, 11);
    EXPECT_EQ(g_place_stores[TOWN][3], 11);
    compact_place_store(-1);  // out of the table: nothing
    add_to_place_store(PLACE_STORE_ROWS, 1);
}

TEST_F(StoreLists, ASearchSkipsItemsOfAnotherPlaceOrThatLeftTheStore) {
    store(10, 5, CASTLE);  // a stale list (as after a load) names another place's item
    store(11, 5, TOWN);
    set_item_container(g_items[11], CONTAINER_OWN, 1);  // left the store
    g_place_stores[TOWN][0] = 10;
    g_place_stores[TOWN][1] = 11;
    EXPECT_EQ(find_items_of_type(TOWN, 5, FIND_IN_PLACE_STORE, FIND_FIRST), 0);
    store(12, 5, TOWN);
    g_place_stores[TOWN][2] = 12;
    EXPECT_EQ(find_items_of_type(TOWN, 5, FIND_IN_PLACE_STORE, FIND_FIRST), 12);
}

}  // namespace

// The hourly walk that fills both indexes at once gives the lists of the two rebuilds run one
// after the other: store items, storage items (spare rows included, the index capped), rows
// of other kinds and stale entries.
TEST_F(StoreLists, OneWalkRebuildMatchesTheTwoRebuilds) {
    store(10, 5, TOWN);
    store(12, 5, CASTLE);
    store(14, 5, 600);
    store(ITEM_LAST_ROW + 1, 5, TOWN);  // a spare row is no store item
    g_items[16].type = -1;              // a negative type still counts for a store
    set_item_container(g_items[16], CONTAINER_PLACE_STORE, 1);
    g_items[16].owner = TOWN;
    for (int item : {11, 13, 17, ITEM_LAST_ROW + 2}) {
        g_items[item].type = 7;
        set_item_container(g_items[item], CONTAINER_STORAGE_OBJECT, 1);
        g_items[item].owner = 3;
    }
    g_items[18].type = -2;  // ... but not for the used-item index
    set_item_container(g_items[18], CONTAINER_STORAGE_OBJECT, 1);
    for (int item = 100; item < 100 + USED_ITEM_INDEX_ENTRIES + 5; ++item) {
        g_items[item].type = 7;
        set_item_container(g_items[item], CONTAINER_STORAGE_OBJECT, 1);
    }
    g_place_stores[TOWN][3] = 555;
    g_used_item_index[USED_ITEM_INDEX_ENTRIES - 1] = 444;

    rebuild_used_item_index();
    rebuild_place_stores();
    static int stores[PLACE_STORE_ROWS][PLACE_STORE_INTS];
    static int used[USED_ITEM_INDEX_ENTRIES];
    std::memcpy(stores, g_place_stores, sizeof stores);
    std::memcpy(used, g_used_item_index, sizeof used);
    EXPECT_EQ(used[0], 11);
    EXPECT_EQ(stores[TOWN][1], 16);

    g_place_stores[TOWN][3] = 555;
    g_place_stores[CASTLE][7] = 556;
    g_used_item_index[5] = 0;
    rebuild_item_indexes();
    EXPECT_EQ(std::memcmp(stores, g_place_stores, sizeof stores), 0);
    EXPECT_EQ(std::memcmp(used, g_used_item_index, sizeof used), 0);
}
