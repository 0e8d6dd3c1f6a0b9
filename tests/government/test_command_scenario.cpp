// On the sample world the player, first a plain vassal of アルヴェン王国's ruler, refuses a
// lord's post, then succeeds the ruler and reorganises the realm through the territory
// management screen and its world-map chooser and by the orders behind the other buttons:
// lords appointed, dismissed and moved, a corps leader raised, granted a town and resigning,
// a confiscation, a policy, an aide lent and recalled, his own retirement; and on day 10 a
// lord rebels through the rebuild chain.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "characters/life_simulation.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/field_menus.h"
#include "frontend/world_population.h"
#include "government/aide_screen.h"
#include "government/aides.h"
#include "government/chain_of_command.h"
#include "government/corps_leaders.h"
#include "government/lord_orders.h"
#include "government/territory_management.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace {

using test_support::logged;
using test_support::PumpScript;

constexpr int PLAYER = 1;
constexpr int RULER = 30;
constexpr int CASTLE = 50;  // アルヴェン城
constexpr int LIEBE = 52;   // リーベの町
constexpr int MILNA = 53;   // ミルナ村
constexpr int SIEGE = 52;   // ジーク, the first knight
constexpr int AIDE = 54;    // ボルド

class CommandScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open()) GTEST_FAIL() << "no sample world under " << world_.game();
        populate_world();
        g_scene = SCENE_FIELD;
        g_settings[SETTING_BGM_OFF] = 1;
        g_quit_requested = 0;
        g_close_menus = 0;
        g_player = PLAYER;
        g_proposal_cooldowns = 0;
        g_world_map_view[0] = g_world_map_view[1] = -1;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::reset();
        g_scene = 0;
        g_player = 0;
    }
    std::string shot(const char* name) const { return (world_.screens() / name).string(); }
    // Plays the script while `step` runs its modal screens, then stops the script.
    static void play(PumpScript& script, const std::function<void()>& step) {
        g_close_menus = 0;
        script.install();
        g_mouse_idle = 1;
        step();
        EXPECT_FALSE(headless::frame_limit_hit());
        headless::set_pump_callback(nullptr);
        headless::set_frame_limit(0);
    }
    // The pointer on a place's pin of the world-map chooser (its label under the cell).
    static std::pair<int, int> pin_of(int place) {
        int map = 0, kind = 0, cell = 0;
        decode_location(g_area_places[place].site, map, kind, cell);
        return {cell % WORLD_MAP_WIDTH, cell / WORLD_MAP_WIDTH + 20};
    }
    static void loyal(int c, int karma = 40) {
        g_characters[c].personality = karma * 1000000;
        for (int other : {PLAYER, RULER}) g_relations[c][other] = g_relations[other][c] = 800 * 1000000;
    }
};

