// The field's menus and the act key on the sample world (the build's game folder): the
// popup placement, the entries of the party command menu, the system menu, the map
// screens, contacts by stance and the fixtures. Screens are saved as PNG files under the
// build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "act_key.h"
#include "characters/map_actors.h"
#include "field/model/location.h"
#include "field/scene/contact.h"
#include "field/scene/field_loop.h"
#include "field/scene/field_menus.h"
#include "field/scene/map_views.h"
#include "field/scene/movement.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOWN = 52;  // リーベの町
constexpr int GATE_X = 470, GATE_Y = 360;
constexpr int ROAD_CELL = GATE_X + (GATE_Y + 7) * WORLD_MAP_WIDTH;
constexpr int GATE_CELL = GATE_X + GATE_Y * WORLD_MAP_WIDTH;

// Keys pressed at given frames (flips) and released two frames later; an optional hook
// runs at every pump with the flip count (for screenshots).
struct Script {
    std::vector<std::pair<int, int>> presses;  // flip, kit key
    std::function<void(int)> at_flip;
};

// Frames count from the call.
void run_script(const Script& script) {
    headless::release_all_keys();
    const int base = headless::flip_count();
    headless::set_pump_callback([script, base](int, int all_flips) {
        const int flips = all_flips - base;
        for (const auto& [flip, key] : script.presses) {
            if (flips == flip) headless::set_key(key, true);
            if (flips == flip + 2) headless::set_key(key, false);
        }
        if (script.at_flip) script.at_flip(flips);
    });
}

class FieldMenus : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        out_dir_ = world_.screens();
        test_support::SampleWorld::load(test_support::LOAD_MAP_PICTURES | test_support::LOAD_SOUNDS |
                                        test_support::LOAD_NEW_WORLD);
        std::memset(g_settings, 0, sizeof(int) * SETTINGS_WORD_COUNT);
        g_settings[SETTING_SE_VOLUME] = 100;
        clear_message_log();
        headless::set_frame_limit(3000);
        g_clock_hour = 10;
        g_world_map_view[0] = g_world_map_view[1] = -1;
        g_close_menus = 0;
        g_quit_requested = 0;
        place_player(ROAD_CELL);
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_developer_switches[1] = 0;
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }

    // Player 1 leads his own party at a location.
    void place_player(int location) {
        g_player = 1;
        CharacterRecord& ch = g_characters[1];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.location = location;
        ch.party = 1;
        ch.needs = 0;
        ch.march_state = 0;
        ch.activity = 0;
        ch.task = 0;
        ch.superiors = 0;
        ch.job = 0;
        ch.act_lock = ch.step_cell = ch.step_phase = 0;
        ch.event_link = ch.busy_countdown = 0;
        std::memset(&g_parties[1], 0, sizeof g_parties[1]);
        g_parties[1].members[0] = 1;
        g_parties[1].count = 1;
        // The world data gives the player a walker at his home already: it is moved to the
        // given location, so that the camera and the popups follow him there.
        create_map_actor(1);
        g_player_location = location;
        int map = 0, kind = 0, cell = 0;
        decode_location(location, map, kind, cell);
        set_actor_location(ch.map_object, kind, cell, map);
        g_player_map_kind = kind;
        g_screen_mode = kind == MAP_KIND_WORLD  ? SCREEN_WORLD_MAP
                        : kind == MAP_KIND_AREA ? SCREEN_AREA_MAP
                                                : SCREEN_INTERIOR;
        if (kind == MAP_KIND_AREA) g_current_area_map = map;
        g_scene = SCENE_FIELD;
        g_arrival_scroll = 24;
        center_camera_on(1, 0);
    }

    // A party leader c of the ruler's force at a location (ruler 0: its own ruler, a monarch).
    void make_leader(int c, int location, int ruler) {
        CharacterRecord& ch = g_characters[c];
        std::memset(&ch, 0, sizeof ch);
        ch.state = CHARACTER_STATE_NORMAL;
        ch.location = location;
        ch.party = c;
        ch.superiors = ruler > 0 ? ruler * 10000 : 0;
        ch.job = ruler > 0 ? 0 : JOB_MONARCH * 1000000;
        ch.rank = ruler > 0 ? 0 : 1000000;
        std::snprintf(g_character_names[c], NAME_BYTES, "Leader%d", c);
    }

    void set_war(int a, int b, int state) {
        g_relations[a][b] = make_relation_cell(500, state, 0);
        g_relations[b][a] = make_relation_cell(500, state, 0);
    }

    void save_png(const std::string& name) {
        const std::string path = (out_dir_ / name).string();
        EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
    }

    fs::path build_dir_;
    fs::path out_dir_;
};

