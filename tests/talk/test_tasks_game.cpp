// Tasks on the sample world: the lord of リーベの町 orders his vassal, the player, to develop
// the town's commerce; a finished extermination is announced at the next hour; and a save
// and load give the task files back byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "characters/organisation.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "frontend/save_fixture.h"
#include "frontend/save_load.h"
#include "government/territory_economy.h"
#include "shell/message_log.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"
#include "state/talk.h"
#include "talk/mission_tasks.h"
#include "talk/tasks.h"

namespace {

constexpr int LIEBE = 52;  // リーベの町
constexpr int RULER = 30;

using TaskGame = save_test::SaveGameFolder;

int logged(const char* text) {
    int n = 0;
    for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
        if (std::strstr(g_message_log[row], text) != nullptr) ++n;
    return n;
}

TEST_F(TaskGame, LordsCommerceOrderToThePlayerAndTheTaskFilesRoundTrip) {
    place_player();
    PlaceRecord& town = g_area_places[LIEBE];
    ASSERT_EQ(town.kind, PLACE_KIND_TOWN);
    if (town.lord == 0) town.lord = RULER;  // a town held by the ruler himself
    const int lord = town.lord;
    // The player, an adventurer, becomes the lord's vassal living in the town.
    CharacterRecord& me = g_characters[1];
    me.superiors = lord * 10000;
    assign_home(1, LIEBE);
    recompute_territory_economy();
    ASSERT_EQ(get_location_place(me.home), LIEBE);
    ASSERT_GT(g_place_economy[LIEBE].hall_location, 0);
    set_place_value(LIEBE, PLACE_VALUE_COMMERCE, 0);
    g_stop_pass_time = 0;

    const int order = create_mission_task(1, lord, LIEBE, 1, 0);
    ASSERT_GT(order, 0);
    me.task = order;
    EXPECT_STREQ(g_task_titles[order], "リーベの町の商業発展");
    EXPECT_STREQ(g_task_texts[order], "リーベの町の@n領主宅にいる秘書に話しかけ、@n内政を実行せよ。");
    EXPECT_EQ(g_tasks[order].report_to, IDENTITY_TOWN_OFFICIAL);
    int map = 0, kind = 0, cell = 0, hall_map = 0;
    decode_location(g_tasks[order].report_location, map, kind, cell);
    decode_location(g_place_economy[LIEBE].hall_location, hall_map, kind, cell);
    EXPECT_EQ(map, hall_map);
    EXPECT_EQ(g_tasks[order].report_location % 10000, 464);
    EXPECT_EQ(g_stop_pass_time, 1);
    update_tasks(1);
    EXPECT_EQ(g_tasks[order].code, 101001000) << "the order runs in the real world";

    // An extermination quest of the player whose count falls to 0 is announced at the hour.
    const int quest = 9000;
    TaskRecord& q = g_tasks[quest];
    q.code = TASK_KIND_EXTERMINATION * 1000000 + 2000;
    q.client = lord;
    q.taker = 1;
    q.objective = 4000000;
    q.target = 102;
    q.report_duty = 1000000;
    q.report_to = IDENTITY_BOARD_KEEPER;
    q.report_location = g_place_economy[LIEBE].hall_location;
    q.hours_left = 48;
    std::strcpy(g_task_titles[quest], "ゴブリン退治");
    g_new_hour = 1;
    update_tasks(0);
    g_new_hour = 0;
    EXPECT_EQ(task_state(q), TASK_STATE_REPORT);
    EXPECT_EQ(logged("クエスト「ゴブリン退治」の目標を達成した。"), 1);
    EXPECT_NE(std::strstr(g_task_texts[quest], "に報告しよう。"), nullptr);
    rebuild_player_task_list();
    EXPECT_EQ(g_player_task_list[0], order);
    EXPECT_EQ(g_player_task_list[1], quest);

    // Save and load: the three task tables come back byte for byte.
    const std::vector<char> tasks(reinterpret_cast<const char*>(g_tasks),
                                  reinterpret_cast<const char*>(g_tasks) + sizeof g_tasks);
    const std::vector<char> titles(&g_task_titles[0][0], &g_task_titles[0][0] + sizeof g_task_titles);
    const std::vector<char> texts(&g_task_texts[0][0], &g_task_texts[0][0] + sizeof g_task_texts);
    ASSERT_EQ(save_game(1), 1);
    std::memset(g_tasks, 0, sizeof g_tasks);
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(std::memcmp(tasks.data(), g_tasks, sizeof g_tasks), 0);
    for (int row = 0; row < TASK_ROWS; ++row)
        if (std::memcmp(tasks.data() + row * sizeof(TaskRecord), &g_tasks[row], sizeof(TaskRecord)) != 0)
            ADD_FAILURE() << "row " << row << " code " << g_tasks[row].code << " taker "
                          << g_tasks[row].taker;
    EXPECT_EQ(std::memcmp(titles.data(), g_task_titles, sizeof g_task_titles), 0);
    EXPECT_EQ(std::memcmp(texts.data(), g_task_texts, sizeof g_task_texts), 0);
    EXPECT_EQ(g_player_task_list[1], quest);
}

}  // namespace
