// The party invitation's rarer terms on a small fixture: what the target's trade, a distant
// kinship, his rank and the first world's two friends add to the score, and the line each
// kind of answer is given in.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/relations.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "state/talk.h"
#include "talk/party_invitation.h"
#include "talk_fixture.h"

namespace {

using namespace talk_test;

constexpr int TARGET = 10;
constexpr int OTHER = 11;

class InvitationTerms : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        ready_menus();
        std::memset(g_tasks, 0, sizeof g_tasks);
        for (int c = 0; c < 20; ++c) std::memset(g_relations[c], 0, sizeof g_relations[c]);
        for (int c : {TARGET, OTHER, 5, 6, 7}) person(c);
        g_characters[LEADER].level = 20;
        g_character_stats[LEADER].cha = 20;
        g_world_number = 1;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        std::memset(g_tasks, 0, sizeof g_tasks);  // as in a fresh process
        for (int c = 0; c < 20; ++c) std::memset(g_relations[c], 0, sizeof g_relations[c]);
        TalkTest::TearDown();
    }
    // A free guild member of the player's level, alone in his own party, on the map.
    static void person(int c) {
        g_characters[c] = CharacterRecord{};
        items_test::make_character(c);
        std::memset(&g_parties[c], 0, sizeof g_parties[c]);
        g_parties[c].members[0] = c;
        g_parties[c].count = 1;
        g_characters[c].level = 20;
        g_characters[c].job = JOB_GUILD_MEMBER * 1000000;
        g_character_stats[c].current_hp = g_character_stats[c].max_hp = 50;
        g_characters[c].location = area_code(cell_at(12, 10));
        // His walker on the map, for his answers to show over.
        MapObjectRecord& w = g_map_objects[60 + c];
        w = MapObjectRecord{};
        w.code = 2000000;
        w.location = g_characters[c].location;
        w.link = c;
        g_characters[c].map_object = 60 + c;
    }
    static int score() { return party_invitation_score(LEADER, TARGET); }
};

TEST_F(InvitationTerms, TradeKinshipRankAndTheFirstWorldsFriends) {
    const int base = score();  // a guild member's trade adds nothing
    struct Job {
        int job, term;
    } jobs[] = {{JOB_COMMONER, -30},   {JOB_ADVENTURER, 20},  {JOB_ARMS_SMITH, -50},
                {JOB_APOTHECARY, -50}, {JOB_MAGIC_SHOP, -50}, {JOB_GENERAL_STORE, -50},
                {JOB_INN, -50},        {JOB_TAVERN, -50},     {JOB_RECEPTIONIST, 0},
                {JOB_COOK, 0},         {JOB_OFFICER, 0}};
    for (const Job& j : jobs) {
        g_characters[TARGET].job = j.job * 1000000;
        EXPECT_EQ(score(), base + j.term) << "job " << j.job;
    }
    g_characters[TARGET].job = JOB_GUILD_MEMBER * 1000000;
    // Close kin (codes 1 .. 5) count twice what a distant relative does.
    for (int kin : {KIN_PARENT, KIN_PAIR, KIN_RELATIVE, 9}) {
        g_relations[LEADER][TARGET] = make_relation_cell(0, 0, kin);
        EXPECT_EQ(score(), base + (kin <= KIN_PAIR ? 30 : 15)) << "kin " << kin;
    }
    g_relations[LEADER][TARGET] = 0;
    // A rank costs twice: below the inviter's and as a rank of its own.
    g_characters[TARGET].rank = 2 * 1000000;
    EXPECT_EQ(score(), base - 10 - (5 * 2 + 20));
    g_characters[TARGET].rank = 0;
    // Characters 5 and 7 of the first world like the player better; only there, and only him.
    const int plain = party_invitation_score(LEADER, 6);
    EXPECT_EQ(party_invitation_score(LEADER, 5), plain + 50);
    EXPECT_EQ(party_invitation_score(LEADER, 7), plain + 50);
    g_player = SECOND;
    EXPECT_EQ(party_invitation_score(LEADER, 5), plain);
    g_player = LEADER;
    g_world_number = 2;
    EXPECT_EQ(party_invitation_score(LEADER, 5), plain);
}

TEST_F(InvitationTerms, EachAnswerHasItsLine) {
    g_relations[LEADER][TARGET] = make_relation_cell(900, 0, 0);
    g_relations[TARGET][LEADER] = make_relation_cell(900, 0, 0);
    struct Case {
        const char* what;
        void (*set)();
        int answer, line;
    } cases[] = {
        {"in a party with others", [] { g_parties[TARGET].members[1] = OTHER; }, INVITE_BOUND, 18},
        {"busy with a task", [] { g_characters[TARGET].task = 5; }, INVITE_BUSY, 96},
        {"ten levels above", [] { g_characters[TARGET].level = 30; }, INVITE_TOO_WEAK, 97},
        {"not fond enough", [] { g_relations[LEADER][TARGET] = g_relations[TARGET][LEADER] = 0; },
         INVITE_REFUSED, 129},
    };
    for (const Case& c : cases) {
        person(TARGET);
        g_relations[LEADER][TARGET] = g_relations[TARGET][LEADER] = make_relation_cell(900, 0, 0);
        c.set();
        std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
        static int said;
        said = -1;
        // The answer is read until Enter (if the wait shows it at all); what he said is heard
        // while it shows or after.
        headless::set_pump_callback([](int pump, int) {
            for (const SpeechBubbleRecord& b : g_speech_bubbles)
                if (b.speaker == TARGET && b.lifetime > 0) said = b.line_id;
            headless::set_key(KEY_INPUT_RETURN, pump % 4 == 2);
        });
        EXPECT_EQ(invite_to_party(TARGET), c.answer) << c.what;
        headless::set_pump_callback(nullptr);
        for (const SpeechBubbleRecord& b : g_speech_bubbles)
            if (b.speaker == TARGET && b.lifetime > 0) said = b.line_id;
        EXPECT_EQ(said, c.line) << c.what;
        EXPECT_EQ(g_characters[TARGET].party, TARGET) << c.what;
    }
}

}  // namespace
