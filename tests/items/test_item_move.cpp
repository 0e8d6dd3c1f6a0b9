// move_item: every mode of the table, the source checks and the room checks.
#include "items_fixture.h"

#include <cstring>

#include "characters/derived_stats.h"
#include "shell/message_log.h"

using namespace items_test;

namespace {

constexpr int FROM = 3;
constexpr int TO = 4;
constexpr int CHEST = 900;  // storage object of TO
constexpr int FROM_CHEST = 901;
constexpr int PLACE_FROM = 60;
constexpr int PLACE_TO = 61;

class ItemMove : public ::testing::Test {
  protected:
    // The tests that loop over MOVE_CASES call this again for each case, so it must rebuild the
    // whole world and not rely on a fresh process.
    void SetUp() override {
        clear_item_world();
        clear_message_log();
        // Neither character gets a leader, so each uses his own bag and a bag move to TO ends in
        // TO's record.
        make_character(FROM);
        make_character(TO);
        make_chest(CHEST, TO);
        make_chest(FROM_CHEST, FROM);
    }
};

// Where a test item starts.
enum Start { IN_OWN, IN_BAG, IN_STOCK, IN_STORAGE, IN_PLACE_STORE };
// Where it must end.
enum End { TO_OWN, TO_BAG, TO_STOCK, TO_STORAGE, TO_PLACE_STORE_LISTED, TO_PLACE_STORE_UNLISTED };

// Puts a SWORD where the mode under test expects to find it, on the FROM side. The result is its
// row, or 0 for an unknown start, which the caller's assertion catches.
int make_item_at(Start start) {
    switch (start) {
        case IN_OWN: return create_item(SWORD, FROM, CREATE_ITEM_OWN);
        case IN_BAG: return create_item(SWORD, FROM, CREATE_ITEM_SHARED_BAG);
        case IN_STOCK: return create_item(SWORD, FROM, CREATE_ITEM_SHOP_STOCK);
        // The item is created unplaced and then put in storage by hand. Its owner is the object
        // row, while chest_owner holds the character the chest belongs to.
        case IN_STORAGE: {
            int item = create_item(SWORD, 0, CREATE_ITEM_UNPLACED);
            set_item_container(g_items[item], CONTAINER_STORAGE_OBJECT, 1);
            g_items[item].owner = FROM_CHEST;
            g_items[item].chest_owner = FROM;
            return item;
        }
        case IN_PLACE_STORE: return create_item(SWORD, PLACE_FROM, CREATE_ITEM_PLACE_STORE);
    }
    return 0;
}

// The meaning of to and from depends on the mode: a character, a place or a storage object. A move
// out of storage names the character as its source, whereas a move into storage names the object
// as its destination.
struct MoveCase {
    MoveMode mode;
    Start start;
    End end;
    int to;
    int from;
    bool clears_equipment;
};

// clears_equipment is true exactly for the moves that start in the own list, since only own items
// can be worn. MOVE_GIVE is not in the table because it accepts several sources, and it has a test
// of its own.
const MoveCase MOVE_CASES[] = {
    {MOVE_BAG_TO_OWN, IN_BAG, TO_OWN, TO, FROM, false},
    {MOVE_BAG_TO_OWN_QUIET, IN_BAG, TO_OWN, TO, FROM, false},
    {MOVE_OWN_TO_BAG, IN_OWN, TO_BAG, TO, FROM, true},
    {MOVE_OWN_TO_OWN, IN_OWN, TO_OWN, TO, FROM, true},
    {MOVE_STOCK_TO_OWN, IN_STOCK, TO_OWN, TO, FROM, false},
    {MOVE_STOCK_TO_OWN_9, IN_STOCK, TO_OWN, TO, FROM, false},
    {MOVE_OWN_TO_STOCK, IN_OWN, TO_STOCK, TO, FROM, true},
    {MOVE_OWN_TO_STORAGE, IN_OWN, TO_STORAGE, CHEST, FROM, true},
    {MOVE_STORAGE_TO_OWN, IN_STORAGE, TO_OWN, TO, FROM, false},
    {MOVE_OWN_TO_PLACE_STORE, IN_OWN, TO_PLACE_STORE_LISTED, PLACE_TO, FROM, true},
    {MOVE_PLACE_STORE_TO_OWN, IN_PLACE_STORE, TO_OWN, TO, PLACE_FROM, false},
    {MOVE_BAG_TO_BAG, IN_BAG, TO_BAG, TO, FROM, false},
    {MOVE_BAG_TO_PLACE_STORE, IN_BAG, TO_PLACE_STORE_UNLISTED, PLACE_TO, FROM, false},
    {MOVE_BAG_TO_STOCK, IN_BAG, TO_STOCK, TO, FROM, false},
    {MOVE_BAG_TO_STORAGE, IN_BAG, TO_STORAGE, CHEST, FROM, false},
    {MOVE_STORAGE_TO_STOCK, IN_STORAGE, TO_STOCK, TO, FROM, false},
};

// Adds up the three character lists only. Place stores and the chest list have to be checked
// separately.
bool in_any_list_of(int c, int item) {
    return list_entry_count(c, ITEM_LIST_OWN, item) + list_entry_count(c, ITEM_LIST_SHARED_BAG, item) +
               list_entry_count(c, ITEM_LIST_SHOP_STOCK, item) >
           0;
}

}  // namespace

