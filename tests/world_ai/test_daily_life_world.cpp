// The daily routine on a new sample world, seed fixed: the chests of day 1, the halls and
// seats of the places, the formations of the new game, the noon meals (the lord of
// アルヴェン城 and his officers in the hall, townsfolk at home, a traveller at ノルデ村's
// tavern), keepers and commoners at 10:00, sleep by age and the inn night. The routines run
// by hand, one call after another, and a walk they start is finished by putting the walker
// on its target at once (the AI tick and the walking are not part of this). Pictures:
// リーベの町 at 12:00 and 23:00, the hall of アルヴェン城内 at 12:00, a mixed party's
// formation.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/formation_screen.h"
#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "characters/map_actors.h"
#include "characters/sprites.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/map_changes.h"
#include "field/scene/map_views.h"
#include "frontend/new_game.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/world_ai.h"
#include "support/sample_world.h"
#include "world_ai/daily_routine.h"
#include "world_ai/dungeon_chests.h"
#include "world_ai/formation.h"
#include "world_ai/idle_destinations.h"

namespace {

namespace fs = std::filesystem;

constexpr int ALVEN_CASTLE = 50;
constexpr int ALVEN_HALL = 51;  // アルヴェン城内
constexpr int LIEBE = 52;       // リーベの町
constexpr int MILNA = 53;       // ミルナ村
constexpr int NORDE = 61;       // ノルデ村

std::vector<int> g_walk_targets;

struct Where {
    int map = 0, kind = 0, cell = 0;
};
Where where_is(int code) {
    Where w;
    decode_location(code, w.map, w.kind, w.cell);
    return w;
}

// The walker is put on the target of the walk the routine started.
void arrive(int c, int target) {
    CharacterRecord& ch = g_characters[c];
    if (target <= 0 || target == ch.location) return;
    if (is_same_map(ch.location, target) == 1) {
        const Where from = where_is(ch.location), to = where_is(target);
        place_character_at(c, to.map, from.cell, to.cell, to.kind, 0);
    } else {
        move_character_to(c, target);
    }
}

// One character's turns in the order of the tick (meal, sleep, idle walk) until he eats,
// sleeps or stands still.
void live(int c, int turns = 12) {
    const int hunger = character_hunger(g_characters[c]);
    for (int k = 0; k < turns; ++k) {
        if (g_character_stats[c].countdown > 0 || character_hunger(g_characters[c]) < hunger) return;
        g_walk_targets.clear();
        if (consider_meal(c) == 0 && go_to_sleep(c) == 0) run_idle_routine(c);
        const int activity = character_activity(g_characters[c]);
        if (activity >= ACTIVITY_ASLEEP && activity <= ACTIVITY_EATING) return;
        if (g_walk_targets.empty()) return;
        arrive(c, g_walk_targets.back());
    }
}

bool homed_in(int c, int place) {
    return g_characters[c].state == CHARACTER_STATE_NORMAL &&
           get_location_place(g_characters[c].home) == place;
}

bool is_route_cell(int map, int cell) {
    for (int i = 0; i < AREA_ROUTE_ENTRIES && g_area_route_nodes[map].cells[i] > 0; ++i)
        if (g_area_route_nodes[map].cells[i] == cell) return true;
    return false;
}

class DailyLifeWorld : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under " << world_.game();
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_settings[SETTING_BGM_OFF] = 1;
        SeedRand(73);
        copy_character(SCRATCH_CHARACTER, 1);
        set_up_new_game(0);
        g_walk_targets.clear();
        g_daily_walk_trace = [](int, int target, int) { g_walk_targets.push_back(target); };
    }
    void TearDown() override {
        g_daily_walk_trace = nullptr;
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_scene = 0;
    }
    // The player stands on the area map at (x, y); the view shows the map with its walkers.
    void shoot_area(int map, int x, int y, const char* name) {
        test_support::place_player_in_area(map, x, y);
        set_actor_location(g_characters[1].map_object, MAP_KIND_AREA, x + y * 64, map);
        rebuild_map_object_list(g_player_location);
        refresh_visible_sprites();
        center_camera_on(1, MAP_KIND_AREA);
        rebuild_cell_walls();
        headless::fill_back(0);
        SetDrawScreen(DX_SCREEN_BACK);
        draw_scene_background();
        ASSERT_TRUE(headless::save_back_png((world_.screens() / name).string().c_str()));
    }
    static void rest_everyone(int hunger) {
        for (int c = 2; c <= CHARACTER_LAST; ++c) {
            if (g_characters[c].state != CHARACTER_STATE_NORMAL) continue;
            set_character_needs(g_characters[c], hunger, 0);
            set_character_activity(g_characters[c], ACTIVITY_IDLE);
            g_character_stats[c].countdown = 0;
            g_characters[c].link = 0;
        }
    }
};

