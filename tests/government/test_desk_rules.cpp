// The lord's desk rules: Infl prices and payments, the call-up list, the unit screen's
// buttons and the domain command table.
#include "economy_fixture.h"
#include "field/scene/soldier_list.h"
#include "government/call_up_list.h"
#include "government/domain_commands.h"
#include "government/infl_price.h"
#include "government/soldier_units.h"
#include "government/troop_management.h"
#include "government/troop_rules.h"
#include "items/item_tables.h"

using namespace economy_test;

namespace {

TEST(InflPrice, FactorsAndPricesByAffinityAndKin) {
    std::memset(g_relations, 0, sizeof g_relations);
    struct Case {
        int affinity, kin, base, factor, price;
    } cases[] = {
        {500, KIN_NONE, 50, 100, 50},    // a stranger
        {999, KIN_PARENT, 50, 44, 22},   // a trusting parent
        {0, KIN_NONE, 5000, 141, 7050},  // a sworn enemy
        {500, KIN_NONE, 5, 100, 10},     // never below 10
        {0, KIN_NONE, 9999, 141, 9999},  // never above 9999
        {489, KIN_NONE, 100, 100, 100},  // -11 / 12 truncates toward zero
        {488, KIN_NONE, 100, 101, 101},
        {511, KIN_NONE, 100, 100, 100},
        {512, KIN_NONE, 100, 99, 99},
        {500, KIN_PAIR, 100, 90, 90},
        {500, KIN_CHILD, 100, 85, 85},
        {500, KIN_ELDER_SIBLING, 100, 95, 95},
        {500, KIN_YOUNGER_SIBLING, 100, 95, 95},
        {500, KIN_RELATIVE, 100, 95, 95},
        {500, 7, 100, 100, 100},  // an unknown kin code cuts nothing
    };
    for (const Case& c : cases) {
        g_relations[1][2] = make_relation_cell(c.affinity, FORCE_STATE_WAR, c.kin);
        EXPECT_EQ(infl_price_factor(g_relations[1][2]), c.factor) << c.affinity << " kin " << c.kin;
        EXPECT_EQ(compute_infl_price(1, 2, c.base), c.price) << c.affinity << " kin " << c.kin;
    }
    // Ids out of range read as strangers.
    EXPECT_EQ(compute_infl_price(0, 2, 50), 50);
    EXPECT_EQ(compute_infl_price(1, 3000, 50), 50);
}

TEST(InflPrice, OnlyTheCostlyAnswerPaysAndLogs) {
    headless::reset();
    clear_message_log();
    std::memset(g_characters, 0, sizeof g_characters);
    g_player = 1;
    struct Case {
        int mode, answer, infl, price, paid, infl_after;
        const char* line;
    } cases[] = {
        {INFL_MODE_ORDER, 1, 100, 50, 0, 100, nullptr},  // accepting an order is free
        {INFL_MODE_ORDER, 0, 100, 50, 1, 50, "Inflを50消費し命令を拒否しました。"},
        {INFL_MODE_ADVICE, 0, 100, 50, 0, 100, nullptr},
        {INFL_MODE_ADVICE, 1, 30, 80, 1, 0, "Inflを80消費しました。"},  // never below 0
    };
    for (const Case& c : cases) {
        clear_message_log();
        g_characters[1].merit_influence = 1234 * 10000 + c.infl;
        EXPECT_EQ(settle_infl_answer(c.mode, c.answer, c.price), c.paid);
        EXPECT_EQ(character_infl(g_characters[1]), c.infl_after);
        EXPECT_EQ(character_achiev(g_characters[1]), 1234);
        EXPECT_STREQ(g_message_log[0], c.line == nullptr ? "0" : c.line);  // "0" is a free line
    }
    char line[128];
    format_infl_question_line(INFL_MODE_ORDER, 100, 42, line);
    EXPECT_STREQ(line, "拒否に必要なInfl：100　現在のInfl：42");
    format_infl_question_line(INFL_MODE_ADVICE, 22, 0, line);
    EXPECT_STREQ(line, "必要なInfl：22　現在のInfl：0");
    // The setter keeps Infl within 0..9999.
    set_character_infl(g_characters[1], 12000);
    EXPECT_EQ(character_infl(g_characters[1]), 9999);
    EXPECT_EQ(character_achiev(g_characters[1]), 1234);
}

constexpr int ORE = 300;
constexpr int BLADE = 1;    // makeable equipment needing ore
constexpr int STAFF = 2;    // equipment the place cannot make
constexpr int SWORD = 8;    // level 5, SLv exempt
constexpr int PIKE = 30;    // level 3
constexpr int KNIGHT = 31;  // level 5
constexpr int GUARD = 32;   // level 3, listed before KNIGHT by level
constexpr int MAGE = 33;    // level 3, unmakeable equipment

class DeskWorld : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        make_place(CASTLE, PLACE_KIND_CASTLE, 10, 1, 2);
        g_area_places[CASTLE].gold = 9999;
        set_place_resource(CASTLE, 10);
        set_place_call_up_capacity(CASTLE, 5);
        set_place_value(CASTLE, PLACE_VALUE_SOLDIER_LEVEL, 500);  // whole SLv 5
        set_place_value(CASTLE, PLACE_VALUE_INDUSTRY, 9000);
        g_recipes[BLADE].facility = 10;
        g_recipes[BLADE].materials[0] = ORE * 1000000 + 1 * 1000;
        g_unit_types[SWORD] = unit_type(5, 10, BLADE, 0);
        g_unit_types[PIKE] = unit_type(3, 10, 0, KNIGHT);
        g_unit_types[KNIGHT] = unit_type(5, 10, 0, 0);
        g_unit_types[GUARD] = unit_type(3, 10, 0, 0);
        g_unit_types[MAGE] = unit_type(3, 10, STAFF, 0);
        g_unit_types[40] = unit_type(61, 10, 0, 0);  // above level 60: never listed
        g_unit_types[41] = unit_type(3, 10, 0, 0);
        g_unit_types[41].unit_class = 2;  // not a soldier type
    }
    static UnitTypeRecord unit_type(int level, int cost, int equipment, int next) {
        UnitTypeRecord t{};
        t.level = level;
        t.cost = cost;
        t.next_type = next;
        t.unit_class = UNIT_CLASS_SOLDIER;
        t.equipment[0] = equipment;
        return t;
    }
    static void store_ore(int item, int listed_at) {
        g_items[item].type = ORE;
        set_item_container(g_items[item], CONTAINER_PLACE_STORE, 1);
        g_items[item].owner = CASTLE;
        g_place_stores[CASTLE][listed_at] = item;
    }
};

