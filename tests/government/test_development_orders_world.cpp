// On the sample world: the player, made lord of リーベの町, orders development from the desk of
// its hall (a knight for commerce, the unnamed officer for repair), lets an hour pass, is
// refused commerce with 4,999 Gold, and works an hour himself through the town official's
// "内政". Every screen is saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "characters/derived_stats.h"
#include "characters/trait_queries.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/contact.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/passing_time.h"
#include "government/development_orders.h"
#include "government/development_work.h"
#include "government/domain_menu.h"
#include "government/stations.h"
#include "government/vassals.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "support/pump_script.h"
#include "support/sample_world.h"
#include "support/sample_world_field.h"
#include "talk/talk_menu.h"

namespace {

using test_support::count_se;
using test_support::find_fixture;
using test_support::logged;
using test_support::PumpScript;

namespace fs = std::filesystem;

constexpr int TOWN = 52;    // リーベの町
constexpr int KNIGHT = 52;  // ジーク, leader of the knights 52..56 who live there
constexpr int HALL_KIND = 8;

// Input and checks by pump (one pump a frame), counted from install().

int task_kind(int c) {
    const int task = g_characters[c].task;
    return task > 0 && task < TASK_ROWS ? g_tasks[task].code / 1000000 : 0;
}

bool official_spoke(int official) {
    for (int row = 1; row < SPEECH_BUBBLE_ROWS; ++row)
        if (g_speech_bubbles[row].speaker == official) return true;
    return false;
}

class DevelopmentOrdersWorld : public test_support::SampleWorldField {
  protected:
    void SetUp() override {
        SampleWorldField::SetUp();
        g_clock_minute = 0;
    }
    void TearDown() override {
        g_close_menus = 0;
        SampleWorldField::TearDown();
    }
};

TEST_F(DevelopmentOrdersWorld, TheLordOrdersDevelopmentAndWorksAnHourHimself) {
    // ---- the player, lord of the town, beside the desk of its hall
    int hall = 0;
    for (int i = 1; i <= INTERIOR_LAST && hall == 0; ++i)
        if (g_interiors[i].parent == TOWN && g_interiors[i].building_kind == HALL_KIND) hall = i;
    ASSERT_GT(hall, 0);
    const int desk = find_fixture(1016000, MAP_KIND_INTERIOR, hall);
    ASSERT_GT(desk, 0);
    PlaceRecord& town = g_area_places[TOWN];
    // The world's lords hold their own decisions for the hours of this test (their hourly
    // latch set for nine hours), so that only the player's orders act on the town.
    for (int c = 2; c <= CHARACTER_LAST; ++c)
        if (character_job(g_characters[c]) >= JOB_LORD && character_job(g_characters[c]) <= JOB_SOLDIER)
            g_characters[c].policy_state = set_packed_digit(g_characters[c].policy_state, 10, 1, 9, 5);
    g_characters[1].superiors = town.ruler * 10000;
    g_characters[1].job = set_millions_part(g_characters[1].job, JOB_LORD);
    g_characters[1].rank = RANK_BARON * 1000000;
    town.lord = 1;
    test_support::step_above(desk);
    town.lord = 1;
    g_characters[1].job = set_millions_part(g_characters[1].job, JOB_LORD);
    const int official = find_hall_official(IDENTITY_TOWN_OFFICIAL);
    ASSERT_GT(official, 0) << "entering the hall posts its official";
    ASSERT_EQ(get_location_place(g_characters[1].location), TOWN);

    // The knights become his vassals living in the town; ジーク, the most charismatic, is
    // listed first and works there; リナ is a sergeant. Neither he nor his lord has a trait of
    // the work.
    const int street = make_location(MAP_KIND_AREA, 32 + 32 * AREA_MAP_WIDTH, TOWN);
    for (int c = KNIGHT; c <= 56; ++c) {
        g_characters[c].superiors = 1 * 10000;
        g_characters[c].home = street;
    }
    move_character_to(KNIGHT, street);
    g_characters[53].rank = RANK_SERGEANT * 1000000;
    g_characters[KNIGHT].base_cha = 999;
    g_characters[KNIGHT].base_int = 60;
    g_characters[1].base_int = 20;
    g_characters[1].base_com = 20;
    compute_derived_stats(KNIGHT, 1);
    compute_derived_stats(1, 1);
    g_character_growth[KNIGHT][SKILL_NEGOTIATION] = 0;
    std::memset(g_traits[KNIGHT], 0, sizeof g_traits[KNIGHT]);
    std::memset(g_traits[1], 0, sizeof g_traits[1]);
    for (int trait : {33, TRAIT_DEVELOPER}) {
        ASSERT_EQ(find_trait(KNIGHT, trait), -1);
        ASSERT_EQ(find_trait(1, trait), -1);
    }
    // A value of 100 far below its cap gains three times the terms.
    const CharacterStatsRecord& ks = g_character_stats[KNIGHT];
    const CharacterStatsRecord& ls = g_character_stats[1];
    const int gain = (ks.intelligence + (ls.intelligence + ls.com) / 4) * 3;

    town.gold = 20000;
    set_place_resource(TOWN, 200);
    set_place_order_count(TOWN, 1);
    set_place_value(TOWN, PLACE_VALUE_COMMERCE, 100);
    set_place_value(TOWN, PLACE_VALUE_THP, 100);
    set_place_value(TOWN, PLACE_VALUE_SECURITY, 500);
    clear_message_log();
    headless::clear_sound_calls();

    // ---- the desk: "商業" for ジーク, then "補修" for the unnamed officer
    int knight_task = 0, orders_after_officer = -1;
    PumpScript s;
    s.key(KEY_INPUT_RETURN, 10).shot(out_ / "development_order_officer.png");
    s.key(KEY_INPUT_RETURN, 10).shot(out_ / "development_executor_list.png");
    s.key(KEY_INPUT_RETURN, 10).shot(out_ / "development_order_knight.png");
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);
    s.call([&] { knight_task = task_kind(KNIGHT); });
    s.shot(out_ / "development_order_after.png");
    s.key(KEY_INPUT_E);
    s.key(KEY_INPUT_LEFT).keys(KEY_INPUT_DOWN, 4).key(KEY_INPUT_RETURN, 10);
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);
    s.call([&] { orders_after_officer = get_place_order_count(TOWN); });
    s.shot(out_ / "development_order_no_officer.png");
    s.key(KEY_INPUT_E).key(KEY_INPUT_E);
    s.install();
    ASSERT_EQ(use_map_object(1, desk, 0), 1);
    headless::set_pump_callback(nullptr);
    EXPECT_FALSE(headless::frame_limit_hit());

    EXPECT_EQ(knight_task, TASK_KIND_ORDER_COMMERCE);
    EXPECT_EQ(character_under_orders(g_characters[KNIGHT]), 1);
    EXPECT_EQ(logged("ジークに命令を出しました。"), 1);
    EXPECT_EQ(orders_after_officer, 0);
    EXPECT_EQ(logged("士官某に命令を出しました。"), 1);
    EXPECT_EQ(count_se(SE_REFUSED), 0);

    // ---- an hour: ジーク at work (his work code set, as the AI will), the officer's job
    set_character_ordered_work(g_characters[KNIGHT], WORK_COMMERCE);
    const int cap = g_place_economy[TOWN].commerce_cap;
    ASSERT_GE(cap, 350 + gain);
    const int gold = town.gold;
    clear_message_log();
    EXPECT_EQ(pass_time(1), 0);
    EXPECT_EQ(get_place_value(TOWN, PLACE_VALUE_COMMERCE), 100 + gain);
    EXPECT_EQ(logged("リーベの町のCommeが上昇しました。"), 1);
    EXPECT_EQ(g_characters[KNIGHT].task, 0) << "the mission is completed";
    EXPECT_EQ(character_ordered_work(g_characters[KNIGHT]), 0);
    EXPECT_EQ(logged("士官某は内政の任務を終了しました。"), 1);
    EXPECT_EQ(get_place_order_count(TOWN), 1);
    EXPECT_GT(get_place_value(TOWN, PLACE_VALUE_THP), 100);
    EXPECT_EQ(town.gold, gold - 5000 - 2500);

    // ---- 4,999 Gold: commerce refused (situation 92), repair ordered
    town.gold = 4999;
    headless::clear_sound_calls();
    clear_message_log();
    const DomainMenuContext context{TOWN, 1, official, MAP_KIND_INTERIOR};
    PumpScript r;
    r.at = 16;  // the official has said his line
    r.shot(out_ / "development_order_refused.png")
        .key(KEY_INPUT_RIGHT)
        .key(KEY_INPUT_RETURN)
        .key(KEY_INPUT_E);
    r.install();
    EXPECT_EQ(show_development_order_screen(context, official, 0, 0), 0);
    EXPECT_EQ(count_se(SE_REFUSED), 1);
    EXPECT_EQ(get_place_order_count(TOWN), 1);
    PumpScript p;
    p.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_E);
    p.install();
    EXPECT_EQ(show_development_order_screen(context, official, 7, 0), 0);
    EXPECT_EQ(count_se(SE_REFUSED), 1);
    EXPECT_EQ(get_place_order_count(TOWN), 0);
    EXPECT_EQ(logged("士官某に命令を出しました。"), 1);
    headless::set_pump_callback(nullptr);

    // ---- the town official's "内政": commerce refused for Gold, then an hour of security
    TalkMenuEntries menu;
    build_talk_menu(1, official, menu);
    EXPECT_STREQ(menu.names[9], "内政");
    const int secur = get_place_value(TOWN, PLACE_VALUE_SECURITY);
    int list_cancelled_executor_kept = 0;
    PumpScript w;
    w.shot(out_ / "development_choose_work.png");
    w.key(KEY_INPUT_RETURN, 10).shot(out_ / "development_own_refused.png").key(KEY_INPUT_E, 10);
    w.call([&] { town.gold = 20000; });
    w.keys(KEY_INPUT_DOWN, 5).key(KEY_INPUT_RETURN, 10).shot(out_ / "development_own_work.png");
    w.key(KEY_INPUT_RETURN, 10).shot(out_ / "development_own_list.png").key(KEY_INPUT_E, 10);
    w.call([&] { list_cancelled_executor_kept = 1; });
    w.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10).shot(out_ / "development_own_confirm.png");
    w.key(KEY_INPUT_RETURN);
    w.install();
    g_close_menus = 0;
    headless::clear_sound_calls();
    clear_message_log();
    EXPECT_EQ(choose_development_work(1, official, 0), 0);
    headless::set_pump_callback(nullptr);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(list_cancelled_executor_kept, 1);
    EXPECT_GT(get_place_value(TOWN, PLACE_VALUE_SECURITY), secur);
    EXPECT_EQ(logged("リーベの町のSecurが上昇しました。"), 1);
    EXPECT_EQ(character_ordered_work(g_characters[1]), 0);
    EXPECT_EQ(town.gold, 20000 - 2500 - 2500);  // his hour and the officer's repair
    EXPECT_TRUE(official_spoke(official));
    EXPECT_EQ(g_close_menus, 1);
    g_close_menus = 0;

    // ---- a free commoner of Fame 4000 made a vassal becomes an officer of rank 4
    int commoner = 0;
    for (int c = 100; c <= CHARACTER_LAST && commoner == 0; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state == 1 && ch.kind == CHARACTER_KIND_PERSON && character_job(ch) == JOB_COMMONER &&
            character_master(ch) == 0 && ch.serial != STAFF_SERIAL && get_location_place(ch.home) > 0)
            commoner = c;
    }
    ASSERT_GT(commoner, 0);
    g_characters[commoner].fame_evil = 4000 * 10000;
    make_vassal(1, commoner, VASSAL_MODE_RECRUIT);
    EXPECT_EQ(character_job(g_characters[commoner]), JOB_OFFICER);
    EXPECT_EQ(character_rank(g_characters[commoner]), RANK_KNIGHT);
    EXPECT_EQ(character_master(g_characters[commoner]), 1);
}

}  // namespace