bool shown(const PartyCommandMenu& m, int slot) { return std::strcmp(m.names[slot], "0") != 0; }

// ---------------------------------------------------------------- popup

TEST_F(FieldMenus, PopupKeepsClearOfTheScreenEdges) {
    int x0 = 0, y0 = 0;
    location_to_pixel(g_characters[1].location, x0, y0, 1);
    // The camera centred on the player keeps his walker inside the view band.
    EXPECT_GT(x0, 0);
    EXPECT_LT(x0, 1024);
    EXPECT_GT(y0, 96);
    EXPECT_LT(y0, 1024);
    struct Case {
        int dx, dy;  // camera shift moving the walker on the screen
    };
    for (Case c : {Case{0, 0}, Case{2000, 0}, Case{-2000, 0}, Case{0, 2000}, Case{0, -2000}}) {
        g_world_camera_x -= c.dx;
        g_world_camera_y -= c.dy;
        int wx = 0, wy = 0;
        location_to_pixel(g_characters[1].location, wx, wy, 1);
        int x = 0, y = 0;
        g_list_cancel_key = -1;
        get_popup_position(&x, &y);
        const int ex = wx + 96 < 192 ? wx + 160 : wx + 96;
        const int ey = wy - 32 < 288 ? wy + 64 : wy - 32;
        EXPECT_EQ(x, ex > 832 ? ex - 256 : ex) << wx;
        EXPECT_EQ(y, ey > 448 ? ey - 96 : ey) << wy;
        EXPECT_EQ(g_list_cancel_key, KEYREC_SPACE);
        EXPECT_EQ(g_list_cancel_button, PAD_Y);
        g_world_camera_x += c.dx;
        g_world_camera_y += c.dy;
    }
}

// ---------------------------------------------------------------- party command menu

