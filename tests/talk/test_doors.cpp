// Doors, chests and lock picking on a small area map: which keys count, what a refusal
// costs, the door's open state, the chest's order of lock, trap and bag, and lock picking
// by every living member with its practice and the tool's counted uses.
#include <gtest/gtest.h>

#include "characters/character_tables.h"
#include "field/scene/map_objects.h"
#include "talk/doors.h"
#include "talk/talk_fixture.h"
#include "talk/traps.h"

namespace {

using namespace talk_test;

constexpr int DOOR = 5;
constexpr int CHEST = 6;
constexpr int DOOR_CELL = cell_at(10, 7);  // three cells above the player

class Doors : public TalkTest {};

TEST_F(Doors, KeyLockCountsOnlyFreeOwnKeysAndSettledBagKeys) {
    put_fixture(DOOR, FIXTURE_DOOR_A, KEY, DOOR_CELL, 231001000);
    const MapObjectRecord before = g_map_objects[DOOR];

    // A locked own key and an unsettled bag key do not count.
    give(LEADER, KEY, false, true, true);
    give(LEADER, KEY, true, false);
    open_locked_door(DOOR, LEADER);
    EXPECT_EQ(last_log(), "鍵が必要です。");
    EXPECT_EQ(last_log_colour(), COLOUR_FAILURE);
    EXPECT_EQ(played(SE_KEY_MISSING), 1);
    EXPECT_EQ(get_character_pause(LEADER), KEY_MISSING_WAIT);
    EXPECT_EQ(g_map_objects[DOOR].code, before.code);
    EXPECT_EQ(g_area_cells[AREA][DOOR_CELL].object, DOOR);

    // A member's refusal is silent, but he waits as well; the lower digits of his wait stay.
    g_characters[SECOND].busy_countdown = 123;
    open_locked_door(DOOR, SECOND);
    EXPECT_EQ(played(SE_KEY_MISSING), 1);
    EXPECT_EQ(g_characters[SECOND].busy_countdown, 20000123);

    // The settled key in the leader's bag opens it for the player and is used up.
    const int key = give(LEADER, KEY, true, true);
    open_locked_door(DOOR, LEADER);
    EXPECT_EQ(g_items[key].type, 0);
    EXPECT_EQ(last_log(), "銅の鍵を使って扉を開けました。");
    EXPECT_EQ(last_log_colour(), COLOUR_EVENT);
    EXPECT_EQ(field_test::played_volumes(SE_DOOR_OPENS), std::vector<int>{80});
    const MapObjectRecord& o = g_map_objects[DOOR];
    EXPECT_EQ(o.code, MAP_OBJECT_RESIDENT * 1000000 + FIXTURE_DOOR_A * 1000);  // class 3, lock gone
    EXPECT_EQ(o.pending_change, 1231000);
    EXPECT_EQ(o.picture, DOOR_OPEN_PICTURE_A);
    EXPECT_EQ(g_area_cells[AREA][DOOR_CELL].object, 0);
    // The next update brings class 1 and the picture number back; the open frame stays.
    apply_map_object_change(DOOR);
    EXPECT_EQ(o.code, 1000000 + FIXTURE_DOOR_A * 1000);
    EXPECT_EQ(o.picture, DOOR_OPEN_PICTURE_A);
}

TEST_F(Doors, HighLockCodesOpenFreelyAndTheSoundFadesWithDistance) {
    struct Case {
        int subtype, lock, cell;
        int picture;
        std::vector<int> volumes;
    };
    const Case cases[] = {
        {FIXTURE_DOOR_C, 500, cell_at(10, 11), DOOR_OPEN_PICTURE_B, {100}},
        {FIXTURE_DOOR_D, 999, cell_at(20, 10), DOOR_OPEN_PICTURE_B, {10}},
        {FIXTURE_DOOR_B, 0, cell_at(21, 10), DOOR_OPEN_PICTURE_A, {}},  // 11 cells: silent
    };
    for (const Case& c : cases) {
        field_test::load_effects({SE_DOOR_OPENS});
        put_fixture(DOOR, c.subtype, c.lock, c.cell, 60001000);
        open_locked_door(DOOR, LEADER);
        EXPECT_EQ(g_map_objects[DOOR].code, 3000000 + c.subtype * 1000 + c.lock) << c.lock;
        EXPECT_EQ(g_map_objects[DOOR].picture, c.picture);
        EXPECT_EQ(field_test::played_volumes(SE_DOOR_OPENS), c.volumes) << c.cell;
        EXPECT_EQ(g_area_cells[AREA][c.cell].object, 0);
    }
    // Other fixtures and rows out of range are left alone.
    put_fixture(DOOR, 8, 0, DOOR_CELL, 301000000);
    open_locked_door(DOOR, LEADER);
    open_locked_door(-1, LEADER);
    open_locked_door(MAP_OBJECT_ROWS, LEADER);
    open_locked_door(DOOR, 0);
    EXPECT_EQ(g_map_objects[DOOR].code, 1008000);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(Doors, EmptyChestVanishesWithoutLockOrTrapTest) {
    put_chest(CHEST, 950, TRAP_BOMB, -1);
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    open_chest(LEADER, CHEST);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(last_log(), "カラだった…。");
    EXPECT_EQ(played(SE_STORAGE), 1);
    EXPECT_EQ(g_map_objects[CHEST].code, 0);
    EXPECT_EQ(g_area_cells[AREA][cell_at(11, 10)].object, 0);
}

TEST_F(Doors, KeyChestUsesTheKeyEvenWhenTheTrapThenHoldsItShut) {
    const int loot = put_chest(CHEST, KEY, TRAP_POISON_GAS, 0);
    // Without a key: refused, and the chest stays as it was.
    open_chest(LEADER, CHEST);
    EXPECT_EQ(last_log(), "鍵が必要です。");
    EXPECT_EQ(get_character_pause(LEADER), KEY_MISSING_WAIT);
    EXPECT_EQ(get_lock_code(CHEST), KEY);

    // With the key it is used up; then the trap (base 60 + 0: D = 9) beats every member, but
    // the leader's score 8 reaches 9 x (0 + 70) / 100 = 6, so it stays quiet and armed.
    const int key = give(LEADER, KEY);
    g_character_stats[LEADER].dex = 24;
    pin({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    open_chest(LEADER, CHEST);
    EXPECT_EQ(g_items[key].type, 0);
    EXPECT_EQ(get_lock_code(CHEST), 0);
    EXPECT_EQ(get_trap_kind(CHEST), TRAP_POISON_GAS);
    EXPECT_EQ(last_log(), "罠の解除ができませんでした。");
    EXPECT_EQ(played(SE_LOCK_FAILED), 1);
    EXPECT_EQ(g_map_objects[CHEST].link, loot);
    EXPECT_EQ(bag_count(), 0);
}

TEST_F(Doors, ChestItemGoesUnsettledIntoTheBagOrStaysWhenTheBagIsFull) {
    const int loot = put_chest(CHEST, 0, 0, 2);
    fill_bag(SHARED_BAG_SLOTS);
    open_chest(LEADER, CHEST);
    EXPECT_EQ(last_log(), "共有袋に空きがありません");
    EXPECT_EQ(played(SE_REFUSED), 1);
    EXPECT_EQ(g_map_objects[CHEST].link, loot);
    EXPECT_EQ(g_area_cells[AREA][cell_at(11, 10)].object, CHEST);

    delete_item(g_character_items[LEADER].shared_bag[0]);
    open_chest(SECOND, CHEST);  // a member opens it: the item goes into his leader's bag
    EXPECT_EQ(last_log(), "宝石を入手、共有袋にストックします。");
    EXPECT_EQ(last_log_colour(), COLOUR_GAIN);
    EXPECT_EQ(played(SE_DISCOVERY), 1);
    EXPECT_EQ(get_container_kind(g_items[loot]), CONTAINER_SHARED_BAG);
    EXPECT_FALSE(is_item_settled(g_items[loot]));
    EXPECT_EQ(g_items[loot].owner, LEADER);
    EXPECT_EQ(bag_count(), SHARED_BAG_SLOTS);
    EXPECT_EQ(g_map_objects[CHEST].code, 0);
    EXPECT_EQ(g_area_cells[AREA][cell_at(11, 10)].object, 0);
}

// ---------------------------------------------------------------- lock picking

TEST_F(Doors, LevelZeroLockNeedsTwelveToTwentyOne) {
    // (80 .. 140) x 15 / 100: the lowest and highest draw against scores just below and at.
    struct Case {
        int draw, dex, opened;
    };
    const Case cases[] = {{0, 36, 1}, {0, 33, 0}, {60, 63, 1}, {60, 60, 0}};
    for (const Case& c : cases) {
        put_chest(CHEST, 900, 0, 0);
        g_parties[LEADER].members[1] = g_parties[LEADER].members[2] = 0;
        g_character_stats[LEADER].dex = c.dex;  // score dex / 3
        pin({c.draw});
        EXPECT_EQ(pick_lock(LEADER, CHEST), c.opened) << c.draw << " " << c.dex;
    }
}

TEST_F(Doors, EveryLivingMemberTriesAndPractisesThenTheToolOpens) {
    put_chest(CHEST, 920, 0, 0);               // level 20: (80 .. 140) x 35 / 100 = 28 .. 49
    g_character_stats[SECOND].current_hp = 0;  // does not try
    g_characters[THIRD].job = GROWTH_THIEF * 10000;
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    pin({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const int tool = give(LEADER, TOOL, true, true);
    g_items[tool].durability = 2002001;  // counted, 2 uses left
    EXPECT_EQ(pick_lock(LEADER, CHEST), 1);
    // Each who tries: the lock draw, then the practice draw and the growth draw.
    EXPECT_EQ(draws, (std::vector<int>{60, 10, 10, 60, 10, 10}));
    EXPECT_GT(g_character_growth[LEADER][SKILL_THIEVERY], 0);
    EXPECT_EQ(g_character_growth[SECOND][SKILL_THIEVERY], 0);
    EXPECT_GT(g_character_growth[THIRD][SKILL_THIEVERY], 0);
    EXPECT_EQ(last_log(), "鍵開けの道具を使って鍵を開けました。");
    EXPECT_EQ(get_durability_current(g_items[tool]), 1);

    // The last use deletes the tool; a tool whose use word does not end in 001 lasts.
    pick_lock(LEADER, CHEST);
    EXPECT_EQ(g_items[tool].type, 0);
    const int lasting = give(LEADER, TOOL);
    g_items[lasting].durability = 1001000;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pick_lock(LEADER, CHEST), 1);
    EXPECT_EQ(g_items[lasting].type, TOOL);

    // No tool: the player hears and reads the failure.
    delete_item(lasting);
    EXPECT_EQ(pick_lock(LEADER, CHEST), 0);
    EXPECT_EQ(last_log(), "鍵の解除に失敗しました。");
    EXPECT_EQ(played(SE_LOCK_FAILED), 1);
}

TEST_F(Doors, TheFirstSuccessStopsTheRoundAndTrainsTwice) {
    put_chest(CHEST, 912, 0, 0);  // level 12: (80 .. 140) x 27 / 100
    g_character_stats[SECOND].dex = 99;
    g_character_stats[SECOND].intelligence = 99;  // score 66
    g_traits[THIRD][0] = TRAIT_THIEF;
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    pin({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(pick_lock(LEADER, CHEST), 1);
    // The leader fails (3 draws); the second succeeds, makes trait progress (with its
    // learning draw) and practises again; the third never tries.
    EXPECT_EQ(draws, (std::vector<int>{60, 10, 10, 60, 10, 10, 1024, 10, 10}));
    EXPECT_EQ(last_log(), "chara2は鍵の解除に成功しました。");
    EXPECT_EQ(g_character_growth[THIRD][SKILL_THIEVERY], 0);
    EXPECT_GT(g_character_growth[SECOND][SKILL_THIEVERY], g_character_growth[LEADER][SKILL_THIEVERY]);
    // The success made progress toward trait 104.
    EXPECT_EQ(g_character_growth[SECOND].trait_progress[0], TRAIT_THIEF * 1000000 + 2 * 1000);

    // Open through open_chest: the lock is gone afterwards; a failure costs a wait of 10.
    put_chest(CHEST, 999, 0, 0);
    g_character_stats[SECOND].dex = g_character_stats[SECOND].intelligence = 0;
    open_chest(LEADER, CHEST);
    EXPECT_EQ(get_character_pause(LEADER), PICKING_FAILED_WAIT);
    EXPECT_EQ(get_lock_code(CHEST), 999);
}

TEST_F(Doors, ThieveryScoreAndPracticeLimits) {
    g_character_growth[LEADER][SKILL_THIEVERY] = 2550;  // level 25
    g_character_stats[LEADER].dex = 30;
    g_character_stats[LEADER].intelligence = 31;
    g_characters[LEADER].level = 14;
    EXPECT_EQ(get_thievery_score(LEADER), 25 + 20 + 2);
    g_traits[LEADER][3] = TRAIT_THIEF;
    EXPECT_EQ(get_thievery_score(LEADER), 57);
    EXPECT_EQ(get_thievery_score(0), 0);

    // The gain grows with the growth type: others 100 %, normal 110 %, all-round 120 %,
    // thief 130 % (g = (50 + 10) x 10 = 600, x 20 / 100 = 120 before the type).
    const int types[] = {GROWTH_SORCERER, GROWTH_NORMAL, GROWTH_ALL_ROUND, GROWTH_THIEF};
    int previous = 0;
    for (int type : types) {
        g_character_growth[SECOND][SKILL_THIEVERY] = 0;
        g_characters[SECOND].job = type * 10000;
        pin({0, 0});
        practise_thievery(SECOND, 50, 20);
        EXPECT_GT(g_character_growth[SECOND][SKILL_THIEVERY], previous) << type;
        previous = g_character_growth[SECOND][SKILL_THIEVERY];
    }

    // No practice for templates, garrison characters and from a value of 50000.
    g_characters[SECOND].kind = CHARACTER_KIND_TEMPLATE;
    g_characters[THIRD].kind = CHARACTER_KIND_GARRISON;
    g_character_growth[LEADER][SKILL_THIEVERY] = 50000;
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    for (int c : {LEADER, SECOND, THIRD}) practise_thievery(c, 50, 20);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(g_character_growth[LEADER][SKILL_THIEVERY], 50000);
}

}  // namespace
