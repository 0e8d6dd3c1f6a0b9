// find_items_of_type (every where and count rule) and is_container_full per kind.
#include "items_fixture.h"

using namespace items_test;

namespace {

// Pins down how items are found by type and when a container counts as full. find_items_of_type
// walks the lists chosen by its where code and returns an id, a total or a yes/no, depending on
// the count argument; is_container_full answers 1 or 0 for a kind of room. Both test groups share
// a world in which 3 leads a party with 4 as member, so searches by 4 reach 3's bag. Items are
// filed through create_item or, for chests and storage objects, by hand.
class ItemFind : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_item_world();
        make_character(3);
        make_character(4, 3);  // member of 3's party
        make_chest(900, 4);
    }
};

// Adds nothing to the world of ItemFind; it groups the tests about room under their own name.
class ItemRoom : public ItemFind {};

}  // namespace

TEST_F(ItemFind, WhereCodesSearchTheirListsInOrder) {
    int own = create_item(HERB, 4, CREATE_ITEM_OWN);
    int stock = create_item(HERB, 4, CREATE_ITEM_SHOP_STOCK);
    int bag = create_item(HERB, 3, CREATE_ITEM_SHARED_BAG);
    // A new bag item starts unsettled and searches pass over it, so it is settled here to be
    // found.
    set_item_settled(g_items[bag], 1);
    int store = create_item(HERB, 60, CREATE_ITEM_PLACE_STORE);
    int chest = create_item(HERB, 0, CREATE_ITEM_UNPLACED);
    // No create mode files into the chest list, so the entry and the count are written by hand.
    g_chest_list[0] = chest;
    g_chest_list_count = 1;

    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_OWN, FIND_FIRST), own);
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_SHOP_STOCK, FIND_FIRST), stock);
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_SHARED_BAG, FIND_FIRST), bag);  // the leader's bag
    // For the store codes the first argument is a store row, 60, not a character.
    EXPECT_EQ(find_items_of_type(60, HERB, FIND_IN_PLACE_STORE, FIND_FIRST), store);
    EXPECT_EQ(find_items_of_type(60, HERB, FIND_IN_PLACE_STORE_4, FIND_FIRST), store);
    // One herb of 4's own and one in the leader's bag make 2; the shop stock herb is not among the
    // lists searched.
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_OWN_AND_BAG, FIND_COUNT_ALL), 2);
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_OWN_AND_CHEST, FIND_COUNT_ALL), 2);
    EXPECT_EQ(find_items_of_type(4, SWORD, FIND_IN_OWN_AND_BAG, FIND_FIRST), 0);

    // With the own item gone the first match comes from the second list.
    delete_item(own);
    // A count of 0 is below 2 and so asks for the first id, which now has to come from the second
    // list.
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_OWN_AND_BAG, 0), bag);
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_OWN_AND_CHEST, 0), chest);
}

TEST_F(ItemFind, CountRules) {
    for (int i = 0; i < 3; ++i) create_item(ORE, 3, CREATE_ITEM_OWN);
    EXPECT_EQ(find_items_of_type(3, ORE, FIND_IN_OWN, FIND_COUNT_ALL), 3);
    // From 2 upwards the count is a minimum and the answer is 1 or 0, not an id: with three ores,
    // 2 and 3 give 1, and 4 gives 0.
    EXPECT_EQ(find_items_of_type(3, ORE, FIND_IN_OWN, 3), 1);
    EXPECT_EQ(find_items_of_type(3, ORE, FIND_IN_OWN, 4), 0);
    EXPECT_EQ(find_items_of_type(3, ORE, FIND_IN_OWN, 2), 1);
    EXPECT_EQ(find_items_of_type(3, ORE, FIND_IN_OWN, -1), 1);  // below 2: the first id
    // The world was empty, so the three ores are rows 1 to 3 and this locks the middle one. It is
    // passed over without ending the walk, which leaves 2.
    set_item_locked(g_items[2], 1);
    EXPECT_EQ(find_items_of_type(3, ORE, FIND_IN_OWN, FIND_COUNT_ALL), 2);
    EXPECT_EQ(find_items_of_type(3, ORE, FIND_IN_OWN, 3), 0);
}

