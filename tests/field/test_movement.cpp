// Movement on the maps and what a cell means once a party stands on it: the step phase
// table, speeds, stamina, the march pause, occupancy, blocked steps, discovery and the
// rim exit of open-sky places, and placing a character with its walker turned.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/map_actors.h"
#include "field/model/location.h"
#include "field/model/places.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "government/player_questions.h"
#include "field_test_support.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"

namespace {

using field_test::area_location;

constexpr int TOWN = 60;
constexpr int P = 1;  // the player
constexpr int M = 2;  // his companion

void clear_area(int map) {
    for (int c = 0; c < AREA_MAP_CELL_ROWS; ++c) {
        g_area_cells[map][c] = MapCell{};
        g_area_cells[map][c].terrain = 1000000;  // grass
    }
}

bool log_has(const char* text) {
    for (int k = 0; k < MESSAGE_LOG_LINES; ++k)
        if (std::strcmp(g_message_log[k], text) == 0) return true;
    return false;
}

class Movement : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        // No close-all or quit request of an earlier test: the doorway questions would answer
        // at once.
        g_close_menus = 0;
        g_quit_requested = 0;
        field_test::clear_map_tables();
        clear_message_log();
        std::memset(g_traits, 0, sizeof g_traits);
        std::memset(g_followers, 0, sizeof g_followers);
        std::memset(g_character_items, 0, sizeof g_character_items);
        clear_area(TOWN);
        g_player = P;
        g_auto_walk = 0;
        for (int c : {P, M}) {
            CharacterRecord& ch = g_characters[c];
            ch.state = CHARACTER_STATE_NORMAL;
            ch.party = P;
            ch.location = area_location(TOWN, 20 + 20 * 64);
            g_character_stats[c].current_st = 40;
            g_character_stats[c].max_st = 50;
        }
        g_parties[P].members[0] = P;
        g_parties[P].members[1] = M;
        create_map_actor(P);
    }
    int cell_of(int c) { return g_characters[c].location % 10000; }
    // Runs ticks until the player's step ends (at most limit), returning the count.
    int run_step(int limit = 40) {
        int ticks = 0;
        while (g_characters[P].step_phase > 0 || g_characters[P].step_cell > 0) {
            step_map_actors();
            settle_moving_characters();
            if (++ticks >= limit) break;
        }
        return ticks;
    }
};

TEST(StepPhaseTable, EveryStepMovesOneCellWithItsPoses) {
    struct Case {
        int start;
        int ticks;  // including the end tick
        int facing;
        int dx, dy;  // total movement before the end
        int first_frame, end_frame;
        bool run;
    };
    const Case cases[] = {
        {9, 9, 0, 0, -32, 5, 4, false},      {18, 9, 1, 0, 32, 1, 0, false},
        {27, 9, 2, -32, 0, 9, 8, false},     {36, 9, 3, 32, 0, 9, 8, false},
        {90, 3, 0, 0, -32, 5, 7, true},      {180, 3, 1, 0, 32, 1, 3, true},
        {270, 3, 2, -32, 0, 9, 11, true},    {360, 3, 3, 32, 0, 9, 11, true},
        {900, 17, 0, 0, -32, 5, 7, false},   {1800, 17, 1, 0, 32, 1, 3, false},
        {2700, 17, 2, -32, 0, 9, 11, false}, {3600, 17, 3, 32, 0, 9, 11, false},
    };
    for (const Case& c : cases) {
        int counter = c.start, ticks = 0, dx = 0, dy = 0, last = -1;
        int first = get_step_phase(counter).frame;
        while (true) {
            StepPhase p = get_step_phase(counter);
            ASSERT_TRUE(p.valid) << c.start << " at " << counter;
            EXPECT_EQ(p.facing, c.facing) << c.start;
            EXPECT_EQ(p.run, c.run) << c.start;
            ++ticks;
            if (p.end) {
                last = p.frame;
                break;
            }
            dx += p.dx;
            dy += p.dy;
            --counter;
        }
        EXPECT_EQ(ticks, c.ticks) << c.start;
        EXPECT_EQ(dx, c.dx) << c.start;
        EXPECT_EQ(dy, c.dy) << c.start;
        EXPECT_EQ(first, c.first_frame) << c.start;
        EXPECT_EQ(last, c.end_frame) << c.start;
    }
    // The walk's middle stretch: 6-5 show frame 4 (up), 15-14 frame 0 (down).
    EXPECT_EQ(get_step_phase(5).frame, 4);
    EXPECT_EQ(get_step_phase(4).frame, 6);
    EXPECT_EQ(get_step_phase(14).frame, 0);
    EXPECT_EQ(get_step_phase(894).frame, 4);
    EXPECT_FALSE(get_step_phase(50).valid);
}