TEST_F(FieldMenus, PartyCommandEntriesFollowTheSituation) {
    static PartyCommandMenu m;
    // Find a road cell: terrain kind 17 or 28 somewhere on the world.
    int road = -1;
    for (int cell = 0; cell < WORLD_MAP_CELLS && road < 0; ++cell) {
        const int t = g_world_cells[cell].terrain / 1000000;
        if ((t == 17 || t == 28) && g_world_cells[cell].link == 0) road = cell;
    }
    ASSERT_GE(road, 0);
    place_player(road);
    build_party_command_menu(m);
    for (int slot : {0, 1, 2, 19, 20, 26, 27}) EXPECT_TRUE(shown(m, slot)) << slot;
    for (int slot : {6, 7, 8, 9, 10, 11, 12}) EXPECT_FALSE(shown(m, slot)) << slot;
    set_character_needs(g_characters[1], 400, 0);
    build_party_command_menu(m);
    EXPECT_FALSE(shown(m, 27));
    set_character_needs(g_characters[1], 0, 300);
    build_party_command_menu(m);
    EXPECT_FALSE(shown(m, 27));

    // On a march at the gate of the player's own town, then of an allied one.
    place_player(GATE_CELL);
    ASSERT_EQ(g_area_places[TOWN].kind == PLACE_KIND_TOWN || g_area_places[TOWN].kind == PLACE_KIND_CASTLE,
              true);
    const int saved_ruler = g_area_places[TOWN].ruler;
    make_leader(30, 0, 0);
    g_characters[1].superiors = 30 * 10000;
    g_characters[1].march_state = 10000;
    g_character_items[1].food_stock = 5;
    g_character_items[1].medical_stock = 6;
    g_area_places[TOWN].ruler = 30;
    build_party_command_menu(m);
    for (int slot : {6, 7, 8, 9, 27}) EXPECT_TRUE(shown(m, slot)) << slot;
    make_leader(31, 0, 0);
    set_war(30, 31, 1);
    g_area_places[TOWN].ruler = 31;
    build_party_command_menu(m);
    EXPECT_TRUE(shown(m, 8));
    EXPECT_FALSE(shown(m, 9));

    // A caravan at its destination trades only in state 0; a transport column unloads.
    g_characters[1].task = 9000;
    g_tasks[9000].code = 185 * 1000000;
    g_tasks[9000].target = TOWN;
    build_party_command_menu(m);
    EXPECT_STREQ(m.names[12], "交易");
    g_tasks[9000].code = 185 * 1000000 + 1;
    build_party_command_menu(m);
    EXPECT_FALSE(shown(m, 12));
    g_tasks[9000].code = 184 * 1000000 + 1;
    build_party_command_menu(m);
    EXPECT_STREQ(m.names[12], "物資輸送");

    // A member whose leader has no Food sees no "兵糧" even with a stock of his own; he
    // never sees the leader's commands.
    make_leader(40, GATE_CELL, 30);
    g_characters[40].march_state = 10000;
    g_character_items[40].food_stock = 0;
    g_characters[1].party = 40;
    build_party_command_menu(m);
    for (int slot : {6, 7, 8, 9, 12, 27}) EXPECT_FALSE(shown(m, slot)) << slot;
    g_character_items[40].food_stock = 8;
    build_party_command_menu(m);
    EXPECT_TRUE(shown(m, 6));

    // Escorts or mercenaries among the followers.
    g_characters[1].party = 1;
    g_followers[1].units[3] = 39000;
    g_soldier_units[39000].status = 10000;
    build_party_command_menu(m);
    EXPECT_TRUE(shown(m, 10));
    g_followers[1].units[3] = 0;
    g_tasks[9000] = TaskRecord{};
    g_area_places[TOWN].ruler = saved_ruler;
    g_character_items[1].food_stock = g_character_items[1].medical_stock = 0;
}

TEST_F(FieldMenus, PartyCommandMenuOnScreen) {
    bool saved = false;
    Script s;
    s.presses = {{10, KEY_INPUT_ESCAPE}};
    s.at_flip = [&](int flips) {
        if (flips == 6 && !saved) {
            save_png("field_menus_party_command.png");
            saved = true;
        }
    };
    run_script(s);
    run_party_command_menu();
    EXPECT_TRUE(saved);
    EXPECT_EQ(g_quit_requested, 0);
}

TEST_F(FieldMenus, AutoTravelPickerStartsTravelToADiscoveredTown) {
    g_area_places[TOWN].flags = 10000;  // discovered
    const int x = GATE_X, y = GATE_Y + 20;
    bool saved = false;
    Script s;
    s.at_flip = [&](int flips) {
        headless::set_mouse(x, y, flips == 8 ? 1 : 0);
        if (flips == 6 && !saved) {
            save_png("field_menus_auto_travel_picker.png");
            saved = true;
        }
    };
    run_script(s);
    EXPECT_EQ(pick_auto_travel_destination(), 1);
    EXPECT_TRUE(saved);
    EXPECT_EQ(g_characters[1].activity / 1000000, 6);
    EXPECT_EQ(g_characters[1].activity_target, GATE_CELL);
}

