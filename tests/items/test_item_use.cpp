// Using items: eating, chests on the maps, the ownership lottery, equipping, repair and
// the Gold rules of payments, on small fixtures.
#include <cstdint>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "items/chests.h"
#include "items/equipping.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "items/repair.h"
#include "items/shop_stock.h"
#include "items/storage_screens.h"
#include "items_fixture.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"

using namespace items_test;

namespace {

constexpr int AXE = 11;          // kind 5, two-handed
constexpr int GREAT_SWORD = 12;  // kind 3, two-handed
constexpr int SHIELD = 13;       // kind 15
constexpr int ARMOUR = 14;       // kind 16
constexpr int RING = 15;         // kind 17
constexpr int SCROLL = 16;       // consumable granting a battle art
constexpr int TORCH = 17;        // consumable granting a field-only art
constexpr int BREAD = 18;        // food with three portions
constexpr int KIT = ITEM_TYPE_REPAIR_KIT;
constexpr int BATTLE_ART = 50;
constexpr int FIELD_ART = 51;
constexpr int MAP = 50;  // an area map of the fixture

class ItemUse : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_item_world();
        std::memset(g_recipes, 0, sizeof g_recipes);
        std::memset(g_traits, 0, sizeof g_traits);
        std::memset(g_parties, 0, sizeof g_parties);
        std::memset(g_art_types, 0, sizeof g_art_types);
        std::memset(g_arts, 0, sizeof g_arts);
        std::memset(g_area_cells[MAP], 0, sizeof g_area_cells[MAP]);
        std::memset(g_visible_map_objects, 0, sizeof g_visible_map_objects);
        clear_message_log();
        define_type(AXE, ITEM_KIND_AXE, 100);
        g_item_types[AXE].weight_hands = 5001000;
        define_type(GREAT_SWORD, ITEM_KIND_GREAT_SWORD, 100);
        g_item_types[GREAT_SWORD].weight_hands = 8001000;
        define_type(SHIELD, ITEM_KIND_SHIELD, 100);
        define_type(ARMOUR, ITEM_KIND_ARMOUR, 100);
        define_type(RING, ITEM_KIND_ACCESSORY, 100);
        define_type(SCROLL, ITEM_KIND_CONSUMABLE, 10);
        g_item_types[SCROLL].traits_art = BATTLE_ART;
        define_type(TORCH, ITEM_KIND_CONSUMABLE, 10);
        g_item_types[TORCH].traits_art = FIELD_ART;
        define_type(BREAD, ITEM_KIND_FOOD, 10);
        g_item_types[BREAD].durability = 3003001;
        g_item_types[BREAD].bonus_hp = 100;
        define_type(KIT, ITEM_KIND_CONSUMABLE, 25);
        g_item_types[KIT].durability = 2002001;
        g_art_types[BATTLE_ART].art_type = BATTLE_ART;
        g_art_types[BATTLE_ART].usability = 3000000;
        g_art_types[FIELD_ART].art_type = FIELD_ART;
        g_art_types[FIELD_ART].usability = 2000000;
        for (int c : {1, 2, 3}) make_character(c, 1);
        g_parties[1].members[0] = 1;
        g_parties[1].members[1] = 2;
        g_parties[1].members[2] = 3;
        g_parties[1].count = 3;
        for (MapCell& cell : g_area_cells[MAP]) {
            cell.tiles[0] = 1000000;
            cell.terrain = 14 * 1000000;  // floor
        }
        g_characters[1].location = 1000000 + MAP * 10000 + 20 * 64 + 20;
    }

    static bool log_has(const char* text) {
        for (int r = 0; r < MESSAGE_LOG_LINES; ++r)
            if (std::strstr(g_message_log[r], text) != nullptr) return true;
        return false;
    }
    static void wall(int cell) { g_area_cells[MAP][cell].object = WALL_OBJECT; }
    static int area(int cell) { return 1000000 + MAP * 10000 + cell; }
};

// ---------------------------------------------------------------- eating