TEST_F(Movement, WalkTakesNineTicksAndCarriesThePartyWithTheWalkerIdleAfter) {
    const int from = cell_of(P);
    g_characters[P].step_cell = from - 64;
    g_characters[P].step_phase = 9;
    const int walker = g_characters[P].map_object;
    step_map_actors();
    EXPECT_EQ(thousands_group(g_map_objects[walker].draw_offset), 468 - 4);
    EXPECT_EQ(millions_part(g_map_objects[walker].picture), 5);
    EXPECT_EQ(g_map_objects[walker].picture % 10, 0);
    EXPECT_EQ(run_step() + 1, 9);
    EXPECT_EQ(cell_of(P), from - 64);
    EXPECT_EQ(cell_of(M), from - 64);
    EXPECT_EQ(g_area_cells[TOWN][from - 64].terrain % 1000, 1);
    EXPECT_EQ(g_character_stats[P].last_left_cell, from);
    step_map_actors();
    EXPECT_EQ(g_map_objects[walker].draw_offset, WALKER_IDLE_OFFSET);
    EXPECT_EQ(g_map_objects[walker].location, g_characters[P].location);
}

TEST_F(Movement, BlockedStepWalksOnTheSpotForItsFullLength) {
    const int from = cell_of(P);
    g_area_cells[TOWN][from + 1].object = WALL_OBJECT;
    g_characters[P].step_cell = from + 1;
    g_characters[P].step_phase = 36;
    const int walker = g_characters[P].map_object;
    step_map_actors();
    EXPECT_EQ(millions_part(g_map_objects[walker].draw_offset), 492);  // not moved
    EXPECT_EQ(millions_part(g_map_objects[walker].picture), 9);        // but walking
    EXPECT_EQ(run_step() + 1, 9);
    EXPECT_EQ(cell_of(P), from);
    EXPECT_EQ(g_character_stats[P].blocked_steps, 1);
}

TEST_F(Movement, SpeedFromHungerSleepinessTerrainDashAndMarch) {
    set_default_key_bindings();
    const int from = cell_of(P);
    struct Case {
        int hunger, sleepiness, terrain;
        bool dash;
        int march;
        int expected_phase;  // for a step right (direction 4)
    };
    const Case cases[] = {
        {0, 0, 1, false, 0, 36},     {0, 0, 1, true, 0, 360}, {400, 0, 1, true, 0, 3600},
        {0, 300, 1, false, 0, 3600}, {0, 0, 8, true, 0, 36},  {0, 0, 8, false, 0, 3600},
        {0, 0, 1, true, 1, 36},
    };
    for (const Case& c : cases) {
        CharacterRecord& p = g_characters[P];
        p.step_cell = 0;
        p.step_phase = 0;
        p.needs = c.hunger * 1000000 + c.sleepiness * 1000;
        p.march_state = c.march * 10000;
        g_area_cells[TOWN][from + 1].terrain = c.terrain * 1000000;
        headless::release_all_keys();
        headless::set_key(KEY_INPUT_RIGHT, true);
        if (c.dash) headless::set_key(KEY_INPUT_LSHIFT, true);
        ProcessMessage();
        update_input();
        read_step_input(MAP_KIND_AREA);
        EXPECT_EQ(p.step_cell, from + 1);
        EXPECT_EQ(p.step_phase, c.expected_phase) << c.hunger << " " << c.sleepiness << " " << c.terrain;
    }
}

TEST_F(Movement, ContinuousWalkToggleAndLocks) {
    set_default_key_bindings();
    headless::release_all_keys();
    // R with no direction held and continuous walk off: nothing.
    headless::set_key(KEY_INPUT_R, true);
    ProcessMessage();
    update_input();
    read_step_input(MAP_KIND_AREA);
    EXPECT_EQ(g_auto_walk, 0);
    EXPECT_EQ(g_characters[P].step_cell, 0);
    // R with down held switches it on; then the party walks down with no key.
    headless::set_key(KEY_INPUT_R, false);
    ProcessMessage();
    update_input();
    headless::set_key(KEY_INPUT_R, true);
    headless::set_key(KEY_INPUT_DOWN, true);
    ProcessMessage();
    update_input();
    read_step_input(MAP_KIND_AREA);
    EXPECT_EQ(g_auto_walk, 2);
    EXPECT_EQ(g_characters[P].step_phase, 18);
    run_step();
    headless::release_all_keys();
    ProcessMessage();
    update_input();
    g_characters[P].act_lock = 1;  // acted this tick: no step
    read_step_input(MAP_KIND_AREA);
    EXPECT_EQ(g_characters[P].step_cell, 0);
    g_characters[P].act_lock = 0;
    read_step_input(MAP_KIND_AREA);
    EXPECT_EQ(g_characters[P].step_phase, 18);
}

