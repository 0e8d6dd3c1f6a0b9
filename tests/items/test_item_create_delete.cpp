// create_item in every mode, delete_item from every container, and the lists they keep.
#include "items_fixture.h"

using namespace items_test;

namespace {

// Checks that making and deleting items keeps an item's row, its owner's list and count, and its
// equipment slot in step. create_item takes a free row, copies the type's master data and texts
// into it and files the id where the mode says; delete_item takes the id out again and clears the
// row. Tests start from an emptied item world with character 3, so the first id is 1. The
// shift_item_list test stands apart and works on a raw list row.
class ItemCreate : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_item_world();
        make_character(3);
    }
};

}  // namespace

TEST_F(ItemCreate, ModesPlaceTheNewItem) {
    struct Case {
        CreateItemMode mode;
        int owner;
        int container;    // expected container code
        int owner_field;  // expected owner (-1: not written)
        int list;         // -1 none, else ItemList
        bool flagged;
    };
    // The mode supplies the container digits and the type the 100: an unplaced item keeps plain
    // 100, while an own item becomes 1010100.
    const Case cases[] = {
        {CREATE_ITEM_OWN, 3, 1010100, 3, ITEM_LIST_OWN, true},
        {CREATE_ITEM_SHARED_BAG, 3, 2000100, 3, ITEM_LIST_SHARED_BAG, true},
        {CREATE_ITEM_SHOP_STOCK, 3, 3010100, 3, ITEM_LIST_SHOP_STOCK, true},
        {CREATE_ITEM_TASK_DOCUMENT, 3, 4010101, -1, -1, false},
        {CREATE_ITEM_PLACE_STORE, 60, 8010100, 60, -1, false},
        {CREATE_ITEM_UNPLACED, 3, 100, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Cleared for each mode, so a flag found below was set by this creation.
        g_character_stats[3].items_changed = 0;
        // DOCUMENT's type carries enhanced 1 in its container code, which every mode keeps.
        g_item_types[DOCUMENT].owner = 777;
        int item = create_item(DOCUMENT, c.owner, c.mode);
        ASSERT_GT(item, 0);
        const ItemRecord& it = g_items[item];
        EXPECT_EQ(it.type, DOCUMENT);
        EXPECT_EQ(it.container, c.container);
        // 777 comes from the master row, so finding it shows that the mode left the owner alone.
        EXPECT_EQ(it.owner, c.owner_field == -1 ? 777 : c.owner_field);
        EXPECT_STREQ(g_item_names[item], "type40");
        EXPECT_STREQ(g_item_descriptions[item], "description of 40");
        if (c.list >= 0) {
            ItemList list = static_cast<ItemList>(c.list);
            EXPECT_EQ(list_entry_count(3, list, item), 1);
            EXPECT_EQ(g_character_items[3][item_list_count_index(list)], 1);
        }
        if (c.mode == CREATE_ITEM_PLACE_STORE) {
            EXPECT_EQ(g_place_stores[60][0], item);
        }
        EXPECT_EQ(items_flagged(3), c.flagged);
        // Deleting here empties the list or store again, so the next mode starts clean.
        delete_item(item);
    }
}

TEST_F(ItemCreate, CopiesIntsZeroToThirtyNineOnly) {
    // Each marker equals its own index, so a value copied to the wrong place would show.
    g_item_types[SWORD].reserved_39 = 39;
    g_item_types[SWORD].reserved_40 = 40;
    g_item_types[SWORD].reserved_41 = 41;
    int item = create_item(SWORD, 3, CREATE_ITEM_OWN);
    EXPECT_EQ(item, 1);
    EXPECT_EQ(g_items[item].reserved_39, 39);
    EXPECT_EQ(g_items[item].reserved_40, 0);
    EXPECT_EQ(g_items[item].reserved_41, 0);
    EXPECT_EQ(g_items[item].value, 500);
}

TEST_F(ItemCreate, TypeWhoseRowNumberDiffersMakesInstancesOfTheOtherType) {
    // The instance takes its type from the copied row, not from the argument, so asking for 50
    // yields a SWORD.
    g_item_types[50] = g_item_types[SWORD];  // int 0 still says SWORD
    int item = create_item(50, 3, CREATE_ITEM_OWN);
    ASSERT_GT(item, 0);
    EXPECT_EQ(g_items[item].type, SWORD);
}

TEST_F(ItemCreate, RefusesWithoutARowOrATypeOrRoom) {
    // An empty master row, a type out of range, an owner out of range.
    EXPECT_EQ(create_item(77, 3, CREATE_ITEM_OWN), 0);
    EXPECT_EQ(create_item(0, 3, CREATE_ITEM_OWN), 0);
    EXPECT_EQ(create_item(ITEM_TYPE_ROWS, 3, CREATE_ITEM_OWN), 0);
    EXPECT_EQ(create_item(SWORD, 0, CREATE_ITEM_OWN), 0);
    // The owner's limit depends on the mode: the character table for lists, the store table for
    // place stores.
    EXPECT_EQ(create_item(SWORD, CHARACTER_ROWS, CREATE_ITEM_SHOP_STOCK), 0);
    EXPECT_EQ(create_item(SWORD, PLACE_STORE_ROWS, CREATE_ITEM_PLACE_STORE), 0);

    // A full own list: no item is made and no row is taken.
    fill_list(3, ITEM_LIST_OWN);
    EXPECT_EQ(g_character_items[3].own_count, 30);
    EXPECT_EQ(create_item(SWORD, 3, CREATE_ITEM_OWN), 0);
    // Filling the list took rows 1 to 30, so 31 is the next free one. Its type 0 shows that room
    // is checked before a row is claimed.
    EXPECT_EQ(g_items[31].type, 0);

    // A full table: 0, and row 0 and the spare rows stay untouched.
    for (int i = 1; i <= ITEM_LAST_ROW; ++i) g_items[i].type = ORE;
    EXPECT_EQ(create_item(SWORD, 3, CREATE_ITEM_UNPLACED), 0);
    EXPECT_EQ(g_items[0].type, 0);
    EXPECT_EQ(g_items[100000].type, 0);
    EXPECT_EQ(g_items[100001].type, 0);
    g_items[4444].type = 0;
    // The row was emptied by hand instead of through delete_item, so the row search has to be
    // told. 4444 is then the one free row from 1 to ITEM_LAST_ROW.
    note_item_row_freed(4444);
    EXPECT_EQ(create_item(SWORD, 3, CREATE_ITEM_UNPLACED), 4444);
}

TEST_F(ItemCreate, DeleteEquippedOwnItemEmptiesItsSlotAndClosesTheGap) {
    int a = create_item(SWORD, 3, CREATE_ITEM_OWN);
    int b = create_item(SWORD, 3, CREATE_ITEM_OWN);
    int c = create_item(HERB, 3, CREATE_ITEM_OWN);
    // The middle item is the equipped one, so its deletion must both clear the slot and move c
    // from index 2 to 1.
    g_characters[3].equipment[0] = b;
    g_items[b].reserved_40 = 1234;
    // The creations above also flag the character; without this reset the check after the deletion
    // would prove nothing.
    g_character_stats[3].items_changed = 0;

    // The result is 0 here and also for ids out of range, so it does not tell a caller whether
    // anything was deleted.
    EXPECT_EQ(delete_item(b), 0);
    EXPECT_EQ(g_characters[3].equipment[0], 0);
    EXPECT_EQ(g_character_items[3].own[0], a);
    EXPECT_EQ(g_character_items[3].own[1], c);
    EXPECT_EQ(g_character_items[3].own[2], 0);
    EXPECT_EQ(g_character_items[3].own_count, 2);
    EXPECT_TRUE(items_flagged(3));
    // The freed row: ints 0..39 zero, 40 and 41 untouched, dash texts.
    EXPECT_EQ(g_items[b].type, 0);
    EXPECT_EQ(g_items[b].container, 0);
    EXPECT_EQ(g_items[b].reserved_40, 1234);
    EXPECT_STREQ(g_item_names[b], "－－－－－－－－－－");
    EXPECT_STREQ(g_item_descriptions[b], "－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－");
    // Nothing for ids out of range.
    EXPECT_EQ(delete_item(0), 0);
    EXPECT_EQ(delete_item(-5), 0);
    EXPECT_EQ(delete_item(ITEM_ROWS), 0);
}

TEST_F(ItemCreate, DeleteRemovesExactlyTheEntryOfEachContainer) {
    int bag1 = create_item(HERB, 3, CREATE_ITEM_SHARED_BAG);
    int bag2 = create_item(HERB, 3, CREATE_ITEM_SHARED_BAG);
    int stock = create_item(ORE, 3, CREATE_ITEM_SHOP_STOCK);
    int s1 = create_item(ORE, 60, CREATE_ITEM_PLACE_STORE);
    int s2 = create_item(ORE, 60, CREATE_ITEM_PLACE_STORE);
    int s3 = create_item(ORE, 60, CREATE_ITEM_PLACE_STORE);
    int food = create_item(HERB, 3, CREATE_ITEM_UNPLACED);
    // The provisions item is placed by hand: container, owner and the food_stock entry must all
    // agree for delete_item to find and clear it.
    set_item_container(g_items[food], CONTAINER_PROVISIONS, 0);
    g_items[food].owner = 3;
    g_character_items[3].food_stock = food;

    delete_item(bag1);
    EXPECT_EQ(g_character_items[3].shared_bag[0], bag2);
    EXPECT_EQ(g_character_items[3].bag_count, 1);
    delete_item(stock);
    EXPECT_EQ(g_character_items[3].shop_stock[0], 0);
    EXPECT_EQ(g_character_items[3].stock_count, 0);
    // s2 is the middle of three, so s3 has to move down one place and leave a 0 behind it.
    delete_item(s2);
    EXPECT_EQ(g_place_stores[60][0], s1);
    EXPECT_EQ(g_place_stores[60][1], s3);
    EXPECT_EQ(g_place_stores[60][2], 0);
    delete_item(food);
    EXPECT_EQ(g_character_items[3].food_stock, 0);
}

TEST_F(ItemCreate, DeleteWithAnOwnerOutsideTheTablesOnlyFreesTheRow) {
    int item = create_item(SWORD, 3, CREATE_ITEM_UNPLACED);
    // The container points delete_item at an own list, but owner 999999 has no row there; the list
    // step must be skipped and the item row still freed.
    set_item_container(g_items[item], CONTAINER_OWN, 1);
    g_items[item].owner = 999999;  // a broken save row
    delete_item(item);
    EXPECT_EQ(g_items[item].type, 0);
    // The first deletion zeroed the row, so container, type and owner are set anew for the
    // negative case.
    set_item_container(g_items[item], CONTAINER_PLACE_STORE, 1);
    g_items[item].type = SWORD;
    g_items[item].owner = -4;
    delete_item(item);
    EXPECT_EQ(g_items[item].type, 0);
}

TEST(ItemShiftList, MovesEntriesDownWithinTheRow) {
    // This test has no fixture, so it clears its own row.
    std::memset(&g_character_items[7], 0, sizeof g_character_items[7]);
    for (int i = 0; i < 30; ++i) g_character_items[7][i] = 100 + i;
    g_character_items[7][30] = 555;  // first bag slot stays
    // Entry 4 is overwritten by 105 and those after it follow; slot 29 becomes 0 instead of
    // pulling in 555 from the bag.
    shift_item_list(7, 4, 29);
    EXPECT_EQ(g_character_items[7][3], 103);
    EXPECT_EQ(g_character_items[7][4], 105);
    EXPECT_EQ(g_character_items[7][28], 129);
    EXPECT_EQ(g_character_items[7][29], 0);
    EXPECT_EQ(g_character_items[7][30], 555);
    shift_item_list(7, 29, 29);  // index >= last: nothing
    shift_item_list(7, 0, 500);  // out of the row: nothing
    EXPECT_EQ(g_character_items[7][0], 100);
}