TEST_F(DeskWorld, TheCallUpListIsOrderedByLevelAndDisablesWhatCannotBeRaisedNow) {
    static CallUpEntry list[CALL_UP_LIST_ENTRIES];
    CallUpPager pager{3, 0};
    build_call_up_list(CASTLE, list, pager);
    // Level 3: PIKE, GUARD (MAGE's equipment cannot be made); level 5: SWORD, KNIGHT.
    const int expected[] = {PIKE, GUARD, SWORD, KNIGHT, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list[i].unit_type, expected[i]) << i;
    // Resource 10 meets level 3 (3 / 5 + 10) but not level 5 (11); SWORD also lacks its ore.
    EXPECT_EQ(list[0].disabled, 0);
    EXPECT_EQ(list[1].disabled, 0);
    EXPECT_EQ(list[2].disabled, 1);
    EXPECT_EQ(list[3].disabled, 1);
    EXPECT_EQ(pager.last_page, 0);
    EXPECT_EQ(pager.page, 0);  // lowered to the last page
    set_place_resource(CASTLE, 11);
    store_ore(20, 0);
    build_call_up_list(CASTLE, list, pager);
    EXPECT_EQ(list[2].disabled, 0);
    EXPECT_EQ(list[3].disabled, 0);
    g_area_places[CASTLE].gold = 29;  // below 3 x cost
    build_call_up_list(CASTLE, list, pager);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list[i].disabled, 1) << i;
    EXPECT_EQ(call_up_resource_needed(3), 10);
    EXPECT_EQ(call_up_resource_needed(5), 11);
    EXPECT_EQ(call_up_resource_needed(60), 22);
    // A place out of range lists nothing.
    build_call_up_list(0, list, pager);
    EXPECT_EQ(list[0].unit_type, 0);
    build_call_up_list(9999, list, pager);
    EXPECT_EQ(list[0].unit_type, 0);
}

