// On the sample world, a new game: the haunted manor's ghost warns, comments on the old key
// and is set free; its creatures stand on the inner rooms once; the tower's fighter joins,
// goes back to wait when the player leaves, tells the tower's story and, with the monster
// beaten, meets his friend again; the scripted war breaks out and the aggressor's capital is
// reinforced once; residents stand round every castle and town, and a loaded game keeps
// their number. The battles' results are pinned. PNGs: the ghost fading in and speaking, the
// companion's talk window, the reunion and residents round a castle.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "battle/battle_setup.h"
#include "characters/character_tables.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_views.h"
#include "items/item_ops.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "talk/conversation.h"
#include "talk/scripted_events.h"
#include "talk/scripted_war.h"
#include "talk/story_flags.h"
#include "talk/story_rules.h"
#include "talk/story_scenes.h"

namespace {

namespace fs = std::filesystem;

constexpr int CASTLE = 50;  // アルヴェン城
constexpr int RUMOUR_TELLER = 29;
constexpr int ELM_TOWN = 59;  // エルムの町, whose people tell of the manor

int area(int map, int cell) { return 1000000 + map * 10000 + cell; }

int g_battles_fought = 0;
int won_battle(int, int, int, int) {
    ++g_battles_fought;
    return 1;
}

class StoriesWorld : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    std::string out_;
    fs::path build_dir_;

    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        out_ = world_.screens().string();
        test_support::SampleWorld::load(test_support::LOAD_ALL & ~test_support::LOAD_SOUNDS);
        std::memset(g_settings, 0, sizeof(int) * 52);
        // The window and bar looks of a fresh settings file: zero alpha would hide every frame.
        for (int w : SETTINGS_COLOUR_WORDS) g_settings[w] = SETTING_BUILT_IN_COLOUR;
        g_settings[SETTING_BGM_OFF] = 1;
        g_clock_hour = 10;
        g_player = 1;
        g_scene = SCENE_FIELD;
        headless::set_frame_limit(40000);
        g_story_battle = won_battle;
    }
    void TearDown() override {
        g_story_battle = start_encounter_battle;
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_scene = 0;
        std::memset(g_story_flags, 0, sizeof g_story_flags);
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }

    // The party goes there and the map is entered (with its arrival events).
    static void go(int location) {
        const bool same_map = is_same_map(location, g_characters[1].location) == 1;
        move_character_to(1, location);
        if (!same_map) enter_location(-1, 1);
        ASSERT_EQ(g_characters[1].location, location);
        center_camera_on(1, location <= 999999 ? 0 : 1);
    }
    // The world tick's scene check, with Enter pressed every `every` pumps from `first` and
    // the back screen saved at the given pumps.
    void tick(std::vector<std::pair<int, std::string>> shots = {}, int first = 30, int every = 14) {
        std::vector<test_support::Press> presses;
        for (int k = 0; k < 60; ++k) presses.push_back({first + k * every, KEY_INPUT_RETURN});
        test_support::script_keys(presses, shots, out_);
        check_scripted_events();
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
    }
    static int figures(int place) {
        int n = 0;
        for (const MapObjectRecord& o : g_map_objects)
            if (map_object_class(o) == MAP_OBJECT_RESIDENT && o.link == place) ++n;
        return n;
    }
    static int all_figures() {
        int n = 0;
        for (const MapObjectRecord& o : g_map_objects) n += map_object_class(o) == MAP_OBJECT_RESIDENT;
        return n;
    }
    static int live(int unit_type) {
        int n = 0;
        for (int c = 1; c <= CHARACTER_LAST; ++c) n += is_live_creature(c, unit_type);
        return n;
    }
    static bool in_party(int c) {
        for (int s = 0; s < PARTY_SLOTS; ++s)
            if (g_parties[1].members[s] == c) return true;
        return false;
    }
    // An item of the type lying in a chest on the map, within a cell of `cell`.
    static bool item_near(int type, int map, int cell) {
        for (int i = 1; i < ITEM_ROWS; ++i) {
            if (g_items[i].type != type) continue;
            const int object = g_items[i].owner;
            if (object < 1 || object >= MAP_OBJECT_ROWS) continue;
            int m = 0, k = 0, c = 0;
            decode_location(g_map_objects[object].location, m, k, c);
            if (k == MAP_KIND_AREA && m == map && std::abs(c % 64 - cell % 64) <= 1 &&
                std::abs(c / 64 - cell / 64) <= 1)
                return true;
        }
        return false;
    }
    static int rumour_line() {
        headless::queue_rand(0);
        headless::queue_rand(0);
        return pick_small_talk_line(1, RUMOUR_TELLER);
    }
};

