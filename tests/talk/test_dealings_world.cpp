// On the sample world: the player's dealings in talk beside the people of リーベ. An
// adventurer joins and a far stronger commoner refuses; a robber of the player's robber hunt
// rebuffs small talk, gives himself up to a strong persuader, and another fights back; a
// courier parcel is handed over, a summons answered with a letter and two escorts; a quest
// is reported to the board keeper; a mock battle is paid for, the dummy practised against,
// and the player enlists. The robber menu, the invitation bubble, the mock-battle and the
// enlistment questions are saved as PNG files under the build folder. Battles are refused
// here (every battle row is taken): the fights themselves belong to the battle tests.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "characters/creatures.h"
#include "characters/map_actors.h"
#include "characters/relations.h"
#include "core/kit_core.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "items/chests.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/bgm.h"
#include "battle/battle_setup.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/master.h"
#include "state/talk.h"
#include "support/pump_script.h"
#include "support/sample_world.h"
#include "talk/mock_battles.h"
#include "talk/party_invitation.h"
#include "talk/speech_bubbles.h"
#include "talk/street_talk.h"
#include "talk/talk_requests.h"

namespace {

namespace fs = std::filesystem;

constexpr int HANS = 200;
constexpr int ROBBER_TYPE = 8;  // an existing soldier type stands in for the robbers

class DealingsWorld : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    std::string out_;
    fs::path build_dir_;

    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_FAIL() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        out_ = world_.screens().string();
        test_support::SampleWorld::load(test_support::LOAD_ALL & ~test_support::LOAD_SOUNDS);
        std::memset(g_settings, 0, sizeof(int) * 52);
        // The window and bar looks of a fresh settings file: zero alpha would hide every frame.
        for (int w : SETTINGS_COLOUR_WORDS) g_settings[w] = SETTING_BUILT_IN_COLOUR;
        g_settings[SETTING_BGM_OFF] = 1;
        g_clock_hour = 10;
        g_player = 1;
        g_scene = SCENE_FIELD;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        std::memset(g_battles, 0, sizeof g_battles);
        g_scene = 0;
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }
    static int free_task_row() {
        for (int row = 1; row <= TASK_LAST; ++row)
            if (g_tasks[row].code == 0) return row;
        return 0;
    }
    static bool log_has(const char* text) {
        for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
            if (std::strstr(g_message_log[row], text) != nullptr) return true;
        return false;
    }
    // A robber of the player's robber hunt, standing beside him.
    static int make_robber(int task, int cell_offset) {
        const int robber = create_character_from_unit_type(ROBBER_TYPE, 0);
        g_characters[robber].state = CHARACTER_STATE_NORMAL;
        g_characters[robber].party = robber;
        g_parties[robber].members[0] = robber;
        g_parties[robber].count = 1;
        g_characters[robber].stay = STREET_ROLE_ROBBER;
        g_characters[robber].removal_timer = task;
        g_characters[robber].location = g_characters[1].location + cell_offset;
        create_map_actor(robber);
        show_map_actor(robber);
        g_tasks[task].hunt_target = robber;
        return robber;
    }
    // Ends the live battle at once: every unit of the side without the player falls.
    static void down_the_other_side(BattleRecord& b) {
        const int mine = unit_code_side(g_characters[1].battle_unit);
        const int other = mine == b.side0 ? b.side1 : b.side0;
        for (int side : {b.side0, b.side1})
            for (BattleUnitRecord& u : g_battle_sides[side].slots) u.wait_counter = u.action_object = 0;
        for (BattleUnitRecord& u : g_battle_sides[other].slots)
            if (u.character != 0) u.down_state = UNIT_FALLEN;
        b.reserves[mine == b.side0 ? 1 : 0] = 0;
    }
    static int last_bubble_of(int speaker) {
        int found = 0;
        for (int row = 1; row < SPEECH_BUBBLE_ROWS; ++row)
            if (g_speech_bubbles[row].speaker == speaker) found = row;
        return found;
    }
};

