// Greeting lines: the table's shape and given lines, and which characters get one.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "characters/greetings.h"
#include "creation_fixture.h"
#include "state/characters.h"

namespace {

TEST(GreetingTable, EveryLineIsShortAndTheJobGroupsDiffer) {
    std::set<std::string> seen;
    for (int g = 0; g < GREETING_JOB_GROUPS; ++g) {
        for (int s = 0; s < GREETING_SPEECH_TYPES; ++s) {
            const char* line = GREETING_LINES[g][s];
            SCOPED_TRACE("group " + std::to_string(g) + " speech " + std::to_string(s));
            // A null pointer ends the test here, before strlen below would read through it.
            ASSERT_NE(line, nullptr);
            EXPECT_GT(std::strlen(line), 0u);
            EXPECT_LE(std::strlen(line), static_cast<size_t>(GREETING_MAX_BYTES));
            // The set holds std::string copies and so compares text, not pointers. Two cells with
            // the same wording collapse into one entry and the size check after the loops fails.
            seen.insert(line);
        }
    }
    // Each job group and speech type has a line of its own.
    EXPECT_EQ(seen.size(), static_cast<size_t>(GREETING_JOB_GROUPS * GREETING_SPEECH_TYPES));
}

TEST(GreetingTable, GivenLines) {
    EXPECT_STREQ(GREETING_LINES[0][0], "まあ、今の生活に@n満足しているよ");
    EXPECT_STREQ(GREETING_LINES[0][17], "ん、どうかしたのか？");
    EXPECT_STREQ(GREETING_LINES[greeting_job_group(JOB_TRAINER)][12], "@mじゃない！@nせんせいとよべ！");
    EXPECT_STREQ(GREETING_LINES[greeting_job_group(JOB_SOLDIER)][1], "男なんかに負けないわ！");
    EXPECT_STREQ(GREETING_LINES[greeting_job_group(JOB_TAVERN)][0], "酒場には色んな奴が集まる");
}

class GreetingLine : public ::testing::Test {
  protected:
    void SetUp() override { creation_test::clear_creation_world(); }
    // Fills the slot with markers so that a test can tell a rewritten line from a kept one. The
    // job sits in the millions of its field. The face 7123456 has a 7 in the millions, which
    // make_greeting_line drops to leave 123456.
    void make(int c, int job, int speech) {
        g_characters[c].job = job * 1000000 + 30000;
        g_characters[c].speech_type = speech;
        std::strcpy(g_character_lines[c][0], "before");
        g_line_faces[c][0] = 7123456;
    }
};

TEST_F(GreetingLine, WritesTheLineAndClearsTheFaceGroup) {
    make(600, JOB_COMMONER, 9);
    make_greeting_line(600);
    EXPECT_STREQ(g_character_lines[600][0], "ねむいわ…");
    EXPECT_EQ(g_line_faces[600][0], 123456);
    make_greeting_line(600);  // no random part: the same line again
    EXPECT_STREQ(g_character_lines[600][0], "ねむいわ…");
}

TEST_F(GreetingLine, LordsShareOneSet) {
    // These three jobs all map to row 9 of the table, so the same speech type gives the same text.
    for (int job : {JOB_LORD, JOB_CASTLE_LORD, JOB_CORPS_LEADER}) {
        make(600, job, 4);
        make_greeting_line(600);
        EXPECT_STREQ(g_character_lines[600][0], GREETING_LINES[9][4]) << job;
    }
}

TEST_F(GreetingLine, JobsAndSpeechTypesWithoutGreetingKeepTheSlot) {
    struct Case {
        int job;
        int speech;
    };
    // The first five cases fail on the job, the last three on the speech type. Type 17 still has a
    // line in the table, while 18, 25 and -1 have none.
    for (Case k : {Case{JOB_GUILD_MASTER, 0}, Case{JOB_RECEPTIONIST, 1}, Case{7, 2}, Case{12, 3}, Case{22, 0},
                   Case{JOB_COMMONER, 18}, Case{JOB_COMMONER, 25}, Case{JOB_COMMONER, -1}}) {
        make(600, k.job, k.speech);
        make_greeting_line(600);
        EXPECT_STREQ(g_character_lines[600][0], "before") << k.job << " " << k.speech;
        // The face group is cleared even though the text stays, so the two effects do not depend
        // on each other.
        EXPECT_EQ(g_line_faces[600][0], 123456);
    }
}

}  // namespace
