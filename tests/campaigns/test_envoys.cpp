// Envoys: ordering missions and what they carry, an envoy's arrival, the player's own
// proposal menu and questions, and the answers to proposals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_fixture.h"
#include "campaigns/envoys.h"
#include "campaigns/envoy_script.h"
#include "field/model/places.h"
#include "state/master.h"

using namespace diplomacy_test;

namespace {

// Follows a mission through the global tables, from the order to the ruler's answer.
// issue_envoy_order writes the proposal and gift into a task row, or an officer job for envoy 0,
// and handle_envoy_arrival turns that into an event row. A ruler who travels himself has no such
// mission, so his proposal comes from menus, answered here in advance through script_. The
// answering functions then change relations and Gold and settle the mission, so they run after an
// order, except where a test wants an envoy without one.
class Envoys : public ScriptedEnvoys {
  protected:
    static int resource(int place) { return get_place_resource(place); }
};

// ---------------------------------------------------------------- orders

TEST_F(Envoys, ANamedEnvoyCarriesOnlyTheGoldThatLeftThePlaceAndCostsResource) {
    // The place holds less than the order names, so the gift is cut to what is there: of 5000
    // asked, 3000 leave, and task value and envoy purse both show 3000.
    g_area_places[CASTLE_R].gold = 3000;
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 5000, PROPOSAL_ALLIANCE);
    const int task = g_characters[ENVOY].task;
    ASSERT_GT(task, 0);
    EXPECT_EQ(task_kind(g_tasks[task]), TASK_KIND_ENVOY_ALLIANCE);
    EXPECT_EQ(g_tasks[task].target, TARGET);
    EXPECT_EQ(g_tasks[task].value, 3000);
    EXPECT_EQ(g_area_places[CASTLE_R].gold, 0);
    EXPECT_EQ(g_characters[ENVOY].gold, 3000);
    EXPECT_EQ(character_under_orders(g_characters[ENVOY]), 1);
    // A named envoy costs the place 20 Resource, from 100 to 80.
    EXPECT_EQ(resource(CASTLE_R), 80);

    // An aid mission only names the Gold asked.
    issue_envoy_order(CASTLE_R, RULER, SUBJECT, TARGET, 20000, PROPOSAL_AID);
    // For aid the value is a demand, not cargo, so it is not cut to any purse and the envoy's own
    // Gold stays 0.
    EXPECT_EQ(g_tasks[g_characters[SUBJECT].task].value, 20000);
    EXPECT_EQ(g_characters[SUBJECT].gold, 0);
}

TEST_F(Envoys, AGiftItemTravelsHeldOrTheOrderIsNotGiven) {
    store_item(9, CASTLE_R);
    g_player = ENVOY;
    // One number carries either kind of gift: 100009 is item 9 on top of 100000, while a plain
    // amount such as 5000 is Gold.
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 100009, PROPOSAL_GIFT);
    // The millions of container change from 8 in the store to 1 with the envoy, and the last two
    // digits become 1 to mark a gift held for the mission.
    EXPECT_EQ(millions_part(g_items[9].container), 1);
    EXPECT_EQ(g_items[9].owner, ENVOY);
    EXPECT_EQ(g_items[9].container % 100, 1);
    EXPECT_EQ(logged("King様から命令です。「Bernaへ友好の使者として赴け。」…とのこと。"), 1);
    EXPECT_EQ(logged("Vaseを預かりました。"), 1);

    // An envoy whose own items are full cannot take it: no mission, nothing moves.
    store_item(10, CASTLE_R);
    CharacterItemsRecord& items = g_character_items[SUBJECT];
    // Items 100 and up fill the slots, clear of items 9 and 10 that the test watches.
    for (int k = 0; k < OWN_ITEM_SLOTS; ++k) give_own_item(SUBJECT, 100 + k, 2);
    ASSERT_EQ(items.own_count, OWN_ITEM_SLOTS);
    issue_envoy_order(CASTLE_R, RULER, SUBJECT, TARGET, 100010, PROPOSAL_GIFT);
    EXPECT_EQ(g_characters[SUBJECT].task, 0);
    EXPECT_EQ(g_items[10].owner, CASTLE_R);
    EXPECT_EQ(g_items[10].container, 8 * 1000000);
    // Still 80 from the first order: the refused one must give up before it charges Resource.
    EXPECT_EQ(resource(CASTLE_R), 80);
}

