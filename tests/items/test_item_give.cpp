// give_item_to_character in every mode, the chest list and the used-item index.
#include "items_fixture.h"

using namespace items_test;

namespace {

constexpr int HERO = 3;
constexpr int MEMBER = 4;  // in HERO's party
constexpr int CHEST = 900;

class ItemGive : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_item_world();
        make_character(HERO);
        make_character(MEMBER, HERO);
        make_chest(CHEST, MEMBER);
        // Sales pay into this balance. A HERB brings 30, so one sale shows as 1030, and an
        // untouched 1000 proves that nothing was sold.
        g_characters[MEMBER].gold = 1000;
    }
    static int loose_item() { return create_item(HERB, 0, CREATE_ITEM_UNPLACED); }
    // Writes the container code and the object row straight into new item rows and sets no
    // chest_owner. The items still count towards the object's capacity, so fullness depends on the
    // rows that name the object as owner.
    static void fill_chest(int object, int n) {
        for (int i = 0; i < n; ++i) {
            int x = create_item(ORE, 0, CREATE_ITEM_UNPLACED);
            set_item_container(g_items[x], CONTAINER_STORAGE_OBJECT, 1);
            g_items[x].owner = object;
        }
    }
};

class ItemChestList : public ItemGive {};

}  // namespace

// Each step blocks the place that took the previous item, so the next gift has to fall one place
// further. Sale is the last resort and is reached in the next test.
TEST_F(ItemGive, ModeZeroFallsBackFromOwnToChestToStockToSale) {
    int first = loose_item();
    give_item_to_character(first, MEMBER, GIVE_OWN_CHEST_STOCK);
    EXPECT_EQ(list_entry_count(MEMBER, ITEM_LIST_OWN, first), 1);
    EXPECT_EQ(g_items[first].container, 1010000);
    EXPECT_TRUE(items_flagged(MEMBER));

    // With no free own slot left, the next gift must go to the chest linked to MEMBER.
    fill_list(MEMBER, ITEM_LIST_OWN);
    int second = loose_item();
    give_item_to_character(second, MEMBER, GIVE_OWN_CHEST_STOCK);
    EXPECT_EQ(get_container_kind(g_items[second]), CONTAINER_STORAGE_OBJECT);
    EXPECT_EQ(g_items[second].owner, CHEST);
    EXPECT_EQ(g_items[second].chest_owner, MEMBER);

    // A storage object holds at most 100 items: the 100th goes in, the next one goes
    // to the stock instead of vanishing from every list.
    fill_chest(CHEST, 98);
    // The chest already holds 99 items: the 98 just added and the second gift.
    int hundredth = loose_item();
    give_item_to_character(hundredth, MEMBER, GIVE_OWN_CHEST_STOCK);
    EXPECT_EQ(get_container_kind(g_items[hundredth]), CONTAINER_STORAGE_OBJECT);
    EXPECT_EQ(is_container_full(CHEST, ROOM_STORAGE_OBJECT), 1);
    int past_full = loose_item();
    give_item_to_character(past_full, MEMBER, GIVE_OWN_CHEST_STOCK);
    EXPECT_EQ(get_container_kind(g_items[past_full]), CONTAINER_SHOP_STOCK);
}

TEST_F(ItemGive, ModeZeroWithoutRoomOrChestGoesToTheStockThenIsSold) {
    // A chest_object of 0 means no linked chest, so that place is skipped and a full own list
    // leads directly to the stock.
    g_character_items[MEMBER].chest_object = 0;
    fill_list(MEMBER, ITEM_LIST_OWN);
    int third = loose_item();
    give_item_to_character(third, MEMBER, GIVE_OWN_CHEST_STOCK);
    EXPECT_EQ(get_container_kind(g_items[third]), CONTAINER_SHOP_STOCK);
    EXPECT_EQ(list_entry_count(MEMBER, ITEM_LIST_SHOP_STOCK, third), 1);

    fill_list(MEMBER, ITEM_LIST_SHOP_STOCK);
    int fourth = loose_item();
    give_item_to_character(fourth, MEMBER, GIVE_OWN_CHEST_STOCK);
    // Selling frees the item's row, and a type of 0 marks a free row. The price goes to the
    // character who was to receive the item: 1000 + 30 = 1030.
    EXPECT_EQ(g_items[fourth].type, 0);  // sold
    EXPECT_EQ(g_characters[MEMBER].gold, 1030);
}

