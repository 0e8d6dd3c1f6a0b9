// A new world clears the task titles and texts and the message log whole: the bytes after a row's terminator go
// into the save, so text left over from the last game would make two games of the same seed
// write different saves.
#include <gtest/gtest.h>

#include <cstring>

#include "program/world_setup.h"
#include "shell/message_log.h"
#include "state/talk.h"

namespace {

TEST(WorldResetTaskTexts, ClearsTheWholeRowsOfTheLastGame) {
    for (int task : {0, 17, TASK_LAST}) {
        std::memset(g_task_titles[task], 'x', sizeof g_task_titles[task]);
        std::memset(g_task_texts[task], 'x', sizeof g_task_texts[task]);
    }
    std::memset(g_message_log[3], 'x', sizeof g_message_log[3]);
    clear_world_tables();
    EXPECT_STREQ(g_message_log[3], "0");
    for (std::size_t i = 1; i < sizeof g_message_log[3]; ++i) EXPECT_EQ(g_message_log[3][i], 0) << i;
    for (int task : {0, 17, TASK_LAST}) {
        SCOPED_TRACE(task);
        EXPECT_STREQ(g_task_texts[task], "？");
        EXPECT_STREQ(g_task_titles[task], "－－－－－－－－－－－－－");
        const std::size_t text = std::strlen(g_task_texts[task]);
        const std::size_t title = std::strlen(g_task_titles[task]);
        for (std::size_t i = text; i < sizeof g_task_texts[task]; ++i)
            EXPECT_EQ(g_task_texts[task][i], 0) << i;
        for (std::size_t i = title; i < sizeof g_task_titles[task]; ++i)
            EXPECT_EQ(g_task_titles[task][i], 0) << i;
    }
}

}  // namespace
