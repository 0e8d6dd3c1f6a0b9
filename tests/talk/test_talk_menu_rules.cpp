// The talk menu's rules on a small fixture: who turns a notorious or enemy player away, when
// a shop clerk stands in for his building's keeper, the entries that depend on the player's
// post, task, rank and lunch box, and the cell the player steps aside to before talking.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "characters/relations.h"
#include "state/talk.h"
#include "talk/talk_menu.h"
#include "talk_fixture.h"

namespace {

using namespace talk_test;

constexpr int PARTNER = 30;
constexpr int SHOP = 7;  // interior of the partner's shop, in the fixture's area
constexpr int RULER = 60;
constexpr int ENEMY = 61;
constexpr int ENEMY_TOWN = 71;
constexpr int PLAYER_WALKER = 44;
constexpr int PARTNER_WALKER = 45;
constexpr int inside(int cell) { return 10000000 + SHOP * 10000 + cell; }

class TalkMenuRules : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        std::memset(g_relations, 0, sizeof g_relations);
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_followers, 0, sizeof g_followers);
        items_test::make_character(PARTNER, PARTNER);
        for (int r : {RULER, ENEMY}) {
            items_test::make_character(r, r);
            set_job(r, JOB_MONARCH);
        }
        g_area_places[AREA].kind = PLACE_KIND_TOWN;
        g_area_places[ENEMY_TOWN].kind = PLACE_KIND_TOWN;
        g_area_places[ENEMY_TOWN].ruler = ENEMY;
        g_interiors[SHOP].parent = AREA;
        g_characters[PARTNER].location = g_characters[PARTNER].home = inside(40);
        g_characters[LEADER].location = inside(41);
        set_affinity(500);
        g_clock_hour = 10;
    }
    // The tables this fixture fills and the base fixture leaves, empty again as in a fresh
    // process.
    void TearDown() override {
        std::memset(g_relations, 0, sizeof g_relations);
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_followers, 0, sizeof g_followers);
        TalkTest::TearDown();
    }
    static void set_affinity(int a) {
        g_relations[LEADER][PARTNER] = make_relation_cell(a, 0, 0);
        g_relations[PARTNER][LEADER] = make_relation_cell(a, 0, 0);
    }
    static void set_job(int c, int job) { g_characters[c].job = job * 1000000; }
    static void make_staff(int unit_type) {
        g_characters[PARTNER].kind = CHARACTER_KIND_TEMPLATE;
        g_characters[PARTNER].identity = 10000 + unit_type;
    }
    static void serve(int c, int ruler) { g_characters[c].superiors = ruler * 10000; }
    static void give_task(int kind) {
        g_tasks[5].code = kind * 1000000;
        g_characters[LEADER].task = 5;
    }
    static TalkMenuEntries menu() {
        TalkMenuEntries m;
        build_talk_menu(LEADER, PARTNER, m);
        return m;
    }
    static std::set<std::string> entries() {
        const TalkMenuEntries m = menu();
        std::set<std::string> out;
        for (auto& n : m.names)
            if (std::strcmp(n, "0") != 0) out.insert(n);
        return out;
    }
};

