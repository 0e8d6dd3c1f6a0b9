// Party care of the world's characters: whom they tend (the 70 % line, ego and karma
// weights), which arts and items they use for it, and the light and ward items.
#include <cstring>

#include "items/arts_fixture.h"
#include "items/item_tables.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/location_code.h"
#include "state/talk.h"
#include "world_ai/party_care.h"

namespace {

using namespace arts_test;

constexpr int CARER = 5, FRIEND = 6, OTHER = 7;
constexpr int CURE = 50;                                 // heals one member, power 70
constexpr int WEAK_CURE = 51;                            // the same at power 69
constexpr int GROUP_CURE = 52;                           // heals the party (area 2), power 80
constexpr int DUNGEON = 590;                             // an area map row of the tests
constexpr int WORLD_CELL = 100 * WORLD_MAP_WIDTH + 500;  // danger block 3 x 32 + 15
constexpr int WORLD_BLOCK = 3 * 32 + 15;
constexpr int TASK = 9990;

class PartyCare : public ArtsTest {
  protected:
    int saved_danger[DANGER_GRID_INTS]{};
    int saved_hour = 0;
    TaskRecord saved_task{};

    void SetUp() override {
        ArtsTest::SetUp();
        std::memcpy(saved_danger, g_danger_grid, sizeof saved_danger);
        std::memset(g_danger_grid, 0, sizeof g_danger_grid);
        saved_hour = g_clock_hour;
        saved_task = g_tasks[TASK];
        g_clock_hour = 12;
        for (int c : {CARER, FRIEND, OTHER}) {
            g_characters[c] = CharacterRecord{};
            g_character_stats[c] = CharacterStatsRecord{};
            g_parties[c] = PartyRecord{};
            g_character_items[c] = CharacterItemsRecord{};
        }
        make_member(CARER, 0, 200);
        make_member(FRIEND, CARER, 200);
        make_member(OTHER, CARER, 200);
        for (int c : {CARER, FRIEND, OTHER}) g_characters[c].location = WORLD_CELL;
        define_master(CURE, healing(CURE, 70, 0), "キュア");
        define_master(WEAK_CURE, healing(WEAK_CURE, 69, 0), "ウィークキュア");
        define_master(GROUP_CURE, healing(GROUP_CURE, 80, 2), "グループキュア");
        define_master(ART_TYPE_TORCH, make_art(ART_TYPE_TORCH, 34, 0, 0, 1, 0, 0), "松明");
        define_master(ART_TYPE_HOLY_WATER, make_art(ART_TYPE_HOLY_WATER, 34, 0, 0, 1, 0, 0), "聖水");
        g_area_places[DUNGEON] = PlaceRecord{};
        g_area_places[DUNGEON].site = WORLD_CELL;
        g_area_places[DUNGEON].monsters = 3 * 1000000 + 1000;
    }
    void TearDown() override {
        std::memcpy(g_danger_grid, saved_danger, sizeof saved_danger);
        g_clock_hour = saved_hour;
        g_tasks[TASK] = saved_task;
        g_area_places[DUNGEON] = PlaceRecord{};
        for (int c : {CARER, FRIEND, OTHER}) {
            g_characters[c] = CharacterRecord{};
            g_character_stats[c] = CharacterStatsRecord{};
            g_parties[c] = PartyRecord{};
            g_character_items[c] = CharacterItemsRecord{};
        }
        ArtsTest::TearDown();
    }

    static ArtRecord healing(int row, int power, int area) {
        ArtRecord a = make_art(row, 34, 10, 0, area, 1000000, 1001000);
        a.power = power;
        a.support_rate = 999;  // restores its power
        return a;
    }
    static int hp(int c) { return g_character_stats[c].current_hp; }
    static void set_hp(int c, int v) { g_character_stats[c].current_hp = v; }
    static void set_karma(int c, int karma) { g_characters[c].personality = karma * 1000000; }
    // An own item of the carer at row `item`.
    static int give_item(int item, int type, int kind, int art) {
        ItemRecord& it = g_items[item];
        it = ItemRecord{};
        it.type = type;
        it.kind = kind;
        it.traits_art = art;
        it.durability = 50050000;
        set_item_container(it, CONTAINER_OWN, 1);
        it.owner = CARER;
        CharacterItemsRecord& list = g_character_items[CARER];
        list.own[list.own_count++] = item;
        return item;
    }
    static void unlight() {
        for (int c : {CARER, FRIEND, OTHER}) g_characters[c].buffs = 0;
    }
    static void in_dungeon(int cell) {
        for (int c : {CARER, FRIEND, OTHER}) g_characters[c].location = 1000000 + DUNGEON * 10000 + cell;
    }
};

TEST_F(PartyCare, HealsAtSeventyPercentButNotAtSeventyOne) {
    give_art(CARER, 0, CURE);
    set_hp(FRIEND, 142);  // 71 %
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_HP), 0);
    EXPECT_EQ(hp(FRIEND), 142);
    set_hp(FRIEND, 140);  // 70 %
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_HP), 1);
    EXPECT_GT(hp(FRIEND), 140);
}

