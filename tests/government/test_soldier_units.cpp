// Soldier units: creating, testing, raising, promoting and training, and their materials.
#include "characters/character_tables.h"
#include "economy_fixture.h"
#include "government/soldier_units.h"
#include "government/territory_economy.h"
#include "items/item_tables.h"

using namespace economy_test;

namespace {

constexpr int SWORD = 8;     // soldier class, SLv exempt
constexpr int VETERAN = 40;  // next type of SWORD
constexpr int ORE = 300;
constexpr int BLADE = 1;  // an equipment item type whose recipe needs ore

class SoldierUnits : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        make_place(CASTLE, PLACE_KIND_CASTLE, 10, 1, 2);  // the player is its lord
        g_area_places[CASTLE].gold = 1000;
        set_place_resource(CASTLE, 12);
        set_place_call_up_capacity(CASTLE, 5);
        set_place_value(CASTLE, PLACE_VALUE_SOLDIER_LEVEL, 350);  // whole SLv 3
        set_place_value(CASTLE, PLACE_VALUE_INDUSTRY, 9000);
        g_unit_types[SWORD] = unit_type(5, 40, VETERAN);
        g_unit_types[VETERAN] = unit_type(8, 120, 0);
        std::strcpy(g_unit_type_names[SWORD], "Sword");
        g_recipes[BLADE].facility = 10;  // craftable
        g_recipes[BLADE].materials[0] = ORE * 1000000 + 3 * 1000;
        g_recipes[2].facility = 10;
        g_recipes[2].materials[0] = ORE * 1000000 + 1 * 1000;
        g_recipes[2].materials[1] = 301 * 1000000 + 1 * 1000;
    }
    static UnitTypeRecord unit_type(int level, int cost, int next) {
        UnitTypeRecord t{};
        t.level = level;
        t.cost = cost;
        t.next_type = next;
        t.unit_class = UNIT_CLASS_SOLDIER;
        t.equipment[0] = BLADE;
        return t;
    }
    static void store(int item, int type, int place, int listed_at) {
        g_items[item].type = type;
        set_item_container(g_items[item], CONTAINER_PLACE_STORE, 1);
        g_items[item].owner = place;
        g_place_stores[place][listed_at] = item;
    }
    static int stored_ore() {
        int n = 0;
        for (int i = 1; i <= ITEM_LAST_ROW; ++i) n += g_items[i].type == ORE ? 1 : 0;
        return n;
    }
};

TEST_F(SoldierUnits, CreationByModeAndAFullFollowerList) {
    const int garrison = create_soldier_unit(CASTLE, SWORD, UNIT_MODE_GARRISON);
    EXPECT_EQ(garrison, 1);
    EXPECT_EQ(g_soldier_units[1].type_owner, SWORD * 10000 + GARRISON_OWNER_BASE + CASTLE);
    EXPECT_EQ(g_soldier_units[1].condition, 50505003);  // the place's whole SLv
    const int follower = create_soldier_unit(12, SWORD, UNIT_MODE_FOLLOWER);
    EXPECT_EQ(g_soldier_units[follower].condition, 50505005);  // the type's level
    EXPECT_EQ(g_followers[12].units[0], follower);
    EXPECT_EQ(g_followers[12].count, 1);
    const int mercenary = create_soldier_unit(12, SWORD, UNIT_MODE_MERCENARY);
    EXPECT_EQ(g_soldier_units[mercenary].status, UNIT_KIND_MERCENARY * 10000);
    // A twenty-first unit exists, owned by him, but is not listed.
    for (int s = 2; s < FOLLOWER_SLOTS; ++s) create_soldier_unit(12, SWORD, UNIT_MODE_FOLLOWER);
    const int extra = create_soldier_unit(12, SWORD, UNIT_MODE_FOLLOWER);
    EXPECT_EQ(soldier_unit_owner(g_soldier_units[extra]), 12);
    EXPECT_EQ(g_followers[12].count, FOLLOWER_SLOTS);
    delete_soldier_unit(follower);
    EXPECT_EQ(g_followers[12].units[0], 0);
    EXPECT_EQ(g_followers[12].count, FOLLOWER_SLOTS - 1);
    // Bad input: no type, an owner out of range, a full table.
    EXPECT_EQ(create_soldier_unit(12, 350, UNIT_MODE_FOLLOWER), 0);
    EXPECT_EQ(create_soldier_unit(3000, SWORD, UNIT_MODE_FOLLOWER), 0);
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (g_soldier_units[u].type_owner == 0) g_soldier_units[u].type_owner = 1;
    EXPECT_EQ(create_soldier_unit(CASTLE, SWORD, UNIT_MODE_GARRISON), 0);
}