TEST_F(ItemMove, EveryModeMovesTheItemAndKeepsTheLists) {
    for (const MoveCase& c : MOVE_CASES) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each mode needs an empty world, because the checks below expect counts of exactly 1 at
        // the destination.
        SetUp();
        int item = make_item_at(c.start);
        ASSERT_GT(item, 0);
        // Set before the move so that rewriting the container code can be shown to leave this part
        // alone.
        set_task_item(g_items[item], 1);  // the task-item group travels with the item
        g_characters[FROM].equipment[0] = c.start == IN_OWN ? item : 0;
        // Clears the flags left by the setup, so a flag seen later must come from the move.
        g_character_stats[FROM].items_changed = 0;
        g_character_stats[TO].items_changed = 0;
        list_chest_items(FROM);  // the source chest's list, for the storage modes
        // The used-item index has not been rebuilt since the item was stored, so the listing
        // cannot be relied on to contain it. The entry is written by hand.
        if (c.start == IN_STORAGE) {
            g_chest_list[0] = item;
            g_chest_list_count = 1;
        }
        // An append is accepted only while the list shows the receiving character, so the list is
        // switched from FROM to TO.
        if (c.end == TO_STORAGE) list_chest_items(TO);

        ASSERT_EQ(move_item(c.to, c.from, item, c.mode), 1);

        const ItemRecord& it = g_items[item];
        EXPECT_TRUE(is_item_settled(it));
        EXPECT_TRUE(is_task_item(it));
        // The owner field takes the destination row whatever its kind: character 4, object 900 or
        // place 61. It means something only together with the container kind.
        EXPECT_EQ(it.owner, c.to);
        EXPECT_FALSE(in_any_list_of(FROM, item));
        EXPECT_EQ(store_entry_count(PLACE_FROM, item), 0);
        if (c.clears_equipment) {
            EXPECT_EQ(g_characters[FROM].equipment[0], 0);
        }
        // Storage objects and place stores are not part of FROM's record, so no flag is demanded
        // for moves out of them.
        if (c.start == IN_OWN || c.start == IN_BAG || c.start == IN_STOCK) {
            EXPECT_TRUE(items_flagged(FROM));
        }
        switch (c.end) {
            case TO_OWN:
                EXPECT_EQ(get_container_kind(it), CONTAINER_OWN);
                EXPECT_EQ(list_entry_count(TO, ITEM_LIST_OWN, item), 1);
                EXPECT_EQ(g_character_items[TO].own_count, 1);
                EXPECT_TRUE(items_flagged(TO));
                break;
            case TO_BAG:
                EXPECT_EQ(get_container_kind(it), CONTAINER_SHARED_BAG);
                EXPECT_EQ(list_entry_count(TO, ITEM_LIST_SHARED_BAG, item), 1);
                EXPECT_EQ(g_character_items[TO].bag_count, 1);
                EXPECT_TRUE(items_flagged(TO));
                break;
            case TO_STOCK:
                EXPECT_EQ(get_container_kind(it), CONTAINER_SHOP_STOCK);
                EXPECT_EQ(list_entry_count(TO, ITEM_LIST_SHOP_STOCK, item), 1);
                EXPECT_EQ(g_character_items[TO].stock_count, 1);
                EXPECT_TRUE(items_flagged(TO));
                break;
            case TO_STORAGE:
                EXPECT_EQ(get_container_kind(it), CONTAINER_STORAGE_OBJECT);
                EXPECT_EQ(it.chest_owner, TO);  // the character linked to the object
                EXPECT_EQ(g_chest_list[0], item);
                EXPECT_EQ(g_chest_list_count, 1);
                break;
            case TO_PLACE_STORE_LISTED:
                EXPECT_EQ(get_container_kind(it), CONTAINER_PLACE_STORE);
                EXPECT_EQ(store_entry_count(PLACE_TO, item), 1);
                break;
            // Only the bag move ends this way; a move from the own list writes the store entry at
            // once. The container code and owner are already right, and a rebuild can restore the
            // entry from them.
            case TO_PLACE_STORE_UNLISTED:
                EXPECT_EQ(get_container_kind(it), CONTAINER_PLACE_STORE);
                EXPECT_EQ(store_entry_count(PLACE_TO, item), 0);  // listed at the next rebuild
                break;
        }
        // Leaving storage must also cut the link to the chest's character. The chest list keeps a
        // marker at the old position so that the other positions stay valid.
        if (c.start == IN_STORAGE) {
            EXPECT_EQ(it.chest_owner, 0);
            EXPECT_EQ(g_chest_list[0], CHEST_LIST_TAKEN);
        }
    }
}