TEST_F(TalkMenuRules, NotorietyWeighsTheJobRankFameAndBothEvils) {
    // The partner's karma is 0, so only the score decides; affinity 500 adds nothing.
    struct Case {
        int job, evil, fame, affinity, rank, partner_evil;
        bool staff;
        int expected;
    } cases[] = {
        {JOB_COMMONER, 850, 0, 500, 0, 0, false, 1},     {JOB_OFFICER, 850, 0, 500, 0, 0, false, 1},  // 750
        {JOB_LORD, 850, 0, 500, 0, 0, false, 1},                                                      // 450
        {JOB_CASTLE_LORD, 850, 0, 500, 0, 0, false, 1},                                               // 350
        {JOB_CORPS_LEADER, 850, 0, 500, 0, 0, false, 1},  // 100: the bound itself shuns
        {JOB_CORPS_LEADER, 849, 0, 500, 0, 0, false, 0},  // 99
        {JOB_MONARCH, 1099, 0, 500, 0, 0, false, 0},      // 99
        {JOB_MONARCH, 1100, 0, 500, 0, 0, false, 1},      // 100
        {JOB_COMMONER, 850, 0, 500, 7, 0, false, 1},      // 150
        {JOB_COMMONER, 850, 0, 500, 8, 0, false, 0},      // 50
        {JOB_COMMONER, 850, 1300, 500, 0, 0, false, 1},   // 200
        {JOB_COMMONER, 850, 1600, 500, 0, 0, false, 0},   // 50
        {JOB_COMMONER, 150, 0, 400, 0, 60, false, 1},     // two persons: + 500 - 400 = 190
        {JOB_COMMONER, 150, 0, 400, 0, 60, true, 0},      // a template: 90
        {JOB_COMMONER, 850, 0, 749, 0, 0, false, 1},      // 601: fondness short of 750
        {JOB_COMMONER, 99, 0, 0, 0, 0, false, 0},         // Evil below 100 never
    };
    for (const Case& c : cases) {
        set_job(LEADER, c.job);
        g_characters[LEADER].fame_evil = c.fame * 10000 + c.evil;
        g_characters[LEADER].rank = c.rank * 1000000;
        g_characters[PARTNER].fame_evil = c.partner_evil;
        g_characters[PARTNER].kind = c.staff ? CHARACTER_KIND_TEMPLATE : CHARACTER_KIND_PERSON;
        set_affinity(c.affinity);
        EXPECT_EQ(shuns_notorious_player(LEADER, PARTNER), c.expected)
            << "job " << c.job << " evil " << c.evil << " fame " << c.fame << " rank " << c.rank;
    }
}

TEST_F(TalkMenuRules, NotorietyIsForgivenWithinTheForceAndOnTheLordsOwnLand) {
    g_characters[LEADER].fame_evil = 3000;  // shunned by anyone of karma below 80
    serve(LEADER, RULER);
    set_job(LEADER, JOB_OFFICER);
    EXPECT_EQ(shuns_notorious_player(LEADER, PARTNER), 1);
    serve(PARTNER, RULER);
    EXPECT_EQ(shuns_notorious_player(LEADER, PARTNER), 0);
    // A stranger living in a town of the player's ruler: only a lord of the force is spared.
    serve(PARTNER, 0);
    g_area_places[AREA].ruler = RULER;
    EXPECT_EQ(shuns_notorious_player(LEADER, PARTNER), 1);
    g_characters[LEADER].fame_evil = 5000;  // the lord's own -400 must not be what spares him
    set_job(LEADER, JOB_LORD);
    EXPECT_EQ(shuns_notorious_player(LEADER, PARTNER), 0);
    g_area_places[AREA].ruler = ENEMY;
    EXPECT_EQ(shuns_notorious_player(LEADER, PARTNER), 1);
}

TEST_F(TalkMenuRules, EnemyForcesShunOnlyAtWar) {
    serve(LEADER, RULER);
    serve(PARTNER, ENEMY);
    g_relations[RULER][ENEMY] = make_relation_cell(0, FORCE_STATE_WAR, 0);
    EXPECT_EQ(shuns_enemy_force(PARTNER, LEADER), 1);
    // Only the player's ruler's view of the other force counts.
    g_relations[RULER][ENEMY] = 0;
    g_relations[ENEMY][RULER] = make_relation_cell(0, FORCE_STATE_WAR, 0);
    EXPECT_EQ(shuns_enemy_force(PARTNER, LEADER), 0);
    g_relations[RULER][ENEMY] = make_relation_cell(0, FORCE_STATE_WAR, 0);
    // The player's affinity toward the partner, from 750, outweighs the war.
    g_relations[LEADER][PARTNER] = make_relation_cell(749, 0, 0);
    EXPECT_EQ(shuns_enemy_force(PARTNER, LEADER), 1);
    g_relations[LEADER][PARTNER] = make_relation_cell(750, 0, 0);
    EXPECT_EQ(shuns_enemy_force(PARTNER, LEADER), 0);
    set_affinity(500);
    // Adventurers talk to anyone.
    set_job(PARTNER, JOB_ADVENTURER);
    EXPECT_EQ(shuns_enemy_force(PARTNER, LEADER), 0);
    set_job(PARTNER, JOB_COMMONER);
    // A partner of no force belongs to the ruler of the place he lives in.
    serve(PARTNER, 0);
    EXPECT_EQ(shuns_enemy_force(PARTNER, LEADER), 0);
    g_characters[PARTNER].home = 1000000 + ENEMY_TOWN * 10000 + PLAYER_CELL;
    EXPECT_EQ(shuns_enemy_force(PARTNER, LEADER), 1);
    g_area_places[ENEMY_TOWN].ruler = RULER;
    EXPECT_EQ(shuns_enemy_force(PARTNER, LEADER), 0);
    // A player of no force is shunned by nobody.
    g_area_places[ENEMY_TOWN].ruler = ENEMY;
    serve(LEADER, 0);
    EXPECT_EQ(shuns_enemy_force(PARTNER, LEADER), 0);
}