// The free-row search goes on from the row it last found. A row freed below it, whichever way
// the unit left, is the next one taken, as a search from row 1 takes it.
TEST_F(SoldierUnits, ANewUnitTakesTheLowestFreeRowWhicheverWayARowWasFreed) {
    constexpr int OFFICER = 11;
    make_character(OFFICER, JOB_OFFICER, 1, CASTLE);
    make_place(TOWN, PLACE_KIND_TOWN, 0, 0, 1);  // nobody holds it
    g_area_places[TOWN].ruler = 12;              // a ruler no longer in the world
    ASSERT_EQ(create_soldier_unit(TOWN, SWORD, UNIT_MODE_GARRISON), 1);
    ASSERT_EQ(create_soldier_unit(OFFICER, SWORD, UNIT_MODE_FOLLOWER), 2);
    ASSERT_EQ(create_soldier_unit(OFFICER, SWORD, UNIT_MODE_MERCENARY), 3);
    for (int u = 4; u <= 40; ++u) ASSERT_EQ(create_soldier_unit(CASTLE, SWORD, UNIT_MODE_GARRISON), u);
    auto raise = [] { return create_soldier_unit(CASTLE, SWORD, UNIT_MODE_GARRISON); };

    delete_soldier_unit(30);
    delete_soldier_unit(35);
    delete_soldier_unit(10);
    EXPECT_EQ(raise(), 10);
    EXPECT_EQ(raise(), 30);
    EXPECT_EQ(raise(), 35);
    EXPECT_EQ(raise(), 41);
    erase_character(OFFICER);  // his two units go with him
    EXPECT_EQ(g_soldier_units[2].type_owner, 0);
    EXPECT_EQ(raise(), 2);
    repair_place_ownership(TOWN);  // the unheld town's garrison disbands
    EXPECT_EQ(g_soldier_units[1].type_owner, 0);
    EXPECT_EQ(raise(), 1);
    EXPECT_EQ(raise(), 3);
    EXPECT_EQ(raise(), 42);

    // A full table gives 0; a row freed afterwards is found, even the last one.
    for (int u = 43; u <= SOLDIER_UNIT_LAST; ++u) g_soldier_units[u].type_owner = 1;
    EXPECT_EQ(raise(), 0);
    delete_soldier_unit(SOLDIER_UNIT_LAST);
    EXPECT_EQ(raise(), SOLDIER_UNIT_LAST);
    delete_soldier_unit(7);
    EXPECT_EQ(raise(), 7);
}

TEST_F(SoldierUnits, MaterialsAreListedOnceWithTheirAmountsAdded) {
    g_unit_types[SWORD].equipment[1] = 2;
    g_unit_types[SWORD].equipment[2] = BLADE;
    MaterialListRecord list;
    collect_unit_type_materials(SWORD, list);
    EXPECT_EQ(list.entries[0].item_type, ORE);
    EXPECT_EQ(list.entries[0].count, 3 + 1 + 3);
    EXPECT_EQ(list.entries[1].item_type, 301);
    EXPECT_EQ(list.entries[2].item_type, 0);
    collect_unit_type_materials(-5, list);  // no such type: an empty list
    EXPECT_EQ(list.entries[0].item_type, 0);
}

TEST_F(SoldierUnits, TheRaiseTestCountsOnlyUnlockedStoreItemsOfThePlace) {
    store(20, ORE, CASTLE, 0);
    store(21, ORE, CASTLE, 1);
    store(22, ORE, CASTLE, 2);
    set_item_locked(g_items[22], 1);
    EXPECT_EQ(can_raise_unit_type(SWORD, CASTLE, RAISE_CHECK_NEW), 0);  // 2 of 3
    EXPECT_EQ(can_raise_unit_type(SWORD, CASTLE, RAISE_CHECK_LISTED), 1);
    store(23, ORE, TOWN, 3);  // another place's item in a stale list
    g_place_stores[CASTLE][3] = 23;
    EXPECT_EQ(can_raise_unit_type(SWORD, CASTLE, RAISE_CHECK_NEW), 0);
    store(24, ORE, CASTLE, 4);
    EXPECT_EQ(can_raise_unit_type(SWORD, CASTLE, RAISE_CHECK_NEW), 1);
    // An amount of 1 (or 0) is met by one item.
    g_recipes[BLADE].materials[0] = ORE * 1000000;
    g_place_stores[CASTLE][0] = 0;
    EXPECT_EQ(can_raise_unit_type(SWORD, CASTLE, RAISE_CHECK_NEW), 0);  // the list ends at slot 0
    g_place_stores[CASTLE][0] = 24;
    EXPECT_EQ(can_raise_unit_type(SWORD, CASTLE, RAISE_CHECK_NEW), 1);
}