TEST_F(PartyCare, AKarmaGapOf190LeavesAMemberUntended) {
    give_art(CARER, 0, CURE);
    set_hp(FRIEND, 50);
    set_karma(CARER, 200);
    set_karma(FRIEND, 10);  // gap 190: weight 9
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_HP), 0);
    EXPECT_EQ(hp(FRIEND), 50);
    set_karma(FRIEND, 11);  // gap 189: weight 10
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_HP), 1);
    EXPECT_GT(hp(FRIEND), 50);
}

TEST_F(PartyCare, TheWeightedNeedChoosesWhomToHeal) {
    give_art(CARER, 0, CURE);
    set_hp(FRIEND, 140);  // 60 missing x 199 / 100 = 119
    set_hp(OTHER, 100);   // 100 missing x (199 - 150) / 100 = 49
    set_karma(OTHER, 150);
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_HP), 1);
    EXPECT_GT(hp(FRIEND), 140);
    EXPECT_EQ(hp(OTHER), 100);
    // Its own need weighs (ego + 7) x 10: ego 13 makes 200 against 199.
    g_characters[CARER].personality = 13 * 10000;
    set_hp(FRIEND, 140);
    set_hp(CARER, 140);
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_HP), 1);
    EXPECT_GT(hp(CARER), 140);
    EXPECT_EQ(hp(FRIEND), 140);
}

TEST_F(PartyCare, WeakHealingIsNotUsedButRevivalIsWhateverItsPower) {
    give_art(CARER, 0, WEAK_CURE);
    set_hp(FRIEND, 20);
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_HP), 0);
    EXPECT_EQ(hp(FRIEND), 20);

    give_art(CARER, 1, REVIVE);  // power 30
    set_hp(OTHER, 0);
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_HP), 0);  // a fallen member gets no healing
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_REVIVE), 1);
    EXPECT_GT(hp(OTHER), 0);
}

TEST_F(PartyCare, APartyArtWaitsForTwoMembersInNeed) {
    give_art(CARER, 0, GROUP_CURE);
    set_hp(FRIEND, 100);
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_HP), 0);
    set_hp(OTHER, 100);
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_HP), 1);
    EXPECT_GT(hp(FRIEND), 100);
    EXPECT_GT(hp(OTHER), 100);
}

TEST_F(PartyCare, ItemsHealThroughTheTemporarySlotAndFoodRestoresOwnSt) {
    // ST 90 of 200: own ST in need; food with ST+ 49 is no help, ST+ 50 is eaten.
    g_character_stats[CARER].current_st = 90;
    const int snack = give_item(90001, 300, ITEM_KIND_FOOD, 0);
    g_items[snack].bonus_st = 49;
    const int meal = give_item(90002, 301, ITEM_KIND_FOOD, 0);
    g_items[meal].bonus_st = 50;
    g_items[meal].durability = 1001001;  // one portion
    const int herb = give_item(90003, 302, ITEM_KIND_CONSUMABLE, CURE);
    set_hp(FRIEND, 100);
    set_hp(OTHER, 0);  // down: no healing, and no revival item
    run_party_care(CARER);
    // The meal is eaten (its last portion frees the row), the snack kept.
    EXPECT_EQ(g_items[meal].type, 0);
    EXPECT_EQ(g_items[snack].type, 300);
    EXPECT_GT(hp(FRIEND), 100);
    EXPECT_EQ(hp(OTHER), 0);
    EXPECT_FALSE(is_art_filled(g_arts[CARER][20]));  // slot 20 cleared
    EXPECT_EQ(g_arts[CARER][20].item, 0);
    // Tending directly leaves the slot empty as well.
    set_hp(FRIEND, 100);
    EXPECT_EQ(care_for_party(CARER, CARE_NEED_HP), 1);
    EXPECT_GT(hp(FRIEND), 100);
    EXPECT_FALSE(is_art_filled(g_arts[CARER][20]));
    (void)herb;
}

