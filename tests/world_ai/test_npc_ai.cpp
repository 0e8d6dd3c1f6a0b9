// The AI tick on a few hand-made characters: who gets a turn and when (the pacing table),
// the battle pose, the routine counters, the start of orders, the walking step's give-up
// and jump, the errand hours and the robber hunt.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "world_ai/errands.h"
#include "world_ai/movement.h"
#include "world_ai/npc_ai.h"

namespace {

constexpr int NPC = 2993;
constexpr int OTHER = 2994;
constexpr int VIEWER = 2995;       // stands for the player
constexpr int TOWN = 596;          // a spare area map row
constexpr int TASK = 9990;         // a spare task row
constexpr int WALKER_ROW = 29990;  // a spare map object row
constexpr int FLOOR = 14;

int town_code(int x, int y) { return 1000000 + TOWN * 10000 + x + y * 64; }

class NpcAiTick : public ::testing::Test {
  protected:
    std::unique_ptr<CharacterRecord[]> characters{new CharacterRecord[CHARACTER_ROWS]};
    std::unique_ptr<CharacterStatsRecord[]> stats{new CharacterStatsRecord[CHARACTER_ROWS]};
    GameStateRecord saved_state{};
    int saved_meal_setting = 0;
    void SetUp() override {
        std::memcpy(characters.get(), g_characters, sizeof g_characters);
        std::memcpy(stats.get(), g_character_stats, sizeof g_character_stats);
        saved_state = g_game_state;
        saved_meal_setting = g_settings[27];
        // Only the fixture's characters take part in the tick.
        for (CharacterRecord& c : g_characters) c.state = 0;
        for (int c : {NPC, OTHER, VIEWER, 16}) {
            g_characters[c] = CharacterRecord{};
            g_character_stats[c] = CharacterStatsRecord{};
            g_parties[c] = PartyRecord{};
            std::memset(g_traits[c], 0, sizeof g_traits[c]);
            g_characters[c].state = CHARACTER_STATE_NORMAL;
            g_characters[c].party = c;
            g_characters[c].stay = 1;
            g_characters[c].location = town_code(10, 10);
            g_parties[c].members[0] = c;
            g_parties[c].count = 1;
        }
        g_characters[VIEWER].location = 400 + 300 * 1024;  // the player is on the world map
        g_player = VIEWER;
        g_lord_menu_open = 0;
        g_clock_hour = 12;
        g_clock_cycle121 = 0;
        g_clock_cycle31 = 0;  // a walk off the player's map moves on this tick
        for (MapCell& c : g_area_cells[TOWN]) c = MapCell{}, c.terrain = FLOOR * 1000000;
        g_area_places[TOWN] = PlaceRecord{};
        g_area_places[TOWN].kind = PLACE_KIND_TOWN;
        g_tasks[TASK] = TaskRecord{};
        g_map_objects[WALKER_ROW] = MapObjectRecord{};
    }
    void TearDown() override {
        for (int c : {NPC, OTHER, VIEWER, 16}) g_parties[c] = PartyRecord{};
        std::memcpy(g_characters, characters.get(), sizeof g_characters);
        std::memcpy(g_character_stats, stats.get(), sizeof g_character_stats);
        g_game_state = saved_state;
        g_settings[27] = saved_meal_setting;
        for (MapCell& c : g_area_cells[TOWN]) c = MapCell{};
        g_area_places[TOWN] = PlaceRecord{};
        g_tasks[TASK] = TaskRecord{};
        g_map_objects[WALKER_ROW] = MapObjectRecord{};
    }
    static int phase(int c) { return ai_pacing_phase(g_character_stats[c]); }
    static int routine(int c) { return ai_pacing_routine(g_character_stats[c]); }
    static void ticks(int n) {
        for (int k = 0; k < n; ++k) tick_npc_ai();
    }
};

// Who gets a turn: after five ticks from phase 0 a due character's phase is back at 0 and
// its routine counter has moved (its turn reached the routines).
TEST_F(NpcAiTick, PacingTable) {
    struct Case {
        const char* name;
        int character;
        std::function<void(CharacterRecord&, CharacterStatsRecord&)> setup;
        int phase_after_four, phase_after_five, routine_after_five;
    };
    const Case cases[] = {
        {"ordinary", NPC, [](CharacterRecord&, CharacterStatsRecord&) {}, 4, 0, 1},
        {"character 16", 16, [](CharacterRecord&, CharacterStatsRecord& s) { set_ai_pacing_phase(s, 2); }, 2,
         2, 0},
        {"ai_wait", NPC,
         [](CharacterRecord&, CharacterStatsRecord& s) {
             s.countdown = 300;
             set_ai_pacing_phase(s, 2);
         },
         2, 2, 0},
        {"held in battle", NPC, [](CharacterRecord& c, CharacterStatsRecord&) { c.march_state = 1000000; }, 0,
         0, 0},
        {"player idle", VIEWER, [](CharacterRecord&, CharacterStatsRecord&) {}, 4, 0, 0},
        {"player walking", VIEWER,
         [](CharacterRecord& c, CharacterStatsRecord&) { set_character_activity(c, ACTIVITY_ROUTE); }, 4, 0,
         1},
        {"removal timer", NPC, [](CharacterRecord& c, CharacterStatsRecord&) { c.removal_timer = TASK; }, 4,
         0, 0},
        {"in an event", NPC, [](CharacterRecord& c, CharacterStatsRecord&) { set_character_event_row(c, 3); },
         4, 0, 0},
        {"lord menu open", NPC, [](CharacterRecord&, CharacterStatsRecord&) { g_lord_menu_open = 1; }, 4, 0,
         0},
        {"ordered work", NPC,
         [](CharacterRecord& c, CharacterStatsRecord&) { set_character_ordered_work(c, 3); }, 4, 0, 0},
        {"stays resting", NPC, [](CharacterRecord& c, CharacterStatsRecord&) { c.stay = 999; }, 4, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup(g_characters[c.character], g_character_stats[c.character]);
        ticks(4);
        EXPECT_EQ(phase(c.character), c.phase_after_four) << c.name;
        EXPECT_EQ(routine(c.character), 0) << c.name;
        ticks(1);
        EXPECT_EQ(phase(c.character), c.phase_after_five) << c.name;
        EXPECT_EQ(routine(c.character), c.routine_after_five) << c.name;
        TearDown();
    }
}

TEST_F(NpcAiTick, RoutineAndHourCountersWrap) {
    CharacterStatsRecord& s = g_character_stats[NPC];
    set_ai_pacing_routine(s, 61);
    set_ai_pacing_hour(s, 5);
    s.ai_state += 7 * 1000000;  // the counters leave AA alone
    ticks(5);
    EXPECT_EQ(routine(NPC), 0);
    EXPECT_EQ(ai_pacing_hour(s), 0);
    EXPECT_EQ(s.ai_state / 1000000, 6);  // only the encounter check of his one turn lowered it
    ticks(5);
    EXPECT_EQ(routine(NPC), 1);
    EXPECT_EQ(ai_pacing_hour(s), 0);
}

TEST_F(NpcAiTick, HeldInBattleTakesThePoseEveryTick) {
    CharacterRecord& c = g_characters[NPC];
    c.march_state = 1000000;
    c.map_object = WALKER_ROW;
    g_map_objects[WALKER_ROW].picture = 2;  // facing left
    for (int k = 0; k < 3; ++k) {
        c.step_phase = 0;
        c.step_cell = 0;
        tick_npc_ai();
        EXPECT_EQ(c.step_phase, 270);
        EXPECT_EQ(c.step_cell, 10 + 10 * 64);
    }
    c.step_phase = 5;  // a motion under way is left alone
    tick_npc_ai();
    EXPECT_EQ(c.step_phase, 5);
}

// Work ends when the task is gone: the character is back in state 1 with its work cleared.
TEST_F(NpcAiTick, WorkEndsWithTheTask) {
    CharacterRecord& c = g_characters[NPC];
    c.state = CHARACTER_STATE_AT_WORK;
    set_character_ordered_work(c, 1);
    ticks(5);
    EXPECT_EQ(c.state, CHARACTER_STATE_NORMAL);
    EXPECT_EQ(character_ordered_work(c), 0);
}

TEST_F(NpcAiTick, OrdersStartWhenThePlaceCanPay) {
    struct Case {
        int kind, trait, gold, resource;
        bool starts;
    };
    const Case cases[] = {
        {101, 0, 5000, 50, true},  {101, 0, 4999, 50, false}, {106, 0, 2500, 50, true},
        {108, 0, 2499, 60, false}, {107, 41, 1750, 50, true}, {107, 41, 1749, 50, false},
        {102, 41, 3500, 50, true}, {106, 0, 9000, 49, false},
    };
    for (const Case& k : cases) {
        SetUp();
        CharacterRecord& c = g_characters[NPC];
        g_traits[NPC][3] = k.trait;
        g_area_places[TOWN].gold = k.gold;
        g_area_places[TOWN].resource = k.resource * 1000000;
        g_tasks[TASK].code = k.kind * 1000000 + 1;
        g_tasks[TASK].taker = NPC;
        g_tasks[TASK].report_location = c.location;
        c.task = TASK;
        g_clock_cycle31 = 0;
        EXPECT_EQ(order_work_cost(NPC, k.kind),
                  (k.kind >= 106 ? 2500 : 5000) * (k.trait == 41 ? 70 : 100) / 100);
        EXPECT_EQ(start_assigned_task(NPC), 1) << k.kind << " " << k.gold;
        EXPECT_EQ(c.state == CHARACTER_STATE_AT_WORK, k.starts) << k.kind << " " << k.gold;
        EXPECT_EQ(character_ordered_work(c), k.starts ? k.kind - 100 : 0);
        g_traits[NPC][3] = 0;
        TearDown();
    }
}

// A party at work is off the drawn map but still on its cell, as a load counts it: its
// cell keeps its count through the work and after it, whether the time passes on the field
// or while resting. (On the field, hiding the party once left its cell one short.)
TEST_F(NpcAiTick, APartyAtWorkStaysCountedOnItsCell) {
    for (int skipping : {0, 1}) {
        SCOPED_TRACE(skipping);
        SetUp();
        CharacterRecord& c = g_characters[NPC];
        MapCell& cell = g_area_cells[TOWN][10 + 10 * 64];
        cell.terrain = FLOOR * 1000000 + 1;
        g_area_places[TOWN].gold = 5000;
        g_area_places[TOWN].resource = 50 * 1000000;
        g_tasks[TASK].code = 101 * 1000000 + 1;
        g_tasks[TASK].taker = NPC;
        g_tasks[TASK].report_location = c.location;
        c.task = TASK;
        g_time_skipping = skipping;
        ASSERT_EQ(start_assigned_task(NPC), 1);
        ASSERT_EQ(c.state, CHARACTER_STATE_AT_WORK);
        EXPECT_EQ(cell.terrain % 1000, 1);
        c.task = 0;
        ticks(5);
        ASSERT_EQ(c.state, CHARACTER_STATE_NORMAL);
        EXPECT_EQ(cell.terrain % 1000, 1);
        g_time_skipping = 0;
        TearDown();
    }
}

TEST_F(NpcAiTick, ErrandsKeepToTheDaytime) {
    CharacterRecord& c = g_characters[NPC];
    c.location = 430 + 330 * 1024;  // a patrol on the world map
    g_tasks[TASK].code = 130 * 1000000;
    c.task = TASK;
    const int results[][2] = {{8, 0}, {9, 1}, {22, 1}, {23, 0}};
    for (const auto& r : results) {
        g_clock_hour = r[0];
        set_character_activity(c, ACTIVITY_IDLE);
        EXPECT_EQ(run_errand_task(NPC), r[1]) << "hour " << r[0];
    }
    for (int kind : {131, 132, 133}) {
        g_tasks[TASK].code = kind * 1000000;
        g_clock_hour = 23;
        EXPECT_EQ(run_errand_task(NPC), 0) << kind;
    }
}

TEST_F(NpcAiTick, TheRobberHuntStartsItsEventWithTheSpawnedRobberOnly) {
    CharacterRecord& hunter = g_characters[NPC];
    g_tasks[TASK].code = 133 * 1000000;
    g_tasks[TASK].target = OTHER;  // a place number in a real row: never the robber
    g_tasks[TASK].value = hunter.location;
    hunter.task = TASK;
    EXPECT_EQ(run_robber_hunt(NPC), 0);
    EXPECT_EQ(character_event_row(hunter), 0);

    g_characters[OTHER].removal_timer = TASK;  // the spawned robber
    g_characters[OTHER].location = town_code(11, 10);
    EXPECT_EQ(run_robber_hunt(NPC), 1);
    const int row = character_event_row(hunter);
    ASSERT_GT(row, 0);
    EXPECT_EQ(g_npc_events[row].kind, 3000000);
    EXPECT_EQ(g_npc_events[row].participants[0], NPC);
    EXPECT_EQ(g_npc_events[row].participants[1], OTHER);
    g_npc_events[row] = NpcEventRecord{};
}

// The walking step on the player's map: the jump past an obstacle from 10 blocked steps,
// the end of the walk at a wall, and the give-up at 20.
TEST_F(NpcAiTick, BlockedWalkersJumpOrGiveUp) {
    g_player = VIEWER;
    g_characters[VIEWER].location = town_code(1, 1);
    CharacterRecord& c = g_characters[NPC];
    auto walk = [&c](int blocked) {
        c.location = town_code(10, 10);
        c.step_cell = 0;
        c.step_phase = 0;
        set_character_activity(c, ACTIVITY_ROUTE);
        c.activity_target = 20 + 10 * 64;
        move_counter(NPC) = blocked;
        step_along_route(NPC);
    };
    g_area_cells[TOWN][11 + 10 * 64].object = WALL_OBJECT;
    walk(10);
    EXPECT_EQ(c.location, town_code(12, 10)) << "jumped over the blocked cell";
    EXPECT_EQ(c.step_cell, 0);

    g_area_cells[TOWN][12 + 10 * 64].terrain = 15 * 1000000;
    walk(10);
    EXPECT_EQ(c.location, town_code(10, 10));
    EXPECT_EQ(character_activity(c), 0) << "a wall ends the walk";

    walk(9);
    EXPECT_EQ(c.step_cell, 11 + 10 * 64) << "below 10 the step is simply tried";
    EXPECT_EQ(c.step_phase, 36);

    g_area_cells[TOWN][12 + 10 * 64].terrain = FLOOR * 1000000;
    walk(20);
    EXPECT_EQ(character_activity(c), 0) << "20 blocked steps: the route is given up";
    EXPECT_EQ(move_counter(NPC), 0);
    EXPECT_EQ(c.step_cell, 11 + 10 * 64) << "the step is still tried once";

    // Off the player's map the walking activity just ends.
    g_characters[VIEWER].location = 400 + 300 * 1024;
    walk(0);
    EXPECT_EQ(character_activity(c), 0);
    EXPECT_EQ(c.step_cell, 0);
}

}  // namespace