// ---------------------------------------------------------------- system menu

TEST(SystemMenuCursor, WrapsWithinAndAcrossColumns) {
    struct Case {
        int from, column, row, to;
    };
    for (Case c : {Case{0, 0, -1, 4}, Case{14, 0, 1, 10}, Case{3, 1, 0, 13}, Case{13, 1, 0, 3},
                   Case{4, 0, 1, 0}, Case{10, 0, -1, 14}, Case{2, -1, 0, 12}, Case{1, 0, 1, 2}})
        EXPECT_EQ(move_system_menu_cursor(c.from, c.column, c.row), c.to) << c.from;
}

TEST_F(FieldMenus, SystemMenuReturnsToTheTitle) {
    bool saved = false;
    Script s;
    // Down three times to "都市村情報", right to "タイトルへ", confirm, はい.
    // Presses 8 frames apart: the key repeat holds a key for 6 frames.
    s.presses = {{4, KEY_INPUT_DOWN},   {12, KEY_INPUT_DOWN},   {20, KEY_INPUT_DOWN},
                 {28, KEY_INPUT_RIGHT}, {40, KEY_INPUT_RETURN}, {80, KEY_INPUT_RETURN}};
    s.at_flip = [&](int flips) {
        if (flips == 36 && !saved) {
            save_png("field_menus_system_menu.png");
            saved = true;
        }
    };
    run_script(s);
    run_system_menu();
    EXPECT_TRUE(saved);
    EXPECT_EQ(g_scene, SCENE_GAME_OVER);
    EXPECT_EQ(g_quit_requested, 0);
}

// ---------------------------------------------------------------- map screens

TEST_F(FieldMenus, WorldMapFiltersAndLocalMap) {
    static int pins[MAP_PIN_LIMIT + 1][MAP_PIN_INTS];
    const int count = build_auto_travel_pins(pins, 0);
    ASSERT_GT(count, 0);
    EXPECT_LE(count, MAP_PIN_LIMIT);
    // Filter 1 keeps castles and towns only; filters 2..7 dungeons by layout type.
    for (int k = 0; k < count; ++k) {
        int map = 0, kind = 0, cell = 0;
        decode_location(g_world_cells[pins[k][0]].link, map, kind, cell);
        if (kind != MAP_KIND_AREA) continue;
        const PlaceRecord& p = g_area_places[map];
        EXPECT_EQ(pin_passes_filter(pins[k][0], 1), p.kind == PLACE_KIND_CASTLE || p.kind == PLACE_KIND_TOWN);
        EXPECT_EQ(pin_passes_filter(pins[k][0], 2 + p.layout_type), p.kind == PLACE_KIND_DUNGEON);
        EXPECT_EQ(pins[k][1], p.kind == PLACE_KIND_DUNGEON ? 1 : 0);
    }
    g_area_places[TOWN].flags = 10000;
    bool saved = false;
    Script s;
    // Tab does nothing on the world map opened from the world; C sets filter 1; M closes.
    s.presses = {{3, KEY_INPUT_TAB}, {6, KEY_INPUT_C}, {14, KEY_INPUT_M}};
    s.at_flip = [&](int flips) {
        if (flips == 11 && !saved) {
            save_png("field_menus_world_map_filter1.png");
            saved = true;
        }
    };
    run_script(s);
    EXPECT_EQ(run_map_screens(), 0);
    EXPECT_TRUE(saved);
    EXPECT_GT(headless::flip_count(), 12);

    // Inside the town: the local map first, Tab switches to the world map and back.
    int town_cell = -1;
    for (int cell = 0; cell < AREA_MAP_CELLS && town_cell < 0; ++cell)
        if (g_area_cells[TOWN][cell].link > 0) town_cell = cell;
    ASSERT_GE(town_cell, 0);
    for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
        g_area_explored[TOWN][cell] = cell % AREA_MAP_WIDTH < 40 ? 1 : 0;
    place_player(make_location(MAP_KIND_AREA, 33 * AREA_MAP_WIDTH + 30, TOWN));
    bool local_saved = false;
    const int flips0 = headless::flip_count();
    Script t;
    t.presses = {{flips0 + 6, KEY_INPUT_TAB}, {flips0 + 12, KEY_INPUT_TAB}, {flips0 + 20, KEY_INPUT_ESCAPE}};
    t.at_flip = [&](int flips) {
        if (flips == flips0 + 4 && !local_saved) {
            save_png("field_menus_local_map.png");
            local_saved = true;
        }
    };
    run_script(t);
    EXPECT_EQ(run_map_screens(), 0);
    EXPECT_TRUE(local_saved);
}

