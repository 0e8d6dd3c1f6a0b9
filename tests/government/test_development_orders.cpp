// Development orders on a small world: when 決定 is refused, who may be ordered, what an
// order makes (and what it must not do when no row could be made), and the player's own hour
// refused for want of Gold.
#include <algorithm>
#include <vector>

#include "economy_fixture.h"
#include "field/scene/character_list.h"
#include "government/development_order_rules.h"
#include "government/development_work.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/talk.h"
#include "talk/mission_tasks.h"

using namespace economy_test;

namespace {

constexpr int LORD = 30;  // the player, monarch and lord of the town

int count_se(int index) {
    int n = 0;
    for (const auto& c : headless::sound_calls())
        if (c.kind == headless::SoundCall::PLAY && c.handle == g_sound_effects[index]) ++n;
    return n;
}

class DevelopmentOrders : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_officer_jobs, 0, sizeof g_officer_jobs);
        std::memset(g_character_items, 0, sizeof g_character_items);
        std::memset(g_character_names, 0, sizeof g_character_names);
        std::memset(g_parties, 0, sizeof g_parties);
        make_place(TOWN, PLACE_KIND_TOWN, LORD, LORD, 2);
        make_character(LORD, JOB_MONARCH, 0, TOWN);
        g_characters[LORD].party = LORD;
        g_character_stats[LORD].current_hp = 10;
        std::strcpy(g_character_names[LORD], "王");
        g_player = LORD;
        g_area_places[TOWN].gold = 10000;
        set_place_resource(TOWN, 100);
        set_place_order_count(TOWN, 1);
        PlaceEconomyRecord& e = g_place_economy[TOWN];
        e.commerce_cap = e.food_cap = e.industry_cap = e.magic_cap = e.medicine_cap = 3000;
        e.soldier_level_cap = e.territory_hp_cap = 3000;
    }
    // A standing vassal of the lord, living in the town, in his own party.
    static void vassal(int c, int rank) {
        make_character(c, JOB_OFFICER, LORD, TOWN);
        g_characters[c].rank = rank * 1000000;
        g_characters[c].party = c;
        g_character_stats[c].current_hp = 10;
    }
    static std::vector<ListEntry> executors(int kind, int mode) {
        static ListEntry entries[CHARACTER_LIST_CAPACITY];
        const DomainMenuContext context{TOWN, LORD, 0, 1};
        const int n = collect_order_executors(context, kind, mode, entries);
        EXPECT_EQ(entries[n].id, 0);
        return std::vector<ListEntry>(entries, entries + n);
    }
    static int greyed(const std::vector<ListEntry>& list, int c) {
        for (const ListEntry& e : list)
            if (e.id == c) return e.disabled;
        return -1;  // not listed
    }
};

TEST_F(DevelopmentOrders, DecideIsRefusedWithTheOfficialsSituation) {
    struct Case {
        const char* what;
        int kind, mode, executor, orders, resource, gold, secur;
        int disabled, situation;
    };
    const Case cases[] = {
        {"an order to a vassal", 0, 0, 40, 0, 100, 5000, 0, 0, 90},
        {"the officer with no order left", 0, 0, 0, 0, 100, 5000, 0, 1, 167},
        {"the officer with one order left", 0, 0, 0, 1, 100, 5000, 0, 0, 90},
        {"own work needs no order", 0, 1, LORD, 0, 100, 5000, 0, 0, 94},
        {"Resource 49 outranks no officer", 0, 0, 0, 0, 49, 5000, 0, 1, 91},
        {"4999 Gold refuse commerce", 0, 0, 40, 1, 100, 4999, 0, 1, 92},
        {"4999 Gold pay for repair", 7, 0, 40, 1, 100, 4999, 0, 0, 90},
        {"2499 Gold refuse repair", 7, 1, LORD, 1, 10, 2499, 0, 1, 92},
        {"Secur 2999 can rise", 5, 0, 40, 1, 100, 2500, 2999, 0, 90},
        {"Secur 3000 is at its cap, outranking Gold", 5, 0, 40, 1, 100, 0, 3000, 1, 93},
    };
    for (const Case& c : cases) {
        set_place_order_count(TOWN, c.orders);
        set_place_resource(TOWN, c.resource);
        g_area_places[TOWN].gold = c.gold;
        set_place_value(TOWN, PLACE_VALUE_SECURITY, c.secur);
        set_place_value(TOWN, PLACE_VALUE_THP, 100);
        const DevelopmentOrderCheck check = check_development_order(TOWN, c.kind, c.mode, c.executor);
        EXPECT_EQ(check.disabled, c.disabled) << c.what;
        EXPECT_EQ(check.situation, c.situation) << c.what;
    }
    EXPECT_EQ(check_development_order(TOWN, 8, 0, 40).disabled, 1);
    EXPECT_EQ(check_development_order(600, 0, 0, 40).disabled, 1);
}

