// A march at a town's gate on the sample world. The "攻撃or加勢" menu: when the town is
// offered, the question each stance asks, the question of joining a battle, and a "はい"
// that takes an ungarrisoned town. The march's commands of the party command menu: food,
// medicine, sending the escorts home, the caravan's trade and the return home. Questions are
// recorded through the notice trace; menus and a question are saved as PNG files under the
// build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "act_key.h"
#include "characters/map_actors.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/contact.h"
#include "field/scene/field_menus.h"
#include "field/scene/map_views.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/notice_trace.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOWN = 52;  // リーベの町, whose gate is the world cell below
constexpr int GATE_CELL = 470 + 360 * WORLD_MAP_WIDTH;
constexpr int OWN_RULER = 30, OTHER_RULER = 31;

std::vector<std::string> g_questions;
void record_question(const char* text) { g_questions.emplace_back(text); }

class MarchMenu : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
        test_support::SampleWorld::load(test_support::LOAD_MAP_PICTURES | test_support::LOAD_SOUNDS |
                                        test_support::LOAD_NEW_WORLD);
        std::memset(g_settings, 0, sizeof(int) * SETTINGS_WORD_COUNT);
        for (int w : SETTINGS_COLOUR_WORDS) g_settings[w] = SETTING_BUILT_IN_COLOUR;
        g_settings[SETTING_SE_VOLUME] = 100;
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_clock_hour = 10;
        ASSERT_EQ(get_location_place(g_world_cells[GATE_CELL].link), TOWN);
        make_ruler(OWN_RULER);
        make_ruler(OTHER_RULER);
        g_area_places[TOWN].ruler = 0;
        g_place_economy[TOWN].under_siege = 0;
        place_marching_player();
        g_questions.clear();
        g_notice_trace = record_question;
    }
    void TearDown() override {
        g_notice_trace = nullptr;
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_close_menus = 0;
        g_quit_requested = 0;
    }
    static void make_ruler(int c) {
        CharacterRecord& ch = g_characters[c];
        std::memset(&ch, 0, sizeof ch);
        ch.state = CHARACTER_STATE_NORMAL;
        ch.party = c;
        ch.job = JOB_MONARCH * 1000000;
        ch.rank = 1000000;
        std::snprintf(g_character_names[c], NAME_BYTES, "Ruler%d", c);
    }
    // Player 1 leads a march at the town's gate, serving OWN_RULER.
    static void place_marching_player() {
        g_player = 1;
        CharacterRecord& ch = g_characters[1];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.location = GATE_CELL;
        ch.party = 1;
        ch.needs = ch.activity = ch.task = 0;
        ch.superiors = OWN_RULER * 10000;
        ch.job = 0;
        ch.march_state = 10000;
        ch.act_lock = ch.step_cell = ch.step_phase = 0;
        ch.event_link = ch.busy_countdown = 0;
        std::memset(&g_parties[1], 0, sizeof g_parties[1]);
        g_parties[1].members[0] = 1;
        g_parties[1].count = 1;
        create_map_actor(1);
        g_player_location = GATE_CELL;
        set_actor_location(ch.map_object, MAP_KIND_WORLD, GATE_CELL, 0);
        g_player_map_kind = MAP_KIND_WORLD;
        g_screen_mode = SCREEN_WORLD_MAP;
        g_scene = SCENE_FIELD;
        center_camera_on(1, 0);
    }
    static void set_state(int a, int b, int state) {
        g_relations[a][b] = make_relation_cell(500, state, 0);
        g_relations[b][a] = make_relation_cell(500, state, 0);
    }
    // Presses the act key with the script's keys to follow; true when the menu opened.
    static bool act(test_support::PumpScript& s) {
        s.install(200);
        headless::clear_sound_calls();
        field_test::press_act_key();
        return test_support::count_se(SE_CONFIRM) > 0;
    }
};