TEST_F(Envoys, AFullTaskTableTakesNothing) {
    // A nonzero code marks a row as taken. Row 0 is left out because task 0 on a character means
    // no mission.
    for (int row = 1; row <= TASK_LAST; ++row) g_tasks[row].code = 1000000;
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 5000, PROPOSAL_GIFT);
    EXPECT_EQ(g_characters[ENVOY].task, 0);
    EXPECT_EQ(g_area_places[CASTLE_R].gold, 100000);
    EXPECT_EQ(resource(CASTLE_R), 100);
}

TEST_F(Envoys, TheUnnamedOfficerHoldsTheGiftAndTakesNoResource) {
    g_characters[UNNAMED_OFFICER_CHARACTER].state = 1;
    g_area_places[CASTLE_R].orders = 2 * 1000000;
    g_player = RULER;
    // Envoy 0 selects the unnamed officer, whose mission is kept in g_officer_jobs instead of
    // g_tasks.
    issue_envoy_order(CASTLE_R, RULER, 0, TARGET, 4000, PROPOSAL_TRUCE);
    // The job kind is 20 plus the proposal, so a truce, proposal 5, gives 25.
    ASSERT_EQ(g_officer_jobs[1].kind, 25);
    EXPECT_EQ(g_officer_jobs[1].gift, 4000);
    EXPECT_EQ(g_area_places[CASTLE_R].gold, 96000);
    EXPECT_EQ(resource(CASTLE_R), 100);
    EXPECT_EQ(logged("士官某に命令を出しました。"), 1);

    store_item(9, CASTLE_R);
    issue_envoy_order(CASTLE_R, RULER, 0, TARGET, 100009, PROPOSAL_GIFT);
    EXPECT_EQ(g_officer_jobs[2].gift, 100009);
    EXPECT_EQ(g_items[9].owner, UNNAMED_OFFICER_CHARACTER);
    EXPECT_EQ(g_items[9].container % 100, 1);
}

// ---------------------------------------------------------------- arrival

TEST_F(Envoys, AnArrivingEnvoyOpensAVisitWithHisMissionsProposal) {
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 5000, PROPOSAL_ALLIANCE);
    g_characters[ENVOY].event_link = 1234;
    handle_envoy_arrival(ENVOY, TARGET);
    // The event kind is 2000000 plus 1000 times the proposal: alliance is 1, hence 2001000.
    EXPECT_EQ(g_npc_events[1].kind, 2001000);
    EXPECT_EQ(g_npc_events[1].gift, 5000);
    EXPECT_EQ(g_npc_events[1].participants[0], ENVOY);
    EXPECT_EQ(g_npc_events[1].participants[1], TARGET);
    // The visit puts a 1 in the millions of event_link and leaves the lower digits, 1234, as they
    // were.
    EXPECT_EQ(g_characters[ENVOY].event_link, 1001234);
    // Menus are left alone because the player takes no part in this visit.
    EXPECT_EQ(g_close_menus, 0);
}

TEST_F(Envoys, ThePlayerWithoutTheGiftHeWasGivenOpensNoVisit) {
    g_player = ENVOY;
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 5000, PROPOSAL_GIFT);
    // One Gold short of the 5000 entrusted is enough to stop the visit.
    g_characters[ENVOY].gold = 4999;
    handle_envoy_arrival(ENVOY, TARGET);
    EXPECT_EQ(g_npc_events[1].kind, 0);
    EXPECT_EQ(logged("交渉用に預かった品が足りません。"), 1);
    // A war mission needs no gift; the open menus close for the visit.
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 0, PROPOSAL_WAR);
    handle_envoy_arrival(ENVOY, TARGET);
    EXPECT_EQ(g_npc_events[1].kind, 2004000);
    EXPECT_EQ(g_close_menus, 1);
}