// Walking the town's map: the local minimap explores the cells around where the player
// stands and marks him there, not at the cell he entered the map at.
TEST_F(FieldMenus, WalkingExploresAroundThePlayerOnTheLocalMinimap) {
    std::fill(std::begin(g_area_explored[TOWN]), std::end(g_area_explored[TOWN]), 0);
    const int start = make_location(MAP_KIND_AREA, 33 * AREA_MAP_WIDTH + 30, TOWN);
    place_player(start);
    set_default_key_bindings();
    std::vector<int> stood;  // the cells he stood on, frame by frame
    headless::set_pump_callback([&](int, int flips) {
        headless::set_key(KEY_INPUT_RIGHT, flips < 60);
        if (stood.empty() || stood.back() != g_characters[1].location)
            stood.push_back(g_characters[1].location);
        if (flips == 70) save_png("field_walked_local_minimap.png");
        if (flips >= 71) headless::request_quit();
    });
    run_field_scene();
    headless::set_pump_callback(nullptr);
    headless::release_all_keys();
    g_quit_requested = 0;
    const int here = g_characters[1].location;
    ASSERT_NE(here, start) << "the player walked";
    EXPECT_EQ(g_player_location, start) << "the map entered stays";
    int map = 0, kind = 0, cell = 0;
    decode_location(here, map, kind, cell);
    ASSERT_EQ(map, TOWN);
    ASSERT_EQ(kind, MAP_KIND_AREA);
    for (int off : {0, 1, -1, 2, -2, AREA_MAP_WIDTH, -AREA_MAP_WIDTH})
        EXPECT_EQ(g_area_explored[TOWN][cell + off], 1) << "beside where he stands: " << off;
    // Every cell he stood on was explored, the cells far off the walk were not.
    for (int location : stood) {
        decode_location(location, map, kind, cell);
        if (kind == MAP_KIND_AREA && map == TOWN) {
            EXPECT_EQ(g_area_explored[TOWN][cell], 1) << cell;
        }
    }
    EXPECT_EQ(g_area_explored[TOWN][10 * AREA_MAP_WIDTH + 10], 0);
}

// In an interior, and on an upper floor (an interior whose site is the floor below), the
// local map of the area place comes first; Tab switches to the world map, which alone sets
// the remembered world pointer.
TEST_F(FieldMenus, MapScreensStartLocalInsideEveryInterior) {
    int lower = 0;
    for (int r = 1; r <= INTERIOR_LAST && lower == 0; ++r) {
        int map = 0, kind = 0, cell = 0;
        decode_location(g_interiors[r].site, map, kind, cell);
        if (kind == MAP_KIND_AREA && map >= 1 && map <= AREA_PLACE_LAST) lower = r;
    }
    ASSERT_GT(lower, 0);
    int upper = lower + 1 <= INTERIOR_LAST ? lower + 1 : lower - 1;
    g_interiors[upper].site = make_location(MAP_KIND_INTERIOR, 5, lower);
    for (int floor : {lower, upper}) {
        SCOPED_TRACE(floor == lower ? "ground floor" : "upper floor");
        place_player(make_location(MAP_KIND_INTERIOR, 3 * INTERIOR_MAP_WIDTH + 3, floor));
        g_world_map_view[0] = g_world_map_view[1] = -1;
        int first = 0, after_tab = 0;
        const int flips0 = headless::flip_count();
        Script t;
        t.presses = {{flips0 + 6, KEY_INPUT_TAB}, {flips0 + 14, KEY_INPUT_ESCAPE}};
        t.at_flip = [&](int flips) {
            if (flips == flips0 + 4) first = g_world_map_view[0];
            if (flips == flips0 + 12) after_tab = g_world_map_view[0];
        };
        run_script(t);
        EXPECT_EQ(run_map_screens(), 0);
        EXPECT_EQ(first, -1) << "the local map first";
        EXPECT_GE(after_tab, 0) << "Tab shows the world map";
    }
}

