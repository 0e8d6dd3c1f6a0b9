/*
 * Zero-filled storage for talk, events and quests, so bubble, event and task rows start out free.
 */
#include "state/talk.h"

SpeechBubbleRecord g_speech_bubbles[SPEECH_BUBBLE_ROWS];
char g_speech_bubble_texts[SPEECH_BUBBLE_ROWS][SPEECH_BUBBLE_TEXT_BYTES];
int g_story_flags[STORY_FLAG_INTS];
NpcEventRecord g_npc_events[NPC_EVENT_ROWS];
TaskRecord g_tasks[TASK_ROWS];
int g_task_rows_version = 0;  // hunt index
// Titles and texts are indexed by the task's row in g_tasks.
char g_task_titles[TASK_ROWS][TASK_TITLE_BYTES];
char g_task_texts[TASK_ROWS][TASK_TEXT_BYTES];
int g_player_task_list[PLAYER_TASK_LIST_SIZE];