TEST_F(DeskWorld, TheCallUpListPagesItsWholeLength) {
    for (int t = 50; t <= UNIT_TYPE_LAST; ++t) g_unit_types[t] = unit_type(1, 1, 0, 0);
    static CallUpEntry list[CALL_UP_LIST_ENTRIES];
    CallUpPager pager{0, 0};
    build_call_up_list(CASTLE, list, pager);
    const int n = (UNIT_TYPE_LAST - 50 + 1) + 4;  // 300 of level 1 and the four above
    EXPECT_EQ(list[n - 1].unit_type, KNIGHT);
    EXPECT_EQ(list[n].unit_type, 0);
    EXPECT_EQ(pager.last_page, (n - 1) / CALL_UP_PAGE_ROWS);
}

TEST_F(DeskWorld, CallUpRefusalsAndStoreStock) {
    EXPECT_EQ(call_up_refusal(CASTLE), 0);
    set_place_call_up_capacity(CASTLE, 0);
    EXPECT_EQ(call_up_refusal(CASTLE), 2);
    g_place_economy[CASTLE].garrison_units = 100;
    EXPECT_EQ(call_up_refusal(CASTLE), 1);
    EXPECT_EQ(call_up_refusal(-1), 3);
    store_ore(20, 0);
    store_ore(21, 1);
    set_item_locked(g_items[21], 1);
    store_ore(22, 3);  // after the first empty slot: not counted
    EXPECT_EQ(count_store_material(CASTLE, ORE), 1);
}

TEST_F(DeskWorld, TroopButtonsFollowSoldierLevelGoldAndResource) {
    const int unit = create_soldier_unit(CASTLE, PIKE, UNIT_MODE_GARRISON);  // level 5 = SLv
    struct Case {
        int level, resource, gold, promote, train;
    } cases[] = {
        {5, 9, 9999, 1, 0},  // at the SLv: no training
        {3, 5, 9999, 1, 1},  // Resource 5 still allows both
        {3, 4, 9999, 0, 0},  // Resource 4 refuses both
        {3, 9, 1, 0, 0},     // Gold below cost / 5 = 2 and the next type's cost
        {3, 9, 2, 0, 1},
    };
    for (const Case& c : cases) {
        g_soldier_units[unit].condition = set_soldier_unit_level(g_soldier_units[unit].condition, c.level);
        set_place_resource(CASTLE, c.resource);
        g_area_places[CASTLE].gold = c.gold;
        EXPECT_EQ(can_promote_garrison_unit(unit, CASTLE), c.promote) << c.level << " " << c.resource;
        EXPECT_EQ(can_train_garrison_unit(unit, CASTLE), c.train) << c.level << " " << c.resource;
    }
    // No next type, an empty row and rows out of range.
    const int guard = create_soldier_unit(CASTLE, GUARD, UNIT_MODE_GARRISON);
    EXPECT_EQ(can_promote_garrison_unit(guard, CASTLE), 0);
    EXPECT_EQ(can_train_garrison_unit(0, CASTLE), 0);
    EXPECT_EQ(can_train_garrison_unit(unit, 0), 0);
    EXPECT_EQ(can_promote_garrison_unit(40000, CASTLE), 0);
}