TEST_F(ItemUse, EatingReliefPortionsAndBuff) {
    CharacterRecord& ch = g_characters[2];
    set_character_needs(ch, 300, 5);
    g_traits[2][0] = TRAIT_SMALL_EATER;
    const int bread = create_item(BREAD, 1, CREATE_ITEM_SHARED_BAG);
    ASSERT_GT(bread, 0);
    g_items[bread].bonus_str = 60;  // buff for 60 s of kind 7
    g_items[bread].bonus_vit = 7;
    EXPECT_EQ(eat_item(2, bread, EAT_SOUND_DIRECT), 1);
    EXPECT_EQ(character_hunger(ch), 230);  // 70 % of 100 with trait 108
    EXPECT_EQ(character_sleepiness(ch), 5);
    EXPECT_EQ(character_status(ch, STATUS_VIT), 70);
    EXPECT_EQ(character_food_buff_time(ch), 60);
    EXPECT_EQ(character_food_buff(ch), 7);
    EXPECT_TRUE(log_has("が共有品の"));  // another member ate a bag food
    EXPECT_EQ(get_durability_current(g_items[bread]), 2);

    // Hunger never falls below 0; a buff kind outside 1..50 gives no buff.
    g_items[bread].bonus_vit = 51;
    set_character_food_buff(ch, 0, 0);
    eat_item(2, bread, EAT_SOUND_DIRECT);
    EXPECT_EQ(character_food_buff(ch), 0);
    EXPECT_EQ(character_hunger(ch), 160);
    set_character_needs(ch, 30, 5);
    eat_item(2, bread, EAT_SOUND_DIRECT);
    EXPECT_EQ(character_hunger(ch), 0);
    EXPECT_EQ(g_items[bread].type, 0);  // the third portion used it up
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_SHARED_BAG, bread), 0);

    // A food without the single-use flag stays; an invalid item is refused.
    const int meal = create_item(BREAD, 2, CREATE_ITEM_OWN);
    g_items[meal].durability = 1001000;
    g_items[meal].bonus_hp = -100;  // makes hungrier: kept at 600 at most
    set_character_needs(ch, 590, 0);
    EXPECT_EQ(eat_item(2, meal, 99), 1);
    EXPECT_EQ(character_hunger(ch), 600);
    EXPECT_EQ(g_items[meal].type, BREAD);
    EXPECT_EQ(eat_item(2, 100002, 0), 0);
    EXPECT_EQ(eat_item(2, 99998, 0), 0);
}

// ---------------------------------------------------------------- chests on the maps

TEST_F(ItemUse, DropOnABlockedCellTakesTheFirstFreeNeighbourWithinTheRow) {
    const int sword = create_item(SWORD, 0, CREATE_ITEM_UNPLACED);
    // A blocked cell at the start of row 10: up and down blocked; its left neighbour would
    // wrap to the end of row 9 and is not tried, so the right neighbour takes the chest.
    const int cell = 10 * 64;
    wall(cell);
    wall(cell - 64);
    wall(cell + 64);
    headless::queue_rand(999);  // no trap
    const int at = drop_item_on_map(sword, area(cell), 0, 1);
    EXPECT_EQ(at, area(cell + 1));
    const int object = g_items[sword].owner;
    ASSERT_GT(object, 0);
    EXPECT_EQ(get_container_kind(g_items[sword]), CONTAINER_ON_MAP);
    EXPECT_EQ(g_map_objects[object].code, CHEST_CODE);
    EXPECT_EQ(g_map_objects[object].link, sword);
    EXPECT_EQ(g_area_cells[MAP][cell + 1].object, object);

    // Upper neighbour first.
    const int herb = create_item(HERB, 0, CREATE_ITEM_UNPLACED);
    wall(30 * 64 + 30);
    EXPECT_EQ(drop_item_on_map(herb, area(30 * 64 + 30), 0, 1), area(29 * 64 + 30));

    // All eight neighbours blocked: the nearest free cell.
    const int ore = create_item(ORE, 0, CREATE_ITEM_UNPLACED);
    const int middle = 40 * 64 + 40;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) wall(middle + dy * 64 + dx);
    const int landed = drop_item_on_map(ore, area(middle), 0, 1);
    EXPECT_NE(landed, 0);
    EXPECT_NE(landed, area(middle));
    EXPECT_EQ(get_container_kind(g_items[ore]), CONTAINER_ON_MAP);

    // Out-of-range locations and items write nothing.
    const int spare = create_item(ORE, 0, CREATE_ITEM_UNPLACED);
    EXPECT_EQ(drop_item_on_map(spare, 1000000 + MAP * 10000 + 5000, 0, 1), 0);
    EXPECT_EQ(drop_item_on_map(spare, 1000000 + 700 * 10000, 0, 1), 0);
    EXPECT_EQ(drop_item_on_map(0, area(100), 0, 1), 0);
    EXPECT_EQ(get_container_kind(g_items[spare]), CONTAINER_UNPLACED);
}

