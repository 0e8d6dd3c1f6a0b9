// The scenes of the manor and the tower as the world tick runs them: when each comes, what
// it leaves behind (flags, rewards, the companion's party, the stone lifted), and the final
// fights won and lost with the battle's result pinned.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle_setup.h"
#include "characters/character_tables.h"
#include "characters/relations.h"
#include "field/model/location.h"
#include "state/talk.h"
#include "talk/scripted_events.h"
#include "talk/spot_events.h"
#include "talk/story_flags.h"
#include "talk/story_rules.h"
#include "talk/story_scenes.h"
#include "talk_fixture.h"
#include "items/chests.h"
#include "items/item_value.h"

namespace {

using namespace talk_test;

int story_area(int map, int cell) { return 1000000 + map * 10000 + cell; }

struct BattleCall {
    int a, b, type, music;
};
int g_pinned_result = 1;
std::vector<BattleCall> g_battle_calls;
int pinned_battle(int a, int b, int type, int music) {
    g_battle_calls.push_back({a, b, type, music});
    return g_pinned_result;
}

class StoryScenes : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        std::memset(g_story_flags, 0, sizeof g_story_flags);
        std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
        // Nobody stands on the world map (the counts of its cells are what a walk out checks).
        for (MapCell& cell : g_world_cells) cell.terrain -= cell.terrain % 1000;
        for (int c = 0; c < 40; ++c)
            for (int d = 0; d < 40; ++d) g_relations[c][d] = make_relation_cell(AFFINITY_NEUTRAL, 0, 0);
        for (int t : {GHOST_UNIT_TYPE, TOWER_MONSTER_UNIT_TYPE, MANOR_CREATURE_UNIT_TYPE}) {
            std::memset(&g_unit_types[t], 0, sizeof g_unit_types[t]);
            g_unit_types[t].level = 10;
            g_unit_types[t].base_hp = 100;
        }
        for (int m = HAUNTED_MANOR_MAP; m <= TOWER_TOP; ++m) {
            std::memset(g_area_cells[m], 0, sizeof g_area_cells[m]);
            for (int c = 0; c < AREA_MAP_CELLS; ++c) g_area_cells[m][c].terrain = 14 * 1000000;  // floor
            g_area_places[m].kind = PLACE_KIND_DUNGEON;
        }
        items_test::define_type(TOWER_REWARD_ITEM_TYPE, ITEM_KIND_OTHER, 500);
        items_test::define_type(KEY_ITEM_TYPE, ITEM_KIND_OTHER, 10);
        // The companion waits on the tower's first map, his friend stands as stone above.
        items_test::make_character(COMPANION, COMPANION);
        g_parties[COMPANION].members[0] = COMPANION;
        g_parties[COMPANION].count = 1;
        g_characters[COMPANION].location = story_area(TOWER_ENTRY_MAP, COMPANION_WAITING_CELL);
        items_test::make_character(STONE_FRIEND, STONE_FRIEND);
        g_parties[STONE_FRIEND].members[0] = STONE_FRIEND;
        g_parties[STONE_FRIEND].count = 1;
        g_characters[STONE_FRIEND].location = story_area(TOWER_TOP, 300);
        set_character_status(STONE_FRIEND, STATUS_STONE, 49);
        g_characters[STONE_FRIEND].grey_sprite = 1;
        g_battle_calls.clear();
        g_pinned_result = 1;
        g_story_battle = pinned_battle;
        headless::set_pump_callback(
            [](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 4 == 2); });
    }
    void TearDown() override {
        g_story_battle = start_encounter_battle;
        headless::set_pump_callback(nullptr);
        std::memset(g_story_flags, 0, sizeof g_story_flags);
        std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
        TalkTest::TearDown();
    }

    // The player steps on a cell and the world tick runs.
    static void step_on(int map, int cell) {
        const int code = map == 0 ? cell : story_area(map, cell);
        for (int c : {LEADER, SECOND, THIRD}) g_characters[c].location = code;
        g_player_map_kind = map == 0 ? MAP_KIND_WORLD : MAP_KIND_AREA;
        check_scripted_events();
    }
    static int live(int unit_type) {
        int n = 0;
        for (int c = 1; c <= CHARACTER_LAST; ++c) n += is_live_creature(c, unit_type);
        return n;
    }
    static bool companion_in_party() {
        for (int s = 0; s < PARTY_SLOTS; ++s)
            if (g_parties[LEADER].members[s] == COMPANION) return true;
        return false;
    }
    static int item_of_type(int type) {
        for (int i = 1; i < ITEM_ROWS; ++i)
            if (g_items[i].type == type) return i;
        return 0;
    }
    static int stone(int c) { return get_character_status(c, STATUS_STONE); }
};

int g_ghost_cell_count_seen = 0;

