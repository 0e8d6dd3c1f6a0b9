// The scene rows of g_npc_events: allocation, the lines and outcomes at their ticks, the end
// ticks, the event links, and scenes whose participants vanish.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/model/places.h"
#include "government/recruitment.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/talk.h"
#include "talk/npc_events.h"

namespace {

constexpr int RULER = 2;
constexpr int VISITOR = 3;
constexpr int INVITEE = 4;
constexpr int TARGET_RULER = 5;
constexpr int CASTLE = 60;

struct Line {
    int speaker, listener, situation;
    bool operator==(const Line&) const = default;
};
std::vector<Line> g_lines;
void trace(int speaker, int listener, int situation) { g_lines.push_back({speaker, listener, situation}); }

class NpcEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        std::memset(g_characters, 0, sizeof g_characters);
        std::memset(g_character_stats, 0, sizeof g_character_stats);
        std::memset(g_character_growth, 0, sizeof g_character_growth);
        std::memset(g_npc_events, 0, sizeof g_npc_events);
        std::memset(g_tasks, 0, sizeof g_tasks);
        std::memset(g_area_places, 0, sizeof g_area_places);
        g_area_places[CASTLE].kind = PLACE_KIND_CASTLE;
        g_area_places[CASTLE].ruler = g_area_places[CASTLE].lord = RULER;
        for (int c : {RULER, VISITOR, INVITEE, TARGET_RULER})
            std::memset(g_relations[c], 0, sizeof g_relations[c]);
        clear_message_log();
        g_player = 1;
        g_lines.clear();
        g_npc_event_line_trace = trace;
        person(1, 0);
        person(RULER, 0);
        g_characters[RULER].job = JOB_MONARCH * 1000000;
        g_characters[RULER].rank = RANK_KING * 1000000;
        person(VISITOR, RULER);
        g_characters[VISITOR].rank = 3 * 1000000;
        person(INVITEE, 0);
        person(TARGET_RULER, 0);
        g_characters[TARGET_RULER].job = JOB_MONARCH * 1000000;
        affinity(INVITEE, RULER, 500);  // the invitee does not mind the visitor's lord
    }
    void TearDown() override { g_npc_event_line_trace = nullptr; }
    static void person(int c, int master) {
        g_characters[c].state = CHARACTER_STATE_NORMAL;
        g_characters[c].superiors = master * 10000;
        g_characters[c].party = c;
        g_characters[c].home = 1000000 + CASTLE * 10000 + 100;  // in the ruler's castle
        g_character_stats[c].current_hp = 10;
        g_character_stats[c].cha = 130;
    }
    static void affinity(int from, int to, int a) { g_relations[from][to] = a * 1000000; }
    static int run_until_free(int row) {
        int ticks = 0;
        while (g_npc_events[row].kind != 0 && ticks < 1000) {
            tick_npc_events();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(NpcEvents, TheAllocatorClearsTwentyIntsAndRefusesAFullTable) {
    g_npc_events[1].kind = 1000000;
    g_npc_events[2].tick = 77;
    g_npc_events[2].participants[9] = 5;
    g_npc_events[2].never_written[0] = 42;
    EXPECT_EQ(alloc_npc_event(), 2);
    EXPECT_EQ(g_npc_events[2].tick, 0);
    EXPECT_EQ(g_npc_events[2].participants[9], 0);
    EXPECT_EQ(g_npc_events[2].never_written[0], 42);

    for (int row = 1; row <= NPC_EVENT_LAST; ++row) g_npc_events[row].kind = 3000000;
    EXPECT_EQ(alloc_npc_event(), 0);
    g_characters[VISITOR].event_link = 123;
    queue_recruitment_visit(0, VISITOR, INVITEE);
    EXPECT_EQ(g_characters[VISITOR].event_link, 123);  // no row, no link
}

TEST_F(NpcEvents, ARecruitVisitSpeaksAnswersOnThePinnedRollAndEndsAfterTick59) {
    struct Case {
        int affinity;  // invitee's view decides nothing; the visitor's view of him gates the chance
        int roll;
        int serves;  // the invitee's master, 0 none
        int answer;
        int new_master;
    };
    const Case cases[] = {
        {900, 100, 0, 103, VISITOR},  // chance far above 100: accepted on any roll
        {99, 0, 0, 102, 0},           // disliked: chance 0, refused even on a roll of 0
        {99, 0, TARGET_RULER, 104, TARGET_RULER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.affinity * 1000 + c.serves);
        std::memset(g_npc_events, 0, sizeof g_npc_events);
        g_lines.clear();
        g_characters[INVITEE].superiors = c.serves * 10000;
        g_characters[INVITEE].event_link = 4321;  // lower groups kept through the scene
        affinity(VISITOR, INVITEE, c.affinity);
        queue_recruitment_visit(0, VISITOR, INVITEE);
        ASSERT_EQ(g_npc_events[1].kind, 1000000);
        ASSERT_EQ(character_event_row(g_characters[VISITOR]), 1);
        for (int t = 0; t < 50; ++t) tick_npc_events();
        EXPECT_EQ(g_characters[INVITEE].event_link, 1004321);
        headless::queue_rand(c.roll);
        const int rest = run_until_free(1);
        EXPECT_EQ(50 + rest, 60);
        ASSERT_EQ(g_lines.size(), 2u);
        EXPECT_EQ(g_lines[0], (Line{VISITOR, INVITEE, 116}));
        EXPECT_EQ(g_lines[1], (Line{INVITEE, VISITOR, c.answer}));
        EXPECT_EQ(character_master(g_characters[INVITEE]), c.new_master);
        EXPECT_EQ(g_characters[INVITEE].event_link, 4321);
        EXPECT_EQ(g_characters[VISITOR].event_link, 0);
    }
}

TEST_F(NpcEvents, AnEnvoySceneSpeaksItsFourLinesAndEndsAfterTick159) {
    struct Case {
        int proposal, roll, reply, statement, answer;
    };
    // Without charm the envoy's chance is 0 (war aside): a roll of 0 is still accepted.
    const Case cases[] = {
        {0, 0, 148, 137, 151}, {1, 5, 148, 138, 166}, {4, 100, 148, 140, 161}, {9, 0, 148, 0, 0}};
    g_character_stats[VISITOR].cha = g_character_stats[RULER].cha = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposal);
        // Each case starts from the same relation: an accepted war changes it.
        affinity(RULER, TARGET_RULER, 600);
        affinity(TARGET_RULER, RULER, 600);
        std::memset(g_npc_events, 0, sizeof g_npc_events);
        g_lines.clear();
        const int row = alloc_npc_event();
        g_npc_events[row].kind = 2000000 + c.proposal * 1000;
        g_npc_events[row].participants[0] = VISITOR;
        g_npc_events[row].participants[1] = TARGET_RULER;
        for (int t = 0; t < 150; ++t) tick_npc_events();
        headless::queue_rand(c.roll);
        EXPECT_EQ(150 + run_until_free(row), 160);
        ASSERT_EQ(g_lines.size(), 4u);
        EXPECT_EQ(g_lines[0].situation, 136);
        EXPECT_EQ(g_lines[1], (Line{TARGET_RULER, VISITOR, c.reply}));
        EXPECT_EQ(g_lines[2].situation, c.statement);
        EXPECT_EQ(g_lines[3].situation, c.answer);
    }
    // Not friendly, and a monarch who comes himself.
    std::memset(g_npc_events, 0, sizeof g_npc_events);
    g_lines.clear();
    affinity(RULER, TARGET_RULER, 300);
    g_npc_events[1].kind = 2000000;
    g_npc_events[1].participants[0] = RULER;
    g_npc_events[1].participants[1] = TARGET_RULER;
    headless::queue_rand(50);
    run_until_free(1);
    ASSERT_EQ(g_lines.size(), 4u);
    EXPECT_EQ(g_lines[0].situation, 147);
    EXPECT_EQ(g_lines[1].situation, 150);
    EXPECT_EQ(g_lines[2].situation, 142);
    EXPECT_EQ(g_lines[3].situation, 154);
}

