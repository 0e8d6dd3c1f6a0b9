// On the sample world (the build's game folder): the player and a companion meet monsters in
// a monster region, the town and a castle post their staff, a rest of 5 hours is broken off
// in hour 3, the next morning the populations grow back and a dungeon shows its wanderer.
// The hours menu, a dimmed rest frame, the break-off question and the guarded town and
// castle gate are saved as PNG files under the build folder.
#include <gtest/gtest.h>

#include "state/battle.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/map_actors.h"
#include "characters/monster_zones.h"
#include "characters/place_staff.h"
#include "field/model/passability.h"
#include "field/model/places.h"
#include "field/scene/contact.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/movement.h"
#include "field/scene/passing_time.h"
#include "field/scene/rest.h"
#include "government/stations.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/master.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOWN = 52;  // リーベの町
constexpr int COMPANION = 2;
constexpr int TOWN_ENTRY = 32 + 60 * 64;
constexpr int CASTLE_GATE = 32 + 61 * 64;
constexpr int HALL_DOOR = 8 + 28 * 64;  // the town hall's front door

int world_cell(int code) { return code % 1000000; }

int area(int map, int cell) { return 1000000 + map * 10000 + cell; }

std::vector<int> staff_of_type(int unit_type) {
    std::vector<int> out;
    for (int c = 1; c < CHARACTER_ROWS - 2; ++c)
        if (g_characters[c].serial == STAFF_SERIAL && g_characters[c].identity == 10000 + unit_type)
            out.push_back(c);
    return out;
}
std::vector<int> staff_locations(int unit_type) {
    std::vector<int> out;
    for (int c : staff_of_type(unit_type)) out.push_back(g_characters[c].location);
    return out;
}

class RestAndStaff : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        out_dir_ = world_.screens().string();
        test_support::SampleWorld::load(test_support::LOAD_MAP_PICTURES | test_support::LOAD_SOUNDS |
                                        test_support::LOAD_MASTER_DATA | test_support::LOAD_NEW_WORLD);
        std::memset(g_settings, 0, sizeof(int) * 52);
        // A fresh install: the colour and opacity words hold the built-in colours (all zero
        // would draw every window and box black and fully transparent).
        for (int word : SETTINGS_COLOUR_WORDS) g_settings[word] = SETTING_BUILT_IN_COLOUR;
        g_settings[SETTING_WORLD_VIEW_STYLE] = SETTING_WORLD_VIEW_FULL;
        g_settings[SETTING_BGM_OFF] = 1;
        clear_message_log();
        g_clock_hour = 12;
        g_weather = WEATHER_CLEAR;
        g_player = 1;
        std::memcpy(&g_characters[COMPANION], &g_characters[1], sizeof(CharacterRecord));
        g_characters[COMPANION].map_object = 0;
        for (int c : {1, COMPANION}) {
            CharacterRecord& ch = g_characters[c];
            ch.state = CHARACTER_STATE_NORMAL;
            ch.party = 1;
            ch.march_state = 0;
            ch.activity = 0;
            ch.stay = 0;
            g_character_stats[c].current_hp = 100;
            g_character_stats[c].max_hp = 100;
        }
        std::memset(&g_parties[1], 0, sizeof g_parties[1]);
        g_parties[1].members[0] = 1;
        g_parties[1].members[1] = COMPANION;
        g_parties[1].count = 2;
        g_scene = SCENE_FIELD;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_scene = 0;
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }
    void save(const char* name) {
        std::string path = out_dir_ + "/" + name;
        EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
    }
    // Saves a field frame of the current map (after the arrival fade has run out).
    void shoot(const char* name) {
        static std::string path;
        static int pumps = 0;
        path = out_dir_ + "/" + name;
        pumps = 0;
        headless::set_pump_callback([](int, int) {
            if (++pumps == 40) {
                EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
            }
        });
        run_field_frames(41, 0, 0);
        headless::set_pump_callback(nullptr);
    }
    fs::path build_dir_;
    std::string out_dir_;
};