TEST_F(StoryScenes, ManorGhostWarnsOnceAndComments) {
    step_on(HAUNTED_MANOR_MAP, 3000);
    EXPECT_EQ(story_flag(STORY_MANOR_WARNED), 0);
    g_area_cells[HAUNTED_MANOR_MAP][MANOR_WARNING_GHOST_CELL].terrain += 1;  // another party stands there
    g_ghost_cell_count_seen = 0;
    headless::set_pump_callback([](int pump, int) {
        headless::set_key(KEY_INPUT_RETURN, pump % 4 == 2);
        const int n = g_area_cells[HAUNTED_MANOR_MAP][MANOR_WARNING_GHOST_CELL].terrain % 1000;
        if (n > g_ghost_cell_count_seen) g_ghost_cell_count_seen = n;
    });
    step_on(HAUNTED_MANOR_MAP, MANOR_WARNING_CELLS[1]);
    EXPECT_EQ(story_flag(STORY_MANOR_WARNED), 1);
    EXPECT_EQ(live(GHOST_UNIT_TYPE), 0);  // the ghost vanished again
    EXPECT_EQ(g_characters[500].state, 0);
    // His cell counted him while he stood there, and only him: a party standing there too is
    // still counted once he is gone.
    EXPECT_EQ(g_ghost_cell_count_seen, 2);
    EXPECT_EQ(g_area_cells[HAUNTED_MANOR_MAP][MANOR_WARNING_GHOST_CELL].terrain % 1000, 1);

    // On map 305 the ghost notices item 238 wherever the player stands, once.
    step_on(MANOR_INNER_MAP, 2000);
    EXPECT_EQ(story_flag(STORY_KEY_COMMENTED), 0);
    give(LEADER, KEY_ITEM_TYPE, true);  // in the party's bag, settled
    step_on(MANOR_INNER_MAP, 2000);
    EXPECT_EQ(story_flag(STORY_KEY_COMMENTED), 1);
    EXPECT_EQ(live(GHOST_UNIT_TYPE), 0);

    // Held in an activity: nothing happens on the warning's cell.
    g_story_flags[0] = 0;
    set_character_activity(g_characters[LEADER], 2);
    step_on(HAUNTED_MANOR_MAP, MANOR_WARNING_CELLS[0]);
    EXPECT_EQ(story_flag(STORY_MANOR_WARNED), 0);
}

TEST_F(StoryScenes, GhostLordMayBeFoughtAgainAfterADefeat) {
    g_area_places[MANOR_PLACE].kind = PLACE_KIND_DUNGEON;
    g_pinned_result = 2;
    step_on(HAUNTED_MANOR_MAP, MANOR_GHOST_LORD_TRIGGER);
    ASSERT_EQ(g_battle_calls.size(), 1u);
    EXPECT_EQ(g_battle_calls[0].a, LEADER);
    EXPECT_EQ(g_battle_calls[0].type, 2);  // no escape
    EXPECT_EQ(live(GHOST_UNIT_TYPE), 0);
    EXPECT_EQ(story_flag(STORY_MANOR_GHOST_BEATEN), 0);
    EXPECT_EQ(hundreds_pair(g_area_places[MANOR_PLACE].flags), 0);

    g_pinned_result = 1;
    const int fame = g_characters[LEADER].fame_evil;
    step_on(HAUNTED_MANOR_MAP, MANOR_GHOST_LORD_TRIGGER);
    ASSERT_EQ(g_battle_calls.size(), 2u);
    EXPECT_EQ(story_flag(STORY_MANOR_GHOST_BEATEN), 1);
    EXPECT_EQ(hundreds_pair(g_area_places[MANOR_PLACE].flags), 1);
    EXPECT_GT(g_characters[LEADER].fame_evil, fame);
    EXPECT_EQ(live(GHOST_UNIT_TYPE), 0);
    step_on(HAUNTED_MANOR_MAP, MANOR_GHOST_LORD_TRIGGER);  // done for good
    EXPECT_EQ(g_battle_calls.size(), 2u);
}

TEST_F(StoryScenes, CompanionJoinsLeavesOnTheWorldMapAndRejoins) {
    // His waiting cell counts his party and another one standing there.
    auto waiting = [] { return g_area_cells[TOWER_ENTRY_MAP][COMPANION_WAITING_CELL].terrain % 1000; };
    g_area_cells[TOWER_ENTRY_MAP][COMPANION_WAITING_CELL].terrain += 2;
    step_on(TOWER_ENTRY_MAP, COMPANION_MEETING_CELLS[0]);
    EXPECT_TRUE(companion_in_party());
    EXPECT_EQ(story_flag(STORY_COMPANION_MET), 1);
    EXPECT_EQ(waiting(), 1);

    step_on(0, 5000);  // out on the world map: he goes back to wait
    EXPECT_FALSE(companion_in_party());
    EXPECT_EQ(g_characters[COMPANION].party, COMPANION);
    EXPECT_EQ(g_characters[COMPANION].location, story_area(TOWER_ENTRY_MAP, COMPANION_WAITING_CELL));
    // His count went with him: back on the waiting cell, none left on the world map.
    EXPECT_EQ(waiting(), 2);
    int on_world = 0;
    for (int cell = 0; cell < WORLD_MAP_CELLS; ++cell)
        on_world += find_map_cell(0, MAP_KIND_WORLD, cell)->terrain % 1000;
    EXPECT_EQ(on_world, 0);

    step_on(TOWER_ENTRY_MAP, COMPANION_MEETING_CELLS[1]);  // a short greeting
    EXPECT_TRUE(companion_in_party());

    // The floors speak once each.
    step_on(TOWER_FLOOR_1, PURPOSE_CELL);
    step_on(TOWER_FLOOR_2, HISTORY_CELL);
    step_on(TOWER_TOP, DANGER_CELLS[0]);
    EXPECT_EQ(g_story_flags[1], 11110);
}

