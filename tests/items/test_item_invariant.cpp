// After any sequence of create, move, give and delete, every item is in exactly
// one container and listed exactly where its container code says.
#include "items_fixture.h"

#include <random>
#include <vector>

using namespace items_test;

namespace {

constexpr int FIRST_CHAR = 2;
constexpr int LAST_CHAR = 6;  // characters 2..6; 2 leads 3 and 4
constexpr int FIRST_PLACE = 60;
constexpr int LAST_PLACE = 61;
constexpr int FIRST_CHEST = 900;  // chests 900..902 of characters 2..4
constexpr int LAST_CHEST = 902;

// Checks the invariant over every row; returns the number of problems (and reports them).
int check_invariant(int max_item) {
    int problems = 0;
    // ADD_FAILURE does not end the test, so one scan reports every broken entry, while the count
    // tells the caller whether to go on.
    auto fail = [&](const char* what, int item) {
        ADD_FAILURE() << what << " (item " << item << ")";
        ++problems;
    };
    // Item rows start at 1, hence the extra element. Both tallies are filled by the list scans and
    // compared with each item's container code at the end.
    std::vector<int> listed(max_item + 1, 0), stored(max_item + 1, 0);
    // Every list entry names a live item whose code says it belongs there; lists are packed.
    for (int c = 1; c < CHARACTER_ROWS; ++c) {
        // The two arrays run in parallel: kinds[l] is the container code that entries of lists[l]
        // must carry.
        const ItemList lists[] = {ITEM_LIST_OWN, ITEM_LIST_SHARED_BAG, ITEM_LIST_SHOP_STOCK};
        const ContainerKind kinds[] = {CONTAINER_OWN, CONTAINER_SHARED_BAG, CONTAINER_SHOP_STOCK};
        for (int l = 0; l < 3; ++l) {
            int n = 0;
            bool ended = false;
            for (int i = item_list_first(lists[l]); i <= item_list_last(lists[l]); ++i) {
                int item = g_character_items[c][i];
                if (item == 0) {
                    ended = true;
                    continue;
                }
                // An entry after a 0 means that a removal left a hole. The scan goes on past the 0
                // to find such entries.
                if (ended) fail("list not packed", item);
                ++n;
                // Checked before the tallies are indexed, since they end at max_item. The entry
                // has already been added to n, so the comparison with the stored count stays
                // exact.
                if (item > max_item) {
                    fail("list names a row never made", item);
                    continue;
                }
                ++listed[item];
                if (g_items[item].type == 0) fail("list names a free row", item);
                if (get_container_kind(g_items[item]) != kinds[l] || g_items[item].owner != c)
                    fail("list entry disagrees with the container code", item);
            }
            // The number reported here is the character row, not an item.
            if (n != g_character_items[c][item_list_count_index(lists[l])]) fail("count differs", c);
        }
        // Equipment slots refer to own items and do not hold them, so they are not tallied. A worn
        // item must still be in its wearer's own list.
        for (int slot : g_characters[c].equipment) {
            if (slot == 0) continue;
            if (get_container_kind(g_items[slot]) != CONTAINER_OWN || g_items[slot].owner != c)
                fail("equipped item is not an own item of its wearer", slot);
        }
    }
    for (int p = 0; p < PLACE_STORE_ROWS; ++p) {
        for (int i = 0; i < PLACE_STORE_SLOTS; ++i) {
            int item = g_place_stores[p][i];
            // A store ends at its first 0, so entries behind a gap are not read.
            if (item == 0) break;
            if (item > max_item) {
                fail("store names a row never made", item);
                continue;
            }
            ++stored[item];
            if (g_items[item].type == 0 || get_container_kind(g_items[item]) != CONTAINER_PLACE_STORE ||
                g_items[item].owner != p)
                fail("store entry disagrees with the container code", item);
        }
    }
    // Every live item is listed exactly once where its code says (store items at most once).
    for (int item = 1; item <= max_item; ++item) {
        const ItemRecord& it = g_items[item];
        if (it.type == 0) continue;
        switch (get_container_kind(it)) {
            case CONTAINER_OWN:
            case CONTAINER_SHARED_BAG:
            case CONTAINER_SHOP_STOCK:
                if (listed[item] != 1 || stored[item] != 0)
                    fail("character item not listed exactly once", item);
                break;
            case CONTAINER_PLACE_STORE:
                // A store item may be missing from its store, because a move from a bag to a place
                // store leaves it unlisted until the next rebuild. Being listed twice is still an
                // error.
                if (listed[item] != 0 || stored[item] > 1) fail("store item listed wrongly", item);
                break;
            default:
                // Storage objects and unplaced items have no list in these tables, so an entry for
                // one is left over from an earlier container.
                if (listed[item] != 0 || stored[item] != 0) fail("unlisted item found in a list", item);
                break;
        }
        // Unsettled is a state for bag items and for items not placed yet. Any other container
        // must have settled the item when it took it.
        if (get_container_kind(it) != CONTAINER_SHARED_BAG && get_container_kind(it) != CONTAINER_UNPLACED &&
            !is_item_settled(it))
            fail("unsettled item outside a shared bag", item);
    }
    return problems;
}

// Runs 3000 random operations over characters 2..6, places 60..61 and chests 900..902;
// with start_full, every list of characters 2..4 starts full, so removals hit the last
// slots and insertions meet full lists.
void run_random_sequence(unsigned seed, bool start_full) {
    // There are 18 entries, matching pick(0, 17) below, so a new mode needs both changed. The last
    // one, 8, is not a valid mode and must change nothing.
    const MoveMode modes[] = {MOVE_BAG_TO_OWN,         MOVE_OWN_TO_BAG,         MOVE_OWN_TO_OWN,
                              MOVE_STOCK_TO_OWN,       MOVE_OWN_TO_STOCK,       MOVE_GIVE,
                              MOVE_OWN_TO_STORAGE,     MOVE_STORAGE_TO_OWN,     MOVE_STOCK_TO_OWN_9,
                              MOVE_OWN_TO_PLACE_STORE, MOVE_PLACE_STORE_TO_OWN, MOVE_BAG_TO_BAG,
                              MOVE_BAG_TO_PLACE_STORE, MOVE_BAG_TO_STOCK,       MOVE_BAG_TO_STORAGE,
                              MOVE_STORAGE_TO_STOCK,   MOVE_BAG_TO_OWN_QUIET,   static_cast<MoveMode>(8)};
    const CreateItemMode create_modes[] = {CREATE_ITEM_OWN,         CREATE_ITEM_SHARED_BAG,
                                           CREATE_ITEM_SHOP_STOCK,  CREATE_ITEM_TASK_DOCUMENT,
                                           CREATE_ITEM_PLACE_STORE, CREATE_ITEM_UNPLACED};
    const GiveMode give_modes[] = {GIVE_OWN_CHEST_STOCK, GIVE_OWN_OR_BAG, GIVE_BAG_UNSETTLED,
                                   GIVE_BAG_SETTLED, GIVE_SELL};

    {
        clear_item_world();
        // Characters 2, 3 and 4 form one party under 2, while 5 and 6 lead themselves. Shared bags
        // are therefore used both by a group and by single characters.
        for (int c = FIRST_CHAR; c <= LAST_CHAR; ++c) make_character(c, c <= 4 ? 2 : c);
        for (int k = 0; k <= LAST_CHEST - FIRST_CHEST; ++k) make_chest(FIRST_CHEST + k, FIRST_CHAR + k);
        if (start_full) {
            for (int c = FIRST_CHAR; c <= 4; ++c) {
                fill_list(c, ITEM_LIST_OWN);
                fill_list(c, ITEM_LIST_SHOP_STOCK);
            }
            // Characters 3 and 4 use their leader's bag, so only the bag of 2 needs filling.
            fill_list(2, ITEM_LIST_SHARED_BAG);
        }
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        // The kind of holder is drawn without regard to the mode, so a chest or place number is
        // often passed where a character is expected. Such calls must also keep the invariant,
        // which is why the check scans every character and store.
        auto any_holder = [&]() {
            switch (pick(0, 2)) {
                case 0: return pick(FIRST_CHAR, LAST_CHAR);
                case 1: return pick(FIRST_PLACE, LAST_PLACE);
                default: return pick(FIRST_CHEST, LAST_CHEST);
            }
        };
        // The highest row used so far. It starts at 0 in an empty world, or after the unbroken run
        // of rows made by fill_list.
        int max_item = 0;
        while (g_items[max_item + 1].type != 0) ++max_item;
        for (int step = 0; step < 3000; ++step) {
            // The upper bound is one row past the last one made, so free rows are tried as well as
            // rows freed by deletes.
            int item = pick(1, max_item + 1);
            // Of ten draws, two create, one equips, one gives, one may delete and five move. A
            // delete then happens only one time in four, about 75 times in 3000 steps against
            // about 600 creates, so the world fills up.
            switch (pick(0, 9)) {
                case 0:
                case 1: {
                    int made = create_item(pick(0, 1) ? SWORD : HERB, any_holder(), create_modes[pick(0, 5)]);
                    // A create may reuse a freed row below the mark, so the mark only ever rises.
                    if (made > max_item) max_item = made;
                    break;
                }
                case 2: {  // equip an own item
                    int c = pick(FIRST_CHAR, LAST_CHAR);
                    // Only the first four own slots are tried. A short list yields 0 there and the
                    // step does nothing.
                    int own = g_character_items[c].own[pick(0, 3)];
                    if (own > 0) g_characters[c].equipment[pick(0, 8)] = own;
                    break;
                }
                case 3:
                    give_item_to_character(item, pick(FIRST_CHAR, LAST_CHAR), give_modes[pick(0, 4)]);
                    break;
                case 4:
                    if (pick(0, 3) == 0) delete_item(item);
                    break;
                default: move_item(any_holder(), any_holder(), item, modes[pick(0, 17)]); break;
            }
            // An equip above may have put an item into two slots; a wearer wears it once.
            for (int c = 1; c <= LAST_CHEST; ++c) {
                int* e = g_characters[c].equipment;
                // The lowest slot keeps the item: worn in slots 2 and 7, it stays in 2. Two empty
                // slots also match, which only writes 0 over 0.
                for (int a = 0; a < EQUIPMENT_SLOT_COUNT; ++a)
                    for (int b = a + 1; b < EQUIPMENT_SLOT_COUNT; ++b)
                        if (e[b] == e[a]) e[b] = 0;
            }
            // Checks after steps 499, 999 and so on up to 2999. It stops at the first broken
            // state, so later operations do not bury the cause under follow-up failures.
            if (step % 500 == 499 && check_invariant(max_item) > 0) return;
        }
        EXPECT_EQ(check_invariant(max_item), 0);
        // Guards against an empty success: if the creates had all failed, the invariant would hold
        // with nothing to check.
        EXPECT_GT(max_item, 50);
    }
}

}  // namespace