TEST_F(NpcEvents, AnIntimidationSettlesOnlyTheHuntOnThisRobberAndEndsAfterTick160) {
    constexpr int HUNTER = VISITOR, ROBBER = INVITEE;
    g_tasks[7].code = TASK_KIND_ERRAND_ROBBER_HUNT * 1000000;
    g_tasks[7].hunt_target = ROBBER;
    for (int hunted : {ROBBER, TARGET_RULER}) {
        SCOPED_TRACE(hunted);
        std::memset(g_npc_events, 0, sizeof g_npc_events);
        g_lines.clear();
        g_tasks[7].hunt_target = hunted;
        g_characters[HUNTER].task = 7;
        g_npc_events[1].kind = 3000000;
        g_npc_events[1].participants[0] = HUNTER;
        g_npc_events[1].participants[1] = ROBBER;
        EXPECT_EQ(run_until_free(1), 161);
        // The robber's words, the order to give up; the fight or the surrender is the street
        // talk's and says its own words.
        ASSERT_EQ(g_lines.size(), 2u);
        EXPECT_EQ(g_lines[0], (Line{ROBBER, HUNTER, -1}));
        EXPECT_EQ(g_lines[1], (Line{HUNTER, ROBBER, 245}));
        EXPECT_EQ(g_characters[HUNTER].event_link, 0);
    }
}

TEST_F(NpcEvents, AParticipantErasedMidSceneEndsItWithTheLinksCleared) {
    affinity(VISITOR, INVITEE, 900);
    queue_recruitment_visit(0, VISITOR, INVITEE);
    for (int t = 0; t < 10; ++t) tick_npc_events();
    // The invitee is erased and his row taken by a newcomer with a link of his own.
    g_characters[INVITEE] = {};
    g_characters[INVITEE].state = CHARACTER_STATE_NORMAL;
    g_characters[INVITEE].event_link = 0;
    tick_npc_events();
    EXPECT_EQ(g_npc_events[1].kind, 0);
    EXPECT_EQ(g_characters[VISITOR].event_link, 0);
    for (int t = 0; t < 60; ++t) tick_npc_events();
    EXPECT_EQ(character_master(g_characters[INVITEE]), 0);  // nothing landed on the newcomer
    EXPECT_EQ(g_lines.size(), 1u);

    // An erased visitor (row emptied) ends the scene before its first line.
    g_lines.clear();
    queue_recruitment_visit(0, VISITOR, INVITEE);
    const int row = character_event_row(g_characters[VISITOR]);
    g_characters[VISITOR].state = CHARACTER_STATE_EMPTY;
    tick_npc_events();
    EXPECT_EQ(g_npc_events[row].kind, 0);
    EXPECT_TRUE(g_lines.empty());
}

}  // namespace