TEST_F(ItemUse, LockValueTrapAndVisibleListBound) {
    // Level 100 with the highest draw would give 1029: the lock stays at 999 (subtype 50).
    const int sword = create_item(SWORD, 0, CREATE_ITEM_UNPLACED);
    g_items[sword].rarity = 8;  // always a trap roll
    for (int i = 0; i < VISIBLE_MAP_OBJECT_INTS - 1; ++i) g_visible_map_objects[i] = 79999;
    headless::queue_rand(60);  // lock draw
    headless::queue_rand(50);  // trap: 50 / 100 = 0
    EXPECT_NE(drop_item_on_map(sword, area(5 * 64 + 5), 1, 100), 0);
    const MapObjectRecord& o = g_map_objects[g_items[sword].owner];
    EXPECT_EQ(map_object_subtype(o), CHEST_SUBTYPE);
    EXPECT_EQ(map_object_state(o), CHEST_LOCK_MAX);
    EXPECT_EQ(millions_part(o.extra), 0);
    EXPECT_EQ(g_visible_map_objects[VISIBLE_MAP_OBJECT_INTS - 1], 0);  // the terminator stays

    // A level at the int's top (from a damaged rank) gives the strongest lock too.
    const int axe = create_item(SWORD, 0, CREATE_ITEM_UNPLACED);
    headless::queue_rand(60);
    headless::queue_rand(50);
    EXPECT_NE(drop_item_on_map(axe, area(7 * 64 + 7), 1, INT32_MAX), 0);
    EXPECT_EQ(map_object_state(g_map_objects[g_items[axe].owner]), CHEST_LOCK_MAX);

    // Rarities at the int's ends (from a damaged item-type file): the lowest never draws a
    // trap kind, whatever the roll; the highest draws one without a roll, as every rarity
    // from 8 up. The draws taken: the lock (GetRand(60)), the roll (1000), the kind (1099).
    std::vector<int> draws;
    const int low = create_item(SWORD, 0, CREATE_ITEM_UNPLACED);
    g_items[low].rarity = INT32_MIN;
    headless::queue_rand(60);
    headless::queue_rand(0);  // the lowest roll
    headless::record_rand_ranges(&draws);
    EXPECT_NE(drop_item_on_map(low, area(9 * 64 + 9), 1, 10), 0);
    EXPECT_EQ(draws, (std::vector<int>{60, 1000}));
    const int high = create_item(SWORD, 0, CREATE_ITEM_UNPLACED);
    g_items[high].rarity = INT32_MAX;
    draws.clear();
    headless::queue_rand(60);
    headless::queue_rand(250);  // trap: 250 / 100 = 2
    EXPECT_NE(drop_item_on_map(high, area(11 * 64 + 11), 1, 10), 0);
    headless::record_rand_ranges(nullptr);
    EXPECT_EQ(draws, (std::vector<int>{60, 1099}));
    EXPECT_EQ(millions_part(g_map_objects[g_items[high].owner].extra), 2);

    // Trap kinds 4..6 become 2 below rarity 4.
    headless::queue_rand(550);
    set_chest_trap(g_items[sword].owner, 3);
    EXPECT_EQ(millions_part(o.extra), 2);
}