TEST_F(DealingsWorld, TheDealingsOfATownDay) {
    ASSERT_STREQ(g_character_names[HANS], "ハンス");
    const int here = g_characters[HANS].location;
    move_character_to(1, here + 1);
    run_field_frames(20, 0, 1);
    for (int row = 1; row <= 299; ++row) g_battles[row].kind = 1;  // battles are refused
    CharacterRecord& player = g_characters[1];
    ASSERT_EQ(player.party, 1);

    // ---- invitation: ハンス, made a free adventurer of the player's level, joins.
    CharacterRecord& hans = g_characters[HANS];
    hans.job = JOB_ADVENTURER * 1000000 + hans.job % 1000000;
    hans.level = player.level;
    hans.superiors = 0;
    hans.rank = 0;
    hans.task = 0;
    g_relations[1][HANS] = g_relations[HANS][1] = make_relation_cell(900, 0, 0);
    ASSERT_GE(party_invitation_score(1, HANS), 50);
    const int hans_walker = hans.map_object;
    test_support::script_keys({{12, KEY_INPUT_RETURN}}, {{8, "dealings_invitation.png"}}, out_);
    EXPECT_EQ(invite_to_party(HANS), INVITE_ACCEPTED);
    EXPECT_EQ(hans.party, 1);
    EXPECT_EQ(hans.formation_cell, 10);
    EXPECT_EQ(g_parties[1].members[1], HANS);
    EXPECT_TRUE(log_has("ハンスがパーティに加わりました。"));
    bool listed = false;
    for (int v : g_visible_map_objects)
        if (v == hans_walker) listed = true;
    EXPECT_FALSE(listed) << "his walker left the map";

    // A commoner 10 levels above refuses (situation 97).
    const int commoner = 201;
    CharacterRecord& c = g_characters[commoner];
    c.job = JOB_COMMONER * 1000000 + c.job % 1000000;
    c.level = player.level + 10;
    c.superiors = 0;
    c.rank = 0;
    c.task = 0;
    c.party = commoner;
    g_parties[commoner] = PartyRecord{};
    g_parties[commoner].members[0] = commoner;
    test_support::script_keys({{8, KEY_INPUT_RETURN}}, {}, out_);
    EXPECT_EQ(invite_to_party(commoner), INVITE_TOO_WEAK);
    EXPECT_EQ(c.party, commoner);

    // ---- a robber hunt: small talk is rebuffed, a strong persuader arrests him.
    const int hunt = free_task_row();
    ASSERT_GT(hunt, 0);
    g_tasks[hunt].code = TASK_KIND_ERRAND_ROBBER_HUNT * 1000000;
    g_tasks[hunt].taker = 1;
    g_tasks[hunt].repute = (8 + 10) * 100;
    g_tasks[hunt].hours_left = 48;
    player.task = hunt;
    const int robber = make_robber(hunt, -1);
    ASSERT_GT(robber, 0);
    test_support::script_keys({{10, KEY_INPUT_DOWN}, {14, KEY_INPUT_DOWN}, {20, KEY_INPUT_RETURN}},
                              {{8, "dealings_robber_menu.png"}}, out_);
    EXPECT_EQ(run_talk_requests(1, robber), 2);
    EXPECT_EQ(g_characters[robber].state, CHARACTER_STATE_NORMAL);
    EXPECT_EQ(g_speech_bubbles[last_bubble_of(robber)].line_id, -1);
    EXPECT_EQ(task_state(g_tasks[hunt]), 0);

    g_character_stats[1].intelligence = 400;  // beats any roll of 200
    test_support::script_keys({{10, KEY_INPUT_RETURN}, {30, KEY_INPUT_RETURN}}, {}, out_);
    EXPECT_EQ(run_talk_requests(1, robber), 2);
    EXPECT_NE(g_characters[robber].state, CHARACTER_STATE_NORMAL) << "he was taken away";
    EXPECT_EQ(hundreds_pair(g_tasks[hunt].repute), 19);
    EXPECT_EQ(task_state(g_tasks[hunt]), 1);
    EXPECT_EQ(g_tasks[hunt].hours_left, -1);
    EXPECT_TRUE(log_has("は説得に成功しました。"));

    // Another robber of a new hunt is challenged and fights back.
    const int hunt2 = free_task_row();
    g_tasks[hunt2].code = TASK_KIND_ERRAND_ROBBER_HUNT * 1000000;
    g_tasks[hunt2].taker = 1;
    const int robber2 = make_robber(hunt2, -2);
    g_bgm_battle_restart = 0;
    // "貴様に明日を生きる資格はない！": his shout, the alarm, then a real assault battle (kind 4
    // + 1, music 1) of the party against him, ended here by his fall.
    std::memset(g_battles, 0, sizeof g_battles);
    headless::clear_sound_calls();
    std::string shout;
    int battle_kind = 0, battle_music = 0, robber_fights = 0, pumps_in_fight = 0, alarms = 0;
    headless::release_all_keys();
    {
        const int base = headless::pump_count();
        headless::set_pump_callback([&, base](int pump, int) {
            const int t = pump - base;
            headless::set_key(KEY_INPUT_DOWN, t == 10);
            headless::set_key(KEY_INPUT_RETURN, t == 14 || (t > 30 && t % 8 == 4));
            const int bubble = last_bubble_of(robber2);
            if (bubble > 0 && g_speech_bubbles[bubble].balloon_kind == 1 && shout.empty())
                shout = g_speech_bubble_texts[bubble];
            BattleRecord* live = find_current_battle();
            if (live == nullptr) return;
            if (++pumps_in_fight == 1) {
                battle_kind = live->kind;
                battle_music = live->music;
                alarms = test_support::count_se(SE_BATTLE_ALERT);
                for (const BattleUnitRecord& u : g_battle_sides[live->side1].slots)
                    if (u.character == robber2) robber_fights = 1;
            }
            if (pumps_in_fight == 10) down_the_other_side(*live);
        });
    }
    EXPECT_EQ(run_talk_requests(1, robber2), 2);
    headless::set_pump_callback(nullptr);
    EXPECT_NE(shout.find("くっそー！@n返り討ちにしてやるぜ！"), std::string::npos) << shout;
    EXPECT_GE(alarms, 1) << "the alarm sounds before the battle";
    EXPECT_GT(pumps_in_fight, 0);
    EXPECT_EQ(battle_kind, ENCOUNTER_TYPE_ASSAULT + 1);
    EXPECT_EQ(battle_music, 1);
    EXPECT_EQ(robber_fights, 1);
    EXPECT_EQ(g_bgm_battle_restart, 1);
    EXPECT_EQ(find_current_battle(), nullptr) << "the fight is over";
    for (int row = 1; row <= 299; ++row) g_battles[row].kind = 1;  // battles are refused again

    // ---- a courier parcel for the commoner, handed over in talk.
    const int courier = free_task_row();
    g_tasks[courier].code = TASK_KIND_COURIER * 1000000;
    g_tasks[courier].taker = 1;
    g_tasks[courier].target = commoner;
    g_tasks[courier].client = HANS;
    g_tasks[courier].hours_left = 24;
    const int parcel = create_item(28, 1, CREATE_ITEM_OWN);
    ASSERT_GT(parcel, 0);
    g_tasks[courier].aux_id = parcel;
    const int own_before = g_character_items[1].own_count;
    test_support::script_keys({{6, KEY_INPUT_RETURN}}, {}, out_);
    EXPECT_EQ(run_talk_requests(1, commoner), 1);
    EXPECT_EQ(task_state(g_tasks[courier]), 1);
    EXPECT_EQ(g_character_items[1].own_count, own_before - 1);
    EXPECT_EQ(g_items[parcel].type, 0);

    // ---- the board keeper takes the report of a finished quest.
    // The keeper is posted when the player enters the town's hall.
    const int town = get_location_place(player.location);
    ASSERT_GT(town, 0);
    const int hall = g_place_economy[town].hall_location;
    ASSERT_GT(hall, 0);
    move_character_to(1, hall);
    enter_location(player.location, 1);
    g_close_menus = 0;
    int keeper = 0;
    for (int k = 1; k <= CHARACTER_LAST && keeper == 0; ++k)
        if (g_characters[k].state > 0 && g_characters[k].identity == IDENTITY_BOARD_KEEPER &&
            is_same_map(g_characters[k].location, hall) == 1)
            keeper = k;
    ASSERT_GT(keeper, 0);
    const int quest = free_task_row();
    g_tasks[quest].code = TASK_KIND_EXTERMINATION * 1000000 + 1;
    g_tasks[quest].taker = 1;
    g_tasks[quest].report_to = IDENTITY_BOARD_KEEPER;
    g_tasks[quest].report_location = g_characters[keeper].home;
    g_tasks[quest].reward = 150;
    g_tasks[quest].client = commoner;  // a town quest is paid from its client's purse
    g_characters[commoner].gold = 1000;
    const int gold_before = player.gold;
    test_support::script_keys({{6, KEY_INPUT_RETURN}, {20, KEY_INPUT_RETURN}}, {}, out_);
    EXPECT_EQ(run_talk_requests(1, keeper), 1);
    EXPECT_EQ(g_tasks[quest].code, 0);
    EXPECT_GT(player.gold, gold_before);

    // ---- a summons of the town's lord answered: the letter and two escorts.
    const int lord = area_place_row(town).lord;
    ASSERT_GT(lord, 0);
    player.task = 0;
    const int summons = free_task_row();
    g_tasks[summons].code = TASK_KIND_ERRAND_SUMMONS * 1000000;
    g_tasks[summons].taker = 1;
    g_tasks[summons].client = lord;
    g_tasks[summons].target = lord;
    g_tasks[summons].aux3 = TASK_KIND_ERRAND_LETTER;
    g_tasks[summons].hours_left = 24;
    g_followers[1] = FollowerListRecord{};
    test_support::script_keys({{6, KEY_INPUT_RETURN}}, {}, out_);
    run_talk_requests(1, lord);
    const int letter_task = player.task;
    ASSERT_GT(letter_task, 0);
    EXPECT_EQ(task_kind(g_tasks[letter_task]), TASK_KIND_ERRAND_LETTER);
    const int letter = g_tasks[letter_task].aux_id;
    ASSERT_GT(letter, 0);
    EXPECT_EQ(get_container_kind(g_items[letter]), CONTAINER_OWN);
    EXPECT_EQ(g_followers[1].count, 2);
    EXPECT_TRUE(log_has("機密文書の配達を命じられました。"));
    EXPECT_TRUE(log_has("護衛兵が付けられました。"));

    // ---- a mock battle for 300 Gold against the board keeper (11 levels above: handicapped).
    for (int s = 0; s < PARTY_SLOTS; ++s) {
        const int m = g_parties[1].members[s];
        if (m > 0) g_character_stats[m].current_hp = g_character_stats[m].max_hp;
    }
    const int trainer = keeper;
    g_characters[trainer].level = player.level + 11;
    g_character_stats[trainer].current_hp = 1;
    player.gold = 300;
    test_support::script_keys({{10, KEY_INPUT_RETURN}, {24, KEY_INPUT_RETURN}},
                              {{6, "dealings_mock_battle_price.png"}, {18, "dealings_mock_battle.png"}},
                              out_);
    do_mock_battle(trainer);
    EXPECT_EQ(player.gold, 0);
    // Fought for real this time: the handicaps hold during the battle, and a party member
    // downed in it stands with 1 HP afterwards.
    std::memset(g_battles, 0, sizeof g_battles);
    player.gold = 300;
    int seen_str = -1, seen_vit = -1, pumps_in_battle = 0;
    headless::release_all_keys();
    headless::set_pump_callback([&](int pump, int) {
        headless::set_key(KEY_INPUT_RETURN, pump % 8 == 4);
        BattleRecord* live = find_current_battle();
        if (live == nullptr) return;
        if (++pumps_in_battle == 1) {
            seen_str = character_status(g_characters[trainer], STATUS_STR);
            seen_vit = character_status(g_characters[trainer], STATUS_VIT);
        }
        if (pumps_in_battle == 10) {
            down_the_other_side(*live);
            g_character_stats[HANS].current_hp = 0;
        }
    });
    do_mock_battle(trainer);
    headless::set_pump_callback(nullptr);
    EXPECT_GT(pumps_in_battle, 0);
    EXPECT_EQ(seen_str, 5);
    EXPECT_EQ(seen_vit, 60);
    EXPECT_EQ(player.gold, 0);
    EXPECT_EQ(g_character_stats[trainer].current_hp, g_character_stats[trainer].max_hp);
    EXPECT_EQ(g_characters[trainer].status[1], 0) << "the handicaps are taken off again";
    for (int s = 0; s < PARTY_SLOTS; ++s) {
        const int m = g_parties[1].members[s];
        if (m > 0) {
            EXPECT_GE(g_character_stats[m].current_hp, 1);
        }
    }

    // ---- practice against the dummy (unit type 60 is in the master); the battle is refused.
    for (int row = 1; row <= 299; ++row) g_battles[row].kind = 1;
    EXPECT_STREQ(g_unit_type_names[TRAINING_DUMMY_UNIT_TYPE], "訓練人形");
    test_support::script_keys({{6, KEY_INPUT_RETURN}}, {}, out_);
    EXPECT_EQ(do_dummy_training(), 1);

    // ---- "兵志願" at the board keeper with no force and score 0: a soldier of the lord.
    player.superiors = 0;
    player.rank = player.rank % 1000000;
    player.fame_evil = 0;
    g_relations[1][lord] = g_relations[lord][1] = make_relation_cell(500, 0, 0);
    test_support::script_keys({{6, KEY_INPUT_RETURN}, {20, KEY_INPUT_RETURN}},
                              {{4, "dealings_enlistment.png"}}, out_);
    EXPECT_EQ(offer_enlistment(1, keeper), 1);
    EXPECT_EQ(character_job(player), JOB_SOLDIER);
    EXPECT_EQ(character_rank(player), 1);
    EXPECT_EQ(character_master(player), lord);
}

