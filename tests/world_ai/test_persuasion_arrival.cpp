// A persuader who has reached his target: he waits while the target is busy, invites him
// with the kind of invitation his force can offer, gives up on one nobody may invite, and
// asks the player himself wherever he stands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "government/scripted_answers.h"
#include "campaigns/division_fixture.h"
#include "field/model/location.h"
#include "state/talk.h"
#include "world_ai/persuasion_errands.h"

namespace {

using namespace division_test;

constexpr int TARGET = 22;  // a free adventurer at the rival's castle
constexpr int ROW = 9;      // the persuasion task

class PersuasionArrival : public DivisionWorld {
  protected:
    void SetUp() override {
        DivisionWorld::SetUp();
        std::memset(g_npc_events, 0, sizeof g_npc_events);
        make_character(TARGET, 0, 0, OTHER_CASTLE);
        g_characters[TARGET].party = TARGET;
        g_character_stats[TARGET].current_hp = 100;
        std::strcpy(g_character_names[LORD], "Lord");
        g_clock_hour = 12;
    }
    // OFFICER, standing beside the target, is sent to persuade him.
    static void send_officer(int target) {
        std::memset(g_tasks, 0, sizeof g_tasks);
        g_tasks[ROW].code = TASK_KIND_PERSUADE * 1000000;
        g_tasks[ROW].taker = OFFICER;
        g_tasks[ROW].target = target;
        g_characters[OFFICER].task = ROW;
        g_characters[OFFICER].event_link = 0;
        g_characters[OFFICER].location = g_characters[target].location;
    }
    static int visit_row() { return character_event_row(g_characters[OFFICER]); }
};

TEST_F(PersuasionArrival, TheInvitationWaitsForAFreeTargetAndNeedsOneHeMayInvite) {
    g_characters[TARGET].location = g_characters[TARGET].home;
    struct Case {
        const char* what;
        int state, event_link, march_state, job;
        bool visit, kept;
    };
    const Case cases[] = {
        {"free: a visit to invite him", CHARACTER_STATE_NORMAL, 0, 0, 0, true, true},
        {"at work", CHARACTER_STATE_AT_WORK, 0, 0, 0, false, true},
        {"in an event", CHARACTER_STATE_NORMAL, 5 * 1000000, 0, 0, false, true},
        {"held by a battle", CHARACTER_STATE_NORMAL, 0, 1000000, 0, false, true},
        {"a monarch, whom nobody invites", CHARACTER_STATE_NORMAL, 0, 0, JOB_MONARCH, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(g_npc_events, 0, sizeof g_npc_events);
        CharacterRecord& t = g_characters[TARGET];
        t.state = c.state;
        t.event_link = c.event_link;
        t.march_state = c.march_state;
        t.job = c.job * 1000000;
        send_officer(TARGET);
        EXPECT_EQ(run_persuasion_task(OFFICER), 1);
        EXPECT_EQ(g_tasks[ROW].code != 0, c.kept);
        ASSERT_EQ(visit_row() != 0, c.visit);
        if (c.visit) {
            const NpcEventRecord& e = g_npc_events[visit_row()];
            EXPECT_EQ(e.kind / 1000000, NPC_EVENT_RECRUIT_VISIT);
            EXPECT_EQ(e.participants[0], OFFICER);
            EXPECT_EQ(e.participants[1], TARGET);
        }
    }
}

TEST_F(PersuasionArrival, ThePlayerIsAskedFromAfarUnlessBusy) {
    // The player stands in the rival's castle; the persuader is still at home.
    g_characters[PLAYER].superiors = 0;
    g_characters[PLAYER].location = g_characters[TARGET].home;
    for (int state : {CHARACTER_STATE_AT_WORK, CHARACTER_STATE_NORMAL}) {
        SCOPED_TRACE(state);
        g_characters[PLAYER].state = state;
        send_officer(PLAYER);
        g_characters[OFFICER].location = g_characters[OFFICER].home;
        economy_test::ScriptedAnswers answers;
        answers.yes_no = {0};
        EXPECT_EQ(run_persuasion_task(OFFICER), 1);
        if (state == CHARACTER_STATE_AT_WORK) {
            EXPECT_TRUE(answers.questions.empty());
            EXPECT_EQ(g_tasks[ROW].code, TASK_KIND_PERSUADE * 1000000);
        } else {
            EXPECT_EQ(answers.questions,
                      std::vector<std::string>{"Lordから配下になるよう誘いがきました。　受けますか？"});
            EXPECT_EQ(g_tasks[ROW].code, 0);  // refused: the errand has failed
        }
        EXPECT_EQ(g_characters[OFFICER].location, g_characters[OFFICER].home);
    }
}

}  // namespace