TEST_F(RestAndStaff, EncountersStaffRestAndRegrowth) {
    // A monster region of open land (no link, no wall) for the encounter.
    int region = -1, field_cell = -1;
    for (int cell = 0; cell < WORLD_MAP_CELLS && field_cell < 0; ++cell) {
        const MapCell& c = g_world_cells[cell];
        if (c.link != 0 || c.object != 0) continue;
        int r = 0, row = 0, terrain = 0;
        if (get_monster_zone(cell, r, row, terrain) == 1 && terrain != 0) {
            region = r;
            field_cell = cell;
        }
    }
    ASSERT_GE(field_cell, 0);
    const int count_before = thousands_group(g_danger_grid[region]);
    ASSERT_GE(count_before, 20);
    for (int c : {1, COMPANION}) g_characters[c].location = field_cell;
    g_characters[1].step_counters = 0;
    roll_random_encounter(1, 0);
    EXPECT_EQ(character_encounter_steps(g_characters[1]), 1);  // below every threshold
    static int monster_leader = 0;
    monster_leader = 0;
    // A battle the encounter opens ends at its first frame: the monsters' side is downed and
    // every wait let go (the units' own frame update is not built yet). The monsters' leader
    // is read here, since the end of the battle erases the template monsters.
    headless::set_pump_callback([](int, int) {
        BattleRecord* live = find_current_battle();
        if (live == nullptr || g_scene != SCENE_BATTLE) return;
        if (monster_leader == 0) monster_leader = g_battle_sides[live->side1].slots[0].character;
        for (int side : {live->side0, live->side1})
            for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = u.action_object = 0;
        for (BattleUnitRecord& u : g_battle_sides[live->side1].slots)
            if (u.character != 0) u.down_state = UNIT_FALLEN;
        live->reserves[1] = 0;
    });
    for (int tries = 0; tries < 5000 && monster_leader == 0; ++tries) {
        g_characters[1].step_counters = set_millions_part(g_characters[1].step_counters, 400);
        roll_random_encounter(1, 0);
    }
    headless::set_pump_callback(nullptr);
    ASSERT_GT(monster_leader, 0);
    // The won encounter's end thinned the zone.
    EXPECT_EQ(thousands_group(g_danger_grid[region]), count_before - 1);

    // A monster region holding a town: thinning its monsters makes the town safer.
    int frontier = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE && frontier == 0; ++p) {
        const PlaceRecord& town = g_area_places[p];
        if (town.kind == PLACE_KIND_TOWN && town.site > 0 &&
            g_danger_grid[world_region_of_cell(town.site)] > 0)
            frontier = p;
    }
    ASSERT_GT(frontier, 0) << "no town inside a monster region";
    const int frontier_region = world_region_of_cell(g_area_places[frontier].site);
    const int frontier_count = thousands_group(g_danger_grid[frontier_region]);
    ASSERT_GT(frontier_count, 0);
    const int security = g_area_places[frontier].medical_security % 10000;
    for (int c : {1, COMPANION}) g_characters[c].location = g_area_places[frontier].site - 2;
    thin_zone_monsters(1);
    EXPECT_EQ(thousands_group(g_danger_grid[frontier_region]), frontier_count - 1);
    EXPECT_EQ(g_area_places[frontier].medical_security % 10000, std::min(security + 25, 3000));
    for (int c : {1, COMPANION}) g_characters[c].location = field_cell;

    // The town: hall-door and post guards; entering again replaces them.
    move_character_to(1, area(TOWN, TOWN_ENTRY));
    ASSERT_EQ(g_current_area_map, TOWN);
    const std::vector<int> guards = staff_of_type(GATE_GUARD_TYPE);
    EXPECT_GE(guards.size(), 4u);
    const std::vector<int> posts = staff_locations(GATE_GUARD_TYPE);
    for (int g : guards) g_characters[g].gold = 777777;  // marks the old guards
    post_place_staff(area(TOWN, TOWN_ENTRY));
    EXPECT_EQ(staff_locations(GATE_GUARD_TYPE), posts);
    for (int g : staff_of_type(GATE_GUARD_TYPE)) EXPECT_NE(g_characters[g].gold, 777777);
    // Two of them stand beside the hall door, one row below it.
    EXPECT_NE(std::find(posts.begin(), posts.end(), area(TOWN, HALL_DOOR + 63)), posts.end());
    EXPECT_NE(std::find(posts.begin(), posts.end(), area(TOWN, HALL_DOOR + 65)), posts.end());

    // The hall inside: its receptionist, officers and cook at their posts.
    const int hall_code = g_area_cells[TOWN][HALL_DOOR].link;
    ASSERT_GE(hall_code, 10000000);
    move_character_to(1, hall_code);
    for (int type : {18, 21, 23, 33}) EXPECT_EQ(staff_of_type(type).size(), 1u) << type;
    EXPECT_TRUE(staff_of_type(GATE_GUARD_TYPE).empty());

    // Every shop keeps a store (class 1, subtype 21) that belongs to the shop's keeper; a shop
    // without a keeper gets a substitute clerk at the keeper's seat.
    refresh_object_links();
    int stores = 0, kept_stores = 0;
    for (int row = 1; row < MAP_OBJECT_ROWS - 2; ++row) {
        const MapObjectRecord& o = g_map_objects[row];
        if (map_object_class(o) != MAP_OBJECT_FIXTURE || map_object_subtype(o) != 21) continue;
        const int interior = (o.location - 10000000) / 10000;
        ASSERT_GE(o.location, 10000000) << row;
        ++stores;
        EXPECT_EQ(o.link, g_interiors[interior].lord) << row;
        if (o.link > 0) ++kept_stores;
    }
    EXPECT_GT(stores, 0);
    EXPECT_GT(kept_stores, 0);  // the shop town's general store and its keeper
    int free_shop = 0;
    for (int row = 50; row <= INTERIOR_LAST && free_shop == 0; ++row)
        if (g_interiors[row].parent == frontier && g_interiors[row].building_kind == 1 &&
            g_interiors[row].lord == 0)
            free_shop = row;
    ASSERT_GT(free_shop, 0);
    move_character_to(1, 10000000 + free_shop * 10000 + 15 + 14 * 32);
    const std::vector<int> clerks = staff_locations(SUBSTITUTE_CLERK_TYPE);
    ASSERT_EQ(clerks.size(), 1u);
    EXPECT_EQ(clerks[0], 10000000 + free_shop * 10000 + g_interiors[free_shop].members[0] / 10000);

    // The town's gate guards in the picture: the player on the street beside the hall.
    move_character_to(1, area(TOWN, 12 + 30 * 64));
    ASSERT_EQ(g_current_area_map, TOWN);
    shoot("staff_town_guards.png");

    // A castle posts its gate guards beside the gate.
    int castle = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE && castle == 0; ++p)
        if (g_area_places[p].kind == PLACE_KIND_CASTLE) castle = p;
    ASSERT_GT(castle, 0);
    move_character_to(1, area(castle, CASTLE_GATE - 3 * 64));
    ASSERT_EQ(g_current_area_map, castle);
    const std::vector<int> at = staff_locations(GATE_GUARD_TYPE);
    EXPECT_NE(std::find(at.begin(), at.end(), area(castle, CASTLE_GATE + 62)), at.end());
    EXPECT_NE(std::find(at.begin(), at.end(), area(castle, CASTLE_GATE + 66)), at.end());
    // The gate itself is a gate object (blocking fixture, subtype 7): it stops walkers.
    const int gate_object = g_area_cells[castle][CASTLE_GATE].object;
    ASSERT_GT(gate_object, 0);
    EXPECT_EQ(map_object_class(g_map_objects[gate_object]), MAP_OBJECT_BLOCKING_FIXTURE);
    EXPECT_EQ(map_object_subtype(g_map_objects[gate_object]), 7);
    EXPECT_EQ(is_cell_blocked(CASTLE_GATE, PASS_MODE_WALK, castle, 1, MAP_KIND_AREA), 1);
    shoot("staff_castle_gate.png");

    // A rest of 5 hours broken off in hour 3 and answered はい: exactly 3 hours pass.
    const int hour = g_clock_hour, minute = g_clock_minute, frame = g_clock_frame;
    struct Rest {
        int menu_pumps = 0;
        int pass_frames = 0;
        int question_pumps = 0;
        bool resting_seen = false;
    };
    static Rest rest;
    rest = Rest{};
    static std::string dir;
    dir = out_dir_;
    headless::set_pump_callback([](int, int) {
        headless::release_all_keys();
        if (g_time_skipping == 1) {
            ++rest.pass_frames;
            rest.resting_seen =
                rest.resting_seen || character_activity(g_characters[COMPANION]) == ACTIVITY_RESTING;
            if (rest.pass_frames == 4) headless::save_back_png((dir + "/rest_dimmed_frame.png").c_str());
            if (rest.pass_frames == 13) headless::set_key(KEY_INPUT_ESCAPE, true);
            return;
        }
        if (rest.pass_frames == 0) {
            ++rest.menu_pumps;
            if (rest.menu_pumps == 4) headless::save_back_png((dir + "/rest_hours_menu.png").c_str());
            if (rest.menu_pumps % 4 == 0 && rest.menu_pumps <= 16) headless::set_key(KEY_INPUT_DOWN, true);
            if (rest.menu_pumps == 22) headless::set_key(KEY_INPUT_RETURN, true);
            return;
        }
        ++rest.question_pumps;
        if (rest.question_pumps == 4) headless::save_back_png((dir + "/rest_break_off.png").c_str());
        if (rest.question_pumps == 6) headless::set_key(KEY_INPUT_RETURN, true);
    });
    EXPECT_EQ(take_rest(), 1);
    headless::set_pump_callback(nullptr);
    EXPECT_TRUE(rest.resting_seen);
    EXPECT_GT(rest.question_pumps, 0);
    EXPECT_EQ(g_clock_hour, (hour + 3) % 24);
    EXPECT_EQ(g_clock_minute, minute);
    EXPECT_EQ(g_clock_frame, frame);
    for (int c : {1, COMPANION}) EXPECT_NE(character_activity(g_characters[c]), ACTIVITY_RESTING);

    // The next morning's regrowth gives the region its monster back.
    EXPECT_EQ(thousands_group(g_danger_grid[region]), count_before - 1);
    g_new_day = 1;
    regrow_monster_populations();
    g_new_day = 0;
    EXPECT_EQ(thousands_group(g_danger_grid[region]), count_before);

    // A dungeon with wanderers left shows one under a pinned draw.
    int dungeon = 0;
    for (int p = FIRST_DUNGEON_PLACE; p <= AREA_PLACE_LAST && dungeon == 0; ++p)
        if (g_area_places[p].kind == PLACE_KIND_DUNGEON && units_group(g_area_places[p].monsters) > 0 &&
            ten_thousands_pair(g_area_places[p].ecology) > 0)
            dungeon = p;
    ASSERT_GT(dungeon, 0);
    headless::queue_rand(0);
    post_place_staff(area(dungeon, 2000));
    const int wanderer_type = units_group(g_area_places[dungeon].monsters);
    const std::vector<int> wanderers = staff_of_type(wanderer_type);
    ASSERT_EQ(wanderers.size(), 1u);
    EXPECT_EQ(g_characters[wanderers[0]].stay, 2);

    // Gathering points inside the dungeons: available from the start, and renewed after use.
    int points = 0;
    for (int p = FIRST_DUNGEON_PLACE; p <= AREA_PLACE_LAST; ++p) {
        if (g_area_places[p].kind != PLACE_KIND_DUNGEON) continue;
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) {
            MapCell& c = g_area_cells[p][cell];
            if (c.resource_point <= 0) continue;
            ++points;
            EXPECT_GT(get_cell_resource_item(c), 0);
            EXPECT_EQ(is_cell_resource_available(c), 1) << p << " " << cell;
            c.resource_point = set_thousands_group(c.resource_point, 0);  // gathered
        }
    }
    EXPECT_GT(points, 0);
    refresh_resource_points();
    for (int p = FIRST_DUNGEON_PLACE; p <= AREA_PLACE_LAST; ++p) {
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) {
            if (g_area_places[p].kind == PLACE_KIND_DUNGEON && g_area_cells[p][cell].resource_point > 0) {
                EXPECT_EQ(is_cell_resource_available(g_area_cells[p][cell]), 1) << p << " " << cell;
            }
        }
    }

    // Using the castle gate takes the player out to the castle's world cell; the world map
    // has no staff.
    move_character_to(1, area(castle, CASTLE_GATE - 64));
    const int gate_row = g_area_cells[castle][CASTLE_GATE].object;
    ASSERT_GT(gate_row, 0);
    EXPECT_EQ(use_map_object(1, gate_row, 0), 1);
    EXPECT_EQ(g_characters[1].location, g_area_places[castle].site);
    EXPECT_EQ(world_cell(g_characters[1].location), g_area_cells[castle][CASTLE_GATE].link);
    EXPECT_TRUE(staff_of_type(GATE_GUARD_TYPE).empty());
}

}  // namespace
