// The act key ahead of the player in a town of the sample world: an unlocked door opens, a
// locked door without its key stays shut, an empty chest is gone, several people are offered
// by name before anything else, and the act key with nothing to do ahead lets its lock go.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "act_key.h"
#include "characters/map_actors.h"
#include "field/model/location.h"
#include "field/scene/contact.h"
#include "field/scene/map_views.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/notice_trace.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace {

constexpr int TOWN = 52;  // リーベの町
constexpr int OBJECT = 79010;

class ActKeyFixtures : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
        test_support::SampleWorld::load(test_support::LOAD_MAP_PICTURES | test_support::LOAD_NEW_WORLD);
        std::memset(g_settings, 0, sizeof(int) * SETTINGS_WORD_COUNT);
        for (int w : SETTINGS_COLOUR_WORDS) g_settings[w] = SETTING_BUILT_IN_COLOUR;
        headless::set_frame_limit(600);
        clear_message_log();
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_close_menus = 0;
        g_quit_requested = 0;
    }
    // The player stands in the town at `cell`, his walker facing up.
    static void stand_facing_up(int cell) {
        test_support::place_player_in_area(TOWN, cell % AREA_MAP_WIDTH, cell / AREA_MAP_WIDTH);
        CharacterRecord& ch = g_characters[1];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.party = 1;
        ch.march_state = ch.activity = ch.task = 0;
        ch.act_lock = ch.step_cell = ch.step_phase = ch.event_link = ch.busy_countdown = 0;
        create_map_actor(1);
        set_actor_location(ch.map_object, MAP_KIND_AREA, cell, TOWN);
        MapObjectRecord& walker = g_map_objects[ch.map_object];
        walker.picture = walker.picture / 1000 * 1000;
        g_scene = SCENE_FIELD;
    }
    // A fixture of a subtype on the cell, the cell's object.
    static MapObjectRecord& fixture(int cell, int subtype, int lock) {
        MapObjectRecord& o = g_map_objects[OBJECT];
        o = MapObjectRecord{};
        o.code = MAP_OBJECT_FIXTURE * 1000000 + subtype * 1000 + lock;
        o.location = make_location(MAP_KIND_AREA, cell, TOWN);
        MapCell& c = g_area_cells[TOWN][cell];
        c.object = OBJECT;
        c.terrain = 14 * 1000000;
        c.link = 0;
        return o;
    }
};

constexpr int HERE = 40 * AREA_MAP_WIDTH + 20;
constexpr int AHEAD = HERE - AREA_MAP_WIDTH;

TEST_F(ActKeyFixtures, DoorsOpenUnlessTheirKeyIsMissing) {
    stand_facing_up(HERE);
    fixture(AHEAD, 1, 0);
    field_test::press_act_key();
    const MapObjectRecord& door = g_map_objects[OBJECT];
    EXPECT_EQ(map_object_class(door), MAP_OBJECT_RESIDENT);  // open until the next object update
    EXPECT_EQ(map_object_subtype(door), 1);
    EXPECT_EQ(g_area_cells[TOWN][AHEAD].object, 0);  // no longer blocks the cell

    stand_facing_up(HERE);
    fixture(AHEAD, 11, 3);  // lock 3: the player holds no such key
    field_test::press_act_key();
    EXPECT_EQ(map_object_class(g_map_objects[OBJECT]), MAP_OBJECT_FIXTURE);
    EXPECT_EQ(g_area_cells[TOWN][AHEAD].object, OBJECT);
}

TEST_F(ActKeyFixtures, AnEmptyChestIsLoggedAndRemoved) {
    stand_facing_up(HERE);
    fixture(AHEAD, 50, 0);
    field_test::press_act_key();
    EXPECT_EQ(test_support::logged("カラだった…。"), 1);
    EXPECT_EQ(g_map_objects[OBJECT].code, 0);
    EXPECT_EQ(g_area_cells[TOWN][AHEAD].object, 0);
}

TEST_F(ActKeyFixtures, NothingToDoAheadLetsTheLockGo) {
    stand_facing_up(20);  // the top row: no cell ahead
    const int flips = headless::flip_count();
    field_test::press_act_key();
    EXPECT_EQ(g_characters[1].act_lock, 0);  // free for the next press
    EXPECT_EQ(headless::flip_count(), flips);
    // Nobody, no fixture and nothing to gather ahead: the lock is let go too.
    stand_facing_up(HERE);
    MapCell& ahead = g_area_cells[TOWN][AHEAD];
    ahead.object = 0;
    ahead.terrain = 14 * 1000000;
    ahead.resource_point = 0;
    g_area_cells[TOWN][HERE].resource_point = 0;
    field_test::press_act_key();
    EXPECT_EQ(g_characters[1].act_lock, 0);
}

std::vector<std::string> g_questions;
void record_question(const char* text) { g_questions.emplace_back(text); }

TEST_F(ActKeyFixtures, SeveralPeopleAheadAreOfferedByNameBeforeTheFixture) {
    // 40 stands ahead at rest; 41 stands there too, leading one side of a battle against 42.
    stand_facing_up(HERE);
    fixture(AHEAD, 1, 0);  // a door under them
    const int ahead = make_location(MAP_KIND_AREA, AHEAD, TOWN);
    for (int c : {40, 41, 42}) {
        CharacterRecord& ch = g_characters[c];
        ch = CharacterRecord{};
        ch.state = CHARACTER_STATE_NORMAL;
        ch.party = c;
        ch.location = c == 42 ? 0 : ahead;
        std::snprintf(g_character_names[c], NAME_BYTES, "Person%d", c);
    }
    for (int c : {41, 42}) g_characters[c].march_state = 1000000;
    field_test::start_encounter(41, 42);
    g_questions.clear();
    g_notice_trace = record_question;

    // "話す": Down to 41, who is asked about; "いいえ".
    test_support::PumpScript s(6);
    s.shot(world_.screens() / "act_key_talk_menu.png");
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_E);
    s.install(100);
    field_test::press_act_key();
    ASSERT_EQ(g_questions.size(), 1u);
    EXPECT_EQ(g_questions[0], "Person41はPerson42と交戦中です、加勢しますか？");
    EXPECT_EQ(map_object_class(g_map_objects[OBJECT]), MAP_OBJECT_FIXTURE);  // the door stays shut

    // A cancelled choice still counts as done: the door is not used either.
    g_characters[1].act_lock = 0;
    test_support::PumpScript cancel(6);
    cancel.key(KEY_INPUT_E);
    cancel.install(100);
    field_test::press_act_key();
    EXPECT_EQ(g_questions.size(), 1u);
    EXPECT_EQ(map_object_class(g_map_objects[OBJECT]), MAP_OBJECT_FIXTURE);
    g_notice_trace = nullptr;
    g_battles[200] = BattleRecord{};
    std::memset(&g_battle_sides[200], 0, sizeof(BattleSideRecord) * 2);
}

}  // namespace
