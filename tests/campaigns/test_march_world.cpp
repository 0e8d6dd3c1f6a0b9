// A campaign on the sample world, at war with カルド連合: アルヴェン城's lord orders a division
// against カルド城, it departs, marches, is fed and treated and comes home; a departure short
// of Gold unwinds; a transport delivers 20,000 Gold to リーベの町; the player hires an escort
// and a mercenary at ノルデ村's tavern and sends them home. The provisions screen and the two
// hiring menus and the garrison list are saved as PNGs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "campaigns/division_upkeep.h"
#include "campaigns/divisions.h"
#include "campaigns/escorts.h"
#include "campaigns/garrison_list.h"
#include "campaigns/march_upkeep.h"
#include "campaigns/marches.h"
#include "characters/character_tables.h"
#include "characters/map_actors.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/nearby_info.h"
#include "government/soldier_units.h"
#include "items/item_tables.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;
using test_support::PumpScript;

constexpr int ALVEN = 50;  // アルヴェン城
constexpr int LIEBE = 52;  // リーベの町
constexpr int KARDO = 57;  // カルド城
constexpr int NORDE = 61;  // ノルデ村
constexpr int RULER_A = 30;
constexpr int RULER_C = 32;
constexpr int LEADER = 2981;  // free rows of the sample world
constexpr int MEMBER = 2982;
constexpr int KEEPER = 2983;

int castle_location(int cell) { return make_location(MAP_KIND_AREA, cell, ALVEN); }

// A vassal of the first ruler leading his own party in アルヴェン城.
void make_officer(int row, const char* name) {
    copy_character(row, 52);
    CharacterRecord& c = g_characters[row];
    c.state = CHARACTER_STATE_NORMAL;
    c.map_object = 0;
    c.task = 0;
    c.march_state = 0;
    c.party = row;
    c.superiors = RULER_A * 10000 + RULER_A;
    c.location = c.home = castle_location(32 + 40 * AREA_MAP_WIDTH);
    std::snprintf(g_character_names[row], NAME_BYTES, "%s", name);
    g_parties[row] = PartyRecord{};
    g_parties[row].members[0] = row;
    g_parties[row].count = 1;
    g_character_stats[row].current_hp = g_character_stats[row].max_hp = 200;
    create_map_actor(row);  // as every character of the world has his walker
}

int garrison_of(int place) {
    int n = 0;
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (g_soldier_units[u].type_owner > 0 &&
            g_soldier_units[u].type_owner % 10000 == GARRISON_OWNER_BASE + place)
            ++n;
    return n;
}

// Every used unit is in a garrison (promised or not) or listed once by its character owner.
bool units_in_one_place() {
    static int listed[SOLDIER_UNIT_ROWS];
    std::memset(listed, 0, sizeof listed);
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        for (int u : g_followers[c].units)
            if (u > 0 && u <= SOLDIER_UNIT_LAST) {
                if (g_soldier_units[u].type_owner % 10000 != c) return false;
                ++listed[u];
            }
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u) {
        const SoldierUnitRecord& unit = g_soldier_units[u];
        if (unit.type_owner <= 0) {
            if (listed[u] != 0) return false;
            continue;
        }
        const bool garrison = unit_owner_kind(unit.type_owner % 10000) == UNIT_OWNER_GARRISON;
        if (garrison ? listed[u] != 0 : (listed[u] != 1 || unit.division_leader / 10000 != 0)) return false;
    }
    return true;
}

SortieSetupRecord division_setup(int target, int food, int units) {
    SortieSetupRecord s{};
    s.value[SETUP_LEADER] = LEADER;
    s.value[SETUP_FIRST_MEMBER] = MEMBER;
    s.value[SETUP_TARGET_PLACE] = target;
    s.value[SETUP_FOOD_DAYS] = food;
    s.value[SETUP_MEDICAL_DAYS] = 2;
    int row = SETUP_FIRST_UNIT;
    for (int u = 1; u <= SOLDIER_UNIT_LAST && row < SETUP_FIRST_UNIT + units; ++u) {
        const SoldierUnitRecord& unit = g_soldier_units[u];
        if (unit.type_owner > 0 && unit.type_owner % 10000 == GARRISON_OWNER_BASE + ALVEN &&
            unit.division_leader == 0)
            s.value[row++] = u;
    }
    return s;
}

class MarchSampleWorld : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        headless::set_frame_limit(20000);
        clear_message_log();
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }
};