TEST_F(DeskWorld, TheGarrisonListStopsAt1984InRowOrder) {
    static ListEntry list[SOLDIER_LIST_CAPACITY];
    ListState pager{};
    pager.page = 99;
    const int owner = GARRISON_OWNER_BASE + CASTLE;
    for (int u = 1; u <= 2100; ++u) g_soldier_units[u].type_owner = (u % 2 ? PIKE : GUARD) * 10000 + owner;
    g_soldier_units[5].type_owner = PIKE * 10000 + GARRISON_OWNER_BASE + TOWN;  // another place's unit
    list_garrison_units(CASTLE, list, pager);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(list[4].id, 6);
    EXPECT_EQ(list[GARRISON_LIST_SHOWN - 1].id, GARRISON_LIST_SHOWN + 1);
    EXPECT_EQ(list[GARRISON_LIST_SHOWN].id, 0);
    EXPECT_EQ(pager.last_page, 61);
    EXPECT_EQ(pager.page, 61);
    list_garrison_units(OTHER_CASTLE, list, pager);
    EXPECT_EQ(list[0].id, 0);
    EXPECT_EQ(pager.last_page, 0);
}

TEST(DomainCommands, PostRulesAndSiege) {
    struct Case {
        int code, post, allowed;
    } cases[] = {
        {12, JOB_CORPS_LEADER, 0},
        {12, JOB_MONARCH, 1},
        {13, JOB_CORPS_LEADER, 1},
        {13, JOB_LORD, 0},
        {13, JOB_CASTLE_LORD, 0},
        {20, JOB_CORPS_LEADER, 0},
        {25, JOB_MONARCH, 1},
        {0, JOB_LORD, 1},
        {45, JOB_LORD, 1},
        {7, JOB_MONARCH, 0},
        {26, JOB_MONARCH, 0},
        {34, JOB_MONARCH, 0},
        {0, 15, 0},
        {0, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(domain_command_allowed(c.code, c.post), c.allowed) << c.code << " " << c.post;
    for (int code : {0, 6, 10, 16, 30, 33, 41, 45})
        EXPECT_EQ(domain_command_accepted(code, JOB_MONARCH, 1), 0) << code;
    EXPECT_EQ(domain_command_accepted(DOMAIN_SORTIE, JOB_LORD, 1), 1);
    EXPECT_EQ(domain_menu_situation(41, 1), DOMAIN_SITUATION_SIEGE);
    EXPECT_EQ(domain_menu_situation(40, 1), 70);
    EXPECT_EQ(domain_menu_situation(13, 0), 43);
}

TEST(DomainCommands, CursorWrapsWithinColumnsAndAcrossThem) {
    struct Case {
        int cursor, dx, dy, expected;
    } cases[] = {
        {6, 0, 1, 0},                   // below "動員" comes "商業"
        {0, 0, -1, 6},                  // above "商業" comes "動員"
        {3, -1, 0, 43},                 // left from 内政 goes to 軍事
        {45, 1, 0, 5},                  // right from 軍事 goes to 内政
        {25, 0, 1, 20},                 // 外交 has six rows
        {33, 0, 1, 30},                 // 物品 has four
        {16, 1, 0, 25},                 // a row beyond a shorter column takes its last command
        {5, 1, 0, 15},  {99, 0, 0, 0},  // a cursor off the menu starts again at "商業"
    };
    for (const Case& c : cases)
        EXPECT_EQ(move_domain_cursor(c.cursor, c.dx, c.dy), c.expected)
            << c.cursor << " " << c.dx << " " << c.dy;
    EXPECT_STREQ(domain_command_label(40), "出陣");
    EXPECT_STREQ(domain_command_label(26), "");
    EXPECT_EQ(domain_button_y(45), 336);
    EXPECT_EQ(domain_header_x(4), 285);
    EXPECT_EQ(domain_button_x(2), 150);
}

}  // namespace