TEST_F(MarchMenu, TheTownAtTheGateIsOfferedByItsRulersStance) {
    struct Case {
        const char* what;
        int ruler, state;  // state of OWN_RULER to OTHER_RULER; -1 none
        bool monarch, siege, offered;
    };
    const Case cases[] = {
        {"no ruler", 0, -1, false, false, true},
        {"no ruler, under siege", 0, -1, false, true, false},
        {"at war", OTHER_RULER, FORCE_STATE_WAR, false, false, true},
        {"neutral", OTHER_RULER, -1, false, false, false},
        {"neutral, the player a monarch", OTHER_RULER, -1, true, false, true},
        {"allied, the player a monarch", OTHER_RULER, FORCE_STATE_ALLIED, true, false, true},
        {"allied", OTHER_RULER, FORCE_STATE_ALLIED, false, false, false},
        {"the player's own ruler", OWN_RULER, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place_marching_player();
        CharacterRecord& p = g_characters[1];
        if (c.monarch) {
            p.superiors = 0;
            p.job = JOB_MONARCH * 1000000;
            p.rank = 1000000;
        }
        const int me = c.monarch ? 1 : OWN_RULER;
        set_state(me, OTHER_RULER, c.state < 0 ? 0 : c.state);
        g_area_places[TOWN].ruler = c.ruler;
        g_place_economy[TOWN].under_siege = c.siege ? 1 : 0;
        test_support::PumpScript s(6);
        s.key(KEY_INPUT_E);  // leaves the menu
        EXPECT_EQ(act(s), c.offered);
        EXPECT_TRUE(g_questions.empty());
    }
    g_place_economy[TOWN].under_siege = 0;
}

TEST_F(MarchMenu, EachStanceAsksItsQuestionAndNoLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        int ruler, state;
        bool served;
        const char* question;
    };
    const Case cases[] = {
        {"no ruler", 0, 0, false, "戦闘を仕掛けますか？"},
        {"at war", OTHER_RULER, FORCE_STATE_WAR, false, "戦闘を仕掛けますか？"},
        {"allied", OTHER_RULER, FORCE_STATE_ALLIED, false,
         "相手国との同盟を破棄する事になりますがよろしいですか？"},
        {"neutral, serving a place", OTHER_RULER, 0, true,
         "相手の所属勢力と交戦状態になりますがよろしいですか？"},
        {"neutral", OTHER_RULER, 0, false, "戦闘を仕掛けますか？"},
    };
    bool shot = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place_marching_player();
        CharacterRecord& p = g_characters[1];
        p.superiors = 0;  // a monarch is offered the town whatever its stance
        p.job = JOB_MONARCH * 1000000;
        p.rank = 1000000;
        set_state(1, OTHER_RULER, c.state);
        g_characters[OTHER_RULER].served_place = c.served ? TOWN : 0;
        g_area_places[TOWN].ruler = c.ruler;
        g_questions.clear();
        test_support::PumpScript s(6);
        if (!shot) s.shot(world_.screens() / "march_menu_town.png");
        s.key(KEY_INPUT_RETURN, 10);
        if (!shot) s.shot(world_.screens() / "march_menu_question.png");
        s.key(KEY_INPUT_E, 10).key(KEY_INPUT_E);  // いいえ, then the menu again: left
        shot = true;
        ASSERT_TRUE(act(s));
        ASSERT_EQ(g_questions.size(), 1u);
        EXPECT_EQ(g_questions[0], c.question);
        EXPECT_EQ(relation_state(g_relations[1][OTHER_RULER]), c.state);
        EXPECT_EQ(g_area_places[TOWN].ruler, c.ruler);
        EXPECT_EQ(g_place_economy[TOWN].under_siege, 0);
    }
    g_characters[OTHER_RULER].served_place = 0;
}

TEST_F(MarchMenu, YesTakesATownWithoutGarrison) {
    g_place_economy[TOWN].garrison_units = 0;
    test_support::PumpScript s(6);
    s.key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);
    ASSERT_TRUE(act(s));
    ASSERT_EQ(g_questions.size(), 1u);
    EXPECT_EQ(g_area_places[TOWN].ruler, OWN_RULER);
}