TEST_F(ItemGive, ModeZeroWithoutAChestGoesStraightToTheStock) {
    // SetUp links the chest to MEMBER only, so HERO has no chest without any change to his record.
    fill_list(HERO, ITEM_LIST_OWN);
    int item = loose_item();
    give_item_to_character(item, HERO, GIVE_OWN_CHEST_STOCK);
    EXPECT_EQ(list_entry_count(HERO, ITEM_LIST_SHOP_STOCK, item), 1);
}

// The item is offered to MEMBER, but the bag belongs to the party leader, so the bag entry, the
// owner field and the changed flag all land on HERO.
TEST_F(ItemGive, BagModesUseTheLeadersBag) {
    int a = loose_item();
    give_item_to_character(a, MEMBER, GIVE_OWN_OR_BAG);
    EXPECT_EQ(list_entry_count(MEMBER, ITEM_LIST_OWN, a), 1);

    fill_list(MEMBER, ITEM_LIST_OWN);
    int b = loose_item();
    give_item_to_character(b, MEMBER, GIVE_OWN_OR_BAG);
    EXPECT_EQ(list_entry_count(HERO, ITEM_LIST_SHARED_BAG, b), 1);
    EXPECT_EQ(g_items[b].owner, HERO);
    EXPECT_EQ(g_items[b].container, 2010000);
    EXPECT_TRUE(items_flagged(HERO));

    // The two bag modes differ in the code they write: 2000000 unsettled against 2010000 settled,
    // so the settled part is worth 10000.
    int c = loose_item();
    give_item_to_character(c, MEMBER, GIVE_BAG_UNSETTLED);
    EXPECT_EQ(g_items[c].container, 2000000);
    int d = loose_item();
    give_item_to_character(d, MEMBER, GIVE_BAG_SETTLED);
    EXPECT_EQ(g_items[d].container, 2010000);
    // The three are b, c and d; a went to MEMBER's own items.
    EXPECT_EQ(g_character_items[HERO].bag_count, 3);

    // When the bag is full, these modes sell the item. The gold goes to MEMBER, the named
    // receiver, and not to the leader who owns the bag.
    fill_list(HERO, ITEM_LIST_SHARED_BAG);
    int e = loose_item();
    give_item_to_character(e, MEMBER, GIVE_BAG_UNSETTLED);
    EXPECT_EQ(g_items[e].type, 0);
    EXPECT_EQ(g_characters[MEMBER].gold, 1030);
}

TEST_F(ItemGive, OtherModesSellAndGoldStopsAt999999) {
    int a = loose_item();
    give_item_to_character(a, MEMBER, GIVE_SELL);
    EXPECT_EQ(g_items[a].type, 0);
    EXPECT_EQ(g_characters[MEMBER].gold, 1030);
    // 999990 + 30 would be 1000020, so the sale has to stop at the cap.
    g_characters[MEMBER].gold = 999990;
    int b = loose_item();
    // The cast passes a bare 2, which must end in a sale just as GIVE_SELL does.
    give_item_to_character(b, MEMBER, static_cast<GiveMode>(2));
    EXPECT_EQ(g_characters[MEMBER].gold, 999999);
}

TEST_F(ItemGive, AnItemStillListedLeavesItsListFirst) {
    int item = create_item(SWORD, HERO, CREATE_ITEM_OWN);
    // The item is listed and worn at once, so the give must clear HERO's list entry, his count and
    // the equipment slot before MEMBER gets it. Otherwise one item would belong to two characters.
    g_characters[HERO].equipment[0] = item;
    give_item_to_character(item, MEMBER, GIVE_OWN_CHEST_STOCK);
    EXPECT_EQ(list_entry_count(HERO, ITEM_LIST_OWN, item), 0);
    EXPECT_EQ(g_character_items[HERO].own_count, 0);
    EXPECT_EQ(g_characters[HERO].equipment[0], 0);
    EXPECT_EQ(list_entry_count(MEMBER, ITEM_LIST_OWN, item), 1);
}

