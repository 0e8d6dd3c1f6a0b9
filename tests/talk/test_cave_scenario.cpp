// On the sample world (the build's game folder): a party of three in 北の洞窟 meets a
// locked door and its key, the cave's own chest behind a level-20 picklock lock, chests
// with poison gas, a drain, a bomb and the teleporter, an empty chest and a full bag, and a
// rarity-3 mine of 魔晶石. The burst, the gas puffs, the drain sparks, the teleport flash,
// "壁の中にいる！" and the log after mining are saved as PNG files under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/character_tables.h"
#include "core/kit_core.h"
#include "field/field_test_support.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_effects.h"
#include "items/chests.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/master.h"
#include "support/sample_world.h"
#include "talk/doors.h"
#include "talk/gathering.h"
#include "talk/traps.h"

namespace {

namespace fs = std::filesystem;

constexpr int CAVE = 300;  // 北の洞窟
constexpr int CAVE_CHEST_CELL = 10 + 10 * 64;
constexpr int STAND = 12 + 12 * 64;  // where the party stands
constexpr int OLD_KEY = 249;         // a key type the test adds to the master
constexpr int HERBS = 28;            // 傷薬, the item of the test's chests
constexpr int MANA_CRYSTAL = 234;    // 魔晶石: material class 4, rarity 3

int area(int cell) { return 1000000 + CAVE * 10000 + cell; }

class CaveScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    std::string out_;
    fs::path build_dir_;

    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        out_ = world_.screens().string();
        test_support::SampleWorld::load(test_support::LOAD_MAP_PICTURES | test_support::LOAD_SOUNDS |
                                        test_support::LOAD_VOCABULARY | test_support::LOAD_MASTER_DATA |
                                        test_support::LOAD_NEW_WORLD);
        std::memset(g_settings, 0, sizeof(int) * 52);
        // The window and bar looks of a fresh settings file: zero alpha would hide every frame.
        for (int w : SETTINGS_COLOUR_WORDS) g_settings[w] = SETTING_BUILT_IN_COLOUR;
        g_settings[SETTING_SE_VOLUME] = 100;
        g_settings[SETTING_BGM_OFF] = 1;
        g_clock_hour = 12;
        g_player = 1;
        for (int c : {2, 3}) {
            g_characters[c] = g_characters[1];
            g_characters[c].map_object = 0;
            std::snprintf(g_character_names[c], NAME_BYTES, "%s", c == 2 ? "リナ" : "ゴード");
        }
        for (int c : {1, 2, 3}) {
            CharacterRecord& ch = g_characters[c];
            ch.state = CHARACTER_STATE_NORMAL;
            ch.party = 1;
            ch.march_state = 0;
            ch.activity = 0;
            ch.stay = 0;
            ch.busy_countdown = 0;
            g_character_stats[c] = g_character_stats[1];
            g_character_stats[c].current_hp = g_character_stats[c].max_hp = 100;
            g_character_stats[c].current_mp = g_character_stats[c].max_mp = 60;
            // No member can outwit the traps below: their scores are at most Lv / 5.
            g_character_stats[c].dex = g_character_stats[c].intelligence = 0;
            std::memset(&g_character_growth[c], 0, sizeof g_character_growth[c]);
            std::memset(g_traits[c], 0, sizeof g_traits[c]);
            std::memset(&g_character_items[c], 0, sizeof g_character_items[c]);
        }
        std::memset(&g_parties[1], 0, sizeof g_parties[1]);
        for (int k = 0; k < 3; ++k) g_parties[1].members[k] = k + 1;
        g_parties[1].count = 3;
        g_scene = SCENE_FIELD;
        move_character_to(1, area(STAND));
        run_field_frames(40, 0, 1);  // the arrival fade runs out
        clear_message_log();
        headless::clear_sound_calls();
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_scene = 0;
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }

    // Saves the back screen as `name` at pump `at` of what runs next (counted from now),
    // pressing the keys of `presses` on the way.
    void shoot_at(int at, const char* name, std::vector<test_support::Press> presses = {}) {
        test_support::script_keys(std::move(presses), {{at, name}}, out_);
    }
    static void pin(std::initializer_list<int> draws) {
        kit_clear_rand_queue();
        for (int v : draws) headless::queue_rand(v);
    }
    // A chest near the party holding a new 傷薬 (none for `empty`); returns its object row.
    static int chest(int cell, int lock, int trap, bool empty = false) {
        const int item = create_item(HERBS, 0, CREATE_ITEM_UNPLACED);
        const int object = get_location_object(drop_item_on_map(item, area(cell), 0, 0));
        if (object <= 0) return 0;
        MapObjectRecord& o = g_map_objects[object];
        o.code = CHEST_CODE + lock;
        o.extra = trap * 1000000;
        if (empty) {
            delete_item(item);
            o.link = 0;
        }
        return object;
    }
    // The teleport's candidates in cell order, split by whether they are rock.
    static void teleport_candidates(std::vector<int>& open, std::vector<int>& rock) {
        open.clear();
        rock.clear();
        int index = 0;
        for (int row = 1; row <= 62; ++row) {
            for (int column = 1; column <= 62; ++column) {
                const MapCell& c = g_area_cells[CAVE][row * 64 + column];
                if (c.link != 0 || (c.object != 0 && c.object != WALL_OBJECT)) continue;
                (is_walled_in_terrain(millions_part(c.terrain)) ? rock : open).push_back(index++);
            }
        }
    }
    static int count_sprites(int colour) {
        int n = 0;
        for (const MapEffectRecord& e : g_map_effects)
            n += e.kind == MAP_EFFECT_KIND_SPRITE && e.colour == colour;
        return n;
    }
    static std::string last_log() {
        std::string last;
        for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
            if (std::strcmp(g_message_log[row], "0") != 0) last = g_message_log[row];
        return last;
    }
    static int bag() { return g_character_items[1].bag_count; }
    static void rest() {
        for (int c : {1, 2, 3}) {
            set_character_pause(c, 0);
            g_character_stats[c].current_hp = 100;
        }
    }
};

