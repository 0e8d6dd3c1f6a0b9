// The player and a companion walk on the sample world (the build's game folder) through
// the real field loop: from the fields south of リーベの町 up to its gate (discovery line and
// sound), the entry question answered はい (banner, music), up the street into the general
// store and out again, and down off the rim of the town back onto the world map. The
// screens along the way are saved as PNG files under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/map_actors.h"
#include "characters/sprites.h"
#include "field/model/location.h"
#include "field/model/places.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/movement.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/bgm.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOWN = 52;  // リーベの町
constexpr int COMPANION = 2;
constexpr int GATE_X = 470, GATE_Y = 360;
constexpr int START_Y = GATE_Y + 7;  // 224 px below the gate: not discovered yet
constexpr int STORE_DOOR_COLUMN = 16;

int world_cell(int x, int y) { return x + y * WORLD_MAP_WIDTH; }

struct Walk {
    std::vector<int> held;   // kit key held per pump (0 none)
    int question_pumps = 0;  // pumps seen while the entry question is open
    bool question_saved = false;
    bool arrival_saved = false;
    bool town_saved = false;
    bool banner_seen = false;
    int town_track = 0;
    int store_pumps = 0;
    int arrival_pumps = 0;
    int entered_store = 0;
    int left_store = 0;
    bool back_on_world = false;
    int st_before = 0;
    int discovery_location = 0;  // the player's cell when the discovery line appeared
    std::string out;
};

class WalkIntoTown : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        out_dir_ = world_.screens();
        test_support::SampleWorld::load(test_support::LOAD_MAP_PICTURES | test_support::LOAD_SOUNDS |
                                        test_support::LOAD_NEW_WORLD);
        std::memset(g_settings, 0, sizeof(int) * 52);
        // A fresh install: the colour and opacity words hold the built-in colours (all zero
        // would draw every window and box black and fully transparent).
        for (int word : SETTINGS_COLOUR_WORDS) g_settings[word] = SETTING_BUILT_IN_COLOUR;
        g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
        clear_message_log();
        g_clock_hour = 10;
        g_weather = WEATHER_CLEAR;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }

    // Player 1 and a companion (a copy of the player with another look) lead one party on
    // the world map below the town's gate.
    void set_up_party() {
        g_player = 1;
        std::memcpy(&g_characters[COMPANION], &g_characters[1], sizeof(CharacterRecord));
        std::memcpy(g_character_names[COMPANION], "ミア", sizeof("ミア"));
        g_characters[COMPANION].appearance = 3004005;
        g_characters[COMPANION].map_object = 0;
        for (int c : {1, COMPANION}) {
            CharacterRecord& ch = g_characters[c];
            ch.state = CHARACTER_STATE_NORMAL;
            ch.location = world_cell(GATE_X, START_Y);
            ch.party = 1;
            ch.needs = 0;
            ch.march_state = 0;
            ch.activity = 0;
            ch.step_counters = 70 * 1000;  // a few steps from the next ST point
            g_character_stats[c].current_st = 50;
            g_character_stats[c].max_st = 60;
            g_character_stats[c].current_hp = 100;
            g_character_stats[c].max_hp = 100;
        }
        std::memset(&g_parties[1], 0, sizeof g_parties[1]);
        g_parties[1].members[0] = 1;
        g_parties[1].members[1] = COMPANION;
        g_parties[1].count = 2;
        create_map_actor(1);
        create_map_actor(COMPANION);
        adjust_cell_occupancy(0, MAP_KIND_WORLD, world_cell(GATE_X, START_Y), 1);
        g_current_region = -1;
        g_player_map_kind = MAP_KIND_WORLD;
    }

    fs::path build_dir_;
    fs::path out_dir_;
};

int player_kind() {
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[1].location, map, kind, cell);
    return kind;
}

void save(const std::string& dir, const char* name) {
    std::string path = dir + "/" + name;
    EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
}