TEST_F(ItemMove, AnItemNotAtItsSourceMovesNowhere) {
    for (const MoveCase& c : MOVE_CASES) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SetUp();
        // The item lies in TO's own items, where no mode takes it from FROM.
        int item = create_item(SWORD, TO, CREATE_ITEM_OWN);
        // A copy, not a reference, so the byte comparison shows whether the refused move wrote to
        // any field before it gave up.
        ItemRecord before = g_items[item];
        EXPECT_EQ(move_item(c.to, c.from, item, c.mode), 0);
        EXPECT_EQ(std::memcmp(&before, &g_items[item], sizeof before), 0);
        // A refusal must also leave the lists alone: an entry added to TO before the source check
        // would show here as a second one.
        EXPECT_EQ(list_entry_count(TO, ITEM_LIST_OWN, item), 1);
        EXPECT_EQ(g_character_items[TO].own_count, 1);
    }
}

TEST_F(ItemMove, StoreModeTakesOnlyFromTheNamedPlace) {
    int item = create_item(SWORD, PLACE_TO, CREATE_ITEM_PLACE_STORE);
    // The item is in a place store, but in 61 and not in 60. The kind of container alone is not
    // enough; the named place must match too.
    EXPECT_EQ(move_item(TO, PLACE_FROM, item, MOVE_PLACE_STORE_TO_OWN), 0);
    EXPECT_EQ(store_entry_count(PLACE_TO, item), 1);
    EXPECT_EQ(move_item(TO, PLACE_TO, item, MOVE_PLACE_STORE_TO_OWN), 1);
    EXPECT_EQ(store_entry_count(PLACE_TO, item), 0);
}

TEST_F(ItemMove, FreeRowsUnknownModesAndBadRowsMoveNothing) {
    int item = create_item(SWORD, FROM, CREATE_ITEM_OWN);
    // Neither 8 nor 17 is a mode of the table, and both must be refused before the item is taken
    // from its list.
    EXPECT_EQ(move_item(TO, FROM, item, static_cast<MoveMode>(8)), 0);
    EXPECT_EQ(move_item(TO, FROM, item, static_cast<MoveMode>(17)), 0);
    EXPECT_EQ(move_item(TO, FROM, 0, MOVE_OWN_TO_OWN), 0);
    EXPECT_EQ(move_item(TO, FROM, ITEM_ROWS, MOVE_OWN_TO_OWN), 0);
    // The limit for the destination depends on the mode: character rows, place stores or map
    // objects. Each call uses the first row past its own table.
    EXPECT_EQ(move_item(CHARACTER_ROWS, FROM, item, MOVE_OWN_TO_OWN), 0);
    EXPECT_EQ(move_item(PLACE_STORE_ROWS, FROM, item, MOVE_OWN_TO_PLACE_STORE), 0);
    EXPECT_EQ(move_item(MAP_OBJECT_ROWS, FROM, item, MOVE_OWN_TO_STORAGE), 0);
    EXPECT_EQ(list_entry_count(FROM, ITEM_LIST_OWN, item), 1);
    int freed = create_item(SWORD, 0, CREATE_ITEM_UNPLACED);
    delete_item(freed);
    // MOVE_GIVE accepts an item that is in no list, so only the free row can be the reason for
    // this refusal.
    EXPECT_EQ(move_item(TO, FROM, freed, MOVE_GIVE), 0);
}

