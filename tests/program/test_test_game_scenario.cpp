// The developer test game on the sample world (the build's game folder), as the option
// --test-game starts it: character 52 and his party in リーベの町, walking through the real
// field loop with the developer keys 1, 5 and 8; the labels beside the player at the town's
// rim, at a door, by a training dummy and a bed and at the town's gate on the world map; and
// the nearby information screen pointing a leader one cell off the gate, whose party list
// opens his character sheet. The screens are saved as PNG files under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "field/model/location.h"
#include "field/scene/cell_labels.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_views.h"
#include "field/scene/nearby_info.h"
#include "kit_headless.h"
#include "program/developer_starts.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/test_harness.h"
#include "shell/vocabulary.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOWN = 52;  // リーベの町
constexpr int LEADER = 52;
constexpr int GATE = 470 + 360 * WORLD_MAP_WIDTH;
constexpr int OTHER_LEADER = 31;  // a ruler standing one cell off the gate
constexpr int TRAINING_DOOR_COLUMN = 48;
constexpr int HOUSE_DOOR_COLUMN = 56;
constexpr int DOOR_ROW = 28;

int area(int cell) { return 1000000 + TOWN * 10000 + cell; }
int area_cell(int x, int y) { return x + y * AREA_MAP_WIDTH; }
int interior_of_door(int column) {
    int map = 0, kind = 0, cell = 0;
    decode_location(g_area_cells[TOWN][area_cell(column, DOOR_ROW)].link, map, kind, cell);
    return kind == MAP_KIND_INTERIOR ? map : 0;
}

std::vector<std::string> label_texts() {
    CellLabel labels[CELL_LABEL_CELLS];
    const int n = collect_cell_labels(labels);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.emplace_back(labels[i].text);
    return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

int plays_of(int effect) {
    int n = 0;
    for (const auto& c : headless::sound_calls())
        if (c.kind == headless::SoundCall::PLAY && c.handle == g_sound_effects[effect]) ++n;
    return n;
}

class TestGameScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        screens_ = world_.screens().string();
        test_support::SampleWorld::load(test_support::LOAD_SOUNDS | test_support::LOAD_VOCABULARY |
                                        test_support::LOAD_MASTER_DATA);
        test_support::SampleWorld::reset_run_state();
        for (int& w : g_settings) w = 0;
        for (int w : SETTINGS_COLOUR_WORDS) g_settings[w] = SETTING_BUILT_IN_COLOUR;
        g_settings[SETTING_SE_VOLUME] = 100;
        // What run_game does for the option: the switches cleared, then the start mode and
        // the hot keys set.
        for (int& w : g_developer_switches) w = 0;
        g_developer_switches[DEV_START_MODE] = DEV_START_TEST_GAME;
        g_developer_switches[DEV_HOT_KEYS] = 1;
        g_place_banner_canvas = MakeScreen(400, 40, FALSE);
        load_map_pictures();
        headless::set_mouse(-100, -100);
        headless::set_frame_limit(3000);
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        std::error_code ec;
        if (!build_dir_.empty()) fs::current_path(build_dir_, ec);
    }

    // Moves the party to the location, enters its map and draws the field's frame with the
    // labels into a PNG; returns the labels.
    std::vector<std::string> labels_at(int location, const char* png) {
        const bool same_map = is_same_map(location, g_characters[LEADER].location) == 1;
        move_character_to(LEADER, location);
        if (!same_map) enter_location(-1, 1);
        EXPECT_EQ(g_characters[LEADER].location, location);
        // A few frames without input let the entry's banner and fade run out.
        run_field_frames(60, 0, 1);
        int map = 0, kind = 0, cell = 0;
        decode_location(location, map, kind, cell);
        center_camera_on(LEADER, kind == MAP_KIND_WORLD ? 0 : 1);
        clamp_camera();
        headless::fill_back(0);
        SetDrawScreen(DX_SCREEN_BACK);
        draw_scene_background();
        draw_cell_labels();
        EXPECT_TRUE(headless::save_back_png((screens_ + "/" + png).c_str())) << png;
        return label_texts();
    }

    fs::path build_dir_;
    std::string screens_;
};