TEST_F(MarchMenu, ALeaderInABattleIsOfferedHelp) {
    // 41 of the player's own force fights 42 beside the gate.
    for (int c : {41, 42}) {
        CharacterRecord& ch = g_characters[c];
        std::memset(&ch, 0, sizeof ch);
        ch.state = CHARACTER_STATE_NORMAL;
        ch.location = GATE_CELL + 1;
        ch.party = c;
        ch.superiors = (c == 41 ? OWN_RULER : OTHER_RULER) * 10000;
        ch.march_state = 1000000 + 10000;  // held in the battle, on a march
    }
    std::strcpy(g_character_names[41], "Ally");
    std::strcpy(g_character_names[42], "Foe");
    field_test::start_encounter(41, 42);
    set_state(OWN_RULER, OTHER_RULER, FORCE_STATE_WAR);
    g_area_places[TOWN].ruler = OWN_RULER;  // the town is not offered
    test_support::PumpScript s(6);
    s.key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_E, 10).key(KEY_INPUT_E);
    ASSERT_TRUE(act(s));
    ASSERT_EQ(g_questions.size(), 1u);
    EXPECT_EQ(g_questions[0], "AllyはFoeと交戦中です、加勢しますか？");
    g_battles[200] = BattleRecord{};
    std::memset(&g_battle_sides[200], 0, sizeof(BattleSideRecord) * 2);
}

// The commands of the march menu, on a march at the gate of the player's own town.
class MarchCommands : public MarchMenu {
  protected:
    void SetUp() override {
        MarchMenu::SetUp();
        g_area_places[TOWN].ruler = OWN_RULER;
        clear_message_log();
    }
    void TearDown() override {
        g_character_items[1].food_stock = g_character_items[1].medical_stock = 0;
        g_characters[1].task = 0;
        g_tasks[9000] = TaskRecord{};
        g_items[9000] = ItemRecord{};
        MarchMenu::TearDown();
    }
    // Runs the command menu with the script's keys; the frame limit sets the quit flag when
    // the menu stays open beyond the script.
    static void run_menu(test_support::PumpScript& s) {
        s.install(150);
        run_party_command_menu();
    }
};

TEST_F(MarchCommands, FoodMedicineEscortsAndTrade) {
    // Shown: 所持品 共有品 アーツ 兵糧 治療 補給 帰還 解散 交易 パーティ クエスト 付近情報 自動移動.
    g_items[9000] = ItemRecord{};
    g_items[9000].type = 1;
    g_items[9000].bonus_hp = 200;
    g_character_items[1].food_stock = 9000;
    g_character_items[1].medical_stock = 4;
    set_character_needs(g_characters[1], 300, 0);
    g_followers[1].units[3] = 39000;
    g_soldier_units[39000].status = 10000;  // an escort
    g_characters[1].task = 9000;
    g_tasks[9000].code = 185 * 1000000;  // a caravan in state 0 at its destination
    g_tasks[9000].target = TOWN;
    int hunger_after_food = -1;
    test_support::PumpScript s(6);
    s.shot(world_.screens() / "march_commands_menu.png");
    s.keys(KEY_INPUT_DOWN, 3).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);  // 兵糧: はい
    s.call([&] { hunger_after_food = character_hunger(g_characters[1]); });
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_E, 10);           // 治療: いいえ
    s.keys(KEY_INPUT_DOWN, 3).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);  // 解散: はい
    s.key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_E, 10);  // the cursor now on 交易: いいえ
    s.key(KEY_INPUT_E);
    run_menu(s);
    EXPECT_EQ(g_quit_requested, 0);
    const std::vector<std::string> asked = {"兵糧を使用しますか？", "医療品を使用しますか？",
                                            "兵や傭兵を帰還させますか？", "交易を行いますか？　"};
    EXPECT_EQ(g_questions, asked);
    EXPECT_EQ(hunger_after_food, 100);
    EXPECT_EQ(g_character_items[1].medical_stock, 4);
    EXPECT_EQ(g_followers[1].units[3], 0);
    EXPECT_EQ(test_support::logged("兵を帰還させました"), 1);
    EXPECT_EQ(character_march_kind(g_characters[1]), 1);  // still on the march
}

TEST_F(MarchCommands, ReturnHomeEndsTheMarchInTheTownAndClosesTheMenu) {
    // Shown: 所持品 共有品 アーツ 補給 帰還 ...
    test_support::PumpScript s(6);
    s.keys(KEY_INPUT_DOWN, 4).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);
    run_menu(s);
    EXPECT_EQ(g_quit_requested, 0);  // closed by the command, not by the frame limit
    ASSERT_EQ(g_questions.size(), 1u);
    EXPECT_EQ(g_questions[0], "師団を解散し帰還しますか？");
    EXPECT_NE(character_march_kind(g_characters[1]), 1);
    EXPECT_EQ(get_location_place(g_characters[1].location), TOWN);
}

}  // namespace
