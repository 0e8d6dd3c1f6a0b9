// Dealings in talk on small fixtures: the invitation rules and joining, the robber's
// persuasion and the merit of a settled hunt, a beaten hunt target, reports, hand-overs and
// summons settled by talking, street roles, mock battles, the dummy and enlisting.
#include <gtest/gtest.h>

#include <cstring>

#include "items/chests.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/talk.h"
#include "talk/mock_battles.h"
#include "talk/party_invitation.h"
#include "talk/street_talk.h"
#include "talk/talk_fixture.h"
#include "talk/talk_requests.h"

namespace {

using namespace talk_test;

// These numbers double as party rows: SetUp puts each of the four alone into the party row of his
// own number, so a character's number also names the party he leads.
constexpr int TARGET = 10;
constexpr int OTHER = 11;
constexpr int LORD = 12;
constexpr int CLIENT = 13;
constexpr int PLACE = AREA;  // the area map is its own place

// Rebuilds the same scene for each test: the player's party of three, and four lone characters
// standing together on one cell of AREA. A test writes just what differs from that.
class Dealings : public TalkTest {
  protected:
    // The base fixture goes first because this clears and overwrites the tables on top of it.
    // InvitationRulesDecideInOrder calls this again for each case, so it has to bring back the
    // full starting state and not rely on a fresh process.
    void SetUp() override {
        TalkTest::SetUp();
        ready_menus();
        g_settings[SETTING_BGM_OFF] = 1;
        // The numbers that the tests ask of played(), 68, 93, 95, 96 and 99, are all in this list.
        field_test::load_effects({68, 93, 95, 96, 99, 102});
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_parties, 0, sizeof g_parties);
        // Clears rows 0 to 19, enough for the characters 10 to 13. A cleared cell means affinity
        // 0, which the expected base of InvitationScoreParts counts on.
        for (int c = 0; c < 20; ++c) std::memset(g_relations[c], 0, sizeof g_relations[c]);
        // Slots 0 to 2 are filled without gaps, so slot 3 is the first free one, where the
        // invitation test expects the newcomer.
        g_parties[LEADER].members[0] = LEADER;
        g_parties[LEADER].members[1] = SECOND;
        g_parties[LEADER].members[2] = THIRD;
        g_parties[LEADER].count = 3;
        for (int c : {TARGET, OTHER, LORD, CLIENT}) {
            items_test::make_character(c);
            g_parties[c].members[0] = c;
            g_parties[c].count = 1;
            g_character_stats[c].current_hp = g_character_stats[c].max_hp = 50;
            g_characters[c].location = area_code(cell_at(12, 10));
        }
        // Leader and target share a level, so a case that sets 29 or 30 is exactly 9 or 10 levels
        // above the player. The leader's Cha of 20 is the +20 in the expected invitation score.
        g_characters[LEADER].level = 20;
        g_characters[TARGET].level = 20;
        g_characters[TARGET].job = JOB_ADVENTURER * 1000000;
        g_character_stats[LEADER].cha = 20;
    }
    // The key callback and the battle rows are global and outlive the fixture. Left in place, they
    // would press keys in the next test or refuse its battles.
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        std::memset(g_battles, 0, sizeof g_battles);
        TalkTest::TearDown();
    }
    // Return is down on one pump in four and up on the other three, so one question after another
    // gets a fresh key press. The callback stays in force until it is replaced or TearDown removes
    // it.
    static void answer_yes() {
        headless::set_pump_callback(
            [](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 4 == 2); });
    }
    // Every battle row taken: a battle asked for is refused and nothing of it is written.
    static void block_battles() {
        // A kind other than 0 marks a row as taken. A test that needs free rows again has to zero
        // the table itself.
        for (int row = 1; row <= 299; ++row) g_battles[row].kind = 1;
    }
    // Takes the first row whose code is 0 and packs kind and state into the code: kind 7 in state
    // 0 gives 7000000. Just code, taker and hours_left are written, so client, target and the rest
    // stay zero from SetUp unless the caller fills them. Returns 0 when the table is full.
    static int task(int kind, int state, int taker) {
        for (int row = 1; row <= TASK_LAST; ++row) {
            if (g_tasks[row].code != 0) continue;
            g_tasks[row].code = kind * 1000000 + state;
            g_tasks[row].taker = taker;
            g_tasks[row].hours_left = 24;
            return row;
        }
        return 0;
    }
    static bool log_contains(const char* text) {
        for (const std::string& line : log_lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

// ---------------------------------------------------------------- invitation

TEST_F(Dealings, InvitationRulesDecideInOrder) {
    // arrange is a plain function pointer, so its lambdas capture nothing and work on the global
    // tables.
    struct Case {
        const char* what;
        void (*arrange)();
        int answer;
    };
    const Case cases[] = {
        {"a free adventurer of the player's level", [] {}, INVITE_ACCEPTED},
        {"in a party with others", [] { g_parties[TARGET].members[1] = OTHER; }, INVITE_BOUND},
        {"busy with a task", [] { g_characters[TARGET].task = 5; }, INVITE_BUSY},
        {"following another leader", [] { g_characters[TARGET].party = OTHER; }, INVITE_BOUND},
        {"a free commoner 10 levels above",
         [] {
             g_characters[TARGET].job = JOB_COMMONER;
             g_characters[TARGET].level = 30;
         },
         INVITE_TOO_WEAK},
        {"a free commoner 9 levels above: the score decides",
         [] {
             g_characters[TARGET].job = JOB_COMMONER;
             g_characters[TARGET].level = 29;
             // Overrides the 900 set before arrange. The answer has to be INVITE_REFUSED and not
             // INVITE_TOO_WEAK, which shows that 9 levels pass the level rule and the low affinity
             // decides.
             g_relations[LEADER][TARGET] = 0;
         },
         INVITE_REFUSED},
        {"another's vassal while the player serves nobody",
         [] { g_characters[TARGET].superiors = LORD * 10000; }, INVITE_BOUND},
        {"a ranked officer of another force",
         [] {
             // Rank and job sit in the millions digits. Affinity stays at 900 here and does not
             // help; the answer also differs from the INVITE_BOUND of the plain vassal above.
             g_characters[TARGET].rank = 2 * 1000000;
             g_characters[TARGET].job = JOB_MONARCH * 1000000;
         },
         INVITE_REFUSED},
        {"the client of a search request",
         [] {
             // OTHER is the taker and TARGET's own task field stays 0, so being the client is what
             // binds him, not being busy.
             const int row = task(7, 0, OTHER);
             g_tasks[row].client = TARGET;
         },
         INVITE_BOUND},
        {"the receiver of a courier quest he gave",
         [] {
             const int row = task(TASK_KIND_COURIER, 0, OTHER);
             g_tasks[row].client = TARGET;
             g_tasks[row].target = TARGET;
         },
         INVITE_BOUND},
        {"a commoner whose master is the player",
         [] {
             g_characters[TARGET].job = JOB_COMMONER;
             // The master stands in superiors from the ten-thousands up, as LORD does in the
             // vassal case. Here he is the inviting player, so the tie speaks for joining instead
             // of against it.
             g_characters[TARGET].superiors = LEADER * 10000;
             g_relations[LEADER][TARGET] = make_relation_cell(500, 0, 0);  // -15 without the master
         },
         INVITE_ACCEPTED},
    };
    for (const Case& c : cases) {
        // The cases write to global tables, so the scene is rebuilt before each one; otherwise the
        // task or party of one case would decide the next.
        SetUp();
        // Set before arrange so that a case can replace it. With 900 the unchanged target scores
        // -45 + 60 + 133 + 20 = 168, so a refusal comes from the rule under test and not from poor
        // affinity.
        g_relations[LEADER][TARGET] = make_relation_cell(900, 0, 0);
        c.arrange();
        EXPECT_EQ(answer_party_invitation(LEADER, TARGET), c.answer) << c.what;
    }
}

// Changes one part of the score at a time and compares with the base, so a failure points to the
// part that moved.
TEST_F(Dealings, InvitationScoreParts) {
    // An adventurer at the player's level, Cha 20, affinity 0, karma equal.
    const int base = party_invitation_score(LEADER, TARGET);
    // Comes to -45 + 60 - 166 + 20 = -131. The integer division cuts towards zero, so -500 / 3 is
    // -166.
    EXPECT_EQ(base, -45 + 60 + (0 - 500) / 3 + 20);
    // Karma 20 against 80: g = 60, so -60 - 25.
    g_characters[LEADER].personality = 20 * 1000000;
    // Karma is the millions part of personality, here 20 against 80.
    g_characters[TARGET].personality = 80 * 1000000;
    EXPECT_EQ(party_invitation_score(LEADER, TARGET), base - 85);
    // The gap grows to 75. The gap itself is taken off, and the extra penalty rises from 25 to 50,
    // so the penalty is stepped and not in proportion.
    g_characters[TARGET].personality = 95 * 1000000;
    EXPECT_EQ(party_invitation_score(LEADER, TARGET), base - 75 - 50);
    // Equal karma again, so the next difference comes from kinship and affinity alone.
    g_characters[TARGET].personality = 20 * 1000000;
    // Kin and affinity: a sibling at affinity 800 gets +30, +15, +15 and (800 - 500) / 3 more.
    g_relations[LEADER][TARGET] = make_relation_cell(800, 0, KIN_ELDER_SIBLING);
    // 500 / 3 takes back the -166 inside the base, then 300 / 3 adds 100. With 60 for the sibling
    // the score is -131 + 60 + 100 + 166 = 195.
    EXPECT_EQ(party_invitation_score(LEADER, TARGET), base + 30 + 30 + (800 - 500) / 3 + 500 / 3);
}

// The three parts build on one another: the party filled by the first invitation is enlarged by
// hand for the second and rearranged for the third.
TEST_F(Dealings, InvitingFillsASlotOrReportsAFullParty) {
    g_relations[LEADER][TARGET] = make_relation_cell(900, 0, 0);
    g_relations[TARGET][LEADER] = make_relation_cell(900, 0, 0);
    EXPECT_EQ(invite_to_party(TARGET), INVITE_ACCEPTED);
    EXPECT_EQ(g_parties[LEADER].members[3], TARGET);
    EXPECT_EQ(g_parties[LEADER].count, 4);
    EXPECT_EQ(g_characters[TARGET].party, LEADER);
    EXPECT_EQ(g_characters[TARGET].formation_cell, 10);
    EXPECT_EQ(played(95), 1);
    EXPECT_EQ(last_log(), std::string("chara10がパーティに加わりました。"));

    // Five members in slots 0..5: the full-party message and no answer.
    g_parties[LEADER].members[5] = OTHER;
    // Slot 4 is still empty, so the refusal comes from the number of members and not from a lack
    // of slots.
    g_parties[LEADER].count = 5;
    g_parties[OTHER] = PartyRecord{};
    // Gives LORD a party of his own, so that the checks below can tell an untouched value from a
    // cleared one.
    g_characters[LORD].party = LORD;
    EXPECT_EQ(invite_to_party(LORD), INVITE_PARTY_FULL);
    EXPECT_EQ(played(96), 1);
    EXPECT_EQ(last_log(), std::string("パーティの人数はこれ以上増やせません。"));
    EXPECT_EQ(g_characters[LORD].party, LORD);

    // Slots 1..5 taken with slot 0 empty (a companion brought in so): nobody is counted in.
    g_parties[LEADER].members[0] = 0;
    // Slots 1 to 5 now hold SECOND, THIRD, TARGET, CLIENT and OTHER. The empty slot 0 must not be
    // taken as room for a sixth member, so the call returns 0 and count stays 5.
    g_parties[LEADER].members[4] = CLIENT;
    EXPECT_EQ(add_party_member(LEADER, LORD), 0);
    EXPECT_EQ(g_parties[LEADER].count, 5);
    EXPECT_EQ(g_characters[LORD].party, LORD);
}

// ---------------------------------------------------------------- robbers

TEST_F(Dealings, ABestScoreOf150PersuadesOnRollsBelow150) {
    g_character_stats[LEADER].current_hp = 0;  // a fallen member does not speak
    g_character_stats[SECOND].intelligence = 100;
    g_character_stats[SECOND].cha = 20;
    g_character_growth[SECOND][34] = 1500;  // trade level 15
    // His draw is added to 140: a 9 gives 149, just under SECOND's 150, and a 10 gives the tie
    // tested below.
    g_character_stats[THIRD].intelligence = 140;
    // The roll must be below the best score: 149 succeeds, while 150 itself already fails.
    for (int roll : {0, 149, 150, 200}) {
        // SECOND draws 0 (150), THIRD draws 9 (149): SECOND speaks.
        pin({0, 9, roll});
        // The pinned numbers go to SECOND, to THIRD and then to the roll. The fallen leader takes
        // no draw, or the order would shift. A failed roll gives 0 instead of a speaker.
        EXPECT_EQ(pick_party_persuader(LEADER), roll < 150 ? SECOND : 0) << roll;
    }
    // On a tie the first member wins.
    pin({0, 10, 0});
    EXPECT_EQ(pick_party_persuader(LEADER), SECOND);
    // One point more makes 141 + 10 = 151 against 150, so THIRD passes SECOND although he comes
    // later in the party.
    g_character_stats[THIRD].intelligence = 141;
    pin({0, 10, 0});
    EXPECT_EQ(pick_party_persuader(LEADER), THIRD);
}

TEST_F(Dealings, APersuadedRobberRaisesTheMeritWithin4To9) {
    struct Case {
        // The grade before and after: 8 rises to 9, 9 is held at the upper limit, and 2 is lifted
        // to the lower limit 4.
        int grade, after;
    } cases[] = {{8, 9}, {9, 9}, {2, 4}};
    for (const Case& c : cases) {
        const int row = task(TASK_KIND_ERRAND_ROBBER_HUNT, 0, LEADER);
        // The round before erased the robber, so he has to be made anew.
        items_test::make_character(TARGET);
        // The grade is stored plus 10 in the hundreds: grade 8 gives 3071800, and 3071900 is
        // expected afterwards. The 3 and the 7 are there to show that the neighbouring digits
        // survive the change.
        g_tasks[row].repute = 3 * 1000000 + 7 * 10000 + (c.grade + 10) * 100;
        g_tasks[row].hunt_target = TARGET;
        settle_persuaded_robber(row, TARGET, LEADER, 1);
        EXPECT_EQ(g_characters[TARGET].state, 0) << "the robber is erased";
        EXPECT_EQ(g_tasks[row].repute, 3 * 1000000 + 7 * 10000 + (c.after + 10) * 100) << c.grade;
        EXPECT_EQ(g_tasks[row].target_beaten, 1);
        // The player's errand moves to state 1 but keeps its row, unlike the errand of another
        // taker below, whose row is freed.
        EXPECT_EQ(task_state(g_tasks[row]), 1);
        EXPECT_EQ(g_tasks[row].hours_left, -1);
        g_tasks[row] = TaskRecord{};
    }
    // Another's errand ends at once.
    const int row = task(TASK_KIND_ERRAND_ROBBER_HUNT, 0, OTHER);
    g_characters[OTHER].task = row;
    items_test::make_character(TARGET);
    settle_persuaded_robber(row, TARGET, OTHER, 1);
    EXPECT_EQ(g_tasks[row].code, 0);
}

TEST_F(Dealings, RobberAnswersAndStreetRoles) {
    block_battles();
    const int row = task(TASK_KIND_ERRAND_ROBBER_HUNT, 0, LEADER);
    // Robber and errand point at each other: removal_timer holds the task row, and hunt_target
    // names the robber.
    g_characters[TARGET].stay = STREET_ROLE_ROBBER;
    g_characters[TARGET].removal_timer = row;
    g_tasks[row].hunt_target = TARGET;
    // Small talk (the third entry): rebuffed, the robber stays and the task runs on.
    headless::set_pump_callback([](int pump, int) {
        // Two separate presses of Down move from the first entry to the third, and Return then
        // picks it. The gaps between the pumps let the key come up again.
        headless::set_key(KEY_INPUT_DOWN, pump == 10 || pump == 20);
        headless::set_key(KEY_INPUT_RETURN, pump == 30);
    });
    // In these tests 2 means that the talk is over, 1 that a delivery, report or summons was dealt
    // with, and 0 that there was nothing to settle.
    EXPECT_EQ(run_talk_requests(LEADER, TARGET), 2);
    EXPECT_EQ(g_characters[TARGET].state, CHARACTER_STATE_NORMAL);
    EXPECT_EQ(task_state(g_tasks[row]), 0);
    // Somebody else's robber: "なんだ？" and the talk ends.
    g_tasks[row].taker = OTHER;
    // No keys are pressed from here on, so the answer has to come without a choice in the menu.
    headless::set_pump_callback(nullptr);
    EXPECT_EQ(run_talk_requests(LEADER, TARGET), 2);
    // Roles outside 1..3: above 3 nothing; 0 or less the settled result.
    for (int role : {4, 99}) {
        g_characters[TARGET].stay = role;
        EXPECT_EQ(run_talk_requests(LEADER, TARGET), 0) << role;
    }
    g_characters[TARGET].stay = -1;
    EXPECT_EQ(run_talk_requests(LEADER, TARGET), 0);
    // A challenger fights the player's party: the talk ends.
    g_characters[TARGET].stay = STREET_ROLE_CHALLENGER;
    // The battle is refused because its rows are taken, yet the talk still ends with 2 and sound
    // 68 is played once.
    EXPECT_EQ(run_talk_requests(LEADER, TARGET), 2);
    EXPECT_EQ(played(68), 1);
    EXPECT_EQ(start_talk_battle(OTHER, TARGET), 0);
}

TEST_F(Dealings, ABeatenHuntTargetLeavesNoWalkerAndSettlesTheErrand) {
    const int row = task(TASK_KIND_ERRAND_ROBBER_HUNT, 0, LEADER);
    g_tasks[row].hunt_target = TARGET;
    g_characters[TARGET].level = 17;
    g_characters[TARGET].location = area_code(cell_at(14, 10));
    const int walker = 5000;
    // Class 2 in the millions marks a walker. Walker and character refer to each other through
    // link and map_object, and the erase has to undo the walker's side too.
    g_map_objects[walker].code = 2000000;
    g_map_objects[walker].location = g_characters[TARGET].location;
    g_map_objects[walker].link = TARGET;
    g_characters[TARGET].map_object = walker;
    // Another walker the erase must not touch.
    g_map_objects[walker + 1].code = 2000000;
    g_map_objects[walker + 1].link = OTHER;
    // The item is created without a place, so carried_item is the one thing that ties it to the
    // target before he falls.
    const int loot = create_item(LOOT, 0, CREATE_ITEM_UNPLACED);
    ASSERT_GT(loot, 0);
    g_characters[TARGET].carried_item = loot;

    g_area_cells[AREA][cell_at(14, 10)].terrain = 14 * 1000000;  // floor: the chest may lie there
    headless::queue_rand(60);  // the lock's draw at its highest: 17 x 130 / 100 = 22
    defeat_hunt_target(row);
    EXPECT_EQ(g_characters[TARGET].state, 0);
    EXPECT_EQ(g_map_objects[walker].code, MAP_OBJECT_FREE * 1000000);
    // A link left behind would tie the freed row to a character row that may later be used for
    // somebody else.
    EXPECT_EQ(g_map_objects[walker].link, 0);
    EXPECT_EQ(g_map_objects[walker + 1].link, OTHER);
    // The treasure left his hands into a chest where he fell, locked by his level.
    EXPECT_EQ(g_characters[TARGET].carried_item, 0);
    // The chest's row is not known beforehand, so it is found by its link to the treasure. The
    // walker's row is left out of the search.
    int chest = 0;
    for (int o = 1; o < MAP_OBJECT_ROWS && chest == 0; ++o)
        if (o != walker && g_map_objects[o].link == loot) chest = o;
    ASSERT_GT(chest, 0);
    // The lock runs from 70 to 130 per cent of the level, rounded down: 11 to 22 for level 17.
    EXPECT_EQ(g_map_objects[chest].code, CHEST_CODE + CHEST_LOCK_BASE + 22);
    EXPECT_EQ(g_tasks[row].target_beaten, 1);
    EXPECT_EQ(task_state(g_tasks[row]), 1);
    EXPECT_EQ(g_tasks[row].hours_left, -1);

    // A lair quest waits for its report.
    const int lair = task(TASK_KIND_CLEAR_LAIR, 0, LEADER);
    // With hunt_target 0 there is nobody to erase. The quest is marked as beaten, but its state
    // stays 0 until it is reported.
    g_tasks[lair].hunt_target = 0;
    defeat_hunt_target(lair);
    EXPECT_EQ(g_tasks[lair].target_beaten, 1);
    EXPECT_EQ(task_state(g_tasks[lair]), 0);
    // Rows outside 1 to TASK_LAST must be ignored. No expectation follows; the calls just have to
    // return.
    defeat_hunt_target(0);
    defeat_hunt_target(TASK_LAST + 1);
}

// ---------------------------------------------------------------- requests

TEST_F(Dealings, ACourierItemIsHandedOverOnceAndCountedOnce) {
    // Both pairs start from the same 500, so the comparison at the end shows which of the two
    // gained more.
    for (int c : {LEADER, CLIENT}) {
        g_relations[TARGET][c] = make_relation_cell(500, 0, 0);
        g_relations[c][TARGET] = make_relation_cell(500, 0, 0);
    }
    const int row = task(TASK_KIND_COURIER, 0, LEADER);
    g_tasks[row].client = CLIENT;
    g_tasks[row].target = TARGET;
    // The parcel lies between two other items. Taking it out has to close the gap, which leaves
    // before in slot 0 and after in slot 1.
    const int before = give(LEADER, KEY);
    const int parcel = give(LEADER, LOOT);
    const int after = give(LEADER, KEY);
    g_tasks[row].aux_id = parcel;
    // Held by another member: not handed over.
    const int elsewhere = task(TASK_KIND_COURIER, 0, LEADER);
    g_tasks[elsewhere].target = TARGET;
    g_tasks[elsewhere].aux_id = give(SECOND, LOOT);

    EXPECT_EQ(run_talk_requests(LEADER, TARGET), 1);
    EXPECT_EQ(g_items[parcel].type, 0);
    EXPECT_EQ(g_character_items[LEADER].own_count, 2);
    EXPECT_EQ(g_character_items[LEADER].own[0], before);
    EXPECT_EQ(g_character_items[LEADER].own[1], after);
    EXPECT_EQ(task_state(g_tasks[row]), 1);
    EXPECT_EQ(g_tasks[row].hours_left, -1);
    // The receiver's regard has to rise more for the client who sent the parcel than for the one
    // who carried it.
    EXPECT_GT(relation_affinity(g_relations[TARGET][CLIENT]), relation_affinity(g_relations[TARGET][LEADER]));
    EXPECT_EQ(task_state(g_tasks[elsewhere]), 0);
    EXPECT_GT(g_items[g_tasks[elsewhere].aux_id].type, 0);
}

TEST_F(Dealings, AStaffPostTakesTheReportOnItsMap) {
    const int row = task(TASK_KIND_EXTERMINATION, 1, LEADER);
    g_tasks[row].report_to = IDENTITY_BOARD_KEEPER;
    // The report place and the keeper's home are different cells of one map: the match goes by
    // map, not by cell.
    g_tasks[row].report_location = area_code(cell_at(3, 3));
    g_tasks[row].reward = 100;
    g_characters[TARGET].kind = CHARACTER_KIND_TEMPLATE;
    g_characters[TARGET].identity = IDENTITY_BOARD_KEEPER + 1;  // another post
    g_characters[TARGET].home = area_code(cell_at(20, 20));
    EXPECT_EQ(run_talk_requests(LEADER, TARGET), 0);
    g_characters[TARGET].identity = IDENTITY_BOARD_KEEPER;
    // A location is 1000000 plus the area times 10000 plus the cell, so this is cell 5 of the next
    // area.
    g_characters[TARGET].home = 1000000 + (AREA + 1) * 10000 + 5;  // another map
    EXPECT_EQ(run_talk_requests(LEADER, TARGET), 0);
    g_characters[TARGET].home = area_code(cell_at(20, 20));
    EXPECT_EQ(run_talk_requests(LEADER, TARGET), 1);
    EXPECT_EQ(g_tasks[row].code, 0);
}

TEST_F(Dealings, ASummonsWithoutRoomOrTaskRowChangesNothing) {
    const int row = task(TASK_KIND_ERRAND_SUMMONS, 0, SECOND);
    g_tasks[row].target = TARGET;
    // aux3 names the kind of task that the summons turns into once it is answered.
    g_tasks[row].aux3 = TASK_KIND_ERRAND_LETTER;
    g_characters[SECOND].task = row;
    // The player is now a member who does not lead the party, so his own list and the bag of
    // LEADER have to be looked at separately.
    g_player = SECOND;
    items_test::fill_list(SECOND, ITEM_LIST_OWN);
    fill_bag(SHARED_BAG_SLOTS);
    // A copy of the whole record, so that a change to any field shows up in the comparison.
    const TaskRecord kept = g_tasks[row];
    // The bag is the party leader's: with both full the summons stays and the player is told.
    start_document_delivery(SECOND, TARGET, row);
    EXPECT_EQ(played(99), 1);
    EXPECT_EQ(last_log(), std::string("これ以上アイテムが持てないため配達アイテムが受け取れません。"));
    EXPECT_EQ(std::memcmp(&g_tasks[row], &kept, sizeof kept), 0);
    // Room in the leader's bag but no free task row: still nothing changes.
    clear_message_log();
    delete_item(g_character_items[LEADER].shared_bag[0]);
    // Marks the remaining free rows as used, so the new letter task finds no place. This has to be
    // noticed before the summons, the items or the escort are touched.
    for (int r = 1; r <= TASK_LAST; ++r)
        if (g_tasks[r].code == 0) g_tasks[r].code = 1000000;
    start_document_delivery(SECOND, TARGET, row);
    EXPECT_TRUE(log_lines().empty());
    EXPECT_EQ(std::memcmp(&g_tasks[row], &kept, sizeof kept), 0);
    EXPECT_EQ(g_characters[SECOND].task, row);
    EXPECT_EQ(g_followers[SECOND].count, 0);
}

// ---------------------------------------------------------------- mock battles and enlisting

TEST_F(Dealings, MockBattlePaysAndRestoresTheTrainer) {
    // The fight is refused, but the payment before it and the clean-up after it still run and can
    // be checked at once.
    block_battles();
    // A fallen member blocks the mock battle and the dummy.
    g_character_stats[THIRD].current_hp = 0;
    g_characters[LEADER].gold = 300;
    do_mock_battle(TARGET);
    EXPECT_EQ(last_log(), std::string("戦闘不能のパーティメンバーがいるので模擬戦はできません。"));
    EXPECT_EQ(g_characters[LEADER].gold, 300);
    clear_message_log();
    EXPECT_EQ(do_dummy_training(), 0);
    // Sound 99 is played once for the refused mock battle and once for the refused dummy.
    EXPECT_EQ(played(99), 2);
    g_character_stats[THIRD].current_hp = 1;

    g_characters[LEADER].gold = 299;
    do_mock_battle(TARGET);
    EXPECT_EQ(last_log(), std::string("Goldが足りません"));
    EXPECT_EQ(g_characters[LEADER].gold, 299);

    // Exactly 300 pays and leaves 0; the trainer ends full and clear of every counter.
    g_characters[LEADER].gold = 300;
    g_character_stats[TARGET].current_hp = 3;
    // A status word packs four counters of two digits: 1010101 sets counters 0 to 3 to 1 each.
    // Word 5 holds counters 20 to 23, word 6 holds 24 to 27 and word 7 holds 28 to 31.
    g_characters[TARGET].status[0] = 1010101;
    g_characters[TARGET].status[7] = 5;
    g_characters[SECOND].status[5] = 7;
    g_characters[SECOND].status[6] = 9;
    answer_yes();
    do_mock_battle(TARGET);
    EXPECT_EQ(g_characters[LEADER].gold, 0);
    EXPECT_EQ(g_character_stats[TARGET].current_hp, 50);
    EXPECT_EQ(g_characters[TARGET].status[0], 0);
    EXPECT_EQ(g_characters[TARGET].status[7], 5) << "counters 28..31 stay";
    EXPECT_EQ(g_characters[SECOND].status[5], 0);
    EXPECT_EQ(g_characters[SECOND].status[6], 9) << "members keep counters 24..31";

    // No dummy can be made (every row for made characters taken): the practice is skipped
    // without a battle.
    for (int c = 500; c <= CHARACTER_LAST; ++c) g_characters[c].state = CHARACTER_STATE_NORMAL;
    // The battle rows are freed here, so row 1 staying empty shows that no battle was asked for,
    // rather than that one was refused.
    std::memset(g_battles, 0, sizeof g_battles);
    answer_yes();
    EXPECT_EQ(do_dummy_training(), 0);
    EXPECT_EQ(g_current_battle, 0);
    EXPECT_EQ(g_battles[1].kind, 0);
}

TEST_F(Dealings, EnlistmentScoresZeroAndMinusOne) {
    g_area_places[PLACE].kind = PLACE_KIND_TOWN;
    g_area_places[PLACE].ruler = LORD;
    g_area_places[PLACE].lord = LORD;
    std::snprintf(g_character_names[LORD], NAME_BYTES, "%s", "領主");
    g_characters[LORD].job = JOB_MONARCH * 1000000;
    g_characters[LORD].rank = 7 * 1000000;
    g_characters[LORD].home = area_code(cell_at(30, 30));
    // Affinity 500 is neutral and adds nothing, which leaves the score at 0 for the steps with
    // fame and evil.
    g_relations[LEADER][LORD] = make_relation_cell(500, 0, 0);
    EXPECT_EQ(enlistment_score(LEADER, LORD), 0);
    g_characters[LEADER].fame_evil = 1;
    EXPECT_EQ(enlistment_score(LEADER, LORD), -1);
    // fame_evil holds fame from the ten-thousands up and evil below. Evil 1 cost one point; fame 4
    // with evil back at 0 brings one.
    g_characters[LEADER].fame_evil = 4 * 10000;
    EXPECT_EQ(enlistment_score(LEADER, LORD), 1);

    g_characters[LEADER].fame_evil = 1;
    // The lower digits 30405 must survive the change of job, as the check after enlisting shows.
    g_characters[LEADER].job = JOB_ADVENTURER * 1000000 + 30405;
    answer_yes();
    // The player says yes both times, so the score alone decides: -1 is turned away and 0 is
    // enough.
    EXPECT_EQ(offer_enlistment(LEADER, TARGET), 0);
    EXPECT_EQ(character_job(g_characters[LEADER]), JOB_ADVENTURER);
    g_characters[LEADER].fame_evil = 0;
    EXPECT_EQ(offer_enlistment(LEADER, TARGET), 1);
    EXPECT_EQ(g_characters[LEADER].job, JOB_SOLDIER * 1000000 + 30405);
    EXPECT_EQ(character_rank(g_characters[LEADER]), 1);
    EXPECT_EQ(g_characters[LEADER].superiors, LORD * 10000);
    EXPECT_EQ(played(93), 1);
    EXPECT_EQ(last_log(), std::string("領主に仕えました。"));
}

}  // namespace

namespace {

// The newest bubble of a speaker, 0 when he says nothing.
int newest_bubble_of(int speaker) {
    // The last match wins, so the highest row counts as the newest. The search starts at row 1,
    // which leaves 0 free to mean that he said nothing.
    int found = 0;
    for (int row = 1; row < SPEECH_BUBBLE_ROWS; ++row)
        if (g_speech_bubbles[row].speaker == speaker) found = row;
    return found;
}

// Other characters on their errands: on the player's map the deliverer hands over with 244
// and the receiver's 27 follows 11 frames later (age -10), the deliverer standing still for
// 30 ticks; off the map nothing is said. A summons answered by another taker: the summoner's
// 243, the taker's 230 at age -10, his pause, and the letter in his hands.
TEST_F(Dealings, OtherCharactersDeliverAndAnswerSummonsWithPausedExchanges) {
    std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
    int walker = 5000;  // walkers on the map, so that their bubbles stand over them
    for (int c : {OTHER, TARGET, LORD}) {
        g_map_objects[walker].code = 2000000;
        g_map_objects[walker].location = g_characters[c].location;
        g_map_objects[walker].link = c;
        g_characters[c].map_object = walker++;
    }
    for (int c : {OTHER, CLIENT}) {
        g_relations[TARGET][c] = make_relation_cell(500, 0, 0);
        g_relations[c][TARGET] = make_relation_cell(500, 0, 0);
    }
    const int row = task(TASK_KIND_COURIER, 0, OTHER);
    g_tasks[row].client = CLIENT;
    g_tasks[row].target = TARGET;
    const int parcel = give(OTHER, LOOT);
    g_tasks[row].aux_id = parcel;
    // Starts from 0 so that the 30 found afterwards can come from nothing but the exchange.
    g_character_stats[OTHER].countdown = 0;
    EXPECT_EQ(run_talk_requests(OTHER, TARGET), 1);
    const int hands = newest_bubble_of(OTHER);
    const int thanks = newest_bubble_of(TARGET);
    ASSERT_GT(hands, 0);
    ASSERT_GT(thanks, 0);
    EXPECT_EQ(g_speech_bubbles[hands].line_id, 244);
    EXPECT_EQ(g_speech_bubbles[hands].age, 0);
    EXPECT_EQ(g_speech_bubbles[thanks].line_id, 27);
    EXPECT_EQ(g_speech_bubbles[thanks].age, -10);
    EXPECT_EQ(g_character_stats[OTHER].countdown, 30);
    EXPECT_EQ(g_items[parcel].type, 0);
    EXPECT_EQ(g_character_items[OTHER].own_count, 0);
    EXPECT_NE(g_tasks[row].taker, OTHER) << "completed at once, no report";
    EXPECT_GT(relation_affinity(g_relations[TARGET][CLIENT]), relation_affinity(g_relations[TARGET][OTHER]));

    // Off the player's map: the same hand-over without a word or a pause.
    std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
    g_character_stats[OTHER].countdown = 0;
    // The deliverer alone is moved away, so the hand-over is called directly instead of through a
    // talk with somebody on another map.
    g_characters[OTHER].location = 1000000 + (AREA + 1) * 10000 + 5;
    const int far = task(TASK_KIND_COURIER, 0, OTHER);
    g_tasks[far].target = TARGET;
    const int far_parcel = give(OTHER, LOOT);
    g_tasks[far].aux_id = far_parcel;
    deliver_courier_item(OTHER, TARGET, far);
    EXPECT_EQ(newest_bubble_of(OTHER), 0);
    EXPECT_EQ(newest_bubble_of(TARGET), 0);
    EXPECT_EQ(g_character_stats[OTHER].countdown, 0);
    EXPECT_EQ(g_items[far_parcel].type, 0);

    // A summons for a letter answered by another taker on the player's map.
    items_test::define_type(31, ITEM_KIND_OTHER, 10);  // the letter of a letter mission
    // Back on the player's map, where the exchange is spoken and the pause applies again.
    g_characters[OTHER].location = area_code(cell_at(12, 10));
    const int summons = task(TASK_KIND_ERRAND_SUMMONS, 0, OTHER);
    g_tasks[summons].target = LORD;
    g_tasks[summons].aux3 = TASK_KIND_ERRAND_LETTER;
    g_characters[OTHER].task = summons;
    EXPECT_EQ(run_talk_requests(OTHER, LORD), 1);
    const int gives = newest_bubble_of(LORD);
    const int answers = newest_bubble_of(OTHER);
    ASSERT_GT(gives, 0);
    ASSERT_GT(answers, 0);
    EXPECT_EQ(g_speech_bubbles[gives].line_id, 243);
    EXPECT_EQ(g_speech_bubbles[gives].age, 0);
    EXPECT_EQ(g_speech_bubbles[answers].line_id, 230);
    EXPECT_EQ(g_speech_bubbles[answers].age, -10);
    EXPECT_EQ(g_character_stats[OTHER].countdown, 30);
    const int mission = g_characters[OTHER].task;
    // Answering gives the taker a new task row for the letter; his task field must no longer point
    // at the summons.
    ASSERT_NE(mission, summons);
    EXPECT_EQ(task_kind(g_tasks[mission]), TASK_KIND_ERRAND_LETTER);
    // The letter is held in aux_id, the same field that carries the parcel of a courier quest.
    const int letter = g_tasks[mission].aux_id;
    ASSERT_GT(letter, 0);
    EXPECT_EQ(g_items[letter].owner, OTHER) << "the letter is in his hands";
}

}  // namespace