TEST_F(ItemMove, AFullDestinationRefusesAndKeepsTheItem) {
    int item = create_item(SWORD, FROM, CREATE_ITEM_OWN);
    // The destination is checked for room before the source gives anything up. In the other order,
    // a refused item would be in no list at all.
    fill_list(TO, ITEM_LIST_OWN);
    EXPECT_EQ(move_item(TO, FROM, item, MOVE_OWN_TO_OWN), 0);
    fill_list(TO, ITEM_LIST_SHARED_BAG);
    EXPECT_EQ(move_item(TO, FROM, item, MOVE_OWN_TO_BAG), 0);
    EXPECT_EQ(list_entry_count(FROM, ITEM_LIST_OWN, item), 1);
    EXPECT_EQ(get_container_kind(g_items[item]), CONTAINER_OWN);

    int stored = create_item(SWORD, PLACE_FROM, CREATE_ITEM_PLACE_STORE);
    EXPECT_EQ(move_item(TO, PLACE_FROM, stored, MOVE_PLACE_STORE_TO_OWN), 0);
    EXPECT_EQ(store_entry_count(PLACE_FROM, stored), 1);

    // Fills the object to its capacity through the item rows. A full chest makes move_item refuse,
    // with no fallback to another container.
    for (int i = 0; i < STORAGE_OBJECT_CAPACITY; ++i) {
        int x = create_item(ORE, 0, CREATE_ITEM_UNPLACED);
        set_item_container(g_items[x], CONTAINER_STORAGE_OBJECT, 1);
        g_items[x].owner = CHEST;
    }
    EXPECT_EQ(move_item(CHEST, FROM, item, MOVE_OWN_TO_STORAGE), 0);
    EXPECT_EQ(list_entry_count(FROM, ITEM_LIST_OWN, item), 1);
}

TEST_F(ItemMove, GiveModeTakesFromOwnOrBagOrNowhere) {
    int own = create_item(SWORD, FROM, CREATE_ITEM_OWN);
    // A give from the own list must take the item off the wearer, as the other moves out of that
    // list do.
    g_characters[FROM].equipment[1] = own;
    EXPECT_EQ(move_item(TO, FROM, own, MOVE_GIVE), 1);
    EXPECT_EQ(g_characters[FROM].equipment[1], 0);
    EXPECT_EQ(list_entry_count(TO, ITEM_LIST_OWN, own), 1);
    EXPECT_EQ(g_character_items[FROM].own_count, 0);

    int bag = create_item(SWORD, FROM, CREATE_ITEM_SHARED_BAG);
    EXPECT_EQ(move_item(TO, FROM, bag, MOVE_GIVE), 1);
    EXPECT_EQ(list_entry_count(FROM, ITEM_LIST_SHARED_BAG, bag), 0);
    EXPECT_EQ(list_entry_count(TO, ITEM_LIST_OWN, bag), 1);

    // The source character is not checked against the item here, so FROM only matters when one of
    // his lists holds it.
    int loose = create_item(SWORD, 0, CREATE_ITEM_UNPLACED);  // in neither list: given all the same
    EXPECT_EQ(move_item(TO, FROM, loose, MOVE_GIVE), 1);
    EXPECT_EQ(list_entry_count(TO, ITEM_LIST_OWN, loose), 1);
    // The three are own, bag and loose: each source ends in the same list.
    EXPECT_EQ(g_character_items[TO].own_count, 3);
}

