// The world AI on the sample world (the build's game folder) with the daily routines running:
// a townsman of リーベの町 sent to ベルナ城内 (his idle destination) leaves his house, crosses
// the town and takes the roads by ソルトの町 to ベルナ城 off-screen; an
// officer with a commerce order works hidden in the town hall; a hunter meets the spawned
// robber; character 16 never acts and ai_wait holds a turn. Two runs give the same state.
// Then the same walk in view, saved as PNGs: the town with walkers, a road traveller and a
// ghost's blink.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/map_actors.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/world_clock.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "world_ai/movement.h"
#include "world_ai/npc_ai.h"

namespace {

constexpr int TOWN = 52;        // リーベの町
constexpr int CASTLE = 54;      // ベルナ城
constexpr int SETTLEMENT = 55;  // ベルナ城内
constexpr int OTHER_TOWN = 56;  // ソルトの町, on the way
constexpr int TOWNSMAN = 2900;  // spare rows for the fixture's own people
constexpr int OFFICER = 2901;
constexpr int HUNTER = 2902;
constexpr int WAITER = 2903;
constexpr int GHOST = 2904;
constexpr int ROBBER = 470;  // the first robber of the sample world
constexpr int MODEL = 200;   // ハンス, the store keeper: the model of the fixture's people
constexpr int MAX_TICKS = 30000;

int area(int map, int x, int y) { return 1000000 + map * 10000 + x + y * 64; }
int world(int x, int y) { return x + y * 1024; }

int map_of(int code) {
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    return kind * 10000 + map;
}

// The first house of the town; 0 when none.
int find_house() {
    for (int r = 1; r < INTERIOR_ROWS; ++r)
        if (g_interiors[r].parent == TOWN && g_interiors[r].building_kind == 0 && g_interiors[r].kind > 0)
            return r;
    return 0;
}

// A copy of another character in a spare row, leading itself at `location`.
void make_person(int row, int model, int location) {
    g_characters[row] = g_characters[model];
    g_characters[row].map_object = 0;
    g_characters[row].party = row;
    g_characters[row].location = location;
    g_characters[row].task = 0;
    g_characters[row].activity = 0;
    g_character_stats[row] = g_character_stats[model];
    g_character_stats[row].countdown = 0;
    g_parties[row] = PartyRecord{};
    g_parties[row].members[0] = row;
    g_parties[row].count = 1;
}

struct Journey {
    std::vector<int> maps;   // the maps the townsman stood on, in order
    std::vector<int> roads;  // the roads of his road cache on the world map, in order
    bool passed_other_town = false;
    int arrival_tick = -1;
    int officer_at_work_tick = -1;
    int officer_back_tick = -1;
    int hunter_event = 0;
    bool sixteen_still = true;
    int waiter_still_ticks = 0;
    int waiter_turn_tick = -1;
    std::vector<int> state;  // every character's location, activity and state at the end
};

class WorldAiSampleWorld : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        g_scene = 0;
    }

    void new_world() {
        test_support::SampleWorld::load(test_support::LOAD_MAP_PICTURES | test_support::LOAD_NEW_WORLD);
        std::memset(g_settings, 0, sizeof(int) * 52);
        // A fresh install: the colour and opacity words hold the built-in colours (all zero
        // would draw every window and box black and fully transparent).
        for (int word : SETTINGS_COLOUR_WORDS) g_settings[word] = SETTING_BUILT_IN_COLOUR;
        g_clock_hour = 9;
        g_clock_minute = 0;
        g_clock_cycle31 = 0;
        SeedRand(72);
    }

    // One world tick as the field runs it; the townsman's idle routine walks him toward his
    // destination (his link) on his turns.
    static void world_tick(int townsman, int target, bool& arrived) {
        tick_npc_ai();
        if (!arrived && g_characters[townsman].location == target) arrived = true;
        step_map_actors();
        settle_moving_characters();
        advance_world_clock();
    }

    // Player 1 alone on `location`, the field showing his map.
    static void show_player_at(int location) {
        g_player = 1;
        CharacterRecord& p = g_characters[1];
        p.state = 1;
        p.party = 1;
        p.activity = 0;
        p.march_state = 0;
        p.location = location;
        g_parties[1] = PartyRecord{};
        g_parties[1].members[0] = 1;
        g_parties[1].count = 1;
        create_map_actor(1);
        g_current_region = -1;
        g_scene = SCENE_FIELD;
        enter_location(-1, 1);
        run_field_frames(40, 0, 1);  // the arrival fade runs out; the world stands still
    }

    // Draws two field frames and saves the last one drawn.
    void save_frame(const char* name) {
        const std::string path = (world_.screens() / name).string();
        int pumps = 0;
        headless::set_pump_callback([&](int, int) {
            if (++pumps == 2) {
                EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
            }
        });
        run_field_frames(2, 0, 0);  // two world ticks: the walkers' drawing follows their cells
        headless::set_pump_callback(nullptr);
        EXPECT_GE(pumps, 2);
    }

    Journey run_journey() {
        Journey j;
        new_world();
        const int house = find_house();
        EXPECT_GT(house, 0);
        if (house == 0) return j;
        const int townsman = TOWNSMAN;
        make_person(TOWNSMAN, MODEL, 10000000 + house * 10000 + 15 + 13 * 32);
        g_characters[TOWNSMAN].home = g_characters[TOWNSMAN].location;
        g_interiors[house].lord = TOWNSMAN;  // his own house: the hourly home check keeps it
        const int target = area(SETTLEMENT, 32, 20);
        // A commoner, fed and rested, whose idle walk leads to the target (his link).
        set_character_job(g_characters[TOWNSMAN], JOB_COMMONER);
        g_characters[TOWNSMAN].link = target;
        set_character_needs(g_characters[TOWNSMAN], 0, 0);
        g_clock_hour = 8;  // he sets off after breakfast and is there before he wants lunch
        // The player stays in ミルナ村, away from every map of the walk.
        g_player = 1;
        g_characters[1].state = 1;
        g_characters[1].party = 1;
        g_characters[1].activity = 0;
        g_characters[1].location = area(53, 32, 40);

        // An officer with a commerce order in the hall of the town.
        int hall = 0;
        for (int r = 1; r < INTERIOR_ROWS && hall == 0; ++r)
            if (g_interiors[r].parent == TOWN && g_interiors[r].building_kind == 8) hall = r;
        make_person(OFFICER, MODEL, 10000000 + hall * 10000 + 20 + 8 * 32);
        g_area_places[TOWN].gold = 50000;
        g_area_places[TOWN].resource = 100 * 1000000;
        const int order = alloc_task();
        g_tasks[order].code = TASK_KIND_ORDER_COMMERCE * 1000000 + 1;
        g_tasks[order].taker = OFFICER;
        g_tasks[order].report_location = g_characters[OFFICER].location;
        g_characters[OFFICER].task = order;

        // A hunter beside the robber on the first road, sent after him.
        const int robber_cell = g_characters[ROBBER].location;
        make_person(HUNTER, MODEL, robber_cell + 1);
        const int hunt = alloc_task();
        g_tasks[hunt].code = TASK_KIND_ERRAND_ROBBER_HUNT * 1000000 + 1;
        g_tasks[hunt].taker = HUNTER;
        g_tasks[hunt].target = TOWN;  // a place: never taken for the robber
        g_tasks[hunt].value = robber_cell;
        g_characters[HUNTER].task = hunt;
        g_characters[ROBBER].removal_timer = hunt;

        // Character 16 present, and someone who has just eaten.
        g_characters[16].state = 1;
        g_characters[16].location = area(TOWN, 32, 40);
        const int sixteen = g_character_stats[16].ai_state;
        make_person(WAITER, MODEL, area(TOWN, 33, 40));
        g_character_stats[WAITER].countdown = AI_WAIT_AFTER_MEAL;
        const int waiter_phase = ai_pacing_phase(g_character_stats[WAITER]);

        bool arrived = false;
        for (int t = 0; t < MAX_TICKS && j.arrival_tick < 0; ++t) {
            world_tick(townsman, target, arrived);
            const CharacterRecord& ch = g_characters[townsman];
            if (j.maps.empty() || j.maps.back() != map_of(ch.location)) j.maps.push_back(map_of(ch.location));
            const int road = g_character_stats[townsman].route_values[0] / 1000000 - 1;
            if (ch.location < 1000000 && road >= 0 && (j.roads.empty() || j.roads.back() != road))
                j.roads.push_back(road);
            if (ch.location == g_area_places[OTHER_TOWN].site) j.passed_other_town = true;
            if (arrived) j.arrival_tick = t;

            const CharacterRecord& o = g_characters[OFFICER];
            if (j.officer_at_work_tick < 0 && o.state == CHARACTER_STATE_AT_WORK) {
                j.officer_at_work_tick = t;
                EXPECT_EQ(character_ordered_work(o), 1);
                g_characters[OFFICER].task = 0;  // the order is done
            }
            if (j.officer_at_work_tick >= 0 && j.officer_back_tick < 0 && o.state == CHARACTER_STATE_NORMAL)
                j.officer_back_tick = t;
            if (j.hunter_event == 0) j.hunter_event = character_event_row(g_characters[HUNTER]);
            if (g_character_stats[16].ai_state != sixteen) j.sixteen_still = false;
            if (j.waiter_turn_tick < 0) {
                if (ai_pacing_phase(g_character_stats[WAITER]) == waiter_phase)
                    j.waiter_still_ticks = t + 1;
                else
                    j.waiter_turn_tick = t;
            }
        }
        for (int c = 1; c <= CHARACTER_LAST; ++c) {
            j.state.push_back(g_characters[c].location);
            j.state.push_back(g_characters[c].activity);
            j.state.push_back(g_characters[c].state);
            j.state.push_back(g_character_stats[c].ai_state);
        }
        return j;
    }
};