TEST_F(FieldMenus, PickerRefusesADungeonPin) {
    static int pins[MAP_PIN_LIMIT + 1][MAP_PIN_INTS];
    std::memset(pins, 0, sizeof pins);
    // One dungeon pin of style 1 at a cell linking to a discovered dungeon.
    int dungeon_cell = -1;
    for (int cell = 0; cell < WORLD_MAP_CELLS && dungeon_cell < 0; ++cell) {
        int map = 0, kind = 0, c = 0;
        decode_location(g_world_cells[cell].link, map, kind, c);
        if (g_world_cells[cell].link > 0 && kind == MAP_KIND_AREA &&
            g_area_places[map].kind == PLACE_KIND_DUNGEON) {
            dungeon_cell = cell;
            g_area_places[map].flags = 10000;
        }
    }
    if (dungeon_cell < 0) GTEST_SKIP() << "no dungeon link on the sample world";
    pins[0][0] = dungeon_cell;
    pins[0][1] = 1;
    const int x = dungeon_cell % WORLD_MAP_WIDTH, y = dungeon_cell / WORLD_MAP_WIDTH + 20;
    Script s;
    s.presses = {{12, KEY_INPUT_ESCAPE}};
    s.at_flip = [&](int flips) {
        headless::set_mouse(x, y, flips == 5 ? 1 : 0);
        if (flips == 4) headless::clear_sound_calls();
    };
    run_script(s);
    EXPECT_EQ(show_world_map_screen(pins, ROAD_CELL, 0), 0);
    bool refused = false;
    for (const auto& call : headless::sound_calls())
        if (call.kind == headless::SoundCall::PLAY && call.handle == g_sound_effects[SE_REFUSED])
            refused = true;
    EXPECT_TRUE(refused);
}

// ---------------------------------------------------------------- contacts

TEST_F(FieldMenus, MarchContactsByStance) {
    // Player serves ruler 30 on a march on the world; 31 is at war with 30, 32 neutral, 33
    // of the player's own force.
    make_leader(30, 0, 0);
    for (int r : {31, 32}) make_leader(r, 0, 0);
    place_player(ROAD_CELL);
    g_characters[1].superiors = 30 * 10000;
    g_characters[1].march_state = 10000;
    set_war(30, 31, 2);
    for (int c : {41, 42, 43}) {
        make_leader(c, ROAD_CELL + 1, c == 41 ? 31 : c == 42 ? 32 : 30);
        g_characters[c].march_state = 10000;
    }
    make_leader(44, ROAD_CELL + 5, 31);  // too far: 160 pixels
    g_characters[44].march_state = 10000;
    int list[CONTACT_LIST_SIZE];
    list_contacts(1, 0, list, 1);
    EXPECT_EQ(list[0], 41);
    EXPECT_EQ(list[1], 0);
    // A monarch may also attack the neutral party.
    g_characters[1].superiors = 0;
    g_characters[1].job = JOB_MONARCH * 1000000;
    set_war(1, 31, 2);
    list_contacts(1, 0, list, 1);
    EXPECT_EQ(list[0], 41);
    EXPECT_EQ(list[1], 42);
    EXPECT_EQ(list[2], 43);  // no relation to the player's own force: neutral as well
}