// The key the walker holds for the player's position; 0 for none.
int key_for_position(Walk& w) {
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[1].location, map, kind, cell);
    if (kind == MAP_KIND_WORLD) {
        if (w.left_store > 0) return 0;  // back outside: the walk is over
        return cell == world_cell(GATE_X, GATE_Y) ? 0 : KEY_INPUT_UP;
    }
    if (kind == MAP_KIND_AREA) {
        const int x = cell % AREA_MAP_WIDTH, y = cell / AREA_MAP_WIDTH;
        if (w.left_store == 0) {
            if (y > 30 && x == 32) return KEY_INPUT_UP;                   // up the main street
            if (y == 30 && x > STORE_DOOR_COLUMN) return KEY_INPUT_LEFT;  // along row 30
            if (x == STORE_DOOR_COLUMN) return KEY_INPUT_UP;              // to the store's door
            return 0;
        }
        return KEY_INPUT_DOWN;  // out of the store: down off the rim
    }
    // In the store: a look around, then back to its door.
    return w.store_pumps < 30 ? 0 : KEY_INPUT_DOWN;
}

}  // namespace

TEST_F(WalkIntoTown, FromTheFieldsIntoTheStoreAndOffTheRim) {
    set_up_party();
    ASSERT_EQ(g_area_places[TOWN].site, world_cell(GATE_X, GATE_Y));
    set_place_discovered(TOWN, 0);  // the town is still unknown to this party
    const int gate_link = g_world_cells[world_cell(GATE_X, GATE_Y)].link;
    ASSERT_GT(gate_link, 1000000);

    enter_location(-1, 1);
    EXPECT_EQ(g_screen_mode, SCREEN_WORLD_MAP);
    EXPECT_EQ(g_world_cells[world_cell(GATE_X, START_Y)].terrain % 1000, 1);

    // Sprites of the party and the soldier figure are built on entry.
    EXPECT_EQ(g_sprites_loaded[1], 1);
    EXPECT_EQ(g_sprites_loaded[COMPANION], 1);
    EXPECT_EQ(g_sprites_loaded[SOLDIER_FIGURE_CHARACTER], 1);

    Walk w;
    w.out = out_dir_.string();
    w.st_before = g_character_stats[1].current_st;
    headless::clear_sound_calls();
    int last_key = 0;
    int location_before = g_characters[1].location;
    headless::set_frame_limit(1500);
    headless::set_pump_callback([&](int, int) {
        const int loc = g_characters[1].location;
        // Discovery: remember where the line came up.
        if (w.discovery_location == 0 && is_place_discovered(TOWN)) w.discovery_location = loc;
        // The entry question: the party stands on the gate and the field waits for an answer.
        if (player_kind() == MAP_KIND_WORLD && loc == world_cell(GATE_X, GATE_Y) && w.left_store == 0 &&
            g_characters[1].step_cell == 0) {
            ++w.question_pumps;
            if (w.question_pumps == 4 && !w.question_saved) {
                save(w.out, "walk_doorway_question.png");
                w.question_saved = true;
            }
            headless::set_key(KEY_INPUT_RETURN, w.question_pumps == 5);
        }
        // The arrival on the town's map: the banner over the region fade, a few frames in.
        if (w.entered_store == 0 && g_entering_location == 0 && g_screen_mode == SCREEN_AREA_MAP &&
            ++w.arrival_pumps == 12) {
            save(w.out, "walk_arrival_frame.png");
            w.arrival_saved = true;
        }
        int kind_now = player_kind();
        // The place-name banner of the town and the town's music.
        if (g_map_effects[MAP_EFFECT_PLACE_BANNER_SLOT].kind == 9 &&
            g_map_effects[MAP_EFFECT_PLACE_BANNER_SLOT].param_a == gate_link)
            w.banner_seen = true;
        if (kind_now == MAP_KIND_AREA && g_entering_location == 0 && w.town_track == 0)
            w.town_track = g_bgm_channels[BGM_CHANNEL_AREA_MAP].track;
        if (kind_now == MAP_KIND_AREA && w.left_store == 0 && !w.town_saved &&
            loc % 10000 == 32 + 45 * AREA_MAP_WIDTH) {
            save(w.out, "walk_town.png");
            w.town_saved = true;
        }
        if (g_screen_mode == SCREEN_INTERIOR && g_entering_location == 0 && ++w.store_pumps == 25)
            save(w.out, "walk_store.png");
        if (kind_now == MAP_KIND_INTERIOR && w.entered_store == 0) w.entered_store = 1;
        if (w.entered_store == 1 && kind_now == MAP_KIND_AREA && w.left_store == 0) w.left_store = 1;
        if (w.left_store == 1 && kind_now == MAP_KIND_WORLD) {
            w.back_on_world = true;
            headless::release_all_keys();
            headless::request_quit();
            return;
        }
        int key = key_for_position(w);
        if (key != last_key) {
            if (last_key != 0) headless::set_key(last_key, false);
            if (key != 0) headless::set_key(key, true);
            last_key = key;
        }
        (void)location_before;
    });

    g_scene = SCENE_FIELD;
    run_field_scene();
    headless::set_pump_callback(nullptr);
    ASSERT_FALSE(headless::frame_limit_hit())
        << "the walk never ended; player at " << g_characters[1].location;

    // Discovery on the cell 5 cells (160 px) below the gate, with its line and sound.
    EXPECT_TRUE(is_place_discovered(TOWN));
    EXPECT_EQ(w.discovery_location, world_cell(GATE_X, GATE_Y + 5));
    bool discovery_line = false;
    for (int i = 0; i < MESSAGE_LOG_LINES; ++i)
        if (std::strstr(g_message_log[i], "リーベの町を発見しました。") != nullptr) discovery_line = true;
    EXPECT_TRUE(discovery_line);
    bool se95 = false;
    for (const auto& c : headless::sound_calls())
        if (c.kind == headless::SoundCall::PLAY && c.handle == g_sound_effects[SE_DISCOVERY]) se95 = true;
    EXPECT_TRUE(se95);

    // The question was asked and answered, the banner ran, the store was entered and left.
    EXPECT_GE(w.question_pumps, 5);
    EXPECT_TRUE(w.question_saved);
    EXPECT_TRUE(w.arrival_saved);
    EXPECT_TRUE(w.banner_seen);
    EXPECT_GT(w.town_track, 0);
    EXPECT_EQ(w.entered_store, 1);
    EXPECT_EQ(w.left_store, 1);
    ASSERT_TRUE(w.back_on_world);

    // Off the rim: both back at the town's site on the world map, one party on the cell.
    EXPECT_EQ(g_characters[1].location, world_cell(GATE_X, GATE_Y));
    EXPECT_EQ(g_characters[COMPANION].location, g_characters[1].location);
    EXPECT_EQ(g_screen_mode, SCREEN_WORLD_MAP);
    EXPECT_EQ(g_world_cells[world_cell(GATE_X, GATE_Y)].terrain % 1000, 1);
    EXPECT_EQ(g_world_cells[world_cell(GATE_X, START_Y)].terrain % 1000, 0);
    // Every area cell the party crossed was left again: what the town's cells still count are
    // the parties of the world's people standing there (a lord raising his escort on the way).
    int area_parties = 0;
    for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) area_parties += g_area_cells[TOWN][cell].terrain % 1000;
    int town_parties = 0;
    for (int c = 2; c <= CHARACTER_LAST; ++c)
        if (c != COMPANION && g_characters[c].state == 1 && g_characters[c].party == c &&
            g_characters[c].location / 10000 == 100 + TOWN)
            ++town_parties;
    EXPECT_EQ(area_parties, town_parties);
    // Stamina: the walk cost both members ST.
    EXPECT_LT(g_character_stats[1].current_st, w.st_before);
    EXPECT_LT(g_character_stats[COMPANION].current_st, w.st_before);
    // The leader's walker follows him and rests idle.
    const int walker = g_characters[1].map_object;
    ASSERT_GT(walker, 0);
    EXPECT_EQ(g_map_objects[walker].location, g_characters[1].location);
    EXPECT_EQ(map_object_class(g_map_objects[walker]), MAP_OBJECT_CHARACTER);
    EXPECT_EQ(g_map_objects[walker].link, 1);
}
