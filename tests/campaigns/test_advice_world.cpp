// On the sample world the player, a vassal of アルベルト, advises commerce from the advice menu
// and donates 2000 Gold from it.
#include <gtest/gtest.h>

#include <cstring>

#include "campaigns/advice.h"
#include "characters/place_staff.h"
#include "characters/sprites.h"
#include "field/model/place_hierarchy.h"
#include "government/infl_price.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/talk.h"
#include "talk/talk_menu.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace {

using test_support::logged;
using test_support::PumpScript;

constexpr int KING = 30;  // アルベルト

class AdviceSampleWorld : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under the build folder";
        clear_message_log();
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        free_all_sprites();
        g_scene = 0;
        g_close_menus = 0;
    }
};

TEST_F(AdviceSampleWorld, AVassalAdvisesCommerceAndDonates2000Gold) {
    ASSERT_EQ(character_job(g_characters[KING]), JOB_MONARCH);
    const int seat = get_location_place(g_characters[KING].home);
    ASSERT_GT(seat, 0);
    // The sortie advice's speaker: the hall official posted where the king holds court.
    post_place_staff(g_characters[KING].home);
    const int official = find_advice_hall_official();
    ASSERT_GT(official, 0);
    EXPECT_TRUE(g_characters[official].identity == 10019 || g_characters[official].identity == 10021);
    g_player = 1;
    CharacterRecord& p = g_characters[1];
    set_character_job(p, JOB_OFFICER);
    set_character_rank(p, RANK_KNIGHT);
    set_character_superiors(p, KING, 0);
    p.home = g_characters[KING].home;
    p.task = 0;
    p.gold = 2000;
    set_character_infl(p, 1000);
    g_area_places[seat].gold = 20000;
    g_area_places[seat].resource = 100 * 1000000;
    g_relations[1][KING] = make_relation_cell(500, 0, 0);
    g_relations[KING][1] = make_relation_cell(500, 0, 0);
    const int fame = character_fame(p);
    const int seat_gold = g_area_places[seat].gold;

    PumpScript s;
    s.shot(world_.screens() / "advice_world_menu.png");
    s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);                             // 内政, 商業
    s.shot(world_.screens() / "advice_world_commerce.png").key(KEY_INPUT_RETURN, 40);  // はい
    // Back in the advice menu, 内政 hidden now that he holds the order: 寄付 is the last of four.
    s.keys(KEY_INPUT_DOWN, 3).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_C).key(KEY_INPUT_RETURN, 12);
    s.shot(world_.screens() / "advice_world_donation.png").key(KEY_INPUT_RETURN, 40);  // はい
    s.key(KEY_INPUT_E, 12);
    test_support::start_keyboard_script(s, 600);
    EXPECT_EQ(show_advice_menu(1, KING), 1);
    EXPECT_FALSE(headless::frame_limit_hit());

    // Commerce: Infl paid, the player ordered to carry it out.
    const int task = p.task;
    ASSERT_GT(task, 0);
    EXPECT_EQ(task_kind(g_tasks[task]), 101);
    EXPECT_EQ(g_tasks[task].client, KING);
    EXPECT_LT(character_infl(p), 1000);
    // The donation: the Gold, affinity +1 and the lowest reputation grade.
    EXPECT_EQ(p.gold, 0);
    EXPECT_EQ(g_area_places[seat].gold, seat_gold + 2000);
    EXPECT_EQ(logged("2000を寄付しました。"), 1);
    EXPECT_EQ(relation_affinity(g_relations[KING][1]), 501);
    EXPECT_GT(character_fame(p), fame);

    // 進言 is offered in the talk with his king, not with a stranger.
    TalkMenuEntries menu{};
    build_talk_menu(1, KING, menu);
    EXPECT_STREQ(menu.names[17], "進言");
    int stranger = 0;
    for (int c = 2; c <= CHARACTER_LAST && stranger == 0; ++c)
        if (c != KING && character_job(g_characters[c]) == JOB_MONARCH) stranger = c;
    ASSERT_GT(stranger, 0);
    build_talk_menu(1, stranger, menu);
    EXPECT_STRNE(menu.names[17], "進言");

    // A sortie advised through the set-up screen: its automatic set-up, 出陣 and はい; the
    // price has the base 200.
    g_scene = SCENE_FIELD;
    g_close_menus = 0;
    set_character_infl(p, 5000);
    int infl = character_infl(p);
    const int sortie_price = compute_infl_price(1, g_area_places[seat].lord, 200);
    PumpScript o;
    o.key(KEY_INPUT_V).key(KEY_INPUT_RETURN, 10);
    o.shot(world_.screens() / "advice_world_sortie.png");
    o.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);  // 出陣, はい
    o.keys(KEY_INPUT_RETURN, 3);
    test_support::start_keyboard_script(o, 600);
    EXPECT_EQ(advise_sortie(1, KING), 1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(character_infl(p), infl - sortie_price);

    // The war policy with the first target of the force list.
    infl = character_infl(p);
    PumpScript w;
    w.key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10).keys(KEY_INPUT_RETURN, 3);
    test_support::start_keyboard_script(w, 600);
    EXPECT_EQ(advise_policy(1, KING, POLICY_CHOICE_WAR), 1);
    EXPECT_FALSE(headless::frame_limit_hit());
    const int target = g_characters[KING].policy_target / 10000;
    EXPECT_TRUE(target > 0 && target != KING && character_job(g_characters[target]) == JOB_MONARCH) << target;
    EXPECT_LT(character_infl(p), infl);
}

}  // namespace