TEST_F(TestGameScenario, PartyWalksLabelsAndNearbyLeader) {
    // ---- the start: 52 and his party in the town, 1399-04-01 9:00, in the field.
    start_test_game();
    ASSERT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_player, LEADER);
    EXPECT_EQ(g_scene, SCENE_FIELD);
    EXPECT_EQ(g_screen_mode, SCREEN_AREA_MAP);
    EXPECT_EQ(g_current_area_map, TOWN);
    EXPECT_EQ(g_clock_year, 1399);
    EXPECT_EQ(g_clock_month, 4);
    EXPECT_EQ(g_clock_day, 1);
    EXPECT_EQ(g_clock_hour, 9);
    for (int c = 52; c <= 56; ++c) {
        EXPECT_EQ(g_characters[c].party, LEADER) << c;
        EXPECT_EQ(g_parties[LEADER].members[c - 52], c);
        EXPECT_GT(g_character_stats[c].current_hp, 0) << c;
        EXPECT_GT(g_characters[c].equipment[0], 0) << c;
    }

    // ---- the party walks down the main street; 5 and 8 are pressed on the way.
    clear_message_log();
    const int start = g_characters[LEADER].location;
    const int weather = g_weather;
    SetMainWindowText("Vellmora");
    const int base = headless::pump_count();
    headless::set_pump_callback([&](int absolute, int) {
        const int pump = absolute - base;
        headless::set_key(KEY_INPUT_DOWN, pump >= 2 && pump < 20);
        headless::set_key(KEY_INPUT_5, pump == 26);
        headless::set_key(KEY_INPUT_8, pump == 30);
        if (pump == 31) headless::save_back_png((screens_ + "/test_game_field.png").c_str());
        if (pump >= 34) g_scene = SCENE_TITLE;
    });
    run_field_scene();
    headless::set_pump_callback(nullptr);
    headless::release_all_keys();
    ASSERT_FALSE(headless::frame_limit_hit());
    int map = 0, kind = 0, cell = 0, start_cell = 0;
    decode_location(g_characters[LEADER].location, map, kind, cell);
    decode_location(start, map, kind, start_cell);
    EXPECT_EQ(kind, MAP_KIND_AREA);
    EXPECT_GT(cell / AREA_MAP_WIDTH, start_cell / AREA_MAP_WIDTH) << "the party walked down";
    for (int c = 53; c <= 56; ++c) EXPECT_EQ(g_characters[c].location, g_characters[LEADER].location);
    EXPECT_EQ(g_weather, (weather + 1) % 3);
    const std::string caption = headless::window_caption_utf8();
    EXPECT_EQ(std::count(caption.begin(), caption.end(), '/'), 4) << caption;
    g_scene = SCENE_FIELD;

    // ---- labels beside the player.
    EXPECT_TRUE(has(labels_at(area(area_cell(2, 30)), "labels_area_rim.png"), "外へ"));
    const char* training = "修練場へ";
    EXPECT_TRUE(has(labels_at(area(area_cell(TRAINING_DOOR_COLUMN, DOOR_ROW + 1)), "labels_area_door.png"),
                    training));
    const int hall = interior_of_door(TRAINING_DOOR_COLUMN);
    ASSERT_GT(hall, 0);
    EXPECT_TRUE(
        has(labels_at(10000000 + hall * 10000 + 24 + 5 * 32, "labels_interior_dummy.png"), "稽古人形"));
    // The house's bed by the left wall becomes 52's own.
    const int house = interior_of_door(HOUSE_DOOR_COLUMN);
    ASSERT_GT(house, 0);
    const int bed = g_interior_cells[house][5 + 3 * 32].object;
    ASSERT_GT(bed, 0);
    ASSERT_EQ(map_object_subtype(g_map_objects[bed]), 18);
    g_map_objects[bed].link = LEADER;
    EXPECT_TRUE(
        has(labels_at(10000000 + house * 10000 + 5 + 4 * 32, "labels_interior_bed.png"), "ベッド(ジーク)"));
    EXPECT_TRUE(has(labels_at(GATE + WORLD_MAP_WIDTH, "labels_world.png"), "リーベの町へ"));

    // ---- the nearby screen: the pointer on the gate, a leader one cell to its right.
    ASSERT_EQ(g_screen_mode, SCREEN_WORLD_MAP);
    CharacterRecord& other = g_characters[OTHER_LEADER];
    other.state = CHARACTER_STATE_NORMAL;
    other.party = OTHER_LEADER;
    other.location = GATE + 1;
    g_parties[OTHER_LEADER].members[0] = OTHER_LEADER;
    g_character_stats[OTHER_LEADER].current_hp = 50;
    int px = -1, py = -1;
    for (int y = 156; y < 678 && px < 0; y += 2)
        for (int x = 520; x < 1000 && px < 0; x += 2)
            if (screen_point_to_world_cell(x, y) == GATE) px = x, py = y;
    ASSERT_GT(px, 0) << "the gate is in view";
    EXPECT_EQ(find_leader_near(GATE), OTHER_LEADER);

    headless::clear_sound_calls();
    headless::set_mouse(px, py);
    g_mouse_idle = 0;
    int ended_at = -1;
    uint32_t pointer_corner = 0, sheet_corner = 0;
    const int start_pump = headless::pump_count();
    headless::set_pump_callback([&](int absolute, int) {
        const int pump = absolute - start_pump;
        ended_at = pump;
        if (pump == 6) {
            headless::save_back_png((screens_ + "/nearby_pointer.png").c_str());
            pointer_corner = headless::back_pixel(100, 50);
        }
        headless::set_key(KEY_INPUT_RETURN, pump == 8 || pump == 16);
        if (pump == 14) headless::save_back_png((screens_ + "/nearby_parties.png").c_str());
        if (pump == 24) {
            headless::save_back_png((screens_ + "/nearby_sheet.png").c_str());
            sheet_corner = headless::back_pixel(100, 50);
        }
        headless::set_key(KEY_INPUT_ESCAPE, pump == 26 || pump == 32 || pump == 38);
    });
    run_nearby_info();
    headless::set_pump_callback(nullptr);
    ASSERT_FALSE(headless::frame_limit_hit());
    // The list opened on the first confirm and the sheet on the second; ESC in the sheet
    // closes every open screen at once.
    EXPECT_EQ(plays_of(SE_CONFIRM), 2);
    EXPECT_NE(sheet_corner, pointer_corner) << "the sheet covers the top strip";
    EXPECT_EQ(ended_at, 26);
    EXPECT_EQ(g_close_menus, 1);
    g_close_menus = 0;

    // ---- the same leader pointed with the keys: the pointer starts in the middle and the
    // idle mouse lies elsewhere on the screen (or outside it); his window shows as before.
    for (int mouse_x : {200, -100}) {
        SCOPED_TRACE(mouse_x);
        headless::set_mouse(mouse_x, 700);
        ProcessMessage();
        update_input();
        g_mouse_press_x = 600;  // where the mouse had the cursor before a pointer move
        g_mouse_press_y = 100;
        g_mouse_idle = 1;  // the party menu was worked with the keys
        // A point on the gate that the pointer reaches in steps of 6 pixels from the middle.
        int frames_x = -1, frames_y = 0;
        for (int k = 0; k < 80 && frames_x < 0; ++k)
            for (int j = 0; j < 40 && frames_x < 0; ++j)
                if (screen_point_to_world_cell(512 + 6 * k, 368 + 6 * j) == GATE) frames_x = k, frames_y = j;
        ASSERT_GE(frames_x, 0);
        const int kx = 512 + 6 * frames_x, ky = 368 + 6 * frames_y;
        const int wx = std::clamp(kx, 0, 824) + 100, wy = std::clamp(ky - 40, 0, 605) + 17;
        uint32_t before = 0, after = 0;
        const int start = headless::pump_count();
        headless::set_pump_callback([&](int absolute, int) {
            const int n = absolute - start;
            headless::set_key(KEY_INPUT_RIGHT, n >= 1 && n <= frames_x);
            headless::set_key(KEY_INPUT_DOWN, n > frames_x && n <= frames_x + frames_y);
            if (n == 1) before = headless::back_pixel(wx, wy);
            if (n == frames_x + frames_y + 4) {
                after = headless::back_pixel(wx, wy);
                headless::save_back_png(
                    (screens_ + "/nearby_pointer_keys" + std::to_string(mouse_x) + ".png").c_str());
            }
            headless::set_key(KEY_INPUT_E, n == frames_x + frames_y + 6);
        });
        run_nearby_info();
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        ASSERT_FALSE(headless::frame_limit_hit());
        EXPECT_NE(after, before) << "the leader's window over the pointer";
    }
    headless::set_mouse(-100, -100);

    // ---- key 1 on the world map, in a region with monsters: an encounter is rolled.
    clear_message_log();
    g_characters[LEADER].battle_unit = 0;
    move_character_to(LEADER, 445 + 300 * WORLD_MAP_WIDTH);
    enter_location(-1, 1);
    const int key_pump = headless::pump_count();
    int leader_unit = 0;
    headless::set_pump_callback([&](int absolute, int) {
        const int pump = absolute - key_pump;
        headless::set_key(KEY_INPUT_1, pump == 3);
        // The encounter's battle is seen once and then decided at once: the monsters' side
        // is downed, so the battle ends without playing it out.
        BattleRecord* live = find_current_battle();
        if (live != nullptr && g_scene == SCENE_BATTLE) {
            leader_unit = std::max(leader_unit, g_characters[LEADER].battle_unit);
            for (int side : {live->side0, live->side1})
                for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = u.action_object = 0;
            for (BattleUnitRecord& u : g_battle_sides[live->side1].slots)
                if (u.character != 0) u.down_state = UNIT_FALLEN;
            live->reserves[1] = 0;
        }
        leader_unit = std::max(leader_unit, g_characters[LEADER].battle_unit);
        if (pump >= 6 && g_scene == SCENE_FIELD) g_scene = SCENE_TITLE;
    });
    run_field_scene();
    headless::set_pump_callback(nullptr);
    ASSERT_FALSE(headless::frame_limit_hit());
    EXPECT_GE(leader_unit, UNIT_CODE_SIDE) << "key 1 rolls an encounter";

    // ---- start mode 2: the test battle of fixed unit types, which repeats its test action
    // until the program quits.
    start_test_battle_mode();
    EXPECT_EQ(g_scene, SCENE_TEST_BATTLE);
    const int battle_pump = headless::pump_count();
    // The running test battle as it stands just before the quit (the end of battle frees it).
    int seen_scene = 0, seen_battle = 0, seen_mode = 0;
    int seen_units[2][4] = {};
    // Identities and parties as the battle holds them: its end erases the template fighters.
    int seen_identity[2][4] = {};
    int seen_party[4] = {};
    headless::set_pump_callback([&](int absolute, int) {
        if (absolute - battle_pump != 30) return;
        seen_scene = g_scene;
        seen_battle = g_current_battle;
        seen_mode = g_battles[TEST_BATTLE_ROW].mode;
        for (int slot = 0; slot < 4; ++slot) {
            seen_units[0][slot] = g_battle_sides[g_battles[TEST_BATTLE_ROW].side0].slots[slot].character;
            seen_units[1][slot] = g_battle_sides[g_battles[TEST_BATTLE_ROW].side1].slots[slot].character;
            for (int k = 0; k < 2; ++k) seen_identity[k][slot] = g_characters[seen_units[k][slot]].identity;
            seen_party[slot] = g_characters[seen_units[0][slot]].party;
        }
        headless::request_quit();
    });
    run_test_battle_scene();
    headless::set_pump_callback(nullptr);
    ASSERT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(seen_scene, SCENE_BATTLE);
    EXPECT_EQ(seen_battle, TEST_BATTLE_ROW);
    EXPECT_EQ(seen_mode, 1);
    EXPECT_EQ(g_current_battle, 0) << "the quit still ends the battle";
    const int first_types[] = {1, 99, 112, 10};
    const int second_types[] = {1, 99, 101, 102};
    for (int slot = 0; slot < 4; ++slot) {
        const int a = seen_units[0][slot];
        const int b = seen_units[1][slot];
        ASSERT_TRUE(is_character_id(a) && is_character_id(b)) << slot;
        EXPECT_EQ(seen_identity[0][slot], 10000 + first_types[slot]);
        EXPECT_EQ(seen_identity[1][slot], 10000 + second_types[slot]);
        EXPECT_EQ(seen_party[slot], seen_units[0][0]);
    }
    EXPECT_EQ(g_developer_switches[8], 1);
    EXPECT_EQ(g_developer_switches[6], 2);
}

}  // namespace