TEST_F(ItemFind, NeverLockedUnsettledOrEquippedWhereExcluded) {
    int locked = create_item(HERB, 4, CREATE_ITEM_OWN);
    set_item_locked(g_items[locked], 1);
    create_item(HERB, 3, CREATE_ITEM_SHARED_BAG);  // unsettled
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_OWN_AND_BAG, FIND_COUNT_ALL), 0);
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_SHARED_BAG, FIND_FIRST), 0);

    int worn = create_item(HERB, 4, CREATE_ITEM_OWN);
    // The equipment array starts at the right hand, so a slot code becomes an index by subtracting
    // SLOT_RIGHT_HAND.
    g_characters[4].equipment[SLOT_ITEM_1 - SLOT_RIGHT_HAND] = worn;
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_OWN_AND_BAG, FIND_FIRST), worn);
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_OWN_AND_CHEST, FIND_FIRST), worn);
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_UNEQUIPPED_OWN_AND_BAG, FIND_FIRST), 0);
    EXPECT_EQ(find_items_of_type(4, HERB, FIND_IN_UNEQUIPPED_OWN_AND_CHEST, FIND_FIRST), 0);
}

TEST_F(ItemFind, WalksStopAtTheFirstEmptySlotAndSkipTakenChestEntries) {
    int a = create_item(ORE, 3, CREATE_ITEM_OWN);
    int b = create_item(ORE, 3, CREATE_ITEM_OWN);
    g_character_items[3].own[0] = 0;  // a gap ends the walk
    EXPECT_EQ(find_items_of_type(3, ORE, FIND_IN_OWN, FIND_FIRST), 0);
    // Put back so that both own ores count again in the chest search below.
    g_character_items[3].own[0] = a;

    int c = create_item(ORE, 0, CREATE_ITEM_UNPLACED);
    // A taken entry is skipped, while a 0 ends the walk.
    g_chest_list[0] = CHEST_LIST_TAKEN;
    g_chest_list[1] = c;
    g_chest_list[2] = 0;
    g_chest_list[3] = b;  // after the end
    // Two own ores and c make 3. A walk that ran past the 0 would meet b a second time and return
    // 4.
    EXPECT_EQ(find_items_of_type(3, ORE, FIND_IN_OWN_AND_CHEST, FIND_COUNT_ALL), 3);

    // A store entry whose item has left the store does not count.
    int s = create_item(ORE, 60, CREATE_ITEM_PLACE_STORE);
    set_item_container(g_items[s], CONTAINER_OWN, 1);
    EXPECT_EQ(find_items_of_type(60, ORE, FIND_IN_PLACE_STORE, FIND_FIRST), 0);
    // Rows out of range find nothing.
    EXPECT_EQ(find_items_of_type(PLACE_STORE_ROWS, ORE, FIND_IN_PLACE_STORE, FIND_COUNT_ALL), 0);
    EXPECT_EQ(find_items_of_type(-2, ORE, FIND_IN_OWN, FIND_COUNT_ALL), 0);
}