TEST_F(TalkMenuRules, AShopClerkKeepsHisKeepersHoursButNeverServesTheKeeper) {
    constexpr int KEEPER = 31;
    items_test::make_character(KEEPER, KEEPER);
    set_job(KEEPER, JOB_GENERAL_STORE);
    g_interiors[SHOP].lord = KEEPER;
    make_staff(STAFF_SHOP_CLERK);
    struct Case {
        int hour, customer, anywhere, location, expected;
    } cases[] =
        {
            {9, LEADER, 0, inside(40), 1},          {19, LEADER, 0, inside(40), 1},
            {8, LEADER, 0, inside(40), 0},          {20, LEADER, 0, inside(40), 0},
            {10, KEEPER, 0, inside(40), 0},          // the building's own keeper is no customer
            {10, LEADER, 0, area_code(5), 0},        // on the street the clerk keeps no shop
            {10, LEADER, 0, inside(40) + 10000, 0},  // in another building: a keeper elsewhere
        };
    for (const Case& c : cases) {
        g_clock_hour = c.hour;
        g_characters[PARTNER].location = c.location;
        EXPECT_EQ(is_keeper_on_duty(c.customer, PARTNER, c.anywhere), c.expected)
            << "hour " << c.hour << " customer " << c.customer << " at " << c.location;
    }
    // The clerk's post is his own home, not his keeper's.
    g_interiors[SHOP + 1].lord = KEEPER;
    g_clock_hour = 10;
    g_characters[PARTNER].location = inside(40) + 10000;
    EXPECT_EQ(is_keeper_on_duty(LEADER, PARTNER, 0), 0);
    EXPECT_EQ(is_keeper_on_duty(LEADER, PARTNER, 1), 1);
    g_characters[PARTNER].home = inside(40) + 10000;
    EXPECT_EQ(is_keeper_on_duty(LEADER, PARTNER, 0), 1);
}