TEST_F(FieldMenus, FighterWithAnAllyOpposingIsNotOffered) {
    make_leader(30, 0, 0);
    make_leader(31, 0, 0);
    make_leader(32, 0, 0);
    place_player(ROAD_CELL);
    g_characters[1].superiors = 30 * 10000;
    set_war(30, 32, 1);  // allied with 32
    make_leader(50, ROAD_CELL, 31);
    make_leader(51, ROAD_CELL, 32);
    field_test::start_encounter(50, 51);
    g_characters[50].march_state = 1000000;
    g_characters[51].march_state = 1000000;
    EXPECT_EQ(is_friend_on_opposing_side(50, 1), 1);  // the ally leads the other side
    EXPECT_EQ(is_friend_on_opposing_side(51, 1), 0);
    int list[CONTACT_LIST_SIZE];
    list_contacts(1, ROAD_CELL, list, 0);
    EXPECT_EQ(list[0], 51);
    EXPECT_EQ(list[1], 0);
    // A fighter that leads neither side is never offered.
    g_battle_sides[201].slots[0].character = 52;
    EXPECT_EQ(is_friend_on_opposing_side(51, 1), 1);
    g_battles[200] = BattleRecord{};
    std::memset(&g_battle_sides[200], 0, sizeof(BattleSideRecord) * 2);
}

TEST_F(FieldMenus, AttackQuestionStartsWarAndBattle) {
    // At ベルナ城's gate region on a march beside 31's marching party: F lists it in
    // "攻撃or加勢"; はい starts the war and the battle.
    make_leader(30, 0, 0);
    make_leader(31, 0, 0);
    place_player(ROAD_CELL);
    g_characters[1].superiors = 30 * 10000;
    g_characters[1].march_state = 10000;
    set_war(30, 31, 2);
    make_leader(41, ROAD_CELL + 1, 31);
    g_characters[41].march_state = 10000;
    g_characters[1].battle_unit = 0;
    bool saved = false;
    Script s;
    s.presses = {{8, KEY_INPUT_RETURN}, {30, KEY_INPUT_RETURN}};
    s.at_flip = [&](int flips) {
        if (flips == 2) headless::set_key(KEY_INPUT_F, false);
        if (flips == 6 && !saved) {
            save_png("field_menus_attack_or_join.png");
            saved = true;
        }
        if (flips == 25) save_png("field_menus_attack_question.png");
    };
    run_script(s);
    headless::set_key(KEY_INPUT_F, true);
    ProcessMessage();
    update_input();
    act_ahead();
    // The lock taken by the action; the world minutes that pass during the battle step the
    // map actors, which may already have let it go.
    EXPECT_LE(g_characters[1].act_lock, 1);
    EXPECT_TRUE(saved);
    // Already at war: the forces stay at war.
    EXPECT_EQ(relation_state(g_relations[30][31]), FORCE_STATE_WAR);
    // The player fought on the first side of a battle that has ended again.
    EXPECT_GE(g_characters[1].battle_unit, UNIT_CODE_SIDE);
    EXPECT_EQ(g_current_battle, 0);
}

// ---------------------------------------------------------------- fixtures