TEST_F(ItemRoom, CharacterLists) {
    EXPECT_EQ(is_container_full(3, ROOM_OWN), 0);
    EXPECT_EQ(is_container_full(3, ROOM_SHARED_BAG), 0);
    fill_list(3, ITEM_LIST_OWN);
    EXPECT_EQ(is_container_full(3, ROOM_OWN), 1);
    // The combined kind is full only when both lists are, so an empty bag still gives room.
    EXPECT_EQ(is_container_full(3, ROOM_OWN_OR_BAG), 0);
    fill_list(3, ITEM_LIST_SHARED_BAG);
    EXPECT_EQ(is_container_full(3, ROOM_SHARED_BAG), 1);
    EXPECT_EQ(is_container_full(3, ROOM_OWN_OR_BAG), 1);
    // A gap anywhere in the list is room.
    delete_item(g_character_items[3].shared_bag[50]);
    EXPECT_EQ(is_container_full(3, ROOM_SHARED_BAG), 0);
    // Character 0 and unknown kinds answer full, so a caller that asks first will not place an
    // item there.
    EXPECT_EQ(is_container_full(0, ROOM_OWN), 1);
    EXPECT_EQ(is_container_full(3, static_cast<RoomKind>(1)), 1);  // not a kind: full
}

TEST_F(ItemRoom, ShopStockNeedsAKeptPlaceOrBuilding) {
    EXPECT_EQ(is_container_full(3, ROOM_SHOP_STOCK), 1);  // keeps nothing
    // Being lord is not enough: the building also needs a kind, which is set two steps further on.
    g_interiors[1100].lord = 3;                           // a building without a kind
    EXPECT_EQ(is_container_full(3, ROOM_SHOP_STOCK), 1);
    g_interiors[1100].kind = 4;
    EXPECT_EQ(is_container_full(3, ROOM_SHOP_STOCK), 0);
    fill_list(3, ITEM_LIST_SHOP_STOCK);
    EXPECT_EQ(is_container_full(3, ROOM_SHOP_STOCK), 1);

    g_area_places[120].lord = 4;
    g_area_places[120].kind = PLACE_KIND_TOWN;
    EXPECT_EQ(is_container_full(4, ROOM_SHOP_STOCK), 0);
    // The town is given up first, so that row 20 is the one place left that could give 4 room.
    g_area_places[120].lord = 0;
    g_area_places[20].lord = 4;  // rows below 50 do not count
    g_area_places[20].kind = PLACE_KIND_TOWN;
    EXPECT_EQ(is_container_full(4, ROOM_SHOP_STOCK), 1);
}

TEST_F(ItemRoom, StorageObjectsAndPlaceStoresCountTheWholeTable) {
    for (int i = 0; i < 99; ++i) {
        int item = create_item(ORE, 0, CREATE_ITEM_UNPLACED);
        // A storage object has no list of its own; container code and owner in the item row are
        // all that tie an item to it. 99 such rows leave room and the hundredth fills it.
        set_item_container(g_items[item], CONTAINER_STORAGE_OBJECT, 1);
        g_items[item].owner = 900;
    }
    EXPECT_EQ(is_container_full(900, ROOM_STORAGE_OBJECT), 0);
    int last = create_item(ORE, 0, CREATE_ITEM_UNPLACED);
    set_item_container(g_items[last], CONTAINER_STORAGE_OBJECT, 1);
    g_items[last].owner = 900;
    EXPECT_EQ(is_container_full(900, ROOM_STORAGE_OBJECT), 1);
    // Items are counted by owner, so the full object 900 does not affect 901.
    EXPECT_EQ(is_container_full(901, ROOM_STORAGE_OBJECT), 0);

    // 2000 store items, only 1000 of them listed: the store is full.
    for (int i = 0; i < 1999; ++i) ASSERT_GT(create_item(ORE, 70, CREATE_ITEM_PLACE_STORE), 0);
    EXPECT_EQ(is_container_full(70, ROOM_PLACE_STORE), 0);
    create_item(ORE, 70, CREATE_ITEM_PLACE_STORE);
    EXPECT_EQ(is_container_full(70, ROOM_PLACE_STORE), 1);
    EXPECT_NE(g_place_stores[70][999], 0);
    // The search walks the store's list, which ends at 1000 entries, so it reports half of the
    // 2000 items that the room check counts.
    EXPECT_EQ(find_items_of_type(70, ORE, FIND_IN_PLACE_STORE, FIND_COUNT_ALL), 1000);
}