TEST_F(DevelopmentOrders, ExecutorsAreTheLordsVassalsOfThePlaceGreyedByTaskPartyAndRank) {
    vassal(40, RANK_KNIGHT);
    vassal(41, RANK_SERGEANT);
    vassal(42, RANK_PRIVATE);
    vassal(43, RANK_KNIGHT);
    g_characters[43].task = 7;  // holds a task: greyed
    vassal(44, RANK_KNIGHT);
    g_characters[44].party = 40;  // in another's party: greyed
    vassal(45, RANK_KNIGHT);
    set_character_status(g_characters[45], STATUS_INJURY, 3);  // injured: not listed
    vassal(46, RANK_KNIGHT);
    g_characters[46].talk_flags = 100;  // flagged busy with a task: not listed
    vassal(47, RANK_KNIGHT);
    g_character_stats[47].current_hp = 0;
    vassal(48, RANK_KNIGHT);
    g_characters[48].home = 1000000 + OTHER_CASTLE * 10000 + 100;  // lives elsewhere
    vassal(49, RANK_KNIGHT);
    g_characters[49].kind = CHARACTER_KIND_TEMPORARY;
    make_character(50, JOB_OFFICER, 40, TOWN);  // a vassal's vassal
    g_character_stats[50].current_hp = 10;
    vassal(OFFICER_STAND_IN_ID, RANK_KNIGHT);
    vassal(51, RANK_KNIGHT);
    for (int s = 0; s < OWN_ITEM_SLOTS; ++s) g_character_items[51].own[s] = 100 + s;

    struct Case {
        int kind;
        int c40, c41, c42, c43, c44, c51;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 1, 1, 0},   // commerce: knights
        {6, 0, 0, 1, 1, 1, 0},   // training: sergeants
        {5, 0, 0, 0, 1, 1, 0},   // security: any rank
        {7, 0, 0, 0, 1, 1, 0},   // repair: any rank
        {20, 0, 1, 1, 1, 1, 0},  // recruitment: knights
        {21, 0, 1, 1, 1, 1, 1},  // envoy: knights with room for a gift
    };
    for (const Case& c : cases) {
        const std::vector<ListEntry> list = executors(c.kind, 0);
        EXPECT_EQ(list.size(), 6u) << c.kind;
        const int expected[] = {c.c40, c.c41, c.c42, c.c43, c.c44, c.c51};
        const int ids[] = {40, 41, 42, 43, 44, 51};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(greyed(list, ids[k]), expected[k]) << c.kind << " " << ids[k];
        for (int gone : {45, 46, 47, 48, 49, 50, OFFICER_STAND_IN_ID, LORD})
            EXPECT_EQ(greyed(list, gone), -1) << c.kind << " " << gone;
    }

    // Own work: the player's party, nobody greyed, whatever his post.
    g_characters[44].party = LORD;
    g_parties[LORD].members[0] = LORD;
    g_parties[LORD].members[1] = 44;
    const std::vector<ListEntry> party = executors(0, 1);
    ASSERT_EQ(party.size(), 2u);
    EXPECT_EQ(greyed(party, LORD), 0);
    EXPECT_EQ(greyed(party, 44), 0);
}