TEST_F(DailyLifeWorld, ChestsHallsFormationsMealsPostsAndSleep) {
    // ---- Day 1: every dungeon holds at most five chests, none near its way in or out.
    int restocked = 0;
    for (int p = FIRST_DUNGEON_PLACE; p <= AREA_PLACE_LAST; ++p) {
        if (g_area_places[p].kind != PLACE_KIND_DUNGEON) continue;
        int first = -1, last = -1;
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
            if (g_area_cells[p][cell].link > 0) {
                if (first < 0) first = cell;
                last = cell;
            }
        int chests = 0;
        for (int row = 1; row <= MAP_OBJECT_EMPTY_ROW; ++row) {
            const MapObjectRecord& o = g_map_objects[row];
            if (o.code <= 0 || map_object_subtype(o) != 50) continue;
            const Where w = where_is(o.location);
            if (w.kind != MAP_KIND_AREA || w.map != p) continue;
            ++chests;
            if (g_items[o.link].type == 0) continue;  // the world's own chest, filled when opened
            EXPECT_GT(cell_distance(w.cell, MAP_KIND_AREA, first), DUNGEON_CHEST_CLEARANCE) << p;
            EXPECT_GT(cell_distance(w.cell, MAP_KIND_AREA, last), DUNGEON_CHEST_CLEARANCE) << p;
        }
        EXPECT_LE(chests, 5) << p;
        restocked += chests >= 2 ? 1 : 0;
    }
    EXPECT_GT(restocked, 0);

    // ---- The halls and seats of the sample world.
    MapCell* hall = g_area_cells[ALVEN_HALL];
    EXPECT_EQ(hall[HALL_LORD_SEAT + 64].terrain / 1000000, 16);
    for (int s : HALL_SEATS) EXPECT_EQ(is_meal_tile_cell(ALVEN_HALL, MAP_KIND_AREA, s), 1) << s;
    EXPECT_EQ(hall[HALL_ENTRY_CELL].terrain / 1000000, 14);
    EXPECT_EQ(hall[LORD_POST_SETTLEMENT_CELL].terrain / 1000000, 14);
    const int town_hall = find_building_of_kind(LIEBE, 8);
    ASSERT_GT(town_hall, 0);
    int dining = 0;
    for (int y = 9; y <= 14; ++y)
        for (int x = 2; x <= 11; ++x) dining += is_meal_tile_cell(town_hall, MAP_KIND_INTERIOR, x + y * 32);
    EXPECT_GE(dining, 8);
    const int tavern = find_building_of_kind(NORDE, 6);
    ASSERT_GT(tavern, 0);
    EXPECT_EQ(g_interiors[tavern].building_kind, 6);
    EXPECT_EQ(
        is_meal_tile_cell(tavern, MAP_KIND_INTERIOR, 143) + is_meal_tile_cell(tavern, MAP_KIND_INTERIOR, 145),
        2);

    // ---- The new game's formations: cells on the grid, one a member, column 0 manned.
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (g_characters[c].state != CHARACTER_STATE_NORMAL || g_characters[c].party != c) continue;
        bool taken[FORMATION_CELLS] = {};
        bool front = false;
        for (int m : g_parties[c].members) {
            if (!is_character_id(m)) continue;
            const int cell = g_characters[m].formation_cell;
            ASSERT_TRUE(cell >= 0 && cell < FORMATION_CELLS) << c;
            EXPECT_FALSE(taken[cell]) << c;
            taken[cell] = true;
            front = front || cell % 5 == 0;
        }
        EXPECT_TRUE(front) << c;
    }

    // ---- 10:00 the lord of アルヴェン城 at his post in the hall; 12:00 at seat 990 and his
    // officers at hall seats.
    g_clock_hour = 10;
    g_weather = 0;
    rest_everyone(0);
    const int lord = g_area_places[ALVEN_CASTLE].lord;
    ASSERT_TRUE(is_character_id(lord));
    std::vector<int> officers;
    for (int c = 2; c <= CHARACTER_LAST; ++c)
        if (c != lord && g_characters[c].state == CHARACTER_STATE_NORMAL && g_characters[c].party == c &&
            where_is(g_characters[c].home).kind == MAP_KIND_AREA &&
            where_is(g_characters[c].home).map == ALVEN_HALL)
            officers.push_back(c);
    ASSERT_FALSE(officers.empty());
    live(lord);
    EXPECT_EQ(g_characters[lord].location, 1000000 + ALVEN_HALL * 10000 + LORD_POST_SETTLEMENT_CELL);
    g_clock_hour = 12;
    for (int c : officers) set_character_needs(g_characters[c], 100, 0);
    set_character_needs(g_characters[lord], 100, 0);
    live(lord);
    EXPECT_EQ(g_characters[lord].location, 1000000 + ALVEN_HALL * 10000 + HALL_LORD_SEAT);
    EXPECT_EQ(g_character_stats[lord].countdown, MEAL_REST_TICKS);
    int seated = 0;
    for (int c : officers) {
        move_character_to(c, 1000000 + ALVEN_HALL * 10000 + 32 + 40 * 64);
        live(c);
        const Where w = where_is(g_characters[c].location);
        for (int s : HALL_SEATS) seated += w.map == ALVEN_HALL && w.cell == s ? 1 : 0;
    }
    EXPECT_EQ(seated, static_cast<int>(officers.size()));
    shoot_area(ALVEN_HALL, 44, 21, "daily_hall_noon.png");

    // Townsfolk eat at home; a traveller pays 50 Gold a head at ノルデ村's tavern.
    rest_everyone(0);
    int at_home = 0, asked = 0;
    for (int c = 2; c <= CHARACTER_LAST && asked < 6; ++c) {
        const Where home = where_is(g_characters[c].home);
        if (!homed_in(c, LIEBE) || g_characters[c].party != c || character_job(g_characters[c]) != 0 ||
            home.kind != MAP_KIND_INTERIOR || g_interiors[home.map].building_kind != 0)
            continue;
        ++asked;
        set_character_needs(g_characters[c], 100, 0);
        live(c);
        at_home += g_character_stats[c].countdown == MEAL_REST_TICKS &&
                   is_same_map(g_characters[c].location, g_characters[c].home) == 1;
    }
    ASSERT_GT(asked, 0);
    EXPECT_EQ(at_home, asked);
    rest_everyone(0);
    int traveller = 0;
    for (int c = 2; c <= CHARACTER_LAST && traveller == 0; ++c)
        if (homed_in(c, LIEBE) && g_characters[c].party == c && character_job(g_characters[c]) == 0)
            traveller = c;
    ASSERT_GT(traveller, 0);
    move_character_to(traveller, 1000000 + NORDE * 10000 + 32 + 30 * 64);
    g_characters[traveller].gold = 1000;
    int heads = 0;
    for (int m : g_parties[traveller].members) heads += m > 0 ? 1 : 0;
    set_character_needs(g_characters[traveller], 100, 0);
    live(traveller);
    EXPECT_EQ(where_is(g_characters[traveller].location).map, tavern);
    EXPECT_EQ(g_characters[traveller].gold, 1000 - 50 * heads);

    // Shopkeepers live in their shops and eat at home, at their seat behind the counter (below
    // the hunger at which they would eat their own food): a keeper who could not would
    // starve, fall and lie injured in bed for days.
    rest_everyone(0);
    int shopkeepers = 0;
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        const Where home = where_is(g_characters[c].home);
        const int job = character_job(g_characters[c]);
        if (!homed_in(c, LIEBE) || g_characters[c].party != c || job < 2 || job > 5 ||
            home.kind != MAP_KIND_INTERIOR || g_interiors[home.map].building_kind < 1 ||
            g_interiors[home.map].building_kind > 4)
            continue;
        ++shopkeepers;
        move_character_to(c, g_characters[c].home);
        set_character_needs(g_characters[c], 200, 0);
        live(c);
        EXPECT_EQ(g_character_stats[c].countdown, MEAL_REST_TICKS) << c;
        EXPECT_LT(character_hunger(g_characters[c]), 200) << c;
        EXPECT_EQ(g_characters[c].location, g_characters[c].home) << c;
    }
    EXPECT_GT(shopkeepers, 0);

    // Noon in リーベの町 as the routines leave it.
    rest_everyone(0);
    for (int c = 2; c <= CHARACTER_LAST; ++c)
        if (homed_in(c, LIEBE) && g_characters[c].party == c) live(c, 3);
    shoot_area(LIEBE, 32, 31, "daily_liebe_noon.png");

    // ---- 10:00: keepers at their posts; commoners out on public cells of their town (or in
    // their house, by the coin of indoors).
    g_clock_hour = 10;
    rest_everyone(0);
    int keepers = 0, out = 0, commoners = 0;
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        const int town = get_location_place(g_characters[c].home);
        if (g_characters[c].state != CHARACTER_STATE_NORMAL || g_characters[c].party != c ||
            g_area_places[town].kind != PLACE_KIND_TOWN)
            continue;
        const int job = character_job(g_characters[c]);
        const Where home = where_is(g_characters[c].home);
        live(c, 3);
        if (town == LIEBE && (job >= 2 && job <= 5) && home.kind == MAP_KIND_INTERIOR) {
            ++keepers;
            EXPECT_EQ(g_characters[c].location,
                      10000000 + home.map * 10000 + g_interiors[home.map].members[0] / 10000);
        }
        if (job == 0 && character_age(g_characters[c]) > 12 && home.kind == MAP_KIND_INTERIOR) {
            ++commoners;
            const Where at = where_is(g_characters[c].location);
            if (at.kind == MAP_KIND_AREA && at.map == town) {
                EXPECT_TRUE(is_route_cell(town, at.cell)) << c;
                ++out;
            } else {
                EXPECT_EQ(is_same_map(g_characters[c].location, g_characters[c].home), 1) << c;
            }
        }
    }
    EXPECT_GT(keepers, 0);
    EXPECT_GT(out, 0);
    // In rain the house-dwellers stay in.
    g_weather = WEATHER_RAIN;
    rest_everyone(0);
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        const Where home = where_is(g_characters[c].home);
        if (!homed_in(c, LIEBE) || g_characters[c].party != c || character_job(g_characters[c]) != 0 ||
            home.kind != MAP_KIND_INTERIOR)
            continue;
        move_character_to(c, g_characters[c].home);
        EXPECT_EQ(is_same_map(choose_idle_destination(c), g_characters[c].home), 1) << c;
    }
    g_weather = 0;

    // ---- Night: adults asleep by 0:00 in their beds, children from 22:00, the old from 23:00.
    rest_everyone(0);
    int asleep = 0, checked = 0;
    for (int c = 2; c <= CHARACTER_LAST && checked < 20; ++c) {
        if (!homed_in(c, LIEBE) || g_characters[c].party != c || g_characters[c].kind != 0) continue;
        const int bed = g_character_stats[c].bed;
        if (bed <= 0 || get_location_place(g_map_objects[bed].location) != LIEBE) continue;
        const int age = character_age(g_characters[c]);
        for (int hour : {21, 22, 23, 0}) {
            g_clock_hour = hour;
            live(c);
            const bool expected = age <= 12   ? hour >= 22 || hour == 0
                                  : age >= 65 ? hour >= 23 || hour == 0
                                              : hour == 0;
            EXPECT_EQ(character_activity(g_characters[c]) == ACTIVITY_EATING, expected)
                << c << " age " << age << " at " << hour;
        }
        const Where b = where_is(g_map_objects[bed].location);
        EXPECT_EQ(g_characters[c].location, g_map_objects[bed].location + (b.kind == MAP_KIND_AREA ? 64 : 32))
            << c;
        asleep += character_activity(g_characters[c]) == ACTIVITY_EATING ? 1 : 0;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(asleep, checked);
    // A traveller from リーベの町 at ミルナ村's inn pays his night once.
    g_clock_hour = 0;
    set_party_activity(ACTIVITY_IDLE, traveller);
    set_character_activity(g_characters[traveller], ACTIVITY_IDLE);
    move_character_to(traveller, 1000000 + MILNA * 10000 + 32 + 30 * 64);
    g_characters[traveller].gold = 1000;
    g_characters[traveller].talk_flags = g_characters[traveller].talk_flags % 10000;
    live(traveller);
    EXPECT_EQ(character_activity(g_characters[traveller]), ACTIVITY_ASLEEP);
    EXPECT_EQ(g_characters[traveller].gold, 1000 - 50 * (heads + 1));
    set_character_activity(g_characters[traveller], ACTIVITY_IDLE);
    live(traveller);
    EXPECT_EQ(g_characters[traveller].gold, 1000 - 50 * (heads + 1));

    // 23:00 in リーベの町: the streets empty as people go home.
    g_clock_hour = 23;
    rest_everyone(0);
    for (int c = 2; c <= CHARACTER_LAST; ++c)
        if (homed_in(c, LIEBE) && g_characters[c].party == c) live(c, 3);
    shoot_area(LIEBE, 32, 31, "daily_liebe_night.png");

    // ---- A mixed party's formation: two close and two ranged members behind the player.
    const int members[4] = {2990, 2991, 2992, 2993};
    std::memset(&g_parties[1], 0, sizeof g_parties[1]);
    g_parties[1].members[0] = 1;
    for (int k = 0; k < 4; ++k) {
        g_characters[members[k]] = g_characters[1];
        g_characters[members[k]].map_object = 0;
        g_characters[members[k]].party = 1;
        std::snprintf(g_character_names[members[k]], NAME_BYTES, "%s", k < 2 ? "剣士" : "弓兵");
        compute_derived_stats(members[k], 1);
        CharacterStatsRecord& st = g_character_stats[members[k]];
        st.current_hp = st.max_hp;
        st.current_mp = st.max_mp;
        st.current_st = st.max_st;
        g_character_stats[members[k]].combat_stance = k < 2 ? 1 : 3;
        g_parties[1].members[k + 1] = members[k];
    }
    g_parties[1].count = 5;
    g_characters[1].party = 1;
    g_character_stats[1].combat_stance = 1;
    auto_assign_formation(1);
    EXPECT_EQ(g_characters[1].formation_cell, 10);
    EXPECT_EQ(g_characters[members[0]].formation_cell, 5);
    EXPECT_EQ(g_characters[members[1]].formation_cell, 15);
    EXPECT_EQ(g_characters[members[2]].formation_cell, 11);
    EXPECT_EQ(g_characters[members[3]].formation_cell, 6);
    g_scene = SCENE_FIELD;
    g_close_menus = 0;
    g_last_frame_tick = 0;
    headless::set_frame_limit(headless::flip_count() + 600);
    test_support::script_keys({{12, KEY_INPUT_ESCAPE}}, {{8, "daily_mixed_formation.png"}}, world_.screens());
    run_formation_screen();
    EXPECT_TRUE(fs::exists(world_.screens() / "daily_mixed_formation.png"));
}

}  // namespace
