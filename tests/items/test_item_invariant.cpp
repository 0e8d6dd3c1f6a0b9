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
    auto fail = [&](const char* what, int item) {
        ADD_FAILURE() << what << " (item " << item << ")";
        ++problems;
    };
    std::vector<int> listed(max_item + 1, 0), stored(max_item + 1, 0);
    // Every list entry names a live item whose code says it belongs there; lists are packed.
    for (int c = 1; c < CHARACTER_ROWS; ++c) {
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
                if (ended) fail("list not packed", item);
                ++n;
                if (item > max_item) {
                    fail("list names a row never made", item);
                    continue;
                }
                ++listed[item];
                if (g_items[item].type == 0) fail("list names a free row", item);
                if (get_container_kind(g_items[item]) != kinds[l] || g_items[item].owner != c)
                    fail("list entry disagrees with the container code", item);
            }
            if (n != g_character_items[c][item_list_count_index(lists[l])]) fail("count differs", c);
        }
        for (int slot : g_characters[c].equipment) {
            if (slot == 0) continue;
            if (get_container_kind(g_items[slot]) != CONTAINER_OWN || g_items[slot].owner != c)
                fail("equipped item is not an own item of its wearer", slot);
        }
    }
    for (int p = 0; p < PLACE_STORE_ROWS; ++p) {
        for (int i = 0; i < PLACE_STORE_SLOTS; ++i) {
            int item = g_place_stores[p][i];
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
                if (listed[item] != 0 || stored[item] > 1) fail("store item listed wrongly", item);
                break;
            default:
                if (listed[item] != 0 || stored[item] != 0) fail("unlisted item found in a list", item);
                break;
        }
        if (get_container_kind(it) != CONTAINER_SHARED_BAG && get_container_kind(it) != CONTAINER_UNPLACED &&
            !is_item_settled(it))
            fail("unsettled item outside a shared bag", item);
    }
    return problems;
}

}  // namespace

TEST(ItemInvariant, RandomSequencesKeepEveryItemInOnePlace) {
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

    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        clear_item_world();
        for (int c = FIRST_CHAR; c <= LAST_CHAR; ++c) make_character(c, c <= 4 ? 2 : c);
        for (int k = 0; k <= LAST_CHEST - FIRST_CHEST; ++k) make_chest(FIRST_CHEST + k, FIRST_CHAR + k);
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto any_holder = [&]() {
            switch (pick(0, 2)) {
                case 0: return pick(FIRST_CHAR, LAST_CHAR);
                case 1: return pick(FIRST_PLACE, LAST_PLACE);
                default: return pick(FIRST_CHEST, LAST_CHEST);
            }
        };
        int max_item = 0;
        for (int step = 0; step < 3000; ++step) {
            int item = pick(1, max_item + 1);
            switch (pick(0, 9)) {
                case 0:
                case 1: {
                    int made = create_item(pick(0, 1) ? SWORD : HERB, any_holder(), create_modes[pick(0, 5)]);
                    if (made > max_item) max_item = made;
                    break;
                }
                case 2: {  // equip an own item
                    int c = pick(FIRST_CHAR, LAST_CHAR);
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
                for (int a = 0; a < EQUIPMENT_SLOT_COUNT; ++a)
                    for (int b = a + 1; b < EQUIPMENT_SLOT_COUNT; ++b)
                        if (e[b] == e[a]) e[b] = 0;
            }
            if (step % 500 == 499 && check_invariant(max_item) > 0) return;
        }
        EXPECT_EQ(check_invariant(max_item), 0);
        EXPECT_GT(max_item, 50);
    }
}