TEST_F(ItemUse, FillingATreasureChest) {
    const int chest = 700;
    g_map_objects[chest].code = CHEST_CODE;
    g_map_objects[chest].location = area(10 * 64 + 10);
    g_area_places[MAP].rank = 2;
    // A category above 42 gives nothing.
    g_map_objects[chest].extra = 99 * 1000000 + 43 * 100;
    fill_treasure_chest(chest);
    EXPECT_EQ(g_map_objects[chest].link, 0);
    // Swords (category 1): the item lies in the chest, the trap is chosen.
    g_map_objects[chest].extra = 99 * 1000000 + 2 * 10000 + 1 * 100;
    fill_treasure_chest(chest);
    const int item = g_map_objects[chest].link;
    ASSERT_GT(item, 0);
    EXPECT_EQ(g_items[item].type, SWORD);
    EXPECT_EQ(get_container_kind(g_items[item]), CONTAINER_ON_MAP);
    EXPECT_EQ(g_items[item].owner, chest);
    EXPECT_LE(millions_part(g_map_objects[chest].extra), 10);

    // A rank at the int's top (damaged data) rolls at the highest level instead of overflowing.
    for (int rank : {INT32_MAX, INT32_MIN}) {
        g_area_places[MAP].rank = rank;
        g_map_objects[chest].link = 0;
        fill_treasure_chest(chest);
        const int top = g_map_objects[chest].link;
        if (top > 0) {
            EXPECT_EQ(get_container_kind(g_items[top]), CONTAINER_ON_MAP) << rank;
        }
    }
}

// ---------------------------------------------------------------- the ownership lottery

TEST_F(ItemUse, LotteryDiceTiesAndThePlayersBonus) {
    // Member 3 is resting: the player (silent) and member 2 roll.
    g_characters[3].stay = 999;
    const int first = create_item(SWORD, 1, CREATE_ITEM_SHARED_BAG);
    headless::queue_rand(50);  // player
    headless::queue_rand(10);  // his bonus: 60
    headless::queue_rand(60);  // member 2: a tie, the earlier member keeps it
    EXPECT_EQ(run_ownership_lottery(first, 1, 1), 1);
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_OWN, first), 1);
    EXPECT_TRUE(is_item_settled(g_items[first]));

    // 95 + 12 is above 100: the player's roll becomes 90 + 3, and member 2's 94 wins.
    const int second = create_item(SWORD, 1, CREATE_ITEM_SHARED_BAG);
    headless::queue_rand(95);
    headless::queue_rand(12);
    headless::queue_rand(3);
    headless::queue_rand(94);
    EXPECT_EQ(run_ownership_lottery(second, 1, 1), 2);
    EXPECT_EQ(list_entry_count(2, ITEM_LIST_OWN, second), 1);
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_SHARED_BAG, second), 0);

    // Alone in the lottery: no dice at all.
    g_characters[2].stay = 999;
    const int third = create_item(SWORD, 1, CREATE_ITEM_SHARED_BAG);
    std::vector<int> ranges;
    headless::record_rand_ranges(&ranges);
    EXPECT_EQ(run_ownership_lottery(third, 1, 1), 1);
    headless::record_rand_ranges(nullptr);
    EXPECT_TRUE(ranges.empty());
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_OWN, third), 1);

    // A settled item has no lottery.
    EXPECT_EQ(run_ownership_lottery(third, 1, 1), 0);
}

TEST_F(ItemUse, LotteryWithoutParticipantsFreesTheItem) {
    // A party without the player whose members all rest.
    for (int c : {5, 6}) {
        make_character(c, 5);
        g_characters[c].stay = 999;
    }
    g_parties[5].members[0] = 5;
    g_parties[5].members[1] = 6;
    const int item = create_item(SWORD, 5, CREATE_ITEM_SHARED_BAG);
    EXPECT_EQ(run_ownership_lottery(item, 5, 0), 0);
    EXPECT_EQ(list_entry_count(5, ITEM_LIST_SHARED_BAG, item), 1);
    EXPECT_TRUE(is_item_settled(g_items[item]));
}