TEST_F(Envoys, ThePlayerAsRulerChoosesHisProposalAndConfirmsIt) {
    g_player = RULER;
    g_characters[RULER].gold = 8000;
    // 同盟, 金, 5000, はい.
    script_.menu_answers = {2, 1};
    // Menu answers count from 1 but proposals from 0, so answer 2 is alliance, proposal 1, and the
    // event kind ends in 1000.
    script_.numbers = {5000};
    script_.yes_no_answers = {1};
    handle_envoy_arrival(RULER, TARGET);
    ASSERT_EQ(script_.questions.size(), 1u);
    EXPECT_EQ(script_.questions[0], "外交内容：同盟　金5000　よろしいですか？");
    // The recorded menu is the title and six rows, with 0 for a proposal not on offer; toward a
    // neutral force these are aid and truce.
    EXPECT_EQ(script_.menus[0], "外交|進物|同盟|勧告|0|宣戦|0");
    EXPECT_EQ(g_npc_events[1].kind, 2001000);
    EXPECT_EQ(g_npc_events[1].gift, 5000);

    // At war: only gift, submission and truce; a truce without a gift, first refused.
    std::memset(g_npc_events, 0, sizeof g_npc_events);
    // The first visit asked the menus to close, so the flag is cleared before new ones open.
    // Resetting script_ also empties the recorded menus and questions, which lets the checks below
    // count from 0.
    g_close_menus = 0;
    script_ = {};
    set_state(RULER, TARGET, FORCE_STATE_WAR);
    // Answer 6 is the truce and 0 in the gift menu means no gift. The first はい/いいえ answer is a
    // refusal, which leads back to the proposal menu, so both menus open twice: four in all.
    script_.menu_answers = {6, 0, 6, 0};
    script_.yes_no_answers = {0, 1};
    handle_envoy_arrival(RULER, TARGET);
    ASSERT_EQ(script_.menus.size(), 4u);
    EXPECT_EQ(script_.menus[0], "外交|進物|0|勧告|0|0|休戦");
    ASSERT_EQ(script_.questions.size(), 2u);
    EXPECT_EQ(script_.questions[1], "外交内容：休戦　贈物なしよろしいですか？");
    EXPECT_EQ(g_npc_events[1].kind, 2005000);
    EXPECT_EQ(g_npc_events[1].gift, 0);
}

TEST_F(Envoys, TheGiftChoiceIsCutToTheEnvoysGoldAndCancelsLeaveNoVisit) {
    g_player = RULER;
    g_characters[RULER].gold = 1500;
    int gift = -1;
    script_.menu_answers = {1};
    script_.numbers = {9000};
    choose_envoy_gift(RULER, &gift, PROPOSAL_GIFT);
    // The 9000 typed in is cut to the 1500 the envoy owns.
    EXPECT_EQ(gift, 1500);
    script_.menu_answers = {2};
    script_.store_item = 9;
    g_items[9].type = 1;
    choose_envoy_gift(RULER, &gift, PROPOSAL_ALLIANCE);
    EXPECT_EQ(gift, 100009);
    // 進物 without a gift goes back to the menu, which is then cancelled.
    script_.menu_answers = {1, 0, 0};
    handle_envoy_arrival(RULER, TARGET);
    EXPECT_EQ(g_npc_events[1].kind, 0);
    // The confirmation comes only after a complete choice, so a cancelled menu asks nothing.
    EXPECT_EQ(script_.questions.size(), 0u);
}

// ---------------------------------------------------------------- answers