TEST_F(Movement, StaminaCounterWrapsAndCostsOneSt) {
    // At 75 any step wraps the counter to 0 and costs 1 ST.
    g_characters[P].step_counters = 75 * 1000;
    g_characters[M].step_counters = 10 * 1000;
    move_party_to_cell(P, cell_of(P) + 1, 0, 0);
    EXPECT_EQ(thousands_group(g_characters[P].step_counters), 0);
    EXPECT_EQ(g_character_stats[P].current_st, 39);
    EXPECT_EQ(thousands_group(g_characters[M].step_counters), 11);
    EXPECT_EQ(g_character_stats[M].current_st, 40);
    // A run onto heavy terrain costs 22; no cost leaves the counter.
    g_area_cells[TOWN][cell_of(P) + 1].terrain = 8000000;
    move_party_to_cell(P, cell_of(P) + 1, 1, 0);
    EXPECT_EQ(thousands_group(g_characters[M].step_counters), 33);
    move_party_to_cell(P, cell_of(P) + 1, 1, 1);
    EXPECT_EQ(thousands_group(g_characters[M].step_counters), 33);
    // On the world map a walk adds 3, so ST falls every 26 steps from 0.
    g_characters[P].location = 500 + 500 * 1024;
    g_characters[M].step_counters = 0;
    g_character_stats[M].current_st = 40;
    for (int k = 0; k < 26; ++k) move_party_to_cell(P, 501 + k + 500 * 1024, 0, 0);
    EXPECT_EQ(g_character_stats[M].current_st, 39);
    EXPECT_EQ(g_characters[M].location, 526 + 500 * 1024);
    for (int k = 0; k < 1024; ++k) g_world_cells[500 * 1024 + k] = MapCell{};
}

TEST_F(Movement, MarchPauseIsClampedAndHalvedByTrait) {
    g_characters[P].march_state = 10000;
    g_character_stats[P].com = 100;  // 0 / 2 - 20 + 2 < 1
    move_party_to_cell(P, cell_of(P) + 1, 0, 0);
    EXPECT_EQ(millions_part(g_characters[P].busy_countdown), 1);
    g_followers[P].count = 200;  // 100 - 0 + 2 = 102 -> 50
    g_character_stats[P].com = 0;
    g_characters[P].busy_countdown = 123456;
    move_party_to_cell(P, cell_of(P) + 1, 0, 0);
    EXPECT_EQ(g_characters[P].busy_countdown, 50 * 1000000 + 123456);
    g_followers[P].count = 40;  // 22, halved to 11
    g_traits[M][0] = 71;
    move_party_to_cell(P, cell_of(P) + 1, 0, 0);
    EXPECT_EQ(millions_part(g_characters[P].busy_countdown), 11);
}

TEST_F(Movement, OccupancyStaysWithinZeroAndNinetyNine) {
    MapCell& c = g_area_cells[TOWN][100];
    c.terrain = 7000000 + 12000 + 99;
    adjust_cell_occupancy(TOWN, MAP_KIND_AREA, 100, 1);
    EXPECT_EQ(c.terrain, 7000000 + 12000 + 99);
    c.terrain = 7000000;
    adjust_cell_occupancy(TOWN, MAP_KIND_AREA, 100, 0);
    EXPECT_EQ(c.terrain, 7000000);
    adjust_cell_occupancy(TOWN, MAP_KIND_AREA, 100, 5);
    adjust_cell_occupancy(TOWN, 3, 100, 1);
    adjust_cell_occupancy(TOWN, MAP_KIND_AREA, 999999, 1);  // outside the map: nothing
    EXPECT_EQ(c.terrain, 7000000);
}