TEST_F(ItemUse, ConfirmAllRunsOneLotteryPerUnsettledItem) {
    for (int c : {5, 6}) make_character(c, 5);
    g_parties[5].members[0] = 5;
    g_parties[5].members[1] = 6;
    int items[3];
    for (int& item : items) item = create_item(SWORD, 5, CREATE_ITEM_SHARED_BAG);
    const int settled = create_item(HERB, 5, CREATE_ITEM_SHARED_BAG);
    set_item_settled(g_items[settled], 1);
    std::vector<int> ranges;
    headless::record_rand_ranges(&ranges);
    EXPECT_EQ(confirm_all_shared_items(5), 3);
    headless::record_rand_ranges(nullptr);
    int dice = 0;
    for (int r : ranges) dice += r == 100;
    EXPECT_EQ(dice, 6);  // two members roll in each of the three lotteries
    for (int item : items) {
        EXPECT_EQ(get_container_kind(g_items[item]), CONTAINER_OWN);
        EXPECT_EQ(list_entry_count(g_items[item].owner, ITEM_LIST_OWN, item), 1);
    }
    EXPECT_EQ(list_entry_count(5, ITEM_LIST_SHARED_BAG, settled), 1);
}

TEST_F(ItemUse, WhoJoinsALottery) {
    const int sword = create_item(SWORD, 1, CREATE_ITEM_SHARED_BAG);
    const int armour = create_item(ARMOUR, 1, CREATE_ITEM_SHARED_BAG);
    const int herb = create_item(HERB, 1, CREATE_ITEM_SHARED_BAG);
    EXPECT_EQ(wants_lottery_item(2, sword), 1);  // few own items
    for (int k = 0; k < 22; ++k) create_item(ORE, 2, CREATE_ITEM_OWN);
    EXPECT_EQ(wants_lottery_item(2, herb), 0);   // 22 items: consumables no
    EXPECT_EQ(wants_lottery_item(2, sword), 0);  // no sword skill
    g_character_growth[2][SKILL_SWORD] = 100;
    EXPECT_EQ(wants_lottery_item(2, sword), 1);
    g_characters[2].job = GROWTH_HEAVY_WARRIOR * 10000;
    g_recipes[ARMOUR].material_class = 1;
    EXPECT_EQ(wants_lottery_item(2, armour), 0);
    g_recipes[ARMOUR].material_class = 2;
    EXPECT_EQ(wants_lottery_item(2, armour), 1);
    for (int k = 0; k < 5; ++k) create_item(ORE, 2, CREATE_ITEM_OWN);
    EXPECT_EQ(wants_lottery_item(2, sword), 0);  // 27 items
}

TEST_F(ItemUse, OpeningTheOwnListSortsIt) {
    const int herb = create_item(HERB, 1, CREATE_ITEM_OWN);
    const int shield = create_item(SHIELD, 1, CREATE_ITEM_OWN);
    const int plain = create_item(SWORD, 1, CREATE_ITEM_OWN);
    const int rare = create_item(SWORD, 1, CREATE_ITEM_OWN);
    g_items[rare].rarity = 4;
    const int plain2 = create_item(SWORD, 1, CREATE_ITEM_OWN);
    sort_own_items(1);
    const int expected[] = {rare, plain, plain2, shield, herb};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(g_character_items[1].own[k], expected[k]) << k;
}

// ---------------------------------------------------------------- equipping

