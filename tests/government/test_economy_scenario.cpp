// A new game on the sample world run for thirty days of world clock: the hourly store
// lists, Resource and ownership, the daily Secur, the three pay days, then a sword
// unit raised, promoted and trained at the capital; and the pictures of the panels.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "characters/character_tables.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/world_clock.h"
#include "frontend/new_game.h"
#include "government/soldier_units.h"
#include "government/store_lists.h"
#include "government/territory_economy.h"
#include "government/territory_panel.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace fs = std::filesystem;

namespace {

constexpr int CAPITAL = 50;  // アルヴェン城
constexpr int LIEBE = 52;    // リーベの町
constexpr int RULER = 30;
constexpr int SWORD = 8;     // 剣兵
constexpr int VETERAN = 40;  // 上級剣兵
constexpr int ORE = 300;     // 鉄鉱石
constexpr int SHORT_SWORD = 1;

bool is_territory(int row) {
    const int kind = g_area_places[row].kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}

// Every list holds exactly its place's store items (container 8, owner the place), in id order.
void expect_lists_match_items(int hour) {
    std::map<int, std::vector<int>> stores;
    for (int i = 1; i <= ITEM_LAST_ROW; ++i)
        if (g_items[i].type != 0 && get_container_kind(g_items[i]) == CONTAINER_PLACE_STORE)
            stores[g_items[i].owner].push_back(i);
    for (int place = FIRST_TERRITORY_PLACE; place <= LAST_TERRITORY_PLACE; ++place) {
        std::vector<int> listed;
        for (int k = 0; k < PLACE_STORE_SLOTS && g_place_stores[place][k] != 0; ++k)
            listed.push_back(g_place_stores[place][k]);
        ASSERT_EQ(listed, stores[place]) << "place " << place << " hour " << hour;
    }
}

class EconomyScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world";
        copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
        set_up_new_game(0);
        clear_message_log();
    }
    void TearDown() override {
        g_world_clock_trace = nullptr;
        headless::set_pump_callback(nullptr);
    }
    // One world tick that starts the next game hour.
    static void next_hour() {
        g_clock_minute = 59;
        g_clock_frame = FRAMES_PER_GAME_MINUTE - 1;
        g_new_hour = 0;
        advance_world_clock();
    }
};

// The clock's own routines are watched through its trace: each check compares the values
// just before a routine with those when the next routine starts, so that the other routines
// of the same tick (officers adding Resource, say) do not blur what this one did.
struct Watch {
    int paydays = 0;
    int hours = 0;
    int days = 0;
    int watching = -1;  // the routine whose effect is checked at the next trace
    std::map<int, int> before[4];
    int failures = 0;
};
Watch g_watch;

void snapshot_territories() {
    for (int row = FIRST_TERRITORY_PLACE; row <= LAST_TERRITORY_PLACE; ++row) {
        if (!is_territory(row)) continue;
        g_watch.before[0][row] = get_place_resource(row);
        g_watch.before[1][row] = get_place_value(row, PLACE_VALUE_SECURITY);
        g_watch.before[2][row] = get_place_value(row, PLACE_VALUE_POPULATION);
        g_watch.before[3][row] = get_place_call_up_capacity(row);
    }
}

void check_watched() {
    for (auto [row, before] : g_watch.before[0]) {
        const int now = get_place_resource(row);
        if (g_watch.watching == CLOCK_ADD_RESOURCE_HOURLY) {
            EXPECT_EQ(now, before >= 300 ? 300 : std::min(300, before + 5)) << row;
        } else if (g_watch.watching == CLOCK_DECAY_SECURITY_DAILY) {
            EXPECT_EQ(get_place_value(row, PLACE_VALUE_SECURITY), std::max(0, g_watch.before[1][row] - 5))
                << row;
        } else if (g_watch.watching == CLOCK_RUN_PAYDAY) {
            const int popul = get_place_value(row, PLACE_VALUE_POPULATION);
            EXPECT_TRUE(popul > g_watch.before[2][row] || popul == g_place_economy[row].population_cap)
                << row;
            EXPECT_GE(get_place_call_up_capacity(row), std::min(99, g_watch.before[3][row] + 3)) << row;
        }
    }
}

void on_clock_routine(int routine) {
    if (g_watch.watching >= 0) check_watched();
    g_watch.watching = -1;
    if (routine == CLOCK_ADD_RESOURCE_HOURLY || routine == CLOCK_DECAY_SECURITY_DAILY ||
        routine == CLOCK_RUN_PAYDAY) {
        snapshot_territories();
        g_watch.watching = routine;
    }
    if (routine == CLOCK_ADD_RESOURCE_HOURLY) g_watch.hours += 1;
    if (routine == CLOCK_DECAY_SECURITY_DAILY) g_watch.days += 1;
    if (routine != CLOCK_RUN_PAYDAY) return;
    g_watch.paydays += 1;
    EXPECT_TRUE(g_clock_day == 10 || g_clock_day == 20 || g_clock_day == 30) << g_clock_day;
    // The last pay day finds the capital so poor that, once it has collected its income, it
    // holds 100 Gold: two sword units are paid (40 each), the later ones disbanded.
    if (g_watch.paydays != 3) return;
    recompute_territory_economy();
    g_area_places[CAPITAL].gold = 100 - g_place_economy[CAPITAL].income;
}