TEST_F(ItemGive, NothingForRowsOutOfRange) {
    int item = loose_item();
    // Row 0 and the row count itself are the nearest invalid values on either side. A bad receiver
    // must leave the item alive, and a bad item must pay nothing.
    give_item_to_character(item, 0, GIVE_SELL);
    give_item_to_character(item, CHARACTER_ROWS, GIVE_SELL);
    EXPECT_EQ(g_items[item].type, HERB);
    give_item_to_character(0, MEMBER, GIVE_SELL);
    give_item_to_character(ITEM_ROWS, MEMBER, GIVE_SELL);
    EXPECT_EQ(g_characters[MEMBER].gold, 1000);
}

TEST_F(ItemChestList, ListsTheCharactersChestFromTheIndex) {
    fill_chest(CHEST, 3);  // items 1..3
    fill_chest(777, 2);    // someone else's chest
    fill_chest(CHEST, 1);  // item 6
    // The index takes stored items of every chest in row order and ends with 0. Rows 4 and 5
    // belong to object 777, so they are in the index but must be left out of MEMBER's list.
    rebuild_used_item_index();
    EXPECT_EQ(g_used_item_index[0], 1);
    EXPECT_EQ(g_used_item_index[5], 6);
    EXPECT_EQ(g_used_item_index[6], 0);

    list_chest_items(MEMBER);
    EXPECT_EQ(g_chest_list_character, MEMBER);
    EXPECT_EQ(g_chest_list_count, 4);
    EXPECT_EQ(g_chest_list[3], 6);

    // Taking an item out keeps the positions.
    EXPECT_EQ(move_item(HERO, MEMBER, 2, MOVE_STORAGE_TO_OWN), 1);
    // Item 2 stood at position 1. Its entry becomes a marker and the count stays 4, so item 3 is
    // still found at position 2.
    EXPECT_EQ(g_chest_list[1], CHEST_LIST_TAKEN);
    EXPECT_EQ(g_chest_list[2], 3);
    EXPECT_EQ(g_chest_list_count, 4);

    // A character without a chest gets an empty list.
    list_chest_items(HERO);
    EXPECT_EQ(g_chest_list_count, 0);
    EXPECT_EQ(g_chest_list[0], 0);
}

TEST_F(ItemChestList, AppendsStopAtTheThousandthEntry) {
    list_chest_items(MEMBER);
    // Offers five entries more than the list can hold. The extra ones must be dropped without a
    // write past the end.
    for (int i = 1; i <= CHEST_LIST_ENTRIES + 5; ++i) append_to_chest_list(i, MEMBER);
    EXPECT_EQ(g_chest_list_count, CHEST_LIST_ENTRIES);
    EXPECT_EQ(g_chest_list[CHEST_LIST_ENTRIES - 1], CHEST_LIST_ENTRIES);
    // The return value is the current count, whether the append was refused because the list is
    // full or, as in the next call, because it shows another character.
    EXPECT_EQ(append_to_chest_list(5000, MEMBER), CHEST_LIST_ENTRIES);
    EXPECT_EQ(append_to_chest_list(5000, HERO), CHEST_LIST_ENTRIES);
}

TEST_F(ItemChestList, UsedIndexHoldsAtMostTenThousandRows) {
    for (int i = 1; i <= 10005; ++i) {
        g_items[i].type = ORE;
        g_items[i].container = 7010000;
    }
    // With row 2 left out, 10004 rows qualify for 10000 entries. From position 1 on, position k
    // holds row k + 2, so the last position, 9999, holds 10001 and rows 10002 to 10005 do not fit.
    g_items[2].container = 1010000;  // not in storage
    rebuild_used_item_index();
    EXPECT_EQ(g_used_item_index[0], 1);
    EXPECT_EQ(g_used_item_index[1], 3);
    EXPECT_EQ(g_used_item_index[USED_ITEM_INDEX_ENTRIES - 1], 10001);
}