TEST_F(ItemUse, EquipTable) {
    struct Case {
        int type;
        int slot;
        bool fits;
    };
    const Case cases[] = {
        {SWORD, 0, true},  {SWORD, 1, true},   {SWORD, 2, false}, {SHIELD, 1, true},
        {ARMOUR, 2, true}, {ARMOUR, 0, false}, {RING, 3, true},   {RING, 5, true},
        {RING, 2, false},  {SCROLL, 6, true},  {SCROLL, 8, true}, {TORCH, 6, false},
        {HERB, 7, false},  {SCROLL, 0, false}, {SWORD, 9, false}, {SWORD, -1, false},
    };
    for (const Case& c : cases) {
        const int item = create_item(c.type, 1, CREATE_ITEM_OWN);
        EXPECT_EQ(item_fits_equipment_slot(item, c.slot), c.fits) << c.type << " in " << c.slot;
        EXPECT_EQ(get_own_item_state(1, OWN_ITEMS_FOR_SLOT, c.slot, 0, item),
                  c.fits ? OWN_ENTRY_SELECTABLE : OWN_ENTRY_GREYED);
        delete_item(item);
    }

    int* gear = g_characters[1].equipment;
    const int great = create_item(GREAT_SWORD, 1, CREATE_ITEM_OWN);
    const int shield = create_item(SHIELD, 1, CREATE_ITEM_OWN);
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    const int axe = create_item(AXE, 1, CREATE_ITEM_OWN);
    equip_item(shield, 1, 1);
    equip_item(great, 1, 0);  // two-handed: the shield hand empties
    EXPECT_EQ(gear[0], great);
    EXPECT_EQ(gear[1], 0);
    EXPECT_EQ(get_own_item_state(1, OWN_ITEMS_FOR_SLOT, 0, 0, great), OWN_ENTRY_IN_SLOT);
    equip_item(axe, 1, 0);
    equip_item(sword, 1, 1);  // one-handed in L while a two-handed axe is in R
    EXPECT_EQ(gear[0], 0);
    EXPECT_EQ(gear[1], sword);
    equip_item(sword, 1, 0);  // moves: the old slot empties
    EXPECT_EQ(gear[0], sword);
    EXPECT_EQ(gear[1], 0);
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_OWN, axe), 1);  // replaced items stay owned
    EXPECT_EQ(equip_item(sword, 1, 9), 0);
    unequip_item(sword, 1);
    EXPECT_EQ(gear[0], 0);
    equip_item(shield, 1, 1);
    discard_item(1, shield);
    EXPECT_EQ(gear[1], 0);
    EXPECT_EQ(g_items[shield].type, 0);
}

// A worn item that leaves its wearer any way (given, put in the stock, deleted) takes its
// bonus with it at once, as taking it off does.
TEST_F(ItemUse, AWornItemThatLeavesTakesItsBonusWithIt) {
    g_characters[1].base_hp = 100;
    g_characters[1].level = 1;
    const std::function<void(int)> ways[] = {
        [](int ring) { move_item(2, 1, ring, MOVE_GIVE); },
        [](int ring) { move_item(1, 1, ring, MOVE_OWN_TO_STOCK); },
        [](int ring) { delete_item(ring); },
    };
    for (const auto& leave : ways) {
        const int ring = create_item(RING, 1, CREATE_ITEM_OWN);
        g_items[ring].bonus_hp = 50;
        equip_item(ring, 1, 3);
        ASSERT_EQ(g_character_stats[1].max_hp, 150);
        g_character_stats[1].current_hp = 150;
        leave(ring);
        EXPECT_EQ(g_characters[1].equipment[3], 0);
        EXPECT_EQ(g_character_stats[1].max_hp, 100);
        EXPECT_EQ(g_character_stats[1].current_hp, 100) << "the current HP keeps within the maximum";
    }
}