TEST_F(FieldMenus, FixturesAreTestedForTheGivenCharacter) {
    // A storage owned by character 60 (not the player) on an area map: 60 may use it.
    const int object = 79000;
    MapObjectRecord& o = g_map_objects[object];
    std::memset(&o, 0, sizeof o);
    o.code = MAP_OBJECT_FIXTURE * 1000000 + 17 * 1000;
    o.location = make_location(MAP_KIND_AREA, 40 * AREA_MAP_WIDTH + 30, TOWN);
    o.link = 60;
    make_leader(60, o.location, 0);
    // The storage screen closes at once on the close-all flag; it answers 1 once opened.
    g_close_menus = 1;
    EXPECT_EQ(use_map_object(60, object, 1), 0);
    EXPECT_EQ(use_map_object(60, object, 0), 1);
    EXPECT_EQ(use_map_object(1, object, 0), 0);  // the player does not own it
    g_close_menus = 0;
    // The training dummy plays the confirm sound first and asks; closing menus declines.
    o.code = MAP_OBJECT_FIXTURE * 1000000 + 8 * 1000;
    g_close_menus = 1;
    EXPECT_EQ(use_map_object(1, object, 0), 1);
    g_close_menus = 0;
    std::memset(&o, 0, sizeof o);
}

}  // namespace

namespace {

TEST_F(FieldMenus, ActKeyReachesAcrossACounterAndThroughAGate) {
    // In the town: a clerk two cells above the player behind a counter cell.
    const int below = 40 * AREA_MAP_WIDTH + 20;
    const int counter = below - AREA_MAP_WIDTH, clerk_cell = counter - AREA_MAP_WIDTH;
    MapCell& counter_cell = g_area_cells[TOWN][counter];
    const MapCell saved_counter = counter_cell;
    counter_cell.terrain = 16 * 1000000;
    counter_cell.object = 0;
    g_area_cells[TOWN][clerk_cell].object = 0;
    place_player(make_location(MAP_KIND_AREA, below, TOWN));
    MapObjectRecord& walker = g_map_objects[g_characters[1].map_object];
    walker.picture = walker.picture / 1000 * 1000;  // facing up
    make_leader(70, make_location(MAP_KIND_AREA, clerk_cell, TOWN), 0);
    headless::set_key(KEY_INPUT_F, true);
    ProcessMessage();
    update_input();
    // The talk menu opens with the clerk's walker (its frames are drawn); Esc closes it.
    MapObjectRecord& clerk_walker = g_map_objects[79002];
    clerk_walker = MapObjectRecord{};
    clerk_walker.code = MAP_OBJECT_CHARACTER * 1000000;
    clerk_walker.location = g_characters[70].location;
    clerk_walker.link = 70;
    g_characters[70].map_object = 79002;
    const int flips = headless::flip_count();
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_ESCAPE, pump % 2 == 0); });
    act_ahead();
    headless::set_pump_callback(nullptr);
    headless::set_key(KEY_INPUT_ESCAPE, false);
    headless::set_key(KEY_INPUT_F, false);
    EXPECT_GT(headless::flip_count(), flips);
    EXPECT_EQ(g_quit_requested, 0);
    g_characters[70].map_object = 0;
    clerk_walker = MapObjectRecord{};
    counter_cell = saved_counter;

    // A gate object on a cell that links out takes the character through the link.
    int gate_cell = -1;
    for (int cell = 0; cell < AREA_MAP_CELLS && gate_cell < 0; ++cell) {
        const int link = g_area_cells[TOWN][cell].link;
        if (link > 0 && link < 1000000) gate_cell = cell;
    }
    if (gate_cell < 0) gate_cell = 2;
    const int saved_link = g_area_cells[TOWN][gate_cell].link;
    g_area_cells[TOWN][gate_cell].link = ROAD_CELL;
    const int object = 79001;
    MapObjectRecord& gate = g_map_objects[object];
    std::memset(&gate, 0, sizeof gate);
    gate.code = MAP_OBJECT_BLOCKING_FIXTURE * 1000000 + 7 * 1000;
    gate.location = make_location(MAP_KIND_AREA, gate_cell, TOWN);
    EXPECT_EQ(use_map_object(1, object, 0), 1);
    EXPECT_EQ(g_characters[1].location, ROAD_CELL);
    g_area_cells[TOWN][gate_cell].link = saved_link;
    std::memset(&gate, 0, sizeof gate);
}

}  // namespace
