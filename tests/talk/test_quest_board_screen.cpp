// The quest board of リーベの町 on the sample world after a day-10 refill: the board screen
// with a pink delivery row, taking a quest, the HUD and the player's task list; and handing
// in deliveries on a small table (a full client refuses, nothing half-done completes).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "battle/battle_setup.h"
#include "characters/creatures.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/world_clock.h"
#include "frontend/world_population.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "support/town_day.h"
#include "talk/quest_board_screen.h"
#include "talk/quest_boards.h"
#include "talk/task_hud.h"
#include "talk/tasks.h"

namespace {

using test_support::Press;
constexpr int TOWN = 52;  // リーベの町

// Enters リーベの町's hall (which posts its board keeper) and returns the keeper, 0 when none.
int board_keeper() {
    const int hall = g_place_economy[TOWN].hall_location;
    if (hall <= 0) return 0;
    move_character_to(1, hall);
    enter_location(g_characters[1].location, 1);
    g_close_menus = 0;
    for (int c = 1; c < CHARACTER_ROWS; ++c)
        if (g_characters[c].state > 0 && g_characters[c].identity == IDENTITY_BOARD_KEEPER &&
            get_location_place(g_characters[c].home) == TOWN)
            return c;
    for (int c = 1; c < CHARACTER_ROWS; ++c)
        if (g_characters[c].state > 0 && g_characters[c].identity == IDENTITY_BOARD_KEEPER &&
            is_same_map(g_characters[c].location, hall) == 1)
            return c;
    return 0;
}

// Runs the world clock over the end of the current game hour (and of the day at 23 o'clock).
void run_clock_to_next_hour() {
    g_clock_minute = 59;
    g_clock_frame = FRAMES_PER_GAME_MINUTE - 1;
    g_new_hour = 0;
    g_new_day = 0;
    advance_world_clock();
}

int log_count(const std::string& text) {
    int n = 0;
    for (int k = 0; k < MESSAGE_LOG_ROWS; ++k) n += text == g_message_log[k];
    return n;
}

std::string quest_line(const char* before, int task, const char* after) {
    return std::string(before) + g_task_titles[task] + after;
}

int se_plays(int index) {
    int n = 0;
    for (const headless::SoundCall& call : headless::sound_calls())
        n += call.kind == headless::SoundCall::PLAY && call.handle == g_sound_effects[index];
    return n;
}

class QuestBoardScreen : public test_support::TownDay {
  protected:
    void SetUp() override {
        if (!open_world()) GTEST_SKIP() << "no sample world";
        // As a new game does: no region entered yet. Left over from an earlier test in the
        // process, the hall's region would make entering it again a no-op (no staff posted).
        g_current_region = 0;
        populate(66);
        clear_message_log();
    }
    static int open_quests(int keeper) {
        static TaskList list;
        list_board_quests(list, 1, keeper);
        return list.count;
    }
};

TEST_F(QuestBoardScreen, AnEmptyBoardAnswersInABubble) {
    std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
    const int keeper = board_keeper();
    ASSERT_GT(keeper, 0);
    for (int row = 1; row <= TASK_LAST; ++row)
        if (g_tasks[row].code > 0 && g_tasks[row].taker == 0 &&
            task_kind(g_tasks[row]) <= TASK_KIND_CLEAR_LAIR)
            delete_task(row);
    show_quest_board(keeper);
    int said = 0;
    for (const SpeechBubbleRecord& b : g_speech_bubbles)
        if (b.speaker == keeper && b.line_id == 25) ++said;
    EXPECT_EQ(said, 1);
    // The keeper's answer over the hall, a few frames into its life.
    SetDrawScreen(DX_SCREEN_BACK);
    for (int frame = 0; frame < 12; ++frame) draw_scene_background();
    headless::save_back_png((out_ + "/quest_board_empty.png").c_str());
}

TEST_F(QuestBoardScreen, TakeAQuestThenSeeItOnTheHudAndInTheList) {
    const int keeper = board_keeper();
    ASSERT_GT(keeper, 0);
    g_clock_day = 10;
    regenerate_town_quests();
    // A delivery the player cannot make: its row is pink and refused. It takes the last free
    // row, after the board's own quests, so the board still opens on a quest it can give.
    int row = TASK_LAST;
    while (row > 0 && g_tasks[row].code != 0) --row;
    ASSERT_GT(row, 0);
    ++g_task_rows_version;
    g_tasks[row].code = TASK_KIND_DELIVERY * 1000000 + 1000;
    g_tasks[row].client = keeper;
    g_tasks[row].objective = 5001000;
    g_tasks[row].target = 1;
    g_tasks[row].reward = 120;
    g_tasks[row].report_location = g_characters[keeper].home;
    g_tasks[row].report_to = IDENTITY_BOARD_KEEPER;
    g_tasks[row].hours_left = -1;
    std::strcpy(g_task_titles[row], "品物の納品");
    static TaskList list;
    list_board_quests(list, 1, keeper);
    ASSERT_GT(list.count, 1);
    EXPECT_LE(list.count, BOARD_QUEST_LIMIT + 1);
    int pink = -1;
    for (int k = 0; k < list.count; ++k)
        if (list.entries[k].task == row) pink = k;
    ASSERT_GE(pink, 0);
    EXPECT_EQ(list.entries[pink].flag, TASK_FLAG_UNFULFILLED);
    const int first = list.entries[0].task;
    ASSERT_NE(first, row);

    // The board opens on the first quest; Enter takes it ("はい"), Escape leaves.
    script({{10, KEY_INPUT_RETURN}, {20, KEY_INPUT_RETURN}, {40, KEY_INPUT_ESCAPE}},
           {{8, "quest_board.png"}, {16, "quest_board_question.png"}, {34, "quest_board_taken.png"}});
    show_quest_board(keeper);
    EXPECT_EQ(g_tasks[first].taker, 1);
    EXPECT_EQ(g_player_task_list[0], first);
    EXPECT_EQ(open_quests(keeper), list.count - 1);

    // The HUD: the taken quest in blue, and a reached one in yellow.
    g_tasks[first].code = g_tasks[first].code / 1000 * 1000 + TASK_STATE_REPORT;
    SetDrawScreen(DX_SCREEN_BACK);
    draw_scene_background();
    int hover = 0;
    draw_task_hud(&hover);
    headless::save_back_png((out_ + "/task_hud.png").c_str());

    // The player's list: Enter asks to abandon, "はい" does.
    g_tasks[first].code = g_tasks[first].code / 1000 * 1000;
    script({{10, KEY_INPUT_RETURN}, {20, KEY_INPUT_RETURN}, {40, KEY_INPUT_ESCAPE}},
           {{8, "task_list.png"}, {16, "task_list_question.png"}});
    show_player_task_list();
    EXPECT_EQ(g_tasks[first].code, 0);
}

// The walk of a player through the town quests of リーベの町: the day-10 board, an
// extermination quest counted down by a shown battle and reported, a lair quest's boss in
// 北の洞窟, and a delivery handed in at once.
TEST_F(QuestBoardScreen, TownQuestsFromTheBoardToThePay) {
    load_sound_effects();
    g_settings[SETTING_SE_OFF] = 0;
    const int keeper = board_keeper();
    ASSERT_GT(keeper, 0);

    // Day 10 begins: every board is wiped and refilled.
    g_clock_day = 9;
    g_clock_hour = 23;
    run_clock_to_next_hour();
    ASSERT_EQ(g_clock_day, 10);
    static TaskList list;
    list_board_quests(list, 1, keeper);
    EXPECT_LE(list.count, BOARD_QUEST_LIMIT);
    int extermination = 0, exterminations = 0, lair = 0, delivery = 0, hunt = -1;
    std::set<int> dungeons;
    for (int k = 0; k < list.count; ++k) {
        const int row = list.entries[k].task;
        const TaskRecord& t = g_tasks[row];
        switch (task_kind(t)) {
            case TASK_KIND_EXTERMINATION:
                ++exterminations;
                extermination = row;
                hunt = k;
                break;
            case TASK_KIND_CLEAR_LAIR:
                EXPECT_TRUE(dungeons.insert(t.target).second) << "dungeon " << t.target << " twice";
                if (t.target == 300) lair = row;
                break;
            case TASK_KIND_DELIVERY:
                if (delivery == 0) delivery = row;
                break;
            default: break;
        }
    }
    EXPECT_LE(exterminations, 1);
    ASSERT_GT(extermination, 0) << "no extermination quest on the board";
    ASSERT_GT(lair, 0) << "no lair quest on 北の洞窟";
    ASSERT_GT(delivery, 0) << "no delivery quest on the board";

    // The board: down to the extermination quest, Enter, "はい", Escape.
    std::vector<Press> keys;
    int pump = 20;
    for (int k = 0; k < hunt; ++k, pump += 8) keys.push_back({pump, KEY_INPUT_DOWN});
    keys.push_back({pump, KEY_INPUT_RETURN});
    keys.push_back({pump + 10, KEY_INPUT_RETURN});
    keys.push_back({pump + 30, KEY_INPUT_ESCAPE});
    script(keys, {{pump - 2, "quest_walk_board.png"}});
    show_quest_board(keeper);
    TaskRecord& quest = g_tasks[extermination];
    ASSERT_EQ(quest.taker, 1);
    EXPECT_EQ(g_player_task_list[0], extermination);

    // A shown battle against three of the quest's monsters (its count set to three): the AI
    // is held while the fallen are knocked out, and the kills count the quest down.
    quest.objective = quest.objective / 1000000 * 1000000 + 3 * 1000;
    test_support::place_player_in_area(TOWN, 32, 32);
    int monsters[3];
    for (int k = 0; k < 3; ++k) {
        monsters[k] = create_character_from_unit_type(quest.target, 0);
        ASSERT_GT(monsters[k], 0);
        g_characters[monsters[k]].party = monsters[0];
        g_characters[monsters[k]].formation_cell = 10;
        g_parties[monsters[0]].members[k] = monsters[k];
    }
    g_parties[monsters[0]].count = 3;
    int battle_pump = -1;
    headless::release_all_keys();
    headless::set_pump_callback([&](int at, int) {
        BattleRecord* live = find_current_battle();
        if (live == nullptr || live->mode != BATTLE_MODE_SHOWN) return;
        if (battle_pump < 0) battle_pump = at + 40;  // past the opening
        const int k = at - battle_pump;
        BattleSideRecord& side = g_battle_sides[live->side1];
        bool standing = false;
        for (int s = 0; s < 3; ++s) standing |= side.slots[s].down_state == UNIT_FIGHTING;
        if (k >= 5 && standing && live->action_hold < 2) live->action_hold = 2;
        if (k == 21 || k == 23)  // twice: a monster with guts stands once more at 0 HP
            for (int s = 0; s < 3; ++s) g_character_stats[side.slots[s].character].current_hp = 0;
    });
    start_encounter_battle(1, monsters[0], ENCOUNTER_TYPE_RANDOM, 1);
    headless::set_pump_callback(nullptr);
    ASSERT_GE(battle_pump, 0) << "the battle was not shown";
    EXPECT_EQ(thousands_group(quest.objective), 0);

    // The next hour announces the reached objective; the HUD shows it in yellow.
    run_clock_to_next_hour();
    EXPECT_EQ(task_state(quest), TASK_STATE_REPORT);
    EXPECT_EQ(log_count(quest_line("クエスト「", extermination, "」の目標を達成した。")), 1);

    // The report at the keeper pays: SE 101 and the cleared line; the keeper's thanks wait
    // for a key.
    const std::string cleared = quest_line("クエスト「", extermination, "」をクリア！");
    const int gold = g_characters[1].gold;
    headless::clear_sound_calls();
    script({{5, KEY_INPUT_RETURN}});
    complete_task(1, keeper, extermination);
    EXPECT_EQ(g_tasks[extermination].code, 0);
    EXPECT_EQ(se_plays(101), 1);
    EXPECT_EQ(log_count(cleared), 1);
    EXPECT_GT(g_characters[1].gold, gold);
    EXPECT_EQ(g_player_task_list[0], 0);

    // The lair quest on 北の洞窟: entering puts its boss on the spawn cell with the treasure,
    // leaving frees both.
    script({{5, KEY_INPUT_RETURN}});
    ASSERT_EQ(take_or_deliver_quest(1, keeper, lair), QUEST_TAKEN);
    TaskRecord& lair_quest = g_tasks[lair];
    const int treasure = lair_quest.carried_item;
    const int spawn = g_area_places[300].members[0] / 10000;
    ASSERT_GT(spawn, 0);
    move_character_to(1, 1000000 + 300 * 10000 + 32 + 60 * 64);
    const int boss = lair_quest.hunt_target;
    ASSERT_GT(boss, 0);
    EXPECT_EQ(g_characters[boss].location, 1000000 + 300 * 10000 + spawn);
    EXPECT_EQ(g_characters[boss].identity, 10000 + lair_quest.aux_id);
    EXPECT_EQ(g_unit_types[lair_quest.aux_id].unit_class, 2);
    if (treasure > 0) {
        EXPECT_EQ(g_items[treasure].container, 5000000);
        EXPECT_EQ(g_items[treasure].owner, boss);
    }
    move_character_to(1, g_area_places[300].site);
    EXPECT_EQ(lair_quest.hunt_target, 0);
    EXPECT_EQ(g_characters[boss].state, 0);
    if (treasure > 0) {
        EXPECT_EQ(g_items[treasure].container, 0);
        EXPECT_EQ(g_items[treasure].owner, 0);
    }

    // A delivery whose items lie in the shared bag is handed in at once.
    const TaskRecord& order = g_tasks[delivery];
    const int type = order.target, client = order.client;
    const int wanted = thousands_group(order.objective);
    const std::string delivered = quest_line("クエスト「", delivery, "」をクリア！");
    for (int k = 0; k < wanted; ++k) {
        const int item = create_item(type, 1, CREATE_ITEM_SHARED_BAG);
        ASSERT_GT(item, 0);
        set_item_settled(g_items[item], 1);
    }
    headless::clear_sound_calls();
    script({{5, KEY_INPUT_RETURN}});
    EXPECT_EQ(take_or_deliver_quest(1, keeper, delivery), QUEST_DELIVERED);
    EXPECT_EQ(g_tasks[delivery].code, 0);
    EXPECT_EQ(se_plays(101), 1);
    EXPECT_EQ(log_count(delivered), 1);
    int received = 0;
    for (int item : g_character_items[client].own) received += item > 0 && g_items[item].type == type;
    EXPECT_GE(received, wanted);
}

// The HUD entry of a 10-byte title is 102 pixels wide, ending at x 1008: blue while running,
// yellow once reached.
TEST(TaskHud, TenByteTitleIsA102PixelBar) {
    headless::reset();
    test_support::SampleWorld world;  // the bar pictures
    if (!world.enter()) GTEST_SKIP() << "no sample world";
    test_support::SampleWorld::load(0);
    headless::set_mouse(-100, -100);
    std::memset(g_tasks, 0, sizeof g_tasks);
    std::memset(g_player_task_list, 0, sizeof g_player_task_list);
    g_player = 1;
    g_tasks[5].code = TASK_KIND_EXTERMINATION * 1000000 + 1000;
    g_tasks[5].taker = 1;
    std::strcpy(g_task_titles[5], "0123456789");
    g_player_task_list[0] = 5;
    for (int state : {0, TASK_STATE_REPORT}) {
        g_tasks[5].code = g_tasks[5].code / 1000 * 1000 + state;
        SetDrawScreen(DX_SCREEN_BACK);
        headless::fill_back(0);
        int hover = 0;
        draw_task_hud(&hover);
        const int y = 131;
        int first = -1, last = -1;
        for (int x = 800; x < 1024; ++x)
            if (headless::back_pixel(x, y) != 0) {
                if (first < 0) first = x;
                last = x;
            }
        EXPECT_EQ(first, 907) << state;
        EXPECT_EQ(last, 1008) << state;
        const uint32_t middle = headless::back_pixel(915, y);
        const int red = (middle >> 16) & 255, blue = middle & 255;
        if (state == 0)
            EXPECT_GT(blue, red);
        else
            EXPECT_GT(red, blue);
    }
}

}  // namespace