TEST_F(ItemUse, ActionMenuEntries) {
    bool offered[ITEM_ACTION_COUNT];
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    get_item_actions(1, sword, offered);
    EXPECT_TRUE(offered[ITEM_ACTION_SHARE]);
    EXPECT_TRUE(offered[ITEM_ACTION_DISCARD]);
    EXPECT_FALSE(offered[ITEM_ACTION_TAKE]);
    EXPECT_FALSE(offered[ITEM_ACTION_REPAIR]);  // at full durability
    set_item_locked(g_items[sword], 1);
    g_items[sword].durability = 5010000;
    get_item_actions(1, sword, offered);
    const bool locked_expected[ITEM_ACTION_COUNT] = {false, false, false, false, false,
                                                     true,  false, true,  true,  false};
    for (int a = 0; a < ITEM_ACTION_COUNT; ++a) EXPECT_EQ(offered[a], locked_expected[a]) << a;
    // Another member's own item can be asked for, his bag item cannot.
    const int his = create_item(SWORD, 2, CREATE_ITEM_OWN);
    get_item_actions(2, his, offered);
    EXPECT_TRUE(offered[ITEM_ACTION_ASK]);
    EXPECT_FALSE(offered[ITEM_ACTION_DISCARD]);
    const int bag = create_item(SWORD, 1, CREATE_ITEM_SHARED_BAG);
    get_item_actions(2, bag, offered);
    EXPECT_FALSE(offered[ITEM_ACTION_ASK]);
    // A task item cannot be thrown away.
    const int task = create_item(SWORD, 1, CREATE_ITEM_OWN);
    set_task_item(g_items[task], 1);
    get_item_actions(1, task, offered);
    EXPECT_FALSE(offered[ITEM_ACTION_DISCARD]);
}

TEST_F(ItemUse, AskingAMemberForAnItem) {
    // The player answers the price question with yes (Return) each time it is asked.
    set_default_key_bindings();
    headless::set_mouse(-100, -100);
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 4 == 2); });
    const int sword = create_item(SWORD, 2, CREATE_ITEM_OWN);
    const int price = compute_trade_price(TRADE_BUY_FROM_CHARACTER, 2, g_items[sword], 1);
    ASSERT_GT(price, 0);
    g_characters[1].gold = price - 1;
    EXPECT_EQ(ask_for_item(1, 2, sword), 0);
    EXPECT_TRUE(log_has("Goldが足りません"));
    g_characters[1].gold = price;
    g_characters[2].gold = 100;
    EXPECT_EQ(ask_for_item(1, 2, sword), 1);
    EXPECT_EQ(g_characters[1].gold, 0);
    EXPECT_EQ(g_characters[2].gold, 100 + price);
    EXPECT_EQ(list_entry_count(1, ITEM_LIST_OWN, sword), 1);
    EXPECT_EQ(list_entry_count(2, ITEM_LIST_OWN, sword), 0);
    // A seller 5 Gold short of the cap takes 5; the buyer keeps the rest.
    const int ring = create_item(RING, 2, CREATE_ITEM_OWN);
    const int ring_price = compute_trade_price(TRADE_BUY_FROM_CHARACTER, 2, g_items[ring], 1);
    ASSERT_GT(ring_price, 5);
    g_characters[1].gold = ring_price;
    g_characters[2].gold = CHARACTER_GOLD_MAX - 5;
    EXPECT_EQ(ask_for_item(1, 2, ring), 1);
    EXPECT_EQ(g_characters[2].gold, CHARACTER_GOLD_MAX);
    EXPECT_EQ(g_characters[1].gold, ring_price - 5);
    headless::set_pump_callback(nullptr);
    // Not the seller's own item: nothing happens.
    EXPECT_EQ(ask_for_item(1, 2, ring), 0);
}

// ---------------------------------------------------------------- repair

TEST_F(ItemUse, RepairCostAndFullRepair) {
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    g_items[sword].rarity = 3;
    g_items[sword].durability = 60100000;
    EXPECT_EQ(get_repair_cost(1, sword, REPAIR_PAID), 44);
    EXPECT_EQ(get_repair_cost(1, sword, REPAIR_WITH_KIT), 0);
    g_characters[1].gold = 1000;
    g_characters[2].gold = 500;
    EXPECT_EQ(repair_item(REPAIR_PAID, sword, 1, 2), 44);
    EXPECT_EQ(get_durability_current(g_items[sword]), 100);
    EXPECT_EQ(g_characters[1].gold, 956);
    EXPECT_EQ(g_characters[2].gold, 544);
    // A free repair costs nothing.
    g_items[sword].durability = 10100000;
    EXPECT_EQ(repair_item(REPAIR_FREE, sword, 1, 2), 0);
    EXPECT_EQ(g_characters[1].gold, 956);
}