TEST_F(Envoys, ARefusalWorsensRelationsAndFailsTheMission) {
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 0, PROPOSAL_ALLIANCE);
    const int task = g_characters[ENVOY].task;
    g_player = TARGET;
    // The last argument is the ruler's answer: 0 refuses, 1 accepts.
    answer_diplomacy_proposal(ENVOY, RULER, TARGET, PROPOSAL_ALLIANCE, 0, 0);
    EXPECT_EQ(logged("両国の関係が悪化しました。"), 1);
    EXPECT_LT(affinity(TARGET, RULER), 500);
    // Failure clears both ends of the link, the task row and the character's reference to it.
    EXPECT_EQ(g_tasks[task].code, 0);
    EXPECT_EQ(g_characters[ENVOY].task, 0);
    // A refused truce costs nothing.
    const int cell = g_relations[TARGET][RULER];
    answer_diplomacy_proposal(ENVOY, RULER, TARGET, PROPOSAL_TRUCE, 0, 0);
    EXPECT_EQ(g_relations[TARGET][RULER], cell);
    // The log count is cumulative: still 1 means the second refusal added no message.
    EXPECT_EQ(logged("両国の関係が悪化しました。"), 1);
}

TEST_F(Envoys, AnAcceptedProposalReachesTheMissionsObjectiveAndAppliesTheOutcome) {
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 0, PROPOSAL_ALLIANCE);
    const int task = g_characters[ENVOY].task;
    answer_diplomacy_proposal(ENVOY, RULER, TARGET, PROPOSAL_ALLIANCE, 0, 1);
    EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_ALLIED);
    EXPECT_NE(g_tasks[task].code, TASK_KIND_ENVOY_ALLIANCE * 1000000);  // reached (or done)
    // Without a mission the envoy earns standing directly.
    answer_diplomacy_proposal(SUBJECT, TARGET, RULER, PROPOSAL_GIFT, 0, 1);
    EXPECT_GT(character_achiev(g_characters[SUBJECT]) + character_fame(g_characters[SUBJECT]), 0);
}

TEST_F(Envoys, AForeignEnvoyIsAskedAboutAndAWarEnvoyIsNot) {
    // The player rules TARGET; RULER's envoy comes for a truce with 3000 Gold.
    g_player = TARGET;
    set_state(RULER, TARGET, FORCE_STATE_WAR);
    g_characters[ENVOY].gold = 3000;
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 3000, PROPOSAL_TRUCE);
    script_.yes_no_answers = {1};
    // Only the envoy is passed, so the proposal and gift must come from the mission ordered just
    // before.
    ask_player_envoy_proposal(ENVOY);
    ASSERT_EQ(script_.questions.size(), 1u);
    EXPECT_EQ(script_.questions[0],
              "Alvenより我が国へ休戦の使者がきました、休戦協定を結びますか？（贈物：金3000）");
    EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_NEUTRAL);
    // The accepted gift goes to the ruler's home place, 100000 plus 3000, not to his own purse.
    EXPECT_EQ(g_area_places[CASTLE_T].gold, 103000);

    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 0, PROPOSAL_WAR);
    ask_player_envoy_proposal(ENVOY);
    // Still the one question from the truce: a declaration of war is announced and takes effect
    // without an answer.
    EXPECT_EQ(script_.questions.size(), 1u);
    EXPECT_EQ(logged("Alvenは我が国に宣戦布告してきました！"), 1);
    EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_WAR);

    // An aid granted by the player moves only what his home place holds.
    set_state(RULER, TARGET, FORCE_STATE_ALLIED);
    g_area_places[CASTLE_T].gold = 7000;
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 20000, PROPOSAL_AID);
    script_.yes_no_answers = {1};
    ask_player_envoy_proposal(ENVOY);
    EXPECT_EQ(script_.questions.back(),
              "Alvenより我が国へ援助を請う使者がきました、援助しますか？（要求：金20000）");
    // The question names the full 20000, but the place had 7000, so it ends at 0 and not below.
    EXPECT_EQ(g_area_places[CASTLE_T].gold, 0);
}

}  // namespace