TEST_F(Movement, DiscoveryWithinFiveCellsOrTenWithTheTrait) {
    const int site = 300 + 400 * 1024;
    g_area_places[TOWN].site = site;
    std::snprintf(g_place_names[TOWN], PLACE_NAME_BYTES, "%s", "テスト町");
    g_area_places[TOWN + 1].site = site + 2;
    g_area_places[TOWN + 1].parent = TOWN;           // a settlement: never discovered by walking
    g_characters[P].location = site + 3 * 1024 + 3;  // 192 px
    EXPECT_EQ(check_discovery_and_edge_exit(P, 0, g_characters[P].location, MAP_KIND_WORLD), 0);
    EXPECT_FALSE(is_place_discovered(TOWN));
    g_characters[P].location = site + 2 * 1024 + 3;  // 160 px
    check_discovery_and_edge_exit(P, 0, g_characters[P].location, MAP_KIND_WORLD);
    EXPECT_TRUE(is_place_discovered(TOWN));
    EXPECT_FALSE(is_place_discovered(TOWN + 1));
    EXPECT_TRUE(log_has("テスト町を発見しました。"));

    set_place_discovered(TOWN, 0);
    g_characters[P].location = site + 2 * 1024 + 4;  // 161 px
    check_discovery_and_edge_exit(P, 0, g_characters[P].location, MAP_KIND_WORLD);
    EXPECT_FALSE(is_place_discovered(TOWN));
    g_traits[M][0] = 189;
    g_characters[P].location = site + 10 * 1024;  // 320 px
    check_discovery_and_edge_exit(P, 0, g_characters[P].location, MAP_KIND_WORLD);
    EXPECT_TRUE(is_place_discovered(TOWN));
    // A stranger discovers nothing.
    set_place_discovered(TOWN, 0);
    g_characters[5].state = CHARACTER_STATE_NORMAL;
    g_characters[5].party = 5;
    g_characters[5].location = site;
    check_discovery_and_edge_exit(5, 0, site, MAP_KIND_WORLD);
    EXPECT_FALSE(is_place_discovered(TOWN));
}

TEST_F(Movement, RimExitOnlyUnderTheOpenSky) {
    EXPECT_EQ(is_edge_exit_cell(TOWN, MAP_KIND_AREA, 640, 1952), 0);  // not open sky
    g_area_places[TOWN].light = 1000000;
    EXPECT_EQ(is_edge_exit_cell(TOWN, MAP_KIND_AREA, 640, 1952), 0);  // third ring
    EXPECT_EQ(is_edge_exit_cell(TOWN, MAP_KIND_AREA, 640, 1984), 1);  // second ring
    EXPECT_EQ(is_edge_exit_cell(TOWN, MAP_KIND_AREA, 32, 640), 1);
    EXPECT_EQ(is_edge_exit_cell(TOWN, MAP_KIND_AREA, 64, 64), 0);
    g_interiors[7].light = 2000000;
    EXPECT_EQ(is_edge_exit_cell(7, MAP_KIND_INTERIOR, 960, 64), 1);
    EXPECT_EQ(is_edge_exit_cell(7, MAP_KIND_INTERIOR, 928, 448), 0);
    EXPECT_EQ(is_edge_exit_cell(7, MAP_KIND_WORLD, 0, 0), 0);
    EXPECT_EQ(is_edge_exit_cell(99999, MAP_KIND_AREA, 0, 0), 0);

    // An NPC stepping onto the rim of an open-sky place is moved to its site.
    const int npc = 5;
    g_characters[npc].state = CHARACTER_STATE_NORMAL;
    g_characters[npc].party = npc;
    g_parties[npc].members[0] = npc;
    g_characters[npc].location = area_location(TOWN, 20 + 61 * 64);
    g_area_places[TOWN].site = 123 + 400 * 1024;
    g_characters[npc].step_cell = 20 + 62 * 64;
    g_characters[npc].step_phase = 18;
    for (int t = 0; t < 9; ++t) {
        step_map_actors();
        settle_moving_characters();
    }
    EXPECT_EQ(g_characters[npc].location, 123 + 400 * 1024);
}

TEST_F(Movement, StandingStillIsNotSettled) {
    // No step completed: the settle pass leaves the character alone (no doorway, no roll).
    g_area_places[TOWN].light = 1000000;
    g_area_places[TOWN].site = 55;
    g_characters[P].location = area_location(TOWN, 20 + 62 * 64);  // on the rim already
    settle_moving_characters();
    EXPECT_EQ(g_characters[P].location, area_location(TOWN, 20 + 62 * 64));
}