TEST_F(TalkMenuRules, StaffEntriesFollowThePlayersPostTaskAndRank) {
    g_area_places[AREA].ruler = RULER;
    serve(LEADER, RULER);
    serve(PARTNER, RULER);
    g_characters[LEADER].home = inside(100);
    // A clerk (unit type 20) of a town the player does not hold: ordered work only while the
    // player's task is a development order and he stands in his home town.
    make_staff(20);
    EXPECT_EQ(entries(), (std::set<std::string>{"会話"}));
    give_task(TASK_KIND_ORDER_REPAIR);
    EXPECT_EQ(entries(), (std::set<std::string>{"会話", "内政"}));
    EXPECT_STREQ(menu().help[10], "命令された内政を行います");
    give_task(TASK_KIND_ORDER_REPAIR + 1);
    EXPECT_EQ(entries(), (std::set<std::string>{"会話"}));
    give_task(TASK_KIND_ORDER_COMMERCE);
    g_characters[LEADER].home = 1000000 + ENEMY_TOWN * 10000;
    EXPECT_EQ(entries(), (std::set<std::string>{"会話"}));
    // The lord of the town: his own development, and the warehouse.
    g_area_places[AREA].lord = LEADER;
    EXPECT_EQ(entries(), (std::set<std::string>{"会話", "内政", "倉庫"}));
    EXPECT_STREQ(menu().help[9], "領地の内政を行います");
    // Unit type 21 also takes his donations; unit type 22 only shows the warehouse.
    make_staff(21);
    EXPECT_EQ(entries().count("入金"), 1u);
    make_staff(22);
    EXPECT_EQ(entries(), (std::set<std::string>{"会話", "倉庫"}));
    g_area_places[AREA].lord = 0;

    // A guard captain (unit type 24): the march of a division, and escorts for a knight of
    // the force who leads fewer than two units.
    make_staff(24);
    give_task(TASK_KIND_DIVISION_MEMBER);
    g_characters[LEADER].rank = RANK_KNIGHT * 1000000;
    g_followers[LEADER].count = 1;
    EXPECT_EQ(entries(), (std::set<std::string>{"会話", "出陣", "護衛兵"}));
    EXPECT_STREQ(menu().help[15], "師団長または師団員として出陣します");
    g_followers[LEADER].count = 2;
    EXPECT_EQ(entries(), (std::set<std::string>{"会話", "出陣"}));
    g_followers[LEADER].count = 0;
    g_characters[LEADER].rank = RANK_SERGEANT * 1000000;
    give_task(TASK_KIND_ATTACK_MARCH);
    EXPECT_EQ(entries(), (std::set<std::string>{"会話"}));
    g_characters[LEADER].rank = RANK_KNIGHT * 1000000;
    serve(PARTNER, ENEMY);
    EXPECT_EQ(entries(), (std::set<std::string>{"会話"}));

    // A repairer (unit type 33) mends for his own force only, with his own help text.
    make_staff(33);
    EXPECT_EQ(entries(), (std::set<std::string>{"会話"}));
    serve(PARTNER, RULER);
    EXPECT_EQ(entries(), (std::set<std::string>{"会話", "装備の修理"}));
    EXPECT_STREQ(menu().help[26], "装備の耐久を回復してもらいます");
}

TEST_F(TalkMenuRules, CraftsmenOfferTheirWorkAtTheirPost) {
    g_interiors[SHOP].lord = PARTNER;
    struct Case {
        int job;
        std::set<std::string> work;
    } cases[] = {
        {JOB_MAGIC_SHOP, {"作成", "装備の強化", "エンチャント"}},
        {JOB_ARMS_SMITH, {"作成", "装備の強化", "装備の修理"}},
        {JOB_APOTHECARY, {"作成"}},
        {JOB_TAVERN, {"作成"}},
        {JOB_GENERAL_STORE, {}},
    };
    for (const Case& c : cases) {
        set_job(PARTNER, c.job);
        std::set<std::string> work;
        for (const std::string& e : entries())
            if (e == "作成" || e == "装備の強化" || e == "エンチャント" || e == "装備の修理") work.insert(e);
        EXPECT_EQ(work, c.work) << "job " << c.job;
    }
    set_job(PARTNER, JOB_ARMS_SMITH);
    EXPECT_STREQ(menu().help[26], "Goldを払い装備の耐久を回復してもらいます");
}

TEST_F(TalkMenuRules, TheLunchBoxIsForTheForceAtHomeOncePerDay) {
    set_job(PARTNER, JOB_COOK);
    g_area_places[AREA].ruler = RULER;
    g_characters[LEADER].home = inside(100);
    EXPECT_EQ(entries().count("食事がしたい"), 1u);
    EXPECT_EQ(entries().count("弁当を受け取る"), 0u);  // the player serves nobody
    serve(LEADER, RULER);
    serve(PARTNER, RULER);
    EXPECT_EQ(entries().count("弁当を受け取る"), 1u);
    EXPECT_STREQ(menu().help[14], "今日の分の弁当を受け取ります");
    g_lunch_box_taken = 1;
    EXPECT_EQ(entries().count("弁当を受け取る"), 0u);
    g_lunch_box_taken = 0;
    g_characters[LEADER].home = 1000000 + ENEMY_TOWN * 10000;  // away from home
    EXPECT_EQ(entries().count("弁当を受け取る"), 0u);
    g_characters[LEADER].home = inside(100);
    g_characters[PARTNER].location = inside(39);  // a cook away from his stove serves nothing
    EXPECT_EQ(entries().count("食事がしたい") + entries().count("弁当を受け取る"), 0u);
}

// ---------------------------------------------------------------- stepping aside