TEST(ItemInvariant, RandomSequencesKeepEveryItemInOnePlace) {
    for (unsigned seed : {1u, 2u, 3u}) {
        // The trace adds the seed to each failure message, so the failing sequence can be run
        // alone.
        SCOPED_TRACE(seed);
        run_random_sequence(seed, false);
    }
}

TEST(ItemInvariant, RandomSequencesOnFullListsKeepEveryItemInOnePlace) {
    for (unsigned seed : {4u, 5u}) {
        SCOPED_TRACE(seed);
        run_random_sequence(seed, true);
    }
}

// The item in the last slot of a full list leaves the list: the slot is emptied, the
// count falls, and nothing is listed twice; for own items, shared bag and shop stock,
// whether the item is deleted or moved out.
TEST(ItemInvariant, TheLastSlotOfAFullListIsEmptiedWhenItsItemLeaves) {
    struct Case {
        ItemList list;
        bool by_delete;
        MoveMode move;  // used when not by_delete: takes the item out of `list` of character 2
    };
    // Each list is emptied once by a delete and once by a move. In the delete rows the move field
    // is just a filler.
    const Case cases[] = {
        {ITEM_LIST_OWN, true, MOVE_OWN_TO_OWN},          {ITEM_LIST_SHARED_BAG, true, MOVE_BAG_TO_OWN},
        {ITEM_LIST_SHOP_STOCK, true, MOVE_STOCK_TO_OWN}, {ITEM_LIST_OWN, false, MOVE_OWN_TO_OWN},
        {ITEM_LIST_SHARED_BAG, false, MOVE_BAG_TO_OWN},  {ITEM_LIST_SHOP_STOCK, false, MOVE_STOCK_TO_OWN},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "list " << static_cast<int>(k.list) << (k.by_delete ? " delete" : " move"));
        clear_item_world();
        make_character(2);
        // Character 5 starts with an empty own list, so the move out cannot be refused for lack of
        // room.
        make_character(5);
        fill_list(2, k.list);
        const int last = item_list_last(k.list);
        const int count_index = item_list_count_index(k.list);
        const int full = g_character_items[2][count_index];
        const int item = g_character_items[2][last];
        ASSERT_GT(item, 0);
        // Confirms that the list really is full. In a shorter list the last slot would be empty
        // and the edge case would not be tested.
        ASSERT_EQ(full, last - item_list_first(k.list) + 1);
        if (k.by_delete) {
            delete_item(item);
        } else {
            ASSERT_EQ(move_item(5, 2, item, k.move), 1);
            EXPECT_EQ(list_entry_count(5, ITEM_LIST_OWN, item), 1);
        }
        // No later entry exists to be shifted into this slot, so the removal must write the 0
        // itself. Otherwise the old item would stay listed.
        EXPECT_EQ(g_character_items[2][last], 0);
        EXPECT_EQ(g_character_items[2][count_index], full - 1);
        EXPECT_EQ(list_entry_count(2, k.list, item), 0);
        // The bound is set above the rows made so far and leaves room for the one taken below.
        EXPECT_EQ(check_invariant(item + 40), 0);
        // The freed slot takes the next item, listed once.
        int again = create_item(ORE, 2,
                                k.list == ITEM_LIST_OWN          ? CREATE_ITEM_OWN
                                : k.list == ITEM_LIST_SHARED_BAG ? CREATE_ITEM_SHARED_BAG
                                                                 : CREATE_ITEM_SHOP_STOCK);
        ASSERT_GT(again, 0);
        // The freed slot is the only gap, so a correct count puts the new item exactly there.
        EXPECT_EQ(g_character_items[2][last], again);
        EXPECT_EQ(g_character_items[2][count_index], full);
        EXPECT_EQ(check_invariant(item + 40), 0);
    }
}
