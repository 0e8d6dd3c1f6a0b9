// Record and table sizes of the map object, battle, talk, government and
// route tables: each must match the bytes the world, master and save files
// hold, because those files are raw dumps of the tables.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/government.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "state/world_ai.h"

namespace {

struct SizeCase {
    const char* what;
    std::size_t actual;
    std::size_t expected;
};

TEST(StateTablesBSizes, RecordsAndTablesMatchTheirFiles) {
    const SizeCase cases[] = {
        // map objects and effects
        {"MapObjectRecord", sizeof(MapObjectRecord), 48},
        {"g_map_objects (mobj.dat, bdata05.dat)", sizeof(g_map_objects), 3840096},
        {"MapEffectRecord", sizeof(MapEffectRecord), 208},
        {"g_map_effects", sizeof(g_map_effects), 300 * 208},
        // battles
        {"BattleRecord", sizeof(BattleRecord), 208},
        {"g_battles (ddata00.dat)", sizeof(g_battles), 62816},
        {"BattleUnitRecord", sizeof(BattleUnitRecord), 208},
        {"BattleSideRecord", sizeof(BattleSideRecord), 5616},
        {"g_battle_sides (ddata01.dat)", sizeof(g_battle_sides), 1696032},
        {"BattleGridCellRecord", sizeof(BattleGridCellRecord), 48},
        {"g_battle_grid", sizeof(g_battle_grid), 50 * 48},
        {"HitResultRecord", sizeof(HitResultRecord), 88},
        {"g_hit_results", sizeof(g_hit_results), 100 * 88},
        {"g_chain_arts", sizeof(g_chain_arts), 2 * 52 * 50 * 4},
        {"g_chain_bonus", sizeof(g_chain_bonus), 2 * 52 * 40 * 4},
        {"BattleObjectRecord", sizeof(BattleObjectRecord), 44 * 4},
        {"g_battle_objects", sizeof(g_battle_objects), 3000 * 44 * 4},
        {"g_battle_banner_texts", sizeof(g_battle_banner_texts), 30 * 128},
        // bubbles, events and tasks
        {"SpeechBubbleRecord", sizeof(SpeechBubbleRecord), 88},
        {"g_speech_bubbles", sizeof(g_speech_bubbles), 100 * 88},
        {"g_speech_bubble_texts", sizeof(g_speech_bubble_texts), 100 * 256},
        {"g_story_flags (ldata00.dat)", sizeof(g_story_flags), 1208},
        {"NpcEventRecord", sizeof(NpcEventRecord), 88},
        {"g_npc_events (idata00.dat)", sizeof(g_npc_events), 44176},
        {"TaskRecord", sizeof(TaskRecord), 128},
        {"g_tasks (fdata00.dat)", sizeof(g_tasks), 1280256},
        {"g_task_titles (fdata01.dat)", sizeof(g_task_titles), 320064},
        {"g_task_texts (fdata02.dat)", sizeof(g_task_texts), 1280256},
        {"g_player_task_list", sizeof(g_player_task_list), 10 * 4},
        // government
        {"PlaceEconomyRecord", sizeof(PlaceEconomyRecord), 32 * 4},
        {"g_place_economy", sizeof(g_place_economy), 602 * 32 * 4},
        {"FactionStatsRecord", sizeof(FactionStatsRecord), 12 * 4},
        {"g_faction_stats", sizeof(g_faction_stats), 3002 * 12 * 4},
        {"g_rulers", sizeof(g_rulers), 250 * 4},
        {"g_place_interiors", sizeof(g_place_interiors), 602 * 22 * 4},
        {"g_place_residents", sizeof(g_place_residents), 602 * 102 * 4},
        {"g_place_stores", sizeof(g_place_stores), 602 * 1002 * 4},
        {"OfficerJobRecord", sizeof(OfficerJobRecord), 48},
        {"g_officer_jobs (jdata00.dat)", sizeof(g_officer_jobs), 1002 * 48},
        {"SoldierUnitRecord", sizeof(SoldierUnitRecord), 28},
        {"g_soldier_units (cmdata00.dat, gdata00.dat)", sizeof(g_soldier_units), 1120056},
        {"UnitTypeRecord", sizeof(UnitTypeRecord), 208},
        {"g_unit_types (endata00.dat)", sizeof(g_unit_types), 73216},
        {"g_unit_type_names (endata01.dat)", sizeof(g_unit_type_names), 352 * 32},
        {"g_unit_type_animations (anip00.dat)", sizeof(g_unit_type_animations), 352 * 104 * 4},
        {"MaterialListRecord", sizeof(MaterialListRecord), 100 * 3 * 4},
        // routes
        {"RoadRecord", sizeof(RoadRecord), 808},
        {"g_roads (mrt.dat)", sizeof(g_roads), 81204 * 4},
        {"AreaRouteList", sizeof(AreaRouteList), 2408},
        {"g_area_route_nodes (idrt.dat)", sizeof(g_area_route_nodes), 362404 * 4},
        {"InteriorRouteList", sizeof(InteriorRouteList), 648},
        {"g_interior_route_nodes (hdrt.dat)", sizeof(g_interior_route_nodes), 194724 * 4},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}

// The packed codes read through the accessors: unit type and owner of a
// soldier unit (base 10000), class and subtype of a map object, kind, rank and
// state of a task.
TEST(StateTablesBDigitGroups, AccessorsSplitThePackedCodes) {
    struct UnitCase {
        int type_owner, type, owner;
    };
    const UnitCase units[] = {
        {90025, 9, 25},      // a character's unit of type 9
        {915050, 91, 5050},  // garrison of place 50 (5000 + 50)
        {3494999, 349, 4999},
        {0, 0, 0},
    };
    for (const UnitCase& c : units) {
        SoldierUnitRecord u{};
        u.type_owner = c.type_owner;
        EXPECT_EQ(soldier_unit_type(u), c.type) << c.type_owner;
        EXPECT_EQ(soldier_unit_owner(u), c.owner) << c.type_owner;
    }

    MapObjectRecord o{};
    o.code = 1050007;       // a treasure chest (class 1, subtype 50) in state 7
    o.picture = 333002001;  // picture 333, layer 2, flipped
    EXPECT_EQ(map_object_class(o), MAP_OBJECT_FIXTURE);
    EXPECT_EQ(map_object_subtype(o), 50);
    EXPECT_EQ(map_object_picture(o), 333);
    EXPECT_EQ(map_object_layer(o), 2);

    TaskRecord t{};
    t.code = 133012001;
    EXPECT_EQ(task_kind(t), TASK_KIND_ERRAND_ROBBER_HUNT);
    EXPECT_EQ(task_rank(t), 12);
    EXPECT_EQ(task_state(t), TASK_STATE_REPORT);

    NpcEventRecord e{};
    e.kind = 2004000;  // envoy declaring war
    EXPECT_EQ(npc_event_type(e), NPC_EVENT_ENVOY);
    EXPECT_EQ(npc_event_subtype(e), 4);
}

class StateBattleUnitLookup : public ::testing::Test {
  protected:
    void SetUp() override { std::memset(g_battle_sides, 0, sizeof(g_battle_sides)); }
    void TearDown() override { std::memset(g_battle_sides, 0, sizeof(g_battle_sides)); }
};

TEST_F(StateBattleUnitLookup, FindsOccupiedSlotsOnly) {
    g_battle_sides[1].slots[0].character = 7;
    g_battle_sides[301].slots[24].character = 9;
    g_battle_sides[2].slots[25].character = 11;  // slot 25 is never a unit

    ASSERT_NE(find_battle_unit(10000), nullptr);
    EXPECT_EQ(find_battle_unit(10000)->character, 7);
    ASSERT_NE(find_battle_unit(3010024), nullptr);
    EXPECT_EQ(find_battle_unit(3010024)->character, 9);

    const int rejected[] = {
        0,        // no unit
        -10000,   // negative code
        9999,     // side row 0
        10001,    // empty slot of an existing side
        20025,    // slot 25 beyond the fighting slots
        10099,    // slot number that would run into the next side
        3020000,  // side row 302 is past the table
        2147483647,
    };
    for (int code : rejected) {
        EXPECT_EQ(find_battle_unit(code), nullptr) << code;
    }
}

}  // namespace