TEST_F(EconomyScenario, ThirtyDaysOfUpkeepThenASwordUnitRaisedPromotedAndTrained) {
    // What a new game sets up.
    const int ruler_home = get_location_place(g_characters[RULER].home);
    EXPECT_EQ(ruler_home, CAPITAL);
    for (int row : {CAPITAL, LIEBE}) {
        EXPECT_GE(g_area_places[row].rank, 1);
        EXPECT_GT(get_place_speciality(row), 0);
        EXPECT_GT(g_area_places[row].lord, 0);
        EXPECT_GT(g_area_places[row].gold, 0) << row;
        EXPECT_GT(g_place_economy[row].income, 0);
    }
    EXPECT_EQ(g_faction_stats[RULER].castles, 1);
    EXPECT_EQ(g_faction_stats[RULER].towns, 2);
    EXPECT_GT(g_faction_stats[RULER].members, 0);
    EXPECT_EQ(g_rulers[0], RULER);

    // The player holds the capital; its garrison is three sword units at the end.
    g_area_places[CAPITAL].lord = PLAYER_CHARACTER;
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (unit_owner_kind(soldier_unit_owner(g_soldier_units[u])) == UNIT_OWNER_GARRISON &&
            garrison_owner_place(soldier_unit_owner(g_soldier_units[u])) == CAPITAL)
            delete_soldier_unit(u);
    int garrison[4];
    for (int& unit : garrison) unit = create_soldier_unit(CAPITAL, SWORD, UNIT_MODE_GARRISON);
    // Store items that arrive by paths that do not list them.
    const int loose = create_item(ORE, 0, CREATE_ITEM_UNPLACED);
    set_item_container(g_items[loose], CONTAINER_PLACE_STORE, 1);
    g_items[loose].owner = LIEBE;

    g_watch = Watch{};
    g_world_clock_trace = on_clock_routine;
    for (int hour = 0; hour < 30 * 24; ++hour) {
        next_hour();
        ASSERT_NO_FATAL_FAILURE(expect_lists_match_items(hour));
    }
    g_world_clock_trace = nullptr;
    EXPECT_EQ(g_watch.paydays, 3);
    EXPECT_EQ(g_watch.hours, 30 * 24);
    EXPECT_EQ(g_watch.days, 30);
    EXPECT_EQ(g_clock_day, 1);

    // The last pay day left the capital 100 Gold: two units paid, the later two disbanded.
    EXPECT_NE(g_soldier_units[garrison[0]].type_owner, 0);
    EXPECT_NE(g_soldier_units[garrison[1]].type_owner, 0);
    EXPECT_EQ(g_soldier_units[garrison[2]].type_owner, 0);
    EXPECT_EQ(g_soldier_units[garrison[3]].type_owner, 0);
    int lines = 0;
    for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
        if (std::strstr(g_message_log[row], "アルヴェン城所属の剣兵の給料を払えないので解雇しました。"))
            ++lines;
    EXPECT_EQ(lines, 2);
    recompute_territory_economy();
    compute_faction_stats();
    EXPECT_EQ(g_faction_stats[RULER].units,
              g_place_economy[CAPITAL].garrison_units + g_place_economy[CAPITAL].officer_units +
                  g_place_economy[LIEBE].garrison_units + g_place_economy[LIEBE].officer_units +
                  g_place_economy[53].garrison_units + g_place_economy[53].officer_units);
    EXPECT_EQ(g_faction_stats[RULER].power, 15 + 2 * 12 + g_faction_stats[RULER].units);

    // A sword unit raised at the capital from ore in its store, then promoted and trained.
    PlaceRecord& capital = g_area_places[CAPITAL];
    capital.gold = 5000;
    set_place_resource(CAPITAL, 100);
    set_place_call_up_capacity(CAPITAL, 10);
    set_place_value(CAPITAL, PLACE_VALUE_SOLDIER_LEVEL, 900);
    set_place_value(CAPITAL, PLACE_VALUE_INDUSTRY, 900);
    for (int k = 0; k < 20; ++k) create_item(ORE, CAPITAL, CREATE_ITEM_PLACE_STORE);
    create_item(SHORT_SWORD, CAPITAL, CREATE_ITEM_PLACE_STORE);
    rebuild_place_stores();
    auto ore_left = [] { return find_items_of_type(CAPITAL, ORE, FIND_IN_PLACE_STORE, FIND_COUNT_ALL); };
    const int ore_before = ore_left();  // the sample castle's store holds ore of its own
    MaterialListRecord needs;
    collect_unit_type_materials(SWORD, needs);
    ASSERT_EQ(needs.entries[0].item_type, ORE);
    const int ore_for_sword = needs.entries[0].count;
    ASSERT_EQ(can_raise_unit_type(SWORD, CAPITAL, RAISE_CHECK_NEW), 1);
    const int units_before = g_place_economy[CAPITAL].garrison_units;
    raise_garrison_unit(SWORD, CAPITAL);
    EXPECT_EQ(capital.gold, 5000 - 3 * g_unit_types[SWORD].cost);
    EXPECT_EQ(get_place_resource(CAPITAL), 90);
    EXPECT_EQ(ore_left(), ore_before - ore_for_sword);
    EXPECT_EQ(get_place_call_up_capacity(CAPITAL), 9);
    EXPECT_EQ(g_place_economy[CAPITAL].garrison_units, units_before + 1);
    int raised = 0;
    for (int u = SOLDIER_UNIT_LAST; u >= 1 && raised == 0; --u)
        if (g_soldier_units[u].type_owner == SWORD * 10000 + GARRISON_OWNER_BASE + CAPITAL) raised = u;
    ASSERT_GT(raised, 0);

    ASSERT_EQ(can_raise_unit_type(SWORD, CAPITAL, RAISE_CHECK_PROMOTE), 1);
    const int gold = capital.gold;
    promote_soldier_unit(raised, CAPITAL);
    EXPECT_EQ(soldier_unit_type(g_soldier_units[raised]), VETERAN);
    EXPECT_EQ(capital.gold, gold - g_unit_types[VETERAN].cost);
    EXPECT_EQ(find_items_of_type(CAPITAL, SHORT_SWORD, FIND_IN_PLACE_STORE, FIND_COUNT_ALL), 0);
    train_soldier_unit(raised, CAPITAL);
    EXPECT_EQ(capital.gold, gold - g_unit_types[VETERAN].cost - g_unit_types[VETERAN].cost / 5);
    EXPECT_EQ(soldier_unit_level(g_soldier_units[raised]), 9);
}