TEST_F(DevelopmentOrders, AnOrderMakesAJobOrAMissionAndNothingWhenNoRowIsLeft) {
    vassal(40, RANK_KNIGHT);
    std::strcpy(g_character_names[40], "騎士");
    g_characters[40].policy_state = 20345;

    // The unnamed officer takes the place's one order.
    EXPECT_EQ(issue_development_order(LORD, 7, TOWN, 0), 1);
    EXPECT_EQ(g_officer_jobs[1].kind, 8);
    EXPECT_EQ(g_officer_jobs[1].place, TOWN);
    EXPECT_EQ(get_place_order_count(TOWN), 0);
    EXPECT_EQ(logged("士官某に命令を出しました。"), 1);

    // A vassal gets the mission and the under-orders flag; his policy digits stay.
    EXPECT_EQ(issue_development_order(LORD, 0, TOWN, 40), 1);
    const int task = g_characters[40].task;
    ASSERT_GT(task, 0);
    EXPECT_EQ(g_tasks[task].code / 1000000, TASK_KIND_ORDER_COMMERCE);
    EXPECT_EQ(g_tasks[task].taker, 40);
    EXPECT_EQ(g_tasks[task].client, LORD);
    EXPECT_EQ(g_characters[40].policy_state, 10345);
    EXPECT_EQ(logged("騎士に命令を出しました。"), 1);

    // The player ordered by his lord hears it in the giver's words.
    vassal(41, RANK_KNIGHT);
    std::strcpy(g_character_names[41], "主");
    g_player = 40;
    g_characters[40].task = 0;
    clear_message_log();
    headless::clear_sound_calls();
    EXPECT_EQ(issue_development_order(41, 6, TOWN, 40), 1);
    EXPECT_EQ(logged("主様から命令です。「Townにて兵の訓練を行え」…との事です。"), 1);
    EXPECT_EQ(count_se(SE_GOVERNMENT), 1);
    g_player = LORD;

    // No job or task row: no line, no flag, the refusal sound.
    clear_message_log();
    headless::clear_sound_calls();
    set_place_order_count(TOWN, 1);
    for (int row = 1; row <= OFFICER_JOB_LAST; ++row) g_officer_jobs[row].kind = 1;
    for (int row = 1; row < TASK_ROWS; ++row) g_tasks[row].code = std::max(g_tasks[row].code, 1);
    vassal(42, RANK_KNIGHT);
    EXPECT_EQ(issue_development_order(LORD, 0, TOWN, 0), 0);
    EXPECT_EQ(issue_development_order(LORD, 0, TOWN, 42), 0);
    EXPECT_EQ(get_place_order_count(TOWN), 1);
    EXPECT_EQ(g_characters[42].task, 0);
    EXPECT_EQ(g_characters[42].policy_state, 0);
    EXPECT_EQ(logged("命令を出しました。"), 0);
    EXPECT_EQ(count_se(SE_REFUSED), 2);

    // Bad kinds, places and executors make nothing.
    EXPECT_EQ(issue_development_order(LORD, 8, TOWN, 0), 0);
    EXPECT_EQ(issue_development_order(LORD, -1, TOWN, 0), 0);
    EXPECT_EQ(issue_development_order(LORD, 0, 0, 0), 0);
    EXPECT_EQ(issue_development_order(LORD, 0, TOWN, 3000), 0);
}

TEST_F(DevelopmentOrders, OwnWorkWithoutTheGoldPassesNoTime) {
    // 2500 x 70 % for a thrifty worker is 1750: 1749 Gold refuse repair.
    g_traits[LORD][0] = TRAIT_THRIFTY_DEVELOPER;
    g_area_places[TOWN].gold = 1749;
    g_characters[LORD].activity = 4 * 1000000 + 2;
    g_close_menus = 0;
    const int hour = g_clock_hour;
    const int minute = g_clock_minute;
    perform_development_work(TOWN, LORD, 0, WORK_REPAIR);
    EXPECT_EQ(logged("Ｇｏｌｄが足りないため実行できません"), 1);
    EXPECT_EQ(count_se(SE_DEAL_DONE), 1);
    EXPECT_EQ(g_clock_hour, hour);
    EXPECT_EQ(g_clock_minute, minute);
    EXPECT_EQ(g_characters[LORD].activity, 4 * 1000000 + 2);  // the work code is cleared again
    EXPECT_EQ(g_area_places[TOWN].gold, 1749);
    EXPECT_EQ(g_close_menus, 1);
    g_close_menus = 0;
    g_traits[LORD][0] = 0;
}

TEST_F(DevelopmentOrders, TheSecondNaiseiOpensTheWorkOfTheHeldMission) {
    const int training = create_mission_task(LORD, LORD, TOWN, 7, 0);
    ASSERT_GT(training, 0);
    g_characters[LORD].task = training;
    EXPECT_EQ(ordered_development_kind(LORD), 6);
    g_tasks[training].code = 115 * 1000000;  // a persuasion mission is no work
    EXPECT_EQ(ordered_development_kind(LORD), -1);
    g_characters[LORD].task = 0;
    EXPECT_EQ(ordered_development_kind(LORD), -1);
    g_characters[LORD].task = TASK_ROWS;
    EXPECT_EQ(ordered_development_kind(LORD), -1);
}

}  // namespace