TEST_F(PartyCare, NoCareWhileAsleepIndoorsOrInAQuietPlace) {
    give_art(CARER, 0, CURE);
    set_hp(FRIEND, 100);
    set_character_activity(g_characters[CARER], ACTIVITY_ASLEEP);
    run_party_care(CARER);
    EXPECT_EQ(hp(FRIEND), 100);
    set_character_activity(g_characters[CARER], ACTIVITY_IDLE);
    g_characters[CARER].location = 10000000 + 5 * 10000 + 40;
    run_party_care(CARER);
    EXPECT_EQ(hp(FRIEND), 100);
    in_dungeon(200);
    g_area_places[DUNGEON].monsters = 0;
    run_party_care(CARER);
    EXPECT_EQ(hp(FRIEND), 100);
    g_area_places[DUNGEON].monsters = 1000;
    run_party_care(CARER);
    EXPECT_GT(hp(FRIEND), 100);
}

TEST_F(PartyCare, LightIsUsedAtNightOrInTheDarkOnly) {
    give_item(90004, ITEM_TYPE_LIGHT, ITEM_KIND_CONSUMABLE, ART_TYPE_TORCH);
    EXPECT_EQ(use_light_item(CARER), 0);  // noon on the world map
    EXPECT_EQ(character_light(g_characters[CARER]), 0);
    g_clock_hour = 22;
    EXPECT_EQ(use_light_item(CARER), 1);
    EXPECT_GT(character_light(g_characters[CARER]), 0);
    EXPECT_FALSE(is_art_filled(g_arts[CARER][20]));
    // Someone in the party already carries a light.
    EXPECT_EQ(use_light_item(CARER), 0);

    unlight();
    g_clock_hour = 12;
    in_dungeon(200);
    EXPECT_EQ(use_light_item(CARER), 0);       // a lit dungeon at noon
    g_area_places[DUNGEON].light = 5 * 10000;  // first pair 0, second not: dark
    EXPECT_EQ(use_light_item(CARER), 1);
    unlight();
    g_area_places[DUNGEON].monsters = 1000;  // no spawn row: nothing
    EXPECT_EQ(use_light_item(CARER), 0);
}

TEST_F(PartyCare, TheWardReadsTheDangerOfTheWorldBlockOfTheTopPlace) {
    give_item(90005, ITEM_TYPE_WARD, ITEM_KIND_CONSUMABLE, ART_TYPE_HOLY_WATER);
    // In the dungeon at area cell (20, 20): its pixels would name world block 0, which is safe;
    // the dungeon's entrance lies in a dangerous block.
    in_dungeon(20 * 64 + 20);
    g_danger_grid[WORLD_BLOCK] = 4 * 1000;
    EXPECT_EQ(use_ward_item(CARER), 1);
    EXPECT_GT(character_status(g_characters[CARER], STATUS_ENC), 50);
    EXPECT_FALSE(is_art_filled(g_arts[CARER][20]));
    // The leader's ward still runs.
    EXPECT_EQ(use_ward_item(CARER), 0);
    set_character_status(g_characters[CARER], STATUS_ENC, 50);
    // Looking for a fight: no ward.
    g_tasks[TASK] = TaskRecord{};
    g_tasks[TASK].code = TASK_KIND_EXTERMINATION * 1000000;
    g_characters[CARER].task = TASK;
    EXPECT_EQ(use_ward_item(CARER), 0);
    g_characters[CARER].task = 0;
    // On the world map in a safe block: no ward.
    g_danger_grid[WORLD_BLOCK] = 0;
    g_characters[CARER].location = WORLD_CELL;
    EXPECT_EQ(use_ward_item(CARER), 0);
    g_danger_grid[WORLD_BLOCK] = 1000;
    EXPECT_EQ(use_ward_item(CARER), 1);
}

}  // namespace
