// Shared set-up of the door, chest, trap and gathering tests: clean character, item and
// map tables, one area map, a party of three led by the player, and the sound effects these
// actions play loaded from small files, so that played effects show in the sound records.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/kit_core.h"
#include "field/field_test_support.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/items_fixture.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/master.h"

namespace talk_test {

constexpr int AREA = 70;  // the area map of the fixture
constexpr int LEADER = 1;
constexpr int SECOND = 2;
constexpr int THIRD = 3;
constexpr int KEY = 50;  // the key item type of the fixture's locks
constexpr int TOOL = 248;
constexpr int LOOT = 60;  // the item type found in chests (rarity set per test)

constexpr int cell_at(int x, int y) { return x + y * AREA_MAP_WIDTH; }
constexpr int area_code(int cell) { return 1000000 + AREA * 10000 + cell; }
constexpr int PLAYER_CELL = cell_at(10, 10);

class TalkTest : public ::testing::Test {
  protected:
    field_test::GameFolder folder_;

    void SetUp() override {
        items_test::clear_item_world();
        field_test::clear_map_tables();
        std::memset(g_character_growth, 0, sizeof g_character_growth);
        std::memset(g_traits, 0, sizeof g_traits);
        std::memset(g_trait_types, 0, sizeof g_trait_types);
        std::memset(g_recipes, 0, sizeof g_recipes);
        std::memset(g_area_cells[AREA], 0, sizeof g_area_cells[AREA]);
        clear_message_log();
        field_test::load_effects({11, 30, 44, 67, 95, 96, 97, 99, 104, 116, 120, 126, 127});
        g_scene = 0;  // the still frames of the field return at once outside the field scene
        g_current_battle = 0;
        g_player = LEADER;
        g_player_map_kind = MAP_KIND_AREA;
        g_current_area_map = AREA;
        for (int c : {LEADER, SECOND, THIRD}) {
            items_test::make_character(c, LEADER);
            CharacterStatsRecord& st = g_character_stats[c];
            st.current_hp = st.max_hp = 120;
            st.current_mp = st.max_mp = 60;
            st.current_st = st.max_st = 90;
            g_characters[c].location = area_code(PLAYER_CELL);
        }
        g_parties[LEADER].members[0] = LEADER;
        g_parties[LEADER].members[1] = SECOND;
        g_parties[LEADER].members[2] = THIRD;
        g_parties[LEADER].count = 3;
        items_test::define_type(KEY, ITEM_KIND_OTHER, 10);
        items_test::define_type(TOOL, ITEM_KIND_OTHER, 200);
        items_test::define_type(LOOT, ITEM_KIND_MATERIAL, 100);
        std::snprintf(g_item_type_names[KEY], ITEM_NAME_BYTES, "%s", "銅の鍵");
        std::snprintf(g_item_type_names[TOOL], ITEM_NAME_BYTES, "%s", "鍵開けの道具");
        std::snprintf(g_item_type_names[LOOT], ITEM_NAME_BYTES, "%s", "宝石");
    }
    void TearDown() override { headless::record_rand_ranges(nullptr); }

    // For the tests that drive menus by keys: the default keys, no menu asked to close and no
    // quit requested.
    static void ready_menus() {
        set_default_key_bindings();
        g_close_menus = 0;
        g_quit_requested = 0;
    }

    // A fixture of the given subtype and lock code on a cell of the area map.
    static int put_fixture(int object, int subtype, int lock, int cell, int picture) {
        MapObjectRecord& o = g_map_objects[object];
        o.code = 1000000 + subtype * 1000 + lock;
        o.picture = picture;
        o.location = area_code(cell);
        g_area_cells[AREA][cell].object = object;
        return object;
    }
    // A chest holding a new item of type LOOT (of the given rarity), or none for rarity < 0.
    static int put_chest(int object, int lock, int trap, int rarity, int cell = cell_at(11, 10)) {
        put_fixture(object, 50, lock, cell, 333000000);
        int item = 0;
        if (rarity >= 0) {
            item = create_item(LOOT, 0, CREATE_ITEM_UNPLACED);
            g_items[item].rarity = rarity;
            set_item_container(g_items[item], CONTAINER_ON_MAP, 0);
            g_items[item].owner = object;
        }
        g_map_objects[object].link = item;
        g_map_objects[object].extra = trap * 1000000;
        return item;
    }
    // An item of `type` among the character's own items, or in his leader's shared bag.
    static int give(int character, int type, bool bag = false, bool settled = true, bool locked = false) {
        const int item = create_item(type, bag ? g_characters[character].party : character,
                                     bag ? CREATE_ITEM_SHARED_BAG : CREATE_ITEM_OWN);
        set_item_settled(g_items[item], settled ? 1 : 0);
        set_item_locked(g_items[item], locked ? 1 : 0);
        return item;
    }
    // The shared bag of the leader filled up to n items.
    static void fill_bag(int n) {
        while (g_character_items[LEADER].bag_count < n)
            create_item(items_test::ORE, LEADER, CREATE_ITEM_SHARED_BAG);
    }

    static std::vector<std::string> log_lines() {
        std::vector<std::string> out;
        for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
            if (std::strcmp(g_message_log[row], "0") != 0) out.emplace_back(g_message_log[row]);
        return out;
    }
    static std::string last_log() {
        const std::vector<std::string> lines = log_lines();
        return lines.empty() ? std::string() : lines.back();
    }
    static int last_log_colour() {
        int last = -1;
        for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
            if (std::strcmp(g_message_log[row], "0") != 0) last = row;
        return last < 0 ? -1 : g_message_log_stamps[last][LOG_STAMP_COLOUR];
    }
    // Replaces whatever is still queued by these results of the next GetRand calls.
    static void pin(std::initializer_list<int> draws) {
        kit_clear_rand_queue();
        for (int v : draws) headless::queue_rand(v);
    }
    static int played(int index) { return static_cast<int>(field_test::played_volumes(index).size()); }
    static int bag_count() { return g_character_items[LEADER].bag_count; }
};

constexpr int COLOUR_EVENT = 255255255;
constexpr int COLOUR_FAILURE = 255155155;
constexpr int COLOUR_GAIN = 155155255;

}  // namespace talk_test