TEST_F(ItemMove, OnlyThePlayersBagToOwnMoveWritesTheLogLine) {
    // FROM is both the player and the source, so what differs between the three moves is the mode
    // and the receiver.
    g_player = FROM;
    int a = create_item(SWORD, FROM, CREATE_ITEM_SHARED_BAG);
    int b = create_item(SWORD, FROM, CREATE_ITEM_SHARED_BAG);
    int c = create_item(SWORD, FROM, CREATE_ITEM_SHARED_BAG);
    EXPECT_EQ(move_item(TO, FROM, a, MOVE_BAG_TO_OWN_QUIET), 1);
    // An unused log line reads "0", so this shows that the quiet mode wrote nothing.
    EXPECT_STREQ(g_message_log[0], "0");
    EXPECT_EQ(move_item(FROM, FROM, b, MOVE_BAG_TO_OWN), 1);  // to himself
    EXPECT_STREQ(g_message_log[0], "0");
    // The first of the three moves to meet both conditions: the logging mode and a receiver other
    // than the player. The text names the receiver, and the second line still being "0" shows that
    // just one message was written.
    EXPECT_EQ(move_item(TO, FROM, c, MOVE_BAG_TO_OWN), 1);
    EXPECT_STREQ(g_message_log[0], "chara4が共有品のtype10を所持品にしました。");
    EXPECT_STREQ(g_message_log[1], "0");
}

TEST_F(ItemMove, ChestListAppendsOnlyForItsCharacterAndNotWhileFrozen) {
    int a = create_item(SWORD, FROM, CREATE_ITEM_OWN);
    int b = create_item(SWORD, FROM, CREATE_ITEM_OWN);
    list_chest_items(FROM);  // the list shows another character's chest
    // The move succeeds although the shown list belongs to someone else. The list is only a view,
    // and its state never decides whether an item may be stored.
    EXPECT_EQ(move_item(CHEST, FROM, a, MOVE_OWN_TO_STORAGE), 1);
    EXPECT_EQ(g_chest_list_count, 0);
    // The index has not been rebuilt since a was stored, so this listing starts empty. The count
    // of 0 below therefore tests the frozen flag alone.
    list_chest_items(TO);
    g_chest_list_frozen = 1;
    EXPECT_EQ(move_item(CHEST, FROM, b, MOVE_OWN_TO_STORAGE), 1);
    EXPECT_EQ(g_chest_list_count, 0);
    EXPECT_EQ(get_container_kind(g_items[b]), CONTAINER_STORAGE_OBJECT);
}

// A list outside the player's party keeps its items in item-row order, the order a load lists
// the saved items in: a row freed and taken again goes back to its place, not to the end, and
// the list a load rebuilds is the list the game had. The player's party takes new items last.
TEST_F(ItemMove, ListsOutsideThePlayersPartyStayInTheOrderALoadRebuilds) {
    // Copies the used part of the stock, stock_count entries from the start, so the order can
    // still be compared after a rebuild changes the record.
    auto stock_of = [](int c) {
        const CharacterItemsRecord& r = g_character_items[c];
        return std::vector<int>(r.shop_stock, r.shop_stock + r.stock_count);
    };
    for (const bool players : {false, true}) {
        SCOPED_TRACE(players ? "the player's party" : "another party");
        clear_item_world();
        make_character(FROM);
        make_character(TO);
        // Either TO is the player himself, or the player is row 1, which has no part in TO's
        // party.
        g_player = players ? TO : 1;
        const int a = create_item(SWORD, TO, CREATE_ITEM_SHOP_STOCK);
        const int b = create_item(SWORD, TO, CREATE_ITEM_SHOP_STOCK);
        const int c = create_item(SWORD, TO, CREATE_ITEM_SHOP_STOCK);
        ASSERT_TRUE(a < b && b < c);
        delete_item(a);
        // The create must take the freed row a again. With a new, higher row, both insertion rules
        // would give the same order and the test would prove nothing.
        ASSERT_EQ(create_item(SWORD, TO, CREATE_ITEM_SHOP_STOCK), a);
        const std::vector<int> kept = stock_of(TO);
        // The lowest row returns last. Insertion by row puts it in front again as {a, b, c}, while
        // appending gives {b, c, a}.
        EXPECT_EQ(kept, players ? std::vector<int>({b, c, a}) : std::vector<int>({a, b, c}));
        // The appended order {b, c, a} is not row order, so comparing it with a rebuilt list would
        // not hold.
        if (players) continue;
        // Takes the part of a load: the list is built anew from the item rows and must match the
        // one kept during play.
        rebuild_character_items();
        EXPECT_EQ(stock_of(TO), kept);
    }
}