TEST_F(StoryScenes, FullPartyLeavesTheCompanionWaiting) {
    for (int s = 3; s <= 5; ++s) g_parties[LEADER].members[s] = 100 + s;
    step_on(TOWER_ENTRY_MAP, COMPANION_MEETING_CELLS[0]);
    EXPECT_FALSE(companion_in_party());
    EXPECT_EQ(story_flag(STORY_COMPANION_MET), 0);
}

TEST_F(StoryScenes, LostTowerFightRemovesTheMonsterForGood) {
    step_on(TOWER_ENTRY_MAP, COMPANION_MEETING_CELLS[0]);
    step_on(TOWER_TOP, 100);
    run_spot_event();
    ASSERT_EQ(live(TOWER_MONSTER_UNIT_TYPE), 1);
    g_pinned_result = 2;
    step_on(TOWER_TOP, TOWER_FIGHT_CELLS[0]);
    ASSERT_EQ(g_battle_calls.size(), 1u);
    EXPECT_EQ(g_battle_calls[0].music, 17);
    EXPECT_EQ(live(TOWER_MONSTER_UNIT_TYPE), 0);
    EXPECT_EQ(story_flag(STORY_TOWER_FIGHT_BEGUN), 1);
    EXPECT_EQ(stone(STONE_FRIEND), 49);
    run_spot_event();  // no monster comes back, the scene is gone
    step_on(TOWER_TOP, TOWER_FIGHT_CELLS[1]);
    EXPECT_EQ(live(TOWER_MONSTER_UNIT_TYPE), 0);
    EXPECT_EQ(g_battle_calls.size(), 1u);
}

TEST_F(StoryScenes, WonTowerFightEndsTheStory) {
    g_area_places[TOWER_PLACE_ROW].kind = PLACE_KIND_DUNGEON;
    step_on(TOWER_ENTRY_MAP, COMPANION_MEETING_CELLS[0]);
    step_on(TOWER_TOP, 100);
    run_spot_event();
    step_on(TOWER_TOP, TOWER_FIGHT_CELLS[1]);
    ASSERT_EQ(g_battle_calls.size(), 1u);
    EXPECT_EQ(live(TOWER_MONSTER_UNIT_TYPE), 0);
    EXPECT_EQ(stone(STONE_FRIEND), 0);
    EXPECT_EQ(g_characters[STONE_FRIEND].grey_sprite, 0);
    const int reward = item_of_type(TOWER_REWARD_ITEM_TYPE);
    ASSERT_GT(reward, 0);
    EXPECT_EQ(g_map_objects[g_items[reward].owner].location, story_area(TOWER_TOP, TOWER_MONSTER_CELL));
    EXPECT_FALSE(companion_in_party());
    EXPECT_EQ(story_flag(STORY_TOWER_ENDED), 1);
    EXPECT_EQ(story_flag(STORY_TOWER_MONSTER_BEATEN), 1);
    EXPECT_EQ(hundreds_pair(g_area_places[TOWER_PLACE_ROW].flags), 1);
    for (int c : {COMPANION, STONE_FRIEND}) {
        EXPECT_EQ(get_character_status(c, STATUS_ENC), STORY_ENC_AFTER_TOWER);
        EXPECT_EQ(g_characters[c].stay, 0);
        EXPECT_GT(relation_affinity(g_relations[c][LEADER]), AFFINITY_NEUTRAL + 100);
    }
    step_on(0, 5000);  // the story is over: he stays where he is
    EXPECT_EQ(g_characters[COMPANION].party, COMPANION);
}

TEST(StoryLines, EveryScenesLinesAreThere) {
    const int expected[STORY_SCENE_COUNT] = {1, 1, 4, 1, 1, 4, 1, 1, 2, 3, 3, 1, 2, 1, 14};
    for (int s = 0; s < STORY_SCENE_COUNT; ++s) {
        int count = 0;
        story_lines(static_cast<StoryScene>(s), count);
        EXPECT_EQ(count, expected[s]) << s;
    }
}

}  // namespace
