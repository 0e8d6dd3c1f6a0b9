// On the sample world, the player succeeds the ruler of アルヴェン王国 and reorganises it:
// lords of ミルナ村 appointed and dismissed, a corps leader raised and granted リーベの町,
// the grant confiscated back, a policy, and an aide lent and recalled.
#include <gtest/gtest.h>

#include <cstring>

#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "frontend/world_population.h"
#include "government/aides.h"
#include "government/chain_of_command.h"
#include "government/corps_leaders.h"
#include "government/lord_orders.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "support/sample_world.h"

namespace {

constexpr int RULER = 30;
constexpr int CASTLE = 50;  // アルヴェン城
constexpr int LIEBE = 52;   // リーベの町
constexpr int MILNA = 53;   // ミルナ村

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
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        g_scene = 0;
    }
};

TEST_F(CommandScenario, ThePlayerSucceedsTheRulerAndReorganisesHisRealm) {
    ASSERT_EQ(g_area_places[CASTLE].ruler, RULER);
    ASSERT_EQ(g_area_places[MILNA].ruler, RULER);
    CharacterRecord& player = g_characters[1];
    set_character_superiors(player, RULER, 0);
    for (int k = 52; k <= 56; ++k) {
        set_character_superiors(g_characters[k], RULER, 0);
        g_relations[k][1] = g_relations[1][k] = 800 * 1000000;
        g_characters[k].personality = 40 * 1000000;  // affinity 800 > 10 x karma: never defies
    }
    // The ruler retires and names the player, who accepts.
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 40 == 35); });
    offer_succession(RULER, 1);
    headless::set_pump_callback(nullptr);
    ASSERT_EQ(character_job(player), JOB_MONARCH);
    ASSERT_EQ(g_area_places[CASTLE].ruler, 1);
    EXPECT_EQ(character_master(g_characters[52]), 1)
        << g_characters[52].superiors << " milna lord " << g_area_places[MILNA].lord << " liebe lord "
        << g_area_places[LIEBE].lord << " castle lord " << g_area_places[CASTLE].lord << " home1 "
        << get_location_place(g_characters[1].home);

    // 任命 on ミルナ村, the player's own, then 解任.
    g_area_places[MILNA].lord = 1;  // his own by the set-up
    ASSERT_EQ(is_territory_pickable(1, 0, TERRITORY_PICK_APPOINT, MILNA), 1);
    apply_lord_appointment(LORD_ORDER_APPOINT, 1, 52, MILNA, 0);
    EXPECT_EQ(g_area_places[MILNA].lord, 52);
    apply_lord_appointment(LORD_ORDER_DISMISS, 1, 52, MILNA, 0);
    EXPECT_EQ(g_area_places[MILNA].lord, 1);

    // Knight 52 lord of ミルナ村 and corps leader; knight 53 lord of リーベの町, granted to 52.
    apply_lord_appointment(LORD_ORDER_APPOINT, 1, 52, MILNA, 0);
    const int before = relation_affinity(g_relations[52][1]);
    apply_corps_leader_change(1, 52, CORPS_CHANGE_ORDER);
    EXPECT_EQ(character_job(g_characters[52]), JOB_CORPS_LEADER);
    EXPECT_GT(relation_affinity(g_relations[52][1]), before);
    g_area_places[LIEBE].lord = 1;
    apply_lord_appointment(LORD_ORDER_APPOINT, 1, 53, LIEBE, 0);
    ASSERT_EQ(g_area_places[LIEBE].lord, 53);
    apply_territory_transfer(1, 52, LIEBE, TRANSFER_GRANT, 0);
    EXPECT_EQ(g_characters[53].superiors, 52 * 10000 + 1);
    apply_lord_appointment(LORD_ORDER_DIRECT_RULE, 1, 53, LIEBE, 0);
    EXPECT_EQ(g_area_places[LIEBE].lord, 1);

    // 方針 戦争 on a vassal lord.
    g_characters[52].policy_state = 1034;
    set_lord_policy(MILNA, POLICY_WAR);
    EXPECT_EQ(g_characters[52].policy_state, 1294);

    // 派遣 and 帰還 of knight 54.
    apply_aide_order(52, 1, 54, AIDE_ORDER_DISPATCH, 0);
    EXPECT_EQ(g_characters[54].superiors, 52 * 10000 + 1);
    apply_aide_order(0, 1, 54, AIDE_ORDER_RECALL, 0);
    EXPECT_EQ(g_characters[54].superiors, 1 * 10000);
}

}  // namespace