TEST_F(EconomyScenario, PanelsOfCastleTownInteriorBrowserAndStoreList) {
    const fs::path out = world_.screens();
    g_screen_mode = SCREEN_AREA_MAP;
    g_player_map_kind = MAP_KIND_AREA;
    recompute_territory_economy();
    // The castle and town panels: the castle earns more than it pays, the town is shown
    // with a loss; the town's lord is made the ruler, who lives in the capital (dashes).
    g_area_places[LIEBE].lord = RULER;
    recompute_territory_economy();
    g_place_economy[LIEBE].expenses = g_place_economy[LIEBE].income + 1234;
    SetDrawScreen(DX_SCREEN_BACK);
    headless::fill_back(0x203040);
    draw_territory_panel(CAPITAL, -1, -1);
    draw_territory_panel(LIEBE, -2, -1);
    g_place_economy[53].expenses = g_place_economy[53].income;
    draw_territory_panel(53, -3, -3);
    ASSERT_TRUE(headless::save_back_png((out / "territory_panels.png").string().c_str()));

    // An interior's place panel.
    const int interior = g_place_interiors[CAPITAL + 1][0] > 0 ? g_place_interiors[CAPITAL + 1][0]
                                                               : g_place_interiors[CAPITAL][0];
    ASSERT_GT(interior, 0);
    headless::fill_back(0x203040);
    draw_place_panel_at(make_location(MAP_KIND_INTERIOR, 5 * 32 + 5, interior));
    ASSERT_TRUE(headless::save_back_png((out / "territory_place_panel.png").string().c_str()));

    // The browser, closed with Return.
    g_close_menus = 0;
    test_support::script_keys({{6, KEY_INPUT_RETURN}}, {{4, "territory_browse.png"}}, out);
    headless::set_frame_limit(headless::flip_count() + 200);
    browse_territory_panel(CAPITAL);
    EXPECT_FALSE(headless::frame_limit_hit());

    // Key 9's list of the capital's store.
    for (int k = 0; k < 3; ++k) create_item(ORE, CAPITAL, CREATE_ITEM_PLACE_STORE);
    create_item(SHORT_SWORD, CAPITAL, CREATE_ITEM_PLACE_STORE);
    rebuild_place_stores();
    test_support::script_keys({{10, KEY_INPUT_ESCAPE}}, {{8, "territory_store_list.png"}}, out);
    headless::set_frame_limit(headless::flip_count() + 200);
    show_place_store_list(CAPITAL);
    EXPECT_FALSE(headless::frame_limit_hit());
    for (const char* f : {"territory_panels.png", "territory_place_panel.png", "territory_browse.png",
                          "territory_store_list.png"})
        EXPECT_TRUE(fs::exists(out / f)) << f;
}

}  // namespace