class StepAside : public TalkMenuRules {
  protected:
    void SetUp() override {
        TalkMenuRules::SetUp();
        walker(PLAYER_WALKER, LEADER, area_code(cell_at(10, 10)));
        walker(PARTNER_WALKER, PARTNER, area_code(cell_at(10, 10)));
        g_characters[LEADER].location = area_code(cell_at(10, 10));
        for (MapCell& c : g_area_cells[AREA]) c.terrain = FLOOR * 1000000;
        for (MapCell& c : g_interior_cells[SHOP]) c = MapCell{};
        for (MapCell& c : g_interior_cells[SHOP]) c.terrain = FLOOR * 1000000;
    }
    void TearDown() override {
        std::memset(g_interior_cells[SHOP], 0, sizeof g_interior_cells[SHOP]);
        TalkMenuRules::TearDown();
    }
    static constexpr int FLOOR = 2;  // a terrain kind anyone walks on
    static void walker(int row, int c, int location) {
        g_map_objects[row] = MapObjectRecord{};
        g_map_objects[row].code = 2000000;
        g_map_objects[row].location = location;
        g_map_objects[row].link = c;
        g_characters[c].map_object = row;
    }
    // The cell the player is sent to, -1 when he stays.
    static int target() {
        g_characters[LEADER].activity = 0;
        g_characters[LEADER].activity_target = 0;
        step_off_partner_cell(PLAYER_WALKER, PARTNER_WALKER);
        EXPECT_EQ(g_lord_menu_open, 0);
        if (character_activity(g_characters[LEADER]) != ACTIVITY_ROUTE) return -1;
        return g_characters[LEADER].activity_target;
    }
    static void wall(int cell) { g_area_cells[AREA][cell].object = WALL_OBJECT; }
};

TEST_F(StepAside, TheCellHeCameFromFirstThenAboveBelowLeftRight) {
    const int here = cell_at(10, 10);
    g_character_stats[LEADER].last_left_cell = cell_at(11, 11);
    EXPECT_EQ(target(), cell_at(11, 11));
    // The cell he came from is skipped when it is his own cell, off the map or walled.
    for (int from : {here, -1, AREA_MAP_CELLS}) {
        g_character_stats[LEADER].last_left_cell = from;
        EXPECT_EQ(target(), here - AREA_MAP_WIDTH) << from;
    }
    g_character_stats[LEADER].last_left_cell = cell_at(11, 11);
    wall(cell_at(11, 11));
    EXPECT_EQ(target(), here - AREA_MAP_WIDTH);
    wall(here - AREA_MAP_WIDTH);
    EXPECT_EQ(target(), here + AREA_MAP_WIDTH);
    wall(here + AREA_MAP_WIDTH);
    EXPECT_EQ(target(), here - 1);
    wall(here - 1);
    EXPECT_EQ(target(), here + 1);
    wall(here + 1);
    EXPECT_EQ(target(), -1);
}

TEST_F(StepAside, NothingOffTheSameCellOnTheWorldMapOrTowardCellZero) {
    g_character_stats[LEADER].last_left_cell = cell_at(11, 11);
    // Apart already.
    g_map_objects[PARTNER_WALKER].location = area_code(cell_at(12, 10));
    EXPECT_EQ(target(), -1);
    // Together on the world map.
    g_map_objects[PLAYER_WALKER].location = g_map_objects[PARTNER_WALKER].location = 5000;
    EXPECT_EQ(target(), -1);
    // The first free candidate is cell 0: he stays.
    g_map_objects[PLAYER_WALKER].location = g_map_objects[PARTNER_WALKER].location = area_code(cell_at(0, 1));
    g_character_stats[LEADER].last_left_cell = cell_at(5, 5);
    wall(cell_at(5, 5));
    EXPECT_EQ(target(), -1);
    // In a building the map is 32 wide and ends at cell 543.
    g_map_objects[PLAYER_WALKER].location = g_map_objects[PARTNER_WALKER].location = inside(520);
    g_character_stats[LEADER].last_left_cell = 600;
    EXPECT_EQ(target(), 520 - INTERIOR_MAP_WIDTH);
    g_interior_cells[SHOP][520 - INTERIOR_MAP_WIDTH].object = WALL_OBJECT;
    EXPECT_EQ(target(), 519);  // 552, below, lies past the last cell
}

}  // namespace