TEST_F(WorldAiSampleWorld, TheTownsmanTravelsAndTheTickKeepsItsRules) {
    const Journey first = run_journey();
    ASSERT_GT(first.arrival_tick, 0) << "the townsman never arrived";
    ASSERT_GE(first.maps.size(), 5u);
    EXPECT_EQ(first.maps[0] / 10000, MAP_KIND_INTERIOR) << "he starts in his house";
    EXPECT_EQ(first.maps[1], 10000 + TOWN) << "crosses the town";
    EXPECT_EQ(first.maps[2], 0) << "takes the roads";
    EXPECT_EQ(first.maps[3], 10000 + CASTLE);
    EXPECT_EQ(first.maps[4], 10000 + SETTLEMENT);
    EXPECT_EQ(first.maps.size(), 5u);
    EXPECT_EQ(first.roads, (std::vector<int>{2, 3})) << "the road to ソルトの町, then the one to ベルナ城";
    EXPECT_TRUE(first.passed_other_town);

    EXPECT_GE(first.officer_at_work_tick, 0) << "the officer never started his work";
    EXPECT_GT(first.officer_back_tick, first.officer_at_work_tick) << "and came back when it ended";
    EXPECT_GT(first.hunter_event, 0) << "the hunter met the robber";
    if (first.hunter_event > 0) {
        EXPECT_EQ(g_npc_events[first.hunter_event].participants[1], ROBBER);
    }
    EXPECT_TRUE(first.sixteen_still) << "character 16 never acts";
    EXPECT_GE(first.waiter_still_ticks, AI_WAIT_AFTER_MEAL - 1) << "ai_wait 300 holds the turns";
    EXPECT_GT(first.waiter_turn_tick, 0);
    EXPECT_EQ(get_field_frame_ticks(0, 1, 1), 21) << "fast forward with key and pad";

    const Journey second = run_journey();
    EXPECT_EQ(second.arrival_tick, first.arrival_tick);
    EXPECT_TRUE(second.state == first.state) << "two runs give identical state";

    // The walk in view. A ghost on the town's street first: it blinks across and leaves its
    // flash behind.
    const int house = find_house();
    make_person(GHOST, MODEL, area(TOWN, 30, 45));
    g_characters[GHOST].race = RACE_GHOST * 1000000;
    create_map_actor(GHOST);
    move_character_to(TOWNSMAN, 10000000 + house * 10000 + 15 + 13 * 32);
    g_characters[TOWNSMAN].activity = 0;
    g_characters[TOWNSMAN].link = area(SETTLEMENT, 32, 20);  // sent off again, after breakfast
    set_character_needs(g_characters[TOWNSMAN], 0, 0);
    g_clock_hour = 8;
    g_clock_minute = 0;
    create_map_actor(TOWNSMAN);
    show_player_at(area(TOWN, 35, 47));  // beside the main street
    ASSERT_EQ(move_toward_location(GHOST, area(TOWN, 36, 44), MOVE_MODE_GHOST), 0);
    EXPECT_EQ(g_characters[GHOST].location, area(TOWN, 36, 44)) << "the ghost blinked onto its target";
    bool flash = false;
    for (const MapEffectRecord& e : g_map_effects) flash = flash || e.kind == 7;
    EXPECT_TRUE(flash);
    save_frame("world_ai_ghost_blink.png");

    // The townsman leaves his house and crosses the town one cell a step while the player
    // watches; once he is out on the world map the player follows to watch the road.
    const int target = area(SETTLEMENT, 32, 20);
    bool arrived = false;
    int in_town_steps = 0, road_steps = 0, jumps = 0, last = g_characters[TOWNSMAN].location;
    bool town_saved = false, on_world = false;
    for (int t = 0; t < MAX_TICKS && road_steps < 8; ++t) {
        world_tick(TOWNSMAN, target, arrived);
        const int now = g_characters[TOWNSMAN].location;
        if (now == last) continue;
        const bool same_map = map_of(now) == map_of(last);
        const int width = now < 1000000 ? WORLD_MAP_WIDTH : AREA_MAP_WIDTH;
        const int delta = now > last ? now - last : last - now;
        if (same_map && map_of(now) == 10000 + TOWN) {
            ++in_town_steps;
            if (delta != 1 && delta != width) ++jumps;
        }
        if (same_map && now < 1000000 && on_world) {
            ++road_steps;
            if (delta != 1 && delta != width) ++jumps;
            if (road_steps == 4) save_frame("world_ai_road_traveller.png");
        }
        if (!town_saved && in_town_steps == 44) {
            save_frame("world_ai_town_walkers.png");
            town_saved = true;
        }
        if (!on_world && now < 1000000) {
            on_world = true;
            show_player_at(world(475, 359));
        }
        last = now;
    }
    EXPECT_GT(in_town_steps, 30) << "the crossing of the town was walked in view";
    EXPECT_EQ(road_steps, 8) << "and the road too";
    EXPECT_EQ(jumps, 0) << "one cell a step";
}

}  // namespace