TEST_F(Movement, PlacingTurnsTheWalkerAlongItsWay) {
    const int walker = g_characters[P].map_object;
    g_characters[P].step_phase = 5;
    g_characters[P].act_lock = 101;
    g_characters[P].activity = 1000000 + 7;
    g_characters[P].activity_target = 33;
    g_characters[P].talk_flags = 1000005;
    // No cell last left, from and target the same: faces down.
    place_character_at(P, 0, 300, 300, MAP_KIND_AREA, 0);
    EXPECT_EQ(cell_of(P), 300);
    EXPECT_EQ(cell_of(M), 300);
    EXPECT_EQ(g_map_objects[walker].picture % 10, 1);
    EXPECT_EQ(g_characters[P].step_phase, 0);
    EXPECT_EQ(g_characters[P].act_lock, 0);
    EXPECT_EQ(g_characters[P].activity, 7);
    EXPECT_EQ(g_characters[P].activity_target, 0);
    EXPECT_EQ(g_characters[P].talk_flags, 5);
    // From the left neighbour: faces right; a vertical move wins over a horizontal one.
    place_character_at(P, 0, 299, 300, MAP_KIND_AREA, 0);
    EXPECT_EQ(g_map_objects[walker].picture % 10, 3);
    place_character_at(P, 0, 300 + 64 + 1, 300, MAP_KIND_AREA, 0);
    EXPECT_EQ(g_map_objects[walker].picture % 10, 0);
}

}  // namespace

namespace {

// The player on a world link cell: asked unless marching or in auto travel elsewhere;
// "いいえ" leaves the party on the cell.
TEST_F(Movement, WorldLinkQuestionByMarchAndAutoTravel) {
    const int gate = 200 + 300 * 1024;
    g_world_cells[gate].link = area_location(TOWN, 5);
    g_characters[P].location = gate;
    int flips = 0;
    headless::set_pump_callback([&](int, int f) {
        flips = f;
        headless::set_key(KEY_INPUT_E, f >= 2);  // answer "いいえ"
    });
    set_default_key_bindings();

    g_characters[P].march_state = 10000;  // on a march: nothing asked
    check_doorway(P);
    EXPECT_EQ(headless::flip_count(), 0);
    g_characters[P].march_state = 0;

    g_characters[P].activity = ACTIVITY_AUTO_TRAVEL * 1000000;
    g_characters[P].activity_target = gate + 1;  // passing over another gate: nothing asked
    check_doorway(P);
    EXPECT_EQ(headless::flip_count(), 0);

    g_characters[P].activity_target = gate;  // the destination: auto travel ends, asked
    check_doorway(P);
    EXPECT_GT(headless::flip_count(), 0);
    EXPECT_EQ(g_characters[P].activity, 0);
    EXPECT_EQ(g_characters[P].activity_target, 0);
    EXPECT_EQ(g_characters[P].location, gate);  // "いいえ": still on the gate

    headless::set_pump_callback(nullptr);
    headless::release_all_keys();
    g_world_cells[gate] = MapCell{};
}

}  // namespace

namespace {

int g_castle_menus_opened = 0;
void count_castle_menu() { ++g_castle_menus_opened; }

}  // namespace

TEST_F(Movement, AStepOntoATerritoryDeskOpensTheCastleMenuForThePlayerOnly) {
    // A territory desk (subtype 15) two cells south of where the two start.
    constexpr int DESK_ROW = 500;
    const int desk_cell = 20 + 22 * 64;
    g_map_objects[DESK_ROW].code = 15 * 1000;
    set_location_object(area_location(TOWN, desk_cell), DESK_ROW);
    g_castle_menus_opened = 0;
    const PlayerQuestionHooks before =
        set_player_question_hooks({nullptr, nullptr, nullptr, nullptr, &count_castle_menu});

    struct Walk {
        int character;
        int opened;  // menus opened once he stands on the desk
    };
    for (const Walk& w : {Walk{5, 0}, Walk{P, 1}}) {
        SCOPED_TRACE(w.character);
        g_castle_menus_opened = 0;
        CharacterRecord& ch = g_characters[w.character];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.party = w.character;
        g_parties[w.character].members[0] = w.character;
        ch.act_lock = 1;
        // Two steps south: the first ends beside the desk, the second on it.
        for (int step = 0; step < 2; ++step) {
            ch.location = area_location(TOWN, 20 + (20 + step) * 64);
            ch.step_cell = 20 + (21 + step) * 64;
            ch.step_phase = 18;
            for (int t = 0; t < 9; ++t) {
                step_map_actors();
                settle_moving_characters();
            }
            EXPECT_EQ(g_castle_menus_opened, step == 0 ? 0 : w.opened);
        }
        EXPECT_EQ(ch.location, area_location(TOWN, desk_cell));
        // Whoever ends a step on the desk may act again at once.
        EXPECT_EQ(ch.act_lock, 0);
        ch.state = 0;
    }
    set_player_question_hooks(before);
}