TEST_F(DealingsWorld, TheLairBossOfATakenQuestInTheNorthCave) {
    constexpr int CAVE = 300;  // 北の洞窟
    test_support::place_player_in_area(CAVE, 12, 12);
    move_character_to(1, g_characters[1].location);
    run_field_frames(10, 0, 1);
    const int lair = free_task_row();
    ASSERT_GT(lair, 0);
    g_tasks[lair].code = TASK_KIND_CLEAR_LAIR * 1000000;
    g_tasks[lair].taker = 2;  // somebody else's quest first
    g_tasks[lair].hours_left = 48;
    g_tasks[lair].report_duty = 1000000;  // reported at the board
    const int boss = create_character_from_unit_type(102, 0);
    ASSERT_GT(boss, 0);
    CharacterRecord& b = g_characters[boss];
    b.state = CHARACTER_STATE_NORMAL;
    b.party = boss;
    g_parties[boss].members[0] = boss;
    g_parties[boss].count = 1;
    b.stay = STREET_ROLE_LAIR_BOSS;
    b.removal_timer = lair;
    b.location = g_characters[1].location + 1;
    create_map_actor(boss);
    show_map_actor(boss);
    g_tasks[lair].hunt_target = boss;
    const int treasure = create_item(28, 0, CREATE_ITEM_UNPLACED);
    b.carried_item = treasure;
    const int level = b.level;

    EXPECT_EQ(run_talk_requests(1, boss), 2);
    EXPECT_EQ(g_speech_bubbles[last_bubble_of(boss)].line_id, -1) << "only \"…。\"";
    EXPECT_EQ(g_current_battle, 0);

    g_tasks[lair].taker = 1;
    int pumps_in_battle = 0;
    headless::release_all_keys();
    headless::set_pump_callback([&](int pump, int) {
        headless::set_key(KEY_INPUT_RETURN, pump % 8 == 4);
        BattleRecord* live = find_current_battle();
        if (live == nullptr) return;
        ++pumps_in_battle;
        if (pumps_in_battle == 10) down_the_other_side(*live);
    });
    EXPECT_EQ(run_talk_requests(1, boss), 2);
    headless::set_pump_callback(nullptr);
    EXPECT_GT(pumps_in_battle, 0);
    EXPECT_EQ(g_bgm_battle_restart, 1);
    EXPECT_EQ(g_characters[boss].stay == STREET_ROLE_LAIR_BOSS &&
                  g_characters[boss].state == CHARACTER_STATE_NORMAL,
              false)
        << "the boss is gone";
    EXPECT_EQ(g_tasks[lair].target_beaten, 1);
    EXPECT_EQ(task_kind(g_tasks[lair]), TASK_KIND_CLEAR_LAIR) << "a lair quest waits for its report";
    int chest = 0;
    for (int o = 1; o < MAP_OBJECT_ROWS && chest == 0; ++o)
        if (g_map_objects[o].link == treasure && map_object_class(g_map_objects[o]) != 2) chest = o;
    ASSERT_GT(chest, 0) << "the treasure lies on the cave floor";
    // Locked by the boss's level: 70% to 130% of it above the lock base.
    const int lock = g_map_objects[chest].code - CHEST_CODE;
    EXPECT_GE(lock, CHEST_LOCK_BASE + level * 70 / 100) << level;
    EXPECT_LE(lock, CHEST_LOCK_BASE + level * 130 / 100) << level;
}

}  // namespace