TEST_F(StoriesWorld, ManorTowerWarAndResidents) {
    // ---- residents round every castle and town, and a loaded game keeps their number.
    for (int place = FIRST_TERRITORY_PLACE; place <= LAST_TERRITORY_PLACE; ++place) {
        const int kind = g_area_places[place].kind;
        if (kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN) {
            EXPECT_GT(figures(place), 0) << place;
        }
    }
    const int site = g_area_places[CASTLE].site;
    go(site + 2 * WORLD_MAP_WIDTH);
    center_camera_on(1, 0);
    test_support::script_keys({}, {{3, "stories_residents.png"}}, out_);
    run_field_frames(6, 0, 1);
    const int before = all_figures();
    std::memset(g_place_residents, 0, sizeof g_place_residents);  // the table is not saved
    go(site + 3 * WORLD_MAP_WIDTH);
    enter_location(-1, 1);
    EXPECT_EQ(all_figures(), before);

    // ---- the manor: the warning on cell 3473, once.
    ASSERT_GT(create_item(KEY_ITEM_TYPE, 1, CREATE_ITEM_OWN), 0);
    go(area(HAUNTED_MANOR_MAP, 3473));
    tick({{5, "stories_ghost_fading.png"}, {24, "stories_ghost_speaking.png"}});
    EXPECT_EQ(story_flag(STORY_MANOR_WARNED), 1);
    EXPECT_EQ(live(GHOST_UNIT_TYPE), 0);
    go(area(HAUNTED_MANOR_MAP, 3474));
    go(area(HAUNTED_MANOR_MAP, 3473));
    tick();
    EXPECT_EQ(live(GHOST_UNIT_TYPE), 0);

    // The inner rooms: four creatures stand there, no more on the next arrival; the ghost
    // notices the key.
    go(area(MANOR_INNER_MAP, 32 + 60 * 64));
    EXPECT_EQ(count_manor_creatures(), 4);
    tick();
    EXPECT_EQ(story_flag(STORY_KEY_COMMENTED), 1);
    go(area(HAUNTED_MANOR_MAP, 3473));
    go(area(MANOR_INNER_MAP, 32 + 60 * 64));
    EXPECT_EQ(count_manor_creatures(), 4);

    // The ghost lord on 741: a won battle sets him free.
    g_characters[RUMOUR_TELLER] = g_characters[16];
    g_characters[RUMOUR_TELLER].home = area(ELM_TOWN, 100);  // people of the town near the manor
    EXPECT_EQ(rumour_line(), 241);
    go(area(HAUNTED_MANOR_MAP, 741));
    tick();
    EXPECT_EQ(g_battles_fought, 1);
    EXPECT_EQ(story_flag(STORY_MANOR_GHOST_BEATEN), 1);
    EXPECT_EQ(hundreds_pair(g_area_places[MANOR_PLACE].flags), 1);
    bool weapon = false;
    for (int i = 1; i < ITEM_ROWS && !weapon; ++i)
        if (g_items[i].type != 0 && item_near(g_items[i].type, HAUNTED_MANOR_MAP, MANOR_REWARD_CELL))
            weapon = true;
    EXPECT_TRUE(weapon) << "the ghost lord's weapon lies at 422";
    EXPECT_NE(rumour_line(), 241);

    // ---- the tower: the fighter joins on 306.
    ASSERT_EQ(g_characters[COMPANION].party, COMPANION);
    go(area(TOWER_ENTRY_MAP, 2883));
    tick({{20, "stories_companion_talk.png"}});
    EXPECT_TRUE(in_party(COMPANION));
    // Out on the world map he goes back to wait; he rejoins with one line.
    go(g_area_places[TOWER_PLACE_ROW].site + WORLD_MAP_WIDTH);
    tick();
    EXPECT_FALSE(in_party(COMPANION));
    EXPECT_EQ(g_characters[COMPANION].location, area(TOWER_ENTRY_MAP, COMPANION_WAITING_CELL));
    go(area(TOWER_ENTRY_MAP, 2884));
    tick();
    EXPECT_TRUE(in_party(COMPANION));
    // The floors speak once each.
    go(area(TOWER_FLOOR_1, PURPOSE_CELL));
    tick();
    go(area(TOWER_FLOOR_2, HISTORY_CELL));
    tick();
    go(area(TOWER_TOP, 2327));
    ASSERT_EQ(live(TOWER_MONSTER_UNIT_TYPE), 1);
    tick();
    EXPECT_EQ(g_story_flags[1], 11110);
    go(area(TOWER_TOP, 2328));
    go(area(TOWER_TOP, 484));
    tick({{126, "stories_reunion_a.png"}, {196, "stories_reunion_b.png"}});
    EXPECT_EQ(g_battles_fought, 2);
    EXPECT_TRUE(item_near(TOWER_REWARD_ITEM_TYPE, TOWER_TOP, TOWER_MONSTER_CELL));
    EXPECT_EQ(get_character_status(STONE_FRIEND, STATUS_STONE), 0);
    EXPECT_EQ(g_characters[STONE_FRIEND].grey_sprite, 0);
    EXPECT_FALSE(in_party(COMPANION));
    EXPECT_EQ(story_flag(STORY_TOWER_ENDED), 1);
    EXPECT_EQ(hundreds_pair(g_area_places[TOWER_PLACE_ROW].flags), 1);
    EXPECT_EQ(live(TOWER_MONSTER_UNIT_TYPE), 0);
    go(area(TOWER_TOP, 2327));  // the story is over: no monster comes back
    EXPECT_EQ(live(TOWER_MONSTER_UNIT_TYPE), 0);

    // ---- the war: rows 20 and 10 made monarchs; on 5 April 20 turns to war with 10.
    for (int c : {WAR_AGGRESSOR, WAR_TARGET}) {
        g_characters[c] = g_characters[c == WAR_AGGRESSOR ? 30 : 31];
        g_characters[c].party = c;
    }
    const int capital = get_location_place(g_characters[WAR_AGGRESSOR].home);
    ASSERT_GT(capital, 0);
    g_clock_month = 4;
    g_clock_day = 4;
    tick();
    EXPECT_EQ(character_policy(g_characters[WAR_AGGRESSOR]), 0);
    g_clock_day = 5;
    tick();
    EXPECT_EQ(character_policy(g_characters[WAR_AGGRESSOR]), 5);
    EXPECT_EQ(g_characters[WAR_AGGRESSOR].policy_target, 100000);
    g_relations[WAR_AGGRESSOR][WAR_TARGET] = make_relation_cell(500, FORCE_STATE_WAR, 0);
    const int gold = g_area_places[capital].gold;
    tick();
    tick();
    EXPECT_EQ(story_flag(STORY_WAR_BEGUN), 1);
    EXPECT_EQ(story_flag(STORY_WAR_REINFORCED), 1);
    EXPECT_EQ(g_area_places[capital].gold, std::min(gold + 100000, 9999999));
    int units = 0;
    for (const SoldierUnitRecord& u : g_soldier_units)
        if (u.type_owner == 91 * 10000 + 5000 + capital) ++units;
    EXPECT_EQ(units, 4);
}

}  // namespace