TEST_F(ItemUse, KitRepairUsesAndGrowth) {
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    g_items[sword].rarity = 7;
    g_items[sword].durability = 50100000;
    g_character_stats[1].dex = 20;
    g_character_stats[1].intelligence = 20;
    EXPECT_EQ(get_kit_repair_amount(1, sword), 10);
    // No kit: refused with the log line.
    EXPECT_EQ(repair_with_kit(1, 1, sword), 0);
    EXPECT_TRUE(log_has("修理用キットがありません"));
    // A kit of the bag whose ownership is not settled is not used.
    const int bag_kit = create_item(KIT, 1, CREATE_ITEM_SHARED_BAG);
    EXPECT_EQ(repair_with_kit(1, 1, sword), 0);
    set_item_settled(g_items[bag_kit], 1);
    EXPECT_EQ(repair_with_kit(1, 1, sword), 1);
    EXPECT_EQ(get_durability_current(g_items[sword]), 60);
    EXPECT_EQ(get_durability_current(g_items[bag_kit]), 1);
    EXPECT_GT(g_character_growth[1][SKILL_SMITHING], 0);
    EXPECT_EQ(repair_with_kit(1, 1, sword), 1);
    EXPECT_EQ(g_items[bag_kit].type, 0);  // the last use deletes the kit
    // A locked kit of the own items is not used.
    const int own_kit = create_item(KIT, 1, CREATE_ITEM_OWN);
    set_item_locked(g_items[own_kit], 1);
    EXPECT_EQ(repair_with_kit(1, 1, sword), 0);
    // Trait 6 adds a fifth.
    set_item_locked(g_items[own_kit], 0);
    g_traits[1][0] = TRAIT_REPAIRER;
    EXPECT_EQ(get_kit_repair_amount(1, sword), 12);
}

// ---------------------------------------------------------------- Gold

TEST_F(ItemUse, ReceiversNearTheCapTakeOnlyWhatTheyCanHold) {
    EXPECT_EQ(payable_gold(500, 1000, 999800, CHARACTER_GOLD_MAX), 199);
    EXPECT_EQ(payable_gold(500, 300, 0, CHARACTER_GOLD_MAX), 300);
    EXPECT_EQ(payable_gold(-5, 300, 0, CHARACTER_GOLD_MAX), 0);
    EXPECT_EQ(payable_gold(10, 300, 9999999, PLACE_GOLD_MAX), 0);
    // A repair by a repairer 9 Gold short of the cap costs the customer 9.
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    g_items[sword].rarity = 3;
    g_items[sword].durability = 60100000;
    g_characters[1].gold = 1000;
    g_characters[2].gold = 999990;
    EXPECT_EQ(repair_item(REPAIR_PAID, sword, 1, 2), 9);
    EXPECT_EQ(g_characters[1].gold, 991);
    EXPECT_EQ(g_characters[2].gold, 999999);
}

TEST_F(ItemUse, ShopGoldCuts) {
    const int shop = 60;
    make_character(7);
    g_characters[7].location = 10000000 + shop * 10000 + 100;
    g_characters[7].gold = 1000;
    g_interiors[shop].gold = 999800;
    EXPECT_EQ(get_shop_building(7), shop);
    EXPECT_EQ(deposit_shop_gold(7, 500), 199);
    EXPECT_EQ(g_interiors[shop].gold, 999999);
    EXPECT_EQ(g_characters[7].gold, 801);
    g_interiors[shop].gold = 300;
    EXPECT_EQ(withdraw_shop_gold(7, 500), 300);  // only what the shop holds
    EXPECT_EQ(g_interiors[shop].gold, 0);
    g_interiors[shop].gold = 100;
    g_characters[7].gold = 999990;
    EXPECT_EQ(withdraw_shop_gold(7, 50), 9);  // the owner 9 Gold short of the cap
    EXPECT_EQ(g_interiors[shop].gold, 91);
    EXPECT_EQ(g_characters[7].gold, 999999);
    g_characters[7].location = 1000000 + MAP * 10000;  // standing in no building
    EXPECT_EQ(deposit_shop_gold(7, 10), 0);
}

}  // namespace