TEST_F(SoldierUnits, TheRaiseTestByModeLevelGoldAndResource) {
    g_recipes[BLADE].materials[0] = 0;
    struct Case {
        int type, mode, slv_hundredths, gold, resource, expected;
    } cases[] = {
        {SWORD, RAISE_CHECK_NEW, 100, 120, 10, 1},       // type 8 needs no SLv
        {SWORD, RAISE_CHECK_NEW, 100, 119, 10, 0},       // 3 x cost
        {SWORD, RAISE_CHECK_NEW, 100, 120, 9, 0},        // Resource 10
        {VETERAN, RAISE_CHECK_NEW, 700, 9999, 99, 0},    // SLv 7 below level 8
        {VETERAN, RAISE_CHECK_NEW, 800, 9999, 99, 1},    //
        {SWORD, RAISE_CHECK_PROMOTE, 800, 120, 5, 1},    // pays the next type's cost
        {SWORD, RAISE_CHECK_PROMOTE, 700, 9999, 99, 0},  // the next type's level
        {SWORD, RAISE_CHECK_PROMOTE, 800, 119, 5, 0},
        {SWORD, RAISE_CHECK_PROMOTE, 800, 120, 4, 0},
        {VETERAN, RAISE_CHECK_PROMOTE, 900, 9999, 99, 0},  // no next type
        {0, RAISE_CHECK_LISTED, 900, 9999, 99, 0},
        {400, RAISE_CHECK_LISTED, 900, 9999, 99, 0},  // outside 1..349
    };
    for (const Case& c : cases) {
        set_place_value(CASTLE, PLACE_VALUE_SOLDIER_LEVEL, c.slv_hundredths);
        g_area_places[CASTLE].gold = c.gold;
        set_place_resource(CASTLE, c.resource);
        EXPECT_EQ(can_raise_unit_type(c.type, CASTLE, c.mode), c.expected)
            << c.type << " mode " << c.mode << " slv " << c.slv_hundredths << " gold " << c.gold;
    }
    g_recipes[BLADE].facility = 0;  // the place cannot make the equipment
    EXPECT_EQ(can_raise_unit_type(SWORD, CASTLE, RAISE_CHECK_LISTED), 0);
}

TEST_F(SoldierUnits, RaisingPaysGoldResourceMaterialsAndCapacity) {
    for (int i = 0; i < 4; ++i) store(20 + i, ORE, CASTLE, i);
    raise_garrison_unit(SWORD, CASTLE);
    EXPECT_EQ(soldier_unit_owner(g_soldier_units[1]), GARRISON_OWNER_BASE + CASTLE);
    EXPECT_EQ(g_area_places[CASTLE].gold, 1000 - 120);
    EXPECT_EQ(get_place_resource(CASTLE), 2);
    EXPECT_EQ(stored_ore(), 1);
    EXPECT_EQ(g_place_stores[CASTLE][0], 23);  // deleted items leave the list
    EXPECT_EQ(get_place_call_up_capacity(CASTLE), 4);
    EXPECT_EQ(g_place_economy[CASTLE].garrison_units, 1);
    EXPECT_EQ(logged("Sword"), 1);
    EXPECT_EQ(logged("が新たに加わりました。"), 1);
    // Short of Gold: nothing at all.
    g_area_places[CASTLE].gold = 119;
    raise_garrison_unit(SWORD, CASTLE);
    EXPECT_EQ(g_soldier_units[2].type_owner, 0);
    EXPECT_EQ(g_area_places[CASTLE].gold, 119);
    // A full table: the player is told and pays nothing.
    g_area_places[CASTLE].gold = 1000;
    for (int u = 2; u <= SOLDIER_UNIT_LAST; ++u) g_soldier_units[u].type_owner = 1;
    raise_garrison_unit(SWORD, CASTLE);
    EXPECT_EQ(logged("これ以上兵を増やせません。"), 1);
    EXPECT_EQ(g_area_places[CASTLE].gold, 1000);
}

TEST_F(SoldierUnits, PromotionAndTraining) {
    const int unit = create_soldier_unit(CASTLE, SWORD, UNIT_MODE_GARRISON);
    g_soldier_units[unit].condition = 20304001;
    for (int i = 0; i < 3; ++i) store(20 + i, ORE, CASTLE, i);
    set_place_resource(CASTLE, 3);
    promote_soldier_unit(unit, CASTLE);
    EXPECT_EQ(g_soldier_units[unit].type_owner, VETERAN * 10000 + GARRISON_OWNER_BASE + CASTLE);
    EXPECT_EQ(g_soldier_units[unit].condition, 20304001);
    EXPECT_EQ(g_area_places[CASTLE].gold, 1000 - 120);
    EXPECT_EQ(get_place_resource(CASTLE), 0);
    EXPECT_EQ(stored_ore(), 0);
    promote_soldier_unit(unit, CASTLE);  // no next type: nothing
    EXPECT_EQ(soldier_unit_type(g_soldier_units[unit]), VETERAN);

    set_place_resource(CASTLE, 20);
    train_soldier_unit(unit, CASTLE);
    EXPECT_EQ(g_area_places[CASTLE].gold, 880 - 120 / 5);
    EXPECT_EQ(get_place_resource(CASTLE), 15);
    EXPECT_EQ(g_soldier_units[unit].condition, 20304003);  // level = whole SLv, the rest kept
    g_area_places[CASTLE].gold = 23;                       // short of cost / 5: nothing
    set_place_value(CASTLE, PLACE_VALUE_SOLDIER_LEVEL, 900);
    train_soldier_unit(unit, CASTLE);
    EXPECT_EQ(g_area_places[CASTLE].gold, 23);
    EXPECT_EQ(soldier_unit_level(g_soldier_units[unit]), 3);
}

}  // namespace