TEST_F(CaveScenario, DoorsChestsTrapsAndAMine) {
    ASSERT_EQ(g_current_area_map, CAVE);
    ASSERT_EQ(g_characters[1].location, area(STAND));

    // ---- a locked door and its key
    g_item_types[OLD_KEY] = g_item_types[HERBS];
    g_item_types[OLD_KEY].type = OLD_KEY;
    g_item_types[OLD_KEY].kind = ITEM_KIND_OTHER;
    std::snprintf(g_item_type_names[OLD_KEY], ITEM_NAME_BYTES, "%s", "古びた鍵");
    const int door_cell = STAND + 64 * 2;
    set_cell_object(CAVE, door_cell, 0, MAP_KIND_AREA);
    g_area_cells[CAVE][door_cell].terrain = 14 * 1000000;
    const int door = alloc_map_object();
    ASSERT_GT(door, 0);
    MapObjectRecord& d = g_map_objects[door];
    d.code = 1001000 + OLD_KEY;
    d.picture = 231001000;
    d.location = area(door_cell);
    d.scale = MAP_OBJECT_NATURAL_SCALE;
    d.tint = MAP_OBJECT_OPAQUE_WHITE;
    set_cell_object(CAVE, door_cell, door, MAP_KIND_AREA);
    EXPECT_EQ(is_cell_blocked(door_cell, PASS_MODE_WALK, CAVE, 1, MAP_KIND_AREA), 1);
    open_locked_door(door, 1);
    EXPECT_EQ(last_log(), "鍵が必要です。");
    EXPECT_EQ(field_test::played_volumes(SE_KEY_MISSING).size(), 1u);
    EXPECT_EQ(get_character_pause(1), 20);
    const int key = create_item(OLD_KEY, 1, CREATE_ITEM_SHARED_BAG);
    set_item_settled(g_items[key], 1);
    rest();
    open_locked_door(door, 1);
    EXPECT_EQ(g_items[key].type, 0);
    EXPECT_EQ(last_log(), "古びた鍵を使って扉を開けました。");
    EXPECT_EQ(field_test::played_volumes(SE_DOOR_OPENS), std::vector<int>{90});
    EXPECT_EQ(is_cell_blocked(door_cell, PASS_MODE_WALK, CAVE, 1, MAP_KIND_AREA), 0);

    // ---- the cave's own chest behind a level-20 picklock lock: every member tries, practises
    // and fails on pinned draws; the lock-picking tool opens it with one use less
    const int cave_chest = g_area_cells[CAVE][CAVE_CHEST_CELL].object;
    ASSERT_GT(cave_chest, 0);
    MapObjectRecord& cc = g_map_objects[cave_chest];
    ASSERT_EQ(map_object_subtype(cc), CHEST_SUBTYPE);
    if (cc.link == 0) fill_treasure_chest(cave_chest);
    const int treasure = cc.link;
    ASSERT_GT(treasure, 0);
    cc.code = CHEST_CODE + 920;
    cc.extra = 0;
    const int tool = create_item(LOCK_PICKING_TOOL, 1, CREATE_ITEM_OWN);
    ASSERT_GT(tool, 0);
    EXPECT_EQ(get_durability_current(g_items[tool]), 5);
    EXPECT_TRUE(is_single_use(g_items[tool]));
    pin({60, 0, 0, 60, 0, 0, 60, 0, 0});
    open_chest(1, cave_chest);
    for (int c : {1, 2, 3}) EXPECT_GT(g_character_growth[c][SKILL_THIEVERY], 0) << c;
    EXPECT_EQ(get_durability_current(g_items[tool]), 4);
    EXPECT_EQ(g_items[treasure].owner, 1);
    EXPECT_EQ(get_container_kind(g_items[treasure]), CONTAINER_SHARED_BAG);
    EXPECT_EQ(g_area_cells[CAVE][CAVE_CHEST_CELL].object, 0);

    // ---- poison gas springs on every member: six purple puffs
    rest();
    const int gas = chest(STAND + 1, 0, TRAP_POISON_GAS);
    ASSERT_GT(gas, 0);
    int puffs = -1;
    const int base = headless::pump_count();
    const std::string gas_png = out_ + "/cave_trap_gas.png";
    headless::set_pump_callback([&puffs, base, gas_png](int pump, int) {
        if (puffs < 0) puffs = count_sprites(128000255);
        if (pump - base == 3) headless::save_back_png(gas_png.c_str());
    });
    const int bag_before = bag();
    pin({60});
    open_chest(1, gas);
    EXPECT_EQ(puffs, 6);
    for (int c : {1, 2, 3}) EXPECT_EQ(get_character_status(c, STATUS_POISON), 20) << c;
    EXPECT_EQ(bag(), bag_before + 1);
    EXPECT_EQ(last_log(), "傷薬を入手、共有袋にストックします。");

    // ---- an MP drain: six sparks
    rest();
    const int drain = chest(STAND - 1, 0, TRAP_MP_DRAIN);
    ASSERT_GT(drain, 0);
    shoot_at(6, "cave_trap_drain.png");
    pin({60});
    open_chest(1, drain);
    for (int c : {1, 2, 3}) EXPECT_EQ(g_character_stats[c].current_mp, 50) << c;

    // ---- a bomb destroys the item and the chest
    rest();
    const int bomb = chest(STAND + 64, 0, TRAP_BOMB);
    ASSERT_GT(bomb, 0);
    const int bomb_item = g_map_objects[bomb].link;
    const int bag_before_bomb = bag();
    shoot_at(2, "cave_trap_bomb.png");
    pin({60});
    open_chest(1, bomb);
    EXPECT_EQ(g_items[bomb_item].type, 0);
    EXPECT_EQ(g_map_objects[bomb].code, 0);
    EXPECT_EQ(bag(), bag_before_bomb);
    EXPECT_EQ(last_log(), "仕掛けられていた罠が作動した！(爆弾)");

    // ---- an empty chest
    const int empty = chest(STAND - 64, 950, TRAP_BOMB, true);
    ASSERT_GT(empty, 0);
    open_chest(1, empty);
    EXPECT_EQ(last_log(), "カラだった…。");
    EXPECT_EQ(g_map_objects[empty].code, 0);

    // ---- with 100 items in the bag the chest keeps its item
    rest();
    const int full = chest(STAND + 2, 0, 0);
    ASSERT_GT(full, 0);
    while (bag() < SHARED_BAG_SLOTS) ASSERT_GT(create_item(HERBS, 1, CREATE_ITEM_SHARED_BAG), 0);
    const int kept = g_map_objects[full].link;
    open_chest(1, full);
    EXPECT_EQ(last_log(), "共有袋に空きがありません");
    EXPECT_EQ(g_map_objects[full].link, kept);
    while (bag() > 50) delete_item(g_character_items[1].shared_bag[50]);

    // ---- the teleporter: to the first free cell of the cave, then into the rock
    std::vector<int> free_cells, rock_cells;
    teleport_candidates(free_cells, rock_cells);
    ASSERT_FALSE(free_cells.empty());
    ASSERT_FALSE(rock_cells.empty());
    rest();
    const int porter = chest(STAND - 2, 0, TRAP_TELEPORTER);
    ASSERT_GT(porter, 0);
    shoot_at(2, "cave_teleport_flash.png");
    pin({60, 0, 0, 0, 0, 0, 0, 60, free_cells[free_cells.size() / 2]});
    open_chest(1, porter);
    const int landed = g_characters[1].location;
    EXPECT_NE(landed, area(STAND));
    int map = 0, kind = 0, cell = 0;
    decode_location(landed, map, kind, cell);
    EXPECT_EQ(map, CAVE);
    EXPECT_EQ(g_area_cells[CAVE][cell].link, 0);
    EXPECT_EQ(millions_part(g_area_cells[CAVE][cell].terrain), 14);
    for (int c : {2, 3}) EXPECT_EQ(g_characters[c].location, landed);
    EXPECT_EQ(g_map_objects[porter].link > 0, true);  // the chest stays behind, unopened
    EXPECT_EQ(g_character_stats[1].current_hp, 100);

    // Into the rock: the notice, and the whole party at 0 HP.
    teleport_candidates(free_cells, rock_cells);
    pin({rock_cells[0]});
    shoot_at(95, "cave_in_the_wall.png", {{100, KEY_INPUT_RETURN}});
    teleport_party_at_random(1);
    for (int c : {1, 2, 3}) EXPECT_EQ(g_character_stats[c].current_hp, 0) << c;

    // ---- a rarity-3 mine of 魔晶石
    rest();
    move_character_to(1, area(STAND));
    ASSERT_EQ(g_recipes[MANA_CRYSTAL].material_class, 4);
    ASSERT_EQ(g_item_types[MANA_CRYSTAL].rarity, 3);
    const int mine = STAND + 1;
    g_area_cells[CAVE][mine].resource_point = MANA_CRYSTAL * 1000000 + 1000;
    for (int c : {1, 2, 3}) g_character_growth[c][SKILL_MINING] = 1499;
    EXPECT_EQ(check_party_skill(CAVE, MAP_KIND_AREA, mine, 1), 0);
    g_character_growth[3][SKILL_MINING] = 1500;
    EXPECT_EQ(check_party_skill(CAVE, MAP_KIND_AREA, mine, 1), 1);
    g_character_growth[3][SKILL_MINING] = 500;
    EXPECT_EQ(check_party_skill(CAVE, MAP_KIND_AREA, mine, 1), 0);
    g_traits[3][12] = 117;
    EXPECT_EQ(check_party_skill(CAVE, MAP_KIND_AREA, mine, 1), 1);
    const int before = bag();
    const int pieces = gather_items(1, CAVE, mine, MAP_KIND_AREA);
    EXPECT_GE(pieces, 2);  // the trait's floor
    EXPECT_EQ(bag(), before + pieces);
    EXPECT_EQ(last_log(), "魔晶石を" + std::to_string(pieces) + "個入手しました");
    EXPECT_EQ(g_area_cells[CAVE][mine].resource_point / 1000 % 1000, 0);
    // The log after mining, in the message log window over the field.
    run_field_frames(3, 0, 1);
    shoot_at(5, "cave_mining_log.png", {{8, KEY_INPUT_ESCAPE}});
    show_message_log();
    EXPECT_FALSE(headless::frame_limit_hit());
}

}  // namespace