TEST_F(CommandScenario, ThePlayerServesSucceedsAndReorganisesTheRealm) {
    ASSERT_EQ(g_area_places[CASTLE].ruler, RULER);
    ASSERT_EQ(g_area_places[MILNA].ruler, RULER);
    CharacterRecord& player = g_characters[PLAYER];
    set_character_superiors(player, RULER, 0);
    set_character_rank(player, RANK_KNIGHT);
    g_relations[PLAYER][RULER] = g_relations[RULER][PLAYER] = 500 * 1000000;
    for (int k = 52; k <= 56; ++k) {
        set_character_superiors(g_characters[k], RULER, 0);
        loyal(k);
    }

    // A plain vassal with 99 Infl refuses a lord's post: -20 affinity and digit 3; with 100
    // the refusal costs the Infl instead.
    for (int infl : {99, 100}) {
        SCOPED_TRACE(infl);
        g_proposal_cooldowns = 0;
        g_relations[PLAYER][RULER] = 500 * 1000000;
        set_character_infl(player, infl);
        PumpScript s(40);  // the notice takes confirm from its 32nd frame
        s.key(KEY_INPUT_RETURN, 12);
        s.shot(shot(infl == 99 ? "command_order_question_plain.png" : "command_order_question_infl.png"));
        s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN);  // いいえ
        play(s, [] { apply_lord_appointment(LORD_ORDER_APPOINT, RULER, PLAYER, MILNA, 0); });
        EXPECT_NE(g_area_places[MILNA].lord, PLAYER);
        EXPECT_EQ(g_proposal_cooldowns / 100 % 10, 3);
        EXPECT_EQ(relation_affinity(g_relations[PLAYER][RULER]), infl == 99 ? 480 : 500);
        EXPECT_EQ(character_infl(player), infl == 99 ? 99 : 0);
    }

    // The ruler retires and names the player: the notice, "後継者となりますか？", はい.
    {
        clear_message_log();
        PumpScript s(12);
        s.shot(shot("command_succession_notice.png"));
        s.at = 40;
        s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN);
        play(s, [] { offer_succession(RULER, PLAYER); });
    }
    ASSERT_EQ(character_job(player), JOB_MONARCH);
    EXPECT_EQ(character_rank(player), RANK_KING);
    EXPECT_EQ(g_area_places[CASTLE].ruler, PLAYER);
    EXPECT_EQ(g_area_places[MILNA].ruler, PLAYER);
    EXPECT_EQ(character_master(g_characters[RULER]), PLAYER);
    EXPECT_EQ(character_job(g_characters[RULER]), JOB_OFFICER);
    EXPECT_EQ(character_master(g_characters[SIEGE]), PLAYER);
    EXPECT_EQ(logged("の後継者となりました。"), 1);

    // 領地 → 任命: ミルナ村, his own, picked on the world map, then ジーク from the list.
    loyal(RULER);
    g_area_places[MILNA].lord = PLAYER;
    {
        const auto pin = pin_of(MILNA);
        PumpScript s;
        s.key(KEY_INPUT_RETURN, 20);  // 任命
        s.call(
            [pin] {
                headless::set_mouse(pin.first, pin.second, 0);
                g_mouse_idle = 0;
            },
            6);
        s.shot(shot("command_chooser_map.png"));
        s.click(pin.first, pin.second);
        s.at += 12;
        s.shot(shot("command_recipient_list.png"));
        s.key(KEY_INPUT_DOWN).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 20);  // ジーク
        s.shot(shot("command_appoint_question.png"));
        s.key(KEY_INPUT_RETURN, 30);  // はい; the chooser opens again
        s.shot(shot("command_chooser_again.png"));
        s.key(KEY_INPUT_E, 20);  // closes the chooser
        s.key(KEY_INPUT_E, 20);  // leaves the screen
        play(s, [] { show_territory_management_screen(OFFICER_STAND_IN_ID); });
    }
    EXPECT_EQ(g_area_places[MILNA].lord, SIEGE);
    // Appointed to a town the Part's job 17 is revised to 16 by the rebuild, since he stands
    // in a town; his home moves into the lord's quarters of ミルナ村's hall.
    EXPECT_EQ(character_job(g_characters[SIEGE]), JOB_LORD);
    EXPECT_EQ(get_location_place(g_characters[SIEGE].home), MILNA);
    EXPECT_EQ(logged("ジークをミルナ村の領主に任命しました。"), 1);

    // 方針: ミルナ村 on the chooser, then "戦争" in "方針選択": 1034 becomes 1294.
    g_characters[SIEGE].policy_state = 1034;
    g_characters[SIEGE].policy_target = 77;
    {
        const auto pin = pin_of(MILNA);
        PumpScript s;
        s.keys(KEY_INPUT_RIGHT, 5).key(KEY_INPUT_RETURN, 20);  // 方針
        s.click(pin.first, pin.second);
        s.at += 12;
        s.shot(shot("command_policy_menu.png"));
        s.key(KEY_INPUT_DOWN).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 30);  // 戦争
        s.key(KEY_INPUT_E, 20);                                               // the chooser again
        s.key(KEY_INPUT_E, 20);
        play(s, [] { show_territory_management_screen(OFFICER_STAND_IN_ID); });
    }
    EXPECT_EQ(g_characters[SIEGE].policy_state, 1294);
    EXPECT_EQ(g_characters[SIEGE].policy_target, 0);

    // 解任, and the post given back.
    apply_lord_appointment(LORD_ORDER_DISMISS, PLAYER, SIEGE, MILNA, 0);
    EXPECT_EQ(g_area_places[MILNA].lord, PLAYER);
    EXPECT_EQ(character_job(g_characters[SIEGE]), JOB_OFFICER);
    EXPECT_EQ(logged("ジークの領主の職から解任しました。"), 1);
    apply_lord_appointment(LORD_ORDER_APPOINT, PLAYER, SIEGE, MILNA, 0);
    ASSERT_EQ(g_area_places[MILNA].lord, SIEGE);

    // 移転: ジーク moves his seat into リーベの町, its lord's seat: the two exchange seats
    // and homes.
    const int liebe_lord = g_area_places[LIEBE].lord;
    ASSERT_NE(liebe_lord, 0);
    ASSERT_EQ(get_location_place(g_characters[liebe_lord].home), LIEBE);
    loyal(liebe_lord);
    apply_territory_transfer(PLAYER, SIEGE, LIEBE, TRANSFER_MOVE_SEAT, 0);
    EXPECT_EQ(g_area_places[LIEBE].lord, SIEGE);
    EXPECT_EQ(g_area_places[MILNA].lord, liebe_lord);
    EXPECT_EQ(get_location_place(g_characters[SIEGE].home), LIEBE);
    EXPECT_EQ(get_location_place(g_characters[liebe_lord].home), MILNA);
    EXPECT_EQ(character_job(g_characters[SIEGE]), JOB_LORD);
    EXPECT_EQ(character_job(g_characters[liebe_lord]), JOB_LORD);

    // 任命・解任: ジーク becomes corps leader; 付与 of ミルナ村, whose lord then serves him,
    // lent by the player; 没収 takes it back into direct rule.
    const int before = relation_affinity(g_relations[PLAYER][SIEGE]);
    apply_corps_leader_change(PLAYER, SIEGE, CORPS_CHANGE_ORDER);
    EXPECT_EQ(character_job(g_characters[SIEGE]), JOB_CORPS_LEADER);
    EXPECT_GT(relation_affinity(g_relations[PLAYER][SIEGE]), before);
    apply_territory_transfer(PLAYER, SIEGE, MILNA, TRANSFER_GRANT, 0);
    EXPECT_EQ(g_characters[liebe_lord].superiors, SIEGE * 10000 + PLAYER);
    EXPECT_EQ(g_area_places[MILNA].lord, liebe_lord);
    apply_lord_appointment(LORD_ORDER_DIRECT_RULE, PLAYER, liebe_lord, MILNA, 0);
    EXPECT_EQ(g_area_places[MILNA].lord, PLAYER);
    EXPECT_EQ(character_master(g_characters[liebe_lord]), PLAYER);
    EXPECT_EQ(character_direct_superior(g_characters[liebe_lord]), 0);

    // The corps leader asks to resign; the player grants it: he keeps his seat as its lord.
    {
        PumpScript s(12);
        s.key(KEY_INPUT_RETURN);
        play(s, [] { apply_corps_leader_change(PLAYER, SIEGE, CORPS_CHANGE_REQUEST); });
    }
    EXPECT_EQ(character_job(g_characters[SIEGE]), JOB_LORD);
    EXPECT_EQ(g_area_places[LIEBE].lord, SIEGE);

    // 派遣 and 帰還 of ボルド.
    apply_aide_order(SIEGE, PLAYER, AIDE, AIDE_ORDER_DISPATCH, 0);
    EXPECT_EQ(g_characters[AIDE].superiors, SIEGE * 10000 + PLAYER);
    apply_aide_order(0, PLAYER, AIDE, AIDE_ORDER_RECALL, 0);
    EXPECT_EQ(g_characters[AIDE].superiors, PLAYER * 10000);

    // Day 10: ジーク, karma 95, draws 0 and rebels through the rebuild chain. Every other
    // lord and corps leader is made loyal, so only his test can answer yes.
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const int job = character_job(g_characters[c]);
        if (c == SIEGE || job < JOB_LORD || job > JOB_CORPS_LEADER) continue;
        const int superior = get_nearest_superior(c);
        if (superior > 0) g_relations[c][superior] = 999 * 1000000 + g_relations[c][superior] % 1000000;
    }
    g_characters[SIEGE].personality = 95 * 1000000 + 10 * 10000 + 50 * 100;
    g_relations[SIEGE][PLAYER] = 100 * 1000000;
    clear_message_log();
    headless::clear_sound_calls();
    constexpr int QUEUED = 200000;
    for (int k = 0; k < QUEUED; ++k) headless::queue_rand(0);
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    g_new_hour = 0;
    g_new_day = 1;
    g_clock_day = 10;
    simulate_characters_step();
    g_new_day = 0;
    headless::record_rand_ranges(nullptr);
    ASSERT_LT(static_cast<int>(draws.size()), QUEUED);
    for (int k = static_cast<int>(draws.size()); k < QUEUED; ++k) GetRand(0);  // the pins left over
    EXPECT_EQ(character_job(g_characters[SIEGE]), JOB_MONARCH);
    EXPECT_EQ(character_rank(g_characters[SIEGE]), RANK_KING);
    EXPECT_EQ(g_characters[SIEGE].superiors, 0);
    EXPECT_EQ(g_area_places[LIEBE].ruler, SIEGE);
    EXPECT_EQ(g_area_places[LIEBE].lord, SIEGE);
    EXPECT_EQ(get_location_place(g_characters[SIEGE].home), LIEBE);
    EXPECT_EQ(relation_state(g_relations[PLAYER][SIEGE]), FORCE_STATE_WAR);
    EXPECT_EQ(logged("ジークが我が国に反旗を翻し独立しました！"), 1);
    EXPECT_EQ(test_support::count_se(SE_DEAL_DONE), 1);
    EXPECT_EQ(g_area_places[CASTLE].ruler, PLAYER);

    // 人材 → 引退: the first successor of the list takes the throne, places and vassals.
    {
        PumpScript s;
        s.keys(KEY_INPUT_RIGHT, 3).key(KEY_INPUT_RETURN, 20);  // 引退
        s.shot(shot("command_successor_list.png"));
        s.key(KEY_INPUT_RETURN, 20);
        s.shot(shot("command_retire_question.png"));
        s.key(KEY_INPUT_RETURN, 20);
        play(s, [] { show_aide_screen(OFFICER_STAND_IN_ID); });
    }
    const int heir = g_area_places[CASTLE].ruler;
    ASSERT_NE(heir, PLAYER);
    EXPECT_EQ(character_job(g_characters[heir]), JOB_MONARCH);
    EXPECT_EQ(character_master(player), heir);
    EXPECT_EQ(character_job(player), JOB_OFFICER);
    EXPECT_EQ(g_area_places[MILNA].ruler, heir);
    EXPECT_EQ(g_area_places[MILNA].lord, heir);
    EXPECT_EQ(character_master(g_characters[AIDE]), heir);
    EXPECT_EQ(logged("が後継者となりました。"), 1);
}

}  // namespace