TEST_F(MarchSampleWorld, ADivisionMarchesATransportDeliversAndThePlayerHiresAndDismisses) {
    g_player = 1;
    g_characters[1].state = CHARACTER_STATE_NORMAL;
    for (int a : {RULER_A, RULER_C})
        for (int b : {RULER_A, RULER_C})
            if (a != b) g_relations[a][b] = make_relation_cell(AFFINITY_NEUTRAL, FORCE_STATE_WAR, KIN_NONE);
    make_officer(LEADER, "ハンス");
    make_officer(MEMBER, "オットー");
    while (garrison_of(ALVEN) < 12) ASSERT_GT(create_soldier_unit(ALVEN, 8, UNIT_MODE_GARRISON), 0);
    PlaceRecord& castle = g_area_places[ALVEN];
    castle.gold = 200000;
    set_place_resource(ALVEN, 100);
    const int lord = castle.lord;
    ASSERT_GT(lord, 0);

    // The order: -20 Resource, a 180 row for the leader and a 181 row for the member, both
    // reporting at cell 1904 of the castle's inner area.
    issue_sortie_order(division_setup(KARDO, 4, 8), ALVEN, MARCH_MODE_DIVISION);
    EXPECT_EQ(get_place_resource(ALVEN), 80);
    const int leader_row = g_characters[LEADER].task;
    const int member_row = g_characters[MEMBER].task;
    ASSERT_GT(leader_row, 0);
    ASSERT_GT(member_row, 0);
    EXPECT_EQ(task_kind(g_tasks[leader_row]), TASK_KIND_DIVISION_LEADER);
    EXPECT_EQ(task_kind(g_tasks[member_row]), TASK_KIND_DIVISION_MEMBER);
    int map = 0, kind = 0, cell = 0;
    decode_location(g_tasks[leader_row].report_location, map, kind, cell);
    EXPECT_EQ(kind, MAP_KIND_AREA);
    EXPECT_EQ(cell, 1904);
    EXPECT_EQ(get_location_place(g_tasks[leader_row].report_location), ALVEN);
    EXPECT_EQ(are_division_members_ready(LEADER, 0), 0);
    g_characters[MEMBER].state = CHARACTER_STATE_AT_WORK;  // waiting at the assembly point
    EXPECT_EQ(are_division_members_ready(LEADER, 0), 1);

    // Departure: the eight promised units, the Gold, 120 rations and an attack row.
    const int garrison_before = garrison_of(ALVEN);
    const int gold_before = castle.gold;
    SortieSetupRecord paid{};
    paid.value[SETUP_LEADER] = LEADER;
    paid.value[SETUP_FIRST_MEMBER] = MEMBER;
    depart_division(LEADER, -1);
    EXPECT_EQ(garrison_of(ALVEN), garrison_before - 8);
    EXPECT_EQ(g_followers[LEADER].count, 8);
    for (int k = 0; k < 8; ++k) paid.value[SETUP_FIRST_UNIT + k] = g_followers[LEADER].units[k];
    EXPECT_EQ(castle.gold, gold_before - calc_sortie_cost(paid, lord, MARCH_MODE_DIVISION));
    EXPECT_EQ(march_food_rations(LEADER), 120);
    // The rations are the sample world's Food row 58, an item of kind 19.
    const ItemRecord& food = g_items[g_character_items[LEADER].food_stock];
    EXPECT_EQ(food.type, 58);
    EXPECT_EQ(food.kind, 19);
    EXPECT_STREQ(g_item_names[g_character_items[LEADER].food_stock], "兵糧");
    const int march_row = g_characters[LEADER].task;
    ASSERT_GT(march_row, 0);
    EXPECT_EQ(task_kind(g_tasks[march_row]), TASK_KIND_ATTACK_MARCH);
    EXPECT_EQ(g_characters[MEMBER].party, LEADER);
    EXPECT_TRUE(units_in_one_place());

    // The division on the world map outside the castle's gate, in a field frame by day, the
    // player two cells south of it.
    {
        int leader_map = 0, leader_kind = 0, leader_cell = 0;
        decode_location(g_characters[LEADER].location, leader_map, leader_kind, leader_cell);
        ASSERT_EQ(leader_kind, MAP_KIND_WORLD);
        const int player_home = g_characters[g_player].location, hour = g_clock_hour;
        g_clock_hour = 10;
        g_clock_month = 4;
        g_clock_day = 1;
        g_weather = 0;
        move_character_to(g_player, leader_cell + 2 * WORLD_MAP_WIDTH);
        enter_location(-1, 1);
        run_field_frames(30, 0, 1);
        EXPECT_GT(g_characters[LEADER].map_object, 0) << "the division walks on the world map";
        int px = -1;
        for (int y = 156; y < 678 && px < 0; y += 2)
            for (int x = 16; x < 1008 && px < 0; x += 2)
                if (screen_point_to_world_cell(x, y) == leader_cell) px = x;
        EXPECT_GT(px, 0) << "the division is in view";
        const std::string path = (world_.screens() / "march_division_world_map.png").string();
        int pumps = 0;
        headless::set_pump_callback([&](int, int) {
            if (++pumps == 2) {
                EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
            }
        });
        run_field_frames(2, 0, 1);
        headless::set_pump_callback(nullptr);
        move_character_to(g_player, player_home);
        g_clock_hour = hour;
    }

    // On the march the units eat, tire and are treated.
    g_characters[LEADER].activity = ACTIVITY_ROUTE * 1000000;
    for (int h = 0; h < 8; ++h) update_soldier_units_hourly();
    EXPECT_EQ(march_food_rations(LEADER), 112);
    const int first = g_followers[LEADER].units[0];
    EXPECT_EQ(g_soldier_units[first].needs / 10000 % 100, 8);  // sleepiness
    g_soldier_units[first].condition =
        10 * 1000000 + 10 * 10000 + 10 * 100 + units_pair(g_soldier_units[first].condition);
    use_march_medicine(LEADER);
    EXPECT_EQ(march_medical_doses(LEADER), 1);
    // The doses are Medical row 59, kind 20, not used up by a single use.
    const ItemRecord& medical = g_items[g_character_items[LEADER].medical_stock];
    EXPECT_EQ(medical.type, 59);
    EXPECT_EQ(medical.kind, 20);
    EXPECT_FALSE(is_single_use(medical));
    EXPECT_GT(g_soldier_units[first].condition / 1000000, 10);

    // The provisions screen: all the Food and Medical it allows, bought.
    const int rations = march_food_rations(LEADER);
    PumpScript p;
    p.shot(world_.screens() / "provisions_screen.png")
        .key(KEY_INPUT_RETURN, 12)
        .key(KEY_INPUT_C, 8)
        .key(KEY_INPUT_RETURN, 12)
        .key(KEY_INPUT_DOWN)
        .key(KEY_INPUT_RETURN, 12)
        .key(KEY_INPUT_C, 8)
        .key(KEY_INPUT_RETURN, 12);
    p.shot(world_.screens() / "provisions_screen_filled.png").key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN);
    test_support::start_keyboard_script(p);
    const int gold_at_screen = castle.gold;
    show_provisions_screen(LEADER);
    const int bought = 30 - rations / 30;
    EXPECT_EQ(march_food_rations(LEADER), rations + bought * 30);
    EXPECT_EQ(march_medical_doses(LEADER), 30);
    EXPECT_EQ(castle.gold, gold_at_screen - bought * 300 - 29 * 500);

    // Home again: every unit back in the garrison, the member released.
    end_march(LEADER, MARCH_END_RETURNED);
    EXPECT_EQ(garrison_of(ALVEN), garrison_before);
    EXPECT_EQ(g_characters[LEADER].march_state, 0);
    EXPECT_NE(g_characters[MEMBER].party, LEADER);
    EXPECT_EQ(g_character_items[LEADER].food_stock, 0);
    EXPECT_TRUE(units_in_one_place());

    // Short of Gold the departure unwinds.
    issue_sortie_order(division_setup(KARDO, 4, 8), ALVEN, MARCH_MODE_DIVISION);
    castle.gold = 10;
    g_characters[MEMBER].state = CHARACTER_STATE_AT_WORK;
    g_characters[LEADER].location = castle_location(32 + 40 * AREA_MAP_WIDTH);
    depart_division(LEADER, -1);
    EXPECT_EQ(castle.gold, 10);
    EXPECT_EQ(garrison_of(ALVEN), garrison_before);
    EXPECT_EQ(g_followers[LEADER].count, 0);
    EXPECT_EQ(g_characters[LEADER].task, 0);
    EXPECT_EQ(g_characters[LEADER].march_state, 0);
    EXPECT_TRUE(units_in_one_place());

    // A 20,000-Gold transport with two units to リーベの町.
    castle.gold = 100000;
    SortieSetupRecord t = division_setup(LIEBE, 0, 2);
    t.value[SETUP_FIRST_MEMBER] = 0;
    t.value[SETUP_CARGO_GOLD] = 20000;
    issue_sortie_order(t, ALVEN, MARCH_MODE_TRANSPORT);
    g_characters[LEADER].location = castle_location(32 + 40 * AREA_MAP_WIDTH);
    depart_division(LEADER, -1);
    ASSERT_EQ(task_kind(g_tasks[g_characters[LEADER].task]), TASK_KIND_TRANSPORT);
    int town_cell = -1;
    for (int c = 0; c < WORLD_MAP_CELLS && town_cell < 0; ++c) {
        int link_map = 0, link_kind = 0, link_cell = 0;
        decode_location(g_world_cells[c].link, link_map, link_kind, link_cell);
        if (g_world_cells[c].link > 0 && link_kind == MAP_KIND_AREA && link_map == LIEBE) town_cell = c;
    }
    ASSERT_GE(town_cell, 0);
    const int town_gold = g_area_places[LIEBE].gold;
    const int town_garrison = garrison_of(LIEBE);
    g_characters[LEADER].location = make_location(MAP_KIND_WORLD, town_cell, 0);
    arrive_transport(LEADER);
    EXPECT_EQ(g_area_places[LIEBE].gold, town_gold + 20000);
    EXPECT_EQ(garrison_of(LIEBE), town_garrison + 2);
    EXPECT_EQ(g_followers[LEADER].count, 0);
    EXPECT_TRUE(units_in_one_place());

    // The garrison list of アルヴェン城.
    PumpScript g;
    g.shot(world_.screens() / "territory_soldiers.png").key(KEY_INPUT_E);
    test_support::start_keyboard_script(g);
    const int scene = g_scene;
    g_scene = SCENE_FIELD;  // the list belongs to the field
    show_territory_soldiers(ALVEN);
    g_scene = scene;
    EXPECT_TRUE(fs::exists(world_.screens() / "territory_soldiers.png"));

    // ノルデ村's tavern: an escort from the menu without a keeper, then a mercenary from its
    // keeper; the second unit closes the menu by itself.
    int tavern = 0;
    for (int i = 1; i < INTERIOR_ROWS && tavern == 0; ++i)
        if (g_interiors[i].parent == NORDE && g_interiors[i].building_kind == 6) tavern = i;
    ASSERT_GT(tavern, 0);
    copy_character(KEEPER, 52);
    g_characters[KEEPER].state = CHARACTER_STATE_NORMAL;
    g_characters[KEEPER].map_object = 0;
    g_characters[KEEPER].job = 6 * 1000000;
    g_characters[KEEPER].home = g_characters[KEEPER].location = make_location(MAP_KIND_INTERIOR, 100, tavern);
    std::memset(&g_followers[1], 0, sizeof g_followers[1]);
    g_characters[1].gold = 5000;
    PumpScript e;
    e.shot(world_.screens() / "escort_menu.png")
        .key(KEY_INPUT_RETURN, 12)
        .key(KEY_INPUT_RETURN, 20)
        .key(KEY_INPUT_E, 20);
    test_support::start_keyboard_script(e);
    show_escort_menu(1, 0);
    ASSERT_EQ(g_followers[1].count, 1);
    EXPECT_EQ(soldier_unit_type(g_soldier_units[g_followers[1].units[0]]), ESCORT_UNIT_MALE);
    EXPECT_EQ(g_characters[1].gold, 5000 - unit_type_row(ESCORT_UNIT_MALE).cost);
    PumpScript m;
    m.shot(world_.screens() / "mercenary_menu.png").key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 20);
    test_support::start_keyboard_script(m);
    show_escort_menu(1, KEEPER);
    ASSERT_EQ(g_followers[1].count, 2);
    EXPECT_EQ(soldier_unit_type(g_soldier_units[g_followers[1].units[1]]), MERCENARY_UNIT_FIRST);
    EXPECT_EQ(test_support::logged("傭兵を雇いました。"), 1);
    show_escort_menu(1, KEEPER);
    EXPECT_EQ(test_support::logged("これ以上兵を連れ歩けません"), 1);
    const int escort = g_followers[1].units[0], mercenary = g_followers[1].units[1];
    send_followers_home(1);
    EXPECT_EQ(g_soldier_units[escort].type_owner, 0);
    EXPECT_EQ(g_soldier_units[mercenary].type_owner, 0);
    EXPECT_EQ(g_followers[1].count, 0);
    EXPECT_TRUE(units_in_one_place());
}

}  // namespace
